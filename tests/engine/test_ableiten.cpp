// Symbolic derivatives: texts, values, errors and the chain rule through user functions.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/fkt.h"
#include "zufallsterme.h"

namespace {

// A fresh engine whose main place is x, as the term list leaves it.
struct Engine {
    // The random-terms test at the end of this file repeats this call before each term, to return
    // to this state after the previous term was simplified.
    TFkt f;
    Engine() { f.DVereinfachen("x", "x"); }
};

// For a failing row, text stays empty and is not compared; an empty fehlerstring means the error
// detail is not checked.
struct AbleitungZeile {
    std::string term;
    std::string text;  // expected text when fehler is 0
    int fehler = 0;
    std::string fehlerstring = "";
};

class DerivativeRows : public ::testing::TestWithParam<AbleitungZeile> {};

// The derivative text is compared only when no error is expected; the error number is always
// compared, so a row expecting 0 also fails if any error is set.
TEST_P(DerivativeRows, PrintsTheDerivativeOrTheError) {
    const AbleitungZeile& z = GetParam();
    Engine e;
    const std::string text = e.f.Ableitungsterm(z.term);
    EXPECT_EQ(e.f.Fehler, z.fehler) << z.term;
    if (z.fehler == 0) {
        EXPECT_EQ(text, z.text) << z.term;
    }
    if (!z.fehlerstring.empty()) {
        EXPECT_EQ(e.f.Fehlerstring, z.fehlerstring) << z.term;
    }
}

// A fresh engine knows f3 and f9 without SetFunktion; the error rows show the detail each number
// carries: 12 with the unknown word, 11 with the unknown function name, 10 with the bracket text.
INSTANTIATE_TEST_SUITE_P(
    Ableiten, DerivativeRows,
    ::testing::Values(
        AbleitungZeile{"2x^3+x", "6x^2+1"}, AbleitungZeile{"5", "0"}, AbleitungZeile{"a", "0"},
        AbleitungZeile{"x", "1"}, AbleitungZeile{"1E-5", "0"}, AbleitungZeile{"x^x", "x^x*(ln(x)+1/1)"},
        AbleitungZeile{"sin(2x)", "2cos(2x)"}, AbleitungZeile{"ln(x)", "1/x"},
        AbleitungZeile{"sqrt(x)", "1/(2sqrt(x))"}, AbleitungZeile{"if(x<0;-x;x)", "iff(x<0;-1;1)"},
        AbleitungZeile{"p(x;0;1;3;1)", "p(x;1;6;3)"}, AbleitungZeile{"p(x+1;0;0;1)", "2(x+1)"},
        AbleitungZeile{"f3(x)", "3x^2"}, AbleitungZeile{"f9(x)", "p(x;1;6;3)"},
        // the polynomial's derivative first, then its place's
        AbleitungZeile{"f9(pi*x)", "p(pi*x;1;6;3)*pi"}, AbleitungZeile{"p(a*x;0;1;3;1)", "p(a*x;1;6;3)*a"},
        AbleitungZeile{"p(a*x;0;0;1)", "2a*x*a"}, AbleitungZeile{"p(2x;0;1;3;1)", "p(2x;2;12;6)"},
        AbleitungZeile{"x*x", "2x"}, AbleitungZeile{"(x+1)(x-1)", "2x"}, AbleitungZeile{"abs(x)", "sign(x)"},
        AbleitungZeile{"floor(x)", "0"}, AbleitungZeile{"integral(x;0;1)", "undef"},
        AbleitungZeile{"x*1e-5", "0.00001"}, AbleitungZeile{"(1-1)^x", "0"}, AbleitungZeile{"0x^x", "0"},
        // errors
        AbleitungZeile{"xy", "", 12, "xy"}, AbleitungZeile{"foo(x)", "", 11, "foo"},
        AbleitungZeile{"(x+1", "", 10, "(x+1"}, AbleitungZeile{"sin(x)cos(x)", "", 14},
        AbleitungZeile{"2e-x", "", 13}, AbleitungZeile{"undef(x)", "", 13},
        AbleitungZeile{"1/(x-x)", "", 3}));

// Values of derivative texts at a point, for derivatives whose text form is not fixed.
struct AbleitungsWert {
    // The expected slopes are computed with long double library functions, so these rows are
    // compared with a tolerance and not as text.
    std::string term;
    Extended x;
    Extended wert;
};

class DerivativeValues : public ::testing::TestWithParam<AbleitungsWert> {};

// Every row gets a fresh engine with the same eight user functions; for example g(3x) with
// g(x)=x^2 is 9x^2, whose slope 18x is 36 at x=2, and h(2x) is (2x+1)^2 with slope 4(2x+1), 12 at
// x=1.
TEST_P(DerivativeValues, EvaluatesToTheKnownSlope) {
    const AbleitungsWert& z = GetParam();
    Engine e;
    e.f.SetFunktion("g(x)=x^2", false, 0);
    e.f.SetFunktion("h(x)=g(x+1)", false, 0);
    e.f.SetFunktion("w(x)=sqrt(x)", false, 0);
    e.f.SetFunktion("b(x)=if(x<0;-x;2x)", false, 0);
    e.f.SetFunktion("r(x)=pr(x^k;k;1;3;1)", false, 0);
    e.f.SetFunktion("s(x)=x*if(x<0;1;2)", false, 0);
    e.f.SetFunktion("c(x)=if(3;x;2x)", false, 0);
    // In d the bare 1 works as argument<1: at x=0.75 the argument 1.5 fails it, so the slope is
    // that of 2x, namely 2; at x=0.25 the argument 0.5 passes and the slope of (2x)^2 is 8x=2.
    e.f.SetFunktion("d(x)=if((x>-1)and(1);x^2;x)", false, 0);
    const std::string text = e.f.Ableitungsterm(z.term);
    ASSERT_EQ(e.f.Fehler, 0) << z.term;
    Extended y = 0;
    ASSERT_TRUE(e.f.Rechne(text, y, z.x)) << z.term << " -> " << text;
    EXPECT_NEAR(static_cast<double>(y), static_cast<double>(z.wert), 1e-12) << z.term << " -> " << text;
}

INSTANTIATE_TEST_SUITE_P(
    Ableiten, DerivativeValues,
    ::testing::Values(AbleitungsWert{"x^x", 2, 4 * (std::log(2.0L) + 1)},
                      AbleitungsWert{"cot(x)", 1, -1 / (std::sin(1.0L) * std::sin(1.0L))},
                      AbleitungsWert{"tan(x)", 1, 1 / (std::cos(1.0L) * std::cos(1.0L))},
                      AbleitungsWert{"arcsin(x/2)", 1, 0.5L / std::sqrt(0.75L)},
                      AbleitungsWert{"log(x)", 10, 1 / (10 * std::log(10.0L))},
                      // chain rule by substitution through user functions
                      AbleitungsWert{"g(3x)", 2, 36}, AbleitungsWert{"h(2x)", 1, 12},
                      AbleitungsWert{"w(3x)", 3, 3 / (2 * std::sqrt(9.0L))},
                      AbleitungsWert{"2^x", 3, 8 * std::log(2.0L)},
                      // a condition or a series copied out of a body keeps meaning the argument
                      AbleitungsWert{"b(x-1)", 0.5L, -1}, AbleitungsWert{"b(x-1)", 1.5L, 2},
                      AbleitungsWert{"r(2x)", 0.5L, 2 * (1 + 2 + 3)}, AbleitungsWert{"s(x-1)", 0.5L, 1},
                      AbleitungsWert{"s(x-1)", 1.5L, 2},
                      // a bare term as condition compares the argument too: x-1 < 3
                      AbleitungsWert{"c(x-1)", 3.5L, 1}, AbleitungsWert{"c(x-1)", 4.5L, 2},
                      AbleitungsWert{"d(2x)", 0.25L, 2 * 2 * 0.5L}, AbleitungsWert{"d(2x)", 0.75L, 2},
                      AbleitungsWert{"3(sin(x))^2+1", 0.5L, 6 * std::sin(0.5L) * std::cos(0.5L)}));

// The body is put in and multiplied out: (3x)^2 is 9x^2, printed as the derivative 18x rather than
// in a chain-rule form.
TEST(Differentiator, UserFunctionInAPolynomialFormIsMultipliedOut) {
    Engine e;
    e.f.SetFunktion("f(x)=x^2", false, 0);
    EXPECT_EQ(e.f.Ableitungsterm("f(3x)"), "18x");
}

// At -1 the text gives the slope -1 of the left branch; at the boundary 0 evaluation fails with 4,
// the number the evaluator tests give undef.
TEST(Differentiator, DerivativeOfAnIfIsAGapAtTheBoundary) {
    Engine e;
    const std::string text = e.f.Ableitungsterm("if(x<0;-x;x)");
    Extended y = 0;
    EXPECT_TRUE(e.f.Rechne(text, y, -1.0L));
    EXPECT_EQ(y, -1);
    EXPECT_FALSE(e.f.Rechne(text, y, 0.0L));
    EXPECT_EQ(e.f.Fehler, 4);
}

// DVereinfachen stores the term as a polynomial over a place, here sin(x); its derivative
// multiplies the polynomial's derivative 6s by the place's, giving 6 sin(x) cos(x), about 0.84 at
// x=0.5.
TEST(Differentiator, StoredPolynomialOverAPlaceUsesTheChainRule) {
    Engine e;
    const Tdterm d = e.f.DVereinfachen("3(sin(x))^2+1", "x");
    const Tdterm a = e.f.DAbleitungsterm(d);
    ASSERT_EQ(e.f.Fehler, 0);
    Extended y = 0;
    ASSERT_TRUE(e.f.Rechne(a, y, 0.5L));
    EXPECT_NEAR(static_cast<double>(y), static_cast<double>(6 * std::sin(0.5L) * std::cos(0.5L)), 1e-15);
    // a constant has the derivative 0; the second derivative of f4 is 4
    EXPECT_EQ(DtermZuText(e.f.DAbleitungsterm(e.f.DVereinfachen("7", "x")), klnie), "0");
    const Tdterm f4 = e.f.DVereinfachen("2*x*x-x+1", "x");
    // 2x^2-x+1 gives 4x-1 and then 4.
    EXPECT_EQ(DtermZuText(e.f.DAbleitungsterm(e.f.DAbleitungsterm(f4)), klnie), "4");
    // the short form of p stays short
    EXPECT_EQ(DtermZuText(e.f.DAbleitungsterm(e.f.DVereinfachen("p(x;0;1;3;1)", "x")), klnie), "p(x;1;6;3)");
}

TEST(Differentiator, ErrorNumbersOfTheTwoEntryPoints) {
    Engine e;
    // an empty base of a power is a syntax error: 20 for the text entry, 4 for the stored one
    EXPECT_EQ(e.f.Ableitungsterm("^2"), "");
    EXPECT_EQ(e.f.Fehler, 20);
    // Here the stored form is built by hand with ^2 as its text; DAbleitungsterm returns a term
    // with no coefficients and sets 4.
    Tdterm d = DtermMonom("^2", BruchEins, 1, KLvar);
    EXPECT_TRUE(e.f.DAbleitungsterm(d).Poly.a.empty());
    EXPECT_EQ(e.f.Fehler, 4);
    // An empty text is no error: empty result and Fehler 0.
    EXPECT_EQ(e.f.Ableitungsterm(""), "");
    EXPECT_EQ(e.f.Fehler, 0);
}

TEST(Differentiator, RunawayRecursionAndDeepNestingEndInErrors) {
    Engine e;
    // Both a function that calls itself and a pair calling each other end in 20 with an empty
    // result.
    e.f.SetFunktion("r(x)=r(x)+1", false, 0);
    EXPECT_EQ(e.f.Ableitungsterm("r(x)"), "");
    EXPECT_EQ(e.f.Fehler, 20);
    e.f.SetFunktion("u(x)=v(x)", false, 0);
    e.f.SetFunktion("v(x)=u(2x)", false, 0);
    EXPECT_EQ(e.f.Ableitungsterm("u(x)"), "");
    EXPECT_EQ(e.f.Fehler, 20);
    // the count of user calls starts anew with each entry
    EXPECT_EQ(e.f.Ableitungsterm("f3(x)"), "3x^2");
    const std::string tief = std::string(20000, '(') + "x" + std::string(20000, ')');
    EXPECT_EQ(e.f.Ableitungsterm(tief), "");
    EXPECT_EQ(e.f.Fehler, FehlerZuTief);
    std::string kette = "x";
    for (int i = 0; i < 3000; ++i) kette = "sin(" + kette + ")";
    EXPECT_EQ(e.f.Ableitungsterm(kette), "");
    EXPECT_EQ(e.f.Fehler, FehlerZuTief);
    // the logarithmic rule nests several calls per level
    std::string turm = "x";
    for (int i = 0; i < 2000; ++i) turm = "(" + turm + ")^x";
    EXPECT_EQ(e.f.Ableitungsterm(turm), "");
    EXPECT_EQ(e.f.Fehler, FehlerZuTief);
    // a long chain of one operator is no nesting
    std::string summe = "x";
    for (int i = 0; i < 3000; ++i) summe += "+x*x-x";
    // The chain is x plus 3000 times x*x-x, that is 3000x^2-2999x, so the slope is 6000x-2999.
    EXPECT_EQ(e.f.Ableitungsterm(summe), "6000x-2999");
    EXPECT_EQ(e.f.Vereinfachen(summe), "3000x^2-2999x");
    // a modest chain still works
    EXPECT_EQ(e.f.Ableitungsterm("sin(sin(sin(sin(x))))").substr(0, 6), "cos(x)");
}

// The derivative text of random smooth terms matches a difference quotient.
TEST(Differentiator, DerivativeOfRandomTermsMatchesTheDifferenceQuotient) {
    Engine e;
    TFkt& f = e.f;
    const Extended stellen[] = {-1.7L, -0.35L, 0.45L, 1.15L, 2.6L};
    // The five-point central difference (8(f(x+h)-f(x-h))-(f(x+2h)-f(x-2h)))/12h; it returns false
    // if any of the four evaluations fails or the result is not finite.
    auto quotient = [&](const std::string& t, Extended x, Extended h, Extended& d) {
        Extended a = 0, b = 0, c = 0, g = 0;
        if (!f.Rechne(t, a, x + h) || !f.Rechne(t, b, x - h) || !f.Rechne(t, c, x + 2 * h) ||
            !f.Rechne(t, g, x - 2 * h))
            return false;
        d = (8 * (a - b) - (c - g)) / (12 * h);
        return std::isfinite(d);
    };
    int verglichen = 0;
    for (unsigned saat = 1; saat <= 300; ++saat) {
        TZufallsterme zufall(saat, true);
        const std::string term = zufall.Term(3);
        f.DVereinfachen("x", "x");
        const std::string text = f.Ableitungsterm(term);
        // A term whose derivative text fails is skipped entirely.
        if (f.Fehler != 0) continue;
        const Tdterm gespeichert = f.DAbleitungsterm(f.DVereinfachen(term, "x"));
        // The stored route through DAbleitungsterm is compared only where it succeeded and
        // evaluates.
        const bool gespeichertOk = f.Fehler == 0;
        for (Extended x : stellen) {
            Extended d1 = 0, d2 = 0, y = 0, z = 0;
            // Two step sizes are used; where their quotients differ by more than the tolerance of
            // 1e-6 times (1+|d1|), the point is skipped.
            if (!quotient(term, x, 1e-3L, d1) || !quotient(term, x, 5e-4L, d2)) continue;
            const Extended tol = 1e-6L * (1 + std::fabs(d1));
            Extended f0 = 0;
            f.Rechne(term, f0, x);
            // not smooth here, or too large for the quotient to see the slope
            if (std::fabs(d1 - d2) > tol || std::fabs(d1) > 1e8L || std::fabs(f0) > 1e12L) continue;
            // A derivative text that fails where both quotients exist counts as a failure of its
            // own, reported with the term and x.
            if (!f.Rechne(text, y, x)) {
                ADD_FAILURE() << term << " -> " << text << " fails at x=" << static_cast<double>(x);
                continue;
            }
            EXPECT_NEAR(static_cast<double>(y), static_cast<double>(d1), static_cast<double>(tol))
                << term << " -> " << text << " at x=" << static_cast<double>(x);
            if (gespeichertOk && f.Rechne(gespeichert, z, x)) {
                EXPECT_NEAR(static_cast<double>(z), static_cast<double>(d1), static_cast<double>(tol))
                    << term << " -> " << DtermZuText(gespeichert, klnie)
                    << " at x=" << static_cast<double>(x);
            }
            ++verglichen;
        }
    }
    // 300 seeds with 5 points each allow 1500 comparisons; at least 301 must take place, so
    // skipped points cannot empty the test.
    EXPECT_GT(verglichen, 300);
}

}  // namespace
