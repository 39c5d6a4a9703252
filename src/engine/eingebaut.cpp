// The table of the built-in functions.

#include "engine/eingebaut.h"

#include <cmath>

namespace termtext {

namespace {

// ---- exact functions: the value of the argument's value, raising what ends the evaluation ----

TBruch FakultaetExakt(const TBruch& a) {
    // Ties go to the even neighbour, as in round.
    const Extended n = std::nearbyint(a.Zahl);
    // The negated test also rejects an infinite or NaN value; any n from -120 to 120 passes,
    // negative ones included, and is handed to Fakultaet as an int32_t.
    if (!(std::fabs(n) <= 120)) throw EMeineoverflow("Überlauf der Fakulät");
    return ZahlZuBruch(false, Fakultaet(static_cast<int32_t>(n)));
}

TBruch BetragExakt(const TBruch& a) {
    // Only a negative value goes through Skaliere with -1 and 1, so an exact argument stays exact,
    // as the row's wieArgument says; zero and positive values come back unchanged.
    return a.Zahl < 0 ? Skaliere(a, -1, 1) : a;
}

// The angles in radians; the evaluator gives them in the unit of the angle mode.
TBruch ArcsinExakt(const TBruch& a) {
    // The same bound that ArcBereich reports as kNichtErlaubt, so the compiled walks, which ask
    // the row's bereich, reject the same arguments without catching.
    if (std::fabs(a.Zahl) > 1) throw EMeineinvalidop("Fehler in Arcsin");
    // With true, an integral result such as asin(0) = 0 becomes an exact fraction.
    return ZahlZuBruch(true, std::asin(a.Zahl));
}

TBruch ArccosExakt(const TBruch& a) {
    if (std::fabs(a.Zahl) > 1) throw EMeineinvalidop("Fehler in arccos");
    return ZahlZuBruch(true, std::acos(a.Zahl));
}

TBruch ArctanExakt(const TBruch& a) {
    // The arctan row has no bereich: every real argument is inside the domain.
    return ZahlZuBruch(true, std::atan(a.Zahl));
}

TBruch SinExakt(const TBruch& a) {
    // GleitPruefen runs first, then NullRunden: sin(pi) in floats is about 1.2e-16, below 1e-15,
    // so it becomes 0 and then an exact 0.
    return ZahlZuBruch(true, NullRunden(GleitPruefen(std::sin(a.Zahl))));
}

TBruch CosExakt(const TBruch& a) {
    return ZahlZuBruch(true, NullRunden(GleitPruefen(std::cos(a.Zahl))));
}

TBruch TanExakt(const TBruch& a) {
    const Extended v = a.Zahl;
    // Only the numerator is rounded to zero. A cosine of 1e-17 stays as it is, and its reciprocal
    // is 1e17; TanBereich flags only a cosine that is exactly 0.
    const TBruch zaehler = ZahlZuBruch(true, NullRunden(GleitPruefen(std::sin(v))));
    return Multipliziere(zaehler, Kehrwert(ZahlZuBruch(true, GleitPruefen(std::cos(v)))));
}

TBruch CotExakt(const TBruch& a) {
    const Extended v = a.Zahl;
    // Neither factor is rounded here. At 0 the sine is exactly 0, the case CotBereich reports as
    // kDivisionDurchNull.
    const TBruch zaehler = ZahlZuBruch(true, GleitPruefen(std::cos(v)));
    return Multipliziere(zaehler, Kehrwert(ZahlZuBruch(true, GleitPruefen(std::sin(v)))));
}

TBruch SinhExakt(const TBruch& a) {
    // sinh(0) = 0 and cosh(0) = 1 come out exact, because ZahlZuBruch(true, ...) keeps integral
    // values exact.
    return ZahlZuBruch(true, GleitPruefen(std::sinh(a.Zahl)));
}

TBruch CoshExakt(const TBruch& a) {
    return ZahlZuBruch(true, GleitPruefen(std::cosh(a.Zahl)));
}

TBruch ExpExakt(const TBruch& a) {
    // The same bound as ExpBereich, which reports kAllgemein above it; 10000 itself passes.
    if (a.Zahl > 10000) throw EMeineoverflow("exp");
    // Exact when integral: exp(0) is 1.
    return ZahlZuBruch(true, GleitPruefen(std::exp(a.Zahl)));
}

TBruch LnExakt(const TBruch& a) {
    // The ln row's bereich is LogBereich, which rejects 0, negative values and NaN.
    return ZahlZuBruch(true, LnSicher(a.Zahl));
}

TBruch LogExakt(const TBruch& a) {
    // The base 10 is passed to LogSicher; LogGleit makes the same call, so both walks share it.
    return ZahlZuBruch(true, LogSicher(a.Zahl, 10));
}

TBruch SqrtExakt(const TBruch& a) {
    // -0.0 < 0 is false, so sqrt(-0) is computed; sqrt(4) = 2 comes out exact.
    if (a.Zahl < 0) throw EMeineinvalidop("Fehler in sqrt");
    return ZahlZuBruch(true, std::sqrt(a.Zahl));
}

// floor(-2.5) is -3 and floor(2.7) is 2.
TBruch FloorExakt(const TBruch& a) {
    // Outside the 32-bit range the value stays a float.
    return ZahlZuBruch(true, std::floor(a.Zahl));
}

TBruch RoundExakt(const TBruch& a) {
    // Under the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
    const Extended r = std::nearbyint(a.Zahl);  // ties to even
    // Magnitudes strictly below 2147483647 fit the int32_t of Bruch. 2147483647 itself takes the
    // float path, marked not exact.
    if (std::fabs(r) < 2147483647.0L) return Bruch(static_cast<int32_t>(r), 1);
    return ZahlZuBruch(false, r);
}

TBruch SignExakt(const TBruch& a) {
    // Zero falls through both tests to BruchNull, and so does a NaN.
    return a.Zahl > 0 ? BruchEins : (a.Zahl < 0 ? Bruch(-1, 1) : BruchNull);
}

// ---- float functions: the same values for a float argument inside the domain ----

Extended BetragGleit(Extended v) {
    // The same branch as BetragExakt, on a float; -0.0 is not below 0 and is returned as it is.
    return v < 0 ? v * -1 / 1 : v;
}
Extended SinGleit(Extended v) {
    // The same rounding as SinExakt without GleitPruefen. It must stay pure, because its results
    // may be remembered per argument.
    return NullRunden(std::sin(v));
}
Extended CosGleit(Extended v) {
    return NullRunden(std::cos(v));
}
Extended TanGleit(Extended v) {
    // Built like TanExakt, with the sine rounded and 1/cos not, so both walks agree near pi/2.
    return NullRunden(std::sin(v)) * (1 / std::cos(v));
}
Extended CotGleit(Extended v) {
    // Unrounded on both sides, as in CotExakt.
    return std::cos(v) * (1 / std::sin(v));
}
// sinh, cosh, exp, ln and sqrt here are bare library calls. The limits the exact versions enforce
// are given to the walks by the rows' bereich functions.
Extended SinhGleit(Extended v) {
    return std::sinh(v);
}
Extended CoshGleit(Extended v) {
    return std::cosh(v);
}
Extended ExpGleit(Extended v) {
    return std::exp(v);
}
Extended LnGleit(Extended v) {
    // std::log is the natural logarithm; LnExakt goes through LnSicher instead.
    return std::log(v);
}
Extended LogGleit(Extended v) {
    return LogSicher(v, 10);
}
Extended SqrtGleit(Extended v) {
    return std::sqrt(v);
}

// ---- domains: the error the exact function raises outside, without raising it ----

TFehler ArcBereich(Extended v) {
    // Shared by the arcsin and arccos rows; exactly 1 and -1 are inside.
    return std::fabs(v) > 1 ? kNichtErlaubt : kFehlerfrei;
}
TFehler TanBereich(Extended v) {
    // Only a cosine that is exactly zero counts. The cosine of the float nearest pi/2 is not 0, so
    // that argument is reported as inside.
    return std::cos(v) == 0 ? kDivisionDurchNull : kFehlerfrei;
}
TFehler CotBereich(Extended v) {
    // sin(0) is exactly 0, so cot(0) is flagged; the sine of the float pi is not zero.
    return std::sin(v) == 0 ? kDivisionDurchNull : kFehlerfrei;
}
TFehler ExpBereich(Extended v) {
    return v > 10000 ? kAllgemein : kFehlerfrei;
}
TFehler LogBereich(Extended v) {
    // Written negated so that 0, negative values and NaN all give kNichtErlaubt.
    return !(v > 0) ? kNichtErlaubt : kFehlerfrei;
}
TFehler SqrtBereich(Extended v) {
    // -0.0 lies inside, matching the test in SqrtExakt.
    return v < 0 ? kNichtErlaubt : kFehlerfrei;
}

using E = TExaktheit;
using V = TVerbindung;

}  // namespace

// One row per built-in, in the order of TEingebaut; new functions go at the end.
extern constexpr TEingebautZeile kEingebaute[] = {
    {.name = {}},
    {.name = "fakultät",
     .zweitname = "!",
     .exaktheit = E::nie,
     .exakt = FakultaetExakt,
     .muster = "fakultät(n)",
     .hilfe = "n! = 1·2·…·n für n bis 120, auch !(n)"},
    {.name = "abs",
     .exaktheit = E::wieArgument,
     .exakt = BetragExakt,
     .gleit = BetragGleit,
     .verbindung = V::vorMal,
     .vorne = "sign(",
     .hinten = ")",
     .hilfe = "Betrag"},
    {.name = "arcsin",
     .exakt = ArcsinExakt,
     .bereich = ArcBereich,
     .winkel = true,
     .verbindung = V::durch,
     .vorne = "sqrt(1-(",
     .hinten = ")^2)",
     .hilfe = "Arkussinus",
     .taste = 4},
    {.name = "arccos",
     .exakt = ArccosExakt,
     .bereich = ArcBereich,
     .winkel = true,
     .verbindung = V::minusDurch,
     .vorne = "sqrt(1-(",
     .hinten = ")^2)",
     .hilfe = "Arkuskosinus",
     .taste = 5},
    {.name = "arctan",
     .exakt = ArctanExakt,
     .winkel = true,
     .verbindung = V::durch,
     .vorne = "1+(",
     .hinten = ")^2",
     .hilfe = "Arkustangens",
     .taste = 6},
    {.name = "sin",
     .exakt = SinExakt,
     .gleit = SinGleit,
     .trigon = true,
     .verbindung = V::mal,
     .vorne = "cos(",
     .hinten = ")",
     .hilfe = "Sinus",
     .taste = 1},
    {.name = "cos",
     .exakt = CosExakt,
     .gleit = CosGleit,
     .trigon = true,
     .verbindung = V::minusMal,
     .vorne = "sin(",
     .hinten = ")",
     .hilfe = "Kosinus",
     .taste = 2},
    {.name = "tan",
     .exaktheit = E::eigen,
     .exakt = TanExakt,
     .gleit = TanGleit,
     .bereich = TanBereich,
     .trigon = true,
     .nenner = "cos(",
     .verbindung = V::durch,
     .vorne = "(cos(",
     .hinten = "))^2",
     .hilfe = "Tangens",
     .taste = 3},
    {.name = "cot",
     .exaktheit = E::eigen,
     .exakt = CotExakt,
     .gleit = CotGleit,
     .bereich = CotBereich,
     .trigon = true,
     .nenner = "sin(",
     .verbindung = V::minusDurch,
     .vorne = "(sin(",
     .hinten = "))^2",
     .hilfe = "Kotangens"},
    {.name = "sinh",
     .exakt = SinhExakt,
     .gleit = SinhGleit,
     .verbindung = V::mal,
     .vorne = "cosh(",
     .hinten = ")",
     .hilfe = "Sinus hyperbolicus"},
    {.name = "cosh",
     .exakt = CoshExakt,
     .gleit = CoshGleit,
     .verbindung = V::mal,
     .vorne = "sinh(",
     .hinten = ")",
     .hilfe = "Kosinus hyperbolicus"},
    {.name = "exp",
     .exakt = ExpExakt,
     .gleit = ExpGleit,
     .bereich = ExpBereich,
     .verbindung = V::mal,
     .vorne = "exp(",
     .hinten = ")",
     .hilfe = "Exponentialfunktion eˣ",
     .taste = 7},
    {.name = "ln",
     .exakt = LnExakt,
     .gleit = LnGleit,
     .bereich = LogBereich,
     .verbindung = V::durch,
     .hilfe = "natürlicher Logarithmus"},
    {.name = "log",
     .zweitname = "lg",
     .exakt = LogExakt,
     .gleit = LogGleit,
     .bereich = LogBereich,
     .verbindung = V::durch,
     .vorne = "(",
     .hinten = ")*ln(10)",
     .hilfe = "Zehnerlogarithmus, auch lg(x)"},
    {.name = "sqrt",
     .exakt = SqrtExakt,
     .gleit = SqrtGleit,
     .bereich = SqrtBereich,
     .verbindung = V::durch,
     .vorne = "2sqrt(",
     .hinten = ")",
     .hilfe = "Quadratwurzel",
     .taste = 8},
    {.name = "floor", .exakt = FloorExakt, .verbindung = V::null, .hilfe = "größte ganze Zahl ≤ x"},
    {.name = "round",
     .exaktheit = E::eigen,
     .exakt = RoundExakt,
     .verbindung = V::null,
     .hilfe = "gerundet (x,5 zur geraden Zahl)"},
    {.name = "sign",
     .exaktheit = E::eigen,
     .exakt = SignExakt,
     .verbindung = V::null,
     .hilfe = "Vorzeichen: -1, 0 oder 1"},
    {.name = "mod",
     .argumente = 2,
     .verbindung = V::null,
     .muster = "mod(a;b)",
     .hilfe = "Rest der ganzzahligen Division a/b"},
    {.name = "if",
     .argumente = 3,
     .verbindung = V::eigen,
     .muster = "if(Bedingung;dann;sonst)",
     .hilfe = "Fallunterscheidung, zum Beispiel if(x<0;-x;x)"},
    {.name = "iff",
     .argumente = 3,
     .verbindung = V::eigen,
     .muster = "iff(Bedingung;dann;sonst)",
     .hilfe = "wie if, aber nicht definiert, wo beide Seiten des Vergleichs gleich sind"},
    {.name = "integral",
     .argumente = 3,
     .verbindung = V::eigen,
     .muster = "integral(Term;a;b)",
     .hilfe = "Integral des Terms in x von a bis b"},
    {.name = "p",
     .argumente = -1,
     .verbindung = V::eigen,
     .muster = "p(x;a0;a1;…)",
     .hilfe = "Polynom a0 + a1·x + a2·x² + … in Kurzform"},
    {.name = "potenzreihe",
     .zweitname = "pr",
     .argumente = 5,
     .verbindung = V::eigen,
     .muster = "pr(Term;k;Start;Stop;Schritt)",
     .hilfe = "Summe des Terms für k von Start bis Stop"},
};

// Defined next to the array because the header declares kEingebaute without a size. It counts row
// 0 too: 25 rows, that is keine and 24 built-ins.
extern const std::size_t kEingebauteZahl = std::size(kEingebaute);

// The rows with code of their own stand where their key says.
namespace {
// Reads the constexpr table at compile time. A row inserted before the end shifts every later
// index and makes the static_assert below fail.
constexpr bool AnSeinerStelle(TEingebaut nr, std::string_view name) {
    return kEingebaute[static_cast<std::size_t>(nr)].name == name;
}
}  // namespace
// One check for each named TEingebaut except keine, whose row 0 has an empty name; a rename in
// either place breaks the build.
static_assert(AnSeinerStelle(TEingebaut::fakultaet, "fakultät") && AnSeinerStelle(TEingebaut::abs, "abs") &&
              AnSeinerStelle(TEingebaut::arcsin, "arcsin") && AnSeinerStelle(TEingebaut::arccos, "arccos") &&
              AnSeinerStelle(TEingebaut::arctan, "arctan") && AnSeinerStelle(TEingebaut::sin, "sin") &&
              AnSeinerStelle(TEingebaut::cos, "cos") && AnSeinerStelle(TEingebaut::tan, "tan") &&
              AnSeinerStelle(TEingebaut::cot, "cot") && AnSeinerStelle(TEingebaut::sinh, "sinh") &&
              AnSeinerStelle(TEingebaut::cosh, "cosh") && AnSeinerStelle(TEingebaut::exp, "exp") &&
              AnSeinerStelle(TEingebaut::ln, "ln") && AnSeinerStelle(TEingebaut::log, "log") &&
              AnSeinerStelle(TEingebaut::sqrt, "sqrt") && AnSeinerStelle(TEingebaut::floor, "floor") &&
              AnSeinerStelle(TEingebaut::round, "round") && AnSeinerStelle(TEingebaut::sign, "sign") &&
              AnSeinerStelle(TEingebaut::mod, "mod") && AnSeinerStelle(TEingebaut::wenn, "if") &&
              AnSeinerStelle(TEingebaut::wennIff, "iff") &&
              AnSeinerStelle(TEingebaut::integral, "integral") && AnSeinerStelle(TEingebaut::p, "p") &&
              AnSeinerStelle(TEingebaut::potenzreihe, "potenzreihe"));
// A node keeps the row's index in a byte.
static_assert(std::size(kEingebaute) <= 256);

// A linear scan from 1, so row 0's empty name never matches. An empty name finds nothing. "lg",
// "pr" and "!" reach log, potenzreihe and fakultät.
TEingebaut EingebautNummer(std::string_view name) {
    for (std::size_t i = 1; i < kEingebauteZahl; ++i) {
        const TEingebautZeile& z = kEingebaute[i];
        // The empty() test keeps a row without a second name from matching through its empty
        // zweitname. The first matching row in table order wins.
        if (z.name == name || (!z.zweitname.empty() && z.zweitname == name))
            return static_cast<TEingebaut>(i);
    }
    // Also the result for an unknown word; callers test against keine, whose row is row 0.
    return TEingebaut::keine;
}

}  // namespace termtext
