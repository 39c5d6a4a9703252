#pragma once
// How the evaluator reads a term text: the split decisions, which depend on the text alone, and
// the small helpers that the text evaluator and the compiled terms share.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "arith/bruch.h"
#include "engine/eingebaut.h"
#include "engine/fkt.h"

namespace termtext {

// Equality of the short texts compared at every sample (names, places), without a library call.
inline bool GleicherText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// Bound of the nesting of Auswerten and Bedingung together. Ordinary terms stay far below it;
// a user function recursing up to the call limit needs a few hundred levels. Measured under
// AddressSanitizer, this bound keeps the evaluator well inside a default 8 MB stack.
inline constexpr int32_t MaxTiefe = 1500;

// Every level of the recursion scans its text, so the levels above a text cost about depth times
// its length. Deep recursion over a long text (a hostile input: nothing typed by hand comes near)
// ends in the same error before that grows large.
inline constexpr uint64_t MaxArbeit = uint64_t{1} << 24;

// User-function calls allowed in one evaluation.
inline constexpr int32_t MaxAufrufe = 200;

inline constexpr Extended Pi = std::numbers::pi_v<Extended>;

inline constexpr std::size_t npos = std::string_view::npos;

inline bool LiestGanz(std::string_view text, Extended& wert) {
    int stop = 0;
    return Zahlleser(text, wert, stop);
}

// How a term text splits. It depends on the text alone (not on the variable, the parameters or
// the error state), so it can be remembered per text.
struct TZerteilung {
    enum Art : uint8_t {
        zahl,            // the whole text is a number
        plus,            // first "+" at depth 0
        minus,           // last "-" at depth 0
        mal,             // last "*"
        durch,           // last "/"
        hoch,            // last "^"
        klammerfehler,   // brackets do not balance
        negativ,         // leading "-"
        positiv,         // leading "+"
        zahlFaktor,      // leading number times the rest (2x, 3sin(x), 30°)
        zahlUnlesbar,    // leading number that does not read (2e-x)
        klammer,         // (...)
        klammerProdukt,  // (...)rest
        nachKlammer,     // name(...)rest
        aufruf,          // name(args)
        wort,            // variable, constant or parameter
    };
    Art art = wort;
    TEingebaut eingebaut = TEingebaut::keine;
    std::size_t erste = 0;  // minus, mal, durch: the first split position of that operator
    std::size_t pos = 0;    // operator position, end of the leading number, or the closing bracket
    std::size_t auf = 0;    // first "(" (klammerfehler: where its text starts)
    Extended wert = 0;      // value of the number or of the leading number
};

TZerteilung Zerteile(std::string_view term);
// The next split position of operator op after the split position ab (at depth 0), or npos.
std::size_t NaechsterSplit(std::string_view term, std::size_t ab, char op);
// Records func(args) as a denominator without building the text when it is known already.
void AufrufNennerMerken(std::vector<std::string>& liste, std::string_view func, std::string_view args);
// Length of the numeric prefix of a power's base.
std::size_t ZahlPraefixLaenge(std::string_view s);
Extended SekundenSeitMitternacht();
// Zerlegung without an instance: kFehlerfrei on success, else the error it sets (kKlammerfehler,
// kUnvollstaendig). Raises EMeinesyntax for an empty base.
TFehler ZerlegungText(std::string_view term, std::string_view& links, std::string_view& rechts);

}  // namespace termtext

// The depth guard and the state reset of every evaluation entry, inline: they run once per level
// and once per sample.
inline TFkt::TTiefe::TTiefe(TFkt& f, std::size_t laenge) : fkt(f) {
    ++fkt.Tiefe;
    fkt.Arbeit += laenge;
    if (fkt.Tiefe > termtext::MaxTiefe || static_cast<uint64_t>(fkt.Tiefe) * laenge > termtext::MaxArbeit) {
        fkt.ZuTief();
    }
}

inline void TFkt::Anfang(std::string_view Variable, const TBruch& x) {
    if (!termtext::GleicherText(StandardVariable.name, Variable)) StandardVariable.name = Variable;
    StandardVariable.wert = x;
    Fehler = kFehlerfrei;
    Fehlerstring.clear();
    istpi = false;
    nenner.clear();
    if (Tiefe == 0) {
        Abbruch = TAbbruch::kein;
        Arbeit = 0;
    }
}

// The variable's value is written field by field: a float just computed is not read back as a
// whole record (which stalls the processor on the 80-bit value).
inline void TFkt::AnfangGleit(std::string_view Variable, Extended x) {
    if (!termtext::GleicherText(StandardVariable.name, Variable)) StandardVariable.name = Variable;
    TBruch& w = StandardVariable.wert;
    w.Zaehler = 0;
    w.Nenner = 1;
    w.Istbruch = false;
    w.Zahl = x;
    Fehler = kFehlerfrei;
    Fehlerstring.clear();
    istpi = false;
    nenner.clear();
    if (Tiefe == 0) {
        Abbruch = TAbbruch::kein;
        Arbeit = 0;
    }
}
