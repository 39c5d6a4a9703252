// --audiograph: the audio graph as a WAV file, measured after it was written.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <QTemporaryDir>

#include "cli/lauf.h"
#include "ton/hoergraph.h"
#include "ton/klangmessung.h"

namespace {

std::string Inhalt(const std::string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

uint32_t Lese(const std::string& d, std::size_t stelle, int bytes) {
    uint32_t w = 0;
    for (int i = 0; i < bytes; ++i)
        w |= static_cast<uint32_t>(static_cast<unsigned char>(d[stelle + i])) << (8 * i);
    return w;
}

// The samples of a 16-bit stereo WAV file written by the mode, left and right added.
std::vector<int16_t> Mono(const std::string& wav) {
    std::vector<int16_t> m;
    for (std::size_t i = 44; i + 3 < wav.size(); i += 4)
        m.push_back(static_cast<int16_t>(
            (static_cast<int16_t>(Lese(wav, i, 2)) + static_cast<int16_t>(Lese(wav, i + 2, 2))) / 2));
    return m;
}

class Audiograph : public ::testing::Test {
protected:
    std::string Pfad(const char* name) const {
        return ordner.filePath(QString::fromUtf8(name)).toStdString();
    }
    QTemporaryDir ordner;
};

TEST_F(Audiograph, WritesThreeSecondsOfStereoPcmWhosePitchIsTheHeight) {
    const std::string datei = Pfad("konstant.wav");
    const Ergebnis e = Kommando("--audiograph", {datei, "--bereich", "-1", "1", "-5", "5", "2.5"}, "");
    ASSERT_EQ(e.code, 0) << e.err;
    EXPECT_EQ(e.err, "");
    const std::string wav = Inhalt(datei);
    ASSERT_EQ(wav.size(), 44u + static_cast<std::size_t>(HoergraphMs) * 44100 / 1000 * 4);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(Lese(wav, 20, 2), 1u);      // PCM
    EXPECT_EQ(Lese(wav, 22, 2), 2u);      // stereo
    EXPECT_EQ(Lese(wav, 24, 4), 44100u);  // samples per second
    EXPECT_EQ(Lese(wav, 34, 2), 16u);     // bits
    const auto m = Mono(wav);
    const double hz = 200 * std::pow(8.0, 0.75);  // three quarters up the view
    EXPECT_NEAR(Frequenz(m, Ms(500), Ms(2500)), hz, hz * 0.005);
}

TEST_F(Audiograph, TheFirstRowOfTheLessonIsHeardWithItsRange) {
    // "Bremsweg": x^2/(2*a) on 0 ... 50 in a view from -5 to 55; the term line goes below it.
    const std::string datei = Pfad("bremsweg.wav");
    const Ergebnis e =
        Kommando("--audiograph",
                 {datei, "--datei", (std::filesystem::path(TG_LEKTIONEN) / "physik.tgx").string(),
                  "--abschnitt", "Bremsweg", "50"},
                 "");
    ASSERT_EQ(e.code, 0) << e.err;
    const auto m = Mono(Inhalt(datei));
    EXPECT_EQ(Spitze(m, 0, Ms(245)), 0);
    EXPECT_GT(Spitze(m, Ms(400), Ms(2600)), 5000);
    EXPECT_EQ(Spitze(m, Ms(2755), m.size()), 0);
    // The term line 50 would sound above the lesson's row for all 3 s: it is not the one heard.
}

TEST_F(Audiograph, UndefinedPlacesAreSilentAndAChangeOfSignClicks) {
    const std::string datei = Pfad("wurzel.wav");
    ASSERT_EQ(Kommando("--audiograph", {datei, "--bereich", "-1", "1", "-1", "1", "sqrt(x)-0.5"}, "").code,
              0);
    const auto m = Mono(Inhalt(datei));
    EXPECT_EQ(Spitze(m, 0, Ms(1495)), 0);
    // sqrt(x) - 0.5 changes sign at x = 0.25, 1.875 s in: a burst of noise there.
    const std::size_t klick = Ms(1875);
    int wechsel = 0;
    for (std::size_t i = klick - Ms(4); i < klick + Ms(4); ++i) wechsel += (m[i] > 0) != (m[i - 1] > 0);
    EXPECT_GT(wechsel, 60);
}

TEST_F(Audiograph, UsageErrorsExitWith2) {
    const struct {
        std::vector<std::string> optionen;
        std::string meldung;
    } faelle[] = {
        {{}, "tafelgrafix --audiograph: der Name der WAV-Datei fehlt\n"},
        {{"klang.mp3", "x"}, "tafelgrafix --audiograph: die Ausgabedatei muss auf .wav enden: klang.mp3\n"},
        {{"klang.wav", "--size", "10x10", "x"}, "tafelgrafix --audiograph: unbekannte Option \"--size\"\n"},
        {{"klang.wav", "--bereich", "1", "0", "0", "1", "x"},
         "tafelgrafix --audiograph: im Bereich muss XMAX > XMIN und YMAX > YMIN sein\n"},
    };
    for (const auto& f : faelle) {
        const Ergebnis e = Kommando("--audiograph", f.optionen, "");
        EXPECT_EQ(e.code, 2) << f.meldung;
        EXPECT_EQ(e.err.substr(0, f.meldung.size()), f.meldung);
        EXPECT_NE(e.err.find("Aufruf: tafelgrafix --audiograph"), std::string::npos);
    }
    // Nothing to hear: a vertical line and an empty row.
    const Ergebnis e = Kommando("--audiograph", {Pfad("senkrecht.wav"), "x=2"}, "");
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.err, "tafelgrafix --audiograph: keine Termzeile mit einer Funktion zum Anhören\n");
    EXPECT_FALSE(std::filesystem::exists(Pfad("senkrecht.wav")));
}

TEST_F(Audiograph, AFileThatCannotBeWrittenIsNamedWithItsCauseAndExitsWith1) {
    const Ergebnis e = Kommando("--audiograph", {Pfad("fehlt/klang.wav"), "x"}, "");
    EXPECT_EQ(e.code, 1);
    EXPECT_NE(e.err.find(Pfad("fehlt/klang.wav")), std::string::npos) << e.err;
    EXPECT_NE(e.err.find("der Ordner ist nicht vorhanden"), std::string::npos) << e.err;
}

TEST_F(Audiograph, AFullDiskLeavesTheOldFileWhole) {
    // The file size limit stops the write half-way, as a full disk would.
    const std::string datei = Pfad("alt.wav");
    { std::ofstream(datei) << "alter Inhalt"; }
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        const rlimit grenze{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &grenze);
        const Ergebnis e = Kommando("--audiograph", {datei, "x"}, "");
        const bool benannt = e.err.find(datei) != std::string::npos &&
                             e.err.find("die Datei wird zu groß") != std::string::npos;
        _exit(e.code == 1 && benannt ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Inhalt(datei), "alter Inhalt");
    std::size_t dateien = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(ordner.path().toStdString()))
        ++dateien;
    EXPECT_EQ(dateien, 1u);  // no temporary file left
}

}  // namespace
