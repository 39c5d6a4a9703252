#pragma once
// The parameter grid of the control panel: number, "<", ">", then name, Min, Wert, Max and
// Schritt over the parameter list model. Clicks on the number make a row the current
// parameter; "<" and ">" step a parameter; what the main window must do is sent as signals.

#include <QTableView>

class TSteuerungsModell;
class TZellenDelegate;

class TParamGrid : public QTableView {
    Q_OBJECT
public:
    explicit TParamGrid(TSteuerungsModell& modell, QWidget* parent = nullptr);

    static constexpr int Zeilenhoehe = 20;

    // True when the last left press was in the columns 0 to 2 or in the header.
    bool FesterBereich = false;

signals:
    // The main window's redraw; `neu` rebuilds the picture.
    void zeichnen(bool neu);
    // The slider must follow the current parameter.
    void schieberEinstellen();
    // "<" or ">" on the current parameter: the slider moves one position (-1 or +1).
    void schieberSchritt(int richtung);
    // Ctrl+Tab: the focus goes to "ZeichneNeu".
    void fokusWeiter();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool ZelleZeichnen(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    TSteuerungsModell& modell_;
    TZellenDelegate* delegate_ = nullptr;
};
