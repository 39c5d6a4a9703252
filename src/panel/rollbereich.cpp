/*
 * Wraps a panel page in a scroll area whose viewport shares the tab's Window colour.
 */
#include "panel/rollbereich.h"

#include <QPalette>
#include <QScrollArea>
#include <QWidget>

QScrollArea* Rollbereich(QWidget* inhalt, QWidget* parent) {
    auto* bereich = new QScrollArea(parent);
    bereich->setFrameShape(QFrame::NoFrame);
    // Resizable, so the page takes the area's full size and scroll bars appear only below its
    // minimum size.
    bereich->setWidgetResizable(true);
    bereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    bereich->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The page keeps the look of the tab it sits on.
    bereich->setBackgroundRole(QPalette::Window);
    bereich->viewport()->setBackgroundRole(QPalette::Window);
    bereich->setWidget(inhalt);
    inhalt->setAutoFillBackground(false);
    return bereich;
}
