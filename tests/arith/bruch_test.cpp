// Exact fractions: normalising, the float fallback on overflow, powers, the reader and printer.

#include "arith/bruch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace {

// Edge values for the fraction tests. kMin has no positive counterpart in int32_t, so negating it
// or dividing it by -1 leaves 32 bits.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Passing false gives the float form even for whole numbers, as ZahlZuBruch(false, 3) below shows.
TBruch Gleit(Extended x) {
    return ZahlZuBruch(false, x);
}

// Exact form: Istbruch is set, the reduced fields are as given, and Zahl must equal z/n computed
// in Extended, so the stored float stays in step with the fields.
void ErwarteExakt(const TBruch& b, int32_t z, int32_t n) {
    EXPECT_TRUE(b.Istbruch);
    EXPECT_EQ(b.Zaehler, z);
    EXPECT_EQ(b.Nenner, n);
    EXPECT_EQ(b.Zahl, static_cast<Extended>(z) / n);
}

// Float form: the integer fields are reset to 0/1 and the value lives only in Zahl.
void ErwarteGleit(const TBruch& b, Extended x) {
    EXPECT_FALSE(b.Istbruch);
    EXPECT_EQ(b.Zaehler, 0);
    EXPECT_EQ(b.Nenner, 1);
    EXPECT_EQ(b.Zahl, x);
}

struct NormZeile {
    int32_t z, n;
    bool exakt;
    int32_t ez, en;
    Extended wert;
};

// The sign moves to the numerator and the fraction is reduced. For example, 4/-6 becomes -2/3,
// 0/-7 becomes 0/1, and kMin/2 becomes -1073741824/1. A result that would need 2^31 takes the
// float fallback.
TEST(BruchNormalisieren, ReducesMovesSignAndFallsBackOutside32Bits) {
    const std::vector<NormZeile> zeilen = {
        {4, -6, true, -2, 3, 0},
        {0, -7, true, 0, 1, 0},
        {-4, -8, true, 1, 2, 0},
        {6, 3, true, 2, 1, 0},
        {kMin, 1, true, kMin, 1, 0},
        {kMin, 2, true, kMin / 2, 1, 0},
        {kMin, kMin, true, 1, 1, 0},
        // -2147483648 / -1 does not fit into 32 bits: the float value takes over.
        {kMin, -1, false, 0, 1, 2147483648.0L},
        // A denominator of -2^31 cannot become positive in 32 bits.
        {1, kMin, false, 0, 1, -1.0L / 2147483648.0L},
        {kMax, kMin, false, 0, 1, static_cast<Extended>(kMax) / kMin},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(std::to_string(z.z) + "/" + std::to_string(z.n));
        const TBruch b = Bruch(z.z, z.n);
        if (z.exakt) {
            ErwarteExakt(b, z.ez, z.en);
        } else {
            ErwarteGleit(b, z.wert);
        }
    }
}

// Bruch throws even for 0/0. Kuerzen checks the denominator only on exact values.
TEST(BruchNormalisieren, ZeroDenominatorIsAGeneralFailureEvenForZeroNumerator) {
    EXPECT_THROW(Bruch(5, 0), EMeineError);
    EXPECT_THROW(Bruch(0, 0), EMeineError);
    TBruch b{3, 0, true, 0};
    EXPECT_THROW(Kuerzen(b), EMeineError);
    // A float value is left alone whatever its integer fields say.
    TBruch f{3, 0, false, 1.5L};
    EXPECT_NO_THROW(Kuerzen(f));
    EXPECT_EQ(f.Zahl, 1.5L);
}

TEST(BruchNormalisieren, KonstantenSindNullUndEins) {
    ErwarteExakt(BruchNull, 0, 1);
    ErwarteExakt(BruchEins, 1, 1);
}

// Only the absolute value is compared, because these cases do not fix the sign of the result. A
// zero operand gives 0 here, not the other operand. ggT(kMin, kMin) is checked on its own because
// its absolute value 2^31 does not fit the int32_t betrag field.
TEST(Ggt, EuclidWithZeroAndExtremeValues) {
    struct Z {
        int32_t a, b, betrag;
    };
    for (const Z& z : std::vector<Z>{{12, 18, 6},
                                     {-12, 18, 6},
                                     {12, -18, 6},
                                     {0, 5, 0},
                                     {5, 0, 0},
                                     {7, 13, 1},
                                     {kMin, -1, 1},
                                     {-1, kMin, 1},
                                     {kMin, 6, 2},
                                     {kMax, kMax, kMax}}) {
        SCOPED_TRACE(std::to_string(z.a) + "," + std::to_string(z.b));
        const int64_t g = ggT(z.a, z.b);
        EXPECT_EQ(g < 0 ? -g : g, z.betrag);
    }
    EXPECT_EQ(ggT(kMin, kMin), kMin);
}

// Exact only when the magnitude is below 2^31 - 1, so ±2147483647 themselves stay float. -0
// becomes exact 0, and infinity and NaN stay float.
TEST(ZahlZuBruch, ExactOnlyForIntegersStrictlyInside32Bits) {
    ErwarteGleit(ZahlZuBruch(true, 2147483647.0L), 2147483647.0L);
    ErwarteExakt(ZahlZuBruch(true, 2147483646.0L), 2147483646, 1);
    ErwarteExakt(ZahlZuBruch(true, -2147483646.0L), -2147483646, 1);
    ErwarteGleit(ZahlZuBruch(true, -2147483647.0L), -2147483647.0L);
    ErwarteGleit(ZahlZuBruch(true, 2.5L), 2.5L);
    ErwarteGleit(ZahlZuBruch(false, 3.0L), 3.0L);
    ErwarteExakt(ZahlZuBruch(true, -0.0L), 0, 1);
    EXPECT_FALSE(ZahlZuBruch(true, std::numeric_limits<Extended>::infinity()).Istbruch);
    EXPECT_FALSE(ZahlZuBruch(true, std::numeric_limits<Extended>::quiet_NaN()).Istbruch);
}

TEST(BruchRechnen, StaysExactWhileItFits) {
    // 1/3 + 1/6 = 1/2. Skaliere multiplies by a numerator and a denominator, so (3/4)*(-2/6) =
    // -1/4.
    ErwarteExakt(Addiere(Bruch(1, 3), Bruch(1, 6)), 1, 2);
    ErwarteExakt(Addiere(Bruch(1, 3), Skaliere(Bruch(1, 3), -1, 1)), 0, 1);
    ErwarteExakt(Multipliziere(Bruch(-2, 3), Bruch(9, 4)), -3, 2);
    ErwarteExakt(Skaliere(Bruch(3, 4), -2, 6), -1, 4);
    ErwarteExakt(Kehrwert(Bruch(-3, 4)), -4, 3);
    // Intermediate products leave 32 bits but the reduced result fits: still exact.
    ErwarteExakt(Multipliziere(Bruch(kMax, 2), Bruch(2, kMax)), 1, 1);
    ErwarteExakt(Addiere(Bruch(kMax, 2), Bruch(-kMax, 2)), 0, 1);
    ErwarteExakt(Addiere(Bruch(1, kMax), Bruch(-1, kMax)), 0, 1);
}

TEST(BruchRechnen, FallsBackToTheFloatValueWhenTheResultLeaves32Bits) {
    // Results needing more than 32 bits: kMax*2 = 4294967294, kMin+kMin = -2^32, and -kMin = 2^31.
    // 1/kMax + 1/(kMax-1) needs a denominator near 4.6e18, so it is compared by relative error.
    ErwarteGleit(Multipliziere(Bruch(kMax, 1), Bruch(2, 1)), 4294967294.0L);
    ErwarteGleit(Multipliziere(Bruch(kMin, 1), Bruch(kMin, 1)), 4611686018427387904.0L);
    ErwarteGleit(Addiere(Bruch(kMin, 1), Bruch(kMin, 1)), -4294967296.0L);
    ErwarteGleit(Addiere(Bruch(kMax, 1), BruchEins), 2147483648.0L);
    ErwarteGleit(Skaliere(Bruch(kMin, 1), -1, 1), 2147483648.0L);
    ErwarteGleit(Kehrwert(Bruch(kMin, 1)), -1.0L / 2147483648.0L);
    const TBruch b = Addiere(Bruch(1, kMax), Bruch(1, kMax - 1));
    EXPECT_FALSE(b.Istbruch);
    const Extended genau = 1.0L / kMax + 1.0L / (kMax - 1);
    EXPECT_NEAR(static_cast<double>(b.Zahl / genau), 1.0, 1e-17);
}

TEST(BruchRechnen, MixedOperandsGiveFloats) {
    // One float operand is enough for the result to be a float, even when the exact operand is a
    // plain fraction.
    ErwarteGleit(Addiere(Bruch(1, 3), Gleit(0.5L)), 1.0L / 3 + 0.5L);
    ErwarteGleit(Multipliziere(Gleit(0.5L), Bruch(1, 4)), 0.125L);
    ErwarteGleit(Skaliere(Gleit(1.5L), -1, 3), -0.5L);
    ErwarteGleit(Kehrwert(Gleit(0.25L)), 4.0L);
}

TEST(BruchRechnen, FloatFaultsSurfaceAsOverflowOrFault) {
    const Extended gross = std::numeric_limits<Extended>::max();
    // Results that overflow to infinity raise EGleitUeberlauf, including the reciprocal of the
    // smallest denormal. Scaling by a zero denominator raises EGleitFehler for a float but
    // EMeineError for an exact fraction. inf + (-inf) gives NaN, which raises EGleitFehler.
    EXPECT_THROW(Addiere(Gleit(gross), Gleit(gross)), EGleitUeberlauf);
    EXPECT_THROW(Multipliziere(Gleit(gross), Gleit(2)), EGleitUeberlauf);
    EXPECT_THROW(Skaliere(Gleit(gross), 2, 1), EGleitUeberlauf);
    EXPECT_THROW(Kehrwert(Gleit(std::numeric_limits<Extended>::denorm_min())), EGleitUeberlauf);
    EXPECT_THROW(Skaliere(Gleit(1.5L), 1, 0), EGleitFehler);
    EXPECT_THROW(Skaliere(Bruch(3, 2), 1, 0), EMeineError);
    const Extended inf = std::numeric_limits<Extended>::infinity();
    EXPECT_THROW(Addiere(Gleit(inf), Gleit(-inf)), EGleitFehler);
}

TEST(BruchRechnen, ReciprocalOfZeroIsDivisionByZero) {
    // Both the exact and the float zero raise EMeinedivnull, and the message is checked as well.
    EXPECT_THROW(Kehrwert(BruchNull), EMeinedivnull);
    EXPECT_THROW(Kehrwert(Gleit(0)), EMeinedivnull);
    try {
        Kehrwert(BruchNull);
    } catch (const EMeinedivnull& e) {
        EXPECT_STREQ(e.what(), "Division durch Null");
    }
}

TEST(GleitPruefen, InfinityIsOverflowAndNaNIsAFault) {
    EXPECT_EQ(GleitPruefen(1.5L), 1.5L);
    EXPECT_THROW(GleitPruefen(std::numeric_limits<Extended>::infinity()), EGleitUeberlauf);
    EXPECT_THROW(GleitPruefen(-std::numeric_limits<Extended>::infinity()), EGleitUeberlauf);
    EXPECT_THROW(GleitPruefen(std::numeric_limits<Extended>::quiet_NaN()), EGleitFehler);
}

struct PotenzZeile {
    TBruch basis, exponent;
    bool exakt;
    Extended wert;
};

TEST(Potenz, ExactForIntegerValuedIntegerPowersElseFloat) {
    // A result is exact only for whole-number bases with non-negative whole exponents where the
    // result fits. 2^30 is exact, but 2^31 and (-2)^31 fall back to float. (1/2)^2 and 2^-1 give
    // floats even though the values are simple fractions.
    const std::vector<PotenzZeile> zeilen = {
        {Bruch(2, 1), Bruch(10, 1), true, 1024},
        {Bruch(-2, 1), Bruch(3, 1), true, -8},
        {Bruch(0, 1), Bruch(5, 1), true, 0},
        {Bruch(7, 1), Bruch(0, 1), true, 1},
        {Bruch(2, 1), Bruch(30, 1), true, 1073741824.0L},
        {Bruch(1, 1), Bruch(kMax, 1), true, 1},
        {Bruch(-1, 1), Bruch(kMax, 1), true, -1},
        {Bruch(2, 1), Bruch(-1, 1), false, 0.5L},
        {Bruch(1, 2), Bruch(2, 1), false, 0.25L},
        {Bruch(2, 1), Bruch(31, 1), false, 2147483648.0L},
        {Bruch(-2, 1), Bruch(31, 1), false, -2147483648.0L},
        {Bruch(4, 1), Bruch(1, 2), false, std::exp(std::log(4.0L) / 2)},
        {Gleit(2.0L), Gleit(0.5L), false, std::exp(std::log(2.0L) * 0.5L)},
        // exp(ln(1/2) * 2^31) underflows to zero without any integer overflow on the way.
        {Bruch(2, 1), Bruch(kMin, 1), false, 0},
    };
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        SCOPED_TRACE(i);
        const TBruch r = Potenz(zeilen[i].basis, zeilen[i].exponent);
        EXPECT_EQ(r.Istbruch, zeilen[i].exakt);
        EXPECT_EQ(r.Zahl, zeilen[i].wert);
    }
    // The float root 4^(1/2) lands within 1e-15 of 2.
    EXPECT_NEAR(static_cast<double>(Potenz(Bruch(4, 1), Bruch(1, 2)).Zahl), 2.0, 1e-15);
    // A negative exponent inverts the base first: 8^(-1/3) = (1/8)^(1/3).
    const TBruch r = Potenz(Bruch(8, 1), Bruch(-1, 3));
    EXPECT_FALSE(r.Istbruch);
    EXPECT_NEAR(static_cast<double>(r.Zahl), 0.5, 1e-15);
}

TEST(Potenz, RootOfAPowerBeyondTheFloatRangeStillWorks) {
    // 10^99999 is beyond the float range, yet the result, close to 10^0.99999, must still come out
    // within 1e-12.
    const TBruch r = Potenz(Bruch(10, 1), Bruch(99999, 100000));
    EXPECT_FALSE(r.Istbruch);
    EXPECT_NEAR(static_cast<double>(r.Zahl), std::pow(10.0, 0.99999), 1e-12);
}

TEST(Potenz, DomainErrorsAndOverflow) {
    // A negative base with a fractional exponent is refused, as is one with any float exponent,
    // even 2.0. 0^0 is refused, 0^-1 is a division by zero, and 10^100000 overflows.
    EXPECT_THROW(Potenz(Bruch(-8, 1), Bruch(1, 3)), EMeineinvalidop);
    EXPECT_THROW(Potenz(Bruch(-2, 1), Gleit(0.5L)), EMeineinvalidop);
    EXPECT_THROW(Potenz(Bruch(-2, 1), Gleit(2.0L)), EMeineinvalidop);
    EXPECT_THROW(Potenz(BruchNull, BruchNull), EMeineinvalidop);
    EXPECT_THROW(Potenz(BruchNull, Bruch(-1, 1)), EMeinedivnull);
    EXPECT_THROW(Potenz(Bruch(10, 1), Bruch(100000, 1)), EGleitUeberlauf);
    EXPECT_THROW(Potenz(Gleit(10), Gleit(100000)), EGleitUeberlauf);
    try {
        Potenz(Bruch(-8, 1), Bruch(1, 3));
    } catch (const EMeineError& e) {
        EXPECT_STREQ(e.what(), "Wurzel aus negativer Zahl");
    }
    try {
        Potenz(BruchNull, BruchNull);
    } catch (const EMeineError& e) {
        EXPECT_STREQ(e.what(), "0^0 ist nicht definiert");
    }
}

TEST(Fakultaet, UpTo120AndAbsoluteValue) {
    // The factorial is taken of |n|. The limit is 120, and kMin is refused as an overflow.
    EXPECT_EQ(Fakultaet(0), 1);
    EXPECT_EQ(Fakultaet(1), 1);
    EXPECT_EQ(Fakultaet(5), 120);
    EXPECT_EQ(Fakultaet(-5), 120);
    EXPECT_EQ(Fakultaet(20), 2432902008176640000.0L);
    EXPECT_NEAR(static_cast<double>(Fakultaet(120)) / 6.6895029134491270575881e198, 1.0, 1e-15);
    EXPECT_THROW(Fakultaet(121), EMeineoverflow);
    EXPECT_THROW(Fakultaet(-121), EMeineoverflow);
    EXPECT_THROW(Fakultaet(kMin), EMeineoverflow);
}

struct LeseZeile {
    std::string text;
    bool ok;
    int stop;
    Extended wert;
};

// On success stop is 0. Otherwise it is the 1-based position of the first character that cannot
// continue a number, or one past the end when input runs out, as for "2e" giving 3. Leading spaces
// are skipped but trailing ones fail. A comma is not a decimal point. A lone "." or "E5" reads as
// 0.
TEST(Zahlleser, ReadsNumbersAndReportsWhereItStopped) {
    const std::vector<LeseZeile> zeilen = {
        {"12", true, 0, 12},
        {" 12", true, 0, 12},
        {"-3.25", true, 0, -3.25L},
        {"+1.5e-3", true, 0, 1.5L / 1000},
        {"1.5E15", true, 0, 1.5e15L},
        {".5", true, 0, 0.5L},
        {"5.", true, 0, 5},
        {".", true, 0, 0},
        {"E5", true, 0, 0},
        {"0.1", true, 0, 0.1L},
        {"007", true, 0, 7},
        {"-x", false, 2, 0},
        {"x", false, 1, 0},
        {"2x", false, 2, 0},
        {"2exp(x)", false, 3, 0},
        {"2e", false, 3, 0},
        {"2e+", false, 4, 0},
        {"2e-x", false, 4, 0},
        {"1.5.3", false, 4, 0},
        {"12 ", false, 3, 0},
        {"", false, 1, 0},
        {"-", false, 2, 0},
        {"  ", false, 3, 0},
        {"1,5", false, 2, 0},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE("'" + z.text + "'");
        // Both outputs are preset to values the reader must overwrite. The value is checked only
        // on success.
        Extended w = -99;
        int stop = -1;
        EXPECT_EQ(Zahlleser(z.text, w, stop), z.ok);
        EXPECT_EQ(stop, z.stop);
        if (z.ok) {
            EXPECT_EQ(w, z.wert);
        }
    }
}

TEST(Zahlleser, LongMantissasAndExtremeExponents) {
    Extended w = 0;
    int stop = 0;
    // Very long mantissas must hold a relative error of 1e-17. An exponent too large to represent
    // still succeeds and gives infinity, and one too small to represent gives 0. 1E-4940 must stay
    // above 0.
    ASSERT_TRUE(Zahlleser("123456789012345678901234", w, stop));
    EXPECT_NEAR(static_cast<double>(w / 1.23456789012345678901234e23L), 1.0, 1e-17);
    ASSERT_TRUE(Zahlleser("0.000000000000000000000000000001234", w, stop));
    EXPECT_NEAR(static_cast<double>(w / 1.234e-30L), 1.0, 1e-17);
    ASSERT_TRUE(Zahlleser("1E400", w, stop));
    EXPECT_NEAR(static_cast<double>(w / 1e400L), 1.0, 1e-17);
    ASSERT_TRUE(Zahlleser("1E99999999999999999999", w, stop));
    EXPECT_TRUE(std::isinf(w));
    ASSERT_TRUE(Zahlleser("1E-99999999999999999999", w, stop));
    EXPECT_EQ(w, 0);
    ASSERT_TRUE(Zahlleser("1E-4940", w, stop));
    EXPECT_GT(w, 0);
}

struct TextBruchZeile {
    std::string text;
    bool ok;
    bool exakt;
    Extended wert;
    int fehlerpos;
};

TEST(TextZuBruch, ReadsFractionsAndDecimalsAndLocatesFaults) {
    // "3/" reads as 3. A decimal on either side gives a float. 2147483648 is too large for 32 bits
    // and becomes a float. A fault position is 1-based: "12a" fails at 3, "1/2/3" at the second
    // slash, and "/3" at its start. Parentheses are not accepted.
    const std::vector<TextBruchZeile> zeilen = {
        {"3/4", true, true, 0.75L, 0},   {"-3/4", true, true, -0.75L, 0},
        {"6/3", true, true, 2, 0},       {"3/", true, true, 3, 0},
        {"7", true, true, 7, 0},         {"0.75", true, false, 0.75L, 0},
        {"1.5/3", true, false, 0.5L, 0}, {"2147483648", true, false, 2147483648.0L, 0},
        {"12a", false, false, 0, 3},     {"3/x", false, false, 0, 3},
        {"1/2/3", false, false, 0, 4},   {"", false, false, 0, 1},
        {"/3", false, false, 0, 1},      {"(1/2)", false, false, 0, 1},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE("'" + z.text + "'");
        TBruch b;
        int pos = -1;
        EXPECT_EQ(TextZuBruch(z.text, b, pos), z.ok);
        EXPECT_EQ(pos, z.fehlerpos);
        if (z.ok) {
            EXPECT_EQ(b.Istbruch, z.exakt);
            EXPECT_EQ(b.Zahl, z.wert);
        }
    }
    TBruch b;
    int pos = 0;
    ASSERT_TRUE(TextZuBruch("4/-6", b, pos));
    ErwarteExakt(b, -2, 3);
}

TEST(TextZuBruch, ZeroDenominatorAndOverflowRaise) {
    TBruch b;
    int pos = 0;
    // A zero denominator and a float overflow raise exceptions instead of returning false.
    EXPECT_THROW(TextZuBruch("5/0", b, pos), EMeineError);
    EXPECT_THROW(TextZuBruch("0/0", b, pos), EMeineError);
    EXPECT_THROW(TextZuBruch("1.5/0.0", b, pos), EMeineError);
    EXPECT_THROW(TextZuBruch("1E5000", b, pos), EGleitUeberlauf);
}

TEST(BruchZuText, IntegersFractionsAndFloats) {
    // Whole numbers print without "/1", and a fraction's sign goes in front. Floats print with up
    // to nine digits after the point, or in E form as for 1E-6 and 1.5E15. -0 prints as "0".
    EXPECT_EQ(BruchZuText(Bruch(6, 3)), "2");
    EXPECT_EQ(BruchZuText(Bruch(-3, 1)), "-3");
    EXPECT_EQ(BruchZuText(Bruch(3, -4)), "-3/4");
    EXPECT_EQ(BruchZuText(Bruch(kMin, 1)), "-2147483648");
    EXPECT_EQ(BruchZuText(Gleit(1.0L / 3)), "0.333333333");
    EXPECT_EQ(BruchZuText(Gleit(1e-6L)), "1E-6");
    EXPECT_EQ(BruchZuText(Gleit(1.5e15L)), "1.5E15");
    EXPECT_EQ(BruchZuText(Gleit(-0.0L)), "0");
    EXPECT_EQ(BruchZuText(Addiere(Bruch(1, 3), Gleit(0.5L))), "0.833333333");
}

TEST(SichereFunktionen, DivisionAndLogarithmsRefuseTheirDomainGaps) {
    // LogSicher takes the value first and the base second. Base 1 is refused as a float fault,
    // while a base or value of 0 or below is an invalid operation.
    EXPECT_EQ(Dividiere(3, 4), 0.75L);
    EXPECT_THROW(Dividiere(3, 0), EMeinedivnull);
    EXPECT_EQ(LnSicher(1), 0);
    EXPECT_THROW(LnSicher(0), EMeineinvalidop);
    EXPECT_THROW(LnSicher(-1), EMeineinvalidop);
    EXPECT_THROW(LnSicher(std::numeric_limits<Extended>::quiet_NaN()), EMeineinvalidop);
    EXPECT_NEAR(static_cast<double>(LogSicher(8, 2)), 3.0, 1e-15);
    EXPECT_THROW(LogSicher(0, 2), EMeineinvalidop);
    EXPECT_THROW(LogSicher(8, -2), EMeineinvalidop);
    EXPECT_THROW(LogSicher(8, 1), EGleitFehler);
}

// The grid from -2 to 2 in steps of 1/3 has 13 points. The last argument false excludes zero, so
// 2000 draws must meet the other 12, and each denominator must divide 3.
TEST(Zufallsbruch, StaysOnTheGridAndAvoidsZeroWhenAsked) {
    std::set<Extended> gesehen;
    for (int i = 0; i < 2000; ++i) {
        const TBruch b = Zufallsbruch(-2, 2, 3, false);
        ASSERT_TRUE(b.Istbruch);
        ASSERT_NE(b.Zaehler, 0);
        ASSERT_GE(b.Zahl, -2);
        ASSERT_LE(b.Zahl, 2);
        ASSERT_EQ(3 % b.Nenner, 0);
        gesehen.insert(b.Zahl);
    }
    EXPECT_EQ(gesehen.size(), 12u);  // 13 grid points without the zero
    EXPECT_EQ(Zufallsbruch(0, 0, 1, true).Zahl, 0);
    EXPECT_EQ(Zufallsbruch(5, 5, 1, false).Zahl, 5);
    // A grid of zero alone cannot give a non-zero value: it fails instead of spinning forever.
    EXPECT_THROW(Zufallsbruch(0, 0, 4, false), EMeineError);
    // A grid denominator of 0 and min above max both raise EMeineError. The full int32_t range
    // with denominator kMax must still give a value inside it.
    EXPECT_THROW(Zufallsbruch(0, 1, 0, true), EMeineError);
    EXPECT_THROW(Zufallsbruch(2, 1, 1, true), EMeineError);
    const TBruch weit = Zufallsbruch(kMin, kMax, kMax, true);
    EXPECT_GE(weit.Zahl, kMin);
    EXPECT_LE(weit.Zahl, kMax);
}

}  // namespace
