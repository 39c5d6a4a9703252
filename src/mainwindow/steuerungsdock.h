#pragma once
// "Steuerung" as a dock of the main window: docked at the right by default, floatable and
// docked back by the user. Floating, it is a tool window above the main window and is kept on
// the screen: it never grows beyond it.

#include <QDockWidget>

class TSteuerungsDock : public QDockWidget {
    Q_OBJECT
public:
    explicit TSteuerungsDock(QWidget* parent = nullptr);

    // Shows the panel; a floating one also becomes the active window when `aktivieren` is set.
    void Zeigen(bool aktivieren);
    // Moves and shrinks a floating panel into the available area of its screen.
    void AufSchirmHalten();
};
