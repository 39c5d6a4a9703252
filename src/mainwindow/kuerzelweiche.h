#pragma once
// Alt+letter is taken twice in one window since the panel is docked: "&Datei" in the menu bar
// and "&Drucken" on the panel's tab bar. Qt would alternate between the two; here the keyboard's
// place decides: in the panel the tab is meant, anywhere else the menu.

#include <QObject>

class QMenuBar;
class QTabBar;
class QWidget;

class TKuerzelWeiche : public QObject {
    Q_OBJECT
public:
    // `panel`: the widget whose inside counts as "in the panel".
    TKuerzelWeiche(QMenuBar* menues, QTabBar* reiter, QWidget* panel, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    bool FokusImPanel() const;

    QMenuBar* menues_;
    QTabBar* reiter_;
    QWidget* panel_;
};
