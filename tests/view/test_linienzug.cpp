// Curve lines drawn together must give the very pixels of the line-by-line drawing.
#include <QRandomGenerator>

#include <algorithm>

#include "bildtest.h"

namespace {

// Pixels that differ; images of different sizes differ everywhere.
int Unterschiede(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height() + 1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// A random walk with steps of one column and jumps of any height, broken by moves, as a
// curve with poles draws it; drawn once collected and once line by line.
QImage Zickzack(const QPen& stift, bool buendeln, bool maske, bool glatt, bool abbrechen, bool rahmen) {
    QImage bild(300, 200, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter painter(&bild);
    // A clip rectangle keeps the canvas from setting pixels itself: the lines are collected.
    if (rahmen) painter.setClipRect(2, 3, 290, 190);
    {
        TLeinwand canvas(painter);
        canvas.Buendeln(buendeln);
        painter.setRenderHint(QPainter::Antialiasing, glatt);
        painter.setPen(stift);
        canvas.Maske(maske);
        QRandomGenerator zufall(4711);
        // Several rounds: more lines than the canvas collects before it draws them.
        for (int runde = 0; runde < 16; ++runde) {
            canvas.MoveTo(-5, 100);
            for (int x = -4; x < 310; ++x) {
                const int y = zufall.bounded(-20, 220);
                if (x % 37 == 0)
                    canvas.MoveTo(x, y);
                else if (x % 53 == 0)
                    canvas.MoveTo(x - 1, canvas.Position().y());  // staying on the spot
                else
                    canvas.LineTo(x, zufall.bounded(4) == 0
                                         ? y
                                         : std::clamp(canvas.Position().y() + y / 20 - 5, -3, 203));
                if (x % 29 == 0) canvas.LineTo(x, canvas.Position().y());  // a segment of no length
                if (x % 67 == 0) {                                         // a pole: far out and back
                    canvas.LineTo(x, x % 2 ? 40000 : -40000);
                    canvas.LineTo(x + 1, canvas.Position().y() > 0 ? -40000 : 40000);
                    canvas.LineTo(x + 1, 100);
                }
                if (abbrechen && x % 41 == 0) {
                    canvas.Pixel(x, 10, Qt::green);
                    canvas.painter().setPen(stift);  // the pixel put the canvas pen back
                }
            }
        }
        canvas.LineTo(150, 100);  // a line back across the picture
    }
    painter.end();
    return bild;
}

void Gleich(const QPen& stift, bool maske = false, bool glatt = false) {
    for (const auto& [abbrechen, rahmen] :
         {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        const QImage einzeln = Zickzack(stift, false, maske, glatt, abbrechen, rahmen);
        const QImage gesammelt = Zickzack(stift, true, maske, glatt, abbrechen, rahmen);
        int dunkel = 0;
        for (int y = 0; y < einzeln.height(); ++y)
            for (int x = 0; x < einzeln.width(); ++x) dunkel += einzeln.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(dunkel, 1000) << "nothing drawn";
        EXPECT_EQ(Unterschiede(einzeln, gesammelt), 0)
            << "pen " << stift.color().name(QColor::HexArgb).toStdString() << " style " << stift.style()
            << " width " << stift.width() << " mask " << maske << " smooth " << glatt << " interrupted "
            << abbrechen << " clipped " << rahmen;
    }
}

QPen Stift(const TMyPen& pen) {
    return StiftZuQPen(pen);
}

}  // namespace

TEST(Linienzug, DuenneDurchgezogeneLinieGleich) {
    Gleich(Stift(TMyPen{0xFF0000, TStiftstil::psSolid, 1, true}));
    Gleich(Stift(TMyPen{0x000000, TStiftstil::psSolid, 0, true}));
    QPen haarlinie(Qt::blue, 0);
    Gleich(haarlinie);
}

// Pens that are still drawn line by line, with or without collecting.
TEST(Linienzug, GestrichelteBreiteUndDurchscheinendeStifteGleich) {
    for (TStiftstil stil : Stilliste) Gleich(Stift(TMyPen{0x008000, stil, 1, true}));
    Gleich(Stift(TMyPen{0x800000, TStiftstil::psSolid, 3, true}));
    Gleich(Stift(TMyPen{0x800000, TStiftstil::psDash, 2, true}));
    Gleich(QPen(QColor(0, 0, 255, 100), 1));
    Gleich(QPen(QColor(0, 0, 255, 100), 0));
}

// Every line of the shapes the canvas sets into the image itself (horizontal, vertical, diagonal,
// one column to either side), from starts at the corners, edges, inside and just outside, to
// every end in and a little beyond the image: the same pixels as the painter draws for the line
// alone.
TEST(Linienzug, EinfacheFormenWieDerMaler) {
    constexpr int kSeite = 40;
    const QPoint anfaenge[] = {
        {0, 0},  {kSeite - 1, kSeite - 1}, {0, kSeite - 1}, {kSeite - 1, 0}, {17, 23}, {1, 38}, {-2, 5},
        {6, -1}, {kSeite + 1, 30},         {12, kSeite}};
    int verglichen = 0;
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        QPen flach(QColor(0, 128, 255), 1);
        flach.setCapStyle(Qt::FlatCap);
        QPen haarFlach(QColor(10, 20, 30), 0);
        haarFlach.setCapStyle(Qt::FlatCap);
        QPen rund(QColor(0, 99, 0), 1);
        rund.setCapStyle(Qt::RoundCap);
        for (const QPen& stift : {QPen(QColor(200, 30, 90), 0), QPen(QColor(0, 128, 255), 1), flach,
                                  haarFlach, rund, Stift(TMyPen{0x123456, TStiftstil::psSolid, 1, true}),
                                  Stift(TMyPen{0x654321, TStiftstil::psSolid, 0, true})}) {
            for (const QPoint a : anfaenge) {
                for (int ex = -3; ex < kSeite + 3; ++ex) {
                    for (int ey = -3; ey < kSeite + 3; ++ey) {
                        const int dx = ex - a.x(), dy = ey - a.y();
                        const bool daneben = (a.x() < 0 && ex < 0) || (a.y() < 0 && ey < 0) ||
                                             (a.x() >= kSeite && ex >= kSeite) ||
                                             (a.y() >= kSeite && ey >= kSeite);
                        if (!daneben && std::abs(dx) > 1 && dy != 0 && std::abs(dx) != std::abs(dy)) continue;
                        QImage maler(kSeite, kSeite, format), leinwand(kSeite, kSeite, format);
                        maler.fill(Qt::white);
                        leinwand.fill(Qt::white);
                        {
                            QPainter p(&maler);
                            p.setPen(stift);
                            p.drawLine(a, QPoint(ex, ey));
                        }
                        {
                            QPainter p(&leinwand);
                            TLeinwand canvas(p);
                            p.setPen(stift);
                            canvas.Buendeln(true);
                            canvas.MoveTo(a.x(), a.y());
                            canvas.LineTo(ex, ey);
                        }
                        ASSERT_EQ(Unterschiede(maler, leinwand), 0)
                            << "from " << a.x() << "," << a.y() << " to " << ex << "," << ey << " width "
                            << stift.width() << " cap " << stift.capStyle() << " format " << format;
                        ++verglichen;
                    }
                }
            }
        }
    }
    EXPECT_GT(verglichen, 10000);
}

TEST(Linienzug, MaskeUndKantenglaettungGleich) {
    Gleich(Stift(TMyPen{0x00FFFF, TStiftstil::psSolid, 1, true}), true, false);
    Gleich(Stift(TMyPen{0x00FFFF, TStiftstil::psSolid, 1, true}), false, true);
}

TEST(Linienzug, AbschaltenZeichnetDasGesammelte) {
    QImage bild(50, 50, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter painter(&bild);
    TLeinwand canvas(painter);
    canvas.Buendeln(true);
    canvas.MoveTo(5, 5);
    canvas.LineTo(40, 5);
    canvas.LineTo(40, 40);
    canvas.Buendeln(false);
    painter.end();  // the canvas is still alive: the lines must be on the image already
    EXPECT_EQ(bild.pixel(20, 5), qRgb(0, 0, 0));
    EXPECT_EQ(bild.pixel(40, 20), qRgb(0, 0, 0));
}

TEST(Linienzug, PainterZugriffZeichnetDasGesammelteZuerst) {
    QImage bild(50, 50, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter painter(&bild);
    TLeinwand canvas(painter);
    canvas.Buendeln(true);
    canvas.MoveTo(5, 20);
    canvas.LineTo(45, 20);
    // White over the line: drawn after it, so the line must be gone there.
    canvas.painter().fillRect(QRect(10, 10, 10, 20), Qt::white);
    painter.end();
    EXPECT_EQ(bild.pixel(15, 20), qRgb(255, 255, 255));
    EXPECT_EQ(bild.pixel(30, 20), qRgb(0, 0, 0));
}

struct LinienzugBild : Bildtest {
    // The same picture drawn line by line and collected; it must not be empty.
    void Vergleichen() {
        box.LinienBuendeln = false;
        Zeichnen();
        const QImage einzeln = bild;
        box.LinienBuendeln = true;
        Zeichnen();
        int dunkel = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) dunkel += !Weiss(x, y);
        EXPECT_GT(dunkel, 2000);
        EXPECT_EQ(Unterschiede(einzeln, bild), 0);
    }
};

TEST_F(LinienzugBild, MehrereZeilenMitPolBereichUndPolarkurve) {
    Funktion(1, "x^2-3");
    Funktion(2, "1/x");
    Funktion(3, "sin(3x)", "-2", "4");
    Funktion(4, "tan(x)").mypen = TMyPen{0x0000FF, TStiftstil::psDash, 1, true};
    Funktion(5, "0.1x^3").mypen = TMyPen{0x008000, TStiftstil::psSolid, 3, true};
    Funktion(6, "sqrt(x)").mypen = TMyPen{0x800080, TStiftstil::psDot, 2, true};
    Polar(7, "2+sin(5phi)");
    Flaeche(8, "x", "0", "-1", "2");
    Funktion(9, "ln(x)", "0.5", "6");
    Vergleichen();
}

TEST_F(LinienzugBild, ScharMitAbleitung) {
    fkt.Parameter.p[1] = TParameter{"a", Bruch(-5, 1), Bruch(1, 1), Bruch(5, 1), Bruch(1, 2)};
    fkt.Parameter.aktuell = 1;
    Funktion(1, "a*x^2+1/(x-a)");
    Funktion(2, "x+a", "-3", "3");
    dok.ModeSchar = true;
    dok.aktuellfkt = 1;
    dok.derive.mypen.zeichnen = true;
    Vergleichen();
}

TEST_F(LinienzugBild, Schwarzweiss) {
    Funktion(1, "x^2");
    Funktion(2, "1/(x^2-1)");
    dok.ModeSchwarz = true;
    Vergleichen();
}
