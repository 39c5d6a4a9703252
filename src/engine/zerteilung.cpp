// The split decisions of term texts, shared by the text evaluator and the compiled terms.

#include "engine/zerteilung.h"

#include <chrono>
#include <ctime>

namespace termtext {

TZerteilung Zerteile(std::string_view term) {
    TZerteilung z;
    const std::size_t n = term.size();
    int stop = 1;
    // A letter other than e and E, or a bracket, cannot begin a number: the reader would stop
    // at once.
    const char erstes = term[0];
    const bool keineZahl =
        erstes == '(' || (erstes != 'e' && erstes != 'E' &&
                          ((erstes >= 'a' && erstes <= 'z') || (erstes >= 'A' && erstes <= 'Z')));
    if (!keineZahl && Zahlleser(term, z.wert, stop)) {
        z.art = TZerteilung::zahl;
        return z;
    }
    // Characters before the reader's stop are never scanned: they keep the sign and exponent of
    // a leading number (1E-5*x) out of the search.
    const std::size_t i = static_cast<std::size_t>(stop - 1);
    std::size_t o = npos, c = npos, m = npos, t = npos, d = npos, w = npos;
    std::size_t m1 = npos, t1 = npos, d1 = npos;
    int64_t tiefe = 0;
    for (std::size_t j = i; j < n; ++j) {
        switch (term[j]) {
            case '(':
                if (o == npos) o = j;
                ++tiefe;
                break;
            case ')':
                --tiefe;
                if (tiefe == 0 && c == npos) c = j;
                break;
            case '+':
                // No split right after an upper-case E: 1E+5 is a number.
                if (tiefe == 0 && (j == 0 || term[j - 1] != 'E')) {
                    z.art = TZerteilung::plus;
                    z.pos = j;
                    return z;
                }
                break;
            case '-':
                // No split right after a lower-case e: x*1e-5 is x times a number.
                if (tiefe == 0 && (j == 0 || term[j - 1] != 'e')) {
                    m = j;
                    if (m1 == npos) m1 = j;
                }
                break;
            case '*':
                if (tiefe == 0) {
                    t = j;
                    if (t1 == npos) t1 = j;
                }
                break;
            case '/':
                if (tiefe == 0) {
                    d = j;
                    if (d1 == npos) d1 = j;
                }
                break;
            case '^':
                if (tiefe == 0) w = j;
                break;
            default:
                break;
        }
    }
    if (m != npos) {
        z.art = TZerteilung::minus;
        z.pos = m;
        z.erste = m1;
    } else if (t != npos) {
        z.art = TZerteilung::mal;
        z.pos = t;
        z.erste = t1;
    } else if (d != npos) {
        z.art = TZerteilung::durch;
        z.pos = d;
        z.erste = d1;
    } else if (w != npos) {
        z.art = TZerteilung::hoch;
        z.pos = w;
    } else if (tiefe != 0) {
        z.art = TZerteilung::klammerfehler;
        z.auf = o == npos ? 0 : o;
    } else if (term[0] == '-') {
        z.art = TZerteilung::negativ;
    } else if (term[0] == '+') {
        z.art = TZerteilung::positiv;
    } else {
        // Implicit product with a leading number; a trailing e goes back to the rest, so that
        // 2exp(x) is 2*exp(x).
        std::size_t r = i;
        if (r > 0 && term[r - 1] == 'e') --r;
        if (r > 0) {
            z.pos = r;
            z.art =
                LiestGanz(term.substr(0, r), z.wert) ? TZerteilung::zahlFaktor : TZerteilung::zahlUnlesbar;
        } else if (o == 0) {
            z.pos = c;
            z.art = c == n - 1 ? TZerteilung::klammer : TZerteilung::klammerProdukt;
        } else if (o != npos) {
            z.auf = o;
            z.pos = c;
            if (c != n - 1) {
                z.art = TZerteilung::nachKlammer;
            } else {
                z.art = TZerteilung::aufruf;
                z.eingebaut = EingebautNummer(term.substr(0, o));
            }
        } else {
            z.art = TZerteilung::wort;
        }
    }
    return z;
}

// The next split position of operator op after the split position ab (at depth 0), or npos.
// Between two split positions of one operator the scan of the whole text saw nothing that
// splits first, so this walk finds the same positions.
std::size_t NaechsterSplit(std::string_view term, std::size_t ab, char op) {
    int64_t tiefe = 0;
    for (std::size_t j = ab + 1; j < term.size(); ++j) {
        const char ch = term[j];
        if (ch == '(') {
            ++tiefe;
        } else if (ch == ')') {
            --tiefe;
        } else if (ch == op && tiefe == 0 && (op != '-' || term[j - 1] != 'e')) {
            return j;
        }
    }
    return npos;
}

// Records func(args) as a denominator without building the text when it is known already.
void AufrufNennerMerken(std::vector<std::string>& liste, std::string_view func, std::string_view args) {
    if (args.find('x') == npos) return;
    const std::size_t laenge = func.size() + args.size() + 1;
    for (const std::string& e : liste) {
        if (e.size() == laenge && std::string_view(e).substr(0, func.size()) == func &&
            std::string_view(e).substr(func.size(), args.size()) == args && e.back() == ')') {
            return;
        }
    }
    std::string s;
    s.reserve(laenge);
    s.append(func).append(args).push_back(')');
    liste.push_back(std::move(s));
}

// Reads the numeric prefix of a power's base: digits with at most one point. This is the longest
// run of prefixes that each read as a number; an exponent marker ends it, because "2e" alone does
// not read.
std::size_t ZahlPraefixLaenge(std::string_view s) {
    std::size_t k = 0;
    bool punkt = false;
    while (k < s.size()) {
        const char ch = s[k];
        if (ch >= '0' && ch <= '9') {
            ++k;
        } else if (ch == '.' && !punkt) {
            punkt = true;
            ++k;
        } else {
            break;
        }
    }
    return k;
}

Extended SekundenSeitMitternacht() {
    const auto jetzt = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(jetzt);
    std::tm lokal{};
    localtime_r(&t, &lokal);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(jetzt.time_since_epoch()).count() % 1000;
    return lokal.tm_hour * 3600.0L + lokal.tm_min * 60.0L + lokal.tm_sec + ms / 1000.0L;
}

TFehler ZerlegungText(std::string_view term, std::string_view& links, std::string_view& rechts) {
    static constexpr std::string_view eins = "1";
    static constexpr std::string_view minusEins = "-1";
    if (term.empty()) throw EMeinesyntax("Fehlender Wert");
    const bool negativ = term[0] == '-';
    const std::string_view rest = negativ ? term.substr(1) : term;
    const std::string_view einsMitVorzeichen = negativ ? minusEins : eins;
    links = {};
    rechts = {};
    if (rest.empty()) return kUnvollstaendig;
    Extended wert = 0;
    if (LiestGanz(rest, wert)) {
        links = einsMitVorzeichen;
        rechts = rest;
        return kFehlerfrei;
    }
    if (rest.back() == ')') {
        int64_t tiefe = 1;
        std::size_t j = rest.size() - 1;
        while (j > 0) {
            --j;
            if (rest[j] == ')') {
                ++tiefe;
            } else if (rest[j] == '(' && --tiefe == 0) {
                break;
            }
        }
        if (tiefe != 0) return kKlammerfehler;
        links = j == 0 ? einsMitVorzeichen : term.substr(0, j + (negativ ? 1 : 0));
        rechts = rest.substr(j + 1, rest.size() - j - 2);
        return kFehlerfrei;
    }
    const std::size_t k = ZahlPraefixLaenge(rest);
    if (k > 0) {
        links = term.substr(0, k + (negativ ? 1 : 0));
        rechts = rest.substr(k);
        return kFehlerfrei;
    }
    links = einsMitVorzeichen;
    rechts = rest;
    return kFehlerfrei;
}

}  // namespace termtext
