// How term rows become lines and dots in the picture.
#include <QElapsedTimer>

#include "bildtest.h"

namespace {

const QColor Schwarz(0, 0, 0);
const QColor Blau(0, 0, 255);
const QColor Rot(255, 0, 0);
const QColor Fuchsia(255, 0, 255);
const QColor Marine(0, 0, 128);
const QColor Gruen(0, 128, 0);
const QColor Aqua(0, 255, 255);

}  // namespace

TEST_F(Bildtest, PolHatKeineVerbindungslinie) {
    NurKurven();
    Funktion(1, "1/x");
    Zeichnen();
    // the right branch is above the x axis, the left one below: nothing may cross there
    for (int x = 351; x <= 358; ++x) EXPECT_EQ(Spalte(x, 255, 499), 0) << x;
    for (int x = 342; x <= 349; ++x) EXPECT_EQ(Spalte(x, 0, 245), 0) << x;
    EXPECT_LT(Spalte(350, 0, 499), 20);  // at most the dots near the pole
    EXPECT_TRUE(Dunkel(400, 200));       // (1, 1)
    EXPECT_TRUE(Dunkel(300, 300));       // (-1, -1)
}

TEST_F(Bildtest, WurzelBeginntGenauAmRandIhresDefinitionsbereichs) {
    NurKurven();
    Funktion(1, "sqrt(x-0.01)");  // starts between the columns of x = 0 and x = 0.02
    Zeichnen();
    // the start near y = 0, reached only by the refinement dots: the first full sample
    // (x = 0.02, y = 0.1) lies in row 245
    EXPECT_GT(Spalte(350, 247, 250) + Spalte(351, 247, 250), 0);
    EXPECT_EQ(Spalte(349, 0, 499), 0);
    EXPECT_EQ(Spalte(340, 0, 499), 0);
    EXPECT_TRUE(Dunkel(400, 200));  // sqrt(0.99) rounds to the row of 1
}

TEST_F(Bildtest, TreppenfunktionOhneSenkrechteStufen) {
    NurKurven();
    Funktion(1, "floor(x)");
    Zeichnen();
    EXPECT_TRUE(Dunkel(425, 200));  // the piece y = 1 over [1, 2)
    EXPECT_TRUE(Dunkel(375, 250));  // the piece y = 0
    // no riser between the rows of 0 and 1 at x = 1, nor at x = 2 and x = -1
    EXPECT_EQ(Spalte(400, 205, 245), 0);
    EXPECT_EQ(Spalte(450, 155, 195), 0);
    EXPECT_EQ(Spalte(300, 255, 295), 0);
}

TEST_F(Bildtest, DefinitionsbereichBegrenztDieKurve) {
    NurKurven();
    Funktion(1, "x/2", "1", "3");
    Funktion(2, "-1", "-100", "100");  // wider than the view: cut to it
    Zeichnen();
    EXPECT_EQ(Spalte(390, 0, 240), 0);
    EXPECT_EQ(Spalte(510, 0, 240), 0);
    EXPECT_GT(Spalte(425, 0, 240), 0);
    EXPECT_EQ(Zeile(300, 0, 699), 700);  // y = -1 across the whole picture
}

TEST_F(Bildtest, DefinitionsbereichAufLogarithmischerXAchseZaehltInXWerten) {
    NurKurven();
    dok.modelogx = true;
    dok.A.xMin = 0;  // 1 ... 1000
    dok.A.xMax = 3;
    Funktion(1, "1", "10", "100");
    Zeichnen();
    const int von = box.xinXPixel(10), bis = box.xinXPixel(100);
    EXPECT_EQ(von, 233);
    EXPECT_EQ(bis, 467);
    EXPECT_FALSE(Weiss(300, 200));
    EXPECT_EQ(Zeile(200, 0, von - 2), 0);
    EXPECT_EQ(Zeile(200, bis + 2, 699), 0);
}

TEST_F(Bildtest, PolarkreisOhneBereichLaeuftEinmalHerum) {
    NurKurven();
    Polar(1, "1");
    Zeichnen();
    EXPECT_FALSE(Weiss(400, 250));  // (1, 0)
    EXPECT_FALSE(Weiss(350, 200));  // (0, 1)
    EXPECT_FALSE(Weiss(300, 250));  // (-1, 0)
    EXPECT_FALSE(Weiss(350, 300));  // (0, -1)
    EXPECT_TRUE(Weiss(350, 250));   // the centre
    EXPECT_EQ(Spalte(420, 0, 499), 0);
}

TEST_F(Bildtest, PolarkurveMitRiesigemBereichEndet) {
    NurKurven();
    TTerm& t = Polar(1, "phi/1000");
    t.def = Tdef{true, "0", "1e300"};
    Zeichnen();  // must come back
    EXPECT_FALSE(Weiss(350, 250));
}

TEST_F(Bildtest, MarkierungenAufBreiterGepunkteterKurve) {
    NurKurven();
    TTerm& t = Funktion(1, "0");
    t.mypen = TMyPen{0x0000FF, TStiftstil::psDot, 3, true};
    Zeichnen();
    // a solid wide line: no gaps
    for (int x = 5; x < 695; ++x) ASSERT_EQ(Farbe(x, 250), Rot) << x;
    const int mitMarken = Flaechenpixel(0, 230, 699, 270);
    // hollow circles: above and below the line there are red pixels, but not everywhere
    const int ueber = Zeile(250 - 4, 0, 699);
    EXPECT_GT(ueber, 0);
    EXPECT_LT(ueber, 600);

    t.mypen.style = TStiftstil::psSolid;
    Zeichnen();
    EXPECT_LT(Flaechenpixel(0, 230, 699, 270), mitMarken);
    EXPECT_EQ(Zeile(250 - 4, 0, 699), 0);
}

TEST_F(Bildtest, DuennerStilOhneMarkierungen) {
    NurKurven();
    TTerm& t = Funktion(1, "0");
    t.mypen = TMyPen{0x000000, TStiftstil::psDot, 1, true};
    Zeichnen();
    EXPECT_EQ(Zeile(246, 0, 699), 0);
    EXPECT_GT(Zeile(250, 0, 699), 100);
}

TEST_F(Bildtest, ScharZeichnetJedenParameterwertInSeinerFarbe) {
    NurKurven();
    fkt.Parameter.p[1] = TParameter{"a", Bruch(-2, 1), Bruch(1, 2), Bruch(2, 1), Bruch(1, 1)};
    fkt.Parameter.aktuell = 1;
    Funktion(1, "a*x");
    dok.ModeSchar = true;
    Zeichnen();
    // at x = 1 the members a = -2 ... 2 cross the rows 350 ... 150
    EXPECT_EQ(Farbe(400, 350), Blau);
    EXPECT_EQ(Farbe(400, 300), Rot);
    EXPECT_EQ(Farbe(400, 250), Fuchsia);
    EXPECT_EQ(Farbe(400, 200), Marine);
    EXPECT_EQ(Farbe(400, 150), Gruen);
    EXPECT_EQ(Farbe(400, 225), Schwarz);            // the row itself at a = 1/2
    EXPECT_EQ(fkt.Parameter.p[1].wert.Zaehler, 1);  // the value is restored
    EXPECT_EQ(fkt.Parameter.p[1].wert.Nenner, 2);

    dok.ModeSchar = false;
    Zeichnen();
    EXPECT_TRUE(Weiss(400, 350));
    EXPECT_EQ(Farbe(400, 225), Schwarz);
}

TEST_F(Bildtest, ScharNurFuerZeilenMitDemAktuellenParameter) {
    NurKurven();
    fkt.Parameter.p[1] = TParameter{"a", Bruch(-2, 1), Bruch(0, 1), Bruch(2, 1), Bruch(1, 1)};
    fkt.Parameter.p[2] = TParameter{"b", Bruch(-2, 1), Bruch(1, 1), Bruch(2, 1), Bruch(1, 1)};
    fkt.Parameter.aktuell = 1;
    Funktion(1, "b*x");
    Senkrechte(2, "a");
    dok.ModeSchar = true;
    Zeichnen();
    EXPECT_TRUE(Weiss(425, 325));  // b is not the current parameter: one line only
    EXPECT_EQ(Farbe(425, 175), Schwarz);
    EXPECT_EQ(Farbe(250, 100), Blau);     // x = -2
    EXPECT_EQ(Farbe(450, 100), Gruen);    // x = 2
    EXPECT_EQ(Farbe(350, 100), Fuchsia);  // the member a = 0 covers the row at a = 0
}

TEST_F(Bildtest, ScharMitSchrittNullEndet) {
    NurKurven();
    box.resize(70, 50);  // small: the members are many
    fkt.Parameter.p[1] = TParameter{"a", Bruch(-2, 1), Bruch(0, 1), Bruch(2, 1), Bruch(0, 1)};
    fkt.Parameter.aktuell = 1;
    Funktion(1, "a*x");
    dok.ModeSchar = true;
    Zeichnen();                   // must come back
    EXPECT_FALSE(Weiss(40, 35));  // the member a = -2 at x = 1
    EXPECT_EQ(fkt.Parameter.p[1].wert.Zaehler, 0);
}

TEST_F(Bildtest, PunktmodusSetztEinenPunktJeSpalte) {
    NurKurven();
    Funktion(1, "3x");
    Zeichnen();
    EXPECT_GE(Spalte(360, 0, 499), 3);
    dok.modepunkte = true;
    Zeichnen();
    for (int x = 300; x <= 400; x += 10) EXPECT_EQ(Spalte(x, 0, 499), 1) << x;
}

TEST_F(Bildtest, FlaechenMischenSichDurchUnd) {
    NurKurven();
    Flaeche(4, "1", "0", "0", "2");  // fuchsia
    Flaeche(7, "1", "0", "1", "3");  // aqua
    Zeichnen();
    EXPECT_EQ(Farbe(375, 225), Fuchsia);
    EXPECT_EQ(Farbe(475, 225), Aqua);
    EXPECT_EQ(Farbe(425, 225), Blau);  // fuchsia AND aqua
    EXPECT_TRUE(Weiss(425, 260));
    EXPECT_TRUE(Weiss(425, 190));
    EXPECT_TRUE(Weiss(340, 225));
}

TEST_F(Bildtest, FlaecheLaesstGitterDurchscheinenUndBleibtInSchwarzmodusFarbig) {
    Flaeche(4, "2", "0", "0", "3");
    dok.ModeSchwarz = true;
    Zeichnen();
    EXPECT_EQ(Farbe(437, 175), Fuchsia);
    // the dotted grid line at x = 2 shows through (black AND fuchsia is black)
    int schwarz = 0;
    for (int y = 160; y <= 240; ++y) schwarz += IstSchwarz(450, y) ? 1 : 0;
    EXPECT_GT(schwarz, 10);
    EXPECT_LT(schwarz, 70);
}

TEST_F(Bildtest, SenkrechteUndSchwarzmodus) {
    NurKurven();
    Senkrechte(3, "2");  // red row
    Funktion(2, "1");    // blue row
    Zeichnen();
    EXPECT_EQ(Spalte(450, 0, 499), 500);
    EXPECT_EQ(Farbe(450, 100), Rot);
    EXPECT_EQ(Farbe(200, 200), Blau);
    dok.ModeSchwarz = true;
    Zeichnen();
    EXPECT_EQ(Farbe(450, 100), Schwarz);
    EXPECT_EQ(Farbe(200, 200), Schwarz);
}

TEST_F(Bildtest, SenkrechteUndGeradenFehlenAufLogarithmischenAchsen) {
    NurKurven();
    Senkrechte(1, "2");
    dok.modelogy = true;
    Zeichnen();
    EXPECT_EQ(Flaechenpixel(0, 0, 699, 499), 0);
}

TEST_F(Bildtest, SteileGeradeLaeuftVonObenNachUnten) {
    NurKurven();
    Zeichnen();
    QPainter painter(&bild);
    TLeinwand canvas(painter);
    box.ZeichneGerade(fkt.DVereinfachen("20x", "x"), Standardstift, canvas);
    painter.end();
    EXPECT_FALSE(Weiss(350, 250));
    EXPECT_FALSE(Weiss(347, 310));  // y = -1.2 at x = -0.06
    EXPECT_GT(Zeile(190, 351, 354), 0);
    EXPECT_EQ(Zeile(0, 0, 355), 0);  // it meets the top edge at x = 0.25
    EXPECT_GT(Zeile(0, 360, 364), 0);
}

TEST_F(Bildtest, VerborgeneZeileUndLeereZeileFehlen) {
    NurKurven();
    Funktion(1, "1").mypen.zeichnen = false;
    Funktion(2, "2").fkt.Art = TArt::leer;
    Zeichnen();
    EXPECT_EQ(Flaechenpixel(0, 0, 699, 499), 0);
}

TEST_F(Bildtest, AbleitungsgraphDerAktuellenFunktion) {
    NurKurven();
    Funktion(1, "x^2");
    dok.aktuellfkt = 1;
    dok.derive.mypen.zeichnen = true;
    Zeichnen();
    EXPECT_EQ(Farbe(400, 150), Blau);  // 2x at x = 1
    EXPECT_EQ(Farbe(400, 200), Schwarz);
}

TEST_F(Bildtest, RegressionskurveNichtWaehrendEinesQuiz) {
    NurKurven();
    dok.regression.fkt = fkt.DVereinfachen("2", "x");
    dok.regression.fkt.Art = TArt::Funktion;
    Zeichnen();
    EXPECT_FALSE(Weiss(200, 150));
    dok.ModeTest = true;
    Zeichnen();
    EXPECT_TRUE(Weiss(200, 150));
}

TEST_F(Bildtest, AufbauMisstZeitUndMerktTrigonometrie) {
    NurKurven();
    Funktion(1, "x");
    // The time of this drawing in seconds: more than nothing, at most what the whole call took.
    box.zeit = -1;
    QElapsedTimer uhr;
    uhr.start();
    Zeichnen();
    const long double aussen = uhr.nsecsElapsed() / 1e9L;
    EXPECT_FALSE(box.Bneu);
    EXPECT_GT(box.zeit, 0);
    EXPECT_LE(box.zeit, aussen);
    EXPECT_FALSE(box.istTrigon);
    Funktion(2, "sin(x)");
    Zeichnen();
    EXPECT_TRUE(box.istTrigon);
    EXPECT_EQ(box.breite, 700);
    EXPECT_EQ(box.hoehe, 500);
    EXPECT_GT(box.Kreuzgroesse, 0);
}

TEST_F(Bildtest, SpurmodusSetztTangenteUndNormaleBeimAufbau) {
    NurKurven();
    TTerm& t = Funktion(1, "x^2");
    t.abl = fkt.DAbleitungsterm(t.fkt);
    dok.aktuellfkt = 1;
    dok.ModeSpur = true;
    box.KreuzX = 1;
    Zeichnen();
    EXPECT_NEAR(static_cast<double>(box.KreuzY), 1.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(box.FSteigung), 2.0, 1e-12);
    Extended y = 0;
    ASSERT_TRUE(fkt.Rechne(dok.tangente.fkt, y, 3));
    EXPECT_NEAR(static_cast<double>(y), 5.0, 1e-12);
    ASSERT_TRUE(fkt.Rechne(dok.normale.fkt, y, 3));
    EXPECT_NEAR(static_cast<double>(y), 0.0, 1e-12);
}

TEST_F(Bildtest, ImMassstabWirdDerBereichBeimAufbauNormiert) {
    dok.Modenormieren = true;
    box.pixelsperinch = 127;  // 50 pixels per centimetre
    Zeichnen();
    EXPECT_NEAR(static_cast<double>(dok.A.xMax), 7.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(dok.A.yMax), 5.0, 1e-12);
}

TEST_F(Bildtest, SchaubildAufBeliebigemMalerInDessenGroesse) {
    NurKurven();
    Funktion(1, "1");
    QImage druck(350, 250, QImage::Format_RGB32);  // as a print surface: breite and hoehe set by the caller
    box.breite = 350;
    box.hoehe = 250;
    {
        QPainter painter(&druck);
        box.ZeichneSchaubild(painter);
    }
    bild = druck;
    EXPECT_EQ(Zeile(100, 0, 349), 350);  // y = 1 at 25 pixels per unit
    EXPECT_EQ(Zeile(101, 0, 349), 0);
    EXPECT_FALSE(box.Bneu);
}

TEST_F(Bildtest, UnmoeglicheBereicheHaltenDenAufbauNichtAuf) {
    Funktion(1, "x^2");
    Flaeche(2, "x", "0", "-1", "1");
    Polar(3, "1");
    Funktion(4, "sin(x)").mypen = TMyPen{0, TStiftstil::psDashDot, 4, true};
    struct Fall {
        Extended xMin, xMax, yMin, yMax;
    };
    const Extended nan = NAN, inf = INFINITY;
    const std::vector<Fall> faelle = {
        {1, 1, -5, 5},
        {-7, 7, 2, 2},
        {nan, 7, -5, 5},
        {-7, 7, nan, nan},
        {-inf, inf, -5, 5},
        {-1e4000L, 1e4000L, -1e-4000L, 1e-4000L},
        {1e18L, 1e18L + 1, -5, 5},
        {-7, 7, -1e300L, 1e300L},
    };
    for (const Fall& f : faelle) {
        dok.A.xMin = f.xMin;
        dok.A.xMax = f.xMax;
        dok.A.yMin = f.yMin;
        dok.A.yMax = f.yMax;
        Zeichnen();
        EXPECT_FALSE(box.Bneu);
    }
    box.resize(1, 1);
    dok.A = dok.S;
    Zeichnen();
    EXPECT_EQ(bild.size(), QSize(1, 1));
}
