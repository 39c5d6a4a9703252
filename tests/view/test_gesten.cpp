// The stroke recogniser against strokes drawn as a hand draws them (tests/data/gesten): clean
// and sloppy forms of the five shapes are recognised as their shape, other strokes as none.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "view/gesten.h"

namespace {

struct Strich {
    QString erwartet, art, name;
    std::vector<QPointF> punkte;
};

std::vector<Strich> Striche() {
    std::vector<Strich> striche;
    QFile datei(QStringLiteral(TG_TESTDATA "/gesten/striche.txt"));
    if (!datei.open(QIODevice::ReadOnly | QIODevice::Text)) return striche;
    QTextStream ein(&datei);
    while (!ein.atEnd()) {
        const QString zeile = ein.readLine();
        if (zeile.startsWith(QLatin1Char('#')) || zeile.isEmpty()) continue;
        const int doppelpunkt = zeile.indexOf(QLatin1Char(':'));
        const QStringList kopf = zeile.left(doppelpunkt).split(QLatin1Char(' '));
        Strich s{kopf.value(0), kopf.value(1), kopf.value(2), {}};
        for (const QString& paar : zeile.mid(doppelpunkt + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList xy = paar.split(QLatin1Char(','));
            s.punkte.emplace_back(xy.value(0).toDouble(), xy.value(1).toDouble());
        }
        striche.push_back(s);
    }
    return striche;
}

}  // namespace

// Clean strokes are all recognised. A sloppy one may be too unclear to act on, but it never
// gives another shape's command, and nine in ten are recognised. No other stroke is a gesture.
TEST(Gesten, AufgezeichneteStricheWerdenRichtigErkannt) {
    const std::vector<Strich> striche = Striche();
    ASSERT_GE(striche.size(), 100u) << "fixture file missing";
    int schlampig = 0, schlampigErkannt = 0, sauber = 0, keine = 0;
    for (const Strich& s : striche) {
        const QString erkannt = GestenName(ErkenneGeste(s.punkte).geste);
        if (s.art == QStringLiteral("schlampig")) {
            ++schlampig;
            if (erkannt == s.erwartet) ++schlampigErkannt;
            EXPECT_TRUE(erkannt == s.erwartet || erkannt == QStringLiteral("keine"))
                << s.name.toStdString() << " taken for " << erkannt.toStdString();
        } else {
            ++(s.art == QStringLiteral("sauber") ? sauber : keine);
            EXPECT_EQ(erkannt, s.erwartet) << s.name.toStdString();
        }
    }
    EXPECT_GE(sauber, 40);
    EXPECT_GE(keine, 30);
    EXPECT_GE(schlampig, 50);
    EXPECT_GE(schlampigErkannt * 10, schlampig * 9);
}

// Drawn from exact shapes at any size from 40 pixels on, either way round and leaning a little.
TEST(Gesten, GenaueFormenInJederGroesse) {
    struct Fall {
        TGeste geste;
        std::vector<QPointF> form;  // in a box of 1 x 1
    };
    std::vector<QPointF> links, rechts;
    for (int i = 0; i <= 40; ++i) {
        const double t = -std::numbers::pi / 2 + std::numbers::pi * i / 40;
        links.emplace_back(0.5 - 0.5 * std::cos(t), 0.5 + 0.5 * std::sin(t));
        rechts.emplace_back(0.5 * std::cos(t), 0.5 + 0.5 * std::sin(t));
    }
    const Fall faelle[] = {
        {TGeste::ChevronLinks, {{1, 0}, {0, 0.5}, {1, 1}}},
        {TGeste::ChevronRechts, {{0, 0}, {1, 0.5}, {0, 1}}},
        {TGeste::ChevronUnten, {{0, 0}, {0.5, 1}, {1, 0}}},
        {TGeste::HalbkreisLinks, links},
        {TGeste::HalbkreisRechts, rechts},
    };
    for (const Fall& f : faelle) {
        for (double groesse : {42.0, 120.0, 900.0}) {
            for (double neigung : {-0.15, 0.0, 0.15}) {
                for (bool rueckwaerts : {false, true}) {
                    std::vector<QPointF> strich;
                    // Points every pixel or so, as a pointer reports them.
                    for (std::size_t i = 0; i + 1 < f.form.size(); ++i)
                        for (int k = 0; k < 20; ++k)
                            strich.push_back(f.form[i] + (f.form[i + 1] - f.form[i]) * k / 20.0);
                    strich.push_back(f.form.back());
                    for (QPointF& q : strich) {
                        const QPointF d = q - QPointF(0.5, 0.5);
                        q = QPointF(300, 200) +
                            groesse * QPointF(d.x() * std::cos(neigung) - d.y() * std::sin(neigung),
                                              d.x() * std::sin(neigung) + d.y() * std::cos(neigung));
                    }
                    if (rueckwaerts) std::reverse(strich.begin(), strich.end());
                    const TGestenErgebnis e = ErkenneGeste(strich);
                    EXPECT_EQ(GestenName(e.geste), GestenName(f.geste))
                        << "size " << groesse << " lean " << neigung << " backwards " << rueckwaerts;
                    EXPECT_GT(e.guete, 0.9);
                }
            }
        }
    }
}

TEST(Gesten, KleineOderKaputteStricheSindKeineGeste) {
    const std::vector<QPointF> chevron{{30, 0}, {0, 15}, {30, 30}};  // 30 pixels across
    EXPECT_EQ(ErkenneGeste(chevron).geste, TGeste::keine);
    EXPECT_EQ(ErkenneGeste({}).geste, TGeste::keine);
    EXPECT_EQ(ErkenneGeste({{5, 5}}).geste, TGeste::keine);
    EXPECT_EQ(ErkenneGeste({{5, 5}, {5, 5}, {5, 5}}).geste, TGeste::keine);
    EXPECT_EQ(ErkenneGeste({{100, 0}, {0, qQNaN()}, {100, 100}}).geste, TGeste::keine);
    EXPECT_EQ(ErkenneGeste({{100, 0}, {0, 50}, {1e300, 100}}).geste, TGeste::keine);
}
