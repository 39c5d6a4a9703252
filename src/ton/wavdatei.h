#pragma once
// Sound as a WAV file: 16-bit PCM at 44.1 kHz. Plain C++.

#include <cstdint>
#include <string>
#include <vector>

// The bytes of a WAV file holding the interleaved samples of `kanaele` channels.
std::string WavDaten(const std::vector<int16_t>& samples, int kanaele);

// Writes `daten` to `pfad` so that the old file stays whole on any failure: a temporary file
// beside it takes the bytes, every write and the flush to the disk are checked, and only then it
// replaces the old file. False with the cause in `fehler`; no temporary file is left behind.
bool DateiSicherSchreiben(const std::string& pfad, const std::string& daten, std::string& fehler);
