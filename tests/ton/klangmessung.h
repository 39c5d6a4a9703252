#pragma once
// Measuring generated sound the way an ear would: pitch from the zero crossings, loudness as the
// largest magnitude over a stretch.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ton/tonerzeuger.h"

// One channel of interleaved samples.
inline std::vector<int16_t> Kanal(const std::vector<int16_t>& stereo, int kanal) {
    std::vector<int16_t> k;
    for (std::size_t i = static_cast<std::size_t>(kanal); i < stereo.size(); i += 2) k.push_back(stereo[i]);
    return k;
}

// The frequency of [von, bis) from the number of sign changes (each period has two).
inline double Frequenz(const std::vector<int16_t>& s, std::size_t von, std::size_t bis) {
    bis = std::min(bis, s.size());
    int wechsel = 0;
    int vorher = 0;
    std::size_t erster = 0, letzter = 0;
    for (std::size_t i = von; i < bis; ++i) {
        const int v = (s[i] > 0) - (s[i] < 0);
        if (v == 0) continue;
        if (vorher != 0 && v != vorher) {
            if (wechsel == 0) erster = i;
            letzter = i;
            ++wechsel;
        }
        vorher = v;
    }
    if (wechsel < 2) return 0;
    return (wechsel - 1) / 2.0 * Abtastrate / static_cast<double>(letzter - erster);
}

inline int Spitze(const std::vector<int16_t>& s, std::size_t von, std::size_t bis) {
    int m = 0;
    for (std::size_t i = von; i < std::min(bis, s.size()); ++i)
        m = std::max(m, std::abs(static_cast<int>(s[i])));
    return m;
}

// Sample index of a time in milliseconds.
inline std::size_t Ms(double ms) {
    return static_cast<std::size_t>(ms * Abtastrate / 1000);
}
