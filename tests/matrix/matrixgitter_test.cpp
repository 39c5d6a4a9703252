// The matrix calculator's grid: every action on a selection, held output, Enter, and the
// text form of a selection in both directions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/fkt.h"
#include "matrixalg/matrixgitter.h"

namespace {

// Each test gets a fresh engine and grid. Reports go into meldungen instead of being shown, so
// tests can check both how many came and their exact text.
class GitterTest : public ::testing::Test {
protected:
    // fkt is declared before g because members are initialised in declaration order and g is built
    // from *fkt. Swapping the two would dereference an empty pointer.
    std::unique_ptr<TFkt> fkt = std::make_unique<TFkt>();
    TMatrixGitter g{*fkt};
    std::vector<std::string> meldungen;

    void SetUp() override {
        // Replacing the Meldung hook routes every report into meldungen. The tests compare these
        // against exact strings, including the \r that separates the cell name from the reason.
        g.Meldung = [this](const std::string& m) { meldungen.push_back(m); };
    }

    // Cells from the rows of a block, TAB-separated, starting at a cell.
    void Fuelle(const char* start, const std::vector<std::string>& zeilen) {
        // LeseZellname yields the column in s and the row in z. For example, "Z50" gives 26 and
        // 50.
        int s, z;
        ASSERT_TRUE(TMatrixGitter::LeseZellname(start, s, z));
        for (std::size_t r = 0; r < zeilen.size(); ++r) {
            std::string rest = zeilen[r];
            int c = 0;
            // Each TAB-ended piece goes to the next column. The piece after the last TAB is
            // written below, so a trailing TAB still sets an empty cell: "3\t" puts "3" in A2 and
            // "" in B2.
            for (std::size_t pos; (pos = rest.find('\t')) != std::string::npos; ++c) {
                g.SetzeZelle(s + c, z + static_cast<int>(r), rest.substr(0, pos));
                rest.erase(0, pos + 1);
            }
            g.SetzeZelle(s + c, z + static_cast<int>(r), rest);
        }
    }

    void Waehle(const char* auswahl) {
        ASSERT_TRUE(TMatrixGitter::LeseAuswahl(auswahl, g.Auswahl)) << auswahl;
    }

    // The cells of a rectangle as TAB-separated rows.
    std::vector<std::string> Zeige(const char* auswahl) {
        // LeseAuswahl puts the corners in order, so Top..Bottom and Left..Right are inclusive
        // ranges. Empty cells show up as adjacent TABs.
        TGridRect r;
        EXPECT_TRUE(TMatrixGitter::LeseAuswahl(auswahl, r));
        std::vector<std::string> zeilen;
        for (int z = r.Top; z <= r.Bottom; ++z) {
            std::string zeile;
            for (int s = r.Left; s <= r.Right; ++s) zeile += (s > r.Left ? "\t" : "") + g.Zelle(s, z);
            zeilen.push_back(zeile);
        }
        return zeilen;
    }

    using Zeilen = std::vector<std::string>;
};

// Accalc writes exact results. 2/4 becomes 1/2, 6/3 becomes 2, and 2*(1/3+1/6) becomes 1. The
// decimal comma in "1,5" is read and written back with a point.
TEST_F(GitterTest, BerechneSchreibtExakteBrueche) {
    Fuelle("A1", {"2/4\t6/3", "1,5\t2*(1/3+1/6)"});
    Waehle("A1:B2");
    g.Accalc();
    EXPECT_EQ(Zeige("A1:B2"), (Zeilen{"1/2\t2", "1.5\t1"}));
    EXPECT_TRUE(meldungen.empty());
    EXPECT_TRUE(g.Gehalten.empty());  // written, so no longer held
}

// Acdreieck finds empty B2 and reports it. No cell of the selection is written.
TEST_F(GitterTest, LeereOderFalscheZelleMeldetUndLaesstAllesStehen) {
    Fuelle("A1", {"1\t2", "3\t"});
    Waehle("A1:B2");
    g.Acdreieck();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Fehler in Zelle B2\rLeer");
    EXPECT_EQ(Zeige("A1:B2"), (Zeilen{"1\t2", "3\t"}));
    // Column 2, row 2 is B2 again, now holding an unknown name instead of nothing.
    g.SetzeZelle(2, 2, "abc");
    g.Accalc();
    EXPECT_EQ(meldungen.back(), "Fehler in Zelle B2\rParameter unbekannt: abc");
    // Cells are read column by column: the first failing one is reported.
    Fuelle("A1", {"1\tx+", "?\t4"});
    g.Accalc();
    // Only the cell name is compared, since the reason after the \r depends on which parse error
    // A2 hits.
    EXPECT_EQ(meldungen.back().substr(0, 18), "Fehler in Zelle A2");
    EXPECT_EQ(Zeige("A1:B2"), (Zeilen{"1\tx+", "?\t4"}));
}

// Acdreieck subtracts 1/2 of row 1 from row 2: [1,3,4] - [1,2,3] = [0,1,1]. Acdiag then subtracts
// 4 times row 2 from row 1, giving [2,0,2], and scales it to [1,0,1].
TEST_F(GitterTest, DreiecksUndDiagonalform) {
    Fuelle("B2", {"2\t4\t6", "1\t3\t4"});
    Waehle("B2:D3");
    g.Acdreieck();
    EXPECT_EQ(Zeige("B2:D3"), (Zeilen{"2\t4\t6", "0\t1\t1"}));
    g.Acdiag();
    EXPECT_EQ(Zeige("B2:D3"), (Zeilen{"1\t0\t1", "0\t1\t1"}));
    // TGridRect is given as Left, Top, Right, Bottom. The selection is left where it was.
    EXPECT_EQ(g.Auswahl, (TGridRect{2, 2, 4, 3}));
}

// The determinant 1*4 - 2*3 = -2 goes into the column right of the square: label in C1, value in
// C2. A non-square selection is only reported.
TEST_F(GitterTest, DeterminanteRechtsNebenDerAuswahl) {
    Fuelle("A1", {"1\t2", "3\t4"});
    Waehle("A1:B2");
    g.Acdet();
    EXPECT_EQ(Zeige("C1:C2"), (Zeilen{"Det(M)=", "-2"}));
    Waehle("A1:B1");
    g.Acdet();
    EXPECT_EQ(meldungen, (Zeilen{"Matrix muss quadratisch sein"}));
}

TEST_F(GitterTest, DeterminanteOhnePlatzWirdGemeldet) {
    // 26 x 26 integers in A1:Z26: the column right of it is beyond the grid.
    for (int z = 1; z <= 26; ++z)
        for (int s = 1; s <= 26; ++s) g.SetzeZelle(s, z, s == z ? "2" : (s > z ? "1" : "0"));
    g.SetzeZelle(1, 26, "1");  // below the diagonal: the value changes but stays an integer
    Waehle("A1:Z26");
    g.Acdet();
    // With no column right of Z, the result comes as a message with the same "Det(M)=" text
    // instead of being written.
    ASSERT_EQ(meldungen.size(), 1u);
    // Expanding along the first column: 2^26 + (-1)^(26+1) * 1 * det(minor) with minor
    // upper-triangular ones above a diagonal of ones shifted: det(minor) = 1.
    EXPECT_EQ(meldungen[0], "Det(M)=67108863");
    // A 1 x 1 selection in the last row: the value has no row below.
    g.SetzeZelle(3, 50, "7");
    Waehle("C50");
    g.Acdet();
    EXPECT_EQ(meldungen.back(), "Det(M)=7");
}

// Falk scheme: B sits top right and A bottom left, with an empty square top left. A*B fills the
// bottom-right block: [1,1]·B gives [4,6], and [0,1/2]·B gives [3/2,2]. The selection then moves
// to that block.
TEST_F(GitterTest, MultiplikationImFalkschema) {
    // B in C1:D2, A in A3:B4, A1:B2 empty: A*B goes to C3:D4.
    Fuelle("C1", {"1\t2", "3\t4"});
    Fuelle("A3", {"1\t1", "0\t1/2"});
    Waehle("A1:D4");
    g.Acmal();
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(Zeige("A1:D4"), (Zeilen{"\t\t1\t2", "\t\t3\t4", "1\t1\t4\t6", "0\t1/2\t3/2\t2"}));
    EXPECT_EQ(g.Auswahl, (TGridRect{3, 3, 4, 4}));
}

TEST_F(GitterTest, MultiplikationBrauchtDieForm) {
    const struct {
        Zeilen zellen;
        const char* auswahl;
        const char* meldung;
    } faelle[] = {
        {{"1\t2", "3\t4"}, "A1:B2", "Bitte die nötige Form beachten"},      // top-left filled
        {{"\t\t", "1\t2\t3"}, "A1:C2", "Bitte die nötige Form beachten"},   // top row empty
        {{"\t\t5", "1\t2\t3"}, "A1:C2", "Bitte die nötige Form beachten"},  // no rows left for A
        {{"\t\t5", "\t7\t3", "1\t2\t3"},
         "A1:C3",
         "Spalten 1. Matrix = Zeilen 2. Matrix!\rOben links muss ein Quadrat frei bleiben."},
    };
    for (const auto& f : faelle) {
        // A fresh grid per case, so cells of one shape do not leak into the next.
        TMatrixGitter neu(*fkt);
        std::vector<std::string> m;
        neu.Meldung = [&m](const std::string& t) { m.push_back(t); };
        for (std::size_t r = 0; r < f.zellen.size(); ++r) {
            // The appended TAB makes every piece, the last included, end at a TAB. The loop then
            // stops exactly when rest is empty: "\t\t" becomes three empty cells A..C.
            std::string rest = f.zellen[r] + "\t";
            for (int c = 0; !rest.empty(); ++c) {
                neu.SetzeZelle(c + 1, static_cast<int>(r) + 1, rest.substr(0, rest.find('\t')));
                rest.erase(0, rest.find('\t') + 1);
            }
        }
        ASSERT_TRUE(TMatrixGitter::LeseAuswahl(f.auswahl, neu.Auswahl));
        neu.Acmal();
        EXPECT_EQ(m, (Zeilen{f.meldung})) << f.auswahl;
        // A rejected product is neither written nor held.
        EXPECT_TRUE(neu.Gehalten.empty());
    }
}

// With immediate output, the 3x2 transpose is written from the selection's top-left. Source cells
// outside the result (C1, C2) are emptied, and the selection becomes the result.
TEST_F(GitterTest, TransponierenMitSofortigerUndGehaltenerAusgabe) {
    Fuelle("A1", {"1\t2\t3", "4\t5\t6"});
    Waehle("A1:C2");
    g.Actrans();
    EXPECT_EQ(Zeige("A1:C3"), (Zeilen{"1\t4\t", "2\t5\t", "3\t6\t"}));
    EXPECT_EQ(g.Auswahl, (TGridRect{1, 1, 2, 3}));

    // Held: the source stays until Enter writes the result elsewhere.
    g.EditWarten();
    EXPECT_FALSE(g.SofortAusgeben);
    Waehle("A1:B3");
    // The transpose of A1:B3 is only held, so the grid stays as it was.
    g.Actrans();
    EXPECT_EQ(Zeige("A1:C3"), (Zeilen{"1\t4\t", "2\t5\t", "3\t6\t"}));
    Waehle("E1");
    // Enter writes the held 2x3 result at E1. A1:B1 keep their old values, and the hold is
    // cleared.
    g.Enter(5, 1);
    EXPECT_EQ(Zeige("E1:G2"), (Zeilen{"1\t2\t3", "4\t5\t6"}));
    EXPECT_EQ(Zeige("A1:B1"), (Zeilen{"1\t4"}));
    EXPECT_TRUE(g.Gehalten.empty());
}

TEST_F(GitterTest, GehalteneAusgabeErstMitEnter) {
    Fuelle("A1", {"2\t4", "1\t3"});
    g.SofortAusgeben = false;
    Waehle("A1:B2");
    g.Acdreieck();
    EXPECT_EQ(Zeige("A1:B2"), (Zeilen{"2\t4", "1\t3"}));
    Waehle("D5");
    // With a result held, Enter returns the cell it was given and writes the result there. The
    // selection then covers the written block.
    EXPECT_EQ(g.Enter(4, 5), std::make_pair(4, 5));
    EXPECT_EQ(Zeige("D5:E6"), (Zeilen{"2\t4", "0\t1"}));
    EXPECT_EQ(g.Auswahl, (TGridRect{4, 5, 5, 6}));
    // Nothing held any more: Enter is a line break again.
    EXPECT_EQ(g.Enter(5, 5), std::make_pair(4, 6));
}

TEST_F(GitterTest, EnterSpringtAnDenAnfangDesBlocks) {
    Fuelle("C2", {"1\t2\t3"});
    const struct {
        int spalte, zeile;
        std::pair<int, int> ziel;
    } faelle[] = {
        {5, 2, {3, 3}},    // end of the block C2:E2 -> C3
        {3, 2, {3, 3}},    // first cell of the block
        {1, 2, {1, 3}},    // nothing to the left
        {8, 2, {8, 3}},    // G2 is empty, so right of it
        {2, 50, {2, 50}},  // the last row stays; A50 is empty
    };
    for (const auto& f : faelle) {
        // Each move also collapses the selection to the target cell.
        EXPECT_EQ(g.Enter(f.spalte, f.zeile), f.ziel) << f.spalte << "," << f.zeile;
        EXPECT_EQ(g.Auswahl, (TGridRect{f.ziel.first, f.ziel.second, f.ziel.first, f.ziel.second}));
    }
    // A10 is filled, but empty B10 lies between it and C10.
    g.SetzeZelle(1, 10, "7");
    EXPECT_EQ(g.Enter(3, 10), std::make_pair(3, 11));  // B10 is the nearest empty cell
}

// Aceinheits fills the selection in the identity pattern even when it is not square: 1 where
// column equals row, 0 elsewhere. D1 and D2, outside the selection, are untouched.
TEST_F(GitterTest, EinheitsmatrixInJederForm) {
    Fuelle("A1", {"x\tx\tx\tx"});
    Waehle("A1:C2");
    g.Aceinheits();
    EXPECT_EQ(Zeige("A1:D2"), (Zeilen{"1\t0\t0\tx", "0\t1\t0\t"}));
}

// AcKreuz writes (1,0,0)×(0,1,0) = (0,0,1) to the column right of two 3-vectors. A pair of
// 2-vectors or a single column is only reported. AcSkalar reports 1*4 + 2*5 + 3*6 = 32 as a
// message, and a single column as a form error.
TEST_F(GitterTest, KreuzUndSkalarprodukt) {
    Fuelle("A1", {"1\t0", "0\t1", "0\t0"});
    Waehle("A1:B3");
    g.AcKreuz();
    EXPECT_EQ(Zeige("A1:C3"), (Zeilen{"1\t0\t0", "0\t1\t0", "0\t0\t1"}));
    Waehle("A1:B2");
    g.AcKreuz();
    Waehle("A1:A3");
    g.AcKreuz();
    Fuelle("E1", {"1\t4", "2\t5", "3\t6"});
    Waehle("E1:F3");
    g.AcSkalar();
    Waehle("E1:E3");
    g.AcSkalar();
    EXPECT_EQ(meldungen, (Zeilen{"Vektoren müssen 3 Elemente haben", "Bitte die nötige Form beachten", "32",
                                 "Bitte die nötige Form beachten"}));
    // The failing calls and both scalar products leave the grid unchanged.
    EXPECT_EQ(Zeige("A1:C3"), (Zeilen{"1\t0\t0", "0\t1\t0", "0\t0\t1"}));
}

TEST_F(GitterTest, DifferenzenschemaUndPolynom) {
    Fuelle("A1", {"1\t4\t9\t16\t25", "", "", "x\tx\tx\tx\tx"});
    Waehle("A1:E1");
    g.AcDifschema();
    // The test expects the differences 3,5,7,9 and 2,2,2 below the values. The zero row that would
    // come next is not written, so row 4 keeps its x.
    EXPECT_EQ(Zeige("A1:E4"), (Zeilen{"1\t4\t9\t16\t25", "3\t5\t7\t9\t", "2\t2\t2\t\t", "x\tx\tx\tx\tx"}));
    EXPECT_EQ(g.Auswahl, (TGridRect{1, 1, 5, 1}));
    Waehle("A1:A3");
    // Acpoly takes the first value and the leading differences down the column (1, 3, 2). Newton's
    // form gives 1 + 3x + 2·x(x-1)/2 = x²+2x+1, written in the cell below the selection.
    g.Acpoly();
    EXPECT_EQ(g.Zelle(1, 4), "x^2+2x+1");
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(GitterTest, PolynomAusBruchdifferenzen) {
    // Values 0, 1/2, 3 at x = 0, 1, 2: differences 1/2, 5/2 and 2.
    Fuelle("B1", {"0\t1/2\t3"});
    Waehle("B1:D1");
    g.AcDifschema();
    EXPECT_EQ(Zeige("B2:C3"), (Zeilen{"1/2\t5/2", "2\t"}));
    Waehle("B1:B3");
    g.Acpoly();
    // 0 + 1/2·x + 2·x(x-1)/2 = x² - 1/2·x, written to B4.
    EXPECT_EQ(g.Zelle(2, 4), "x^2-1/2*x");
    g.SetzeZelle(2, 3, "(");
    // An unreadable difference in B3 stops Acpoly with a row message.
    g.Acpoly();
    EXPECT_EQ(meldungen, (Zeilen{"Fehler in Zeile 2"}));
}

TEST_F(GitterTest, KopierenUndAusschneiden) {
    Fuelle("A1", {"1\t2", "3\t4"});
    Waehle("A1");
    // A single cell is copied as bare text, without a line end. A block is copied as TAB-separated
    // rows, each ending in CR LF.
    EXPECT_EQ(g.EditCopy(), "1");
    Waehle("A1:B2");
    EXPECT_EQ(g.EditCopy(), "1\t2\r\n3\t4\r\n");
    EXPECT_EQ(g.EditCut(), "1\t2\r\n3\t4\r\n");
    EXPECT_EQ(Zeige("A1:B2"), (Zeilen{"\t", "\t"}));
}

TEST_F(GitterTest, EinfuegenVerstehtJedesZeilenende) {
    // CR LF, LF and bare CR all end a row, with or without a final line end. A final line end adds
    // no empty row, so B4 stays empty.
    for (const char* text : {"1\t2\r\n3\t4\r\n", "1\t2\n3\t4\n", "1\t2\r3\t4", "1\t2\r\n3\t4"}) {
        TMatrixGitter neu(*fkt);
        neu.Auswahl = TGridRect{2, 2, 2, 2};
        neu.EditPaste(text);
        EXPECT_EQ(neu.Zelle(2, 2) + neu.Zelle(3, 2) + neu.Zelle(2, 3) + neu.Zelle(3, 3), "1234");
        EXPECT_EQ(neu.Auswahl, (TGridRect{2, 2, 3, 3}));
        EXPECT_EQ(neu.Zelle(2, 4), "");
    }
    // Separators inside brackets do not cut; the last piece is trimmed.
    Waehle("A1");
    g.EditPaste("max(1\t2)\t 5 ");
    EXPECT_EQ(g.Zelle(1, 1), "max(1\t2)");
    EXPECT_EQ(g.Zelle(2, 1), "5");
    // An empty text still empties the selected cell.
    Waehle("B1");
    g.EditPaste("");
    EXPECT_EQ(g.Zelle(2, 1), "");
    EXPECT_EQ(g.Auswahl, (TGridRect{2, 1, 2, 1}));
}

TEST_F(GitterTest, EinfuegenJenseitsDesGittersWirdAbgeschnitten) {
    std::string text;
    // 10000 rows pasted at Y45 are clipped to the 26 columns and 50 rows the cell names allow.
    // Rows 45..50 receive i = 0..5, and the selection covers only what was written.
    for (int i = 0; i < 10000; ++i) text += std::to_string(i) + "\t" + std::to_string(-i) + "\r\n";
    Waehle("Y45");
    g.EditPaste(text);
    EXPECT_EQ(Zeige("Y45:Z46"), (Zeilen{"0\t0", "1\t-1"}));
    EXPECT_EQ(g.Zelle(25, 50), "5");
    EXPECT_EQ(g.Auswahl, (TGridRect{25, 45, 26, 50}));
    Waehle("Z1");
    // At Z1, only "a" fits. The selection stays on that single cell.
    g.EditPaste("a\tb\tc");
    EXPECT_EQ(g.Zelle(26, 1), "a");
    EXPECT_EQ(g.Auswahl, (TGridRect{26, 1, 26, 1}));
}

TEST_F(GitterTest, Zellnamen) {
    int s = 0, z = 0;
    // A name is one letter A..Z, case-insensitive, followed by a row 1..50. Every other form in
    // the list below is rejected.
    EXPECT_TRUE(TMatrixGitter::LeseZellname("Z50", s, z));
    EXPECT_EQ(std::make_pair(s, z), std::make_pair(26, 50));
    EXPECT_TRUE(TMatrixGitter::LeseZellname("b7", s, z));
    EXPECT_EQ(std::make_pair(s, z), std::make_pair(2, 7));
    for (const char* falsch : {"", "A", "A0", "A51", "AA1", "1A", "A1x", "A100", "Ä1", "A-1"})
        EXPECT_FALSE(TMatrixGitter::LeseZellname(falsch, s, z)) << falsch;
    TGridRect r;
    // Corners given in reverse are put in order. A missing or third corner is rejected.
    EXPECT_TRUE(TMatrixGitter::LeseAuswahl("C3:A1", r));
    EXPECT_EQ(r, (TGridRect{1, 1, 3, 3}));
    EXPECT_FALSE(TMatrixGitter::LeseAuswahl("A1:", r));
    EXPECT_FALSE(TMatrixGitter::LeseAuswahl("A1:C3:D4", r));
    EXPECT_EQ(TMatrixGitter::Zellname(26, 50), "Z50");
}

}  // namespace
