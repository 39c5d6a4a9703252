#pragma once
// A compiled term flattened for a row of float samples. The row's variable is a float, the
// parameters and constants keep their values for the whole row; so every value of the term is
// either known before the first sample (a fraction, computed once with the exact walk's
// arithmetic) or a float that depends on the sample. The float values get registers, and the
// operations on them become a straight list of instructions: no recursion, no text and no
// exact arithmetic per sample. What the list cannot decide alone (a float overflow, an integral
// result that the exact walk would carry on exactly) sends that one sample to the full walk.

#include <cstdint>
#include <vector>

#include "arith/bruch.h"

struct TReihenbefehl {
    enum Art : uint8_t {
        plus,          // r[z] = r[a] + r[b]
        minus,         // r[z] = r[a] - r[b]
        mal,           // r[z] = r[a] * r[b]
        kehrmal,       // r[z] = r[a] * (1 / r[b]); error when r[b] is 0
        negativ,       // r[z] = -r[a]
        ganzpotenz,    // r[z] = r[c] * r[a]^n, n = zaehler (the base's reciprocal when kehr)
        wurzelpotenz,  // r[z] = r[c] * r[a]^(zaehler / nenner), nenner > 1
        gleitpotenz,   // r[z] = r[c] * r[a]^r[b]
        sinus,         // the built-ins met most: sin, cos, tan, cot, sqrt, ln, exp
        kosinus,
        tangens,
        kotangens,
        wurzel,
        ln,
        exp,
        tabelle,  // any other built-in, from its row of the table (number zaehler)
        horner,   // r[z] = Horner of the coefficients [zaehler, nenner) at r[a]
    };
    Art art = plus;
    // The result may be integral, where the exact walk would go on with an exact number: such a
    // sample is left to the full walk (only where it matters to the result).
    bool ganzPruefen = false;
    // ganzpotenz, wurzelpotenz: the exponent is negative (the base's reciprocal is raised);
    // gleitpotenz: the base is known, and r[d] holds its reciprocal.
    bool kehr = false;
    // powers: there is no coefficient (r[c] holds 1, and 1 * p is p)
    bool ohneFaktor = false;
    uint16_t z = 0, a = 0, b = 0, c = 0, d = 0;
    int32_t zaehler = 0, nenner = 1;
};

struct TReihenprogramm {
    std::vector<TReihenbefehl> befehle;
    // Register 0 holds the variable; the known values sit in the registers after it.
    std::vector<Extended> start;
    std::vector<Extended> koeffizienten;
    uint16_t ergebnis = 0;
    // The side effects that stay from sample to sample (the variable seen, a trigonometric
    // function met, a parameter used), with the number of instructions run before them.
    struct TWirkung {
        uint32_t vor = 0;
        uint16_t parameter = 0;  // 0: none
        bool variable = false;
        bool trigon = false;
    };
    std::vector<TWirkung> wirkungen;
    // A user function called: its variable keeps the argument of the last call made.
    struct TAufruf {
        uint32_t vor = 0;
        uint32_t funktion = 0;
        bool fest = false;  // the argument is known: wert; else the float in register reg
        uint16_t reg = 0;
        TBruch wert;
    };
    std::vector<TAufruf> aufrufe;
    // The outer polynomial of the stored form, over the term's value.
    std::vector<Extended> aussen;

    void Leeren() {
        befehle.clear();
        start.clear();
        koeffizienten.clear();
        wirkungen.clear();
        aufrufe.clear();
        aussen.clear();
        ergebnis = 0;
    }
};

// The working memory of a program run: the samples go through it in blocks, each instruction
// over the whole block at once, so that the cost of telling the instructions apart is paid once
// per block. Every register holds one value per sample of the block.
struct TReihenlauf {
    static constexpr std::size_t kBlock = 64;
    std::vector<Extended> speicher;
    std::vector<Extended*> reg;
    // Per sample of the block: the instruction that raised an error (the number of instructions
    // when none did), and the first instruction after which the sample needs the full walk (kNie
    // when none).
    static constexpr uint32_t kNie = 0xFFFFFFFFu;
    uint32_t ende[kBlock] = {};
    uint32_t schlechtAb[kBlock] = {};
    bool ereignis = false;  // some sample of the block ended early or needs the full walk
};
