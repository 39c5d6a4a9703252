// The parameter rows and the panel's X without a window: reading rows into the engine's table,
// the slider arithmetic, and the re-reading of the term rows that every change causes.
#include <gtest/gtest.h>

#include "dokument/steuerungsmodell.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {

struct Parameterliste : ::testing::Test {
    TFkt fkt;
    TTerme dok;
    TSteuerungsModell modell{dok, fkt};
    TParameterModell& par = modell.Parameter;

    void SetUp() override { modell.Start(); }

    const TParameter& Eintrag(int r) const { return fkt.Parameter.p[static_cast<std::size_t>(r)]; }
    // Types into a cell as the grid does: the model reads the row at once.
    void Tippe(int spalte, int zeile, const QString& text) {
        ASSERT_TRUE(par.setData(par.index(zeile - 1, spalte), text));
    }
    void Zeile(int r, const QString& tabzeile) { ASSERT_TRUE(par.parameterneu2(tabzeile, r)); }
    QString Test(int r) const { return modell.Terme.Test(r); }
};

std::string Text(const TBruch& b) {
    return BruchZuText(b);
}

}  // namespace

TEST_F(Parameterliste, StartzeileDefiniertT) {
    EXPECT_EQ(par.RowCount(), 10);
    EXPECT_EQ(fkt.Parameter.p.size(), 10u);
    EXPECT_EQ(Eintrag(1).name, "t");
    EXPECT_EQ(Text(Eintrag(1).min), "-10");
    EXPECT_EQ(Text(Eintrag(1).wert), "1");
    EXPECT_EQ(Text(Eintrag(1).max), "10");
    EXPECT_EQ(Text(Eintrag(1).schritt), "1");
    EXPECT_EQ(fkt.Parameter.aktuell, 1);
    EXPECT_EQ(fkt.Parameter.timer, 1);
    EXPECT_EQ(par.data(par.index(0, TParameterModell::SpalteRunter)).toString(), "<");
    EXPECT_EQ(par.headerData(TParameterModell::SpalteSchritt, Qt::Horizontal).toString(), "Schritt");
}

TEST_F(Parameterliste, GueltigeUndUngueltigeZeilen) {
    struct Fall {
        const char* zeile;  // name TAB min TAB wert TAB max TAB schritt
        bool definiert;
        const char* wert;  // the table's value when defined
    };
    const std::vector<Fall> faelle = {
        {"a\t-5\t2\t5\t1", true, "2"},
        {"a\t-5\t1,5\t5\t1/2", true, "1.5"},    // "," read as decimal point
        {"a\t-5\t 1 / 3 \t5\t1", true, "1/3"},  // blanks removed
        {"a\t2\t2\t2\t1", true, "2"},           // min = wert = max
        {"a\t-5\t6\t5\t1", false, nullptr},     // wert above max
        {"a\t-5\t-6\t5\t1", false, nullptr},    // wert below min
        {"a\t5\t1\t-5\t1", false, nullptr},     // max below min
        {"a\t-5\t1\t5\t0", false, nullptr},     // step 0
        {"a\t-5\t1\t5\t-1", false, nullptr},    // negative step
        {"a\t-5\t(1\t5\t1", false, nullptr},    // value does not evaluate
        {"a\t-5\t1\t5\t", false, nullptr},      // empty step
        {"a\t-5\tt+1\t5\t1", true, "2"},        // terms may use other parameters
        {"a\t-5\t1/0\t5\t1", false, nullptr},
    };
    for (const Fall& f : faelle) {
        Zeile(2, QString::fromUtf8(f.zeile));
        EXPECT_EQ(par.Definiert(2), f.definiert) << f.zeile;
        EXPECT_EQ(Eintrag(2).name.empty(), !f.definiert) << f.zeile;
        if (f.definiert) {
            EXPECT_EQ(Text(Eintrag(2).wert), f.wert) << f.zeile;
        }
        // The step marks are shown only for a defined row.
        EXPECT_EQ(par.data(par.index(1, TParameterModell::SpalteRauf)).toString(),
                  f.definiert ? QString(">") : QString())
            << f.zeile;
    }
}

TEST_F(Parameterliste, UngueltigeZeileLoeschtNurDenNamen) {
    Zeile(2, "a\t-5\t2\t5\t1");
    Tippe(TParameterModell::SpalteWert, 2, "9");
    EXPECT_TRUE(Eintrag(2).name.empty());
    EXPECT_EQ(Text(Eintrag(2).wert), "2");  // the old record stays behind the cleared name
    EXPECT_EQ(Text(Eintrag(2).max), "5");
    EXPECT_EQ(par.Zelle(TParameterModell::SpalteWert, 2), "9");  // the cell keeps what was typed
}

TEST_F(Parameterliste, NameInLeererZeileFuelltVorgaben) {
    Tippe(TParameterModell::SpalteName, 3, "a");
    EXPECT_EQ(par.Zelle(TParameterModell::SpalteMin, 3), "-10");
    EXPECT_EQ(par.Zelle(TParameterModell::SpalteWert, 3), "1");
    EXPECT_EQ(par.Zelle(TParameterModell::SpalteMax, 3), "10");
    EXPECT_EQ(par.Zelle(TParameterModell::SpalteSchritt, 3), "1");
    EXPECT_EQ(Eintrag(3).name, "a");
    // An empty name undefines the row; the defaults are not filled again over existing cells.
    Tippe(TParameterModell::SpalteName, 3, "");
    EXPECT_FALSE(par.Definiert(3));
    EXPECT_EQ(par.Zelle(TParameterModell::SpalteMin, 3), "-10");
}

TEST_F(Parameterliste, LetzteZeileMitNamenHaengtZeileAn) {
    const int letzte = par.RowCount() - 1;
    Tippe(TParameterModell::SpalteMin, letzte, "3");  // no name: no new row
    EXPECT_EQ(par.RowCount(), letzte + 1);
    Tippe(TParameterModell::SpalteName, letzte, "k");
    EXPECT_EQ(par.RowCount(), letzte + 2);
    EXPECT_EQ(par.rowCount(), letzte + 1);
    EXPECT_GE(fkt.Parameter.p.size(), static_cast<std::size_t>(par.RowCount()));
    Tippe(TParameterModell::SpalteName, letzte + 1, "m");
    EXPECT_EQ(par.RowCount(), letzte + 3);
    EXPECT_EQ(Eintrag(letzte + 1).name, "m");
}

TEST_F(Parameterliste, ZeileHinterDemGridWirdNichtGeschrieben) {
    EXPECT_FALSE(par.parameterneu2("a\t1\t2\t3\t1", par.RowCount()));
    EXPECT_FALSE(par.parameterneu2("a\t1\t2\t3\t1", 0));
    EXPECT_EQ(par.RowCount(), 10);
    for (int r = 2; r < par.RowCount(); ++r) EXPECT_FALSE(par.Definiert(r));
}

TEST_F(Parameterliste, SchieberRechnetExakt) {
    Zeile(1, "t\t-10\t1\t10\t1/2");
    auto s = par.Schieberstellung();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->maximum, 40);
    EXPECT_EQ(s->position, 22);
    ASSERT_TRUE(modell.SchieberNach(5));
    EXPECT_EQ(Text(Eintrag(1).wert), "-15/2");
    EXPECT_EQ(par.Zelle(TParameterModell::SpalteWert, 1), "-15/2");
    // A tiny step over a wide range stays within what a scroll bar holds.
    Zeile(1, "t\t-1E30\t0\t1E30\t1E-30");
    s = par.Schieberstellung();
    ASSERT_TRUE(s);
    EXPECT_GT(s->maximum, 0);
    EXPECT_LE(s->position, s->maximum);
    // The full integer range: the slider is clamped, the value stays exact and in range.
    Zeile(1, "t\t-2147483647\t0\t2147483647\t1");
    s = par.Schieberstellung();
    ASSERT_TRUE(s);
    EXPECT_LE(s->position, s->maximum);
    ASSERT_TRUE(modell.SchieberNach(s->maximum));
    const TBruch& w = Eintrag(1).wert;
    const double wert = w.Istbruch ? static_cast<double>(w.Zaehler) / w.Nenner : static_cast<double>(w.Zahl);
    EXPECT_DOUBLE_EQ(wert, -2147483647.0 + s->maximum);
    // No current parameter: no slider.
    fkt.Parameter.aktuell = 0;
    EXPECT_FALSE(par.Schieberstellung());
    EXPECT_FALSE(modell.SchieberNach(3));
}

TEST_F(Parameterliste, SchrittBleibtImBereich) {
    Zeile(2, "a\t0\t2\t2\t1");
    EXPECT_FALSE(modell.ParameterSchritt(2, true));
    EXPECT_EQ(Text(Eintrag(2).wert), "2");
    EXPECT_TRUE(modell.ParameterSchritt(2, false));
    EXPECT_EQ(Text(Eintrag(2).wert), "1");
    EXPECT_EQ(par.Zelle(TParameterModell::SpalteWert, 2), "1");
    EXPECT_FALSE(modell.ParameterSchritt(5, true));  // an undefined row does not move
}

TEST_F(Parameterliste, ParameteraenderungLiestTermzeilenNeu) {
    modell.Terme.termneu2("a*x^2", 1);
    EXPECT_EQ(Test(1), "Parameter unbekannt: a");
    Tippe(TParameterModell::SpalteName, 2, "a");  // a = 1 by the defaults
    EXPECT_EQ(Test(1), "1");
    EXPECT_EQ(dok.Term[1].fkt.Art, TArt::Funktion);
    Tippe(TParameterModell::SpalteWert, 2, "3");
    EXPECT_EQ(Test(1), "3");
    Tippe(TParameterModell::SpalteMax, 2, "2");  // now invalid: a is unknown again
    EXPECT_EQ(Test(1), "Parameter unbekannt: a");
    EXPECT_GE(dok.Term[1].code, 10);
}

TEST_F(Parameterliste, SchieberLiestTermzeilenNeu) {
    modell.Terme.termneu2("t*x", 1);
    ASSERT_TRUE(modell.SchieberNach(15));  // t = -10 + 15
    EXPECT_EQ(Test(1), "5");
}

TEST_F(Parameterliste, XWertNurAusZahlen) {
    modell.Terme.termneu2("x^2", 1);
    modell.Terme.termneu2("r=phi", 2);
    ASSERT_TRUE(modell.XSetzen("2,5"));
    EXPECT_EQ(Text(modell.XWert()), "2.5");
    EXPECT_EQ(Test(1), "6.25");
    EXPECT_EQ(Test(2), "Polar: 2.5");
    for (const char* kein : {"pi", "", "1/2", "2x", "x"}) {
        EXPECT_FALSE(modell.XSetzen(kein)) << kein;
        EXPECT_EQ(Text(modell.XWert()), "2.5") << kein;
    }
    ASSERT_TRUE(modell.XSetzen("-3"));
    EXPECT_EQ(Test(1), "9");
}

TEST_F(Parameterliste, TiefVerschachtelteZelleMachtZeileUngueltig) {
    const QString tief = QString(5000, '(') + "1" + QString(5000, ')');
    Zeile(2, "a\t-5\t" + tief + "\t5\t1");
    EXPECT_FALSE(par.Definiert(2));
    Zeile(2, "a\t-5\t1\t5\t" + QString(100000, '1'));  // a step beyond the float range
    EXPECT_FALSE(par.Definiert(2));
}

TEST_F(Parameterliste, AktuellerParameterBleibtInDerTabelle) {
    modell.setAktuellerParameter(3);
    EXPECT_EQ(fkt.Parameter.aktuell, 3);
    modell.setAktuellerParameter(par.RowCount());
    EXPECT_EQ(fkt.Parameter.aktuell, 0);
    modell.setAktuellerParameter(-1);
    EXPECT_EQ(fkt.Parameter.aktuell, 0);
    EXPECT_FALSE(par.Schieberstellung());
}
