// The smooth wide curve set straight into the pixels against the painter's own antialiased
// stroke of the same polyline (round joins and ends): the same pixels up to a small tolerance.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <functional>
#include <string>

#include "bildtest.h"
#include "view/glattlinie.h"
#include "view/leinwand.h"

namespace {

// A curve sampled once per pixel column, as the picture build samples a term.
QPolygonF Abgetastet(int von, int bis, const std::function<double(double)>& f) {
    QPolygonF p;
    for (int x = von; x <= bis; ++x) p << QPointF(x, std::round(f(x)));
    return p;
}

struct Vergleich {
    int maxUnterschied = 0;       // largest difference of one channel
    double mittel = 0;            // mean difference over the pixels either image inked
    double tinteVerhaeltnis = 0;  // ink of the fast line / ink of the painter's line
    int pixel = 0;                // pixels either image inked
    double grob = 0;              // share of those pixels that differ by more than a quarter
};

QImage Weiss(int w, int h, QImage::Format f) {
    QImage b(w, h, f);
    b.fill(Qt::white);
    return b;
}

Vergleich Vergleiche(const QImage& a, const QImage& b) {
    Vergleich v;
    double summe = 0, tinteA = 0, tinteB = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
            if (pa == qRgb(255, 255, 255) && pb == qRgb(255, 255, 255)) continue;
            const int d = std::max({std::abs(qRed(pa) - qRed(pb)), std::abs(qGreen(pa) - qGreen(pb)),
                                    std::abs(qBlue(pa) - qBlue(pb))});
            v.maxUnterschied = std::max(v.maxUnterschied, d);
            if (d > 64) ++v.grob;
            summe += d;
            tinteA += 765 - qRed(pa) - qGreen(pa) - qBlue(pa);
            tinteB += 765 - qRed(pb) - qGreen(pb) - qBlue(pb);
            ++v.pixel;
        }
    v.mittel = v.pixel ? summe / v.pixel : 0;
    v.grob = v.pixel ? v.grob / v.pixel : 0;
    v.tinteVerhaeltnis = tinteB > 0 ? tinteA / tinteB : 0;
    return v;
}

struct Fall {
    std::string name;
    QPolygonF linie;
};

std::vector<Fall> Faelle() {
    return {
        {"parabola", Abgetastet(-5, 405, [](double x) { return 280 - (x - 200) * (x - 200) / 60; })},
        {"sine", Abgetastet(0, 399, [](double x) { return 150 + 100 * std::sin(x / 25); })},
        {"steep cubic", Abgetastet(0, 399, [](double x) { return 150 - std::pow((x - 200) / 20, 3); })},
        {"pole out of the picture", Abgetastet(0, 199, [](double x) { return 150 + 3000 / (x - 200.5); })},
        {"horizontal", Abgetastet(10, 390, [](double) { return 100; })},
        {"diagonal", Abgetastet(10, 290, [](double x) { return x; })},
        {"single point", QPolygonF{QPointF(50, 50)}},
        {"vertical pieces", QPolygonF{{20, 20}, {20, 200}, {21, 200}, {21, 30}, {60, 30}, {60, 250}}},
        {"right to left", Abgetastet(0, 399, [](double x) { return 150 + 80 * std::cos(x / 40); })},
    };
}

}  // namespace

// The tolerance: on average a few levels of 255; almost no pixel off by more than a quarter (the
// painter's round joins bulge a little on short pieces, and on odd widths the edges run through
// pixel centres); and as much ink (a single dot is too small for averages). Even widths, the usual board
// pens, keep every pixel within a third.
static void ImRahmen(const Vergleich& v, double breite, bool winzig) {
    EXPECT_GT(v.pixel, 0);
    EXPECT_LT(v.grob, 0.06);
    if (!winzig) {
        EXPECT_LT(v.mittel, 10);
        EXPECT_GT(v.tinteVerhaeltnis, 0.95);
        EXPECT_LT(v.tinteVerhaeltnis, 1.05);
    }
    if (static_cast<int>(breite) % 2 == 0) {
        EXPECT_LE(v.maxUnterschied, 85);
    }
}

TEST(GlatteLinie, GleichtDemGeglaettetenStrichDesPainters) {
    for (const Fall& f : Faelle()) {
        for (double breite : {2.0, 3.0, 4.0}) {
            for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
                SCOPED_TRACE(f.name + " width " + std::to_string(breite) + " format " +
                             std::to_string(format));
                QPolygonF linie = f.linie;
                if (f.name == "right to left") std::reverse(linie.begin(), linie.end());
                const QColor farbe(0, 0, 255);

                QImage maler = Weiss(400, 300, format);
                {
                    QPainter p(&maler);
                    p.setRenderHint(QPainter::Antialiasing);
                    QPen stift(farbe, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
                    p.setPen(stift);
                    if (linie.size() == 1)
                        p.drawPoint(linie.front());
                    else
                        p.drawPolyline(linie);
                }
                QImage schnell = Weiss(400, 300, format);
                ASSERT_TRUE(GlatterLinienzug(schnell.bits(), schnell.bytesPerLine(), schnell.width(),
                                             schnell.height(), linie.constData(), linie.size(), breite,
                                             farbe.rgb()));
                ImRahmen(Vergleiche(schnell, maler), breite, linie.size() == 1);
            }
        }
    }
}

// A line whose x turns back is not drawn here; the canvas leaves it to the painter.
TEST(GlatteLinie, LinieDieInXUmkehrtBleibtDemPainter) {
    QImage bild = Weiss(100, 100, QImage::Format_RGB32);
    const QPolygonF hin{{10, 10}, {50, 50}, {20, 80}};
    EXPECT_FALSE(
        GlatterLinienzug(bild.bits(), bild.bytesPerLine(), 100, 100, hin.constData(), hin.size(), 2, 0xFF));
    EXPECT_EQ(bild, Weiss(100, 100, QImage::Format_RGB32));
    const QPolygonF unendlich{{10, 10}, {20, qInf()}};
    EXPECT_FALSE(
        GlatterLinienzug(bild.bits(), bild.bytesPerLine(), 100, 100, unendlich.constData(), 2, 2, 0xFF));
}

namespace {

// A curve through the canvas, one LineTo per column, with a move for a pole, as the picture
// build draws it; collected or line by line.
QImage UeberDieLeinwand(qreal dpr, bool buendeln, bool kreis) {
    QImage bild(QSize(400, 300) * dpr, QImage::Format_RGB32);
    bild.setDevicePixelRatio(dpr);
    bild.fill(Qt::white);
    QPainter painter(&bild);
    {
        TLeinwand canvas(painter);
        canvas.Stift(TMyPen{0xFF0000, TStiftstil::psSolid, 2, true});  // blue (0x00BBGGRR)
        painter.setRenderHint(QPainter::Antialiasing, true);
        canvas.Buendeln(buendeln);
        if (kreis) {
            canvas.MoveTo(300, 150);
            for (int w = 1; w <= 100; ++w)
                canvas.LineTo(static_cast<int>(std::lround(200 + 100 * std::cos(w * 0.0628))),
                              static_cast<int>(std::lround(150 + 100 * std::sin(w * 0.0628))));
        } else {
            canvas.MoveTo(0, 20);
            for (int x = 1; x < 400; ++x) {
                const int y = static_cast<int>(std::lround(150 + 1500 / (x - 200.5)));
                if (x == 201)
                    canvas.MoveTo(x, y);
                else
                    canvas.LineTo(x, y);
            }
        }
    }
    painter.end();
    return bild;
}

}  // namespace

// Collected on the canvas, each run of a curve is one smooth line, on a plain and on a
// high-resolution picture; a run that turns back in x goes to the painter as one polyline.
TEST(GlatteLinie, LeinwandZeichnetLaeufeAlsEineGlatteLinie) {
    for (qreal dpr : {1.0, 2.0}) {
        SCOPED_TRACE(dpr);
        const QImage gesammelt = UeberDieLeinwand(dpr, true, false);
        // The painter's own stroke of the same two runs.
        QImage maler(QSize(400, 300) * dpr, QImage::Format_RGB32);
        maler.setDevicePixelRatio(dpr);
        maler.fill(Qt::white);
        {
            QPainter p(&maler);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(QColor(0, 0, 255), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            QPolygon links, rechts;
            links << QPoint(0, 20);
            for (int x = 1; x < 400; ++x)
                (x <= 200 ? links : rechts)
                    << QPoint(x, static_cast<int>(std::lround(150 + 1500 / (x - 200.5))));
            p.drawPolyline(links);
            p.drawPolyline(rechts);
        }
        ImRahmen(Vergleiche(gesammelt, maler), 2 * dpr, false);
    }
    QImage kreis(400, 300, QImage::Format_RGB32);
    kreis.fill(Qt::white);
    {
        QPainter p(&kreis);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 0, 255), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPolygon linie;
        linie << QPoint(300, 150);
        for (int w = 1; w <= 100; ++w)
            linie << QPoint(static_cast<int>(std::lround(200 + 100 * std::cos(w * 0.0628))),
                            static_cast<int>(std::lround(150 + 100 * std::sin(w * 0.0628))));
        p.drawPolyline(linie);
    }
    EXPECT_EQ(UeberDieLeinwand(1, true, true), kreis);
}

class TafelBild : public Bildtest {};

// The board picture of a few curves, collected, against the same picture stroked line by line
// by the painter as before: the same curves at the tolerance.
TEST_F(TafelBild, KurvenGleichenDenLinienDesPainters) {
    NurKurven();
    Funktion(1, "x^2-3");
    Funktion(2, "3*sin(2x)");
    Funktion(3, "1/x");
    Funktion(4, "x^3/4-x");
    box.Tafelmodus = true;
    box.LinienBuendeln = true;
    Zeichnen();
    const QImage gesammelt = bild;
    box.LinienBuendeln = false;
    Zeichnen();
    const Vergleich v = Vergleiche(gesammelt, bild);
    ImRahmen(v, 2, false);
}
