// A fit of a parameter to a point set: the stepwise walk (reg(2)) and the random search
// (reg(montecarlo)) on 200 and 50 points. The counters show what the window would draw: Neuzeichnen is
// the number of picture rebuilds a fit asks for (one, at its end), Verbesserungen the better
// deviations it wrote meanwhile (each used to cost a picture).
#include <benchmark/benchmark.h>

#include <string>

#include "algebra/regression.h"
#include "arith/zahlformat.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {

struct Aufgabe {
    TFkt fkt;
    TTerme dok;
    TRegression reg{dok, fkt};
    int64_t zeilen = 0;

    explicit Aufgabe(int punkte) {
        fkt.Parameter.p[1] = TParameter{"a", BruchNull, BruchNull, Bruch(5, 1), ZahlZuBruch(false, 0.001L)};
        dok.Term[1].fkt = fkt.DVereinfachen("a*x", "x");
        dok.aktuellfkt = 1;
        dok.Punktanzahl = punkte;
        dok.ZeilenAnpassen();
        for (int i = 1; i <= punkte; ++i) {
            const int x = i % 40 + 1;
            dok.Punkte[static_cast<std::size_t>(i)].xWert = std::to_string(x);
            dok.Punkte[static_cast<std::size_t>(i)].yWert = std::to_string(2 * x + i % 3 - 1);
        }
        reg.Zeile = [this](const std::string&) { ++zeilen; };
        reg.Zufall.seed(4711);
    }
};

void Anpassung(benchmark::State& state, bool monteCarlo) {
    int64_t neuzeichnen = 0, verbesserungen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Aufgabe a(monteCarlo ? 50 : 200);
        state.ResumeTiming();
        monteCarlo ? a.reg.regMonteCarlo() : a.reg.regAnpassen("2");
        neuzeichnen += a.reg.Neuzeichnungen;
        verbesserungen += a.zeilen - 1;  // less the heading
    }
    state.counters["Neuzeichnen"] =
        benchmark::Counter(static_cast<double>(neuzeichnen), benchmark::Counter::kAvgIterations);
    state.counters["Verbesserungen"] =
        benchmark::Counter(static_cast<double>(verbesserungen), benchmark::Counter::kAvgIterations);
}

void BM_AnpassungSchritte(benchmark::State& state) {
    Anpassung(state, false);
}
BENCHMARK(BM_AnpassungSchritte)->Unit(benchmark::kMillisecond);

void BM_AnpassungMonteCarlo(benchmark::State& state) {
    Anpassung(state, true);
}
BENCHMARK(BM_AnpassungMonteCarlo)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
