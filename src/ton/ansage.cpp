/*
 * Turns numbers into German spoken text. Sprechzahl rounds to 4 significant digits and chooses
 * plain decimals or a power of ten, Festkomma writes the digits with a comma, and PositionsAnsage
 * joins x, y and the function number.
 */
#include "ton/ansage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

std::string Festkomma(long double v, int dezimalen) {
    char puffer[96];
    std::snprintf(puffer, sizeof puffer, "%.*Lf", dezimalen, v);
    std::string text = puffer;
    const std::size_t punkt = text.find('.');
    if (punkt != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.')
            text.pop_back();
        else
            text[punkt] = ',';
    }
    if (text == "-0") text = "0";
    return text;
}

}  // namespace

std::string Sprechzahl(long double v) {
    if (std::isnan(static_cast<double>(v))) return "nicht definiert";
    if (std::isinf(static_cast<double>(v))) return v > 0 ? "unendlich" : "minus unendlich";
    if (v == 0) return "0";
    // Rounded to 4 significant digits first, so 9999,7 becomes 10000 with its own exponent.
    int exponent = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    const long double skala = std::pow(10.0L, 3 - exponent);
    const long double gerundet = std::round(v * skala) / skala;
    if (gerundet != 0) exponent = static_cast<int>(std::floor(std::log10(std::fabs(gerundet))));
    // Example: 1234567 rounds to 1235000 with exponent 6, giving "1,235 mal 10 hoch 6";
    // 0,000123456 keeps exponent -4 and 7 decimals, giving "0,0001235".
    if (exponent >= -4 && exponent < 6) return Festkomma(gerundet, std::max(0, 3 - exponent));
    const long double mantisse = gerundet / std::pow(10.0L, exponent);
    return Festkomma(mantisse, 3) + " mal 10 hoch " + (exponent < 0 ? "minus " : "") +
           std::to_string(std::abs(exponent));
}

std::string PositionsAnsage(long double x, long double y, int funktion) {
    std::string text = "x gleich " + Sprechzahl(x) + "; y gleich " + Sprechzahl(y);
    if (funktion > 0) text += "; Funktion " + std::to_string(funktion);
    return text;
}
