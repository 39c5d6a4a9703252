#include "view/glattlinie.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Columns set into the image together (16 pixels of 4 bytes: one cache line).
constexpr int Blockbreite = 16;

// Four floats, one per row, as one vector (GCC's portable vector extension).
typedef float V4 __attribute__((vector_size(16)));

// One piece of the line from (ax, ay) by (dx, dy); inv = 1 / its squared length (0 for a point),
// invdx = 1 / dx (0 for an upright piece); oben and unten its least and greatest y.
struct Stueck {
    double ax, ay, dx, dy, inv, invdx, oben, unten;
};

// d blended towards s by a / 256, all four channels at once (two per multiplication).
inline uint32_t Mische(uint32_t d, uint32_t s, uint32_t a) {
    const uint32_t na = 256 - a;
    const uint32_t rb = (((s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * na) >> 8) & 0x00FF00FFu;
    const uint32_t ag = (((s >> 8) & 0x00FF00FFu) * a + ((d >> 8) & 0x00FF00FFu) * na) & 0xFF00FF00u;
    return rb | ag;
}

// The first and the last row from y and up to y, within the picture (no overflow far out).
inline int ZeileAb(double y, int hoehe) {
    // Truncating a number >= 0 rounds it down.
    return std::min(static_cast<int>(std::clamp(y, 0.0, static_cast<double>(hoehe))), hoehe);
}
inline int ZeileBis(double y, int hoehe) {
    return std::min(static_cast<int>(std::clamp(y + 1, 0.0, static_cast<double>(hoehe))), hoehe) - 1;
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

    // The pieces from left to right; a single point is a piece of no length (a round dot).
    thread_local std::vector<Stueck> stuecke;
    stuecke.clear();
    const auto punkt = [&](qsizetype k) { return richtung < 0 ? p[n - 1 - k] : p[k]; };
    for (qsizetype k = 0; k + 1 < std::max<qsizetype>(n, 2); ++k) {
        const QPointF a = punkt(k), b = punkt(std::min(k + 1, n - 1));
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double l2 = dx * dx + dy * dy;
        stuecke.push_back({a.x(), a.y(), dx, dy, l2 > 0 ? 1.0 / l2 : 0.0, dx != 0 ? 1.0 / dx : 0.0,
                           std::min(a.y(), b.y()), std::max(a.y(), b.y())});
    }
    const std::size_t m = stuecke.size();

    const double r = breite / 2;
    const double R = r + 0.5;  // from this distance on a pixel centre gets nothing
    const float R2 = static_cast<float>(R * R);
    // Up to this distance a pixel is covered wholly.
    const float voll2 = r > 0.5 ? static_cast<float>((r - 0.5) * (r - 0.5)) : -1.0f;
    const double links0 = stuecke.front().ax, rechts0 = stuecke.back().ax + stuecke.back().dx;
    const int i0 = static_cast<int>(std::max(0.0, std::floor(links0 - R)));
    const int i1 = static_cast<int>(std::min<double>(bildbreite - 1, std::ceil(rechts0 + R)));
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
        if (lo >= hi) continue;
        int j0 = bildhoehe, j1 = -1;
        for (std::size_t k = lo; k < hi; ++k) {
            const Stueck& st = stuecke[k];
            // The rows this piece reaches in the column: its rows within reach in x, and R more.
            // A piece no wider than the reach is within reach as a whole.
            double ya = st.oben, yb = st.unten;
            if (st.dx > 2 * R) {
                const double t0 = std::clamp((links - st.ax) * st.invdx, 0.0, 1.0);
                const double t1 = std::clamp((rechts - st.ax) * st.invdx, 0.0, 1.0);
                ya = st.ay + t0 * st.dy;
                yb = st.ay + t1 * st.dy;
                if (ya > yb) std::swap(ya, yb);
            }
            const int a = ZeileAb(ya - R, bildhoehe);
            const int b = ZeileBis(yb + R, bildhoehe);
            if (a > b) continue;
            // Rows between the reach of two pieces start out of reach.
            if (j1 < j0) {
                std::fill(naehe.begin() + a, naehe.begin() + b + 1, R2);
                j0 = a;
                j1 = b;
            } else {
                if (a < j0) std::fill(naehe.begin() + a, naehe.begin() + j0, R2);
                if (b > j1) std::fill(naehe.begin() + j1 + 1, naehe.begin() + b + 1, R2);
                j0 = std::min(j0, a);
                j1 = std::max(j1, b);
            }
            // The squared distance of each pixel centre to the piece, four rows at a time (rows
            // past b get their true distance, too, which does no harm).
            const float ex = static_cast<float>(cx - st.ax);
            const float dx = static_cast<float>(st.dx), dy = static_cast<float>(st.dy);
            const float inv = static_cast<float>(st.inv);
            const float ey0 = static_cast<float>(a + 0.5 - st.ay);
            float* z = naehe.data() + a;
            const V4 null = {0, 0, 0, 0}, eins = {1, 1, 1, 1};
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
        for (int j = j0; j <= j1; ++j) {
            const float d2 = naehe[static_cast<std::size_t>(j)];
            if (d2 >= R2) continue;
            uint16_t deckung = 256;
            if (d2 > voll2) {
                const float d = static_cast<float>(R) - std::sqrt(d2);
                deckung = d >= 1 ? 256 : static_cast<uint16_t>(d * 256 + 0.5f);
                if (deckung == 0) continue;
            }
            block[static_cast<std::size_t>(j) * B + static_cast<std::size_t>(c)] = deckung;
            marken[static_cast<std::size_t>(j)] |= marke;
        }
    }
    blockSetzen();
    return true;
}
