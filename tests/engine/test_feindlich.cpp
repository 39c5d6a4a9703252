// Texts of a few thousand characters that once kept the program busy for minutes: what a keystroke
// in the term list does with them (evaluate, simplify, two derivatives) ends with a result or
// with the error for a term too big, within a bounded amount of counted work.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fkt.h"

namespace {

std::string Wiederholt(const std::string& teil, const std::string& zwischen, int n) {
    std::string s;
    for (int k = 0; k < n; ++k) {
        if (k > 0) s += zwischen;
        s += teil;
    }
    return s;
}

struct TFeindlich {
    std::string name, term;
    int rechneFehler;  // at x = 1
    std::string wert;
    int vereinfachtFehler;
    int ableitungFehler;  // of the first derivative; -1 when it is not taken
    bool verschachtelt;   // every level of a nested text scans the levels inside it again
};

// The steps of one symbolic entry point never exceed the budget, and each evaluator level
// scans its own text once: a flat term costs a small multiple of its length.
TEST(Feindlich, KeystrokeWorkIsBoundedForHostileTexts) {
    const std::vector<TFeindlich> faelle = {
        {"2000 factors x", Wiederholt("x", "*", 2000), 0, "1", 20, -1, false},
        {"800 factors (x+1)", Wiederholt("(x+1)", "*", 800), 0, "", 20, -1, false},
        {"pi*(x+4)^625", "pi*(x+4)^625", 0, "", 0, 20, false},
        {"1000 nested brackets", std::string(1000, '(') + "x" + std::string(1000, ')'), 0, "1", 20, -1, true},
        {"sum of 1500 x", Wiederholt("x", "+", 1500), 0, "1500", 0, 0, false},
        {"sum of 2500 ones", Wiederholt("1", "+", 2500), 0, "2500", 0, 0, false},
        {"sum of 700 sines", Wiederholt("sin(x)", "+", 700), 0, "", 0, 0, false},
        {"difference of 1000 squares", "0-" + Wiederholt("x^2", "-", 1000), 0, "-1000", 0, 0, false},
        {"1600 nested brackets", std::string(1600, '(') + "x" + std::string(1600, ')'), FehlerZuTief, "", 20,
         -1, true},
    };
    for (const TFeindlich& c : faelle) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.term.size(), 5000u) << "the texts the term list must bear";
        TFkt f;
        TBruch z;
        const bool ok = f.Rechne(c.term, z, BruchEins);
        EXPECT_EQ(f.Fehler, c.rechneFehler);
        EXPECT_EQ(ok, c.rechneFehler == 0);
        if (!c.wert.empty()) {
            EXPECT_EQ(BruchZuText(z), c.wert);
        }
        const uint64_t n = c.term.size();
        EXPECT_LE(f.Arbeit, c.verschachtelt ? n * n / 2 : 4 * n) << "a flat text is scanned about twice";

        const Tdterm d = f.DVereinfachen(c.term, "x");
        EXPECT_EQ(f.Fehler, c.vereinfachtFehler);
        EXPECT_LE(SymbArbeitVerbraucht(), kSymbArbeitGrenze);
        if (c.ableitungFehler >= 0) {
            const Tdterm a = f.DAbleitungsterm(d);
            EXPECT_EQ(f.Fehler, c.ableitungFehler);
            EXPECT_LE(SymbArbeitVerbraucht(), kSymbArbeitGrenze);
            f.DAbleitungsterm(a);
            EXPECT_LE(SymbArbeitVerbraucht(), kSymbArbeitGrenze);
        }
        // the engine is usable afterwards
        ASSERT_TRUE(f.Rechne("x+1", z, BruchEins));
        EXPECT_EQ(BruchZuText(z), "2");
    }
}

TEST(Feindlich, SchoolTermsUseAFractionOfTheBudget) {
    // The budget must never touch what a class types: each of these costs under 1 % of it.
    const char* const terme[] = {"sin(2x)",
                                 "2*x-1",
                                 "x*x",
                                 "x*x*x",
                                 "2*x*x-x+1",
                                 "2/x",
                                 "cos(2*x)+1",
                                 "(x+2)^3+1",
                                 "x^x",
                                 "p(x;0;1;3;1)",
                                 "sin(x)*(x+1)^5",
                                 "(x^2-1)/(x+2)",
                                 "(x-1)^10",
                                 "exp(-x^2/2)*sin(3x)",
                                 "1/(1+x^2)"};
    TFkt f;
    for (const char* t : terme) {
        SCOPED_TRACE(t);
        Tdterm d = f.DVereinfachen(t, "x");
        ASSERT_EQ(f.Fehler, 0);
        EXPECT_LT(SymbArbeitVerbraucht(), kSymbArbeitGrenze / 100);
        for (int k = 0; k < 2; ++k) {
            d = f.DAbleitungsterm(d);
            ASSERT_EQ(f.Fehler, 0);
            EXPECT_LT(SymbArbeitVerbraucht(), kSymbArbeitGrenze / 100);
        }
    }
}

TEST(Feindlich, TooBigToMultiplyOutStopsWithTheErrorForATermTooBig) {
    TFkt f;
    // each power alone fits into the budget, the second one no longer: it is refused before
    // its work starts
    f.DVereinfachen("(x+1)^1000+(x-1)^1000", "x");
    EXPECT_EQ(f.Fehler, 20);
    EXPECT_LE(SymbArbeitVerbraucht(), kSymbArbeitGrenze);
    // a smaller power is multiplied out as before
    const Tdterm d = f.DVereinfachen("(x+1)^300", "x");
    ASSERT_EQ(f.Fehler, 0);
    EXPECT_EQ(d.Poly.a.size(), 301u);
    // a Taylor polynomial may spend more than a keystroke
    EXPECT_EQ(f.Taylor("1/(1+x^2)", BruchNull, 8), "x^8-x^6+x^4-x^2+1");
}

}  // namespace
