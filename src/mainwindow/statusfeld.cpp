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
    // Frame, margins and indent as the label itself counts them for its current text.
    const int rand = QLabel::sizeHint().width() - fontMetrics().horizontalAdvance(this->text());
    return fontMetrics().horizontalAdvance(text) + std::max(rand, 6);
}

QSize TStatusfeld::sizeHint() const {
    return QSize(std::max(Textbreite(text()), Textbreite(muster_)), QLabel::sizeHint().height());
}

QSize TStatusfeld::minimumSizeHint() const {
    // A few characters stay readable however narrow the window gets.
    return QSize(std::min(sizeHint().width(), Textbreite(QStringLiteral("MMM"))),
                 QLabel::minimumSizeHint().height());
}
