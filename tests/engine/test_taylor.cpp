// Taylor polynomials against series known in closed form, and exact coefficients.

#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "arith/zahlformat.h"
#include "engine/fkt.h"

namespace {

// One parameter row: the term text, the expansion point a as an exact fraction, and a function
// giving the k-th series coefficient as a number from k and the value of a.
struct Reihe {
    std::string term;
    TBruch a;
    // the k-th coefficient of the series at a
    std::function<long double(int k, long double a)> koeffizient;
};

// Computes k! by multiplication. The loop starts at 2, so k of 0 or 1 gives 1; for example, k=4
// gives 1*2*3*4 = 24.
long double Fakultaet(int k) {
    long double f = 1;
    for (int j = 2; j <= k; ++j) f *= j;
    return f;
}

class ClosedFormSeries : public ::testing::TestWithParam<Reihe> {};

// The polynomial of degree 12 must agree with the partial sum of the known series at points
// around a; a single wrong coefficient shows at h = 0.3 far above the bound.
TEST_P(ClosedFormSeries, DegreeTwelveMatchesThePartialSum) {
    const Reihe& r = GetParam();
    TFkt f;
    // The text is read back through Rechne below, so the test checks its value rather than its
    // spelling.
    const std::string p = f.Taylor(r.term, r.a, 12);
    ASSERT_NE(p, "Fehler bei der Berechnung") << r.term;
    for (long double h : {-0.3L, 0.1L, 0.3L}) {
        // erwartet is the partial sum and betrag is the sum of the absolute terms, so the
        // tolerance follows the size of the terms even when they cancel.
        long double erwartet = 0, betrag = 0;
        for (int k = 0; k <= 12; ++k) {
            const long double glied = r.koeffizient(k, r.a.Zahl) * std::pow(h, k);
            erwartet += glied;
            betrag += std::fabs(glied);
        }
        long double y = 0;
        // The polynomial is written in powers of (x-a), so it is evaluated at a+h to meet the
        // series term h^k.
        ASSERT_TRUE(f.Rechne(p, y, r.a.Zahl + h)) << p;
        // inexact coefficients are printed with 9 significant digits
        EXPECT_NEAR(static_cast<double>(y), static_cast<double>(erwartet), 1e-8 * static_cast<double>(betrag))
            << r.term << " at " << BruchZuText(r.a) << ", h=" << static_cast<double>(h) << ": " << p;
    }
}

// The k-th derivative of 1/(1-x) is k!/(1-x)^(k+1), and k! cancels. At a=2 this gives
// 1/(-1)^(k+1): -1, 1, -1, and so on, as in the exact row.
long double Geometrisch(int k, long double a) {
    return 1 / std::pow(1 - a, k + 1);
}

// The sin rows use sin(a + k*pi/2), because each derivative of sin shifts it by a quarter turn.
INSTANTIATE_TEST_SUITE_P(
    Taylor, ClosedFormSeries,
    ::testing::Values(
        Reihe{"1/(1-x)", BruchNull, Geometrisch}, Reihe{"1/(1-x)", Bruch(1, 2), Geometrisch},
        Reihe{"1/(1-x)", Bruch(2, 1), Geometrisch}, Reihe{"1/(1-x)", Bruch(-3, 1), Geometrisch},
        Reihe{"1/(2-x)", BruchNull, [](int k, long double) { return std::pow(0.5L, k + 1); }},
        Reihe{"exp(x)", BruchNull, [](int k, long double) { return 1 / Fakultaet(k); }},
        Reihe{"exp(x)", Bruch(1, 1), [](int k, long double a) { return std::exp(a) / Fakultaet(k); }},
        Reihe{"exp(x)", Bruch(-1, 2), [](int k, long double a) { return std::exp(a) / Fakultaet(k); }},
        Reihe{"sin(x)", BruchNull,
              [](int k, long double a) { return std::sin(a + k * 1.5707963267948966192L) / Fakultaet(k); }},
        Reihe{"sin(x)", Bruch(1, 1),
              [](int k, long double a) { return std::sin(a + k * 1.5707963267948966192L) / Fakultaet(k); }},
        Reihe{"sin(x)", Bruch(-2, 1),
              [](int k, long double a) { return std::sin(a + k * 1.5707963267948966192L) / Fakultaet(k); }},
        Reihe{"ln(1+x)", BruchNull,
              [](int k, long double a) {
                  if (k == 0) return std::log(1 + a);
                  // For k≥1 the coefficient is ±1/(k(1+a)^k), positive for odd k. At a=1/2 and k=2
                  // it is -1/(2*2.25) = -2/9.
                  return (k % 2 == 1 ? 1 : -1) / (k * std::pow(1 + a, k));
              }},
        Reihe{"ln(1+x)", Bruch(1, 2), [](int k, long double a) {
                  if (k == 0) return std::log(1 + a);
                  return (k % 2 == 1 ? 1 : -1) / (k * std::pow(1 + a, k));
              }}));

// A row with the whole text expected from Taylor for degree grad.
struct Exakt {
    std::string term;
    TBruch a;
    int grad;
    std::string text;
};

class ExactTaylorRows : public ::testing::TestWithParam<Exakt> {};

TEST_P(ExactTaylorRows, PrintsExactCoefficients) {
    const Exakt& z = GetParam();
    TFkt f;
    // The whole string is compared, so the order from the highest power down, the ((x-a))^k
    // brackets, and exact fractions versus 9-digit decimals are all fixed by these rows.
    EXPECT_EQ(f.Taylor(z.term, z.a, z.grad), z.text);
}

// For 1/(1-x) at 1/2 the coefficients are 1/(1/2)^(k+1) = 2^(k+1), which gives 2 up to 128 at
// degree 6.
INSTANTIATE_TEST_SUITE_P(
    Taylor, ExactTaylorRows,
    ::testing::Values(
        Exakt{"1/(1-x)", Bruch(1, 2), 6,
              "128((x-1/2))^6+64((x-1/2))^5+32((x-1/2))^4+16((x-1/2))^3+8((x-1/2))^2+4(x-1/2)+2"},
        Exakt{"1/(1-x)", Bruch(2, 1), 6, "-((x-2))^6+((x-2))^5-((x-2))^4+((x-2))^3-((x-2))^2+(x-2)-1"},
        Exakt{"1/(2-x)", BruchNull, 6, "1/128*x^6+1/64*x^5+1/32*x^4+1/16*x^3+1/8*x^2+1/4*x+1/2"},
        // the derivative 3x of 1.5x^2 is exact at 1/2
        Exakt{"1.5x^2-1/4", Bruch(1, 2), 2, "3/2*((x-1/2))^2+3/2*(x-1/2)+0.125"},
        Exakt{"ln(2x+1)+5x+1/3", Bruch(1, 2), 3, "1/3*((x-1/2))^3-1/2*((x-1/2))^2+6(x-1/2)+3.52648051"}));

}  // namespace
