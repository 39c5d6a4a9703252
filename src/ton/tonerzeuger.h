#pragma once
// Tones as 16-bit samples at 44.1 kHz: sines that fade in and out over 5 ms, so that a tone
// starts and ends without a click. Plain C++: the player only plays what is made here, and
// tests measure the samples.

#include <cstdint>
#include <vector>

inline constexpr int Abtastrate = 44100;
// The frequencies a pupil can hear; anything outside stays silent.
inline constexpr int TonMin = 20;
inline constexpr int TonMax = 20000;
inline constexpr int BlendeMs = 5;
// Half of full scale: loud enough, and two sounds added never clip.
inline constexpr double TonPegel = 0.5;

bool TonHoerbar(double hz);

// Appends `ms` milliseconds of a sine of `hz` Hz (mono). Nothing for an inaudible frequency or
// a duration <= 0. A tone shorter than two fades fades over half its length.
void SinusAnhaengen(std::vector<int16_t>& ziel, double hz, int ms);
std::vector<int16_t> Sinuston(double hz, int ms);

// Mono samples as interleaved stereo (left, right).
std::vector<int16_t> ZuStereo(const std::vector<int16_t>& mono);

// The pitch of a value in sound mode: 880 * v^1.1 Hz, half of that for negative v, rounded;
// 0 when it cannot be heard.
int Tonhoehe(long double v);
// The pitch of Shift+Up: 880 * (1000 - pixel row)^1.1 Hz, rounded; 0 when it cannot be heard.
int ZeilenTonhoehe(int pixelzeile);
