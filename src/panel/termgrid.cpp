/*
 * Shows the model's term rows in a table and turns mouse, key and menu actions into calls on
 * TSteuerungsModell. ZelleZeichnen paints the number, on/off and pen columns itself and leaves the
 * other columns to the default painting. A press on a row number starts a drag, which
 * mouseReleaseEvent completes as a row move. Other clicks re-read the row and then trace it,
 * toggle it or open the popup menu. Changes are announced through grafikZeichnen, zeichnen and
 * naechsteFunktion, so the graph is redrawn.
 */
#include "panel/termgrid.h"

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

#include "dokument/steuerungsmodell.h"
#include "panel/gridbasis.h"
#include "view/terme.h"

TTermGrid::TTermGrid(TSteuerungsModell& modell, QWidget* parent)
    : TZeilenGrid(new TZellenDelegate, parent), modell_(modell) {
    setModel(&modell_.Terme);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TTermGrid::KopfGeklickt);
    setColumnWidth(0, Spaltenbreite(QStringLiteral("Nr."), 30));
    setColumnWidth(1, Spaltenbreite(QStringLiteral("an/aus"), 42));
    setColumnWidth(2, 170);
    setColumnWidth(3, 36);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                    QAbstractItemView::EditKeyPressed);

    PopupTerme = new QMenu(this);
    Aendern = PopupTerme->addAction(QStringLiteral("Ändern"));  // the panel opens its keyboard
    Kopieren = PopupTerme->addAction(QStringLiteral("&Kopieren"), this, &TTermGrid::KopierenExecute);
    Ableitung =
        PopupTerme->addAction(QStringLiteral("&Ableitung kopieren"), this, &TTermGrid::AbleitungExecute);
    Ableitung->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    QMenu* einfuegen = PopupTerme->addMenu(QStringLiteral("&Einfügen"));
    EinfuegenZwischenablage =
        einfuegen->addAction(QStringLiteral("Zwischenablage"), this, [this] { EinfuegenExecute(-1); });
    const char* overlays[4] = {"Tangente", "Normale", "Steigungsdreieck", "Regression"};
    for (int i = 0; i < 4; ++i)
        EinfuegenOverlay[i] =
            einfuegen->addAction(QString::fromUtf8(overlays[i]), this, [this, i] { EinfuegenExecute(i); });
    Ausschneiden =
        PopupTerme->addAction(QStringLiteral("Ausschneiden"), this, &TTermGrid::AusschneidenExecute);
    Ausschneiden->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    PopupTerme->addSeparator();
    static const char* const stile[5] = {"durchgängig", "gestrichelt / Kreuz", "gepunktet / Kreis",
                                         "Punkt-Strich / Quadrat", "Punkt-Strich-Strich"};
    StiftMenueAnlegen(PopupTerme, stile);
    // The paste entries are enabled anew each time the menu opens.
    connect(PopupTerme, &QMenu::aboutToShow, this, &TTermGrid::MenueVorbereiten);
}

// ---------------------------------------------------------------- drawing

bool TTermGrid::ZelleZeichnen(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const {
    // Rows are 1-based in the model and the document. Returning true means the cell is fully
    // painted; false leaves it to the default painting, as for the term column.
    const int zeile = i.row() + 1;
    const TTerme& dok = modell_.Dok;
    const QRect r = o.rect;
    switch (i.column()) {
        case TTermModell::SpalteNr: {
            p->fillRect(r, palette().color(QPalette::Button));
            QFont f = o.font;
            // The row being traced is shown in bold blue.
            const bool verfolgt = dok.ModeSpur && zeile == dok.aktuellfkt;
            f.setBold(verfolgt);
            p->setFont(f);
            p->setPen(verfolgt ? QColor(Qt::blue) : QColor(Qt::black));
            p->drawText(r.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::number(zeile));
            return true;
        }
        case TTermModell::SpalteAnAus: {
            p->fillRect(r, palette().color(QPalette::Button));
            // A code of 10 or more fills the cell red instead of showing the on/off image.
            if (modell_.Code(zeile) >= 10) {
                p->fillRect(r, Qt::red);
            } else {
                const QImage& bild = AnAusBild(modell_.Gezeichnet(zeile));
                p->drawImage(r.center() - QPoint(bild.width() / 2, bild.height() / 2), bild);
            }
            return true;
        }
        case TTermModell::SpalteStift: {
            p->fillRect(r, Qt::white);
            // Empty rows, and rows past the end of the document's term list, get only the white
            // cell; dok.Term is indexed by the 1-based row.
            if (modell_.Terme.Text(zeile).isEmpty()) return true;
            if (static_cast<std::size_t>(zeile) >= dok.Term.size()) return true;
            StiftZeichnen(p, r, dok.Term[static_cast<std::size_t>(zeile)].mypen);
            return true;
        }
        default:
            return false;
    }
}

// ---------------------------------------------------------------- mouse and keys

void TTermGrid::mousePressEvent(QMouseEvent* event) {
    // The base class runs first, so the selection and the current cell are already updated.
    QTableView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QModelIndex i = indexAt(event->position().toPoint());
    // ziehVon_ is cleared on every left press; only a press on a row number sets it, to that row.
    ziehVon_ = 0;
    // FesterBereich is true for the number and on/off columns and for a press outside any cell.
    FesterBereich = !i.isValid() || i.column() <= TTermModell::SpalteAnAus;
    if (!i.isValid()) return;
    if (i.column() == TTermModell::SpalteNr) {
        ziehVon_ = i.row() + 1;
        // The view repaints only when SpurLoesen reports a change.
        if (modell_.SpurLoesen()) viewport()->update();
    }
}

void TTermGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    // The drag origin is taken and cleared before any early return, so a later release never sees
    // a stale drag.
    const int von = ziehVon_;
    ziehVon_ = 0;
    if (event->button() != Qt::LeftButton) return;
    const QModelIndex i = indexAt(event->position().toPoint());
    if (!i.isValid()) return;
    const int zeile = i.row() + 1;
    const int spalte = i.column();

    // A row dragged by its number to another row: the texts move, the pens stay.
    if (von != 0 && zeile != von) {
        modell_.ZeileVerschieben(von, zeile);
        // After the move, the cursor goes to the term cell of the target row.
        Gehezu(zeile, TTermModell::SpalteTerm);
        emit grafikZeichnen();
        viewport()->update();
        return;
    }

    // The click: the row is read again (a vertical line switched off comes back on).
    if (spalte == TTermModell::SpalteTerm) {
        // A click in the term column starts editing at the clicked position.
        KlickEditieren(i, event->position().toPoint());
    }
    modell_.Terme.termneu(zeile);

    if (spalte == TTermModell::SpalteStift) {
        PopupTerme->popup(event->globalPosition().toPoint());
    } else if (spalte == TTermModell::SpalteNr) {
        modell_.SpurWaehlen(zeile);
    } else if (spalte == TTermModell::SpalteAnAus) {
        modell_.AnAusUmschalten(zeile);
        // When the toggled row is the current function, naechsteFunktion is emitted as well.
        if (zeile == modell_.Dok.aktuellfkt) emit naechsteFunktion();
    }
    emit grafikZeichnen();
    viewport()->update();
}

void TTermGrid::KopfGeklickt(int spalte) {
    // Only the on/off header reacts, and it toggles every row at once.
    if (spalte != TTermModell::SpalteAnAus) return;
    modell_.AlleAnAusUmschalten();
    viewport()->update();
    emit naechsteFunktion();
    emit zeichnen(true);
}

void TTermGrid::keyPressEvent(QKeyEvent* event) {
    // The menu's keys act on the grid itself (the menu shows them; the view would otherwise
    // take Ctrl+A as "select all" and copy only the current cell).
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
    if (event->key() == Qt::Key_A && event->modifiers() == Qt::ControlModifier) {
        AbleitungExecute();
        event->accept();
        return;
    }
    // Enter redraws the graph and moves the cursor one row down, in place of the view's own
    // handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit zeichnen(true);
        ZeileRunter();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// The grid's own Ctrl+A, Ctrl+C and Ctrl+X come before the main window's shortcuts.
bool TTermGrid::EigeneTaste(const QKeyEvent* k) const {
    // This must cover the same keys that keyPressEvent catches: Ctrl+A, copy and cut.
    return (k->key() == Qt::Key_A && k->modifiers() == Qt::ControlModifier) ||
           k->matches(QKeySequence::Copy) || k->matches(QKeySequence::Cut);
}

void TTermGrid::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex i = indexAt(event->pos());
    // A right click on an unselected cell makes that cell current, so the menu acts on it; a click
    // inside the selection keeps the selection.
    if (i.isValid() && !selectionModel()->isSelected(i)) setCurrentIndex(i);
    PopupTerme->popup(event->globalPos());
}

// ---------------------------------------------------------------- popup menu

void TTermGrid::MenueVorbereiten() {
    const QMimeData* daten = QApplication::clipboard()->mimeData();
    // Pasting from the clipboard is offered only when the clipboard holds text, and each overlay
    // only when the model has it.
    EinfuegenZwischenablage->setEnabled(daten != nullptr && daten->hasText());
    for (int k = 0; k < 4; ++k) EinfuegenOverlay[k]->setEnabled(modell_.OverlayVorhanden(k));
}

void TTermGrid::AusschneidenExecute() {
    // The selection's text goes to the clipboard before the cells are cleared.
    QApplication::clipboard()->setText(AuswahlAlsText());
    const QModelIndexList liste = selectionModel()->selectedIndexes();
    // Without a selection, only the current cell is cut; with one, each selected cell is cut on
    // its own.
    if (liste.isEmpty()) {
        const QModelIndex i = currentIndex();
        if (i.isValid()) modell_.TermeAusschneiden(i.row() + 1, i.row() + 1, i.column(), i.column());
        return;
    }
    for (const QModelIndex& i : liste)
        modell_.TermeAusschneiden(i.row() + 1, i.row() + 1, i.column(), i.column());
}

void TTermGrid::AbleitungExecute() {
    const QString text = modell_.AbleitungText(AktuelleZeile());
    // An empty derivative text leaves the clipboard as it was.
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

// After pasting, the current cell counts as edited: a term cell is read again.
void TTermGrid::SetEditText() {
    const QModelIndex i = currentIndex();
    if (i.isValid() && i.column() == TTermModell::SpalteTerm) modell_.Terme.termneu(i.row() + 1);
    emit modell_.bildNeu();
}

void TTermGrid::EinfuegenExecute(int welcher) {
    const int zeile = AktuelleZeile();
    const int spalte = currentIndex().isValid() ? currentIndex().column() : TTermModell::SpalteTerm;
    if (welcher < 0) {
        const QString text = QApplication::clipboard()->text();
        if (text.isEmpty()) return;
        // Einfuegen returns the row after the pasted text; the cursor goes there, capped at
        // RowCount() - 1, and stays in the same column.
        const int naechste = modell_.Einfuegen(text, zeile);
        Gehezu(std::min(naechste, modell_.Terme.RowCount() - 1), spalte);
    } else {
        // The row is read at once, so the document follows the text whatever cell is current.
        modell_.Terme.termneu2(modell_.Overlayterm(welcher), zeile);
    }
    // Both paths finish by re-reading the current term cell and requesting a new picture.
    SetEditText();
}

void TTermGrid::FarbeExecute() {
    const auto [von, bis] = AuswahlZeilen();
    const std::size_t z = static_cast<std::size_t>(von);
    // The dialog starts with the pen colour of the first selected row, or with black if that row
    // has no term entry.
    const QColor alt =
        z < modell_.Dok.Term.size() ? FarbeZuQColor(modell_.Dok.Term[z].mypen.color) : Qt::black;
    const QColor farbe = QColorDialog::getColor(alt, this, QStringLiteral("Farbe"));
    // A cancelled dialog returns an invalid colour and changes nothing.
    if (!farbe.isValid()) return;
    // The new colour goes to every row from von to bis.
    modell_.StiftFarbe(von, bis, QColorZuFarbe(farbe));
    viewport()->update();
    // The graph shows the new pen at once.
    emit zeichnen(true);
}

void TTermGrid::BreiteExecute(int breite) {
    const auto [von, bis] = AuswahlZeilen();
    modell_.StiftBreite(von, bis, breite);
    viewport()->update();
    // The graph shows the new pen at once.
    emit zeichnen(true);
}

void TTermGrid::StilExecute(int stil) {
    const auto [von, bis] = AuswahlZeilen();
    modell_.StiftStil(von, bis, stil);
    viewport()->update();
    // The graph shows the new pen at once.
    emit zeichnen(true);
}
