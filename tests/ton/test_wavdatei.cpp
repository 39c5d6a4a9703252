// The bytes of the audio graph's WAV file.
#include <gtest/gtest.h>

#include <string>

#include "ton/tonerzeuger.h"
#include "ton/wavdatei.h"

namespace {

// Builds an unsigned value from `bytes` bytes at `stelle`, least significant first: byte i is
// shifted left by 8*i, so 0x44 0xAC 0x00 0x00 reads as 44100. Going through unsigned char first
// keeps a byte such as 0xFF from sign-extending into the higher bits.
uint32_t Lese(const std::string& d, std::size_t stelle, int bytes) {
    uint32_t w = 0;
    for (int i = 0; i < bytes; ++i)
        w |= static_cast<uint32_t>(static_cast<unsigned char>(d[stelle + i])) << (8 * i);
    return w;
}

TEST(WavDaten, IsSixteenBitPcmStereoAt44100) {
    const std::vector<int16_t> samples{0, 1, -1, 32767, -32768, 258};
    const std::string d = WavDaten(samples, 2);
    // Six samples of two bytes each give 12 data bytes behind the 44-byte header.
    ASSERT_EQ(d.size(), 44 + 12u);
    EXPECT_EQ(d.substr(0, 4), "RIFF");
    EXPECT_EQ(Lese(d, 4, 4), d.size() - 8);
    EXPECT_EQ(d.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Lese(d, 16, 4), 16u);
    EXPECT_EQ(Lese(d, 20, 2), 1u);  // PCM
    EXPECT_EQ(Lese(d, 22, 2), 2u);  // channels
    EXPECT_EQ(Lese(d, 24, 4), 44100u);
    // Byte rate is the sample rate times the block size of 4 bytes, two channels of two bytes
    // each.
    EXPECT_EQ(Lese(d, 28, 4), 44100u * 4);
    EXPECT_EQ(Lese(d, 32, 2), 4u);
    EXPECT_EQ(Lese(d, 34, 2), 16u);
    EXPECT_EQ(d.substr(36, 4), "data");
    EXPECT_EQ(Lese(d, 40, 4), 12u);
    // Little-endian two's complement.
    for (std::size_t i = 0; i < samples.size(); ++i)
        EXPECT_EQ(static_cast<int16_t>(Lese(d, 44 + 2 * i, 2)), samples[i]) << i;
}

}  // namespace
