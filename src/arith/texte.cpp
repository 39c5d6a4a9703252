// Number reading and printing helpers, bracket-aware splitting of term texts, small helpers.

#include "arith/texte.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "arith/zahlformat.h"
#include "version.h"

namespace {

// Casting to unsigned char keeps the bytes of UTF-8 characters (0x80 and up) from counting as
// blanks; the space and every control character do count.
inline bool IstLeer(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// Strips blanks as IstLeer defines them from both ends; a text of blanks only gives an empty view
// into s.
std::string_view Getrimmt(std::string_view s) {
    std::size_t a = 0, e = s.size();
    while (a < e && IstLeer(s[a])) ++a;
    while (e > a && IstLeer(s[e - 1])) --e;
    return s.substr(a, e - a);
}

// Index of the first d at bracket depth 0, or npos.
std::size_t TrennerSuchen(std::string_view text, char d) {
    // Only round brackets change the depth, so for ";" on "f(a;b);c" the delimiter inside the call
    // is skipped and the result is 6.
    int tiefe = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == d && tiefe == 0) return i;
        if (c == '(') {
            ++tiefe;
        } else if (c == ')') {
            --tiefe;
        }
    }
    return std::string_view::npos;
}

}  // namespace

// Only spaces are skipped before the sign, and any other character, a trailing blank included,
// makes the call fail with wert untouched. The loop bound 2147483648 lets "-2147483648" through,
// while its positive form is rejected once the sign is applied.
bool TextZuInt(std::string_view text, int32_t& wert) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    bool negativ = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negativ = text[i] == '-';
        ++i;
    }
    if (i >= n) return false;
    int64_t v = 0;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        if (v > 2147483648LL) return false;
    }
    if (negativ) v = -v;
    if (v > 2147483647LL) return false;
    wert = static_cast<int32_t>(v);
    return true;
}

// wert changes only when Zahlleser accepts the text; the end position the reader reports is not
// checked here.
bool TextZuZahl(std::string_view text, Extended& wert) {
    int pos = 0;
    Extended v = 0;
    if (!Zahlleser(text, v, pos)) return false;
    wert = v;
    return true;
}

bool TextZuBool(std::string_view text, bool& wert) {
    if (text == "1") {
        wert = true;
        return true;
    }
    if (text == "0") {
        wert = false;
        return true;
    }
    return false;
}

std::string ZahlZuText(Extended x) {
    return AllgemeinFormat(x, 9);
}

std::string IntZuText(int64_t n) {
    return std::to_string(n);
}

std::string BoolZuText(bool b) {
    return b ? "1" : "0";
}

// Rounds x to n decimals by scaling with 10^n, so n may be negative: Runde(2, 3.14159) goes
// 314.159 → 314 → 3.14, and Runde(-1, 47) goes 4.7 → 5 → 50. nearbyint follows the current
// rounding mode, which by default rounds ties to even.
Extended Runde(int n, Extended x) {
    const Extended faktor = std::pow(10.0L, static_cast<Extended>(n));
    const Extended skaliert = x * faktor;
    // Beyond the float range (or with a degenerate factor) there is nothing left to round.
    if (!std::isfinite(skaliert) || faktor == 0 || !std::isfinite(faktor)) return x;
    const Extended r = std::nearbyint(skaliert) / faktor;
    return r == 0 ? 0 : r;  // no negative zero
}

// Drops every space and turns decimal commas into points, so "1 234,5" becomes "1234.5".
std::string NormiereZahltext(std::string_view text) {
    std::string erg;
    erg.reserve(text.size());
    for (char c : text) {
        if (c == ' ') continue;
        erg.push_back(c == ',' ? '.' : c);
    }
    return erg;
}

// With a delimiter, the item before it is returned untrimmed and one newline right after the
// delimiter is dropped too. Without one, the trimmed rest is returned and text is emptied, which
// ends a caller's loop on empty text.
std::string Abspalten(std::string& text, char d) {
    const std::size_t k = TrennerSuchen(text, d);
    if (k == std::string::npos) {
        std::string erg(Getrimmt(text));
        text.clear();
        return erg;
    }
    std::string erg = text.substr(0, k);
    text.erase(0, k + 1);
    if (!text.empty() && text.front() == '\n') text.erase(0, 1);
    return erg;
}

// Same rules as the string version; the returned view stays valid only while the text it points
// into lives.
std::string_view Abspalten(std::string_view& text, char d) {
    const std::size_t k = TrennerSuchen(text, d);
    if (k == std::string_view::npos) {
        const std::string_view erg = Getrimmt(text);
        text = text.substr(text.size());
        return erg;
    }
    const std::string_view erg = text.substr(0, k);
    text.remove_prefix(k + 1);
    if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
    return erg;
}

// Only a text that contains "(" and ends in ")" is split: the name is everything before the first
// "(", untrimmed, and the inside is cut at depth-0 delimiters. "plot(a;b)" gives name "plot", args
// "a" and "b" and count 2, "f()" gives count 0, and anything else is all name.
TBefehl ZerlegeBefehl(std::string_view text, char d) {
    TBefehl b;
    const std::size_t auf = text.find('(');
    if (auf != std::string_view::npos && !text.empty() && text.back() == ')') {
        b.name = std::string(text.substr(0, auf));
        std::string_view innen = text.substr(auf + 1, text.size() - auf - 2);
        while (!innen.empty()) {
            b.args.emplace_back(Abspalten(innen, d));
            ++b.count;
        }
    } else {
        b.name = std::string(text);
    }
    return b;
}

// An opening bracket at pos makes the loop run to its matching close and return the inside without
// brackets; any other character there stops the loop at once and is returned alone. For "a(b+c)d"
// and pos 1 the result is "b+c" and text becomes "ad".
std::string KlammerAusschneiden(std::string& text, std::size_t pos) {
    if (pos >= text.size()) return std::string();
    int tiefe = 0;
    bool klammer = false;
    std::size_t q = pos;
    for (std::size_t i = pos; i < text.size(); ++i) {
        q = i;
        if (text[i] == '(') {
            ++tiefe;
            klammer = true;
        } else if (text[i] == ')') {
            --tiefe;
        }
        if (tiefe == 0) break;
    }
    if (tiefe > 0) throw EMeinesyntax("Klammerfehler");
    std::string erg;
    if (klammer) {
        erg = text.substr(pos + 1, q - pos - 1);
    } else {
        erg = text.substr(pos, q - pos + 1);
    }
    text.erase(pos, q - pos + 1);
    return erg;
}

// Keeps only texts that contain x, each once, in the order first seen.
void NennerMerken(std::vector<std::string>& liste, std::string_view t) {
    if (t.find('x') == std::string_view::npos) return;
    for (const std::string& e : liste) {
        if (e == t) return;
    }
    liste.emplace_back(t);
}

// liste stays sorted ascending; x is dropped when it lies within 1e-7 of any entry met before its
// insertion point, which covers both neighbours.
void NullstelleEinfuegen(TWertearray& liste, Extended x) {
    for (auto it = liste.begin(); it != liste.end(); ++it) {
        if (std::fabs(x - *it) < 1e-7L) return;
        if (x < *it) {
            liste.insert(it, x);
            return;
        }
    }
    liste.push_back(x);
}

// Pairs beyond the shorter vector are ignored. Both means are set for any n of at least 1, and the
// sum divides by n-1: x {1,2,3} and y {2,4,6} give means 2 and 4, products 2+0+2 = 4, covariance
// 2.
Extended Kovarianz(const std::vector<Extended>& x, const std::vector<Extended>& y, Extended& xMittel,
                   Extended& yMittel) {
    const std::size_t n = std::min(x.size(), y.size());
    xMittel = 0;
    yMittel = 0;
    if (n == 0) return 0;
    for (std::size_t i = 0; i < n; ++i) {
        xMittel += x[i];
        yMittel += y[i];
    }
    xMittel /= static_cast<Extended>(n);
    yMittel /= static_cast<Extended>(n);
    // The sample covariance needs two values; a single one has no spread.
    if (n < 2) return 0;
    Extended s = 0;
    for (std::size_t i = 0; i < n; ++i) s += (x[i] - xMittel) * (y[i] - yMittel);
    return s / static_cast<Extended>(n - 1);
}

// Only the leading digit of the rounded mantissa matters: 0.2 gives 2; 150 gives 1.5 → 2 (ties to
// even) → 2; 9.7 rounds to 10 → 1; 1 gives 3. Zero, negative, NaN and infinite values give 1.
int Teilungen(Extended x) {
    if (!(x > 0) || !std::isfinite(x)) return 1;
    const Extended e = std::floor(std::log10(x));
    Extended m = x / std::pow(10.0L, e);
    // log10 may land a hair off at exact powers of ten.
    if (m >= 10) m /= 10;
    if (m < 1) m *= 10;
    const Extended d = std::nearbyint(m);
    if (d == 1) return 3;
    if (d == 2) return 2;
    return 1;
}

// Red fills the low byte, green the second and blue the third: Farbe(1, 2, 3) = 1 + 512 + 196608 =
// 197121.
uint32_t Farbe(uint8_t rot, uint8_t gruen, uint8_t blau) {
    return static_cast<uint32_t>(rot) + 256u * gruen + 65536u * blau;
}

std::string Versionstext(const std::string& s) {
    return std::to_string(TG_VERSION_MAJOR) + s + std::to_string(TG_VERSION_MINOR) + s +
           std::to_string(TG_VERSION_PATCH);
}
