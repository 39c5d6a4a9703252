// A point-set file of 100,000 measured points at full-HD size: a whole picture build with the
// file (read once, then from the cache), the first reading of the file, and the coordinate
// system alone for comparison.
#include <benchmark/benchmark.h>

#include <cmath>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "engine/fkt.h"
#include "view/punktdatei.h"
#include "view/terme.h"
#include "widgets/graphikbox.h"

namespace {

constexpr int Punktzahl = 100000;

// A noisy damped oscillation over the visible range, in three colours, with a few texts.
QByteArray Messreihe() {
    QByteArray inhalt = "; Messreihe\r\npixel=2\r\n";
    for (int i = 0; i < Punktzahl; ++i) {
        if (i % 40000 == 0) inhalt += "farbe=" + QByteArray::number(i % 255) + "\t0\t200\r\n";
        const double x = -7 + 14.0 * i / Punktzahl;
        const double y = 4 * std::exp(-0.2 * x * x) * std::sin(7 * x) + 0.3 * std::sin(i * 12.9898);
        inhalt += QByteArray::number(x, 'g', 9) + '\t' + QByteArray::number(y, 'g', 9) + "\r\n";
    }
    inhalt += "text=0\t4.5\tMessung\r\n";
    return inhalt;
}

struct Bild {
    TFkt fkt;
    TTerme dok;
    TGraphikBox box{dok, fkt};
    QImage bild{1920, 1080, QImage::Format_RGB32};
    QTemporaryDir ordner;

    Bild() {
        box.pixelsperinch = 96;
        box.resize(1920, 1080);
        box.breite = 1920;
        box.hoehe = 1080;
        bild.setDotsPerMeterX(3780);
        bild.setDotsPerMeterY(3780);
        QFile f(ordner.filePath(QStringLiteral("messung.dots")));
        if (f.open(QIODevice::WriteOnly)) f.write(Messreihe());
    }
    void Zeichnen() {
        QPainter painter(&bild);
        painter.setFont(dok.font);
        box.ZeichneSchaubild(painter);
    }
};

void BM_PunktdateiHunderttausendPunkte(benchmark::State& state) {
    Bild b;
    b.dok.dots = b.ordner.filePath(QStringLiteral("messung.dots")).toStdString();
    b.Zeichnen();  // the first build reads the file
    if (!b.box.Bildmeldungen.isEmpty()) state.SkipWithError("the file did not read");
    for (auto _ : state) b.Zeichnen();
}
BENCHMARK(BM_PunktdateiHunderttausendPunkte)->Unit(benchmark::kMillisecond);

void BM_PunktdateiLesen(benchmark::State& state) {
    const QByteArray inhalt = Messreihe();
    for (auto _ : state) benchmark::DoNotOptimize(PunktdateiAusInhalt(inhalt).schritte.size());
}
BENCHMARK(BM_PunktdateiLesen)->Unit(benchmark::kMillisecond);

void BM_PunktdateiNurKoordinatensystem(benchmark::State& state) {
    Bild b;
    for (auto _ : state) b.Zeichnen();
}
BENCHMARK(BM_PunktdateiNurKoordinatensystem)->Unit(benchmark::kMillisecond);

}  // namespace
