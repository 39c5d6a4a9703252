#pragma once
// A drawing surface with the habits the picture code is written against: a current pen
// position (MoveTo/LineTo), rectangles and ellipses that exclude their right and bottom edge,
// opaque text on the brush colour, single pixels, and a mask mode that ANDs the pen colour
// into what is below. It draws through any QPainter (picture image, printer, PDF, SVG).

#include <QColor>
#include <QFont>
#include <QLine>
#include <QList>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QString>

#include "view/terme.h"

#include <vector>

class TLeinwand {
public:
    explicit TLeinwand(QPainter& painter);
    ~TLeinwand();
    TLeinwand(const TLeinwand&) = delete;
    TLeinwand& operator=(const TLeinwand&) = delete;

    // Whoever draws through the painter directly gets it with all collected lines drawn.
    QPainter& painter() {
        Abgeben();
        return p_;
    }

    // Collecting: the lines of consecutive LineTo calls are drawn together where that gives
    // the same pixels (solid opaque pen at most one pixel wide, raster image, no antialiasing,
    // no mask, no transformation). With antialiasing and a wide round pen, each run of joined
    // lines is drawn as one smooth polyline instead (straight into a 32-bit image where it runs
    // from left to right, as a curve sampled per column does). Switching it off draws what was
    // collected.
    void Buendeln(bool an);
    bool Buendeln() const { return buendeln_; }

    // Pen: colour, style and width from a document pen; `zeichnen` is not used.
    void Stift(const TMyPen& pen);
    void Stiftfarbe(const QColor& farbe);
    QColor Stiftfarbe() const { return stift_.color(); }
    const QPen& QStift() const { return stift_; }
    // Mask mode: the pen colour is ANDed with the pixels below (only on image surfaces).
    void Maske(bool an);

    void Pinsel(const QColor& farbe);  // solid brush
    void PinselKlar();                 // no fill
    bool PinselIstKlar() const { return pinselKlar_; }

    void Schrift(const QFont& font);
    const QFont& Schrift() const { return font_; }
    QFont& SchriftAendern() { return font_; }
    void Schriftfarbe(const QColor& farbe) { schriftfarbe_ = farbe; }
    QColor Schriftfarbe() const { return schriftfarbe_; }

    void MoveTo(int x, int y) { pos_ = QPoint(x, y); }
    void LineTo(int x, int y);
    QPoint Position() const { return pos_; }
    // A vertical run from y1 towards y2, the end pixel excluded.
    void SenkrechteOhneEnde(int x, int y1, int y2);
    void Pixel(int x, int y, const QColor& farbe);
    void Rechteck(int l, int t, int r, int b);
    void Ellipse(int l, int t, int r, int b);
    void RundRechteck(int l, int t, int r, int b, int ecke);
    void FuelleRechteck(int l, int t, int r, int b);  // brush only

    int TextHoehe(const QString& text);
    int TextBreite(const QString& text);
    // Writes text with its top-left corner at (x, y), on the brush colour unless the brush is clear.
    void TextAus(int x, int y, const QString& text);

private:
    void StiftAnwenden();
    bool Buendelbar() const;
    bool Glaettbar() const;
    // Draws the collected lines, if any.
    void Abgeben() {
        if (gesammelt_ > 0) LinienZeichnen();
        if (!lauf_.empty()) LaufZeichnen();
        bereit_ = false;
    }
    bool Vorbereiten();
    bool Direkt(QPoint a, QPoint b);
    void LinienZeichnen();
    void LaufZeichnen();

    QPainter& p_;
    QPen stift_;
    QColor pinsel_ = Qt::white;
    bool pinselKlar_ = false;
    bool maske_ = false;
    QFont font_;
    QColor schriftfarbe_ = Qt::black;
    QPoint pos_;
    bool buendeln_ = false;
    // Collected lines by direction (down, up, right, left), see LineTo.
    QList<QLine> linien_[4];
    int gesammelt_ = 0;
    // Set while the painter's state allows collecting (cleared by everything that may change it).
    bool bereit_ = false;
    // The image's pixels, where lines of the simplest shapes are set directly (see Direkt).
    uchar* bits_ = nullptr;
    qsizetype zeilenlaenge_ = 0;
    int bildbreite_ = 0, bildhoehe_ = 0;
    QRgb farbwert_ = 0;
    bool flach_ = false;  // flat line ends
    // Smooth collecting: the run of joined lines so far, in the painter's coordinates.
    bool glatt_ = false;
    std::vector<QPointF> lauf_;
    QPoint laufEnde_;
};
