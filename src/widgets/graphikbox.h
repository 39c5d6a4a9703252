#pragma once
// The graph control: the window's renderer (view state, mapping, drawing) with its cached
// picture shown in a widget, and the input of the whiteboard.

#include <vector>

#include <QPoint>
#include <QPointF>
#include <QString>
#include <QWidget>

#include "view/zeichner.h"

class QPrinter;
class TTafelbedienung;

class TGraphikBox : public QWidget, public TZeichner {
    Q_OBJECT
public:
    // Works on the given document and engine; the program passes Terme() and Fkt().
    TGraphikBox(TTerme& dokument, TFkt& fkt, QWidget* parent = nullptr);

    // Board mode for the whiteboard at the back of the room: on the screen, curves are drawn
    // smooth and at least 2 pixels wide, and labels and cross-hair are larger. Pictures for
    // files and printing are drawn as usual.
    bool Tafelmodus = false;

    // Gestures of the pen and the right button, and the fingers (tafelbedienung.h): the window
    // hands it the graph's events first.
    TTafelbedienung& Bedienung() { return *bedienung_; }
    // The stroke of a gesture being drawn, shown on top of the picture.
    std::vector<QPointF> Gestenstrich;

    // The screen road: rebuilds the cached picture when Bneu is set, then repaints the control.
    QString Zeichne();
    // Rebuilds `Schaubild` at the size of the control (the part of Zeichne that draws).
    void Bildaufbauen();
    // The screen's target: the control's size, board mode as set.
    TBildziel Bildschirmziel() const;
    // True scale fits the range to the control's size.
    QSize Ansichtsgroesse() const override { return size(); }

    void Verschiebebild(int x, int y);
    // Prints the picture druckbreite x druckhoehe tenths of a millimetre large, centred 3 mm
    // below the top of the page, with the term list below it. False when no job could be started.
    bool Drucken(QPrinter& drucker, int druckbreite, int druckhoehe) const;
    void Zeichneverschoben(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TTafelbedienung* bedienung_ = nullptr;
    QPoint verschiebung_;
    bool verschoben_ = false;
};
