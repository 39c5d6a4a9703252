#pragma once
// The arithmetic steps that the compiled walks share: the fraction operations with their float
// shortcut, the domain checks of a power, and the float helpers of the fast walks. Internal to
// the engine's evaluators.

#include <cmath>
#include <limits>

#include "arith/bruch.h"
#include "engine/fehler.h"

namespace kschritte {

// The checks of Potenz that raise: kDivisionDurchNull for a zero base with a negative exponent,
// kNichtErlaubt for a root of a negative base or 0^0; kFehlerfrei when Potenz will not raise for a
// domain reason.
inline TFehler PotenzPruefung(const TBruch& b, const TBruch& e) {
    TBruch basis = b;
    TBruch exponent = e;
    if (exponent.Zahl < 0) {
        if (basis.Zahl == 0) return kDivisionDurchNull;
        exponent = Skaliere(exponent, -1, 1);
        basis = Kehrwert(basis);
    }
    const bool ganzerExponent = exponent.Istbruch && exponent.Nenner == 1;
    if (basis.Zahl < 0 && !ganzerExponent) return kNichtErlaubt;
    if (basis.Zahl == 0 && exponent.Zahl == 0) return kNichtErlaubt;
    return kFehlerfrei;
}

// The fraction operations inline for the float operands that every sample of a graph meets
// (the running variable is a float there); exact operands go to the fraction routines.
inline TBruch Gleit(Extended v) {
    TBruch b;
    b.Zaehler = 0;
    b.Nenner = 1;
    b.Istbruch = false;
    b.Zahl = v;
    return b;
}

inline TBruch Plus(const TBruch& a, const TBruch& b) {
    if (a.Istbruch && b.Istbruch) return Addiere(a, b);
    return Gleit(GleitPruefen(a.Zahl + b.Zahl));
}

inline TBruch Mal(const TBruch& a, const TBruch& b) {
    if (a.Istbruch && b.Istbruch) return Multipliziere(a, b);
    return Gleit(GleitPruefen(a.Zahl * b.Zahl));
}

inline TBruch MalMinusEins(const TBruch& r) {
    if (r.Istbruch) return Skaliere(r, -1, 1);
    return Gleit(GleitPruefen(r.Zahl * -1 / 1));
}

// The caller has made sure that b is not 0.
inline TBruch Kehr(const TBruch& b) {
    if (b.Istbruch) return Kehrwert(b);
    return Gleit(GleitPruefen(1 / b.Zahl));
}

inline Extended Sinus(Extended v) {
    return std::sin(v);
}
inline Extended Kosinus(Extended v) {
    return std::cos(v);
}
inline Extended Logarithmus(Extended v) {
    return std::log(v);
}
inline Extended Exponential(Extended v) {
    return std::exp(v);
}

inline bool Endlich(Extended v) {
    return v <= std::numeric_limits<Extended>::max() && v >= -std::numeric_limits<Extended>::max();
}

// Asked at nearly every sample. Converting a long double to an integer makes the x87 unit switch
// its rounding mode there and back (fldcw), which stalls the pipeline for longer than the whole
// rest of a power; rounding in place (frndint) tells the same without it.
inline bool Ganzzahlig(Extended v) {
    return std::fabs(v) < 2147483647.0L && std::rint(v) == v;
}

}  // namespace kschritte
