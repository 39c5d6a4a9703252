#pragma once
// The term grid of the control panel: number, on/off, term, pen sample and "Test" columns over
// the term list model. It shows the rows and turns clicks, keys and menu commands into calls of
// TSteuerungsModell; what the main window must do is sent out as signals.

#include "panel/gridbasis.h"

class QMenu;
class QAction;
class TSteuerungsModell;

class TTermGrid : public TZeilenGrid {
    Q_OBJECT
public:
    explicit TTermGrid(TSteuerungsModell& modell, QWidget* parent = nullptr);

    // True when the last left press was in the number or on/off column or in the header.
    bool FesterBereich = false;

    // The term popup menu and its commands.
    QMenu* PopupTerme = nullptr;
    QAction* Aendern = nullptr;
    QAction* Kopieren = nullptr;
    QAction* Ableitung = nullptr;  // "&Ableitung kopieren"
    QAction* EinfuegenZwischenablage = nullptr;
    QAction* EinfuegenOverlay[4] = {};  // tangent, normal, slope triangle, regression
    QAction* Ausschneiden = nullptr;

    // Cutting the selection (only the term texts are emptied).
    void AusschneidenExecute();
    void AbleitungExecute();
    void EinfuegenExecute(int welcher);  // -1 clipboard, 0..3 the overlays
    // The pen commands on the selected rows; the colour opens a colour dialog.
    void FarbeExecute() override;
    void BreiteExecute(int breite) override;
    void StilExecute(int stil) override;

signals:
    // Only the graph's own drawing (the picture is rebuilt when it is marked).
    void grafikZeichnen();
    // The main window's "next traced function".
    void naechsteFunktion();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool ZelleZeichnen(QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const override;
    bool EigeneTaste(const QKeyEvent* taste) const override;

private:
    void KopfGeklickt(int spalte);
    void MenueVorbereiten();
    void SetEditText();

    TSteuerungsModell& modell_;
    int ziehVon_ = 0;  // the row whose number was pressed (a row move starts there)
};
