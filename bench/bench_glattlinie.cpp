// The smooth wide curve of board mode alone: 21 parabolas and 21 sine curves sampled per pixel
// column, 2 pixels wide, into a full-HD picture; set straight into the pixels, and for
// comparison stroked by the painter as one antialiased polyline each.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <vector>

#include "view/glattlinie.h"

namespace {

std::vector<QPolygonF> Kurven() {
    std::vector<QPolygonF> kurven;
    for (int a = -10; a <= 10; ++a) {
        QPolygonF parabel, sinus;
        for (int x = 0; x <= 1920; ++x) {
            const double u = (x - 960) / 96.0;
            parabel << QPointF(x, std::round(540 - a * 0.5 * u * u * 96 / 4));
            sinus << QPointF(x, std::round(540 - 96 * (std::sin(u) + a * 0.25)));
        }
        kurven.push_back(parabel);
        kurven.push_back(sinus);
    }
    return kurven;
}

void BM_GlatterLinienzug(benchmark::State& state) {
    const std::vector<QPolygonF> kurven = Kurven();
    QImage bild(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        bild.fill(Qt::white);
        for (const QPolygonF& k : kurven)
            GlatterLinienzug(bild.bits(), bild.bytesPerLine(), bild.width(), bild.height(), k.constData(),
                             k.size(), 2, qRgb(0, 0, 255));
    }
}
BENCHMARK(BM_GlatterLinienzug)->Unit(benchmark::kMillisecond);

void BM_GlatterLinienzugMaler(benchmark::State& state) {
    const std::vector<QPolygonF> kurven = Kurven();
    QImage bild(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        bild.fill(Qt::white);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 0, 255), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const QPolygonF& k : kurven) p.drawPolyline(k);
    }
}
BENCHMARK(BM_GlatterLinienzugMaler)->Unit(benchmark::kMillisecond);

// Only the white picture: the share of filling it in the figures above.
void BM_GlatterLinienzugNurFuellen(benchmark::State& state) {
    QImage bild(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) bild.fill(Qt::white);
}
BENCHMARK(BM_GlatterLinienzugNurFuellen)->Unit(benchmark::kMillisecond);

}  // namespace
