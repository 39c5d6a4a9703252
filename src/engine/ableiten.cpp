// Symbolic differentiation by x. The differentiator splits the text as the
// simplifier does and builds its results with the polynomial operations, so that the
// derivative of 2x^3+x comes out as 6x^2+1.

#include <string>
#include <vector>

#include "engine/eingebaut.h"
#include "engine/fkt.h"

using termtext::TEingebaut;
using termtext::TVerbindung;

namespace {

bool Unbesetzt(const Tdterm& d) {
    return d.Poly.a.empty();
}

bool IstNullKonstante(const Tdterm& d) {
    return d.Poly.a.size() == 1 && d.Poly.a[0].Zahl == 0;
}

Tdterm Konstante(const TBruch& c) {
    return DtermMonom("x", c, 0, KLvar);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Entry points

std::string TFkt::Ableitungsterm(std::string_view Term) {
    Fehler = kFehlerfrei;
    if (Term.empty()) return {};
    // A call of its own starts its own count of user-function calls; a nested call (a power
    // series inside a derivative) keeps counting.
    if (SymbTiefe == 0) Funktionenaufrufe = 0;
    const TArbeitsrahmen rahmen;
    std::string text;
    if (!SymbGeschuetzt([&] { text = DtermZuText(Ableiten(Term, Blindvariable), klnie); }, false)) return {};
    if (Fehler != 0) return {};
    return text;
}

Tdterm TFkt::DAbleitungsterm(const Tdterm& dTerm) {
    Fehler = kFehlerfrei;
    if (dTerm.Poly.a.empty()) return {};
    if (SymbTiefe == 0) Funktionenaufrufe = 0;
    const TArbeitsrahmen rahmen;
    Tdterm erg;
    const bool ok = SymbGeschuetzt(
        [&] {
            const TPoly& P = dTerm.Poly;
            Tdterm R;
            if (P.a.size() == 1) {
                R = ZuDterm("0", Blindvariable);
            } else {
                // (sum a_i s^i)' = sum i*a_i s^(i-1) * s'
                R = dTerm;
                R.Poly.a.clear();
                for (std::size_t i = 1; i < P.a.size(); ++i) {
                    R.Poly.a.push_back(Skaliere(P.a[i], static_cast<int32_t>(i), 1));
                }
                PolyKuerzen(R.Poly);
            }
            erg = DtermMal(Ableiten(P.stelle, Blindvariable), R);
        },
        true);
    if (!ok || Fehler != 0) return {};
    return erg;
}

// ---------------------------------------------------------------------------------------
// The recursive differentiator

Tdterm TFkt::Ableiten(std::string_view term, const TVariable& variable) {
    // Every frame on the recursion path is kept small (the cases live in helpers), so that the
    // depth bound holds within the stack even with sanitizers.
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
    // no term at all
    if (term.empty()) return DtermMonom("nix", BruchNull, 0, KLvar);
    SymbArbeit(static_cast<int64_t>(term.size()));
    const TSymbScan s = SymbScan(term);
    // (c)' = 0 for a number
    if (s.istZahl) return Konstante(BruchNull);
    if (s.plus != std::string_view::npos || s.minus != std::string_view::npos ||
        s.mal != std::string_view::npos || s.durch != std::string_view::npos)
        return AbleitenOperator(term, s, variable);
    if (s.hoch != std::string_view::npos) return AbleitenPotenz(term, s, variable);
    return AbleitenRest(term, s, variable);
}

Tdterm TFkt::AbleitenOperator(std::string_view term, const TSymbScan& s, const TVariable& variable) {
    // A chain of the splitting operator is folded from the left, as the last-operator split
    // would nest it, without one level of recursion per operand.
    const char op = s.plus != std::string_view::npos    ? '+'
                    : s.minus != std::string_view::npos ? '-'
                    : s.mal != std::string_view::npos   ? '*'
                                                        : '/';
    if (op == '/') {
        // quotient rule: (u/v)' = (u'*v - u*v') / (v*v)
        const std::string_view u = term.substr(0, s.durch), v = term.substr(s.durch + 1);
        Tdterm zv = ZuDterm(v, variable);
        Tdterm z = DtermMal(Ableiten(u, variable), zv);
        z = DtermMinus(z, DtermMal(ZuDterm(u, variable), Ableiten(v, variable)));
        return DtermDurch(z, DtermMal(zv, zv));
    }
    const std::vector<std::size_t> stellen = SymbTrennstellen(term, s.stop, op);
    const std::string_view erstes = term.substr(0, stellen[0]);
    Tdterm d = Ableiten(erstes, variable);
    Tdterm u;  // the product so far, for the product rule
    if (op == '*') u = ZuDterm(erstes, variable);
    for (std::size_t i = 0; i < stellen.size() && Fehler == 0; ++i) {
        const std::size_t ende = i + 1 < stellen.size() ? stellen[i + 1] : term.size();
        const std::string_view v = term.substr(stellen[i] + 1, ende - stellen[i] - 1);
        if (op == '+') {
            // sum rule: (u+v)' = u' + v'
            d = DtermPlus(d, Ableiten(v, variable));
        } else if (op == '-') {
            // difference rule: (u-v)' = u' - v'
            d = DtermMinus(d, Ableiten(v, variable));
        } else {
            // product rule: (u*v)' = u*v' + u'*v
            const Tdterm zv = ZuDterm(v, variable);
            Tdterm a = DtermMal(u, Ableiten(v, variable));
            d = DtermPlus(a, DtermMal(d, zv));
            u = DtermMal(u, zv);
        }
    }
    return Fehler == 0 ? d : Tdterm{};
}

Tdterm TFkt::Produktregel(std::string_view u, std::string_view v, const TVariable& variable) {
    // product rule: (u*v)' = u*v' + u'*v
    Tdterm a = DtermMal(ZuDterm(u, variable), Ableiten(v, variable));
    return DtermPlus(a, DtermMal(Ableiten(u, variable), ZuDterm(v, variable)));
}

Tdterm TFkt::AbleitenRest(std::string_view term, const TSymbScan& s, const TVariable& variable) {
    // sign (-u)' = -u', constant factor (c*u)' = c*u'
    Tdterm vorne;
    if (SymbVorne(term, s, variable, &TFkt::Ableiten, vorne)) return vorne;
    if (term[0] == '(') {
        if (s.zu == std::string_view::npos) {
            Fehlerstring = std::string(term);
            Fehler = kKlammerfehler;
            return {};
        }
        const std::string_view innen = term.substr(1, s.zu - 1);
        if (s.zu + 1 == term.size()) return Ableiten(innen, variable);
        // implicit product (u)(v)
        return Produktregel(innen, term.substr(s.zu + 1), variable);
    }
    // no x in it: a constant, (c)' = 0
    if (term.find('x') == std::string_view::npos) return Konstante(BruchNull);
    // the bound argument of a user function: (f(u))' by substitution
    if (term == variable.name && !variable.term.empty()) return Ableiten(variable.term, Blindvariable);
    // (x)' = 1
    if (term == "x") return Konstante(BruchEins);
    if (s.auf == std::string_view::npos) {
        Fehlerstring = std::string(term);
        Fehler = kParameterUnbekannt;
        return {};
    }
    if (s.zu == std::string_view::npos || s.zu < s.auf) {
        Fehlerstring = std::string(term.substr(s.auf));
        Fehler = kKlammerfehler;
        return {};
    }
    if (s.zu + 1 != term.size()) {
        Fehler = kRechenzeichenFehlt;
        return {};
    }
    return AbleitenAufruf(term.substr(0, s.auf), term.substr(s.auf + 1, s.zu - s.auf - 1), variable);
}

Tdterm TFkt::AbleitenPotenz(std::string_view term, const TSymbScan& s, const TVariable& variable) {
    std::string_view koeff, basis;
    Zerlegung(term.substr(0, s.hoch), koeff, basis);
    if (Fehler > 0) return {};
    const std::string c(koeff), b(basis);  // the views may point at static texts
    const std::string_view e = term.substr(s.hoch + 1);
    if (e.find('x') != std::string_view::npos) return AbleitenLogarithmisch(term, c, b, e, variable);
    // power rule: (c*b^e)' = c'*b^e + c*e*b'*b^(e-1)
    Tdterm zb = ZuDterm(b, variable);
    Tdterm ze = ZuDterm(e, variable);
    Tdterm a = DtermMal(Ableiten(c, variable), DtermHoch(zb, ze));
    Tdterm f = DtermMal(DtermMal(ZuDterm(c, variable), ze), Ableiten(b, variable));
    f = DtermMal(f, DtermHoch(zb, DtermPlus(ze, ZuDterm("-1", variable))));
    return DtermPlus(a, f);
}

Tdterm TFkt::AbleitenLogarithmisch(std::string_view term, const std::string& c, const std::string& b,
                                   std::string_view e, const TVariable& variable) {
    // logarithmic rule: (c*b^e)' = c*b^e * (c'/c + e'*ln(b) + e*b'/b)
    // a zero factor or a zero base makes the power 0 wherever it is defined: (0*b^e)' = (0^e)' = 0
    Tdterm zc = ZuDterm(c, variable);
    if (IstNullKonstante(zc)) return Konstante(BruchNull);
    if (IstNullKonstante(ZuDterm(b, variable))) return Konstante(BruchNull);
    Tdterm summe = DtermDurch(Ableiten(c, variable), zc);
    summe = DtermPlus(summe, DtermMal(Ableiten(e, variable), ZuDterm("ln(" + b + ")", variable)));
    Tdterm t3 = DtermMal(ZuDterm(e, variable), Ableiten(b, variable));
    summe = DtermPlus(summe, DtermDurch(t3, ZuDterm(b, variable)));
    return DtermMal(ZuDterm(term, variable), summe);
}

Tdterm TFkt::AbleitenAufruf(std::string_view name, std::string_view u, const TVariable& variable) {
    const TEingebaut nr = termtext::EingebautNummer(name);
    const termtext::TEingebautZeile& z = termtext::Eingebaut(nr);
    switch (z.verbindung) {
        case TVerbindung::keine:
            break;
        case TVerbindung::null:
            // step functions: 0 wherever they are differentiable
            return Konstante(BruchNull);
        case TVerbindung::eigen:
            switch (nr) {
                case TEingebaut::wenn:
                case TEingebaut::wennIff:
                    // (if(c;u;v))' = iff(c;u';v'): a gap where the condition's sides are equal
                    return AbleitenWenn(u, variable);
                case TEingebaut::integral:
                    // no derivative of an integral: a definition gap
                    return ZuDterm("undef", variable);
                case TEingebaut::p: {
                    TPoly q;
                    if (TextZuPoly(u, q)) return AbleitenPolynom(q, variable);
                    break;
                }
                case TEingebaut::potenzreihe:
                    // (pr(t;k;a;b;s))' = pr(t';k;a;b;s), term by term
                    return AbleitenReihe(u, variable);
                default:
                    break;
            }
            break;
        default:
            // the chain rule with the row's outer derivative: (sin u)' = u' * cos(u)
            return AbleitenElementar(z.vorne, z.hinten, static_cast<int>(z.verbindung), u, variable);
    }
    if (name == "undef") return ZuDterm("undef()", variable);
    for (std::size_t i = 0; i < Funktionen.size(); ++i) {
        if (Funktionen[i].name == name) return AbleitenBenutzer(i, u, variable);
    }
    Fehlerstring = std::string(name);
    Fehler = kFunktionUnbekannt;
    return {};
}

Tdterm TFkt::AbleitenElementar(const char* vorne, const char* hinten, int verbindung, std::string_view u,
                               const TVariable& variable) {
    const auto art = static_cast<TVerbindung>(verbindung);
    Tdterm d = Ableiten(u, variable);
    if (art == TVerbindung::minusMal || art == TVerbindung::minusDurch) d = DtermSkalar(d, -1);
    const Tdterm t = ZuDterm(std::string(vorne) + std::string(u) + hinten, variable);
    switch (art) {
        case TVerbindung::mal:
        case TVerbindung::minusMal:
            return DtermMal(d, t);
        case TVerbindung::vorMal:
            return DtermMal(t, d);
        default:
            return DtermDurch(d, t);
    }
}

// Follows the condition evaluator's reading: a comparison at depth 0 comes first, then the
// last "not", "and", "or" at depth 0, then an outer bracket, then true/false; what is left is
// a bare term t, which compares the running variable: x<(t).
std::string TFkt::BedingungAusgeschrieben(std::string_view text) {
    if (text.empty()) return {};
    int tiefe = 0;
    std::size_t n = std::string_view::npos, a = n, r = n, zu = n;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(') {
            ++tiefe;
        } else if (c == ')') {
            if (--tiefe == 0 && zu == std::string_view::npos) zu = i;
        } else if (tiefe == 0) {
            if (c == '<' || c == '=' || c == '>') return std::string(text);
            if (text.compare(i, 3, "not") == 0) n = i;
            if (text.compare(i, 3, "and") == 0) a = i;
            if (text.compare(i, 2, "or") == 0) r = i;
        }
    }
    if (n != std::string_view::npos) {
        return std::string(text.substr(0, n + 3)) + BedingungAusgeschrieben(text.substr(n + 3));
    }
    if (a != std::string_view::npos) {
        return BedingungAusgeschrieben(text.substr(0, a)) + "and" +
               BedingungAusgeschrieben(text.substr(a + 3));
    }
    if (r != std::string_view::npos) {
        return BedingungAusgeschrieben(text.substr(0, r)) + "or" +
               BedingungAusgeschrieben(text.substr(r + 2));
    }
    if (tiefe != 0) return std::string(text);  // the evaluator reports the bracket error
    if (text.front() == '(' && zu == text.size() - 1) {
        return "(" + BedingungAusgeschrieben(text.substr(1, text.size() - 2)) + ")";
    }
    if (text == "true" || text == "false") return std::string(text);
    return "x<(" + std::string(text) + ")";
}

Tdterm TFkt::AbleitenWenn(std::string_view u, const TVariable& variable) {
    std::string_view rest = u;
    const std::string_view bedingung = Abspalten(rest, ';');
    const std::string_view dann = Abspalten(rest, ';');
    const std::string_view sonst = Abspalten(rest, ';');
    const Tdterm d1 = Ableiten(dann, variable);
    const Tdterm d2 = Ableiten(sonst, variable);
    if (Fehler > 0 || Unbesetzt(d1) || Unbesetzt(d2)) return {};
    // a condition copied out of a user function's body must keep meaning its argument
    // (a bare term t as a condition means x<t, so it is written out before x is replaced)
    const std::string b = variable.term.empty()
                              ? std::string(bedingung)
                              : SymbErsetzeX(BedingungAusgeschrieben(bedingung), variable.term);
    // the texts are in plain x now
    return ZuDterm("iff(" + b + ";" + DtermZuText(d1, klnie) + ";" + DtermZuText(d2, klnie) + ")",
                   Blindvariable);
}

Tdterm TFkt::AbleitenPolynom(const TPoly& q, const TVariable& variable) {
    // (p(s;a0;a1;...))' = p(s;a1;2a2;...) * s'
    if (q.a.size() == 1) return Konstante(BruchNull);
    const Tdterm stelle = ZuDterm(q.stelle, variable);
    if (Unbesetzt(stelle)) return {};
    Tdterm R;
    R.Poly.stelle = DtermZuText(stelle, klnie);
    for (std::size_t i = 1; i < q.a.size(); ++i) {
        R.Poly.a.push_back(Skaliere(q.a[i], static_cast<int32_t>(i), 1));
    }
    // the class of the printed place, so that a sum as place keeps its bracket
    const TKlammer k = TextKlasse(R.Poly.stelle);
    R.Poly.klammer = k < KLvar ? k : KLvar;
    R.Poly.kurz = true;
    PolyKuerzen(R.Poly);
    // the polynomial first, its place's derivative after it: p(pi*x;1;6;3)*pi
    return DtermMal(R, Ableiten(q.stelle, variable));
}

Tdterm TFkt::AbleitenReihe(std::string_view u, const TVariable& variable) {
    std::string rest(u);
    std::string reihe = Abspalten(rest, ';');
    if (!variable.term.empty()) reihe = SymbErsetzeX(reihe, variable.term);
    const std::string d = Ableitungsterm(reihe);
    if (Fehler > 0) return {};
    return ZuDterm("pr(" + d + ";" + rest + ")", Blindvariable);
}

Tdterm TFkt::AbleitenBenutzer(std::size_t nummer, std::string_view u, const TVariable& variable) {
    // chain rule by substitution: every x of the body stands for the argument
    TVariable v = Funktionen[nummer].variablen;
    v.name = "x";
    if (variable.term.empty()) {
        v.term = std::string(u);
    } else {
        // inside another body the argument's own x is that body's argument
        const Tdterm arg = ZuDterm(u, variable);
        if (Unbesetzt(arg)) return {};
        v.term = DtermZuText(arg, klnie);
    }
    if (++Funktionenaufrufe > 200) throw EMeineZirkel("Zirkuläre Definition");
    const std::string rumpf = Funktionen[nummer].term;
    return Ableiten(rumpf, v);
}
