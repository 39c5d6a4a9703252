// What every keystroke in the term list costs: the simplified term and its first and second
// derivative, for the bodies of the ten default functions; and the zero search of the console.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/fkt.h"

namespace {

const char* const kStandardterme[] = {"sin(2x)", "2*x-1",      "x*x",       "x*x*x", "2*x*x-x+1",
                                      "2/x",     "cos(2*x)+1", "(x+2)^3+1", "x^x",   "p(x;0;1;3;1)"};

void BM_VereinfachenUndAbleiten(benchmark::State& state) {
    TFkt f;
    const std::string term = kStandardterme[state.range(0)];
    for (auto _ : state) {
        const Tdterm d = f.DVereinfachen(term, "x");
        const Tdterm a1 = f.DAbleitungsterm(d);
        const Tdterm a2 = f.DAbleitungsterm(a1);
        benchmark::DoNotOptimize(a2);
    }
    state.SetLabel(term);
}
BENCHMARK(BM_VereinfachenUndAbleiten)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

void BM_AlleZehnStandardterme(benchmark::State& state) {
    TFkt f;
    for (auto _ : state) {
        for (const char* term : kStandardterme) {
            const Tdterm d = f.DVereinfachen(term, "x");
            const Tdterm a1 = f.DAbleitungsterm(d);
            benchmark::DoNotOptimize(f.DAbleitungsterm(a1));
        }
    }
}
BENCHMARK(BM_AlleZehnStandardterme)->Unit(benchmark::kMicrosecond);

void BM_Nullstellen(benchmark::State& state) {
    TFkt f;
    for (auto _ : state) {
        TWertearray n;
        f.Nullstellen("x^3-2x", -7, 7, n);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_Nullstellen)->Unit(benchmark::kMicrosecond);

}  // namespace
