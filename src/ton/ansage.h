#pragma once
// What "Position ansagen" says, in German: "x gleich 1,5; y gleich 2,25", with a decimal comma
// and 4 significant digits. Plain C++.

#include <string>

// A number as spoken: 4 significant digits, decimal comma, no trailing zeros; very large and
// very small numbers as "1,235 mal 10 hoch 6".
std::string Sprechzahl(long double v);

// The position of the cross-hair; `funktion` > 0 (trace mode) adds "; Funktion N".
std::string PositionsAnsage(long double x, long double y, int funktion);
