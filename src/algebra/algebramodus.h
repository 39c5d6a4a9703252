#pragma once
// The command-line mode "--algebra": console lines from a stream, the console's output lines
// to another, no window.

#include <functional>
#include <iosfwd>
#include <string>

class TFkt;
class TTerme;

// Reads section `abschnitt` (1 = the first) of a lesson file into the document and the
// engine (terms, points, parameters). False with a reason when it could not be read.
using TDokumentLader =
    std::function<bool(const std::string& datei, int abschnitt, TTerme& dok, TFkt& fkt, std::string& grund)>;

// argv[0] is the program, argv[1] "--algebra", then the options. Returns the exit code:
// 0 after the input ended, 1 when the document could not be read, 2 for bad options (the
// usage goes to err). `lader` reads the file of "--datei"; without one that option is refused.
int AlgebraModus(int argc, char** argv, std::istream& ein, std::ostream& aus, std::ostream& err,
                 const TDokumentLader& lader = {});

// The usage text of the mode, as "--help" shows it.
std::string AlgebraModusHilfe();
// The usage line of the mode.
const char* AlgebraAufruf();
