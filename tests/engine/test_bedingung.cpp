// Conditions: if, iff, the connectives, bol and the interruption hook.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fkt.h"

namespace {

// One case for PruefeAlle. When fehler is 0, text is the expected value as BruchZuText prints it.
// Otherwise fehler is the expected error number and text the expected Fehlerstring.
struct Fall {
    std::string term;
    int32_t x;
    std::string text;  // value, or Fehlerstring on failure
    int fehler = 0;
};

// Each case gets a fresh TFkt, so no definition, error or mode from an earlier case carries over.
// The integer x is passed as the fraction x/1.
void PruefeAlle(const std::vector<Fall>& faelle) {
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.term + " at x=" + std::to_string(c.x));
        TFkt f;
        TBruch z;
        const bool ok = f.Rechne(c.term, z, Bruch(c.x, 1));
        if (c.fehler == 0) {
            // ASSERT_TRUE returns from PruefeAlle, so a failing case skips the remaining cases of
            // its list.
            ASSERT_TRUE(ok) << f.Fehler << " " << f.Fehlerstring;
            EXPECT_EQ(BruchZuText(z), c.text);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(f.Fehler, c.fehler);
            EXPECT_EQ(f.Fehlerstring, c.text);
        }
    }
}

}  // namespace

// A bare condition term t means x<t: if(3;1;0) gives 1 at x=2 and 0 at x=4. When the then-part is
// taken, text after it is dropped. In the else branch, the leftover ";3" becomes error 12 with
// that rest as Fehlerstring. A missing else-part or an empty condition gives error 13 with an
// empty Fehlerstring.
TEST(Bedingung, ComparisonsChooseTheBranch) {
    PruefeAlle({
        {"if(x<0;-x;x)", -2, "2"},      {"if(x<0;-x;x)", 0, "0"},
        {"if(x<>1;1;0)", 1, "0"},       {"if(x<>1;1;0)", 2, "1"},
        {"if(x>=1;1;0)", 1, "1"},       {"if(x>=1;1;0)", 0, "0"},
        {"if(x<=1;1;0)", 1, "1"},       {"if(x<=1;1;0)", 2, "0"},
        {"if(x>1;1;0)", 1, "0"},        {"if(x=1;1;0)", 1, "1"},
        {"if(x==1;1;0)", 1, "1"},       {"if(x=>1;1;0)", 2, "0"},  // "=>" tests equality
        {"if(3;1;0)", 2, "1"},                                     // a bare term: x < 3
        {"if(3;1;0)", 4, "0"},          {"if(true;1;0)", 9, "1"},
        {"if(false;1;0)", 9, "0"},      {"if(x<1;1/2;(2))", 0, "1/2"},
        {"if(x<1;1;2;3)", 0, "1"},       // the rest after the then-part is dropped
        {"if(x<1;1;2;3)", 5, ";3", 12},  // the else-part keeps the rest
        {"if(x<1;2)", 5, "", 13},       {"if(;1;0)", 0, "", 13},
    });
}

// "and" splits before "or". At x=-1, (x>0) is false, so the result is 0 although x<0 holds. At
// x=6, x>0 and (x<2 or x>5) both hold, giving 1.
TEST(Bedingung, ConnectivesNeedBracketedComparisons) {
    PruefeAlle({
        {"if((x>0)and(x<2);1;0)", 1, "1"},
        {"if((x>0)and(x<2);1;0)", 3, "0"},
        {"if((x>0)and(x<2);1;0)", -1, "0"},
        {"if((x<0)or(x>2);1;0)", 3, "1"},
        {"if((x<0)or(x>2);1;0)", 1, "0"},
        {"if(not(x<0);1;0)", 1, "1"},
        {"if(not(x<0);1;0)", -1, "0"},
        {"if((x<0)andnot(x<0);1;0)", -1, "0"},  // not takes everything after it
        // "and" splits before "or": p and (q or s)
        {"if((x>0)and(x<2)or(x<0);1;0)", -1, "0"},
        {"if((x>0)and(x<2)or(x>5);1;0)", 6, "1"},
        {"if(((x<1));1;0)", 0, "1"},
        // the comparison at ">" takes 0andx<2 as its right side
        {"if(x>0andx<2;1;0)", 1, "andx<2", 12},
    });
}

// Under iff, a comparison whose two sides are equal is a gap, error 4: x<0 at x=0. An unknown
// parameter (12) or a division by zero (2) in a side is reported instead of the gap.
TEST(Bedingung, IffMakesEqualityADefinitionGap) {
    PruefeAlle({
        {"iff(x<0;-x;x)", 0, "", 4},
        {"iff(x<0;-x;x)", 1, "1"},
        {"iff(x<0;-x;x)", -3, "3"},
        // the first failure wins over the gap
        {"iff(a<0;1;0)", 0, "a", 12},
        {"iff(1/0<1;1;0)", 0, "", 2},
        {"iff(x<b;1;0)", 0, "b", 12},
    });
}

// The recursion gives 5*4*3*2*1*1 = 120 and stays an exact fraction.
TEST(Bedingung, RecursiveDefinitionEvaluatesExactly) {
    TFkt f;
    ASSERT_TRUE(f.SetFunktion("f(x)=if(x<1;1;x*f(x-1))", false, 0));
    TBruch z;
    ASSERT_TRUE(f.Rechne("f(5)", z, BruchNull));
    EXPECT_EQ(BruchZuText(z), "120");
    EXPECT_TRUE(z.Istbruch);
}

// An unclosed bracket gives error 10. Fehlerstring is the text itself, and bol overwrites e with a
// message built from it.
TEST(Bedingung, BracketErrorInConditionNamesTheRest) {
    TFkt f;
    std::string e = "unverändert";
    EXPECT_FALSE(f.bol("(x<1", e, BruchNull));
    EXPECT_EQ(f.Fehler, 10);
    EXPECT_EQ(f.Fehlerstring, "(x<1");
    EXPECT_EQ(e, "Klammerfehler: (x<1");
}

// bol writes "1" or "0" into e. On failure e keeps its old value, except for an unknown parameter,
// where e receives the message.
TEST(Bedingung, BolReportsOneOrZero) {
    struct B {
        std::string term;
        int32_t x;
        bool ok;
        std::string ergebnis;
        int fehler;
    };
    const std::vector<B> faelle = {
        {"x<2", 1, true, "1", 0},
        {"x>2", 1, true, "0", 0},
        {"(x>0)and(x<2)", 1, true, "1", 0},
        {"5", 1, true, "1", 0},
        {"", 1, false, "vorher", 1},
        {"a<1", 1, false, "Parameter unbekannt: a", 12},
        {"1/0<1", 1, false, "vorher", 2},
        {"sqrt(-1)<1", 1, false, "vorher", 3},
        {"sinh(20000)<1", 1, false, "vorher", 5},
        // the narrower mapping of bol: syntax, undef and circular definitions are general errors
        {"2^-1<1", 1, false, "vorher", 20},
        {"undef<1", 1, false, "vorher", 20},
        {"g(1)<1", 1, false, "vorher", 20},
    };
    for (const B& c : faelle) {
        SCOPED_TRACE(c.term);
        TFkt f;
        // The circular g is defined anew for each case so that "g(1)<1" meets a circular
        // definition.
        ASSERT_TRUE(f.SetFunktion("g(x)=g(x)", false, 0));
        std::string e = "vorher";
        EXPECT_EQ(f.bol(c.term, e, Bruch(c.x, 1)), c.ok);
        EXPECT_EQ(e, c.ergebnis);
        EXPECT_EQ(f.Fehler, c.fehler);
    }
}

// After iff fails at x=0, x=1 at x=1 still gives "1" rather than a gap.
TEST(Bedingung, BolIsNotInTheModeOfAnEarlierIff) {
    TFkt f;
    TBruch z;
    EXPECT_FALSE(f.Rechne("iff(x<0;1;0)", z, BruchNull));
    std::string e;
    ASSERT_TRUE(f.bol("x=1", e, BruchEins));
    EXPECT_EQ(e, "1");
}

// The same 150-level recursion succeeds first through Rechne and then through bol on one TFkt, so
// bol must not fail on what Rechne counted before.
TEST(Bedingung, BolCountsItsOwnCalls) {
    TFkt f;
    ASSERT_TRUE(f.SetFunktion("h(x)=if(x<1;0;1+h(x-1))", false, 0));
    TBruch z;
    ASSERT_TRUE(f.Rechne("h(150)", z, BruchNull));
    std::string e;
    ASSERT_TRUE(f.bol("h(150)>0", e, BruchNull)) << f.Fehler;
    EXPECT_EQ(e, "1");
}

// The hook returns true on its sixth call. gefragt ending at exactly 6 shows nothing asks again
// after the stop.
TEST(Bedingung, InterruptionStopsARunawayEvaluation) {
    TFkt f;
    ASSERT_TRUE(f.SetFunktion("f(x)=if(x<1;1;x*f(x-1))", false, 0));
    int gefragt = 0;
    f.Unterbrechung = [&gefragt] { return ++gefragt > 5; };
    TBruch z;
    EXPECT_FALSE(f.Rechne("f(100)", z, BruchNull));
    EXPECT_EQ(f.Fehler, 20);
    EXPECT_EQ(gefragt, 6) << "asked at every condition until it said stop";

    // gefragt is already past 5, so the hook says stop at once. bol fails with 20 and leaves e
    // untouched.
    std::string e = "vorher";
    EXPECT_FALSE(f.bol("x<1", e, BruchNull));
    EXPECT_EQ(f.Fehler, 20);
    EXPECT_EQ(e, "vorher");

    // Without a request to stop, everything runs again.
    f.Unterbrechung = [] { return false; };
    ASSERT_TRUE(f.Rechne("f(5)", z, BruchNull));
    EXPECT_EQ(BruchZuText(z), "120");
    // With no hook set, nothing is asked and evaluation runs as normal.
    f.Unterbrechung = nullptr;
    ASSERT_TRUE(f.Rechne("f(4)", z, BruchNull));
    EXPECT_EQ(BruchZuText(z), "24");
}

// 100000 nested brackets, or chains of 100001 comparisons, must end in an error. substr(3, size-8)
// removes "if(" (3 characters) and ";1;0)" (5 characters), leaving only the condition for bol.
TEST(Bedingung, DeepConditionsEndInAnError) {
    const int n = 100000;
    std::string und, oder;
    for (int k = 0; k < n; ++k) {
        und += "(x<1)and";
        oder += "(x>1)or";
    }
    und += "(x<1)";
    oder += "(x>1)";
    const std::vector<std::string> faelle = {
        "if(" + std::string(n, '(') + "x<1" + std::string(n, ')') + ";1;0)",
        "if(" + und + ";1;0)",
        "if(" + oder + ";1;0)",
    };
    for (const std::string& t : faelle) {
        TFkt f;
        TBruch z;
        EXPECT_FALSE(f.Rechne(t, z, BruchNull));
        EXPECT_NE(f.Fehler, 0);
        std::string e;
        EXPECT_FALSE(f.bol(t.substr(3, t.size() - 8), e, BruchNull));
    }
    TFkt f;
    TBruch z;
    // The long and-chain in particular reports FehlerZuTief.
    EXPECT_FALSE(f.Rechne("if(" + und + ";1;0)", z, BruchNull));
    EXPECT_EQ(f.Fehler, FehlerZuTief);
}

// After the sixth ask stops the integral, the trailing +1 does not turn the evaluation into a
// success.
TEST(Bedingung, InterruptionInsideAnIntegralStopsTheWholeEvaluation) {
    TFkt f;
    int gefragt = 0;
    f.Unterbrechung = [&gefragt] { return ++gefragt > 5; };
    TBruch z;
    // 2002 points of the integrand, each with a condition: after the stop no point asks again.
    EXPECT_FALSE(f.Rechne("integral(if(x<1;1;0);0;100)+1", z, BruchNull));
    EXPECT_EQ(f.Fehler, 20);
    EXPECT_EQ(gefragt, 6);
}
