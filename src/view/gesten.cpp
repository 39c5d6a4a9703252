#include "view/gesten.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <QPolygonF>

namespace {

using Punkte = std::vector<QPointF>;

// Points a stroke and a template are compared at.
constexpr int Stuetzpunkte = 64;
// How far a stroke may lean either way, and how closely the best angle is searched.
constexpr double Neigung = 20 * std::numbers::pi / 180;
constexpr double Genauigkeit = 2 * std::numbers::pi / 180;
// Points per chord when the turning of a stroke is measured.
constexpr int Sehne = 4;
// A chevron's arms bulge at most this much (as a share of their length), a semicircle's halves
// at least that much.
constexpr double GeraderArm = 0.13;
constexpr double GebogenerArm = 0.15;
// Points either side a point is averaged with against the tremor of the hand.
constexpr int Glaettung = 2;
// How thin a stroke may be stretched across, as a share of its length.
constexpr double Mindestbreite = 0.3;
// At either end, a sharp bend within this share of the stroke is a hook where the pen landed or
// lifted; it is cut off.
constexpr double Hakenanteil = 0.12;

double Abstand(const QPointF& a, const QPointF& b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

double Pfadlaenge(const Punkte& p) {
    double l = 0;
    for (std::size_t i = 1; i < p.size(); ++i) l += Abstand(p[i - 1], p[i]);
    return l;
}

// n points at equal distances along the stroke.
Punkte Neuabtasten(const Punkte& p, int n) {
    const double schritt = Pfadlaenge(p) / (n - 1);
    Punkte ergebnis{p.front()};
    double rest = 0;
    QPointF vorher = p.front();
    for (std::size_t i = 1; i < p.size() && static_cast<int>(ergebnis.size()) < n; ++i) {
        QPointF q = p[i];
        double d = Abstand(vorher, q);
        while (rest + d >= schritt && d > 0 && static_cast<int>(ergebnis.size()) < n) {
            const double t = (schritt - rest) / d;
            const QPointF neu = vorher + t * (q - vorher);
            ergebnis.push_back(neu);
            vorher = neu;
            d = Abstand(vorher, q);
            rest = 0;
        }
        rest += d;
        vorher = q;
    }
    while (static_cast<int>(ergebnis.size()) < n) ergebnis.push_back(p.back());
    return ergebnis;
}

QPointF Schwerpunkt(const Punkte& p) {
    QPointF s;
    for (const QPointF& q : p) s += q;
    return s / static_cast<double>(p.size());
}

Punkte Gedreht(const Punkte& p, double winkel) {
    const QPointF c = Schwerpunkt(p);
    const double cs = std::cos(winkel), sn = std::sin(winkel);
    Punkte r;
    r.reserve(p.size());
    for (const QPointF& q : p) {
        const QPointF d = q - c;
        r.emplace_back(c.x() + d.x() * cs - d.y() * sn, c.y() + d.x() * sn + d.y() * cs);
    }
    return r;
}

// Stretched to the unit square and centred on 0. A thin stroke is stretched across only up to a
// third of its length, so that a line with a slight bow or a hook stays a line.
Punkte Normiert(const Punkte& p) {
    const QRectF umriss = QPolygonF(QList<QPointF>(p.begin(), p.end())).boundingRect();
    const double gross = std::max(umriss.width(), umriss.height());
    if (gross <= 0) return Punkte(p.size(), QPointF());
    const double w = std::max(umriss.width(), Mindestbreite * gross);
    const double h = std::max(umriss.height(), Mindestbreite * gross);
    Punkte n;
    n.reserve(p.size());
    for (const QPointF& q : p) n.emplace_back(q.x() / w, q.y() / h);
    const QPointF c = Schwerpunkt(n);
    for (QPointF& q : n) q -= c;
    return n;
}

// The stroke with the tremor of the hand smoothed out: each point the mean of its neighbours.
Punkte Geglaettet(const Punkte& p, int k) {
    const int n = static_cast<int>(p.size());
    Punkte g(p.size());
    for (int i = 0; i < n; ++i) {
        const int lo = std::max(0, i - k), hi = std::min(n - 1, i + k);
        const int w = std::min(i - lo, hi - i);  // symmetric, so the ends stay where they are
        QPointF s;
        for (int j = i - w; j <= i + w; ++j) s += p[static_cast<std::size_t>(j)];
        g[static_cast<std::size_t>(i)] = s / (2.0 * w + 1);
    }
    return g;
}

double Pfadabstand(const Punkte& a, const Punkte& b) {
    double d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) d += Abstand(a[i], b[i]);
    return d / static_cast<double>(a.size());
}

double AbstandBeiWinkel(const Punkte& strich, const Punkte& vorlage, double winkel) {
    return Pfadabstand(Gedreht(strich, winkel), vorlage);
}

// The distance at the best angle within the lean, by golden section search.
double BesterAbstand(const Punkte& strich, const Punkte& vorlage) {
    const double phi = (std::sqrt(5.0) - 1) / 2;
    double a = -Neigung, b = Neigung;
    double x1 = phi * a + (1 - phi) * b, x2 = (1 - phi) * a + phi * b;
    double f1 = AbstandBeiWinkel(strich, vorlage, x1), f2 = AbstandBeiWinkel(strich, vorlage, x2);
    while (b - a > Genauigkeit) {
        if (f1 < f2) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = phi * a + (1 - phi) * b;
            f1 = AbstandBeiWinkel(strich, vorlage, x1);
        } else {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = (1 - phi) * a + phi * b;
            f2 = AbstandBeiWinkel(strich, vorlage, x2);
        }
    }
    return std::min({f1, f2, AbstandBeiWinkel(strich, vorlage, 0)});
}

struct Vorlage {
    TGeste geste;
    bool ecke;      // a chevron
    Punkte punkte;  // resampled and normalised
};

bool IstChevron(TGeste g) {
    return g == TGeste::ChevronLinks || g == TGeste::ChevronRechts || g == TGeste::ChevronUnten;
}

// Each shape as drawn either way round (stretched to the square like a stroke, so one width does).
const std::vector<Vorlage>& Vorlagen() {
    static const std::vector<Vorlage> vorlagen = [] {
        std::vector<std::pair<TGeste, Punkte>> formen{
            {TGeste::ChevronLinks, {{1, -1}, {0, 0}, {1, 1}}},
            {TGeste::ChevronRechts, {{-1, -1}, {0, 0}, {-1, 1}}},
            {TGeste::ChevronUnten, {{-1, -1}, {0, 0}, {1, -1}}},
        };
        Punkte links, rechts;
        for (int i = 0; i <= 32; ++i) {
            const double t = -std::numbers::pi / 2 + std::numbers::pi * i / 32;  // top to bottom
            links.emplace_back(-std::cos(t), std::sin(t));
            rechts.emplace_back(std::cos(t), std::sin(t));
        }
        formen.push_back({TGeste::HalbkreisLinks, links});
        formen.push_back({TGeste::HalbkreisRechts, rechts});
        std::vector<Vorlage> v;
        for (auto& [geste, form] : formen) {
            Punkte hin = Neuabtasten(form, Stuetzpunkte);
            v.push_back({geste, IstChevron(geste), Normiert(hin)});
            std::reverse(hin.begin(), hin.end());
            v.push_back({geste, IstChevron(geste), Normiert(hin)});
        }
        return v;
    }();
    return vorlagen;
}

// The bend at point i between the directions from s points before and to s points after, in
// radians (0 straight on, pi back).
double Knick(const Punkte& p, int i, int s) {
    const QPointF a = p[static_cast<std::size_t>(i)] - p[static_cast<std::size_t>(i - s)];
    const QPointF b = p[static_cast<std::size_t>(i + s)] - p[static_cast<std::size_t>(i)];
    const double w = std::atan2(a.x() * b.y() - a.y() * b.x(), a.x() * b.x() + a.y() * b.y());
    return std::fabs(w);
}

// The stroke without the hooks at its ends: within the first and last share, the path is cut at
// its sharpest bend when that bend is sharp.
Punkte OhneHaken(const Punkte& p) {
    const int n = static_cast<int>(p.size());
    const int k = static_cast<int>(n * Hakenanteil);
    const double scharf = 60 * std::numbers::pi / 180;
    int von = 0, bis = n - 1;
    double best = scharf;
    for (int i = 2; i <= k; ++i)
        if (const double w = Knick(p, i, 2); w > best) {
            best = w;
            von = i;
        }
    best = scharf;
    for (int i = n - 1 - k; i <= n - 3; ++i)
        if (const double w = Knick(p, i, 2); w > best) {
            best = w;
            bis = i;
        }
    return Punkte(p.begin() + von, p.begin() + bis + 1);
}

// How a stroke turns, with the stroke cut into chords of a few points each.
struct TWendung {
    double gesamt = 0;  // the net turn from the first chord to the last, radians
    int ecke = 0;       // the point where it turns most (within two chords): a chevron's corner
};

TWendung Wendung(const Punkte& p) {
    const int n = static_cast<int>(p.size());
    std::vector<double> knicke;
    QPointF vorher = p[Sehne] - p[0];
    for (int i = Sehne; i + Sehne < n; i += Sehne) {
        const QPointF c = p[static_cast<std::size_t>(i + Sehne)] - p[static_cast<std::size_t>(i)];
        knicke.push_back(
            std::atan2(vorher.x() * c.y() - vorher.y() * c.x(), vorher.x() * c.x() + vorher.y() * c.y()));
        vorher = c;
    }
    TWendung w;
    double summe = 0, ecke = 0;
    for (std::size_t j = 0; j < knicke.size(); ++j) {
        summe += knicke[j];
        // Knick j is made at point (j + 1) * Sehne.
        const int punkt = static_cast<int>(j + 1) * Sehne;
        if (std::fabs(knicke[j]) > ecke) {
            ecke = std::fabs(knicke[j]);
            w.ecke = punkt;
        }
        if (j + 1 < knicke.size() && std::fabs(knicke[j] + knicke[j + 1]) > ecke) {
            ecke = std::fabs(knicke[j] + knicke[j + 1]);
            w.ecke = punkt + Sehne / 2;
        }
    }
    w.gesamt = std::fabs(summe);
    return w;
}

// How far the stroke bulges away from the straight lines from its ends to point `ecke`, as a
// share of their lengths: a chevron's arms are straight, the halves of a semicircle are not.
double Armbogen(const Punkte& p, int ecke) {
    const auto bogen = [&p](int von, int bis) {
        const QPointF a = p[static_cast<std::size_t>(von)], b = p[static_cast<std::size_t>(bis)];
        const double l = Abstand(a, b);
        if (l <= 0) return 0.0;
        double weitest = 0;
        for (int i = von; i <= bis; ++i) {
            const QPointF q = p[static_cast<std::size_t>(i)];
            weitest = std::max(
                weitest,
                std::fabs((b.x() - a.x()) * (a.y() - q.y()) - (a.x() - q.x()) * (b.y() - a.y())) / l);
        }
        return weitest / l;
    };
    return std::max(bogen(0, ecke), bogen(ecke, static_cast<int>(p.size()) - 1));
}

constexpr double Grad = std::numbers::pi / 180;

// Whether the corner of a chevron lies between the ends of its arms, across its axis (a "<" has
// its point between the upper and the lower end; an "L" has it level with one of them).
bool SpitzeZwischenDenEnden(const Punkte& p, int ecke, TGeste geste) {
    const bool waagerecht = geste != TGeste::ChevronUnten;
    const auto quer = [waagerecht](const QPointF& q) { return waagerecht ? q.y() : q.x(); };
    const double a = quer(p.front()), b = quer(p.back());
    if (std::fabs(b - a) <= 0) return false;
    const double lage = (quer(p[static_cast<std::size_t>(ecke)]) - a) / (b - a);
    return lage >= 0.2 && lage <= 0.8;
}

}  // namespace

TGestenErgebnis ErkenneGeste(const std::vector<QPointF>& strich) {
    TGestenErgebnis ergebnis;
    if (strich.size() < 2) return ergebnis;
    for (const QPointF& q : strich)
        if (!std::isfinite(q.x()) || !std::isfinite(q.y())) return ergebnis;
    double l = strich.front().x(), r = l, o = strich.front().y(), u = o;
    for (const QPointF& q : strich) {
        l = std::min(l, q.x());
        r = std::max(r, q.x());
        o = std::min(o, q.y());
        u = std::max(u, q.y());
    }
    if (std::max(r - l, u - o) < MindestgroesseGeste || Pfadlaenge(strich) <= 0) return ergebnis;

    const Punkte geglaettet =
        Geglaettet(Neuabtasten(OhneHaken(Neuabtasten(strich, Stuetzpunkte)), Stuetzpunkte), Glaettung);
    const Punkte punkte = Normiert(geglaettet);
    // A stroke with two straight arms can only be a chevron, one whose halves bulge only a
    // semicircle (which turns by about half a turn); one in between is too unclear to act on: a
    // wrong command is worse than none. A stroke that hardly turns is a line.
    const TWendung w = Wendung(geglaettet);
    const double bogen = Armbogen(geglaettet, w.ecke);
    bool ecke = false;
    if (bogen <= GeraderArm && w.gesamt >= 35 * Grad && w.gesamt <= 165 * Grad)
        ecke = true;
    else if (!(bogen >= GebogenerArm && w.gesamt >= 80 * Grad && w.gesamt <= 260 * Grad))
        return ergebnis;
    // Half the diagonal of the unit square: the distance that scores 0.
    const double halbeDiagonale = 0.5 * std::sqrt(2.0);
    for (const Vorlage& v : Vorlagen()) {
        if (v.ecke != ecke) continue;
        const double guete = 1 - BesterAbstand(punkte, v.punkte) / halbeDiagonale;
        if (guete > ergebnis.guete) {
            ergebnis.guete = guete;
            ergebnis.geste = v.geste;
        }
    }
    if (ergebnis.guete < Mindestguete ||
        (ecke && !SpitzeZwischenDenEnden(geglaettet, w.ecke, ergebnis.geste)))
        ergebnis.geste = TGeste::keine;
    return ergebnis;
}

QString GestenName(TGeste geste) {
    switch (geste) {
        case TGeste::ChevronLinks:
            return QStringLiteral("chevron_links");
        case TGeste::ChevronRechts:
            return QStringLiteral("chevron_rechts");
        case TGeste::ChevronUnten:
            return QStringLiteral("chevron_unten");
        case TGeste::HalbkreisLinks:
            return QStringLiteral("halbkreis_links");
        case TGeste::HalbkreisRechts:
            return QStringLiteral("halbkreis_rechts");
        case TGeste::keine:
            break;
    }
    return QStringLiteral("keine");
}
