// Integrals, zeros, Taylor polynomials, tangents, lines and power series.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/fkt.h"

namespace {

struct IntegralZeile {
    std::string term;
    Extended a, b;
    Extended wert;
};

class SimpsonRows : public ::testing::TestWithParam<IntegralZeile> {};

TEST_P(SimpsonRows, IntegratesWithTheSignOfTheInterval) {
    const IntegralZeile& z = GetParam();
    TFkt f;
    EXPECT_NEAR(static_cast<double>(f.Integral(z.term, z.a, z.b, 10)), static_cast<double>(z.wert), 1e-12)
        << z.term;
}

INSTANTIATE_TEST_SUITE_P(Numerik, SimpsonRows,
                         ::testing::Values(IntegralZeile{"x^2", 0, 3, 9}, IntegralZeile{"x", 3, 0, -4.5L},
                                           IntegralZeile{"x", 0, 0, 0}, IntegralZeile{"x^3", -1, 2, 3.75L},
                                           // the pole contributes 0; the last point decides the error state
                                           IntegralZeile{"1/x", 0, 0, 0}));

TEST(Integral, FailingPointsContributeZeroAndTheLastPointLeavesItsError) {
    TFkt f;
    // the lower bound fails, the upper one does not: no error left behind
    const Extended w = f.Integral("sqrt(x)", -0.05L, 1, 10);
    EXPECT_EQ(f.Fehler, 0);
    EXPECT_GT(w, 0.6L);
    f.Integral("1/x", -1, 0, 10);
    EXPECT_EQ(f.Fehler, 2);
}

TEST(Integral, HugeIntervalsEndWithABoundedNumberOfPoints) {
    TFkt f;
    EXPECT_NEAR(static_cast<double>(f.Integral("1", 0, 1e30L, 10)), 1e30, 1e18);
    EXPECT_EQ(f.Integral("1", 0, INFINITY, 10), 0);
    EXPECT_EQ(f.Fehler, 20);
}

TEST(Integral, NestedIntegralsShareOneBudgetInsteadOfRunningForHours) {
    TFkt f;
    Extended y = 0;
    // 100000 outer points times 100000 inner points would take hours
    EXPECT_FALSE(f.Rechne("integral(integral(1;0;5000);0;5000)", y, 1.0L));
    EXPECT_EQ(f.Fehler, 20);
    // small nested integrals are unaffected: the integral of x over [0;1], integrated again
    ASSERT_TRUE(f.Rechne("integral(integral(x;0;1);0;2)", y, 1.0L));
    EXPECT_NEAR(static_cast<double>(y), 1.0, 1e-12);
}

TEST(Integral, BuiltinKeepsTheRunningVariableAndReportsFailingBounds) {
    TFkt f;
    Extended y = 0;
    ASSERT_TRUE(f.Rechne("integral(x;0;1)+x", y, 5.0L));
    EXPECT_NEAR(static_cast<double>(y), 5.5, 1e-12);
    EXPECT_FALSE(f.Rechne("integral(x;0;b)", y, 1.0L));
    EXPECT_EQ(f.Fehler, 12);
    EXPECT_EQ(f.Fehlerstring, "b");
}

TEST(Integral, SelfIntegratingFunctionEndsWithAnError) {
    TFkt f;
    f.SetFunktion("q(x)=integral(q(x);0;1)", false, 0);
    Extended y = 0;
    EXPECT_FALSE(f.Rechne("q(1)", y, 1.0L));
    EXPECT_NE(f.Fehler, 0);
    // called directly, the failure is reported, not raised
    f.SetFunktion("g(x)=g(x)+1", false, 0);
    EXPECT_EQ(f.Integral("g(x)", 0, 1, 10), 0);
    EXPECT_EQ(f.Fehler, 6);
}

TEST(IntegralTi0, TrapezoidRuleWithPowersOfTwo) {
    TFkt f;
    Extended erg = 0;
    ASSERT_TRUE(f.IntegralTi0("x^2", 0, 1, 4, erg));
    EXPECT_NEAR(static_cast<double>(erg), 1.0 / 3 + 1.0 / 1536, 1e-15);
    EXPECT_FALSE(f.IntegralTi0("1/x", 0, 1, 3, erg));
    ASSERT_TRUE(f.IntegralTi0("1", 0, 2, 200, erg));  // the halvings are bounded
    EXPECT_NEAR(static_cast<double>(erg), 2, 1e-12);
}

TEST(Nullstellen, NewtonFanFindsEachZeroOnce) {
    TFkt f;
    TWertearray n;
    f.Nullstellen("x^2-2", -5, 5, n);
    ASSERT_EQ(n.size(), 2u);
    EXPECT_EQ(n[0], Runde(8, -std::sqrt(2.0L)));
    EXPECT_EQ(n[1], Runde(8, std::sqrt(2.0L)));
    TWertearray keine;
    f.Nullstellen("x^2+1", -5, 5, keine);
    EXPECT_TRUE(keine.empty());
    TWertearray drei;
    f.Nullstellen("x^3-2x", -7, 7, drei);
    ASSERT_EQ(drei.size(), 3u);
    EXPECT_EQ(drei[1], 0);
    EXPECT_FALSE(std::signbit(drei[1]));
}

TEST(Nullstelle, FailsOnAZeroDerivativeAndOnDivergence) {
    TFkt f;
    Extended s = 0;
    EXPECT_FALSE(f.Nullstelle("x^2", "2x", s));
    s = 1;
    EXPECT_FALSE(f.Nullstelle("exp(x)", "exp(x)", s));
    s = 1;
    EXPECT_FALSE(f.Nullstelle("ln(x)", "", s));
    s = 3;
    EXPECT_TRUE(f.Nullstelle("x-1", "1", s));
    EXPECT_EQ(s, 1);
}

struct TaylorZeile {
    std::string term;
    TBruch a;
    int grad;
    std::string text;
};

class TaylorRows : public ::testing::TestWithParam<TaylorZeile> {};

TEST_P(TaylorRows, PrintsTheTaylorPolynomial) {
    const TaylorZeile& z = GetParam();
    TFkt f;
    f.DVereinfachen("x", "x");
    EXPECT_EQ(f.Taylor(z.term, z.a, z.grad), z.text) << z.term;
}

INSTANTIATE_TEST_SUITE_P(
    Numerik, TaylorRows,
    ::testing::Values(TaylorZeile{"sin(x)", BruchNull, 5, "1/120*x^5-1/6*x^3+x"},
                      TaylorZeile{"x^2", BruchEins, 5, "((x-1))^2+2(x-1)+1"},
                      TaylorZeile{"exp(x)", BruchNull, 3, "1/6*x^3+1/2*x^2+x+1"},
                      // the value at a is a float power of a fraction; the derivative stays exact
                      TaylorZeile{"x^3", Bruch(-1, 2), 1, "3/4*(x+1/2)-0.125"},
                      TaylorZeile{"x^3", Bruch(2, 1), 3, "((x-2))^3+6((x-2))^2+12(x-2)+8"},
                      // above degree 12 the division by k goes on step by step
                      TaylorZeile{"x^14", BruchNull, 14, "x^14"},
                      TaylorZeile{"ln(x)", BruchNull, 3, "Fehler bei der Berechnung"},
                      TaylorZeile{"sin(x)", BruchNull, 5000, "Fehler bei der Berechnung"}));

TEST(Taylor, HighDegreeCoefficientsStayRight) {
    TFkt f;
    f.DVereinfachen("x", "x");
    // exact up to 1/12!, which still fits
    const std::string t = f.Taylor("exp(x)", BruchNull, 12);
    EXPECT_EQ(t.substr(0, 16), "1/479001600*x^12");
    Extended y = 0;
    ASSERT_TRUE(f.Rechne(t, y, 1.0L)) << t;
    Extended summe = 0, glied = 1;
    for (int k = 0; k <= 12; ++k) {
        summe += glied;
        glied /= k + 1;
    }
    EXPECT_NEAR(static_cast<double>(y), static_cast<double>(summe), 1e-15);
    // 1/13! no longer fits and becomes a float with the right digits
    EXPECT_EQ(f.Taylor("exp(x)", BruchNull, 13).substr(0, 21), "(1.60590438E-10)*x^13");
    EXPECT_EQ(f.Taylor("x^14", BruchNull, 14), "x^14");
}

TEST(Tangente, TangentNormalAndVerticalNormal) {
    TFkt f;
    const Tdterm p = f.DVereinfachen("x^2", "x");
    EXPECT_EQ(DtermZuText(f.tangente(p, BruchEins, false), klnie), "2x-1");
    EXPECT_EQ(DtermZuText(f.tangente(p, BruchEins, true), klnie), "-1/2*x+3/2");
    const Tdterm n = f.tangente(p, BruchNull, true);
    EXPECT_EQ(n.Art, TArt::Senkrechte);
    EXPECT_EQ(DtermZuText(n, klnie), "0");
    // the term is checked first: ln at 0 reports its own error
    EXPECT_TRUE(f.tangente(f.DVereinfachen("ln(x)", "x"), BruchNull, false).Poly.a.empty());
    EXPECT_EQ(f.Fehler, 3);
}

TEST(Gerade, LineThroughAPointAndItsNormal) {
    EXPECT_EQ(DtermZuText(TFkt::gerade(2, 1, 1, false), klnie), "2x-1");
    const Tdterm s = TFkt::gerade(0, 3, 1, true);
    EXPECT_EQ(s.Art, TArt::Senkrechte);
    EXPECT_EQ(DtermZuText(s, klnie), "3");
    EXPECT_EQ(DtermZuText(TFkt::gerade(2, 0, 0, true), klnie), "-0.5x");
}

struct ReiheZeile {
    std::string term;
    Extended x;
    int fehler;
    Extended wert;
};

class PowerSeriesRows : public ::testing::TestWithParam<ReiheZeile> {};

TEST_P(PowerSeriesRows, SumsOrReportsTheError) {
    const ReiheZeile& z = GetParam();
    TFkt f;
    Extended y = 0;
    const bool ok = f.Rechne(z.term, y, z.x);
    EXPECT_EQ(f.Fehler, z.fehler) << z.term;
    EXPECT_EQ(ok, z.fehler == 0);
    if (z.fehler == 0) {
        EXPECT_NEAR(static_cast<double>(y), static_cast<double>(z.wert), 1e-7) << z.term;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Numerik, PowerSeriesRows,
    ::testing::Values(ReiheZeile{"pr(1/2^k;k;0;100;1)", 0, 0, 2},
                      ReiheZeile{"pr(x^k/fakultät(k);k;0;50;1)", 1, 0, std::exp(1.0L)},
                      ReiheZeile{"pr(k;k;1;4;1)", 0, 0, 10}, ReiheZeile{"pr(k;k;4;1;-1)", 0, 0, 10},
                      // a term that is 0 in every round and a stop never reached: bounded
                      ReiheZeile{"pr(0;k;0;inf;1)", 0, 0, 0}, ReiheZeile{"pr(1/2^k;k;1/2;100;1)", 0, 20, 0},
                      ReiheZeile{"pr(k;k;0.5;3;1)", 0, 20, 0}, ReiheZeile{"pr(1/2^k;k;0;100)", 0, 20, 0},
                      ReiheZeile{"pr(k;k;0;5;0)", 0, 20, 0},
                      // a failing bound is reported as its own error
                      ReiheZeile{"pr(k;k;0;b;1)", 0, 12, 0}, ReiheZeile{"pr(k;k;0;1/0;1)", 0, 2, 0}));

TEST(Potenzreihe, SelfSummingFunctionEndsWithAnError) {
    TFkt f;
    f.SetFunktion("q(x)=pr(q(x);k;0;3;1)", false, 0);
    Extended y = 0;
    EXPECT_FALSE(f.Rechne("q(1)", y, 1.0L));
    EXPECT_NE(f.Fehler, 0);
}

TEST(Potenzreihe, StopsAtTheNegligibleTermAndKeepsTheIndex) {
    TFkt f;
    Extended y = 0;
    ASSERT_TRUE(f.Rechne("pr(1/2^k;k;0;100;1)", y, 0.0L));
    EXPECT_LT(y, 2);
    int k = -1;
    for (std::size_t i = 0; i < f.Parameter.p.size(); ++i)
        if (f.Parameter.p[i].name == "k") k = static_cast<int>(i);
    ASSERT_GE(k, 0);
    EXPECT_EQ(f.Parameter.p[static_cast<std::size_t>(k)].wert.Zaehler, 26);
}

// The long loops ask Unterbrechung now and then (the window sets it when the user presses
// Escape) and end early with error 20; an evaluation around them ends too.
TEST(Unterbrechung, StopsIntegralZerosAndTaylor) {
    TFkt f;
    int gefragt = 0;
    int grenze = 0;
    f.Unterbrechung = [&] { return ++gefragt > grenze; };

    // 100000 points without a condition: only the loop's own questions can stop it
    grenze = 2;
    EXPECT_EQ(f.Integral("x^2", 0, 1e6L, 10), 0);
    EXPECT_EQ(f.Fehler, 20);
    EXPECT_EQ(gefragt, 3);
    gefragt = 0;
    TBruch z;
    EXPECT_FALSE(f.Rechne("integral(x^2;0;100000)+1", z, BruchNull));
    EXPECT_EQ(f.Fehler, 20);

    TWertearray alle, teil;
    grenze = 1000000;
    f.Nullstellen("sin(x)", -100, 100, alle);
    ASSERT_GT(alle.size(), 10u);
    EXPECT_EQ(f.Fehler, 0);
    gefragt = 0;
    grenze = 30;  // a few Newton rounds, then stop
    f.Nullstellen("sin(x)", -100, 100, teil);
    EXPECT_EQ(f.Fehler, 20);
    EXPECT_LT(teil.size(), alle.size());
    EXPECT_EQ(gefragt, 31) << "no question after the stop";

    gefragt = 0;
    grenze = 5;
    EXPECT_EQ(f.Taylor("sin(x)", BruchNull, 40), "Abgebrochen");
    grenze = 1000000;
    EXPECT_NE(f.Taylor("sin(x)", BruchNull, 9).find("x^9"), std::string::npos);

    // A single derivative of a quotient takes long: it is asked inside the step as well.
    gefragt = 0;
    EXPECT_NE(f.Taylor("1/(1+x^2)", BruchNull, 8), "Abgebrochen");
    const int ganz = gefragt;
    EXPECT_GT(ganz, 9 + 8) << "more than once per degree";
    gefragt = 0;
    grenze = ganz - 2;
    EXPECT_EQ(f.Taylor("1/(1+x^2)", BruchNull, 8), "Abgebrochen");
}

}  // namespace

TEST(Taylor, QuotientKeepsExactCoefficientsUpToTheTextBound) {
    TFkt f;
    EXPECT_EQ(f.Taylor("1/(1+x^2)", BruchNull, 8), "x^8-x^6+x^4-x^2+1");
}
