#include "view/zeichner.h"

#include <climits>
#include <cmath>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "engine/fkt.h"

namespace {

constexpr Extended Grenzpixel = 9000;

// Rounds to the nearest integer, halves to even (the default rounding mode).
// rint rounds as nearbyint does (half to even) but without saving the floating-point
// environment, which made it the slowest step of mapping many points.
int Runden(Extended p) {
    return static_cast<int>(std::rint(p));
}

Extended Logarithmisch(Extended v) {
    return v > 0 ? std::log10(v) : 0;
}

// Keeps a zoom counter in a range where counting on cannot overflow; only its residue mod 3
// matters.
int32_t ZaehlerBegrenzen(int32_t z) {
    if (z > 1000000 || z < -1000000) return 33 + z % 3;
    return z;
}

}  // namespace

void SchriftErsatzEinrichten() {
    static bool fertig = false;
    if (fertig) return;
    fertig = true;
    const QStringList vorhanden = QFontDatabase::families();
    auto ersetze = [&](const QString& name, const QStringList& kandidaten) {
        if (vorhanden.contains(name, Qt::CaseInsensitive)) return;
        for (const QString& k : kandidaten)
            if (vorhanden.contains(k, Qt::CaseInsensitive)) {
                QFont::insertSubstitution(name, k);
                return;
            }
    };
    ersetze(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    ersetze(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    ersetze(QStringLiteral("System"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    ersetze(QStringLiteral("symbol"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
}

TZeichner::TZeichner(TTerme& dokument, TFkt& fkt)
    : Dok(dokument), Fk(fkt), Hintergrund(dokument.Hintergrund) {
    SchriftErsatzEinrichten();
    if (QScreen* schirm = QGuiApplication::primaryScreen()) {
        const int dpi = static_cast<int>(std::lround(schirm->logicalDotsPerInch()));
        if (dpi > 0) pixelsperinch = dpi;
    }
    KreuzX = 0;
    KreuzY = 0;
    Standard();
}

// ---------------------------------------------------------------- mapping

int TZeichner::xinXPixel(Extended x) const {
    if (Dok.modelogx) x = Logarithmisch(x);
    const Extended d = Dok.A.xMax - Dok.A.xMin;
    if (d == 0) return 0;
    const Extended p = breite * (x - Dok.A.xMin) / d;
    if (std::isnan(p)) return static_cast<int>(Grenzpixel);
    if (p >= Grenzpixel) return static_cast<int>(Grenzpixel);
    if (p <= -Grenzpixel) return -static_cast<int>(Grenzpixel);
    return Runden(p);
}

namespace {
// The screen row of y, for a y range of height d (a double, not 0).
inline int Zeile(Extended y, bool log, int hoehe, Extended yMin, double d) {
    if (log) y = Logarithmisch(y);
    Extended p;
    if (std::fabs(y) < 1e300L)
        p = hoehe - hoehe * (y - yMin) / static_cast<Extended>(d);
    else
        p = y > 0 ? -Grenzpixel : Grenzpixel;
    if (std::isnan(p)) return static_cast<int>(Grenzpixel);
    if (p > Grenzpixel) return static_cast<int>(Grenzpixel);
    if (p < -Grenzpixel) return -static_cast<int>(Grenzpixel);
    return Runden(p);
}
}  // namespace

int TZeichner::yinYPixel(Extended y) const {
    const double d = static_cast<double>(Dok.A.yMax - Dok.A.yMin);
    if (d == 0) return 0;
    return Zeile(y, Dok.modelogy, hoehe, Dok.A.yMin, d);
}

// Rows of many values at once: the divisions of one value do not wait for the one before.
void TZeichner::yinYPixel(const Extended* y, std::size_t n, int* zeilen) const {
    const double d = static_cast<double>(Dok.A.yMax - Dok.A.yMin);
    const bool log = Dok.modelogy;
    const int h = hoehe;
    const Extended yMin = Dok.A.yMin;
    for (std::size_t i = 0; i < n; ++i) zeilen[i] = d == 0 ? 0 : Zeile(y[i], log, h, yMin, d);
}

Extended TZeichner::xPixelinx(int xPixel) const {
    Extended x = Dok.A.xMin;
    if (breite > 0) x = (Dok.A.xMax - Dok.A.xMin) * xPixel / breite + Dok.A.xMin;
    return Dok.modelogx ? std::pow(10.0L, x) : x;
}

Extended TZeichner::YPixelinY(int YPixel) const {
    Extended y = Dok.A.yMax;
    if (hoehe > 0) y = Dok.A.yMax - (Dok.A.yMax - Dok.A.yMin) * YPixel / hoehe;
    return Dok.modelogy ? std::pow(10.0L, y) : y;
}

// ---------------------------------------------------------------- view changes

void TZeichner::Standard() {
    Dok.A = Dok.S;
    Bneu = true;
    Dok.zoomzaehlerx = 33;
    Dok.Zoomfaktorx = 1;
    if (Dok.modexpi) Dok.A.xAbst = 0.5;
    Dok.zoomzaehlery = 33;
    Dok.Zoomfaktory = 1;
    KreuzX = 0;
    KreuzY = 0;
    sound = false;
    Bildschrift = QFont(QStringLiteral("System"));
    Bildschrift.setPointSize(8);
}

void TZeichner::Verschiebe(Extended x, Extended y) {
    // A value far outside (or not a number) would leave a range that cannot be drawn.
    if (!(std::fabs(y) <= 1e300L) || !(std::fabs(x) <= 1e300L)) return;
    if (Dok.modelogx) x = Logarithmisch(x);
    if (Dok.modelogy) y = Logarithmisch(y);
    const Extended hy = (Dok.A.yMax - Dok.A.yMin) / 2;
    Dok.A.yMin = y - hy;
    Dok.A.yMax = y + hy;
    const Extended hx = (Dok.A.xMax - Dok.A.xMin) / 2;
    Dok.A.xMin = x - hx;
    Dok.A.xMax = x + hx;
    Bneu = true;
}

namespace {

void Skalieren(Extended& min, Extended& max, Extended faktor) {
    const Extended c = (min + max) / 2;
    const Extended h = (max - min) * faktor / 2;
    min = c - h;
    max = c + h;
}

// One zoom step of one axis: the tick distances walk 1, 0.5, 0.2, 0.1, ... inwards and
// 1, 2, 5, 10, ... outwards; the counter remembers the place in the cycle of three.
Extended AchseHinein(int32_t& zaehler, Extended& zoomfaktor, Extended& abst) {
    zaehler = ZaehlerBegrenzen(zaehler);
    const Extended f = zaehler % 3 == 1 ? 0.4L : 0.5L;
    zoomfaktor *= f;
    abst *= f;
    ++zaehler;
    return f;
}

Extended AchseHeraus(int32_t& zaehler, Extended& zoomfaktor, Extended& abst) {
    zaehler = ZaehlerBegrenzen(zaehler) - 1;
    if (zaehler == 0) zaehler = 99;
    const Extended f = zaehler % 3 == 1 ? 2.5L : 2.0L;
    zoomfaktor *= f;
    abst *= f;
    return f;
}

}  // namespace

void TZeichner::Zoomin(bool x, bool y) {
    const Extended fx =
        x && Dok.A.xAbst > 1e-14L ? AchseHinein(Dok.zoomzaehlerx, Dok.Zoomfaktorx, Dok.A.xAbst) : 1;
    const Extended fy =
        y && Dok.A.yAbst > 1e-14L ? AchseHinein(Dok.zoomzaehlery, Dok.Zoomfaktory, Dok.A.yAbst) : 1;
    ZoomAbschliessen(fx, fy);
}

void TZeichner::Zoomout(bool x, bool y) {
    const Extended fx =
        x && Dok.A.xAbst < 1e14L ? AchseHeraus(Dok.zoomzaehlerx, Dok.Zoomfaktorx, Dok.A.xAbst) : 1;
    const Extended fy =
        y && Dok.A.yAbst < 1e14L ? AchseHeraus(Dok.zoomzaehlery, Dok.Zoomfaktory, Dok.A.yAbst) : 1;
    ZoomAbschliessen(fx, fy);
}

void TZeichner::ZoomAbschliessen(Extended fx, Extended fy) {
    Bneu = true;
    // In true scale the next rebuild re-centres the ranges from the zoom factors.
    if (Dok.Modenormieren) return;
    Skalieren(Dok.A.xMin, Dok.A.xMax, fx);
    Skalieren(Dok.A.yMin, Dok.A.yMax, fy);
}

void TZeichner::EinszuEins() {
    if (breite <= 0) return;
    const Extended h = hoehe * (Dok.A.xMax - Dok.A.xMin) / (2.0L * breite);
    const Extended c = (Dok.A.yMax + Dok.A.yMin) / 2;
    Dok.A.yMin = c - h;
    Dok.A.yMax = c + h;
    Bneu = true;
}

void TZeichner::Normieren() {
    if (pixelsperinch <= 0) return;
    const QSize ansicht = Ansichtsgroesse();
    const Extended hx = ansicht.width() * 2.54L / pixelsperinch / 2 * Dok.Zoomfaktorx;
    const Extended hy = ansicht.height() * 2.54L / pixelsperinch / 2 * Dok.Zoomfaktory;
    // A zero-sized control would leave an empty range.
    if (!(hx > 0) || !(hy > 0)) return;
    const Extended cx = (Dok.A.xMin + Dok.A.xMax) / 2;
    const Extended cy = (Dok.A.yMin + Dok.A.yMax) / 2;
    Dok.A.xMin = cx - hx;
    Dok.A.xMax = cx + hx;
    Dok.A.yMin = cy - hy;
    Dok.A.yMax = cy + hy;
}

void TZeichner::Verschiebebild(int x, int y) {
    const Extended dx = xPixelinx(x) - xPixelinx(0);
    const Extended dy = YPixelinY(y) - YPixelinY(0);
    Dok.A.xMin += dx;
    Dok.A.xMax += dx;
    Dok.A.yMin += dy;
    Dok.A.yMax += dy;
    Bneu = true;
}

// ---------------------------------------------------------------- cross-hair

void TZeichner::KreuzNach(int xPixel, int yPixel) {
    KreuzX = xPixelinx(xPixel);
    KreuzY = YPixelinY(yPixel);
    if (Dok.modedezimal) {
        if (Dok.A.xAbst != 0) KreuzX = std::nearbyint(KreuzX * 10 / Dok.A.xAbst) * Dok.A.xAbst / 10;
        if (Dok.A.yAbst != 0) KreuzY = std::nearbyint(KreuzY * 10 / Dok.A.yAbst) * Dok.A.yAbst / 10;
    }
    if (Dok.ModeSpur && Dok.aktuellfkt >= 1 && static_cast<std::size_t>(Dok.aktuellfkt) < Dok.Term.size())
        Fk.Rechne(Dok.Term[static_cast<std::size_t>(Dok.aktuellfkt)].fkt, KreuzY, KreuzX);
}

void TZeichner::Setzestart() {
    startx = KreuzX;
    if (Dok.ModeSpur && Dok.aktuellfkt >= 1 && static_cast<std::size_t>(Dok.aktuellfkt) < Dok.Term.size())
        Fk.Rechne(Dok.Term[static_cast<std::size_t>(Dok.aktuellfkt)].fkt, KreuzY, KreuzX);
    starty = KreuzY;
}

void TZeichner::KreuzRelativ(int xPixel, int yPixel) {
    if (Dok.modedezimal) {
        KreuzX = KreuzX + xPixel * Dok.A.xAbst / 10;
        KreuzY = KreuzY - yPixel * Dok.A.yAbst / 10;
    } else {
        KreuzX = xPixelinx(xPixel + xinXPixel(KreuzX));
        KreuzY = YPixelinY(yPixel + yinYPixel(KreuzY));
    }
    if (Dok.ModeVerfolge) Verfolgen();
}

void TZeichner::KreuzRelativ(Extended x, Extended y) {
    KreuzX = KreuzX + x;
    KreuzY = KreuzY + y;
    if (Dok.ModeVerfolge) Verfolgen();
}

void TZeichner::Verfolgen() {
    if (!nichtimBild()) return;
    // Near a pole the next value lies far beyond the range; following it would throw the view
    // away from the graph. The y range follows only finite values up to one picture height
    // beyond an edge; the x range always follows.
    const int py = yinYPixel(KreuzY);
    const bool yFolgen = std::isfinite(static_cast<double>(KreuzY)) && py >= -hoehe && py <= 2 * hoehe;
    const Extended y = yFolgen ? KreuzY : YPixelinY(hoehe / 2);
    const Extended x = std::isfinite(static_cast<double>(KreuzX)) ? KreuzX : xPixelinx(breite / 2);
    Verschiebe(x, y);
}

bool TZeichner::nichtimBild() const {
    const int px = xinXPixel(KreuzX);
    const int py = yinYPixel(KreuzY);
    return px < 0 || px > breite || py < 0 || py > hoehe;
}
