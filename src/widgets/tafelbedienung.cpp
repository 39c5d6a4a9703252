/*
 * Turns the graph's mouse, pen and touch events into gestures, pop-up menus, left-button events,
 * moves and zoom steps before the window sees them. Ereignis sorts each event by type to Maus,
 * Tablett or Beruehrung. Right-button and pen strokes are collected through StrichBeginnen,
 * StrichWeiter and StrichBeenden, which share punkte_ and the box's Gestenstrich for the ink. One
 * finger becomes left-button events sent back to the box, and two fingers become previews through
 * Zeichneverschoben plus calls of Verschieben and Zoomen. Flags such as strich_, einFinger_,
 * zweiFinger_ and nurNochLoslassen_ carry one sequence from press to release, and the hold timer
 * and tap clock bridge the time between events.
 */
#include "widgets/tafelbedienung.h"

#include <algorithm>
#include <cmath>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPolygonF>
#include <QStyleHints>
#include <QTabletEvent>
#include <QTouchEvent>

#include "widgets/graphikbox.h"

namespace {

// Fingers spread (or closed) by this factor make one zoom step, about the geometric middle of
// the steps of 2 and 2.5 the zoom takes.
constexpr double Pinchschritt = 1.5;

// The larger side of the points' bounding box, so a stroke counts by how far it reaches, not by
// its length: (0,0), (3,10), (1,2) give width 3 and height 10, so 10, however often the points
// zigzag.
double Ausdehnung(const std::vector<QPointF>& p) {
    const QRectF umriss = QPolygonF(QList<QPointF>(p.begin(), p.end())).boundingRect();
    return std::max(umriss.width(), umriss.height());
}

}  // namespace

// Without WA_AcceptTouchEvents the box gets no touch events; the timer is single-shot so one hold
// opens the menu once.
TTafelbedienung::TTafelbedienung(TGraphikBox& box) : QObject(&box), box_(box) {
    box_.setAttribute(Qt::WA_AcceptTouchEvents);
    halten_.setSingleShot(true);
    halten_.setInterval(Haltezeit);
    connect(&halten_, &QTimer::timeout, this, &TTafelbedienung::GehaltenAbgelaufen);
}

// At least 8 pixels, even where the platform's drag distance is smaller.
int TTafelbedienung::Ruhegrenze() {
    return std::max(8, QGuiApplication::styleHints()->startDragDistance());
}

// False leaves the event to the window: pen events always go on, touch events never do, and a
// right press is always used up here.
bool TTafelbedienung::Ereignis(QEvent* ereignis) {
    switch (ereignis->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return Maus(static_cast<QMouseEvent*>(ereignis));
        case QEvent::ContextMenu:
            // The menu the system asks for when the right button goes down waits for the
            // release: the press may begin a gesture. The keyboard's menu key opens it at once.
            return static_cast<QContextMenuEvent*>(ereignis)->reason() == QContextMenuEvent::Mouse &&
                   !eigenesMenue_;
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
            return Tablett(static_cast<QTabletEvent*>(ereignis));
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            return Beruehrung(static_cast<QTouchEvent*>(ereignis));
        default:
            return false;
    }
}

// ---------------------------------------------------------------- strokes

void TTafelbedienung::StrichBeginnen(QPointF p) {
    // Drops the points of any earlier stroke; the ink stays hidden until StrichWeiter finds the
    // stroke wider than Ruehgrenze.
    punkte_.assign(1, p);
    box_.Gestenstrich.clear();
}

void TTafelbedienung::StrichWeiter(QPointF p) {
    punkte_.push_back(p);
    // The ink shows once the stroke is more than a click.
    if (box_.Gestenstrich.empty() && Ausdehnung(punkte_) < Ruhegrenze()) return;
    // Once the ink shows, Gestenstrich is no longer empty, so every later point redraws it even if
    // the stroke comes back inside the limit.
    box_.Gestenstrich = punkte_;
    box_.update();
}

TGeste TTafelbedienung::StrichBeenden() {
    // Recognised before punkte_ is cleared; resetting strich_ stops later moves from being
    // collected.
    const TGeste g = ErkenneGeste(punkte_).geste;
    punkte_.clear();
    strich_ = TStrich::keiner;
    if (!box_.Gestenstrich.empty()) {
        box_.Gestenstrich.clear();
        box_.update();
    }
    return g;
}

bool TTafelbedienung::Maus(QMouseEvent* e) {
    const QPointF p = e->position();
    // Checked first, so the left release made from the pen after a gesture never reaches the
    // window or starts anything here.
    if (e->type() == QEvent::MouseButtonRelease && e->button() == Qt::LeftButton &&
        stiftLoslassenSchlucken_) {
        stiftLoslassenSchlucken_ = false;
        return true;
    }
    if (e->type() == QEvent::MouseButtonPress && e->button() == Qt::RightButton) {
        strich_ = TStrich::rechts;
        StrichBeginnen(p);
        return true;
    }
    if (strich_ != TStrich::rechts) return false;
    if (e->type() == QEvent::MouseMove && (e->buttons() & Qt::RightButton)) {
        StrichWeiter(p);
        return false;  // the window still shows the coordinates under the pointer
    }
    if (e->type() == QEvent::MouseButtonRelease && e->button() == Qt::RightButton) {
        // The release point joins the stroke so a quick flick with few moves still counts; klick
        // is taken before StrichBeenden clears the points. With the limit at 8, a press at (10,10)
        // and a release at (13,12) give an extent of 3: a click, and the menu opens.
        punkte_.push_back(p);
        const bool klick = Ausdehnung(punkte_) < Ruhegrenze();
        const TGeste g = StrichBeenden();
        if (klick)
            MenueOeffnen(p);
        else if (g != TGeste::keine && Geste)
            Geste(g);
        return true;
    }
    return false;
}

bool TTafelbedienung::Tablett(QTabletEvent* e) {
    // The pen's own events are only watched: left unaccepted, the system makes the left
    // button's events of them, so the pen works the graph as the mouse does.
    const QPointF p = e->position();
    switch (e->type()) {
        case QEvent::TabletPress:
            // A new press clears a flag left from before, so it cannot swallow the release of a
            // later stroke.
            stiftLoslassenSchlucken_ = false;
            if (e->button() == Qt::LeftButton && (!StiftgestenErlaubt || StiftgestenErlaubt())) {
                strich_ = TStrich::stift;
                StrichBeginnen(p);
            }
            break;
        case QEvent::TabletMove:
            if (strich_ == TStrich::stift) StrichWeiter(p);
            break;
        case QEvent::TabletRelease:
            if (strich_ == TStrich::stift && e->button() == Qt::LeftButton) {
                punkte_.push_back(p);
                const TGeste g = StrichBeenden();
                if (g != TGeste::keine && Geste) {
                    Geste(g);
                    // The release made from the pen would move the cross-hair after the command.
                    stiftLoslassenSchlucken_ = true;
                }
            }
            break;
        default:
            break;
    }
    return false;
}

// ---------------------------------------------------------------- pop-up menu and left button

void TTafelbedienung::MenueOeffnen(QPointF p) {
    // eigenesMenue_ is set only around the synchronous sendEvent, so Ereignis lets this one menu
    // request through while the system's own request at the press stays held back.
    QContextMenuEvent menue(QContextMenuEvent::Mouse, p.toPoint(), box_.mapToGlobal(p.toPoint()));
    eigenesMenue_ = true;
    QCoreApplication::sendEvent(&box_, &menue);
    eigenesMenue_ = false;
}

void TTafelbedienung::MausSenden(int typ, QPointF p) {
    const auto art = static_cast<QEvent::Type>(typ);
    // A move carries no button of its own but the left one held; a release carries the left button
    // with none held afterwards.
    QMouseEvent maus(art, p, box_.mapToGlobal(p), art == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                     art == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&box_, &maus);
}

void TTafelbedienung::GehaltenAbgelaufen() {
    // The timer may run out after a second finger came or the finger was lifted; only a single
    // finger still down gets the menu, and gehalten_ keeps its release from being sent.
    if (!einFinger_ || zweiFinger_) return;
    gehalten_ = true;
    MenueOeffnen(fingerZuletzt_);
}

// ---------------------------------------------------------------- fingers

void TTafelbedienung::ZweiFingerBeenden() {
    // Applies the move that was only previewed, once, and forgets it; a shift of zero calls
    // nothing.
    if (zweiFinger_ && !verschiebung_.isNull() && Verschieben) Verschieben(verschiebung_);
    zweiFinger_ = false;
    verschiebung_ = QPoint();
}

bool TTafelbedienung::Beruehrung(QTouchEvent* e) {
    // Only points still pressed count; a released point still appears in the event.
    std::vector<QPointF> unten;
    for (const QEventPoint& punkt : e->points())
        if (punkt.state() != QEventPoint::Released) unten.push_back(punkt.position());

    if (e->type() == QEvent::TouchCancel) {
        halten_.stop();
        // Only the preview is undone: nothing of a cancelled move reaches Verschieben.
        if (zweiFinger_ && !verschiebung_.isNull()) box_.Zeichneverschoben(0, 0);
        zweiFinger_ = einFinger_ = gehalten_ = nurNochLoslassen_ = false;
        verschiebung_ = QPoint();
        return true;
    }
    // After two fingers, nothing until every finger has left the board.
    if (nurNochLoslassen_) {
        if (e->type() == QEvent::TouchEnd || unten.empty()) nurNochLoslassen_ = false;
        return true;
    }

    if (unten.size() >= 2 || zweiFinger_) {
        if (!zweiFinger_) {
            halten_.stop();
            // The first finger pressed the left button; it is let go where it went down.
            if (einFinger_ && !gehalten_) MausSenden(QEvent::MouseButtonRelease, fingerStart_);
            einFinger_ = gehalten_ = false;
            zweiFinger_ = true;
            // Base distance and midpoint come from the first two points down.
            abstandBasis_ = std::hypot(unten[0].x() - unten[1].x(), unten[0].y() - unten[1].y());
            mitteBasis_ = (unten[0] + unten[1]) / 2;
            verschiebung_ = QPoint();
        }
        // A finger was lifted: the move is applied, and while any finger is still down the rest of
        // the sequence is ignored.
        if (unten.size() < 2) {
            ZweiFingerBeenden();
            nurNochLoslassen_ = !unten.empty() && e->type() != QEvent::TouchEnd;
            return true;
        }
        const QPointF mitte = (unten[0] + unten[1]) / 2;
        const double abstand = std::hypot(unten[0].x() - unten[1].x(), unten[0].y() - unten[1].y());
        verschiebung_ = (mitte - mitteBasis_).toPoint();
        // A base under Ruhegrenze would turn a tiny finger movement into a zoom step. With a base
        // of 100, the picture zooms once the fingers are 150 apart or closer than about 66.7.
        if (abstandBasis_ >= Ruhegrenze() &&
            (abstand >= abstandBasis_ * Pinchschritt || abstand <= abstandBasis_ / Pinchschritt)) {
            // The move so far first, then one zoom step about the fingers.
            if (!verschiebung_.isNull() && Verschieben) Verschieben(verschiebung_);
            verschiebung_ = QPoint();
            mitteBasis_ = mitte;
            // The zoom factor before and after scales the base: with a before/after ratio of 2 and
            // a base of 100, the new base is 200, so the next step needs 300 or 133. If the factor
            // did not change or is not positive, the current distance becomes the base.
            const Extended vorher = box_.Dok.Zoomfaktorx;
            if (Zoomen) Zoomen(mitte.toPoint(), abstand > abstandBasis_);
            const Extended nachher = box_.Dok.Zoomfaktorx;
            // The next step follows when the fingers have spread as far again as the picture grew.
            if (vorher > 0 && nachher > 0 && vorher != nachher)
                abstandBasis_ *= static_cast<double>(vorher / nachher);
            else
                abstandBasis_ = abstand;
        } else if (!verschiebung_.isNull()) {
            // Below a zoom step the move is only shown; it is applied when the fingers part.
            box_.Zeichneverschoben(verschiebung_.x(), verschiebung_.y());
        }
        if (e->type() == QEvent::TouchEnd) ZweiFingerBeenden();
        return true;
    }

    // One finger: the left button, or held still, the pop-up menu.
    const QPointF p = unten.empty() ? e->points().value(0).position() : unten.front();
    switch (e->type()) {
        case QEvent::TouchBegin: {
            fingerStart_ = fingerZuletzt_ = p;
            einFinger_ = true;
            gehalten_ = false;
            // A double tap needs the previous tap within the system's double-click interval and at
            // most 2 × Ruhegrenze (at least 16 pixels) away. The clock is invalidated so a third
            // tap is not a double tap again.
            const bool doppelt =
                tippUhr_.isValid() &&
                tippUhr_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
                std::hypot(p.x() - tippOrt_.x(), p.y() - tippOrt_.y()) < 2 * Ruhegrenze();
            tippUhr_.invalidate();
            MausSenden(QEvent::MouseButtonPress, p);
            if (doppelt) MausSenden(QEvent::MouseButtonDblClick, p);
            halten_.start();
            break;
        }
        case QEvent::TouchUpdate:
            // While the menu opened by a hold is up, the finger's moves are not sent.
            if (!einFinger_ || gehalten_) break;
            // Moving beyond the limit only cancels the hold; smaller moves are still sent as mouse
            // moves.
            if (std::hypot(p.x() - fingerStart_.x(), p.y() - fingerStart_.y()) > Ruhegrenze()) halten_.stop();
            if (p != fingerZuletzt_) {
                fingerZuletzt_ = p;
                MausSenden(QEvent::MouseMove, p);
            }
            break;
        case QEvent::TouchEnd:
            halten_.stop();
            if (einFinger_ && !gehalten_) {
                MausSenden(QEvent::MouseButtonRelease, p);
                // Only a tap that stayed within the limit can begin a double tap; a drag cannot.
                if (std::hypot(p.x() - fingerStart_.x(), p.y() - fingerStart_.y()) <= Ruhegrenze()) {
                    tippUhr_.start();
                    tippOrt_ = p;
                }
            }
            einFinger_ = gehalten_ = false;
            break;
        default:
            break;
    }
    return true;
}
