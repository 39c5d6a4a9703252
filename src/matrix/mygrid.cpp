/*
 * Binds the plain text form of gittertext to a QTableView. ZugriffAuf wraps the view's model as a
 * TGitterZugriff over all its cells, counted from 0. AuswahlRechteck turns the selection into one
 * rectangle, and the copy and paste functions hand both to the gittertext overloads of the same
 * name. Reads and writes use the model's EditRole, so the model decides what a cell holds.
 */
#include "matrix/mygrid.h"

#include <algorithm>

#include <QItemSelectionModel>
#include <QTableView>

namespace {

// The accessor keeps the model pointer, so it is only valid while that model lives; here it is
// used within a single call.
TGitterZugriff ZugriffAuf(QTableView* grid) {
    QAbstractItemModel* modell = grid->model();
    TGitterZugriff z;
    z.ersteSpalte = 0;
    z.ersteZeile = 0;
    z.letzteSpalte = modell->columnCount() - 1;
    z.letzteZeile = modell->rowCount() - 1;
    z.lesen = [modell](int spalte, int zeile) {
        return modell->data(modell->index(zeile, spalte), Qt::EditRole).toString().toStdString();
    };
    z.schreiben = [modell](int spalte, int zeile, const std::string& text) {
        modell->setData(modell->index(zeile, spalte), QString::fromStdString(text), Qt::EditRole);
    };
    return z;
}

}  // namespace

TGridRect AuswahlRechteck(const QTableView* grid) {
    const QModelIndexList zellen =
        grid->selectionModel() ? grid->selectionModel()->selectedIndexes() : QModelIndexList();
    if (zellen.isEmpty()) {
        const QModelIndex aktuell = grid->currentIndex();
        // With no current cell, row and column are -1 and become 0.
        const int s = std::max(0, aktuell.column());
        const int z = std::max(0, aktuell.row());
        return TGridRect{s, z, s, z};
    }
    // A selection need not be one block, and the bounding box covers every selected cell: B2 and
    // D5 alone give Left 1, Top 1, Right 3, Bottom 4.
    TGridRect r{zellen.first().column(), zellen.first().row(), zellen.first().column(), zellen.first().row()};
    for (const QModelIndex& i : zellen) {
        r.Left = std::min(r.Left, i.column());
        r.Right = std::max(r.Right, i.column());
        r.Top = std::min(r.Top, i.row());
        r.Bottom = std::max(r.Bottom, i.row());
    }
    return r;
}

void SetzeAuswahl(QTableView* grid, const TGridRect& rect) {
    QAbstractItemModel* modell = grid->model();
    const QModelIndex oben = modell->index(rect.Top, rect.Left);
    const QModelIndex unten = modell->index(rect.Bottom, rect.Right);
    if (!oben.isValid() || !unten.isValid()) return;
    // NoUpdate moves the current cell without touching the selection, which ClearAndSelect then
    // replaces whole.
    grid->selectionModel()->setCurrentIndex(oben, QItemSelectionModel::NoUpdate);
    grid->selectionModel()->select(QItemSelection(oben, unten), QItemSelectionModel::ClearAndSelect);
}

QString AuswahlZuText(QTableView* grid, bool ausschneiden) {
    // An empty table has no cell to clip a rectangle to, so nothing is read.
    if (!grid->model() || grid->model()->rowCount() == 0 || grid->model()->columnCount() == 0)
        return QString();
    return QString::fromStdString(::AuswahlZuText(ZugriffAuf(grid), AuswahlRechteck(grid), ausschneiden));
}

void TextZuAuswahl(QTableView* grid, const QString& text, const TGridRect& rect) {
    if (!grid->model() || grid->model()->rowCount() == 0 || grid->model()->columnCount() == 0) return;
    const TGridRect neu = ::TextZuAuswahl(ZugriffAuf(grid), text.toStdString(), rect);
    SetzeAuswahl(grid, neu);
}
