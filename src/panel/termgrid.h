#pragma once
// The term grid of the control panel: number, on/off, term, pen sample and "Test" columns over
// the term list model. It shows the rows and turns clicks, keys and menu commands into calls of
// TSteuerungsModell; what the main window must do is sent out as signals.

#include <QTableView>

class QMenu;
class QAction;
class TSteuerungsModell;
class TZellenDelegate;

class TTermGrid : public QTableView {
    Q_OBJECT
public:
    explicit TTermGrid(TSteuerungsModell& modell, QWidget* parent = nullptr);

    static constexpr int Zeilenhoehe = 20;

    // The current grid row (1 ...); 1 when none is current.
    int AktuelleZeile() const;
    // Makes a cell current: grid row (1 ...) and column.
    void Gehezu(int zeile, int spalte);
    // The selected grid rows, top and bottom (the current row when nothing is selected).
    std::pair<int, int> AuswahlZeilen() const;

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
    QAction* FarbeAendern = nullptr;
    QAction* Breite[6] = {};
    QAction* Stil[5] = {};

    // The selection as text, and cutting it (only the term texts are emptied).
    QString AuswahlAlsText() const;
    void KopierenExecute();
    void AusschneidenExecute();
    void AbleitungExecute();
    void EinfuegenExecute(int welcher);  // -1 clipboard, 0..3 the overlays
    // The pen commands on the selected rows; the colour opens a colour dialog.
    void FarbeExecute();
    void BreiteExecute(int breite);
    void StilExecute(int stil);

signals:
    // The main window's redraw; `neu` rebuilds the picture.
    void zeichnen(bool neu);
    // Only the graph's own drawing (the picture is rebuilt when it is marked).
    void grafikZeichnen();
    // The main window's "next traced function".
    void naechsteFunktion();
    // Ctrl+Tab: the focus goes to "ZeichneNeu".
    void fokusWeiter();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool ZelleZeichnen(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void KopfGeklickt(int spalte);
    void MenueVorbereiten();
    void SetEditText();

    TSteuerungsModell& modell_;
    TZellenDelegate* delegate_ = nullptr;
    int ziehVon_ = 0;  // the row whose number was pressed (a row move starts there)
};
