#include "algebra/algebramodus.h"

#include <cmath>
#include <cstring>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "algebra/konsole.h"
#include "arith/texte.h"
#include "engine/fkt.h"

namespace {

int Aufruffehler(std::ostream& err, const std::string& grund) {
    err << "tafelgrafix --algebra: " << grund << "\n"
        << "Aufruf: tafelgrafix --algebra [--x WERT] [--bereich XMIN XMAX YMIN YMAX]\n";
    return 2;
}

void Hilfetext(std::ostream& aus) {
    aus << "Aufruf: tafelgrafix --algebra [--x WERT] [--bereich XMIN XMAX YMIN YMAX]\n"
        << "Liest Zeilen der Algebra-Konsole von der Standardeingabe und schreibt jede Ausgabezeile.\n"
        << "Eine Zeile, die mit \"?\" beginnt, zeigt die Hilfe zum Rest der Zeile.\n"
        << "  --x WERT       x-Wert, an dem Terme berechnet werden (Vorgabe 1)\n"
        << "  --bereich XMIN XMAX YMIN YMAX\n"
        << "                 sichtbarer Bereich (Vorgabe -7 7 -5 5)\n";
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

int AlgebraModus(int argc, char** argv, std::istream& ein, std::ostream& aus, std::ostream& err) {
    auto fkt = std::make_unique<TFkt>();
    TAlgebraKonsole konsole(*fkt);

    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            Hilfetext(aus);
            return 0;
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
            i += 4;
        } else {
            return Aufruffehler(err, "unbekannte Option \"" + option + "\"");
        }
    }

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
    return "Aufruf: tafelgrafix --algebra [--x WERT] [--bereich XMIN XMAX YMIN YMAX]\n";
}
