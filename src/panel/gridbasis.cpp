/*
 * Provides the shared machinery for the panel's row grids: a cell delegate, helpers that work on
 * any item view, the on/off images, and TZeilenGrid, a QTableView over document rows. TZeilenGrid
 * makes the delegate its child and hands it its own cell painter through Zeichner. When the
 * delegate reports Enter, the grid emits zeichnen(true) and then moves down a row. Ctrl+Tab ends
 * in fokusWeiter, whether it is pressed in an open editor or on the view itself. Row numbers
 * passed across these helpers are 1-based, while model indexes stay 0-based.
 */
#include "panel/gridbasis.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>

#include "dokument/steuerungsmodell.h"
#include "view/terme.h"

QWidget* TZellenDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    // The cell's text reaches the model only when the edit is committed (Enter, Tab, leaving the
    // cell); Escape gives the cell back its old text.
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void TZellenDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // Reading a row repaints it; an editor already showing the text keeps its cursor.
    if (auto* zeile = qobject_cast<QLineEdit*>(editor)) {
        const QString text = index.data(Qt::EditRole).toString();
        if (zeile->text() != text) zeile->setText(text);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TZellenDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // Zeichner returns true when it has painted the cell itself; otherwise, or when no Zeichner is
    // set, the standard painting runs.
    if (Zeichner && Zeichner(painter, option, index)) return;
    QStyledItemDelegate::paint(painter, option, index);
}

bool TZellenDelegate::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::KeyPress) {
        // Ctrl+Tab is consumed here, so the open editor never receives it.
        if (IstCtrlTab(ereignis)) {
            emit ctrlTabGedrueckt();
            return true;
        }
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        auto* editor = qobject_cast<QWidget*>(objekt);
        if ((taste == Qt::Key_Return || taste == Qt::Key_Enter) && editor != nullptr) {
            // The editor closes with its text taken, at once (Qt would take it only after the key
            // was handled); then the picture is drawn and the cursor goes down a row.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            // The signal comes after commit and close, so the grid's handler redraws from the
            // committed model text while no editor is open.
            emit enterGedrueckt();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(objekt, ereignis);
}

namespace {
// Draws a 14×14 transparent image: "on" is a filled green circle with a white check stroke, "off"
// is a grey outlined circle.
QImage Bild(bool an) {
    QImage bild(14, 14, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    if (an) {
        p.setPen(QPen(QColor(0, 110, 0), 1));
        p.setBrush(QColor(40, 170, 40));
        p.drawEllipse(QRectF(1.5, 1.5, 11, 11));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(4, 7), QPointF(6, 10));
        p.drawLine(QPointF(6, 10), QPointF(10, 4));
    } else {
        p.setPen(QPen(QColor(120, 120, 120), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(1.5, 1.5, 11, 11));
    }
    return bild;
}
}  // namespace

// Both images are built once, on the first call; the returned references stay valid for the rest
// of the run.
const QImage& AnAusBild(bool an) {
    static const QImage anBild = Bild(true);
    static const QImage ausBild = Bild(false);
    return an ? anBild : ausBild;
}

// ShortcutOverride also matches, so a view can claim Ctrl+Tab before a shortcut takes it and then
// receive it as a key press.
bool IstCtrlTab(const QEvent* ereignis) {
    if (ereignis->type() != QEvent::KeyPress && ereignis->type() != QEvent::ShortcutOverride) return false;
    const auto* k = static_cast<const QKeyEvent*>(ereignis);
    return k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ControlModifier);
}

// With no selection, the current cell alone is used. Otherwise the bounding rectangle of the
// selected cells is used: cells (2,1) and (4,3) give rows 2–4 and columns 1–3.
QString AuswahlAlsText(const QAbstractItemView& grid) {
    const QModelIndexList liste = grid.selectionModel()->selectedIndexes();
    if (liste.isEmpty()) {
        const QModelIndex i = grid.currentIndex();
        if (!i.isValid()) return QString();
        return TSteuerungsModell::AuswahlText(*grid.model(), i.row(), i.column(), i.row(), i.column());
    }
    int z1 = liste.first().row(), z2 = z1, s1 = liste.first().column(), s2 = s1;
    for (const QModelIndex& i : liste) {
        z1 = std::min(z1, i.row());
        z2 = std::max(z2, i.row());
        s1 = std::min(s1, i.column());
        s2 = std::max(s2, i.column());
    }
    return TSteuerungsModell::AuswahlText(*grid.model(), z1, s1, z2, s2);
}

int AktuelleGridzeile(const QAbstractItemView& grid) {
    const QModelIndex i = grid.currentIndex();
    // Returns 1 when there is no current cell. Model row 0 becomes row 1.
    return i.isValid() ? i.row() + 1 : 1;
}

std::pair<int, int> AuswahlGridzeilen(const QAbstractItemView& grid) {
    const QModelIndexList liste = grid.selectionModel()->selectedIndexes();
    // Returns the 1-based first and last rows. A selection over model rows 3 to 5 gives {4, 6};
    // with no selection, the current row is returned twice.
    if (liste.isEmpty()) return {AktuelleGridzeile(grid), AktuelleGridzeile(grid)};
    int oben = liste.first().row(), unten = oben;
    for (const QModelIndex& i : liste) {
        oben = std::min(oben, i.row());
        unten = std::max(unten, i.row());
    }
    return {oben + 1, unten + 1};
}

// ---------------------------------------------------------------- grids of document rows

TZeilenGrid::TZeilenGrid(TZellenDelegate* delegate, QWidget* parent)
    : QTableView(parent), delegate_(delegate) {
    // As a child of the grid, the delegate is deleted together with it.
    delegate_->setParent(this);
    delegate_->Zeichner = [this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
        return ZelleZeichnen(p, o, i);
    };
    setItemDelegate(delegate_);
    connect(delegate_, &TZellenDelegate::enterGedrueckt, this, [this] {
        emit zeichnen(true);
        ZeileRunter();
    });
    connect(delegate_, &TZellenDelegate::ctrlTabGedrueckt, this, &TZeilenGrid::fokusWeiter);

    verticalHeader()->hide();
    // The fixed row height Zeilenhoehe is also what StiftZeichnen uses to place its line.
    verticalHeader()->setDefaultSectionSize(Zeilenhoehe);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // With Tab navigation off, Tab leaves the grid instead of moving from cell to cell.
    setTabKeyNavigation(false);
    setWordWrap(false);
}

int TZeilenGrid::AktuelleZeile() const {
    return AktuelleGridzeile(*this);
}

void TZeilenGrid::Gehezu(int zeile, int spalte) {
    // `zeile` is 1-based. A row or column outside the model leaves the current cell unchanged.
    const QModelIndex i = model()->index(zeile - 1, spalte);
    if (i.isValid()) setCurrentIndex(i);
}

void ZeileRunter(QAbstractItemView& grid) {
    const QModelIndex i = grid.currentIndex();
    if (!i.isValid()) return;
    const QModelIndex unten = grid.model()->index(i.row() + 1, i.column());
    // In the last row nothing moves; the column is kept.
    if (unten.isValid()) grid.setCurrentIndex(unten);
}

void TZeilenGrid::ZeileRunter() {
    ::ZeileRunter(*this);
}

std::pair<int, int> TZeilenGrid::AuswahlZeilen() const {
    return AuswahlGridzeilen(*this);
}

QString TZeilenGrid::AuswahlAlsText() const {
    return ::AuswahlAlsText(*this);
}

void TZeilenGrid::KopierenExecute() {
    QApplication::clipboard()->setText(AuswahlAlsText());
}

int TZeilenGrid::Spaltenbreite(const QString& kopf, int klassisch) const {
    // The width is at least `klassisch`, or the header text plus 12 px, whichever is larger. A 50
    // px header with `klassisch` 40 gives 62.
    return std::max(klassisch, horizontalHeader()->fontMetrics().horizontalAdvance(kopf) + 12);
}

void TZeilenGrid::StiftMenueAnlegen(QMenu* menue, const char* const (&stile)[5]) {
    FarbeAendern = menue->addAction(QStringLiteral("&Farbe ändern"), this, [this] { FarbeExecute(); });
    QMenu* breite = menue->addMenu(QStringLiteral("Breite"));
    // Six width entries, 0 through 5, are created, so Breite needs six slots; Stil gets one entry
    // for each of the five names.
    for (int n = 0; n <= 5; ++n)
        Breite[n] = breite->addAction(QString::number(n), this, [this, n] { BreiteExecute(n); });
    QMenu* stil = menue->addMenu(QStringLiteral("Stil"));
    for (int n = 0; n < 5; ++n)
        Stil[n] = stil->addAction(QString::fromUtf8(stile[n]), this, [this, n] { StilExecute(n); });
}

void TZeilenGrid::StiftZeichnen(QPainter* p, const QRect& r, const TMyPen& stift) {
    p->save();
    p->setClipRect(r);
    // The upper half of the cell shows the pen's colour, and the pen itself is drawn as a line
    // below it. The clip keeps both inside `r`, and save/restore returns the painter to its
    // previous state.
    p->fillRect(QRect(r.left(), r.top(), r.width(), r.height() / 2), FarbeZuQColor(stift.color));
    p->setPen(StiftZuQPen(stift));
    // With a Zeilenhoehe of 20, the line lies at top + 15.
    const int y = r.top() + Zeilenhoehe * 3 / 4;
    p->drawLine(r.left(), y, r.right(), y);
    p->restore();
}

void TZeilenGrid::KlickEditieren(const QModelIndex& i, const QPoint& punkt) {
    edit(i);
    // If the editor is a line edit, its preselected text is cleared and the cursor is placed at
    // the clicked character, after mapping the point from viewport coordinates into the editor's
    // coordinates.
    if (auto* e = qobject_cast<QLineEdit*>(indexWidget(i))) {
        e->deselect();
        e->setCursorPosition(e->cursorPositionAt(e->mapFrom(viewport(), punkt)));
    }
}

bool TZeilenGrid::event(QEvent* event) {
    if (IstCtrlTab(event)) {
        event->accept();
        // Only the KeyPress emits fokusWeiter; the accepted ShortcutOverride just claims the keys.
        // This way one press moves the focus once.
        if (event->type() == QEvent::KeyPress) emit fokusWeiter();
        return true;
    }
    // Keys that EigeneTaste claims are taken away from shortcuts, so they reach the grid's own key
    // handling.
    if (event->type() == QEvent::ShortcutOverride && EigeneTaste(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}
