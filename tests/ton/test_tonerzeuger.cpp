// The tones of sound mode, measured on the generated samples.
#include <gtest/gtest.h>

#include <cmath>

#include "ton/klangmessung.h"
#include "ton/tonerzeuger.h"

namespace {

constexpr int Voll = static_cast<int>(TonPegel * 32767);

TEST(Sinuston, HasItsFrequencyAndLength) {
    const struct {
        double hz;
        int ms;
    } faelle[] = {{440, 50}, {880, 50}, {20, 200}, {1886, 20}, {12345, 200}, {20000, 20}};
    for (const auto& f : faelle) {
        const auto ton = Sinuston(f.hz, f.ms);
        ASSERT_EQ(ton.size(), static_cast<std::size_t>(f.ms * Abtastrate / 1000)) << f.hz;
        // Near the Nyquist limit the sampled sine crosses zero less regularly; 1 % still tells
        // a pitch apart from its neighbours.
        EXPECT_NEAR(Frequenz(ton, 0, ton.size()), f.hz, f.hz * 0.01 + 0.5)
            << f.hz << " Hz, " << f.ms << " ms";
    }
}

TEST(Sinuston, FadesInAndOutOverFiveMilliseconds) {
    const auto ton = Sinuston(1000, 50);
    const std::size_t blende = Ms(5);
    EXPECT_EQ(ton.front(), 0);
    EXPECT_LE(std::abs(ton.back()), 1);
    // Inside each fade the samples stay under the straight line from 0 to full level ...
    for (std::size_t i = 0; i < blende; ++i) {
        const double grenze = Voll * static_cast<double>(i) / blende + 1;
        EXPECT_LE(std::abs(ton[i]), grenze) << i;
        EXPECT_LE(std::abs(ton[ton.size() - 1 - i]), grenze) << i;
    }
    // ... and the first millisecond is far quieter than the middle, which reaches full level.
    EXPECT_LT(Spitze(ton, 0, Ms(1)), Voll / 4);
    EXPECT_GE(Spitze(ton, Ms(20), Ms(30)), Voll - 2);
    EXPECT_LE(Spitze(ton, 0, ton.size()), Voll + 1);
}

TEST(Sinuston, ShortToneFadesOverHalfItsLength) {
    const auto ton = Sinuston(2000, 4);
    ASSERT_EQ(ton.size(), Ms(4));
    EXPECT_EQ(ton.front(), 0);
    EXPECT_LE(std::abs(ton.back()), 1);
    EXPECT_GT(Spitze(ton, 0, ton.size()), Voll / 2);
}

TEST(Sinuston, InaudibleFrequenciesAndEmptyDurationsAreSilent) {
    for (const double hz : {19.4, 0.0, -440.0, 20000.5, 1e9, double(NAN), double(INFINITY)})
        EXPECT_TRUE(Sinuston(hz, 100).empty()) << hz;
    EXPECT_TRUE(Sinuston(440, 0).empty());
    EXPECT_TRUE(Sinuston(440, -5).empty());
}

TEST(Sinuston, TwoTonesFollowEachOtherEachWithItsOwnFades) {
    // The F9 pair: 440 Hz then 880 Hz, 50 ms each.
    std::vector<int16_t> paar;
    SinusAnhaengen(paar, 440, 50);
    SinusAnhaengen(paar, 880, 50);
    ASSERT_EQ(paar.size(), Ms(100));
    EXPECT_NEAR(Frequenz(paar, Ms(5), Ms(45)), 440, 5);
    EXPECT_NEAR(Frequenz(paar, Ms(55), Ms(95)), 880, 9);
    EXPECT_LT(Spitze(paar, Ms(49.8), Ms(50.2)), Voll / 10);
}

TEST(Sinuston, StereoCopiesEverySampleToBothSides) {
    const auto mono = Sinuston(440, 10);
    const auto stereo = ZuStereo(mono);
    ASSERT_EQ(stereo.size(), 2 * mono.size());
    EXPECT_EQ(Kanal(stereo, 0), mono);
    EXPECT_EQ(Kanal(stereo, 1), mono);
}

TEST(Tonhoehe, FollowsTheValueAndStaysSilentOutsideTheAudibleRange) {
    const std::pair<long double, int> faelle[] = {{1, 880},    {-1, 440},  {2, 1886},  {-2, 943},
                                                  {0, 0},      {0.01L, 0}, {0.1L, 70}, {18, 0},
                                                  {17, 19860}, {1e6L, 0},  {NAN, 0},   {INFINITY, 0}};
    for (const auto& [v, hz] : faelle) EXPECT_EQ(Tonhoehe(v), hz) << static_cast<double>(v);
}

TEST(Tonhoehe, ShiftUpSoundsOnlyNearTheBottomOfATallWindow) {
    EXPECT_EQ(ZeilenTonhoehe(999), 880);
    EXPECT_EQ(ZeilenTonhoehe(998), static_cast<int>(std::lround(880 * std::pow(2.0, 1.1))));
    EXPECT_EQ(ZeilenTonhoehe(983), static_cast<int>(std::lround(880 * std::pow(17.0, 1.1))));
    EXPECT_EQ(ZeilenTonhoehe(300), 0);   // far above 20 kHz
    EXPECT_EQ(ZeilenTonhoehe(1000), 0);  // 0 Hz
    EXPECT_EQ(ZeilenTonhoehe(1200), 0);
}

}  // namespace
