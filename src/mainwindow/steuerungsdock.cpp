/*
 * Dock for the control panel: closable, movable, floatable, and limited to the left and right
 * areas. Each time it starts floating, AufSchirmHalten is queued through a zero timer, so it runs
 * once control is back in the event loop. Zeigen also calls it for a panel that is already
 * floating. It shrinks the panel to the screen's free area minus the window frame and moves it
 * inside.
 */
#include "mainwindow/steuerungsdock.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

TSteuerungsDock::TSteuerungsDock(QWidget* parent) : QDockWidget(QStringLiteral("Steuerung"), parent) {
    // saveState and restoreState find the dock by this name.
    setObjectName(QStringLiteral("Steuerung"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    // The window manager places a floating panel first; then it is pulled onto the screen.
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool schwebend) {
        if (schwebend) QTimer::singleShot(0, this, &TSteuerungsDock::AufSchirmHalten);
    });
}

void TSteuerungsDock::Zeigen(bool aktivieren) {
    show();
    raise();
    if (isFloating()) {
        AufSchirmHalten();
        if (aktivieren) activateWindow();
    }
}

void TSteuerungsDock::AufSchirmHalten() {
    if (!isFloating()) return;
    const QScreen* schirm = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (schirm == nullptr) return;
    const QRect frei = schirm->availableGeometry();
    // The frame the window manager adds stays inside as well.
    const QRect rahmen = frameGeometry();
    // How far the frame reaches beyond the client rectangle on each side; removing these margins
    // leaves the room the client rectangle may use.
    const QMargins rand(geometry().left() - rahmen.left(), geometry().top() - rahmen.top(),
                        rahmen.right() - geometry().right(), rahmen.bottom() - geometry().bottom());
    const QRect platz = frei.marginsRemoved(rand);
    if (platz.width() <= 0 || platz.height() <= 0) return;
    QRect r = geometry();
    r.setWidth(std::min(r.width(), platz.width()));
    r.setHeight(std::min(r.height(), platz.height()));
    // right() is left + width − 1, so the largest left is platz.right() + 1 − width. Example: free
    // width 1920 and a panel 400 wide give a left edge between 0 and 1520. The width was shrunk
    // first, so this range is never inverted.
    r.moveLeft(std::clamp(r.left(), platz.left(), platz.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), platz.top(), platz.bottom() + 1 - r.height()));
    if (r != geometry()) setGeometry(r);
}
