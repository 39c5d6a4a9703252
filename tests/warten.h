#pragma once
// Waiting for windows to settle, checked through gtest. Qt Test's QTRY_VERIFY and QTRY_COMPARE
// report to Qt Test's own log, which these gtest programs never read: a wait that runs out would
// pass unnoticed. These run the event loop between tries as those do (5 s unless given) and, as
// those do, end the test when the wait runs out, naming the condition or showing both values.
#include <gtest/gtest.h>

#include <QTest>

#define WARTE_BIS_MS(bedingung, ms)                                                \
    ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(bedingung); }, ms)) \
        << "gewartet auf: " #bedingung
#define WARTE_BIS(bedingung) WARTE_BIS_MS(bedingung, 5000)
#define WARTE_GLEICH(ist, soll)                                       \
    do {                                                              \
        (void)QTest::qWaitFor([&] { return (ist) == (soll); }, 5000); \
        ASSERT_EQ(ist, soll);                                         \
    } while (0)
