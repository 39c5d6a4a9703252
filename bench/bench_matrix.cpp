// The matrix calculator's heavy actions: the determinant of a full 26 x 26 grid selection of
// integers (must answer well under a second), the largest expansion (7 x 7), and the pasting
// of 10,000 lines into the grid.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/fkt.h"
#include "matrixalg/matrix.h"
#include "matrixalg/matrixgitter.h"

namespace {

TMatrix Ganzzahlig(std::size_t n) {
    TMatrix m(n, std::vector<TBruch>(n));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            m[i][j] = Bruch(static_cast<int32_t>((i * 7 + j * 13) % 19) - 9 + (i == j ? 20 : 0), 1);
    return m;
}

void BM_Determinante(benchmark::State& state) {
    const TMatrix m = Ganzzahlig(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Determinante(m));
}
BENCHMARK(BM_Determinante)->Arg(7)->Arg(8)->Arg(26)->Unit(benchmark::kMicrosecond);

// The whole action as the window runs it: read 676 cells through the term engine, then the determinant.
void BM_DeterminanteImGitter(benchmark::State& state) {
    TFkt fkt;
    TMatrixGitter gitter(fkt);
    const TMatrix m = Ganzzahlig(26);
    for (int z = 1; z <= 26; ++z)
        for (int s = 1; s <= 26; ++s) gitter.SetzeZelle(s, z, BruchZuText(m[z - 1][s - 1]));
    std::string meldung;
    gitter.Meldung = [&meldung](const std::string& t) { meldung = t; };
    for (auto _ : state) {
        gitter.Auswahl = TGridRect{1, 1, 26, 26};
        gitter.Acdet();
        benchmark::DoNotOptimize(meldung);
    }
}
BENCHMARK(BM_DeterminanteImGitter)->Unit(benchmark::kMillisecond);

void BM_ZehntausendZeilenEinfuegen(benchmark::State& state) {
    TFkt fkt;
    TMatrixGitter gitter(fkt);
    std::string text;
    for (int i = 0; i < 10000; ++i) text += std::to_string(i) + "\t1/2\t3\r\n";
    for (auto _ : state) {
        gitter.Auswahl = TGridRect{1, 1, 1, 1};
        gitter.EditPaste(text);
    }
}
BENCHMARK(BM_ZehntausendZeilenEinfuegen)->Unit(benchmark::kMillisecond);

}  // namespace
