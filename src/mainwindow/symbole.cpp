/*
 * Draws each TSymbol as vector shapes in a 32 by 32 unit box, and a QIconEngine scales that box
 * onto whatever rectangle Qt asks to fill. Pixmaps come from the same path: a transparent pixmap
 * of the requested size is painted through paint(). Symbol() wraps the engine in a QIcon. For the
 * four symbols that Themenname maps to a name, it returns the desktop theme's icon when the theme
 * has one, with the drawn icon as its fallback. The drawing helpers get every stroked pen from
 * Stift, and each case of Zeichne sets its own pen and brush.
 */
#include "mainwindow/symbole.h"

#include <array>
#include <cmath>

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor Tinte(0x2b, 0x3a, 0x4a);
const QColor Blau(0x1f, 0x6f, 0xc5);
const QColor Rot(0xd0, 0x3a, 0x2f);
const QColor Gruen(0x2e, 0x8b, 0x3a);
const QColor Orange(0xe0, 0x8a, 0x1e);

// Round caps and joins give every stroke rounded ends and corners. All pens in this file come from
// here, except the plain Tinte pen used for text.
QPen Stift(const QColor& farbe, qreal breite) {
    QPen pen(farbe, breite);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A parabola-like arc through the box, used by the trace pictures.
QPainterPath Kurve(qreal dy = 0) {
    // Quadratic Bézier from (4, 8+dy) to (28, 8+dy) with its control point at (16, 40+dy). Its
    // lowest point, at t = 0.5, is y = 0.25·8 + 0.5·40 + 0.25·8 = 24+dy at x = 16. With dy = 0 it
    // touches the horizontal line that Achsen draws at y = 24.
    QPainterPath p;
    p.moveTo(4, 8 + dy);
    p.quadTo(16, 40 + dy, 28, 8 + dy);
    return p;
}

// Drawn before the curve of the Spur picture, so the curve lies on top of the axes. The horizontal
// axis runs at y = 24 and the vertical one at x = 8.
void Achsen(QPainter& p) {
    p.setPen(Stift(QColor(0x9a, 0xa5, 0xb1), 1.5));
    p.drawLine(QPointF(3, 24), QPointF(29, 24));
    p.drawLine(QPointF(8, 29), QPointF(8, 3));
}

// Filled lens of radius 9 around (13,13) with a wider handle. The handle starts at (20,20), about
// 9.9 units from the centre, so it begins just outside the rim. The horizontal bar is always
// drawn, and `plus` adds the vertical bar.
void Lupe(QPainter& p, bool plus) {
    p.setPen(Stift(Tinte, 2.6));
    p.setBrush(QColor(0xe8, 0xf1, 0xfb));
    p.drawEllipse(QPointF(13, 13), 9, 9);
    p.setPen(Stift(Tinte, 4.2));
    p.drawLine(QPointF(20, 20), QPointF(28, 28));
    p.setPen(Stift(Blau, 2.6));
    p.drawLine(QPointF(8.5, 13), QPointF(17.5, 13));
    if (plus) p.drawLine(QPointF(13, 8.5), QPointF(13, 17.5));
}

void Pfeil(QPainter& p, bool unten) {
    p.setPen(Stift(Blau, 2.2));
    p.setBrush(Qt::NoBrush);
    // Two copies of the arc: one shifted 4 units up and one shifted 6 units down.
    p.drawPath(Kurve(-4));
    p.setPen(Stift(Rot, 2.2));
    p.drawPath(Kurve(6));
    p.setPen(Stift(Tinte, 2.6));
    // The arrow runs at x = 26 from a to b, and both head strokes leave b back toward a. Trace for
    // unten: a = 6, b = 26, s = -5, so the shaft is 6→26 and the head lines go to (22,21) and
    // (30,21), pointing downward in screen coordinates. Otherwise the same arrow points up.
    const qreal a = unten ? 6 : 26, b = unten ? 26 : 6, s = unten ? -5 : 5;
    p.drawLine(QPointF(26, a), QPointF(26, b));
    p.drawLine(QPointF(26, b), QPointF(22, b + s));
    p.drawLine(QPointF(26, b), QPointF(30, b + s));
}

void Zeichne(QPainter& p, TSymbol s) {
    // Reset first so that the fill of an earlier picture does not carry into cases that set only a
    // pen.
    p.setBrush(Qt::NoBrush);
    switch (s) {
        case TSymbol::Terme: {
            p.setPen(Stift(Tinte, 1.8));
            p.setBrush(Qt::white);
            p.drawRoundedRect(QRectF(4, 4, 24, 24), 3, 3);
            // The band is inset by 0.9, half of the 1.8 frame pen. It therefore starts at the
            // inner edge of the stroke, and its width is 24 − 1.8 = 22.2.
            p.fillRect(QRectF(4.9, 4.9, 22.2, 5), QColor(0xc9, 0xdc, 0xf2));
            const QColor farben[3] = {QColor(0x80, 0, 0), Blau, Rot};
            for (int i = 0; i < 3; ++i) {
                p.setPen(Stift(farben[i], 2.2));
                // Three rows at y = 14, 19 and 24. The middle row (i = 1) ends at x = 20 instead
                // of 24.
                p.drawLine(QPointF(8, 14 + 5 * i), QPointF(24 - 4 * (i % 2), 14 + 5 * i));
            }
            break;
        }
        case TSymbol::Vergroessern:
            Lupe(p, true);
            break;
        case TSymbol::Verkleinern:
            Lupe(p, false);
            break;
        case TSymbol::Zentrieren:
            p.setPen(Stift(Tinte, 2));
            // Circle of radius 9 spans 7..25. Each of the four ticks runs from near the box edge
            // to 1 unit inside the circle, for example 2..10 on the top.
            p.drawEllipse(QPointF(16, 16), 9, 9);
            p.drawLine(QPointF(16, 2), QPointF(16, 10));
            p.drawLine(QPointF(16, 22), QPointF(16, 30));
            p.drawLine(QPointF(2, 16), QPointF(10, 16));
            p.drawLine(QPointF(22, 16), QPointF(30, 16));
            p.setPen(Qt::NoPen);
            p.setBrush(Rot);
            p.drawEllipse(QPointF(16, 16), 2.6, 2.6);
            break;
        case TSymbol::Standard: {
            p.setPen(Stift(Tinte, 2));
            p.drawLine(QPointF(3, 16), QPointF(29, 16));
            p.drawLine(QPointF(16, 29), QPointF(16, 3));
            // Arrowheads at the right end and at the top end of the two axes.
            p.drawLine(QPointF(29, 16), QPointF(25, 13));
            p.drawLine(QPointF(29, 16), QPointF(25, 19));
            p.drawLine(QPointF(16, 3), QPointF(13, 7));
            p.drawLine(QPointF(16, 3), QPointF(19, 7));
            p.setPen(Stift(Tinte, 1.5));
            // Tick positions lie symmetrically around 16 (±5 and ±9), on both axes at once.
            for (int i : {7, 11, 21, 25}) {
                p.drawLine(QPointF(i, 14.5), QPointF(i, 17.5));
                p.drawLine(QPointF(14.5, i), QPointF(17.5, i));
            }
            break;
        }
        case TSymbol::Spur:
            Achsen(p);
            p.setPen(Stift(Blau, 2.4));
            p.drawPath(Kurve());
            p.setPen(Stift(Rot, 2));
            p.drawRect(QRectF(7, 11, 7, 7));
            break;
        case TSymbol::FunktionUnten:
            Pfeil(p, true);
            break;
        case TSymbol::FunktionOben:
            Pfeil(p, false);
            break;
        case TSymbol::Tangente:
            p.setPen(Stift(Blau, 2.4));
            p.drawPath(Kurve());
            p.setPen(Stift(Rot, 2.2));
            p.drawLine(QPointF(3, 30), QPointF(29, 4));
            break;
        case TSymbol::Steigungsdreieck:
            p.setPen(Stift(Blau, 2.4));
            p.drawLine(QPointF(3, 29), QPointF(29, 5));
            p.setPen(Stift(Rot, 2.0));
            p.drawLine(QPointF(8, 24), QPointF(24, 24));
            p.drawLine(QPointF(24, 24), QPointF(24, 9));
            break;
        case TSymbol::Normale:
            p.setPen(Stift(Blau, 2.4));
            p.drawPath(Kurve());
            p.setPen(Stift(Gruen, 2.2));
            p.drawLine(QPointF(16, 24), QPointF(16, 3));
            p.setPen(Stift(Tinte, 1.4));
            p.drawLine(QPointF(10, 24), QPointF(22, 24));
            // Small box in the corner where the vertical line at x = 16 meets the short base line
            // at y = 24.
            p.drawRect(QRectF(16, 19, 4, 5));
            break;
        case TSymbol::Ableitung: {
            // The family is only requested. If it is not installed, Qt's font matching picks a
            // substitute serif face.
            QFont f(QStringLiteral("DejaVu Serif"));
            f.setItalic(true);
            f.setBold(true);
            f.setPixelSize(20);
            p.setFont(f);
            p.setPen(Tinte);
            p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("f′"));
            break;
        }
        case TSymbol::Kruemmung:
            p.setPen(Stift(Orange, 2.2));
            // Circle centred at (16,14) with radius 8, so its lowest point is y = 22. Kurve(-2)
            // has its vertex at 24 − 2 = 22, so the arc touches the circle there.
            p.drawEllipse(QPointF(16, 14), 8, 8);
            p.setPen(Stift(Blau, 2.4));
            p.drawPath(Kurve(-2));
            break;
        case TSymbol::Schar: {
            const QColor farben[4] = {Blau, Rot, Gruen, Orange};
            for (int i = 0; i < 4; ++i) {
                QPainterPath k;
                // The half width grows and the control point rises with i. For i = 0 the curve
                // spans 12..20 with its vertex at y = 0.5·4 + 0.5·44 = 24. For i = 3 it spans
                // 1.5..30.5 with its vertex at 2 + 13 = 15, so wider members are shallower.
                const qreal w = 4 + 3.5 * i;
                k.moveTo(16 - w, 4);
                k.quadTo(16, 44 - 6 * i, 16 + w, 4);
                p.setPen(Stift(farben[i], 2));
                p.drawPath(k);
            }
            break;
        }
        case TSymbol::Timer: {
            p.setPen(Stift(Tinte, 2));
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(16, 16), 13, 13);
            QPainterPath dreieck;
            dreieck.moveTo(12.5, 9.5);
            dreieck.lineTo(23, 16);
            dreieck.lineTo(12.5, 22.5);
            dreieck.closeSubpath();
            p.setPen(Stift(Gruen, 1.5));
            p.setBrush(Gruen);
            p.drawPath(dreieck);
            break;
        }
        case TSymbol::ZeichneNeu: {
            p.setPen(Stift(Blau, 2.6));
            // Qt arc angles are in sixteenths of a degree. The arc starts at 60° and runs 290°
            // counter-clockwise, leaving a 70° gap. The filled head sits near the 60° end, which
            // lies at about (21, 7.3) on this circle of radius 10.
            p.drawArc(QRectF(6, 6, 20, 20), 60 * 16, 290 * 16);
            QPainterPath spitze;
            spitze.moveTo(18, 2.5);
            spitze.lineTo(25, 7.5);
            spitze.lineTo(18, 11.5);
            spitze.closeSubpath();
            p.setBrush(Blau);
            p.setPen(Stift(Blau, 1.2));
            p.drawPath(spitze);
            break;
        }
        case TSymbol::Ton: {
            QPainterPath lautsprecher;
            lautsprecher.moveTo(4, 12);
            lautsprecher.lineTo(10, 12);
            lautsprecher.lineTo(17, 5);
            lautsprecher.lineTo(17, 27);
            lautsprecher.lineTo(10, 20);
            lautsprecher.lineTo(4, 20);
            lautsprecher.closeSubpath();
            p.setPen(Stift(Tinte, 1.8));
            p.setBrush(QColor(0xc9, 0xdc, 0xf2));
            p.drawPath(lautsprecher);
            p.setBrush(Qt::NoBrush);
            // Two arcs from −50° to +50° open to the right of the speaker body. Their right edges
            // lie at x = 23 and x = 29.
            p.drawArc(QRectF(13, 10, 10, 12), -50 * 16, 100 * 16);
            p.drawArc(QRectF(12, 5, 17, 22), -50 * 16, 100 * 16);
            break;
        }
        case TSymbol::Verschieben:
            p.setPen(Stift(Tinte, 2.2));
            p.drawLine(QPointF(16, 3), QPointF(16, 29));
            p.drawLine(QPointF(3, 16), QPointF(29, 16));
            for (const auto& [x, y, dx, dy] :
                 {std::array<qreal, 4>{16, 3, 1, 0}, {16, 29, 1, 0}, {3, 16, 0, 1}, {29, 16, 0, 1}}) {
                // Each entry is an axis end plus the direction across its shaft. Trace for
                // {16,3,1,0}: sx = 0 and sy = 4, so the head lines go to (20,7) and (12,7). For
                // {3,16,0,1}: sx = 4 and sy = 0, giving (7,20) and (7,12).
                const qreal sx = x == 16 ? 0 : (x < 16 ? 4 : -4), sy = y == 16 ? 0 : (y < 16 ? 4 : -4);
                p.drawLine(QPointF(x, y), QPointF(x + sx + 4 * dx, y + sy + 4 * dy));
                p.drawLine(QPointF(x, y), QPointF(x + sx - 4 * dx, y + sy - 4 * dy));
            }
            break;
        case TSymbol::Beenden:
            p.setPen(Stift(Rot, 2.8));
            // The gap runs from 55° to 125°, centred on 90°, where the vertical stroke from y = 4
            // to 16 stands.
            p.drawArc(QRectF(6, 7, 20, 20), 125 * 16, 290 * 16);
            p.drawLine(QPointF(16, 4), QPointF(16, 16));
            break;
    }
}

// Icon engine that keeps only the symbol and draws it anew at each requested size and mode.
class TSymbolEngine : public QIconEngine {
public:
    explicit TSymbolEngine(TSymbol s) : s_(s) {}
    // save and restore keep the caller's painter state. translate and scale map the 32 unit box
    // onto `rect`: a 24×24 rect gives a factor of 0.75, and a non-square rect stretches the
    // picture. Only the Disabled mode changes the look, through opacity 0.35, and the state is
    // ignored.
    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->translate(rect.topLeft());
        p->scale(rect.width() / 32.0, rect.height() / 32.0);
        if (mode == QIcon::Disabled) p->setOpacity(0.35);
        Zeichne(*p, s_);
        p->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // Filled transparent, so only the shapes cover whatever the pixmap is later drawn on.
        QPixmap bild(size);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return bild;
    }
    // Copies keep the same symbol. The engine has no other state.
    QIconEngine* clone() const override { return new TSymbolEngine(s_); }

private:
    TSymbol s_;
};

// Desktop theme names for the commands every program has.
QString Themenname(TSymbol s) {
    // An empty name means the symbol is always drawn by this file.
    switch (s) {
        case TSymbol::Vergroessern:
            return QStringLiteral("zoom-in");
        case TSymbol::Verkleinern:
            return QStringLiteral("zoom-out");
        case TSymbol::ZeichneNeu:
            return QStringLiteral("view-refresh");
        case TSymbol::Beenden:
            return QStringLiteral("application-exit");
        default:
            return QString();
    }
}

}  // namespace

QIcon Symbol(TSymbol symbol) {
    // Built first so it can serve as the fallback of the theme icon, or as the result itself.
    const QIcon eigenes(new TSymbolEngine(symbol));
    const QString name = Themenname(symbol);
    // The emptiness test runs first, so symbols without a theme name never query the theme.
    if (!name.isEmpty() && QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name, eigenes);
    return eigenes;
}
