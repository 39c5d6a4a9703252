// Text helpers: number readers, bracket-aware splitting, rounding and small list helpers.

#include "arith/texte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "version.h"

namespace {

// Gathers every piece by calling Abspalten until the text is used up, so the loop ends only
// because each call removes at least the piece it returns. For example, "a;b(c;d);e" gives "a",
// then "b(c;d)", then "e".
std::vector<std::string> AlleStuecke(std::string text, char d) {
    std::vector<std::string> stuecke;
    while (!text.empty()) stuecke.push_back(Abspalten(text, d));
    return stuecke;
}

// The same loop on the string_view overload, so each row of the next table checks both overloads
// against a single expectation.
std::vector<std::string> AlleStueckeView(std::string_view text, char d) {
    std::vector<std::string> stuecke;
    while (!text.empty()) stuecke.emplace_back(Abspalten(text, d));
    return stuecke;
}

// One row of the split table: the input text, the delimiter and the pieces expected, in order.
struct SpaltZeile {
    std::string text;
    char d;
    std::vector<std::string> stuecke;
};

TEST(Abspalten, SplitsAtDelimitersOutsideBracketsOnBothOverloads) {
    // The rows show several rules. Only the last piece loses its surrounding blanks and line ends:
    // "  x + 1  " gives "x + 1", but " a ;b" keeps " a ". A trailing delimiter adds no empty
    // piece, while a leading one does. A delimiter inside brackets does not split. Unbalanced
    // brackets, as in "f(a;b" or "a);b", leave the whole text as one piece.
    const std::vector<SpaltZeile> zeilen = {
        {"a;b(c;d);e", ';', {"a", "b(c;d)", "e"}},
        {"  x + 1  ", ';', {"x + 1"}},
        {"a;", ';', {"a"}},
        {"", ';', {}},
        {";a", ';', {"", "a"}},
        {" a ;b", ';', {" a ", "b"}},
        {"a;\nb", ';', {"a", "b"}},
        {"f(a;b", ';', {"f(a;b"}},
        {"a);b", ';', {"a);b"}},
        {"3/4", '/', {"3", "4"}},
        {"x\t1,5\r", '\t', {"x", "1,5"}},
        {"p(x;1;2);0;1", ';', {"p(x;1;2)", "0", "1"}},
    };
    for (const auto& z : zeilen) {
        // The quotes make leading and trailing blanks visible in a failure message.
        SCOPED_TRACE("'" + z.text + "'");
        EXPECT_EQ(AlleStuecke(z.text, z.d), z.stuecke);
        EXPECT_EQ(AlleStueckeView(z.text, z.d), z.stuecke);
    }
}

// After the call, the argument holds what followed the first delimiter, untrimmed. " b(1;2) "
// keeps both of its blanks, and the bracketed delimiter is not used.
TEST(Abspalten, RestKeepsWhatFollowsTheDelimiter) {
    std::string text = "a; b(1;2) ";
    EXPECT_EQ(Abspalten(text, ';'), "a");
    EXPECT_EQ(text, " b(1;2) ");
    std::string_view v = "a; b";
    EXPECT_EQ(Abspalten(v, ';'), "a");
    EXPECT_EQ(v, " b");
}

struct BefehlZeile {
    std::string text;
    std::string name;
    std::vector<std::string> args;
};

// The name is the text before the bracket, and the arguments are split at top-level semicolons, so
// "(b;c)" stays whole. A text that is not a single call, such as "a(b)c" or "x)", becomes a name
// with no arguments. "(x)" gives an empty name.
TEST(ZerlegeBefehl, NameAndArgumentsOfACall) {
    const std::vector<BefehlZeile> zeilen = {
        {"abl(x^2;1)", "abl", {"x^2", "1"}},
        {"plot", "plot", {}},
        {"f()", "f", {}},
        {"reg(a;(b;c))", "reg", {"a", "(b;c)"}},
        {"taylor(sin(x);0;5)", "taylor", {"sin(x)", "0", "5"}},
        {"a(b)c", "a(b)c", {}},
        {"x)", "x)", {}},
        {"(x)", "", {"x"}},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.text);
        const TBefehl b = ZerlegeBefehl(z.text, ';');
        EXPECT_EQ(b.name, z.name);
        EXPECT_EQ(b.args, z.args);
        // count is a separate field, so it is checked against the number of arguments.
        EXPECT_EQ(b.count, static_cast<int32_t>(z.args.size()));
    }
}

// The position is a zero-based index. At an opening bracket, the whole group up to its matching
// bracket is removed and its inside is returned. At any other character, only that character is
// removed and returned, as in "abc" giving "b" and leaving "ac". An index past the end changes
// nothing.
TEST(KlammerAusschneiden, CutsTheGroupAndReturnsItsInside) {
    std::string t = "f(a(b)c)d";
    EXPECT_EQ(KlammerAusschneiden(t, 1), "a(b)c");
    EXPECT_EQ(t, "fd");

    t = "abc";
    EXPECT_EQ(KlammerAusschneiden(t, 1), "b");
    EXPECT_EQ(t, "ac");

    t = "x()";
    EXPECT_EQ(KlammerAusschneiden(t, 1), "");
    EXPECT_EQ(t, "x");

    t = "abc";
    EXPECT_EQ(KlammerAusschneiden(t, 3), "");
    EXPECT_EQ(t, "abc");
}

// An unclosed group throws EMeinesyntax with the message "Klammerfehler" instead of cutting to the
// end of the text.
TEST(KlammerAusschneiden, OpenBracketIsABracketError) {
    std::string t = "f(a(b)c";
    try {
        KlammerAusschneiden(t, 1);
        FAIL() << "no exception";
    } catch (const EMeinesyntax& e) {
        EXPECT_STREQ(e.what(), "Klammerfehler");
    }
    // The text must be unchanged after the throw, so nothing is cut before the error is found.
    EXPECT_EQ(t, "f(a(b)c");
}

// A leading blank and a sign are accepted. A trailing blank, a decimal point, trailing letters or
// any value outside int32_t fail.
TEST(TextZuInt, OnlyWholeTextsInside32Bits) {
    struct Z {
        std::string text;
        bool ok;
        int32_t wert;
    };
    for (const Z& z : std::vector<Z>{{"12", true, 12},
                                     {"-7", true, -7},
                                     {"+7", true, 7},
                                     {" 5", true, 5},
                                     {"2147483647", true, 2147483647},
                                     {"-2147483648", true, std::numeric_limits<int32_t>::min()},
                                     {"2147483648", false, 0},
                                     {"-2147483649", false, 0},
                                     {"99999999999999999999999", false, 0},
                                     {"", false, 0},
                                     {"-", false, 0},
                                     {"1.0", false, 0},
                                     {"12a", false, 0},
                                     {"5 ", false, 0}}) {
        SCOPED_TRACE(z.text);
        // The value 4711 marks the output, so the test can show that a failed read leaves it
        // untouched.
        int32_t w = 4711;
        EXPECT_EQ(TextZuInt(z.text, w), z.ok);
        EXPECT_EQ(w, z.ok ? z.wert : 4711);
    }
}

// The whole text must be read. "1.5E3" gives 1500, while "1.5x" fails and keeps the previous
// value. TextZuBool accepts only "1" and "0".
TEST(TextZuZahlUndBool, WholeTextMustRead) {
    Extended w = 9;
    EXPECT_TRUE(TextZuZahl("1.5E3", w));
    EXPECT_EQ(w, 1500);
    EXPECT_FALSE(TextZuZahl("1.5x", w));
    EXPECT_EQ(w, 1500);

    bool b = false;
    EXPECT_TRUE(TextZuBool("1", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(TextZuBool("0", b));
    EXPECT_FALSE(b);
    b = true;
    EXPECT_FALSE(TextZuBool("2", b));
    EXPECT_FALSE(TextZuBool("true", b));
    EXPECT_TRUE(b);
}

TEST(ZahlenAlsText, IntegersBooleansAndFloats) {
    EXPECT_EQ(IntZuText(-42), "-42");
    EXPECT_EQ(IntZuText(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(BoolZuText(true), "1");
    EXPECT_EQ(BoolZuText(false), "0");
    // One third prints with nine significant digits, and negative zero prints without a sign.
    EXPECT_EQ(ZahlZuText(1.0L / 3), "0.333333333");
    EXPECT_EQ(ZahlZuText(-0.0L), "0");
}

TEST(NormiereZahltext, CommaBecomesPointAndBlanksGo) {
    // Commas become decimal points and every blank goes, while semicolons are kept as separators.
    EXPECT_EQ(NormiereZahltext("1,5 x + 2"), "1.5x+2");
    EXPECT_EQ(NormiereZahltext("p(x; 1,5; 2)"), "p(x;1.5;2)");
    EXPECT_EQ(NormiereZahltext(""), "");
}

TEST(Runde, RoundsTiesToEvenAndNeverGivesNegativeZero) {
    struct Z {
        int n;
        Extended x, erg;
    };
    for (const Z& z : std::vector<Z>{{8, 1.414213562373L, 1.41421356L},
                                     {0, 2.5L, 2},
                                     {0, 3.5L, 4},
                                     {0, -2.5L, -2},
                                     {1, 0.25L, 0.2L},
                                     {-1, 15, 20},
                                     {-1, 25, 20},
                                     {2, 1.005L, 1.0L},
                                     {2, 1e4000L, 1e4000L}}) {
        SCOPED_TRACE(z.n);
        EXPECT_EQ(Runde(z.n, z.x), z.erg);
    }
    // A tiny negative value rounds to zero, and the sign bit is checked so the result is positive
    // zero.
    const Extended null = Runde(8, -1e-10L);
    EXPECT_EQ(null, 0);
    EXPECT_FALSE(std::signbit(null));
    // A very large n returns the value unchanged.
    EXPECT_EQ(Runde(5000, 1.5L), 1.5L);
}

// The rows show that values with leading digit 1 give 3 divisions, those with leading digit 2 give
// 2, and others give 1. The value 1.6 gives 2, so the digit is rounded before the choice. Zero and
// negative values give 1.
TEST(Teilungen, FromTheRoundedLeadingDigit) {
    struct Z {
        Extended x;
        int t;
    };
    for (const Z& z : std::vector<Z>{{0.1L, 3},
                                     {1, 3},
                                     {10, 3},
                                     {1000, 3},
                                     {1e-5L, 3},
                                     {0.2L, 2},
                                     {20, 2},
                                     {1.6L, 2},
                                     {0.5L, 1},
                                     {5, 1},
                                     {9.6L, 1},
                                     {0.3L, 1},
                                     {0, 1},
                                     {-1, 1}}) {
        SCOPED_TRACE(static_cast<double>(z.x));
        EXPECT_EQ(Teilungen(z.x), z.t);
    }
}

TEST(NullstelleEinfuegen, KeepsAscendingOrderAndSkipsNearDuplicates) {
    TWertearray l = {1, 2};
    NullstelleEinfuegen(l, 1.00000001L);
    EXPECT_EQ(l, (TWertearray{1, 2}));
    NullstelleEinfuegen(l, 1.5L);
    EXPECT_EQ(l, (TWertearray{1, 1.5L, 2}));
    NullstelleEinfuegen(l, -3);
    NullstelleEinfuegen(l, 7);
    NullstelleEinfuegen(l, 1.0000002L);
    EXPECT_EQ(l, (TWertearray{-3, 1, 1.0000002L, 1.5L, 2, 7}));
    TWertearray leer;
    NullstelleEinfuegen(leer, 0);
    EXPECT_EQ(leer, (TWertearray{0}));
}

// Only texts containing a lowercase x are stored, and each only once. "5" and "X-1" are skipped.
TEST(NennerMerken, OnlyTextsWithXAndEachOnce) {
    std::vector<std::string> l;
    NennerMerken(l, "x-1");
    NennerMerken(l, "x-1");
    NennerMerken(l, "5");
    NennerMerken(l, "X-1");
    NennerMerken(l, "sin(x)");
    EXPECT_EQ(l, (std::vector<std::string>{"x-1", "sin(x)"}));
}

// The sum of products of deviations is divided by n - 1. For {1,2,3} and {2,4,6} the means are 2
// and 4, and the products give 2 + 0 + 2 = 4, so 4 / 2 = 2. In the second case the means are both
// 2.5 and the products sum to -5, so the result is -5/3.
TEST(Kovarianz, SampleCovarianceAndMeans) {
    Extended mx = 0, my = 0;
    EXPECT_EQ(Kovarianz({1, 2, 3}, {2, 4, 6}, mx, my), 2);
    EXPECT_EQ(mx, 2);
    EXPECT_EQ(my, 4);
    EXPECT_EQ(Kovarianz({1, 2, 3, 4}, {4, 3, 2, 1}, mx, my), -5.0L / 3);
    // Fewer than two values have no sample covariance; no division by zero.
    EXPECT_EQ(Kovarianz({5}, {7}, mx, my), 0);
    EXPECT_EQ(mx, 5);
    EXPECT_EQ(my, 7);
    // With no values the result is 0 and the means are set to 0.
    EXPECT_EQ(Kovarianz({}, {}, mx, my), 0);
    EXPECT_EQ(mx, 0);
}

// Red is stored in the lowest byte and blue in the third.
TEST(Farbe, RedInTheLowByte) {
    EXPECT_EQ(Farbe(1, 2, 3), 0x030201u);
    EXPECT_EQ(Farbe(255, 255, 255), 0xFFFFFFu);
    EXPECT_EQ(Farbe(255, 0, 0), 0x0000FFu);
}

// The three version parts are joined with the given separator, and "." must reproduce
// TG_VERSION_STRING.
TEST(Versionstext, ComesFromTheBuildVersion) {
    EXPECT_EQ(Versionstext("."), TG_VERSION_STRING);
    EXPECT_EQ(Versionstext(", "), std::to_string(TG_VERSION_MAJOR) + ", " + std::to_string(TG_VERSION_MINOR) +
                                      ", " + std::to_string(TG_VERSION_PATCH));
}

}  // namespace
