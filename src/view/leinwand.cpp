#include "view/leinwand.h"

#include <QFontMetrics>
#include <QPaintEngine>

TLeinwand::TLeinwand(QPainter& painter) : p_(painter) {
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setRenderHint(QPainter::TextAntialiasing, true);
    font_ = p_.font();
    Stift(Standardstift);
}

void TLeinwand::StiftAnwenden() {
    p_.setPen(stift_);
}

void TLeinwand::Stift(const TMyPen& pen) {
    stift_ = StiftZuQPen(pen);
    StiftAnwenden();
}

void TLeinwand::Stiftfarbe(const QColor& farbe) {
    stift_.setColor(farbe);
    StiftAnwenden();
}

void TLeinwand::Maske(bool an) {
    maske_ = an;
    // Raster operations exist only on image surfaces; elsewhere the colour is painted over.
    const bool raster = p_.paintEngine() && p_.paintEngine()->type() == QPaintEngine::Raster;
    p_.setCompositionMode(an && raster ? QPainter::RasterOp_SourceAndDestination
                                       : QPainter::CompositionMode_SourceOver);
}

void TLeinwand::Pinsel(const QColor& farbe) {
    pinsel_ = farbe;
    pinselKlar_ = false;
}

void TLeinwand::PinselKlar() {
    pinselKlar_ = true;
}

void TLeinwand::Schrift(const QFont& font) {
    font_ = font;
    p_.setFont(font_);
}

void TLeinwand::LineTo(int x, int y) {
    p_.setBrush(Qt::NoBrush);
    p_.drawLine(pos_, QPoint(x, y));
    pos_ = QPoint(x, y);
}

void TLeinwand::SenkrechteOhneEnde(int x, int y1, int y2) {
    if (y1 == y2) return;
    p_.drawLine(QPoint(x, y1), QPoint(x, y2 > y1 ? y2 - 1 : y2 + 1));
    pos_ = QPoint(x, y2);
}

void TLeinwand::Pixel(int x, int y, const QColor& farbe) {
    QPen punkt(farbe);
    punkt.setWidth(0);
    p_.setPen(punkt);
    p_.drawPoint(x, y);
    StiftAnwenden();
}

// Rectangles and ellipses cover the pixels from (l, t) to (r - 1, b - 1).
void TLeinwand::Rechteck(int l, int t, int r, int b) {
    p_.setBrush(pinselKlar_ ? QBrush(Qt::NoBrush) : QBrush(pinsel_));
    p_.drawRect(QRect(QPoint(l, t), QPoint(r - 2, b - 2)).normalized());
}

void TLeinwand::Ellipse(int l, int t, int r, int b) {
    p_.setBrush(pinselKlar_ ? QBrush(Qt::NoBrush) : QBrush(pinsel_));
    p_.drawEllipse(QRect(QPoint(l, t), QPoint(r - 2, b - 2)).normalized());
}

void TLeinwand::RundRechteck(int l, int t, int r, int b, int ecke) {
    p_.setBrush(pinselKlar_ ? QBrush(Qt::NoBrush) : QBrush(pinsel_));
    p_.drawRoundedRect(QRect(QPoint(l, t), QPoint(r - 2, b - 2)).normalized(), ecke / 2.0, ecke / 2.0);
}

void TLeinwand::FuelleRechteck(int l, int t, int r, int b) {
    if (pinselKlar_) return;
    p_.fillRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)).normalized(), pinsel_);
}

int TLeinwand::TextHoehe(const QString& text) {
    Q_UNUSED(text);  // one line of text is always one line high
    QFontMetrics m(font_, p_.device());
    return m.height();
}

int TLeinwand::TextBreite(const QString& text) {
    QFontMetrics m(font_, p_.device());
    return m.horizontalAdvance(text);
}

void TLeinwand::TextAus(int x, int y, const QString& text) {
    QFontMetrics m(font_, p_.device());
    p_.setFont(font_);
    if (!pinselKlar_) p_.fillRect(QRect(x, y, m.horizontalAdvance(text), m.height()), pinsel_);
    p_.setPen(schriftfarbe_);
    p_.drawText(QPoint(x, y + m.ascent()), text);
    StiftAnwenden();
}
