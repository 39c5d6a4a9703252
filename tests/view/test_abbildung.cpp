// Mapping between world coordinates and pixels, zoom steps and the cross-hair.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/fkt.h"
#include "view/bildtest.h"

namespace {

// Fixture with the default ranges -7..7 and -5..5 on 700 x 500 pixels, so one unit is 50 pixels.
struct Sicht : ::testing::Test {
    TFkt fkt;
    TTerme dok;
    TTestzeichner box{dok, fkt};
    void SetUp() override {
        dok.Modenormieren = false;
        // The mapping reads `breite` and `hoehe` directly, so they are set as well as the view
        // size, and later tests change them to get simple scales.
        box.breite = 700;
        box.hoehe = 500;
        box.resize(700, 500);
    }
};

}  // namespace

TEST_F(Sicht, LineareAbbildungInBeideRichtungen) {
    struct Fall {
        Extended x;
        int px;
    };
    // With 50 pixels per unit and the origin at column 350, x = -3.5 gives 350 - 175 = 175.
    for (const Fall& f : std::vector<Fall>{{0, 350}, {-7, 0}, {7, 700}, {1, 400}, {-3.5, 175}})
        EXPECT_EQ(box.xinXPixel(f.x), f.px) << static_cast<double>(f.x);
    EXPECT_EQ(box.xPixelinx(0), -7);
    EXPECT_EQ(box.xPixelinx(350), 0);
    // Pixel rows grow downwards, so y = 5 is row 0 and y = -5 is row 500.
    EXPECT_EQ(box.yinYPixel(0), 250);
    EXPECT_EQ(box.yinYPixel(5), 0);
    EXPECT_EQ(box.yinYPixel(-5), 500);
    EXPECT_EQ(box.YPixelinY(0), 5);
    EXPECT_EQ(box.YPixelinY(500), -5);
}

// Exact halves go to the even pixel: 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0.
TEST_F(Sicht, HalbePixelRundenZurGeradenZahl) {
    box.breite = 14;  // one unit per pixel
    dok.A.xMin = 0;
    dok.A.xMax = 14;
    EXPECT_EQ(box.xinXPixel(2.5), 2);
    EXPECT_EQ(box.xinXPixel(3.5), 4);
    EXPECT_EQ(box.xinXPixel(-0.5), 0);
}

// Results are clamped to ±9000 pixels, and NaN lands on +9000 on both axes.
TEST_F(Sicht, WerteAusserhalbWerdenAufNeuntausendBegrenzt) {
    EXPECT_EQ(box.xinXPixel(1e30), 9000);
    EXPECT_EQ(box.xinXPixel(-1e30), -9000);
    EXPECT_EQ(box.yinYPixel(1e301), -9000);
    EXPECT_EQ(box.yinYPixel(-1e301), 9000);
    EXPECT_EQ(box.yinYPixel(1e200), -9000);
    EXPECT_EQ(box.yinYPixel(NAN), 9000);
    EXPECT_EQ(box.xinXPixel(NAN), 9000);
}

// In log mode the range holds exponents: three decades over 300 pixels is 100 pixels each, so 10
// (exponent 1) lies 2 decades from 0.1, at pixel 200.
TEST_F(Sicht, LogarithmischeAchsenRechnenMitExponenten) {
    dok.modelogx = true;
    dok.A.xMin = -1;
    dok.A.xMax = 2;  // 0.1 ... 100
    box.breite = 300;
    EXPECT_EQ(box.xinXPixel(0.1L), 0);
    EXPECT_EQ(box.xinXPixel(10), 200);
    EXPECT_EQ(box.xinXPixel(1), 100);
    EXPECT_EQ(box.xinXPixel(-3), 100);  // values <= 0 map to the pixel of 1
    EXPECT_EQ(box.xinXPixel(0), 100);
    EXPECT_NEAR(static_cast<double>(box.xPixelinx(200)), 10.0, 1e-12);
    // Two decades over 200 rows: 10 sits one decade below the top, at row 100, and row 0 reads
    // back as 10^2 = 100.
    dok.modelogy = true;
    dok.A.yMin = 0;
    dok.A.yMax = 2;
    box.hoehe = 200;
    EXPECT_EQ(box.yinYPixel(10), 100);
    EXPECT_NEAR(static_cast<double>(box.YPixelinY(0)), 100.0, 1e-12);
}

// Each zoom-in step moves the tick along 1, 0.5, 0.2, 0.1, 0.05 and scales the width 14 by the
// same factor.
TEST_F(Sicht, ZoomschritteGehenDurchEinsZweiFuenf) {
    const std::vector<Extended> hinein = {0.5, 0.2, 0.1, 0.05};
    const std::vector<Extended> breiten = {7, 2.8, 1.4, 0.7};
    for (std::size_t i = 0; i < hinein.size(); ++i) {
        box.Zoomin(true, true);
        EXPECT_NEAR(static_cast<double>(dok.A.xAbst), static_cast<double>(hinein[i]), 1e-15);
        EXPECT_NEAR(static_cast<double>(dok.A.xMax - dok.A.xMin), static_cast<double>(breiten[i]), 1e-12);
    }
    EXPECT_NEAR(static_cast<double>(dok.Zoomfaktorx), 0.05, 1e-15);
    // A fresh document, so that zooming out starts from the default range and not from the
    // zoomed-in one.
    TTerme frisch;
    TTestzeichner box2(frisch, fkt);
    frisch.Modenormieren = false;
    for (Extended tick : {2.0L, 5.0L, 10.0L, 20.0L}) {
        box2.Zoomout(true, false);
        EXPECT_NEAR(static_cast<double>(frisch.A.xAbst), static_cast<double>(tick), 1e-12);
    }
    EXPECT_EQ(frisch.A.yAbst, 1);  // y not chosen
    EXPECT_EQ(frisch.A.yMax, 5);
}

// Three steps in and three out return the range and the tick; the counters come back to their
// start value 33.
TEST_F(Sicht, ZoomHineinUndHinausFuehrtZurueck) {
    const TGrenzen vorher = dok.A;
    for (int i = 0; i < 3; ++i) box.Zoomin(true, true);
    for (int i = 0; i < 3; ++i) box.Zoomout(true, true);
    EXPECT_NEAR(static_cast<double>(dok.A.xMin), static_cast<double>(vorher.xMin), 1e-12);
    EXPECT_NEAR(static_cast<double>(dok.A.yMax), static_cast<double>(vorher.yMax), 1e-12);
    EXPECT_NEAR(static_cast<double>(dok.A.xAbst), 1.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(dok.Zoomfaktory), 1.0, 1e-15);
    EXPECT_EQ(dok.zoomzaehlerx, 33);
    EXPECT_EQ(dok.zoomzaehlery, 33);
}

// At a tick of 1e-14 zooming in, and at 1e14 zooming out, is refused: range, tick and counter stay
// as they were.
TEST_F(Sicht, ZoomHaeltAnDenGrenzenDerTeilung) {
    dok.A.xAbst = 1e-14L;
    box.Zoomin(true, false);
    EXPECT_EQ(dok.A.xAbst, 1e-14L);
    EXPECT_EQ(dok.A.xMax, 7);
    EXPECT_EQ(dok.zoomzaehlerx, 33);
    dok.A.yAbst = 1e14L;
    box.Zoomout(false, true);
    EXPECT_EQ(dok.A.yAbst, 1e14L);
    EXPECT_EQ(dok.A.yMax, 5);
}

// A counter that would drop below 1 continues at 99.
TEST_F(Sicht, ZaehlerUnterEinsSpringtAufNeunundneunzig) {
    dok.zoomzaehlerx = 1;
    box.Zoomout(true, false);
    EXPECT_EQ(dok.zoomzaehlerx, 99);
    EXPECT_NEAR(static_cast<double>(dok.A.xAbst), 2.0, 1e-15);  // 99 mod 3 = 0: factor 2
    dok.zoomzaehlerx = INT32_MAX;                               // from a damaged file
    // Even from INT32_MAX a zoom-in must leave the counter positive.
    box.Zoomin(true, false);
    EXPECT_GT(dok.zoomzaehlerx, 0);
}

// In scale mode zooming changes only the factors; Normieren then derives the ranges from the size
// in centimetres, and y uses the same factor 0.5: -500 * 2.54 / 100 / 2 * 0.5 = -3.175.
TEST_F(Sicht, ImMassstabZoomtNurDieFaktoren) {
    dok.Modenormieren = true;
    box.Zoomin(true, true);
    EXPECT_EQ(dok.A.xMax, 7);
    EXPECT_NEAR(static_cast<double>(dok.Zoomfaktorx), 0.5, 1e-15);
    box.pixelsperinch = 100;
    box.Normieren();  // 700 px at 100 ppi: 17.78 cm, half of it at zoom 0.5
    EXPECT_NEAR(static_cast<double>(dok.A.xMax), 700 * 2.54 / 100 / 2 * 0.5, 1e-12);
    EXPECT_NEAR(static_cast<double>(dok.A.yMin), -500 * 2.54 / 100 / 2 * 1.0 * 0.5, 1e-12);
}

// The x range stays 14 units; the y range shrinks to 10 around its old centre 50, giving 45..55.
TEST_F(Sicht, EinszuEinsMachtEinheitenGleichLang) {
    dok.A.yMin = 0;
    dok.A.yMax = 100;
    box.EinszuEins();
    EXPECT_NEAR(static_cast<double>(dok.A.yMax - dok.A.yMin), 10.0, 1e-12);  // 14 * 500 / 700
    EXPECT_NEAR(static_cast<double>(dok.A.yMin + dok.A.yMax), 100.0, 1e-12);
    EXPECT_EQ(dok.A.xMin, -7);
}

// Verschiebe centres the view on the point and keeps its width and height; a point of 1e301 or NaN
// moves neither axis. Centring on (3, 2) gives -4..10 and -3..7.
TEST_F(Sicht, VerschiebeZentriertUndIgnoriertRiesigeWerte) {
    box.Verschiebe(3, 1e301);
    EXPECT_EQ(dok.A.xMin, -7);
    EXPECT_EQ(dok.A.yMin, -5);
    box.Verschiebe(3, NAN);
    EXPECT_EQ(dok.A.yMin, -5);
    box.Verschiebe(3, 2);
    EXPECT_EQ(dok.A.xMin, -4);
    EXPECT_EQ(dok.A.xMax, 10);
    EXPECT_EQ(dok.A.yMin, -3);
    EXPECT_EQ(dok.A.yMax, 7);
    // In log mode the centre is a value: 1000 is exponent 3, so the two-decade range becomes 2..4.
    dok.modelogx = true;
    dok.A.xMin = 0;
    dok.A.xMax = 2;
    box.Verschiebe(1000, 2);
    EXPECT_NEAR(static_cast<double>(dok.A.xMin), 2.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(dok.A.xMax), 4.0, 1e-15);
}

// Pixel deltas become units at 50 pixels each; a negative y delta raises the range because rows
// grow downwards.
TEST_F(Sicht, VerschiebebildFolgtDerMaus) {
    box.Verschiebebild(50, -25);  // 50 px = 1 unit; 25 px = 0.5 units
    EXPECT_NEAR(static_cast<double>(dok.A.xMin), -6.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(dok.A.yMin), -4.5, 1e-15);
}

TEST_F(Sicht, DezimalmodusRastetAufZehntelDerTeilung) {
    dok.modedezimal = true;
    // 0.4372 lies in pixel 371.6 -> 372 -> x = 0.44
    box.KreuzNach(box.xinXPixel(0.4372L), box.yinYPixel(0.4372L));
    EXPECT_NEAR(static_cast<double>(box.KreuzX), 0.4, 1e-15);
    EXPECT_NEAR(static_cast<double>(box.KreuzY), 0.4, 1e-15);
    // A step of 3 and -2 moves by tenths of the tick: x 0.4 + 0.3 = 0.7, and the negative y step
    // raises y from 0.4 to 0.6.
    box.KreuzRelativ(3, -2);
    EXPECT_NEAR(static_cast<double>(box.KreuzX), 0.7, 1e-15);
    EXPECT_NEAR(static_cast<double>(box.KreuzY), 0.6, 1e-15);
}

// Follow mode is on by default: a cross leaving the picture recentres the view on it, here 6.9 + 1
// = 7.9. With it off, the cross may leave and the view stays.
TEST_F(Sicht, KreuzAusDemBildVerschiebtDieSichtImVerfolgemodus) {
    box.KreuzX = 6.9L;
    box.KreuzRelativ(Extended(1), Extended(0));
    EXPECT_TRUE(dok.A.xMin > 0);  // centred on 7.9
    EXPECT_NEAR(static_cast<double>((dok.A.xMin + dok.A.xMax) / 2), 7.9, 1e-12);
    dok.ModeVerfolge = false;
    box.KreuzRelativ(Extended(20), Extended(0));
    EXPECT_TRUE(box.nichtimBild());
    EXPECT_NEAR(static_cast<double>((dok.A.xMin + dok.A.xMax) / 2), 7.9, 1e-12);
}

// Standard resets range, counters, factors and cross, and sets Bneu so the picture is rebuilt;
// with the pi axis on, the x tick becomes 0.5.
TEST_F(Sicht, StandardStelltBereichZaehlerUndKreuzZurueck) {
    box.Zoomin(true, true);
    box.KreuzX = 3;
    dok.modexpi = true;
    box.Standard();
    EXPECT_EQ(dok.A.xMin, -7);
    EXPECT_EQ(dok.A.xAbst, 0.5);  // pi axis
    EXPECT_EQ(dok.zoomzaehlerx, 33);
    EXPECT_EQ(dok.Zoomfaktorx, 1);
    EXPECT_EQ(box.KreuzX, 0);
    EXPECT_TRUE(box.Bneu);
}
