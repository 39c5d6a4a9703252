#pragma once
// Double-click opens the on-screen keyboard on a field: on a line edit, or on the cells of a
// grid (including the editor open on a cell). The keyboard itself is reached through a function,
// normally the control panel's tastatur(); on the panel one line wires a field:
//
//     TastaturAnbinden(feld);   // a member of TFormStrg, for any QLineEdit or TRealEdit
//
// elsewhere: TastaturFeld(feld, [strg](const QString& t) { return strg->tastatur(t); });

#include <functional>

#include <QModelIndex>
#include <QString>

class QAbstractItemView;
class QLineEdit;
class QObject;

using TTastaturAufruf = std::function<QString(const QString&)>;

// A double-click on `feld` opens the keyboard on its text; the result replaces the text as if it
// had been typed (textEdited and textChanged follow, and Ctrl+Z takes it back). The hook lives
// as long as the field.
void TastaturFeld(QLineEdit* feld, TTastaturAufruf tastatur);

// A double-click on a cell of `grid` for which `erlaubt` holds opens the keyboard on the cell's
// text; the result is written into the model (setData) and `danach` runs with the cell.
// Double-clicks on other cells keep the grid's own behaviour.
void TastaturGrid(QAbstractItemView* grid, TTastaturAufruf tastatur,
                  std::function<bool(const QModelIndex&)> erlaubt,
                  std::function<void(const QModelIndex&)> danach);
