#pragma once
// Sound as a WAV file: 16-bit PCM at 44.1 kHz. Plain C++.

#include <cstdint>
#include <string>
#include <vector>

// The bytes of a WAV file holding the interleaved samples of `kanaele` channels.
std::string WavDaten(const std::vector<int16_t>& samples, int kanaele);
