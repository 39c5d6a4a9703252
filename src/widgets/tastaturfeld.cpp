/*
 * Hooks the on-screen keyboard to a line edit or to a grid's cells through event filters that
 * react to a left double-click. TastaturFeld puts a TFeldFilter on the field, and TastaturGrid
 * puts a TGridFilter on the grid's viewport, which also installs itself on each line edit opened
 * there as a cell editor. Both filters call the keyboard synchronously with the current text. They
 * then check that the widget, and for a grid the cell, still exists, write the result back and use
 * up the double-click. Each filter is a child of its widget and goes with it.
 */
#include "widgets/tastaturfeld.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPointer>

namespace {

bool LinkerDoppelklick(const QEvent* ereignis) {
    return ereignis->type() == QEvent::MouseButtonDblClick &&
           static_cast<const QMouseEvent*>(ereignis)->button() == Qt::LeftButton;
}

class TFeldFilter : public QObject {
public:
    TFeldFilter(QLineEdit* feld, TTastaturAufruf tastatur) : QObject(feld), tastatur_(std::move(tastatur)) {}

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        auto* feld = qobject_cast<QLineEdit*>(objekt);
        // A read-only or disabled field keeps its own double-click behaviour.
        if (feld == nullptr || !LinkerDoppelklick(ereignis) || feld->isReadOnly() || !feld->isEnabled())
            return false;
        const QString alt = feld->text();
        // The keyboard runs its own event loop: the field may be gone when it returns.
        QPointer<QLineEdit> bleibt(feld);
        const QString neu = tastatur_(alt);
        if (bleibt.isNull()) return true;
        // Compared with the text as it is now, not as it was before the keyboard; an unchanged
        // result writes nothing, so no textEdited follows.
        if (neu != feld->text()) {
            feld->selectAll();
            feld->insert(neu);
        }
        return true;
    }

private:
    TTastaturAufruf tastatur_;
};

class TGridFilter : public QObject {
public:
    TGridFilter(QAbstractItemView* grid, TTastaturAufruf tastatur,
                std::function<bool(const QModelIndex&)> erlaubt,
                std::function<void(const QModelIndex&)> danach)
        : QObject(grid),
          grid_(grid),
          flaeche_(grid->viewport()),
          tastatur_(std::move(tastatur)),
          erlaubt_(std::move(erlaubt)),
          danach_(std::move(danach)) {}

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        // Only these two events are looked at: the others also come while the grid is being
        // destroyed.
        if (ereignis->type() != QEvent::ChildPolished && !LinkerDoppelklick(ereignis)) return false;
        QWidget* flaeche = flaeche_;
        // The editors of the cells are children of the viewport; each gets the hook when it
        // is first shown.
        if (objekt == flaeche && ereignis->type() == QEvent::ChildPolished) {
            auto* kind = static_cast<QChildEvent*>(ereignis)->child();
            if (auto* editor = qobject_cast<QLineEdit*>(kind);
                editor != nullptr && !editor->property("tgTastatur").toBool()) {
                editor->setProperty("tgTastatur", true);
                editor->installEventFilter(this);
            }
            return false;
        }
        if (!LinkerDoppelklick(ereignis)) return false;
        QModelIndex zelle;
        if (objekt == flaeche) {
            zelle = grid_->indexAt(static_cast<QMouseEvent*>(ereignis)->position().toPoint());
        } else if (auto* editor = qobject_cast<QLineEdit*>(objekt);
                   editor != nullptr && editor->parent() == flaeche) {
            // An editor is a child of the viewport, so its geometry is in the coordinates indexAt
            // expects.
            zelle = grid_->indexAt(editor->geometry().center());
        }
        // False leaves the double-click to the grid, for example to open its editor.
        if (!zelle.isValid() || grid_->model() == nullptr || (erlaubt_ && !erlaubt_(zelle))) return false;
        return Oeffnen(zelle);
    }

private:
    bool Oeffnen(const QModelIndex& zelle) {
        // A persistent index follows the cell if rows move while the keyboard runs, and becomes
        // invalid if the cell is removed.
        const QPersistentModelIndex bleibt(zelle);
        QPointer<QAbstractItemView> grid(grid_);
        const QString neu = tastatur_(zelle.data(Qt::EditRole).toString());
        if (grid.isNull() || !bleibt.isValid()) return true;
        grid->model()->setData(bleibt, neu, Qt::EditRole);
        if (danach_) danach_(bleibt);
        return true;
    }

    QAbstractItemView* grid_;
    QWidget* flaeche_;  // the grid's viewport, which the filter watches
    TTastaturAufruf tastatur_;
    std::function<bool(const QModelIndex&)> erlaubt_;
    std::function<void(const QModelIndex&)> danach_;
};

}  // namespace

void TastaturFeld(QLineEdit* feld, TTastaturAufruf tastatur) {
    // Nothing is installed for a null field or an empty keyboard function.
    if (feld == nullptr || !tastatur) return;
    feld->installEventFilter(new TFeldFilter(feld, std::move(tastatur)));
}

void TastaturGrid(QAbstractItemView* grid, TTastaturAufruf tastatur,
                  std::function<bool(const QModelIndex&)> erlaubt,
                  std::function<void(const QModelIndex&)> danach) {
    if (grid == nullptr || !tastatur) return;
    grid->viewport()->installEventFilter(
        new TGridFilter(grid, std::move(tastatur), std::move(erlaubt), std::move(danach)));
}
