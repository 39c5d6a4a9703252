// The plot document: defaults, reset and the pen text form.
#include <gtest/gtest.h>

#include "engine/fkt.h"
#include "view/terme.h"

// A new document has the default ranges in A and the same ones in S, eleven rows and eleven
// points, and the default pens for axes, grid and derived curves.
TEST(Dokument, NachCreateIstAGleichSMitStandardbereichen) {
    TTerme d;
    EXPECT_EQ(d.A.xMin, -7);
    EXPECT_EQ(d.A.xMax, 7);
    EXPECT_EQ(d.A.yMin, -5);
    EXPECT_EQ(d.A.yMax, 5);
    EXPECT_EQ(d.A.xAbst, 1);
    EXPECT_EQ(d.A.yAbst, 1);
    EXPECT_EQ(d.A.xsub, 1);
    EXPECT_EQ(d.A.ysub, 1);
    EXPECT_EQ(d.S.xMin, d.A.xMin);
    EXPECT_EQ(d.Term.size(), 11u);
    EXPECT_EQ(d.Punkte.size(), 11u);
    EXPECT_TRUE(d.ModeVerfolge);
    EXPECT_TRUE(d.Modenormieren);
    EXPECT_FALSE(d.ModeSchar);
    EXPECT_EQ(d.xBezeichnung, "x");
    EXPECT_EQ(d.yBezeichnung, "y");
    EXPECT_EQ(d.font.family(), "Tahoma");
    EXPECT_EQ(d.font.pointSize(), 11);
    EXPECT_EQ(d.KSAchsen.width, 2);
    EXPECT_EQ(d.KSGitter.style, TStiftstil::psDash);
    EXPECT_EQ(d.KSSubgitter.style, TStiftstil::psDot);
    EXPECT_EQ(d.derive.mypen.color, 0xFF0000u);
    EXPECT_FALSE(d.derive.mypen.zeichnen);
    EXPECT_EQ(d.normale.mypen.color, 0x008000u);
    EXPECT_EQ(d.tangente.mypen.color, 0x0000FFu);
}

// After neu each row takes its colour from a table indexed by row number mod 10, so row 11 repeats
// row 1 and row 12 repeats row 2. Colours are stored as BBGGRR, hence 0xFF0000 is blue.
TEST(Dokument, ZeilenfarbenFolgenDerTabelleNachZeilennummerModZehn) {
    TTerme d;
    d.Termanzahl = 12;
    // Raising Termanzahl to 12 and calling ZeilenAnpassen makes room for Term[12].
    d.ZeilenAnpassen();
    d.Term[11].mypen.color = 0x123456;
    d.Term[11].fkt.Art = TArt::Funktion;
    d.Term[11].def.min = "1";
    d.neu();
    EXPECT_EQ(d.Term[1].mypen.color, 0x000000u);   // black
    EXPECT_EQ(d.Term[2].mypen.color, 0xFF0000u);   // blue
    EXPECT_EQ(d.Term[3].mypen.color, 0x0000FFu);   // red
    EXPECT_EQ(d.Term[10].mypen.color, 0x000080u);  // maroon
    EXPECT_EQ(d.Term[11].mypen.color, 0x000000u);
    EXPECT_EQ(d.Term[12].mypen.color, 0xFF0000u);
    // neu marks the rows empty but keeps their range texts
    EXPECT_EQ(d.Term[11].fkt.Art, TArt::leer);
    EXPECT_EQ(d.Term[11].def.min, "1");
}

// neu puts back the default ranges, modes and axis width, clears the dots name and the points
// including their pens, and keeps aktuellfkt.
TEST(Dokument, NeuSetztModiUndBereicheZurueckUndBehaeltAktuelleFunktion) {
    TTerme d;
    d.A.xMin = -100;
    d.modelogx = true;
    d.ModeSchar = true;
    d.modexpi = true;
    d.Modenormieren = false;
    d.aktuellfkt = 4;
    d.dots = "a.dots";
    d.Punkte[3].xWert = "1";
    d.Punkte[3].Mypen.color = 0xFF;
    d.KSAchsen.width = 0;
    d.neu();
    EXPECT_EQ(d.A.xMin, -7);
    EXPECT_FALSE(d.modelogx);
    EXPECT_FALSE(d.ModeSchar);
    EXPECT_FALSE(d.modexpi);
    EXPECT_TRUE(d.Modenormieren);
    EXPECT_EQ(d.aktuellfkt, 4);
    EXPECT_TRUE(d.dots.empty());
    EXPECT_TRUE(d.Punkte[3].xWert.empty());
    EXPECT_EQ(d.Punkte[3].Mypen.color, 0u);
    EXPECT_EQ(d.KSAchsen.width, 2);
}

struct StiftFall {
    TMyPen pen;
    std::string text;
};

// The text is the decimal colour, a tab, then a code: hundreds digit the style, tens digit the
// width, units digit the shown switch. "255\t131" is red, dashed, width 3, shown; psDashDotDot
// writes 4.
TEST(Stifttext, StiftZuTextSchreibtFarbeTabStilBreiteSchalter) {
    const std::vector<StiftFall> faelle = {
        {Standardstift, "0\t011"},
        {{0x0000FF, TStiftstil::psDash, 3, true}, "255\t131"},
        {{0xFF0000, TStiftstil::psDashDotDot, 0, false}, "16711680\t400"},
        {{0x00FF00, TStiftstil::psClear, 1, true}, "65280\t11"},  // clear has no code
    };
    for (const auto& f : faelle) EXPECT_EQ(StiftZuText(f.pen), f.text);
}

// The second half round-trips a pen with width 5 and the switch off, so no field may fall back to
// a default.
TEST(Stifttext, TextZuStiftLiestZurueck) {
    TMyPen pen;
    TextZuStift("255\t131", pen);
    EXPECT_EQ(pen.color, 0x0000FFu);
    EXPECT_EQ(pen.style, TStiftstil::psDash);
    EXPECT_EQ(pen.width, 3);
    EXPECT_TRUE(pen.zeichnen);
    const TMyPen roter{0x0000FF, TStiftstil::psDot, 5, false};
    TMyPen zurueck;
    TextZuStift(StiftZuText(roter), zurueck);
    EXPECT_EQ(zurueck.color, roter.color);
    EXPECT_EQ(zurueck.style, roter.style);
    EXPECT_EQ(zurueck.width, roter.width);
    EXPECT_EQ(zurueck.zeichnen, roter.zeichnen);
}

// Colour and code are read independently: a part that does not parse leaves its fields untouched,
// and "$" marks a hexadecimal colour.
TEST(Stifttext, TextZuStiftLaesstUnlesbareTeileStehen) {
    struct Fall {
        std::string text;
        TMyPen erwartet;
    };
    const TMyPen start{0x123456, TStiftstil::psDot, 4, false};
    const std::vector<Fall> faelle = {
        // colour part not a number, code 2: colour stays, solid, width 0, shown
        {"rot\t2", {0x123456, TStiftstil::psSolid, 0, true}},
        // code part not a number: only the colour changes
        {"255\tabc", {0x0000FF, TStiftstil::psDot, 4, false}},
        {"255", {0x0000FF, TStiftstil::psDot, 4, false}},
        // hexadecimal colour
        {"$FF00\t111", {0x00FF00, TStiftstil::psDash, 1, true}},
        // a hundreds digit that names no style keeps the style, reads width and switch
        {"0\t731", {0x000000, TStiftstil::psDot, 3, true}},
        // a negative code is no pen code
        {"0\t-131", {0x000000, TStiftstil::psDot, 4, false}},
    };
    // Every case starts from the same pen, so the fields a text leaves alone stay visible.
    for (const auto& f : faelle) {
        TMyPen pen = start;
        TextZuStift(f.text, pen);
        EXPECT_EQ(pen.color, f.erwartet.color) << f.text;
        EXPECT_EQ(pen.style, f.erwartet.style) << f.text;
        EXPECT_EQ(pen.width, f.erwartet.width) << f.text;
        EXPECT_EQ(pen.zeichnen, f.erwartet.zeichnen) << f.text;
    }
}

// 0x0000FF is red because the low byte holds red.
TEST(Dokument, FarbenWerdenAlsBBGGRRGelesen) {
    EXPECT_EQ(FarbeZuQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(FarbeZuQColor(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(QColorZuFarbe(QColor(0, 128, 0)), 0x008000u);
}

// qfehler sums (f(x) - y)^2 over the points, taking f from row aktuellfkt and skipping points that
// fail to read or where f is undefined. With 1/(x-1) the point at x = 1 is skipped and f(2) = 1
// matches y = 1, so the sum is 0.
TEST(Dokument, QfehlerSummiertQuadrierteAbweichungenGueltigerPunkte) {
    TFkt fkt;
    TTerme d;
    EXPECT_EQ(d.qfehler(fkt), 0);  // no points
    d.aktuellfkt = 1;
    d.Term[1].fkt = fkt.DVereinfachen("x^2", "x");
    d.Punkte[1].xWert = "1";
    d.Punkte[1].yWert = "2";  // (1 - 2)^2 = 1
    d.Punkte[2].xWert = "2";
    d.Punkte[2].yWert = "1";  // (4 - 1)^2 = 9
    d.Punkte[3].xWert = "a";  // fails: skipped
    d.Punkte[3].yWert = "1";
    EXPECT_NEAR(static_cast<double>(d.qfehler(fkt)), 10.0, 1e-12);
    d.Term[1].fkt = fkt.DVereinfachen("1/(x-1)", "x");  // undefined at the first point
    EXPECT_NEAR(static_cast<double>(d.qfehler(fkt)), 0.0, 1e-12);
}
