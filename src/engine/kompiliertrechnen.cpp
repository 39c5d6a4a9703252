// Evaluation of compiled terms. Every node does what the text evaluator does for its text, in
// the same order: the same depth count, the same arithmetic, the same side effects (istx,
// istTrigon, istpi, nenner, used parameters) and the same first error. A failure that the text
// evaluator raises as an exception is carried here as a pending error number (KFehler) and ends
// the evaluation the same way, without the cost of throwing; only rare faults (float overflow,
// abort) still throw and are mapped at the entry point as before.

#include <cmath>
#include <limits>

#include "engine/fkt.h"
#include "engine/gleitschritte.h"
#include "engine/kompiliert.h"
#include "engine/zerteilung.h"

using namespace termtext;
using namespace kschritte;

bool TFkt::Rechne(const TKompiliert& code, TBruch& Zahl, const TBruch& x, std::string_view Variable) {
    Anfang(Variable, x);
    Zahl = BruchNull;
    if (code.Text().empty()) {
        Fehler = kLeer;
        return false;
    }
    Funktionenaufrufe = 0;
    KFehler = kFehlerfrei;
    try {
        AbbruchWeitergeben();
        const TTiefe tiefe(*this, code.Text().size());
        // The caller's name outlives the evaluation; StandardVariable does not (integral
        // overwrites it).
        const TKVariable variable{Variable, x};
        const TBruch wert = KAuswerten(code, 0, variable);
        if (KFehler != 0) {
            if (Abbruch != TAbbruch::kein) {
                Fehler = kAllgemein;
            } else if (Fehler == 0) {
                Fehler = KFehler;
            }
            KFehler = kFehlerfrei;
            return false;
        }
        AbbruchWeitergeben();
        if (Fehler != 0) return false;
        Zahl = wert;
        return true;
    } catch (...) {
        KFehler = kFehlerfrei;
        AusnahmeZuFehler(false);
        return false;
    }
}

bool TFkt::Rechne(const TKompiliert& code, Extended& Zahl, Extended x, std::string_view Variable) {
    return RechneGleit(code, Zahl, x, Variable);
}

const TKompiliert& TFkt::Kompiliert(std::string_view text) {
    Gehalten = Stellencode.Hole(text);
    return *Gehalten;
}

bool TFkt::RechneStelle(const std::string& stelle, TBruch& Zahl, const TBruch& x, std::string_view Variable) {
    const std::shared_ptr<const TKompiliert> code = Stellencode.Hole(stelle);
    return Rechne(*code, Zahl, x, Variable);
}

bool TFkt::RechneStelle(const std::string& stelle, Extended& Zahl, Extended x, std::string_view Variable) {
    const std::shared_ptr<const TKompiliert> code = Stellencode.Hole(stelle);
    return RechneGleit(*code, Zahl, x, Variable);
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
            Fehler = kKlammerfehler;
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
            if (const TFehler nr = PotenzPruefung(b, e); nr != kFehlerfrei) {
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
    if (GleicherText(wort, variable.name)) {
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
            KFehler = kDefinitionsluecke;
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
    Fehler = kParameterUnbekannt;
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
                        KFehler = kDivisionDurchNull;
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
    const TEingebautZeile& z = Eingebaut(static_cast<TEingebaut>(n.nr));
    if (z.trigon) istTrigon = true;
    if (Fehler > 0) return BruchEins;
    const TKnoten& a = k.Knoten(n.a);
    // (nennerMitX alone may also stand for the node as a divisor)
    if (z.nenner != nullptr && n.nennerMitX) AufrufNennerMerken(nenner, z.nenner, k.Teil(a.anfang, a.laenge));
    // The domain faults that plots meet at every undefined sample are answered without throwing.
    if (z.bereich != nullptr) {
        if (const TFehler f = z.bereich(arg.Zahl); f != kFehlerfrei) {
            KFehler = f;
            return BruchEins;
        }
    }
    const TBruch wert = z.exakt(arg);
    return z.winkel ? ZahlZuBruch(true, Winkelausgabe(wert.Zahl)) : wert;
}

TBruch TFkt::KBenutzer(const TKompiliert& k, const TKnoten& n, const TKVariable& variable) {
    const std::string_view name = k.Teil(n.zusatz, n.zusatzLaenge);
    std::size_t nr = 0;
    while (nr < Funktionen.size() && !GleicherText(Funktionen[nr].name, name)) ++nr;
    if (nr == Funktionen.size()) {
        Fehler = kFunktionUnbekannt;
        Fehlerstring = name;
        return BruchEins;
    }
    const TBruch a = KAuswerten(k, n.a, variable);
    if (KFehler != 0 || Fehler > 0) return BruchEins;
    TFunktion& f = Funktionen[nr];
    f.variablen.wert = a;
    if (++Funktionenaufrufe > MaxAufrufe) {
        KFehler = kRekursiv;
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
        if (n.zusatzLaenge == kFehlerBeiGrad) {
            Fehler = kFehlerBeiGrad;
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

// ---------------------------------------------------------------------------------------------
// Float fast path. When the running variable is a float, nearly every value of a sample is a
// float too, and the fraction arithmetic reduces to long double operations. This walk computes
// them in registers, in the order of the exact walk and with its side effects; an exact value
// meets it only as a constant, a parameter or the variable (the pointer ex). Where the exact
// walk could continue differently (two exact operands, an integral result that would turn
// exact, a float overflow, an error with a detail text) the walk gives up (KStatus -1) and the
// sample is evaluated by the exact walk from the start; the errors the exact walk raises are
// reported directly (KStatus > 0).

bool TFkt::RechneGleit(const TKompiliert& code, Extended& Zahl, Extended x, std::string_view Variable) {
    AnfangGleit(Variable, x);
    if (code.Text().empty()) {
        Fehler = kLeer;
        Zahl = 0;
        return false;
    }
    Funktionenaufrufe = 0;
    const uint64_t ebene = static_cast<uint64_t>(Tiefe) + 1;
    if (Abbruch == TAbbruch::kein && ebene <= static_cast<uint64_t>(MaxTiefe) &&
        ebene * code.Text().size() <= MaxArbeit) {
        KStatus = 0;
        TKVariable variable;
        variable.name = Variable;
        variable.wert.Zaehler = 0;
        variable.wert.Nenner = 1;
        variable.wert.Istbruch = false;
        variable.wert.Zahl = x;
        const TBruch* ex = nullptr;
        const Extended v = KSchnell(code, 0, variable, ex, static_cast<uint32_t>(ebene + 1));
        if (KStatus == 0 && ex == nullptr) {
            Zahl = v;
            return true;
        }
        if (KStatus > 0) {
            Fehler = KStatus;
            Zahl = 0;
            return false;
        }
    }
    TBruch erg;
    const bool ok = Rechne(code, erg, Gleit(x), Variable);
    Zahl = erg.Zahl;
    return ok;
}

// The dispatcher stays small (it is entered for every node of every sample); the cases with
// loops or many locals have frames of their own.
Extended TFkt::KSchnell(const TKompiliert& k, uint32_t i, const TKVariable& variable, const TBruch*& ex,
                        uint32_t ebene) {
    const TKnoten& n = k.Knoten(i);
    ex = nullptr;
    // The depth guard of the exact walk would stop here or further down: let it. (The nodes of a
    // constant lie at most hoehe levels deeper, with no longer texts.)
    const uint64_t unten = static_cast<uint64_t>(ebene) + (n.konstant ? n.hoehe : 0);
    if (unten > static_cast<uint64_t>(MaxTiefe) || unten * n.laenge > MaxArbeit) return Aufgeben();
    if (n.konstant) {
        if (n.wert.Istbruch) ex = &n.wert;
        return n.wert.Zahl;
    }
    switch (n.art) {
        case TKnoten::wort:
            if (GleicherText(k.Teil(n.anfang, n.laenge), variable.name)) {
                istx = true;
                if (variable.wert.Istbruch) ex = &variable.wert;
                return variable.wert.Zahl;
            }
            return KSchnellWort(k, n, ex);
        case TKnoten::ausnahme:
            return Scheitern(static_cast<TFehler>(n.nr));
        case TKnoten::summe:
            return KSchnellSumme(k, n, variable, ex, ebene);
        case TKnoten::differenz:
        case TKnoten::produkt:
        case TKnoten::quotient:
            return KSchnellKette(k, n, variable, ex, ebene);
        case TKnoten::hoch:
            return KSchnellHoch(k, n, variable, ebene);
        case TKnoten::weiter:
            return KSchnell(k, n.a, variable, ex, ebene + 1);
        case TKnoten::eingebaut:
            return KSchnellEingebaut(k, n, variable, ebene);
        case TKnoten::benutzer:
            return KSchnellBenutzer(k, n, variable, ex, ebene);
        case TKnoten::paar:
        case TKnoten::negativ:
        case TKnoten::horner:
            return KSchnellSonst(k, n, variable, ebene);
        default:
            return Aufgeben();
    }
}

// A word other than the variable: a constant or a parameter.
Extended TFkt::KSchnellWort(const TKompiliert& k, const TKnoten& n, const TBruch*& ex) {
    if (n.nr == TKnoten::konstante) {
        if (n.wert.Istbruch) ex = &n.wert;
        return n.wert.Zahl;
    }
    if (n.nr == TKnoten::undefiniert) return Scheitern(kDefinitionsluecke);
    if (n.nr != TKnoten::parameter) return Aufgeben();
    const std::string_view wort = k.Teil(n.anfang, n.laenge);
    for (std::size_t p = 1; p < Parameter.p.size(); ++p) {
        if (GleicherText(Parameter.p[p].name, wort)) {
            if (p <= 255) Parameter.benutzt.set(p);
            const TBruch& w = Parameter.p[p].wert;
            if (w.Istbruch) ex = &w;
            return w.Zahl;
        }
    }
    return Aufgeben();
}

// a-b-c, a*b*c, a/b/c from the left
Extended TFkt::KSchnellKette(const TKompiliert& k, const TKnoten& n, const TKVariable& variable,
                             const TBruch*& ex, uint32_t ebene) {
    const TBruch* wex = nullptr;
    Extended w = KSchnell(k, k.Liste(n.a), variable, wex, ebene + 1);
    if (KStatus != 0) return 0;
    for (uint32_t j = n.a + 1; j < n.b; ++j) {
        const uint32_t kind = k.Liste(j);
        const TBruch* rex = nullptr;
        Extended r = KSchnell(k, kind, variable, rex, ebene + 1);
        if (KStatus != 0) return 0;
        if (n.art == TKnoten::quotient) {
            const TKnoten& nk = k.Knoten(kind);
            if (nk.nennerMitX) NennerMerken(nenner, k.Teil(nk.anfang, nk.laenge));
            if (r == 0) return Scheitern(kDivisionDurchNull);
            if (rex) {
                const TBruch kehr = Kehrwert(*rex);
                if (kehr.Istbruch && wex) return Aufgeben();
                r = kehr.Zahl;
            } else {
                r = 1 / r;
                if (!Endlich(r)) return Aufgeben();
            }
        } else {
            if (rex && wex) return Aufgeben();
            if (n.art == TKnoten::differenz) r = r * -1 / 1;
        }
        w = n.art == TKnoten::differenz ? w + r : w * r;
        wex = nullptr;
        if (!Endlich(w)) return Aufgeben();
    }
    ex = wex;
    return w;
}

// Implicit products, negation and p(s;...): never exact results.
Extended TFkt::KSchnellSonst(const TKompiliert& k, const TKnoten& n, const TKVariable& variable,
                             uint32_t ebene) {
    switch (n.art) {
        case TKnoten::paar: {
            const TBruch* lex = nullptr;
            const TBruch* rex = nullptr;
            const Extended l = KSchnell(k, n.a, variable, lex, ebene + 1);
            if (KStatus != 0) return 0;
            const Extended r = KSchnell(k, n.b, variable, rex, ebene + 1);
            if (KStatus != 0) return 0;
            if (lex && rex) return Aufgeben();
            const Extended v = l * r;
            return Endlich(v) ? v : Aufgeben();
        }
        case TKnoten::negativ: {
            const TBruch* rex = nullptr;
            const Extended r = KSchnell(k, n.a, variable, rex, ebene + 1);
            if (KStatus != 0) return 0;
            if (rex) return Aufgeben();
            return r * -1 / 1;
        }
        case TKnoten::horner: {
            const TBruch* sex = nullptr;
            const Extended s = KSchnell(k, n.a, variable, sex, ebene + 1);
            if (KStatus != 0) return 0;
            if (n.c != 0)
                return n.zusatzLaenge == kFehlerBeiGrad ? Aufgeben()
                                                        : Scheitern(static_cast<TFehler>(n.zusatzLaenge));
            if (sex || n.zusatz - n.b < 2) return Aufgeben();
            // Horner from the highest coefficient: the first product already is a float
            Extended erg = k.Koeffizient(n.zusatz - 1).Zahl;
            for (uint32_t j = n.zusatz - 1; j-- > n.b;) {
                erg = erg * s;
                if (!Endlich(erg)) return Aufgeben();
                erg = erg + k.Koeffizient(j).Zahl;
                if (!Endlich(erg)) return Aufgeben();
            }
            return erg;
        }
        default:
            return Aufgeben();
    }
}

// a+b+c: the operands from the left, added from the right (in its own frame: the operand store
// would make every level of the walk large).
Extended TFkt::KSchnellSumme(const TKompiliert& k, const TKnoten& n, const TKVariable& variable,
                             const TBruch*& ex, uint32_t ebene) {
    const uint32_t anzahl = n.b - n.a;
    constexpr uint32_t kVorrat = 16;
    if (anzahl > kVorrat) return Aufgeben();
    Extended werte[kVorrat];
    const TBruch* exakt[kVorrat];
    for (uint32_t j = 0; j < anzahl; ++j) {
        werte[j] = KSchnell(k, k.Liste(n.a + j), variable, exakt[j], ebene + 1);
        if (KStatus != 0) return 0;
    }
    // added from the right
    Extended s = werte[anzahl - 1];
    const TBruch* sex = exakt[anzahl - 1];
    for (uint32_t j = anzahl - 1; j-- > 0;) {
        if (sex && exakt[j]) return Aufgeben();
        s = werte[j] + s;
        sex = nullptr;
        if (!Endlich(s)) return Aufgeben();
    }
    ex = sex;
    return s;
}

Extended TFkt::KSchnellHoch(const TKompiliert& k, const TKnoten& n, const TKVariable& variable,
                            uint32_t ebene) {
    const TBruch* cex = nullptr;
    Extended c = 1;
    if (n.a != 0) {
        c = KSchnell(k, n.a, variable, cex, ebene + 1);
        if (KStatus != 0) return 0;
    }
    const TBruch* bex = nullptr;
    const TBruch* eex = nullptr;
    const Extended b = KSchnell(k, n.b, variable, bex, ebene + 1);
    if (KStatus != 0) return 0;
    const Extended e = KSchnell(k, n.c, variable, eex, ebene + 1);
    if (KStatus != 0) return 0;
    // Potenz(b, e), step by step
    Extended basis = b;
    Extended exponent = e;
    bool exponentExakt = eex != nullptr;
    int32_t ez = exponentExakt ? eex->Zaehler : 0;
    const int32_t en = exponentExakt ? eex->Nenner : 1;
    if (e < 0) {
        if (exponentExakt) {
            if (ez == std::numeric_limits<int32_t>::min()) return Aufgeben();
            ez = -ez;
            exponent = static_cast<Extended>(ez) / static_cast<Extended>(en);
        } else {
            exponent = e * -1 / 1;
        }
        if (b == 0) return Scheitern(kDivisionDurchNull);
        if (bex) {
            const TBruch kehr = Kehrwert(*bex);
            basis = kehr.Zahl;
        } else {
            basis = 1 / b;
            if (!Endlich(basis)) return Aufgeben();
        }
    }
    const bool ganzerExponent = exponentExakt && en == 1;
    if (basis < 0 && !ganzerExponent) return Scheitern(kNichtErlaubt);
    if (basis == 0 && exponent == 0) return Scheitern(kNichtErlaubt);
    if (basis == 0) return Aufgeben();
    Extended p;
    if (exponentExakt) {
        p = IntPotenz(basis, static_cast<uint32_t>(ez));
        if (en <= 1) {
            // an integral power would be exact
            if (!Endlich(p) || Ganzzahlig(p)) return Aufgeben();
        } else if (std::isfinite(p) && p > 0) {
            p = std::exp(std::log(p) / en);
        } else {
            p = std::exp(std::log(basis) * static_cast<Extended>(ez) / en);
        }
    } else {
        p = std::exp(std::log(basis) * exponent);
    }
    if (!Endlich(p)) return Aufgeben();
    // the coefficient times the power (1 when there is none)
    const Extended v = n.a == 0 ? 1 * p : c * p;
    return Endlich(v) ? v : Aufgeben();
}

Extended TFkt::KSchnellEingebaut(const TKompiliert& k, const TKnoten& n, const TKVariable& variable,
                                 uint32_t ebene) {
    const TBruch* aex = nullptr;
    const Extended v = KSchnell(k, n.a, variable, aex, ebene + 1);
    if (KStatus != 0) return 0;
    const auto nr = static_cast<TEingebaut>(n.nr);
    const TEingebautZeile& z = Eingebaut(nr);
    // an angle depends on the angle mode: left to the exact walk like a row without float function
    if (z.gleit == nullptr || z.winkel) return Aufgeben();
    if (z.trigon) istTrigon = true;
    if (z.nenner != nullptr && n.nennerMitX) {
        const TKnoten& a = k.Knoten(n.a);
        AufrufNennerMerken(nenner, z.nenner, k.Teil(a.anfang, a.laenge));
    }
    if (nr == TEingebaut::tan || nr == TEingebaut::cot) {
        // a quotient of two values that are exact when integral
        const bool tan = nr == TEingebaut::tan;
        const Extended sinus = Merksin.Wert(v, Sinus), kosinus = Merkcos.Wert(v, Kosinus);
        const Extended zaehler = tan ? NullRunden(sinus) : kosinus;
        const Extended nennerWert = tan ? kosinus : sinus;
        if (nennerWert == 0) return Scheitern(kDivisionDurchNull);
        if (Ganzzahlig(zaehler) || Ganzzahlig(nennerWert)) return Aufgeben();
        const Extended r = zaehler * (1 / nennerWert);
        return Endlich(r) ? r : Aufgeben();
    }
    if (z.bereich != nullptr) {
        if (const TFehler f = z.bereich(v); f != kFehlerfrei) return Scheitern(f);
    }
    Extended r = 0;
    switch (nr) {
        // the library functions met most, remembered per argument (the values of the rows)
        case TEingebaut::sin:
            r = NullRunden(Merksin.Wert(v, Sinus));
            break;
        case TEingebaut::cos:
            r = NullRunden(Merkcos.Wert(v, Kosinus));
            break;
        case TEingebaut::ln:
            r = Merkln.Wert(v, Logarithmus);
            break;
        case TEingebaut::exp:
            r = Merkexp.Wert(v, Exponential);
            break;
        default:
            switch (z.exaktheit) {
                case TExaktheit::ganzzahlig:
                    r = z.gleit(v);
                    break;
                case TExaktheit::nie:
                    r = z.gleit(v);
                    return Endlich(r) ? r : Aufgeben();
                case TExaktheit::wieArgument:
                    if (aex) return Aufgeben();
                    return z.gleit(v);
                case TExaktheit::eigen:
                    return Aufgeben();
            }
            break;
    }
    // the value is exact when it is integral: leave that to the exact walk
    if (!Endlich(r) || Ganzzahlig(r)) return Aufgeben();
    return r;
}

Extended TFkt::KSchnellBenutzer(const TKompiliert& k, const TKnoten& n, const TKVariable& variable,
                                const TBruch*& ex, uint32_t ebene) {
    const std::string_view name = k.Teil(n.zusatz, n.zusatzLaenge);
    std::size_t nr = Zuletztgerufen;
    if (nr >= Funktionen.size() || !GleicherText(Funktionen[nr].name, name)) {
        nr = 0;
        while (nr < Funktionen.size() && !GleicherText(Funktionen[nr].name, name)) ++nr;
        if (nr == Funktionen.size()) return Aufgeben();
        Zuletztgerufen = nr;
    }
    const TBruch* aex = nullptr;
    const Extended a = KSchnell(k, n.a, variable, aex, ebene + 1);
    if (KStatus != 0) return 0;
    TFunktion& f = Funktionen[nr];
    TKVariable lokal;
    lokal.name = f.variablen.name;
    // field by field: the argument has just been computed in a register
    TBruch& w = lokal.wert;
    w.Zaehler = aex ? aex->Zaehler : 0;
    w.Nenner = aex ? aex->Nenner : 1;
    w.Istbruch = aex != nullptr;
    w.Zahl = a;
    TBruch& fw = f.variablen.wert;
    fw.Zaehler = w.Zaehler;
    fw.Nenner = w.Nenner;
    fw.Istbruch = w.Istbruch;
    fw.Zahl = a;
    if (++Funktionenaufrufe > MaxAufrufe) return Scheitern(kRekursiv);
    if (Rumpfcode.size() < Funktionen.size()) Rumpfcode.resize(Funktionen.size());
    std::shared_ptr<const TKompiliert>& platz = Rumpfcode[nr];
    // Within a row of samples the definitions stay as they are: a body checked once is current.
    if (Rumpfgeprueft.size() < Rumpfcode.size()) Rumpfgeprueft.resize(Rumpfcode.size(), 0);
    if (Reihe == 0 || Rumpfgeprueft[nr] != Reihe) {
        if (!platz || platz->Text() != f.term) platz = std::make_shared<const TKompiliert>(f.term);
        Rumpfgeprueft[nr] = Reihe;
    }
    // Nothing replaces this body while it runs: a definition changes between evaluations only.
    const TKompiliert* rumpf = platz.get();
    const Extended v = KSchnell(*rumpf, 0, lokal, ex, ebene + 1);
    // an exact result would point into lokal, which ends here
    if (KStatus == 0 && ex == &lokal.wert) return Aufgeben();
    return v;
}
