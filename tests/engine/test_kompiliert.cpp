// Compiled terms against the text evaluator: for every text and every x, the same value bit for
// bit, the same exactness, the same error and detail, the same denominators and the same flags.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/fkt.h"
#include "zufallsterme.h"

namespace {

// Two instances in the same state: one evaluates texts, the other compiled code.
struct Paar {
    // Both instances get the same parameters and definitions. Any difference in the compared state
    // therefore comes from the evaluation path alone.
    TFkt text, kompiliert;

    Paar() {
        for (TFkt* f : {&text, &kompiliert}) {
            // TParameter fields follow the order name, min, value, max, step. Here a holds the
            // exact value 3/2 and b the float 0.25, so terms mix exact and float parameters.
            f->Parameter.p[1] = TParameter{"a", Bruch(-5, 1), Bruch(3, 2), Bruch(5, 1), Bruch(1, 2)};
            f->Parameter.p[2] =
                TParameter{"b", Bruch(-5, 1), ZahlZuBruch(false, 0.25L), Bruch(5, 1), Bruch(1, 1)};
            // g multiplies down to the base case below 1, so for whole x it gives x!. This
            // exercises recursion with a stop.
            f->SetFunktion("g(x)=if(x<1;1;x*g(x-1))", false, 0);
            // h combines a built-in default function, a parameter and a pole at x = 0.
            f->SetFunktion("h(x)=f2(x)+a/x", false, 0);
            // r calls itself with the same argument and never reaches a value. Whatever error that
            // produces must match on both paths.
            f->SetFunktion("r(x)=r(x)", false, 0);
        }
    }
};

// Two values count as equal only when these ten copied bytes match. This also separates -0 from
// +0, which == would treat as equal.
std::string Bits(Extended v) {
    unsigned char b[10];
    std::memcpy(b, &v, 10);
    std::string s;
    for (unsigned char c : b) s += std::to_string(c) + ".";
    return s;
}

// Everything a caller can see after one evaluation.
std::string Zustand(const TFkt& f, bool ok, const TBruch& z) {
    std::string s = ok ? "ok " : "fehler ";
    // Both the fraction fields and the float bits are included, so a path that loses exactness, or
    // rounds differently, shows up here.
    s += std::to_string(z.Zaehler) + "/" + std::to_string(z.Nenner) + (z.Istbruch ? " exakt " : " float ");
    s += Bits(z.Zahl);
    s += " F" + std::to_string(f.Fehler) + " '" + f.Fehlerstring + "'";
    s += f.istx ? " istx" : "";
    s += f.istpi ? " istpi" : "";
    s += f.istTrigon ? " trigon" : "";
    // A bitset's string puts the highest bit first, so the part from position 250 on shows only
    // the lowest-numbered parameter bits.
    s += " benutzt " + f.Parameter.benutzt.to_string().substr(250);
    s += " aufrufe " + std::to_string(f.Funktionenaufrufe);
    for (const std::string& n : f.nenner) s += " [" + n + "]";
    // Each user function's variable value is part of the visible state, because calls leave it
    // set.
    for (const TFunktion& fn : f.Funktionen) s += " " + fn.name + "=" + Bits(fn.variablen.wert.Zahl);
    return s;
}

// The flags and the set of used parameters are cleared on both instances. What Zustand shows
// afterwards then cannot stem from an earlier term.
void Zuruecksetzen(TFkt& f) {
    f.istx = false;
    f.istTrigon = false;
    f.Parameter.benutzt.reset();
}

// Compares one text at x in both overloads; returns false (with a message) on a difference.
::testing::AssertionResult Gleich(Paar& p, const std::string& term, const TBruch& x) {
    Zuruecksetzen(p.text);
    Zuruecksetzen(p.kompiliert);
    TBruch zt, zk;
    // This first pass uses the fraction overloads, so exact results must stay exact on both sides.
    const bool okt = p.text.RechneText(term, zt, x, "x");
    // The term is compiled anew on each call. A compile step that depends on the instance's state
    // would still be compared.
    const bool okk = p.kompiliert.Rechne(p.kompiliert.Kompiliert(term), zk, x, "x");
    const std::string st = Zustand(p.text, okt, zt), sk = Zustand(p.kompiliert, okk, zk);
    if (st != sk) {
        return ::testing::AssertionFailure()
               << term << " at " << BruchZuText(x) << "\n text:     " << st << "\n compiled: " << sk;
    }
    Zuruecksetzen(p.text);
    Zuruecksetzen(p.kompiliert);
    Extended yt = 0, yk = 0;
    // This second pass uses only the float value of x and compares the resulting state, which the
    // register walk must also leave behind.
    const bool ft = p.text.RechneText(term, yt, x.Zahl, "x");
    const bool fk = p.kompiliert.Rechne(p.kompiliert.Kompiliert(term), yk, x.Zahl, "x");
    // the float path of compiled terms walks in registers; it must leave the same state
    const std::string gt = Zustand(p.text, ft, ZahlZuBruch(false, yt));
    const std::string gk = Zustand(p.kompiliert, fk, ZahlZuBruch(false, yk));
    if (gt != gk) {
        return ::testing::AssertionFailure() << term << " in floats at " << BruchZuText(x)
                                             << "\n text:     " << gt << "\n compiled: " << gk;
    }
    return ::testing::AssertionSuccess();
}

std::vector<TBruch> Stellen() {
    // The places cover zero, whole numbers, exact fractions, floats, a value close to zero, and a
    // value near pi.
    return {BruchNull,
            BruchEins,
            Bruch(-1, 1),
            Bruch(2, 1),
            Bruch(1, 3),
            Bruch(-7, 2),
            ZahlZuBruch(false, 0.5L),
            ZahlZuBruch(false, -2.75L),
            ZahlZuBruch(false, 1e-20L),
            ZahlZuBruch(false, 3.14159L)};
}

TEST(Kompiliert, RandomTermsGiveWhatTheTextGives) {
    Paar p;
    int verglichen = 0;
    for (unsigned saat = 1; saat <= 1500; ++saat) {
        TZufallsterme gen(saat, saat % 3 == 0);
        const std::string term = gen.Term(4);
        for (const TBruch& x : Stellen()) {
            ASSERT_TRUE(Gleich(p, term, x));
            ++verglichen;
        }
    }
    // 1500 seeds times 10 places is 15000 comparisons. The count proves that the loops ran in
    // full.
    EXPECT_EQ(verglichen, 15000);
}

TEST(Kompiliert, RandomCharacterSoupFailsOrSucceedsAlike) {
    // Texts mostly wrong: every error path, in every order.
    const std::string zeichen = "xx+-*/^()(0123.eE;ab<pqs,!°";
    const char* const woerter[] = {"sin(", "sqrt(", "ln(",  "p(",      "if(", "iff(", "f5(",
                                   "g(",   "undef", "pi",   "mod(",    "r(",  "tan(", "cot(",
                                   "h(",   "abs(",  "exp(", "arcsin(", "log("};
    std::mt19937 gen(7);
    Paar p;
    for (int n = 0; n < 4000; ++n) {
        std::string term;
        // A length of 0 is possible, so the empty text is compared as well.
        const int laenge = std::uniform_int_distribution<int>(0, 14)(gen);
        for (int k = 0; k < laenge; ++k) {
            if (std::uniform_int_distribution<int>(0, 4)(gen) == 0) {
                // Whole words are picked at about one draw in five. The rest are single
                // characters, so most texts are malformed at some point.
                term += woerter[std::uniform_int_distribution<std::size_t>(0, std::size(woerter) - 1)(gen)];
            } else {
                term += zeichen[std::uniform_int_distribution<std::size_t>(0, zeichen.size() - 1)(gen)];
            }
        }
        for (const TBruch& x : {BruchNull, Bruch(3, 1), ZahlZuBruch(false, -0.5L)})
            ASSERT_TRUE(Gleich(p, term, x));
    }
}

TEST(Kompiliert, EdgeCasesOfTheEvaluatorAgree) {
    const char* const faelle[] = {
        "1/3+1/6",
        "0.5+1",
        "2.0",
        "2-3-4",
        "2/3/4",
        "x^2^3",
        "2^3^2",
        "-2^2",
        "2x^2",
        "(x+1)(x-1)",
        "2(x+1)",
        "3sin(0)",
        "sin(x)cos(x)",
        "sin(x)^2",
        "(sin(x))^2",
        "(x+1",
        "foo(2)",
        "a",
        "2+",
        "1/0",
        "sqrt(-1)",
        "undef",
        "exp(20000)",
        "!(200)",
        "5!",
        "!(5)",
        "tan(pi/2)",
        "cot(0)",
        "x*1e-5",
        "x*1E+5",
        "x*1E-5",
        "x*1e+5",
        "p(2;1;0;1)",
        "p(2;1;a)",
        "p(1;0/0)",
        "p(x;1e5000/1)",
        "p(x)",
        "x/(x-1)",
        "1/(2)",
        "2e-x",
        "^2",
        "x^",
        "-",
        "+x",
        "((x))",
        "mod(x;0)",
        "mod(7;x+2)",
        "integral(x^2;0;3)",
        "integral(x^2;0)",
        "if(x<0;-x;x)",
        "iff(x<0;-x;x)",
        "if(3;1;0)",
        "if((x>0)and(x<2);1;0)",
        "if(x>0andx<2;1;0)",
        "arcsin(x)",
        "arccos(2)",
        "arctan(x)",
        "pi",
        "°",
        "30°",
        "1e5000",
        "1e5000*x",
        "x^0.5",
        "(-8)^(1/3)",
        "0^0",
        "0^(-1)",
        "x^(-1)",
        "(x-1)^(-2)",
        "ln(x)",
        "log(x)",
        "lg(x-1)",
        "ln(0)",
        "sqrt(x)",
        "abs(x)*sin(x)",
        "exp(-x^2/2)",
        "f0(x)+f9(x)",
        "g(5)",
        "g(x+3)",
        "r(1)",
        "h(x)",
        "h(0)",
        "1+x+x^2+x^3+x^4+x^5+x^6+x^7+x^8+x^9",
        "a*x^2+b",
        "pr(1/2^k;k;0;100;1)",
        "pr(x^k;k;1/2;3;1)",
        "tan(x)/cot(x)",
        "floor(x)+round(x)+sign(x)",
        "fakultät(x+3)",
        "sinh(x)-cosh(x)",
        "inf*inf",
        "1e4000*1e4000",
        "x/0.0",
        "(x)(",
        ")x(",
        "2(x",
        "x)",
        "sin()",
        "g()",
        "p(;1)",
        "if(;1;2)",
        "iff(x=1;1;2)",
        "1-2-a-1/0-b",
        "6/(x-2)/(x-1)/(x-3)",
        "x*x*x*x*a*b",
        "2e3x^2",
        "-x^2",
        "-(x+1)^2",
        "2.5a^2",
        "e2",
        "2exp(x)",
    };
    Paar p;
    for (const char* t : faelle) {
        for (const TBruch& x : Stellen()) EXPECT_TRUE(Gleich(p, t, x));
    }
}

TEST(Kompiliert, DeepAndLongTextsAgreeWithTheTextEvaluator) {
    // At 1000 levels the nesting still evaluates, while 1600 levels end in FehlerZuTief, as
    // checked below.
    std::string tief = std::string(1000, '(') + "x" + std::string(1000, ')');
    std::string zuTief = std::string(1600, '(') + "x" + std::string(1600, ')');
    std::string summe = "0", produkt = "1";
    // 2500 terms each make the flat texts long without nesting them.
    for (int k = 0; k < 2500; ++k) {
        summe += "+x";
        produkt += "*x";
    }
    std::string sinus = "x";
    for (int k = 0; k < 400; ++k) sinus = "sin(" + sinus + ")";
    Paar p;
    for (const std::string& t : {tief, zuTief, summe, produkt, sinus}) {
        EXPECT_TRUE(Gleich(p, t, Bruch(1, 2)));
        EXPECT_TRUE(Gleich(p, t, ZahlZuBruch(false, 0.3L)));
    }
    // the deep text ends in the depth error, the flat ones evaluate
    TBruch z;
    EXPECT_FALSE(p.kompiliert.Rechne(p.kompiliert.Kompiliert(zuTief), z, BruchEins));
    EXPECT_EQ(p.kompiliert.Fehler, FehlerZuTief);
    // At x = 1, the sum 0 plus 2500 times x is exactly 2500.
    EXPECT_TRUE(p.kompiliert.Rechne(p.kompiliert.Kompiliert(summe), z, BruchEins));
    EXPECT_EQ(BruchZuText(z), "2500");
}

TEST(Kompiliert, UserFunctionsAreLookedUpWhenEvaluated) {
    TFkt f;
    f.SetFunktion("q(x)=x+1", false, 0);
    f.Parameter.p[1] = TParameter{"k", Bruch(0, 1), Bruch(2, 1), Bruch(9, 1), Bruch(1, 1)};
    // The term is compiled once, before the definition and the parameter change. The lookups
    // therefore happen at evaluation time.
    const TKompiliert code("q(x)*k");
    TBruch z;
    ASSERT_TRUE(f.Rechne(code, z, Bruch(3, 1)));
    // At x = 3, q gives 4, and 4 times k = 2 is 8.
    EXPECT_EQ(BruchZuText(z), "8");
    // a new definition and a new parameter value count at once, without reading the term again
    f.SetFunktion("q(x)=x*x", false, 0);
    f.Parameter.p[1].wert = Bruch(1, 2);
    ASSERT_TRUE(f.Rechne(code, z, Bruch(3, 1)));
    // With q now x*x and k = 1/2, the result is 9 times 1/2, which is 9/2.
    EXPECT_EQ(BruchZuText(z), "9/2");
    EXPECT_TRUE(f.Parameter.benutzt.test(1));
    // a deleted definition is an unknown function
    f.SetFunktion("q(x)=", false, 0);
    EXPECT_FALSE(f.Rechne(code, z, Bruch(3, 1)));
    EXPECT_EQ(f.Fehler, 11);
    EXPECT_EQ(f.Fehlerstring, "q");
}

TEST(Kompiliert, StoredTermsUseTheCompiledPlace) {
    // The row's stored form evaluates its place through the compiled code: the same as the text.
    TFkt f;
    const Tdterm d = f.DVereinfachen("sin(x)*(x+1)^5", "x");
    ASSERT_EQ(f.Fehler, 0);
    for (const Extended x : {-3.0L, -1.0L, 0.0L, 0.7L, 2.0L}) {
        Extended y = 0;
        ASSERT_TRUE(f.Rechne(d, y, x));
        Extended s = 0;
        // s is the value of the stored place alone.
        ASSERT_TRUE(f.Rechne(d.Poly.stelle, s, x));
        Extended erwartet = 0;
        // This is Horner's scheme from the highest coefficient down. The row's value must equal
        // the polynomial in s, bit for bit.
        for (std::size_t k = d.Poly.a.size(); k-- > 0;) erwartet = erwartet * s + d.Poly.a[k].Zahl;
        EXPECT_EQ(y, erwartet);
    }
    const Tdterm w = f.DVereinfachen("sqrt(x)", "x");
    Extended y = 1;
    // sqrt at -1 fails with error 3, and y is overwritten with 0 instead of keeping its previous
    // 1.
    EXPECT_FALSE(f.Rechne(w, y, -1.0L));
    EXPECT_EQ(f.Fehler, 3);
    EXPECT_EQ(y, 0);
}

// A row of samples in one call against the same samples one call at a time: every value bit
// for bit, every success, and the state after the last sample.
::testing::AssertionResult ReiheGleich(Paar& p, const Tdterm& d, const std::vector<Extended>& xs) {
    Zuruecksetzen(p.text);
    Zuruecksetzen(p.kompiliert);
    std::vector<Extended> einzeln(xs.size()), reihe(xs.size());
    std::vector<uint8_t> gutEinzeln(xs.size()), gutReihe(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        try {
            // A single call that throws is recorded as value 0 with flag 2. The row must report
            // exactly that at the same sample.
            gutEinzeln[i] = p.text.Rechne(d, einzeln[i], xs[i]) ? 1 : 0;
        } catch (...) {
            einzeln[i] = 0;
            gutEinzeln[i] = 2;
        }
    }
    // The row fills all values and success flags in one call on the other instance.
    p.kompiliert.RechneReihe(d, xs.data(), xs.size(), reihe.data(), gutReihe.data());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (gutEinzeln[i] != gutReihe[i] || Bits(einzeln[i]) != Bits(reihe[i]))
            return ::testing::AssertionFailure()
                   << DtermZuText(d, klnie) << " | " << d.Poly.stelle << " at " << static_cast<double>(xs[i])
                   << ": single " << int(gutEinzeln[i]) << " " << Bits(einzeln[i]) << ", row "
                   << int(gutReihe[i]) << " " << Bits(reihe[i]);
    }
    // Only the state after the last sample is compared, because the row leaves the instance as its
    // final sample does.
    const std::string st = Zustand(p.text, gutEinzeln.back() == 1, ZahlZuBruch(false, einzeln.back()));
    const std::string sk = Zustand(p.kompiliert, gutReihe.back() == 1, ZahlZuBruch(false, reihe.back()));
    if (st != sk)
        return ::testing::AssertionFailure() << DtermZuText(d, klnie) << " | " << d.Poly.stelle
                                             << "\n single: " << st << "\n row:    " << sk;
    return ::testing::AssertionSuccess();
}

std::vector<Extended> Zeile() {
    std::vector<Extended> xs;
    // The step is 12/240 = 0.05, so k = 120 gives 0 and every multiple of 20 gives a whole number.
    for (int k = 0; k <= 240; ++k) xs.push_back(-6 + 12.0L * k / 240);  // 0 and the integers among them
    xs.push_back(1e-30L);
    xs.push_back(-4000);
    return xs;
}

TEST(Kompiliert, RowsOfSamplesGiveWhatSingleCallsGive) {
    Paar p;
    const std::vector<Extended> xs = Zeile();
    std::vector<std::string> terme = {
        "x^2-3", "2x^5-x+1", "sin(x)*(x+1)^5", "sqrt(x)", "ln(x)+1/(x-1)", "h(x)+a", "g(x)", "r(x)", "tan(x)",
        "x^x", "if(x<0;-1;1)", "exp(x^3)^9", "1E4930*x^3-x", "1/(x-x)", "", "2", "a*x^2+b",
        // values that are exact in the exact walk at some samples (an integral power or root,
        // sin 0), meeting exact numbers; errors before a parameter; powers of every kind
        "1/3*x^2", "x^2/3+sin(x)*1/7", "-(x^3)*a", "sqrt(x)+a", "ln(-x)*b", "3*h(sqrt(x))", "2^x", "(1/2)^x",
        "a^x", "x^(1/3)", "x^(-2)*2/3", "abs(sin(x))*1/3", "tan(x)/3", "1/sqrt(x-1)", "p(sqrt(x);1;1/3;2)",
        "exp(x)^2", "b/(x-2)+a", "sinh(x)/3+cosh(x)", "log(x)*2", "abs(x-1)*1/3", "floor(x)+x",
        "arctan(x)*x"};
    for (unsigned saat = 1; saat <= 300; ++saat) terme.push_back(TZufallsterme(saat, saat % 2 == 0).Term(3));
    int verglichen = 0;
    for (const std::string& term : terme) {
        // the stored form of the term list, and the text itself as the place of 1*s
        const Tdterm d = p.kompiliert.DVereinfachen(term, "x");
        // The text instance runs the same simplification, so both instances go through the same
        // preceding step.
        p.text.DVereinfachen(term, "x");
        Tdterm roh = d;
        roh.Poly.stelle = term;
        // With coefficients 0 and 1 the value is 0 + 1*s, which makes it the term itself evaluated
        // as the place.
        roh.Poly.a = {BruchNull, BruchEins};
        for (const Tdterm* t : {&d, static_cast<const Tdterm*>(&roh)}) {
            ASSERT_TRUE(ReiheGleich(p, *t, xs));
            ++verglichen;
        }
    }
    // Each term is compared in two forms, its stored form and the raw text.
    EXPECT_EQ(verglichen, 2 * static_cast<int>(terme.size()));
}

TEST(Kompiliert, RowsOfSamplesSeeANewDefinition) {
    Paar p;
    Tdterm d;
    // The row is built by hand as a function with place h(x), so its value is h(x) itself.
    d.Art = TArt::Funktion;
    d.Poly.stelle = "h(x)";
    d.Poly.a = {BruchNull, BruchEins};
    const std::vector<Extended> xs = Zeile();
    ASSERT_TRUE(ReiheGleich(p, d, xs));
    // Both instances are redefined alike. The same row must then give the new values without being
    // rebuilt.
    for (TFkt* f : {&p.text, &p.kompiliert}) f->SetFunktion("h(x)=x*x-a", false, 0);
    ASSERT_TRUE(ReiheGleich(p, d, xs));
    Extended y = 0;
    uint8_t gut = 0;
    const Extended drei = 3;
    p.kompiliert.RechneReihe(d, &drei, 1, &y, &gut);
    EXPECT_EQ(gut, 1);
    // h(3) = 3*3 - a, with a = 3/2 from Paar, which gives 7.5.
    EXPECT_EQ(y, 9 - 1.5L);
}

}  // namespace
