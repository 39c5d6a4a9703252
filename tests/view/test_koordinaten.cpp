// Grid, labels and axes.
#include "bildtest.h"

namespace {

// Non-white pixels in column x between rows y1 and y2, and whether they alternate (a dotted or
// dashed line) or run solid.
struct Linie {
    int dunkel = 0;
    int luecken = 0;
};

}  // namespace

class Koordinaten : public Bildtest {
protected:
    Linie Senkrecht(int x, int y1, int y2) const {
        Linie l;
        for (int y = y1; y <= y2; ++y) {
            if (Weiss(x, y))
                ++l.luecken;
            else
                ++l.dunkel;
        }
        return l;
    }
    Linie Waagerecht(int y, int x1, int x2) const {
        Linie l;
        for (int x = x1; x <= x2; ++x) {
            if (Weiss(x, y))
                ++l.luecken;
            else
                ++l.dunkel;
        }
        return l;
    }
};

TEST_F(Koordinaten, StandardbereichPunktiertesGitterOhneLinieAufDenAchsen) {
    Zeichnen();
    // dotted main grid lines at every integer (away from labels and axes)
    for (int x : {50, 100, 150, 300, 400, 650}) {
        const Linie l = Senkrecht(x, 20, 200);
        EXPECT_GT(l.dunkel, 40) << x;
        EXPECT_GT(l.luecken, 40) << x;
    }
    for (int y : {0 + 50, 100, 150, 300, 450}) {
        const Linie l = Waagerecht(y, 400, 640);
        EXPECT_GT(l.dunkel, 40) << y;
        EXPECT_GT(l.luecken, 40) << y;
    }
    // no grid between the integers
    EXPECT_EQ(Senkrecht(375, 20, 200).dunkel, 0);
    // axes of width 2, solid
    EXPECT_EQ(Senkrecht(350, 30, 240).luecken, 0);
    EXPECT_EQ(Waagerecht(250, 360, 640).luecken, 0);
    EXPECT_TRUE(Senkrecht(349, 30, 240).luecken == 0 || Senkrecht(351, 30, 240).luecken == 0);
}

TEST_F(Koordinaten, BeschriftungenUnterDerXAchseUndRechtsDerYAchse) {
    Zeichnen();
    const int th = 8;
    // x label of 1 right below the axis at (398, 252); nothing comparable at 0.5
    EXPECT_GT(Flaechenpixel(398, 253, 412, 252 + 2 * th), 5);
    EXPECT_EQ(Flaechenpixel(372, 253, 380, 252 + 2 * th), 0);
    // y label of 2 at (353, 150)
    EXPECT_GT(Flaechenpixel(353, 151, 366, 150 + 2 * th), 5);
    // no label 0 at the origin: left of the y axis below the x axis stays white
    EXPECT_EQ(Flaechenpixel(353, 253, 362, 266), 0);

    dok.A.xAbst = 0;  // no grid and no labels, but the axes
    Zeichnen();
    EXPECT_EQ(Flaechenpixel(398, 253, 412, 252 + 2 * th), 0);
    EXPECT_EQ(Senkrecht(400, 20, 200).dunkel, 0);
    EXPECT_EQ(Flaechenpixel(353, 151, 366, 150 + 2 * th), 0);
    EXPECT_EQ(Senkrecht(350, 30, 240).luecken, 0);
    EXPECT_EQ(Waagerecht(250, 360, 640).luecken, 0);
}

TEST_F(Koordinaten, PfeileUndAchsentitel) {
    Zeichnen();
    const int K = box.Kreuzgroesse;
    ASSERT_GT(K, 0);
    // arrow heads end at the right and the top edge
    EXPECT_FALSE(Weiss(700 - K - 4, 250 - K - 3));
    EXPECT_FALSE(Weiss(350 - K - 3, K + 3));
    EXPECT_FALSE(Weiss(350 + K + 3, K + 3));
    // captions: "x" above the arrow, "y" right of the y axis at (370, 5)
    EXPECT_GT(Flaechenpixel(660, 215, 695, 248), 5);
    EXPECT_GT(Flaechenpixel(370, 5, 390, 25), 3);
    dok.KSAchsen.width = 0;
    Zeichnen();
    EXPECT_TRUE(Weiss(700 - K - 4, 250 - K - 3));
    EXPECT_EQ(Flaechenpixel(370, 5, 390, 25), 0);
    EXPECT_GT(Flaechenpixel(398, 253, 412, 268), 5);  // labels stay
}

TEST_F(Koordinaten, GitterbreiteNullEntferntLinienAberNichtBeschriftungen) {
    dok.KSGitter.width = 0;
    Zeichnen();
    EXPECT_EQ(Senkrecht(400, 20, 200).dunkel, 0);
    EXPECT_EQ(Waagerecht(100, 400, 640).dunkel, 0);
    EXPECT_GT(Flaechenpixel(398, 253, 412, 268), 5);
    EXPECT_GT(Flaechenpixel(353, 151, 366, 166), 5);
}

TEST_F(Koordinaten, UnterteilungMachtHauptgitterGestricheltMitVierPunktlinien) {
    dok.A.xsub = 5;
    Zeichnen();
    // sub-lines every 10 pixels, dotted: runs of 3
    for (int x : {410, 420, 430, 440}) {
        const Linie l = Senkrecht(x, 20, 200);
        EXPECT_GT(l.dunkel, 40) << x;
        EXPECT_GT(l.luecken, 40) << x;
    }
    EXPECT_EQ(Senkrecht(405, 20, 200).dunkel, 0);
    // the main line at x = 1 is dashed now: long dark runs
    int laengsterLauf = 0, lauf = 0;
    for (int y = 20; y <= 200; ++y) {
        lauf = Weiss(400, y) ? 0 : lauf + 1;
        laengsterLauf = std::max(laengsterLauf, lauf);
    }
    EXPECT_GE(laengsterLauf, 10);
    EXPECT_LT(Senkrecht(400, 20, 200).dunkel, 181);
}

TEST_F(Koordinaten, PiAchseMitLinienBeiVielfachenVonPiHalbe) {
    dok.modexpi = true;
    dok.A.xAbst = 0.5;
    Zeichnen();
    const int halb = box.xinXPixel(3.14159265358979324L / 2);
    EXPECT_GT(Senkrecht(halb, 20, 200).dunkel, 40);
    EXPECT_GT(Senkrecht(box.xinXPixel(3.14159265358979324L), 20, 200).dunkel, 40);
    EXPECT_EQ(Senkrecht(400, 20, 200).dunkel, 0);  // no line at x = 1
    // the y axis is unchanged
    EXPECT_GT(Waagerecht(200, 400, 640).dunkel, 40);
    EXPECT_EQ(Achsenbeschriftung(0.5, true), "0.5π");
    EXPECT_EQ(Achsenbeschriftung(1, true), "1π");
    EXPECT_EQ(Achsenbeschriftung(-1.5, true), "-1.5π");
}

TEST_F(Koordinaten, BeschriftungsformatHoechstensVierStellen) {
    struct Fall {
        Extended v;
        const char* text;
    };
    for (const Fall& f : std::vector<Fall>{{1, "1 "}, {-2, "-2"}, {0.1L + 0.2L, "0.3"}, {12346, "1.235E4"}})
        EXPECT_EQ(Achsenbeschriftung(f.v, false).toStdString(), f.text);
}

TEST_F(Koordinaten, LogarithmischeXAchseMitZehnerpotenzen) {
    dok.modelogx = true;
    dok.A.xMin = 0;
    dok.A.xMax = 3;
    Zeichnen();
    for (Extended x : {10.0L, 100.0L}) {
        const int p = box.xinXPixel(x);
        EXPECT_GT(Senkrecht(p, 20, 200).dunkel, 40) << static_cast<double>(x);
    }
    EXPECT_EQ(Senkrecht(box.xinXPixel(50), 60, 90).dunkel, 0);  // between two y lines
    // the y axis stands at x = 1, the left edge: not drawn
    EXPECT_GT(Senkrecht(0, 30, 240).luecken, 0);
    EXPECT_GT(Senkrecht(1, 30, 240).luecken, 0);
    // labels of 10 and 100 below the x axis
    EXPECT_GT(Flaechenpixel(box.xinXPixel(10) - 2, 253, box.xinXPixel(10) + 14, 268), 5);
}

TEST_F(Koordinaten, LogarithmischeYAchseBehaeltDieBeschriftungEins) {
    dok.modelogy = true;
    dok.A.yMin = -1;
    dok.A.yMax = 2;  // 0.1 ... 100; the x axis at y = 1
    Zeichnen();
    const int q = box.yinYPixel(1);
    EXPECT_EQ(q, 333);
    EXPECT_EQ(Waagerecht(q, 360, 640).luecken, 0);         // the x axis
    EXPECT_GT(Flaechenpixel(353, q + 1, 362, q + 14), 3);  // label 1
    EXPECT_GT(Waagerecht(box.yinYPixel(10), 400, 640).dunkel, 40);
}

TEST_F(Koordinaten, AchseUnterhalbDesBildesBeschriftungAmUnterenRand) {
    dok.A.yMin = 1;
    dok.A.yMax = 11;
    Zeichnen();
    // no x axis: the label row moves to one text height above the bottom
    EXPECT_GT(Waagerecht(499, 360, 640).luecken, 0);
    int unten = 0;
    for (int y = 470; y <= 499; ++y) unten += Waagerecht(y, 398, 412).dunkel;
    EXPECT_GT(unten, 5);
}

TEST_F(Koordinaten, AchseLinksAusserhalbBeschriftungAmLinkenRand) {
    dok.A.xMin = 1;
    dok.A.xMax = 15;
    Zeichnen();
    EXPECT_GT(Senkrecht(0, 30, 240).luecken, 0);
    // the y labels stand at column 5 + 3
    const int q = box.yinYPixel(2);
    EXPECT_GT(Flaechenpixel(8, q + 1, 20, q + 14), 3);
}

TEST_F(Koordinaten, UnsinnigeTeilungenHaltenDasBildNichtAuf) {
    dok.A.xAbst = 1e-12L;  // far more lines than pixels
    dok.A.xsub = 1000000;
    dok.A.ysub = 1000000;
    Zeichnen();
    EXPECT_FALSE(box.Bneu);
    dok.A.xAbst = 1e300L;
    dok.A.yAbst = 1e-300L;
    Zeichnen();
    EXPECT_FALSE(box.Bneu);
}

// Labels that would run into each other, into the axis captions or under the arrow heads are
// left out, at every zoom.
TEST_F(Koordinaten, BeschriftungenUeberlappenNieUndLassenPfeilUndAchsennamenFrei) {
    struct Fall {
        Extended xMin, xMax, xAbst, yMin, yMax, yAbst;
    };
    const Fall faelle[] = {
        {-7, 7, 1, -5, 5, 1},              // the start range
        {-14, 0.5L, 0.5L, -5, 10, 1},      // long labels ("-10.5") close together
        {-1e-4L, 1e-4L, 1e-5L, -5, 5, 1},  // exponent labels
        {-3, 30, 1, -2, 10.2L, 1},         // "10" near the top and the "y" caption
    };
    for (const Fall& f : faelle) {
        dok.A.xMin = f.xMin;
        dok.A.xMax = f.xMax;
        dok.A.xAbst = f.xAbst;
        dok.A.yMin = f.yMin;
        dok.A.yMax = f.yMax;
        dok.A.yAbst = f.yAbst;
        Zeichnen();
        const auto& texte = box.Beschriftungsplaetze;
        ASSERT_FALSE(texte.empty());
        ASSERT_FALSE(box.Freihalteplaetze.empty());
        for (std::size_t i = 0; i < texte.size(); ++i) {
            for (std::size_t j = i + 1; j < texte.size(); ++j)
                EXPECT_FALSE(texte[i].intersects(texte[j])) << f.xMin << " " << i << "/" << j;
            for (const QRect& frei : box.Freihalteplaetze)
                EXPECT_FALSE(texte[i].intersects(frei)) << f.xMin << " " << i;
        }
    }
}
