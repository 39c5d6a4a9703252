/*
 * Runs the parameter grid. The constructor puts a TZellenDelegate on the parameter model, and its
 * Zeichner hands every cell to ZelleZeichnen, which paints the number and arrow columns itself. A
 * left press records whether it hit the fixed columns and clears the current parameter when it
 * lands on a number. The release then makes that row current or steps a parameter, and emits
 * zeichnen and schieberEinstellen so the main window redraws and moves the slider. Enter redraws
 * and moves down; Ctrl+Tab passes the focus on.
 */
#include "panel/paramgrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "dokument/steuerungsmodell.h"
#include "engine/fkt.h"
#include "panel/gridbasis.h"
#include "view/terme.h"

TParamGrid::TParamGrid(TSteuerungsModell& modell, QWidget* parent) : QTableView(parent), modell_(modell) {
    setModel(&modell_.Parameter);
    delegate_ = new TZellenDelegate(this);
    // The delegate asks this lambda first for each cell; false leaves every column but number and
    // arrows to the normal drawing.
    delegate_->Zeichner = [this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
        return ZelleZeichnen(p, o, i);
    };
    setItemDelegate(delegate_);
    // Enter inside an open editor arrives here instead of in keyPressEvent; both paths rebuild the
    // picture and move to the same column one row down.
    connect(delegate_, &TZellenDelegate::enterGedrueckt, this, [this] {
        emit zeichnen(true);
        ZeileRunter(*this);
    });
    connect(delegate_, &TZellenDelegate::ctrlTabGedrueckt, this, &TParamGrid::fokusWeiter);

    QPalette farben = palette();
    farben.setColor(QPalette::Base, farben.color(QPalette::ToolTipBase));
    setPalette(farben);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(Zeilenhoehe);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(61);
    horizontalHeader()->setHighlightSections(false);
    setColumnWidth(TParameterModell::SpalteNr, 24);
    setColumnWidth(TParameterModell::SpalteRunter, 20);
    setColumnWidth(TParameterModell::SpalteRauf, 20);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(false);
    connect(&modell_.Parameter, &TParameterModell::schieberEinstellen, this, &TParamGrid::schieberEinstellen);
}

bool TParamGrid::ZelleZeichnen(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const {
    // Model rows count from 0, parameters from 1: model row 0 is parameter 1.
    const int zeile = i.row() + 1;
    const QRect r = o.rect;
    QFont fett = o.font;
    fett.setBold(true);
    switch (i.column()) {
        case TParameterModell::SpalteNr: {
            p->fillRect(r, palette().color(QPalette::Button));
            const bool aktuell = zeile == modell_.Fk.Parameter.aktuell;
            QFont f = o.font;
            f.setBold(aktuell);
            p->setFont(f);
            p->setPen(aktuell ? QColor(Qt::blue) : QColor(Qt::black));
            p->drawText(r.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::number(zeile));
            return true;
        }
        case TParameterModell::SpalteRunter:
        case TParameterModell::SpalteRauf: {
            p->fillRect(r, palette().color(QPalette::Button));
            const bool definiert = modell_.Parameter.Definiert(zeile);
            if (definiert) {
                p->setFont(fett);
                p->setPen(Qt::black);
                p->drawText(
                    r, Qt::AlignCenter,
                    i.column() == TParameterModell::SpalteRunter ? QStringLiteral("<") : QStringLiteral(">"));
            } else if (i.column() == TParameterModell::SpalteRunter) {
                const QImage& bild = AnAusBild(false);
                p->drawImage(r.center() - QPoint(bild.width() / 2, bild.height() / 2), bild);
            }
            return true;
        }
        default:
            return false;
    }
}

void TParamGrid::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QModelIndex i = indexAt(event->position().toPoint());
    // A point outside any cell, or the number, "<" or ">" column, counts as fixed. Every left
    // press sets the flag, so it always describes the latest press.
    FesterBereich = !i.isValid() || i.column() <= TParameterModell::SpalteRauf;
    if (i.isValid() && i.column() == TParameterModell::SpalteNr) {
        // Pressing a number first clears the current parameter (0); the release over a cell of
        // that column then makes the released row current.
        modell_.setAktuellerParameter(0);
        viewport()->update();
    }
}

void TParamGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    // A release of any other button only resynchronises the slider.
    if (event->button() != Qt::LeftButton) {
        emit schieberEinstellen();
        return;
    }
    const QModelIndex i = indexAt(event->position().toPoint());
    if (!i.isValid()) return;
    const int zeile = i.row() + 1;
    TParameterBlock& block = modell_.Fk.Parameter;
    switch (i.column()) {
        case TParameterModell::SpalteNr:
            modell_.setAktuellerParameter(zeile);
            viewport()->update();
            // The picture is rebuilt only while the document's ModeSchar is set.
            emit zeichnen(modell_.Dok.ModeSchar);
            emit schieberEinstellen();
            break;
        case TParameterModell::SpalteRunter:
        case TParameterModell::SpalteRauf: {
            const bool rauf = i.column() == TParameterModell::SpalteRauf;
            // The current parameter is stepped through the slider: the signal moves it one
            // position, the model only shows the value, and a redraw without rebuilding follows.
            // Any other parameter is stepped in the model and the picture is rebuilt.
            if (zeile == block.aktuell) {
                emit schieberSchritt(rauf ? 1 : -1);
                modell_.Parameter.WertZeigen(zeile);
                emit zeichnen(false);
            } else {
                modell_.ParameterSchritt(zeile, rauf);
                emit zeichnen(true);
            }
            emit schieberEinstellen();
            break;
        }
        default:
            break;
    }
}

void TParamGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit zeichnen(true);
        ZeileRunter(*this);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// Ctrl+Tab is caught here, before QTableView's own focus handling. Press and release are both
// accepted, but only the press moves the focus, so one keystroke advances it once.
bool TParamGrid::event(QEvent* event) {
    if (IstCtrlTab(event)) {
        event->accept();
        if (event->type() == QEvent::KeyPress) emit fokusWeiter();
        return true;
    }
    return QTableView::event(event);
}
