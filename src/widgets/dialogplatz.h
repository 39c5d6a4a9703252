#pragma once
// Dialogs on small screens: every dialog is wide enough for the title the window manager draws
// (its caption, " — " and the program's name, beside the frame's buttons), and no dialog or
// window is larger than the screen or lies outside it.

#include <QObject>

class QWidget;

class TDialogPlatz : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The least width of `fenster` that shows its whole title in the frame.
    static int Titelbreite(const QWidget& fenster);
    // Widens a dialog for its title and pulls a window into the available area of its screen.
    static void Einpassen(QWidget& fenster);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
};

// Watches every window of the program from now on.
void DialogeEinpassen();
