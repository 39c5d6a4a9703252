// The background picture: its corners as text, and its place in the picture build.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "bildtest.h"
#include "view/hintergrund.h"

TEST(Hintergrund, KoordinatenAlsText) {
    THintergrund h;
    EXPECT_EQ(h.getKoords(), "-5; 5; 5; -5");
    struct Fall {
        const char* text;
        bool gut;
        std::array<Extended, 4> danach;
    };
    const Fall faelle[] = {
        {"-5; 5; 5; -5", true, {-5, 5, 5, -5}},
        {"1;2;3;4", true, {1, 2, 3, 4}},
        {"1; a; 3; 4", false, {1, 9, 3, 4}},  // only the second stays
        {"0.5;  -1.25; 2e3; 7", true, {0.5L, -1.25L, 2000, 7}},
        {"1; 2; 3", false, {1, 2, 3, 9}},  // the fourth is missing
        {"", false, {9, 9, 9, 9}},
        {"1,5; 2; 3; 4", false, {9, 2, 3, 4}},  // "," is no decimal point here
    };
    for (const Fall& f : faelle) {
        THintergrund b;
        b.koords = {9, 9, 9, 9};
        EXPECT_EQ(b.setKoords(f.text), f.gut) << f.text;
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(static_cast<double>(b.koords[i]), static_cast<double>(f.danach[i]))
                << f.text << " " << i;
    }
    h.setKoords("-4; 3; 4; -3");
    EXPECT_EQ(h.getKoords(), "-4; 3; 4; -3");
}

TEST(Hintergrund, DateiWirdNurAlsBildUebernommen) {
    QTemporaryDir ordner;
    const QString bild = ordner.filePath("rot.jpg");
    QImage rot(80, 60, QImage::Format_RGB32);
    rot.fill(Qt::red);
    ASSERT_TRUE(rot.save(bild));
    const QString text = ordner.filePath("kein.jpg");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kein Bild");
    f.close();

    THintergrund h;
    EXPECT_TRUE(h.setname(bild.toStdString()));
    EXPECT_TRUE(h.HatBild());
    EXPECT_EQ(h.bild.size(), QSize(80, 60));
    // Not a picture, or missing: nothing changes.
    EXPECT_FALSE(h.setname(text.toStdString()));
    EXPECT_FALSE(h.setname(ordner.filePath("fehlt.jpg").toStdString()));
    EXPECT_EQ(h.name(), bild.toStdString());
    EXPECT_TRUE(h.HatBild());
    // A stored name whose file is missing is kept, but nothing is drawn.
    h.NameOhneBild("weg/bild.jpg");
    EXPECT_EQ(h.name(), "weg/bild.jpg");
    EXPECT_FALSE(h.HatBild());
    EXPECT_FALSE(h.setname(""));
    EXPECT_EQ(h.name(), "");
}

namespace {
struct HintergrundBild : Bildtest {
    void SetUp() override {
        Bildtest::SetUp();
        NurKurven();
        QImage gruen(100, 100, QImage::Format_RGB32);
        gruen.fill(Qt::green);
        box.Hintergrund.bild = gruen;
        box.Hintergrund.NameOhneBild("gruen.jpg");
        box.Hintergrund.bild = gruen;
        box.Hintergrund.setKoords("-1; 1; 1; -1");
    }
    QImage Bauen() {
        box.Bneu = true;
        box.Bildaufbauen();
        return box.Schaubild;
    }
    // The green columns and rows of the picture.
    QRect Gruen(const QImage& b) {
        QRect r;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (b.pixel(x, y) == qRgb(0, 255, 0)) r |= QRect(x, y, 1, 1);
        return r;
    }
};
}  // namespace

TEST_F(HintergrundBild, LiegtAufSeinenEckenUndZoomtMit) {
    // 50 pixels per unit, origin at (350, 250): the square from -1 to 1 covers 300 ... 399.
    EXPECT_EQ(Gruen(Bauen()), QRect(QPoint(300, 200), QPoint(399, 299)));
    dok.A = TGrenzen{-3.5L, 3.5L, 0, 1, 1, -2.5L, 2.5L, 1};  // twice as large
    EXPECT_EQ(Gruen(Bauen()), QRect(QPoint(250, 150), QPoint(449, 349)));
    // A corner far outside (zoomed in deeply) still covers the screen.
    dok.A = TGrenzen{-1e-6L, 1e-6L, 0, 1, 1, -1e-6L, 1e-6L, 1};
    EXPECT_EQ(Gruen(Bauen()), QRect(0, 0, 700, 500));
    // On a logarithmic axis the corners are mapped like every point: 1 ... 100 is 0 ... 2.
    dok.A = TGrenzen{-3.5L, 3.5L, 0, 1, 1, -2.5L, 2.5L, 1};
    dok.modelogx = true;
    box.Hintergrund.setKoords("1; 1; 100; -1");
    EXPECT_EQ(Gruen(Bauen()), QRect(QPoint(350, 150), QPoint(549, 349)));
}

TEST_F(HintergrundBild, OhneBildOderAusserhalbNichts) {
    box.Hintergrund.setKoords("10; 12; 20; 11");
    EXPECT_TRUE(Gruen(Bauen()).isEmpty());
    box.Hintergrund.setKoords("-1; 1; 1; -1");
    box.Hintergrund.NameOhneBild("fehlt.jpg");
    EXPECT_TRUE(Gruen(Bauen()).isEmpty());
}
