// The control panel as a dock of the main window: showing and hiding it, the keyboard's way
// between graph and panel (F6, "Terme"), and the window's place at start.
#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "mainwindow/formplot.h"
#include "mainwindow/kuerzelweiche.h"
#include "mainwindow/steuerungsdock.h"
#include "panel/formstrg.h"
#include "view/terme.h"
#include "widgets/graphikbox.h"

namespace {
// Below this the window starts maximised: the graph needs all the room beside the panel.
constexpr int KleinBreite = 1280;
constexpr int KleinHoehe = 800;
}  // namespace

void TFormPlot::SteuerungAndocken() {
    if (dock_ != nullptr) return;
    dock_ = new TSteuerungsDock(this);
    addDockWidget(Qt::RightDockWidgetArea, dock_);
    dock_->setWidget(strg_);
    // The "Terme" button follows the panel, however it was closed (its close box too).
    connect(dock_->toggleViewAction(), &QAction::toggled, AcTerme, &QAction::setChecked);
    AcTerme->setChecked(!dock_->isHidden());
    if (strg_->Seiten != nullptr) new TKuerzelWeiche(menuBar(), strg_->Seiten->tabBar(), dock_, this);
}

void TFormPlot::SteuerungZeigen(bool aktivieren) {
    if (dock_ == nullptr) return;
    dock_->Zeigen(aktivieren);
    AcTerme->setChecked(true);
}

void TFormPlot::SteuerungVerbergen() {
    if (dock_ != nullptr) dock_->hide();
    AcTerme->setChecked(false);
    // The keys go back to the graph.
    if (isActiveWindow() || QApplication::activeWindow() == nullptr) GB->setFocus(Qt::OtherFocusReason);
}

bool TFormPlot::SteuerungSichtbar() const {
    return dock_ != nullptr && !dock_->isHidden();
}

bool TFormPlot::FokusInSteuerung() const {
    const QWidget* fokus = QApplication::focusWidget();
    return dock_ != nullptr && fokus != nullptr && (fokus == dock_ || dock_->isAncestorOf(fokus));
}

void TFormPlot::AcTermeExecute() {
    if (!strg_) return;
    if (SteuerungSichtbar()) {
        SteuerungVerbergen();
        return;
    }
    SteuerungZeigen(true);
    strg_->TermeFokussieren(false);
}

void TFormPlot::SteuerungClick(const QString& seite) {
    if (!strg_) return;
    const QString name = QString(seite).remove(QLatin1Char('&'));
    if (name == QStringLiteral("Steuerung aus")) {
        SteuerungVerbergen();
        return;
    }
    SteuerungZeigen(true);
    if (name == QStringLiteral("Terme"))
        strg_->TermeFokussieren();
    else
        strg_->ZeigeSeite(name);
}

void TFormPlot::ActionFokusExecute() {
    // F6 goes back and forth: from the graph into the term list, from the panel to the graph.
    if (FokusInSteuerung()) {
        raise();
        activateWindow();
        GB->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    if (!strg_) return;
    SteuerungZeigen(true);
    strg_->TermeFokussieren();
}

int TFormPlot::SteuerungStartbreite(int fensterbreite) const {
    if (!strg_) return 0;
    // Wide enough for the term list and the parameter grid; the tab captions get a third of the
    // window at most (the rest stay behind the tab bar's arrows), and the graph keeps more than half.
    const int wunsch = strg_->StartBreite(std::max(1, fensterbreite * 2 / 3));
    const int hoechstens =
        std::max(fensterbreite * 45 / 100, dock_ != nullptr ? dock_->minimumSizeHint().width() : 0);
    return std::min(wunsch, hoechstens);
}

void TFormPlot::FensterEinrichten(const QByteArray& geometrie, const QByteArray& zustand, bool maximiert) {
    const bool wiederhergestellt = !geometrie.isEmpty() && restoreGeometry(geometrie);
    if (wiederhergestellt && !zustand.isEmpty()) restoreState(zustand);
    const QScreen* schirm = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const QRect frei = schirm != nullptr ? schirm->availableGeometry() : QRect(0, 0, 1024, 768);
    bool gross = maximiert;
    if (!wiederhergestellt) {
        // The first start: most of the screen, centred; a small screen is given whole.
        if (frei.width() < KleinBreite || frei.height() < KleinHoehe) {
            gross = true;
        } else {
            // The window manager's frame is not known before the window is shown: leave room for it.
            const QSize groesse(frei.width() * 9 / 10, frei.height() * 9 / 10 - 40);
            resize(groesse);
            move(frei.left() + (frei.width() - groesse.width()) / 2,
                 frei.top() + (frei.height() - groesse.height() - 40) / 2);
        }
    }
    if (gross)
        showMaximized();
    else
        show();
    // The panel is there at every start, however the last session ended.
    SteuerungZeigen();
    if (!wiederhergestellt && dock_ != nullptr && !dock_->isFloating()) {
        const int breite = SteuerungStartbreite(gross ? frei.width() : width());
        resizeDocks({dock_}, {breite}, Qt::Horizontal);
    }
    GB->setFocus(Qt::OtherFocusReason);
}
