/*
 * Tests the algebra console, which turns one typed line into output lines appended through the
 * ZeileAngefuegt callback. A fresh engine and console are built for each test, and Lauf or Hilfe
 * clear the captured list first, so each call returns only that line's output. The tests check the
 * normalised echo, command results and error texts, argument-count answers, placeholder selection
 * in templates, help text, the graph hooks in Anbindung, and the free function YLineal that draws
 * the y ruler. Settings such as XWert, Bereich and the Anbindung hooks persist on the console
 * across runs within one test.
 */
#include "algebra/konsole.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/fkt.h"

namespace {

using Zeilen = std::vector<std::string>;

// A fresh engine and console; Lauf runs a line and returns the lines it appended.
class Konsole : public ::testing::Test {
protected:
    // The engine the console computes with; tests also change it directly (SetFunktion,
    // DVereinfachen) to steer what the console prints.
    TFkt fkt;
    // k is built from fkt, which works only because fkt is declared above it: members are
    // initialised in declaration order.
    TAlgebraKonsole k{fkt};
    // Holds every line appended since the last clear, the echo included.
    Zeilen neu;

    void SetUp() override {
        // Installed in SetUp so that every appended line, including the "> " echo, lands in neu.
        k.ZeileAngefuegt = [this](const std::string& z) { neu.push_back(z); };
    }
    Zeilen Lauf(const std::string& zeile) {
        // Clearing first makes the returned list hold only this line's output, not that of earlier
        // runs in the same test.
        neu.clear();
        k.Ausfuehren(zeile);
        return neu;
    }
    Zeilen Hilfe(const std::string& text) {
        neu.clear();
        // Takes the same path as Lauf, but for the help text of a command instead of running it.
        k.Hilfe(text);
        return neu;
    }
};

struct Fall {
    std::string eingabe;
    Zeilen ausgabe;  // every appended line, the echo included
};

// Takes the runner as a function so that one case table serves both Lauf and Hilfe; each mismatch
// reports the input that caused it.
void PruefeFaelle(const std::vector<Fall>& faelle, const std::function<Zeilen(const std::string&)>& lauf) {
    // EXPECT rather than ASSERT, so that one failing case does not hide the rest.
    for (const Fall& f : faelle) EXPECT_EQ(lauf(f.eingabe), f.ausgabe) << "Eingabe: " << f.eingabe;
}

// The echo is lower-cased with blanks removed ("Ableitung( X^3 + 2X )" gives ">
// ableitung(x^3+2x)"), and a decimal comma becomes a point. Worked example for normale(x^2;1): the
// slope is 2, so the normal slope is -1/2, and through (1;1) that gives -1/2*x+3/2. At 0 the slope
// is 0, so the normal is the vertical line x=0. A term with no real zeros, such as x^2+1, prints
// only the echo.
TEST_F(Konsole, CommandsWriteTheirResultsBelowTheNormalisedEcho) {
    PruefeFaelle(
        {
            {"ableitung(x^3+2x)", {"> ableitung(x^3+2x)", "3x^2+2"}},
            {"Ableitung( X^3 + 2X )", {"> ableitung(x^3+2x)", "3x^2+2"}},
            {"taylor(exp(x);0;3)", {"> taylor(exp(x);0;3)", "1/6*x^3+1/2*x^2+x+1"}},
            {"taylor(sin(x);0;5)", {"> taylor(sin(x);0;5)", "1/120*x^5-1/6*x^3+x"}},
            {"krümmung(x;1)", {"> krümmung(x;1)", "Keine Krümmung"}},
            {"krümmung(x^2;0)", {"> krümmung(x^2;0)", "punkt(0;0.5)", "Radius=0.5"}},
            {"krümmung(1-x^2;0)", {"> krümmung(1-x^2;0)", "punkt(0;0.5)", "Radius=-0.5"}},
            {"KRÜMMUNG(x;1)", {"> krümmung(x;1)", "Keine Krümmung"}},
            {"normale(x^2;0)", {"> normale(x^2;0)", "x=0"}},
            {"normale(x^2;1)", {"> normale(x^2;1)", "-1/2*x+3/2"}},
            {"Tangente(X^2 ; 1)", {"> tangente(x^2;1)", "Tangente an x^2", "2x-1"}},
            {"tangente(x^3;pi/pi)", {"> tangente(x^3;pi/pi)", "Tangente an x^3", "3x-2"}},
            {"2,5*2", {"> 2.5*2", "5"}},
            {"1/3+1/6", {"> 1/3+1/6", "1/2"}},
            {"nullstellen(x^2-2)", {"> nullstellen(x^2-2)", "x=-1.41421356", "x=1.41421356"}},
            {"nullstellen(x^2+1)", {"> nullstellen(x^2+1)"}},
            {"schnittpunkt(x^2;2x)", {"> schnittpunkt(x^2;2x)", "x=0", "punkt(0;0)", "x=2", "punkt(2;4)"}},
            {"definitionslücken(1/(x-1))", {"> definitionslücken(1/(x-1))", "x=1"}},
            {"definitionslücken(1/(x-2)+1/(x+2))", {"> definitionslücken(1/(x-2)+1/(x+2))", "x=-2", "x=2"}},
            {"definitionslücken(tan(x))",
             {"> definitionslücken(tan(x))", "x=-4.71238898", "x=-1.57079633", "x=1.57079633",
              "x=4.71238898"}},
            {"integral(x^2;0;3)", {"> integral(x^2;0;3)", "9"}},
        },
        [this](const std::string& z) { return Lauf(z); });
}

// The default visible range leaves out x=10, so a zero, gap or intersection there prints only the
// echo.
TEST_F(Konsole, ZerosOutsideTheVisibleRangeAreNotListed) {
    PruefeFaelle(
        {
            {"nullstellen(x-10)", {"> nullstellen(x-10)"}},
            {"definitionslücken(1/(x-10))", {"> definitionslücken(1/(x-10))"}},
            {"schnittpunkt(x;10)", {"> schnittpunkt(x;10)"}},
        },
        [this](const std::string& z) { return Lauf(z); });
    // With Bereich running from 0 to 20 in x, only x=10 of the zeros 10 and -1 is listed.
    k.Bereich = TAusschnitt{0, 20, -5, 5};
    EXPECT_EQ(Lauf("nullstellen((x-10)(x+1))"), (Zeilen{"> nullstellen((x-10)(x+1))", "x=10"}));
    // Once the Ausschnitt hook is set, its range is used even though Bereich still holds 0..20:
    // only x=-1 lies in -2..0.
    k.Anbindung.Ausschnitt = [] { return TAusschnitt{-2, 0, -1, 1}; };
    EXPECT_EQ(Lauf("nullstellen((x-10)(x+1))"), (Zeilen{"> nullstellen((x-10)(x+1))", "x=-1"}));
}

// f8(x)=x^x through the chain rule: the last summand e*b'/b of the logarithmic rule is a
// quotient of two polynomials over the same place. Until the term list has made x the main
// place, 2x+1 is a sum kept as one place; cancelled to constants, the quotient still prints
// numerator and denominator at the level of that sum.
TEST_F(Konsole, AQuotientThatCancelsToConstantsKeepsTheLevelOfItsPlace) {
    // The line-by-line rule is given in the comment above the test; each expected text shows the
    // place at which numerator and denominator are printed.
    PruefeFaelle(
        {
            {"ableitung(f8(2x+1))", {"> ableitung(f8(2x+1))", "(2x+1)^(2x+1)*(2ln(2x+1)+(2)/(1))"}},
            {"ableitung(f8(x+1))", {"> ableitung(f8(x+1))", "(x+1)^(x+1)*(ln(x+1)+(1)/(1))"}},
            {"ableitung(f8(2-x))", {"> ableitung(f8(2-x))", "(2-x)^(2-x)*(-ln(2-x)+(-1)/(1))"}},
            // over the atom x the constants stand bare, fractions as quotients
            {"ableitung(f8(x))", {"> ableitung(f8(x))", "x^x*(ln(x)+1/1)"}},
            {"ableitung(f8(x/2))", {"> ableitung(f8(x/2))", "(1/2*x)^(1/2*x)*(1/2*ln(1/2*x)+1/4/(1/2))"}},
            // cancelled, but not to constants
            {"ableitung(f8(x^2))", {"> ableitung(f8(x^2))", "(x^2)^(x^2)*(2x*ln(x^2)+(2x)/1)"}},
            {"ableitung(f8(x^2+x))",
             {"> ableitung(f8(x^2+x))", "(x^2+x)^(x^2+x)*((2x+1)*ln(x^2+x)+(2x^2+3x+1)/(x+1))"}},
            // numerator and denominator over different places: nothing to cancel
            {"ableitung(f8(sin(x)+1))",
             {"> ableitung(f8(sin(x)+1))",
              "(sin(x)+1)^(sin(x)+1)*(cos(x)*ln(sin(x)+1)+((sin(x)+1)*cos(x))/(sin(x)+1))"}},
        },
        [this](const std::string& z) { return Lauf(z); });
    // With x as the main place 2x+1 is a polynomial in x that has no power of x to cancel.
    fkt.DVereinfachen("x", "x");
    // After DVereinfachen the same derivative prints the uncancelled quotient (4x+2)/(2x+1).
    EXPECT_EQ(Lauf("ableitung(f8(2x+1))"),
              (Zeilen{"> ableitung(f8(2x+1))", "(2x+1)^(2x+1)*(2ln(2x+1)+(4x+2)/(2x+1))"}));
}
// Tangent prints its heading line "Tangente an ..." before the term is checked, so term errors
// appear under it. Curvature and normal print only the error. A position that fails to evaluate is
// named by its text; for 1/0 the text after "Stelle " is empty. For taylor, the upper-bound
// message carries no "Taylor:" prefix.
TEST_F(Konsole, TangentNormalAndCurvatureNameTheFaultAtThePosition) {
    PruefeFaelle(
        {
            {"tangente(ln(x);0)", {"> tangente(ln(x);0)", "Tangente an ln(x)", "Nicht erlaubte Operation"}},
            // the term as typed is checked before its simplified form
            {"tangente((x^2)/x;0)", {"> tangente((x^2)/x;0)", "Tangente an (x^2)/x", "Division durch Null"}},
            {"tangente(x^2;1/0)", {"> tangente(x^2;1/0)", "Tangente: Fehler bei der Stelle "}},
            {"tangente(x^2;a)", {"> tangente(x^2;a)", "Tangente: Fehler bei der Stelle a"}},
            {"normale(x^2;1/0)", {"> normale(x^2;1/0)", "Senkrechte: Fehler bei der Stelle "}},
            {"krümmung(x^2;b)", {"> krümmung(x^2;b)", "Krümmung: Fehler bei der Stelle b"}},
            {"krümmung(1/x;0)", {"> krümmung(1/x;0)", "Division durch Null"}},
            {"krümmung(sqrt(x);0)", {"> krümmung(sqrt(x);0)", "Division durch Null"}},
            {"normale(foo(x);1)", {"> normale(foo(x);1)", "Funktion unbekannt: foo"}},
            // the term is defined, its derivative (of integral) is not
            {"tangente(x+integral(x;0;1);1)",
             {"> tangente(x+integral(x;0;1);1)", "Tangente an x+integral(x;0;1)", "Definitionslücke"}},
            {"krümmung(x^2+integral(x;0;1);1)", {"> krümmung(x^2+integral(x;0;1);1)", "Definitionslücke"}},
            {"taylor(x^2;1/0;2)", {"> taylor(x^2;1/0;2)", "Taylor: Fehler bei der unteren Grenze "}},
            {"taylor(x^2;1;a)", {"> taylor(x^2;1;a)", "Fehler bei der oberen Grenze "}},
        },
        [this](const std::string& z) { return Lauf(z); });
}

// Derivative takes exactly one argument and taylor exactly three; anything else gets the usage
// line. The other commands reject too few arguments without evaluating any, while tangente ignores
// a third argument and still answers 2x-1.
TEST_F(Konsole, WrongArgumentCountsAreAnsweredWithoutReadingMissingArguments) {
    PruefeFaelle(
        {
            {"ableitung(x;2)", {"> ableitung(x;2)", "Fehler: Term erwartet"}},
            {"ableitung()", {"> ableitung()", "Fehler: Term erwartet"}},
            {"ableitung", {"> ableitung", "Fehler: Term erwartet"}},
            {"taylor(x^2;1)", {"> taylor(x^2;1)", "Fehler: #taylor(Term; Stelle; Ordnung) erwartet"}},
            {"taylor(x;1;2;3)", {"> taylor(x;1;2;3)", "Fehler: #taylor(Term; Stelle; Ordnung) erwartet"}},
            {"nullstellen", {"> nullstellen", "Fehler: nullstellen(Term) erwartet"}},
            {"nullstellen()", {"> nullstellen()", "Fehler: nullstellen(Term) erwartet"}},
            {"definitionslücken()", {"> definitionslücken()", "Fehler: definitionslücken(Term) erwartet"}},
            {"schnittpunkt(x)", {"> schnittpunkt(x)", "Fehler: schnittpunkt(Term1; Term2) erwartet"}},
            {"tangente(x)", {"> tangente(x)", "Fehler: tangente(Term; Stelle) erwartet"}},
            {"normale(x^2)", {"> normale(x^2)", "Fehler: normale(Term; Stelle) erwartet"}},
            {"krümmung", {"> krümmung", "Fehler: krümmung(Term; Stelle) erwartet"}},
            // more arguments than read: the extra ones are ignored
            {"tangente(x^2;1;7)", {"> tangente(x^2;1;7)", "Tangente an x^2", "2x-1"}},
        },
        [this](const std::string& z) { return Lauf(z); });
}

// With the default x value, 2x evaluates to 2. After XWert is set to 3, x^2 gives 9 and x/2 stays
// the exact fraction 3/2. Two factors with no operator between them, or an unknown name, are
// reported rather than evaluated.
TEST_F(Konsole, PlainTermsAreEvaluatedAtTheXValue) {
    EXPECT_EQ(Lauf("2x"), (Zeilen{"> 2x", "2"}));
    k.XWert = Bruch(3, 1);
    EXPECT_EQ(Lauf("x^2"), (Zeilen{"> x^2", "9"}));
    EXPECT_EQ(Lauf("x/2"), (Zeilen{"> x/2", "3/2"}));
    EXPECT_EQ(Lauf("sin(x)cos(x)"), (Zeilen{"> sin(x)cos(x)", "Rechenzeichen erforderlich"}));
    EXPECT_EQ(Lauf("a"), (Zeilen{"> a", "Parameter unbekannt: a"}));
}

// Without hooks the graph commands are parsed as ordinary terms, which gives unknown-function or
// unknown-parameter errors.
TEST_F(Konsole, GraphCommandsFallThroughUntilConnected) {
    EXPECT_EQ(Lauf("gehezu(2;3)"), (Zeilen{"> gehezu(2;3)", "Funktion unbekannt: gehezu"}));
    EXPECT_EQ(Lauf("punkt(1;2)"), (Zeilen{"> punkt(1;2)", "Funktion unbekannt: punkt"}));
    EXPECT_EQ(Lauf("suchenullstelle"), (Zeilen{"> suchenullstelle", "Parameter unbekannt: suchenullstelle"}));

    std::vector<std::string> argumente;
    // The hook receives the parsed command; its args are split at ";" with the blanks trimmed ("2
    // ; 3" gives "2" and "3"). The string it returns is appended as output.
    k.Anbindung.Gehezu = [&](const TBefehl& b) {
        argumente = b.args;
        return std::string("punkt(2;3)");
    };
    // A reply of "@" appends nothing after the echo, as the punkt run below shows.
    k.Anbindung.Punkt = [](const TBefehl&) { return std::string("@"); };
    // The reply is split at CR, LF or CRLF, so "a\r\nb\rc" yields exactly the three lines a, b and
    // c.
    k.Anbindung.Reg = [](const TBefehl&) { return std::string("a\r\nb\rc"); };
    EXPECT_EQ(Lauf("GeheZu(2 ; 3)"), (Zeilen{"> gehezu(2;3)", "punkt(2;3)"}));
    EXPECT_EQ(argumente, (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(Lauf("punkt(1;2)"), (Zeilen{"> punkt(1;2)"}));
    // a line feed right after a carriage return belongs to the line break
    EXPECT_EQ(Lauf("reg(lin)"), (Zeilen{"> reg(lin)", "a", "b", "c"}));
}

// The return value tells the caller what the run did: Ausgabe for an evaluated term, Fertig for a
// command such as nullstellen, Leer for blank input, and Platzhalter when a bracket placeholder
// was selected instead of running.
TEST_F(Konsole, RunReportsWhereTheFocusGoes) {
    EXPECT_EQ(k.Ausfuehren("x"), TKonsolenLauf::Ausgabe);
    EXPECT_EQ(k.Ausfuehren("nullstellen(x)"), TKonsolenLauf::Fertig);
    EXPECT_EQ(k.Ausfuehren("  "), TKonsolenLauf::Leer);
    EXPECT_EQ(k.Ausfuehren(""), TKonsolenLauf::Leer);
    EXPECT_EQ(k.Ausfuehren("a[b]"), TKonsolenLauf::Platzhalter);
    // A line with a placeholder is not consumed: Eingabe keeps it for further editing.
    EXPECT_EQ(k.Eingabe, "a[b]");  // the input keeps its text
}

// Listalgebra begins with a single empty line; each run appends its echo and its results.
TEST_F(Konsole, OutputListStartsWithOneEmptyLineAndLoeschenEmptiesIt) {
    EXPECT_EQ(k.Listalgebra, (Zeilen{""}));
    Lauf("1+1");
    EXPECT_EQ(k.Listalgebra, (Zeilen{"", "> 1+1", "2"}));
    int geleert = 0;
    k.AusgabeGeleert = [&] { ++geleert; };
    // the echo is written, then cleared with the rest
    EXPECT_EQ(Lauf("Löschen"), (Zeilen{"> löschen"}));
    EXPECT_TRUE(k.Listalgebra.empty());
    EXPECT_EQ(geleert, 1);
}

// After one user function is added, geheim prints one "name=term" line for each entry of
// fkt.Funktionen in their order, so the added g comes last.
TEST_F(Konsole, GeheimListsEveryUserFunctionHiddenOnesIncluded) {
    ASSERT_TRUE(fkt.SetFunktion("g(x)=x^2+1", false, 500));
    Zeilen z = Lauf("geheim");
    ASSERT_EQ(z.size(), fkt.Funktionen.size() + 1);
    EXPECT_EQ(z.front(), "> geheim");
    for (std::size_t i = 0; i < fkt.Funktionen.size(); ++i)
        EXPECT_EQ(z[i + 1], fkt.Funktionen[i].name + "=" + fkt.Funktionen[i].term);
    EXPECT_EQ(z.back(), "g=x^2+1");
}

// The default visible range gives a ruler labelled 5 down to 0 and back up to 5: labels show the
// magnitude without a sign. The 10..20 case shows that only the last digit of each label is
// written. Each row gives a range passed straight to YLineal and the ruler expected for it.
TEST_F(Konsole, AsciiWritesTheYRulerOfTheVisibleRange) {
    EXPECT_EQ(Lauf("ascii"), (Zeilen{"> ascii", "5::4:::3:::2:::1:::0:::1:::2:::3:::4:::5:"}));
    struct Lineal {
        Extended von, bis;
        std::string text;
    };
    for (const Lineal& l : std::vector<Lineal>{
             {-2.5, 2.5, ":::2:::::::1:::::::0:::::::1:::::::2::::"},   // halves round to even
             {-5.6, 5.4, "65:::4::3:::2:::1::0:::1:::2::3:::4:::5::"},  // below the range: digits go in front
             {0.4, 1.4, "0::::::::::::::::::::::1:::::::::::::::::"},
             {10, 20, "0::1:::2:::3:::4:::5:::6:::7:::8:::9:::0:"},
             {-100, 100, "3838383838383838383272727272727272727270:::"},
         })
        EXPECT_EQ(YLineal(l.von, l.bis), l.text) << l.von << " .. " << l.bis;
}

// Ranges that are enormous, empty, reversed, infinite or NaN all yield a ruler of colons only. The
// timing check fails the test if these six calls together take five seconds or more.
TEST(YLineal, HugeOrBrokenRangesGiveThePlainRulerAtOnce) {
    const std::string leer(40, ':');
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(YLineal(-1e12L, 1e12L), leer);
    EXPECT_EQ(YLineal(1e300L, 1e301L), leer);
    EXPECT_EQ(YLineal(5, 5), leer);
    EXPECT_EQ(YLineal(5, -5), leer);
    EXPECT_EQ(YLineal(0, std::numeric_limits<Extended>::infinity()), leer);
    EXPECT_EQ(YLineal(std::numeric_limits<Extended>::quiet_NaN(), 1), leer);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// Help lower-cases and trims the text, and quotes it whole in the question line. The explanation
// is looked up by the command name alone, so "taylor(x;1;2)" gets the taylor text. Names without a
// help entry, such as schnittpunkt or geheim, get only the question, and blank text gets no output
// at all.
TEST_F(Konsole, HelpWritesTheQuestionAndTheCommandsLines) {
    PruefeFaelle(
        {
            {"reg(lin)",
             {"> Was ist \"reg(lin)\"?", "Führe eine Regression zur Punktmenge durch.",
              "Es sind einige Funktionstypen vorgegeben",
              "Für \"individuell\" und \"Monte Carlo\" werden bei",
              "der aktuellen Funktion die Parametern optimiert",
              "Die Schritte sollten eingehalten werden. "}},
            {"  Tangente  ",
             {"> Was ist \"tangente\"?", "Gib die Tangente der Funktion f mit dem Term",
              "an der Stelle \"Argument1\" an.", "Syntax: tangente(term; Argument1)"}},
            {"KRÜMMUNG",
             {"> Was ist \"krümmung\"?", "Gib zur Funktion f die Krümmung und den Mittelpunkt",
              "an der Stelle \"Argument1\" an.", "Syntax: krümmung(Argument1; Argument2)"}},
            {"löschen", {"> Was ist \"löschen\"?", "Lösche den Ausgabebereich"}},
            {"taylor(x;1;2)",
             {"> Was ist \"taylor(x;1;2)\"?", "Gib die Taylornäherung zum Term an der",
              "Stelle Argument1 und vom Grad Argument2 an"}},
            {"gehezu",
             {"> Was ist \"gehezu\"?", "Gehe im Schaubild zu den angegebenen Koordinaten",
              "Bei \"Spur\" wird die y-Koordinate ignoriert", "Syntax: gehezu(Argument1; Argument2)"}},
            {"integral",
             {"> Was ist \"integral\"?", "Berechne das numerische Integral der Funktion f",
              "in den Grenzen von Argument1 bis Argument2", "Syntax: integral(Term; Argument1; Argument2)"}},
            {"definitionslücken",
             {"> Was ist \"definitionslücken\"?", "Gib den die Definitionslücken der Funktion f an",
              "Syntax: definitionslücken(f)"}},
            // commas and inner blanks stay as typed
            {"Punkt (1,5; 2)", {"> Was ist \"punkt (1,5; 2)\"?"}},
            {"schnittpunkt", {"> Was ist \"schnittpunkt\"?"}},
            {"geheim", {"> Was ist \"geheim\"?"}},
            {"", {}},
            {"   ", {}},
        },
        [this](const std::string& z) { return Hilfe(z); });
    // The "?" button reads the input line.
    k.Eingabe = "suchenullstelle";
    // An explicit empty text does not fall back to the input line.
    EXPECT_EQ(Hilfe(std::string()).size(), 0u);
    // neu is cleared by hand here because k.Hilfe() is called directly rather than through the
    // helper.
    neu.clear();
    // Called without an argument, Hilfe reads Eingabe, here "suchenullstelle".
    k.Hilfe();
    EXPECT_EQ(neu,
              (Zeilen{"> Was ist \"suchenullstelle\"?", "Suche bei der aktuellen Funktion und der aktuellen",
                      "Stelle mit dem Taylorverfahren schrittweise eine", "bessere Nullstelle"}));
}

// A tag with placeholders writes its template into Eingabe and selects the first bracketed field,
// brackets included. For "ableitung([Term])" the selection starts at character 10 and is 6 long,
// covering "[Term]". Nothing is run and no line is appended.
TEST_F(Konsole, ATemplateWithPlaceholdersSelectsTheFirstAndRunsNothing) {
    struct Vorlage {
        int tag;
        std::string text;
        std::size_t start, laenge;
    };
    for (const Vorlage& v : std::vector<Vorlage>{
             {0, "ableitung([Term])", 10, 6},
             {1, "integral([Term];[von];[bis])", 9, 6},
             {3, "nullstellen([Term])", 12, 6},
             {4, "schnittpunkt([Term1];[Term2])", 13, 7},
             {5, "definitionslücken([Term])", 18, 6},  // ü counts as one character
             {6, "taylor([Term];[Stelle];[Grad])", 7, 6},
             {7, "tangente([Term];[Stelle])", 9, 6},
             {8, "normale([Term];[Stelle])", 8, 6},
             {9, "krümmung([Term];[Stelle])", 9, 6},
             {10, "gehezu([x-Wert];[y-Wert])", 7, 8},
             {12, "punkt([x-Wert];[y-Wert])", 6, 8},
         }) {
        neu.clear();
        EXPECT_EQ(k.VorlageWaehlen(v.tag), TKonsolenLauf::Platzhalter) << v.tag;
        EXPECT_EQ(k.Eingabe, v.text);
        EXPECT_EQ(k.AuswahlStart, v.start) << v.text;
        EXPECT_EQ(k.AuswahlLaenge, v.laenge) << v.text;
        EXPECT_TRUE(neu.empty()) << v.text;
    }
    // The table entry for tag 9 carries the button label, which differs in case from the template
    // text.
    EXPECT_STREQ(KonsolenVorlagen[9].Beschriftung, "Krümmung(term;stelle)");
}

TEST_F(Konsole, TemplatesWithoutPlaceholdersRunAtOnce) {
    neu.clear();
    // Tag 2 has no placeholder, so its command runs at once and prints like a typed line.
    EXPECT_EQ(k.VorlageWaehlen(2), TKonsolenLauf::Ausgabe);
    EXPECT_EQ(neu, (Zeilen{"> suchenullstelle", "Parameter unbekannt: suchenullstelle"}));
    Lauf("1");
    // Tag 11 clears the output, so the list that Lauf("1") filled is empty afterwards and the run
    // reports Fertig.
    EXPECT_EQ(k.VorlageWaehlen(11), TKonsolenLauf::Fertig);
    EXPECT_TRUE(k.Listalgebra.empty());
    // any other tag runs the input line as it is
    k.Eingabe = "2+2";
    neu.clear();
    // An unknown tag runs whatever Eingabe holds.
    k.VorlageWaehlen(42);
    EXPECT_EQ(neu, (Zeilen{"> 2+2", "4"}));
}

// Each case gives a typed line and the character range of the placeholder that should be selected.
TEST_F(Konsole, PlaceholderSelectionEdgeCases) {
    struct Fall {
        std::string eingabe;
        std::size_t start, laenge;
    };
    for (const Fall& f : std::vector<Fall>{
             {"x+[1", 2, 2},     // no "]": the rest of the line
             {"a]b[c]d", 3, 3},  // a "]" before the "[" closes nothing
             {"ä[ö]", 1, 3},     // positions count characters, not bytes
             {"a[]", 1, 2},
         }) {
        neu.clear();
        EXPECT_EQ(k.Ausfuehren(f.eingabe), TKonsolenLauf::Platzhalter) << f.eingabe;
        EXPECT_EQ(k.AuswahlStart, f.start) << f.eingabe;
        EXPECT_EQ(k.AuswahlLaenge, f.laenge) << f.eingabe;
        EXPECT_TRUE(neu.empty());
    }
    // a "[" in the first place is no placeholder: the line runs
    Zeilen z = Lauf("[x]");
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0], "> [x]");
}

// Every line, however broken, oversized or deeply nested, must produce at least the echo; none may
// come back with no output.
TEST_F(Konsole, MalformedLinesAlwaysGetAnAnswer) {
    const std::vector<std::string> zeilen{
        "(((",
        ")",
        ";;;",
        "ableitung(",
        "ableitung(;)",
        "taylor(;;)",
        "taylor(x;;)",
        "taylor(x;0;-3)",
        "taylor(x;0;99999999999)",
        "tangente(;)",
        "normale(;)",
        "krümmung(;)",
        "schnittpunkt(;)",
        "nullstellen(;)",
        "definitionslücken(()",
        "definitionslücken(1/)",
        "[",
        "]",
        "ä",
        "\xff\xfe",
        "()",
        "x(",
        "^",
        "1/0",
        "0/0",
        "x^^2",
        "tangente(x;1e400)",
        "krümmung(exp(x);1000)",
        "krümmung(x^3;1e3000)",
        "nullstellen(1/0)",
        "schnittpunkt(1/x;0)",
        "ableitung(ax)",
        "ableitung(sin(x)cos(x))",
        "ascii(1;2)",
        "geheim()",
        std::string(3000, '('),
        std::string(3000, '(') + "x" + std::string(3000, ')'),
        "ableitung(" + std::string(3000, '(') + "x" + std::string(3000, ')') + ")",
        "tangente(" + std::string(3000, '(') + "x" + std::string(3000, ')') + ";1)",
    };
    for (const std::string& zeile : zeilen) {
        Zeilen z = Lauf(zeile);
        // ASSERT stops this input's checks before z[0] is read from an empty list.
        ASSERT_FALSE(z.empty()) << zeile;
        // rfind with a start of 0 checks only whether the line begins with "> ".
        EXPECT_EQ(z[0].rfind("> ", 0), 0u) << zeile;
    }
}

}  // namespace
