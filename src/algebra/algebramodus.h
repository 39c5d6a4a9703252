#pragma once
// The command-line mode "--algebra": console lines from a stream, the console's output lines
// to another, no window.

#include <functional>
#include <iosfwd>
#include <string>

#include "algebra/konsole.h"
#include "arith/bruch.h"

class TFkt;
class TTerme;

// Reads section `abschnitt` (1 = the first) of a lesson file into the document and the
// engine (terms, points, parameters). False with a reason when it could not be read.
using TDokumentLader =
    std::function<bool(const std::string& datei, int abschnitt, TTerme& dok, TFkt& fkt, std::string& grund)>;

// The parsed options of the mode.
struct TAlgebraAuftrag {
    std::string datei;  // --datei DOK, empty: a fresh document
    int abschnitt = 1;  // --abschnitt N, 1 is the first
    bool mitX = false;  // --x WERT: the x at which plain terms are evaluated
    TBruch x = BruchEins;
    bool mitBereich = false;  // --bereich XMIN XMAX YMIN YMAX
    TAusschnitt bereich{};
};

// Returns the exit code: 0 after the input ended, 1 when the document could not be read. `lader`
// reads the file of "--datei"; without one that option is refused.
int AlgebraModus(const TAlgebraAuftrag& auftrag, std::istream& ein, std::ostream& aus, std::ostream& err,
                 const TDokumentLader& lader = {});

// The usage text of the mode, as "--help" shows it.
std::string AlgebraModusHilfe();
// The usage line of the mode.
const char* AlgebraAufruf();
