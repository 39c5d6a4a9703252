// The audio graph, measured on its samples: pitch by height in the view, silence where the
// function is undefined, clicks at changes of sign, and the way from left to right.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/fkt.h"
#include "ton/hoergraph.h"
#include "ton/klangmessung.h"
#include "ton/termklang.h"
#include "view/terme.h"

namespace {

// View fields are xMin, xMax, yMin and yMax.
const THoergraphAnsicht Standard{-7, 7, -5, 5};
// Samples per channel over the whole sound.
const std::size_t Laenge = Ms(HoergraphMs);

// Left and right added: the pan does not change the pitch.
std::vector<int16_t> Mono(const THoergraph& g) {
    std::vector<int16_t> m;
    // Averages each left/right pair. The i + 1 bound skips a lone last sample, and the mean of two
    // int16 values always fits back into int16.
    for (std::size_t i = 0; i + 1 < g.stereo.size(); i += 2)
        m.push_back(static_cast<int16_t>((g.stereo[i] + g.stereo[i + 1]) / 2));
    return m;
}

// The time (ms) at which x is reached in the standard view.
double Zeit(double x) {
    // Linear in x: xMin maps to 0 and xMax to HoergraphMs. For example, x = 0 maps to 7/14 of the
    // length.
    return (x - Standard.xMin) / (Standard.xMax - Standard.xMin) * HoergraphMs;
}

TFunktionswert Konstante(double c) {
    return [c](double, double& y) {
        y = c;
        return true;
    };
}

// Two samples per time step. A constant 0 never changes sign, so there are no clicks.
TEST(Hoergraph, LastsThreeSecondsInStereo) {
    const THoergraph g = Hoergraph(Konstante(0), Standard);
    EXPECT_EQ(g.stereo.size(), 2 * Laenge);
    EXPECT_TRUE(g.klicks.empty());
}

// Pitch is exponential in height, from 200 Hz at yMin to 1600 Hz at yMax. The midpoint y = 0 gives
// 200·√8 ≈ 566 Hz. Values beyond the view are clamped. Measuring over 0.5–2.5 s keeps the fades
// out.
TEST(Hoergraph, PitchRisesFromTheBottomToTheTopOfTheView) {
    const struct {
        double y, hz;
    } faelle[] = {{-5, 200},  {0, 200 * std::sqrt(8.0)},
                  {5, 1600},  {2.5, 200 * std::pow(8.0, 0.75)},
                  {-40, 200}, {1e9, 1600}};  // beyond the view: clamped
    for (const auto& f : faelle) {
        const auto m = Mono(Hoergraph(Konstante(f.y), Standard));
        EXPECT_NEAR(Frequenz(m, Ms(500), Ms(2500)), f.hz, f.hz * 0.005) << "y = " << f.y;
        EXPECT_NEAR(HoergraphFrequenz(f.y, Standard), f.hz, 1e-9);
    }
}

TEST(Hoergraph, PitchFollowsARisingLine) {
    // y = x/2 runs from -3.5 to 3.5 in a view from -5 to 5 (away from the click at x = 0).
    const auto m = Mono(Hoergraph(
        [](double x, double& y) {
            y = x / 2;
            return true;
        },
        Standard));
    // Each x is measured over 20 ms around its time and compared to the pitch of y = x/2. x = 6
    // gives y = 3.
    for (const double x : {-5.0, -2.0, 1.0, 3.0, 6.0}) {
        const double t = Zeit(x);
        const double erwartet = HoergraphFrequenz(x / 2, Standard);
        // Over 20 ms the pitch changes by under 1 %.
        EXPECT_NEAR(Frequenz(m, Ms(t - 10), Ms(t + 10)), erwartet, erwartet * 0.02) << "x = " << x;
    }
}

TEST(Hoergraph, IsSilentWhereTheFunctionIsUndefined) {
    // sqrt: undefined left of 0, which is reached after 1.5 s.
    const auto g = Hoergraph(
        [](double x, double& y) {
            y = std::sqrt(x);
            return x >= 0;
        },
        Standard);
    const auto m = Mono(g);
    // x = 0 is reached at 1500 ms, so the 5 ms before it must be silent.
    EXPECT_EQ(Spitze(m, 0, Ms(1495)), 0);
    EXPECT_GT(Spitze(m, Ms(1600), Ms(2900)), 5000);
    // The sound fades in where the function begins, without a crack.
    const std::size_t beginn = Ms(1500);
    EXPECT_LT(Spitze(m, beginn - Ms(3), beginn + Ms(1)), 3500);
    EXPECT_GT(Spitze(m, beginn + Ms(8), beginn + Ms(20)), 5000);
    // Where sqrt is defined it is never negative, so there is no click.
    EXPECT_TRUE(g.klicks.empty());
}

// Clicks come only at zeros where y crosses sign. A touch (x²), a pole (1/x, tan at ±π/2, ±3π/2)
// or a jump across an undefined gap gives none. For tan, only its zeros at kπ inside -7..7 click.
TEST(Hoergraph, ClicksWhereYChangesSign) {
    const struct {
        const char* name;
        TFunktionswert f;
        std::vector<double> nullstellen;
    } faelle[] = {
        {"x (zero on a sample place)",
         [](double x, double& y) {
             y = x;
             return true;
         },
         {0}},
        {"sin x",
         [](double x, double& y) {
             y = std::sin(x);
             return true;
         },
         {-2 * M_PI, -M_PI, 0, M_PI, 2 * M_PI}},
        {"x^2 - 1",
         [](double x, double& y) {
             y = x * x - 1;
             return true;
         },
         {-1, 1}},
        {"x^2 touches 0",
         [](double x, double& y) {
             y = x * x;
             return true;
         },
         {}},
        {"1/x: a pole, no zero",
         [](double x, double& y) {
             y = 1 / x;
             return x != 0;
         },
         {}},
        {"tan x: poles only",
         [](double x, double& y) {
             y = std::tan(x);
             return true;
         },
         {-2 * M_PI, -M_PI, 0, M_PI, 2 * M_PI}},
        {"sign change across a gap",
         [](double x, double& y) {
             y = x;
             return std::fabs(x) > 1;
         },
         {}},
        {"x^3 - x",
         [](double x, double& y) {
             y = x * x * x - x;
             return true;
         },
         {-1, 0, 1}},
    };
    for (const auto& fall : faelle) {
        const auto g = Hoergraph(fall.f, Standard);
        ASSERT_EQ(g.klicks.size(), fall.nullstellen.size()) << fall.name;
        for (std::size_t i = 0; i < g.klicks.size(); ++i) {
            // The click is centred on the zero.
            const double mitte = static_cast<double>(g.klicks[i]) + Ms(KlickMs) / 2.0;
            EXPECT_NEAR(mitte, Ms(Zeit(fall.nullstellen[i])), Ms(1)) << fall.name << " zero " << i;
        }
    }
}

TEST(Hoergraph, AClickIsABurstThatStandsOutOfTheTone) {
    const auto g = Hoergraph(
        [](double x, double& y) {
            y = x;
            return true;
        },
        Standard);
    ASSERT_EQ(g.klicks.size(), 1u);
    const auto m = Mono(g);
    const std::size_t k = static_cast<std::size_t>(g.klicks[0]);
    // A tone below 600 Hz crosses zero about 10 times in 10 ms; the click's noise far more often.
    auto wechsel = [&](std::size_t von, std::size_t bis) {
        int n = 0;
        // Counts neighbouring samples on opposite sides of zero (> 0 against ≤ 0).
        for (std::size_t i = von + 1; i < bis; ++i) n += (m[i] > 0) != (m[i - 1] > 0);
        return n;
    };
    EXPECT_GT(wechsel(k, k + Ms(KlickMs)), 100);
    // 20–30 ms away on either side, only the tone is heard.
    EXPECT_LT(wechsel(k - Ms(30), k - Ms(20)), 20);
    EXPECT_LT(wechsel(k + Ms(20), k + Ms(30)), 20);
}

TEST(Hoergraph, MovesFromTheLeftToTheRightSpeaker) {
    const auto g = Hoergraph(Konstante(0), Standard);
    const auto links = Kanal(g.stereo, 0), rechts = Kanal(g.stereo, 1);
    // The first and last 20 ms are skipped because of the fades.
    EXPECT_GT(Spitze(links, Ms(20), Ms(150)), 8 * Spitze(rechts, Ms(20), Ms(150)));
    EXPECT_GT(Spitze(rechts, Ms(2850), Ms(2980)), 8 * Spitze(links, Ms(2850), Ms(2980)));
    // In the middle both sides are equally loud.
    EXPECT_NEAR(Spitze(links, Ms(1480), Ms(1520)), Spitze(rechts, Ms(1480), Ms(1520)), 400);
    // Start and end fade, so the sound begins and ends without a crack.
    EXPECT_LT(std::abs(links.front()), 100);
    EXPECT_LT(std::abs(rechts.back()), 100);
}

TEST(Hoergraph, AnEmptyViewOrNoFunctionIsSilence) {
    // Zero width, reversed y range, a NaN bound, and a width that overflows to infinity are all
    // expected to give full-length silence.
    for (const THoergraphAnsicht& a :
         {THoergraphAnsicht{1, 1, -5, 5}, THoergraphAnsicht{-7, 7, 5, -5}, THoergraphAnsicht{NAN, 7, -5, 5},
          THoergraphAnsicht{-1e308, 1e308, -5, 5}}) {
        const auto g = Hoergraph(Konstante(0), a);
        ASSERT_EQ(g.stereo.size(), 2 * Laenge);
        EXPECT_EQ(Spitze(g.stereo, 0, g.stereo.size()), 0);
    }
    const auto g = Hoergraph(
        [](double, double& y) {
            // NaN counts as no sound even though the function reports it as defined.
            y = NAN;
            return true;
        },
        Standard);
    EXPECT_EQ(Spitze(g.stereo, 0, g.stereo.size()), 0);
}

// --- the rows of a document

class Termklang : public ::testing::Test {
protected:
    void Zeile(int z, const char* term) {
        // Stores row z's term simplified in x.
        dok.Term[static_cast<std::size_t>(z)].fkt = fkt.DVereinfachen(term, "x");
    }
    TTerme dok;
    TFkt fkt;
};

// While no row has a function the result is 0, and row 0 itself is never hearable. Rows with
// zeichnen off are skipped, and row 99 is out of range.
TEST_F(Termklang, TheFirstShownFunctionRowIsHeard) {
    EXPECT_EQ(ErsteHoerbareZeile(dok), 0);
    Zeile(2, "x^2");
    Zeile(3, "x");
    EXPECT_EQ(ErsteHoerbareZeile(dok), 2);
    dok.Term[2].mypen.zeichnen = false;
    EXPECT_EQ(ErsteHoerbareZeile(dok), 3);
    EXPECT_FALSE(ZeileHoerbar(dok, 0));
    EXPECT_FALSE(ZeileHoerbar(dok, 99));
}

TEST_F(Termklang, RowSoundsAsItsFunctionOverTheDocumentsView) {
    Zeile(1, "x/2");
    dok.A.xMin = -7;
    dok.A.xMax = 7;
    dok.A.yMin = -5;
    dok.A.yMax = 5;
    // The document's view A is set equal to Standard, so the clicks must match a direct Hoergraph
    // of x/2. The pitch at x = 3 must be within 15 Hz.
    const auto g = HoergraphDerZeile(dok, fkt, 1);
    const auto erwartet = Hoergraph(
        [](double x, double& y) {
            y = x / 2;
            return true;
        },
        Standard);
    EXPECT_EQ(g.klicks, erwartet.klicks);
    const auto m = Mono(g);
    EXPECT_NEAR(Frequenz(m, Ms(Zeit(3) - 10), Ms(Zeit(3) + 10)), HoergraphFrequenz(1.5, Standard), 15);
}

TEST_F(Termklang, DefinitionRangeAndUndefinedPlacesAreSilent) {
    Zeile(1, "x");
    // The range 0..3.5 means silence before 1500 ms and after Zeit(3.5) = 2250 ms.
    dok.Term[1].def = Tdef{true, "0", "3.5"};
    const auto m = Mono(HoergraphDerZeile(dok, fkt, 1));
    EXPECT_EQ(Spitze(m, 0, Ms(1495)), 0);
    EXPECT_GT(Spitze(m, Ms(1600), Ms(2150)), 5000);
    EXPECT_EQ(Spitze(m, Ms(2260), Laenge), 0);

    Zeile(2, "ln(x)");
    // ln is undefined left of 0, so that part is silent without any range set.
    const auto ln = Mono(HoergraphDerZeile(dok, fkt, 2));
    EXPECT_EQ(Spitze(ln, 0, Ms(1495)), 0);
    EXPECT_GT(Spitze(ln, Ms(1600), Laenge), 5000);
}

TEST_F(Termklang, LogarithmicYAxisIsHeardAsDrawn) {
    Zeile(1, "x");
    // With modelogy, view y values are powers of ten, so -1..1 spans 0.1..10. y = 2 sounds at
    // height log10 2.
    dok.modelogy = true;
    dok.A.yMin = -1;  // 0.1 ... 10
    dok.A.yMax = 1;
    const auto m = Mono(HoergraphDerZeile(dok, fkt, 1));
    // y = 2 lies at log 2 of the logarithmic view; negative x have no logarithm.
    const THoergraphAnsicht log{-7, 7, -1, 1};
    EXPECT_NEAR(Frequenz(m, Ms(Zeit(2) - 10), Ms(Zeit(2) + 10)), HoergraphFrequenz(std::log10(2.0), log), 15);
    EXPECT_EQ(Spitze(m, 0, Ms(1495)), 0);
}

TEST_F(Termklang, ARowThatCannotBeHeardGivesSilence) {
    Zeile(1, "x");
    // A row that is not drawn gives full-length silence.
    dok.Term[1].mypen.zeichnen = false;
    const auto g = HoergraphDerZeile(dok, fkt, 1);
    EXPECT_EQ(g.stereo.size(), 2 * Laenge);
    EXPECT_EQ(Spitze(g.stereo, 0, g.stereo.size()), 0);
}

}  // namespace
