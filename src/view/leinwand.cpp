#include "view/leinwand.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QTransform>

#include "view/glattlinie.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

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

// A wide round pen with antialiasing on an unclipped 32-bit image, at most scaled: a run of
// joined lines can be drawn as one smooth polyline.
bool TLeinwand::Glaettbar() const {
    const QPen& pen = p_.pen();
    if (pen.style() != Qt::SolidLine || pen.color().alpha() != 255 || pen.brush().style() != Qt::SolidPattern)
        return false;
    if (pen.isCosmetic() || !(pen.widthF() >= 1) || pen.capStyle() != Qt::RoundCap ||
        pen.joinStyle() != Qt::RoundJoin)
        return false;
    if (!p_.testRenderHint(QPainter::Antialiasing) || p_.hasClipping()) return false;
    if (p_.compositionMode() != QPainter::CompositionMode_SourceOver) return false;
    if (!p_.paintEngine() || p_.paintEngine()->type() != QPaintEngine::Raster) return false;
    const QPaintDevice* geraet = p_.device();
    if (geraet == nullptr || geraet->devType() != QInternal::Image) return false;
    const QImage::Format f = static_cast<const QImage*>(geraet)->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32_Premultiplied) return false;
    const QTransform t = p_.deviceTransform();
    return t.type() <= QTransform::TxScale && t.m11() == t.m22() && t.m11() > 0 && t.dx() == 0 && t.dy() == 0;
}

bool TLeinwand::Vorbereiten() {
    bereit_ = Buendelbar();
    bits_ = nullptr;
    glatt_ = false;
    if (!bereit_) {
        bereit_ = glatt_ = Glaettbar();
        return bereit_;
    }
    if (p_.hasClipping()) return bereit_;
    QPaintDevice* geraet = p_.device();
    if (geraet == nullptr || geraet->devType() != QInternal::Image) return bereit_;
    auto* bild = static_cast<QImage*>(geraet);
    const QImage::Format f = bild->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        return bereit_;
    if (bild->devicePixelRatio() != 1.0) return bereit_;
    const Qt::PenCapStyle ende = p_.pen().capStyle();
    if (ende != Qt::FlatCap && ende != Qt::SquareCap) return bereit_;
    flach_ = ende == Qt::FlatCap;
    farbwert_ = 0xFF000000u | p_.pen().color().rgb();
    // The painter made the image its own when it began, so its pixels are not shared; they are
    // written in place as the raster engine writes them.
    bits_ = const_cast<uchar*>(bild->constBits());
    zeilenlaenge_ = bild->bytesPerLine();
    bildbreite_ = bild->width();
    bildhoehe_ = bild->height();
    return bereit_;
}

// The lines a curve sampled per pixel column is made of (horizontal, vertical, diagonal, and
// one column to either side), with both ends inside the image, set the very pixels the
// raster engine's one-pixel stroker sets for them, without its set-up per line. With square
// ends: a steep line one column to the right keeps to its start column up to its last row, one
// to the left leaves it after its first row. Flat ends keep of these the pixels whose main
// coordinate (x, or y for a steep line) lies in [low end, high end); a line of no length is
// its point. Any other line, or cap, is left to the painter; so is a line that crosses the edge.
bool TLeinwand::Direkt(QPoint a, QPoint b) {
    // A line beside the image (a curve far above it, say) sets no pixel of it.
    if ((a.x() < 0 && b.x() < 0) || (a.y() < 0 && b.y() < 0) ||
        (a.x() >= bildbreite_ && b.x() >= bildbreite_) || (a.y() >= bildhoehe_ && b.y() >= bildhoehe_))
        return true;
    if (a.x() < 0 || a.y() < 0 || b.x() < 0 || b.y() < 0 || a.x() >= bildbreite_ || b.x() >= bildbreite_ ||
        a.y() >= bildhoehe_ || b.y() >= bildhoehe_)
        return false;
    const int dx = b.x() - a.x(), dy = b.y() - a.y();
    const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
    const bool steil = std::abs(dy) > std::abs(dx);
    int von = std::numeric_limits<int>::min(), bis = std::numeric_limits<int>::max();
    if (flach_ && (dx != 0 || dy != 0)) {
        von = steil ? std::min(a.y(), b.y()) : std::min(a.x(), b.x());
        bis = (steil ? std::max(a.y(), b.y()) : std::max(a.x(), b.x())) - 1;
    }
    const auto setze = [this, steil, von, bis](int x, int y) {
        const int m = steil ? y : x;
        if (m >= von && m <= bis) reinterpret_cast<QRgb*>(bits_ + y * zeilenlaenge_)[x] = farbwert_;
    };
    if (dy == 0) {
        for (int x = std::min(a.x(), b.x()); x <= std::max(a.x(), b.x()); ++x) setze(x, a.y());
    } else if (dx == 0) {
        for (int y = std::min(a.y(), b.y()); y <= std::max(a.y(), b.y()); ++y) setze(a.x(), y);
    } else if (std::abs(dx) == std::abs(dy)) {
        for (int i = 0; i <= std::abs(dx); ++i) setze(a.x() + i * sx, a.y() + i * sy);
    } else if (dx == 1) {
        for (int y = a.y(); y != b.y(); y += sy) setze(a.x(), y);
        setze(b.x(), b.y());
    } else if (dx == -1) {
        setze(a.x(), a.y());
        for (int y = a.y() + sy;; y += sy) {
            setze(b.x(), y);
            if (y == b.y()) break;
        }
    } else {
        return false;
    }
    return true;
}

void TLeinwand::LinienZeichnen() {
    p_.setBrush(Qt::NoBrush);
    for (QList<QLine>& l : linien_) {
        if (!l.isEmpty()) p_.drawLines(l);
        l.clear();
    }
    gesammelt_ = 0;
}

void TLeinwand::LaufZeichnen() {
    auto* bild = static_cast<QImage*>(p_.device());
    const qreal skala = p_.deviceTransform().m11();
    // The painter's coordinates are logical pixels; the image's are device pixels.
    if (skala != 1)
        for (QPointF& q : lauf_) q *= skala;
    // The image belongs to the painter while it draws: its pixels are written in place.
    if (!GlatterLinienzug(const_cast<uchar*>(bild->constBits()), bild->bytesPerLine(), bild->width(),
                          bild->height(), lauf_.data(), static_cast<qsizetype>(lauf_.size()),
                          p_.pen().widthF() * skala, p_.pen().color().rgb())) {
        if (skala != 1)
            for (QPointF& q : lauf_) q /= skala;
        p_.setBrush(Qt::NoBrush);
        p_.drawPolyline(lauf_.data(), static_cast<int>(lauf_.size()));
    }
    lauf_.clear();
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
    if (buendeln_ && (bereit_ || Vorbereiten())) {
        if (glatt_) {
            if (lauf_.empty() || laufEnde_ != pos_) {
                if (!lauf_.empty()) LaufZeichnen();
                lauf_.emplace_back(pos_);
            }
            lauf_.emplace_back(ziel);
            laufEnde_ = ziel;
            pos_ = ziel;
            return;
        }
        if (bits_ != nullptr) {
            // The few other lines (jumps, lines leaving the image) are drawn as they come.
            if (!Direkt(pos_, ziel)) p_.drawLine(pos_, ziel);
            pos_ = ziel;
            return;
        }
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
