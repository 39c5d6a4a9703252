// The point list without its window: reading rows, the growing last row, adding points from
// a line, pasting, options, moving rows and the pens.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "dokument/punktmodell.h"
#include "dokument/steuerungsmodell.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {

class Punktliste : public ::testing::Test {
protected:
    TTerme dok;
    TFkt fkt;
    TPunktModell m{dok, fkt};

    void Tippen(int zeile, int spalte, const char* text) {
        m.setData(m.index(zeile - 1, spalte), QString::fromUtf8(text));
    }
    QString Zelle(int zeile, int spalte) const { return m.Zelle(zeile, spalte); }
};

TEST_F(Punktliste, RowsAreCheckedAndStoredNormalised) {
    EXPECT_EQ(m.rowCount(), 10);
    EXPECT_EQ(m.RowCount(), dok.Punktanzahl + 1);
    const struct {
        const char* x;
        const char* y;
        const char* nr;
        const char* xWert;
    } faelle[] = {
        {"1,5", "2", "1", "1.5"},      {" 2 ,5 ", "1", "1", "2.5"}, {"pi/2", "0", "1", "pi/2"},
        {"pi/", "0", "Fehler", "pi/"}, {"1", "", "Fehler", "1"},    {"", "", "1", ""},
        {"a", "1", "Fehler", "a"},  // no parameter a
    };
    for (const auto& f : faelle) {
        Tippen(1, TPunktModell::SpalteX, f.x);
        Tippen(1, TPunktModell::SpalteY, f.y);
        EXPECT_EQ(Zelle(1, 0).toStdString(), f.nr) << f.x << " | " << f.y;
        EXPECT_EQ(dok.Punkte[1].xWert, f.xWert) << f.x;
    }
    // A row with only a label shows its number; the label stays as typed.
    Tippen(2, TPunktModell::SpalteText, " P (#x|#y) ");
    EXPECT_EQ(Zelle(2, 0), QStringLiteral("2"));
    EXPECT_EQ(dok.Punkte[2].text, " P (#x|#y) ");
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("x (phi)"));
    m.KoepfeNachNeu();
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("x"));
    EXPECT_EQ(m.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Farbe"));
}

TEST_F(Punktliste, OnlyAnXValueInTheLastRowAppendsARow) {
    Tippen(10, TPunktModell::SpalteY, "3");
    EXPECT_EQ(m.rowCount(), 10);
    Tippen(10, TPunktModell::SpalteX, "1");
    EXPECT_EQ(m.rowCount(), 11);
    EXPECT_EQ(dok.Punktanzahl, 11);
    EXPECT_EQ(dok.Punkte.size(), 12u);
    Tippen(10, TPunktModell::SpalteX, "12");  // not the last row any more
    EXPECT_EQ(m.rowCount(), 11);
}

TEST_F(Punktliste, APointLineGoesIntoTheFirstRowWithoutXYAndLabel) {
    Tippen(1, TPunktModell::SpalteX, "1");
    Tippen(1, TPunktModell::SpalteY, "1");
    Tippen(2, TPunktModell::SpalteText, "nur Text");
    Tippen(3, TPunktModell::SpalteX, "5");
    QSignalSpy neu(&m, &TPunktModell::bildNeu);
    EXPECT_EQ(m.punktneu2(QStringLiteral("2\t3\tP\t255\t021"), 0, QLatin1Char('\t')), 4);
    EXPECT_EQ(dok.Punkte[4].xWert, "2");
    EXPECT_EQ(dok.Punkte[4].yWert, "3");
    EXPECT_EQ(dok.Punkte[4].text, "P");
    EXPECT_EQ(dok.Punkte[4].Mypen.color, 255u);
    EXPECT_EQ(dok.Punkte[4].Mypen.width, 2);
    EXPECT_TRUE(dok.Punkte[4].Mypen.zeichnen);
    EXPECT_FALSE(neu.isEmpty());
    // Fields of a dropped "punkt(...)" are separated by ";", brackets keep theirs.
    EXPECT_EQ(m.punktneu2(QStringLiteral("f(1;2);2,5;Q"), 0, QLatin1Char(';')), 5);
    EXPECT_EQ(dok.Punkte[5].xWert, "f(1;2)");
    EXPECT_EQ(dok.Punkte[5].yWert, "2.5");
    // An explicit row beyond the grid grows it.
    EXPECT_EQ(m.punktneu2(QStringLiteral("1\t1"), 14, QLatin1Char('\t')), 14);
    EXPECT_GE(m.RowCount(), 16);
}

TEST_F(Punktliste, AFullGridGetsANewRowForANewPoint) {
    for (int r = 1; r <= 9; ++r) Tippen(r, TPunktModell::SpalteY, "1");
    for (int r = 1; r <= 9; ++r) Tippen(r, TPunktModell::SpalteX, "1");
    Tippen(10, TPunktModell::SpalteText, "L");  // the last row holds a label: not free
    EXPECT_EQ(m.rowCount(), 10);
    const int zeile = m.punktneu2(QStringLiteral("7\t8"), 0, QLatin1Char('\t'));
    EXPECT_EQ(zeile, 11);
    EXPECT_EQ(dok.Punkte[11].xWert, "7");
    // Filling the new last row appended the next empty one.
    EXPECT_EQ(m.rowCount(), 12);
}

TEST_F(Punktliste, PasteFillsRowsFromTheCurrentCell) {
    const int naechste =
        m.Einfuegen(QStringLiteral("1\t2\tA\r\n3\t4\tB\tmit Tab\r5\t6\n"), 9, TPunktModell::SpalteX);
    EXPECT_EQ(naechste, 12);
    EXPECT_EQ(Zelle(9, 1), QStringLiteral("1"));
    EXPECT_EQ(Zelle(9, 3), QStringLiteral("A"));
    EXPECT_EQ(Zelle(10, 2), QStringLiteral("4"));
    EXPECT_EQ(Zelle(10, 3), QStringLiteral("B mit Tab"));
    EXPECT_EQ(Zelle(11, 1), QStringLiteral("5"));
    EXPECT_EQ(Zelle(11, 3), QString());
    EXPECT_EQ(m.rowCount(), 12);  // rows were appended as needed, one empty row at the end
    // From the y column the first field is y and the second the label.
    m.Einfuegen(QStringLiteral("9\tC"), 1, TPunktModell::SpalteY);
    EXPECT_EQ(Zelle(1, 2), QStringLiteral("9"));
    EXPECT_EQ(Zelle(1, 3), QStringLiteral("C"));
    EXPECT_EQ(Zelle(1, 1), QString());
    // A copied block with its number column lands in the same columns.
    m.Einfuegen(QStringLiteral("1\t-1\t-2\tD\t"), 2, TPunktModell::SpalteNr);
    EXPECT_EQ(Zelle(2, 1), QStringLiteral("-1"));
    EXPECT_EQ(Zelle(2, 3), QStringLiteral("D "));
}

TEST_F(Punktliste, OptionsAreAppendedOnceAndCutCellsAreEmptied) {
    Tippen(1, TPunktModell::SpalteText, "P");
    m.OptionAnhaengen(1, 2, QStringLiteral("#r="), QStringLiteral("(2)"));
    m.OptionAnhaengen(1, 2, QStringLiteral("#r="), QStringLiteral("(2)"));
    EXPECT_EQ(dok.Punkte[1].text, "P#r=(2)");
    EXPECT_EQ(dok.Punkte[2].text, "#r=(2)");
    m.Leeren(1, 2, TPunktModell::SpalteText, TPunktModell::SpalteStift);
    EXPECT_EQ(dok.Punkte[1].text, "");
}

TEST_F(Punktliste, MovedRowsTakeTheirTextsButNotTheirPens) {
    m.punktneu2(QStringLiteral("1\t1\tA\t255"), 1, QLatin1Char('\t'));
    m.punktneu2(QStringLiteral("2\t2\tB\t65280"), 2, QLatin1Char('\t'));
    m.punktneu2(QStringLiteral("3\t3\tC"), 3, QLatin1Char('\t'));
    m.ZeileVerschieben(1, 3);
    EXPECT_EQ(dok.Punkte[1].text, "B");
    EXPECT_EQ(dok.Punkte[2].text, "C");
    EXPECT_EQ(dok.Punkte[3].text, "A");
    EXPECT_EQ(dok.Punkte[1].Mypen.color, 255u);
    EXPECT_EQ(dok.Punkte[2].Mypen.color, 65280u);
    m.StiftBreite(1, 2, 3);
    EXPECT_EQ(dok.Punkte[2].Mypen.width, 6);
    m.StiftStil(2, 2, 2);
    EXPECT_EQ(dok.Punkte[2].Mypen.style, TStiftstil::psDot);
}

TEST_F(Punktliste, RowsWrittenIntoTheDocumentAreShownAfterReReading) {
    dok.Punktanzahl = 3;
    dok.ZeilenAnpassen();
    dok.Punkte[1] = TPunkt{"1,5", "2", "P", Standardstift};
    dok.Punkte[2] = TPunkt{"x/", "2", "", Standardstift};
    m.AllePunkteNeu();
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(Zelle(1, 1), QStringLiteral("1.5"));
    EXPECT_EQ(Zelle(2, 0), QStringLiteral("Fehler"));
    dok.Punktanzahl = 20;
    m.AllePunkteNeu();
    EXPECT_EQ(m.rowCount(), 20);
}

TEST(Steuerungspunkte, APastedTermLineWritesItsTabsAsBlanks) {
    TTerme dok;
    TFkt fkt;
    TSteuerungsModell s(dok, fkt);
    EXPECT_EQ(s.Einfuegen(QStringLiteral("x\t+1\nx^2"), 1), 3);
    EXPECT_EQ(s.Terme.Text(1), QStringLiteral("x +1"));
    EXPECT_EQ(s.Terme.Test(1), QStringLiteral("2"));
    EXPECT_EQ(s.Terme.Text(2), QStringLiteral("x^2"));
}

TEST(Steuerungspunkte, APointRowFollowsTheParameters) {
    TTerme dok;
    TFkt fkt;
    TSteuerungsModell s(dok, fkt);
    s.Start();
    s.Punkte.punktneu2(QStringLiteral("a\t1"), 1, QLatin1Char('\t'));
    EXPECT_EQ(s.Punkte.Zelle(1, 0), QStringLiteral("Fehler"));
    ASSERT_TRUE(s.Parameter.parameterneu2(QStringLiteral("b\t0\t1\t2\t1"), 2));
    // Renaming the row in the grid is a change of a parameter: the point rows are read again.
    s.Parameter.setData(s.Parameter.index(1, TParameterModell::SpalteName), QStringLiteral("a"));
    EXPECT_EQ(s.Punkte.Zelle(1, 0), QStringLiteral("1"));
}

}  // namespace
