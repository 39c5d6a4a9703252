// Regression models, their faults, and the parameter fits on a document in memory.

#include "algebra/regression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arith/texte.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {

struct Umgebung {
    TFkt fkt;
    TTerme dok;
    TRegression reg{dok, fkt};
    std::vector<std::string> zeilen;
    std::vector<std::string> meldungen;
    std::vector<std::pair<int, std::string>> zellen;
    int zeichnungen = 0;

    Umgebung() {
        reg.Zeile = [this](const std::string& z) { zeilen.push_back(z); };
        reg.Meldung = [this](const std::string& m) { meldungen.push_back(m); };
        reg.Zeichnen = [this] { ++zeichnungen; };
        reg.ParameterZeigen = [this](int i, const std::string& w) { zellen.emplace_back(i, w); };
        reg.Zufall.seed(4711);
    }
    void Punkte(const std::vector<std::pair<std::string, std::string>>& p) {
        for (std::size_t i = 0; i < p.size(); ++i) {
            dok.Punkte[i + 1].xWert = p[i].first;
            dok.Punkte[i + 1].yWert = p[i].second;
        }
    }
    Extended Regressionswert(Extended x) {
        Extended y = 0;
        EXPECT_TRUE(fkt.Rechne(dok.regression.fkt, y, x));
        return y;
    }
};

struct Modell {
    std::string art;
    std::vector<std::pair<std::string, std::string>> punkte;
    std::vector<std::string> zeilen;
    Extended x, y;  // a point of the fitted curve
};

class RegressionModels : public ::testing::TestWithParam<Modell> {};

TEST_P(RegressionModels, WritesCorrelationCountAndTermAndStoresTheCurve) {
    const Modell& m = GetParam();
    Umgebung u;
    u.Punkte(m.punkte);
    u.reg.Regression(m.art);
    EXPECT_EQ(u.zeilen, m.zeilen);
    ASSERT_NE(u.dok.regression.fkt.Art, TArt::leer);
    EXPECT_NEAR(static_cast<double>(u.Regressionswert(m.x)), static_cast<double>(m.y), 1e-3);
    EXPECT_EQ(u.zeichnungen, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Regression, RegressionModels,
    ::testing::Values(
        Modell{"lin", {{"1", "3"}, {"2", "5"}, {"3", "7"}}, {">reg(lin)", "Korrelation r=1", "Anzahl=3", "2*x+(1)"}, 10, 21},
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
        Modell{"inv", {{"1", "3"}, {"2", "2"}, {"4", "1.5"}}, {">reg(inv)", "Korrelation r=1", "Anzahl=3", "1+(2)/x"}, 8, 1.25},
        Modell{"geo", {{"1", "3"}, {"2", "12"}, {"3", "27"}}, {">reg(geo)", "Korrelation r=1", "Anzahl=3", "3*x^(2)"}, 4, 48},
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

TEST(Regression, TransformationFaultsLeaveOutTheirPairsAndSayWhy) {
    Umgebung u;
    // (0 | 0) cannot be taken by ln: the other three still give 1*(2)^x
    u.Punkte({{"0", "0"}, {"1", "2"}, {"2", "4"}, {"3", "-8"}, {"3", "8"}});
    u.reg.Regression("exp");
    EXPECT_EQ(u.zeilen, (std::vector<std::string>{">reg(exp)", "Division durch Null", "Werte im negativen Bereich",
                                                  "Korrelation r=1", "Anzahl=3", "1*(2)^x", "1*exp(0.69315*x)"}));
    EXPECT_NEAR(static_cast<double>(u.Regressionswert(5)), 32, 1e-3);
}

TEST(Regression, DegenerateOrTooFewPointsChangeNoCurve) {
    Umgebung u;
    u.Punkte({{"1", "3"}, {"2", "5"}});
    u.reg.Regression("lin");
    const std::string vorher = DtermZuText(u.dok.regression.fkt, klnie);

    // all x equal: no line
    u.zeilen.clear();
    u.Punkte({{"1", "3"}, {"1", "5"}, {"1", "7"}});
    u.reg.Regression("lin");
    EXPECT_EQ(u.zeilen, (std::vector<std::string>{">reg(lin)", "Division durch Null"}));
    EXPECT_EQ(DtermZuText(u.dok.regression.fkt, klnie), vorher);

    // only one pair survives the logarithm: counted, but no term
    u.zeilen.clear();
    u.Punkte({{"1", "3"}, {"-1", "5"}, {"0", "7"}});
    u.reg.Regression("log");
    EXPECT_EQ(u.zeilen, (std::vector<std::string>{">reg(log)", "Werte im negativen Bereich", "Division durch Null",
                                                  "Anzahl=1"}));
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
    u.fkt.Parameter.p[1] = TParameter{"a", min, wert, max, schritt};
    u.dok.Term[1].fkt = u.fkt.DVereinfachen("a*x", "x");
    u.dok.aktuellfkt = 1;
    u.Punkte({{"1", "2"}, {"2", "4"}, {"3", "6"}});
}

TEST(Anpassen, WalksEachUsedParameterToTheSmallestDeviation) {
    Umgebung u;
    Geradenaufgabe(u, BruchNull, Bruch(1, 2), Bruch(5, 1), Bruch(1, 10));
    u.reg.regAnpassen("1");
    EXPECT_NEAR(static_cast<double>(u.fkt.Parameter.p[1].wert.Zahl), 2, 1e-9);
    EXPECT_NEAR(static_cast<double>(u.dok.qfehler(u.fkt)), 0, 1e-12);
    ASSERT_GE(u.zeilen.size(), 3u);
    EXPECT_EQ(u.zeilen[0], "Quadratische Abweichung:");
    // the steps are floats: the last deviation is next to 0
    Extended letzte = 1;
    ASSERT_TRUE(TextZuZahl(u.zeilen.back(), letzte));
    EXPECT_LT(letzte, 1e-20);
    ASSERT_FALSE(u.zellen.empty());
    EXPECT_EQ(u.zellen.back(), (std::pair<int, std::string>{1, "2"}));
}

TEST(Anpassen, StaysInsideMinMaxAndRefusesANonInteger) {
    Umgebung u;
    Geradenaufgabe(u, BruchNull, Bruch(1, 2), Bruch(3, 2), Bruch(1, 10));
    u.reg.regAnpassen("1");
    EXPECT_NEAR(static_cast<double>(u.fkt.Parameter.p[1].wert.Zahl), 1.5, 1e-9);

    // min above max leaves no step: said, nothing changed
    Umgebung v;
    Geradenaufgabe(v, Bruch(3, 1), BruchEins, BruchNull, Bruch(1, 10));
    v.reg.regAnpassen("1");
    EXPECT_EQ(v.zeilen, std::vector<std::string>{"Fehler: Der Parameter a braucht Min <= Max"});
    EXPECT_EQ(BruchZuText(v.fkt.Parameter.p[1].wert), "1");

    u.zeilen.clear();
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
    for (Umgebung* x : {&v, &w}) {
        Geradenaufgabe(*x, BruchNull, BruchNull, Bruch(5, 1), Bruch(1, 7));
        x->reg.regMonteCarlo();
    }
    EXPECT_EQ(v.zeilen, w.zeilen);
    EXPECT_NEAR(static_cast<double>(v.fkt.Parameter.p[1].wert.Zahl), 2, 1.0 / 14);
}

TEST(MonteCarlo, ParameterWithoutGridChangesNothing) {
    for (auto [min, max, schritt] : {std::tuple{BruchNull, Bruch(5, 1), BruchNull},
                                     std::tuple{Bruch(5, 1), BruchNull, BruchEins},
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

}  // namespace
