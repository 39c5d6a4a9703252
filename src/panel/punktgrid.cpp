/*
 * Runs the point grid on top of TZeilenGrid: a delegate whose editors keep coordinates free of
 * blanks and commas, a pen column drawn by hand, row moves by dragging the number, and a popup
 * menu of clipboard, label-option and pen commands. Changes go into TPunktModell with 1-based grid
 * rows and end with zeichnen(true), so the main window rebuilds the picture. Pen changes also
 * repaint the viewport to refresh the sample.
 */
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

#include "dokument/punktmodell.h"
#include "dokument/steuerungsmodell.h"
#include "panel/gridbasis.h"
#include "view/terme.h"

namespace {

// Coordinates take no blanks and "," as decimal comma: the editor of an x or y cell turns ","
// into "." and swallows blanks as they are typed.
class TPunktDelegate : public TZellenDelegate {
public:
    using TZellenDelegate::TZellenDelegate;

    // Marks the editors of every column up to y with the property "koordinate", which eventFilter
    // reads to tell coordinate editors from label editors.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = TZellenDelegate::createEditor(parent, option, index);
        if (editor != nullptr) editor->setProperty("koordinate", index.column() <= TPunktModell::SpalteY);
        return editor;
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        // Only key presses in a marked line edit are changed: a blank is swallowed and a comma
        // goes in as a point, so typing "1,5" gives "1.5". Every other event goes on to the base
        // filter.
        auto* zeile = qobject_cast<QLineEdit*>(objekt);
        if (zeile != nullptr && ereignis->type() == QEvent::KeyPress &&
            zeile->property("koordinate").toBool()) {
            const QString t = static_cast<QKeyEvent*>(ereignis)->text();
            if (t == QStringLiteral(" ")) return true;
            if (t == QStringLiteral(",")) {
                zeile->insert(QStringLiteral("."));
                return true;
            }
        }
        return TZellenDelegate::eventFilter(objekt, ereignis);
    }
};

// An Extras entry: the caption shown, the option appended to the labels, and its default argument
// (empty when the option takes none).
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

TPunktGrid::TPunktGrid(TPunktModell& modell, QWidget* parent)
    : TZeilenGrid(new TPunktDelegate, parent), modell_(modell) {
    setModel(&modell_);
    // At least 40 wide, wider when "Fehler" needs more room in the current font.
    setColumnWidth(TPunktModell::SpalteNr, Spaltenbreite(QStringLiteral("Fehler"), 40));
    setColumnWidth(TPunktModell::SpalteX, 70);
    setColumnWidth(TPunktModell::SpalteY, 70);
    setColumnWidth(TPunktModell::SpalteText, 130);
    // Clicks do not open editors through Qt; mouseReleaseEvent opens them with KlickEditieren at
    // the clicked place.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);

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
    static const char* const stile[5] = {"durchgängig", "gestrichelt", "gepunktet", "Punkt-Strich",
                                         "Punkt-Strich-Strich"};
    StiftMenueAnlegen(Popuppunkte, stile);
    // Paste is enabled anew each time the menu opens, from whether the clipboard holds text at
    // that moment.
    connect(Popuppunkte, &QMenu::aboutToShow, this, [this] {
        const QMimeData* daten = QApplication::clipboard()->mimeData();
        Einfuegen->setEnabled(daten != nullptr && daten->hasText());
    });
}

// ---------------------------------------------------------------- drawing

bool TPunktGrid::ZelleZeichnen(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const {
    // Only the pen column is drawn here; a row without a TPunkt gets just the white background.
    if (i.column() != TPunktModell::SpalteStift) return false;
    const QRect r = o.rect;
    p->fillRect(r, Qt::white);
    const TPunkt* punkt = modell_.Punkt(i.row() + 1);
    if (punkt == nullptr) return true;
    StiftZeichnen(p, r, punkt->Mypen);
    return true;
}

// ---------------------------------------------------------------- mouse and keys

void TPunktGrid::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    const QModelIndex i = indexAt(event->position().toPoint());
    // Holds the 1-based row whose number was pressed with the left button, else 0; a press on the
    // number of model row 2 stores 3.
    ziehVon_ = event->button() == Qt::LeftButton && i.isValid() && i.column() == TPunktModell::SpalteNr
                   ? i.row() + 1
                   : 0;
}

void TPunktGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    // The start row is read and cleared before any early return, so a later release can never be
    // taken for a move.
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
    // A left click on an x, y or label cell opens its editor at the clicked point; on the number
    // column it only selects.
    if (event->button() == Qt::LeftButton && i.column() >= TPunktModell::SpalteX) {
        KlickEditieren(i, event->position().toPoint());
    }
}

void TPunktGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex i = indexAt(event->position().toPoint());
    // The row is made current first, so FarbeExecute, which works on AuswahlZeilen, changes this
    // row.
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
        ZeileRunter();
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
            // A comma typed on an x or y cell with no editor open is passed on as a "." key, so
            // the editor that AnyKeyPressed opens starts with a point.
            QKeyEvent punkt(QEvent::KeyPress, Qt::Key_Period, event->modifiers(), QStringLiteral("."));
            QTableView::keyPressEvent(&punkt);
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

// The grid's own copy, cut and paste come before the main window's shortcuts.
bool TPunktGrid::EigeneTaste(const QKeyEvent* k) const {
    return k->matches(QKeySequence::Copy) || k->matches(QKeySequence::Cut) || k->matches(QKeySequence::Paste);
}

void TPunktGrid::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex i = indexAt(event->pos());
    // The mouse release opens the menu for the pen column, so it does not pop up twice.
    if (i.isValid() && i.column() == TPunktModell::SpalteStift) return;  // the release opens it
    // A right click outside the selection moves the current cell there; inside it the selection is
    // kept, so the commands act on it.
    if (i.isValid() && !selectionModel()->isSelected(i)) setCurrentIndex(i);
    Popuppunkte->popup(event->globalPos());
}

// ---------------------------------------------------------------- popup menu

void TPunktGrid::AusschneidenExecute() {
    // The text goes to the clipboard before anything is cleared; then each selected cell is
    // cleared as a one-cell range, or only the current cell when nothing is selected.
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
    // The cursor goes to the row Einfuegen returns, capped at RowCount() - 1: with 20 model rows,
    // a returned 22 becomes 19.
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
    // The dialog starts at the colour of the first selected row, or black when that row has no
    // point; cancelling yields an invalid colour and changes nothing.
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
