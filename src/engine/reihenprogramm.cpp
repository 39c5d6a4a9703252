// Rows of float samples as flat programs: building the program from a compiled term, and running
// it. The builder follows the exact walk node by node in its order: a value known before the
// samples is computed once with the exact walk's own steps, a float value gets a register and an
// instruction that repeats exactly what the float walk does with it.

#include <cmath>
#include <limits>

#include "engine/eingebaut.h"
#include "engine/fkt.h"
#include "engine/gleitschritte.h"
#include "engine/kompiliert.h"
#include "engine/zerteilung.h"

using namespace termtext;
using namespace kschritte;

namespace {

// A value of the term: known (a fraction or a float that holds for every sample) or a register.
// A float of a register may still be one the exact walk holds exactly (an integral result of a
// built-in or of an integral power): vielleichtExakt, made by instruction erzeuger. Where that
// matters (it meets another exact value, or a power, a user function or p(...) reads it), the
// instruction checks its result and leaves an integral one to the full walk.
struct TRWert {
    // When fest is set, wert holds the value and reg is not read; otherwise reg indexes prog.start
    // and the run's register blocks, where register 0 is the sample variable.
    bool fest = false;
    TBruch wert;
    uint16_t reg = 0;
    bool vielleichtExakt = false;
    // Index in prog.befehle of the instruction that made the value; Genau sets that instruction's
    // ganzPruefen, so it only counts while vielleichtExakt is set.
    uint32_t erzeuger = 0;
};

// the value can be exact in the exact walk
bool ExaktMoeglich(const TRWert& v) {
    // A known value counts as exact only when it is a fraction; a known float (Istbruch false)
    // never is.
    return v.fest ? v.wert.Istbruch : v.vielleichtExakt;
}

// The result's reg stays 0; every reader checks fest first, and Reg turns a known value into a
// constant register of its own.
TRWert Fest(const TBruch& w) {
    TRWert v;
    v.fest = true;
    v.wert = w;
    return v;
}

// Why a term cannot be flattened: the row then goes the way of single samples.
struct TNichtFlach {};

}  // namespace

// Walks a compiled term node by node and appends to one TReihenprogramm: constant registers to
// prog.start, instructions to prog.befehle, and the side effects and user-function calls, each
// tagged with the instruction count at that moment. Anything it cannot flatten throws TNichtFlach,
// which ProgrammBauen catches.
class TReihenbauer {
public:
    // Both references are kept, so the TFkt and the program must outlive the builder.
    TReihenbauer(TFkt& f, TReihenprogramm& p) : fkt(f), prog(p) {}

    // The variable as the current term names it, and its value: the sample register at the top,
    // the call's argument inside an inlined user function.
    struct TVar {
        std::string_view name;
        TRWert wert;
    };

    TRWert Knoten(const TKompiliert& k, uint32_t i, const TVar& var, uint32_t ebene);

private:
    TFkt& fkt;
    TReihenprogramm& prog;
    // Inlined user-function calls across the whole build; beyond MaxAufrufe the term is not
    // flattened.
    int32_t aufrufe = 0;
    // Indices into fkt.Funktionen whose bodies are being inlined right now.
    std::vector<std::size_t> aktiv;  // user functions being inlined

    // The limit keeps every index within uint16_t: with 65535 registers (indices 0 to 65534) the
    // next request throws.
    uint16_t Register(Extended start) {
        if (prog.start.size() >= 0xFFFF) throw TNichtFlach{};
        prog.start.push_back(start);
        return static_cast<uint16_t>(prog.start.size() - 1);
    }
    // Each use of a known value gets a fresh constant register holding its float; constants are
    // not shared between instructions.
    uint16_t Reg(const TRWert& v) { return v.fest ? Register(v.wert.Zahl) : v.reg; }
    // The destination is registered after the instruction's operands, so it is always a new
    // register; the result starts unmarked.
    TRWert Befehl(TReihenbefehl b) {
        b.z = Register(0);
        prog.befehle.push_back(b);
        TRWert v;
        v.reg = b.z;
        return v;
    }
    // From here on the value is a float in the exact walk too.
    void Genau(TRWert& v) {
        if (!v.fest && v.vielleichtExakt) prog.befehle[v.erzeuger].ganzPruefen = true;
        v.vielleichtExakt = false;
    }
    // Must follow directly on the Befehl that made v: the maker is taken as the last instruction
    // appended.
    TRWert Exaktmoeglich(TRWert v) {
        v.vielleichtExakt = true;
        v.erzeuger = static_cast<uint32_t>(prog.befehle.size() - 1);
        return v;
    }
    // +, -, *, / of two values: exact only when both are; then both must be checked.
    TRWert Zwei(TReihenbefehl::Art art, TRWert a, TRWert b) {
        if (ExaktMoeglich(a) && ExaktMoeglich(b)) {
            Genau(a);
            Genau(b);
        }
        TReihenbefehl x;
        x.art = art;
        x.a = Reg(a);
        x.b = Reg(b);
        return Befehl(x);
    }
    // Records what the full walk would leave behind (the variable read, a trigonometric function,
    // a parameter used); w.vor is the index of the next instruction, so ProgrammWirkungen can
    // replay the effects up to where a sample stopped.
    void Wirkung(uint16_t parameter, bool variable, bool trigon) {
        TReihenprogramm::TWirkung w;
        w.vor = static_cast<uint32_t>(prog.befehle.size());
        w.parameter = parameter;
        w.variable = variable;
        w.trigon = trigon;
        prog.wirkungen.push_back(w);
    }
    TRWert Wort(const TKompiliert& k, const TKnoten& n, const TVar& var);
    TRWert Kette(const TKompiliert& k, const TKnoten& n, const TVar& var, uint32_t ebene);
    TRWert Hoch(const TKompiliert& k, const TKnoten& n, const TVar& var, uint32_t ebene);
    TRWert Eingebaut(const TKompiliert& k, const TKnoten& n, const TVar& var, uint32_t ebene);
    TRWert Benutzer(const TKompiliert& k, const TKnoten& n, const TVar& var, uint32_t ebene);
    TRWert Horner(const TKompiliert& k, const TKnoten& n, const TVar& var, uint32_t ebene);
};

TRWert TReihenbauer::Knoten(const TKompiliert& k, uint32_t i, const TVar& var, uint32_t ebene) {
    const TKnoten& n = k.Knoten(i);
    // where the depth guard of the walks would stop, the full walk is needed
    const uint64_t unten = static_cast<uint64_t>(ebene) + (n.konstant ? n.hoehe : 0);
    if (unten > static_cast<uint64_t>(MaxTiefe) || unten * n.laenge > MaxArbeit) throw TNichtFlach{};
    if (n.konstant) return Fest(n.wert);
    switch (n.art) {
        case TKnoten::wort:
            return Wort(k, n, var);
        case TKnoten::summe: {
            // the operands from the left, added from the right
            std::vector<TRWert> werte;
            werte.reserve(n.b - n.a);
            for (uint32_t j = n.a; j < n.b; ++j) werte.push_back(Knoten(k, k.Liste(j), var, ebene + 1));
            TRWert s = werte.back();
            // Counts j from size-2 down to 0.
            for (std::size_t j = werte.size() - 1; j-- > 0;) {
                if (werte[j].fest && s.fest) {
                    s = Fest(Plus(werte[j].wert, s.wert));
                } else {
                    s = Zwei(TReihenbefehl::plus, werte[j], s);
                }
            }
            return s;
        }
        case TKnoten::differenz:
        case TKnoten::produkt:
        case TKnoten::quotient:
            return Kette(k, n, var, ebene);
        case TKnoten::paar: {
            const TRWert l = Knoten(k, n.a, var, ebene + 1);
            const TRWert r = Knoten(k, n.b, var, ebene + 1);
            if (l.fest && r.fest) return Fest(Mal(l.wert, r.wert));
            return Zwei(TReihenbefehl::mal, l, r);
        }
        case TKnoten::hoch:
            return Hoch(k, n, var, ebene);
        case TKnoten::negativ: {
            const TRWert r = Knoten(k, n.a, var, ebene + 1);
            if (r.fest) return Fest(MalMinusEins(r.wert));
            TReihenbefehl b;
            b.art = TReihenbefehl::negativ;
            b.a = r.reg;
            TRWert v = Befehl(b);
            // -v is integral where v is
            v.vielleichtExakt = r.vielleichtExakt;
            v.erzeuger = r.erzeuger;
            return v;
        }
        case TKnoten::weiter:
            return Knoten(k, n.a, var, ebene + 1);
        case TKnoten::eingebaut:
            return Eingebaut(k, n, var, ebene);
        case TKnoten::benutzer:
            return Benutzer(k, n, var, ebene);
        case TKnoten::horner:
            return Horner(k, n, var, ebene);
        default:
            // conditions, text, several arguments, errors found by the reader
            throw TNichtFlach{};
    }
}

// The variable is recognised by name before constants and parameters. A parameter's current value
// is fixed into the program; only indices 1 to 255 are recorded as effects, index 0 meaning no
// parameter there. Any other word is not flattened.
TRWert TReihenbauer::Wort(const TKompiliert& k, const TKnoten& n, const TVar& var) {
    const std::string_view wort = k.Teil(n.anfang, n.laenge);
    if (GleicherText(wort, var.name)) {
        Wirkung(0, true, false);
        return var.wert;
    }
    if (n.nr == TKnoten::konstante) return Fest(n.wert);
    if (n.nr != TKnoten::parameter) throw TNichtFlach{};
    const std::vector<TParameter>& p = fkt.Parameter.p;
    for (std::size_t j = 1; j < p.size(); ++j) {
        if (p[j].name == wort) {
            if (j <= 255) Wirkung(static_cast<uint16_t>(j), false, false);
            return Fest(p[j].wert);
        }
    }
    throw TNichtFlach{};
}

// a-b-c, a*b*c, a/b/c from the left
TRWert TReihenbauer::Kette(const TKompiliert& k, const TKnoten& n, const TVar& var, uint32_t ebene) {
    TRWert w = Knoten(k, k.Liste(n.a), var, ebene + 1);
    for (uint32_t j = n.a + 1; j < n.b; ++j) {
        const TRWert r = Knoten(k, k.Liste(j), var, ebene + 1);
        switch (n.art) {
            case TKnoten::differenz:
                // Known operands subtract exactly as a + (-1)*b.
                w = w.fest && r.fest ? Fest(Plus(w.wert, MalMinusEins(r.wert)))
                                     : Zwei(TReihenbefehl::minus, w, r);
                break;
            case TKnoten::produkt:
                w = w.fest && r.fest ? Fest(Mal(w.wert, r.wert)) : Zwei(TReihenbefehl::mal, w, r);
                break;
            default:
                // A known divisor becomes a multiplication by its exact reciprocal, e.g. x/4
                // becomes x times a constant register holding 0.25; a known zero leaves the
                // division error to the full walk. A register divisor becomes kehrmal, a*(1/b).
                if (r.fest) {
                    if (r.wert.Zahl == 0) throw TNichtFlach{};
                    const TBruch kehr = Kehr(r.wert);
                    w = w.fest ? Fest(Mal(w.wert, kehr)) : Zwei(TReihenbefehl::mal, w, Fest(kehr));
                } else {
                    w = Zwei(TReihenbefehl::kehrmal, w, r);
                }
                break;
        }
    }
    return w;
}

// Builds c*b^e, with n.a == 0 meaning no factor. All three operands are read as exact values by
// the power, so their makers check.
TRWert TReihenbauer::Hoch(const TKompiliert& k, const TKnoten& n, const TVar& var, uint32_t ebene) {
    TRWert c = n.a == 0 ? Fest(BruchEins) : Knoten(k, n.a, var, ebene + 1);
    TRWert b = Knoten(k, n.b, var, ebene + 1);
    TRWert e = Knoten(k, n.c, var, ebene + 1);
    Genau(c);
    Genau(b);
    Genau(e);
    if (b.fest && e.fest) {
        if (PotenzPruefung(b.wert, e.wert) != kFehlerfrei) throw TNichtFlach{};
        const TBruch p = Potenz(b.wert, e.wert);
        return c.fest ? Fest(Mal(c.wert, p)) : Zwei(TReihenbefehl::mal, c, Fest(p));
    }
    TReihenbefehl x;
    // Without a factor a constant 1 is registered, and ohneFaktor allows the square and cube path
    // of ProgrammBlock.
    x.c = n.a == 0 ? Register(1) : Reg(c);
    x.ohneFaktor = n.a == 0;
    // A negative exponent loses its sign and sets kehr, so the base is inverted at run time:
    // x^(-3/2) gives zaehler 3, nenner 2, kehr. The lowest int32_t has no positive counterpart and
    // goes to the full walk.
    if (e.fest && e.wert.Istbruch) {
        int32_t ez = e.wert.Zaehler;
        if (e.wert.Zahl < 0) {
            if (ez == std::numeric_limits<int32_t>::min()) throw TNichtFlach{};
            ez = -ez;
            x.kehr = true;
        }
        x.art = e.wert.Nenner <= 1 ? TReihenbefehl::ganzpotenz : TReihenbefehl::wurzelpotenz;
        x.zaehler = ez;
        x.nenner = e.wert.Nenner;
        x.a = b.reg;
        if (x.art == TReihenbefehl::wurzelpotenz) return Befehl(x);
        // An integral power is exact in the exact walk. Times 1 it stays what it is; times
        // another exact number it would be multiplied exactly.
        const bool eins = c.fest && c.wert.Istbruch && c.wert.Zaehler == 1 && c.wert.Nenner == 1;
        x.ganzPruefen = c.fest && c.wert.Istbruch && !eins;
        const TRWert v = Befehl(x);
        // With factor 1 the power is only marked; it checks its results when a later exact use
        // asks for it.
        return eins ? Exaktmoeglich(v) : v;
    }
    // A float or register exponent: computed as exp(log(b)*e) at run time. For a known base, d
    // holds its reciprocal for negative exponents; a known base 0 points d at the base itself,
    // never read, as a negative exponent of 0 is an error first.
    x.art = TReihenbefehl::gleitpotenz;
    x.a = Reg(b);
    x.b = Reg(e);
    if (b.fest) {
        x.kehr = true;
        x.d = b.wert.Zahl == 0 ? x.a : Register(b.wert.Istbruch ? Kehrwert(b.wert).Zahl : 1 / b.wert.Zahl);
    }
    return Befehl(x);
}

// A known argument is evaluated once by KEinArgument, with istTrigon, istpi, nenner, Fehler and
// KFehler saved and restored around it, so the build leaves no trace there; any error or exception
// sends the term to the full walk.
TRWert TReihenbauer::Eingebaut(const TKompiliert& k, const TKnoten& n, const TVar& var, uint32_t ebene) {
    const TRWert arg = Knoten(k, n.a, var, ebene + 1);
    const auto nr = static_cast<TEingebaut>(n.nr);
    const TEingebautZeile& z = termtext::Eingebaut(nr);
    // The trigonometric effect is recorded before the function's own instruction, so a sample
    // stopped there still gets it.
    if (z.trigon) Wirkung(0, false, true);
    if (arg.fest) {
        // the exact walk's own step, once; what it leaves in the state is the samples' business
        const bool trigonVorher = fkt.istTrigon, piVorher = fkt.istpi;
        const std::vector<std::string> nennerVorher = fkt.nenner;
        fkt.KFehler = kFehlerfrei;
        const int32_t fehlerVorher = fkt.Fehler;
        fkt.Fehler = kFehlerfrei;
        TBruch w;
        bool gut = false;
        try {
            w = fkt.KEinArgument(k, n, arg.wert);
            gut = fkt.KFehler == 0 && fkt.Fehler == 0;
        } catch (...) {
        }
        fkt.KFehler = kFehlerfrei;
        fkt.Fehler = fehlerVorher;
        fkt.istTrigon = trigonVorher;
        fkt.istpi = piVorher;
        fkt.nenner = nennerVorher;
        if (!gut) throw TNichtFlach{};
        return Fest(w);
    }
    // an angle depends on the angle mode, a function without float form has only its exact one
    if (z.gleit == nullptr || z.winkel) throw TNichtFlach{};
    TReihenbefehl x;
    x.a = arg.reg;
    // zaehler carries the function's number; the table instruction looks the row up by it at run
    // time.
    x.zaehler = static_cast<int32_t>(nr);
    switch (nr) {
        // the functions met most, with their own instructions
        case TEingebaut::sin:
            x.art = TReihenbefehl::sinus;
            break;
        case TEingebaut::cos:
            x.art = TReihenbefehl::kosinus;
            break;
        case TEingebaut::tan:
            // a quotient of two values that are checked themselves: the result is a float
            x.art = TReihenbefehl::tangens;
            return Befehl(x);
        case TEingebaut::cot:
            x.art = TReihenbefehl::kotangens;
            return Befehl(x);
        case TEingebaut::sqrt:
            x.art = TReihenbefehl::wurzel;
            break;
        case TEingebaut::ln:
            x.art = TReihenbefehl::ln;
            break;
        case TEingebaut::exp:
            x.art = TReihenbefehl::exp;
            break;
        default:
            // any other function from its row
            x.art = TReihenbefehl::tabelle;
            break;
    }
    // ganzzahlig marks the result, nie leaves it a float, wieArgument inherits the argument's
    // mark; eigen falls through to the throw below.
    switch (z.exaktheit) {
        case TExaktheit::ganzzahlig:
            return Exaktmoeglich(Befehl(x));
        case TExaktheit::nie:
            return Befehl(x);
        case TExaktheit::wieArgument: {
            // exact exactly where the argument is (|v| is integral where v is)
            TRWert v = Befehl(x);
            v.vielleichtExakt = arg.vielleichtExakt;
            v.erzeuger = arg.erzeuger;
            return v;
        }
        case TExaktheit::eigen:
            break;
    }
    throw TNichtFlach{};
}

// Finds the function by name, refuses one already being inlined, and inlines its body with the
// argument as the body's variable. The compiled body is cached in fkt.Rumpfcode and rebuilt when
// the function's text differs from the cached one; the call record lets ProgrammAufrufe give the
// function's variable its value per sample.
TRWert TReihenbauer::Benutzer(const TKompiliert& k, const TKnoten& n, const TVar& var, uint32_t ebene) {
    const std::string_view name = k.Teil(n.zusatz, n.zusatzLaenge);
    std::vector<TFunktion>& funktionen = fkt.Funktionen;
    std::size_t nr = 0;
    while (nr < funktionen.size() && !GleicherText(funktionen[nr].name, name)) ++nr;
    if (nr == funktionen.size()) throw TNichtFlach{};
    for (const std::size_t a : aktiv)
        if (a == nr) throw TNichtFlach{};  // a function calling itself: its depth depends on the sample
    TRWert arg = Knoten(k, n.a, var, ebene + 1);
    // The body reads its variable exactly, so a marked argument's maker checks.
    Genau(arg);
    if (++aufrufe > MaxAufrufe) throw TNichtFlach{};
    if (fkt.Rumpfcode.size() < funktionen.size()) fkt.Rumpfcode.resize(funktionen.size());
    std::shared_ptr<const TKompiliert>& platz = fkt.Rumpfcode[nr];
    const TFunktion& f = funktionen[nr];
    if (!platz || platz->Text() != f.term) platz = std::make_shared<const TKompiliert>(f.term);
    const std::shared_ptr<const TKompiliert> rumpf = platz;
    TReihenprogramm::TAufruf aufruf;
    aufruf.vor = static_cast<uint32_t>(prog.befehle.size());
    aufruf.funktion = static_cast<uint32_t>(nr);
    aufruf.fest = arg.fest;
    aufruf.reg = arg.reg;
    aufruf.wert = arg.wert;
    prog.aufrufe.push_back(aufruf);
    aktiv.push_back(nr);
    // Node 0 is the body's root; the argument may be known or a register.
    const TVar lokal{f.variablen.name, arg};
    const TRWert v = Knoten(*rumpf, 0, lokal, ebene + 1);
    aktiv.pop_back();
    return v;
}

// Evaluates the polynomial in the place n.a with coefficients n.b to n.zusatz-1, lowest first.
// Example 1, 2, 3 at place 2: 3, then 3*2+2 = 8, then 8*2+1 = 17.
TRWert TReihenbauer::Horner(const TKompiliert& k, const TKnoten& n, const TVar& var, uint32_t ebene) {
    TRWert s = Knoten(k, n.a, var, ebene + 1);
    Genau(s);
    if (n.c != 0) throw TNichtFlach{};
    if (n.zusatz == n.b) return Fest(BruchNull);
    // A known place folds exactly; a single coefficient never reads the place, as the loop then
    // runs no round.
    if (s.fest || n.zusatz - n.b < 2) {
        TBruch erg = k.Koeffizient(n.zusatz - 1);
        for (uint32_t j = n.zusatz - 1; j-- > n.b;)
            erg = Addiere(Multipliziere(erg, s.wert), k.Koeffizient(j));
        return Fest(erg);
    }
    // The coefficients are copied as floats; zaehler and nenner hold the start and end of their
    // range in prog.koeffizienten, and at least two are there.
    TReihenbefehl x;
    x.art = TReihenbefehl::horner;
    x.a = s.reg;
    x.zaehler = static_cast<int32_t>(prog.koeffizienten.size());
    for (uint32_t j = n.b; j < n.zusatz; ++j) prog.koeffizienten.push_back(k.Koeffizient(j).Zahl);
    x.nenner = static_cast<int32_t>(prog.koeffizienten.size());
    return Befehl(x);
}

// Returns true only with a program whose result register depends on the sample; an empty text, too
// much work, a constant result, a TNichtFlach or any other exception leave the program empty and
// return false.
bool TFkt::ProgrammBauen(const TKompiliert& code, std::string_view Variable) {
    Programm.Leeren();
    if (code.Text().empty() || code.Knotenzahl() == 0) return false;
    // as the float walk starts: the entry point's level and the first node's
    const uint32_t ebene = static_cast<uint32_t>(Tiefe) + 1;
    if (static_cast<uint64_t>(ebene) * code.Text().size() > MaxArbeit) return false;
    TReihenbauer bauer(*this, Programm);
    try {
        Programm.start.push_back(0);  // the variable
        TRWert x;
        x.reg = 0;
        const TRWert v = bauer.Knoten(code, 0, TReihenbauer::TVar{Variable, x}, ebene + 1);
        // a term that does not depend on the sample is left to the single walk
        if (v.fest) return false;
        Programm.ergebnis = v.reg;
    } catch (const TNichtFlach&) {
        Programm.Leeren();
        return false;
    } catch (...) {
        // a fault of the exact steps taken once (an overflow of a fraction): the samples meet it
        Abbruch = TAbbruch::kein;
        Programm.Leeren();
        return false;
    }
    return true;
}

// Records are appended in build order, so vor never falls and the loop may stop at the first
// beyond stop. A sample that stopped at instruction 5 gets every effect recorded before
// instruction 5 or earlier; a complete sample (stop = instruction count) gets all.
void TFkt::ProgrammWirkungen(uint32_t stop) {
    for (const TReihenprogramm::TWirkung& w : Programm.wirkungen) {
        if (w.vor > stop) break;
        if (w.variable) istx = true;
        if (w.trigon) istTrigon = true;
        if (w.parameter != 0) Parameter.benutzt.set(w.parameter);
    }
}

// For sample j, the calls reached before its end set each function's variable: a known argument as
// its fraction, a register one as that sample's float. A later call of the same function
// overwrites an earlier one.
void TFkt::ProgrammAufrufe(std::size_t j) {
    const uint32_t stop = Lauf.ende[j];
    for (const TReihenprogramm::TAufruf& a : Programm.aufrufe) {
        if (a.vor > stop) break;
        TBruch& w = Funktionen[a.funktion].variablen.wert;
        if (a.fest) {
            w = a.wert;
        } else {
            w.Zaehler = 0;
            w.Nenner = 1;
            w.Istbruch = false;
            w.Zahl = Lauf.reg[a.reg][j];
        }
    }
}

// Must run before ProgrammBlock. Every register gets a block of kBlock values filled with its
// start value; constant registers are never written by an instruction, so they keep their value
// across blocks.
void TFkt::ProgrammVorbereiten() {
    constexpr std::size_t B = TReihenlauf::kBlock;
    const std::size_t n = Programm.start.size();
    Lauf.speicher.resize(n * B);
    Lauf.reg.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        Extended* block = Lauf.speicher.data() + k * B;
        Lauf.reg[k] = block;
        for (std::size_t j = 0; j < B; ++j) block[j] = Programm.start[k];
    }
}

namespace {

// true for a value beyond the extended range, an infinity or NaN
inline bool Unendlich(Extended v) {
    // v - v is 0 for every finite v and NaN for an infinity or NaN, and NaN compares unequal.
    return !(v - v == 0);
}

}  // namespace

void TFkt::ProgrammBlock(const Extended* x, std::size_t m) {
    const uint32_t anzahl = static_cast<uint32_t>(Programm.befehle.size());
    const Extended* const koeff = Programm.koeffizienten.data();
    uint32_t* const ende = Lauf.ende;
    uint32_t* const schlechtAb = Lauf.schlechtAb;
    for (std::size_t j = 0; j < m; ++j) {
        ende[j] = anzahl;
        schlechtAb[j] = TReihenlauf::kNie;
    }
    // the variable is read where it lies
    Extended* const* const reg = Lauf.reg.data();
    // Register 0 is pointed at the caller's samples; no instruction writes it, as each destination
    // was registered after it.
    Lauf.reg[0] = const_cast<Extended*>(x);
    // the first event of a sample counts: an error, or what sends it to the full walk
    bool ereignis = false;
    // The error's number is named at each place for the reader; it is not kept, as the row
    // reports only that the sample has no value (the last sample takes the full walk).
    const auto fehler = [&](std::size_t j, uint32_t i, TFehler) {
        // Only the first error of a sample is kept.
        ereignis = true;
        if (ende[j] == anzahl) ende[j] = i;
    };
    const auto schlecht = [&](std::size_t j, uint32_t i) {
        ereignis = true;
        if (schlechtAb[j] == TReihenlauf::kNie) schlechtAb[j] = i;
    };
    for (uint32_t i = 0; i < anzahl; ++i) {
        const TReihenbefehl& b = Programm.befehle[i];
        // Each destination was registered after its operands, so Z never shares storage with them.
        const Extended* __restrict const A = reg[b.a];
        const Extended* __restrict const Bb = reg[b.b];
        const Extended* __restrict const C = reg[b.c];
        Extended* __restrict const Z = reg[b.z];
        switch (b.art) {
            case TReihenbefehl::plus:
                for (std::size_t j = 0; j < m; ++j) {
                    const Extended v = A[j] + Bb[j];
                    Z[j] = v;
                    if (Unendlich(v)) schlecht(j, i);
                }
                break;
            case TReihenbefehl::minus:
                for (std::size_t j = 0; j < m; ++j) {
                    const Extended v = A[j] - Bb[j];
                    Z[j] = v;
                    if (Unendlich(v)) schlecht(j, i);
                }
                break;
            case TReihenbefehl::mal:
                for (std::size_t j = 0; j < m; ++j) {
                    const Extended v = A[j] * Bb[j];
                    Z[j] = v;
                    if (Unendlich(v)) schlecht(j, i);
                }
                break;
            case TReihenbefehl::kehrmal:
                for (std::size_t j = 0; j < m; ++j) {
                    const Extended n = Bb[j];
                    // A failed sample still gets a defined value, so later instructions read no
                    // garbage.
                    if (n == 0) {
                        fehler(j, i, kDivisionDurchNull);
                        Z[j] = 0;
                        continue;
                    }
                    const Extended kehr = 1 / n;
                    const Extended v = A[j] * kehr;
                    Z[j] = v;
                    if (Unendlich(kehr) || Unendlich(v)) schlecht(j, i);
                }
                break;
            case TReihenbefehl::negativ:
                // No check is needed: negation keeps a value finite or infinite, and the builder
                // carries the mark.
                for (std::size_t j = 0; j < m; ++j) Z[j] = A[j] * -1 / 1;
                break;
            case TReihenbefehl::ganzpotenz:
                if (!b.kehr && b.ohneFaktor && (b.zaehler == 2 || b.zaehler == 3)) {
                    // x^2 and x^3 as the integer power computes them (1 * (b*b), b * (b*b)); a
                    // base 0 is left to the full walk as there
                    const bool drei = b.zaehler == 3;
                    for (std::size_t j = 0; j < m; ++j) {
                        const Extended basis = A[j];
                        const Extended q = basis * basis;
                        const Extended v = drei ? basis * q : q;
                        Z[j] = v;
                        if (basis == 0 || Unendlich(v) || (b.ganzPruefen && Ganzzahlig(v))) schlecht(j, i);
                    }
                    break;
                }
                [[fallthrough]];
            case TReihenbefehl::wurzelpotenz: {
                // Shared by integral powers and roots. s collects reasons for the full walk: an
                // infinite reciprocal, a base 0, an integral result under ganzPruefen. Example
                // 4^(3/2): IntPotenz gives 64, exp(log 64 / 2) gives 8.
                const bool ganz = b.nenner == 1;
                const auto n = static_cast<uint32_t>(b.zaehler);
                for (std::size_t j = 0; j < m; ++j) {
                    Extended basis = A[j];
                    bool s = false;
                    if (b.kehr) {
                        if (basis == 0) {
                            fehler(j, i, kDivisionDurchNull);
                            Z[j] = 0;
                            continue;
                        }
                        basis = 1 / basis;
                        s = Unendlich(basis);
                    }
                    // A negative base under a root, or 0^0, is not allowed; an infinite reciprocal
                    // also hands the sample to the full walk.
                    if ((basis < 0 && !ganz) || (basis == 0 && n == 0)) {
                        if (s) schlecht(j, i);
                        fehler(j, i, kNichtErlaubt);
                        Z[j] = 0;
                        continue;
                    }
                    s = s || basis == 0;
                    Extended p = IntPotenz(basis, n);
                    if (b.nenner <= 1) {
                        s = s || (b.ganzPruefen && Ganzzahlig(p));
                    } else if (std::isfinite(p) && p > 0) {
                        p = std::exp(std::log(p) / b.nenner);
                    } else {
                        p = std::exp(std::log(basis) * static_cast<Extended>(b.zaehler) / b.nenner);
                    }
                    const Extended v = C[j] * p;
                    Z[j] = v;
                    if (s || Unendlich(p) || Unendlich(v)) schlecht(j, i);
                }
                break;
            }
            // A negative exponent inverts the base, taken from the precomputed reciprocal in D
            // when the base is known, and negates the exponent: 2^-3 becomes 0.5^3 = exp(log 0.5 *
            // 3) = 0.125. A negative base is refused here even for an integral float exponent.
            case TReihenbefehl::gleitpotenz: {
                const Extended* __restrict const D = reg[b.d];
                for (std::size_t j = 0; j < m; ++j) {
                    const Extended e = Bb[j];
                    Extended basis = A[j];
                    Extended exponent = e;
                    bool s = false;
                    if (e < 0) {
                        exponent = e * -1 / 1;
                        if (basis == 0) {
                            fehler(j, i, kDivisionDurchNull);
                            Z[j] = 0;
                            continue;
                        }
                        basis = b.kehr ? D[j] : 1 / basis;
                        s = Unendlich(basis);
                    }
                    if (basis < 0 || (basis == 0 && exponent == 0)) {
                        if (s) schlecht(j, i);
                        fehler(j, i, kNichtErlaubt);
                        Z[j] = 0;
                        continue;
                    }
                    s = s || basis == 0;
                    const Extended p = std::exp(std::log(basis) * exponent);
                    const Extended v = C[j] * p;
                    Z[j] = v;
                    if (s || Unendlich(p) || Unendlich(v)) schlecht(j, i);
                }
                break;
            }
            case TReihenbefehl::sinus:
            case TReihenbefehl::kosinus: {
                // Through the memos the same argument bits are evaluated only once across samples
                // and blocks; tan and cot read the same memos.
                TMerkliste& merk = b.art == TReihenbefehl::sinus ? Merksin : Merkcos;
                Extended (*const f)(Extended) = b.art == TReihenbefehl::sinus ? Sinus : Kosinus;
                for (std::size_t j = 0; j < m; ++j) {
                    const Extended v = NullRunden(merk.Wert(A[j], f));
                    Z[j] = v;
                    if (Unendlich(v) || (b.ganzPruefen && Ganzzahlig(v))) schlecht(j, i);
                }
                break;
            }
            case TReihenbefehl::tangens:
            case TReihenbefehl::kotangens: {
                const bool tan = b.art == TReihenbefehl::tangens;
                for (std::size_t j = 0; j < m; ++j) {
                    const Extended a = A[j];
                    const Extended sinus = Merksin.Wert(a, Sinus), kosinus = Merkcos.Wert(a, Kosinus);
                    const Extended zaehler = tan ? NullRunden(sinus) : kosinus;
                    const Extended nennerWert = tan ? kosinus : sinus;
                    if (nennerWert == 0) {
                        fehler(j, i, kDivisionDurchNull);
                        Z[j] = 0;
                        continue;
                    }
                    const Extended v = zaehler * (1 / nennerWert);
                    Z[j] = v;
                    // The builder never marks tan or cot, so their integral parts are always
                    // checked here: where the numerator or denominator is integral per Ganzzahlig,
                    // the sample goes to the full walk.
                    if (Ganzzahlig(zaehler) || Ganzzahlig(nennerWert) || Unendlich(v)) schlecht(j, i);
                }
                break;
            }
            case TReihenbefehl::wurzel:
                for (std::size_t j = 0; j < m; ++j) {
                    const Extended a = A[j];
                    if (a < 0) {
                        fehler(j, i, kNichtErlaubt);
                        Z[j] = 0;
                        continue;
                    }
                    const Extended v = std::sqrt(a);
                    Z[j] = v;
                    if (b.ganzPruefen && Ganzzahlig(v)) schlecht(j, i);
                }
                break;
            case TReihenbefehl::ln:
                for (std::size_t j = 0; j < m; ++j) {
                    const Extended a = A[j];
                    if (!(a > 0)) {
                        fehler(j, i, kNichtErlaubt);
                        Z[j] = 0;
                        continue;
                    }
                    const Extended v = Merkln.Wert(a, Logarithmus);
                    Z[j] = v;
                    if (Unendlich(v) || (b.ganzPruefen && Ganzzahlig(v))) schlecht(j, i);
                }
                break;
            case TReihenbefehl::exp:
                for (std::size_t j = 0; j < m; ++j) {
                    const Extended a = A[j];
                    // Arguments above 10000 are reported as a general error without evaluating the
                    // function.
                    if (a > 10000) {
                        fehler(j, i, kAllgemein);
                        Z[j] = 0;
                        continue;
                    }
                    const Extended v = Merkexp.Wert(a, Exponential);
                    Z[j] = v;
                    if (Unendlich(v) || (b.ganzPruefen && Ganzzahlig(v))) schlecht(j, i);
                }
                break;
            case TReihenbefehl::tabelle: {
                // The row's domain check, where there is one, runs first and its error number is
                // reported.
                const TEingebautZeile& zeile = termtext::Eingebaut(static_cast<TEingebaut>(b.zaehler));
                Extended (*const f)(Extended) = zeile.gleit;
                TFehler (*const bereich)(Extended) = zeile.bereich;
                for (std::size_t j = 0; j < m; ++j) {
                    const Extended a = A[j];
                    if (bereich != nullptr) {
                        if (const TFehler nr = bereich(a); nr != kFehlerfrei) {
                            fehler(j, i, nr);
                            Z[j] = 0;
                            continue;
                        }
                    }
                    const Extended v = f(a);
                    Z[j] = v;
                    if (Unendlich(v) || (b.ganzPruefen && Ganzzahlig(v))) schlecht(j, i);
                }
                break;
            }
            case TReihenbefehl::horner:
                for (std::size_t j = 0; j < m; ++j) {
                    const Extended s = A[j];
                    // The highest coefficient sits at nenner-1; the loop works down to zaehler.
                    Extended erg = koeff[b.nenner - 1];
                    for (int32_t k = b.nenner - 1; k-- > b.zaehler;) erg = erg * s + koeff[k];
                    Z[j] = erg;
                    if (Unendlich(erg)) schlecht(j, i);
                }
                break;
        }
    }
    // Tells the caller whether any sample of this block needs a closer look.
    Lauf.ereignis = ereignis;
}
