// Regression models, their faults, and the parameter fits on a document in memory.

#include "algebra/regression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arith/texte.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {

// Fixture that owns the engine and the document and routes each output callback of reg into a
// vector or counter, so a test can read back the written lines, the message boxes, the shown
// parameter cells and the redraws. reg must stay declared after fkt and dok: members are built in
// declaration order, and its initializer binds to both.
struct Umgebung {
    TFkt fkt;
    TTerme dok;
    TRegression reg{dok, fkt};
    std::vector<std::string> zeilen;
    std::vector<std::string> meldungen;
    std::vector<std::pair<int, std::string>> zellen;
    // Counts calls of Zeichnen. A finished regression or fit is expected to give exactly 1, and a
    // fit that refuses to start is expected to give 0.
    int zeichnungen = 0;

    Umgebung() {
        reg.Zeile = [this](const std::string& z) { zeilen.push_back(z); };
        reg.Meldung = [this](const std::string& m) { meldungen.push_back(m); };
        reg.Zeichnen = [this] { ++zeichnungen; };
        reg.ParameterZeigen = [this](int i, const std::string& w) { zellen.emplace_back(i, w); };
        // A fixed seed gives every Umgebung the same random sequence, so the Monte Carlo tests can
        // compare runs and expect fixed results.
        reg.Zufall.seed(4711);
    }
    // Writes pair i into document row i + 1, so the first pair lands in row 1. Rows past p.size()
    // are left untouched, so a shorter list does not clear points written earlier.
    void Punkte(const std::vector<std::pair<std::string, std::string>>& p) {
        for (std::size_t i = 0; i < p.size(); ++i) {
            dok.Punkte[i + 1].xWert = p[i].first;
            dok.Punkte[i + 1].yWert = p[i].second;
        }
    }
    // Evaluates the stored regression curve at x through the engine. A failed evaluation is
    // recorded as a test failure instead of aborting the test.
    Extended Regressionswert(Extended x) {
        Extended y = 0;
        EXPECT_TRUE(fkt.Rechne(dok.regression.fkt, y, x));
        return y;
    }
};

// One case: the model name passed to Regression, the points, every line expected in order, and one
// point (x, y) that the stored curve must pass within 1e-3.
struct Modell {
    std::string art;
    std::vector<std::pair<std::string, std::string>> punkte;
    std::vector<std::string> zeilen;
    Extended x, y;  // a point of the fitted curve
};

class RegressionModels : public ::testing::TestWithParam<Modell> {};

// The written lines must match exactly, a curve must be stored, it must pass the expected point,
// and the picture must be redrawn exactly once.
TEST_P(RegressionModels, WritesCorrelationCountAndTermAndStoresTheCurve) {
    const Modell& m = GetParam();
    Umgebung u;
    u.Punkte(m.punkte);
    u.reg.Regression(m.art);
    EXPECT_EQ(u.zeilen, m.zeilen);
    // Stops the test here when no curve was stored, so Regressionswert is never run on an empty
    // term.
    ASSERT_NE(u.dok.regression.fkt.Art, TArt::leer);
    EXPECT_NEAR(static_cast<double>(u.Regressionswert(m.x)), static_cast<double>(m.y), 1e-3);
    EXPECT_EQ(u.zeichnungen, 1);
}

// Worked case: (1|3), (2|5), (3|7) give slope 2 and intercept 1, so the curve at 10 is 2*10+1 =
// 21. For exp the base 2 also prints as exp(0.69315*x), with 0.69315 being ln 2 rounded. For prop
// each y/x is 2, and for aprop each x*y is 6, so both spreads are 0. In the last case the slope
// 123456/3 = 41152 fits in five digits and prints without an exponent.
INSTANTIATE_TEST_SUITE_P(
    Regression, RegressionModels,
    ::testing::Values(Modell{"lin",
                             {{"1", "3"}, {"2", "5"}, {"3", "7"}},
                             {">reg(lin)", "Korrelation r=1", "Anzahl=3", "2*x+(1)"},
                             10,
                             21},
                      Modell{"lin",
                             {{"0", "1"}, {"1", "-2"}, {"2", "-5"}},
                             {">reg(lin)", "Korrelation r=-1", "Anzahl=3", "-3*x+(1)"},
                             1,
                             -2},
                      Modell{"exp",
                             {{"1", "2"}, {"2", "4"}, {"3", "8"}},
                             {">reg(exp)", "Korrelation r=1", "Anzahl=3", "1*(2)^x", "1*exp(0.69315*x)"},
                             4,
                             16},
                      Modell{"log",
                             {{"1", "1"}, {"exp(1)", "3"}, {"exp(2)", "5"}},
                             {">reg(log)", "Korrelation r=1", "Anzahl=3", "1+(2)*ln(x)"},
                             1,
                             1},
                      Modell{"inv",
                             {{"1", "3"}, {"2", "2"}, {"4", "1.5"}},
                             {">reg(inv)", "Korrelation r=1", "Anzahl=3", "1+(2)/x"},
                             8,
                             1.25},
                      Modell{"geo",
                             {{"1", "3"}, {"2", "12"}, {"3", "27"}},
                             {">reg(geo)", "Korrelation r=1", "Anzahl=3", "3*x^(2)"},
                             4,
                             48},
                      Modell{"prop",
                             {{"1", "2"}, {"2", "4"}},
                             {">reg(prop)", "Mittelwert =2", "Standardabweichung =0", "Anzahl=2", "2*x"},
                             5,
                             10},
                      Modell{"aprop",
                             {{"1", "6"}, {"2", "3"}, {"3", "2"}},
                             {">reg(aprop)", "Mittelwert =6", "Standardabweichung =0", "Anzahl=3", "6/x"},
                             6,
                             1},
                      // five significant digits, general format
                      Modell{"lin",
                             {{"0", "0"}, {"3", "123456"}, {"6", "246912"}},
                             {">reg(lin)", "Korrelation r=1", "Anzahl=3", "41152*x+(0)"},
                             1,
                             41152}));

// Points that lie exactly on a curve of the model: every printed coefficient is the exact one,
// and a coefficient that is 0 prints as 0, not as a rounding error, at any scale.
struct GenaueDaten {
    std::string art;
    std::vector<std::pair<std::string, std::string>> punkte;
    std::vector<std::string> zeilen;  // after the header line
};

class ExactData : public ::testing::TestWithParam<GenaueDaten> {};

// The header ">reg(art)" is built from the model name and put in front, so each case lists only
// the lines that follow it.
TEST_P(ExactData, PrintsCoefficientsWithoutRoundingNoise) {
    const GenaueDaten& d = GetParam();
    Umgebung u;
    u.Punkte(d.punkte);
    u.reg.Regression(d.art);
    std::vector<std::string> erwartet{">reg(" + d.art + ")"};
    erwartet.insert(erwartet.end(), d.zeilen.begin(), d.zeilen.end());
    EXPECT_EQ(u.zeilen, erwartet);
}

// The first case has slope 123456, which needs six digits, so it prints as 1.2346E5 with five
// significant digits. The five points on y = x² are symmetric around 0, so they give r=0 and a
// flat line at the mean y, (1+0+1+4+4)/5 = 2. y falling by a factor of 10 gives r=-1, base 0.1 and
// exponent -2.3026 (-ln 10 rounded).
INSTANTIATE_TEST_SUITE_P(
    Regression, ExactData,
    ::testing::Values(
        GenaueDaten{"lin", {{"0", "0"}, {"1", "123456"}}, {"Korrelation r=1", "Anzahl=2", "1.2346E5*x+(0)"}},
        GenaueDaten{"lin",
                    {{"0.1", "0.2"}, {"0.2", "0.4"}, {"0.7", "1.4"}},
                    {"Korrelation r=1", "Anzahl=3", "2*x+(0)"}},
        GenaueDaten{"lin",
                    {{"0.1", "0.3"}, {"0.2", "0.5"}, {"0.3", "0.7"}},
                    {"Korrelation r=1", "Anzahl=3", "2*x+(0.1)"}},
        // large and small scales; a small intercept that is real stays
        GenaueDaten{"lin",
                    {{"1E6", "2000005"}, {"2E6", "4000005"}, {"3E6", "6000005"}},
                    {"Korrelation r=1", "Anzahl=3", "2*x+(5)"}},
        GenaueDaten{"lin",
                    {{"1E9", "3E9"}, {"2E9", "6E9"}, {"5E9", "15E9"}},
                    {"Korrelation r=1", "Anzahl=3", "3*x+(0)"}},
        GenaueDaten{"lin",
                    {{"1E-9", "3E-9"}, {"2E-9", "5E-9"}, {"3E-9", "7E-9"}},
                    {"Korrelation r=1", "Anzahl=3", "2*x+(1E-9)"}},
        GenaueDaten{"lin",
                    {{"1E-9", "2E-9"}, {"2E-9", "4E-9"}, {"4E-9", "8E-9"}},
                    {"Korrelation r=1", "Anzahl=3", "2*x+(0)"}},
        GenaueDaten{"lin",
                    {{"-1", "1"}, {"0", "0"}, {"1", "1"}, {"2", "4"}, {"-2", "4"}},
                    {"Korrelation r=0", "Anzahl=5", "0*x+(2)"}},
        GenaueDaten{"exp",
                    {{"0", "3"}, {"1", "6"}, {"2", "12"}},
                    {"Korrelation r=1", "Anzahl=3", "3*(2)^x", "3*exp(0.69315*x)"}},
        GenaueDaten{"exp",
                    {{"0", "1"}, {"1", "10"}, {"2", "100"}, {"3", "1000"}},
                    {"Korrelation r=1", "Anzahl=4", "1*(10)^x", "1*exp(2.3026*x)"}},
        GenaueDaten{"exp",
                    {{"0", "1E-12"}, {"1", "1E-13"}, {"2", "1E-14"}},
                    {"Korrelation r=-1", "Anzahl=3", "1E-12*(0.1)^x", "1E-12*exp(-2.3026*x)"}},
        GenaueDaten{"log",
                    {{"1", "0"}, {"exp(1)", "1"}, {"exp(2)", "2"}},
                    {"Korrelation r=1", "Anzahl=3", "0+(1)*ln(x)"}},
        GenaueDaten{
            "inv", {{"1", "1"}, {"2", "0.5"}, {"4", "0.25"}}, {"Korrelation r=1", "Anzahl=3", "0+(1)/x"}},
        GenaueDaten{"geo", {{"1", "1"}, {"2", "8"}, {"3", "27"}}, {"Korrelation r=1", "Anzahl=3", "1*x^(3)"}},
        GenaueDaten{"prop",
                    {{"0.1", "0.3"}, {"0.3", "0.9"}, {"1.1", "3.3"}},
                    {"Mittelwert =3", "Standardabweichung =0", "Anzahl=3", "3*x"}},
        GenaueDaten{"aprop",
                    {{"0.1", "0.6"}, {"0.5", "0.12"}, {"0.03", "2"}},
                    {"Mittelwert =0.06", "Standardabweichung =0", "Anzahl=3", "0.06/x"}}));

// Two rows fail the transformation. Their messages appear in row order, (0|0) first and then
// (3|-8), before any statistics. The remaining (1|2), (2|4), (3|8) give Anzahl=3 and 2^x, which is
// 32 at x = 5; the second row with x = 3 is not treated as a clash.
TEST(Regression, TransformationFaultsLeaveOutTheirPairsAndSayWhy) {
    Umgebung u;
    // (0 | 0) cannot be taken by ln: the other three still give 1*(2)^x
    u.Punkte({{"0", "0"}, {"1", "2"}, {"2", "4"}, {"3", "-8"}, {"3", "8"}});
    u.reg.Regression("exp");
    EXPECT_EQ(u.zeilen,
              (std::vector<std::string>{">reg(exp)", "Division durch Null", "Werte im negativen Bereich",
                                        "Korrelation r=1", "Anzahl=3", "1*(2)^x", "1*exp(0.69315*x)"}));
    EXPECT_NEAR(static_cast<double>(u.Regressionswert(5)), 32, 1e-3);
}

// Starts with a valid line, so vorher holds a real term text. Each failing run after it must leave
// exactly that text in place.
TEST(Regression, DegenerateOrTooFewPointsChangeNoCurve) {
    Umgebung u;
    u.Punkte({{"1", "3"}, {"2", "5"}});
    u.reg.Regression("lin");
    const std::string vorher = DtermZuText(u.dok.regression.fkt, klnie);

    // all x equal: no line
    u.zeilen.clear();
    // With every x equal to 1 the run writes only the header and the division message: no
    // correlation, no count and no term.
    u.Punkte({{"1", "3"}, {"1", "5"}, {"1", "7"}});
    u.reg.Regression("lin");
    EXPECT_EQ(u.zeilen, (std::vector<std::string>{">reg(lin)", "Division durch Null"}));
    EXPECT_EQ(DtermZuText(u.dok.regression.fkt, klnie), vorher);

    // only one pair survives the logarithm: counted, but no term
    u.zeilen.clear();
    // Messages follow row order again: -1 is reported as negative and 0 as a division by zero.
    // Only (1|3) is left, so the count is written but correlation and term are not.
    u.Punkte({{"1", "3"}, {"-1", "5"}, {"0", "7"}});
    u.reg.Regression("log");
    EXPECT_EQ(u.zeilen, (std::vector<std::string>{">reg(log)", "Werte im negativen Bereich",
                                                  "Division durch Null", "Anzahl=1"}));
    EXPECT_EQ(DtermZuText(u.dok.regression.fkt, klnie), vorher);

    // a single usable point: the message box and nothing else; rows that do not read are skipped
    Umgebung v;
    v.Punkte({{"1", "3"}, {"a b", "5"}, {"2", ""}});
    v.reg.Regression("lin");
    EXPECT_EQ(v.meldungen, std::vector<std::string>{"Zu wenig Punkte"});
    EXPECT_TRUE(v.zeilen.empty());
}

TEST(Regression, DeletingAndUnknownModelsRemoveTheCurve) {
    Umgebung u;
    u.Punkte({{"1", "3"}, {"2", "5"}, {"3", "7"}});
    u.reg.Regression("lin");
    ASSERT_NE(u.dok.regression.fkt.Art, TArt::leer);
    u.reg.Regression("abc");
    // An unknown model name ends the output with an empty line and removes the stored curve rather
    // than keeping the old one.
    EXPECT_EQ(u.zeilen.back(), "");
    EXPECT_EQ(u.dok.regression.fkt.Art, TArt::leer);

    u.reg.Regression("lin");
    // removing works with fewer than two points too
    u.dok.Punkte[2].xWert.clear();
    u.dok.Punkte[3].xWert.clear();
    u.reg.Regression("löschen");
    EXPECT_EQ(u.dok.regression.fkt.Art, TArt::leer);
    EXPECT_TRUE(u.meldungen.empty());
}

// ---------------------------------------------------------------- parameter fitting

// a*x through (1|2), (2|4), (3|6), with parameter a in row 1.
void Geradenaufgabe(Umgebung& u, TBruch min, TBruch wert, TBruch max, TBruch schritt) {
    // Parameter row 1 is a with the given bounds and step. The term a*x is put in document row 1
    // and made current, so both fits work on it. The points lie on 2*x, so the best a is 2, with a
    // squared deviation of 0.
    u.fkt.Parameter.p[1] = TParameter{"a", min, wert, max, schritt};
    u.dok.Term[1].fkt = u.fkt.DVereinfachen("a*x", "x");
    u.dok.aktuellfkt = 1;
    u.Punkte({{"1", "2"}, {"2", "4"}, {"3", "6"}});
}

// Starting at 0.5 in steps of 0.1 within [0, 5], the walk must arrive at 2. The cell for row 1
// then shows "2", and the last written deviation line shows "0".
TEST(Anpassen, WalksEachUsedParameterToTheSmallestDeviation) {
    Umgebung u;
    Geradenaufgabe(u, BruchNull, Bruch(1, 2), Bruch(5, 1), Bruch(1, 10));
    u.reg.regAnpassen("1");
    EXPECT_NEAR(static_cast<double>(u.fkt.Parameter.p[1].wert.Zahl), 2, 1e-9);
    EXPECT_NEAR(static_cast<double>(u.dok.qfehler(u.fkt)), 0, 1e-12);
    ASSERT_GE(u.zeilen.size(), 3u);
    EXPECT_EQ(u.zeilen[0], "Quadratische Abweichung:");
    // the steps are floats; what is left of the deviation is rounding noise and reads 0
    EXPECT_EQ(u.zeilen.back(), "0");
    ASSERT_FALSE(u.zellen.empty());
    EXPECT_EQ(u.zellen.back(), (std::pair<int, std::string>{1, "2"}));
}

TEST(Anpassen, AParameterWalkedToZeroReadsZero) {
    // from 0.3 down in steps of 0.1 the float sum ends next to 0, not at it
    Umgebung u;
    Geradenaufgabe(u, Bruch(-1, 1), ZahlZuBruch(false, 0.3L), BruchEins, Bruch(1, 10));
    u.Punkte({{"1", "0"}, {"2", "0"}, {"3", "0"}});
    u.reg.regAnpassen("1");
    // The stored value must be exactly 0, not the float residue of 0.3 minus three steps. Cell and
    // deviation line both print "0".
    EXPECT_EQ(u.fkt.Parameter.p[1].wert.Zahl, 0);
    ASSERT_FALSE(u.zellen.empty());
    EXPECT_EQ(u.zellen.back(), (std::pair<int, std::string>{1, "0"}));
    EXPECT_EQ(u.zeilen.back(), "0");

    // the same walk towards a real small value keeps it
    Umgebung v;
    // The points lie on 1E-7*x, and "7" sets a precision of 10^-7. The result 1E-7 is a real
    // value, so it must print as such and not be snapped to 0.
    Geradenaufgabe(v, Bruch(-1, 1), ZahlZuBruch(false, 3e-7L), BruchEins, Bruch(1, 10));
    v.Punkte({{"1", "1E-7"}, {"2", "2E-7"}, {"3", "3E-7"}});
    v.reg.regAnpassen("7");
    ASSERT_FALSE(v.zellen.empty());
    EXPECT_EQ(v.zellen.back(), (std::pair<int, std::string>{1, "1E-7"}));
}

TEST(Anpassen, StaysInsideMinMaxAndRefusesANonInteger) {
    Umgebung u;
    Geradenaufgabe(u, BruchNull, Bruch(1, 2), Bruch(3, 2), Bruch(1, 10));
    u.reg.regAnpassen("1");
    // Max is 3/2, below the ideal 2, so the walk stops at the bound 1.5 instead of leaving the
    // range.
    EXPECT_NEAR(static_cast<double>(u.fkt.Parameter.p[1].wert.Zahl), 1.5, 1e-9);

    // min above max leaves no step: said, nothing changed
    Umgebung v;
    // Min 3 lies above max 0. Only the error line is written, and a keeps its start value 1.
    Geradenaufgabe(v, Bruch(3, 1), BruchEins, BruchNull, Bruch(1, 10));
    v.reg.regAnpassen("1");
    EXPECT_EQ(v.zeilen, std::vector<std::string>{"Fehler: Der Parameter a braucht Min <= Max"});
    EXPECT_EQ(BruchZuText(v.fkt.Parameter.p[1].wert), "1");

    u.zeilen.clear();
    // u is reused after clearing its lines. "x" is not an integer precision, so only the usage
    // error is written.
    u.reg.regAnpassen("x");
    EXPECT_EQ(u.zeilen, std::vector<std::string>{"Fehler: reg(Ganzzahl) Die Genauigkeit ist 10^(-Ganzzahl)"});
}

TEST(Anpassen, TinyStepsStopAfterTheTryBoundWithoutGettingWorse) {
    Umgebung u;
    Geradenaufgabe(u, BruchNull, BruchEins, Bruch(5, 1), Bruch(1, 10));
    const Extended vorher = u.dok.qfehler(u.fkt);
    // 10^-9 is taken as 10^-8: the walk from 1 to 2 would need 10^8 steps
    u.reg.regAnpassen("9");
    EXPECT_EQ(u.zeilen.back(), "Das dauert mir zu lang!");
    const Extended a = u.fkt.Parameter.p[1].wert.Zahl;
    EXPECT_GT(a, 1);
    EXPECT_LT(a, 1 + 2001e-8);
    EXPECT_LT(u.dok.qfehler(u.fkt), vorher);
}

TEST(MonteCarlo, FixedSeedFindsTheBestGridValueMaxIncluded) {
    Umgebung u;
    // the grid 0, 1, 2: the best value is max itself
    Geradenaufgabe(u, BruchNull, BruchNull, Bruch(2, 1), BruchEins);
    u.reg.regMonteCarlo();
    EXPECT_EQ(BruchZuText(u.fkt.Parameter.p[1].wert), "2");
    EXPECT_EQ(u.zeilen.front(), "Quadratische Abweichung:");
    EXPECT_EQ(u.zeilen.back(), "0");
    EXPECT_EQ(u.zellen.at(0), (std::pair<int, std::string>{1, "2"}));

    // a seeded run is repeatable
    Umgebung v, w;
    // v and w use the same seed, so their written lines must be identical. With step 1/7 the value
    // 2 = 14/7 is on the grid. A tolerance of 1/14, half a step, accepts no other grid point.
    for (Umgebung* x : {&v, &w}) {
        Geradenaufgabe(*x, BruchNull, BruchNull, Bruch(5, 1), Bruch(1, 7));
        x->reg.regMonteCarlo();
    }
    EXPECT_EQ(v.zeilen, w.zeilen);
    EXPECT_NEAR(static_cast<double>(v.fkt.Parameter.p[1].wert.Zahl), 2, 1.0 / 14);
}

TEST(MonteCarlo, AGridValueAtZeroReadsZero) {
    // -0.9 + 9 * 0.1 is a rounding error away from 0 in floats
    Umgebung u;
    // The grid runs from -0.9 to 0.5 in steps of 0.1. The best value 0 is the tenth grid point,
    // and the fit must store it as exactly 0.
    Geradenaufgabe(u, ZahlZuBruch(false, -0.9L), BruchEins, ZahlZuBruch(false, 0.5L),
                   ZahlZuBruch(false, 0.1L));
    u.Punkte({{"1", "0"}, {"2", "0"}, {"3", "0"}});
    u.reg.regMonteCarlo();
    EXPECT_EQ(u.fkt.Parameter.p[1].wert.Zahl, 0);
    EXPECT_EQ(u.zellen.at(0), (std::pair<int, std::string>{1, "0"}));
    EXPECT_EQ(u.zeilen.back(), "0");
}

TEST(MonteCarlo, ParameterWithoutGridChangesNothing) {
    // Three settings with no usable grid: a step of 0, min above max, and a negative step. Each
    // must write a single error line naming parameter a, keep a at 1 and not redraw.
    for (auto [min, max, schritt] :
         {std::tuple{BruchNull, Bruch(5, 1), BruchNull}, std::tuple{Bruch(5, 1), BruchNull, BruchEins},
          std::tuple{BruchNull, Bruch(5, 1), Bruch(-1, 1)}}) {
        Umgebung u;
        Geradenaufgabe(u, min, BruchEins, max, schritt);
        u.reg.regMonteCarlo();
        ASSERT_EQ(u.zeilen.size(), 1u);
        EXPECT_EQ(u.zeilen[0].rfind("Fehler: Der Parameter a braucht", 0), 0u);
        EXPECT_EQ(BruchZuText(u.fkt.Parameter.p[1].wert), "1");
        EXPECT_EQ(u.zeichnungen, 0);
    }
}

// Both fits redraw once, at their end, however many improvements they wrote; the window runs
// them on a worker thread, where no picture may be built.
TEST(Anpassung, RedrawsOnceAtTheEndAndShowsTheValuesThen) {
    for (const bool monteCarlo : {false, true}) {
        SCOPED_TRACE(monteCarlo ? "montecarlo" : "reg(2)");
        Umgebung u;
        // A step of 1/100 from 0 to 5 gives the fits many improvements to write before they reach
        // 2.
        Geradenaufgabe(u, BruchNull, BruchNull, Bruch(5, 1), Bruch(1, 100));
        std::size_t zeilenBeimZeichnen = 0;
        // Records the line count at the moment of the redraw and checks that no cell has been
        // shown yet. Equality with the final count further down shows that the redraw came after
        // the last line.
        u.reg.Zeichnen = [&] {
            ++u.zeichnungen;
            zeilenBeimZeichnen = u.zeilen.size();
            EXPECT_TRUE(u.zellen.empty()) << "the cells follow the picture";
        };
        monteCarlo ? u.reg.regMonteCarlo() : u.reg.regAnpassen("2");
        EXPECT_GT(u.zeilen.size(), 3u) << "several improvements were written";
        EXPECT_EQ(u.zeichnungen, 1);
        // Neuzeichnungen is the fit's own counter. It is checked next to the callback count, and
        // both must be 1.
        EXPECT_EQ(u.reg.Neuzeichnungen, 1);
        EXPECT_EQ(zeilenBeimZeichnen, u.zeilen.size());
        ASSERT_FALSE(u.zellen.empty());
        EXPECT_EQ(u.zellen.front().first, 1);
        EXPECT_NEAR(static_cast<double>(u.fkt.Parameter.p[1].wert.Zahl), 2, 0.02);
    }
}

// A fit the user stops ends at once, says so, and keeps the best values it had found.
TEST(Anpassung, StopsWhenTheEngineIsInterrupted) {
    for (const bool monteCarlo : {false, true}) {
        SCOPED_TRACE(monteCarlo ? "montecarlo" : "reg(6)");
        Umgebung u;
        // A step of 1e-6 keeps both fits busy long enough that the interrupt decides when they
        // end.
        Geradenaufgabe(u, BruchNull, BruchNull, Bruch(5, 1), ZahlZuBruch(false, 1e-6L));
        const Extended vorher = u.dok.qfehler(u.fkt);
        int gefragt = 0;
        // The engine asks Unterbrechung between tries, and it answers true on the 51st call.
        // Exactly 51 calls therefore means no further question was asked after the stop.
        u.fkt.Unterbrechung = [&gefragt] { return ++gefragt > 50; };
        monteCarlo ? u.reg.regMonteCarlo() : u.reg.regAnpassen("6");
        EXPECT_EQ(u.zeilen.back(), "Abgebrochen");
        EXPECT_EQ(gefragt, 51) << "no try after the stop";
        EXPECT_LT(u.dok.qfehler(u.fkt), vorher);
        EXPECT_LE(u.zeichnungen, 1);
        EXPECT_FALSE(u.zellen.empty());
    }
}

}  // namespace
