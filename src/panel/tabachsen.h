#pragma once
// The "A&chsen" tab: the visible range and grid spacing, axis captions and modes, the pens of
// the overlays, the plot font and the background picture. Field changes go straight into the
// document's range without a redraw.

#include <functional>

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class TPlotFenster;
class TRealEdit;
class TTerme;
struct TMyPen;

class TTabAchsen : public QWidget {
    Q_OBJECT
public:
    TTabAchsen(TPlotFenster& plot, TTerme& dokument, QWidget* parent = nullptr);

    // Runs a typed change of a range, an axis spacing or an axis caption as a step of the
    // lesson's history; without it the change is made directly.
    std::function<void(const std::function<void()>&)> Bereichsschritt;

    TRealEdit* XMinEdit = nullptr;
    TRealEdit* XMaxEdit = nullptr;
    TRealEdit* yminEdit = nullptr;
    TRealEdit* yMaxedit = nullptr;
    TRealEdit* xAbstEdit = nullptr;
    TRealEdit* YAbstEdit = nullptr;
    TRealEdit* ReSubx = nullptr;
    TRealEdit* ReSuby = nullptr;
    QLineEdit* EditxText = nullptr;
    QLineEdit* Editytext = nullptr;
    QCheckBox* Checkpi = nullptr;
    QCheckBox* Checknormieren = nullptr;
    QCheckBox* CBlogx = nullptr;
    QCheckBox* cblogy = nullptr;
    QListWidget* ListBox1 = nullptr;  // the overlay pens
    QPushButton* BuFont = nullptr;
    QPushButton* Button7 = nullptr;  // "Hintergrundbild"
    QMenu* PopupStift = nullptr;

    // The six range fields from the document's range.
    void Bereicheinf();
    // Every field and check box from the document.
    void TabBereichEnter();
    // The pen of the overlay at `zeile` of the list (nullptr outside).
    TMyPen* Stift(int zeile);
    // Pen commands on the selected overlay; the graph is redrawn with the new pen. A width of 0
    // switches the overlay off.
    void StiftFarbe(const QColor& farbe);
    void StiftBreite(int breite);
    void StiftStil(int stil);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void FeldUebernehmen(QLineEdit* feld);
    void BereichChange(QLineEdit* feld);
    void Bereichspaar(TRealEdit* minFeld, TRealEdit* maxFeld, TRealEdit* geaendert, long double& min,
                      long double& max);
    void Markieren(QLineEdit* feld, bool falsch);
    void BuFontClick();
    void Button7Click();
    void StiftGeaendert();

    TPlotFenster& plot_;
    TTerme& dok_;
    bool sperre_ = false;
};
