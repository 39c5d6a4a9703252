// What "Position ansagen" says.
#include <gtest/gtest.h>

#include <cmath>

#include "ton/ansage.h"

namespace {

// Sprechzahl rounds to four significant digits, uses a decimal comma and drops trailing zeros, so
// 0.1+0.2 becomes "0,3" and -0 becomes "0". 123456 is still spoken as "123500", but 1234567
// switches to "mal 10 hoch".
TEST(Sprechzahl, FourSignificantDigitsWithADecimalComma) {
    const std::pair<long double, const char*> faelle[] = {
        {1.5L, "1,5"},
        {2.25L, "2,25"},
        {0, "0"},
        {-0.0L, "0"},
        {-2, "-2"},
        {3.14159265L, "3,142"},
        {1234.5L, "1235"},
        {9999.7L, "10000"},
        {123456, "123500"},
        {0.1L + 0.2L, "0,3"},
        {0.000123456L, "0,0001235"},
        {-0.99996L, "-1"},
        {1234567, "1,235 mal 10 hoch 6"},
        {0.0000123L, "1,23 mal 10 hoch minus 5"},
        {-2.5e20L, "-2,5 mal 10 hoch 20"},
        {INFINITY, "unendlich"},
        {NAN, "nicht definiert"},
    };
    // The cast to double only serves the failure message.
    for (const auto& [v, text] : faelle) EXPECT_EQ(Sprechzahl(v), text) << static_cast<double>(v);
}

TEST(PositionsAnsage, SaysXAndYAndInTraceModeTheRow) {
    EXPECT_EQ(PositionsAnsage(1.5L, 2.25L, 0), "x gleich 1,5; y gleich 2,25");
    // A third argument of 0 leaves out the function. Any other row number is appended as "Funktion
    // n".
    EXPECT_EQ(PositionsAnsage(-3, 0.5L, 2), "x gleich -3; y gleich 0,5; Funktion 2");
}

}  // namespace
