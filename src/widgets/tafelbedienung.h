#pragma once
// The graph at an interactive whiteboard, which has no right button and no wheel: strokes drawn
// with the right button held or with a pen are gestures (see gesten.h), and fingers work the
// graph. One finger is the left button (a double tap its double click); touch and hold opens the
// pop-up menu; two fingers move
// the view and, pinched, zoom it about their midpoint.
//
// The window hands every event of the graph to Ereignis first and says through the hooks what
// the recognised input does. A right click that did not move still opens the pop-up menu: the
// menu the system asks for at the press is held back and asked for again at the release.

#include <functional>
#include <vector>

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QTimer>

#include "view/gesten.h"

class QEvent;
class QMouseEvent;
class QTouchEvent;
class QTabletEvent;
class TGraphikBox;

class TTafelbedienung : public QObject {
    Q_OBJECT
public:
    explicit TTafelbedienung(TGraphikBox& box);

    // Looks at an event of the graph before the window does; true when it was used up here.
    bool Ereignis(QEvent* ereignis);

    // A recognised gesture.
    std::function<void(TGeste)> Geste;
    // One zoom step in or out that keeps the world point under the pixel in its place.
    std::function<void(QPoint pixel, bool hinein)> Zoomen;
    // The picture was moved by this many pixels (rightwards and downwards).
    std::function<void(QPoint verschiebung)> Verschieben;
    // Whether a pen stroke may be a gesture just now (not while the left button drags the
    // picture or a slope triangle); unset means always.
    std::function<bool()> StiftgestenErlaubt;

    // Touch and hold opens the pop-up menu after this many milliseconds.
    static constexpr int Haltezeit = 600;
    // A finger that moves farther than this is no longer held still, and a right click that
    // moves less is a click.
    static int Ruhegrenze();

private:
    bool Maus(QMouseEvent* e);
    bool Tablett(QTabletEvent* e);
    bool Beruehrung(QTouchEvent* e);
    void StrichBeginnen(QPointF p);
    void StrichWeiter(QPointF p);
    TGeste StrichBeenden();
    void MausSenden(int typ, QPointF p);
    void MenueOeffnen(QPointF p);
    void GehaltenAbgelaufen();
    void ZweiFingerBeenden();

    TGraphikBox& box_;

    // A stroke of the right button or the pen.
    enum class TStrich { keiner, rechts, stift };
    TStrich strich_ = TStrich::keiner;
    std::vector<QPointF> punkte_;
    // After a pen gesture, the left-button release made from the pen is not the window's.
    bool stiftLoslassenSchlucken_ = false;
    // Set while the pop-up menu is asked for from here (it is not held back then).
    bool eigenesMenue_ = false;

    // Touch: one finger as the left button.
    bool einFinger_ = false;  // a left press was sent for the finger
    bool gehalten_ = false;   // the finger was held: the menu is open, the finger's release is not sent
    bool nurNochLoslassen_ = false;  // two fingers were down: nothing more until all are up
    QPointF fingerStart_, fingerZuletzt_;
    QTimer halten_;
    // The last tap, for a double tap (the left button's double click).
    QElapsedTimer tippUhr_;
    QPointF tippOrt_;
    // Touch: two fingers.
    bool zweiFinger_ = false;
    double abstandBasis_ = 0;
    QPointF mitteBasis_;   // where the midpoint was when the picture last changed
    QPoint verschiebung_;  // shown, not yet applied
};
