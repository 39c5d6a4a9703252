/*
 * Adapts a TMatrixGitter to Qt's table model. The grid counts columns and rows from 1 and the
 * model counts rows and columns from 0, so every method shifts by one. Edits reach the grid
 * through setData, and each real cell change, typed or made by an action, comes back through the
 * grid's ZelleGeaendert callback as dataChanged.
 */
#include "matrix/matrixtabelle.h"

#include "matrixalg/matrixgitter.h"

TMatrixTabelle::TMatrixTabelle(TMatrixGitter& gitter, QObject* parent)
    : QAbstractTableModel(parent), gitter_(gitter) {
    // Every change of a cell, by typing or by an action, reaches the view.
    gitter_.ZelleGeaendert = [this](int spalte, int zeile) {
        // Grid cell (spalte 3, zeile 1) maps to model row 0, column 2.
        const QModelIndex i = index(zeile - 1, spalte - 1);
        emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
    };
}

int TMatrixTabelle::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kMatrixZeilen;
}

int TMatrixTabelle::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kMatrixSpalten;
}

QVariant TMatrixTabelle::data(const QModelIndex& index, int role) const {
    // The tip shows a text too long for its narrow column in full.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole))
        return QVariant();
    return QString::fromStdString(gitter_.Zelle(index.column() + 1, index.row() + 1));
}

bool TMatrixTabelle::setData(const QModelIndex& index, const QVariant& wert, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    // True is returned whether or not the text differed; the view hears of a real change only
    // through the callback.
    gitter_.SetzeZelle(index.column() + 1, index.row() + 1, wert.toString().toStdString());
    return true;
}

Qt::ItemFlags TMatrixTabelle::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant TMatrixTabelle::headerData(int abschnitt, Qt::Orientation richtung, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    // Section 0 gives "A" and section 25 gives "Z".
    if (richtung == Qt::Horizontal) return QString(QChar(65 + abschnitt));
    return QString::number(abschnitt + 1);
}
