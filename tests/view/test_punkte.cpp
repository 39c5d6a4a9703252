// Points of the point list in the picture: markers, labels and their "#" options, circles,
// pointers, lines between rows and point families.
#include <cmath>
#include <string>

#include "view/bildtest.h"

namespace {

struct Punkte : Bildtest {
    void SetUp() override {
        Bildtest::SetUp();
        NurKurven();
    }

    // Draws one point on an empty picture of the fixture's size and returns its label as written.
    std::string Beschriftung(const std::string& text, long double x = 0, long double y = 0) {
        Zeichnen();
        bild.fill(Qt::white);
        QPainter painter(&bild);
        TLeinwand canvas(painter);
        return box.ZeichnePunkt(text, Standardstift, x, y, canvas, false, false);
    }

    void Punktzeile(int r, const char* x, const char* y, const char* text) {
        TPunkt& p = dok.Punkte[static_cast<std::size_t>(r)];
        p.xWert = x;
        p.yWert = y;
        p.text = text;
    }

    int NichtWeiss() const {
        int n = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) n += Weiss(x, y) ? 0 : 1;
        return n;
    }
    // Whether a drawn pixel lies within d pixels of (x, y).
    bool DunkelNahe(int x, int y, int d = 1) const {
        for (int j = -d; j <= d; ++j)
            for (int i = -d; i <= d; ++i)
                if (bild.valid(x + i, y + j) && !Weiss(x + i, y + j)) return true;
        return false;
    }
};

TEST_F(Punkte, EveryLabelOptionLeavesItsText) {
    fkt.Parameter.p[1] = TParameter{"a", Bruch(-2, 1), Bruch(5, 2), Bruch(2, 1), Bruch(1, 1)};
    const struct {
        const char* text;
        long double x, y;
        const char* erwartet;
    } faelle[] = {
        {"P(#x|#y)", 2, 3, "P(2|3)"},
        {"#k", 0, 0, ""},
        {"Q#k", 0, 0, "Q"},
        {"#(x^2)", 3, 0, "9"},
        {"#(2*x)", 1.5L, 0, "3"},
        {"#a", 0, 0, "2.5"},
        {"#b", 0, 0, "<FEHLER>"},
        {"#t", 0, 0, "<FEHLER>"},
        {"A#", 0, 0, "A#"},
        {"A##B", 0, 0, "A#B"},
        {"#v#s", 0, 0, ""},
        {"#d#f#n#q#r#z", 0, 0, "dfnqrz"},
        {"#g=(12)Text", 0, 0, "Text"},
        {"#g=(zwölf)", 0, 0, "<FEHLER>"},
        {"#f=(Arial)F", 0, 0, "F"},
        {"#r=(1)Kreis", 0, 0, "Kreis"},
        {"#zeiger(1;0)Z", 0, 0, "Z"},
        {"#dreieck|#tangente|#normale", 0, 0, "||"},
        {"#p#x", 0, 2, "2"},  // the polar point (r = 2 at angle 0) lies at x = 2
    };
    for (const auto& f : faelle) EXPECT_EQ(Beschriftung(f.text, f.x, f.y), f.erwartet) << f.text;
}

TEST_F(Punkte, UnbalancedBracketsShowTheSyntaxErrorAtThePoint) {
    EXPECT_NE(Beschriftung("#(2*(x)").find("Klammerfehler"), std::string::npos);
    EXPECT_NE(Beschriftung("#r=(2").find("Klammerfehler"), std::string::npos);
    EXPECT_TRUE(DunkelNahe(350, 250));  // the point is still drawn
}

TEST_F(Punkte, ResidualSumOfThePointsAgainstTheCurrentFunction) {
    Funktion(1, "x");
    dok.aktuellfkt = 1;
    Punktzeile(1, "1", "2", "");
    Punktzeile(2, "2", "2", "");
    EXPECT_EQ(Beschriftung("q=#qfehler"), "q=1");
}

TEST_F(Punkte, RowIsDrawnAsCrossWithItsLabelToTheRight) {
    Punktzeile(1, "2", "3", "P(#x|#y)");
    Zeichnen();
    // (2, 3) is the pixel (450, 100); the cross runs through it diagonally.
    const int k = box.Kreuzgroesse;
    ASSERT_GT(k, 0);
    EXPECT_TRUE(Dunkel(450, 100));
    EXPECT_TRUE(DunkelNahe(450 + k, 100 + k, 0));
    EXPECT_TRUE(DunkelNahe(450 - k, 100 + k, 0));
    EXPECT_FALSE(Dunkel(450 + k, 100));
    int text = 0;
    for (int y = 100; y < 120; ++y) text += Zeile(y, 460, 519) > 0 ? 1 : 0;
    EXPECT_GT(text, 3);
    // Rows without x, or whose coordinates do not evaluate, are not drawn.
    Punktzeile(1, "", "3", "P");
    Punktzeile(2, "2/0", "1", "P");
    Zeichnen();
    EXPECT_EQ(NichtWeiss(), 0);
}

TEST_F(Punkte, OptionsChangeTheMarker) {
    Punktzeile(1, "pi/2", "2", "#p");  // polar: angle pi/2, radius 2 is the point (0, 2)
    Zeichnen();
    EXPECT_TRUE(DunkelNahe(350, 150));
    EXPECT_FALSE(DunkelNahe(428, 150, 3));

    Punktzeile(1, "0", "0", "#k#r=(2)");  // circle of radius 2 without a marker
    Zeichnen();
    EXPECT_TRUE(Weiss(350, 250));
    EXPECT_TRUE(DunkelNahe(251, 250));
    EXPECT_TRUE(DunkelNahe(448, 250));
    EXPECT_TRUE(DunkelNahe(350, 151, 3));
    EXPECT_FALSE(DunkelNahe(350, 250, 60));

    // As wide as it is tall: from pixel 250 to 449 either way.
    EXPECT_EQ(Spalte(249, 0, 499) + Zeile(149, 0, 699) + Spalte(451, 0, 499) + Zeile(351, 0, 699), 0);
    EXPECT_GT(Spalte(250, 0, 499), 0);
    EXPECT_GT(Zeile(150, 0, 699), 0);
    EXPECT_GT(Spalte(449, 0, 499), 0);
    EXPECT_GT(Zeile(349, 0, 699), 0);

    Punktzeile(1, "0", "0", "#k#r=(2;1)");  // ellipse with half axes 2 and 1
    Zeichnen();
    EXPECT_TRUE(DunkelNahe(251, 250));
    EXPECT_TRUE(DunkelNahe(350, 201, 3));
    EXPECT_FALSE(DunkelNahe(350, 151, 3));
}

TEST_F(Punkte, PointerTurnsClockwiseAsThePointMovesAwayFromItsCentre) {
    Punktzeile(1, "0", "0", "#k#zeiger(2;0)");  // angle 0: upwards, two units long
    Zeichnen();
    EXPECT_TRUE(Dunkel(350, 200));
    EXPECT_TRUE(Dunkel(350, 155));
    EXPECT_TRUE(Weiss(400, 250));

    // One unit from the centre with a period of 4: a quarter turn, so it points to the right.
    Punktzeile(1, "0", "0", "#k#zeiger(2;0;-1;0;4)");
    Zeichnen();
    EXPECT_TRUE(Dunkel(400, 250));
    EXPECT_TRUE(Weiss(350, 200));

    // A start angle of pi/2 is a quarter turn clockwise too.
    Punktzeile(1, "0", "0", "#k#zeiger(2;pi/2)");
    Zeichnen();
    EXPECT_TRUE(Dunkel(400, 250));

    // Period 0 has no end point: nothing is drawn.
    Punktzeile(1, "0", "0", "#k#zeiger(2;0;-1;0;0)");
    Zeichnen();
    EXPECT_EQ(NichtWeiss(), 0);
    Punktzeile(1, "0", "0", "#k#zeiger(2;0;0;0;0)");
    Zeichnen();
    EXPECT_EQ(NichtWeiss(), 0);
}

TEST_F(Punkte, LineOptionJoinsOnlyToARowDrawnBefore) {
    Punktzeile(1, "-2", "0", "#k");
    Punktzeile(2, "2", "0", "#k#s");
    Zeichnen();
    EXPECT_TRUE(Dunkel(350, 250));
    EXPECT_TRUE(Dunkel(300, 250));

    Punktzeile(1, "-2", "0", "#k#s");
    Punktzeile(2, "2", "0", "#k");
    Zeichnen();
    EXPECT_EQ(NichtWeiss(), 0);

    // Row 1 empty: row 2 has no row drawn before it.
    Punktzeile(1, "", "", "");
    Punktzeile(2, "2", "0", "#k#s");
    Zeichnen();
    EXPECT_EQ(NichtWeiss(), 0);
}

TEST_F(Punkte, FamilyDrawsAPointPerParameterValueAndItsPath) {
    fkt.Parameter.p[1] = TParameter{"a", Bruch(-2, 1), Bruch(1, 2), Bruch(2, 1), Bruch(1, 1)};
    fkt.Parameter.aktuell = 1;
    dok.ModeSchar = true;
    Punktzeile(1, "a", "a^2", "#v");
    Zeichnen();
    const int k = box.Kreuzgroesse;
    // The five points (-2, 4) ... (2, 4), each with its cross.
    for (int a = -2; a <= 2; ++a) {
        const int px = 350 + 50 * a, py = 250 - 50 * a * a;
        EXPECT_TRUE(DunkelNahe(px + k, py + k, 0)) << a;
    }
    // The path follows the parabola between them: (1.5, 2.25) is on it, the chord is not.
    EXPECT_TRUE(DunkelNahe(425, 137));
    EXPECT_FALSE(DunkelNahe(425, 125, 2));
    // The parameter keeps its value.
    EXPECT_EQ(fkt.Parameter.p[1].wert.Zaehler, 1);
    EXPECT_EQ(fkt.Parameter.p[1].wert.Nenner, 2);

    // Without "#v" no path.
    Punktzeile(1, "a", "a^2", "");
    Zeichnen();
    EXPECT_FALSE(DunkelNahe(425, 137, 2));
}

TEST_F(Punkte, FamiliesAndTheirPathsAreBounded) {
    fkt.Parameter.p[1] = TParameter{"a", Bruch(0, 1), Bruch(0, 1), Bruch(100000, 1), Bruch(1, 1)};
    fkt.Parameter.aktuell = 1;
    dok.ModeSchar = true;
    // x = a / 200: the thousand members reach x = 4.995; the path of 10,000 tenth steps x = 5.
    Punktzeile(1, "a/200", "0", "#v");
    Zeichnen();
    EXPECT_TRUE(DunkelNahe(599, 250));
    EXPECT_EQ(Zeile(250, 610, 699), 0);
}

}  // namespace
