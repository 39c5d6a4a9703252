#pragma once
// The ASCII plot on the command line:
//   tafelgrafix --ascii [--bereich XMIN XMAX YMIN YMAX] [TERMZEILE ...]
// prints the text "Kopieren als ASCII-Plot" would put on the clipboard (CR LF line ends).

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "dokument/dokumentdatei.h"

#include "arith/bruch.h"

class TFkt;
class TTerme;
class TTermModell;

struct TAsciiAuftrag {
    bool mitBereich = false;
    Extended bereich[4] = {0, 0, 0, 0};  // xMin, xMax, yMin, yMax
    std::vector<std::string> zeilen;
    // Loads a document into the term list before the term lines are placed; false when it
    // could not be read. Empty: a fresh document.
    std::function<bool(TTermModell&)> laden;
    // The term lines go into rows erste, erste + 1, ... (after the loaded document's last row).
    int erste = 1;
    // --datei DOK [--abschnitt NAME]
    TDokumentOptionen dokument;
};

std::string AsciiAufruf();
// Returns 0, or 1 when the document could not be read.
int AsciiAusgeben(const TAsciiAuftrag& auftrag, TTerme& dok, TFkt& fkt, std::ostream& aus, std::ostream& err);
// The mode on the program's document and engine.
int AsciiModus(TAsciiAuftrag auftrag, std::ostream& aus, std::ostream& err);
