/*
 * Serialises samples into a 44-byte RIFF/WAVE header followed by the data, with every field
 * written little-endian through Wort.
 */
#include "ton/wavdatei.h"

#include "ton/tonerzeuger.h"

namespace {

void Wort(std::string& ziel, uint32_t wert, int bytes) {
    for (int i = 0; i < bytes; ++i) ziel.push_back(static_cast<char>((wert >> (8 * i)) & 0xFF));
}

}  // namespace

std::string WavDaten(const std::vector<int16_t>& samples, int kanaele) {
    const uint32_t datenbytes = static_cast<uint32_t>(samples.size() * 2);
    std::string d;
    d.reserve(44 + datenbytes);
    d += "RIFF";
    Wort(d, 36 + datenbytes, 4);
    d += "WAVEfmt ";
    Wort(d, 16, 4);
    Wort(d, 1, 2);  // PCM
    Wort(d, static_cast<uint32_t>(kanaele), 2);
    Wort(d, Abtastrate, 4);
    // Byte rate and block align: stereo gives 176400 bytes per second and 4 bytes per frame.
    Wort(d, static_cast<uint32_t>(Abtastrate * kanaele * 2), 4);
    Wort(d, static_cast<uint32_t>(kanaele * 2), 2);
    Wort(d, 16, 2);
    d += "data";
    Wort(d, datenbytes, 4);
    // Negative samples go through uint16_t, so -1 is written as FF FF.
    for (const int16_t s : samples) Wort(d, static_cast<uint16_t>(s), 2);
    return d;
}
