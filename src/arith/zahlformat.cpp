// The program's number formats. std::to_chars does the decimal rounding; it never follows the
// locale, so the decimal point stays "." whatever the desktop is set to.

#include "arith/zahlformat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Only reached for non-finite values, so anything that is not NaN is an infinity with the sign of
// x.
std::string NichtEndlich(Extended x) {
    if (std::isnan(x)) return "NAN";
    return x < 0 ? "-INF" : "INF";
}

// Pads with blanks up to breite, on the right when links is set; a longer text is never cut, and
// breite of 0 or less leaves it as it is.
std::string Aufgefuellt(std::string text, int breite, bool links) {
    if (breite > 0 && static_cast<int>(text.size()) < breite) {
        const std::string fuell(static_cast<std::size_t>(breite) - text.size(), ' ');
        text = links ? text + fuell : fuell + text;
    }
    return text;
}

}  // namespace

// Scientific output with stellen-1 decimals has exactly stellen significant digits, already
// rounded; the digits and the exponent are then laid out anew. For 123456789012 with 9 digits,
// "1.23456789e+11" gives digits 123456789 and exponent 11, which is not below 9, so the result is
// "1.23456789E11".
std::string AllgemeinFormat(Extended x, int stellen) {
    if (!std::isfinite(x)) return NichtEndlich(x);
    if (x == 0) return "0";
    // With at most 40 digits, the sign, the point and the exponent fit the 96-byte buffer.
    stellen = std::clamp(stellen, 1, 40);

    char puffer[96];
    const auto erg =
        std::to_chars(puffer, puffer + sizeof puffer, x, std::chars_format::scientific, stellen - 1);
    // puffer holds [-]d[.ddd]e(+|-)dd; take the digits and the exponent apart.
    const char* p = puffer;
    const bool negativ = *p == '-';
    if (negativ) ++p;
    std::string ziffern;
    while (p < erg.ptr && *p != 'e') {
        if (*p >= '0' && *p <= '9') ziffern.push_back(*p);
        ++p;
    }
    // The buffer is not NUL-terminated: read the exponent only up to the end of the output.
    int exponent = 0;
    if (p < erg.ptr) {
        ++p;
        const bool expNegativ = p < erg.ptr && *p == '-';
        if (p < erg.ptr && (*p == '-' || *p == '+')) ++p;
        for (; p < erg.ptr && *p >= '0' && *p <= '9'; ++p) exponent = exponent * 10 + (*p - '0');
        if (expNegativ) exponent = -exponent;
    }
    while (ziffern.size() > 1 && ziffern.back() == '0') ziffern.pop_back();
    if (ziffern == "0") return "0";

    std::string text = negativ ? "-" : "";
    // Plain or exponent form is decided on the rounded value.
    if (exponent >= -5 && exponent < stellen) {
        // For 0.000012 the exponent is -5, giving "0.", then -exponent-1 = 4 zeros, then "12".
        if (exponent < 0) {
            text += "0.";
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text += ziffern;
        } else {
            // vorne counts the places before the point: 1500 has exponent 3, so the two digits
            // "15" get two zeros; 3.14 has digits "314" and exponent 0, so it splits after one
            // digit.
            const std::size_t vorne = static_cast<std::size_t>(exponent) + 1;
            if (ziffern.size() <= vorne) {
                text += ziffern;
                text.append(vorne - ziffern.size(), '0');
            } else {
                text += ziffern.substr(0, vorne);
                text += '.';
                text += ziffern.substr(vorne);
            }
        }
    } else {
        // One digit, the rest after a point, then the exponent as a plain signed integer, as in
        // 1.5E15 or 1E-6.
        text += ziffern[0];
        if (ziffern.size() > 1) {
            text += '.';
            text += ziffern.substr(1);
        }
        text += 'E';
        text += std::to_string(exponent);
    }
    return text;
}

std::string FestFormat(Extended x, int nachkomma) {
    if (!std::isfinite(x)) return NichtEndlich(x);
    // Decimals are capped at 60; to_chars rounds in fixed notation, never switching to an
    // exponent.
    nachkomma = std::clamp(nachkomma, 0, 60);
    // The largest extended value has 4933 digits before the point.
    std::vector<char> puffer(5000 + static_cast<std::size_t>(nachkomma));
    const auto erg =
        std::to_chars(puffer.data(), puffer.data() + puffer.size(), x, std::chars_format::fixed, nachkomma);
    std::string text(puffer.data(), erg.ptr);
    // A negative value that rounds to all zeros, such as -0.001 with 2 decimals giving "-0.00",
    // loses its sign.
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) {
        text.erase(0, 1);  // no negative zero
    }
    return text;
}

// Values are taken in the order the pattern asks for them; once the list runs out, each further
// request reads 0.
std::string Format(std::string_view muster, std::initializer_list<Extended> werte) {
    const Extended* wert = werte.begin();
    auto naechster = [&]() -> Extended {
        if (wert == werte.end()) return 0;
        return *wert++;
    };
    // Widths and precisions from "*" are bounded so that a wild value cannot ask for gigabytes.
    auto ganz = [](Extended v) -> int {
        if (!std::isfinite(v)) return 0;
        return static_cast<int>(std::clamp<Extended>(std::trunc(v), -1000, 1000));
    };

    std::string text;
    std::size_t i = 0;
    const std::size_t n = muster.size();
    while (i < n) {
        const char c = muster[i];
        if (c != '%') {
            text += c;
            ++i;
            continue;
        }
        ++i;
        if (i < n && muster[i] == '%') {
            text += '%';
            ++i;
            continue;
        }
        bool links = false;
        // The flags "+", blank and "0" are accepted and skipped; only "-" has an effect.
        while (i < n && (muster[i] == '-' || muster[i] == '+' || muster[i] == ' ' || muster[i] == '0')) {
            if (muster[i] == '-') links = true;
            ++i;
        }
        int breite = 0;
        if (i < n && muster[i] == '*') {
            breite = ganz(naechster());
            ++i;
        } else {
            while (i < n && muster[i] >= '0' && muster[i] <= '9') {
                breite = std::min(breite * 10 + (muster[i] - '0'), 1000);
                ++i;
            }
        }
        // A negative width taken from "*" turns into left alignment with its absolute value.
        if (breite < 0) {
            links = true;
            breite = -breite;
        }
        int genauigkeit = -1;
        if (i < n && muster[i] == '.') {
            ++i;
            genauigkeit = 0;
            if (i < n && muster[i] == '*') {
                genauigkeit = ganz(naechster());
                ++i;
            } else {
                while (i < n && muster[i] >= '0' && muster[i] <= '9') {
                    genauigkeit = std::min(genauigkeit * 10 + (muster[i] - '0'), 1000);
                    ++i;
                }
            }
        }
        if (i >= n) break;  // a pattern cut off after "%" prints nothing more
        const char art = muster[i++];
        std::string feld;
        switch (art) {
            case 'g':
            case 'G':
            case 'e':
            case 'E':
                // Precision 0 still gives one significant digit, no precision gives nine, and the
                // e forms print the same general format as g.
                feld = AllgemeinFormat(naechster(), genauigkeit < 0 ? 9 : std::max(genauigkeit, 1));
                break;
            // "%-*.*f" with 8, 2 and 3.14159 reads width 8 and precision 2 from the list, prints
            // "3.14" and pads it on the right to eight characters.
            case 'f':
            case 'F':
                feld = FestFormat(naechster(), genauigkeit < 0 ? 2 : genauigkeit);
                break;
            case 'd':
            case 'i':
            case 'u':
                // Truncation goes toward zero: -2.7 prints as "-2".
                feld = FestFormat(std::trunc(naechster()), 0);
                break;
            default:
                // Unknown conversions are copied as written.
                feld = std::string(1, '%') + art;
                break;
        }
        text += Aufgefuellt(std::move(feld), breite, links);
    }
    return text;
}
