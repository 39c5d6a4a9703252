#pragma once
// What the panel's grids share: a delegate that hands an edited cell to the model when the edit
// is committed, draws the columns its grid paints
// itself, and reports Enter and Ctrl+Tab; and the on/off pictures of the rows.

#include <functional>
#include <utility>

#include <QImage>
#include <QStyledItemDelegate>
#include <QTableView>

class QAbstractItemView;
class QAction;
class QKeyEvent;
class QMenu;
struct TMyPen;

class TZellenDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws a cell itself and returns true, or leaves it to the normal drawing.
    std::function<bool(QPainter*, const QStyleOptionViewItem&, const QModelIndex&)> Zeichner;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

signals:
    void enterGedrueckt();
    void ctrlTabGedrueckt();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
};

// The pictures of a row that is drawn ("an") or not ("aus").
const QImage& AnAusBild(bool an);
// True for Ctrl+Tab (Qt reports Ctrl+Shift+Tab as Backtab).
bool IstCtrlTab(const QEvent* ereignis);
// The selected rectangle of a grid as text (the current cell when nothing is selected), as the
// copy and cut commands put it on the clipboard.
QString AuswahlAlsText(const QAbstractItemView& grid);
// The grid row (1-based, as the document counts rows) of the current cell; 1 when there is none.
int AktuelleGridzeile(const QAbstractItemView& grid);
// Enter in a grid: the same column of the next row becomes current, as in a spreadsheet.
void ZeileRunter(QAbstractItemView& grid);
// The first and last grid row of the selection, or the current row twice.
std::pair<int, int> AuswahlGridzeilen(const QAbstractItemView& grid);

// A grid of the panel whose rows are document rows: the term grid and the point grid. It owns the
// cell delegate, the shared look (fixed rows, no row head, contiguous selection), the current row
// and selection in document rows, the pen sample and the pen commands of the pop-up menu.
class TZeilenGrid : public QTableView {
    Q_OBJECT
public:
    static constexpr int Zeilenhoehe = 20;

    // The current grid row (1 ...); 1 when none is current.
    int AktuelleZeile() const;
    // Makes a cell current: grid row (1 ...) and column.
    void Gehezu(int zeile, int spalte);
    // The same column of the next row becomes current.
    void ZeileRunter();
    // The selected grid rows, top and bottom (the current row when nothing is selected).
    std::pair<int, int> AuswahlZeilen() const;
    // The selection as text, as copying puts it on the clipboard.
    QString AuswahlAlsText() const;
    void KopierenExecute();

    // The pen commands of the pop-up menu, on the selected rows.
    QAction* FarbeAendern = nullptr;
    QAction* Breite[6] = {};
    QAction* Stil[5] = {};
    virtual void FarbeExecute() = 0;
    virtual void BreiteExecute(int breite) = 0;
    virtual void StilExecute(int stil) = 0;

signals:
    // The main window's redraw; `neu` rebuilds the picture.
    void zeichnen(bool neu);
    // Ctrl+Tab: the focus goes on.
    void fokusWeiter();

protected:
    // Takes ownership of `delegate`.
    TZeilenGrid(TZellenDelegate* delegate, QWidget* parent);

    // Draws a cell itself and returns true, or leaves it to the delegate.
    virtual bool ZelleZeichnen(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const = 0;
    // Keys the grid handles itself before the main window's shortcuts see them.
    virtual bool EigeneTaste(const QKeyEvent* taste) const = 0;

    // A narrow column keeps its classic width unless its head needs more in the current font.
    int Spaltenbreite(const QString& kopf, int klassisch) const;
    // "Farbe ändern", "Breite" 0 ... 5 and "Stil" with the given five names, appended to `menue`.
    void StiftMenueAnlegen(QMenu* menue, const char* const (&stile)[5]);
    // The pen sample of a row: the colour in the upper half, a line in the pen below.
    static void StiftZeichnen(QPainter* painter, const QRect& rechteck, const TMyPen& stift);
    // A click edits the cell where it points, as in a text field (keys typed on a cell replace it).
    void KlickEditieren(const QModelIndex& index, const QPoint& punkt);

    bool event(QEvent* event) override;

    TZellenDelegate* delegate_ = nullptr;
};
