// Numerical services: Simpson and trapezoid integrals, Newton zeros, Taylor polynomials,
// tangents and lines, and the power series of the term language.

#include <cmath>
#include <cstdint>
#include <string>

#include "arith/zahlformat.h"
#include "engine/fkt.h"

namespace {

// Subintervals of one Simpson integral at most: integral(x;0;1E300) must still end.
constexpr int64_t kMaxTeilintervalle = 100000;
// Halvings of the trapezoid rule at most (2^16 subintervals).
constexpr int kMaxHalbierungen = 16;
// Rounds of a power series at most, when neither the stop nor convergence ends it.
constexpr int64_t kMaxReihenglieder = 100000;
// Highest Taylor degree; derivative texts grow with every step.
constexpr int kMaxTaylorGrad = 1000;
// The derivative texts of a quotient roughly triple with each degree, and each step costs
// more than linearly in their length: 20000 characters keep a Taylor request under a
// second (degree 8 of 1/(1+x^2)) instead of minutes.
constexpr std::size_t kMaxAbleitungslaenge = 20000;
// Work of one derivative step of a Taylor polynomial (see SymbArbeit): enough for texts up to
// the length bound above.
constexpr int64_t kTaylorArbeit = 25 * kSymbArbeitGrenze;

// A derivative text longer than this is continued in the polynomial form: the texts of some
// quotients grow sevenfold with each degree.
constexpr std::size_t kMaxTaylortext = 4000;

// A main place that no term contains (the engine starts with it).
const char* const kKeineHauptstelle = "\xC3\xB0";

const char* const kTaylorFehler = "Fehler bei der Berechnung";
const char* const kTaylorAbgebrochen = "Abgebrochen";

// Points of an integral between two questions whether the user wants it stopped: the question
// costs a call, a point an evaluation.
constexpr int64_t kFrageAbstand = 256;

// Keeps the caller's running variable: the evaluations below overwrite it.
struct VariableRetten {
    TVariable& ziel;
    TVariable alt;
    explicit VariableRetten(TVariable& v) : ziel(v), alt(v) {}
    ~VariableRetten() { ziel = alt; }
};

struct Verschachtelung {
    int32_t& t;
    explicit Verschachtelung(int32_t& z) : t(z) { ++t; }
    ~Verschachtelung() { --t; }
};

}  // namespace

Extended TFkt::Integral(std::string_view Term, Extended start, Extended stop, int genauigkeit) {
    // Failures are reported through the result and the error state, never raised: the area
    // tools call this directly.
    Verschachtelung tiefe(NumTiefe);
    if (NumTiefe > kMaxNumTiefe) {
        // an integrand that integrates itself again never ends on its own
        Fehler = kRekursiv;
        return 0;
    }
    if (!std::isfinite(start) || !std::isfinite(stop)) {
        Fehler = kAllgemein;
        return 0;
    }
    VariableRetten retten(StandardVariable);
    if (NumTiefe == 1) IntegralAuswertungen = 0;

    Extended k = std::trunc(static_cast<Extended>(genauigkeit) * (stop - start));
    if (!(k >= 0)) k = -k;
    if (!(k <= kMaxTeilintervalle / 2 - 1)) k = kMaxTeilintervalle / 2 - 1;
    const int64_t n = 2 * static_cast<int64_t>(k) + 2;
    const Extended h = (stop - start) / static_cast<Extended>(n);

    bool rekursiv = false;
    bool zuviel = false;
    bool unterbrochen = false;
    // read once, evaluated at every point with the same results as the text
    const TKompiliert code(Term);
    auto f = [&](Extended x) {
        Extended y = 0;
        if (rekursiv || zuviel || unterbrochen) return Extended(0);
        if (++IntegralAuswertungen > kMaxIntegralAuswertungen) {
            zuviel = true;
            return Extended(0);
        }
        if (!Rechne(code, y, x, "x")) {
            // a runaway recursion fails at every point alike: stop at once; so does a stop the
            // integrand's conditions were told
            rekursiv = Fehler == kRekursiv;
            unterbrochen = Abbruch == TAbbruch::unterbrochen;
            return Extended(0);
        }
        return y;
    };
    // Simpson: (h/3) * (f0 + 4 f1 + 2 f2 + ... + 4 f(n-1) + fn)
    Extended summe = 0;
    for (int64_t j = 1; j < n && !rekursiv && !zuviel && !unterbrochen; ++j) {
        if (j % kFrageAbstand == 0 && Unterbrochen()) {
            unterbrochen = true;
            break;
        }
        summe += (j % 2 == 1 ? 4 : 2) * f(start + static_cast<Extended>(j) * h);
    }
    summe += f(start);
    summe += f(stop);  // last: its error state is the one left behind
    if (unterbrochen) {
        // an evaluation around this one ends too (see AbbruchWeitergeben)
        Abbruch = TAbbruch::unterbrochen;
        Fehler = kAllgemein;
        return 0;
    }
    if (rekursiv) {
        Fehler = kRekursiv;
        return 0;
    }
    if (zuviel) {
        // integrals nested so that they would run for hours
        Fehler = kAllgemein;
        return 0;
    }
    return summe * h / 3;
}

bool TFkt::IntegralTi0(std::string_view Term, Extended a, Extended b, int i, Extended& erg) {
    VariableRetten retten(StandardVariable);
    if (i < 0) i = 0;
    if (i > kMaxHalbierungen) i = kMaxHalbierungen;
    const int64_t n = int64_t{1} << i;
    const Extended h = (b - a) / static_cast<Extended>(n);
    // trapezoid rule: h/2 * (f(a) + 2 f(a+h) + ... + 2 f(b-h) + f(b))
    Extended y = 0;
    erg = 0;
    const TKompiliert code(Term);
    if (!Rechne(code, y, a, "x")) return false;
    erg = y;
    if (!Rechne(code, y, b, "x")) return false;
    erg += y;
    for (int64_t c = 1; c < n; ++c) {
        if (!Rechne(code, y, a + static_cast<Extended>(c) * h, "x")) return false;
        erg += 2 * y;
    }
    erg = erg * h / 2;
    return true;
}

bool TFkt::Nullstelle(std::string_view Term, std::string_view abl, Extended& Stelle) {
    try {
        const TKompiliert term(Term), ableitung(abl);
        for (int runde = 0; runde < 100; ++runde) {
            if (Unterbrochen()) {
                // Nullstellen stops its fan too
                Abbruch = TAbbruch::unterbrochen;
                Fehler = kAllgemein;
                return false;
            }
            Extended y = 0, d = 0;
            if (!Rechne(term, y, Stelle, "x")) return false;
            if (!Rechne(ableitung, d, Stelle, "x")) return false;
            // Newton: x1 = x0 - f(x0)/f'(x0)
            const Extended x = Stelle - Dividiere(y, d);
            if (!std::isfinite(x)) return false;
            if (std::fabs(x - Stelle) < 1e-9L) {
                Stelle = Runde(8, x);
                if (Stelle == 0) Stelle = 0;  // no negative zero
                return true;
            }
            if (std::fabs(x) > 1e7L) return false;
            Stelle = x;
        }
    } catch (...) {
        return false;
    }
    return false;
}

void TFkt::Nullstellen(std::string_view Term, Extended xmin, Extended xmax, TWertearray& Nstellen) {
    const std::string term = Vereinfachen(Term);
    const std::string abl = Ableitungsterm(term);
    for (int i = 0; i <= 30; ++i) {
        Extended s = xmin + (xmax - xmin) / 30 * i;
        if (Nullstelle(term, abl, s)) NullstelleEinfuegen(Nstellen, s);
        if (Abbruch == TAbbruch::unterbrochen) {
            // the zeros found so far stay; the error says the list is not complete
            Fehler = kAllgemein;
            return;
        }
    }
}

std::string TFkt::Taylor(std::string_view Term, const TBruch& a, int grad) {
    if (grad > kMaxTaylorGrad) return kTaylorFehler;
    const std::string hauptstelle = Blindvariable.name;
    struct HauptstelleRetten {
        TVariable& v;
        std::string name;
        ~HauptstelleRetten() { v.name = name; }
    } retten{Blindvariable, hauptstelle};
    // The derivative texts are bounded by their length below; a step may take longer than a
    // keystroke's share.
    const TSymbArbeitGrenze grenze(kTaylorArbeit, &Unterbrechung);
    // a failure that a stop of the user caused is named as such
    const auto fehler = [this] { return Unterbrochen() ? kTaylorAbgebrochen : kTaylorFehler; };
    try {
        // the place: x, x-a or x+|a|
        std::string s = "x";
        TKlammer klasse = KLvar;
        if (a.Zahl > 0) {
            s = "x-" + KoeffizientZuText(a, false, true, klasse);
        } else if (a.Zahl < 0) {
            s = "x+" + KoeffizientZuText(Skaliere(a, -1, 1), false, true, klasse);
        }
        TBruch c{};
        if (!Rechne(Term, c, a, "x")) return fehler();
        Tdterm P = DtermMonom(s, c, 0, a.Zahl != 0 ? KLplus : KLvar);
        // The derivatives are taken as texts, differentiated with no main place: they keep their factored
        // form (720/(1-x)^7), which evaluates exactly. The expanded polynomial form multiplies out every
        // denominator, and its place text holds coefficients beyond 32 bits with 9 digits only, which
        // cancellation at a turns into garbage from the sixth derivative of 1/(1-x) on. The polynomial form
        // runs beside the texts while it stays small: where the text's value is a float (a power
        // of a fraction) and the polynomial's an exact fraction, the exact one is taken; where
        // the text grows too long (quotients with a compound denominator) it goes on alone.
        std::string text(Term);
        Tdterm ableitung = DVereinfachen(Term, "x");
        bool mitPoly = Fehler == 0 && !ableitung.Poly.a.empty();
        for (int k = 1; k <= grad; ++k) {
            if (Unterbrochen()) return kTaylorAbgebrochen;
            if (mitPoly) {
                Blindvariable.name = "x";
                ableitung = DAbleitungsterm(ableitung);
                // beside a short text a long polynomial only costs time
                const std::size_t n = ableitung.Poly.stelle.size();
                mitPoly = Fehler == 0 && !ableitung.Poly.a.empty() && n <= kMaxAbleitungslaenge &&
                          (text.size() > kMaxTaylortext || n <= 4 * text.size() + 1000);
            }
            const bool alsText = text.size() <= kMaxTaylortext;
            if (alsText) {
                // With x as the main place the differentiator would expand the quotients too.
                Blindvariable.name = kKeineHauptstelle;
                text = Ableitungsterm(text);
                if (Fehler != 0 || text.empty()) return fehler();
                // all further terms vanish
                if (text == "0") break;
                if (!Rechne(text, c, a, "x")) return fehler();
                TBruch genau{};
                if (!c.Istbruch && mitPoly && Rechne(ableitung, genau, a, "x") && genau.Istbruch) c = genau;
            } else {
                if (!mitPoly) return fehler();
                if (ableitung.Poly.a.size() == 1 && ableitung.Poly.a[0].Zahl == 0) break;
                if (!Rechne(ableitung, c, a, "x")) return fehler();
            }
            // c_k = f^(k)(a) / k!, divided step by step: exact while it fits, no 32-bit k!
            for (int j = 2; j <= k; ++j) c = Skaliere(c, 1, j);
            Tdterm glied = DtermMonom(s, c, k, KLvar);
            glied.Poly.klammer = P.Poly.klammer;
            P = DtermPlus(P, glied);
        }
        return DtermZuText(P, klnie);
    } catch (...) {
        return fehler();
    }
}

Tdterm TFkt::tangente(const Tdterm& Term, const TBruch& stelle, bool normale) {
    // the term first, then its derivative: the first failure is the one reported
    TBruch y0{}, m{};
    if (!Rechne(Term, y0, stelle, "x")) return {};
    const Tdterm D = DAbleitungsterm(Term);
    if (Fehler != 0 || D.Poly.a.empty()) return {};
    if (!Rechne(D, m, stelle, "x")) return {};
    try {
        if (normale) {
            if (m.Zahl == 0) {
                Tdterm senkrecht = DtermMonom("x", stelle, 0, klnie);
                senkrecht.Art = TArt::Senkrechte;
                return senkrecht;
            }
            // normal slope: -1/m
            m = Skaliere(Kehrwert(m), -1, 1);
        }
        // b = y0 - m*stelle
        const TBruch b = Addiere(y0, Skaliere(Multipliziere(m, stelle), -1, 1));
        Tdterm erg = DtermPlus(DtermMonom("x", m, 1, KLvar), DtermMonom("x", b, 0, KLvar));
        erg.Art = TArt::Funktion;
        return erg;
    } catch (...) {
        Fehler = kAllgemein;
        return {};
    }
}

Tdterm TFkt::gerade(Extended steigung, Extended x, Extended y, bool senkrecht) {
    if (senkrecht) {
        if (steigung == 0) {
            Tdterm erg = DtermMonom("x", ZahlZuBruch(false, x), 0, KLvar);
            erg.Art = TArt::Senkrechte;
            return erg;
        }
        steigung = -1 / steigung;
    }
    Tdterm erg;
    erg.Poly.stelle = "x";
    erg.Poly.a = {ZahlZuBruch(false, y - x * steigung), ZahlZuBruch(false, steigung)};
    PolyKuerzen(erg.Poly);
    return erg;
}

TBruch TFkt::Potenzreihe(std::string_view Term, const TBruch& x) {
    Verschachtelung tiefe(NumTiefe);
    if (NumTiefe > kMaxNumTiefe) {
        // a series whose term sums itself again never ends on its own
        Fehler = kRekursiv;
        return BruchNull;
    }
    VariableRetten retten(StandardVariable);
    const char* const fehlt = "Es fehlen Parameter: term, variable, start, stop, step";

    std::string_view rest = Term;
    const std::string_view termtext = Abspalten(rest, ';');
    const Tdterm summand = DVereinfachen(termtext, "x");
    if (Fehler != 0 || summand.Poly.a.empty()) return BruchNull;  // reported as that error
    const std::string name(Abspalten(rest, ';'));
    TBruch werte[3];
    for (TBruch& w : werte) {
        if (rest.empty()) throw EMeineNoParam(fehlt);
        const std::string_view item = Abspalten(rest, ';');
        if (item.empty()) throw EMeineNoParam(fehlt);
        // a bound that fails is reported as its own error
        if (!Rechne(item, w, BruchEins, "x")) return BruchNull;
    }
    if (name.empty()) throw EMeineNoParam(fehlt);
    const TBruch &start = werte[0], &stop = werte[1], &schritt = werte[2];
    const int k = setparameter(name, start);
    // Floats carry no integer numerator: they are refused like fractions.
    if (!start.Istbruch || !schritt.Istbruch || start.Nenner != 1 || schritt.Nenner != 1) {
        throw EMeineNoParam("start, stop, step müssen ganzzahlig sein");
    }
    if (schritt.Zaehler == 0) throw EMeineNoParam("Schrittweite 0");

    Extended summe = 0;
    int64_t z = start.Zaehler;
    const int64_t s = schritt.Zaehler;
    for (int64_t runde = 0; runde < kMaxReihenglieder; ++runde) {
        if (!(static_cast<Extended>(z * s) <= stop.Zahl * static_cast<Extended>(s))) break;
        if (z > INT32_MAX || z < INT32_MIN) break;
        Parameter.p[static_cast<std::size_t>(k)].wert = Bruch(static_cast<int32_t>(z), 1);
        Extended v = 0;
        if (!Rechne(summand, v, x.Zahl, "x")) {
            if (Fehler == kRekursiv) return BruchNull;  // a runaway recursion: reported as such
            v = 0;
        }
        summe += v;
        // the terms have become negligible
        if (std::fabs(v) * 100000000 < std::fabs(summe)) break;
        z += s;
    }
    return ZahlZuBruch(false, GleitPruefen(summe));
}
