// Walk-throughs on the real main window and control panel, driven by keys and the mouse as a
// user would, checking the status bar, the caption and the graph.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "dokument/parametermodell.h"
#include "engine/fkt.h"
#include "fenstertest.h"
#include "mainwindow/formplot.h"
#include "panel/formstrg.h"
#include "panel/tabeinstellungen.h"
#include "view/terme.h"
#include "warten.h"
#include "widgets/graphikbox.h"

namespace {

// Fixture for the walk-throughs, opening an 800x600 window before each test.
class Hauptfenster : public Fenstertest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Oeffnen({800, 600}));
        // These walk-throughs move the cross-hair pixel by pixel.
        OhneDezimalschritte();
        // Draws once up front, so the picture and the pixel-to-value mappings used below already
        // exist when the first key arrives.
        plot->Zeichnen(true);
    }

    // Sends the key mal times to plot->GB with modifiers m.
    void Taste(Qt::Key taste, Qt::KeyboardModifiers m = Qt::NoModifier, int mal = 1) {
        for (int i = 0; i < mal; ++i) QTest::keyClick(plot->GB, taste, m);
    }
    // Converts KreuzX to a pixel column, so the moves can be counted in pixels.
    int Kreuzpixel() const { return plot->GB->xinXPixel(plot->GB->KreuzX); }
    QString Titel() const { return plot->windowTitle(); }
    // Counts pure yellow pixels over the whole picture; the slope-triangle tests use this to see
    // whether its leg labels are drawn.
    int GelbePixel() const {
        const QImage& bild = plot->GB->Anzeige;
        int n = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (bild.pixel(x, y) == qRgb(255, 255, 0)) ++n;
        return n;
    }
};

TEST_F(Hauptfenster, F2ThreeTimesShowsTheCommonZoomFactorAndTheTicksShrink) {
    const std::vector<long double> ticks{0.5L, 0.2L, 0.1L};
    for (long double t : ticks) {
        // Each F2 press shrinks the tick spacing one step: 0.5, then 0.2, then 0.1.
        Taste(Qt::Key_F2);
        EXPECT_NEAR(static_cast<double>(dok.A.xAbst), static_cast<double>(t), 1e-12);
    }
    EXPECT_EQ(plot->Status(2), QStringLiteral("Zoom:   0.1"));
    // F3 undoes one zoom step, taking the factor from 0.1 back to 0.2.
    Taste(Qt::Key_F3);
    EXPECT_EQ(plot->Status(2), QStringLiteral("Zoom:   0.2"));
}

TEST_F(Hauptfenster, ZoomingOneAxisShowsBothFactors) {
    // Zooming one axis splits the status into x and y factors. ZoomInX halves x (0.5) and ZoomOutY
    // doubles y (2).
    plot->ZoomInX->trigger();
    EXPECT_EQ(plot->Status(2), QStringLiteral("Zoom  x:   0.5 y:    1"));
    plot->ZoomOutY->trigger();
    EXPECT_EQ(plot->Status(2), QStringLiteral("Zoom  x:   0.5 y:    2"));
    // F5 resets both factors to 1.
    Taste(Qt::Key_F5);
    EXPECT_EQ(dok.Zoomfaktorx, 1);
    EXPECT_EQ(dok.Zoomfaktory, 1);
}

TEST_F(Hauptfenster, CtrlSTracesAndTheArrowsMoveTheCrossHairAlongTheGraph) {
    Term("x^2");
    Taste(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(dok.ModeSpur);  // trace mode, not saving
    EXPECT_TRUE(plot->MSpur->isChecked());
    // trace mode brings the buttons that move the trace to the function below or above
    EXPECT_TRUE(plot->fdown->isVisible());
    EXPECT_TRUE(plot->fup->isVisible());

    const int vorher = Kreuzpixel();
    // Because decimal steps are off, 20 presses move exactly 20 pixels. KreuzY matching x*x within
    // 1e-9 shows the cross-hair stays on the graph.
    Taste(Qt::Key_Right, Qt::NoModifier, 20);
    EXPECT_EQ(Kreuzpixel(), vorher + 20);
    const long double x = plot->GB->KreuzX;
    EXPECT_NEAR(static_cast<double>(plot->GB->KreuzY), static_cast<double>(x * x), 1e-9);
    EXPECT_EQ(Titel(), QStringLiteral("s x= 0.51594      y=0.26619    — Unbenannt[*]"));
    EXPECT_TRUE(plot->Status(0).startsWith(QStringLiteral("Kreuz=("))) << plot->Status(0).toStdString();
    // In trace mode the zoom panel shows the text of the traced term row instead.
    EXPECT_EQ(plot->Status(2), strg->Termliste().Text(1));

    // Twenty steps right and five left leave the cross-hair 15 pixels from where it started.
    Taste(Qt::Key_Left, Qt::NoModifier, 5);
    EXPECT_EQ(Kreuzpixel(), vorher + 15);

    Taste(Qt::Key_T, Qt::ControlModifier);  // the tangent puts its slope into the caption
    EXPECT_TRUE(Titel().startsWith(QStringLiteral("t: m="))) << Titel().toStdString();

    // Leaving trace mode hides the function buttons again, and the caption loses its "s " prefix.
    Taste(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(dok.ModeSpur);
    EXPECT_FALSE(plot->MSpur->isChecked());
    EXPECT_FALSE(plot->fdown->isVisible());
    EXPECT_FALSE(plot->fup->isVisible());
    EXPECT_TRUE(Titel().startsWith(QStringLiteral("x= "))) << Titel().toStdString();
}

TEST_F(Hauptfenster, AltRightFiveTimesDrawsASlopeTriangleThatGoesWithoutAlt) {
    Term("x^2");
    Taste(Qt::Key_S, Qt::ControlModifier);
    const QPoint start(plot->GB->xinXPixel(1), plot->GB->yinYPixel(1));
    // The click at (1,1) on x^2 sets the point where a slope triangle would start, but no triangle
    // is drawn yet.
    QTest::mouseClick(plot->GB, Qt::LeftButton, Qt::NoModifier, start);
    EXPECT_EQ(GelbePixel(), 0);

    // Holding Alt turns on triangle mode, with legs measured from startx; five presses put the
    // cross-hair 5 pixels away.
    Taste(Qt::Key_Right, Qt::AltModifier, 5);
    EXPECT_TRUE(dok.Modedreieck);
    EXPECT_EQ(Kreuzpixel() - plot->GB->xinXPixel(plot->GB->startx), 5);
    EXPECT_GT(GelbePixel(), 0);  // the labels of the legs

    // One plain arrow press ends the triangle and moves its start to the cross-hair.
    Taste(Qt::Key_Right);
    EXPECT_FALSE(dok.Modedreieck);
    EXPECT_EQ(plot->GB->startx, plot->GB->KreuzX);
    EXPECT_EQ(GelbePixel(), 0);
}

TEST_F(Hauptfenster, F7AndF8WalkBetweenTwoGraphsAndTraceEndsWhenNoneIsLeft) {
    Term("x+1");
    Term("x-1");
    dok.aktuellfkt = 1;
    Taste(Qt::Key_S, Qt::ControlModifier);
    Taste(Qt::Key_F7);
    EXPECT_EQ(dok.aktuellfkt, 2);
    // KreuzY equal to KreuzX-1 shows the cross-hair jumped onto the second graph.
    EXPECT_NEAR(static_cast<double>(plot->GB->KreuzY), static_cast<double>(plot->GB->KreuzX - 1), 1e-9);
    Taste(Qt::Key_F7);  // nothing lower: the current row stays and trace mode too
    EXPECT_EQ(dok.aktuellfkt, 2);
    EXPECT_TRUE(dok.ModeSpur);
    Taste(Qt::Key_F8);
    EXPECT_EQ(dok.aktuellfkt, 1);
    Taste(Qt::Key_Down);  // Down in trace mode is the same as F7
    EXPECT_EQ(dok.aktuellfkt, 2);

    // With both rows hidden there is no graph left to trace, so the next F7 switches trace mode
    // off.
    for (int i : {1, 2}) dok.Term[static_cast<std::size_t>(i)].mypen.zeichnen = false;
    Taste(Qt::Key_F7);
    EXPECT_FALSE(dok.ModeSpur);
    EXPECT_FALSE(plot->MSpur->isChecked());
    EXPECT_FALSE(plot->fdown->isVisible());
}

TEST_F(Hauptfenster, CtrlUpAndDownChooseTheNamedParameters) {
    auto& parameter = strg->Parameterliste();
    // Fields are tab-separated: name, min, value, max, step. Row 2 stays unnamed, so Ctrl+Down
    // goes straight from row 1 to row 3.
    ASSERT_TRUE(parameter.parameterneu2(QStringLiteral("a\t0\t1\t2\t1"), 1));
    ASSERT_TRUE(parameter.parameterneu2(QStringLiteral("c\t0\t3/2\t2\t1/2"), 3));
    fkt.Parameter.aktuell = 1;

    Taste(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(fkt.Parameter.aktuell, 3);
    // Values are shown as fractions, hence "c=3/2".
    EXPECT_EQ(plot->Status(1), QStringLiteral("c=3/2"));
    Taste(Qt::Key_Down, Qt::ControlModifier);  // no named row further down
    EXPECT_EQ(fkt.Parameter.aktuell, 3);
    Taste(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(fkt.Parameter.aktuell, 1);
    EXPECT_EQ(plot->Status(1), QStringLiteral("a=1"));
}

TEST_F(Hauptfenster, CtrlRightAndTheWheelMoveTheParameterSlider) {
    ASSERT_TRUE(strg->Parameterliste().parameterneu2(QStringLiteral("a\t0\t1\t4\t1"), 1));
    fkt.Parameter.aktuell = 1;
    // Puts the slider in line with the new parameter before the keys move it.
    strg->scrolleinstellen();
    // Starting at 1 with step 1: Ctrl+Right gives 2, two Ctrl+Left presses give 0, and Tup brings
    // it back to 1.
    Taste(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(plot->Status(1), QStringLiteral("a=2"));
    Taste(Qt::Key_Left, Qt::ControlModifier, 2);
    EXPECT_EQ(plot->Status(1), QStringLiteral("a=0"));
    plot->Tup();
    EXPECT_EQ(plot->Status(1), QStringLiteral("a=1"));
}

TEST_F(Hauptfenster, CtrlClickAndTheWheelMoveTheParameterSlider) {
    ASSERT_TRUE(strg->Parameterliste().parameterneu2(QStringLiteral("a\t0\t0\t4\t1"), 1));
    fkt.Parameter.aktuell = 1;
    strg->scrolleinstellen();
    ASSERT_EQ(strg->ScrollT->maximum(), 4);
    const QPoint dreiViertel(plot->GB->width() * 3 / 4, 50);
    // Three quarters of the width on the range 0..4 gives 3. The Ctrl click moves only the
    // parameter.
    QTest::mouseClick(plot->GB, Qt::LeftButton, Qt::ControlModifier, dreiViertel);
    EXPECT_EQ(plot->Status(1), QStringLiteral("a=3"));
    EXPECT_NE(Kreuzpixel(), dreiViertel.x());  // the cross-hair stays where it was

    // Builds a vertical wheel turn of schritte (120 is one notch) at local (10,10) and sends it
    // straight to plot->GB.
    auto rad = [this](int schritte) {
        QWheelEvent e(QPointF(10, 10), plot->GB->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, schritte),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(plot->GB, &e);
    };
    // One notch up takes a from 3 to 4; two notches down then give 2.
    rad(120);
    EXPECT_EQ(plot->Status(1), QStringLiteral("a=4"));
    rad(-120);
    rad(-120);
    EXPECT_EQ(plot->Status(1), QStringLiteral("a=2"));
}

TEST_F(Hauptfenster, OverlaysSwitchTraceOnAndTraceOffTakesTheDerivativeAlong) {
    Term("x^2");
    // Ctrl+T switches trace on when it was off. Once trace is on, Ctrl+T toggles only the tangent.
    Taste(Qt::Key_T, Qt::ControlModifier);  // outside trace mode: trace and tangent on
    EXPECT_TRUE(dok.ModeSpur);
    EXPECT_TRUE(dok.tangente.mypen.zeichnen);
    EXPECT_TRUE(plot->MTangente->isChecked());
    Taste(Qt::Key_T, Qt::ControlModifier);  // in trace mode: only the tangent toggles
    EXPECT_TRUE(dok.ModeSpur);
    EXPECT_FALSE(dok.tangente.mypen.zeichnen);

    Taste(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(dok.ModeSpur);
    // The derivative switches trace on with it. Switching trace off with Ctrl+S then removes the
    // derivative and unchecks its menu item.
    Taste(Qt::Key_D, Qt::ControlModifier);  // the derivative needs trace mode
    EXPECT_TRUE(dok.derive.mypen.zeichnen);
    EXPECT_TRUE(dok.ModeSpur);
    Taste(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(dok.derive.mypen.zeichnen);
    EXPECT_FALSE(plot->MDerive->isChecked());

    Taste(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(dok.ModeSchar);
    EXPECT_TRUE(plot->MSchar->isChecked());
    // Sets the Schwarz mode directly rather than by a key, then checks the flag.
    plot->ModeExecute(TFormPlot::TModus::Schwarz, true);
    EXPECT_TRUE(dok.ModeSchwarz);
}

TEST_F(Hauptfenster, TheSteuerungMenuOffersTheTabsThePanelHas) {
    ASSERT_NE(strg->Seiten, nullptr);
    const QList<QAction*> aktionen = plot->actions();
    // Gives the visibility of the first action whose text matches exactly; a text with no action
    // counts as hidden.
    auto sichtbar = [&](const QString& text) {
        for (QAction* a : aktionen)
            if (a->text() == text) return a->isVisible();
        return false;
    };
    for (int i = 0; i < strg->Seiten->count(); ++i) {
        // Tab and action texts are compared with their '&' accelerators removed.
        const QString name = strg->Seiten->tabText(i).remove(QLatin1Char('&'));
        bool gefunden = false;
        for (QAction* a : aktionen)
            if (QString(a->text()).remove(QLatin1Char('&')) == name) gefunden = a->isVisible();
        EXPECT_TRUE(gefunden) << name.toStdString();
    }
    // When the panel has fewer than nine tabs, exactly the menu items of the missing tabs are
    // hidden, so the count of hidden titles equals 9 minus the tab count.
    if (strg->Seiten->count() < 9) {
        int unsichtbar = 0;
        for (const char* t : {"&Terme", "&Punkte", "&Wertetabelle", "A&chsen", "&Aufgabe", "&Drucken",
                              "&Quiz", "Algebra", "Einstellungen"})
            if (!sichtbar(QString::fromUtf8(t))) ++unsichtbar;
        EXPECT_EQ(unsichtbar, 9 - strg->Seiten->count());
    }
}

// One animation case: modus goes into Timertag, zeile creates parameter 1, and werte lists the
// value expected after each tick.
struct Animation {
    int modus;
    const char* zeile;  // name, min, value, max, step
    std::vector<const char*> werte;
};

class Timerschritte : public Hauptfenster, public ::testing::WithParamInterface<Animation> {};

TEST_P(Timerschritte, EachTickStepsTheTimerParameterInItsMode) {
    const Animation& a = GetParam();
    ASSERT_TRUE(strg->Parameterliste().parameterneu2(QString::fromUtf8(a.zeile), 1));
    fkt.Parameter.timer = 1;
    plot->Timertag = a.modus;
    for (const char* erwartet : a.werte) {
        // Each call is one tick. After the last tick, the parameter table cell must show the same
        // value as the parameter itself.
        plot->Timer1Timer();
        EXPECT_EQ(BruchZuText(fkt.Parameter.p[1].wert), erwartet);
    }
    EXPECT_EQ(strg->Parameterliste().Zelle(TParameterModell::SpalteWert, 1),
              QString::fromUtf8(a.werte.back()));
}

// On 0..2 with step 1: mode 0 counts up and wraps to 0; mode 2 bounces (1,2,1,0); mode 1 counts
// down and wraps to 2; mode 3 from 2 bounces going down first. With step 5, mode 0 stays at 0 and
// mode 1 stays at 2. A step of 1/3 passes through exact fractions.
INSTANTIATE_TEST_SUITE_P(
    Modi, Timerschritte,
    ::testing::Values(Animation{0, "a\t0\t0\t2\t1", {"1", "2", "0", "1", "2", "0"}},
                      Animation{2, "a\t0\t0\t2\t1", {"1", "2", "1", "0", "1", "2"}},
                      Animation{1, "a\t0\t0\t2\t1", {"2", "1", "0", "2"}},
                      Animation{0, "a\t0\t0\t2\t5", {"0", "0"}},  // a step beyond the range
                      Animation{1, "a\t0\t0\t2\t5", {"2", "2"}},
                      Animation{0, "a\t0\t0\t1\t1/3", {"1/3", "2/3", "1", "0"}},
                      Animation{3, "a\t0\t2\t2\t1", {"1", "0", "1", "2", "1"}},
                      // a step longer than the range turns at the ends instead of leaving it
                      Animation{2, "a\t0\t0\t2\t5", {"0", "2", "0", "2"}}));

TEST_F(Hauptfenster, TheTimerButtonRunsTheAnimationAndTheDropDownSwitchesItsParameter) {
    ASSERT_TRUE(strg->Parameterliste().parameterneu2(QStringLiteral("a\t0\t0\t9\t1"), 1));
    ASSERT_TRUE(strg->Parameterliste().parameterneu2(QStringLiteral("b\t0\t0\t9\t1"), 2));
    fkt.Parameter.timer = 1;
    plot->Timertag = 0;
    plot->TBTimer->trigger();
    EXPECT_TRUE(plot->Timer->isActive());
    EXPECT_TRUE(plot->TBTimer->isChecked());
    // A 5 ms interval keeps the waits short; the first wait ends once a has left 0.
    plot->Timer->setInterval(5);
    WARTE_BIS_MS(BruchZuText(fkt.Parameter.p[1].wert) != "0", 2000);
    plot->TimerClick(2);  // chosen while running: the next tick steps b
    // a is captured right after the switch. Since ticks only run in the waits, a keeping this
    // value shows that later ticks stepped only b.
    const std::string a = BruchZuText(fkt.Parameter.p[1].wert);
    WARTE_BIS_MS(BruchZuText(fkt.Parameter.p[2].wert) != "0", 2000);
    plot->TBTimer->trigger();
    EXPECT_FALSE(plot->Timer->isActive());
    EXPECT_FALSE(plot->TBTimer->isChecked());
    EXPECT_EQ(BruchZuText(fkt.Parameter.p[1].wert), a);
}

TEST_F(Hauptfenster, ShiftLettersSpeakTheValuesInMessageBoxes) {
    // With no term drawn, the slope in the fourth message is 0.0000. Each value is printed to four
    // decimals and padded.
    plot->GB->KreuzX = 1.5L;
    plot->GB->KreuzY = -2;
    Taste(Qt::Key_X, Qt::ShiftModifier);
    Taste(Qt::Key_Y, Qt::ShiftModifier);
    Taste(Qt::Key_P, Qt::ShiftModifier);
    Taste(Qt::Key_M, Qt::ShiftModifier);
    ASSERT_EQ(meldungen.size(), 4);
    EXPECT_EQ(meldungen[0], QStringLiteral("x1.5000    "));
    EXPECT_EQ(meldungen[1], QStringLiteral("y-2.0000   "));
    EXPECT_EQ(meldungen[2], QStringLiteral("x1.5000    y-2.0000    "));
    EXPECT_EQ(meldungen[3], QStringLiteral("m0.0000    "));
}

TEST_F(Hauptfenster, KeypadDigitOpensTheAlgebraPageWithGehezu) {
    Taste(Qt::Key_7, Qt::KeypadModifier);
    ASSERT_NE(strg->EditEingabe, nullptr);
    // The cursor at 8 sits just before the closing bracket, so the next key replaces the 7, as the
    // keypad minus then does.
    EXPECT_EQ(strg->EditEingabe->text(), QStringLiteral("gehezu(7)"));
    EXPECT_EQ(strg->EditEingabe->cursorPosition(), 8);
    EXPECT_EQ(strg->Seiten->tabText(strg->Seiten->currentIndex()).remove(QLatin1Char('&')),
              QStringLiteral("Algebra"));
    Taste(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(strg->EditEingabe->text(), QStringLiteral("gehezu(-)"));
}

TEST_F(Hauptfenster, SoundBeepsWhenSwitchedAndTonesFollowTheValue) {
    // Switching sound on beeps rising (440, then 880 Hz for 50 ms) and switching it off beeps
    // falling. A trace step on the constant 2 gives one 20 ms tone.
    Taste(Qt::Key_F9);
    EXPECT_TRUE(plot->GB->sound);
    ASSERT_EQ(toene.size(), 2u);
    EXPECT_EQ(toene[0], std::make_pair(440, 50));
    EXPECT_EQ(toene[1], std::make_pair(880, 50));
    toene.clear();
    Term("2");
    Taste(Qt::Key_S, Qt::ControlModifier);
    Taste(Qt::Key_Right);
    ASSERT_EQ(toene.size(), 1u);
    EXPECT_EQ(toene[0], std::make_pair(TFormPlot::Tonhoehe(2), 20));
    toene.clear();
    Taste(Qt::Key_F9);
    ASSERT_EQ(toene.size(), 2u);
    EXPECT_EQ(toene[0].first, 880);
    EXPECT_EQ(toene[1].first, 440);
}

TEST(Tonhoehe, FollowsTheValueAndStaysSilentOutsideTheGeneratorRange) {
    const std::vector<std::pair<long double, int>> faelle{
        {1, 880}, {-1, 440}, {2, 1886}, {-2, 943}, {0, 0}, {0.01L, 0}, {1e6L, 0}, {NAN, 0}, {INFINITY, 0}};
    for (const auto& [v, hz] : faelle) EXPECT_EQ(TFormPlot::Tonhoehe(v), hz) << static_cast<double>(v);
}

TEST_F(Hauptfenster, MouseSetsTheCrossHairAndTheCaptionFollowsTheMouse) {
    const QPoint p(200, 150);
    // A click sets the cross-hair exactly on the clicked pixel in both directions.
    QTest::mouseClick(plot->GB, Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_EQ(Kreuzpixel(), 200);
    EXPECT_EQ(plot->GB->yinYPixel(plot->GB->KreuzY), 150);
    QTest::mouseMove(plot->GB, QPoint(250, 100));
    // (250, 100) lies in the graph, which the docked panel leaves 297 pixels wide: x from -3.93 to 3.93,
    // y from -6.83 to 6.83, 1:1.
    WARTE_GLEICH(Titel().toStdString(), "x: 2.6855       y:4.1804     — Unbenannt[*]");
}

TEST_F(Hauptfenster, MoveModeShiftsThePictureWithTheArrowKeys) {
    // A double-click turns on move mode.
    QTest::mouseDClick(plot->GB, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    ASSERT_TRUE(plot->GB->modemove);
    EXPECT_TRUE(plot->Actionmove->isChecked());
    const long double xmin = dok.A.xMin, pixel = plot->GB->xPixelinx(1) - plot->GB->xPixelinx(0);
    Taste(Qt::Key_Left);
    // One Left press shifts xMin by exactly one pixel's worth of x.
    EXPECT_NEAR(static_cast<double>(dok.A.xMin - xmin), static_cast<double>(pixel), 1e-9);
    plot->Actionmove->trigger();
    EXPECT_FALSE(plot->GB->modemove);
}

TEST_F(Hauptfenster, ResizeShowsTheGraphSizeInCentimetres) {
    plot->resize(900, 700);
    // The resize reaches the caption through events, so the test waits until it switches to the
    // size in centimetres.
    WARTE_BIS(Titel().startsWith(QStringLiteral("Breite: ")));
    EXPECT_TRUE(Titel().contains(QStringLiteral(" cm  Höhe "))) << Titel().toStdString();
}

TEST_F(Hauptfenster, ADroppedTermBecomesATermRowAndAPointLineAPointRow) {
    // A dropped term is lower-cased and loses its spaces. A punkt(...) line fills Punkte[1] and
    // leaves term row 2 empty.
    plot->TextAbgelegt(QStringLiteral("X^2 + 1"));
    EXPECT_EQ(strg->Termliste().Text(1), QStringLiteral("x^2+1"));
    EXPECT_EQ(dok.Term[1].fkt.Art, TArt::Funktion);
    plot->TextAbgelegt(QStringLiteral("punkt(1;2;P)"));
    EXPECT_EQ(strg->Termliste().Text(2), QString());
    EXPECT_EQ(dok.Punkte[1].xWert, "1");
    EXPECT_EQ(dok.Punkte[1].text, "P");
}

TEST_F(Hauptfenster, TheTermsButtonTogglesTheControlPanel) {
    strg->show();
    // Starting from a visible panel, each trigger flips its visibility and the checked state
    // together.
    plot->AcTerme->trigger();
    EXPECT_FALSE(strg->isVisible());
    EXPECT_FALSE(plot->AcTerme->isChecked());
    plot->AcTerme->trigger();
    EXPECT_TRUE(strg->isVisible());
    EXPECT_TRUE(plot->AcTerme->isChecked());
}

TEST_F(Hauptfenster, AnUnprintablePolynomialIsReportedOnceInAMessageBox) {
    TPoly leer;
    leer.stelle = "x";
    // printed twice while drawing: the box waits for the event loop and comes once
    EXPECT_EQ(PolyZuText(leer, klnie), "");
    PolyZuText(leer, klnie);
    EXPECT_TRUE(meldungen.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("kein Poly")});

    // without the window the message no longer reaches it
    std::vector<std::string> danach;
    // Points the messages at danach. The second window is built and destroyed at once, so
    // afterwards nothing reaches meldungen and its count stays 1.
    PolyMeldungSetzen([&](const std::string& m) { danach.push_back(m); });
    {
        TFormPlot zweites(dok, fkt);
        zweites.Meldung = [this](const QString& text) { meldungen << text; };
    }
    PolyZuText(leer, klnie);
    QCoreApplication::processEvents();
    // Clears the callback again so no later test writes into the local danach.
    PolyMeldungSetzen(nullptr);
    EXPECT_EQ(danach, std::vector<std::string>{"kein Poly"});
    EXPECT_EQ(meldungen.size(), 1);
}

}  // namespace
