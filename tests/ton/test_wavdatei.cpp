// The WAV file of the audio graph and how it reaches the disk.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <QTemporaryDir>

#include "ton/tonerzeuger.h"
#include "ton/wavdatei.h"

namespace {

uint32_t Lese(const std::string& d, std::size_t stelle, int bytes) {
    uint32_t w = 0;
    for (int i = 0; i < bytes; ++i) w |= static_cast<uint32_t>(static_cast<unsigned char>(d[stelle + i])) << (8 * i);
    return w;
}

std::string Inhalt(const std::string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

std::size_t Dateien(const QString& ordner) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(ordner.toStdString())) ++n;
    return n;
}

TEST(WavDaten, IsSixteenBitPcmStereoAt44100) {
    const std::vector<int16_t> samples{0, 1, -1, 32767, -32768, 258};
    const std::string d = WavDaten(samples, 2);
    ASSERT_EQ(d.size(), 44 + 12u);
    EXPECT_EQ(d.substr(0, 4), "RIFF");
    EXPECT_EQ(Lese(d, 4, 4), d.size() - 8);
    EXPECT_EQ(d.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Lese(d, 16, 4), 16u);
    EXPECT_EQ(Lese(d, 20, 2), 1u);  // PCM
    EXPECT_EQ(Lese(d, 22, 2), 2u);  // channels
    EXPECT_EQ(Lese(d, 24, 4), 44100u);
    EXPECT_EQ(Lese(d, 28, 4), 44100u * 4);
    EXPECT_EQ(Lese(d, 32, 2), 4u);
    EXPECT_EQ(Lese(d, 34, 2), 16u);
    EXPECT_EQ(d.substr(36, 4), "data");
    EXPECT_EQ(Lese(d, 40, 4), 12u);
    // Little-endian two's complement.
    for (std::size_t i = 0; i < samples.size(); ++i)
        EXPECT_EQ(static_cast<int16_t>(Lese(d, 44 + 2 * i, 2)), samples[i]) << i;
}

TEST(DateiSicherSchreiben, WritesAndReplacesAFile) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const std::string pfad = ordner.filePath(QStringLiteral("klang.wav")).toStdString();
    std::string fehler;
    ASSERT_TRUE(DateiSicherSchreiben(pfad, "erste Fassung", fehler)) << fehler;
    ASSERT_TRUE(DateiSicherSchreiben(pfad, "zweite", fehler)) << fehler;
    EXPECT_EQ(Inhalt(pfad), "zweite");
    EXPECT_EQ(Dateien(ordner.path()), 1u);  // no temporary file left
    // Readable by others as any new file of the user.
    const mode_t maske = ::umask(0);
    ::umask(maske);
    EXPECT_EQ(std::filesystem::status(pfad).permissions(),
              static_cast<std::filesystem::perms>(0666 & ~maske));
}

TEST(DateiSicherSchreiben, AFolderThatDoesNotExistIsNamedAsTheCause) {
    std::string fehler;
    EXPECT_FALSE(DateiSicherSchreiben("/gibt/es/nicht/klang.wav", "x", fehler));
    EXPECT_EQ(fehler, std::strerror(ENOENT));
}

TEST(DateiSicherSchreiben, AFullDiskLeavesTheOldFileWhole) {
    // The file size limit makes the write fail half-way, as a full disk would.
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const std::string pfad = ordner.filePath(QStringLiteral("klang.wav")).toStdString();
    std::string fehler;
    ASSERT_TRUE(DateiSicherSchreiben(pfad, "alt", fehler));
    const std::string gross = WavDaten(std::vector<int16_t>(200000, 7), 2);
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        const rlimit grenze{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &grenze);
        std::string grund;
        const bool gut = DateiSicherSchreiben(pfad, gross, grund);
        _exit(gut ? 0 : grund == std::strerror(EFBIG) ? 3 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(Inhalt(pfad), "alt");
    EXPECT_EQ(Dateien(ordner.path()), 1u);
}

}  // namespace
