// Label placement at every zoom, in normal and in board mode: the labels never overlap, the step
// is 1, 2 or 5 x 10^k ticks counted from 0 (so the same on both sides of the axis), every tick of
// that step inside the picture is labelled unless its label would cover a caption or an arrow
// head, and the next smaller step would make labels collide.
#include <QFontMetrics>

#include <cmath>

#include "bildtest.h"

namespace {

constexpr long double Pi = 3.14159265358979324L;

struct Groesse {
    int breite, hoehe;
};

struct Schrift {
    const char* familie;
    bool tafel;
};

// A view reached from the start range by zoom steps (negative: out), optionally moved, or a
// special axis.
struct Ansicht {
    const char* name;
    int zoom;
    Extended verschiebeX = 0, verschiebeY = 0;
    bool pi = false, logx = false;
};

bool IstStufe(Extended m) {
    const Extended e = std::pow(10.0L, std::floor(std::log10(m) + 1e-9L));
    const Extended r = m / e;
    return std::fabs(r - 1) < 1e-9L || std::fabs(r - 2) < 1e-9L || std::fabs(r - 5) < 1e-9L;
}

Extended KleinereStufe(Extended m) {
    const Extended e = std::pow(10.0L, std::floor(std::log10(m) + 1e-9L));
    const Extended r = std::round(m / e);
    return r == 1 ? e / 2 : r == 2 ? e : 2 * e;
}

QRect MitAbstand(const QRect& r) {
    return r.adjusted(-3, 0, 3, 0);
}

}  // namespace

class Beschriftungsschritt : public Bildtest {
protected:
    QFont Labelschrift(const Schrift& s) const {
        QFont f(QString::fromLatin1(s.familie));
        f.setPointSizeF(s.tafel ? 11 * 1.5 : 11);
        return f;
    }

    // Where the picture puts the label of tick k on either axis (empty: no label there).
    QRect XPlatz(const QFontMetrics& fm, Extended k) const {
        const Extended s = k * dok.A.xAbst;
        if (!(std::fabs(s) > 1e-15L)) return {};
        const Extended v = dok.modelogx ? std::pow(10.0L, s) : s;
        const int y0 = box.yinYPixel(0);
        const int th = fm.height();
        const int ly = y0 < 0 ? 5 : (y0 < box.hoehe ? y0 : box.hoehe - th - 2);
        const QString text = Achsenbeschriftung(v, dok.modexpi);
        return QRect(box.xinXPixel(v * (dok.modexpi ? Pi : 1)) - 2, ly + 2, fm.horizontalAdvance(text), th);
    }
    QRect YPlatz(const QFontMetrics& fm, Extended k) const {
        const Extended v = k * dok.A.yAbst;
        if (!(std::fabs(v) > 1e-15L)) return {};
        const int x0 = dok.modelogx ? box.xinXPixel(1) : box.xinXPixel(0);
        const int lx = x0 < 0 ? 5 : (x0 < box.breite ? x0 : box.breite - 40);
        return QRect(lx + 3, box.yinYPixel(v), fm.horizontalAdvance(Achsenbeschriftung(v, false)),
                     fm.height());
    }

    bool AufFreihalteplatz(const QRect& r) const {
        for (const QRect& f : box.Freihalteplaetze)
            if (MitAbstand(r).intersects(f)) return true;
        return false;
    }

    // The labels of the ticks that are multiples of m and lie inside the picture, without those
    // on a caption or an arrow head.
    template <class Platz>
    std::vector<QRect> Labels(Extended kMin, Extended kMax, Extended m, Platz platz) const {
        std::vector<QRect> r;
        for (Extended k = std::ceil(kMin / m) * m; k <= kMax; k += m) {
            const QRect p = platz(k);
            if (p.isEmpty() || !p.intersects(QRect(0, 0, box.breite, box.hoehe)) || AufFreihalteplatz(p))
                continue;
            r.push_back(p);
        }
        return r;
    }

    static bool Kollision(const std::vector<QRect>& a, const std::vector<QRect>& b, bool selbst) {
        for (std::size_t i = 0; i < a.size(); ++i)
            for (std::size_t j = selbst ? i + 1 : 0; j < b.size(); ++j)
                if (MitAbstand(a[i]).intersects(b[j])) return true;
        return false;
    }

    static bool Geschrieben(const std::vector<QRect>& geschrieben, const QRect& r) {
        return std::find(geschrieben.begin(), geschrieben.end(), r) != geschrieben.end();
    }

    void Pruefe(const Groesse& g, const Schrift& s, const Ansicht& a) {
        const std::string fall = std::string(a.name) + " " + std::to_string(g.breite) + "x" +
                                 std::to_string(g.hoehe) + " " + s.familie + (s.tafel ? " Tafel" : "");
        SCOPED_TRACE(fall);
        dok = TTerme();
        dok.Modenormieren = true;  // as in the window: the ranges follow the size in centimetres
        dok.font = QFont(QString::fromLatin1(s.familie));
        dok.font.setPointSize(11);
        box.Tafelmodus = s.tafel;
        box.resize(g.breite, g.hoehe);
        box.Standard();
        dok.modexpi = a.pi;
        if (a.pi) dok.A.xAbst = 0.5;
        if (a.logx) {
            dok.modelogx = true;
            dok.Modenormieren = false;
            dok.A.xMin = -3;
            dok.A.xMax = 4;
        }
        for (int i = 0; i < a.zoom; ++i) box.Zoomin(true, true);
        for (int i = 0; i > a.zoom; --i) box.Zoomout(true, true);
        Zeichnen();
        box.Verschiebe((dok.A.xMin + dok.A.xMax) / 2 + a.verschiebeX,
                       (dok.A.yMin + dok.A.yMax) / 2 + a.verschiebeY);
        Zeichnen();

        const QFontMetrics fm(Labelschrift(s), &box.Schaubild);
        const auto& geschrieben = box.Beschriftungsplaetze;
        ASSERT_FALSE(geschrieben.empty());
        // No two labels touch, and none covers a caption or an arrow head.
        EXPECT_FALSE(Kollision(geschrieben, geschrieben, true));
        for (const QRect& r : geschrieben) EXPECT_FALSE(AufFreihalteplatz(r));

        const Extended w = dok.modexpi ? Pi : 1;
        const Extended mx = box.BeschriftungsschrittX, my = box.BeschriftungsschrittY;
        EXPECT_TRUE(IstStufe(mx)) << static_cast<double>(mx);
        EXPECT_TRUE(IstStufe(my)) << static_cast<double>(my);

        auto xPlatz = [&](Extended k) { return XPlatz(fm, k); };
        auto yPlatz = [&](Extended k) { return YPlatz(fm, k); };
        const Extended xk0 = std::ceil(dok.A.xMin / (dok.A.xAbst * w)),
                       xk1 = std::floor(dok.A.xMax / (dok.A.xAbst * w));
        const Extended yk0 = std::ceil(dok.A.yMin / dok.A.yAbst), yk1 = std::floor(dok.A.yMax / dok.A.yAbst);

        // Every multiple of the step inside the range has its label, on both sides of 0.
        const std::vector<QRect> xLabels = Labels(xk0, xk1, mx, xPlatz);
        const std::vector<QRect> yLabels = Labels(yk0, yk1, my, yPlatz);
        for (const QRect& r : xLabels) EXPECT_TRUE(Geschrieben(geschrieben, r)) << "x label at " << r.x();
        for (const QRect& r : yLabels) EXPECT_TRUE(Geschrieben(geschrieben, r)) << "y label at " << r.y();
        EXPECT_GE(xLabels.size() + yLabels.size(), 4u);

        // The next smaller step would not do: its labels collide (the y labels also with the x labels).
        if (mx > 1) {
            const std::vector<QRect> kleiner = Labels(xk0 - 1, xk1 + 1, KleinereStufe(mx), xPlatz);
            EXPECT_TRUE(Kollision(kleiner, kleiner, true));
        }
        if (my > 1) {
            const std::vector<QRect> kleiner = Labels(yk0 - 1, yk1 + 1, KleinereStufe(my), yPlatz);
            EXPECT_TRUE(Kollision(kleiner, kleiner, true) || Kollision(kleiner, xLabels, false));
        }
    }
};

TEST_F(Beschriftungsschritt, KeineUeberlappungKeineLueckeGleicherSchrittBeidseits) {
    const Groesse groessen[] = {{1920, 1080}, {1024, 768}};
    const Schrift schriften[] = {{"Tahoma", false}, {"Tahoma", true}, {"Arial", false}, {"Arial", true}};
    const Ansicht ansichten[] = {
        {"Start", 0},
        {"Zoom 0.5", 1},
        {"Zoom 0.2", 2},
        {"Zoom 0.1", 3},
        {"Zoom 0.01", 6},
        {"Zoom 2", -1},
        {"Zoom 5", -2},
        {"Zoom 10", -3},
        {"Zoom 50", -5},
        {"Zoom 1000", -9},
        {"Zoom 1e-5 (exponents)", 15},
        {"moved: axes outside", 0, 40, 30},
        {"moved: long negative labels", -3, -900, -700},
        {"moved: far out at zoom 0.1", 3, 1234.5L, -987.6L},
        {"pi axis", 0, 0, 0, true},
        {"pi axis zoomed out", -4, 0, 0, true},
        {"logarithmic x", 0, 0, 0, false, true},
    };
    for (const Groesse& g : groessen)
        for (const Schrift& s : schriften)
            for (const Ansicht& a : ansichten) Pruefe(g, s, a);
}

// In the start range of a wide window every integer gets its label.
TEST_F(Beschriftungsschritt, StartbereichBeschriftetJedeGanzeZahl) {
    dok.Modenormieren = true;
    box.resize(1920, 1080);
    box.Standard();
    Zeichnen();
    EXPECT_EQ(box.BeschriftungsschrittX, 1);
    EXPECT_EQ(box.BeschriftungsschrittY, 1);
    EXPECT_LT(dok.A.xMin, -20);  // 50 cm wide at 96 dpi
}
