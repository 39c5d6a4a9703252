// The memo of library results must give what the function gives, bit for bit, whether the value
// is found or computed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/merkliste.h"

namespace {

bool GleicheBits(Extended a, Extended b) {
    return std::memcmp(&a, &b, 10) == 0;
}

Extended Sinus(Extended v) {
    return std::sin(v);
}

TEST(Merkliste, GibtDieWerteDerFunktion) {
    TMerkliste m;
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> verteilung(-50, 50);
    // far more places than the memo holds, each asked twice: found or computed, the same bits
    std::vector<Extended> stellen;
    for (int i = 0; i < 30000; ++i) stellen.push_back(static_cast<Extended>(verteilung(gen)) / 3);
    // places that differ in sign and exponent only
    for (int k = -300; k <= 300; ++k)
        for (const Extended v : {1.25L, -1.25L}) stellen.push_back(std::ldexp(v, k));
    int abweichungen = 0;
    for (int runde = 0; runde < 2; ++runde)
        for (const Extended x : stellen) abweichungen += !GleicheBits(m.Wert(x, Sinus), std::sin(x));
    EXPECT_EQ(abweichungen, 0);
}

TEST(Merkliste, UnterscheidetVorzeichenUndNachbarn) {
    TMerkliste m;
    EXPECT_TRUE(GleicheBits(m.Wert(0.0L, Sinus), 0.0L));
    EXPECT_TRUE(std::signbit(m.Wert(-0.0L, Sinus)));  // -0 is not the +0 just stored
    const Extended x = 1.25L;
    const Extended nachbar = std::nextafter(x, 2.0L);
    EXPECT_EQ(m.Wert(x, Sinus), std::sin(x));
    EXPECT_EQ(m.Wert(nachbar, Sinus), std::sin(nachbar));
    EXPECT_NE(m.Wert(x, Sinus), m.Wert(nachbar, Sinus));
    // a copy does not take the stored values along, and never gives another function's value
    TMerkliste kopie = m;
    EXPECT_EQ(kopie.Wert(x, [](Extended v) { return std::cos(v); }), std::cos(x));
}

}  // namespace
