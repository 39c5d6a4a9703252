#include "widgets/dialogplatz.h"

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {
// Room for the frame's window icon and its buttons (minimise, maximise, close), in pixels at
// 96 dots per inch.
constexpr int Knopfbreite = 130;
}  // namespace

int TDialogPlatz::Titelbreite(const QWidget& fenster) {
    QString titel = fenster.windowTitle();
    titel.remove(QStringLiteral("[*]"));
    // The platform adds the program's name to every caption.
    const QString programm = QGuiApplication::applicationDisplayName();
    if (!programm.isEmpty() && !titel.endsWith(programm))
        titel = titel.isEmpty() ? programm : titel + QStringLiteral(" \u2014 ") + programm;
    // Window managers draw titles in bold; the program's font is a fair measure of their size.
    QFont schrift = QApplication::font();
    schrift.setBold(true);
    const qreal massstab = std::max<qreal>(1.0, fenster.logicalDpiX() / 96.0);
    return QFontMetrics(schrift).horizontalAdvance(titel) + static_cast<int>(Knopfbreite * massstab);
}

void TDialogPlatz::Einpassen(QWidget& fenster) {
    const QScreen* schirm = fenster.screen() != nullptr ? fenster.screen() : QGuiApplication::primaryScreen();
    if (schirm == nullptr) return;
    const QRect frei = schirm->availableGeometry();
    const QRect rahmen = fenster.frameGeometry();
    const QSize rand = rahmen.size() - fenster.size();
    const int hoechstBreite = std::max(1, frei.width() - rand.width());
    const int hoechstHoehe = std::max(1, frei.height() - rand.height());

    QSize groesse = fenster.size();
    if (qobject_cast<QDialog*>(&fenster) != nullptr) {
        const int titel = std::min(Titelbreite(fenster), hoechstBreite);
        if (titel > groesse.width()) {
            if (fenster.minimumWidth() == fenster.maximumWidth()) {
                // A message box fixes its size from its layout at every layout pass: the row of
                // buttons is made wide enough, and the box follows.
                if (auto* knoepfe = fenster.findChild<QDialogButtonBox*>()) {
                    const QMargins rand =
                        fenster.layout() != nullptr ? fenster.layout()->contentsMargins() : QMargins();
                    knoepfe->setMinimumWidth(titel - rand.left() - rand.right());
                }
                fenster.setFixedWidth(titel);
            }
            groesse.setWidth(std::min(titel, fenster.maximumWidth()));
        }
    }
    groesse = groesse.boundedTo(QSize(hoechstBreite, hoechstHoehe));
    if (groesse != fenster.size()) fenster.resize(groesse);

    QRect r = fenster.frameGeometry();
    r.moveLeft(std::clamp(r.left(), frei.left(), std::max(frei.left(), frei.right() + 1 - r.width())));
    r.moveTop(std::clamp(r.top(), frei.top(), std::max(frei.top(), frei.bottom() + 1 - r.height())));
    if (r.topLeft() != fenster.frameGeometry().topLeft()) fenster.move(r.topLeft());
}

bool TDialogPlatz::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() != QEvent::Show || !objekt->isWidgetType()) return false;
    auto* fenster = static_cast<QWidget*>(objekt);
    // The program's main window takes care of itself (it may be maximised); pop-ups and tool
    // tips are the style's.
    if (!fenster->isWindow()) return false;
    if (qobject_cast<QMainWindow*>(fenster) != nullptr && fenster->parentWidget() == nullptr) return false;
    const Qt::WindowType art = fenster->windowType();
    if (art != Qt::Dialog && art != Qt::Window && art != Qt::Sheet) return false;
    // After the dialog's own showEvent, which may set its size.
    QTimer::singleShot(0, fenster, [f = QPointer<QWidget>(fenster)] {
        if (f != nullptr && f->isVisible()) Einpassen(*f);
    });
    return false;
}

void DialogeEinpassen() {
    static TDialogPlatz* waechter = nullptr;
    if (waechter != nullptr || qApp == nullptr) return;
    waechter = new TDialogPlatz(qApp);
    qApp->installEventFilter(waechter);
}
