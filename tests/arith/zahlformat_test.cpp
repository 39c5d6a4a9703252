// The program's number formats: general format, fixed format and the printf-like patterns.

#include "arith/zahlformat.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

struct AllgemeinZeile {
    Extended x;
    int stellen;
    std::string text;
};

TEST(AllgemeinFormat, PlainOrExponentDecidedOnTheRoundedValue) {
    const std::vector<AllgemeinZeile> zeilen = {
        {1.0L / 3, 9, "0.333333333"},
        {-1.0L / 3, 9, "-0.333333333"},
        {2.0L / 3, 9, "0.666666667"},
        {100, 9, "100"},
        {-2.5L, 9, "-2.5"},
        {0.1L + 0.2L, 9, "0.3"},
        {1e-6L, 9, "1E-6"},
        {1.5e15L, 9, "1.5E15"},
        {1e100L, 9, "1E100"},
        {-1e-30L, 9, "-1E-30"},
        {0.00001L, 9, "0.00001"},
        {0.0000123L, 9, "0.0000123"},
        {0.000001234L, 9, "1.234E-6"},
        // Rounds up to 0.00001, so it is printed plainly.
        {0.0000099999999999L, 9, "0.00001"},
        {123456789, 9, "123456789"},
        {1234567890, 9, "1.23456789E9"},
        // Rounds up to ten digits before the point: exponent form.
        {999999999.7L, 9, "1E9"},
        {1.41421356237L, 9, "1.41421356"},
        {2.0L / 3, 3, "0.667"},
        {12346, 4, "1.235E4"},
        {1234, 4, "1234"},
        {1.0L / 7, 5, "0.14286"},
        {2.6L, 1, "3"},
        {0.96L, 1, "1"},
        {0.0L, 9, "0"},
        {-0.0L, 9, "0"},
        {std::numeric_limits<Extended>::max(), 9, "1.1897315E4932"},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.text);
        EXPECT_EQ(AllgemeinFormat(z.x, z.stellen), z.text);
    }
}

// Infinities and NaN are written as upper-case words.
TEST(AllgemeinFormat, NonFiniteValuesPrintAsWords) {
    EXPECT_EQ(AllgemeinFormat(std::numeric_limits<Extended>::infinity()), "INF");
    EXPECT_EQ(AllgemeinFormat(-std::numeric_limits<Extended>::infinity()), "-INF");
    EXPECT_EQ(AllgemeinFormat(std::numeric_limits<Extended>::quiet_NaN()), "NAN");
}

// n is the number of decimals. A result that rounds to zero loses its minus sign, as -0.0004 at n
// = 2 gives "0.00". Large values are written out in full rather than in exponent form.
TEST(FestFormat, FixedDecimalsWithoutNegativeZero) {
    struct Z {
        Extended x;
        int n;
        std::string text;
    };
    for (const Z& z : std::vector<Z>{{3.14159L, 2, "3.14"},
                                     {-1.5L, 1, "-1.5"},
                                     {2, 3, "2.000"},
                                     {-0.0004L, 2, "0.00"},
                                     {-0.0L, 0, "0"},
                                     {-0.4L, 0, "0"},
                                     {0.3333333333L, 7, "0.3333333"},
                                     {1e20L, 0, "100000000000000000000"},
                                     {-1.41421356L, 8, "-1.41421356"}}) {
        SCOPED_TRACE(z.text);
        EXPECT_EQ(FestFormat(z.x, z.n), z.text);
    }
    // The largest long double has 4933 digits before the point; adding the point and two decimals
    // gives a length of 4936.
    EXPECT_EQ(FestFormat(std::numeric_limits<Extended>::max(), 2).size(), 4933u + 3u);
}

struct FormatZeile {
    std::string muster;
    std::vector<Extended> werte;
    std::string text;
};

// A row with more than four values would pass only its first four.
std::string FormatAus(const std::string& muster, const std::vector<Extended>& w) {
    // Format takes an initializer list; the rows have at most four values.
    switch (w.size()) {
        case 0:
            return Format(muster, {});
        case 1:
            return Format(muster, {w[0]});
        case 2:
            return Format(muster, {w[0], w[1]});
        case 3:
            return Format(muster, {w[0], w[1], w[2]});
        default:
            return Format(muster, {w[0], w[1], w[2], w[3]});
    }
}

// %g uses the program's general format, so 1e-6 prints "1E-6" in any width. A "*" takes the width
// or the precision from the next value, and a negative width left-aligns the field. %f drops a
// minus sign when the result rounds to zero. 12.25 is exact in binary, so with one decimal it ties
// to the even "12.2". %d truncates toward zero, so -0.5 gives "0". "%%" prints a percent sign, and
// a lone trailing "%" is dropped.
TEST(Format, PatternsUseTheProgramsGeneralFormat) {
    const std::vector<FormatZeile> zeilen = {
        {"%-2.4g", {3.14159L}, "3.142"},
        {"%-2.4g|", {5}, "5 |"},
        {"%-2.4g", {1e-6L}, "1E-6"},
        {"%5.3g", {2.0L / 3}, "0.667"},
        {"%5.3g", {1.5L}, "  1.5"},
        {"%5.3g", {-0.0L}, "    0"},
        {"%1.5g*(%1.5g)^x", {2.5L, 1.00012345L}, "2.5*(1.0001)^x"},
        {"%1.5g*exp(%1.5g*x)", {2, -0.5L}, "2*exp(-0.5*x)"},
        {"%5.6g", {1e-6L}, " 1E-6"},
        {"%5.6g", {1234567}, "1.23457E6"},
        {"%-*.*g|", {8, 3, 1.0L / 7}, "0.143   |"},
        {"%*.*g", {6, 2, 1234}, " 1.2E3"},
        {"%*.*g|", {-6, 2, 1234}, "1.2E3 |"},
        {"%-*.*f|", {8, 2, 3.14159L}, "3.14    |"},
        {"%-10.4f|", {2.5L}, "2.5000    |"},
        {"%5.1f", {-0.04L}, "  0.0"},
        {"%5.1f", {12.25L}, " 12.2"},
        {"%d", {-7.9L}, "-7"},
        {"%d", {-0.5L}, "0"},
        {"%d", {1e12L}, "1000000000000"},
        {"x=%d;y=%d", {3, 4}, "x=3;y=4"},
        {"100%%", {}, "100%"},
        // Missing values count as zero rather than reading past the list.
        {"%d %d", {1}, "1 0"},
        {"%-*.*f", {}, "0"},
        // A huge width from "*" is bounded.
        {"%*.*g", {1e30L, 3, 1}, std::string(999, ' ') + "1"},
        {"ab%", {1}, "ab"},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.muster);
        EXPECT_EQ(FormatAus(z.muster, z.werte), z.text);
    }
}

}  // namespace
