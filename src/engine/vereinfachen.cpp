// Simplification of term texts into polynomials with exact coefficients over a place,
// and the operations on such derived terms that the simplifier and the differentiator share.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/fkt.h"

namespace {

// Highest degree the operations multiply out; beyond it a product or power stays text.
constexpr int64_t kMaxGrad = 1000;
// Integer exponents up to this are multiplied out exactly for a constant base.
constexpr int32_t kMaxKonstExponent = 64;

bool Unbesetzt(const Tdterm& d) {
    return d.Poly.a.empty();
}
bool IstKonstant(const Tdterm& d) {
    return d.Poly.a.size() == 1;
}
bool IstNull(const Tdterm& d) {
    return d.Poly.a.size() == 1 && d.Poly.a[0].Zahl == 0;
}
bool IstLinear(const Tdterm& d) {  // c*s
    return d.Poly.a.size() == 2 && d.Poly.a[0].Zahl == 0;
}
int64_t Grad(const Tdterm& d) {
    return static_cast<int64_t>(d.Poly.a.size()) - 1;
}

// A place as a factor of a product text: bracketed when it binds more loosely than "*".
std::string Faktortext(const TPoly& p) {
    if (std::min(p.klammer, TextKlasse(p.stelle)) < KLmal) return "(" + p.stelle + ")";
    return p.stelle;
}

bool IstWortzeichen(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || u >= 0x80;
}

struct TBudget {
    bool aktiv = false;
    int64_t verbraucht = 0;
    int64_t grenze = kSymbArbeitGrenze;
    // Asked when verbraucht passes naechsteFrage (see TSymbArbeitGrenze).
    const std::function<bool()>* frage = nullptr;
    int64_t naechsteFrage = 0;
};
// One budget per thread: engines that work side by side (the members of a family, a calculation
// in a worker) each pay for their own symbolic work.
thread_local TBudget Budget;
// Steps between two questions whether to stop: far below a tenth of a second of work.
constexpr int64_t kFrageAbstand = 1 << 16;

int64_t Koeffizienten(const Tdterm& d) {
    return static_cast<int64_t>(d.Poly.a.size());
}

// Printing costs the length of what was printed.
std::string Gedruckt(const Tdterm& d, TKlammer c) {
    std::string t = DtermZuText(d, c);
    SymbArbeit(static_cast<int64_t>(t.size()));
    return t;
}

}  // namespace

void SymbArbeit(int64_t schritte) {
    if (!Budget.aktiv) return;
    // A step that would overdraw the budget is refused before it is done.
    if (schritte > Budget.grenze - Budget.verbraucht) throw EMeineoverflow("Polynom zu groß");
    Budget.verbraucht += schritte;
    if (Budget.frage != nullptr && Budget.verbraucht >= Budget.naechsteFrage) {
        Budget.naechsteFrage = Budget.verbraucht + kFrageAbstand;
        if (*Budget.frage && (*Budget.frage)()) throw EMeineoverflow("Unterbrochen");
    }
}

TSymbArbeitGrenze::TSymbArbeitGrenze(int64_t grenze, const std::function<bool()>* frage)
    : alt(Budget.grenze), altFrage(Budget.frage) {
    Budget.grenze = grenze;
    Budget.frage = frage;
    Budget.naechsteFrage = 0;
}

TSymbArbeitGrenze::~TSymbArbeitGrenze() {
    Budget.grenze = alt;
    Budget.frage = altFrage;
}

int64_t SymbArbeitVerbraucht() {
    return Budget.verbraucht;
}

TFkt::TArbeitsrahmen::TArbeitsrahmen() : eigen(!Budget.aktiv) {
    if (eigen) {
        Budget.aktiv = true;
        Budget.verbraucht = 0;
        Budget.naechsteFrage = 0;
    }
}

TFkt::TArbeitsrahmen::~TArbeitsrahmen() {
    if (eigen) Budget.aktiv = false;
}

// Puts the argument text u in place of every word x of a condition or series text, so that
// a text copied out of a user function's body keeps meaning the argument (x and 2x alike).
std::string TFkt::SymbErsetzeX(std::string_view text, std::string_view u) {
    std::string erg;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IstWortzeichen(text[i])) {
            erg += text[i++];
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && IstWortzeichen(text[j])) ++j;
        const std::string_view wort = text.substr(i, j - i);
        if (wort.back() == 'x') {
            const std::string_view vorne = wort.substr(0, wort.size() - 1);
            Extended w = 0;
            int pos = 0;
            if (vorne.empty() || Zahlleser(vorne, w, pos)) {
                erg += std::string(vorne) + "(" + std::string(u) + ")";
                i = j;
                continue;
            }
        }
        erg += wort;
        i = j;
    }
    return erg;
}

// ---------------------------------------------------------------------------------------
// Operations on derived terms

Tdterm DtermPlus(const Tdterm& A, const Tdterm& B) {
    if (Unbesetzt(A) || Unbesetzt(B)) return {};
    if (A.Poly.stelle == B.Poly.stelle) {
        SymbArbeit(kSymbKoeffizientSchritte * (Koeffizienten(A) + Koeffizienten(B)));
        Tdterm r = A;
        r.Poly = PolyPlus(A.Poly, B.Poly);
        return r;
    }
    if (IstNull(A)) return B;
    if (IstNull(B)) return A;
    std::string t = Gedruckt(B, KLplus);
    const bool minus = !t.empty() && t[0] == '-';
    if (t.empty() || (t[0] != '+' && t[0] != '-')) t = "+" + t;
    std::string s = Gedruckt(A, KLplus);
    // The evaluator never splits "e-" or "E+" (they belong to a number like 1e-5), so a
    // left side ending in such a letter keeps the sign apart with a bracket.
    if (!s.empty() && ((s.back() == 'e' && t[0] == '-') || (s.back() == 'E' && t[0] == '+'))) {
        s = "(" + s + ")";
    }
    Tdterm r = DtermMonom(s + t, BruchEins, 1, minus ? KLminus : KLplus);
    r.Art = A.Art;
    return r;
}

Tdterm DtermSkalar(const Tdterm& A, Extended f) {
    if (Unbesetzt(A)) return {};
    SymbArbeit(kSymbKoeffizientSchritte * Koeffizienten(A));
    Tdterm r = A;
    r.Poly = PolySkalar(A.Poly, ZahlZuBruch(true, f));
    return r;
}

Tdterm DtermMinus(const Tdterm& A, const Tdterm& B) {
    return DtermPlus(A, DtermSkalar(B, -1));
}

Tdterm DtermMal(const Tdterm& A, const Tdterm& B) {
    if (Unbesetzt(A) || Unbesetzt(B)) return {};
    SymbArbeit(kSymbKoeffizientSchritte * (Koeffizienten(A) + Koeffizienten(B)));
    if (A.Poly.stelle == B.Poly.stelle && Grad(A) + Grad(B) <= kMaxGrad) {
        SymbArbeit(kSymbKoeffizientSchritte * Koeffizienten(A) * Koeffizienten(B));
        Tdterm r = A;
        r.Poly = PolyMal(A.Poly, B.Poly);
        return r;
    }
    if (IstKonstant(A)) {
        Tdterm r = B;
        r.Poly = PolySkalar(B.Poly, A.Poly.a[0]);
        return r;
    }
    if (IstKonstant(B)) {
        Tdterm r = A;
        r.Poly = PolySkalar(A.Poly, B.Poly.a[0]);
        return r;
    }
    if (IstLinear(A) && IstLinear(B)) {
        Tdterm r = A;
        r.Poly = PolySkalar(A.Poly, B.Poly.a[1]);
        r.Poly.stelle = Faktortext(A.Poly) + "*" + Faktortext(B.Poly);
        SymbArbeit(static_cast<int64_t>(r.Poly.stelle.size()));
        r.Poly.klammer = KLmal;
        r.Poly.kurz = false;
        return r;
    }
    Tdterm r = DtermMonom(Gedruckt(A, KLmal) + "*" + Gedruckt(B, KLmal), BruchEins, 1, KLmal);
    r.Art = A.Art;
    return r;
}

Tdterm DtermDurch(const Tdterm& A, const Tdterm& B) {
    if (Unbesetzt(A) || Unbesetzt(B)) return {};
    SymbArbeit(kSymbKoeffizientSchritte * (Koeffizienten(A) + Koeffizienten(B)));
    if (IstKonstant(B)) {
        Tdterm r = A;
        r.Poly = PolySkalar(A.Poly, Kehrwert(B.Poly.a[0]));
        return r;
    }
    if (IstNull(A)) return A;
    Tdterm z = A, n = B;
    if (z.Poly.stelle == n.Poly.stelle) {
        // cancel common powers of the place: x^3/x^2 becomes x/1
        std::size_t k = 0;
        while (k + 1 < z.Poly.a.size() && k + 1 < n.Poly.a.size() && z.Poly.a[k].Zahl == 0 &&
               n.Poly.a[k].Zahl == 0)
            ++k;
        if (k > 0) {
            z.Poly.a.erase(z.Poly.a.begin(), z.Poly.a.begin() + static_cast<std::ptrdiff_t>(k));
            n.Poly.a.erase(n.Poly.a.begin(), n.Poly.a.begin() + static_cast<std::ptrdiff_t>(k));
        }
        PolyKuerzen(z.Poly);
        PolyKuerzen(n.Poly);
    }
    Tdterm r = DtermMonom(Gedruckt(z, KLdurch) + "/" + Gedruckt(n, klfkt), BruchEins, 1, KLdurch);
    r.Art = A.Art;
    return r;
}

Tdterm DtermHoch(const Tdterm& A, const Tdterm& B) {
    if (Unbesetzt(A) || Unbesetzt(B)) return {};
    if (IstKonstant(B)) {
        const TBruch& e = B.Poly.a[0];
        if (e.Istbruch && e.Nenner == 1 && e.Zaehler >= 0) {
            const int32_t n = e.Zaehler;
            if (IstKonstant(A) && n > kMaxKonstExponent) {
                // a constant to a large power: one power instead of n products
                Tdterm r = A;
                r.Poly.a[0] = Potenz(A.Poly.a[0], e);
                PolyKuerzen(r.Poly);
                return r;
            }
            if (Grad(A) * n <= kMaxGrad) {
                // square and multiply: about the square of the result's size in coefficient steps
                const int64_t g = Grad(A) * n + 1;
                SymbArbeit(kSymbKoeffizientSchritte * g * g / 3);
                Tdterm r = A;
                r.Poly = PolyPotenz(A.Poly, n);
                if (n > 0) r.Poly.klammer = A.Poly.klammer;
                return r;
            }
            // a power too large to multiply out stays text (below)
        } else if (!e.Istbruch && e.Zahl == 1) {
            return A;
        } else if (e.Zahl == 0) {
            if (IstNull(A)) throw EMeineinvalidop("0^0");
            return DtermMonom("x", BruchEins, 0, KLvar);
        }
    }
    if (IstKonstant(A) && A.Poly.a[0].Istbruch && A.Poly.a[0].Zaehler == 1 && A.Poly.a[0].Nenner == 1) {
        return DtermMonom("x", BruchEins, 0, KLvar);
    }
    const std::string basis = Gedruckt(A, KLvar);
    const std::string exponent = Gedruckt(B, KLvar);
    // Raised again, the power must be bracketed when its base starts like a number (2^x^2
    // would read as the coefficient 2 times "^x") or its exponent ends with a bracket
    // (x^(a+1)^2 would read as the coefficient "x^" times a+1).
    Extended w = 0;
    int stop = 0;
    Zahlleser(basis, w, stop);
    const bool sicher = stop == 1 && !exponent.empty() && exponent.back() != ')';
    Tdterm r = DtermMonom(basis + "^" + exponent, BruchEins, 1, sicher ? KLhoch : klfkt);
    r.Art = A.Art;
    return r;
}

// ---------------------------------------------------------------------------------------
// Scan shared with the differentiator

TFkt::TSymbScan TFkt::SymbScan(std::string_view term) {
    TSymbScan s;
    Extended w = 0;
    int stop = 0;
    if (Zahlleser(term, w, stop)) {
        s.istZahl = true;
        s.zahl = w;
        s.stop = 1;
        return s;
    }
    s.stop = stop;
    for (std::size_t i = static_cast<std::size_t>(std::max(stop, 1) - 1); i < term.size(); ++i) {
        const char c = term[i];
        if (c == '(') {
            if (s.auf == std::string_view::npos) s.auf = i;
            ++s.tiefe;
        } else if (c == ')') {
            --s.tiefe;
            if (s.tiefe == 0 && s.zu == std::string_view::npos) s.zu = i;
        } else if (s.tiefe == 0) {
            // The exponent guards of the evaluator: 1E+5 and 1e-5 are numbers, not splits.
            if (c == '+' && !(i > 0 && term[i - 1] == 'E')) {
                s.plus = i;
            } else if (c == '-' && !(i > 0 && term[i - 1] == 'e')) {
                s.minus = i;
            } else if (c == '*') {
                s.mal = i;
            } else if (c == '/') {
                s.durch = i;
            } else if (c == '^') {
                s.hoch = i;
            }
        }
    }
    return s;
}

std::vector<std::size_t> TFkt::SymbTrennstellen(std::string_view term, int stop, char op) {
    std::vector<std::size_t> stellen;
    int tiefe = 0;
    for (std::size_t i = static_cast<std::size_t>(std::max(stop, 1) - 1); i < term.size(); ++i) {
        const char c = term[i];
        if (c == '(') {
            ++tiefe;
        } else if (c == ')') {
            --tiefe;
        } else if (tiefe == 0 && c == op) {
            if (op == '+' && i > 0 && term[i - 1] == 'E') continue;
            if (op == '-' && i > 0 && term[i - 1] == 'e') continue;
            stellen.push_back(i);
        }
    }
    return stellen;
}

int TFkt::SymbZahlVorne(std::string_view term, int stop, std::size_t& laenge, Extended& wert) {
    int r = stop;
    if (r > 1 && static_cast<std::size_t>(r - 1) <= term.size() &&
        term[static_cast<std::size_t>(r - 2)] == 'e')
        --r;
    if (r < 2) return 0;
    laenge = static_cast<std::size_t>(r - 1);
    int pos = 0;
    if (!Zahlleser(term.substr(0, laenge), wert, pos)) return -1;
    return 1;
}

bool TFkt::SymbGeschuetzt(const std::function<void()>& f, bool syntaxAlsLuecke) {
    try {
        f();
        return true;
    } catch (const EMeinedivnull&) {
        Fehler = kNichtErlaubt;
    } catch (const EMeineinvalidop&) {
        Fehler = kDefinitionsluecke;
    } catch (const EMeinesyntax&) {
        Fehler = syntaxAlsLuecke ? kDefinitionsluecke : kAllgemein;
    } catch (...) {
        Fehler = kAllgemein;
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Entry points

std::string TFkt::Vereinfachen(std::string_view Term) {
    Fehler = kFehlerfrei;
    Fehlerstring.clear();
    if (Term.empty()) return {};
    const TArbeitsrahmen rahmen;
    std::string text;
    if (!SymbGeschuetzt([&] { text = DtermZuText(ZuDterm(Term, Blindvariable), klnie); }, false)) return {};
    if (Fehler != 0) return {};
    return text;
}

Tdterm TFkt::DVereinfachen(std::string_view Term, std::string_view Variable) {
    Fehler = kFehlerfrei;
    Fehlerstring.clear();
    Blindvariable.name = std::string(Variable);
    const TArbeitsrahmen rahmen;
    Tdterm d;
    if (Term.empty()) {
        SymbGeschuetzt([&] { d = ZuDterm("0", Blindvariable); }, false);
        d.Art = TArt::leer;
        Fehler = kLeer;
        return d;
    }
    if (!SymbGeschuetzt([&] { d = ZuDterm(Term, Blindvariable); }, false)) return {};
    return d;
}

// ---------------------------------------------------------------------------------------
// The recursive simplifier

Tdterm TFkt::ZuDterm(std::string_view term, const TVariable& variable) {
    // The cases live in helpers so that each frame on the recursion path stays small.
    if (Fehler > 0) return {};
    struct Tiefe {
        int32_t& t;
        explicit Tiefe(int32_t& z) : t(z) { ++t; }
        ~Tiefe() { --t; }
    } tiefe(SymbTiefe);
    if (SymbTiefe > kMaxSymbTiefe) {
        Fehler = FehlerZuTief;
        Fehlerstring.clear();
        return {};
    }
    if (term.empty()) {
        Fehler = kUnvollstaendig;
        return {};
    }
    SymbArbeit(static_cast<int64_t>(term.size()));
    const TSymbScan s = SymbScan(term);
    if (s.istZahl) return DtermMonom(variable.name, ZahlZuBruch(true, s.zahl), 0, KLvar);
    if (s.plus != std::string_view::npos || s.minus != std::string_view::npos ||
        s.mal != std::string_view::npos || s.durch != std::string_view::npos ||
        s.hoch != std::string_view::npos)
        return ZuDtermOperator(term, s, variable);
    return ZuDtermRest(term, s, variable);
}

Tdterm TFkt::ZuDtermOperator(std::string_view term, const TSymbScan& s, const TVariable& variable) {
    // the last "+" (else "-", "*", "/") splits: a chain is folded from the left
    const char op = s.plus != std::string_view::npos    ? '+'
                    : s.minus != std::string_view::npos ? '-'
                    : s.mal != std::string_view::npos   ? '*'
                    : s.durch != std::string_view::npos ? '/'
                                                        : '^';
    if (op != '^') {
        const std::vector<std::size_t> stellen = SymbTrennstellen(term, s.stop, op);
        Tdterm d = ZuDterm(term.substr(0, stellen[0]), variable);
        for (std::size_t i = 0; i < stellen.size() && Fehler == 0; ++i) {
            const std::size_t ende = i + 1 < stellen.size() ? stellen[i + 1] : term.size();
            const Tdterm r = ZuDterm(term.substr(stellen[i] + 1, ende - stellen[i] - 1), variable);
            switch (op) {
                case '+':
                    d = DtermPlus(d, r);
                    break;
                case '-':
                    d = DtermMinus(d, r);
                    break;
                case '*':
                    d = DtermMal(d, r);
                    break;
                default:
                    d = DtermDurch(d, r);
                    break;
            }
        }
        return Fehler == 0 ? d : Tdterm{};
    }
    // c*b^e: only the last factor of the base is raised
    std::string_view koeff, basis;
    Zerlegung(term.substr(0, s.hoch), koeff, basis);
    if (Fehler > 0) return {};
    const std::string k(koeff), b(basis);  // the views may point at static texts
    Tdterm c = ZuDterm(k, variable);
    Tdterm p = ZuDterm(b, variable);
    p = DtermHoch(p, ZuDterm(term.substr(s.hoch + 1), variable));
    return DtermMal(c, p);
}

bool TFkt::SymbVorne(std::string_view term, const TSymbScan& s, const TVariable& variable, TSymbWeg weiter,
                     Tdterm& ergebnis) {
    ergebnis = {};
    if (s.tiefe != 0) {
        Fehlerstring = s.auf == std::string_view::npos ? std::string(term) : std::string(term.substr(s.auf));
        Fehler = kKlammerfehler;
        return true;
    }
    // sign: -u, and for the derivative (-u)' = -u'
    if (term[0] == '-') {
        ergebnis = DtermSkalar((this->*weiter)(term.substr(1), variable), -1);
        return true;
    }
    if (term[0] == '+') {
        ergebnis = (this->*weiter)(term.substr(1), variable);
        return true;
    }
    // number factor: c*u, and for the derivative (c*u)' = c*u'
    std::size_t laenge = 0;
    Extended wert = 0;
    switch (SymbZahlVorne(term, s.stop, laenge, wert)) {
        case 1:
            ergebnis = DtermSkalar((this->*weiter)(term.substr(laenge), variable), wert);
            return true;
        case -1:
            Fehler = kUnvollstaendig;
            return true;
        default:
            return false;
    }
}

Tdterm TFkt::ZuDtermRest(std::string_view term, const TSymbScan& s, const TVariable& variable) {
    Tdterm vorne;
    if (SymbVorne(term, s, variable, &TFkt::ZuDterm, vorne)) return vorne;
    if (term[0] == '(') {
        if (s.zu == std::string_view::npos) {
            Fehlerstring = std::string(term);
            Fehler = kKlammerfehler;
            return {};
        }
        if (s.zu + 1 == term.size()) return ZuDterm(term.substr(1, s.zu - 1), variable);
        Tdterm l = ZuDterm(term.substr(1, s.zu - 1), variable);
        return DtermMal(l, ZuDterm(term.substr(s.zu + 1), variable));
    }
    if (term == variable.name && !variable.term.empty()) return ZuDterm(variable.term, Blindvariable);
    if (term == "x" || term == "phi") return DtermMonom(std::string(term), BruchEins, 1, KLvar);
    if (s.auf != std::string_view::npos) return SymbAufruf(term, s, variable);
    return DtermMonom(std::string(term), BruchEins, 1, KLvar);
}

// A call name(args) as a simplified atom.
Tdterm TFkt::SymbAufruf(std::string_view term, const TSymbScan& s, const TVariable& variable) {
    if (s.zu == std::string_view::npos || s.zu < s.auf) {
        Fehlerstring = std::string(term.substr(s.auf));
        Fehler = kKlammerfehler;
        return {};
    }
    if (s.zu + 1 != term.size()) {
        // sin(x)cos(x): a product needs its "*"
        Fehler = kRechenzeichenFehlt;
        return {};
    }
    const std::string_view name = term.substr(0, s.auf);
    const std::string_view args = term.substr(s.auf + 1, s.zu - s.auf - 1);

    if (name == "p") {
        TPoly q;
        if (TextZuPoly(args, q)) {
            Tdterm stelle = ZuDterm(q.stelle, variable);
            if (Unbesetzt(stelle)) return {};
            Tdterm r;
            r.Poly = q;
            r.Poly.stelle = DtermZuText(stelle, klnie);
            // the class of the printed place, so that a sum as place keeps its bracket
            r.Poly.klammer = TextKlasse(r.Poly.stelle) < KLvar ? TextKlasse(r.Poly.stelle) : KLvar;
            r.Poly.kurz = true;
            return r;
        }
    }
    if (name == "potenzreihe" || name == "pr" || name == "if" || name == "iff" || name == "integral") {
        // Copied out of a user function's body, a condition or series keeps meaning the
        // argument. (The integrand of integral has an x of its own.)
        if (!variable.term.empty() && (name == "if" || name == "iff")) {
            return DtermMonom(SymbErsetzeX(term, variable.term), BruchEins, 1, klfkt);
        }
        if (!variable.term.empty() && name != "integral") {
            // the series' bounds are read at x = 1, only its term follows the argument
            std::string rest(args);
            const std::string reihe = Abspalten(rest, ';');
            const std::string text = std::string(name) + "(" + SymbErsetzeX(reihe, variable.term) +
                                     (rest.empty() ? "" : ";" + rest) + ")";
            return DtermMonom(text, BruchEins, 1, klfkt);
        }
        return DtermMonom(std::string(term), BruchEins, 1, klfkt);
    }
    if (name == "mod") {
        std::string_view rest = args;
        std::string text = "mod(";
        bool erstes = true;
        while (!rest.empty()) {
            const std::string_view item = Abspalten(rest, ';');
            Tdterm d = ZuDterm(item, variable);
            if (Unbesetzt(d)) return {};
            if (!erstes) text += ";";
            text += DtermZuText(d, klnie);
            erstes = false;
        }
        return DtermMonom(text + ")", BruchEins, 1, klfkt);
    }
    Tdterm arg = ZuDterm(args, variable);
    if (Unbesetzt(arg)) return {};
    return DtermMonom(std::string(name) + DtermZuText(arg, klimmer), BruchEins, 1, klfkt);
}
