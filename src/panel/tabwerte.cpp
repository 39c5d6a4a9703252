/*
 * Lays out the value-table tab: a table view over a TWertetabelle model, with the range fields
 * beneath it. Enter in any range field emits zeichneNeu. The owner then calls WerteExecute, which
 * passes the field texts to the model and marks the field the model rejects. Copying, by the menu
 * or by the platform copy key, reads the selection in on-screen order and puts tab-separated text
 * on the clipboard.
 */
#include "panel/tabwerte.h"

#include <climits>

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include "panel/realedit.h"

TTabWerte::TTabWerte(TTerme& dokument, TFkt& fkt, TTermModell& terme, QWidget* parent) : QWidget(parent) {
    // The model is parented to the tab, so Qt deletes it together with the tab.
    tabelle_ = new TWertetabelle(dokument, fkt, terme, this);

    Wertgrid = new QTableView(this);
    Wertgrid->setObjectName(QStringLiteral("Wertgrid"));
    Wertgrid->setModel(tabelle_);
    Wertgrid->verticalHeader()->setDefaultSectionSize(18);
    Wertgrid->verticalHeader()->setMinimumSectionSize(12);
    // Rows and columns can be moved by dragging their fixed cells.
    Wertgrid->verticalHeader()->setSectionsMovable(true);
    Wertgrid->horizontalHeader()->setSectionsMovable(true);
    // The headers are kept only a few pixels thin; they serve as the handles for dragging rows and
    // columns.
    Wertgrid->horizontalHeader()->setFixedHeight(8);
    Wertgrid->verticalHeader()->setFixedWidth(10);
    Wertgrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // AnyKeyPressed lets typing start editing a cell directly.
    Wertgrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    Wertgrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter catches the copy key before the view handles it; see eventFilter.
    Wertgrid->installEventFilter(this);
    Wertgrid->setAccessibleName(QStringLiteral("Wertetabelle"));
    Wertgrid->setAccessibleDescription(QStringLiteral("x in der ersten Spalte, dann ein Wert je Termzeile"));

    PopupWerte = new QMenu(this);
    PopupWerte->addAction(QStringLiteral("Kopieren"), this, &TTabWerte::Kopieren);
    connect(Wertgrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupWerte->popup(Wertgrid->viewport()->mapToGlobal(p)); });

    auto neuesFeld = [this](const char* name, const char* text) {
        auto* feld = new TRealEdit(this);
        feld->setObjectName(QString::fromUtf8(name));
        feld->setText(QString::fromUtf8(text));
        connect(feld, &QLineEdit::returnPressed, this, &TTabWerte::zeichneNeu);
        // Editing a field clears its red mark at once; WerteExecute sets the mark again if the
        // value is still rejected.
        connect(feld, &QLineEdit::textEdited, this, [this, feld] { Markieren(feld, false); });
        return feld;
    };
    Wertmin = neuesFeld("Wertmin", "-5");
    WertMax = neuesFeld("WertMax", "10");
    Wertschritt = neuesFeld("Wertschritt", "1");
    Wertstellen = new QSpinBox(this);
    Wertstellen->setObjectName(QStringLiteral("Wertstellen"));
    // The number of output digits runs from 1 to 30 and starts at 4.
    Wertstellen->setRange(1, 30);
    Wertstellen->setValue(4);
    Wertstellen->setToolTip(QStringLiteral("Stellenanzahl der Ausgabe"));
    Wertstellen->setAccessibleName(QStringLiteral("Stellen"));
    Wertstellen->setAccessibleDescription(QStringLiteral("Stellenanzahl der Ausgabe"));
    Wertmin->setAccessibleName(QStringLiteral("x von"));
    WertMax->setAccessibleName(QStringLiteral("x bis"));
    Wertschritt->setAccessibleName(QStringLiteral("Schrittweite"));

    auto* felder = new QGridLayout;
    felder->addWidget(new QLabel(QStringLiteral("Min"), this), 0, 0);
    felder->addWidget(new QLabel(QStringLiteral("Max"), this), 0, 1);
    felder->addWidget(new QLabel(QStringLiteral("Schritt"), this), 0, 2);
    felder->addWidget(new QLabel(QStringLiteral("Stellen"), this), 0, 3);
    felder->addWidget(Wertmin, 1, 0);
    felder->addWidget(WertMax, 1, 1);
    felder->addWidget(Wertschritt, 1, 2);
    felder->addWidget(Wertstellen, 1, 3);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(2, 2, 2, 2);
    spalte->addWidget(Wertgrid, 1);
    spalte->addLayout(felder);
}

void TTabWerte::Markieren(TRealEdit* feld, bool falsch) {
    QPalette farben = feld->palette();
    // When falsch is set, the text turns red and the flag is stored as a dynamic property;
    // otherwise the tab's own text colour comes back.
    farben.setColor(QPalette::Text, falsch ? QColor(Qt::red) : palette().color(QPalette::Text));
    feld->setPalette(farben);
    feld->setProperty("falsch", falsch);
}

void TTabWerte::WerteExecute() {
    // All marks are cleared first, so only the field behind the current failure stays red.
    for (TRealEdit* f : {Wertmin, WertMax, Wertschritt}) Markieren(f, false);
    using F = TWertetabelle::TFuellung;
    switch (
        tabelle_->WerteExecute(Wertmin->text(), WertMax->text(), Wertschritt->text(), Wertstellen->value())) {
        case F::Gefuellt:
            break;
        case F::MinFalsch:
            Markieren(Wertmin, true);
            break;
        case F::MaxFalsch:
            Markieren(WertMax, true);
            break;
        case F::SchrittFalsch:
        // Too many rows are marked on the step field, like an invalid step.
        case F::ZuVieleZeilen:
            Markieren(Wertschritt, true);
            break;
    }
}

void TTabWerte::Kopieren() {
    const QModelIndexList auswahl = Wertgrid->selectionModel()->selectedIndexes();
    if (auswahl.isEmpty()) return;
    // Rows and columns are copied in the order the user sees them, also after dragging.
    QHeaderView* zeilen = Wertgrid->verticalHeader();
    QHeaderView* spalten = Wertgrid->horizontalHeader();
    // The bounds are visual positions, so dragged rows and columns count where they appear on
    // screen.
    int links = INT_MAX, oben = INT_MAX, rechts = -1, unten = -1;
    for (const QModelIndex& i : auswahl) {
        links = std::min(links, spalten->visualIndex(i.column()));
        rechts = std::max(rechts, spalten->visualIndex(i.column()));
        oben = std::min(oben, zeilen->visualIndex(i.row()));
        unten = std::max(unten, zeilen->visualIndex(i.row()));
    }
    QString text;
    // A single cell is copied as its bare text, without a line end.
    if (links == rechts && oben == unten) {
        // logicalIndex maps a visual position back to the model; Zelle takes a 1-based column and
        // row.
        text = tabelle_->Zelle(spalten->logicalIndex(links) + 1, zeilen->logicalIndex(oben) + 1);
    } else {
        // Cells are separated by tabs and each row ends in CR LF, so two rows of two cells give
        // "a\tb\r\nc\td\r\n".
        for (int r = oben; r <= unten; ++r) {
            for (int c = links; c <= rechts; ++c) {
                if (c > links) text += QLatin1Char('\t');
                text += tabelle_->Zelle(spalten->logicalIndex(c) + 1, zeilen->logicalIndex(r) + 1);
            }
            text += QStringLiteral("\r\n");
        }
    }
    QApplication::clipboard()->setText(text);
}

bool TTabWerte::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == Wertgrid && ereignis->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(ereignis)->matches(QKeySequence::Copy)) {
            Kopieren();
            // Returning true keeps the view from handling the copy key itself.
            return true;
        }
    }
    return QWidget::eventFilter(objekt, ereignis);
}
