// Polynomials over a place: normalising, arithmetic, reading p(...) texts and printing with brackets.

#include "arith/poly.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shorthand for the exact fraction z/n; with the default n it is a whole number.
TBruch G(int32_t z, int32_t n = 1) {
    return Bruch(z, n);
}

// Every test polynomial passes through PolyKuerzen, so trailing zeros are already dropped and
// ista0 and ista1 already set, as they are after arithmetic.
TPoly P(const std::string& stelle, TBrueche a, TKlammer k = KLvar, bool kurz = false) {
    TPoly p;
    p.stelle = stelle;
    p.a = std::move(a);
    p.klammer = k;
    p.kurz = kurz;
    PolyKuerzen(p);
    return p;
}

// Index k holds the coefficient of power k; comparing only Zahl ignores whether a coefficient is
// held exactly or as a float.
std::vector<Extended> Werte(const TPoly& p) {
    std::vector<Extended> w;
    for (const TBruch& b : p.a) w.push_back(b.Zahl);
    return w;
}

TEST(PolyKuerzen, DropsTrailingZerosAndSetsTheFlags) {
    // The flags as shown: ista0 for a single coefficient, ista1 for degree one with zero constant
    // term; {1, 5} has a constant term, so ista1 is false.
    TPoly p = P("x", {G(1), G(0), G(0)});
    EXPECT_EQ(Werte(p), (std::vector<Extended>{1}));
    EXPECT_TRUE(p.ista0);
    EXPECT_FALSE(p.ista1);

    p = P("x", {G(0), G(5)});
    EXPECT_TRUE(p.ista1);
    EXPECT_FALSE(p.ista0);

    // An all-zero list keeps one 0 instead of becoming empty.
    p = P("x", {G(0), G(0)});
    EXPECT_EQ(Werte(p), (std::vector<Extended>{0}));
    EXPECT_TRUE(p.ista0);

    p = P("x", {G(1), G(5)});
    EXPECT_FALSE(p.ista1);

    // An empty list stays empty with both flags cleared, unlike the zero polynomial {0}.
    p = P("x", {});
    EXPECT_TRUE(p.a.empty());
    EXPECT_FALSE(p.ista0);
    EXPECT_FALSE(p.ista1);
}

TEST(PolyMonom, CoefficientAtTheGivenDegree) {
    // PolyMonom puts the coefficient at the given power with zeros below it, so 3/2 at power 2
    // gives {0, 0, 1.5}; a zero coefficient normalises to {0}.
    const TPoly p = PolyMonom("sin(x)", G(3, 2), 2);
    EXPECT_EQ(p.stelle, "sin(x)");
    EXPECT_EQ(Werte(p), (std::vector<Extended>{0, 0, 1.5L}));
    EXPECT_FALSE(p.kurz);
    EXPECT_EQ(Werte(PolyMonom("x", BruchNull, 3)), (std::vector<Extended>{0}));
}

TEST(PolyRechnen, SumProductAndScalarOverTheSamePlace) {
    // a = 1 + x is short, b = -x + 2x^2 is not; their sum 1 + 2x^2 comes back short.
    const TPoly a = P("x", {G(1), G(1)}, KLvar, true);
    const TPoly b = P("x", {G(0), G(-1), G(2)});
    const TPoly s = PolyPlus(a, b);
    EXPECT_EQ(Werte(s), (std::vector<Extended>{1, 0, 2}));
    EXPECT_TRUE(s.kurz);
    // The operands are unchanged.
    EXPECT_EQ(Werte(a), (std::vector<Extended>{1, 1}));

    // The x terms cancel, so the degree drops and the result is the constant 1.
    const TPoly aufheben = PolyPlus(a, P("x", {G(0), G(-1)}));
    EXPECT_EQ(Werte(aufheben), (std::vector<Extended>{1}));
    EXPECT_TRUE(aufheben.ista0);

    // (1 + x)(-x + 2x^2) = -x + x^2 + 2x^3, giving {0, -1, 1, 2}; a product with the zero
    // polynomial is {0}.
    const TPoly m = PolyMal(a, b);
    EXPECT_EQ(Werte(m), (std::vector<Extended>{0, -1, 1, 2}));
    EXPECT_EQ(Werte(PolyMal(a, P("x", {G(0)}))), (std::vector<Extended>{0}));

    // Scaling by 1/2 keeps fractions exact: -1 * 1/2 = -1/2 is still Istbruch.
    const TPoly h = PolySkalar(b, G(1, 2));
    EXPECT_EQ(Werte(h), (std::vector<Extended>{0, -0.5L, 1}));
    EXPECT_TRUE(h.a[1].Istbruch);
    EXPECT_EQ(Werte(PolySkalar(b, BruchNull)), (std::vector<Extended>{0}));
}

TEST(PolyRechnen, DifferentPlacesAreAProgrammingError) {
    // Sums and products over different places throw logic_error instead of combining.
    EXPECT_THROW(PolyPlus(P("x", {G(1)}), P("y", {G(1)})), std::logic_error);
    EXPECT_THROW(PolyMal(P("x", {G(1)}), P("sin(x)", {G(1)})), std::logic_error);
}

TEST(PolyPotenz, PowersZeroPowerAndLimits) {
    // (1 + x)^3 = 1 + 3x + 3x^2 + x^3; the result keeps the place, the short flag and the class of
    // its base.
    const TPoly x1 = P("x", {G(1), G(1)}, KLplus, true);
    const TPoly k = PolyPotenz(x1, 3);
    EXPECT_EQ(Werte(k), (std::vector<Extended>{1, 3, 3, 1}));
    EXPECT_EQ(k.stelle, "x");
    EXPECT_TRUE(k.kurz);
    EXPECT_EQ(k.klammer, KLplus);
    EXPECT_EQ(Werte(PolyPotenz(x1, 1)), (std::vector<Extended>{1, 1}));
    EXPECT_EQ(Werte(PolyPotenz(P("x", {G(1, 2)}), 3)), (std::vector<Extended>{0.125L}));

    // The zeroth power of a non-zero polynomial is the constant 1, and its place becomes "x"
    // whatever the base's place was.
    const TPoly eins = PolyPotenz(P("sin(x)", {G(0), G(2)}), 0);
    EXPECT_EQ(Werte(eins), (std::vector<Extended>{1}));
    EXPECT_EQ(eins.stelle, "x");

    // 0^0 throws EMeineinvalidop with the message "0^0", while zero to a positive power is 0.
    try {
        PolyPotenz(P("x", {G(0)}), 0);
        FAIL() << "no exception";
    } catch (const EMeineinvalidop& e) {
        EXPECT_STREQ(e.what(), "0^0");
    }
    EXPECT_EQ(Werte(PolyPotenz(P("x", {G(0)}), 5)), (std::vector<Extended>{0}));
    // Constants may be raised to any power quickly; growing polynomials have a bound.
    EXPECT_EQ(Werte(PolyPotenz(P("x", {G(1)}), 2000000000)), (std::vector<Extended>{1}));
    EXPECT_THROW(PolyPotenz(x1, 100000), EMeineoverflow);
}

TEST(PolyPotenz, CoefficientsThatOutgrow32BitsBecomeFloats) {
    // The coefficients are binomials C(40, k): C(40, 1) = 40 fits 32 bits and stays exact, C(40,
    // 20) = 137846528820 exceeds 2^31 - 1 and is held as a float of the same value.
    const TPoly p = PolyPotenz(P("x", {G(1), G(1)}), 40);
    ASSERT_EQ(p.a.size(), 41u);
    EXPECT_TRUE(p.a[1].Istbruch);
    EXPECT_EQ(p.a[1].Zahl, 40);
    EXPECT_FALSE(p.a[20].Istbruch);
    EXPECT_EQ(p.a[20].Zahl, 137846528820.0L);
}

struct TextPolyZeile {
    std::string text;
    bool ok;
    std::vector<Extended> werte;
    std::string stelle;
};

TEST(TextZuPoly, ReadsPlaceAndCoefficientsAndTrimsOnlyAtTheEnd) {
    // The place ends at the first semicolon outside brackets, so "sin(x;y)" stays whole;
    // coefficients may be fractions or decimals; only trailing zeros are dropped; an empty or
    // non-numeric field or a missing coefficient fails.
    const std::vector<TextPolyZeile> zeilen = {
        {"x;1;0;1", true, {1, 0, 1}, "x"},
        {"x;0;1;3;1", true, {0, 1, 3, 1}, "x"},
        {"x;1;0;0", true, {1}, "x"},
        {"x+1;1/2;0.5", true, {0.5L, 0.5L}, "x+1"},
        {"sin(x;y);1;2", true, {1, 2}, "sin(x;y)"},
        {"x;1;a", false, {}, ""},
        {"x", false, {}, ""},
        {"x;", false, {}, ""},
        {"x;;1", false, {}, ""},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.text);
        TPoly p;
        EXPECT_EQ(TextZuPoly(z.text, p), z.ok);
        if (z.ok) {
            EXPECT_EQ(Werte(p), z.werte);
            EXPECT_EQ(p.stelle, z.stelle);
            // Every successfully read polynomial is marked short.
            EXPECT_TRUE(p.kurz);
        }
    }
}

TEST(TextZuPoly, ZeroDenominatorRaisesLikeTheFractionReader) {
    TPoly p;
    // A zero denominator throws EMeineError instead of returning false, even for 0/0.
    EXPECT_THROW(TextZuPoly("x;1;5/0", p), EMeineError);
    EXPECT_THROW(TextZuPoly("x;0/0", p), EMeineError);
}

TEST(TextZuPoly, PlaceClassFollowsItsTopLevelOperator) {
    TPoly p;
    // The class of the read polynomial comes from its place: "x+1" gives KLplus, a plain "x" gives
    // KLvar.
    ASSERT_TRUE(TextZuPoly("x+1;1;2", p));
    EXPECT_EQ(p.klammer, KLplus);
    ASSERT_TRUE(TextZuPoly("x;1;2", p));
    EXPECT_EQ(p.klammer, KLvar);
}

// vorzeichen asks for a leading plus sign; schlicht means the coefficient stands alone, with no
// place after it.
struct KoeffZeile {
    TBruch b;
    bool vorzeichen, schlicht;
    std::string text;
    TKlammer klasse;
};

TEST(KoeffizientZuText, SignsOnesAndFractions) {
    // A coefficient of ±1 before a place shrinks to its sign, with class KLvar, unless it stands
    // alone; a fraction before a place takes a trailing "*" and class KLdurch; a float of 1.0
    // prints like the exact 1.
    const std::vector<KoeffZeile> zeilen = {
        {G(3), false, false, "3", KLmal},
        {G(3), true, false, "+3", KLmal},
        {G(-3), true, false, "-3", KLmal},
        {G(1), true, false, "+", KLvar},
        {G(-1), true, false, "-", KLvar},
        {G(1), false, false, "1", KLmal},
        {G(1), true, true, "+1", KLmal},
        {G(1, 2), false, false, "1/2*", KLdurch},
        {G(-1, 2), true, false, "-1/2*", KLdurch},
        {G(1, 2), true, true, "+1/2", KLdurch},
        {ZahlZuBruch(false, 0.25L), true, false, "+0.25", KLmal},
        {ZahlZuBruch(false, 1.0L), true, false, "+", KLvar},
        {ZahlZuBruch(false, 1e-6L), false, true, "1E-6", KLmal},
        // exponent forms are bracketed in a sum and joined by "*" before a place
        {ZahlZuBruch(false, 1e-6L), true, true, "+(1E-6)", KLmal},
        {ZahlZuBruch(false, -1e-8L), true, false, "-(1E-8)*", KLmal},
        {ZahlZuBruch(false, 1e10L + 0.5L), true, false, "+(1E10)*", KLmal},
        {ZahlZuBruch(false, 1.5e15L), false, false, "(1.5E15)*", KLmal},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.text);
        // k starts at klnie, so the check sees the class the call writes into it.
        TKlammer k = klnie;
        EXPECT_EQ(KoeffizientZuText(z.b, z.vorzeichen, z.schlicht, k), z.text);
        EXPECT_EQ(k, z.klasse);
    }
}

struct DruckZeile {
    TPoly p;
    TKlammer kontext;
    std::string text;
};

TEST(PolyZuText, PrintsHighestPowerFirstWithTheBracketsItsContextNeeds) {
    // The highest power comes first and zero terms are skipped; short polynomials of degree 3
    // print in p(...) form, but one of degree 1 prints in full; a place of class klfkt, KLplus or
    // KLminus is bracketed before a power.
    const std::vector<DruckZeile> zeilen = {
        {P("x", {G(1), G(2), G(3)}), klnie, "3x^2+2x+1"},
        {P("x", {G(0), G(1)}), klnie, "x"},
        {P("x", {G(0), G(-1)}), klnie, "-x"},
        {P("x", {G(1, 2), G(0), G(1)}), klnie, "x^2+1/2"},
        {P("x", {G(0), G(1, 2)}), klnie, "1/2*x"},
        {P("sin(x)", {G(0), G(0), G(2)}, klfkt), klnie, "2(sin(x))^2"},
        {P("x", {G(-1), G(1)}), KLmal, "(x-1)"},
        {P("exp(x)", {G(0), G(2)}, klfkt), klnie, "2(exp(x))"},
        {P("x", {G(0), G(1), G(3), G(1)}, KLvar, true), klnie, "p(x;0;1;3;1)"},
        {P("x", {G(1, 2), G(1), G(3), G(1)}, KLvar, true), klnie, "p(x;1/2;1;3;1)"},
        {P("x", {G(0), G(1), G(3), G(1)}, KLvar, true), KLhoch, "(p(x;0;1;3;1))"},
        {P("x", {G(1), G(2)}, KLvar, true), klnie, "2x+1"},
        {P("x+1", {G(1), G(2), G(3)}, KLplus), klnie, "3((x+1))^2+2(x+1)+1"},
        {P("x-1", {G(1), G(2), G(1)}, KLminus), klnie, "((x-1))^2+2(x-1)+1"},
        {P("x", {G(0), G(0), G(0), G(-1, 6), G(0), G(1, 120)}), klnie, "1/120*x^5-1/6*x^3"},
        {P("x", {G(0), G(1), G(0), G(-1, 6), G(0), G(1, 120)}), klnie, "1/120*x^5-1/6*x^3+x"},
        {P("x", {G(0)}), klnie, "0"},
        {P("x", {G(0)}), klimmer, "(0)"},
        {P("x", {G(-5)}), KLmal, "(-5)"},
        {P("x", {G(1, 2)}), KLmal, "1/2"},
        {P("x", {G(1, 2)}), KLhoch, "(1/2)"},
        // A constant has the class of its place; a fraction that of a quotient.
        {P("2x+1", {G(2)}, KLplus), KLdurch, "(2)"},
        {P("2x+1", {G(1)}, KLplus), klfkt, "(1)"},
        {P("2x+1", {G(2)}, KLplus), KLplus, "2"},
        {P("a*x", {G(2)}, KLmal), KLdurch, "(2)"},
        {P("a*x", {G(2)}, KLmal), KLmal, "2"},
        {P("2x+1", {G(1, 2)}, KLplus), KLdurch, "1/2"},
        {P("2x+1", {G(1, 2)}, KLplus), klfkt, "(1/2)"},
        {P("x", {ZahlZuBruch(false, 1.5e15L)}), klnie, "1.5E15"},
        {P("x", {G(0), ZahlZuBruch(false, 0.25L)}), klnie, "0.25x"},
        // A number as the place is bracketed so that its digits do not join the coefficient.
        {P("2", {G(0), G(3)}), klnie, "3(2)"},
        {P("2x", {G(0), G(3)}), klnie, "3(2x)"},
        {P("x^2", {G(0), G(0), G(1)}, KLhoch), klnie, "x^2^2"},
        {P("x", {G(0), G(2)}), KLmal, "2x"},
        {P("x", {G(0), G(2)}), KLhoch, "(2x)"},
        {P("x", {G(0), G(-2)}), KLmal, "(-2x)"},
        {P("x", {G(0), G(-2)}), KLminus, "-2x"},
        {P("x", {G(0), G(1, 2)}), KLmal, "1/2*x"},
        {P("x", {G(0), G(1, 2)}), klfkt, "(1/2*x)"},
        // A power as the base of a power needs no brackets: x^2^3 reads as (x^2)^3.
        {P("x", {G(0), G(0), G(1)}), KLhoch, "x^2"},
        {P("x", {G(0), G(0), G(1)}), KLvar, "(x^2)"},
        {P("x", {G(0), G(0), G(1)}), KLmal, "x^2"},
        {P("x+1", {G(0), G(1)}, KLplus), KLmal, "(x+1)"},
        {P("x+1", {G(0), G(1)}, KLplus), KLplus, "x+1"},
    };
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        SCOPED_TRACE(zeilen[i].text);
        EXPECT_EQ(PolyZuText(zeilen[i].p, zeilen[i].kontext), zeilen[i].text);
    }
}

// A sum of several terms is bracketed in a product or power context, and printed bare where a sum
// fits.
TEST(PolyZuText, TextWithSeveralSummandsIsASumInEveryProductContext) {
    // Bracketing the place must not make the whole text look like an atom.
    const std::vector<DruckZeile> zeilen = {
        {P("x", {G(1), G(2)}), KLmal, "(2x+1)"},
        {P("x+1", {G(1), G(2)}, KLplus), KLmal, "(2(x+1)+1)"},
        {P("x+1", {G(1), G(2)}, KLplus), KLplus, "2(x+1)+1"},
        {P("x", {G(-1), G(0), G(1)}), KLmal, "(x^2-1)"},
        {P("x", {G(1), G(-1)}), KLminus, "-x+1"},
        {P("x", {G(1), G(-1)}), KLmal, "(-x+1)"},
        {P("sin(x)", {G(1), G(0), G(2)}, klfkt), KLhoch, "(2(sin(x))^2+1)"},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.text);
        EXPECT_EQ(PolyZuText(z.p, z.kontext), z.text);
    }
}

// Whatever class is passed in, a place that is a sum, product, quotient, call or juxtaposition is
// bracketed where leaving it bare would change the value.
TEST(PolyZuText, PlaceThatIsASumKeepsItsBracketsEvenWhenMarkedAsAnAtom) {
    // The class handed in claims an atom; the printed text must still mean the same value.
    const std::vector<DruckZeile> zeilen = {
        {P("x+1", {G(1), G(2)}), klnie, "2(x+1)+1"},
        {P("x+1", {G(0), G(0), G(1)}), klnie, "(x+1)^2"},
        {P("x+1", {G(0), G(1)}), KLmal, "(x+1)"},
        {P("x-1", {G(0), G(3)}), klnie, "3(x-1)"},
        // Both wrapping rules apply to a place with a leading sign.
        {P("-x", {G(0), G(3)}), klnie, "3((-x))"},
        {P("x*y", {G(0), G(0), G(1)}), klnie, "(x*y)^2"},
        {P("x/2", {G(0), G(0), G(1)}), klnie, "(x/2)^2"},
        {P("sin(x)", {G(0), G(0), G(1)}), klnie, "(sin(x))^2"},
        {P("2x", {G(0), G(0), G(1)}), klnie, "(2x)^2"},
        {P("x*1E-5", {G(0), G(3)}, KLmal), klnie, "3x*1E-5"},
        {P("(x+1)", {G(0), G(0), G(1)}), klnie, "(x+1)^2"},
        {P("x", {G(0), G(0), G(1)}), klnie, "x^2"},
    };
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.text);
        EXPECT_EQ(PolyZuText(z.p, z.kontext), z.text);
    }
}

TEST(TextKlasse, TopLevelOperatorDecides) {
    struct Z {
        std::string text;
        TKlammer k;
    };
    // A top-level '+' outranks '-' ("x-1+y" is KLplus); a leading minus is KLminus; juxtaposition
    // such as "2x" or "(x+1)(x-1)" counts as klfkt, like a call; names, numbers, exponent forms
    // and fully bracketed texts are klimmer.
    for (const Z& z : std::vector<Z>{{"x+1", KLplus},
                                     {"x-1+y", KLplus},
                                     {"x-1", KLminus},
                                     {"-x", KLminus},
                                     {"x*y", KLmal},
                                     {"x/y", KLdurch},
                                     {"x^2", KLhoch},
                                     {"sin(x+1)", klfkt},
                                     {"2x", klfkt},
                                     {"x", klimmer},
                                     {"ð", klimmer},
                                     {"12.5", klimmer},
                                     {"1E-5", klimmer},
                                     {"(x+1)", klimmer},
                                     {"(x+1)*(x-1)", KLmal},
                                     {"(x+1)(x-1)", klfkt}}) {
        SCOPED_TRACE(z.text);
        EXPECT_EQ(TextKlasse(z.text), z.k);
    }
}

TEST(PolyZuText, EmptyListPrintsNothingAndReportsKeinPoly) {
    std::vector<std::string> meldungen;
    // The receiver is global; resetting it to nullptr keeps later prints out of this vector, and
    // the second print shows an empty list still yields "" with no receiver set.
    PolyMeldungSetzen([&](const std::string& m) { meldungen.push_back(m); });
    EXPECT_EQ(PolyZuText(P("x", {}), klnie), "");
    PolyMeldungSetzen(nullptr);
    EXPECT_EQ(meldungen, (std::vector<std::string>{"kein Poly"}));
    EXPECT_EQ(PolyZuText(P("x", {}), klnie), "");
}

TEST(PolyZuText, ARedirectedMessageGoesBackToItsFormerReceiver) {
    std::vector<std::string> fenster, modus;
    PolyMeldungSetzen([&](const std::string& m) { fenster.push_back(m); });
    {
        // The receiver in TPolyMeldungsziel applies only inside this scope and the former one
        // returns when it ends, so the first message reaches modus and the second fenster.
        const TPolyMeldungsziel umleitung([&](const std::string& m) { modus.push_back("Meldung: " + m); });
        PolyZuText(P("x", {}), klnie);
    }
    PolyZuText(P("x", {}), klnie);
    PolyMeldungSetzen(nullptr);
    EXPECT_EQ(modus, (std::vector<std::string>{"Meldung: kein Poly"}));
    EXPECT_EQ(fenster, (std::vector<std::string>{"kein Poly"}));
}

TEST(PolyZuText, EmptyPlaceIsAProgrammingError) {
    // A non-constant polynomial with an empty place throws logic_error when printed.
    EXPECT_THROW(PolyZuText(P("", {G(0), G(1)}), klnie), std::logic_error);
    EXPECT_THROW(PolyZuText(P("", {G(0), G(2)}), klnie), std::logic_error);
    // A constant never prints its place.
    EXPECT_EQ(PolyZuText(P("", {G(4)}), klnie), "4");
}

TEST(Dterm, MonomKeepsKindAndShortFlagAndNixPrintsNothing) {
    // d starts as Polar and short, to show that the in-place DtermMonom keeps both and sets only
    // the polynomial's place, coefficient and class.
    Tdterm d;
    d.Art = TArt::Polar;
    d.Poly.kurz = true;
    DtermMonom(d, "x+1", G(2), 1, KLplus);
    EXPECT_EQ(d.Art, TArt::Polar);
    EXPECT_TRUE(d.Poly.kurz);
    EXPECT_EQ(d.Poly.klammer, KLplus);
    EXPECT_EQ(Werte(d.Poly), (std::vector<Extended>{0, 2}));
    EXPECT_EQ(DtermZuText(d, klnie), "2(x+1)");

    // The returning overload builds a fresh Tdterm whose Art is Funktion.
    const Tdterm e = DtermMonom("x", G(1), 3, KLvar);
    EXPECT_EQ(e.Art, TArt::Funktion);
    EXPECT_EQ(DtermZuText(e, klnie), "x^3");

    // A term over the place "nix" and a default Tdterm both print as empty text.
    EXPECT_EQ(DtermZuText(DtermMonom("nix", G(1), 1, KLvar), klnie), "");
    EXPECT_EQ(DtermZuText(Tdterm{}, klnie), "");
}

}  // namespace
