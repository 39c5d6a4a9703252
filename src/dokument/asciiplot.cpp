#include "dokument/asciiplot.h"

#include <cmath>
#include <cstdio>

#include "arith/poly.h"
#include "arith/texte.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {

constexpr int Spalten = 32;
// More rows would be no help to a reader; a wider step is taken instead.
constexpr int MaxZeilen = 1000;
// The ruler only numbers ranges a reader can still count.
constexpr Extended MaxLinealZahlen = 1000;

// A log axis maps its values as the picture does; what it cannot show lies below the range.
Extended Abgebildet(Extended v, bool log) {
    if (!log) return v;
    return v > 0 ? std::log10(v) : -INFINITY;
}

// Row `nr` of the document when it is a function; the text of its stored term, else empty.
const TTerm* Funktionszeile(const TTerme& dok, std::size_t nr) {
    if (nr >= dok.Term.size() || static_cast<int>(nr) > dok.Termanzahl) return nullptr;
    return &dok.Term[nr];
}

std::string Termtext(const TTerm* t) {
    if (t == nullptr || t->fkt.Art == TArt::leer) return {};
    return DtermZuText(t->fkt, klnie);
}

bool Wert(TFkt& fkt, const TTerm* t, Extended x, Extended& y) {
    if (t == nullptr || t->fkt.Art != TArt::Funktion) return false;
    try {
        return fkt.Rechne(t->fkt, y, x) && !std::isnan(y);
    } catch (...) {
        return false;
    }
}

}  // namespace

int yinASCII(Extended y, int breite, Extended yMin, Extended yMax) {
    const Extended a = std::nearbyint((y - yMin) / (yMax - yMin) * breite);
    if (std::isnan(a)) return breite;
    if (a < 0) return 0;
    if (a + 1 <= breite - 1) return static_cast<int>(a) + 1;
    return breite;
}

std::string AsciiZeilenname(Extended x, Extended schritt) {
    // A row that is zero but for the rounding of the steps is the row at 0.
    if (x == 0 || std::fabs(x) <= std::fabs(schritt) * 1e-9L) return "+0.0E+0";
    if (std::fabs(x) < 1e-9L) return x >= 0 ? "+1.0E-9" : "-1.0E-9";
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.1E", static_cast<double>(x));
    std::string text = puffer;
    // The exponent without leading zeros: 1.0E+00 becomes 1.0E+0.
    const std::size_t e = text.find('E');
    if (e != std::string::npos && e + 2 < text.size()) {
        std::size_t z = e + 2;
        while (z + 1 < text.size() && text[z] == '0') text.erase(z, 1);
    }
    if (x >= 0) text.insert(text.begin(), '+');
    return text;
}

std::string AsciiPlot(const TTerme& dok, TFkt& fkt) {
    const TGrenzen& A = dok.A;
    const std::string zeilenende = "\r\n";
    const TTerm* e = Funktionszeile(dok, 1);
    const TTerm* i = Funktionszeile(dok, 2);

    std::string text;
    // while a quiz runs, row 1 is the hidden task: its curve is drawn, its text is not given away
    text += "e: " + (dok.ModeTest ? std::string() : Termtext(e)) + zeilenende;
    text += "i: " + Termtext(i) + zeilenende;
    text += "xMin= " + ZahlZuText(A.xMin) + " xMax= " + ZahlZuText(A.xMax) + zeilenende;
    text += "yMin= " + ZahlZuText(A.yMin) + " yMax= " + ZahlZuText(A.yMax) + zeilenende;

    const bool bereichGut = std::isfinite(A.yMin) && std::isfinite(A.yMax) && A.yMax > A.yMin;
    auto spalte = [&](Extended y) {
        return bereichGut ? yinASCII(y, Spalten + 1, A.yMin, A.yMax) : Spalten + 1;
    };

    // The ruler: dots, and the last digit of every whole number that has a column.
    std::string lineal(Spalten, '.');
    const Extended von = std::nearbyint(A.yMin);
    const Extended bis = std::nearbyint(A.yMax);
    if (bereichGut && bis - von <= MaxLinealZahlen) {
        for (Extended k = von; k <= bis; ++k) {
            const int c = spalte(k);
            if (c < 1 || c > Spalten) continue;
            const long long ganz = std::llabs(static_cast<long long>(k));
            lineal[static_cast<std::size_t>(c - 1)] = static_cast<char>('0' + ganz % 10);
        }
    }
    text += "......." + lineal + zeilenende;

    const bool xGut = std::isfinite(A.xMin) && std::isfinite(A.xMax) && A.xMax > A.xMin;
    if (xGut) {
        const Extended weite = A.xMax - A.xMin;
        Extended schritt = A.xAbst / 2;
        if (!(schritt > 0) || weite / schritt > MaxZeilen) schritt = weite / MaxZeilen;
        // The column of y = 0 (y = 1 on a log axis), where the y axis crosses each row.
        const int nullspalte = spalte(0);
        bool achseGezeigt = A.xMin > 0;
        for (int nr = 0; nr <= MaxZeilen; ++nr) {
            const Extended xa = A.xMin + nr * schritt;  // in the axis's own scale
            if (!(xa < A.xMax)) break;
            const Extended x = dok.modelogx ? std::pow(10.0L, xa) : xa;
            std::string zeile(Spalten, ' ');
            if (!achseGezeigt && xa >= -std::fabs(schritt) * 1e-9L) {
                zeile = lineal;
                achseGezeigt = true;
            }
            if (nullspalte >= 1 && nullspalte <= Spalten)
                zeile[static_cast<std::size_t>(nullspalte - 1)] = 'l';
            auto setze = [&](const TTerm* t, char zeichen) {
                Extended y = 0;
                if (!Wert(fkt, t, x, y)) return;
                const int c = spalte(Abgebildet(y, dok.modelogy));
                if (c <= 0) {
                    zeile[0] = 'v';
                } else if (c > Spalten) {
                    zeile[Spalten - 1] = 'j';
                } else {
                    char& stelle = zeile[static_cast<std::size_t>(c - 1)];
                    // Both graphs meet.
                    stelle = zeichen == 'i' && stelle == 'e' ? 'g' : zeichen;
                }
            };
            setze(e, 'e');
            setze(i, 'i');
            const bool null = !dok.modelogx && std::fabs(xa) <= std::fabs(schritt) * 1e-9L;
            text += AsciiZeilenname(null ? 0 : x, schritt) + zeile + zeilenende;
        }
    }
    text += "......." + lineal + zeilenende;
    return text;
}
