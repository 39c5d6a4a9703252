// Properties over many generated inputs: what is printed reads back, and the readers stay
// within their contracts on arbitrary text.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "arith/bruch.h"
#include "arith/poly.h"
#include "arith/texte.h"
#include "arith/zahlformat.h"

namespace {

// Builds a string of 0 to maxLaenge characters drawn uniformly from alphabet; the index bound is
// alphabet.size() - 1, so the alphabet must hold at least one character.
std::string ZufallsText(std::mt19937& g, const std::string& alphabet, int maxLaenge) {
    std::uniform_int_distribution<int> laenge(0, maxLaenge);
    std::uniform_int_distribution<std::size_t> zeichen(0, alphabet.size() - 1);
    std::string t;
    const int n = laenge(g);
    for (int i = 0; i < n; ++i) t.push_back(alphabet[zeichen(g)]);
    return t;
}

TEST(Eigenschaften, PrintedFractionsReadBackExactly) {
    // A fixed seed makes every run draw the same cases, so a failing text shown by the streamed
    // message can be reproduced.
    std::mt19937 g(1);
    std::uniform_int_distribution<int32_t> zahl(std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max());
    for (int i = 0; i < 5000; ++i) {
        int32_t n = zahl(g);
        // Zero is replaced by 1, so the denominator handed to Bruch is never 0.
        if (n == 0) n = 1;
        // Every third case uses denominator 1, so whole numbers are covered alongside proper
        // fractions.
        const TBruch b = Bruch(zahl(g), i % 3 == 0 ? 1 : n);
        TBruch r;
        int pos = -1;
        const std::string text = BruchZuText(b);
        ASSERT_TRUE(TextZuBruch(text, r, pos)) << text;
        EXPECT_EQ(r.Istbruch, b.Istbruch) << text;
        // An exact fraction must come back with the identical numerator and denominator; a value
        // held as a float is compared by ratio, so the tolerance stays relative at any magnitude.
        if (b.Istbruch) {
            EXPECT_EQ(r.Zaehler, b.Zaehler) << text;
            EXPECT_EQ(r.Nenner, b.Nenner) << text;
        } else {
            EXPECT_NEAR(static_cast<double>(r.Zahl / b.Zahl), 1.0, 1e-8) << text;
        }
    }
}

TEST(Eigenschaften, GeneralFormatReadsBackToNineDigits) {
    std::mt19937 g(2);
    std::uniform_real_distribution<double> mantisse(-10, 10);
    std::uniform_int_distribution<int> exponent(-40, 40);
    for (int i = 0; i < 5000; ++i) {
        // A mantissa in (-10, 10) scaled by 10^-40 to 10^40 spreads x over about eighty decades.
        const Extended x = mantisse(g) * std::pow(10.0L, exponent(g));
        const std::string text = AllgemeinFormat(x, 9);
        Extended y = 0;
        int pos = -1;
        ASSERT_TRUE(Zahlleser(text, y, pos)) << text;
        // A relative bound of 5e-9 is half a unit in the ninth significant digit: x = 1.234567891
        // printed as 1.23456789 is off by 1e-9, within 5e-9 * 1.23.
        EXPECT_LE(std::fabs(static_cast<double>(y - x)), 5e-9 * std::fabs(static_cast<double>(x))) << text;
        // The exponent is printed without a plus sign and without a leading zero, as in E-5 rather
        // than E+5 or E-05.
        EXPECT_EQ(text.find('+'), std::string::npos) << text;
        EXPECT_EQ(text.find("E-0"), std::string::npos) << text;
    }
}

TEST(Eigenschaften, ShortPolynomialTextReadsBackToTheSameCoefficients) {
    std::mt19937 g(3);
    std::uniform_int_distribution<int32_t> klein(-50, 50);
    std::uniform_int_distribution<int> grad(2, 6);
    for (int i = 0; i < 500; ++i) {
        TPoly p;
        p.stelle = (i % 2) ? "x" : "sin(x)";
        p.kurz = true;
        const int n = grad(g);
        // Every third coefficient is a float in eighths such as -50/8 = -6.25, which binary holds
        // exactly, so the values can be compared with equality.
        for (int k = 0; k <= n; ++k) {
            int32_t nenner = klein(g);
            if (nenner == 0) nenner = 1;
            p.a.push_back(k % 3 == 2 ? ZahlZuBruch(false, klein(g) / 8.0L) : Bruch(klein(g), nenner));
        }
        // A leading coefficient of 1/3 is never zero, so PolyKuerzen drops no terms and both
        // coefficient lists keep the same length.
        p.a.back() = Bruch(1, 3);
        PolyKuerzen(p);
        const std::string text = PolyZuText(p, klnie);
        ASSERT_EQ(text.rfind("p(", 0), 0u) << text;
        TPoly q;
        // For "p(x;1;2)", substr(2, size - 3) strips "p(" and the last character and leaves
        // "x;1;2", the form TextZuPoly reads.
        ASSERT_TRUE(TextZuPoly(text.substr(2, text.size() - 3), q)) << text;
        EXPECT_EQ(q.stelle, p.stelle);
        ASSERT_EQ(q.a.size(), p.a.size()) << text;
        for (std::size_t k = 0; k < p.a.size(); ++k) {
            EXPECT_EQ(q.a[k].Zahl, p.a[k].Zahl) << text;
        }
    }
}

TEST(Eigenschaften, ReadersKeepTheirContractsOnArbitraryText) {
    std::mt19937 g(4);
    const std::string alphabet = "0123456789.eE+- /;()x,";
    for (int i = 0; i < 20000; ++i) {
        const std::string t = ZufallsText(g, alphabet, 12);
        SCOPED_TRACE("'" + t + "'");
        Extended w = 0;
        int pos = -1;
        // The contract: success leaves pos at 0, failure gives a 1-based position no further than
        // one past the end of the text.
        const bool ok = Zahlleser(t, w, pos);
        if (ok) {
            EXPECT_EQ(pos, 0);
        } else {
            EXPECT_GE(pos, 1);
            EXPECT_LE(pos, static_cast<int>(t.size()) + 1);
        }
        Extended w2 = 0;
        // TextZuZahl must accept exactly the texts Zahlleser accepts.
        EXPECT_EQ(TextZuZahl(t, w2), ok);

        TBruch b;
        int fpos = -1;
        try {
            if (TextZuBruch(t, b, fpos)) {
                EXPECT_EQ(fpos, 0);
            } else {
                EXPECT_GE(fpos, 1);
                EXPECT_LE(fpos, static_cast<int>(t.size()) + 1);
            }
        } catch (const EMeineError&) {
        } catch (const EGleitUeberlauf&) {
        }

        std::string rest = t;
        std::size_t stuecke = 0;
        // The bound of t.size() + 1 pieces ends the loop even if Abspalten stopped shortening
        // rest, and the check below then fails instead of hanging.
        while (!rest.empty() && stuecke <= t.size() + 1) {
            Abspalten(rest, ';');
            ++stuecke;
        }
        EXPECT_TRUE(rest.empty());

        TPoly p;
        try {
            if (TextZuPoly(t, p)) {
                EXPECT_FALSE(p.a.empty());
                PolyZuText(p, klimmer);
            }
        } catch (const EMeineError&) {
        } catch (const EGleitUeberlauf&) {
        } catch (const std::logic_error&) {
            // A logic_error is allowed only when the read place is empty, the case PolyZuText
            // rejects for a non-constant.
            EXPECT_TRUE(p.stelle.empty());
        }

        std::string k = t;
        const std::size_t start = t.empty() ? 0 : g() % t.size();
        try {
            // Cutting out a bracket may only shrink the text, and a syntax error must leave k
            // unchanged.
            KlammerAusschneiden(k, start);
            EXPECT_LE(k.size(), t.size());
        } catch (const EMeinesyntax&) {
            EXPECT_EQ(k, t);
        }
    }
}

}  // namespace
