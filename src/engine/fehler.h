#pragma once
// The engine's error numbers. TFkt::Fehler holds one of them (0 when the last evaluation
// succeeded); Fehlertexte gives the message for each, followed by Fehlerstring where the error
// names the place. The numbers are part of what callers and stored results see: keep them.

#include <cstdint>

enum TFehler : int32_t {
    kFehlerfrei = 0,           // "OK"
    kLeer = 1,                 // an empty term given to Rechne or bol
    kDivisionDurchNull = 2,    // a zero divisor; also an empty term given for text output
    kNichtErlaubt = 3,         // an operation outside its domain (root of a negative number, ln 0)
    kDefinitionsluecke = 4,    // undef, or an iff condition at its boundary
    kZuGross = 5,              // a float result beyond the extended range
    kRekursiv = 6,             // a user function calling itself without end
    kKlammerfehler = 10,       // brackets do not balance; Fehlerstring from the first "("
    kFunktionUnbekannt = 11,   // Fehlerstring is the name called
    kParameterUnbekannt = 12,  // Fehlerstring is the word
    kUnvollstaendig = 13,      // an empty subterm
    kRechenzeichenFehlt = 14,  // text after the closing bracket of a call
    kFehlerBeiGrad = 15,       // a coefficient of p(...) is no number; Fehlerstring its position
    kFehlerInBedingung = 16,   // "Fehler in Bedingung: "
    kArgumentzahl = 17,        // "Falsche Anzahl Argumente"
    kAllgemein = 20,           // any other failure, an abort among them
};

// Number of entries of Fehlertexte: every TFehler is an index into it.
inline constexpr int32_t kFehlerzahl = 21;
