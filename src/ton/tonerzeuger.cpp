/*
 * Builds the samples the player plays: sine tones faded in and out, mono copied to stereo, and the
 * mapping from a value or a pixel row to a whole pitch in Hz, where 0 means silent.
 */
#include "ton/tonerzeuger.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;

// Rounds before the range check, so 19.6 Hz counts as 20 here while TonHoerbar(19.6) is false; NaN
// or infinity gives 0.
int Hoerbar(long double f) {
    if (!std::isfinite(static_cast<double>(f))) return 0;
    const long double r = std::round(f);
    return r >= TonMin && r <= TonMax ? static_cast<int>(r) : 0;
}

}  // namespace

bool TonHoerbar(double hz) {
    return std::isfinite(hz) && hz >= TonMin && hz <= TonMax;
}

void SinusAnhaengen(std::vector<int16_t>& ziel, double hz, int ms) {
    if (!TonHoerbar(hz) || ms <= 0) return;
    const long long n = static_cast<long long>(ms) * Abtastrate / 1000;
    // Fade length in samples is 220 for 5 ms. A 2 ms tone has n = 88 and fades over 44, so its
    // first and last samples are 0.
    const long long blende = std::min<long long>(static_cast<long long>(BlendeMs) * Abtastrate / 1000, n / 2);
    const double schritt = 2 * Pi * hz / Abtastrate;
    ziel.reserve(ziel.size() + static_cast<std::size_t>(n));
    for (long long i = 0; i < n; ++i) {
        double huelle = 1;
        if (blende > 0)
            huelle =
                std::min({1.0, static_cast<double>(i) / blende, static_cast<double>(n - 1 - i) / blende});
        const double wert = TonPegel * huelle * std::sin(schritt * static_cast<double>(i));
        ziel.push_back(static_cast<int16_t>(std::lround(wert * 32767)));
    }
}

std::vector<int16_t> Sinuston(double hz, int ms) {
    std::vector<int16_t> ton;
    SinusAnhaengen(ton, hz, ms);
    return ton;
}

std::vector<int16_t> ZuStereo(const std::vector<int16_t>& mono) {
    std::vector<int16_t> stereo;
    stereo.reserve(mono.size() * 2);
    for (const int16_t s : mono) {
        stereo.push_back(s);
        stereo.push_back(s);
    }
    return stereo;
}

int Tonhoehe(long double v) {
    if (!std::isfinite(static_cast<double>(v))) return 0;
    if (v >= 0) return Hoerbar(880.0L * std::pow(v, 1.1L));
    return Hoerbar(880.0L * std::pow(-v, 1.1L) / 2);
}

int ZeilenTonhoehe(int pixelzeile) {
    const long double abstand = 1000.0L - pixelzeile;
    // Rows below 1000 are silent. Row 1000 gives 0 Hz and row 999 gives 880 Hz; only rows 983 to
    // 999 stay at or below 20000 Hz.
    if (abstand < 0) return 0;
    return Hoerbar(880.0L * std::pow(abstand, 1.1L));
}
