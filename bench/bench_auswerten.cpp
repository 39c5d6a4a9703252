// Cost of one evaluation of each default function, as a graph pays it per pixel column: the term
// text through the float Rechne, and the simplified Tdterm through its Horner overload.
// Counter Zeit_pro_Auswertung: CPU time of one evaluation (1920 x values from -7 to 7 per iteration).
//
// Plotpfad: the row's stored Tdterm (as the term list stores it) of 14 typical terms, against a
// hand-written long double loop of the same term as the reference; Plotpfad_Reihe the same
// samples in one call, as the picture evaluates a curve; Plotpfad_Geomittel gives the
// geometric means of all three in one run and the ratios to the reference. Undefiniert: the
// cost of a sample where the term is undefined against one where it is defined.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <string>
#include <vector>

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

// The places of round k: the grid moved by a small fraction of its step, so that no place
// comes twice (the engine remembers library results at places it has met).
void Verschieben(std::array<Extended, Punkte>& xs, std::size_t k) {
    const Extended d = static_cast<Extended>(k % 1000000 + 1) * 1e-9L;
    for (int i = 0; i < Punkte; ++i) xs[i] = Stellen()[i] + d;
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

namespace {

struct TVergleichsterm {
    const char* text;
    Extended (*hand)(Extended);
};

// CPU time of this thread: the figures stay meaningful on a machine that is busy with other work.
struct Uhr {
    using duration = std::chrono::nanoseconds;
    static duration now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return duration(static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec);
    }
};

Extended Unbestimmt() {
    return std::numeric_limits<Extended>::quiet_NaN();
}

// The ten default functions, sqrt(x), exp(-x^2/2), abs(x)*sin(x) and a polynomial of degree 9,
// each with the loop a programmer would write by hand.
const TVergleichsterm kVergleich[] = {
    {"sin(2x)", [](Extended x) { return std::sin(2 * x); }},
    {"2*x-1", [](Extended x) { return 2 * x - 1; }},
    {"x*x", [](Extended x) { return x * x; }},
    {"x*x*x", [](Extended x) { return x * x * x; }},
    {"2*x*x-x+1", [](Extended x) { return 2 * x * x - x + 1; }},
    {"2/x", [](Extended x) { return x != 0 ? 2 / x : Unbestimmt(); }},
    {"cos(2*x)+1", [](Extended x) { return std::cos(2 * x) + 1; }},
    {"(x+2)^3+1",
     [](Extended x) {
         const Extended t = x + 2;
         return t * t * t + 1;
     }},
    {"x^x", [](Extended x) { return x > 0 ? std::exp(std::log(x) * x) : Unbestimmt(); }},
    {"p(x;0;1;3;1)", [](Extended x) { return ((x + 3) * x + 1) * x; }},
    {"sqrt(x)", [](Extended x) { return x >= 0 ? std::sqrt(x) : Unbestimmt(); }},
    {"exp(-x^2/2)", [](Extended x) { return std::exp(-(x * x) / 2); }},
    {"abs(x)*sin(x)", [](Extended x) { return std::fabs(x) * std::sin(x); }},
    {"1+x+x^2+x^3+x^4+x^5+x^6+x^7+x^8+x^9",
     [](Extended x) {
         Extended s = 1;
         for (int k = 0; k < 9; ++k) s = s * x + 1;
         return s;
     }},
};
constexpr int kVergleichszahl = static_cast<int>(std::size(kVergleich));

void Plotpfad(benchmark::State& state) {
    TFkt f;
    const TVergleichsterm& t = kVergleich[state.range(0)];
    const Tdterm d = f.DVereinfachen(t.text, "x");
    state.SetLabel(t.text);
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

void Referenz(benchmark::State& state) {
    const TVergleichsterm& t = kVergleich[state.range(0)];
    state.SetLabel(t.text);
    for (auto _ : state) {
        for (const Extended x : Stellen()) {
            Extended y = t.hand(x);
            benchmark::DoNotOptimize(y);
        }
    }
    ProAuswertung(state);
}

// The picture's way: all samples of a curve in one call.
void PlotpfadReihe(benchmark::State& state) {
    TFkt f;
    const TVergleichsterm& t = kVergleich[state.range(0)];
    const Tdterm d = f.DVereinfachen(t.text, "x");
    state.SetLabel(t.text);
    std::array<Extended, Punkte> y{};
    std::array<uint8_t, Punkte> gut{};
    for (auto _ : state) {
        f.RechneReihe(d, Stellen().data(), Punkte, y.data(), gut.data());
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    ProAuswertung(state);
}

// The paths over all 14 terms in one run: counters are ns per sample (geometric means) of the
// single call, the row of samples the picture uses, the reference loop, and their ratios; V..
// the ratio of the row to the reference for each term.
void PlotpfadGeomittel(benchmark::State& state) {
    TFkt f;
    std::vector<Tdterm> dterme;
    for (const TVergleichsterm& t : kVergleich) dterme.push_back(f.DVereinfachen(t.text, "x"));
    std::array<double, kVergleichszahl> plot{}, reihe{}, hand{};
    std::array<Extended, Punkte> xs{}, ys{};
    std::array<uint8_t, Punkte> gut{};
    std::size_t runde = 0;
    for (auto _ : state) {
        for (int i = 0; i < kVergleichszahl; ++i) {
            Verschieben(xs, runde++);
            const auto t0 = Uhr::now();
            for (const Extended x : xs) {
                Extended y = 0;
                f.Rechne(dterme[static_cast<std::size_t>(i)], y, x, "x");
                benchmark::DoNotOptimize(y);
            }
            const auto t1 = Uhr::now();
            Verschieben(xs, runde++);
            const auto t1b = Uhr::now();
            f.RechneReihe(dterme[static_cast<std::size_t>(i)], xs.data(), Punkte, ys.data(), gut.data());
            benchmark::DoNotOptimize(ys.data());
            benchmark::ClobberMemory();
            const auto t2 = Uhr::now();
            for (const Extended x : xs) {
                Extended y = kVergleich[i].hand(x);
                benchmark::DoNotOptimize(y);
            }
            const auto t3 = Uhr::now();
            plot[static_cast<std::size_t>(i)] += std::chrono::duration<double, std::nano>(t1 - t0).count();
            reihe[static_cast<std::size_t>(i)] += std::chrono::duration<double, std::nano>(t2 - t1b).count();
            hand[static_cast<std::size_t>(i)] += std::chrono::duration<double, std::nano>(t3 - t2).count();
        }
    }
    double lp = 0, lr = 0, lh = 0;
    const double proben = static_cast<double>(state.iterations()) * Punkte;
    for (int i = 0; i < kVergleichszahl; ++i) {
        lp += std::log(plot[static_cast<std::size_t>(i)] / proben);
        lr += std::log(reihe[static_cast<std::size_t>(i)] / proben);
        lh += std::log(hand[static_cast<std::size_t>(i)] / proben);
    }
    const double gp = std::exp(lp / kVergleichszahl), gr = std::exp(lr / kVergleichszahl),
                 gh = std::exp(lh / kVergleichszahl);
    // per term: the row's time over the reference's
    for (int i = 0; i < kVergleichszahl; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "V%02d_%s", i, kVergleich[i].text);
        state.counters[name] = reihe[static_cast<std::size_t>(i)] / hand[static_cast<std::size_t>(i)];
    }
    state.counters["Einzeln_ns"] = gp;
    state.counters["Reihe_ns"] = gr;
    state.counters["Referenz_ns"] = gh;
    state.counters["Verhaeltnis_Einzeln"] = gp / gh;
    state.counters["Verhaeltnis_Reihe"] = gr / gh;
}

// sqrt(x), ln(x), 1/(x-x)+x... on samples where they are defined and where they are not.
void Undefiniert(benchmark::State& state) {
    static const char* const terme[] = {"sqrt(x)", "ln(x)", "x^0.5", "sqrt(x)*sin(x)+1"};
    const char* text = terme[state.range(0)];
    state.SetLabel(text);
    TFkt f;
    const Tdterm d = f.DVereinfachen(text, "x");
    double gut = 0, schlecht = 0;
    int fehler = 0;
    std::array<Extended, Punkte> xs{};
    std::size_t runde = 0;
    for (auto _ : state) {
        Verschieben(xs, runde++);
        const auto t0 = Uhr::now();
        for (const Extended x : xs) {
            Extended y = 0;
            if (!f.Rechne(d, y, std::fabs(x) + 0.5L, "x")) ++fehler;
            benchmark::DoNotOptimize(y);
        }
        const auto t1 = Uhr::now();
        for (const Extended x : xs) {
            Extended y = 0;
            if (f.Rechne(d, y, -std::fabs(x) - 0.5L, "x")) ++fehler;
            benchmark::DoNotOptimize(y);
        }
        const auto t2 = Uhr::now();
        gut += std::chrono::duration<double, std::nano>(t1 - t0).count();
        schlecht += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    if (fehler != 0) state.SkipWithError("a sample was not as expected");
    const double proben = static_cast<double>(state.iterations()) * Punkte;
    state.counters["definiert_ns"] = gut / proben;
    state.counters["undefiniert_ns"] = schlecht / proben;
    state.counters["Verhaeltnis"] = schlecht / gut;
}

}  // namespace

BENCHMARK(Plotpfad)->Name("Plotpfad")->DenseRange(0, kVergleichszahl - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlotpfadReihe)
    ->Name("Plotpfad_Reihe")
    ->DenseRange(0, kVergleichszahl - 1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Referenz)
    ->Name("Referenz_long_double")
    ->DenseRange(0, kVergleichszahl - 1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PlotpfadGeomittel)->Name("Plotpfad_Geomittel")->Unit(benchmark::kMillisecond);
BENCHMARK(Undefiniert)->Name("Undefiniert")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
