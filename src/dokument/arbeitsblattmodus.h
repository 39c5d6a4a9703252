#pragma once
// The worksheet on the command line:
//   tafelgrafix --arbeitsblatt AUSGABE.pdf --datei DOK [--abschnitt N]
//                              [--wertetabelle MIN MAX SCHRITT STELLEN]
// writes every section of the lesson (or the one given by its number or name) as a PDF to hand
// out, with the value tables when --wertetabelle gives their fields.

#include <iosfwd>
#include <string>

struct TArbeitsblattModusAuftrag {
    std::string ausgabe;
    std::string datei;
    std::string abschnitt;  // a number (1: the first) or a section's name
    bool abschnittGesetzt = false;
    bool mitTabelle = false;
    std::string min, max, schritt;
    int stellen = 4;
};

// The usage text for --help.
std::string ArbeitsblattAufruf();
// What the options cannot check alone: a .pdf output, a lesson, the value table's fields. False
// with the reason (a usage error).
bool ArbeitsblattAuftragPruefen(const TArbeitsblattModusAuftrag& auftrag, std::string& fehler);
// Builds and writes the worksheet; messages go to `err`, one line each. Needs a QGuiApplication.
// Returns 0, or 1 when the lesson could not be read, lacks the section or the PDF could not be
// written.
int ArbeitsblattSchreiben(const TArbeitsblattModusAuftrag& auftrag, std::ostream& err);
// The mode, with an off-screen application when none runs.
int ArbeitsblattModus(const TArbeitsblattModusAuftrag& auftrag, std::ostream& err);
