/*
 * Watches shortcut events on the menu bar and the tab bar and settles ambiguous Alt+letter keys by
 * where the keyboard focus is. An ambiguous key that reaches the tab bar while focus is outside
 * the panel opens the visible menu with the same mnemonic instead. One that reaches the menu bar
 * while focus is in the panel selects the first enabled tab with that mnemonic. In every other
 * case the event goes on to Qt unchanged.
 */
#include "mainwindow/kuerzelweiche.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>
#include <QTabBar>

TKuerzelWeiche::TKuerzelWeiche(QMenuBar* menues, QTabBar* reiter, QWidget* panel, QObject* parent)
    : QObject(parent), menues_(menues), reiter_(reiter), panel_(panel) {
    menues_->installEventFilter(this);
    reiter_->installEventFilter(this);
}

bool TKuerzelWeiche::FokusImPanel() const {
    const QWidget* fokus = QApplication::focusWidget();
    return fokus != nullptr && (fokus == panel_ || panel_->isAncestorOf(fokus));
}

bool TKuerzelWeiche::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() != QEvent::Shortcut) return false;
    const auto* kuerzel = static_cast<QShortcutEvent*>(ereignis);
    // A letter used only once is left to Qt.
    if (!kuerzel->isAmbiguous()) return false;
    const QKeySequence taste = kuerzel->key();
    if (objekt == reiter_ && !FokusImPanel()) {
        // The menu of the same letter opens instead of the tab.
        for (QAction* a : menues_->actions())
            if (a->isVisible() && a->menu() != nullptr && QKeySequence::mnemonic(a->text()) == taste) {
                menues_->setActiveAction(a);
                return true;
            }
    } else if (objekt == menues_ && FokusImPanel()) {
        for (int i = 0; i < reiter_->count(); ++i)
            if (reiter_->isTabEnabled(i) && QKeySequence::mnemonic(reiter_->tabText(i)) == taste) {
                reiter_->setCurrentIndex(i);
                return true;
            }
    }
    return false;
}
