#pragma once
// The "&Wertetabelle" tab: the value grid and, below it, the fields "Min", "Max", "Schritt" and
// "Stellen". Filled by WerteExecute when "ZeichneNeu" is pressed on this tab.

#include <QWidget>

#include "dokument/wertetabelle.h"

class QMenu;
class QSpinBox;
class QTableView;
class TRealEdit;

class TTabWerte : public QWidget {
    Q_OBJECT
public:
    TTabWerte(TTerme& dokument, TFkt& fkt, TTermModell& terme, QWidget* parent = nullptr);

    TWertetabelle& Tabelle() { return *tabelle_; }

    // Fills the table from the fields; a field that keeps it from being filled turns red.
    void WerteExecute();
    // Copies the selected cells (a single cell as its text, else TAB-separated rows).
    void Kopieren();

    QTableView* Wertgrid = nullptr;
    TRealEdit* Wertmin = nullptr;
    TRealEdit* WertMax = nullptr;
    TRealEdit* Wertschritt = nullptr;
    QSpinBox* Wertstellen = nullptr;
    QMenu* PopupWerte = nullptr;

signals:
    // Enter in a field: the panel's default button.
    void zeichneNeu();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Markieren(TRealEdit* feld, bool falsch);

    TWertetabelle* tabelle_ = nullptr;
};
