#pragma once
// The audio graph: a function played from the left edge of the view to the right edge in
// 3 s. The pitch follows the height in the view, 200 Hz at the bottom to 1600 Hz at the top
// (200 * 8^h for the height h from 0 to 1, clamped); where the function is undefined it is
// silent; a 10 ms click marks each place where y changes sign; the sound moves from the left
// speaker to the right. Plain C++: the caller hands in the function.

#include <cstdint>
#include <functional>
#include <vector>

inline constexpr int HoergraphMs = 3000;
inline constexpr double HoergraphTief = 200;
inline constexpr double HoergraphHoch = 1600;
inline constexpr int KlickMs = 10;

// One value of the function at x; false where it is undefined.
using TFunktionswert = std::function<bool(double x, double& y)>;

struct THoergraphAnsicht {
    double xMin = -7, xMax = 7, yMin = -5, yMax = 5;
};

struct THoergraph {
    std::vector<int16_t> stereo;  // 44.1 kHz, interleaved left, right
    // Where the clicks start, in samples per channel from the beginning.
    std::vector<long long> klicks;
};

// The pitch of height y in the view; 0 for a value that is not a number.
double HoergraphFrequenz(double y, const THoergraphAnsicht& ansicht);

// The whole sound. A view without width or height gives silence of full length.
THoergraph Hoergraph(const TFunktionswert& f, const THoergraphAnsicht& ansicht);
