// The table of built-in functions: every row agrees with itself (names, exact and float
// function, domain, derivative template), since the walks take each column on trust.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/eingebaut.h"
#include "engine/fkt.h"

using namespace termtext;

namespace {

constexpr Extended kStellen[] = {-7.1L, -2.5L, -1,   -0.5L, -1e-3L, 0, 0.3L, 0.5L, 1, 1.5707963267948966192L,
                                 2.5L,  7.1L,  10001};

bool GleicheBits(Extended a, Extended b) {
    return std::memcmp(&a, &b, 10) == 0;
}

// The error the evaluator reports for what the exact function raises (as Rechne maps it).
TFehler Geworfen(const TEingebautZeile& z, const TBruch& arg) {
    try {
        z.exakt(arg);
    } catch (const EMeineinvalidop&) {
        return kNichtErlaubt;
    } catch (const EMeinedivnull&) {
        return kDivisionDurchNull;
    } catch (const EGleitUeberlauf&) {
        return kZuGross;
    } catch (...) {
        return kAllgemein;
    }
    return kFehlerfrei;
}

}  // namespace

TEST(Eingebaut, EveryRowIsFoundByEachOfItsNames) {
    for (std::size_t i = 1; i < kEingebauteZahl; ++i) {
        const TEingebautZeile& z = kEingebaute[i];
        EXPECT_EQ(EingebautNummer(z.name), static_cast<TEingebaut>(i)) << z.name;
        if (!z.zweitname.empty()) {
            EXPECT_EQ(EingebautNummer(z.zweitname), static_cast<TEingebaut>(i)) << z.name;
        }
    }
    EXPECT_EQ(EingebautNummer(""), TEingebaut::keine);
    EXPECT_EQ(EingebautNummer("Sin"), TEingebaut::keine);
    EXPECT_EQ(EingebautNummer("f"), TEingebaut::keine);
}

// The compiled walks ask the domain instead of catching, and the float walk takes the float
// function's value wherever the exact function gives a float: both must agree with it.
TEST(Eingebaut, DomainAndFloatFunctionAgreeWithTheExactFunction) {
    for (std::size_t i = 1; i < kEingebauteZahl; ++i) {
        const TEingebautZeile& z = kEingebaute[i];
        if (z.exakt == nullptr) continue;
        for (const Extended v : kStellen) {
            const TBruch arg = ZahlZuBruch(true, v);
            const TFehler bereich = z.bereich != nullptr ? z.bereich(v) : kFehlerfrei;
            if (bereich != kFehlerfrei) {
                EXPECT_EQ(Geworfen(z, arg), bereich) << z.name << "(" << static_cast<double>(v) << ")";
                continue;
            }
            TBruch wert;
            try {
                wert = z.exakt(arg);
            } catch (const EMeineinvalidop&) {
                EXPECT_EQ(z.bereich, nullptr)
                    << "the domain misses " << z.name << "(" << static_cast<double>(v) << ")";
                continue;
            } catch (const EMeinedivnull&) {
                EXPECT_EQ(z.bereich, nullptr)
                    << "the domain misses " << z.name << "(" << static_cast<double>(v) << ")";
                continue;
            } catch (...) {
                // an overflow (the factorial of 10001, sinh(10001)) is the exact walk's own
                continue;
            }
            if (z.gleit == nullptr || wert.Istbruch) continue;
            EXPECT_TRUE(GleicheBits(z.gleit(v), wert.Zahl)) << z.name << "(" << static_cast<double>(v) << ")";
        }
    }
}

// The outer derivative of each template, checked against a difference quotient of the function
// at an inner term that stays inside every domain.
TEST(Eingebaut, DerivativeTemplatesMatchDifferenceQuotients) {
    TFkt f;
    f.DVereinfachen("x", "x");
    const Extended x = 0.3L, h = 1e-5L;
    for (std::size_t i = 1; i < kEingebauteZahl; ++i) {
        const TEingebautZeile& z = kEingebaute[i];
        if (z.argumente != 1 || z.verbindung == TVerbindung::keine || z.verbindung == TVerbindung::eigen)
            continue;
        const std::string term = std::string(z.name) + "(x/3+0.1)";
        const std::string abl = f.Ableitungsterm(term);
        ASSERT_EQ(f.Fehler, kFehlerfrei) << term;
        Extended d = 0, links = 0, rechts = 0;
        ASSERT_TRUE(f.Rechne(abl, d, x)) << term << " -> " << abl;
        ASSERT_TRUE(f.Rechne(term, links, x - h));
        ASSERT_TRUE(f.Rechne(term, rechts, x + h));
        EXPECT_NEAR(d, (rechts - links) / (2 * h), 1e-6L) << term << " -> " << abl;
    }
}
