// The player on a real sound server: what it plays is recorded from the server's monitor and
// measured. Run by ton_geraet.sh, which starts a PulseAudio server with a null sink.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include "ton/klangmessung.h"
#include "ton/tonausgabe.h"
#include "ton/tonerzeuger.h"

namespace {

// Records the server's null sink while `spielen` runs, for `ms` milliseconds in all.
std::vector<int16_t> Aufnahme(const std::function<void()>& spielen, int ms) {
    QProcess parec;
    parec.start(QStringLiteral("parec"),
                {QStringLiteral("-d"), QStringLiteral("tg.monitor"), QStringLiteral("--raw"),
                 QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                 QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=10")});
    if (!parec.waitForStarted(5000)) return {};
    // Silence flows from the monitor once the recorder is connected: only then play.
    QByteArray roh;
    QElapsedTimer uhr;
    uhr.start();
    while (static_cast<std::size_t>(roh.size()) < 4 * Ms(50) && uhr.elapsed() < 10000) {
        parec.waitForReadyRead(100);
        roh += parec.readAllStandardOutput();
    }
    roh.clear();
    spielen();
    QTest::qWait(ms);
    parec.terminate();
    parec.waitForFinished(5000);
    roh += parec.readAllStandardOutput();
    std::vector<int16_t> links;
    for (qsizetype i = 0; i + 3 < roh.size(); i += 4)
        links.push_back(
            static_cast<int16_t>(static_cast<uint8_t>(roh[i]) | (static_cast<uint8_t>(roh[i + 1]) << 8)));
    return links;
}

std::size_t ErsterLaut(const std::vector<int16_t>& s, std::size_t ab = 0) {
    for (std::size_t i = ab; i < s.size(); ++i)
        if (std::abs(static_cast<int>(s[i])) > 1000) return i;
    return s.size();
}

std::size_t LetzterLaut(const std::vector<int16_t>& s) {
    for (std::size_t i = s.size(); i > 0; --i)
        if (std::abs(static_cast<int>(s[i - 1])) > 1000) return i - 1;
    return 0;
}

TEST(EchtesGeraet, TonesArePlayedOneAfterTheOtherAtTheirPitch) {
    TTonausgabe ausgabe;
    ASSERT_TRUE(ausgabe.HatGeraet());
    const auto s = Aufnahme(
        [&] {
            ausgabe.Toene(Sinuston(440, 300));
            ausgabe.Toene(Sinuston(880, 300));
        },
        1200);
    const std::size_t start = ErsterLaut(s);
    ASSERT_LT(start, s.size()) << "nothing was heard";
    EXPECT_NEAR(Frequenz(s, start + Ms(40), start + Ms(250)), 440, 5);
    EXPECT_NEAR(Frequenz(s, start + Ms(340), start + Ms(550)), 880, 9);
    EXPECT_NEAR(Spitze(s, start + Ms(40), start + Ms(250)), TonPegel * 32767, 1500);
    // The two tones follow without a gap worth hearing, and nothing comes after them.
    EXPECT_NEAR(static_cast<double>(LetzterLaut(s) - start), static_cast<double>(Ms(600)),
                static_cast<double>(Ms(30)));
}

TEST(EchtesGeraet, StopEndsALongSoundAtOnce) {
    TTonausgabe ausgabe;
    ASSERT_TRUE(ausgabe.HatGeraet());
    const auto s = Aufnahme(
        [&] {
            ausgabe.Spiele(ZuStereo(Sinuston(600, 3000)));
            QTest::qWait(500);
            ausgabe.Stop();
        },
        1500);
    const std::size_t start = ErsterLaut(s);
    ASSERT_LT(start, s.size()) << "nothing was heard";
    // About half a second of sound (plus the device's short buffer), not three.
    EXPECT_LT(LetzterLaut(s) - start, Ms(800));
    EXPECT_GT(LetzterLaut(s) - start, Ms(300));
}

TEST(KeinGeraet, WithoutAServerNothingIsPlayedAndNothingWaits) {
    // Run with PULSE_SERVER naming a server that is not there.
    TTonausgabe ausgabe;
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_FALSE(ausgabe.HatGeraet());
    ausgabe.Toene(Sinuston(440, 2000));
    ausgabe.Spiele(ZuStereo(Sinuston(440, 2000)));
    // Nothing of the two seconds of sound was waited for.
    EXPECT_LT(uhr.elapsed(), 1000);
    EXPECT_TRUE(ausgabe.Spielt());
    ausgabe.Stop();
}

}  // namespace
