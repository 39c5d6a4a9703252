/*
 * Builds the audio graph sample by sample. The function is read at evenly spaced places across the
 * view, each sign change between defined places becomes a click, and each sample's pitch is
 * interpolated between its two neighbouring places. Nullstelle refines a sign change by bisection
 * and drops it when the values grow, as at a pole. Shared per-sample arrays are filled in order:
 * which samples sound, the fade envelope, the click noise with the ducking of the tone, and then
 * the tone, which is mixed, panned and written as interleaved 16-bit stereo.
 */
#include "ton/hoergraph.h"

#include <algorithm>
#include <cmath>

#include "ton/tonerzeuger.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
// The function is read every 2 ms of sound; the pitch glides between these places.
constexpr int Stuetzstellen = HoergraphMs / 2;
// Bisection steps that locate a change of sign and tell a zero from a pole.
constexpr int Halbierungen = 48;
constexpr double KlickPegel = 0.45;

// Besides finite bounds, the width and height must themselves be finite: xMin -1e308 and xMax
// 1e308 are each finite, but their difference overflows.
bool Endlich(const THoergraphAnsicht& a) {
    return std::isfinite(a.xMin) && std::isfinite(a.xMax) && std::isfinite(a.yMin) && std::isfinite(a.yMax) &&
           a.xMax > a.xMin && a.yMax > a.yMin && std::isfinite(a.xMax - a.xMin) &&
           std::isfinite(a.yMax - a.yMin);
}

bool Wert(const TFunktionswert& f, double x, double& y) {
    y = 0;
    if (!f(x, y)) return false;
    return std::isfinite(y) && std::fabs(y) <= 1e100;
}

int Vorzeichen(double y) {
    return (y > 0) - (y < 0);
}

// Where in [a, b] the function changes its sign, or NaN when the change is a jump to infinity
// (a pole) or a gap lies between.
double Nullstelle(const TFunktionswert& f, double a, double ya, double b, double yb) {
    const double vorher = std::min(std::fabs(ya), std::fabs(yb));
    for (int i = 0; i < Halbierungen; ++i) {
        const double m = a + (b - a) / 2;
        // Once double precision is used up, the midpoint no longer falls strictly between a and b;
        // stopping there keeps the bracket valid.
        if (m <= a || m >= b) break;
        double ym = 0;
        if (!Wert(f, m, ym)) return NAN;
        if (ym == 0) return m;
        if (Vorzeichen(ym) == Vorzeichen(ya)) {
            a = m;
            ya = ym;
        } else {
            b = m;
            yb = ym;
        }
    }
    // Near a zero the values shrink; near a pole they grow.
    if (std::min(std::fabs(ya), std::fabs(yb)) > vorher) return NAN;
    return a + (b - a) / 2;
}

}  // namespace

double HoergraphFrequenz(double y, const THoergraphAnsicht& ansicht) {
    if (std::isnan(y)) return 0;
    double h = (y - ansicht.yMin) / (ansicht.yMax - ansicht.yMin);
    // h is NaN only for 0/0 or ∞/∞, such as a view of zero height; then a y above yMin counts as
    // the top.
    if (std::isnan(h)) h = y > ansicht.yMin ? 1 : 0;
    h = std::clamp(h, 0.0, 1.0);
    // Example: h 0,5 gives 200·8^0,5 ≈ 565,7 Hz, and h 1 gives 1600 Hz.
    return std::clamp(HoergraphTief * std::pow(8.0, h), HoergraphTief, HoergraphHoch);
}

THoergraph Hoergraph(const TFunktionswert& f, const THoergraphAnsicht& ansicht) {
    const long long n = static_cast<long long>(HoergraphMs) * Abtastrate / 1000;
    THoergraph ergebnis;
    ergebnis.stereo.assign(static_cast<std::size_t>(2 * n), 0);
    if (!Endlich(ansicht) || !f) return ergebnis;

    const int k = Stuetzstellen;
    const double breite = ansicht.xMax - ansicht.xMin;
    // The last place is set to xMax exactly rather than computed, so rounding cannot move it off
    // the edge.
    auto stelle = [&](int i) { return i == k ? ansicht.xMax : ansicht.xMin + breite * i / k; };
    std::vector<double> ys(static_cast<std::size_t>(k + 1), 0);
    std::vector<uint8_t> gut(static_cast<std::size_t>(k + 1), 0);
    for (int i = 0; i <= k; ++i)
        gut[static_cast<std::size_t>(i)] = Wert(f, stelle(i), ys[static_cast<std::size_t>(i)]);

    // Changes of sign inside a defined stretch; a zero exactly on a place counts once.
    std::vector<double> nullstellen;
    int letzte = -1, letztesVorzeichen = 0;
    for (int i = 0; i <= k; ++i) {
        const std::size_t u = static_cast<std::size_t>(i);
        if (!gut[u]) {
            // An undefined place clears the remembered sign, so no click is made across a gap in
            // the domain.
            letztesVorzeichen = 0;
            continue;
        }
        const int v = Vorzeichen(ys[u]);
        // An exact zero keeps the previous sign. For values -1, 0, 1 at places 10 to 12 the click
        // falls on place 11, while x² touching 0 (+, 0, +) gives no click.
        if (v == 0) continue;
        if (letztesVorzeichen != 0 && v != letztesVorzeichen) {
            bool luecke = false;
            for (int j = letzte + 1; j < i; ++j) luecke = luecke || !gut[static_cast<std::size_t>(j)];
            double x = NAN;
            if (i == letzte + 1)
                x = Nullstelle(f, stelle(letzte), ys[static_cast<std::size_t>(letzte)], stelle(i), ys[u]);
            else if (!luecke)
                x = stelle((letzte + i) / 2);  // the zeros lie on the places between
            if (!std::isnan(x)) nullstellen.push_back(x);
        }
        letzte = i;
        letztesVorzeichen = v;
    }

    // Where each sample lies between the places, and whether it sounds.
    const double proStelle = static_cast<double>(k) / static_cast<double>(n - 1);
    std::vector<uint8_t> klingt(static_cast<std::size_t>(n), 0);
    for (long long s = 0; s < n; ++s) {
        const double c = static_cast<double>(s) * proStelle;
        const int i = std::min(static_cast<int>(c), k);
        const int j = std::min(i + 1, k);
        klingt[static_cast<std::size_t>(s)] =
            gut[static_cast<std::size_t>(i)] && gut[static_cast<std::size_t>(j)];
    }
    // The envelope: full inside a sounding stretch, fading over 5 ms towards its ends.
    const double blende = static_cast<double>(BlendeMs) * Abtastrate / 1000;
    std::vector<double> huelle(static_cast<std::size_t>(n), 0);
    long long seit = -1;
    for (long long s = 0; s < n; ++s) {
        // seit holds the last silent sample and starts at -1, so the first sample of a stretch
        // gets 1/blende and the level rises by that step per sample.
        if (!klingt[static_cast<std::size_t>(s)]) seit = s;
        huelle[static_cast<std::size_t>(s)] =
            klingt[static_cast<std::size_t>(s)] ? static_cast<double>(s - seit) / blende : 0;
    }
    long long bis = n;
    for (long long s = n - 1; s >= 0; --s) {
        if (!klingt[static_cast<std::size_t>(s)]) bis = s;
        double& h = huelle[static_cast<std::size_t>(s)];
        // The backward pass applies the same ramp towards the next silent sample, so a stretch
        // shorter than two fades never reaches full level.
        h = std::min({h, static_cast<double>(bis - s) / blende, 1.0});
    }

    // The clicks: noise under a half sine, the tone ducked meanwhile.
    const long long klicklaenge = static_cast<long long>(KlickMs) * Abtastrate / 1000;
    std::vector<double> klick(static_cast<std::size_t>(n), 0);
    std::vector<double> ducken(static_cast<std::size_t>(n), 1);
    uint32_t zufall = 12345;
    for (const double x : nullstellen) {
        const double mitte = (x - ansicht.xMin) / breite * static_cast<double>(n - 1);
        const long long start =
            std::clamp<long long>(std::llround(mitte) - klicklaenge / 2, 0, n - klicklaenge);
        ergebnis.klicks.push_back(start);
        for (long long t = 0; t < klicklaenge; ++t) {
            zufall = zufall * 1664525u + 1013904223u;
            // The upper 24 bits divided by 2^23 give 0 to just under 2, which the subtraction
            // shifts to [-1, 1); the fixed seed makes the noise the same on every call.
            const double rauschen = static_cast<double>(zufall >> 8) / 8388608.0 - 1;
            const double form = std::sin(Pi * static_cast<double>(t) / static_cast<double>(klicklaenge));
            const std::size_t u = static_cast<std::size_t>(start + t);
            klick[u] = KlickPegel * form * rauschen;
            // The tone falls to 20 % at the middle of a click, and the minimum keeps the deepest
            // ducking where clicks overlap.
            ducken[u] = std::min(ducken[u], 1 - 0.8 * form);
        }
    }

    // The tone: the phase runs on, so the pitch glides without a crack.
    double phase = 0;
    for (long long s = 0; s < n; ++s) {
        const std::size_t u = static_cast<std::size_t>(s);
        double ton = 0;
        if (klingt[u]) {
            const double c = static_cast<double>(s) * proStelle;
            const int i = std::min(static_cast<int>(c), k);
            const int j = std::min(i + 1, k);
            const double anteil = c - i;
            auto hoehe = [&](int m) {
                const double h =
                    (ys[static_cast<std::size_t>(m)] - ansicht.yMin) / (ansicht.yMax - ansicht.yMin);
                return std::clamp(std::isnan(h) ? 0.0 : h, 0.0, 1.0);
            };
            const double h = hoehe(i) + (hoehe(j) - hoehe(i)) * anteil;
            const double frequenz =
                std::clamp(HoergraphTief * std::pow(8.0, h), HoergraphTief, HoergraphHoch);
            phase += 2 * Pi * frequenz / Abtastrate;
            if (phase > 2 * Pi) phase -= 2 * Pi;
            ton = TonPegel * huelle[u] * std::sin(phase);
        }
        const double wert = ton * ducken[u] + klick[u];
        // The pan runs a quarter turn, and cos and sin keep the power constant: all left at the
        // start, about 0,707 on each side in the middle, and all right at the end.
        const double lage = static_cast<double>(s) / static_cast<double>(n - 1) * Pi / 2;
        const double links = std::clamp(wert * std::cos(lage), -1.0, 1.0);
        const double rechts = std::clamp(wert * std::sin(lage), -1.0, 1.0);
        ergebnis.stereo[2 * u] = static_cast<int16_t>(std::lround(links * 32767));
        ergebnis.stereo[2 * u + 1] = static_cast<int16_t>(std::lround(rechts * 32767));
    }
    return ergebnis;
}
