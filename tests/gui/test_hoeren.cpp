// Hearing the graph in the main window: the tones of sound mode, "Graph anhören" and
// "Position ansagen", driven by keys as a pupil would.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "engine/fkt.h"
#include "fenstertest.h"
#include "mainwindow/formplot.h"
#include "panel/formstrg.h"
#include "panel/tabeinstellungen.h"
#include "ton/sprecher.h"
#include "ton/tonausgabe.h"
#include "ton/tonerzeuger.h"
#include "view/terme.h"
#include "widgets/graphikbox.h"

namespace {

// Fenstertest provides plot, dok, Term() and toene, the played tones as pairs: the first is
// compared with the pitch functions, the second is the length.
class Hoeren : public Fenstertest {
protected:
    void SetUp() override {
        // A fatal failure inside Oeffnen only leaves Oeffnen; this makes SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(Oeffnen({800, 600}));
        OhneDezimalschritte();
        // Draws once, so GB has a picture and its pixel mapping before any key arrives.
        plot->Zeichnen(true);
    }
    void TearDown() override {
        // Stops any sound still playing; plot can be null when opening failed.
        if (plot) plot->Lautsprecher->Stop();
        Fenstertest::TearDown();
    }

    // Every key goes to the graph box; mal repeats the same click.
    void Taste(Qt::Key taste, Qt::KeyboardModifiers m = Qt::NoModifier, int mal = 1) {
        for (int i = 0; i < mal; ++i) QTest::keyClick(plot->GB, taste, m);
    }
    // Matches the menu title exactly, with its "&" mnemonic; nullptr when there is none.
    QMenu* Menue(const QString& titel) const {
        for (QAction* a : plot->menuBar()->actions())
            if (a->menu() && a->text() == titel) return a->menu();
        return nullptr;
    }
};

TEST_F(Hoeren, ArrowsInSoundModePlayTheValueAndSilenceOutsideTheAudibleRange) {
    Taste(Qt::Key_F9);
    // Only the tone of the arrow key below is counted.
    toene.clear();
    Term("x");
    // Ctrl+S turns on the trace, so KreuzY follows the graph of "x".
    Taste(Qt::Key_S, Qt::ControlModifier);
    plot->GB->KreuzX = 1;
    Taste(Qt::Key_Right);
    ASSERT_EQ(toene.size(), 1u);
    EXPECT_EQ(toene[0].second, 20);
    // The pitch comes from the cross-hair's height after the step, that is the value of x at the
    // new point.
    EXPECT_EQ(toene[0].first, Tonhoehe(plot->GB->KreuzY));
    EXPECT_GT(toene[0].first, 880);
    // Far up the line the pitch would pass 20 kHz: no tone.
    toene.clear();
    // On y = x the height at 30 is far too high to hear.
    plot->GB->KreuzX = 30;
    Taste(Qt::Key_Right);
    EXPECT_TRUE(toene.empty());
}

TEST_F(Hoeren, ShiftUpPlaysTheHeightOfTheCrossHairNearTheBottomOfATallWindow) {
    // (wide enough for the graph and the docked panel)
    plot->resize(1300, 1200);
    QTest::qWait(20);
    // Checks that the window really got this size; otherwise row 998 would lie outside the graph
    // box.
    ASSERT_GE(plot->GB->height(), 1000);
    ASSERT_GT(plot->GB->width(), 400);
    plot->Zeichnen(true);
    plot->GB->KreuzNach(400, 998);
    Taste(Qt::Key_Up, Qt::ShiftModifier);
    ASSERT_EQ(toene.size(), 1u);
    // A single key gives one tone of length 200.
    EXPECT_EQ(toene[0], std::make_pair(ZeilenTonhoehe(997), 200));
    toene.clear();
    plot->GB->KreuzNach(400, 300);
    Taste(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_TRUE(toene.empty());  // 880 * 700^1.1 Hz is far above hearing
}

TEST_F(Hoeren, GraphAnhoerenIsInTheSchaubildMenuAndTheSoundButtonsDropDown) {
    QMenu* bild = Menue(QStringLiteral("Schau&bild"));
    ASSERT_NE(bild, nullptr);
    EXPECT_TRUE(bild->actions().contains(plot->GraphAnhoeren));
    EXPECT_TRUE(bild->actions().contains(plot->PositionAnsagen));
    EXPECT_EQ(plot->GraphAnhoeren->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    EXPECT_EQ(plot->PositionAnsagen->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    QToolButton* knopf = nullptr;
    // Looks through every toolbar for the button of ActionSound; if several show it, the last one
    // found is used.
    for (QToolBar* leiste : plot->findChildren<QToolBar*>())
        if (auto* k = qobject_cast<QToolButton*>(leiste->widgetForAction(plot->ActionSound))) knopf = k;
    ASSERT_NE(knopf, nullptr);
    // The drop-down needs a menu on the button.
    ASSERT_NE(knopf->menu(), nullptr);
    EXPECT_TRUE(knopf->menu()->actions().contains(plot->GraphAnhoeren));
    EXPECT_TRUE(knopf->menu()->actions().contains(plot->PositionAnsagen));
}

TEST_F(Hoeren, CtrlGPlaysTheGraphAndAnyKeyStopsIt) {
    Term("x^2");
    Taste(Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(plot->Lautsprecher->Spielt());
    // Remembered, to see that the key that stops the sound doesn't also move the cross-hair.
    const long double x = plot->GB->KreuzX;
    // The key that stops the sound does nothing else.
    Taste(Qt::Key_Right);
    EXPECT_FALSE(plot->Lautsprecher->Spielt());
    EXPECT_EQ(plot->GB->KreuzX, x);
    Taste(Qt::Key_Right);
    EXPECT_NE(plot->GB->KreuzX, x);
}

TEST_F(Hoeren, WithoutAFunctionToHearTheStatusBarSaysSo) {
    Term("x=2");  // a vertical line has no height along x
    // Returns false when there is nothing to play.
    EXPECT_FALSE(plot->GraphAnhoerenExecute());
    EXPECT_FALSE(plot->Lautsprecher->Spielt());
    EXPECT_EQ(plot->Status(2), QStringLiteral("Keine Funktion zum Anhören"));
}

TEST_F(Hoeren, PositionAnsagenSaysTheCrossHairAndInTraceModeTheRow) {
    plot->GB->KreuzX = 1.5L;
    plot->GB->KreuzY = 2.25L;
    // Numbers are spoken with a decimal comma.
    EXPECT_EQ(plot->Positionstext(), QStringLiteral("x gleich 1,5; y gleich 2,25"));
    Term("x^2");
    Term("x+1");
    Taste(Qt::Key_S, Qt::ControlModifier);
    dok.aktuellfkt = 2;
    plot->GB->KreuzX = 1.5L;
    // Redraws, so that KreuzY is recomputed on the row-2 graph: 1.5 + 1 = 2.5.
    plot->Zeichnen(false);
    EXPECT_EQ(plot->Positionstext(), QStringLiteral("x gleich 1,5; y gleich 2,5; Funktion 2"));
    // Without a German voice (Flite speaks English only) the text goes to the status bar.
    plot->Sprecher = new TSprecher(plot.get(), QStringLiteral("flite"));
    Taste(Qt::Key_L, Qt::ControlModifier);
    // The status bar then shows exactly the position text.
    EXPECT_EQ(plot->Status(2), plot->Positionstext());
}

}  // namespace
