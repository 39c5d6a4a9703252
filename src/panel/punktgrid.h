#pragma once
// The point grid of the control panel ("&Punkte"): number, x, y, label and pen sample columns
// over the point list model. It shows the rows and turns clicks, keys and menu commands into
// calls of TPunktModell; what the main window must do is sent out as signals.

#include <utility>

#include <QTableView>

class QAction;
class QMenu;
class TPunktModell;
class TZellenDelegate;

class TPunktGrid : public QTableView {
    Q_OBJECT
public:
    explicit TPunktGrid(TPunktModell& modell, QWidget* parent = nullptr);

    static constexpr int Zeilenhoehe = 20;

    // The current grid row (1 ...); 1 when none is current.
    int AktuelleZeile() const;
    // Makes a cell current: grid row (1 ...) and column.
    void Gehezu(int zeile, int spalte);
    // The selected grid rows, top and bottom (the current row when nothing is selected).
    std::pair<int, int> AuswahlZeilen() const;

    // The point popup menu and its commands.
    QMenu* Popuppunkte = nullptr;
    QAction* Kopieren = nullptr;
    QAction* Einfuegen = nullptr;
    QAction* Ausschneiden = nullptr;
    QMenu* Extras = nullptr;
    QAction* FarbeAendern = nullptr;
    QAction* Breite[6] = {};
    QAction* Stil[5] = {};

    QString AuswahlAlsText() const;
    void KopierenExecute();
    void AusschneidenExecute();
    // Paste from the clipboard at the current cell.
    void PunktEinfClick();
    // Appends an option of the "Extras" menu to the labels of the selected rows.
    void Mxpunkte(const QString& option, const QString& argument);
    void FarbeExecute();
    void BreiteExecute(int breite);
    void StilExecute(int stil);

signals:
    // The main window's redraw; `neu` rebuilds the picture.
    void zeichnen(bool neu);
    // Ctrl+Tab: the focus goes to "ZeichneNeu".
    void fokusWeiter();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool ZelleZeichnen(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    TPunktModell& modell_;
    TZellenDelegate* delegate_ = nullptr;
    int ziehVon_ = 0;  // the row whose number was pressed (a row move starts there)
};
