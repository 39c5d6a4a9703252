// The graph at a whiteboard, on the real main window: gestures drawn with the right button held
// or with a pen run their commands, a right click still opens the pop-up menu, and fingers work
// the graph (tap, touch and hold, two-finger move and pinch).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointingDevice>
#include <QSignalBlocker>
#include <QTabletEvent>
#include <QTest>

#include "engine/fkt.h"
#include "fenstertest.h"
#include "mainwindow/formplot.h"
#include "panel/formstrg.h"
#include "panel/tabeinstellungen.h"
#include "view/terme.h"
#include "widgets/graphikbox.h"
#include "widgets/tafelbedienung.h"

namespace {

std::vector<QPoint> Chevron(QPoint spitze, int richtungX, int richtungY) {
    // Arms of 80 pixels from the point, away from the way it points.
    std::vector<QPoint> p;
    const QPoint quer(richtungY, richtungX);  // across the axis
    const QPoint zurueck(-richtungX, -richtungY);
    for (int i = 10; i >= 0; --i) p.push_back(spitze + zurueck * 8 * i - quer * 8 * i);
    for (int i = 1; i <= 10; ++i) p.push_back(spitze + zurueck * 8 * i + quer * 8 * i);
    return p;
}

std::vector<QPoint> Halbkreis(QPoint mitte, int seite) {
    std::vector<QPoint> p;
    for (int i = 0; i <= 24; ++i) {
        const double t = -M_PI / 2 + M_PI * i / 24;
        p.emplace_back(mitte.x() + static_cast<int>(std::lround(seite * 80 * std::cos(t))),
                       mitte.y() + static_cast<int>(std::lround(80 * std::sin(t))));
    }
    return p;
}

class Tafelbedienung : public Fenstertest {
protected:
    void SetUp() override {
        // Wide enough that the graph beside the docked panel holds the points the tests touch.
        ASSERT_NO_FATAL_FAILURE(Oeffnen({1400, 800}));
        OhneDezimalschritte();
        plot->Zeichnen(true);
    }
    void TearDown() override {
        if (QWidget* menue = QApplication::activePopupWidget()) menue->close();
        Fenstertest::TearDown();
    }

    // The right button goes down; as on X11, the window asks for the pop-up menu at once.
    void RechtsDruecken(QPoint p) {
        QTest::mousePress(plot->GB, Qt::RightButton, Qt::NoModifier, p);
        QContextMenuEvent menue(QContextMenuEvent::Mouse, p, plot->GB->mapToGlobal(p));
        QApplication::sendEvent(plot->GB, &menue);
    }

    // A stroke with the right button held, as the mouse reports it.
    void RechtsZiehen(const std::vector<QPoint>& strich) {
        RechtsDruecken(strich.front());
        EXPECT_EQ(OffenesMenue(), nullptr);  // the press may begin a gesture
        for (const QPoint& p : strich) {
            QMouseEvent bewegt(QEvent::MouseMove, p, plot->GB->mapToGlobal(p), Qt::NoButton, Qt::RightButton,
                               Qt::NoModifier);
            QApplication::sendEvent(plot->GB, &bewegt);
        }
        QTest::mouseRelease(plot->GB, Qt::RightButton, Qt::NoModifier, strich.back());
    }

    // A pen stroke: the pen's events, then the left release the system makes of the pen.
    void Stift(const std::vector<QPoint>& strich) {
        const QPointingDevice stift(
            QStringLiteral("Stift"), 7, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
            QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
        auto tablett = [&](QEvent::Type art, QPoint p, Qt::MouseButton knopf, Qt::MouseButtons knoepfe) {
            QTabletEvent e(art, &stift, p, plot->GB->mapToGlobal(p), 0.5, 0, 0, 0, 0, 0, Qt::NoModifier,
                           knopf, knoepfe);
            QApplication::sendEvent(plot->GB, &e);
        };
        tablett(QEvent::TabletPress, strich.front(), Qt::LeftButton, Qt::LeftButton);
        for (const QPoint& p : strich) tablett(QEvent::TabletMove, p, Qt::NoButton, Qt::LeftButton);
        tablett(QEvent::TabletRelease, strich.back(), Qt::LeftButton, Qt::NoButton);
        QMouseEvent los(QEvent::MouseButtonRelease, strich.back(), plot->GB->mapToGlobal(strich.back()),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(plot->GB, &los);
    }

    QMenu* OffenesMenue() const { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    // The world point under a pixel of the graph.
    QPointF Welt(QPoint p) const {
        return {double(plot->GB->xPixelinx(p.x())), double(plot->GB->YPixelinY(p.y()))};
    }
};

TEST_F(Tafelbedienung, RechtsklickOhneBewegungOeffnetDasKontextmenue) {
    RechtsDruecken(QPoint(300, 300));
    EXPECT_EQ(OffenesMenue(), nullptr);  // not yet: it may become a gesture
    QTest::mouseRelease(plot->GB, Qt::RightButton, Qt::NoModifier, QPoint(302, 301));
    QMenu* menue = OffenesMenue();
    ASSERT_NE(menue, nullptr);
    EXPECT_TRUE(menue->actions().contains(plot->Zentrieren));
    EXPECT_EQ(dok.Zoomfaktorx, 1);
    menue->close();
    // The keyboard's menu key opens it at once.
    QContextMenuEvent taste(QContextMenuEvent::Keyboard, QPoint(10, 10),
                            plot->GB->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(plot->GB, &taste);
    EXPECT_NE(OffenesMenue(), nullptr);
}

TEST_F(Tafelbedienung, GestenMitDerRechtenTasteRufenIhreBefehleAuf) {
    const QPoint mitte(450, 330);
    RechtsZiehen(Chevron(mitte, 1, 0));  // ">" zooms in
    EXPECT_EQ(OffenesMenue(), nullptr);
    EXPECT_EQ(dok.Zoomfaktorx, 0.5L);
    EXPECT_EQ(plot->Status(2), QStringLiteral("Zoom:   0.5"));

    RechtsZiehen(Chevron(mitte, -1, 0));  // "<" zooms out
    RechtsZiehen(Chevron(mitte, -1, 0));
    EXPECT_EQ(dok.Zoomfaktorx, 2);

    RechtsZiehen(Halbkreis(mitte, -1));  // "(" back to the standard view
    EXPECT_EQ(dok.Zoomfaktorx, 1);
    EXPECT_EQ(dok.A.xMin + dok.A.xMax, 0);

    // ")" centres on the cross-hair and zooms in.
    plot->GB->KreuzX = 2;
    plot->GB->KreuzY = 1;
    RechtsZiehen(Halbkreis(mitte, 1));
    EXPECT_EQ(dok.Zoomfaktorx, 0.5L);
    EXPECT_NEAR(double((dok.A.xMin + dok.A.xMax) / 2), 2, 1e-9);
    EXPECT_NEAR(double((dok.A.yMin + dok.A.yMax) / 2), 1, 1e-9);

    // "v" shows or hides the control panel, as "Terme" does.
    const bool vorher = plot->AcTerme->isChecked();
    RechtsZiehen(Chevron(mitte, 0, 1));
    EXPECT_NE(plot->AcTerme->isChecked(), vorher);
    EXPECT_EQ(OffenesMenue(), nullptr);
}

TEST_F(Tafelbedienung, UnerkannterStrichTutNichts) {
    const TGrenzen vorher = dok.A;
    std::vector<QPoint> zickzack;
    for (int i = 0; i <= 8; ++i) zickzack.emplace_back(200 + 40 * i, i % 2 ? 260 : 380);
    RechtsZiehen(zickzack);
    std::vector<QPoint> gerade;
    for (int i = 0; i <= 10; ++i) gerade.emplace_back(200 + 30 * i, 300);
    RechtsZiehen(gerade);
    EXPECT_EQ(OffenesMenue(), nullptr);
    EXPECT_EQ(dok.Zoomfaktorx, 1);
    EXPECT_EQ(dok.A.xMin, vorher.xMin);
    EXPECT_EQ(dok.A.yMax, vorher.yMax);
    EXPECT_TRUE(plot->GB->Gestenstrich.empty());  // the ink is gone
}

TEST_F(Tafelbedienung, StiftgesteRuftDenBefehlAufUndLaesstDasFadenkreuz) {
    plot->GB->KreuzX = 1;
    plot->GB->KreuzY = 1;
    Stift(Chevron(QPoint(450, 330), 1, 0));
    EXPECT_EQ(dok.Zoomfaktorx, 0.5L);
    // The release made from the pen did not move the cross-hair to the end of the stroke.
    EXPECT_EQ(plot->GB->KreuzX, 1);
    // A pen stroke that is no gesture is the left button: the cross-hair goes to its end.
    std::vector<QPoint> gerade;
    for (int i = 0; i <= 10; ++i) gerade.emplace_back(200 + 30 * i, 300);
    Stift(gerade);
    EXPECT_EQ(dok.Zoomfaktorx, 0.5L);
    EXPECT_EQ(plot->GB->xinXPixel(plot->GB->KreuzX), 500);
}

// One touch screen for the whole run: Qt keeps registered devices until the process ends, so a
// device per test would only pile up.
QPointingDevice* Beruehrungsschirm() {
    static QPointingDevice* const schirm = QTest::createTouchDevice();
    return schirm;
}

class Finger : public Tafelbedienung {
protected:
    QPointingDevice* geraet = Beruehrungsschirm();
};

TEST_F(Finger, EinFingerIstDieLinkeTaste) {
    QTest::touchEvent(plot->GB, geraet).press(0, QPoint(500, 200));
    QTest::touchEvent(plot->GB, geraet).release(0, QPoint(500, 200));
    EXPECT_EQ(plot->GB->xinXPixel(plot->GB->KreuzX), 500);
    EXPECT_EQ(plot->GB->yinYPixel(plot->GB->KreuzY), 200);
    EXPECT_EQ(OffenesMenue(), nullptr);
    // A second tap right after it is a double click: move mode.
    const bool vorher = plot->GB->modemove;
    QTest::touchEvent(plot->GB, geraet).press(0, QPoint(502, 201));
    QTest::touchEvent(plot->GB, geraet).release(0, QPoint(502, 201));
    EXPECT_NE(plot->GB->modemove, vorher);
}

TEST_F(Finger, BeruehrenUndHaltenOeffnetDasKontextmenue) {
    QTest::touchEvent(plot->GB, geraet).press(0, QPoint(400, 300));
    QTest::qWait(TTafelbedienung::Haltezeit / 2);
    EXPECT_EQ(OffenesMenue(), nullptr);  // not yet
    QTest::qWait(TTafelbedienung::Haltezeit);
    ASSERT_NE(OffenesMenue(), nullptr);
    EXPECT_TRUE(OffenesMenue()->actions().contains(plot->ZoomIn));
    OffenesMenue()->close();
    QTest::touchEvent(plot->GB, geraet).release(0, QPoint(400, 300));

    // A finger that moves on is no hold.
    QTest::touchEvent(plot->GB, geraet).press(0, QPoint(400, 300));
    QTest::touchEvent(plot->GB, geraet).move(0, QPoint(460, 330));
    QTest::qWait(TTafelbedienung::Haltezeit + 200);
    EXPECT_EQ(OffenesMenue(), nullptr);
    QTest::touchEvent(plot->GB, geraet).release(0, QPoint(460, 330));
}

TEST_F(Finger, ZweiFingerVerschiebenDasBild) {
    const QPoint a(300, 300), b(400, 300), um(60, -40);
    const QPointF welt = Welt((a + b) / 2);
    QTest::touchEvent(plot->GB, geraet).press(0, a).press(1, b);
    for (int i = 1; i <= 4; ++i)
        QTest::touchEvent(plot->GB, geraet).move(0, a + um * i / 4).move(1, b + um * i / 4);
    QTest::touchEvent(plot->GB, geraet).release(0, a + um).release(1, b + um);
    // The world point under the fingers went with them.
    const QPointF jetzt = Welt((a + b) / 2 + um);
    EXPECT_NEAR(jetzt.x(), welt.x(), 0.05);
    EXPECT_NEAR(jetzt.y(), welt.y(), 0.05);
    EXPECT_EQ(dok.Zoomfaktorx, 1);
}

// Spreading two fingers zooms in one step per spread about their midpoint, closing them zooms
// out; in true scale the ranges keep the scale of the zoom factor.
TEST_F(Finger, AuseinanderziehenZoomtUmDieMitteDerFinger) {
    dok.Modenormieren = true;
    plot->Zeichnen(true);
    const QPoint m(600, 250);
    const QPointF welt = Welt(m);
    QTest::touchEvent(plot->GB, geraet).press(0, m - QPoint(40, 0)).press(1, m + QPoint(40, 0));
    for (int d = 45; d <= 100; d += 5)
        QTest::touchEvent(plot->GB, geraet).move(0, m - QPoint(d, 0)).move(1, m + QPoint(d, 0));
    QTest::touchEvent(plot->GB, geraet).release(0, m - QPoint(100, 0)).release(1, m + QPoint(100, 0));
    EXPECT_EQ(dok.Zoomfaktorx, 0.5L);  // 80 to 200 pixels: one step (the next needs 240)
    const QPointF nachher = Welt(m);
    const double pixelX = double(dok.A.xMax - dok.A.xMin) / plot->GB->width();
    const double pixelY = double(dok.A.yMax - dok.A.yMin) / plot->GB->height();
    EXPECT_NEAR(nachher.x(), welt.x(), 1.5 * pixelX);
    EXPECT_NEAR(nachher.y(), welt.y(), 1.5 * pixelY);
    // True scale: the width in centimetres times the zoom factor.
    const double breiteCm = plot->GB->width() * 2.54 / plot->GB->pixelsperinch;
    EXPECT_NEAR(double(dok.A.xMax - dok.A.xMin), breiteCm * 0.5, 1e-9);

    QTest::touchEvent(plot->GB, geraet).press(0, m - QPoint(150, 0)).press(1, m + QPoint(150, 0));
    for (int d = 140; d >= 40; d -= 10)
        QTest::touchEvent(plot->GB, geraet).move(0, m - QPoint(d, 0)).move(1, m + QPoint(d, 0));
    QTest::touchEvent(plot->GB, geraet).release(0, m - QPoint(40, 0)).release(1, m + QPoint(40, 0));
    EXPECT_EQ(dok.Zoomfaktorx, 2);  // 300 to 80 pixels: two steps out
    EXPECT_NEAR(double(dok.A.xMax - dok.A.xMin), breiteCm * 2, 1e-9);
    EXPECT_EQ(OffenesMenue(), nullptr);
}

}  // namespace
