#pragma once
// Polynomials with exact coefficients over a place text, and their printing.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "arith/bruch.h"

// Binding levels, loosest first. A text of class k in a context that needs level c is
// bracketed when k < c.
enum TKlammer { klnie, KLplus, KLminus, KLmal, KLdurch, klfkt, KLhoch, KLvar, klimmer };

struct TPoly {
    std::string stelle;
    TBrueche a;  // constant first
    bool kurz = false;
    TKlammer klammer = KLvar;
    bool ista0 = false;
    bool ista1 = false;
};

enum class TArt { Funktion, Senkrechte, Polar, flaeche, leer };

struct Tdterm {
    TArt Art = TArt::Funktion;
    TPoly Poly;
};

void PolyKuerzen(TPoly& p);
TPoly PolyMonom(const std::string& s, const TBruch& c, int n);
TPoly PolyKopie(const TPoly& p);
bool TextZuPoly(std::string_view text, TPoly& p);
TPoly PolyPlus(const TPoly& p, const TPoly& q);
TPoly PolyMal(const TPoly& p, const TPoly& q);
TPoly PolyPotenz(const TPoly& p, int n);
TPoly PolySkalar(const TPoly& p, const TBruch& f);
std::string KoeffizientZuText(const TBruch& b, bool mitVorzeichen, bool schlicht, TKlammer& klasse);
std::string PolyZuText(const TPoly& p, TKlammer c);
// Sets ziel.Poly to c*text^n with bracket class k; ziel.Art and ziel.Poly.kurz keep their values.
void DtermMonom(Tdterm& ziel, const std::string& text, const TBruch& c, int n, TKlammer k);
Tdterm DtermMonom(const std::string& text, const TBruch& c, int n, TKlammer k);
std::string DtermZuText(const Tdterm& d, TKlammer c);

// Highest degree PolyPotenz builds; a larger power raises EMeineoverflow "Polynom zu groß".
inline constexpr std::size_t kMaxPolyGrad = 10000;

// The binding class a place text has by its top-level operators: KLplus or KLminus for a sum
// or difference (or a leading sign), KLmal, KLdurch, KLhoch for a product, quotient or power,
// klfkt for a call or an implicit product such as 2x, and klimmer (no constraint) for a name,
// a number or a text that is one bracket group. The printer never trusts a place's class
// above this one.
TKlammer TextKlasse(std::string_view s);

// Receives the message "kein Poly" when an empty polynomial is printed (the printer itself
// never writes to the console). An empty function switches the message off.
void PolyMeldungSetzen(std::function<void(const std::string&)> haken);

// Sends the message to `haken` while it lives, and gives it back to the previous receiver at
// the end (a headless mode prints it among its own lines).
class TPolyMeldungsziel {
public:
    explicit TPolyMeldungsziel(std::function<void(const std::string&)> haken);
    ~TPolyMeldungsziel();
    TPolyMeldungsziel(const TPolyMeldungsziel&) = delete;
    TPolyMeldungsziel& operator=(const TPolyMeldungsziel&) = delete;

private:
    std::function<void(const std::string&)> vorher;
};
