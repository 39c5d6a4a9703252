#pragma once
// The headless picture export:
//   tafelgrafix --export AUSGABE [--size BREITExHOEHE] [--bereich XMIN XMAX YMIN YMAX]
//                        [--datei DOK [--abschnitt NAME]] [TERMZEILE ...]
// The document section is loaded first, the term lines go into the rows after its last row,
// --bereich applies last. AUSGABE is a picture, or a .tgx file into which the result is saved as
// section [NAME]. Returns the exit code: 0 written, 1 a file could not be
// read or written, 2 bad arguments.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>

#include "arith/bruch.h"
#include "dokument/dokumentdatei.h"

class QGuiApplication;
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

// Sets the format from the output's extension and checks what the options cannot check alone.
// False with a message for an unknown extension or a .tgx output without a valid section name.
bool ExportAuftragPruefen(TExportAuftrag& auftrag, std::string& fehler);
// Places the term lines into rows 1, 2, ... of the document, builds the picture as the graph
// window does and writes it. The "Test" text of every row with an error goes to `fehlerausgabe`.
// Needs a QGuiApplication. Returns 0, or 1 when the file cannot be written.
int Exportieren(const TExportAuftrag& auftrag, TTerme& dok, TFkt& fkt, std::FILE* fehlerausgabe);

// The application a headless mode draws with, on the off-screen platform unless one is chosen;
// null when the program already has one. Keep it alive while drawing.
std::unique_ptr<QGuiApplication> KopfloseAnwendung();

// The mode on the program's document and engine, with an off-screen application when none runs.
int ExportModus(const TExportAuftrag& auftrag);
// The usage line of the mode.
const char* ExportAufruf();
