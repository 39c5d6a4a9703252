#include "view/leinwand.h"

#include <QFontMetrics>
#include <QPaintEngine>

#include <cstdlib>

TLeinwand::TLeinwand(QPainter& painter) : p_(painter) {
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setRenderHint(QPainter::TextAntialiasing, true);
    font_ = p_.font();
    Stift(Standardstift);
}

TLeinwand::~TLeinwand() {
    Abgeben();
}

void TLeinwand::Buendeln(bool an) {
    if (!an) Abgeben();
    buendeln_ = an;
}

// Only where lines drawn together set exactly the pixels of the lines drawn one by one: a thin
// solid pen goes through the raster engine's one-pixel stroker either way, and with an opaque
// colour the order of the lines and pixels set twice do not matter.
bool TLeinwand::Buendelbar() const {
    const QPen& pen = p_.pen();
    if (pen.style() != Qt::SolidLine || pen.widthF() > 1 || pen.color().alpha() != 255) return false;
    if (pen.brush().style() != Qt::SolidPattern) return false;
    if (p_.testRenderHint(QPainter::Antialiasing)) return false;
    if (p_.compositionMode() != QPainter::CompositionMode_SourceOver) return false;
    if (!p_.paintEngine() || p_.paintEngine()->type() != QPaintEngine::Raster) return false;
    return p_.deviceTransform().isIdentity();
}

void TLeinwand::LinienZeichnen() {
    p_.setBrush(Qt::NoBrush);
    for (QList<QLine>& l : linien_) {
        if (!l.isEmpty()) p_.drawLines(l);
        l.clear();
    }
    gesammelt_ = 0;
}

void TLeinwand::StiftAnwenden() {
    Abgeben();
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
    Abgeben();
    maske_ = an;
    // Raster operations exist only on image surfaces; elsewhere the colour is painted over.
    const bool raster = p_.paintEngine() && p_.paintEngine()->type() == QPaintEngine::Raster;
    p_.setCompositionMode(an && raster ? QPainter::RasterOp_SourceAndDestination
                                       : QPainter::CompositionMode_SourceOver);
}

void TLeinwand::Pinsel(const QColor& farbe) {
    Abgeben();
    pinsel_ = farbe;
    pinselKlar_ = false;
}

void TLeinwand::PinselKlar() {
    Abgeben();
    pinselKlar_ = true;
}

void TLeinwand::Schrift(const QFont& font) {
    Abgeben();
    font_ = font;
    p_.setFont(font_);
}

void TLeinwand::LineTo(int x, int y) {
    const QPoint ziel(x, y);
    // Everything that could change the painter's state draws the collection first, so the
    // test only has to be made when a collection starts.
    if (buendeln_ && (gesammelt_ > 0 || Buendelbar())) {
        // Within one call the stroker adds a start pixel where a line's direction differs
        // from the one before; lines of one direction drawn together come out as if alone.
        const QLine linie(pos_, ziel);
        const int dx = linie.dx(), dy = linie.dy();
        const int richtung = std::abs(dy) > std::abs(dx) ? (dy > 0 ? 0 : 1) : (dx > 0 ? 2 : 3);
        linien_[richtung].append(linie);
        pos_ = ziel;
        // Bounded, so the lines are drawn while still in the cache.
        if (++gesammelt_ >= 4096) LinienZeichnen();
        return;
    }
    p_.setBrush(Qt::NoBrush);
    p_.drawLine(pos_, ziel);
    pos_ = ziel;
}

void TLeinwand::SenkrechteOhneEnde(int x, int y1, int y2) {
    Abgeben();
    if (y1 == y2) return;
    p_.drawLine(QPoint(x, y1), QPoint(x, y2 > y1 ? y2 - 1 : y2 + 1));
    pos_ = QPoint(x, y2);
}

void TLeinwand::Pixel(int x, int y, const QColor& farbe) {
    Abgeben();
    QPen punkt(farbe);
    punkt.setWidth(0);
    p_.setPen(punkt);
    p_.drawPoint(x, y);
    StiftAnwenden();
}

// Rectangles and ellipses cover the pixels from (l, t) to (r - 1, b - 1).
void TLeinwand::Rechteck(int l, int t, int r, int b) {
    Abgeben();
    p_.setBrush(pinselKlar_ ? QBrush(Qt::NoBrush) : QBrush(pinsel_));
    p_.drawRect(QRect(QPoint(l, t), QPoint(r - 2, b - 2)).normalized());
}

void TLeinwand::Ellipse(int l, int t, int r, int b) {
    Abgeben();
    p_.setBrush(pinselKlar_ ? QBrush(Qt::NoBrush) : QBrush(pinsel_));
    p_.drawEllipse(QRect(QPoint(l, t), QPoint(r - 2, b - 2)).normalized());
}

void TLeinwand::RundRechteck(int l, int t, int r, int b, int ecke) {
    Abgeben();
    p_.setBrush(pinselKlar_ ? QBrush(Qt::NoBrush) : QBrush(pinsel_));
    p_.drawRoundedRect(QRect(QPoint(l, t), QPoint(r - 2, b - 2)).normalized(), ecke / 2.0, ecke / 2.0);
}

void TLeinwand::FuelleRechteck(int l, int t, int r, int b) {
    Abgeben();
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
    Abgeben();
    QFontMetrics m(font_, p_.device());
    p_.setFont(font_);
    if (!pinselKlar_) p_.fillRect(QRect(x, y, m.horizontalAdvance(text), m.height()), pinsel_);
    p_.setPen(schriftfarbe_);
    p_.drawText(QPoint(x, y + m.ascent()), text);
    StiftAnwenden();
}
