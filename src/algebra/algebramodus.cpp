#include "algebra/algebramodus.h"

#include <cmath>
#include <cstring>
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

const char* const Aufruf =
    "Aufruf: tafelgrafix --algebra [--datei DOK [--abschnitt N]] [--x WERT] [--bereich XMIN XMAX YMIN YMAX]\n";

int Aufruffehler(std::ostream& err, const std::string& grund) {
    err << "tafelgrafix --algebra: " << grund << "\n" << Aufruf;
    return 2;
}

// A plain decimal number as the panel's numeric fields take it ("," or ".", blanks ignored).
bool LeseZahl(const char* text, Extended& wert) {
    return TextZuZahl(NormiereZahltext(text), wert) && std::isfinite(wert);
}

// An input line as the input field would hold it: no control characters, valid UTF-8.
std::string Eingabezeile(std::string zeile) {
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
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

int AlgebraModus(int argc, char** argv, std::istream& ein, std::ostream& aus, std::ostream& err,
                 const TDokumentLader& lader) {
    auto fkt = std::make_unique<TFkt>();
    auto dok = std::make_unique<TTerme>();
    TAlgebraKonsole konsole(*fkt);
    std::string datei;
    int abschnitt = 1;
    bool mitAbschnitt = false;
    bool mitBereich = false;

    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            aus << AlgebraModusHilfe();
            return 0;
        }
        if (option == "--datei") {
            if (i + 1 >= argc) return Aufruffehler(err, "--datei braucht einen Dateinamen");
            datei = argv[++i];
            continue;
        }
        if (option == "--abschnitt") {
            int32_t n = 0;
            if (i + 1 >= argc || !TextZuInt(argv[i + 1], n) || n < 1)
                return Aufruffehler(err, "--abschnitt braucht eine Nummer ab 1");
            abschnitt = n;
            mitAbschnitt = true;
            ++i;
            continue;
        }
        if (option == "--x") {
            Extended x;
            if (i + 1 >= argc) return Aufruffehler(err, "--x braucht einen Wert");
            if (!LeseZahl(argv[i + 1], x))
                return Aufruffehler(err, "--x: \"" + std::string(argv[i + 1]) + "\" ist keine Zahl");
            // The panel evaluates its "X=" field exactly: 2 stays the fraction 2.
            TBruch wert;
            if (!fkt->Rechne(NormiereZahltext(argv[i + 1]), wert, BruchEins, "x"))
                return Aufruffehler(err, "--x: \"" + std::string(argv[i + 1]) + "\" ist keine Zahl");
            konsole.XWert = wert;
            ++i;
        } else if (option == "--bereich") {
            if (i + 4 >= argc) return Aufruffehler(err, "--bereich braucht vier Zahlen");
            Extended w[4];
            for (int k = 0; k < 4; ++k)
                if (!LeseZahl(argv[i + 1 + k], w[k]))
                    return Aufruffehler(err,
                                        "--bereich: \"" + std::string(argv[i + 1 + k]) + "\" ist keine Zahl");
            if (!(w[1] > w[0]) || !(w[3] > w[2]))
                return Aufruffehler(err, "--bereich: XMIN < XMAX und YMIN < YMAX erwartet");
            konsole.Bereich = TAusschnitt{w[0], w[1], w[2], w[3]};
            mitBereich = true;
            i += 4;
        } else {
            return Aufruffehler(err, "unbekannte Option \"" + option + "\"");
        }
    }

    // a section without a file would silently run on the empty document
    if (mitAbschnitt && datei.empty()) return Aufruffehler(err, "--abschnitt nur mit --datei");
    // The document first, then the options that change it.
    if (!datei.empty()) {
        std::string grund = "Lehrdateien werden in dieser Ausgabe nicht gelesen";
        if (!lader || !lader(datei, abschnitt, *dok, *fkt, grund)) {
            err << "tafelgrafix --algebra: " << datei << ": " << grund << "\n";
            return 1;
        }
    }
    if (mitBereich) {
        dok->A.xMin = konsole.Bereich.xMin;
        dok->A.xMax = konsole.Bereich.xMax;
        dok->A.yMin = konsole.Bereich.yMin;
        dok->A.yMax = konsole.Bereich.yMax;
    }

    TSpeicherKreuz kreuz(*dok, *fkt);
    TDokumentBefehle befehle(*dok, *fkt, kreuz);
    befehle.Anbinden(konsole);
    befehle.Meldung = [&aus](const std::string& text) { aus << "Meldung: " << GueltigesUtf8(text) << '\n'; };
    const TPolyMeldungsziel polyMeldung(befehle.Meldung);
    konsole.ZeileAngefuegt = [&aus](const std::string& zeile) { aus << GueltigesUtf8(zeile) << '\n'; };
    std::string zeile;
    while (std::getline(ein, zeile)) {
        zeile = Eingabezeile(std::move(zeile));
        if (!zeile.empty() && zeile[0] == '?')
            konsole.Hilfe(std::string_view(zeile).substr(1));
        else
            konsole.Ausfuehren(zeile);
        aus.flush();
    }
    return 0;
}

const char* AlgebraAufruf() {
    return "Aufruf: tafelgrafix --algebra [--datei DOK [--abschnitt N]] [--x WERT] [--bereich XMIN XMAX YMIN YMAX]\n";
}
