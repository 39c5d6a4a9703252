// Evaluation of compiled terms. Every node does what the text evaluator does for its text, in
// the same order: the same depth count, the same arithmetic, the same side effects (istx,
// istTrigon, istpi, nenner, used parameters) and the same first error. A failure that the text
// evaluator raises as an exception is carried here as a pending error number (KFehler) and ends
// the evaluation the same way, without the cost of throwing; only rare faults (float overflow,
// abort) still throw and are mapped at the entry point as before.

#include <cmath>

#include "engine/fkt.h"
#include "engine/kompiliert.h"
#include "engine/zerteilung.h"

using namespace termtext;

namespace {

// The checks of Potenz that raise: 2 for a zero base with a negative exponent, 3 for a root of a
// negative base or 0^0; 0 when Potenz will not raise for a domain reason.
int32_t PotenzPruefung(const TBruch& b, const TBruch& e) {
    TBruch basis = b;
    TBruch exponent = e;
    if (exponent.Zahl < 0) {
        if (basis.Zahl == 0) return 2;
        exponent = Skaliere(exponent, -1, 1);
        basis = Kehrwert(basis);
    }
    const bool ganzerExponent = exponent.Istbruch && exponent.Nenner == 1;
    if (basis.Zahl < 0 && !ganzerExponent) return 3;
    if (basis.Zahl == 0 && exponent.Zahl == 0) return 3;
    return 0;
}

// The fraction operations inline for the float operands that every sample of a graph meets
// (the running variable is a float there); exact operands go to the fraction routines.
inline TBruch Gleit(Extended v) {
    TBruch b;
    b.Zaehler = 0;
    b.Nenner = 1;
    b.Istbruch = false;
    b.Zahl = v;
    return b;
}

inline TBruch Plus(const TBruch& a, const TBruch& b) {
    if (a.Istbruch && b.Istbruch) return Addiere(a, b);
    return Gleit(GleitPruefen(a.Zahl + b.Zahl));
}

inline TBruch Mal(const TBruch& a, const TBruch& b) {
    if (a.Istbruch && b.Istbruch) return Multipliziere(a, b);
    return Gleit(GleitPruefen(a.Zahl * b.Zahl));
}

inline TBruch MalMinusEins(const TBruch& r) {
    if (r.Istbruch) return Skaliere(r, -1, 1);
    return Gleit(GleitPruefen(r.Zahl * -1 / 1));
}

// The caller has made sure that b is not 0.
inline TBruch Kehr(const TBruch& b) {
    if (b.Istbruch) return Kehrwert(b);
    return Gleit(GleitPruefen(1 / b.Zahl));
}

// ZahlZuBruch(true, x): an integral value in the 32-bit range is exact, anything else a float.
inline TBruch Exakt(Extended x) {
    if (std::fabs(x) < 2147483647.0L && x == static_cast<Extended>(static_cast<int32_t>(x))) {
        return ZahlZuBruch(true, x);
    }
    return Gleit(x);
}

}  // namespace

bool TFkt::Rechne(const TKompiliert& code, TBruch& Zahl, const TBruch& x, std::string_view Variable) {
    Anfang(Variable, x);
    Zahl = BruchNull;
    if (code.Text().empty()) {
        Fehler = 1;
        return false;
    }
    Funktionenaufrufe = 0;
    KFehler = 0;
    try {
        AbbruchWeitergeben();
        const TTiefe tiefe(*this, code.Text().size());
        // The caller's name outlives the evaluation; StandardVariable does not (integral
        // overwrites it).
        const TKVariable variable{Variable, x};
        const TBruch wert = KAuswerten(code, 0, variable);
        if (KFehler != 0) {
            if (Abbruch != TAbbruch::kein) {
                Fehler = 20;
            } else if (Fehler == 0) {
                Fehler = KFehler;
            }
            KFehler = 0;
            return false;
        }
        AbbruchWeitergeben();
        if (Fehler != 0) return false;
        Zahl = wert;
        return true;
    } catch (...) {
        KFehler = 0;
        AusnahmeZuFehler(false);
        return false;
    }
}

bool TFkt::Rechne(const TKompiliert& code, Extended& Zahl, Extended x, std::string_view Variable) {
    TBruch erg;
    const bool ok = Rechne(code, erg, Gleit(x), Variable);
    Zahl = erg.Zahl;
    return ok;
}

const TKompiliert& TFkt::Kompiliert(std::string_view text) {
    if (const TKompiliert* code = Stellencode.Suche(text)) return *code;
    return Stellencode.Neu(text);
}

// The cache is filled only by the outermost evaluation; a nested one (a power series evaluating
// its simplified term) compiles what it misses for itself, so nothing in use is replaced.
bool TFkt::RechneStelle(const std::string& stelle, TBruch& Zahl, const TBruch& x, std::string_view Variable) {
    if (const TKompiliert* code = Stellencode.Suche(stelle)) return Rechne(*code, Zahl, x, Variable);
    if (Tiefe == 0) return Rechne(Stellencode.Neu(stelle), Zahl, x, Variable);
    const TKompiliert eigen(stelle);
    return Rechne(eigen, Zahl, x, Variable);
}

TBruch TFkt::KAuswerten(const TKompiliert& k, uint32_t i, const TKVariable& variable) {
    const TKnoten& n = k.Knoten(i);
    if (n.art == TKnoten::text) {
        const TVariable v{std::string(variable.name), variable.wert, {}};
        return Auswerten(k.Teil(n.anfang, n.laenge), v);
    }
    if (Fehler > 0 || KFehler != 0) return BruchEins;
    const TTiefe tiefe(*this, n.laenge);
    if (Abbruch != TAbbruch::kein) AbbruchAusloesen(Abbruch);
    switch (n.art) {
        case TKnoten::zahl:
            return n.wert;
        case TKnoten::wort:
            return KWort(k, n, variable);
        case TKnoten::ausnahme:
            KFehler = n.nr;
            return BruchEins;
        case TKnoten::fehler:
            Fehler = n.nr;
            return BruchEins;
        case TKnoten::klammerfehler:
            Fehler = 10;
            Fehlerstring = k.Teil(n.zusatz, n.zusatzLaenge);
            return BruchEins;
        case TKnoten::summe:
            return KSumme(k, n, variable);
        case TKnoten::differenz:
        case TKnoten::produkt:
        case TKnoten::quotient:
            return KKette(k, n, variable);
        case TKnoten::paar: {
            const TBruch l = KAuswerten(k, n.a, variable);
            if (KFehler != 0) return BruchEins;
            const TBruch r = KAuswerten(k, n.b, variable);
            if (KFehler != 0 || Fehler > 0) return BruchEins;
            return Mal(l, r);
        }
        case TKnoten::hoch: {
            const TBruch c = n.a == 0 ? BruchEins : KAuswerten(k, n.a, variable);
            if (KFehler != 0) return BruchEins;
            const TBruch b = KAuswerten(k, n.b, variable);
            if (KFehler != 0) return BruchEins;
            const TBruch e = KAuswerten(k, n.c, variable);
            if (KFehler != 0 || Fehler > 0) return BruchEins;
            if (const int32_t nr = PotenzPruefung(b, e); nr != 0) {
                KFehler = nr;
                return BruchEins;
            }
            return Mal(c, Potenz(b, e));
        }
        case TKnoten::negativ: {
            const TBruch r = KAuswerten(k, n.a, variable);
            if (KFehler != 0 || Fehler > 0) return BruchEins;
            return MalMinusEins(r);
        }
        case TKnoten::weiter:
            return KAuswerten(k, n.a, variable);
        case TKnoten::eingebaut: {
            const TBruch arg = KAuswerten(k, n.a, variable);
            if (KFehler != 0) return BruchEins;
            return KEinArgument(k, n, arg);
        }
        case TKnoten::benutzer:
            return KBenutzer(k, n, variable);
        case TKnoten::wenn: {
            FistIFF = n.nr == static_cast<uint8_t>(TEingebaut::wennIff);
            const TVariable v{std::string(variable.name), variable.wert, {}};
            const bool dann = Bedingung(k.Teil(n.zusatz, n.zusatzLaenge), v);
            return KAuswerten(k, dann ? n.a : n.b, variable);
        }
        case TKnoten::horner:
            return KHorner(k, n, variable);
        case TKnoten::mehrere: {
            const std::string_view teil = k.Teil(n.anfang, n.laenge);
            const std::size_t name = n.zusatzLaenge;
            const TVariable v{std::string(variable.name), variable.wert, {}};
            return MehrereArgumente(n.nr, teil.substr(name + 1, teil.size() - name - 2), v);
        }
        case TKnoten::text:
            break;
    }
    return BruchEins;
}

TBruch TFkt::KWort(const TKompiliert& k, const TKnoten& n, const TKVariable& variable) {
    const std::string_view wort = k.Teil(n.anfang, n.laenge);
    if (wort == variable.name) {
        istx = true;
        return variable.wert;
    }
    switch (n.nr) {
        case TKnoten::konstante:
            return n.wert;
        case TKnoten::zeit:
            return ZahlZuBruch(false, std::trunc(SekundenSeitMitternacht()));
        case TKnoten::minuten:
            return ZahlZuBruch(false, SekundenSeitMitternacht() / 60);
        case TKnoten::undefiniert:
            KFehler = 4;
            return BruchEins;
        default:
            break;
    }
    for (std::size_t p = 1; p < Parameter.p.size(); ++p) {
        if (Parameter.p[p].name == wort) {
            if (p <= 255) Parameter.benutzt.set(p);
            return Parameter.p[p].wert;
        }
    }
    Fehler = 12;
    Fehlerstring = wort;
    return BruchEins;
}

TBruch TFkt::KSumme(const TKompiliert& k, const TKnoten& n, const TKVariable& variable) {
    const uint32_t anzahl = n.b - n.a;
    // The operands are added from the right, as the nested sum adds them.
    constexpr uint32_t kVorrat = 16;
    TBruch vorrat[kVorrat];
    std::vector<TBruch> viele;
    TBruch* werte = vorrat;
    if (anzahl > kVorrat) {
        viele.resize(anzahl);
        werte = viele.data();
    }
    for (uint32_t j = 0; j < anzahl; ++j) {
        werte[j] = KAuswerten(k, k.Liste(n.a + j), variable);
        if (KFehler != 0) return BruchEins;
    }
    if (Fehler > 0) return BruchEins;
    TBruch summe = werte[anzahl - 1];
    for (uint32_t j = anzahl - 1; j-- > 0;) summe = Plus(werte[j], summe);
    return summe;
}

TBruch TFkt::KKette(const TKompiliert& k, const TKnoten& n, const TKVariable& variable) {
    TBruch wert = KAuswerten(k, k.Liste(n.a), variable);
    if (KFehler != 0) return BruchEins;
    for (uint32_t j = n.a + 1; j < n.b; ++j) {
        const uint32_t kind = k.Liste(j);
        const TBruch r = KAuswerten(k, kind, variable);
        if (KFehler != 0) return BruchEins;
        if (n.art == TKnoten::quotient) {
            // Recorded before the division can fail, as the text evaluator does.
            const TKnoten& nk = k.Knoten(kind);
            if (nk.nennerMitX) NennerMerken(nenner, k.Teil(nk.anfang, nk.laenge));
        }
        if (Fehler == 0) {
            switch (n.art) {
                case TKnoten::differenz:
                    wert = Plus(wert, MalMinusEins(r));
                    break;
                case TKnoten::produkt:
                    wert = Mal(wert, r);
                    break;
                default:
                    if (r.Zahl == 0) {
                        KFehler = 2;
                        return BruchEins;
                    }
                    wert = Mal(wert, Kehr(r));
                    break;
            }
        }
    }
    return Fehler > 0 ? BruchEins : wert;
}

TBruch TFkt::KEinArgument(const TKompiliert& k, const TKnoten& n, const TBruch& arg) {
    const auto nr = static_cast<TEingebaut>(n.nr);
    if (nr == TEingebaut::sin || nr == TEingebaut::cos || nr == TEingebaut::tan || nr == TEingebaut::cot) {
        istTrigon = true;
    }
    if (Fehler > 0) return BruchEins;
    const Extended v = arg.Zahl;
    // The domain faults that plots meet at every undefined sample are answered without throwing.
    switch (nr) {
        case TEingebaut::sin:
            return Exakt(NullRunden(GleitPruefen(std::sin(v))));
        case TEingebaut::cos:
            return Exakt(NullRunden(GleitPruefen(std::cos(v))));
        case TEingebaut::tan:
        case TEingebaut::cot: {
            const TKnoten& a = k.Knoten(n.a);
            const bool tan = nr == TEingebaut::tan;
            if (n.nennerMitX) AufrufNennerMerken(nenner, tan ? "cos(" : "sin(", k.Teil(a.anfang, a.laenge));
            const TBruch zaehler = tan ? ZahlZuBruch(true, NullRunden(GleitPruefen(std::sin(v))))
                                       : ZahlZuBruch(true, GleitPruefen(std::cos(v)));
            const Extended nennerWert = GleitPruefen(tan ? std::cos(v) : std::sin(v));
            if (nennerWert == 0) {
                KFehler = 2;
                return BruchEins;
            }
            return Multipliziere(zaehler, Kehrwert(ZahlZuBruch(true, nennerWert)));
        }
        case TEingebaut::sqrt:
            if (v < 0) {
                KFehler = 3;
                return BruchEins;
            }
            return Exakt(std::sqrt(v));
        case TEingebaut::ln:
        case TEingebaut::log:
            if (!(v > 0)) {
                KFehler = 3;
                return BruchEins;
            }
            return Exakt(nr == TEingebaut::ln ? LnSicher(v) : LogSicher(v, 10));
        case TEingebaut::exp:
            if (v > 10000) {
                KFehler = 20;
                return BruchEins;
            }
            return Exakt(GleitPruefen(std::exp(v)));
        case TEingebaut::abs:
            return v < 0 ? MalMinusEins(arg) : arg;
        case TEingebaut::arcsin:
        case TEingebaut::arccos:
            if (std::fabs(v) > 1) {
                KFehler = 3;
                return BruchEins;
            }
            break;
        default:
            break;
    }
    const TKnoten& a = k.Knoten(n.a);
    return EinArgument(n.nr, k.Teil(a.anfang, a.laenge), arg);
}

TBruch TFkt::KBenutzer(const TKompiliert& k, const TKnoten& n, const TKVariable& variable) {
    const std::string_view name = k.Teil(n.zusatz, n.zusatzLaenge);
    std::size_t nr = 0;
    while (nr < Funktionen.size() && Funktionen[nr].name != name) ++nr;
    if (nr == Funktionen.size()) {
        Fehler = 11;
        Fehlerstring = name;
        return BruchEins;
    }
    const TBruch a = KAuswerten(k, n.a, variable);
    if (KFehler != 0 || Fehler > 0) return BruchEins;
    TFunktion& f = Funktionen[nr];
    f.variablen.wert = a;
    if (++Funktionenaufrufe > MaxAufrufe) {
        KFehler = 6;
        return BruchEins;
    }
    // The body is read once per definition; a changed definition is read anew.
    if (Rumpfcode.size() < Funktionen.size()) Rumpfcode.resize(Funktionen.size());
    std::shared_ptr<const TKompiliert>& platz = Rumpfcode[nr];
    if (!platz || platz->Text() != f.term) platz = std::make_shared<const TKompiliert>(f.term);
    const std::shared_ptr<const TKompiliert> rumpf = platz;
    const TKVariable lokal{f.variablen.name, a};
    return KAuswerten(*rumpf, 0, lokal);
}

TBruch TFkt::KHorner(const TKompiliert& k, const TKnoten& n, const TKVariable& variable) {
    const TBruch s = KAuswerten(k, n.a, variable);
    if (KFehler != 0 || Fehler > 0) return BruchEins;
    if (n.c != 0) {
        if (n.zusatzLaenge == 15) {
            Fehler = 15;
            Fehlerstring = std::to_string(n.c);
        } else {
            KFehler = static_cast<int32_t>(n.zusatzLaenge);
        }
        return BruchEins;
    }
    if (n.zusatz == n.b) return BruchNull;
    TBruch erg = k.Koeffizient(n.zusatz - 1);
    for (uint32_t j = n.zusatz - 1; j-- > n.b;) erg = Addiere(Multipliziere(erg, s), k.Koeffizient(j));
    return erg;
}
