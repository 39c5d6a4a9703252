// The term grid's commands without a window: on/off, trace choice, moving rows, pens,
// pasting, copying and cutting.
#include <gtest/gtest.h>

#include <QStandardItemModel>

#include "dokument/steuerungsmodell.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {

// fkt and dok are declared before modell because members are built in order of declaration and
// modell takes both. Start() runs before every test.
struct Termbefehle : ::testing::Test {
    TFkt fkt;
    TTerme dok;
    TSteuerungsModell modell{dok, fkt};
    TTermModell& terme = modell.Terme;

    void SetUp() override { modell.Start(); }
    // The index into dok.Term is the same row number that the commands take.
    TTerm& Zeile(int r) { return dok.Term[static_cast<std::size_t>(r)]; }
};

}  // namespace

// Reading a vertical line again switches it back on. The second half checks that a function row
// keeps its off state through termneu.
TEST_F(Termbefehle, AbgeschalteteSenkrechteKommtBeimLesenZurueck) {
    terme.termneu2("x=2", 1);
    ASSERT_TRUE(Zeile(1).mypen.zeichnen);
    modell.AnAusUmschalten(1);
    EXPECT_FALSE(Zeile(1).mypen.zeichnen);
    terme.termneu(1);
    EXPECT_TRUE(Zeile(1).mypen.zeichnen);
    // A function row stays off when read again.
    terme.termneu2("x^2", 2);
    modell.AnAusUmschalten(2);
    terme.termneu(2);
    EXPECT_FALSE(Zeile(2).mypen.zeichnen);
}

TEST_F(Termbefehle, AlleUmschaltenKehrtJedeZeileUm) {
    modell.AnAusUmschalten(3);
    modell.AlleAnAusUmschalten();
    // Row 3 was switched off first, and switching all flips each row, so only row 3 ends up on.
    for (int r = 1; r < terme.RowCount(); ++r) EXPECT_EQ(Zeile(r).mypen.zeichnen, r == 3) << r;
}

// A row needs to be drawn and free of errors to become the trace: row 2 has a bracket error and
// row 3 is switched off. Row 0 and RowCount() lie outside the rows.
TEST_F(Termbefehle, SpurNurAufGezeichneteFehlerfreieZeile) {
    terme.termneu2("x^2", 1);
    terme.termneu2("(x", 2);
    terme.termneu2("x+1", 3);
    modell.AnAusUmschalten(3);
    EXPECT_FALSE(modell.SpurWaehlen(2));
    EXPECT_FALSE(modell.SpurWaehlen(3));
    EXPECT_FALSE(dok.ModeSpur);
    EXPECT_TRUE(modell.SpurWaehlen(1));
    EXPECT_TRUE(dok.ModeSpur);
    EXPECT_EQ(dok.aktuellfkt, 1);
    EXPECT_FALSE(modell.SpurWaehlen(0));
    EXPECT_FALSE(modell.SpurWaehlen(terme.RowCount()));
}

TEST_F(Termbefehle, ZeileVerschiebenBewegtTexteNichtFarben) {
    terme.termneu2("x", 1);
    terme.termneu2("x+1", 2);
    terme.termneu2("x+2", 3);
    const uint32_t farbe1 = Zeile(1).mypen.color;
    const uint32_t farbe3 = Zeile(3).mypen.color;
    ASSERT_NE(farbe1, farbe3);
    // Moving row 3 to row 1 shifts the texts "x" and "x+1" down one row. The pens stay with the
    // row positions, so rows 1 and 3 keep their colours.
    modell.ZeileVerschieben(3, 1);
    EXPECT_EQ(terme.Text(1), "x+2");
    EXPECT_EQ(terme.Text(2), "x");
    EXPECT_EQ(terme.Text(3), "x+1");
    // At the current X of 1, "x+2" gives 3 and "x+1" gives 2, which shows that the moved rows were
    // read again.
    EXPECT_EQ(terme.Test(1), "3");  // every row was read again
    EXPECT_EQ(terme.Test(3), "2");
    EXPECT_EQ(Zeile(1).mypen.color, farbe1);
    EXPECT_EQ(Zeile(3).mypen.color, farbe3);
    // Moving a text into the last row reads it there and appends a new empty row.
    const int letzte = terme.RowCount() - 1;
    modell.ZeileVerschieben(1, letzte);
    EXPECT_EQ(terme.Text(letzte), "x+2");
    // Reading a text into the last row appends exactly one empty row.
    EXPECT_EQ(terme.RowCount(), letzte + 2);
    // Row 0 and row 99 are out of range, so neither call moves anything and row 2 keeps "x+1".
    modell.ZeileVerschieben(0, 2);  // out of range: nothing
    modell.ZeileVerschieben(2, 99);
    EXPECT_EQ(terme.Text(2), "x+1");
}

TEST_F(Termbefehle, StiftbefehleAufDieAuswahl) {
    modell.StiftFarbe(2, 4, 0x00FF00);
    // The range may be given high to low. Style 2 maps to psDot, and rows 1 and 5 keep width 1 and
    // psSolid.
    modell.StiftBreite(4, 2, 3);  // either order
    modell.StiftStil(2, 4, 2);
    for (int r = 1; r <= 5; ++r) {
        const bool drin = r >= 2 && r <= 4;
        EXPECT_EQ(Zeile(r).mypen.color == 0x00FF00, drin) << r;
        EXPECT_EQ(Zeile(r).mypen.width, drin ? 3 : 1) << r;
        EXPECT_EQ(Zeile(r).mypen.style, drin ? TStiftstil::psDot : TStiftstil::psSolid) << r;
    }
    modell.StiftBreite(1, 1, 99);
    modell.StiftStil(1, 1, -4);
    // A width of 99 is cut to 5, and a style of -4 falls back to psSolid.
    EXPECT_EQ(Zeile(1).mypen.width, 5);
    EXPECT_EQ(Zeile(1).mypen.style, TStiftstil::psSolid);
    modell.StiftBreite(1, 500, 2);  // beyond the last row: stops there
    EXPECT_EQ(Zeile(terme.RowCount() - 1).mypen.width, 2);
}

TEST_F(Termbefehle, EinfuegenUeberschreibtZeilenAbDerAktuellen) {
    struct Fall {
        QString text;
        QStringList zeilen;
    };
    // CRLF, CR and LF all split lines, and a trailing line end adds no empty row. The fourth case
    // keeps its empty middle line as an empty row, so each case writes rows 2 to 4 and returns 5.
    const std::vector<Fall> faelle = {
        {"x\r\nx+1\r\nx+2\r\n", {"x", "x+1", "x+2"}},
        {"x\rx+1\rx+2", {"x", "x+1", "x+2"}},
        {"x\nx+1\nx+2\n", {"x", "x+1", "x+2"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
    };
    for (const Fall& f : faelle) {
        modell.TermeLeeren();
        terme.termneu2("alt", 5);
        const int naechste = modell.Einfuegen(f.text, 2);
        EXPECT_EQ(naechste, 2 + f.zeilen.size());
        for (int i = 0; i < f.zeilen.size(); ++i) EXPECT_EQ(terme.Text(2 + i), f.zeilen[i]);
        EXPECT_EQ(terme.Text(1), "");
        // Row 1 lies before the paste and row 5 after it, so neither is touched.
        EXPECT_EQ(terme.Text(5), "alt");
    }
    // The last case left "a" in row 2, and reading that row reports the unknown parameter.
    EXPECT_EQ(terme.Test(2), "Parameter unbekannt: a");  // the pasted rows were read
    // Pasting past the end grows the grid.
    const int letzte = terme.RowCount() - 1;
    // Three lines from the last row fill rows letzte to letzte+2, and one empty row follows,
    // giving letzte+4 rows.
    modell.Einfuegen("1\r\n2\r\n3", letzte);
    EXPECT_EQ(terme.Text(letzte + 2), "3");
    EXPECT_EQ(terme.RowCount(), letzte + 4);
}

TEST_F(Termbefehle, AbleitungNurVonFunktionen) {
    terme.termneu2("x^3", 1);
    terme.termneu2("x=1", 2);
    EXPECT_EQ(modell.AbleitungText(1), "3x^2");
    // A vertical line and row 0 give an empty text instead of a derivative.
    EXPECT_EQ(modell.AbleitungText(2), "");
    EXPECT_EQ(modell.AbleitungText(0), "");
}

// Overlay 0 is present only while the tangent is drawn, and overlay 2 once Modedreieck is set.
// With the regression empty, overlay 3 is absent, and index 7 gives an empty term.
TEST_F(Termbefehle, OverlaysZumEinfuegen) {
    dok.tangente.mypen.zeichnen = false;
    dok.regression.fkt.Art = TArt::leer;
    EXPECT_FALSE(modell.OverlayVorhanden(0));
    EXPECT_FALSE(modell.OverlayVorhanden(3));
    dok.tangente.mypen.zeichnen = true;
    dok.tangente.fkt = fkt.DVereinfachen("2x+1", "x");
    EXPECT_TRUE(modell.OverlayVorhanden(0));
    EXPECT_EQ(modell.Overlayterm(0), "2x+1");
    dok.Modedreieck = true;
    EXPECT_TRUE(modell.OverlayVorhanden(2));
    EXPECT_EQ(modell.Overlayterm(7), "");
}

TEST_F(Termbefehle, AusschneidenLeertUndLiestDieZeilen) {
    terme.termneu2("x^2", 1);
    terme.termneu2("x^3", 2);
    // The arguments are two corners, row and column each, in any order. Columns 3 to 4 leave the
    // term column out, so nothing is cut; the second call covers columns 0 to 4 of rows 1 to 2.
    modell.TermeAusschneiden(1, 2, 3, 4);  // term column not in the selection
    EXPECT_EQ(terme.Text(1), "x^2");
    modell.TermeAusschneiden(2, 1, 0, 4);
    EXPECT_EQ(terme.Text(1), "");
    EXPECT_EQ(terme.Text(2), "");
    // Cut rows are read again: they are no longer drawn.
    EXPECT_EQ(dok.Term[1].fkt.Art, TArt::leer);
    EXPECT_EQ(dok.Term[2].fkt.Art, TArt::leer);
}

// Arguments are two corners (row, column), in any order. A single cell comes without a line end; a
// block has tabs between columns and CRLF after every row, the last one included. Corners (2,1)
// and (1,0) select rows 1 to 2 and columns 0 to 1.
TEST(Auswahltext, EineZelleOhneZeilenende_MehrereMitTabUndCrLf) {
    QStandardItemModel m(3, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m.setData(m.index(r, c), QString("%1%2").arg(r).arg(c));
    EXPECT_EQ(TSteuerungsModell::AuswahlText(m, 1, 2, 1, 2), "12");
    EXPECT_EQ(TSteuerungsModell::AuswahlText(m, 0, 0, 1, 2), "00\t01\t02\r\n10\t11\t12\r\n");
    EXPECT_EQ(TSteuerungsModell::AuswahlText(m, 2, 1, 1, 0), "10\t11\r\n20\t21\r\n");
}
