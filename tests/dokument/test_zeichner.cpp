// Families sampled on several threads draw the same picture, pixel for pixel, as on one: the
// members are computed side by side with engine copies and drawn in order.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "dokument/dokumentdatei.h"
#include "dokument/lektion.h"
#include "dokument/termmodell.h"
#include "engine/fkt.h"
#include "view/terme.h"
#include "view/zeichner.h"

namespace {

QImage Bild(TTerme& dok, TFkt& fkt, int faeden, bool tafel) {
    TZeichner z(dok, fkt);
    z.pixelsperinch = 96;
    z.Ansicht = QSize(480, 360);
    z.Rechenfaeden = faeden;
    z.Bildaufbauen(TBildziel{480, 360, TMedium::Bildschirm, tafel});
    return z.Schaubild;
}

int Unterschiede(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// One lesson text, every picture drawn with one and with four threads, normal and board mode,
// with families on.
void Vergleichen(const QString& name, const QString& text, int nummer) {
    TFkt fkt;
    TTerme dok;
    TLektion lektion(dok, fkt, true);
    ASSERT_NE(lektion.Datei.TextOeffnen(name, text, nummer), TDokumentDatei::TOeffnen::Fehler)
        << name.toStdString();
    dok.ModeSchar = true;
    for (bool tafel : {false, true}) {
        const QImage eins = Bild(dok, fkt, 1, tafel);
        const QImage vier = Bild(dok, fkt, 4, tafel);
        EXPECT_EQ(Unterschiede(eins, vier), 0)
            << name.toStdString() << " section " << nummer << " board " << tafel;
    }
}

}  // namespace

TEST(ParallelesBild, ExampleLessonsLookTheSameOnOneAndOnFourThreads) {
    const QDir ordner(QStringLiteral(TG_LEKTIONEN));
    const QStringList dateien = ordner.entryList({QStringLiteral("*.tgx")}, QDir::Files);
    ASSERT_FALSE(dateien.isEmpty());
    for (const QString& d : dateien) {
        QString text, fehler;
        ASSERT_TRUE(TDokumentDatei::TextLesen(ordner.filePath(d), text, fehler)) << fehler.toStdString();
        const int abschnitte = std::max<int>(1, static_cast<int>(text.count(QStringLiteral("\n["))));
        for (int i = 0; i < abschnitte; ++i) Vergleichen(ordner.filePath(d), text, i);
    }
}

TEST(ParallelesBild, FamiliesWithRangesJumpsAndFunctionsLookTheSame) {
    // Members whose range depends on the parameter, poles, a user function of the parameter and
    // a curve that is undefined for part of the family.
    const QString text = QStringLiteral(
        "[Schar]\r\n"
        "Version=5.1.2\r\n"
        "parameter=1\r\n"
        "a\t-2\t1\t2\t0.25\r\n"
        "Geheim=0\r\n"
        "Terme=6\r\n"
        "a*x^2\t128\t0101\r\n"
        "sin(a*x)/x;a;5\t255\t0101\r\n"
        "1/(x-a)\t32768\t0101\r\n"
        "sqrt(a)*ln(x)\t8421504\t0101\r\n"
        "g(x)=x^3-a*x\t0\t0101\r\n"
        "g(x)+a\t16711680\t0101\r\n"
        "\r\n");
    Vergleichen(QStringLiteral("schar.tgx"), text, 0);
}

// A row's derivative is kept between pictures, but not past a change of the functions it calls.
TEST(Zeichner, DerivativeFollowsARedefinedFunction) {
    TFkt fkt;
    TTerme dok;
    TLektion lektion(dok, fkt, true);
    TTermModell& terme = lektion.Modell.Terme;
    terme.termneu2(QStringLiteral("g(x)=x^2"), 1);
    terme.termneu2(QStringLiteral("g(x)"), 2);
    TZeichner z(dok, fkt);
    z.Bildaufbauen(TBildziel{200, 150});
    Extended m = 0;
    ASSERT_TRUE(fkt.Rechne(dok.Term[2].abl, m, 3.0L));
    EXPECT_EQ(m, 6);
    z.Bildaufbauen(TBildziel{200, 150});
    ASSERT_TRUE(fkt.Rechne(dok.Term[2].abl, m, 3.0L));
    EXPECT_EQ(m, 6);
    terme.termneu2(QStringLiteral("g(x)=x^3"), 1);
    z.Bildaufbauen(TBildziel{200, 150});
    ASSERT_TRUE(fkt.Rechne(dok.Term[2].abl, m, 3.0L));
    EXPECT_EQ(m, 27);
}

// The engines of the sampling threads are kept from picture to picture; a function or parameter
// changed in between reaches them.
TEST(ParallelesBild, KeptThreadEnginesFollowTheLesson) {
    TFkt fkt;
    TTerme dok;
    TLektion lektion(dok, fkt, true);
    TTermModell& terme = lektion.Modell.Terme;
    ASSERT_EQ(lektion.Datei.TextOeffnen(QStringLiteral("g.tgx"),
                                        QStringLiteral("[g]\r\nVersion=5.1.2\r\nparameter=1\r\n"
                                                       "a\t-2\t1\t2\t0.5\r\nTerme=2\r\n"
                                                       "g(x)=x^2\t0\t0101\r\ng(x)+a\t255\t0101\r\n\r\n"),
                                        0),
              TDokumentDatei::TOeffnen::Gelesen);
    dok.ModeSchar = true;
    TZeichner parallel(dok, fkt);
    parallel.Rechenfaeden = 2;
    const auto bild = [&](TZeichner& z) {
        z.Bildaufbauen(TBildziel{300, 200});
        return z.Schaubild;
    };
    bild(parallel);
    terme.termneu2(QStringLiteral("g(x)=sin(3x)"), 1);
    fkt.Parameter.p[1].max = Bruch(3, 1);
    TZeichner seriell(dok, fkt);
    seriell.Rechenfaeden = 1;
    EXPECT_EQ(Unterschiede(bild(parallel), bild(seriell)), 0);
}
