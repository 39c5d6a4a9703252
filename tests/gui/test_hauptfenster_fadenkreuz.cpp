// The cross-hair overlays on the graph: status texts, curvature circle, slope triangle, the
// choice of the traced graph and the point marker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QPainter>

#include "dokument/termmodell.h"
#include "engine/fkt.h"
#include "view/leinwand.h"
#include "view/terme.h"
#include "widgets/graphikbox.h"

namespace {

class Fadenkreuz : public ::testing::Test {
protected:
    Fadenkreuz() : terme(dok, fkt), gb(dok, fkt) {
        dok.Modenormieren = false;
        gb.resize(632, 400);
        gb.Bneu = true;
        gb.Bildaufbauen();
    }
    void Zeile(int nr, const char* text) { terme.termneu2(QString::fromUtf8(text), nr); }
    QString Status() {
        gb.Bneu = true;
        return gb.Zeichne();
    }
    // Whether a pixel of the colour lies within three pixels of the point.
    bool FarbeNahe(long double x, long double y, QRgb farbe) const {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const QPoint p(gb.xinXPixel(x) + dx, gb.yinYPixel(y) + dy);
                if (gb.Anzeige.valid(p) && gb.Anzeige.pixel(p) == farbe) return true;
            }
        return false;
    }

    TTerme dok;
    TFkt fkt;
    TTermModell terme;
    TGraphikBox gb;
};

TEST_F(Fadenkreuz, StatusTextNamesWhyThereIsNoTrace) {
    struct Fall {
        const char* term;
        long double x;
        bool sichtbar;
        bool logy;
        std::string status;
    };
    const std::string kreuz11 = "Kreuz=(1.00      /1.00      )";
    const std::vector<Fall> faelle{
        {"x", 1, true, false, kreuz11},
        {"x", 1, false, false, "Ausgeblendet"},
        {"r=1", 1, true, false, "Keine Spur"},
        {"x=2", 1, true, false, "Keine Spur"},
        {"-x", 1, true, true, "Negative Zahlen nicht darstellbar"},
        {"10^400", 1, true, false, "Funktionswert zu groß"},
    };
    for (const Fall& f : faelle) {
        Zeile(1, f.term);
        dok.Term[1].mypen.zeichnen = f.sichtbar;
        dok.modelogy = f.logy;
        dok.ModeSpur = true;
        dok.aktuellfkt = 1;
        gb.KreuzX = f.x;
        EXPECT_EQ(Status().toStdString(), f.status) << f.term;
    }
}

TEST_F(Fadenkreuz, AnErrorAtThePointIsTheStatusAndNoCrossHairIsDrawn) {
    Zeile(1, "1/x");
    dok.ModeSpur = true;
    dok.aktuellfkt = 1;
    dok.tangente.mypen.zeichnen = true;
    gb.KreuzX = 0;
    gb.KreuzY = 0;
    const QString status = Status();
    EXPECT_FALSE(status.startsWith(QStringLiteral("Kreuz="))) << status.toStdString();
    EXPECT_FALSE(status.isEmpty());
    EXPECT_EQ(gb.Anzeige, gb.Schaubild);  // nothing drawn on top
}

TEST_F(Fadenkreuz, CurvatureCircleOfTheParabolaAtZeroHasRadiusOneHalf) {
    Zeile(1, "x^2");
    dok.ModeSpur = true;
    dok.aktuellfkt = 1;
    dok.kruemmung.mypen = TMyPen{0xFF0000, TStiftstil::psSolid, 2, true};  // blue
    gb.KreuzX = 0;
    Status();
    const QRgb blau = qRgb(0, 0, 255);
    EXPECT_TRUE(FarbeNahe(0, 1, blau));        // top of the circle, centre (0, 0.5)
    EXPECT_TRUE(FarbeNahe(0.5L, 0.5L, blau));  // its right edge
    EXPECT_TRUE(FarbeNahe(-0.5L, 0.5L, blau));
    EXPECT_FALSE(FarbeNahe(0.25L, 0.5L, blau));  // inside
    EXPECT_FALSE(FarbeNahe(1, 0.5L, blau));      // outside
}

TEST_F(Fadenkreuz, AStraightLineHasNoCurvatureCircleButItsTangentInTheCirclePen) {
    Zeile(1, "x");
    dok.ModeSpur = true;
    dok.aktuellfkt = 1;
    dok.kruemmung.mypen = TMyPen{0xFF0000, TStiftstil::psSolid, 2, true};
    gb.KreuzX = 1;
    Status();
    EXPECT_TRUE(FarbeNahe(3, 3, qRgb(0, 0, 255)));
    EXPECT_TRUE(FarbeNahe(-4, -4, qRgb(0, 0, 255)));
    EXPECT_FALSE(FarbeNahe(3, 0, qRgb(0, 0, 255)));
}

TEST_F(Fadenkreuz, SlopeTriangleShowsItsLegsAndTheLineThroughBothPoints) {
    dok.Modedreieck = true;
    dok.dreieck.mypen = TMyPen{0x0000FF, TStiftstil::psSolid, 1, true};
    gb.startx = 0;
    gb.starty = 0;
    gb.KreuzX = 2;
    gb.KreuzY = 4;
    Status();
    EXPECT_EQ(DtermZuText(dok.dreieck.fkt, klnie), "2x");
    // The yellow label of the vertical leg lies right of it, the other below the horizontal one.
    const int cx = gb.xinXPixel(2), mitte = (gb.yinYPixel(4) + gb.yinYPixel(0)) / 2;
    EXPECT_EQ(gb.Anzeige.pixel(cx + 6, mitte - 3), qRgb(255, 255, 0));
    EXPECT_EQ(gb.Anzeige.pixel(cx + 1, gb.yinYPixel(0)), gb.Schaubild.pixel(cx + 1, gb.yinYPixel(0)));
    EXPECT_NE(gb.Anzeige.pixel(gb.xinXPixel(1), gb.yinYPixel(0)),
              gb.Schaubild.pixel(gb.xinXPixel(1), gb.yinYPixel(0)));  // the horizontal leg

    // Start and cross-hair on one vertical: no line, the triangle line reads "nicht darstellbar".
    gb.KreuzX = 0;
    Status();
    EXPECT_NE(DtermZuText(dok.dreieck.fkt, klnie).find("nicht"), std::string::npos);
}

TEST_F(Fadenkreuz, SucheMovesToTheNeighbouringGraphAtTheCrossHair) {
    Zeile(1, "x+1");
    Zeile(2, "x+3");
    Zeile(3, "x-2");
    Zeile(4, "x=1");  // no function graph: never chosen
    gb.KreuzX = 0;
    dok.aktuellfkt = 2;
    EXPECT_TRUE(gb.Suche(true));
    EXPECT_EQ(dok.aktuellfkt, 1);
    EXPECT_TRUE(gb.Suche(true));
    EXPECT_EQ(dok.aktuellfkt, 3);
    EXPECT_TRUE(gb.Suche(true));  // lowest: stays, still true
    EXPECT_EQ(dok.aktuellfkt, 3);
    EXPECT_TRUE(gb.Suche(false));
    EXPECT_EQ(dok.aktuellfkt, 1);

    dok.aktuellfkt = 4;  // not traceable: the first shown function is taken
    EXPECT_TRUE(gb.Suche(false));
    EXPECT_EQ(dok.aktuellfkt, 1);

    for (int i = 1; i <= 4; ++i) dok.Term[static_cast<std::size_t>(i)].mypen.zeichnen = false;
    EXPECT_FALSE(gb.Suche(true));
    EXPECT_EQ(dok.aktuellfkt, 1);
}

class Punkt : public Fadenkreuz {
protected:
    // Draws one point on a white image and counts the pixels that are not white.
    int Gezeichnet(const std::string& text, bool kasten, long double x = 0, long double y = 0) {
        QImage bild(200, 200, QImage::Format_RGB32);
        bild.fill(Qt::white);
        gb.resize(200, 200);
        gb.breite = 200;
        gb.hoehe = 200;
        gb.Kreuzgroesse = 4;
        QPainter painter(&bild);
        TLeinwand canvas(painter);
        gb.ZeichnePunkt(text, Standardstift, x, y, canvas, kasten, false);
        painter.end();
        letztes = bild;
        int n = 0;
        for (int j = 0; j < bild.height(); ++j)
            for (int i = 0; i < bild.width(); ++i)
                if (bild.pixel(i, j) != qRgb(255, 255, 255)) ++n;
        return n;
    }
    QImage letztes;
};

TEST_F(Punkt, MarkerOptionsAndLabels) {
    const int kreuz = Gezeichnet("", false);
    EXPECT_GT(kreuz, 0);
    EXPECT_EQ(letztes.pixel(gb.xinXPixel(0) + 2, gb.yinYPixel(0) + 2), qRgb(0, 0, 0));  // diagonal cross
    Gezeichnet("", true);
    EXPECT_EQ(letztes.pixel(gb.xinXPixel(0) - 4, gb.yinYPixel(0)), qRgb(0, 0, 0));  // square edge
    EXPECT_EQ(letztes.pixel(gb.xinXPixel(0) + 2, gb.yinYPixel(0) + 2), qRgb(255, 255, 255));
    EXPECT_EQ(Gezeichnet("#k", false), 0);  // no marker, no label
    const int mitText = Gezeichnet("Q#k", false);
    EXPECT_GT(mitText, 0);
    EXPECT_EQ(letztes.pixel(gb.xinXPixel(0) + 2, gb.yinYPixel(0) + 2), qRgb(255, 255, 255));
    // "#x" and "#y" become the coordinates: a longer label than the bare letters.
    EXPECT_GT(Gezeichnet("P(#x|#y)#k", false, 2.25L, 3.75L), Gezeichnet("P(x|y)#k", false, 2.25L, 3.75L));
    // Errors and a trailing "#" never stop the drawing.
    EXPECT_GT(Gezeichnet("#(1/0)#k", false), 0);
    EXPECT_GT(Gezeichnet("#(((#k", false), 0);
    EXPECT_GT(Gezeichnet("A#", false), kreuz);
}

}  // namespace
