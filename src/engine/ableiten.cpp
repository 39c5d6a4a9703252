// Symbolic differentiation with respect to x. The differentiator splits the text as the
// simplifier does and builds its results with the polynomial operations, so that the
// derivative of 2x^3+x comes out as 6x^2+1.

#include <string>

#include "engine/fkt.h"

namespace {

bool Unbesetzt(const Tdterm& d) {
    return d.Poly.a.empty();
}

Tdterm Konstante(const TBruch& c) {
    return DtermMonom("x", c, 0, KLvar);
}

bool IstWortzeichen(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || u >= 0x80;
}

// Puts the argument text u in place of every word x of a condition or series text, so that
// a text copied out of a user function's body keeps meaning the argument (x and 2x alike).
std::string ErsetzeX(std::string_view text, std::string_view u) {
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

}  // namespace

// ---------------------------------------------------------------------------------------
// Entry points

std::string TFkt::Ableitungsterm(std::string_view Term) {
    Fehler = 0;
    if (Term.empty()) return {};
    // A call of its own starts its own count of user-function calls; a nested call (a power
    // series inside a derivative) keeps counting.
    if (SymbTiefe == 0) Funktionenaufrufe = 0;
    std::string text;
    if (!SymbGeschuetzt([&] { text = DtermZuText(Ableiten(Term, Blindvariable), klnie); }, false)) return {};
    if (Fehler != 0) return {};
    return text;
}

Tdterm TFkt::DAbleitungsterm(const Tdterm& dTerm) {
    Fehler = 0;
    if (dTerm.Poly.a.empty()) return {};
    if (SymbTiefe == 0) Funktionenaufrufe = 0;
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
    const TSymbScan s = SymbScan(term);
    // (c)' = 0 for a number
    if (s.istZahl) return Konstante(BruchNull);

    auto ab = [&](std::string_view t) { return Ableiten(t, variable); };
    auto zu = [&](std::string_view t) { return ZuDterm(t, variable); };

    if (s.plus != std::string_view::npos) {
        // sum rule: (u+v)' = u' + v'
        Tdterm u1 = ab(term.substr(0, s.plus));
        return DtermPlus(u1, ab(term.substr(s.plus + 1)));
    }
    if (s.minus != std::string_view::npos) {
        // difference rule: (u-v)' = u' - v'
        Tdterm u1 = ab(term.substr(0, s.minus));
        return DtermMinus(u1, ab(term.substr(s.minus + 1)));
    }
    if (s.mal != std::string_view::npos) {
        // product rule: (u*v)' = u*v' + u'*v
        const std::string_view u = term.substr(0, s.mal), v = term.substr(s.mal + 1);
        Tdterm a = DtermMal(zu(u), ab(v));
        return DtermPlus(a, DtermMal(ab(u), zu(v)));
    }
    if (s.durch != std::string_view::npos) {
        // quotient rule: (u/v)' = (u'*v - u*v') / (v*v)
        const std::string_view u = term.substr(0, s.durch), v = term.substr(s.durch + 1);
        Tdterm zv = zu(v);
        Tdterm z = DtermMinus(DtermMal(ab(u), zv), DtermMal(zu(u), ab(v)));
        return DtermDurch(z, DtermMal(zv, zv));
    }
    if (s.hoch != std::string_view::npos) return AbleitenPotenz(term, s, variable);
    if (s.tiefe != 0) {
        Fehlerstring = s.auf == std::string_view::npos ? std::string(term) : std::string(term.substr(s.auf));
        Fehler = 10;
        return {};
    }
    // sign: (-u)' = -u'
    if (term[0] == '-') return DtermSkalar(ab(term.substr(1)), -1);
    if (term[0] == '+') return ab(term.substr(1));
    // constant factor: (c*u)' = c*u'
    std::size_t laenge = 0;
    Extended wert = 0;
    switch (SymbZahlVorne(term, s.stop, laenge, wert)) {
        case 1:
            return DtermSkalar(ab(term.substr(laenge)), wert);
        case -1:
            Fehler = 13;
            return {};
        default:
            break;
    }
    if (term[0] == '(') {
        if (s.zu == std::string_view::npos) {
            Fehlerstring = std::string(term);
            Fehler = 10;
            return {};
        }
        const std::string_view innen = term.substr(1, s.zu - 1);
        if (s.zu + 1 == term.size()) return ab(innen);
        // implicit product (u)(v): product rule
        const std::string_view v = term.substr(s.zu + 1);
        Tdterm a = DtermMal(zu(innen), ab(v));
        return DtermPlus(a, DtermMal(ab(innen), zu(v)));
    }
    // no x in it: a constant, (c)' = 0
    if (term.find('x') == std::string_view::npos) return Konstante(BruchNull);
    // the bound argument of a user function: (f(u))' by substitution
    if (term == variable.name && !variable.term.empty()) return Ableiten(variable.term, Blindvariable);
    // (x)' = 1
    if (term == "x") return Konstante(BruchEins);
    if (s.auf == std::string_view::npos) {
        Fehlerstring = std::string(term);
        Fehler = 12;
        return {};
    }
    if (s.zu == std::string_view::npos || s.zu < s.auf) {
        Fehlerstring = std::string(term.substr(s.auf));
        Fehler = 10;
        return {};
    }
    if (s.zu + 1 != term.size()) {
        Fehler = 14;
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
    if (e.find('x') != std::string_view::npos) {
        // logarithmic rule: (c*b^e)' = c*b^e * (c'/c + e'*ln(b) + e*b'/b)
        Tdterm zc = ZuDterm(c, variable);
        if (!Unbesetzt(zc) && zc.Poly.a.size() == 1 && zc.Poly.a[0].Zahl == 0) return Konstante(BruchNull);
        Tdterm ganz = ZuDterm(term, variable);
        Tdterm t1 = DtermDurch(Ableiten(c, variable), zc);
        Tdterm t2 = DtermMal(Ableiten(e, variable), ZuDterm("ln(" + b + ")", variable));
        Tdterm t3 = DtermDurch(DtermMal(ZuDterm(e, variable), Ableiten(b, variable)), ZuDterm(b, variable));
        return DtermMal(ganz, DtermPlus(DtermPlus(t1, t2), t3));
    }
    // power rule: (c*b^e)' = c'*b^e + c*e*b'*b^(e-1)
    Tdterm zb = ZuDterm(b, variable);
    Tdterm ze = ZuDterm(e, variable);
    Tdterm a = DtermMal(Ableiten(c, variable), DtermHoch(zb, ze));
    Tdterm f = DtermMal(DtermMal(ZuDterm(c, variable), ze), Ableiten(b, variable));
    Tdterm p = DtermHoch(zb, DtermPlus(ze, ZuDterm("-1", variable)));
    return DtermPlus(a, DtermMal(f, p));
}

Tdterm TFkt::AbleitenAufruf(std::string_view name, std::string_view u, const TVariable& variable) {
    const std::string us(u);
    auto ab = [&]() { return Ableiten(u, variable); };
    auto zu = [&](const std::string& t) { return ZuDterm(t, variable); };
    const Tdterm minusEins = Konstante(Bruch(-1, 1));

    if (name == "sin") {
        // (sin u)' = u' * cos(u)
        Tdterm d = ab();
        return DtermMal(d, zu("cos(" + us + ")"));
    }
    if (name == "cos") {
        // (cos u)' = -u' * sin(u)
        Tdterm d = DtermMal(minusEins, ab());
        return DtermMal(d, zu("sin(" + us + ")"));
    }
    if (name == "tan") {
        // (tan u)' = u' / cos(u)^2
        Tdterm d = ab();
        return DtermDurch(d, zu("(cos(" + us + "))^2"));
    }
    if (name == "cot") {
        // (cot u)' = -u' / sin(u)^2
        Tdterm d = DtermMal(minusEins, ab());
        return DtermDurch(d, zu("(sin(" + us + "))^2"));
    }
    if (name == "sinh") {
        // (sinh u)' = u' * cosh(u)
        Tdterm d = ab();
        return DtermMal(d, zu("cosh(" + us + ")"));
    }
    if (name == "cosh") {
        // (cosh u)' = u' * sinh(u)
        Tdterm d = ab();
        return DtermMal(d, zu("sinh(" + us + ")"));
    }
    if (name == "exp") {
        // (exp u)' = u' * exp(u)
        Tdterm d = ab();
        return DtermMal(d, zu("exp(" + us + ")"));
    }
    if (name == "ln") {
        // (ln u)' = u' / u
        Tdterm d = ab();
        return DtermDurch(d, zu(us));
    }
    if (name == "log" || name == "lg") {
        // (log u)' = u' / (u * ln(10))
        Tdterm d = ab();
        Tdterm n = zu(us);
        return DtermDurch(d, DtermMal(n, zu("ln(10)")));
    }
    if (name == "sqrt") {
        // (sqrt u)' = u' / (2 sqrt(u))
        Tdterm d = ab();
        return DtermDurch(d, DtermSkalar(zu("sqrt(" + us + ")"), 2));
    }
    if (name == "arcsin") {
        // (arcsin u)' = u' / sqrt(1-u^2)
        Tdterm d = ab();
        return DtermDurch(d, zu("sqrt(1-(" + us + ")^2)"));
    }
    if (name == "arccos") {
        // (arccos u)' = -u' / sqrt(1-u^2)
        Tdterm d = DtermMal(minusEins, ab());
        return DtermDurch(d, zu("sqrt(1-(" + us + ")^2)"));
    }
    if (name == "arctan") {
        // (arctan u)' = u' / (1+u^2)
        Tdterm d = ab();
        return DtermDurch(d, zu("1+(" + us + ")^2"));
    }
    if (name == "abs") {
        // (abs u)' = sign(u) * u'
        Tdterm sg = zu("sign(" + us + ")");
        return DtermMal(sg, ab());
    }
    if (name == "floor" || name == "round" || name == "sign" || name == "mod") {
        // step functions: 0 wherever they are differentiable
        return Konstante(BruchNull);
    }
    if (name == "if" || name == "iff") {
        // (if(c;u;v))' = iff(c;u';v'): a gap where the condition's sides are equal
        std::string_view rest = u;
        const std::string_view bedingung = Abspalten(rest, ';');
        const std::string_view dann = Abspalten(rest, ';');
        const std::string_view sonst = Abspalten(rest, ';');
        Tdterm d1 = Ableiten(dann, variable);
        Tdterm d2 = Ableiten(sonst, variable);
        if (Fehler > 0 || Unbesetzt(d1) || Unbesetzt(d2)) return {};
        const std::string b =
            variable.term.empty() ? std::string(bedingung) : ErsetzeX(bedingung, variable.term);
        return zu("iff(" + b + ";" + DtermZuText(d1, klnie) + ";" + DtermZuText(d2, klnie) + ")");
    }
    if (name == "integral") {
        // no derivative: a definition gap
        return zu("undef");
    }
    if (name == "p") {
        TPoly q;
        if (TextZuPoly(u, q)) {
            // (p(s;a0;a1;...))' = p(s;a1;2a2;...) * s'
            if (q.a.size() == 1) return Konstante(BruchNull);
            Tdterm stelle = ZuDterm(q.stelle, variable);
            if (Unbesetzt(stelle)) return {};
            Tdterm R;
            R.Poly.stelle = DtermZuText(stelle, klnie);
            for (std::size_t i = 1; i < q.a.size(); ++i) {
                R.Poly.a.push_back(Skaliere(q.a[i], static_cast<int32_t>(i), 1));
            }
            const TKlammer k = TextKlasse(R.Poly.stelle);
            R.Poly.klammer = k < KLvar ? k : KLvar;
            R.Poly.kurz = true;
            PolyKuerzen(R.Poly);
            return DtermMal(Ableiten(q.stelle, variable), R);
        }
    }
    if (name == "pr" || name == "potenzreihe") {
        // (pr(t;k;a;b;s))' = pr(t';k;a;b;s), term by term
        std::string rest(u);
        std::string reihe = Abspalten(rest, ';');
        if (!variable.term.empty()) reihe = ErsetzeX(reihe, variable.term);
        const std::string d = Ableitungsterm(reihe);
        if (Fehler > 0) return {};
        return zu("pr(" + d + ";" + rest + ")");
    }
    if (name == "undef") return zu("undef()");
    for (const TFunktion& f : Funktionen) {
        if (f.name != name) continue;
        // chain rule by substitution: every x of the body stands for the argument
        TVariable v = f.variablen;
        v.name = "x";
        if (variable.term.empty()) {
            v.term = us;
        } else {
            // inside another body the argument's own x is that body's argument
            Tdterm arg = ZuDterm(u, variable);
            if (Unbesetzt(arg)) return {};
            v.term = DtermZuText(arg, klnie);
        }
        if (++Funktionenaufrufe > 200) throw EMeineZirkel("Zirkuläre Definition");
        const std::string rumpf = f.term;
        return Ableiten(rumpf, v);
    }
    Fehlerstring = std::string(name);
    Fehler = 11;
    return {};
}
