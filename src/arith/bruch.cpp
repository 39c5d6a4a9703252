// Exact fractions with an 80-bit float fallback.
//
// All exact operations work in 128-bit intermediates and fall back to the float value
// when the reduced result no longer fits into 32 bits, so no operation overflows silently.

#include "arith/bruch.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <utility>

#include "arith/texte.h"
#include "arith/zahlformat.h"

namespace {

__extension__ typedef __int128 Gross;  // wide enough for any product of two 32-bit values plus a sum

constexpr Gross kMin32 = std::numeric_limits<int32_t>::min();
constexpr Gross kMax32 = std::numeric_limits<int32_t>::max();
constexpr Gross kGross64 = std::numeric_limits<int64_t>::max();

Gross GgtGross(Gross a, Gross b) {
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    while (b != 0) {
        Gross r = a % b;
        a = b;
        b = r;
    }
    return a;
}

TBruch Gleitwert(Extended x) {
    TBruch b;
    b.Zaehler = 0;
    b.Nenner = 1;
    b.Istbruch = false;
    b.Zahl = x;
    return b;
}

// Reduces z/n; a zero denominator is a general failure, a result outside 32 bits
// becomes the float value.
TBruch Normiert(Gross z, Gross n) {
    if (n == 0) throw EMeineError("Ungültiger Bruch: Nenner 0");
    if (z == 0) return BruchNull;
    if (n == 1 && z >= kMin32 && z <= kMax32) {
        // the common case of an integer: nothing to reduce
        const auto zz = static_cast<int32_t>(z);
        return TBruch{zz, 1, true, static_cast<Extended>(zz)};
    }
    Gross g;
    if (z > -kGross64 && z < kGross64 && n > -kGross64 && n < kGross64) {
        // Products and sums of 32-bit values fit into 64 bits, where Euclid is much
        // cheaper than in 128 bits.
        g = static_cast<Gross>(std::gcd(static_cast<int64_t>(z), static_cast<int64_t>(n)));
    } else {
        g = GgtGross(z, n);
    }
    z /= g;
    n /= g;
    if (n < 0) {
        z = -z;
        n = -n;
    }
    if (z < kMin32 || z > kMax32 || n > kMax32) {
        return Gleitwert(static_cast<Extended>(z) / static_cast<Extended>(n));
    }
    TBruch b;
    b.Zaehler = static_cast<int32_t>(z);
    b.Nenner = static_cast<int32_t>(n);
    b.Istbruch = true;
    b.Zahl = static_cast<Extended>(b.Zaehler) / static_cast<Extended>(b.Nenner);
    return b;
}

}  // namespace

void GleitFehlerMelden(Extended x) {
    if (std::isnan(x)) throw EGleitFehler("Ungültige Gleitkommaoperation");
    throw EGleitUeberlauf("Gleitkommaüberlauf");
}

int32_t ggT(int32_t a, int32_t b) {
    if (a == 0 || b == 0) return 0;
    // Signed Euclid with truncating remainder; 64 bits keep INT32_MIN % -1 defined.
    int64_t x = a, y = b;
    for (;;) {
        x %= y;
        if (x == 0) break;
        std::swap(x, y);
    }
    // y is b or a remainder smaller in magnitude than a 32-bit value, so it fits.
    return static_cast<int32_t>(y);
}

void Kuerzen(TBruch& b) {
    if (!b.Istbruch) return;
    b = Normiert(b.Zaehler, b.Nenner);
}

TBruch Bruch(int32_t z, int32_t n) {
    return Normiert(z, n);
}

TBruch ZahlZuBruch(bool exakt, Extended x) {
    if (exakt && std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 2147483647.0L) {
        return Normiert(static_cast<int32_t>(x), 1);
    }
    return Gleitwert(x);
}

TBruch Addiere(const TBruch& a, const TBruch& b) {
    if (a.Istbruch && b.Istbruch) {
        return Normiert(Gross(a.Zaehler) * b.Nenner + Gross(a.Nenner) * b.Zaehler,
                        Gross(a.Nenner) * b.Nenner);
    }
    return Gleitwert(GleitPruefen(a.Zahl + b.Zahl));
}

TBruch Multipliziere(const TBruch& a, const TBruch& b) {
    if (a.Istbruch && b.Istbruch) {
        return Normiert(Gross(a.Zaehler) * b.Zaehler, Gross(a.Nenner) * b.Nenner);
    }
    return Gleitwert(GleitPruefen(a.Zahl * b.Zahl));
}

TBruch Skaliere(const TBruch& b, int32_t p, int32_t q) {
    if (b.Istbruch) return Normiert(Gross(b.Zaehler) * p, Gross(b.Nenner) * q);
    if (q == 0) throw EGleitFehler("Gleitkommadivision durch Null");
    return Gleitwert(GleitPruefen(b.Zahl * p / q));
}

TBruch Kehrwert(const TBruch& b) {
    if (b.Zahl == 0) throw EMeinedivnull("Division durch Null");
    if (b.Istbruch) return Normiert(b.Nenner, b.Zaehler);
    return Gleitwert(GleitPruefen(1 / b.Zahl));
}

TBruch Potenz(const TBruch& basisIn, const TBruch& exponentIn) {
    TBruch basis = basisIn;
    TBruch exponent = exponentIn;
    if (exponent.Zahl < 0) {
        exponent = Skaliere(exponent, -1, 1);
        basis = Kehrwert(basis);
    }
    const bool ganzerExponent = exponent.Istbruch && exponent.Nenner == 1;
    if (basis.Zahl < 0 && !ganzerExponent) throw EMeineinvalidop("Wurzel aus negativer Zahl");
    if (basis.Zahl == 0 && exponent.Zahl == 0) throw EMeineinvalidop("0^0 ist nicht definiert");
    if (basis.Zahl == 0) return BruchNull;
    if (exponent.Istbruch) {
        // After the sign step an exact exponent is never negative.
        const Extended p = IntPotenz(basis.Zahl, static_cast<uint32_t>(exponent.Zaehler));
        if (exponent.Nenner <= 1) return ZahlZuBruch(true, GleitPruefen(p));
        // A root of a negative base was refused above, so p > 0 unless the power left the
        // float range; then the root is taken through the logarithm, which stays in range
        // when the result does (10^(99999/100000)).
        if (std::isfinite(p) && p > 0)
            return Gleitwert(GleitPruefen(std::exp(std::log(p) / exponent.Nenner)));
        return Gleitwert(GleitPruefen(
            std::exp(std::log(basis.Zahl) * static_cast<Extended>(exponent.Zaehler) / exponent.Nenner)));
    }
    return Gleitwert(GleitPruefen(std::exp(std::log(basis.Zahl) * exponent.Zahl)));
}

Extended Fakultaet(int32_t n) {
    int64_t m = n < 0 ? -static_cast<int64_t>(n) : n;
    if (m > 120) throw EMeineoverflow("Überlauf der Fakulät");
    Extended erg = 1;
    for (int64_t i = 2; i <= m; ++i) erg *= static_cast<Extended>(i);
    return erg;
}

bool TextZuBruch(std::string_view text, TBruch& b, int& fehlerpos) {
    std::string_view rest = text;
    const std::string_view zText = Abspalten(rest, '/');
    const std::string_view nText = rest.empty() ? std::string_view("1") : rest;

    int32_t zi = 0, ni = 0;
    if (TextZuInt(zText, zi) && TextZuInt(nText, ni)) {
        b = Bruch(zi, ni);
        fehlerpos = 0;
        return true;
    }
    Extended zw = 0, nw = 0;
    int zPos = 0, nPos = 0;
    const bool zOk = Zahlleser(zText, zw, zPos);
    const bool nOk = Zahlleser(nText, nw, nPos);
    if (zOk && nOk) {
        // A zero denominator fails like the exact 5/0 does.
        if (nw == 0) throw EMeineError("Ungültiger Bruch: Nenner 0");
        b = Gleitwert(GleitPruefen(zw / nw));
        fehlerpos = 0;
        return true;
    }
    b.Zaehler = zi;
    b.Nenner = ni;
    b.Istbruch = false;
    b.Zahl = 0;
    fehlerpos = !zOk ? zPos : static_cast<int>(zText.size()) + nPos + 1;
    return false;
}

std::string BruchZuText(const TBruch& b) {
    if (!b.Istbruch) return AllgemeinFormat(b.Zahl, 9);
    if (b.Nenner == 1) return IntZuText(b.Zaehler);
    return IntZuText(b.Zaehler) + "/" + IntZuText(b.Nenner);
}

TBruch Zufallsbruch(int32_t a, int32_t b, int32_t c, bool nullErlaubt) {
    const int64_t spanne = static_cast<int64_t>(c) * (static_cast<int64_t>(b) - a);
    if (c <= 0 || spanne < 0) throw EMeineError("Ungültiger Bereich für Zufallszahlen");
    // The grid holds only the zero: waiting for another value would never end.
    if (spanne == 0 && a == 0 && !nullErlaubt) throw EMeineError("Ungültiger Bereich für Zufallszahlen");
    std::uniform_int_distribution<int64_t> verteilung(0, spanne);
    for (;;) {
        const int64_t r = verteilung(Zufallsgenerator());
        TBruch erg = Normiert(Gross(a) * c + r, c);
        if (nullErlaubt || erg.Zahl != 0) return erg;
    }
}

Extended Dividiere(Extended x, Extended y) {
    if (y == 0) throw EMeinedivnull("Division durch Null");
    return x / y;
}

Extended LnSicher(Extended x) {
    if (!(x > 0)) throw EMeineinvalidop("ln einer negativen Zahl");
    return GleitPruefen(std::log(x));
}

Extended LogSicher(Extended x, Extended basis) {
    if (!(x > 0) || !(basis > 0)) throw EMeineinvalidop("log einer negativen Zahl");
    const Extended lnBasis = std::log(basis);
    if (lnBasis == 0) throw EGleitFehler("Gleitkommadivision durch Null");
    return GleitPruefen(std::log(x) / lnBasis);
}

namespace {

constexpr Extended kZehnerpotenzen[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                        1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                        1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

Extended Zehnerpotenz(int64_t k) {
    if (k < static_cast<int64_t>(std::size(kZehnerpotenzen))) return kZehnerpotenzen[k];
    return std::pow(10.0L, static_cast<Extended>(k));
}

inline bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool Zahlleser(std::string_view t, Extended& wert, int& stopPos) {
    const std::size_t n = t.size();
    std::size_t i = 0;
    auto fehler = [&](std::size_t pos0) {
        stopPos = static_cast<int>(pos0) + 1;
        wert = 0;
        return false;
    };
    while (i < n && t[i] == ' ') ++i;
    bool negativ = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        negativ = t[i] == '-';
        ++i;
    }
    if (i >= n) return fehler(n);

    // Up to 19 significant digits fit exactly into 64 bits; later digits only shift the exponent.
    uint64_t mantisse = 0;
    int stellen = 0;
    int64_t exponent = 0;
    // A digit after the point lowers the exponent while it still counts; a digit before the
    // point that no longer counts raises it.
    const auto ziffer = [&](int d, bool nachKomma) {
        if (stellen < 19) {
            if (mantisse != 0 || d != 0) {
                mantisse = mantisse * 10 + d;
                ++stellen;
            }
            if (nachKomma) --exponent;
        } else if (!nachKomma) {
            ++exponent;
        }
    };
    while (i < n && IstZiffer(t[i])) ziffer(t[i++] - '0', false);
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && IstZiffer(t[i])) ziffer(t[i++] - '0', true);
    }
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool expNegativ = false;
        if (i < n && (t[i] == '+' || t[i] == '-')) {
            expNegativ = t[i] == '-';
            ++i;
        }
        if (i >= n) return fehler(n);
        if (!IstZiffer(t[i])) return fehler(i);
        int64_t e = 0;
        while (i < n && IstZiffer(t[i])) {
            if (e < 1000000) e = e * 10 + (t[i] - '0');
            ++i;
        }
        exponent += expNegativ ? -e : e;
    }
    if (i < n) return fehler(i);

    Extended v = 0;
    if (mantisse != 0) {
        v = static_cast<Extended>(mantisse);
        if (exponent > 0) {
            v *= Zehnerpotenz(exponent);
        } else if (exponent < 0) {
            int64_t k = -exponent;
            // Two steps keep values near the bottom of the range from vanishing early.
            if (k > 4800) {
                v /= Zehnerpotenz(4800);
                k -= 4800;
            }
            v /= Zehnerpotenz(k);
        }
    }
    wert = negativ ? -v : v;
    stopPos = 0;
    return true;
}

std::mt19937& Zufallsgenerator() {
    static std::mt19937 generator(
        static_cast<std::mt19937::result_type>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                               std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}
