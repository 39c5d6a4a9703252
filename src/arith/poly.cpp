// Polynomials with exact coefficients over a place text, and their printing.

#include "arith/poly.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "arith/texte.h"
#include "arith/zahlformat.h"

namespace {

std::function<void(const std::string&)>& Meldungshaken() {
    static std::function<void(const std::string&)> haken;
    return haken;
}

void GleicheStelle(const TPoly& p, const TPoly& q) {
    if (p.stelle != q.stelle)
        throw std::logic_error("Polynome über verschiedenen Stellen: " + p.stelle + ", " + q.stelle);
}

inline bool IstNamenszeichen(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           u >= 0x80;
}

inline bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

void PolyMeldungSetzen(std::function<void(const std::string&)> haken) {
    Meldungshaken() = std::move(haken);
}

TPolyMeldungsziel::TPolyMeldungsziel(std::function<void(const std::string&)> haken)
    : vorher(std::exchange(Meldungshaken(), std::move(haken))) {}

TPolyMeldungsziel::~TPolyMeldungsziel() {
    Meldungshaken() = std::move(vorher);
}

TKlammer TextKlasse(std::string_view s) {
    if (s.empty()) return klimmer;
    int tiefe = 0;
    bool plus = false, minus = false, mal = false, durch = false, hoch = false;
    bool klammerUnten = false;               // some bracket opens at depth 0
    bool ganzGeklammert = s.front() == '(';  // the whole text is one bracket group
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '(') {
            if (tiefe == 0) {
                klammerUnten = true;
                if (i != 0) ganzGeklammert = false;
            }
            ++tiefe;
            continue;
        }
        if (c == ')') {
            --tiefe;
            if (tiefe == 0 && i + 1 != s.size()) ganzGeklammert = false;
            continue;
        }
        if (tiefe != 0) continue;
        switch (c) {
            case '+':
            case '-': {
                // A sign right after an exponent marker of a number belongs to the number (1E-5).
                if (i >= 2 && (s[i - 1] == 'e' || s[i - 1] == 'E') &&
                    (IstZiffer(s[i - 2]) || s[i - 2] == '.'))
                    break;
                if (c == '+') {
                    plus = true;
                } else {
                    minus = true;
                }
                break;
            }
            case '*':
                mal = true;
                break;
            case '/':
                durch = true;
                break;
            case '^':
                hoch = true;
                break;
            default:
                break;
        }
    }
    if (plus) return KLplus;
    if (minus) return KLminus;
    if (mal) return KLmal;
    if (durch) return KLdurch;
    if (hoch) return KLhoch;
    if (ganzGeklammert && klammerUnten) return klimmer;
    // A name or a number is an atom; anything else (a call, an implicit product such as 2x)
    // binds less tightly than a power.
    Extended w = 0;
    int pos = 0;
    if (Zahlleser(s, w, pos)) return klimmer;
    if (!klammerUnten && !IstZiffer(s.front()) && std::all_of(s.begin(), s.end(), IstNamenszeichen))
        return klimmer;
    return klfkt;
}

void PolyKuerzen(TPoly& p) {
    while (p.a.size() > 1 && p.a.back().Zahl == 0) p.a.pop_back();
    p.ista0 = p.a.size() == 1;
    p.ista1 = p.a.size() == 2 && p.a[0].Zahl == 0;
}

TPoly PolyMonom(const std::string& s, const TBruch& c, int n) {
    if (n < 0) throw std::invalid_argument("PolyMonom: negativer Grad");
    TPoly p;
    p.stelle = s;
    p.a.assign(static_cast<std::size_t>(n), BruchNull);
    p.a.push_back(c);
    p.kurz = false;
    PolyKuerzen(p);
    return p;
}

TPoly PolyKopie(const TPoly& p) {
    return p;
}

bool TextZuPoly(std::string_view text, TPoly& p) {
    std::string_view rest = text;
    TPoly erg;
    erg.stelle = std::string(Abspalten(rest, ';'));
    if (rest.empty()) return false;
    while (!rest.empty()) {
        const std::string_view item = Abspalten(rest, ';');
        TBruch b;
        int pos = 0;
        if (!TextZuBruch(item, b, pos)) return false;
        erg.a.push_back(b);
    }
    erg.kurz = true;
    erg.klammer = std::min(KLvar, TextKlasse(erg.stelle));
    // Trimmed once at the end: trimming after each coefficient would drop inner zeros.
    PolyKuerzen(erg);
    p = std::move(erg);
    return true;
}

TPoly PolyPlus(const TPoly& p, const TPoly& q) {
    GleicheStelle(p, q);
    TPoly r;
    r.stelle = p.stelle;
    r.klammer = p.klammer;
    const std::size_t n = std::max(p.a.size(), q.a.size());
    r.a.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (i < p.a.size() && i < q.a.size()) {
            r.a.push_back(Addiere(p.a[i], q.a[i]));
        } else if (i < p.a.size()) {
            r.a.push_back(p.a[i]);
        } else {
            r.a.push_back(q.a[i]);
        }
    }
    r.kurz = p.kurz || q.kurz;
    PolyKuerzen(r);
    return r;
}

TPoly PolyMal(const TPoly& p, const TPoly& q) {
    GleicheStelle(p, q);
    TPoly r;
    r.stelle = p.stelle;
    r.klammer = p.klammer;
    if (!p.a.empty() && !q.a.empty()) {
        r.a.assign(p.a.size() + q.a.size() - 1, BruchNull);
        for (std::size_t i = 0; i < p.a.size(); ++i) {
            for (std::size_t j = 0; j < q.a.size(); ++j) {
                r.a[i + j] = Addiere(r.a[i + j], Multipliziere(p.a[i], q.a[j]));
            }
        }
    }
    r.kurz = p.kurz || q.kurz;
    PolyKuerzen(r);
    return r;
}

TPoly PolyPotenz(const TPoly& p, int n) {
    if (n < 0) throw std::invalid_argument("PolyPotenz: negativer Exponent");
    if (n == 0) {
        if (p.a.size() == 1 && p.a[0].Zahl == 0) throw EMeineinvalidop("0^0");
        return PolyMonom("x", BruchEins, 0);
    }
    // The product has (degree * n + 1) coefficients; a power beyond any drawable
    // polynomial would only keep the program busy for minutes.
    const std::size_t grad = p.a.empty() ? 0 : p.a.size() - 1;
    if (grad > 0 &&
        static_cast<unsigned long long>(grad) * static_cast<unsigned long long>(n) > kMaxPolyGrad) {
        throw EMeineoverflow("Polynom zu groß");
    }
    // Square and multiply: exact coefficients come out the same as with n - 1 products.
    TPoly erg;
    bool leer = true;
    TPoly basis = p;
    unsigned int k = static_cast<unsigned int>(n);
    while (k > 0) {
        if (k & 1u) {
            erg = leer ? basis : PolyMal(erg, basis);
            leer = false;
        }
        k >>= 1;
        if (k > 0) basis = PolyMal(basis, basis);
    }
    erg.stelle = p.stelle;
    erg.klammer = p.klammer;
    erg.kurz = p.kurz;
    PolyKuerzen(erg);
    return erg;
}

TPoly PolySkalar(const TPoly& p, const TBruch& f) {
    TPoly r = p;
    for (TBruch& b : r.a) b = Multipliziere(b, f);
    PolyKuerzen(r);
    return r;
}

std::string KoeffizientZuText(const TBruch& b, bool mitVorzeichen, bool schlicht, TKlammer& klasse) {
    klasse = KLmal;
    std::string text;
    if (b.Istbruch) {
        text = IntZuText(b.Zaehler);
        if (b.Nenner != 1) {
            text += "/" + IntZuText(b.Nenner);
            klasse = KLdurch;
            if (!schlicht) text += "*";  // 1/2*x reads as a product
        }
    } else {
        text = AllgemeinFormat(b.Zahl, 9);
        // An exponent form such as 1E-8 must not meet a sum or a power unbracketed: the
        // evaluator would split at the minus of "E-" or take only the 1 as the coefficient
        // of x^2. In a sum it is bracketed with the sign outside, before a place it is
        // joined by an explicit "*". Inside p(...) it stands alone and stays as it is.
        if (text.find('E') != std::string::npos && (mitVorzeichen || !schlicht)) {
            const bool negativ = text[0] == '-';
            text = (negativ ? "-(" : "(") + text.substr(negativ ? 1 : 0) + ")";
            if (!schlicht) text += "*";
        }
    }
    if (mitVorzeichen && (text.empty() || text[0] != '-')) text = "+" + text;
    if (!schlicht) {
        if (text == "+1") {
            text = "+";
            klasse = KLvar;
        } else if (text == "-1") {
            text = "-";
            klasse = KLvar;
        }
    }
    return text;
}

std::string PolyZuText(const TPoly& p, TKlammer c) {
    // The class given with the place may claim too much; a place that is in fact a sum,
    // product or call must still get the brackets that keep the printed value.
    const TKlammer klammer = std::min(p.klammer, TextKlasse(p.stelle));
    auto braucheStelle = [&]() {
        if (p.stelle.empty()) throw std::logic_error("PolyZuText: leere Stelle");
    };

    if (p.ista1 && p.a.size() == 2 && p.a[1].Zahl == 1) {
        braucheStelle();
        if (klammer < c) return "(" + p.stelle + ")";
        return p.stelle;
    }
    if (p.a.empty()) {
        if (Meldungshaken()) Meldungshaken()("kein Poly");
        return std::string();
    }

    TKlammer stufe = klammer;
    std::string s = p.stelle;
    std::string text;
    TKlammer klasse = KLmal;

    if (p.kurz && p.a.size() > 2) {
        braucheStelle();
        text = "p(" + s;
        for (const TBruch& b : p.a) text += ";" + KoeffizientZuText(b, false, true, klasse);
        text += ")";
        stufe = klfkt;
    } else {
        // A constant alone keeps the class of its place (a quotient that cancelled to
        // constants over the sum 2x+1 prints as (2)/(1)); a fraction is a quotient.
        stufe = p.klammer;
        if (p.a[0].Zahl != 0) {
            // A constant with nothing after it needs no sign and no brackets around 1E-8.
            text = KoeffizientZuText(p.a[0], p.a.size() > 1, true, klasse);
            if (klasse == KLdurch) stufe = KLdurch;
        }
        if (p.a.size() >= 2 && p.a[1].Zahl != 0) {
            braucheStelle();
            bool gewickelt = false;
            if (klammer <= KLvar) {
                Extended w = 0;
                int pos = 0;
                Zahlleser(s, w, pos);
                if (pos != 1) {
                    s = "(" + s + ")";
                    gewickelt = true;
                }
            }
            if (klammer < KLmal) {
                s = "(" + s + ")";
                gewickelt = true;
            }
            // Brackets make the place an atom; a second summand makes the whole text a sum.
            if (!text.empty()) {
                stufe = KLplus;
            } else {
                stufe = gewickelt ? KLvar : klammer;
            }
            text = KoeffizientZuText(p.a[1], true, false, klasse) + s + text;
            stufe = std::min(stufe, klasse);
        }
        if (p.a.size() > 2 && klammer < KLhoch) s = "(" + s + ")";
        for (std::size_t i = 2; i < p.a.size(); ++i) {
            if (p.a[i].Zahl == 0) continue;
            braucheStelle();
            stufe = text.empty() ? KLhoch : KLplus;
            text = KoeffizientZuText(p.a[i], true, false, klasse) + s + "^" + std::to_string(i) + text;
            stufe = std::min(stufe, klasse);
        }
    }
    if (text.empty()) text = "0";
    if (text[0] == '+') text.erase(0, 1);
    if (!text.empty() && text[0] == '-') stufe = KLminus;
    if (stufe < c) text = "(" + text + ")";
    return text;
}

void DtermMonom(Tdterm& ziel, const std::string& text, const TBruch& c, int n, TKlammer k) {
    if (n < 0) throw std::invalid_argument("DtermMonom: negativer Grad");
    ziel.Poly.stelle = text;
    ziel.Poly.a.assign(static_cast<std::size_t>(n), BruchNull);
    ziel.Poly.a.push_back(c);
    ziel.Poly.klammer = k;
    PolyKuerzen(ziel.Poly);
}

Tdterm DtermMonom(const std::string& text, const TBruch& c, int n, TKlammer k) {
    Tdterm d;
    DtermMonom(d, text, c, n, k);
    return d;
}

std::string DtermZuText(const Tdterm& d, TKlammer c) {
    if (d.Poly.a.empty()) return std::string();
    if (d.Poly.stelle == "nix") return std::string();
    return PolyZuText(d.Poly, c);
}
