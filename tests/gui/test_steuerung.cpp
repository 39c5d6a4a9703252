// Walk-throughs on the real main window and control panel: typing terms and parameters, Enter,
// clicks on the grids, the slider, the bottom bar and the settings.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

#include "dokument/steuerungsmodell.h"
#include "engine/fkt.h"
#include "fenstertest.h"
#include "mainwindow/formplot.h"
#include "mainwindow/steuerungsdock.h"
#include "panel/formstrg.h"
#include "panel/paramgrid.h"
#include "panel/punktgrid.h"
#include "panel/realedit.h"
#include "panel/tabwerte.h"
#include "panel/termgrid.h"
#include "view/terme.h"
#include "widgets/graphikbox.h"

namespace {

struct Steuerung : Fenstertest {
    void SetUp() override {
        // Opens with Fokus::Keiner, then shows the panel and waits until it is exposed, as the
        // clicks need visible cells.
        ASSERT_NO_FATAL_FAILURE(Oeffnen({640, 480}, Fokus::Keiner));
        strg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(strg));
    }

    TTermModell& Terme() { return strg->Termliste(); }
    TParameterModell& Parameter() { return strg->Parameterliste(); }

    // Rows are counted from 1 as on screen, columns by the model: row 1 is model row 0.
    static QPoint Mitte(QTableView* grid, int zeile, int spalte) {
        return grid->visualRect(grid->model()->index(zeile - 1, spalte)).center();
    }
    static void Klick(QTableView* grid, int zeile, int spalte) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, Mitte(grid, zeile, spalte));
    }
    // The editor open on a cell, with its text selected so that typing replaces it.
    static QLineEdit* Editor(QTableView* grid, int zeile, int spalte) {
        const QModelIndex i = grid->model()->index(zeile - 1, spalte);
        grid->setCurrentIndex(i);
        grid->edit(i);
        auto* e = qobject_cast<QLineEdit*>(grid->indexWidget(i));
        if (e != nullptr) e->selectAll();
        return e;
    }
    // Types into a cell of the term or parameter grid as the user does.
    static void Tippe(QTableView* grid, int zeile, int spalte, const QString& text) {
        QLineEdit* e = Editor(grid, zeile, spalte);
        ASSERT_NE(e, nullptr);
        QTest::keyClicks(e, text);
        // Return commits the text the way a user's Enter does.
        QTest::keyClick(e, Qt::Key_Return);
    }

    // True when the picture has a dark pixel near the point (x, y) of the graph.
    bool DunkelBei(Extended x, Extended y) const {
        const QImage& bild = plot->GB->Schaubild;
        const int px = plot->GB->xinXPixel(x), py = plot->GB->yinYPixel(y);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint p(px + dx, py + dy);
                if (bild.valid(p) && qGray(bild.pixel(p)) < 100) return true;
            }
        return false;
    }
};

}  // namespace

TEST_F(Steuerung, EnterUebernimmtDenTermZeichnetIhnUndGehtEineZeileTiefer) {
    // With x = 3 the test column of x^2 must show 9.
    strg->RExWert->setText("3");
    plot->GB->Bildaufbauen();
    ASSERT_FALSE(DunkelBei(1.5, 2.25)) << "no parabola before it is typed";
    Klick(strg->TermGrid, 1, TTermModell::SpalteTerm);
    auto* e =
        qobject_cast<QLineEdit*>(strg->TermGrid->indexWidget(Terme().index(0, TTermModell::SpalteTerm)));
    ASSERT_NE(e, nullptr) << "a click on the term column opens the editor";

    // Nothing reaches the lesson while the cell is edited.
    QTest::keyClicks(e, "x^2");
    EXPECT_EQ(Terme().Text(1), "");
    EXPECT_EQ(dok.Term[1].fkt.Art, TArt::leer);

    // Title "vorher": a title beginning with "x=" afterwards shows that the main window's Zeichnen
    // ran.
    plot->setWindowTitle("vorher");
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(Terme().Text(1), "x^2");
    EXPECT_EQ(Terme().Test(1), "9");
    EXPECT_EQ(dok.Term[1].fkt.Art, TArt::Funktion);
    EXPECT_TRUE(plot->windowTitle().startsWith("x=")) << "Enter runs the main window's Zeichnen";
    EXPECT_FALSE(plot->GB->Bneu);
    // 1.5^2 = 2.25, so the parabola passes (±1.5, 2.25) and never (1.5, -2.25).
    EXPECT_TRUE(DunkelBei(1.5, 2.25));
    EXPECT_TRUE(DunkelBei(-1.5, 2.25));
    EXPECT_FALSE(DunkelBei(1.5, -2.25));
    // As in a spreadsheet, the next row of the same column is current.
    EXPECT_EQ(strg->TermGrid->currentIndex(), Terme().index(1, TTermModell::SpalteTerm));
}

TEST_F(Steuerung, EscapeGibtDerZelleIhrenTextZurueck) {
    strg->termneu2("x^2", 1);
    plot->Zeichnen(true);
    const QString test = Terme().Test(1);
    const QImage bild = plot->GB->Schaubild;
    QLineEdit* e = Editor(strg->TermGrid, 1, TTermModell::SpalteTerm);
    ASSERT_NE(e, nullptr);
    QTest::keyClicks(e, "sin(x)");
    QTest::keyClick(e, Qt::Key_Escape);
    // Lets the closed editor be handled before the cell is read.
    QApplication::processEvents();
    EXPECT_EQ(Terme().Text(1), "x^2");
    EXPECT_EQ(Terme().Test(1), test);
    plot->Zeichnen(true);
    // After a redraw the picture equals the one before editing: the typed sin(x) never reached the
    // graph.
    EXPECT_EQ(plot->GB->Schaubild, bild);
}

TEST_F(Steuerung, LetzteZeileWaechstBeimFuellen) {
    const int zeilen = strg->TermGrid->model()->rowCount();
    EXPECT_EQ(zeilen, 9);
    // Typing into the last of the 9 rows makes the grid grow by one row.
    Tippe(strg->TermGrid, zeilen, TTermModell::SpalteTerm, "1");
    EXPECT_EQ(strg->TermGrid->model()->rowCount(), zeilen + 1);
    EXPECT_EQ(dok.Termanzahl, 11);
    EXPECT_GE(dok.Term.size(), 12u);
    // A comment in the last row does not append one.
    Tippe(strg->TermGrid, zeilen + 1, TTermModell::SpalteTerm, ";Aufgabe 3");
    EXPECT_EQ(strg->TermGrid->model()->rowCount(), zeilen + 1);
    // A row starting with ';' is a comment; its test cell shows the text after the ';'.
    EXPECT_EQ(Terme().Test(zeilen + 1), "Aufgabe 3");
}

TEST_F(Steuerung, ZeilenZiehenAnDerNummer) {
    for (int r = 1; r <= 3; ++r) strg->termneu2(QString("x+%1").arg(r), r);
    const uint32_t farbe1 = dok.Term[1].mypen.color;
    // Press on row 3's number and release on row 1's moves row 3 to the top and pushes rows 1 and
    // 2 down.
    QTest::mousePress(strg->TermGrid->viewport(), Qt::LeftButton, {}, Mitte(strg->TermGrid, 3, 0));
    QTest::mouseRelease(strg->TermGrid->viewport(), Qt::LeftButton, {}, Mitte(strg->TermGrid, 1, 0));
    EXPECT_EQ(Terme().Text(1), "x+3");
    EXPECT_EQ(Terme().Text(2), "x+1");
    EXPECT_EQ(Terme().Text(3), "x+2");
    // With x at 1, x+3 gives 4.
    EXPECT_EQ(Terme().Test(1), "4");
    // Row 1 keeps its pen colour: the pen stays with the place, not with the moved term.
    EXPECT_EQ(dok.Term[1].mypen.color, farbe1);
}

TEST_F(Steuerung, KlicksAufNummerUndAnAus) {
    strg->termneu2("x^2", 1);
    strg->termneu2("x=2", 2);
    // Number of a drawn, error-free row: it becomes the traced one.
    Klick(strg->TermGrid, 1, TTermModell::SpalteNr);
    EXPECT_TRUE(dok.ModeSpur);
    EXPECT_EQ(dok.aktuellfkt, 1);
    // on/off of a vertical line, then a click on its term: it is read again and back on.
    Klick(strg->TermGrid, 2, TTermModell::SpalteAnAus);
    EXPECT_FALSE(dok.Term[2].mypen.zeichnen);
    Klick(strg->TermGrid, 2, TTermModell::SpalteTerm);
    EXPECT_TRUE(dok.Term[2].mypen.zeichnen);
    // The header of the on/off column switches every row.
    QHeaderView* kopf = strg->TermGrid->horizontalHeader();
    // The click point is the on/off section's position plus half of section 1's width.
    const int x = kopf->sectionViewportPosition(TTermModell::SpalteAnAus) + kopf->sectionSize(1) / 2;
    QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, QPoint(x, kopf->height() / 2));
    // Every row from 1 to the last must have its pen switched off.
    for (int r = 1; r < Terme().RowCount(); ++r)
        EXPECT_FALSE(dok.Term[static_cast<std::size_t>(r)].mypen.zeichnen);
}

TEST_F(Steuerung, ZellenZeigenStiftUndFehler) {
    strg->termneu2("x", 2);   // row 2: blue pen
    strg->termneu2("(x", 3);  // syntax error: red mark
    strg->TermGrid->viewport()->repaint();
    // Repainted first, so that the grab shows the current cells.
    const QImage bild = strg->TermGrid->viewport()->grab().toImage();
    auto farbe = [&](int zeile, int spalte, int dy) {
        const QRect r = strg->TermGrid->visualRect(Terme().index(zeile - 1, spalte));
        // Samples the cell's middle column, dy pixels below its top edge.
        return QColor(bild.pixel(r.center().x(), r.top() + dy));
    };
    EXPECT_EQ(farbe(2, TTermModell::SpalteStift, 3), QColor(Qt::blue));
    EXPECT_EQ(farbe(4, TTermModell::SpalteStift, 3), QColor(Qt::white));  // empty row: no sample
    EXPECT_EQ(farbe(3, TTermModell::SpalteAnAus, 3), QColor(Qt::red));
    EXPECT_NE(farbe(2, TTermModell::SpalteAnAus, 3), QColor(Qt::red));
}

TEST_F(Steuerung, ParameterZeileSteuertTermUndSchieber) {
    strg->btParameter->click();
    EXPECT_TRUE(strg->paramGrid->isVisible());
    EXPECT_TRUE(strg->ScrollT->isVisible());
    TParamGrid* grid = strg->paramGrid;
    // Row 2 gets the name a, bounds -5 and 5, and step 1.
    Tippe(grid, 2, TParameterModell::SpalteName, "a");
    Tippe(grid, 2, TParameterModell::SpalteMin, "-5");
    Tippe(grid, 2, TParameterModell::SpalteMax, "5");
    Tippe(grid, 2, TParameterModell::SpalteSchritt, "1");
    ASSERT_TRUE(Parameter().Definiert(2));
    EXPECT_EQ(BruchZuText(fkt.Parameter.p[2].min), "-5");

    strg->RExWert->setText("2");
    Tippe(strg->TermGrid, 1, TTermModell::SpalteTerm, "a*x^2");
    // With x = 2, a*x^2 gives 4, so a starts at 1.
    EXPECT_EQ(Terme().Test(1), "4");

    // A click on the row number makes a the current parameter; the slider follows it.
    Klick(grid, 2, TParameterModell::SpalteNr);
    EXPECT_EQ(fkt.Parameter.aktuell, 2);
    // The slider runs over (5 - (-5)) / 1 = 10 steps; a = 1 sits at step 6.
    EXPECT_EQ(strg->ScrollT->maximum(), 10);
    EXPECT_EQ(strg->ScrollT->value(), 6);
    plot->setWindowTitle("vorher");
    // Step 8 gives a = -5 + 8 = 3, so the term becomes 3·4 = 12 and the picture is drawn again.
    strg->ScrollT->setValue(8);
    EXPECT_EQ(BruchZuText(fkt.Parameter.p[2].wert), "3");
    EXPECT_EQ(Parameter().Zelle(TParameterModell::SpalteWert, 2), "3");
    EXPECT_EQ(Terme().Test(1), "12");
    EXPECT_TRUE(plot->windowTitle().startsWith("x="));
    // One step up gives a = 4 and 16.
    strg->Tup();
    EXPECT_EQ(Terme().Test(1), "16");
    Klick(grid, 2, TParameterModell::SpalteRunter);  // "<" on the current parameter moves the slider
    EXPECT_EQ(strg->ScrollT->value(), 8);
    EXPECT_EQ(Terme().Test(1), "12");

    // ">" on another row steps that parameter.
    Klick(grid, 1, TParameterModell::SpalteRauf);
    // ">" on row 1 steps that row's parameter to 2, and a stays the current one.
    EXPECT_EQ(BruchZuText(fkt.Parameter.p[1].wert), "2");
    EXPECT_EQ(fkt.Parameter.aktuell, 2);

    // A value above the maximum undefines a: the term loses it.
    Tippe(grid, 2, TParameterModell::SpalteWert, "9");
    EXPECT_FALSE(Parameter().Definiert(2));
    EXPECT_EQ(Terme().Test(1), "Parameter unbekannt: a");

    strg->btParameter->click();
    EXPECT_FALSE(strg->paramGrid->isVisible());
}

TEST_F(Steuerung, XFeldMeldetFehlerImTitel) {
    strg->termneu2("x^2", 1);
    // "pi" is refused: the title reports the field, and x stays 1, so x^2 still gives 1.
    strg->RExWert->setText("pi");
    EXPECT_EQ(strg->windowTitle(), "Fehler im Feld x=");
    EXPECT_EQ(Terme().Test(1), "1");
    // A decimal comma is read, 2.5^2 = 6.25, and the title returns to normal.
    strg->RExWert->setText("2,5");
    EXPECT_EQ(strg->windowTitle(), "Steuerung");
    EXPECT_EQ(Terme().Test(1), "6.25");
}

TEST_F(Steuerung, TimerEinstellungen) {
    strg->ZeigeSeite("Einstellungen");
    strg->RealEdittimer->setText("250");
    EXPECT_EQ(plot->Timer->interval(), 250);
    strg->RealEdittimer->setText("abc");
    // A text that is no number leaves the interval as it was.
    EXPECT_EQ(plot->Timer->interval(), 250);
    // An interval of zero is refused.
    strg->RealEdittimer->setText("0");
    EXPECT_EQ(plot->Timer->interval(), 250);
    strg->RealEdittimer->setText("1e300");
    // A huge value still gives an interval above zero.
    EXPECT_GT(plot->Timer->interval(), 0);
    // The radio button with id 1 sets both Timertag and the direction to 1.
    qobject_cast<QRadioButton*>(strg->RadioGroup1->button(1))->click();
    EXPECT_EQ(plot->Timertag, 1);
    EXPECT_EQ(strg->TimerRichtung(), 1);
}

TEST_F(Steuerung, SeitenUndXFeld) {
    QStringList reiter;
    for (int i = 0; i < strg->Seiten->count(); ++i) reiter << strg->Seiten->tabText(i);
    EXPECT_EQ(reiter, (QStringList{"&Terme", "&Punkte", "&Wertetabelle", "A&chsen", "A&ufgabe", "&Drucken",
                                   "&Quiz", "&Algebra", "&Einstellungen"}));
    EXPECT_TRUE(strg->RExWert->isVisible());
    // ZeigeSeite takes the tab name with or without its '&'; the x field is hidden on the settings
    // tab.
    strg->ZeigeSeite("Einstellungen");
    EXPECT_FALSE(strg->RExWert->isVisible());
    EXPECT_FALSE(strg->LabelX->isVisible());
    strg->ZeigeSeite("&Algebra");
    EXPECT_TRUE(strg->RExWert->isVisible());
}

TEST_F(Steuerung, AlgebraSeiteRechnet) {
    strg->ZeigeSeite("Algebra");
    QTest::keyClicks(strg->EditEingabe, "1/3+1/6");
    QTest::keyClick(strg->EditEingabe, Qt::Key_Return);
    ASSERT_GT(strg->Listalgebra->count(), 0);
    // The last line of the list holds the result, 1/3 + 1/6 = 1/2.
    EXPECT_EQ(strg->Listalgebra->item(strg->Listalgebra->count() - 1)->text(), "1/2");
    strg->ButtonloeschenClick();
    EXPECT_LE(strg->Listalgebra->count(), 1);
}

TEST_F(Steuerung, AlleLoeschenLeertTermeUndZeichnet) {
    strg->termneu2("x^2", 1);
    strg->termneu2("x", 4);
    plot->setWindowTitle("vorher");
    // BitBtn1 empties every term row and redraws.
    strg->BitBtn1->click();
    EXPECT_EQ(Terme().Text(1), "");
    EXPECT_EQ(Terme().Text(4), "");
    EXPECT_EQ(dok.Term[1].fkt.Art, TArt::leer);
    EXPECT_TRUE(plot->windowTitle().startsWith("x="));
    EXPECT_TRUE(Parameter().Definiert(1));  // parameters stay
}

TEST_F(Steuerung, PopupAufStiftspalteUndEinfuegen) {
    // A click on row 2's pen column opens the row's menu.
    Klick(strg->TermGrid, 2, TTermModell::SpalteStift);
    EXPECT_TRUE(strg->TermGrid->PopupTerme->isVisible());
    EXPECT_TRUE(strg->TermGrid->Aendern->isEnabled());  // opens the on-screen keyboard
    strg->TermGrid->PopupTerme->hide();

    // Three lines ended by CRLF, pasted from row 2 down into rows 2 to 4.
    QApplication::clipboard()->setText("x\r\nx+1\r\nx+2");
    strg->TermGrid->PopupTerme->popup(QPoint(0, 0));  // opening the menu enables the paste item
    EXPECT_TRUE(strg->TermGrid->EinfuegenZwischenablage->isEnabled());
    strg->TermGrid->PopupTerme->hide();
    strg->TermGrid->Gehezu(2, TTermModell::SpalteTerm);
    strg->TermGrid->EinfuegenZwischenablage->trigger();
    EXPECT_EQ(Terme().Text(2), "x");
    EXPECT_EQ(Terme().Text(3), "x+1");
    EXPECT_EQ(Terme().Text(4), "x+2");
    // With x at 1, x+2 gives 3.
    EXPECT_EQ(Terme().Test(4), "3");

    // Copy two rows of three cells, then cut one term.
    strg->TermGrid->selectionModel()->select(QItemSelection(Terme().index(1, 2), Terme().index(2, 4)),
                                             QItemSelectionModel::ClearAndSelect);
    strg->TermGrid->Kopieren->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "x\t\t1\r\nx+1\t\t2\r\n");
    strg->TermGrid->selectionModel()->select(Terme().index(3, 2), QItemSelectionModel::ClearAndSelect);
    strg->TermGrid->Ausschneiden->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "x+2");
    EXPECT_EQ(Terme().Text(4), "");

    strg->TermGrid->Gehezu(2, TTermModell::SpalteTerm);
    strg->TermGrid->selectionModel()->select(Terme().index(1, 2), QItemSelectionModel::ClearAndSelect);
    // Width 4 goes to the selected row 2 only; row 3 keeps width 1.
    strg->TermGrid->Breite[4]->trigger();
    EXPECT_EQ(dok.Term[2].mypen.width, 4);
    EXPECT_EQ(dok.Term[3].mypen.width, 1);
}

TEST_F(Steuerung, CtrlTabWechseltZwischenGridUndZeichneNeu) {
    // The panel must be active, or focus changes would not take place.
    strg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(strg));
    strg->TermGrid->setFocus();
    // Ctrl+Tab moves from the grid to BitBtn2 and back again.
    QTest::keyClick(strg->TermGrid, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(strg->BitBtn2->hasFocus());
    QTest::keyClick(strg->BitBtn2, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(strg->TermGrid->hasFocus());
    // Also from inside an open editor.
    QLineEdit* e = Editor(strg->TermGrid, 1, TTermModell::SpalteTerm);
    ASSERT_NE(e, nullptr);
    QTest::keyClick(e, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(strg->BitBtn2->hasFocus());
    // The value table and the point list take part, each on its tab.
    strg->ZeigeSeite(QStringLiteral("Wertetabelle"));
    // On the value tab Ctrl+Tab goes to the value grid, on the point tab to the point grid.
    QTest::keyClick(strg->BitBtn2, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(strg->Werte->Wertgrid->hasFocus());
    QTest::keyClick(strg->Werte->Wertgrid, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(strg->BitBtn2->hasFocus());
    strg->ZeigeSeite(QStringLiteral("Punkte"));
    QTest::keyClick(strg->BitBtn2, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(strg->PunktGrid->hasFocus());
    // A tab without a grid goes to the parameter grid when it is shown.
    strg->ZeigeSeite(QStringLiteral("Achsen"));
    // On a tab without a grid, Ctrl+Tab goes to the parameter grid once it is shown.
    strg->btParameterClick();
    strg->BitBtn2->setFocus();
    QTest::keyClick(strg->BitBtn2, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(strg->paramGrid->hasFocus());
}

TEST_F(Steuerung, EnterInParameterGridUndXFeldZeichnet) {
    strg->btParameter->click();
    for (QWidget* w : {static_cast<QWidget*>(strg->paramGrid), static_cast<QWidget*>(strg->RExWert)}) {
        plot->setWindowTitle("vorher");
        // Enter in the parameter grid and in the x field each redraws the main window.
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_TRUE(plot->windowTitle().startsWith("x=")) << w->objectName().toStdString();
    }
}

TEST_F(Steuerung, ParameterzeileHinterDemGridMeldetFehler) {
    QStringList meldungen;
    strg->Meldung = [&](const QString& text) { meldungen << text; };
    EXPECT_TRUE(strg->parameterneu2("b\t0\t1\t2\t1", 3));
    EXPECT_TRUE(Parameter().Definiert(3));
    // A row past the last one is refused, and a single "Fehler" message is reported.
    EXPECT_FALSE(strg->parameterneu2("c\t0\t1\t2\t1", Parameter().RowCount()));
    EXPECT_EQ(meldungen, QStringList{"Fehler"});
}

TEST_F(Steuerung, StrgCKopiertDieAuswahl) {
    strg->termneu2("x^2", 1);
    strg->termneu2("x^3", 2);
    strg->TermGrid->setCurrentIndex(Terme().index(0, TTermModell::SpalteTerm));
    strg->TermGrid->selectionModel()->select(
        QItemSelection(Terme().index(0, TTermModell::SpalteTerm), Terme().index(1, TTermModell::SpalteTerm)),
        QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(strg->TermGrid, Qt::Key_C, Qt::ControlModifier);
    // Each copied term ends with CRLF.
    EXPECT_EQ(QApplication::clipboard()->text(), "x^2\r\nx^3\r\n");
    strg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(strg));
    strg->TermGrid->setFocus();
    strg->TermGrid->Gehezu(1, TTermModell::SpalteTerm);
    // Ctrl+A copies the derivative of row 1's term: x^2 gives 2x.
    QTest::keyClick(strg->TermGrid, Qt::Key_A, Qt::ControlModifier);  // "Ableitung kopieren"
    EXPECT_EQ(QApplication::clipboard()->text(), "2x");
}

TEST_F(Steuerung, KlickSetztDieSchreibmarkeTastenErsetzenDieZelle) {
    strg->termneu2("x^2", 1);
    const QRect zelle = strg->TermGrid->visualRect(Terme().index(0, TTermModell::SpalteTerm));
    // A click 3 pixels from the right edge puts the cursor at the end, so typing appends.
    QTest::mouseClick(strg->TermGrid->viewport(), Qt::LeftButton, {},
                      QPoint(zelle.right() - 3, zelle.center().y()));
    auto* e =
        qobject_cast<QLineEdit*>(strg->TermGrid->indexWidget(Terme().index(0, TTermModell::SpalteTerm)));
    ASSERT_NE(e, nullptr);
    QTest::keyClicks(e, "+1");
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(Terme().Text(1), "x^2+1");
    // x^2+1 at x = 1 gives 2.
    EXPECT_EQ(Terme().Test(1), "2");

    // On a cell that is not being edited, a typed key starts over.
    QApplication::processEvents();  // the closed editor goes
    strg->TermGrid->setCurrentIndex(Terme().index(0, TTermModell::SpalteTerm));
    // A key on a cell that is not being edited opens an editor holding only that key.
    QTest::keyClick(strg->TermGrid, Qt::Key_5);
    auto* neu =
        qobject_cast<QLineEdit*>(strg->TermGrid->indexWidget(Terme().index(0, TTermModell::SpalteTerm)));
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->text(), "5");
    QTest::keyClick(neu, Qt::Key_Return);
    EXPECT_EQ(Terme().Text(1), "5");
    EXPECT_EQ(Terme().Test(1), "5");
}

TEST_F(Steuerung, SchliessenLoestTermeknopfUndShiftQHoltHauptfenster) {
    strg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(strg));
    // Shift+Q in the panel activates the main window.
    QTest::keyClick(strg, Qt::Key_Q, Qt::ShiftModifier);
    EXPECT_TRUE(QTest::qWaitForWindowActive(plot.get()));

    // The panel's own close box (its dock's) releases the "Terme" button.
    ASSERT_TRUE(plot->AcTerme->isChecked());
    // Closing the dock hides the panel and unchecks the "Terme" action.
    plot->SteuerungDock()->close();
    EXPECT_FALSE(strg->isVisible());
    EXPECT_FALSE(plot->AcTerme->isChecked());
}

TEST_F(Steuerung, SchieberBautBildNurOhneScharNeu) {
    strg->termneu2("t*x", 1);
    plot->Zeichnen(true);
    ASSERT_FALSE(plot->GB->Bneu);
    // With family mode on, a slider step changes t from 1 to 2, and the picture is not marked for
    // a rebuild.
    dok.ModeSchar = true;
    strg->Tup();
    EXPECT_EQ(BruchZuText(fkt.Parameter.p[1].wert), "2");
    EXPECT_EQ(Terme().Test(1), "2");
    EXPECT_FALSE(plot->GB->Bneu);
    dok.ModeSchar = false;
    plot->GB->Bneu = false;
    // With family mode off, the step still moves t on, from 2 to 3.
    strg->Tup();
    EXPECT_EQ(Terme().Test(1), "3");
}
