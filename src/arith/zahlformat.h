#pragma once
// The program's number formats. "g" is the general format: the given number of significant
// digits, trailing zeros dropped, plain notation from 0.00001 up to as many digits before the
// point as there are significant digits, else exponent form with "E", no "+" and no leading
// zeros (1E-6, 1.5E15). A value that prints as zero prints as "0", never "-0".

#include <initializer_list>
#include <string>
#include <string_view>

#include "arith/bruch.h"

// General format with `stellen` significant digits (9 is the program's default).
std::string AllgemeinFormat(Extended x, int stellen = 9);
// Fixed format with `nachkomma` decimals.
std::string FestFormat(Extended x, int nachkomma);

// printf-like patterns as the program quotes them: "%-2.4g", "%5.3g", "%-*.*f", "%d", ...
// Each "%" conversion (and each "*") takes the next value; "%d" prints the value truncated to
// an integer. Widths pad with blanks, "-" aligns left. "%%" prints a percent sign.
std::string Format(std::string_view muster, std::initializer_list<Extended> werte);
