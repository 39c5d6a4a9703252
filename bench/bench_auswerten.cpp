// Cost of one evaluation of each default function, as a graph pays it per pixel column: the term
// text through the float Rechne, and the simplified Tdterm through its Horner overload.
// Counter Zeit_pro_Auswertung: CPU time of one evaluation (1920 x values from -7 to 7 per iteration).

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "engine/fkt.h"

namespace {

constexpr int Punkte = 1920;

const std::array<Extended, Punkte>& Stellen() {
    static const std::array<Extended, Punkte> stellen = [] {
        std::array<Extended, Punkte> s{};
        for (int k = 0; k < Punkte; ++k) s[k] = -7 + 14.0L * k / (Punkte - 1);
        return s;
    }();
    return stellen;
}

void ProAuswertung(benchmark::State& state) {
    state.counters["Zeit_pro_Auswertung"] = benchmark::Counter(
        Punkte, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Text(benchmark::State& state) {
    TFkt f;
    const TFunktion& fn = f.Funktionen[static_cast<std::size_t>(state.range(0))];
    const std::string term = fn.term;
    state.SetLabel(fn.name + "(x)=" + term);
    int fehler = 0;
    for (auto _ : state) {
        for (const Extended x : Stellen()) {
            Extended y = 0;
            if (!f.Rechne(term, y, x, "x")) ++fehler;
            benchmark::DoNotOptimize(y);
        }
    }
    benchmark::DoNotOptimize(fehler);
    ProAuswertung(state);
}

void Dterm(benchmark::State& state) {
    TFkt f;
    const TFunktion& fn = f.Funktionen[static_cast<std::size_t>(state.range(0))];
    const Tdterm d = f.DVereinfachen(fn.term, "x");
    state.SetLabel(fn.name + ": " + DtermZuText(d, klnie) + " | Stelle " + d.Poly.stelle);
    int fehler = 0;
    for (auto _ : state) {
        for (const Extended x : Stellen()) {
            Extended y = 0;
            if (!f.Rechne(d, y, x, "x")) ++fehler;
            benchmark::DoNotOptimize(y);
        }
    }
    benchmark::DoNotOptimize(fehler);
    ProAuswertung(state);
}

}  // namespace

BENCHMARK(Text)->Name("Rechne_Text")->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);
BENCHMARK(Dterm)->Name("Rechne_Dterm")->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);
