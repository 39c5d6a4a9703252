#include "view/glattlinie.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Columns set into the image together (16 pixels of 4 bytes: one cache line).
constexpr int Blockbreite = 16;

// Four floats (and ints), one per row, as one vector (GCC's portable vector extension).
typedef float V4 __attribute__((vector_size(16)));
typedef int32_t I4 __attribute__((vector_size(16)));

inline V4 Wurzel(V4 v) {
#if defined(__SSE__)
    return __builtin_ia32_sqrtps(v);
#else
    return V4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

// One piece of the line from (ax, ay) by (dx, dy); inv = 1 / its squared length (0 for a point),
// invdx = 1 / dx (0 for an upright piece); oben and unten its least and greatest y; von and bis
// the rows a column reaches when the whole piece is within its reach.
struct Stueck {
    double ax, ay, dx, dy, inv, invdx, oben, unten;
    int von, bis;
};

// d blended towards s by a / 256, all four channels at once (two per multiplication).
inline uint32_t Mische(uint32_t d, uint32_t s, uint32_t a) {
    const uint32_t na = 256 - a;
    const uint32_t rb = (((s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * na) >> 8) & 0x00FF00FFu;
    const uint32_t ag = (((s >> 8) & 0x00FF00FFu) * a + ((d >> 8) & 0x00FF00FFu) * na) & 0xFF00FF00u;
    return rb | ag;
}

// The first row (or column) whose centre lies beyond y, and the last one whose centre lies before
// y, kept within 0 ... n - 1 (n and -1 when there is none; no overflow far out).
inline int ErsteNach(double y, int n) {
    // Truncating a number >= 0 rounds it down: floor(y - 0.5) + 1.
    return std::min(static_cast<int>(std::clamp(y - 0.5, -1.0, static_cast<double>(n)) + 1), n);
}
inline int LetzteVor(double y, int n) {
    // ceil(y - 0.5) - 1, with the rounding up made from a truncation.
    const double v = std::clamp(y - 0.5, -1.0, static_cast<double>(n));
    const int t = static_cast<int>(v);
    return std::max(t + (v > t ? 1 : 0) - 1, -1);
}

}  // namespace

bool GlatterLinienzug(uchar* bits, qsizetype zeilenlaenge, int bildbreite, int bildhoehe, const QPointF* p,
                      qsizetype n, qreal breite, QRgb farbe) {
    // Which way x runs; a line that turns back in x is left to the caller.
    int richtung = 0;
    for (qsizetype k = 0; k < n; ++k) {
        if (!std::isfinite(p[k].x()) || !std::isfinite(p[k].y())) return false;
        if (k == 0) continue;
        const double dx = p[k].x() - p[k - 1].x();
        if (dx > 0) {
            if (richtung < 0) return false;
            richtung = 1;
        } else if (dx < 0) {
            if (richtung > 0) return false;
            richtung = -1;
        }
    }
    if (n <= 0 || !(breite > 0) || bildbreite <= 0 || bildhoehe <= 0) return true;

    const double r = breite / 2;
    const double R = r + 0.5;  // from this distance on a pixel centre gets nothing
    const float R2 = static_cast<float>(R * R);

    // The pieces from left to right; a single point is a piece of no length (a round dot). A
    // piece that reaches no pixel of the picture (far above or below it, as a curve near a pole
    // runs) is left out: the columns it spans are skipped.
    thread_local std::vector<Stueck> stuecke;
    stuecke.clear();
    const QPointF* const erster = richtung < 0 ? p + (n - 1) : p;
    const qsizetype schritt = richtung < 0 ? -1 : 1;
    const auto punkt = [&](qsizetype k) { return erster[k * schritt]; };
    for (qsizetype k = 0; k + 1 < std::max<qsizetype>(n, 2); ++k) {
        const QPointF a = punkt(k), b = punkt(std::min(k + 1, n - 1));
        const double oben = std::min(a.y(), b.y()), unten = std::max(a.y(), b.y());
        const int von = ErsteNach(oben - R, bildhoehe), bis = LetzteVor(unten + R, bildhoehe);
        if (von > bis) continue;
        if (LetzteVor(std::max(a.x(), b.x()) + R, bildbreite) < 0 ||
            ErsteNach(std::min(a.x(), b.x()) - R, bildbreite) >= bildbreite)
            continue;
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double l2 = dx * dx + dy * dy;
        stuecke.push_back(
            {a.x(), a.y(), dx, dy, l2 > 0 ? 1.0 / l2 : 0.0, dx != 0 ? 1.0 / dx : 0.0, oben, unten, von, bis});
    }
    if (stuecke.empty()) return true;
    const std::size_t m = stuecke.size();

    const double links0 = stuecke.front().ax, rechts0 = stuecke.back().ax + stuecke.back().dx;
    const int i0 = ErsteNach(links0 - R, bildbreite);
    const int i1 = LetzteVor(rechts0 + R, bildbreite);
    const uint32_t s = 0xFF000000u | farbe;
    // The smallest squared distance of each pixel of a column to the line.
    thread_local std::vector<float> naehe;
    naehe.resize(static_cast<std::size_t>(bildhoehe) + 4);
    // The coverage of a block of columns (1 ... 256 per pixel, row by row, with a mark per row of
    // the columns that have any), set into the image a row at a time: the image is walked along
    // its rows, not down its columns, which would touch a new cache line at every pixel.
    constexpr int B = Blockbreite;
    thread_local std::vector<uint16_t> block;
    thread_local std::vector<uint16_t> marken;
    block.resize(static_cast<std::size_t>(bildhoehe) * B);
    marken.resize(static_cast<std::size_t>(bildhoehe));
    int blockStart = i0 - i0 % B, J0 = bildhoehe, J1 = -1;
    const auto blockSetzen = [&] {
        for (int j = J0; j <= J1; ++j) {
            unsigned spalten = marken[static_cast<std::size_t>(j)];
            if (spalten == 0) continue;
            const uint16_t* a = block.data() + static_cast<std::size_t>(j) * B;
            auto* zeile = reinterpret_cast<uint32_t*>(bits + j * zeilenlaenge) + blockStart;
            // A curve goes on in the rows it is in: fetch the pixels of the next block early,
            // so that their loads overlap with this work instead of waiting one after another.
            if (blockStart + 2 * B <= bildbreite) __builtin_prefetch(zeile + B, 1, 3);
            do {
                const int c = std::countr_zero(spalten);
                zeile[c] = a[c] >= 256 ? s : Mische(zeile[c], s, a[c]);
                spalten &= spalten - 1;
            } while (spalten != 0);
        }
        J0 = bildhoehe;
        J1 = -1;
    };

    // The rows each piece within reach of a column reaches (enough for any curve sampled per
    // column; a column reached by more pieces takes them all over the rows of all).
    std::array<std::pair<int, int>, 8> reichweite{};

    // Column by column; the pieces within reach of a column are lo ... hi - 1.
    std::size_t lo = 0, hi = 0;
    for (int i = i0; i <= i1; ++i) {
        if (i >= blockStart + B) {
            blockSetzen();
            blockStart = i - i % B;
        }
        const double cx = i + 0.5, links = cx - R, rechts = cx + R;
        while (lo < m && stuecke[lo].ax + stuecke[lo].dx <= links) ++lo;
        while (hi < m && stuecke[hi].ax < rechts) ++hi;
        if (lo >= hi) {
            // No piece here: on to the first column the next one reaches.
            if (hi >= m) break;
            i = std::max(i, ErsteNach(stuecke[hi].ax - R, bildbreite) - 1);
            continue;
        }
        // The rows each piece reaches in the column: its rows within reach in x, and R more (a
        // piece no wider than the reach is within reach as a whole); and all of them together.
        int j0 = bildhoehe, j1 = -1;
        const std::size_t anzahl = hi - lo;
        for (std::size_t k = lo; k < hi; ++k) {
            const Stueck& st = stuecke[k];
            std::pair<int, int> zeilen{st.von, st.bis};
            if (st.dx > 2 * R) {
                const double t0 = std::clamp((links - st.ax) * st.invdx, 0.0, 1.0);
                const double t1 = std::clamp((rechts - st.ax) * st.invdx, 0.0, 1.0);
                const double ya = st.ay + t0 * st.dy, yb = st.ay + t1 * st.dy;
                zeilen = {ErsteNach(std::min(ya, yb) - R, bildhoehe),
                          LetzteVor(std::max(ya, yb) + R, bildhoehe)};
            }
            if (k - lo < reichweite.size()) reichweite[k - lo] = zeilen;
            if (zeilen.first <= zeilen.second) {
                j0 = std::min(j0, zeilen.first);
                j1 = std::max(j1, zeilen.second);
            }
        }
        if (j1 < j0) continue;
        // Rows new to the block start without marks.
        if (J1 < J0) {
            std::fill(marken.begin() + j0, marken.begin() + j1 + 1, uint16_t{0});
            J0 = j0;
            J1 = j1;
        } else {
            if (j0 < J0) std::fill(marken.begin() + j0, marken.begin() + J0, uint16_t{0});
            if (j1 > J1) std::fill(marken.begin() + J1 + 1, marken.begin() + j1 + 1, uint16_t{0});
            J0 = std::min(J0, j0);
            J1 = std::max(J1, j1);
        }
        const int c = i - blockStart;
        const auto marke = static_cast<uint16_t>(1u << c);
        // The coverage of four rows from their squared distances: 1 up to R - 1, 0 from R on.
        const auto setzen = [&](int j, V4 d2) {
            const V4 deckung = (static_cast<float>(R) - Wurzel(d2)) * 256.0f + 0.5f;
            const I4 ganz = __builtin_convertvector(deckung < 0.0f     ? 0.0f
                                                    : deckung > 256.0f ? 256.0f
                                                                       : deckung,
                                                    I4);
            for (int q = 0; q < 4 && j + q <= j1; ++q) {
                if (ganz[q] <= 0) continue;
                block[static_cast<std::size_t>(j + q) * B + static_cast<std::size_t>(c)] =
                    static_cast<uint16_t>(ganz[q]);
                marken[static_cast<std::size_t>(j + q)] |= marke;
            }
        };
        const V4 null = {0, 0, 0, 0}, eins = {1, 1, 1, 1};

        if (j1 - j0 < 16 && anzahl <= reichweite.size()) {
            // A flat stretch: the rows of the column against every piece at once, four at a time.
            for (int j = j0; j <= j1; j += 4) {
                V4 naechst = null + R2;
                const V4 cy = V4{0.5f, 1.5f, 2.5f, 3.5f} + static_cast<float>(j);
                for (std::size_t k = lo; k < hi; ++k) {
                    const Stueck& st = stuecke[k];
                    const float ex = static_cast<float>(cx - st.ax);
                    const float dx = static_cast<float>(st.dx), dy = static_cast<float>(st.dy);
                    const V4 ey = cy - static_cast<float>(st.ay);
                    V4 t = (ex * dx + ey * dy) * static_cast<float>(st.inv);
                    t = t < null ? null : t;
                    t = t > eins ? eins : t;
                    const V4 fx = ex - t * dx, fy = ey - t * dy;
                    const V4 d = fx * fx + fy * fy;
                    naechst = d < naechst ? d : naechst;
                }
                setzen(j, naechst);
            }
            continue;
        }

        // Otherwise piece by piece over the rows it reaches (a steep piece reaches many rows, but
        // no other piece reaches most of them).
        std::fill(naehe.begin() + j0, naehe.begin() + j1 + 1, R2);
        for (std::size_t k = lo; k < hi; ++k) {
            const Stueck& st = stuecke[k];
            const int a = k - lo < reichweite.size() ? reichweite[k - lo].first : j0;
            const int b = k - lo < reichweite.size() ? reichweite[k - lo].second : j1;
            if (a > b) continue;
            // The squared distance of each pixel centre to the piece, four rows at a time (rows
            // past b get their true distance, too, which does no harm).
            const float ex = static_cast<float>(cx - st.ax);
            const float dx = static_cast<float>(st.dx), dy = static_cast<float>(st.dy);
            const float inv = static_cast<float>(st.inv);
            const float ey0 = static_cast<float>(a + 0.5 - st.ay);
            float* z = naehe.data() + a;
            const V4 exdx = null + ex * dx;
            V4 ey = V4{0, 1, 2, 3} + ey0;
            for (int q = 0; q <= b - a; q += 4) {
                V4 t = (exdx + ey * dy) * inv;
                t = t < null ? null : t;
                t = t > eins ? eins : t;
                const V4 fx = ex - t * dx, fy = ey - t * dy;
                const V4 d = fx * fx + fy * fy;
                V4 alt;
                std::memcpy(&alt, z + q, sizeof alt);
                alt = d < alt ? d : alt;
                std::memcpy(z + q, &alt, sizeof alt);
                ey += 4;
            }
        }
        for (int j = j0; j <= j1; j += 4) {
            V4 d2;
            std::memcpy(&d2, naehe.data() + j, sizeof d2);
            setzen(j, d2);
        }
    }
    blockSetzen();
    return true;
}
