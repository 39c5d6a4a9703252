#pragma once
// Exact fractions of two 32-bit integers with an 80-bit float fallback.

#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using Extended = long double;

struct TBruch {
    int32_t Zaehler = 0;
    int32_t Nenner = 1;
    bool Istbruch = true;
    Extended Zahl = 0;
};
using TBrueche = std::vector<TBruch>;

// The engine's exception family. The engine maps the class, not the text, to an error number.
class EMeineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class EMeinedivnull : public EMeineError {
public:
    using EMeineError::EMeineError;
};
class EMeineinvalidop : public EMeineError {
public:
    using EMeineError::EMeineError;
};
class EMeinesyntax : public EMeineError {
public:
    using EMeineError::EMeineError;
};
class EMeinenichtdef : public EMeineError {
public:
    using EMeineError::EMeineError;
};
class EMeineoverflow : public EMeineError {
public:
    using EMeineError::EMeineError;
};
class EMeineNoParam : public EMeineError {
public:
    using EMeineError::EMeineError;
};
class EMeineMatrix : public EMeineError {
public:
    using EMeineError::EMeineError;
};
class EMeineZirkel : public EMeineError {
public:
    using EMeineError::EMeineError;
};

// Floating faults. They are not part of the EMeineError family: an overflow of the
// extended range is reported as error 5, any other float fault (NaN, float division by
// zero) as error 20.
class EGleitUeberlauf : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class EGleitFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws EGleitUeberlauf for an infinite value and EGleitFehler for NaN; returns x otherwise.
[[noreturn]] void GleitFehlerMelden(Extended x);
inline Extended GleitPruefen(Extended x) {
    // |x| <= max is false for inf and NaN; this check runs after every float operation
    if (!(x <= std::numeric_limits<Extended>::max() && x >= -std::numeric_limits<Extended>::max()))
        GleitFehlerMelden(x);
    return x;
}

inline constexpr TBruch BruchNull{0, 1, true, 0};
inline constexpr TBruch BruchEins{1, 1, true, 1};

TBruch Bruch(int32_t z, int32_t n);
// Normalises an exact value in place; a zero denominator raises EMeineError.
void Kuerzen(TBruch& b);
int32_t ggT(int32_t a, int32_t b);
TBruch ZahlZuBruch(bool exakt, Extended x);
TBruch Addiere(const TBruch& a, const TBruch& b);
TBruch Multipliziere(const TBruch& a, const TBruch& b);
TBruch Skaliere(const TBruch& b, int32_t p, int32_t q);
TBruch Kehrwert(const TBruch& b);
TBruch Potenz(const TBruch& basis, const TBruch& exponent);
// Integer power by squaring, as Potenz computes it: exact as long as the intermediate values are.
// The float walks of the engine raise in the same steps, so that they give the same bits.
inline Extended IntPotenz(Extended basis, uint32_t n) {
    Extended erg = 1;
    while (n > 0) {
        if (n & 1u) erg *= basis;
        n >>= 1;
        if (n > 0) basis *= basis;
    }
    return erg;
}
Extended Fakultaet(int32_t n);
// Reads "3/4", "0.75", "1.5/3". fehlerpos is the 1-based position of the fault, 0 on success.
bool TextZuBruch(std::string_view text, TBruch& b, int& fehlerpos);
std::string BruchZuText(const TBruch& b);
TBruch Zufallsbruch(int32_t a, int32_t b, int32_t c, bool nullErlaubt);
Extended Dividiere(Extended x, Extended y);
Extended LnSicher(Extended x);
Extended LogSicher(Extended x, Extended basis);

// The number reader shared by the fraction reader and the evaluator: blanks, sign, digits,
// point and digits, exponent. True when the whole text reads; otherwise stopPos is the
// 1-based position where reading stopped (length + 1 for a missing character at the end).
// On success stopPos is 0.
bool Zahlleser(std::string_view text, Extended& wert, int& stopPos);

// The program's random generator, seeded from the clock at start.
std::mt19937& Zufallsgenerator();
