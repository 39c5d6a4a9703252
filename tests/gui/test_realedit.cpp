/*
 * Checks how TRealEdit reads and writes numbers. A table of texts is set one after another on a
 * single editor, and Zahl, Fehler and istzahl must agree for each: comma or point, outer and inner
 * blanks, exponent and trailing text. GanzZahl accepts only whole numbers. setZahl and setGanzZahl
 * write with a point, as 0.333333333 for 1/3 shows.
 */
#include <gtest/gtest.h>

#include "panel/realedit.h"

namespace {

// Each case holds the text to set, the value expected from Zahl and the expected error flag. Cases
// that fail expect the value 0.
struct ZahlFall {
    const char* text;
    Extended wert;
    bool fehler;
};

TEST(RealEdit, ReadsCommaAndPointAndRejectsTrailingText) {
    const ZahlFall faelle[] = {
        {" 1,5 ", 1.5L, false},   {"1.5x", 0, true}, {"2e3", 2000, false},
        {"-0,25", -0.25L, false}, {"", 0, true},     {"1 000", 1000, false},
    };
    // One editor is reused in order, so the empty text after "-0,25" must reset the value to 0 and
    // set the error flag.
    TRealEdit e;
    for (const auto& f : faelle) {
        e.setText(QString::fromUtf8(f.text));
        EXPECT_EQ(e.Zahl(), f.wert) << f.text;
        EXPECT_EQ(e.Fehler(), f.fehler) << f.text;
        EXPECT_EQ(e.istzahl(), !f.fehler) << f.text;
    }
}

TEST(RealEdit, IntegerReadRefusesDecimals) {
    TRealEdit e;
    // A decimal text makes the whole-number read return 0 with the error flag set, while blanks
    // around "42" are accepted.
    e.setText("2.5");
    EXPECT_EQ(e.GanzZahl(), 0);
    EXPECT_TRUE(e.Fehler());
    e.setText(" 42 ");
    EXPECT_EQ(e.GanzZahl(), 42);
    EXPECT_FALSE(e.Fehler());
}

TEST(RealEdit, WritesGeneralFormatWithPoint) {
    TRealEdit e;
    // A new editor shows "0" before any number is set.
    EXPECT_EQ(e.text(), "0");
    e.setZahl(1.0L / 3.0L);
    EXPECT_EQ(e.text(), "0.333333333");
    e.setGanzZahl(-7);
    EXPECT_EQ(e.text(), "-7");
}

}  // namespace
