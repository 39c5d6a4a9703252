#pragma once
// The display switches of the "&Einstellungen" tab. The user's choices are kept between runs
// (QSettings); a document read later still sets what it stores itself.

#include <QWidget>

class QCheckBox;
class TPlotFenster;
class TTerme;

class TTabEinstellungen : public QWidget {
    Q_OBJECT
public:
    TTabEinstellungen(TPlotFenster& plot, TTerme& dokument, QWidget* parent = nullptr);

    QCheckBox* SchwarzBox = nullptr;
    QCheckBox* VerfolgeBox = nullptr;
    QCheckBox* CBPunktverb = nullptr;
    QCheckBox* checkdezimal = nullptr;
    QCheckBox* CBDemo = nullptr;
    QCheckBox* CheckFenster = nullptr;

    // The boxes from the document's modes.
    void TabEinstellungenEnter();
    // The switches that belong to the user and that no document stores (black, points,
    // decimal steps, window position) back into the document after it was reset or read;
    // the follow mode is shown as the document has it.
    void Anwenden();
    void checkdezimalClick();

signals:
    // "Demoschrift": the grids' font height (30 on, 12 off).
    void demoschrift(int hoehe);

private:
    void Merken(const char* schluessel, bool an);

    TPlotFenster& plot_;
    TTerme& dok_;
};
