#include "mainwindow/statusfeld.h"

#include <algorithm>

#include <QFontMetrics>

TStatusfeld::TStatusfeld(const QString& muster, QWidget* parent) : QLabel(parent), muster_(muster) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

int TStatusfeld::Textbreite(const QString& text) const {
    const QMargins rand = contentsMargins();
    return fontMetrics().horizontalAdvance(text) + rand.left() + rand.right() + 2 * margin() + 6;
}

QSize TStatusfeld::sizeHint() const {
    return QSize(std::max(Textbreite(text()), Textbreite(muster_)), QLabel::sizeHint().height());
}

QSize TStatusfeld::minimumSizeHint() const {
    // A few characters stay readable however narrow the window gets.
    return QSize(std::min(sizeHint().width(), Textbreite(QStringLiteral("MMM"))), QLabel::minimumSizeHint().height());
}
