// Walk-through of the matrix calculator window: typing into the grid, Enter, the actions from
// the menu, held output and the clipboard in both directions.
#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include "engine/fkt.h"
#include "mainwindow/formplot.h"
#include "matrix/fmmatrix.h"
#include "matrix/mygrid.h"
#include "view/terme.h"

namespace {

// Each test gets its own TFkt and a TFmMatrix built on it. Because fkt is declared before fenster,
// it is constructed first and destroyed after the window.
class Matrixfenster : public ::testing::Test {
protected:
    TFkt fkt;
    std::unique_ptr<TFmMatrix> fenster;
    // Every text the window passes to MeldungZeigen is collected here in order, so tests can check
    // how many messages came and what they said.
    QStringList meldungen;

    // The key helpers send to QApplication::focusWidget(), so the window must be exposed and
    // active before the grid takes focus. Each ASSERT stops SetUp as soon as a wait times out.
    void SetUp() override {
        fenster = std::make_unique<TFmMatrix>(fkt);
        fenster->MeldungZeigen = [this](const QString& t) { meldungen << t; };
        fenster->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
        fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
        fenster->Grid->setFocus();
    }

    // LeseZellname gives a 1-based column s and row z, which are shifted to the model's 0-based
    // index. For example, "B3" gives s=2 and z=3, which reads index(2, 1). EXPECT is used rather
    // than ASSERT because a fatal assertion cannot return a QString.
    QString Zelle(const char* name) const {
        int s, z;
        EXPECT_TRUE(TMatrixGitter::LeseZellname(name, s, z));
        return fenster->Grid->model()->index(z - 1, s - 1).data().toString();
    }
    // The column comes first and the row second, both 1-based, unlike QModelIndex's (row, column)
    // order.
    void Gehe(int spalte, int zeile) {
        fenster->Grid->setCurrentIndex(fenster->Grid->model()->index(zeile - 1, spalte - 1));
    }
    // The 1-based range from LeseAuswahl is shifted edge by edge to the grid's 0-based rectangle.
    // For example, "B2:C3" becomes {1, 1, 2, 2}. A single cell name such as "D4" gives a one-cell
    // rectangle.
    void Waehle(const char* auswahl) {
        TGridRect r;
        ASSERT_TRUE(TMatrixGitter::LeseAuswahl(auswahl, r));
        SetzeAuswahl(fenster->Grid, TGridRect{r.Left - 1, r.Top - 1, r.Right - 1, r.Bottom - 1});
    }
    // Keys go where the user's keys go: to the cell editor once typing has opened it.
    void Tasten(const char* text) {
        // The focus widget is read again for every character. The first key opens a cell editor
        // that takes focus, and the rest of the text must go into that editor.
        for (const QChar c : QString::fromUtf8(text)) {
            QWidget* ziel = QApplication::focusWidget();
            QTest::keyClicks(ziel ? ziel : fenster->Grid, QString(c));
        }
    }
    void Taste(Qt::Key taste) {
        QWidget* ziel = QApplication::focusWidget();
        QTest::keyClick(ziel ? ziel : fenster->Grid, taste);
        // Pending events are handled before the test reads the grid, so a commit or a cursor move
        // caused by the key is already done.
        QApplication::processEvents();
    }
    // Types a cell's text and presses Enter, as a user does.
    void Tippe(const char* text) {
        Tasten(text);
        // If focus were still on the grid, no editor was opened and Return would not commit a
        // typed cell.
        ASSERT_NE(QApplication::focusWidget(), fenster->Grid);  // an editor is open
        Taste(Qt::Key_Return);
    }
    QModelIndex Aktuell() const { return fenster->Grid->currentIndex(); }
};

TEST_F(Matrixfenster, TippenUndEnterFuellenEinenBlock) {
    EXPECT_EQ(fenster->windowTitle(), "Tafelgrafix: Matrixrechner");
    // The header runs from "A" at index 0 to "Z" at index 25, which gives 26 columns.
    EXPECT_EQ(fenster->Grid->model()->headerData(0, Qt::Horizontal).toString(), "A");
    EXPECT_EQ(fenster->Grid->model()->headerData(25, Qt::Horizontal).toString(), "Z");
    EXPECT_EQ(fenster->Grid->model()->rowCount(), 50);
    // Type 1 TAB 2 Enter 3 TAB 4 Enter from B2: Enter returns to column B.
    Gehe(2, 2);
    Tasten("1");
    Taste(Qt::Key_Tab);
    Tippe("2");
    // Typing began in B2 and the Tab moved to C2, but Enter lands on row index 2, column index 1,
    // which is B3.
    EXPECT_EQ(Aktuell().row(), 2);
    EXPECT_EQ(Aktuell().column(), 1);
    Tasten("3");
    Taste(Qt::Key_Tab);
    Tippe("4");
    EXPECT_EQ(Zelle("B2") + Zelle("C2") + Zelle("B3") + Zelle("C3"), "1234");
    // Row index 3 is the fourth row, below the block that was just filled.
    EXPECT_EQ(Aktuell().row(), 3);

    Waehle("B2:C3");
    // det [[1,2],[3,4]] = 1·4 − 2·3 = −2. The label and the value go into the column to the right
    // of the block: "Det(M)=" in D2 and the value in D3.
    fenster->Acdet->trigger();
    EXPECT_EQ(Zelle("D2"), "Det(M)=");
    EXPECT_EQ(Zelle("D3"), "-2");
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(Matrixfenster, AktionenSchreibenExaktUndMelden) {
    Gehe(1, 1);
    Tippe("2/4");
    Gehe(2, 1);
    Tippe("6/3");
    Waehle("A1:B1");
    // Results are written as reduced fractions into the selected cells: 2/4 becomes 1/2 and 6/3
    // becomes 2.
    fenster->Accalc->trigger();
    EXPECT_EQ(Zelle("A1"), "1/2");
    EXPECT_EQ(Zelle("B1"), "2");
    // The selection is kept on the written block.
    EXPECT_EQ(AuswahlRechteck(fenster->Grid), (TGridRect{0, 0, 1, 0}));

    // A 1×2 block is not square, which gives the first message. A1:B2 then contains the empty cell
    // A2, which gives the second. Neither action changes A1.
    fenster->Acdet->trigger();
    Waehle("A1:B2");
    fenster->Acdreieck->trigger();
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_EQ(meldungen[0], "Matrix muss quadratisch sein");
    EXPECT_EQ(meldungen[1], "Fehler in Zelle A2\nLeer");
    EXPECT_EQ(Zelle("A1"), "1/2");

    Waehle("D1:F2");
    // The block need not be square: the 2×3 block D1:F2 gets 1 where the column equals the row and
    // 0 elsewhere, so the rows read 1 0 0 and 0 1 0.
    fenster->Aceinheits->trigger();
    EXPECT_EQ(Zelle("D1") + Zelle("E1") + Zelle("F1") + Zelle("D2") + Zelle("E2") + Zelle("F2"), "100010");
}

TEST_F(Matrixfenster, BreiteErgebnisseWerdenGanzGezeigt) {
    QTableView* g = fenster->Grid;
    // This is the default width of column C, read before anything is typed.
    const int schmal = g->columnWidth(2);
    Gehe(1, 1);
    Tippe("1/7");
    Gehe(2, 1);
    Tippe("1/11");
    Gehe(1, 2);
    Tippe("1/13");
    Gehe(2, 2);
    Tippe("1/17");
    Waehle("A1:B2");
    fenster->Acdet->trigger();
    ASSERT_EQ(Zelle("C1"), "Det(M)=");
    // 1/7·1/17 − 1/11·1/13 = 1/119 − 1/143 = (143 − 119)/(119·143) = 24/17017.
    ASSERT_EQ(Zelle("C2"), "24/17017");
    // every written text fits its column; untouched columns keep their width
    for (const char* name : {"C1", "C2", "A1"}) {
        int s, z;
        ASSERT_TRUE(TMatrixGitter::LeseZellname(name, s, z));
        const QModelIndex i = g->model()->index(z - 1, s - 1);
        EXPECT_GE(g->columnWidth(s - 1), g->sizeHintForIndex(i).width()) << name;
    }
    // Column C was widened for its long text, while column D, which was never written, keeps the
    // default width.
    EXPECT_GT(g->columnWidth(2), schmal);
    EXPECT_EQ(g->columnWidth(3), schmal);
}

// Every non-separator action in every tool bar is counted, and each one must have a visible button
// at the start size.
TEST_F(Matrixfenster, JedeAktionHatBeiDerStartgroesseEinenSichtbarenKnopf) {
    const QList<QToolBar*> leisten = fenster->findChildren<QToolBar*>();
    ASSERT_FALSE(leisten.isEmpty());
    int knoepfe = 0;
    for (QToolBar* l : leisten)
        for (QAction* a : l->actions()) {
            if (a->isSeparator()) continue;
            ++knoepfe;
            QWidget* knopf = l->widgetForAction(a);
            ASSERT_NE(knopf, nullptr) << a->text().toStdString();
            EXPECT_TRUE(knopf->isVisible()) << a->text().toStdString();
        }
    EXPECT_EQ(knoepfe, 14);
}

// B1 is still open in its editor with "1/3" when the action runs. B1 reads "1/3" afterwards, so
// the action worked on the editor's text rather than on an empty cell.
TEST_F(Matrixfenster, TextImEditorZaehltFuerDieAktion) {
    Gehe(1, 1);
    Tippe("3");
    Gehe(2, 1);
    // Still typing when the tool bar button is pressed.
    Tasten("1/3");
    Waehle("A1:B1");
    fenster->Accalc->trigger();
    EXPECT_EQ(Zelle("B1"), "1/3");
}

TEST_F(Matrixfenster, GehalteneAusgabeMitEnter) {
    ASSERT_TRUE(fenster->EditWarten->isChecked());
    // EditWarten starts checked. Triggering it unchecks it and clears SofortAusgeben, so results
    // are held back instead of being written at once.
    fenster->EditWarten->trigger();
    EXPECT_FALSE(fenster->EditWarten->isChecked());
    EXPECT_FALSE(fenster->Gitter().SofortAusgeben);
    QApplication::clipboard()->setText("2\t4\n1\t3\n");
    Waehle("A1");
    // The two tab-separated lines fill A1:B2 from A1, and the pasted block becomes the selection.
    fenster->EditPaste1->trigger();
    EXPECT_EQ(AuswahlRechteck(fenster->Grid), (TGridRect{0, 0, 1, 1}));
    fenster->Acdreieck->trigger();
    EXPECT_EQ(Zelle("B2"), "3");  // nothing visible yet
    Waehle("D4");
    // No editor is open, so Return goes straight to the grid. It writes the held result with its
    // top-left corner at the selected cell.
    QTest::keyClick(fenster->Grid, Qt::Key_Return);
    // [[2,4],[1,3]] minus half of row 1 from row 2 gives [[2,4],[0,1]], which reads "2401" cell by
    // cell. The block is written to D4:E5 and selected.
    EXPECT_EQ(Zelle("D4") + Zelle("E4") + Zelle("D5") + Zelle("E5"), "2401");
    EXPECT_EQ(AuswahlRechteck(fenster->Grid), (TGridRect{3, 3, 4, 4}));
}

TEST_F(Matrixfenster, ZwischenablageInBeideRichtungen) {
    QApplication::clipboard()->setText("1\t2\r\n3\t4\r\n");
    Waehle("B2");
    // The CRLF text from B2 fills B2:C3.
    fenster->EditPaste1->trigger();
    Waehle("B2");
    fenster->EditCopy1->trigger();
    // Copying a single cell gives its bare text, with no trailing line end.
    EXPECT_EQ(QApplication::clipboard()->text(), "1");
    Waehle("B2:C3");
    fenster->EditCopy1->trigger();
    // Cells in a row are joined by tabs, and every row, including the last, ends with CRLF.
    EXPECT_EQ(QApplication::clipboard()->text(), "1\t2\r\n3\t4\r\n");
    // Cut puts the block on the clipboard and empties its cells, so B2 and C3 read as empty
    // strings.
    fenster->EditCut1->trigger();
    EXPECT_EQ(Zelle("B2") + Zelle("C3"), "");
    // Old Mac line ends paste alike; a paste reaching past Z is clipped.
    QApplication::clipboard()->setText("5\t6\r7\t8");
    Waehle("Y1");
    // A bare CR also ends a row, so "5\t6\r7\t8" fills Y1:Z2.
    fenster->EditPaste1->trigger();
    QApplication::clipboard()->setText("a\tb\tc");
    Waehle("Z3");
    // From Z3 only "a" fits, because Z is the last column. "b" and "c" are dropped.
    fenster->EditPaste1->trigger();
    EXPECT_EQ(Zelle("Y1") + Zelle("Z1") + Zelle("Y2") + Zelle("Z2") + Zelle("Z3"), "5678a");
    // Delete empties the selection.
    Waehle("Y1:Z2");
    QTest::keyClick(fenster->Grid, Qt::Key_Delete);
    EXPECT_EQ(Zelle("Y1") + Zelle("Z2"), "");
}

// This test uses its own TTerme and TFkt, since it needs the main window rather than the fixture.
TEST(MatrixMenue, MenuepunktMatrixOeffnetDenRechner) {
    TTerme dok;
    TFkt fkt;
    TFormPlot plot(dok, fkt);
    ASSERT_NE(plot.MenuMatrix, nullptr);
    QMenu* bearbeiten = nullptr;
    for (QAction* a : plot.menuBar()->actions())
        if (a->text() == "&Bearbeiten") bearbeiten = a->menu();
    ASSERT_NE(bearbeiten, nullptr);
    EXPECT_TRUE(bearbeiten->actions().contains(plot.MenuMatrix));
    // The matrix window does not exist until the menu item is first triggered.
    EXPECT_EQ(plot.Matrixfenster(), nullptr);
    plot.MenuMatrix->trigger();
    TFmMatrix* erstes = plot.Matrixfenster();
    ASSERT_NE(erstes, nullptr);
    EXPECT_TRUE(erstes->isVisible());
    EXPECT_EQ(erstes->windowTitle(), "Tafelgrafix: Matrixrechner");
    // Schlieen1 hides the window. The next trigger then shows the same object again, so its cells
    // are kept.
    erstes->Schlieen1->trigger();
    EXPECT_FALSE(erstes->isVisible());
    plot.MenuMatrix->trigger();
    EXPECT_EQ(plot.Matrixfenster(), erstes);  // the same window with its cells
    EXPECT_TRUE(erstes->isVisible());
}

// The free helpers also work on a plain QTableView backed by a QStandardItemModel.
TEST(MyGrid, TextformAufJederTabelle) {
    QStandardItemModel modell(4, 3);
    QTableView grid;
    grid.setModel(&modell);
    // The text is pasted with its top-left corner at column 1, row 2. The tab moves one column
    // right and the newline moves one row down.
    TextZuAuswahl(&grid, "x\ty\nz", TGridRect{1, 2, 1, 2});
    EXPECT_EQ(modell.item(2, 1)->text(), "x");
    EXPECT_EQ(modell.item(2, 2)->text(), "y");
    EXPECT_EQ(modell.item(3, 1)->text(), "z");
    EXPECT_EQ(AuswahlRechteck(&grid), (TGridRect{1, 2, 1, 3}));
    SetzeAuswahl(&grid, TGridRect{1, 2, 2, 2});
    // Passing true makes AuswahlZuText empty the selected cells after taking their text, as the
    // check of item (2,1) shows.
    EXPECT_EQ(AuswahlZuText(&grid, true), "x\ty\r\n");
    EXPECT_EQ(modell.item(2, 1)->text(), "");
}

}  // namespace
