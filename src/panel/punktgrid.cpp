#include "panel/punktgrid.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include "panel/gridbasis.h"
#include "dokument/punktmodell.h"
#include "dokument/steuerungsmodell.h"
#include "view/terme.h"

namespace {

// Coordinates take no blanks and "," as decimal comma: the editor of an x or y cell turns ","
// into "." and swallows blanks as they are typed.
class TPunktDelegate : public TZellenDelegate {
public:
    using TZellenDelegate::TZellenDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = TZellenDelegate::createEditor(parent, option, index);
        if (editor != nullptr) editor->setProperty("koordinate", index.column() <= TPunktModell::SpalteY);
        return editor;
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        auto* zeile = qobject_cast<QLineEdit*>(objekt);
        if (zeile != nullptr && ereignis->type() == QEvent::KeyPress &&
            zeile->property("koordinate").toBool()) {
            const QString t = static_cast<QKeyEvent*>(ereignis)->text();
            if (t == QStringLiteral(" ")) return true;
            if (t == QStringLiteral(",")) {
                zeile->insert(QStringLiteral("."));
                emit commitData(zeile);
                return true;
            }
        }
        return TZellenDelegate::eventFilter(objekt, ereignis);
    }
};

struct TOption {
    const char* beschriftung;
    const char* option;
    const char* argument;
};
constexpr TOption Optionen[] = {
    {"kein Kreuz #k", "#k", ""},         {"Kreis #r=", "#r=", "(2)"}, {"Polarkoordinaten #p", "#p", ""},
    {"Zeichengröße #g=", "#g=", "(10)"}, {"Strecke #s", "#s", ""},    {"verbinde Punktschar #v", "#v", ""},
    {"Rechnen #(2+3)", "#(2+3)", ""},
};

}  // namespace

TPunktGrid::TPunktGrid(TPunktModell& modell, QWidget* parent) : QTableView(parent), modell_(modell) {
    setModel(&modell_);
    delegate_ = new TPunktDelegate(this);
    delegate_->Zeichner = [this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
        return ZelleZeichnen(p, o, i);
    };
    setItemDelegate(delegate_);
    connect(delegate_, &TZellenDelegate::enterGedrueckt, this, [this] { emit zeichnen(true); });
    connect(delegate_, &TZellenDelegate::ctrlTabGedrueckt, this, &TPunktGrid::fokusWeiter);

    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(Zeilenhoehe);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    const auto breiteFuer = [this](const QString& kopf, int klassisch) {
        return std::max(klassisch, horizontalHeader()->fontMetrics().horizontalAdvance(kopf) + 12);
    };
    setColumnWidth(TPunktModell::SpalteNr, breiteFuer(QStringLiteral("Fehler"), 40));
    setColumnWidth(TPunktModell::SpalteX, 70);
    setColumnWidth(TPunktModell::SpalteY, 70);
    setColumnWidth(TPunktModell::SpalteText, 130);
    horizontalHeader()->setStretchLastSection(true);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(false);
    setWordWrap(false);

    Popuppunkte = new QMenu(this);
    Kopieren = Popuppunkte->addAction(QStringLiteral("Kopieren"), this, &TPunktGrid::KopierenExecute);
    Einfuegen = Popuppunkte->addAction(QStringLiteral("Einfügen"), this, &TPunktGrid::PunktEinfClick);
    Ausschneiden =
        Popuppunkte->addAction(QStringLiteral("Ausschneiden"), this, &TPunktGrid::AusschneidenExecute);
    Extras = Popuppunkte->addMenu(QStringLiteral("Extras"));
    for (const TOption& o : Optionen) {
        const QString option = QString::fromUtf8(o.option), argument = QString::fromUtf8(o.argument);
        Extras->addAction(QString::fromUtf8(o.beschriftung), this,
                          [this, option, argument] { Mxpunkte(option, argument); });
    }
    Popuppunkte->addSeparator();
    FarbeAendern = Popuppunkte->addAction(QStringLiteral("&Farbe ändern"), this, &TPunktGrid::FarbeExecute);
    QMenu* breite = Popuppunkte->addMenu(QStringLiteral("Breite"));
    for (int n = 0; n <= 5; ++n)
        Breite[n] = breite->addAction(QString::number(n), this, [this, n] { BreiteExecute(n); });
    QMenu* stil = Popuppunkte->addMenu(QStringLiteral("Stil"));
    const char* stile[5] = {"durchgängig", "gestrichelt", "gepunktet", "Punkt-Strich", "Punkt-Strich-Strich"};
    for (int n = 0; n < 5; ++n)
        Stil[n] = stil->addAction(QString::fromUtf8(stile[n]), this, [this, n] { StilExecute(n); });
    connect(Popuppunkte, &QMenu::aboutToShow, this, [this] {
        const QMimeData* daten = QApplication::clipboard()->mimeData();
        Einfuegen->setEnabled(daten != nullptr && daten->hasText());
    });
}

int TPunktGrid::AktuelleZeile() const {
    return AktuelleGridzeile(*this);
}

void TPunktGrid::Gehezu(int zeile, int spalte) {
    const QModelIndex i = model()->index(zeile - 1, spalte);
    if (i.isValid()) setCurrentIndex(i);
}

std::pair<int, int> TPunktGrid::AuswahlZeilen() const {
    return AuswahlGridzeilen(*this);
}

// ---------------------------------------------------------------- drawing

bool TPunktGrid::ZelleZeichnen(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const {
    if (i.column() != TPunktModell::SpalteStift) return false;
    const QRect r = o.rect;
    p->fillRect(r, Qt::white);
    const TPunkt* punkt = modell_.Punkt(i.row() + 1);
    if (punkt == nullptr) return true;
    const TMyPen& pen = punkt->Mypen;
    p->save();
    p->setClipRect(r);
    p->fillRect(QRect(r.left(), r.top(), r.width(), r.height() / 2), FarbeZuQColor(pen.color));
    p->setPen(StiftZuQPen(pen));
    const int y = r.top() + Zeilenhoehe * 3 / 4;
    p->drawLine(r.left(), y, r.right(), y);
    p->restore();
    return true;
}

// ---------------------------------------------------------------- mouse and keys

void TPunktGrid::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    const QModelIndex i = indexAt(event->position().toPoint());
    ziehVon_ = event->button() == Qt::LeftButton && i.isValid() && i.column() == TPunktModell::SpalteNr
                   ? i.row() + 1
                   : 0;
}

void TPunktGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    const int von = ziehVon_;
    ziehVon_ = 0;
    const QModelIndex i = indexAt(event->position().toPoint());
    if (!i.isValid()) return;
    const int zeile = i.row() + 1;

    // A row dragged by its number to another row: the texts move, the pens stay.
    if (von != 0 && zeile != von && event->button() == Qt::LeftButton) {
        modell_.ZeileVerschieben(von, zeile);
        Gehezu(zeile, TPunktModell::SpalteX);
        emit zeichnen(true);
        return;
    }
    if (i.column() == TPunktModell::SpalteStift) {
        // Any button on the pen sample opens the point menu.
        Popuppunkte->popup(event->globalPosition().toPoint());
        return;
    }
    if (event->button() == Qt::LeftButton && i.column() >= TPunktModell::SpalteX) {
        edit(i);
        if (auto* e = qobject_cast<QLineEdit*>(indexWidget(i))) {
            e->deselect();
            e->setCursorPosition(e->cursorPositionAt(e->mapFrom(viewport(), event->position().toPoint())));
        }
    }
}

void TPunktGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex i = indexAt(event->position().toPoint());
    if (i.isValid() && i.column() == TPunktModell::SpalteStift) {
        setCurrentIndex(i);
        FarbeExecute();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void TPunktGrid::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        KopierenExecute();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        AusschneidenExecute();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        PunktEinfClick();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit zeichnen(true);
        event->accept();
        return;
    }
    const int spalte = currentIndex().isValid() ? currentIndex().column() : TPunktModell::SpalteX;
    // The pen column is never edited.
    if (spalte == TPunktModell::SpalteStift && !event->text().isEmpty() && event->text()[0].isPrint()) {
        event->accept();
        return;
    }
    if (spalte <= TPunktModell::SpalteY) {
        if (event->text() == QStringLiteral(" ")) {
            event->accept();
            return;
        }
        if (event->text() == QStringLiteral(",")) {
            QKeyEvent punkt(QEvent::KeyPress, Qt::Key_Period, event->modifiers(), QStringLiteral("."));
            QTableView::keyPressEvent(&punkt);
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

bool TPunktGrid::event(QEvent* event) {
    if (IstCtrlTab(event)) {
        event->accept();
        if (event->type() == QEvent::KeyPress) emit fokusWeiter();
        return true;
    }
    // The grid's own copy, cut and paste come before the main window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->matches(QKeySequence::Copy) || k->matches(QKeySequence::Cut) ||
            k->matches(QKeySequence::Paste)) {
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

void TPunktGrid::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex i = indexAt(event->pos());
    if (i.isValid() && i.column() == TPunktModell::SpalteStift) return;  // the release opens it
    if (i.isValid() && !selectionModel()->isSelected(i)) setCurrentIndex(i);
    Popuppunkte->popup(event->globalPos());
}

// ---------------------------------------------------------------- popup menu

QString TPunktGrid::AuswahlAlsText() const {
    return ::AuswahlAlsText(*this);
}

void TPunktGrid::KopierenExecute() {
    QApplication::clipboard()->setText(AuswahlAlsText());
}

void TPunktGrid::AusschneidenExecute() {
    QApplication::clipboard()->setText(AuswahlAlsText());
    const QModelIndexList liste = selectionModel()->selectedIndexes();
    if (liste.isEmpty()) {
        const QModelIndex i = currentIndex();
        if (i.isValid()) modell_.Leeren(i.row() + 1, i.row() + 1, i.column(), i.column());
    } else {
        for (const QModelIndex& i : liste) modell_.Leeren(i.row() + 1, i.row() + 1, i.column(), i.column());
    }
    emit zeichnen(true);
}

void TPunktGrid::PunktEinfClick() {
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty()) return;
    const int spalte = currentIndex().isValid() ? currentIndex().column() : TPunktModell::SpalteX;
    const int naechste = modell_.Einfuegen(text, AktuelleZeile(), spalte);
    Gehezu(std::min(naechste, modell_.RowCount() - 1), spalte);
    emit zeichnen(true);
}

void TPunktGrid::Mxpunkte(const QString& option, const QString& argument) {
    const auto [von, bis] = AuswahlZeilen();
    modell_.OptionAnhaengen(von, bis, option, argument);
    emit zeichnen(true);
}

void TPunktGrid::FarbeExecute() {
    const auto [von, bis] = AuswahlZeilen();
    const TPunkt* p = modell_.Punkt(von);
    const QColor alt = p != nullptr ? FarbeZuQColor(p->Mypen.color) : QColor(Qt::black);
    const QColor farbe = QColorDialog::getColor(alt, this, QStringLiteral("Farbe"));
    if (!farbe.isValid()) return;
    modell_.StiftFarbe(von, bis, QColorZuFarbe(farbe));
    viewport()->update();
    emit zeichnen(true);
}

void TPunktGrid::BreiteExecute(int breite) {
    const auto [von, bis] = AuswahlZeilen();
    modell_.StiftBreite(von, bis, breite);
    viewport()->update();
    emit zeichnen(true);
}

void TPunktGrid::StilExecute(int stil) {
    const auto [von, bis] = AuswahlZeilen();
    modell_.StiftStil(von, bis, stil);
    viewport()->update();
    emit zeichnen(true);
}
