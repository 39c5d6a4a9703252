#pragma once
// What the panel's grids share: a delegate that hands every keystroke of an edited cell to the
// model at once (the rows are read while the user types), draws the columns its grid paints
// itself, and reports Enter and Ctrl+Tab; and the on/off pictures of the rows.

#include <functional>
#include <utility>

#include <QImage>
#include <QStyledItemDelegate>

class QAbstractItemView;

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
// The first and last grid row of the selection, or the current row twice.
std::pair<int, int> AuswahlGridzeilen(const QAbstractItemView& grid);
