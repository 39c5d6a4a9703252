#pragma once
// A memo of a pure function of one long double: the same argument bits give the stored result,
// so the values are those of the function itself. Every member of a family of curves and every
// frame of an animation evaluates sin(2x), exp(-x^2/2) ... at the same places again, and the
// library's long double functions cost about a hundred nanoseconds a call.

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "arith/bruch.h"

class TMerkliste {
public:
    TMerkliste() = default;
    // A copy starts empty: the memo is no part of the state.
    TMerkliste(const TMerkliste&) {}
    TMerkliste& operator=(const TMerkliste&) { return *this; }

    template <class F>
    Extended Wert(Extended x, F f) {
        uint64_t m = 0;
        uint16_t e = 0;
        std::memcpy(&m, &x, sizeof m);
        std::memcpy(&e, reinterpret_cast<const unsigned char*>(&x) + sizeof m, sizeof e);
        if (!tafel_) tafel_ = std::make_unique<Eintrag[]>(2 * kSaetze);
        // two places per set; the one found last moves to the front
        Eintrag* satz = &tafel_[2 * Satz(m, e)];
        if (satz[0].belegt && satz[0].m == m && satz[0].e == e) return satz[0].y;
        if (satz[1].belegt && satz[1].m == m && satz[1].e == e) {
            std::swap(satz[0], satz[1]);
            return satz[0].y;
        }
        const Extended y = f(x);
        satz[1] = satz[0];
        satz[0] = Eintrag{m, e, true, y};
        return y;
    }

private:
    struct Eintrag {
        uint64_t m = 0;  // the argument's significand and sign/exponent bits
        uint16_t e = 0;
        bool belegt = false;
        Extended y = 0;
    };
    // Room for the samples of a curve across a wide board screen with few collisions.
    static constexpr unsigned kBits = 12;
    static constexpr std::size_t kSaetze = std::size_t{1} << kBits;
    static std::size_t Satz(uint64_t m, uint16_t e) {
        return static_cast<std::size_t>(((m ^ (static_cast<uint64_t>(e) << 48)) * 0x9E3779B97F4A7C15ull) >>
                                        (64 - kBits));
    }
    std::unique_ptr<Eintrag[]> tafel_;
};
