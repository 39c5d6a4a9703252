// The Escape check of running evaluations: the keyboard is asked at most once per interval,
// and a held Escape really stops a runaway evaluation.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <QGuiApplication>

#include "engine/fkt.h"
#include "mainwindow/unterbrechung.h"

namespace {

using namespace std::chrono_literals;

struct Uhr {
    TEscapeAbfrage::Uhr::time_point t{};
    TEscapeAbfrage::Uhr::time_point operator()() const { return t; }
};

TEST(Escape, TheKeyboardIsAskedAtMostOncePerInterval) {
    Uhr uhr;
    int gefragt = 0;
    bool taste = false;
    TEscapeAbfrage abfrage(
        [&] {
            ++gefragt;
            return taste;
        },
        50ms, [&] { return uhr(); });

    EXPECT_FALSE(abfrage());
    for (int i = 0; i < 1000; ++i) abfrage();
    EXPECT_EQ(gefragt, 1);

    taste = true;
    uhr.t += 49ms;
    EXPECT_FALSE(abfrage());  // the last answer stands within the interval
    uhr.t += 1ms;
    EXPECT_TRUE(abfrage());
    EXPECT_EQ(gefragt, 2);
    taste = false;
    uhr.t += 10ms;
    EXPECT_TRUE(abfrage());  // still held as far as anyone knows
    uhr.t += 50ms;
    EXPECT_FALSE(abfrage());
    EXPECT_EQ(abfrage.Abfragen(), 3);
}

TEST(Escape, WithoutAKeyboardQueryNothingIsEverInterrupted) {
    TEscapeAbfrage abfrage({});
    EXPECT_FALSE(abfrage());
    // Off screen there is no keyboard to ask: the engine gets no hook at all.
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        EXPECT_FALSE(EscapeHaken());
    }
}

TEST(Escape, EscapeHeldDuringALongEvaluationStopsIt) {
    TFkt fkt;
    ASSERT_TRUE(fkt.SetFunktion("f(x)=if(x<1;1;x*f(x-1))", false, 0));
    Extended wert = 0;
    ASSERT_TRUE(fkt.Rechne("f(5)", wert, 0));
    EXPECT_EQ(wert, 120);

    // Every condition takes a millisecond; Escape goes down after 100 ms.
    Uhr uhr;
    int gefragt = 0;
    fkt.Unterbrechung = TEscapeAbfrage(
        [&] {
            ++gefragt;
            return uhr.t >= TEscapeAbfrage::Uhr::time_point(100ms);
        },
        50ms,
        [&] {
            const auto jetzt = uhr.t;
            uhr.t += 1ms;
            return jetzt;
        });
    EXPECT_FALSE(fkt.Rechne("f(150)", wert, 0));
    EXPECT_EQ(fkt.Fehler, 20);
    EXPECT_EQ(gefragt, 3);  // at 0, 50 and 100 ms, not at each of the 101 conditions
}

}  // namespace
