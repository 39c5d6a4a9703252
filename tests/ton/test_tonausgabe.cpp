// The player and the speech output on this machine, whatever devices it has: nothing waits for
// the sound, and a sound given to play runs for its length unless stopped.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "ton/sprecher.h"
#include "ton/tonausgabe.h"
#include "ton/tonerzeuger.h"

namespace {

TEST(Tonausgabe, ASoundRunsForItsLengthAndThenReportsTheEnd) {
    TTonausgabe ausgabe;
    QSignalSpy fertig(&ausgabe, &TTonausgabe::Fertig);
    EXPECT_FALSE(ausgabe.Spielt());
    ausgabe.Spiele(ZuStereo(Sinuston(440, 120)));
    EXPECT_TRUE(ausgabe.Spielt());
    ASSERT_TRUE(fertig.wait(2000));
    EXPECT_FALSE(ausgabe.Spielt());
}

TEST(Tonausgabe, StopEndsTheSoundWithoutReportingAnEnd) {
    TTonausgabe ausgabe;
    QSignalSpy fertig(&ausgabe, &TTonausgabe::Fertig);
    ausgabe.Spiele(ZuStereo(Sinuston(440, 3000)));
    ausgabe.Toene(Sinuston(880, 20));
    ausgabe.Stop();
    EXPECT_FALSE(ausgabe.Spielt());
    QTest::qWait(100);
    EXPECT_EQ(fertig.count(), 0);
}

TEST(Tonausgabe, TonesAndSilenceNeverCountAsAPlayingSound) {
    TTonausgabe ausgabe;
    for (int i = 0; i < 50; ++i) ausgabe.Toene(Sinuston(440 + i, 20));  // a key held down
    ausgabe.Toene(Sinuston(5, 20));                                     // inaudible: nothing
    EXPECT_FALSE(ausgabe.Spielt());
    ausgabe.Stop();
}

TEST(Sprecher, AnEngineWithoutAGermanVoiceSaysNothingAndAnswersFalse) {
    // Flite is a real engine with English voices only.
    TSprecher flite(nullptr, QStringLiteral("flite"));
    EXPECT_FALSE(flite.Bereit());
    EXPECT_FALSE(flite.Sage(QStringLiteral("x gleich 1,5; y gleich 2,25")));
    TSprecher keine(nullptr, QStringLiteral("gibt-es-nicht"));
    EXPECT_FALSE(keine.Sage(QStringLiteral("x gleich 1,5")));
}

}  // namespace
