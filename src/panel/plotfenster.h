#pragma once
// What the control panel may ask of the main window: redraw, switch a mode, step to the next
// function, ask for the ranges, and the graph and timer it shares. The main window implements
// it, so the panel's pages never see the main window's class.

#include <functional>

class QAction;
class QTimer;
class QWidget;
class TGraphikBox;
class TTerme;

class TPlotFenster {
public:
    explicit TPlotFenster(TTerme& dokument) : Dok(dokument) {}
    virtual ~TPlotFenster() = default;
    TPlotFenster(const TPlotFenster&) = delete;
    TPlotFenster& operator=(const TPlotFenster&) = delete;

    TTerme& Dok;
    TGraphikBox* GB = nullptr;  // the graph, client area
    QTimer* Timer = nullptr;    // the animation timer
    QAction* MSpur = nullptr;   // "Spur" and "Schar" menu items, checked with the panel's boxes
    QAction* MSchar = nullptr;
    // The animation mode: 0 "Rauf", 1 "Runter", 2 "Rauf und runter" going up, 3 the same going down.
    int Timertag = 0;

    // The senders of the mode switch; the check boxes of the control panel pass their state.
    enum class TModus {
        Spur,
        Verfolge,
        Schar,
        Schwarz,
        Normale,
        Tangente,
        Kruemmung,
        Derive,
        Normieren,
        Logy,
        Logx
    };

    // The one redraw every command ends with; `neu` rebuilds the picture.
    virtual void Zeichnen(bool neu) = 0;
    virtual void ModeExecute(TModus sender, bool haken = false) = 0;
    // The next function becomes the current one.
    virtual void fupExecute() = 0;
    // The dialog of the ranges.
    virtual void GrenzendefExecute() = 0;
    // The window itself, to raise it or read its place.
    virtual QWidget* Fenster() = 0;
    // A long calculation: runs `arbeit` off the window thread while the window answers and the
    // user may stop it (TLangeArbeit); false when it was stopped. `arbeit` must not touch a
    // widget: what it has to show goes through Nachher. Without a window it runs in place.
    virtual bool LangeArbeit(const std::function<void()>& arbeit) {
        arbeit();
        return true;
    }
    // From a long calculation: `f` runs on the window thread when it is over; elsewhere at once.
    virtual void Nachher(std::function<void()> f) { f(); }
};
