#pragma once
// The headless picture export:
//   tafelgrafix --export BILD [--size BREITExHOEHE] [--bereich XMIN XMAX YMIN YMAX] [TERMZEILE ...]
// argv[1] is "--export". Returns the exit code: 0 written, 1 the file could not be written,
// 2 bad arguments.

#include <cstdio>
#include <string>
#include <vector>

#include <QByteArray>

#include "arith/bruch.h"

class TFkt;
class TTerme;

struct TExportAuftrag {
    std::string datei;
    QByteArray format;  // "PNG", "BMP", "JPEG", "PDF" or "SVG"
    int breite = 800;
    int hoehe = 600;
    bool mitBereich = false;
    Extended bereich[4] = {0, 0, 0, 0};  // xMin, xMax, yMin, yMax
    std::vector<std::string> zeilen;
};

// Reads the arguments after "--export". False with a message for bad options, a bad size, bad
// ranges or an unknown extension.
bool ExportArgumenteLesen(int argc, char** argv, TExportAuftrag& auftrag, std::string& fehler);
// Places the term lines into rows 1, 2, ... of the document, builds the picture as the graph
// window does and writes it. The "Test" text of every row with an error goes to `fehlerausgabe`.
// Needs a QApplication. Returns 0, or 1 when the file cannot be written.
int Exportieren(const TExportAuftrag& auftrag, TTerme& dok, TFkt& fkt, std::FILE* fehlerausgabe);

int ExportModus(int argc, char** argv);
