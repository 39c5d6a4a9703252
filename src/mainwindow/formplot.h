#pragma once
// The main window: the graph as client area, the status bar with its four panels, the
// menus and the tool bar, the keys and the mouse on the graph, and the animation timer.

#include <QMainWindow>
#include <QString>

#include "arith/poly.h"

class QLabel;
class QTimer;
class TFkt;
class TFormStrg;
class TGraphikBox;
class TTerme;

class TFormPlot : public QMainWindow {
    Q_OBJECT
public:
    TFormPlot(TTerme& dokument, TFkt& fkt, QWidget* parent = nullptr);
    ~TFormPlot() override;

    TTerme& Dok;
    TFkt& Fk;
    TGraphikBox* GB = nullptr;  // the graph, client area
    QTimer* Timer = nullptr;    // the animation timer

    // The one redraw every command ends with; `neu` rebuilds the picture.
    void Zeichnen(bool neu);
    // Set once after both windows exist.
    void setSteuerung(TFormStrg* strg);
    TFormStrg* Steuerung() const { return strg_; }

    // Status bar panels 0..3 (panel 0: zoom factors, 1: mode or cross-hair, 2: hint, 3: message).
    void SetzeStatus(int panel, const QString& text);
    QString Status(int panel) const;

private:
    TFormStrg* strg_ = nullptr;
    QLabel* panels_[4] = {};
};
