/*
 * Runs the console without a window. AlgebraModus builds an engine, a document and a console, and
 * loads a lesson section through the caller's loader when a file is named. It then applies the
 * visible range, wires TDokumentBefehle over an in-memory cross, and hands each cleaned input line
 * to the console until the stream ends. Output lines and messages go to the output stream as they
 * arrive, each made valid UTF-8.
 */
#include "algebra/algebramodus.h"

#include <cmath>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "algebra/dokumentbefehle.h"
#include "algebra/konsole.h"
#include "arith/poly.h"
#include "arith/texte.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {

// Shared by AlgebraModusHilfe and AlgebraAufruf, so the usage line and the help text stay the
// same.
const char* const Aufruf =
    "Aufruf: tafelgrafix --algebra [--datei DOK [--abschnitt N]] [--x WERT] [--bereich XMIN XMAX YMIN "
    "YMAX]\n";

// An input line as the input field would hold it: no control characters, valid UTF-8.
std::string Eingabezeile(std::string zeile) {
    // A CR left by getline on CRLF input is dropped first; the control-character pass below would
    // otherwise turn it into a trailing space.
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    // Every byte below 0x20, tab included, and DEL becomes a space; bytes of 0x80 and above are
    // left for GueltigesUtf8 to check.
    for (char& c : zeile)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return GueltigesUtf8(zeile);
}

}  // namespace

std::string AlgebraModusHilfe() {
    return std::string(Aufruf) +
           "Liest Zeilen der Algebra-Konsole von der Standardeingabe und schreibt jede Ausgabezeile.\n"
           "Eine Zeile, die mit \"?\" beginnt, zeigt die Hilfe zum Rest der Zeile.\n"
           "punkt, reg, gehezu und suchenullstelle wirken auf ein Dokument im Speicher;\n"
           "Meldungen erscheinen als Zeile \"Meldung: <Text>\".\n"
           "  --datei DOK      liest zuerst einen Abschnitt der Lehrdatei DOK\n"
           "  --abschnitt N    der Abschnitt (Vorgabe 1)\n"
           "  --x WERT         x-Wert, an dem Terme berechnet werden (Vorgabe 1)\n"
           "  --bereich XMIN XMAX YMIN YMAX\n"
           "                   sichtbarer Bereich (Vorgabe -7 7 -5 5)\n";
}

int AlgebraModus(const TAlgebraAuftrag& auftrag, std::istream& ein, std::ostream& aus, std::ostream& err,
                 const TDokumentLader& lader) {
    auto fkt = std::make_unique<TFkt>();
    auto dok = std::make_unique<TTerme>();
    TAlgebraKonsole konsole(*fkt);
    const std::string& datei = auftrag.datei;
    if (auftrag.mitX) konsole.XWert = auftrag.x;
    if (auftrag.mitBereich) konsole.Bereich = auftrag.bereich;
    const bool mitBereich = auftrag.mitBereich;
    const int abschnitt = auftrag.abschnitt;

    // The document first, then the options that change it.
    if (!datei.empty()) {
        std::string grund = "Lehrdateien werden in dieser Ausgabe nicht gelesen";
        // Without a loader the preset reason is reported, and a loader may replace grund with its
        // own. Either failure ends the mode with code 1 before any input line is read.
        if (!lader || !lader(datei, abschnitt, *dok, *fkt, grund)) {
            err << "tafelgrafix --algebra: " << datei << ": " << grund << "\n";
            return 1;
        }
    }
    // Written after the load, so that --bereich wins over the range stored in the lesson section.
    if (mitBereich) {
        dok->A.xMin = konsole.Bereich.xMin;
        dok->A.xMax = konsole.Bereich.xMax;
        dok->A.yMin = konsole.Bereich.yMin;
        dok->A.yMax = konsole.Bereich.yMax;
    }

    // kreuz and befehle hold references to dok and fkt, and Anbinden fills the console's hooks
    // with lambdas that point at befehle, so all of them must stay alive through the read loop.
    TSpeicherKreuz kreuz(*dok, *fkt);
    TDokumentBefehle befehle(*dok, *fkt, kreuz);
    befehle.Anbinden(konsole);
    befehle.Meldung = [&aus](const std::string& text) { aus << "Meldung: " << GueltigesUtf8(text) << '\n'; };
    const TPolyMeldungsziel polyMeldung(befehle.Meldung);
    konsole.ZeileAngefuegt = [&aus](const std::string& zeile) { aus << GueltigesUtf8(zeile) << '\n'; };
    std::string zeile;
    while (std::getline(ein, zeile)) {
        zeile = Eingabezeile(std::move(zeile));
        // A leading question mark asks for help on the rest of the line: "?punkt" shows the help
        // for "punkt". Every other line, an empty one included, is executed.
        if (!zeile.empty() && zeile[0] == '?')
            konsole.Hilfe(std::string_view(zeile).substr(1));
        else
            konsole.Ausfuehren(zeile);
        // Flushed after each line, so a process that drives the mode over a pipe sees every answer
        // before it sends the next line.
        aus.flush();
    }
    return 0;
}

const char* AlgebraAufruf() {
    return Aufruf;
}
