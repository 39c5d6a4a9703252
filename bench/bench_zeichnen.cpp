// Time of one picture build at full-HD size: the ten default functions, a family of 21
// parabolas, and ten curves with 21 family members each; each in normal and in board mode
// (argument Tafelmodus:1), so that one run shows both side by side. The families are also shown
// with their members sampled by one and by two threads (argument Faeden).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "dokument/termmodell.h"
#include "engine/fkt.h"
#include "view/terme.h"
#include "widgets/graphikbox.h"

namespace {

// The benchmark main creates the QApplication before any benchmark runs.
void QtBereitstellen() {
    Q_ASSERT(QCoreApplication::instance());
}

struct Bild {
    TFkt fkt;
    TTerme dok;
    TTermModell modell{dok, fkt};
    TGraphikBox box{dok, fkt};
    QImage bild{1920, 1080, QImage::Format_RGB32};

    Bild() {
        box.pixelsperinch = 96;
        box.resize(1920, 1080);
        box.breite = 1920;
        box.hoehe = 1080;
        bild.setDotsPerMeterX(3780);
        bild.setDotsPerMeterY(3780);
    }
    // Every build is of a new view, moved by a tiny fraction of a pixel: no sample place is met
    // again in a later build (the engine remembers library results at places it has seen,
    // which would flatter the figures of a picture drawn over and over).
    Extended xMin0 = dok.A.xMin, xMax0 = dok.A.xMax;
    std::size_t runde = 0;
    void Zeichnen() {
        const Extended d = static_cast<Extended>(++runde % 1000000) * 1e-9L;
        dok.A.xMin = xMin0 + d;
        dok.A.xMax = xMax0 + d;
        QPainter painter(&bild);
        painter.setFont(dok.font);
        box.ZeichneSchaubild(painter);
    }
    // The screen road: the widget's own picture, as the window rebuilds it.
    void Bildschirm() {
        const Extended d = static_cast<Extended>(++runde % 1000000) * 1e-9L;
        dok.A.xMin = xMin0 + d;
        dok.A.xMax = xMax0 + d;
        box.Bildaufbauen();
    }
};

// Only the coordinate system: the share of grid, labels and axes in the figures below.
void BM_NurKoordinatensystem(benchmark::State& state) {
    QtBereitstellen();
    Bild b;
    for (auto _ : state) b.Zeichnen();
}
BENCHMARK(BM_NurKoordinatensystem)->Unit(benchmark::kMillisecond);

void BM_ZehnStandardfunktionen(benchmark::State& state) {
    QtBereitstellen();
    Bild b;
    for (int i = 0; i <= 9; ++i) b.modell.termneu2(QStringLiteral("f%1(x)").arg(i), i + 1);
    b.box.Tafelmodus = state.range(0) != 0;
    for (auto _ : state) b.Bildschirm();
    state.counters["ms"] = benchmark::Counter(static_cast<double>(b.box.zeit) * 1000);
}
BENCHMARK(BM_ZehnStandardfunktionen)->ArgName("Tafelmodus")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Normal and board mode, each with the members sampled by one and by two threads; wall-clock
// time, as the second thread's work would not show in the CPU time of this one.
void Scharargumente(benchmark::internal::Benchmark* b) {
    b->ArgNames({"Tafelmodus", "Faeden"});
    for (int tafel : {0, 1})
        for (int faeden : {1, 2}) b->Args({tafel, faeden});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

void BM_ScharVonParabeln(benchmark::State& state) {
    QtBereitstellen();
    Bild b;
    b.fkt.Parameter.p[1] = TParameter{"a", Bruch(-5, 1), Bruch(1, 1), Bruch(5, 1), Bruch(1, 2)};
    b.fkt.Parameter.aktuell = 1;
    b.modell.termneu2(QStringLiteral("a*x^2"), 1);
    b.dok.ModeSchar = true;
    b.box.Tafelmodus = state.range(0) != 0;
    b.box.Rechenfaeden = static_cast<int>(state.range(1));
    for (auto _ : state) b.Bildschirm();
    state.counters["ms"] = benchmark::Counter(static_cast<double>(b.box.zeit) * 1000);
}
BENCHMARK(BM_ScharVonParabeln)->Apply(Scharargumente);

void BM_ZehnScharen(benchmark::State& state) {
    QtBereitstellen();
    Bild b;
    b.fkt.Parameter.p[1] = TParameter{"a", Bruch(-5, 1), Bruch(1, 1), Bruch(5, 1), Bruch(1, 2)};
    b.fkt.Parameter.aktuell = 1;
    for (int i = 0; i <= 9; ++i) b.modell.termneu2(QStringLiteral("f%1(x)+a").arg(i), i + 1);
    b.dok.ModeSchar = true;
    b.box.Tafelmodus = state.range(0) != 0;
    b.box.Rechenfaeden = static_cast<int>(state.range(1));
    for (auto _ : state) b.Bildschirm();
    state.counters["ms"] = benchmark::Counter(static_cast<double>(b.box.zeit) * 1000);
}
BENCHMARK(BM_ZehnScharen)->Apply(Scharargumente);

}  // namespace
