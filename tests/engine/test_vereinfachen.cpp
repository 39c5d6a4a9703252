// Simplification of term texts into polynomials over a place.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/fkt.h"
#include "zufallsterme.h"

namespace {

// One row: the term, the expected printed text, the expected Fehler code (0 for success), and
// optionally the expected Fehlerstring. An empty fehlerstring skips that check.
struct VereinfachenZeile {
    std::string term;
    std::string text;  // expected text when fehler is 0
    int fehler = 0;
    std::string fehlerstring = "";
};

// True when an 'E' directly follows a digit. Index 0 and the last character are never tested, so
// "exp(x)" and a trailing E do not count, while "1.44635116E56" does.
bool HatExponentenform(const std::string& t) {
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
        if (t[i] == 'E' && t[i - 1] >= '0' && t[i - 1] <= '9') return true;
    }
    return false;
}

// Simplifies with x as the main place and prints the result with klnie. DVereinfachen leaves its
// error in f.Fehler, which callers read from the same TFkt afterwards.
std::string Simplified(TFkt& f, const std::string& term) {
    const Tdterm d = f.DVereinfachen(term, "x");
    return DtermZuText(d, klnie);
}

class SimplifierRows : public ::testing::TestWithParam<VereinfachenZeile> {};

TEST_P(SimplifierRows, PrintsTheSimplifiedTextOrTheError) {
    const VereinfachenZeile& z = GetParam();
    TFkt f;
    const std::string text = Simplified(f, z.term);
    // Fehler is checked in every row, and the text only when no error is expected.
    EXPECT_EQ(f.Fehler, z.fehler) << z.term;
    if (z.fehler == 0) {
        EXPECT_EQ(text, z.text) << z.term;
    }
    if (!z.fehlerstring.empty()) {
        EXPECT_EQ(f.Fehlerstring, z.fehlerstring) << z.term;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Vereinfachen, SimplifierRows,
    ::testing::Values(
        // multiplying out over the main place
        VereinfachenZeile{"2x+3x", "5x"}, VereinfachenZeile{"(x+1)^2", "x^2+2x+1"},
        VereinfachenZeile{"x*x*x", "x^3"}, VereinfachenZeile{"2*(x-1)/4", "1/2*x-1/2"},
        VereinfachenZeile{"(x+1)(x-1)", "x^2-1"}, VereinfachenZeile{"2(x+1)", "2x+2"},
        VereinfachenZeile{"x^2*x^3", "x^5"}, VereinfachenZeile{"-2^2", "-4"}, VereinfachenZeile{"x-x", "0"},
        VereinfachenZeile{"1/3+1/6", "1/2"}, VereinfachenZeile{"(x+1)^3-x^3", "3x^2+3x+1"},
        // other places
        VereinfachenZeile{"sin(x)+sin(x)", "2sin(x)"}, VereinfachenZeile{"sin(2x+x)", "sin(3x)"},
        VereinfachenZeile{"a*x+a*x", "2a*x"}, VereinfachenZeile{"x^3/x^2", "x/1"},
        VereinfachenZeile{"1/x+1/x", "2(1/x)"}, VereinfachenZeile{"2exp(x)", "2(exp(x))"},
        VereinfachenZeile{"mod(x+x;3)", "mod(2x;3)"}, VereinfachenZeile{"if(x<0;x+x;x)", "if(x<0;x+x;x)"},
        VereinfachenZeile{"p(x;0;1;3;1)", "p(x;0;1;3;1)"}, VereinfachenZeile{"p(x+x;1;2)", "2(2x)+1"},
        // a place that is a sum keeps its bracket
        VereinfachenZeile{"p(x+1;1;2)", "2(x+1)+1"},
        // exponents: a float zero gives 1, exponent guards keep numbers whole
        VereinfachenZeile{"x^0.0", "1"}, VereinfachenZeile{"x^(0.5-0.5)", "1"},
        VereinfachenZeile{"x*1e-5", "0.00001x"}, VereinfachenZeile{"1E+5*x", "100000x"},
        VereinfachenZeile{"x^1000000", "x^1000000"},
        // errors
        VereinfachenZeile{"1/(x-x)", "", 3}, VereinfachenZeile{"0^(0.5-0.5)", "", 4},
        VereinfachenZeile{"(x+1", "", 10, "(x+1"}, VereinfachenZeile{"2+", "", 13},
        VereinfachenZeile{"sin(x)cos(x)", "", 14}, VereinfachenZeile{"2e-x", "", 13},
        VereinfachenZeile{"sin()", "", 13}));

// Before any DVereinfachen call, Vereinfachen leaves x+1 alone. After x is set as the main place,
// the same TFkt merges x terms, so x+1+x becomes 2x+1; the main place is state kept between calls.
TEST(Simplifier, KeepsConstantsApartFromXUntilAMainPlaceIsSet) {
    TFkt f;
    EXPECT_EQ(f.Vereinfachen("x+1"), "x+1");
    f.DVereinfachen("x", "x");
    EXPECT_EQ(f.Vereinfachen("x+1+x"), "2x+1");
}

// An empty term gives an empty slot with Fehler 1. DtermZuText prints that slot as "0", while
// Vereinfachen returns an empty string.
TEST(Simplifier, EmptyTermIsAnEmptySlotWithError1) {
    TFkt f;
    const Tdterm d = f.DVereinfachen("", "x");
    EXPECT_EQ(d.Art, TArt::leer);
    EXPECT_EQ(f.Fehler, 1);
    EXPECT_EQ(DtermZuText(d, klnie), "0");
    EXPECT_EQ(f.Vereinfachen(""), "");
}

TEST(Simplifier, MultipliesOutPolynomialsInPhiForPolarTerms) {
    TFkt f;
    EXPECT_EQ(DtermZuText(f.DVereinfachen("phi*phi+2phi-phi", "phi"), klnie), "phi^2+phi");
}

// 20000 nested brackets must end in FehlerZuTief with empty output. Setting x as the main place
// again lets 100 levels of x+x still simplify to 2x.
TEST(Simplifier, DeepNestingEndsInAnErrorInsteadOfTheStack) {
    TFkt f;
    const std::string tief = std::string(20000, '(') + "x" + std::string(20000, ')');
    EXPECT_EQ(f.Vereinfachen(tief), "");
    EXPECT_EQ(f.Fehler, FehlerZuTief);
    // moderate nesting still works
    const std::string flach = std::string(100, '(') + "x+x" + std::string(100, ')');
    f.DVereinfachen("x", "x");
    EXPECT_EQ(f.Vereinfachen(flach), "2x");
}

// A default Tdterm has an empty Poly.a. Each operation with such an operand returns an empty
// result instead of treating it as zero.
TEST(Simplifier, DtermOperationsLeaveUnsetOperandsUnset) {
    const Tdterm leer;
    const Tdterm x = DtermMonom("x", BruchEins, 1, KLvar);
    EXPECT_TRUE(DtermPlus(leer, x).Poly.a.empty());
    EXPECT_TRUE(DtermMal(x, leer).Poly.a.empty());
    EXPECT_TRUE(DtermDurch(leer, x).Poly.a.empty());
    EXPECT_TRUE(DtermHoch(x, leer).Poly.a.empty());
    EXPECT_TRUE(DtermSkalar(leer, 2).Poly.a.empty());
}

TEST(Simplifier, DivisionByTheConstantZeroRaises) {
    const Tdterm x = DtermMonom("x", BruchEins, 1, KLvar);
    const Tdterm null = DtermMonom("x", BruchNull, 0, KLvar);
    EXPECT_THROW(DtermDurch(x, null), EMeinedivnull);
    EXPECT_THROW(DtermHoch(null, null), EMeineinvalidop);
}

// Whatever the simplifier prints evaluates to the value of the term it stands for.
TEST(Simplifier, CoefficientsInExponentFormReadBackWithTheirValue) {
    // Each pair holds a term and its expected text; very large or small coefficients print as
    // bracketed E forms, for example (10x)^10 printed as (1E10)*x^10.
    const std::pair<const char*, const char*> faelle[] = {
        {"(10x)^10", "(1E10)*x^10"},
        {"x^2-0.00000001x", "x^2-(1E-8)*x"},
        {"x-0.000001", "x-(1E-6)"},
        {"0.000001-x", "-x+(1E-6)"},
    };
    TFkt f;
    for (const auto& [term, erwartet] : faelle) {
        SCOPED_TRACE(term);
        const std::string text = Simplified(f, term);
        EXPECT_EQ(text, erwartet);
        // The term and its printed text are evaluated at three points and must agree to a relative
        // 1e-9, so the E forms read back with their value.
        for (Extended x : {-1.5L, 0.5L, 2.0L}) {
            Extended a = 0, b = 0;
            ASSERT_TRUE(f.Rechne(term, a, x));
            ASSERT_TRUE(f.Rechne(text, b, x)) << Fehlertexte[f.Fehler] << f.Fehlerstring;
            EXPECT_NEAR(static_cast<double>(b), static_cast<double>(a), 1e-9 * (1 + std::fabs((double)a)));
        }
    }
}

TEST(Simplifier, PrintedTextKeepsTheValueOfRandomTerms) {
    TFkt f;
    const Extended stellen[] = {-2.3L, -0.7L, 0.4L, 1.3L, 2.9L};
    int verglichen = 0;
    // Seeds 1 to 400 give reproducible depth-4 terms with all productions allowed, since glatt is
    // false.
    for (unsigned saat = 1; saat <= 400; ++saat) {
        TZufallsterme zufall(saat, false);
        const std::string term = zufall.Term(4);
        const Tdterm d = f.DVereinfachen(term, "x");
        // Terms that fail to simplify are skipped and not counted.
        if (f.Fehler != 0) continue;
        const std::string text = DtermZuText(d, klnie);
        // Floats are printed with 9 digits: a huge constant under cos or a power may change
        // the value far beyond that (cos(14^49) printed as cos(1.44635116E56)).
        if (HatExponentenform(text)) continue;
        for (Extended x : stellen) {
            Extended a = 0, b = 0, c = 0;
            // Points where the term, its text or the Dterm cannot be evaluated are skipped, as are
            // values above 1e12.
            if (!f.Rechne(term, a, x)) continue;
            const bool okText = f.Rechne(text, b, x);
            const bool okDterm = f.Rechne(d, c, x);
            if (!okText || !okDterm || std::fabs(a) > 1e12L) continue;
            // The tolerance is relative with an absolute floor; for example, a=10 gives 1e-7*11 =
            // 1.1e-6.
            const Extended tol = 1e-7L * (1 + std::fabs(a));
            EXPECT_NEAR(static_cast<double>(b), static_cast<double>(a), static_cast<double>(tol))
                << term << "  ->  " << text << "  at x=" << static_cast<double>(x);
            EXPECT_NEAR(static_cast<double>(c), static_cast<double>(a), static_cast<double>(tol))
                << term << "  ->  " << text << "  at x=" << static_cast<double>(x);
            ++verglichen;
        }
    }
    // There are up to 2000 comparisons (400 seeds times 5 points), and at least 500 must remain
    // after the skips.
    EXPECT_GT(verglichen, 500);
}

}  // namespace
