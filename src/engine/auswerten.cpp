// The term evaluator: a recursive splitter that works directly on the term text and computes
// with exact fractions wherever it can.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <numbers>

#include "engine/fkt.h"
#include "engine/zerteilung.h"

namespace {
constexpr std::array<const char*, kFehlerzahl> FehlertexteBauen() {
    std::array<const char*, kFehlerzahl> t{};
    for (const char*& e : t) e = "";
    t[kFehlerfrei] = "OK";
    t[kLeer] = "Leer";
    t[kDivisionDurchNull] = "Division durch Null";
    t[kNichtErlaubt] = "Nicht erlaubte Operation";
    t[kDefinitionsluecke] = "Definitionslücke";
    t[kZuGross] = "Funktionswert zu groß";
    t[kRekursiv] = "Rekursive Definition";
    t[kKlammerfehler] = "Klammerfehler: ";
    t[kFunktionUnbekannt] = "Funktion unbekannt: ";
    t[kParameterUnbekannt] = "Parameter unbekannt: ";
    t[kUnvollstaendig] = "unvollständig";
    t[kRechenzeichenFehlt] = "Rechenzeichen erforderlich";
    t[kFehlerBeiGrad] = "Fehler bei Grad: ";
    t[kFehlerInBedingung] = "Fehler in Bedingung: ";
    t[kArgumentzahl] = "Falsche Anzahl Argumente";
    t[kAllgemein] = "Allg. Fehler";
    return t;
}
}  // namespace

// The numbers without a message of their own (7 ... 9, 18, 19) have the empty text.
const std::array<const char*, kFehlerzahl> Fehlertexte = FehlertexteBauen();

using namespace termtext;

// ---------------------------------------------------------------------------------------------
// Depth guard and abort state

void TFkt::ZuTief() {
    --Tiefe;
    AbbruchAusloesen(TAbbruch::zuTief);
}

void TFkt::AbbruchAusloesen(TAbbruch grund) {
    Abbruch = grund;
    if (grund == TAbbruch::unterbrochen) throw EMeineError("Unterbrochen");
    throw EMeineError("zu tief verschachtelt");
}

// An inner Rechne (integral, pr) caught the abort; raise it again in the outer evaluation.
void TFkt::AbbruchWeitergeben() {
    if (Abbruch != TAbbruch::kein) AbbruchAusloesen(Abbruch);
}

// Maps the exception being handled to an error number. The first failure wins; an abort
// overrides everything.
void TFkt::AusnahmeZuFehler(bool wieBol) {
    TFehler nr = kAllgemein;
    try {
        throw;
    } catch (const EMeineinvalidop&) {
        nr = kNichtErlaubt;
    } catch (const EMeinedivnull&) {
        nr = kDivisionDurchNull;
    } catch (const EMeinesyntax&) {
        nr = wieBol ? kAllgemein : kUnvollstaendig;
    } catch (const EGleitUeberlauf&) {
        nr = kZuGross;
    } catch (const EMeinenichtdef&) {
        nr = wieBol ? kAllgemein : kDefinitionsluecke;
    } catch (const EMeineZirkel&) {
        nr = wieBol ? kAllgemein : kRekursiv;
    } catch (...) {
        nr = kAllgemein;
    }
    if (Abbruch != TAbbruch::kein) {
        Fehler = Abbruch == TAbbruch::zuTief ? FehlerZuTief : kAllgemein;
    } else if (Fehler == 0) {
        Fehler = nr;
    }
}

// ---------------------------------------------------------------------------------------------
// Entry points

bool TFkt::Rechne(std::string_view Term, TBruch& Zahl, const TBruch& x, std::string_view Variable) {
    if (Textweg) return RechneText(Term, Zahl, x, Variable);
    const std::shared_ptr<const TKompiliert> code = Stellencode.Hole(Term);
    return Rechne(*code, Zahl, x, Variable);
}

bool TFkt::Rechne(std::string_view Term, Extended& Zahl, Extended x, std::string_view Variable) {
    if (Textweg) return RechneText(Term, Zahl, x, Variable);
    const std::shared_ptr<const TKompiliert> code = Stellencode.Hole(Term);
    return RechneGleit(*code, Zahl, x, Variable);
}

bool TFkt::RechneText(std::string_view Term, TBruch& Zahl, const TBruch& x, std::string_view Variable) {
    // what it evaluates inside (an integrand, a series) goes the text way too
    struct TWeg {
        bool& weg;
        bool alt;
        ~TWeg() { weg = alt; }
    } weg{Textweg, Textweg};
    Textweg = true;
    Anfang(Variable, x);
    Zahl = BruchNull;
    if (Term.empty()) {
        Fehler = kLeer;
        return false;
    }
    Funktionenaufrufe = 0;
    try {
        AbbruchWeitergeben();
        // Counts as a level too: integral and pr nest evaluations through here.
        const TTiefe tiefe(*this, Term.size());
        // An own copy: the inner Rechne calls of integral overwrite StandardVariable.
        const TVariable variable = StandardVariable;
        const TBruch wert = Auswerten(Term, variable);
        AbbruchWeitergeben();
        if (Fehler != 0) return false;
        Zahl = wert;
        return true;
    } catch (...) {
        AusnahmeZuFehler(false);
        return false;
    }
}

bool TFkt::RechneText(std::string_view Term, Extended& Zahl, Extended x, std::string_view Variable) {
    TBruch erg;
    const bool ok = RechneText(Term, erg, ZahlZuBruch(false, x), Variable);
    Zahl = erg.Zahl;
    return ok;
}

bool TFkt::Rechne(std::string_view Term, std::string& Ergebnis, const TBruch& x, std::string_view Variable) {
    if (Term.empty()) {
        Ergebnis = "Frei";
        Fehler = kDivisionDurchNull;
        Fehlerstring.clear();
        return false;
    }
    TBruch erg;
    if (Rechne(Term, erg, x, Variable)) {
        Ergebnis = BruchZuText(erg);
        return true;
    }
    const int32_t nr = Fehler >= 0 && Fehler < static_cast<int32_t>(Fehlertexte.size()) ? Fehler : kAllgemein;
    Ergebnis = std::string(Fehlertexte[nr]) + Fehlerstring;
    return false;
}

bool TFkt::Rechne(const Tdterm& dterm, TBruch& Zahl, const TBruch& x, std::string_view Variable) {
    TBruch s;
    if (!RechneStelle(dterm.Poly.stelle, s, x, Variable)) {
        Zahl = BruchNull;
        return false;
    }
    try {
        const TBrueche& a = dterm.Poly.a;
        TBruch erg = BruchNull;
        if (!a.empty()) {
            erg = a.back();
            for (std::size_t k = a.size() - 1; k-- > 0;) erg = Addiere(Multipliziere(erg, s), a[k]);
        }
        Zahl = erg;
        return true;
    } catch (...) {
        AusnahmeZuFehler(false);
        Zahl = BruchNull;
        return false;
    }
}

namespace {
// A place that is nothing but a name evaluates to the variable without scanning.
bool IstSchlichterName(std::string_view s) {
    if (s.empty()) return false;
    for (const char ch : s) {
        const auto u = static_cast<unsigned char>(ch);
        if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0x80)) return false;
    }
    return true;
}
}  // namespace

bool TFkt::Rechne(const Tdterm& dterm, Extended& Zahl, Extended x, std::string_view Variable) {
    Extended s = 0;
    const std::string& stelle = dterm.Poly.stelle;
    if (GleicherText(stelle, Variable) && IstSchlichterName(stelle)) {
        // The usual place of a polynomial in x: same state as a full Rechne of the word.
        AnfangGleit(Variable, x);
        Funktionenaufrufe = 0;
        if (Abbruch != TAbbruch::kein) {
            Fehler = Abbruch == TAbbruch::zuTief ? FehlerZuTief : kAllgemein;
            Zahl = 0;
            return false;
        }
        istx = true;
        s = x;
    } else if (!RechneStelle(stelle, s, x, Variable)) {
        Zahl = 0;
        return false;
    }
    const TBrueche& a = dterm.Poly.a;
    Extended erg = 0;
    for (std::size_t k = a.size(); k-- > 0;) erg = erg * s + a[k].Zahl;
    if (!std::isfinite(erg)) {
        // Overflow of the extended range, or an undefined value: no result to report.
        Fehler = std::isinf(erg) ? kZuGross : kAllgemein;
        Zahl = 0;
        return false;
    }
    Zahl = erg;
    return true;
}

namespace {

// The polynomial with the coefficients a[0..N) (constant first) at the n places x, as the
// Horner loop from 0 gives it: 0 * s + a[N-1] is a[N-1] itself for every finite s unless that
// coefficient is -0, and for a place that is not finite both give no finite value.
template <std::size_t N>
void PolynomFest(const Extended* a, const Extended* x, std::size_t n, Extended* Zahl, uint8_t* gut) {
    Extended k[N];
    for (std::size_t j = 0; j < N; ++j) k[j] = a[j];
    for (std::size_t i = 0; i < n; ++i) {
        const Extended s = x[i];
        Extended erg = k[N - 1];
        for (std::size_t j = N - 1; j-- > 0;) erg = erg * s + k[j];
        const bool endlich = erg - erg == 0;
        Zahl[i] = endlich ? erg : 0;
        gut[i] = endlich ? 1 : 0;
    }
}

void PolynomReihe(const Extended* a, std::size_t grad, const Extended* x, std::size_t n, Extended* Zahl,
                  uint8_t* gut) {
    const bool kurz = grad >= 2 && !(a[grad - 1] == 0 && std::signbit(a[grad - 1]));
    if (kurz) {
        switch (grad) {
            case 2:
                return PolynomFest<2>(a, x, n, Zahl, gut);
            case 3:
                return PolynomFest<3>(a, x, n, Zahl, gut);
            case 4:
                return PolynomFest<4>(a, x, n, Zahl, gut);
            case 5:
                return PolynomFest<5>(a, x, n, Zahl, gut);
            case 6:
                return PolynomFest<6>(a, x, n, Zahl, gut);
            case 7:
                return PolynomFest<7>(a, x, n, Zahl, gut);
            case 8:
                return PolynomFest<8>(a, x, n, Zahl, gut);
            case 9:
                return PolynomFest<9>(a, x, n, Zahl, gut);
            case 10:
                return PolynomFest<10>(a, x, n, Zahl, gut);
            default:
                break;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        Extended erg = 0;
        for (std::size_t k = grad; k-- > 0;) erg = erg * x[i] + a[k];
        const bool endlich = std::isfinite(erg);
        Zahl[i] = endlich ? erg : 0;
        gut[i] = endlich ? 1 : 0;
    }
}

}  // namespace

void TFkt::RechneReihe(const Tdterm& dterm, const Extended* x, std::size_t n, Extended* Zahl, uint8_t* gut,
                       std::string_view Variable) {
    if (n == 0) return;
    const auto einzeln = [&](std::size_t i) {
        try {
            gut[i] = Rechne(dterm, Zahl[i], x[i], Variable) ? 1 : 0;
        } catch (...) {
            Zahl[i] = 0;
            gut[i] = 2;
        }
    };
    const std::string& stelle = dterm.Poly.stelle;
    if (Tiefe != 0) {
        // inside a running evaluation: nothing to share between the samples
        for (std::size_t i = 0; i < n; ++i) einzeln(i);
        return;
    }
    // The outer polynomial's coefficients as floats, side by side.
    std::vector<Extended>& aussen = Programm.aussen;
    aussen.clear();
    for (const TBruch& c : dterm.Poly.a) aussen.push_back(c.Zahl);
    const Extended* const ak = aussen.data();
    const std::size_t grad = aussen.size();
    const auto horner = [ak, grad](Extended s) {
        Extended erg = 0;
        for (std::size_t k = grad; k-- > 0;) erg = erg * s + ak[k];
        return erg;
    };
    if (GleicherText(stelle, Variable) && IstSchlichterName(stelle)) {
        // Each call of the polynomial in x sets the same state and only its value depends on x;
        // the last call sets that state.
        PolynomReihe(ak, grad, x, n - 1, Zahl, gut);
        einzeln(n - 1);
        return;
    }
    // Any other place: its compiled form is looked up once and held while the samples run.
    const std::shared_ptr<const TKompiliert> code = Stellencode.Hole(stelle);
    struct TLauf {
        uint64_t& reihe;
        ~TLauf() { reihe = 0; }
    } lauf{Reihe};
    Reihe = ++Reihenzaehler;
    const auto gleit = [&](std::size_t i) {
        try {
            Extended s = 0;
            if (!RechneGleit(*code, s, x[i], Variable)) {
                Zahl[i] = 0;
                gut[i] = 0;
                return;
            }
            const Extended erg = horner(s);
            if (std::isfinite(erg)) {
                Zahl[i] = erg;
                gut[i] = 1;
            } else {
                Fehler = std::isinf(erg) ? kZuGross : kAllgemein;
                Zahl[i] = 0;
                gut[i] = 0;
            }
        } catch (...) {
            Zahl[i] = 0;
            gut[i] = 2;
        }
    };
    if (n > 1 && ProgrammBauen(*code, Variable)) {
        // All samples but the last run the flat program, a block at a time; the last one, and
        // any sample the program cannot decide alone, take the full walk, which leaves the
        // state of a call.
        ProgrammVorbereiten();
        const uint32_t anzahl = static_cast<uint32_t>(Programm.befehle.size());
        const bool aufrufe = !Programm.aufrufe.empty();
        uint32_t weitester = 0;
        for (std::size_t basis = 0; basis + 1 < n; basis += TReihenlauf::kBlock) {
            const std::size_t m = std::min(TReihenlauf::kBlock, n - 1 - basis);
            ProgrammBlock(x + basis, m);
            PolynomReihe(ak, grad, Lauf.reg[Programm.ergebnis], m, Zahl + basis, gut + basis);
            if (!Lauf.ereignis) {
                // every sample ran through: each made every call, the last one's arguments stay
                weitester = anzahl;
                if (aufrufe) ProgrammAufrufe(m - 1);
                continue;
            }
            for (std::size_t j = 0; j < m; ++j) {
                const std::size_t i = basis + j;
                const uint32_t ende = Lauf.ende[j];
                if (Lauf.schlechtAb[j] <= ende) {
                    gleit(i);
                    continue;
                }
                if (ende > weitester) weitester = ende;
                if (aufrufe) ProgrammAufrufe(j);
                if (ende != anzahl) {
                    Zahl[i] = 0;
                    gut[i] = 0;
                }
            }
        }
        ProgrammWirkungen(weitester);
        gleit(n - 1);
        return;
    }
    for (std::size_t i = 0; i < n; ++i) gleit(i);
}

// ---------------------------------------------------------------------------------------------
// The evaluator

// Auswerten keeps its own frame small and leaves the arithmetic to helpers: it is the frame that
// repeats on every level of a nested term.
TBruch TFkt::Auswerten(std::string_view term, const TVariable& variable) {
    if (Fehler > 0) return BruchEins;
    const TTiefe tiefe(*this, term.size());
    if (Abbruch != TAbbruch::kein) AbbruchAusloesen(Abbruch);
    // The entry point maps the exception to its error number (kUnvollstaendig in Rechne).
    if (term.empty()) throw EMeinesyntax("unvollständig");
    const TZerteilung z = Zerteile(term);
    switch (z.art) {
        case TZerteilung::zahl:
            return ZahlZuBruch(true, GleitPruefen(z.wert));
        case TZerteilung::plus:
            return Summe(term, z.pos, variable);
        case TZerteilung::minus:
            return Kette('-', term, z.erste, z.pos, variable);
        case TZerteilung::mal:
            return Kette('*', term, z.erste, z.pos, variable);
        case TZerteilung::durch:
            return Kette('/', term, z.erste, z.pos, variable);
        case TZerteilung::hoch:
            return Hoch(term, z.pos, variable);
        case TZerteilung::klammerfehler:
            Fehler = kKlammerfehler;
            Fehlerstring = term.substr(z.auf);
            return BruchEins;
        case TZerteilung::negativ:
            return Negativ(term.substr(1), variable);
        case TZerteilung::positiv:
            return Auswerten(term.substr(1), variable);
        case TZerteilung::zahlFaktor:
            // The leading number reads completely, so evaluating it gives its value exactly.
            return Produkt(term.substr(0, z.pos), term.substr(z.pos), variable);
        case TZerteilung::zahlUnlesbar:
            throw EMeinesyntax("unvollständig");
        case TZerteilung::klammer:
            return Auswerten(term.substr(1, term.size() - 2), variable);
        case TZerteilung::klammerProdukt:
            return Produkt(term.substr(1, z.pos - 1), term.substr(z.pos + 1), variable);
        case TZerteilung::nachKlammer:
            // sin(x)cos(x) must be written with "*".
            Fehler = kRechenzeichenFehlt;
            return BruchEins;
        case TZerteilung::aufruf:
            return Aufruf(static_cast<int>(z.eingebaut), term.substr(0, z.auf),
                          term.substr(z.auf + 1, z.pos - z.auf - 1), variable);
        case TZerteilung::wort:
            return Wort(term, variable);
    }
    return BruchEins;
}

// a+b+c splits at its first "+" into a and b+c, and b+c splits again: the sum nests to the
// right. Its operands are evaluated from the left on one level and added from the right, as the
// nesting adds them, so a long flat sum needs no level per summand.
TBruch TFkt::Summe(std::string_view term, std::size_t pos, const TVariable& variable) {
    const TBruch erstes = Auswerten(term.substr(0, pos), variable);
    std::string_view rest = term.substr(pos + 1);
    if (rest.empty() || Zerteile(rest).art != TZerteilung::plus) {
        const TBruch r = Auswerten(rest, variable);
        return Fehler > 0 ? BruchEins : Addiere(erstes, r);
    }
    std::vector<TBruch> werte{erstes};
    for (;;) {
        const TZerteilung z = rest.empty() ? TZerteilung{} : Zerteile(rest);
        if (rest.empty() || z.art != TZerteilung::plus) {
            werte.push_back(Auswerten(rest, variable));
            break;
        }
        werte.push_back(Auswerten(rest.substr(0, z.pos), variable));
        rest = rest.substr(z.pos + 1);
    }
    if (Fehler > 0) return BruchEins;
    TBruch summe = werte.back();
    for (std::size_t k = werte.size() - 1; k-- > 0;) summe = Addiere(werte[k], summe);
    return summe;
}

// a+b splits at the first "+"; a-b-c, a*b*c and a/b/c split at the last operator, so they are
// (a-b)-c and (a/b)/c. The left side of those would split at the operator before, and so on:
// walking the operators from the first one makes the same calls in the same order without
// nesting one level per operator.
TBruch TFkt::Kette(char op, std::string_view term, std::size_t erste, std::size_t letzte,
                   const TVariable& variable) {
    TBruch wert = Auswerten(term.substr(0, erste), variable);
    for (std::size_t k = erste; k != npos;) {
        const std::size_t naechster = k == letzte ? npos : NaechsterSplit(term, k, op);
        const std::string_view rechts = term.substr(k + 1, naechster == npos ? npos : naechster - k - 1);
        const TBruch r = Auswerten(rechts, variable);
        if (op == '/') {
            // Recorded before the division can fail, so that a pole finds its denominator.
            NennerMerken(nenner, rechts);
        }
        if (Fehler == 0) {
            switch (op) {
                case '+':
                    wert = Addiere(wert, r);
                    break;
                case '-':
                    wert = Addiere(wert, Skaliere(r, -1, 1));
                    break;
                case '*':
                    wert = Multipliziere(wert, r);
                    break;
                default:
                    wert = Multipliziere(wert, Kehrwert(r));
                    break;
            }
        }
        k = naechster;
    }
    return Fehler > 0 ? BruchEins : wert;
}

TBruch TFkt::Hoch(std::string_view term, std::size_t w, const TVariable& variable) {
    std::string_view links, rechts;
    Zerlegung(term.substr(0, w), links, rechts);
    if (Fehler > 0) return BruchEins;
    // Only the last factor of the base is raised: 2x^2 is 2*(x^2), -2^2 is -4.
    const TBruch c = links == "1" ? BruchEins : Auswerten(links, variable);
    const TBruch b = Auswerten(rechts, variable);
    const TBruch e = Auswerten(term.substr(w + 1), variable);
    if (Fehler > 0) return BruchEins;
    return Multipliziere(c, Potenz(b, e));
}

TBruch TFkt::Produkt(std::string_view links, std::string_view rechts, const TVariable& variable) {
    const TBruch l = Auswerten(links, variable);
    const TBruch r = Auswerten(rechts, variable);
    if (Fehler > 0) return BruchEins;
    return Multipliziere(l, r);
}

TBruch TFkt::Negativ(std::string_view rest, const TVariable& variable) {
    const TBruch r = Auswerten(rest, variable);
    if (Fehler > 0) return BruchEins;
    return Skaliere(r, -1, 1);
}

TBruch TFkt::Wort(std::string_view wort, const TVariable& variable) {
    if (wort == variable.name) {
        istx = true;
        return variable.wert;
    }
    if (wort == "°") return ZahlZuBruch(false, Pi / 180);
    if (wort == "pi") return ZahlZuBruch(false, Pi);
    if (wort == "inf") return ZahlZuBruch(false, 1E300L);
    if (wort == "time") return ZahlZuBruch(false, std::trunc(SekundenSeitMitternacht()));
    if (wort == "was?") return ZahlZuBruch(false, SekundenSeitMitternacht() / 60);
    if (wort == "undef") throw EMeinenichtdef("undefiniert");
    for (std::size_t k = 1; k < Parameter.p.size(); ++k) {
        if (Parameter.p[k].name == wort) {
            if (k <= 255) Parameter.benutzt.set(k);
            return Parameter.p[k].wert;
        }
    }
    Fehler = kParameterUnbekannt;
    Fehlerstring = wort;
    return BruchEins;
}

Extended TFkt::Winkelausgabe(Extended v) {
    if (istdeg) return v * 180 / Pi;
    istpi = true;
    return v;
}

TBruch TFkt::Aufruf(int nummer, std::string_view name, std::string_view args, const TVariable& variable) {
    const auto nr = static_cast<TEingebaut>(nummer);
    switch (nr) {
        case TEingebaut::keine:
            return Benutzerfunktion(name, args, variable);
        case TEingebaut::wenn:
        case TEingebaut::wennIff:
            return Bedingt(nr == TEingebaut::wennIff, args, variable);
        case TEingebaut::p:
            return horner(args, variable);
        case TEingebaut::mod:
        case TEingebaut::integral:
        case TEingebaut::potenzreihe:
            return MehrereArgumente(nummer, args, variable);
        default:
            // every other row is a function of one argument
            return EinArgument(nummer, args, Auswerten(args, variable));
    }
}

// mod, integral and pr: built-ins with several arguments separated by ";".
TBruch TFkt::MehrereArgumente(int nummer, std::string_view args, const TVariable& variable) {
    switch (static_cast<TEingebaut>(nummer)) {
        case TEingebaut::mod: {
            // The dividend first.
            const TBruch a = Auswerten(Abspalten(args, ';'), variable);
            const TBruch b = Auswerten(Abspalten(args, ';'), variable);
            if (Fehler > 0) return BruchEins;
            const Extended ta = std::trunc(a.Zahl);
            const Extended tb = std::trunc(b.Zahl);
            if (tb == 0) throw EMeineError("mod durch Null");
            // fmod is exact and keeps the dividend's sign, like the integer remainder.
            return ZahlZuBruch(true, GleitPruefen(std::fmod(ta, tb)));
        }
        case TEingebaut::integral: {
            const std::string_view integrand = Abspalten(args, ';');
            const TBruch a = Auswerten(Abspalten(args, ';'), variable);
            if (args.empty()) throw EMeinesyntax("Parameter fehlt");
            const TBruch b = Auswerten(Abspalten(args, ';'), variable);
            // A failing bound is reported as such; no integration over a made-up interval.
            if (Fehler > 0) return BruchEins;
            const Extended wert = Integral(integrand, a.Zahl, b.Zahl, 10);
            AbbruchWeitergeben();
            return ZahlZuBruch(false, GleitPruefen(wert));
        }
        case TEingebaut::potenzreihe: {
            const TBruch wert = Potenzreihe(args, variable.wert);
            AbbruchWeitergeben();
            return wert;
        }
        default:
            return BruchEins;
    }
}

// A built-in evaluated from its row, applied to the argument's value arg (args is its text).
TBruch TFkt::EinArgument(int nummer, std::string_view args, const TBruch& arg) {
    const TEingebautZeile& z = Eingebaut(static_cast<TEingebaut>(nummer));
    if (z.trigon) istTrigon = true;
    if (Fehler > 0) return BruchEins;
    // The denominator is recorded on every evaluation, so that the poles can be found.
    if (z.nenner != nullptr) AufrufNennerMerken(nenner, z.nenner, args);
    const TBruch wert = z.exakt(arg);
    return z.winkel ? ZahlZuBruch(true, Winkelausgabe(wert.Zahl)) : wert;
}

TBruch TFkt::Benutzerfunktion(std::string_view name, std::string_view args, const TVariable& variable) {
    std::size_t k = 0;
    while (k < Funktionen.size() && Funktionen[k].name != name) ++k;
    if (k == Funktionen.size()) {
        Fehler = kFunktionUnbekannt;
        Fehlerstring = name;
        return BruchEins;
    }
    const TBruch a = Auswerten(args, variable);
    if (Fehler > 0) return BruchEins;
    TFunktion& f = Funktionen[k];
    f.variablen.wert = a;
    if (++Funktionenaufrufe > MaxAufrufe) throw EMeineZirkel("Zirkuläre Definition");
    // Each call evaluates with its own copy of the parameter, so the caller's x stays intact.
    const TVariable lokal{f.variablen.name, a, {}};
    return Auswerten(f.term, lokal);
}

// ---------------------------------------------------------------------------------------------
// Helpers

void TFkt::Zerlegung(std::string_view term, std::string_view& links, std::string_view& rechts) {
    const TFehler nr = ZerlegungText(term, links, rechts);
    if (nr != kFehlerfrei) Fehler = nr;
}

TBruch TFkt::horner(std::string_view werte, const TVariable& x) {
    std::string_view rest = werte;
    const TBruch s = Auswerten(Abspalten(rest, ';'), x);
    if (Fehler > 0) return BruchEins;
    // No recursion happens between filling and using the scratch list.
    TBrueche& c = HornerKoeffizienten;
    c.clear();
    int nr = 0;
    while (!rest.empty()) {
        const std::string_view item = Abspalten(rest, ';');
        ++nr;
        TBruch b;
        int fehlerpos = 0;
        if (!TextZuBruch(item, b, fehlerpos)) {
            Fehler = kFehlerBeiGrad;
            Fehlerstring = std::to_string(nr);
            return BruchEins;
        }
        c.push_back(b);
    }
    if (c.empty()) return BruchNull;
    TBruch erg = c.back();
    for (std::size_t k = c.size() - 1; k-- > 0;) erg = Addiere(Multipliziere(erg, s), c[k]);
    return erg;
}
