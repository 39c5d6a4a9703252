#pragma once
// The point grid of the control panel ("&Punkte"): number, x, y, label and pen sample columns
// over the point list model. It shows the rows and turns clicks, keys and menu commands into
// calls of TPunktModell; what the main window must do is sent out as signals.

#include <utility>

#include "panel/gridbasis.h"

class QAction;
class QMenu;
class TPunktModell;

class TPunktGrid : public TZeilenGrid {
    Q_OBJECT
public:
    explicit TPunktGrid(TPunktModell& modell, QWidget* parent = nullptr);

    // The point popup menu and its commands.
    QMenu* Popuppunkte = nullptr;
    QAction* Kopieren = nullptr;
    QAction* Einfuegen = nullptr;
    QAction* Ausschneiden = nullptr;
    QMenu* Extras = nullptr;

    void AusschneidenExecute();
    // Paste from the clipboard at the current cell.
    void PunktEinfClick();
    // Appends an option of the "Extras" menu to the labels of the selected rows.
    void Mxpunkte(const QString& option, const QString& argument);
    void FarbeExecute() override;
    void BreiteExecute(int breite) override;
    void StilExecute(int stil) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool ZelleZeichnen(QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const override;
    bool EigeneTaste(const QKeyEvent* taste) const override;

private:
    TPunktModell& modell_;
    int ziehVon_ = 0;  // the row whose number was pressed (a row move starts there)
};
