#pragma once
// The built-in functions of the term language, one row each: what the scanner finds by name,
// what the text evaluator, the compiled walks and the differentiator compute, and what the help
// lists. A function that needs nothing beyond its row (a plain function of one argument) is
// added by appending a row to kEingebaute; the walks read it from there.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "arith/bruch.h"
#include "engine/fehler.h"

namespace termtext {

// The rows with code of their own, by their index in kEingebaute. A row appended to the table
// has no name here: its index, converted to TEingebaut, is its key all the same.
enum class TEingebaut : uint8_t {
    keine,
    fakultaet,
    abs,
    arcsin,
    arccos,
    arctan,
    sin,
    cos,
    tan,
    cot,
    sinh,
    cosh,
    exp,
    ln,
    log,
    sqrt,
    floor,
    round,
    sign,
    mod,
    wenn,
    wennIff,
    integral,
    p,
    potenzreihe,
};

// How an exact argument can give an exact result, and so when the float walk has to leave a
// value to the exact walk.
enum class TExaktheit : uint8_t {
    ganzzahlig,   // exact when the value is integral (ZahlZuBruch(true, ...)): sin(0) is 0
    nie,          // always a float (ZahlZuBruch(false, ...))
    wieArgument,  // exact exactly when the argument is: abs(-1/3) is 1/3
    eigen,        // the exact function builds the fraction itself (tan, cot, round, sign)
};

// How the derivative u' of the argument meets the template text vorne + u + hinten.
enum class TVerbindung : uint8_t {
    keine,       // no derivative: the differentiator reports the name as unknown
    null,        // a step function: 0 wherever it is differentiable
    mal,         // u' * T(u)
    minusMal,    // -u' * T(u)
    durch,       // u' / T(u)
    minusDurch,  // -u' / T(u)
    vorMal,      // T(u) * u'
    eigen,       // the differentiator's own code (if, integral, p, pr)
};

struct TEingebautZeile {
    std::string_view name = {};
    std::string_view zweitname = {};  // another name for the same function ("lg" for log), or empty
    // Arguments separated by ";"; -1 for "one or more".
    int8_t argumente = 1;
    // --- evaluation (only rows with an exact function are evaluated from their row) ---
    TExaktheit exaktheit = TExaktheit::ganzzahlig;
    // The value for the argument's value, raising the exceptions that end the evaluation
    // (EMeineinvalidop outside the domain, EMeineoverflow, the faults of GleitPruefen).
    TBruch (*exakt)(const TBruch&) = nullptr;
    // The same value for a float argument in the domain; nullptr where the float walk leaves the
    // function to the exact walk (as it does with every angle). Pure, so that it may be remembered
    // per argument.
    Extended (*gleit)(Extended) = nullptr;
    // The error the exact function raises for a value outside the domain, kFehlerfrei inside it;
    // nullptr when it raises none. The compiled walks ask it instead of catching.
    TFehler (*bereich)(Extended) = nullptr;
    bool trigon = false;  // sets istTrigon (even when an earlier error stops the call)
    bool winkel = false;  // the result is an angle: given in degrees in degree mode, and sets istpi
    // The name of the denominator's call, "cos(" for tan: func(args) is recorded as a denominator
    // of the term (when args contains x), before the value is computed.
    const char* nenner = nullptr;
    // --- derivative: (name(u))' from vorne + u + hinten ---
    TVerbindung verbindung = TVerbindung::keine;
    const char* vorne = "";
    const char* hinten = "";
    // --- help ---
    std::string_view muster = {};  // how it is written; empty for name(x)
    std::string_view hilfe = {};   // what it computes, for the help page
    // Place in the function menu of the on-screen keyboard (1 first), 0 for none.
    uint8_t taste = 0;
};

// The table, in the order of TEingebaut (row 0 is no built-in); kEingebauteZahl rows.
extern const TEingebautZeile kEingebaute[];
extern const std::size_t kEingebauteZahl;

inline const TEingebautZeile& Eingebaut(TEingebaut nr) {
    return kEingebaute[static_cast<std::size_t>(nr)];
}

// The built-in with this name (either of its names), TEingebaut::keine for none.
TEingebaut EingebautNummer(std::string_view name);

// The value that the rows' functions round to zero: sin(pi) is 0.
inline Extended NullRunden(Extended v) {
    return std::fabs(v) < 1e-15L ? 0 : v;
}

}  // namespace termtext
