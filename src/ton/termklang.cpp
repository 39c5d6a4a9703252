/*
 * Connects the term document to the audio graph. ZeileHoerbar decides which rows can sound, and
 * HoergraphDerZeile wraps a row's term in a TFunktionswert that applies the definition range and
 * the logarithmic axes before Hoergraph turns it into sound.
 */
#include "ton/termklang.h"

#include <cmath>
#include <string>

#include "engine/fkt.h"
#include "view/terme.h"

namespace {

bool TextWert(TFkt& fkt, const std::string& text, Extended& y) {
    try {
        // Evaluates a bound text with x = 1; an exception or a non-finite result counts as no
        // value.
        return fkt.Rechne(text, y, 1.0L) && std::isfinite(static_cast<double>(y));
    } catch (...) {
        return false;
    }
}

}  // namespace

bool ZeileHoerbar(const TTerme& dok, int zeile) {
    if (zeile < 1 || zeile > dok.Termanzahl || static_cast<std::size_t>(zeile) >= dok.Term.size())
        return false;
    const TTerm& t = dok.Term[static_cast<std::size_t>(zeile)];
    return t.fkt.Art == TArt::Funktion && t.mypen.zeichnen;
}

int ErsteHoerbareZeile(const TTerme& dok) {
    for (int z = 1; z <= dok.Termanzahl; ++z)
        if (ZeileHoerbar(dok, z)) return z;
    return 0;
}

THoergraph HoergraphDerZeile(TTerme& dok, TFkt& fkt, int zeile) {
    THoergraphAnsicht ansicht;
    ansicht.xMin = static_cast<double>(dok.A.xMin);
    ansicht.xMax = static_cast<double>(dok.A.xMax);
    ansicht.yMin = static_cast<double>(dok.A.yMin);
    ansicht.yMax = static_cast<double>(dok.A.yMax);
    // A row that cannot be heard gets an empty function, which Hoergraph turns into silence of
    // full length.
    if (!ZeileHoerbar(dok, zeile)) return Hoergraph(TFunktionswert(), ansicht);

    const TTerm& term = dok.Term[static_cast<std::size_t>(zeile)];
    const bool logx = dok.modelogx, logy = dok.modelogy;
    Extended von = -INFINITY, bis = INFINITY;
    if (term.def.istminmax) {
        Extended w = 0;
        // A bound that does not evaluate stays infinite, which leaves that side open.
        if (TextWert(fkt, term.def.min, w)) von = w;
        if (TextWert(fkt, term.def.max, w)) bis = w;
    }
    const TFunktionswert f = [&](double xv, double& y) {
        // With logx, xv is used as a power of ten, so xv 2 evaluates the term at x = 100.
        const Extended x = logx ? std::pow(10.0L, static_cast<Extended>(xv)) : static_cast<Extended>(xv);
        if (!(von <= x && x <= bis)) return false;
        Extended wert = 0;
        try {
            if (!fkt.Rechne(term.fkt, wert, x)) return false;
        } catch (...) {
            return false;
        }
        // On a log y axis only positive values sound, each as its log10, so 1000 gives 3.
        if (logy) {
            if (!(wert > 0)) return false;
            wert = std::log10(wert);
        }
        y = static_cast<double>(wert);
        return std::isfinite(y);
    };
    return Hoergraph(f, ansicht);
}
