// Walk-throughs of what a teacher meets first: where the windows open, where typing goes, what
// the narrow columns and the status bar show, zooming and dragging with the mouse, the follow
// mode at a pole, the "Test" cell while a parameter runs, and board mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

#include "engine/fkt.h"
#include "fenstertest.h"
#include "mainwindow/formplot.h"
#include "mainwindow/steuerungsdock.h"
#include "panel/formstrg.h"
#include "panel/paramgrid.h"
#include "panel/tabeinstellungen.h"
#include "panel/termgrid.h"
#include "view/terme.h"
#include "warten.h"
#include "widgets/graphikbox.h"

namespace {

// Each test gets the window at 1150 by 500 with no widget given focus and the graph drawn once, so
// the tests below can read its pixel mapping and its picture right away; Rad turns the mouse wheel
// over the graph.
class Klassenzimmer : public Fenstertest {
protected:
    void SetUp() override {
        // A graph about 700 pixels wide beside the docked panel.
        ASSERT_NO_FATAL_FAILURE(Oeffnen({1150, 500}, Fokus::Keiner));
        plot->Zeichnen(true);
    }

    // Sends the wheel event straight to GB, with the point given both locally and mapped to global
    // coordinates and no pixel delta; a vertical angle delta of 120 is one notch in Qt's
    // convention, and a negative value turns the wheel the other way.
    void Rad(QPoint wo, int schritte, Qt::KeyboardModifiers m) {
        QWheelEvent e(QPointF(wo), plot->GB->mapToGlobal(QPointF(wo)), QPoint(), QPoint(0, schritte),
                      Qt::NoButton, m, Qt::NoScrollPhase, false);
        // sendEvent delivers the event synchronously, so the zoom it causes is already in dok when
        // Rad returns.
        QApplication::sendEvent(plot->GB, &e);
    }
};

TEST_F(Klassenzimmer, PanelIsDockedAtTheRightOfTheGraph) {
    TSteuerungsDock* dock = plot->SteuerungDock();
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(strg->window(), plot.get());
    EXPECT_FALSE(dock->isFloating());
    EXPECT_EQ(plot->dockWidgetArea(dock), Qt::RightDockWidgetArea);
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Steuerung"));
    WARTE_BIS(strg->isVisible());
    // The graph's rectangle in the window's coordinates: GB's origin mapped into plot plus GB's
    // size, so it can be compared with the dock's geometry, which is also relative to plot.
    const QRect graph(plot->GB->mapTo(plot.get(), QPoint(0, 0)), plot->GB->size());
    EXPECT_FALSE(graph.intersects(dock->geometry()));
    EXPECT_GE(dock->geometry().left(), graph.right());
}

// The current cell at start is row 0, term column; the first key press on the grid opens its
// editor, and the rest of the typing then goes to that editor.
TEST_F(Klassenzimmer, TypingAtStartGoesIntoRowOne) {
    strg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(strg));
    const QModelIndex aktuell = strg->TermGrid->currentIndex();
    ASSERT_TRUE(aktuell.isValid());
    EXPECT_EQ(aktuell.row(), 0);
    EXPECT_EQ(aktuell.column(), static_cast<int>(TTermModell::SpalteTerm));
    strg->TermGrid->setFocus();
    QTest::keyClick(strg->TermGrid, Qt::Key_X);
    // After the first key the editor has focus rather than the grid, so the remaining keys and
    // Return go to whatever QApplication reports as focused.
    QTest::keyClicks(QApplication::focusWidget(), "^2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Text is counted from 1, so model row 0 is term 1 here.
    EXPECT_EQ(strg->Termliste().Text(1), QStringLiteral("x^2"));
}

TEST_F(Klassenzimmer, NarrowCellsShowTheirWholeTextAsTooltip) {
    Term("(x+1");
    // Model row 0 is term 1, the same row that Test(1) reads; "(x+1" gives an unbalanced-bracket
    // message long enough to be cut off in the narrow Test column.
    const QModelIndex test = strg->Termliste().index(0, TTermModell::SpalteTest);
    EXPECT_EQ(test.data(Qt::ToolTipRole).toString(), strg->Termliste().Test(1));
    EXPECT_TRUE(test.data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("Klammerfehler")));
    // The row number needs none.
    EXPECT_FALSE(strg->Termliste().index(0, TTermModell::SpalteNr).data(Qt::ToolTipRole).isValid());
    // The step column's tooltip must equal "0.25", the fifth field of the tab-separated parameter
    // line.
    ASSERT_TRUE(strg->Parameterliste().parameterneu2(QStringLiteral("a\t-10\t1\t10\t0.25"), 1));
    EXPECT_EQ(
        strg->Parameterliste().index(0, TParameterModell::SpalteSchritt).data(Qt::ToolTipRole).toString(),
        QStringLiteral("0.25"));
}

TEST_F(Klassenzimmer, PanelIsWideEnoughForTheTestTextAndTheParameterGrid) {
    // The width the panel starts with in a window as wide as a small classroom screen.
    plot->resize(1024, 700);
    // Sets the dock to its starting width for a 1024-pixel window; WARTE_GLEICH waits until the
    // layout has actually applied it.
    plot->resizeDocks({plot->SteuerungDock()}, {plot->SteuerungStartbreite(1024)}, Qt::Horizontal);
    WARTE_GLEICH(plot->SteuerungDock()->width(), plot->SteuerungStartbreite(1024));
    const QFontMetrics fm(strg->TermGrid->font());
    int vorTest = 0;
    // Adds up the widths of the columns left of Test; what remains of the panel width must hold
    // the whole message "Klammerfehler: (x+1" in the grid's font.
    for (int s = 0; s < TTermModell::SpalteTest; ++s) vorTest += strg->TermGrid->columnWidth(s);
    EXPECT_GE(strg->width() - vorTest, fm.horizontalAdvance(QStringLiteral("Klammerfehler: (x+1")));
    // Switches the panel to the parameter grid, whose columns together must fit its viewport
    // without a horizontal scroll bar.
    strg->btParameterClick();
    strg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(strg));
    int spalten = 0;
    for (int s = 0; s < strg->paramGrid->model()->columnCount(); ++s)
        spalten += strg->paramGrid->columnWidth(s);
    EXPECT_LE(spalten, strg->paramGrid->viewport()->width());
    // On a wide screen all nine tabs are in view, none behind the scroll arrows; on a narrow one
    // the tabs claim no more than half of it.
    const QTabBar* reiter = strg->Seiten->tabBar();
    ASSERT_EQ(reiter->count(), 9);
    plot->resize(1920, 700);
    plot->resizeDocks({plot->SteuerungDock()}, {strg->StartBreite(1920)}, Qt::Horizontal);
    // Waits until the panel is at most 8 pixels narrower than the starting width asked for on a
    // 1920-pixel screen.
    WARTE_BIS(strg->width() >= strg->StartBreite(1920) - 8);
    for (int i = 0; i < reiter->count(); ++i) {
        EXPECT_TRUE(reiter->rect().contains(reiter->tabRect(i))) << reiter->tabText(i).toStdString();
    }
    // On a 1024-pixel screen the start width is at most half of it (512), unless the width for a
    // 1-pixel screen, the smallest the panel gets, is larger still.
    EXPECT_LE(strg->StartBreite(1024), std::max(512, strg->StartBreite(1)));
}

// Sets status panel 1 first, then requires that no tool bar action has a status tip and that each
// named, non-separator action has a tooltip; in Qt, hovering an action with a status tip shows
// that tip in the status bar, so the final check sees that panel 1 kept "a=2".
TEST_F(Klassenzimmer, ToolBarHintsAreTooltipsAndKeepTheStatusPanels) {
    plot->SetzeStatus(1, QStringLiteral("a=2"));
    for (QToolBar* leiste : plot->findChildren<QToolBar*>())
        for (QAction* a : leiste->actions()) {
            EXPECT_TRUE(a->statusTip().isEmpty()) << a->text().toStdString();
            if (!a->isSeparator() && !a->text().isEmpty()) {
                EXPECT_FALSE(a->toolTip().isEmpty());
            }
        }
    EXPECT_EQ(plot->Status(1), QStringLiteral("a=2"));
}

TEST_F(Klassenzimmer, CtrlWheelZoomsAboutThePointer) {
    // True scale off, so the x and y ranges can zoom on their own; redrawn so the pixel mapping
    // matches.
    dok.Modenormieren = false;
    plot->Zeichnen(true);
    const QPoint zeiger(plot->GB->width() / 4, plot->GB->height() / 4);
    // The world coordinates under the pointer before zooming; after one notch in they must still
    // be under it, within 0.05.
    const Extended x = plot->GB->xPixelinx(zeiger.x()), y = plot->GB->YPixelinY(zeiger.y());
    const Extended breiteVorher = dok.A.xMax - dok.A.xMin;
    Rad(zeiger, 120, Qt::ControlModifier);
    EXPECT_LT(dok.A.xMax - dok.A.xMin, breiteVorher);
    EXPECT_NEAR(static_cast<double>(plot->GB->xPixelinx(zeiger.x())), static_cast<double>(x), 0.05);
    EXPECT_NEAR(static_cast<double>(plot->GB->YPixelinY(zeiger.y())), static_cast<double>(y), 0.05);
    // One notch out restores the width to within 1e-9, so zooming in and out by one notch cancel
    // each other.
    Rad(zeiger, -120, Qt::ControlModifier);
    EXPECT_NEAR(static_cast<double>(dok.A.xMax - dok.A.xMin), static_cast<double>(breiteVorher), 1e-9);
    EXPECT_NEAR(static_cast<double>(plot->GB->xPixelinx(zeiger.x())), static_cast<double>(x), 0.05);
}

TEST_F(Klassenzimmer, CtrlWheelZoomsAboutThePointerInTrueScaleToo) {
    ASSERT_TRUE(dok.Modenormieren);
    const QPoint zeiger(plot->GB->width() * 3 / 4, plot->GB->height() / 3);
    const Extended x = plot->GB->xPixelinx(zeiger.x()), y = plot->GB->YPixelinY(zeiger.y());
    Rad(zeiger, 120, Qt::ControlModifier);
    // In true scale the same notch leaves a zoom factor of 0.5, and the point under the pointer
    // stays put as before.
    EXPECT_NEAR(static_cast<double>(dok.Zoomfaktorx), 0.5, 1e-12);
    EXPECT_NEAR(static_cast<double>(plot->GB->xPixelinx(zeiger.x())), static_cast<double>(x), 0.05);
    EXPECT_NEAR(static_cast<double>(plot->GB->YPixelinY(zeiger.y())), static_cast<double>(y), 0.05);
}

TEST_F(Klassenzimmer, SlopeTriangleByDragWithAltShiftOrTheToolBarMode) {
    Term("x^2");
    const QPoint a(plot->GB->width() / 2, plot->GB->height() / 2), b(a.x() + 60, a.y() - 40);
    // Clears the triangle flag and then drags from the centre 60 pixels right and 40 up; the move
    // is built by hand so that its buttons mask holds the pressed left button. The flag is read
    // before the release, so the result is its state during the drag.
    auto ziehen = [&](Qt::KeyboardModifiers m) {
        dok.Modedreieck = false;
        QTest::mousePress(plot->GB, Qt::LeftButton, m, a);
        QMouseEvent zug(QEvent::MouseMove, QPointF(b), plot->GB->mapToGlobal(QPointF(b)), Qt::NoButton,
                        Qt::LeftButton, m);
        QApplication::sendEvent(plot->GB, &zug);
        const bool dreieck = dok.Modedreieck;
        QTest::mouseRelease(plot->GB, Qt::LeftButton, m, b);
        return dreieck;
    };
    EXPECT_FALSE(ziehen(Qt::NoModifier));
    EXPECT_TRUE(ziehen(Qt::AltModifier | Qt::ShiftModifier));
    // The tool bar action switches the triangle mode on, with a note in status panel 3, so a plain
    // drag then draws a triangle; a second trigger switches it off again.
    plot->ActionDreieck->trigger();
    EXPECT_TRUE(plot->Status(3).contains(QStringLiteral("Steigungsdreieck")));
    EXPECT_TRUE(ziehen(Qt::NoModifier));
    plot->ActionDreieck->trigger();
    EXPECT_FALSE(ziehen(Qt::NoModifier));
}

TEST_F(Klassenzimmer, FollowModeDoesNotJumpToThePoleValues) {
    // Pixel steps, so that one step right of the pole lands far above the range.
    {
        // The blocker keeps setChecked from emitting its signals, so the decimal mode is switched
        // off in dok by the next line alone.
        const QSignalBlocker still(strg->Einstellungen->checkdezimal);
        strg->Einstellungen->checkdezimal->setChecked(false);
    }
    dok.modedezimal = false;
    Term("1/x");
    dok.ModeVerfolge = true;
    dok.aktuellfkt = 1;
    plot->ModeExecute(TFormPlot::TModus::Spur);
    ASSERT_TRUE(dok.ModeSpur);
    // The cross is put on the pole of 1/x at x = 0 and the picture redrawn before the range is
    // saved.
    plot->GB->KreuzX = 0;
    plot->GB->KreuzY = 0;
    plot->Zeichnen(false);
    const TGrenzen vorher = dok.A;
    // One step right of the pole: 1/x is far above the range there.
    QTest::keyClick(plot->GB, Qt::Key_Right);
    ASSERT_GT(plot->GB->KreuzX, 0);
    ASSERT_GT(plot->GB->KreuzY, 2 * (vorher.yMax - vorher.yMin));
    EXPECT_EQ(dok.A.yMin, vorher.yMin);
    EXPECT_EQ(dok.A.yMax, vorher.yMax);
    // A double-click on the graph near the pole does not throw the view either.
    const QPoint nahe(plot->GB->xinXPixel(0.02L), plot->GB->height() / 2);
    QTest::mouseDClick(plot->GB, Qt::LeftButton, Qt::NoModifier, nahe);
    EXPECT_EQ(dok.A.yMin, vorher.yMin);
    EXPECT_EQ(dok.A.yMax, vorher.yMax);
}

TEST_F(Klassenzimmer, FollowModeStillFollowsAGraphThatLeavesSlowly) {
    Term("x");
    dok.ModeVerfolge = true;
    dok.aktuellfkt = 1;
    plot->ModeExecute(TFormPlot::TModus::Spur);
    // The cross starts on y = x just 0.01 inside the right edge, so five steps right cross it; the
    // x range must then grow and the cross stay inside the picture.
    plot->GB->KreuzX = dok.A.xMax - 0.01L;
    plot->GB->KreuzY = plot->GB->KreuzX;
    const Extended xMaxVorher = dok.A.xMax;
    for (int i = 0; i < 5; ++i) QTest::keyClick(plot->GB, Qt::Key_Right);
    EXPECT_GT(dok.A.xMax, xMaxVorher);
    EXPECT_FALSE(plot->GB->nichtimBild());
}

TEST_F(Klassenzimmer, AnimationKeepsTheTestCellOfTheAnimatedParameterCurrent) {
    // Timer 1 marks parameter 1, a, as the animated one; each Timer1Timer call moves it one step,
    // from 2 to 3 to 4, and then back to 0.
    ASSERT_TRUE(strg->Parameterliste().parameterneu2(QStringLiteral("a\t0\t2\t4\t1"), 1));
    fkt.Parameter.timer = 1;
    Term("a*x^2");
    Term("x+1");
    ASSERT_EQ(strg->Termliste().Test(1), QStringLiteral("2"));
    const QString andere = strg->Termliste().Test(2);
    plot->Timer1Timer();  // a = 3
    EXPECT_EQ(strg->Termliste().Test(1), QStringLiteral("3"));
    plot->Timer1Timer();  // a = 4
    plot->Timer1Timer();  // a = 0 again (upwards mode starts over)
    EXPECT_EQ(strg->Termliste().Test(1), QStringLiteral("0"));
    // The Test cell of x+1, which has no a, stays the same through the animation.
    EXPECT_EQ(strg->Termliste().Test(2), andere);
}

// Board mode on the screen: wider curves (more pixels in the curve's colour), while a picture
// built for a file stays as it was.
TEST_F(Klassenzimmer, BoardModeDrawsWiderCurvesOnTheScreenOnly) {
    Term("sin(x)");
    // Counts reddish pixels: red at least 0x40, green and blue under 0x60, not white.
    auto farbpixel = [](const QImage& bild) {
        // Pixels of the first row's maroon, smoothed edges included.
        int n = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (qRed(bild.pixel(x, y)) >= 0x40 && qGreen(bild.pixel(x, y)) < 0x60 &&
                    qBlue(bild.pixel(x, y)) < 0x60 && bild.pixel(x, y) != qRgb(255, 255, 255))
                    ++n;
        return n;
    };
    const int normal = farbpixel(plot->GB->Schaubild);
    ASSERT_GT(normal, 100);
    // A picture drawn for a file by ZeichneSchaubild into an image of the same size; the painter's
    // scope ends it before the image is read.
    QImage datei(plot->GB->Schaubild.size(), QImage::Format_RGB32);
    {
        QPainter p(&datei);
        plot->GB->ZeichneSchaubild(p);
    }
    // Board mode must give more than one and a half times as many curve pixels on screen, while
    // the picture for a file stays equal byte for byte; switching it off gives the first count
    // exactly.
    strg->CheckTafelmodus->setChecked(true);
    EXPECT_TRUE(plot->GB->Tafelmodus);
    EXPECT_GT(farbpixel(plot->GB->Schaubild), normal * 3 / 2);
    QImage dateiTafel(plot->GB->Schaubild.size(), QImage::Format_RGB32);
    {
        QPainter p(&dateiTafel);
        plot->GB->ZeichneSchaubild(p);
    }
    EXPECT_EQ(datei, dateiTafel);
    strg->CheckTafelmodus->setChecked(false);
    EXPECT_EQ(farbpixel(plot->GB->Schaubild), normal);
}

}  // namespace
