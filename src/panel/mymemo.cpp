/*
 * Builds the console's output list and makes its selection draggable as plain text. The
 * constructor picks a fixed-pitch font and allows copy-only dragging. mimeData packs the selected
 * lines in row order, whatever items Qt passes in. A middle-button press starts the same drag
 * directly.
 */
#include "panel/mymemo.h"

#include <algorithm>

#include <QDrag>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMimeData>
#include <QMouseEvent>

TMyMemo::TMyMemo(QWidget* parent) : QListWidget(parent) {
    // Columns of numbers line up only in a fixed-pitch font; some platforms (offscreen) answer
    // the system's fixed font with a proportional one.
    QFont schrift = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Each family is tried in turn until QFontInfo reports fixed pitch. The check comes before
    // each replacement, so a system font that is already fixed is kept, and the last family is
    // kept without a check.
    for (const char* familie : {"Courier New", "Liberation Mono", "DejaVu Sans Mono", "monospace"}) {
        if (QFontInfo(schrift).fixedPitch()) break;
        schrift = QFont(QString::fromLatin1(familie));
        schrift.setStyleHint(QFont::TypeWriter);
        schrift.setFixedPitch(true);
    }
    schrift.setPixelSize(13);
    setFont(schrift);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
}

QString TMyMemo::AusgewaehlterText() const {
    QList<QListWidgetItem*> auswahl = selectedItems();
    // selectedItems has no guaranteed row order; sorting by row puts row 2's line before row 5's,
    // even when row 5 was selected first.
    std::sort(auswahl.begin(), auswahl.end(),
              [this](QListWidgetItem* a, QListWidgetItem* b) { return row(a) < row(b); });
    QStringList zeilen;
    for (const QListWidgetItem* e : auswahl) zeilen << e->text();
    return zeilen.join(QLatin1Char('\n'));
}

QStringList TMyMemo::mimeTypes() const {
    return {QStringLiteral("text/plain")};
}

QMimeData* TMyMemo::mimeData(const QList<QListWidgetItem*>&) const {
    auto* daten = new QMimeData;
    daten->setText(AusgewaehlterText());
    return daten;
}

void TMyMemo::mousePressEvent(QMouseEvent* event) {
    // The middle button drags what is selected without changing the selection.
    if (event->button() == Qt::MiddleButton) {
        if (!selectedItems().isEmpty()) {
            auto* drag = new QDrag(this);
            drag->setMimeData(mimeData(selectedItems()));
            drag->exec(Qt::CopyAction);
        }
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
}
