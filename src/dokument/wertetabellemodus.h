#pragma once
// The value table on the command line:
//   tafelgrafix --wertetabelle MIN MAX SCHRITT STELLEN [TERMZEILE ...]
// fills the table as the "Wertetabelle" tab does and prints its filled rows as its copy command
// gives them (TAB-separated, the head row first, CR LF line ends).

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "dokument/dokumentdatei.h"

class TFkt;
class TTerme;
class TTermModell;

struct TWertetabellenAuftrag {
    std::string min, max, schritt;
    int stellen = 4;
    std::vector<std::string> zeilen;
    // Loads a document into the term list before the term lines are placed; false when it
    // could not be read. Empty: a fresh document.
    std::function<bool(TTermModell&)> laden;
    // The term lines go into rows erste, erste + 1, ... (after the loaded document's last row).
    int erste = 1;
    // --datei DOK [--abschnitt NAME]
    TDokumentOptionen dokument;
};

// The usage text for --help.
std::string WertetabelleAufruf();
// Returns 0, 1 when the document could not be read, 2 when the fields do not give a table.
int WertetabelleAusgeben(const TWertetabellenAuftrag& auftrag, TTerme& dok, TFkt& fkt, std::ostream& aus,
                         std::ostream& err);
// The mode on the program's document and engine, output to `aus`, messages to `err`.
int WertetabelleModus(TWertetabellenAuftrag auftrag, std::ostream& aus, std::ostream& err);
