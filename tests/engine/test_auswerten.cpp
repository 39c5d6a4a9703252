// The term evaluator: values and exactness, precedence, errors with their details, the entry
// points, user-function calls and hostile input.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/fkt.h"

namespace {

// An integer as the exact fraction z/1.
TBruch Ganz(int32_t z) {
    return Bruch(z, 1);
}

// A row: the term at x, then either the printed value with its exactness or an error.
struct Fall {
    std::string term;
    TBruch x;
    std::string text;  // BruchZuText of the value, or the Fehlerstring on failure
    bool exakt = true;
    int fehler = 0;
};

// A success row; unless told otherwise, the value must be exact.
Fall Wert(std::string term, TBruch x, std::string text, bool exakt = true) {
    return {std::move(term), x, std::move(text), exakt, 0};
}
// An error row: the detail goes into text and is compared with Fehlerstring, so an empty detail
// requires an empty Fehlerstring.
Fall Fehl(std::string term, TBruch x, int fehler, std::string detail = "") {
    return {std::move(term), x, std::move(detail), false, fehler};
}

// Evaluates with x as the variable name; on success it checks text, exactness and Fehler 0, and on
// failure number, detail and that the value was reset to 0.
void Pruefe(TFkt& f, const Fall& c) {
    SCOPED_TRACE("term " + c.term);
    TBruch z;
    const bool ok = f.Rechne(c.term, z, c.x, "x");
    if (c.fehler == 0) {
        ASSERT_TRUE(ok) << "Fehler " << f.Fehler << " " << f.Fehlerstring;
        EXPECT_EQ(BruchZuText(z), c.text);
        EXPECT_EQ(z.Istbruch, c.exakt);
        EXPECT_EQ(f.Fehler, 0);
    } else {
        EXPECT_FALSE(ok);
        EXPECT_EQ(f.Fehler, c.fehler);
        EXPECT_EQ(f.Fehlerstring, c.text);
        EXPECT_EQ(z.Zahl, 0) << "a failed evaluation leaves 0";
    }
}

// Every row gets a fresh TFkt, so flags, counters, denominators and errors cannot carry over from
// one row to the next.
void PruefeAlle(const std::vector<Fall>& faelle) {
    for (const Fall& c : faelle) {
        TFkt f;
        Pruefe(f, c);
    }
}

}  // namespace

// Fractions, integer powers and functions at exact points stay exact, as in 1/3+1/6 giving 1/2;
// decimal input like 0.5, negative exponents and irrational results turn inexact and print with 9
// significant digits, as exp(1) gives 2.71828183.
TEST(Auswerten, StaysExactWherePossible) {
    PruefeAlle({
        Wert("1/3+1/6", Ganz(0), "1/2"),
        Wert("0.5+1", Ganz(0), "1.5", false),
        Wert("2.0", Ganz(0), "2"),
        Wert("1e3", Ganz(0), "1000"),
        Wert("x*1E+5", Ganz(1), "100000"),
        Wert("x*1e-5", Ganz(1), "0.00001", false),
        Wert("1E-5*x", Ganz(1), "0.00001", false),
        Wert("3sin(0)", Ganz(0), "0"),
        Wert("2exp(0)", Ganz(0), "2"),
        Wert("exp(1)", Ganz(0), "2.71828183", false),
        Wert("sqrt(4)", Ganz(0), "2"),
        Wert("sqrt(2)", Ganz(0), "1.41421356", false),
        Wert("2^10", Ganz(0), "1024"),
        Wert("2^(-1)", Ganz(0), "0.5", false),
        Wert("(1/2)^2", Ganz(0), "0.25", false),
        Wert("abs(-1/3)", Ganz(0), "1/3"),
        Wert("abs(-0.5)", Ganz(0), "0.5", false),
        Wert("ln(1)", Ganz(0), "0"),
        Wert("log(100)", Ganz(0), "2"),
        Wert("arctan(0)", Ganz(0), "0"),
        Wert("sinh(0)", Ganz(0), "0"),
        Wert("cosh(0)", Ganz(0), "1"),
        Wert("tan(0)", Ganz(0), "0"),
        Wert("x", Bruch(2, 3), "2/3"),
        Wert("p(1/2;0;0;1)", Ganz(0), "1/4"),
        Wert("p(2;1/3;1)", Ganz(0), "7/3"),
        Wert("30°", Ganz(0), "0.523598776", false),
        Wert("2pi", Ganz(0), "6.28318531", false),
        Wert("inf", Ganz(0), "1E300", false),
    });
}

// Minus and division group from the left: 2-3-4 is -5 and 2/3/4 is 1/6; powers group from the left
// too, since x^2^3 at 2 gives 64, that is (2^2)^3 and not 2^8; -2^2 takes the power first.
TEST(Auswerten, PrecedenceFollowsTheSplitOrder) {
    PruefeAlle({
        Wert("2-3-4", Ganz(0), "-5"),
        Wert("2/3/4", Ganz(0), "1/6"),
        Wert("6/3*2", Ganz(0), "4"),
        Wert("2+3*4", Ganz(0), "14"),
        Wert("2*3^2", Ganz(0), "18"),
        Wert("x^2^3", Ganz(2), "64"),
        Wert("-2^2", Ganz(0), "-4"),
        Wert("2x^2", Ganz(3), "18"),
        Wert("(x+1)(x-1)", Ganz(3), "8"),
        Wert("(x+1)x", Ganz(3), "12"),
        Wert("2(x+1)", Ganz(3), "8"),
        Wert("2(x+1)^2", Ganz(1), "8"),
        Wert("(sin(x))^2", Ganz(0), "0"),
        Wert("-x", Ganz(3), "-3"),
        Wert("+x", Ganz(3), "3"),
        Wert("-x-1", Ganz(3), "-4"),
        Wert("x-(-2)", Ganz(3), "5"),
        Wert("x*(-2)", Ganz(3), "-6"),
        Wert("((x))", Ganz(3), "3"),
        Wert("1.5.3", Ganz(0), "0.45", false),  // a leading number times the rest
    });
}

// The factorial ignores the sign; round ties to even in both directions; mod takes the dividend's
// sign and cuts its operands to integers, so mod(7.9;3.2) is 7 mod 3 = 1; p takes ascending
// coefficients after the place, so p(x;0;1;3;1) at 2 is 0+2+12+8=22, the same as f9(2).
TEST(Auswerten, BuiltInsFollowTheirTable) {
    PruefeAlle({
        Wert("!(5)", Ganz(0), "120", false),
        Wert("fakultät(5)", Ganz(0), "120", false),
        Wert("!(-5)", Ganz(0), "120", false),
        Wert("!(2.5)", Ganz(0), "2", false),  // ties to even: 2! and 4!
        Wert("!(3.5)", Ganz(0), "24", false),
        Wert("round(2.5)", Ganz(0), "2"),
        Wert("round(3.5)", Ganz(0), "4"),
        Wert("round(-2.5)", Ganz(0), "-2"),
        Wert("round(1e20)", Ganz(0), "1E20", false),
        Wert("floor(-1/2)", Ganz(0), "-1"),
        Wert("floor(1e20)", Ganz(0), "1E20", false),
        Wert("sign(-3)", Ganz(0), "-1"),
        Wert("sign(0)", Ganz(0), "0"),
        Wert("sign(0.1)", Ganz(0), "1"),
        Wert("mod(7;3)", Ganz(0), "1"),
        Wert("mod(-7;3)", Ganz(0), "-1"),
        Wert("mod(7.9;3.2)", Ganz(0), "1"),
        Wert("mod(1e18+1;7)", Ganz(0), "2"),  // beyond 32 bits; 10^18 leaves 1 modulo 7
        Wert("arcsin(1)", Ganz(0), "1.57079633", false),
        Wert("arccos(1)", Ganz(0), "0"),
        Wert("tan(pi/4)", Ganz(0), "1", false),
        Wert("p(2;1;0;1)", Ganz(0), "5"),
        Wert("p(x;0;1;3;1)", Ganz(2), "22"),
        Wert("p(2)", Ganz(0), "0"),
        Wert("f9(2)", Ganz(0), "22"),
        Wert("f2(x+1)", Ganz(2), "9"),
    });
}

// The rows set apart near forms: 2^(-1) works while 2^-1 is 13, (sin(x))^2 works while sin(x)^2 is
// 12 with detail sin; after x*, 1E+5 and 1e-5 are read while 1E-5 gives 13 and 1e+5 gives 12 with
// detail e.
TEST(Auswerten, ErrorsCarryNumberAndDetail) {
    PruefeAlle({
        Fehl("", Ganz(0), 1),
        Fehl("2^-1", Ganz(0), 13),
        Fehl("x*-2", Ganz(0), 13),
        Fehl("2^3^2", Ganz(0), 13),
        Fehl("2+", Ganz(0), 13),
        Fehl("sin()", Ganz(0), 13),
        Fehl("sin(x)cos(x)", Ganz(0), 14),
        Fehl("sin(x)^2", Ganz(0), 12, "sin"),
        Fehl("(x+1", Ganz(0), 10, "(x+1"),
        Fehl("2*(x+1", Ganz(0), 10, "(x+1"),
        Fehl("x)", Ganz(0), 10, "x)"),
        Fehl("foo(2)", Ganz(0), 11, "foo"),
        Fehl("a", Ganz(0), 12, "a"),
        Fehl("5!", Ganz(0), 12, "!"),
        Fehl("1/0", Ganz(0), 2),
        Fehl("0^(-1)", Ganz(0), 2),
        Fehl("cot(0)", Ganz(0), 2),
        Fehl("sqrt(-1)", Ganz(0), 3),
        Fehl("arcsin(2)", Ganz(0), 3),
        Fehl("arccos(-1.5)", Ganz(0), 3),
        Fehl("ln(0)", Ganz(0), 3),
        Fehl("log(-1)", Ganz(0), 3),
        Fehl("0^0", Ganz(0), 3),
        Fehl("(-8)^(1/3)", Ganz(0), 3),
        Fehl("undef", Ganz(0), 4),
        Fehl("exp(20000)", Ganz(0), 20),
        Fehl("!(200)", Ganz(0), 20),
        Fehl("!(1e300)", Ganz(0), 20),
        Fehl("sinh(20000)", Ganz(0), 5),
        Fehl("1e5000", Ganz(0), 5),
        Fehl("x*1E-5", Ganz(1), 13),
        Fehl("x*1e+5", Ganz(1), 12, "e"),
        Fehl("2e-x", Ganz(1), 13),
        Fehl("p(2;1;a)", Ganz(0), 15, "2"),
        Fehl("p(2;1;;3)", Ganz(0), 15, "2"),
        Fehl("p(1;5/0)", Ganz(0), 20),
        Fehl("p(1;0/0)", Ganz(0), 20),
        Fehl("mod(5;0)", Ganz(0), 20),
        Fehl("mod(5;0.5)", Ganz(0), 20),
        Fehl("mod(5)", Ganz(0), 13),
        Fehl("integral(x;1)", Ganz(0), 13),
        Fehl("f5(0)", Ganz(0), 2),
    });
}

// Evaluation runs left to right and keeps the first error: a+1/0 reports the unknown a, 1/0+a the
// division, and in (x+1)^c/0 the c comes before the division.
TEST(Auswerten, FirstFailureWins) {
    PruefeAlle({
        Fehl("a+1/0", Ganz(0), 12, "a"),
        Fehl("1/0+a", Ganz(0), 2),
        Fehl("b*c", Ganz(0), 12, "b"),
        Fehl("sqrt(a-1)", Ganz(0), 12, "a"),
        Fehl("ln(b)+undef", Ganz(0), 12, "b"),
        Fehl("integral(x;a;b)", Ganz(0), 12, "a"),
        Fehl("(x+1)^c/0", Ganz(0), 12, "c"),
    });
}

// tan(pi/2) is no error: pi/2 is inexact, so the result is a huge finite value.
TEST(Auswerten, TanAndHugeValues) {
    TFkt f;
    TBruch z;
    ASSERT_TRUE(f.Rechne("tan(pi/2)", z, BruchNull));
    EXPECT_FALSE(z.Istbruch);
    EXPECT_GT(std::fabs(z.Zahl), 1e15L);
}

// The string entry point writes either the printed value or a message; an empty term gives Frei
// with Fehler 2, while the fraction entry point gives 1 for the same input.
TEST(Auswerten, TextEntryPointPrintsValueOrMessage) {
    TFkt f;
    std::string s;
    EXPECT_FALSE(f.Rechne("", s, BruchNull));
    EXPECT_EQ(s, "Frei");
    EXPECT_EQ(f.Fehler, 2);
    EXPECT_TRUE(f.Rechne("1/3", s, BruchNull));
    EXPECT_EQ(s, "1/3");
    EXPECT_FALSE(f.Rechne("(x+1", s, BruchNull));
    EXPECT_EQ(s, "Klammerfehler: (x+1");
    EXPECT_FALSE(f.Rechne("1/0", s, BruchNull));
    EXPECT_EQ(s, "Division durch Null");
    EXPECT_FALSE(f.Rechne("undef", s, BruchNull));
    EXPECT_EQ(s, "Definitionslücke");
}

// On failure the float entry point sets y to 0, whatever it held before.
TEST(Auswerten, FloatEntryPoint) {
    TFkt f;
    Extended y = 99;
    ASSERT_TRUE(f.Rechne("x^2", y, 1.5L));
    EXPECT_EQ(y, 2.25L);
    EXPECT_FALSE(f.Rechne("1/x", y, 0.0L));
    EXPECT_EQ(y, 0);
    EXPECT_EQ(f.Fehler, 2);
}

// A stored term is evaluated by Horner's scheme over its coefficients, with the place evaluated as
// a term first: at 3 this gives 1+2*3+9/3=10, exact; the float entry sets istx; an unknown place
// like a fails with 12 and leaves y at 0; no coefficients give 0.
TEST(Auswerten, DerivedTermIsHornerOverItsPlace) {
    TFkt f;
    Tdterm d;
    d.Poly.stelle = "x";
    d.Poly.a = {Ganz(1), Ganz(2), Bruch(1, 3)};  // 1 + 2x + x^2/3
    TBruch z;
    ASSERT_TRUE(f.Rechne(d, z, Ganz(3)));
    EXPECT_EQ(BruchZuText(z), "10");
    EXPECT_TRUE(z.Istbruch);
    Extended y = 0;
    f.istx = false;
    ASSERT_TRUE(f.Rechne(d, y, 3.0L));
    EXPECT_NEAR(static_cast<double>(y), 10.0, 1e-15);
    EXPECT_TRUE(f.istx);

    d.Poly.stelle = "sin(x)";
    d.Poly.a = {Ganz(0), Ganz(2)};
    ASSERT_TRUE(f.Rechne(d, z, Ganz(0)));
    EXPECT_EQ(BruchZuText(z), "0");

    d.Poly.stelle = "a";
    y = 5;
    EXPECT_FALSE(f.Rechne(d, y, 1.0L));
    EXPECT_EQ(y, 0);
    EXPECT_EQ(f.Fehler, 12);
    EXPECT_FALSE(f.Rechne(d, z, Ganz(1)));
    EXPECT_EQ(f.Fehler, 12);

    d.Poly.stelle = "x";
    d.Poly.a.clear();
    ASSERT_TRUE(f.Rechne(d, y, 4.0L));
    EXPECT_EQ(y, 0);
}

// x^2 at 1e3000 exceeds the range even of long double, and both entry points report 5 and leave 0.
TEST(Auswerten, DerivedTermOverflowIsAnError) {
    TFkt f;
    Tdterm d;
    d.Poly.stelle = "x";
    d.Poly.a = {Ganz(0), Ganz(0), ZahlZuBruch(false, 1e3000L)};
    Extended y = 7;
    EXPECT_FALSE(f.Rechne(d, y, 1e3000L));
    EXPECT_EQ(f.Fehler, 5);
    EXPECT_EQ(y, 0);
    TBruch z;
    EXPECT_FALSE(f.Rechne(d, z, ZahlZuBruch(false, 1e3000L)));
    EXPECT_EQ(f.Fehler, 5);
}

// nenner lists each denominator that contains x, in order of meeting and once only; it is refilled
// on every call, so a constant denominator leaves it empty.
TEST(Auswerten, DenominatorsWithXAreRecorded) {
    TFkt f;
    TBruch z;
    ASSERT_TRUE(f.Rechne("x/(x-1)", z, Ganz(3)));
    EXPECT_EQ(f.nenner, std::vector<std::string>{"(x-1)"});
    ASSERT_TRUE(f.Rechne("1/(2)", z, Ganz(3)));
    EXPECT_TRUE(f.nenner.empty());
    // Recorded before the division fails, so the gap at the sample point is found.
    EXPECT_FALSE(f.Rechne("1/(x-1)", z, Ganz(1)));
    EXPECT_EQ(f.nenner, std::vector<std::string>{"(x-1)"});
    EXPECT_FALSE(f.Rechne("tan(x)+tan(x)+cot(2x)", z, Ganz(0)));
    EXPECT_EQ(f.Fehler, 2);
    // tan(x) twice adds cos(x) once; cot(2x) adds sin(2x) before its division by 0 fails.
    EXPECT_EQ(f.nenner, (std::vector<std::string>{"cos(x)", "sin(2x)"}));
    ASSERT_TRUE(f.Rechne("1/x+1/x", z, Ganz(2)));
    EXPECT_EQ(f.nenner, std::vector<std::string>{"x"});
}

// istx and istTrigon only ever get set by Rechne, while istpi is reset on every call; with istdeg,
// arctan(1) gives 45, and istpi stays false.
TEST(Auswerten, FlagsAccumulateOrResetAsDocumented) {
    TFkt f;
    TBruch z;
    ASSERT_TRUE(f.Rechne("2", z, Ganz(0)));
    EXPECT_FALSE(f.istx);
    EXPECT_FALSE(f.istTrigon);
    ASSERT_TRUE(f.Rechne("sin(x)", z, Ganz(0)));
    EXPECT_TRUE(f.istx);
    EXPECT_TRUE(f.istTrigon);
    ASSERT_TRUE(f.Rechne("1", z, Ganz(0)));
    EXPECT_TRUE(f.istx) << "Rechne does not clear istx";
    EXPECT_TRUE(f.istTrigon);

    ASSERT_TRUE(f.Rechne("arcsin(1)", z, Ganz(0)));
    EXPECT_TRUE(f.istpi);
    ASSERT_TRUE(f.Rechne("1", z, Ganz(0)));
    EXPECT_FALSE(f.istpi) << "Rechne clears istpi";

    f.istdeg = true;
    ASSERT_TRUE(f.Rechne("arctan(1)", z, Ganz(0)));
    EXPECT_NEAR(static_cast<double>(z.Zahl), 45.0, 1e-12);
    EXPECT_FALSE(f.istpi);
}

// With phi as variable name x is unknown (12), while pi is still read as the constant and not as a
// product with phi.
TEST(Auswerten, VariableNameAndWords) {
    TFkt f;
    TBruch z;
    ASSERT_TRUE(f.Rechne("2phi", z, Ganz(3), "phi"));
    EXPECT_EQ(BruchZuText(z), "6");
    ASSERT_TRUE(f.Rechne("pi", z, Ganz(3), "phi"));
    EXPECT_EQ(BruchZuText(z), "3.14159265");
    EXPECT_FALSE(f.Rechne("x", z, Ganz(3), "phi"));
    EXPECT_EQ(f.Fehler, 12);

    // time and was? are inexact and must lie in [0, 86400) and [0, 1440).
    ASSERT_TRUE(f.Rechne("time", z, Ganz(0)));
    EXPECT_FALSE(z.Istbruch);
    EXPECT_EQ(z.Zahl, std::trunc(z.Zahl));
    EXPECT_GE(z.Zahl, 0);
    EXPECT_LT(z.Zahl, 86400);
    ASSERT_TRUE(f.Rechne("was?", z, Ganz(0)));
    EXPECT_GE(z.Zahl, 0);
    EXPECT_LT(z.Zahl, 1440);
}

// Lookup starts at index 1, finds a at index 3 and sets bit 3 in benutzt, and still finds a name
// at index 299 though no bit exists there.
TEST(Auswerten, ParametersAreLookedUpAndMarkedUsed) {
    TFkt f;
    f.Parameter.p[0].name = "b";  // the placeholder entry is never searched
    f.Parameter.p[0].wert = Ganz(7);
    f.Parameter.p[3].name = "a";
    f.Parameter.p[3].wert = Bruch(1, 2);
    TBruch z;
    ASSERT_TRUE(f.Rechne("4a", z, Ganz(0)));
    EXPECT_EQ(BruchZuText(z), "2");
    EXPECT_TRUE(f.Parameter.benutzt.test(3));
    EXPECT_EQ(f.Parameter.benutzt.count(), 1u);
    EXPECT_FALSE(f.Rechne("b", z, Ganz(0)));
    EXPECT_EQ(f.Fehler, 12);

    f.Parameter.p.resize(300);
    f.Parameter.p[299].name = "k";
    f.Parameter.p[299].wert = Ganz(5);
    ASSERT_TRUE(f.Rechne("k", z, Ganz(0)));
    EXPECT_EQ(BruchZuText(z), "5");
    EXPECT_EQ(f.Parameter.benutzt.count(), 1u) << "indexes above 255 have no bit";
}

// Zerlegung splits a leading coefficient from the rest: -2 becomes -1 and 2, 2e3x becomes 2 and
// e3x, sin(x) becomes sin and x; bad input sets Fehler, but an empty term throws EMeinesyntax.
TEST(Auswerten, ZerlegungSplitsCoefficientFromBase) {
    struct Z {
        std::string term, links, rechts;
        int fehler;
    };
    const std::vector<Z> faelle = {
        {"(x+1)", "1", "x+1", 0},  {"2(x+1)", "2", "x+1", 0}, {"-2(x+1)", "-2", "x+1", 0},
        {"sin(x)", "sin", "x", 0}, {"-2", "-1", "2", 0},      {"2", "1", "2", 0},
        {"2x", "2", "x", 0},       {"2.5a", "2.5", "a", 0},   {"2e3x", "2", "e3x", 0},
        {"-x", "-1", "x", 0},      {"x", "1", "x", 0},        {"(a)(b)", "(a)", "b", 0},
        {"-", "", "", 13},         {"x)", "", "", 10},
    };
    for (const Z& c : faelle) {
        SCOPED_TRACE(c.term);
        TFkt f;
        std::string_view l, r;
        f.Zerlegung(c.term, l, r);
        EXPECT_EQ(f.Fehler, c.fehler);
        EXPECT_EQ(l, c.links);
        EXPECT_EQ(r, c.rechts);
    }
    TFkt f;
    std::string_view l, r;
    EXPECT_THROW(f.Zerlegung("", l, r), EMeinesyntax);
}

// The limit is 200 user calls per evaluation: g(1) fails on call 201, h(n) makes n+1 calls, so
// h(100)+h(98) is 101+99=200 and passes while h(100)+h(99) is 201 and fails.
TEST(Auswerten, UserFunctionCallsAreCountedPerEvaluation) {
    TFkt f;
    ASSERT_TRUE(f.SetFunktion("g(x)=g(x)", false, 0));
    ASSERT_TRUE(f.SetFunktion("h(x)=if(x<1;0;1+h(x-1))", false, 0));
    TBruch z;
    EXPECT_FALSE(f.Rechne("g(1)", z, BruchNull));
    EXPECT_EQ(f.Fehler, 6);
    EXPECT_EQ(f.Funktionenaufrufe, 201);
    // h(199) makes exactly 200 calls, h(200) one more.
    ASSERT_TRUE(f.Rechne("h(199)", z, BruchNull)) << f.Fehler;
    EXPECT_EQ(BruchZuText(z), "199");
    EXPECT_FALSE(f.Rechne("h(200)", z, BruchNull));
    EXPECT_EQ(f.Fehler, 6);
    // The limit counts all calls, not the depth.
    ASSERT_TRUE(f.Rechne("h(100)+h(98)", z, BruchNull));
    EXPECT_FALSE(f.Rechne("h(100)+h(99)", z, BruchNull));
    EXPECT_EQ(f.Fehler, 6);
    // A fresh evaluation starts counting again.
    EXPECT_TRUE(f.Rechne("h(3)", z, BruchNull));
}

// k(5) recurs down to k(0) and gives 120; d(d(x+1))+x at 3 is d(4)=8, d(8)=16, plus the caller's x
// of 3, so 19.
TEST(Auswerten, EachCallKeepsItsOwnArgument) {
    TFkt f;
    ASSERT_TRUE(f.SetFunktion("k(x)=if(x<1;1;k(x-1)*x)", false, 0));
    ASSERT_TRUE(f.SetFunktion("d(x)=2*x", false, 0));
    TBruch z;
    ASSERT_TRUE(f.Rechne("k(5)", z, BruchNull));
    EXPECT_EQ(BruchZuText(z), "120");
    ASSERT_TRUE(f.Rechne("d(d(x+1))+x", z, Ganz(3)));
    EXPECT_EQ(BruchZuText(z), "19");
}

// The argument 1/0 is never evaluated, so the error is 11 for the unknown name and not a division
// by 0.
TEST(Auswerten, UnknownFunctionDoesNotEvaluateItsArgument) {
    TFkt f;
    TBruch z;
    EXPECT_FALSE(f.Rechne("foo(1/0)", z, BruchNull));
    EXPECT_EQ(f.Fehler, 11);
    EXPECT_EQ(f.Fehlerstring, "foo");
}

// Hostile input: every one ends in an error, without crashing or exhausting the stack.
TEST(Auswerten, DeepAndLongTermsEndInAnError) {
    // 100000 levels each; every term must end in an error, and afterwards the same instance must
    // evaluate x+1 at 1 as 2.
    const int n = 100000;
    struct Z {
        std::string name, term;
        int fehler;
    };
    std::string hoch, sinus, faktoren;
    for (int k = 0; k < n; ++k) {
        hoch += "x^";
        sinus += "sin(";
        faktoren += "e2";
    }
    hoch += "x";
    sinus += "x" + std::string(n, ')');
    const std::vector<Z> faelle = {
        {"brackets", std::string(n, '(') + "1" + std::string(n, ')'), FehlerZuTief},
        {"powers", hoch, FehlerZuTief},
        {"calls", sinus, FehlerZuTief},
        {"implicit products", faktoren, FehlerZuTief},
        {"open brackets", std::string(n, '('), 10},
        {"closing brackets", std::string(n, ')'), 10},
        {"long word", std::string(1000000, 'a'), 12},
    };
    for (const Z& c : faelle) {
        SCOPED_TRACE(c.name);
        TFkt f;
        TBruch z;
        EXPECT_FALSE(f.Rechne(c.term, z, BruchEins));
        EXPECT_EQ(f.Fehler, c.fehler);
        // The instance is usable again afterwards.
        ASSERT_TRUE(f.Rechne("x+1", z, BruchEins));
        EXPECT_EQ(BruchZuText(z), "2");
    }
}

TEST(Auswerten, LongChainsOfOneOperatorEvaluate) {
    const int n = 100000;
    std::string plus = "0", minus = "0", mal = "x", durch = "x";
    for (int k = 0; k < n; ++k) {
        plus += "+x";
        minus += "-1";
        mal += "*x";
        durch += "/x";
    }
    TFkt f;
    TBruch z;
    // 0 plus 100000 times 1/3 stays exact: 100000/3.
    ASSERT_TRUE(f.Rechne(plus, z, Bruch(1, 3)));
    EXPECT_EQ(BruchZuText(z), "100000/3");
    // Added from the right as the nested sum adds: floats round the same way.
    Extended y = 0;
    ASSERT_TRUE(f.Rechne("0.1+0.2+0.3+1e20+x", y, 1.0L));
    EXPECT_EQ(y, 0.1L + (0.2L + (0.3L + (1e20L + 1.0L))));
    ASSERT_TRUE(f.Rechne(minus, z, BruchEins));
    EXPECT_EQ(BruchZuText(z), "-100000");
    // At x=-1, 100001 factors give -1, and -1 divided 100000 times by -1 stays -1, with x recorded
    // once as a denominator.
    ASSERT_TRUE(f.Rechne(mal, z, Bruch(-1, 1)));
    EXPECT_EQ(BruchZuText(z), "-1");
    ASSERT_TRUE(f.Rechne(durch, z, Bruch(-1, 1)));
    EXPECT_EQ(BruchZuText(z), "-1");
    EXPECT_EQ(f.nenner, std::vector<std::string>{"x"});
    // An error in the middle of a chain is still the first one.
    EXPECT_FALSE(f.Rechne("1-2-a-1/0-b", z, BruchEins));
    EXPECT_EQ(f.Fehlerstring, "a");
    EXPECT_FALSE(f.Rechne("6/(x-2)/(x-1)/(x-3)", z, BruchEins));
    EXPECT_EQ(f.Fehler, 2);
    // At x=1, (x-2) is recorded first, then (x-1) divides by 0, and (x-3) is never reached.
    EXPECT_EQ(f.nenner, (std::vector<std::string>{"(x-2)", "(x-1)"})) << "the division by 0 stops the chain";
}

// 300 levels of brackets, calls and additions lie well below the depth bound.
TEST(Auswerten, ModeratelyNestedTermsStillWork) {
    const int n = 300;
    std::string t = std::string(n, '(') + "x" + std::string(n, ')');
    std::string s = "x";
    for (int k = 0; k < n; ++k) s = "sin(" + s + ")";
    std::string summe = "0";
    for (int k = 0; k < n; ++k) summe += "+1";
    TFkt f;
    TBruch z;
    ASSERT_TRUE(f.Rechne(t, z, Ganz(4)));
    EXPECT_EQ(BruchZuText(z), "4");
    ASSERT_TRUE(f.Rechne(s, z, Ganz(0)));
    EXPECT_EQ(BruchZuText(z), "0");
    ASSERT_TRUE(f.Rechne(summe, z, Ganz(0)));
    EXPECT_EQ(BruchZuText(z), "300");
}

TEST(Auswerten, NestedExpIsLinear) {
    // Each exp evaluates its argument once: 60 levels finish at once.
    std::string t = "x";
    for (int k = 0; k < 60; ++k) t = "exp(0*" + t + ")";
    TFkt f;
    TBruch z;
    ASSERT_TRUE(f.Rechne(t, z, Ganz(0)));
    EXPECT_EQ(BruchZuText(z), "1");
}

// Fkt returns the same instance on every call.
TEST(Auswerten, ProgramInstanceHasTheDefaultFunctions) {
    TFkt& a = Fkt();
    EXPECT_EQ(&a, &Fkt());
    Extended y = 0;
    ASSERT_TRUE(a.Rechne("f2(3)", y, 0.0L));
    EXPECT_EQ(y, 9);
}

TEST(Auswerten, IntegralAndSeriesRunThroughTheNumerics) {
    TFkt f;
    TBruch z;
    // integral(x^2;0;3) is 9 but inexact, since it runs through the numerics.
    ASSERT_TRUE(f.Rechne("integral(x^2;0;3)", z, BruchNull));
    EXPECT_FALSE(z.Istbruch);
    EXPECT_NEAR(static_cast<double>(z.Zahl), 9.0, 1e-12);
    // The integrand's inner evaluations do not change the caller's x.
    ASSERT_TRUE(f.Rechne("integral(x;0;1)*x", z, Bruch(5, 1)));
    EXPECT_NEAR(static_cast<double>(z.Zahl), 2.5, 1e-12);
    // The sum of 1/2^k for k from 0 to 100 is close to 2.
    ASSERT_TRUE(f.Rechne("pr(1/2^k;k;0;100;1)", z, BruchNull));
    EXPECT_NEAR(static_cast<double>(z.Zahl), 2.0, 1e-7);
    EXPECT_FALSE(f.Rechne("integral(x;a;1)", z, BruchNull));
    EXPECT_EQ(f.Fehler, 12);
    EXPECT_EQ(f.Fehlerstring, "a");
}

TEST(Auswerten, RecursionThroughIntegralEndsInAnError) {
    TFkt f;
    ASSERT_TRUE(f.SetFunktion("g(x)=integral(g(x);0;1)", false, 0));
    ASSERT_TRUE(f.SetFunktion("h(x)=1+pr(h(x)*k;k;0;3;1)", false, 0));
    for (const char* term : {"g(1)", "h(1)"}) {
        SCOPED_TRACE(term);
        TBruch z;
        EXPECT_FALSE(f.Rechne(term, z, BruchNull));
        // The numerics' own nesting guard reports a circular definition; the depth guard
        // catches whatever gets past it.
        EXPECT_TRUE(f.Fehler == 6 || f.Fehler == FehlerZuTief) << f.Fehler;
        // The same engine must integrate a plain term again after the failure.
        ASSERT_TRUE(f.Rechne("integral(x;0;2)", z, BruchNull));
        EXPECT_NEAR(static_cast<double>(z.Zahl), 2.0, 1e-12);
    }
}

// Just below the depth bound the evaluation still fits the stack (also under the sanitizers);
// just above it ends in the error for too deep nesting.
TEST(Auswerten, NestingUpToTheDepthBound) {
    // 1400 lies below the depth bound and 1600 above it; the if chain at x=0 always takes its
    // inner branch, so both forms give 0 when they succeed.
    for (const int n : {1400, 1600}) {
        std::string sinus = "x", wenn = "x";
        for (int k = 0; k < n; ++k) {
            sinus = "sin(" + sinus + ")";
            wenn = "if(x<1;" + wenn + ";0)";
        }
        for (const std::string& t : {sinus, wenn}) {
            SCOPED_TRACE(t.substr(0, 8) + " nested " + std::to_string(n));
            TFkt f;
            TBruch z;
            const bool ok = f.Rechne(t, z, BruchNull);
            if (n < 1500) {
                ASSERT_TRUE(ok) << f.Fehler;
                EXPECT_EQ(BruchZuText(z), "0");
            } else {
                EXPECT_FALSE(ok);
                EXPECT_EQ(f.Fehler, FehlerZuTief);
            }
        }
    }
}
