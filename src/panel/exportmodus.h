#pragma once
// The headless picture export:
//   tafelgrafix --export AUSGABE [--size BREITExHOEHE] [--bereich XMIN XMAX YMIN YMAX]
//                        [--datei DOK [--abschnitt NAME]] [TERMZEILE ...]
// The document section is loaded first, the term lines go into the rows after its last row,
// --bereich applies last. AUSGABE is a picture, or a .tgx file into which the result is saved as
// section [NAME]. argv[1] is "--export". Returns the exit code: 0 written, 1 a file could not be
// read or written, 2 bad arguments.

#include <cstdio>
#include <string>
#include <vector>

#include <QByteArray>

#include "arith/bruch.h"
#include "panel/dokumentdatei.h"

class TFkt;
class TTerme;

struct TExportAuftrag {
    std::string datei;
    QByteArray format;  // "PNG", "BMP", "JPEG", "PDF", "SVG" or "TGX" (a lesson section)
    int breite = 800;
    int hoehe = 600;
    bool mitBereich = false;
    Extended bereich[4] = {0, 0, 0, 0};  // xMin, xMax, yMin, yMax
    std::vector<std::string> zeilen;
    TDokumentOptionen dokument;
};

// Reads the arguments after "--export". False with a message for bad options, a bad size, bad
// ranges or an unknown extension.
bool ExportArgumenteLesen(int argc, char** argv, TExportAuftrag& auftrag, std::string& fehler);
// Places the term lines into rows 1, 2, ... of the document, builds the picture as the graph
// window does and writes it. The "Test" text of every row with an error goes to `fehlerausgabe`.
// Needs a QApplication. Returns 0, or 1 when the file cannot be written.
int Exportieren(const TExportAuftrag& auftrag, TTerme& dok, TFkt& fkt, std::FILE* fehlerausgabe);

int ExportModus(int argc, char** argv);
// The usage line of the mode.
const char* ExportAufruf();
