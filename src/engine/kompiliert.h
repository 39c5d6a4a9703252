#pragma once
// A term text read once: the evaluator's split decisions depend on the text alone, so they are
// taken once and kept as a tree of nodes. TFkt evaluates the tree with exactly the arithmetic,
// side effects and errors of the text evaluator, without scanning text per sample. What the
// tree does not cover (conditions, integral, pr, mod) is evaluated from its text.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "arith/bruch.h"

struct TKnoten {
    enum Art : uint8_t {
        text,           // evaluated from its text by the text evaluator (too deep to keep)
        ausnahme,       // fails like an exception of class nr (empty text, 2e-x, undef, 1E9999)
        fehler,         // sets error nr without detail (kRechenzeichenFehlt after a call,
                        // kKlammerfehler and kUnvollstaendig in a base)
        klammerfehler,  // kKlammerfehler with the text from the first "(" as detail
        zahl,           // the value wert
        summe,          // a+b+c: operands added from the right
        differenz,      // a-b-c from the left
        produkt,        // a*b*c from the left
        quotient,       // a/b/c from the left, each denominator recorded
        paar,           // implicit product: 2x, (x+1)(x-1)
        hoch,           // c*b^e after Zerlegung; a is 0 when the coefficient is the text "1"
        negativ,        // -a
        weiter,         // +a and (a): the inner term on the next level
        eingebaut,      // a built-in of one argument, evaluated from its row (engine/eingebaut.h)
        benutzer,       // a user function
        wenn,           // if/iff: condition text, then-branch a, else-branch b
        horner,         // p(s;c0;c1;...): s is a, coefficients from koeff
        mehrere,        // mod, integral, pr: from the text of their arguments
        wort,           // the variable, a constant, a parameter
    };
    enum Wortart : uint8_t { parameter, konstante, zeit, minuten, undefiniert };

    Art art = text;
    uint8_t nr = 0;           // error number, built-in number or Wortart
    bool nennerMitX = false;  // quotient operands and tan/cot arguments: the text contains x
    uint32_t anfang = 0;      // the node's text in TKompiliert::Text()
    uint32_t laenge = 0;
    uint32_t a = 0, b = 0, c = 0;           // children; summe ... quotient: the range [a, b) of the list
    uint32_t zusatz = 0, zusatzLaenge = 0;  // call name, condition text or error detail
    // Numbers, and arithmetic on numbers only: wert is the node's value, whatever the variable
    // (the float fast path uses it; the exact path still walks the node).
    bool konstant = false;
    uint32_t hoehe = 0;  // levels below a constant node
    TBruch wert;
};

class TKompiliert {
public:
    explicit TKompiliert(std::string_view text);

    const std::string& Text() const { return text_; }
    std::string_view Teil(uint32_t anfang, uint32_t laenge) const {
        return std::string_view(text_).substr(anfang, laenge);
    }
    const TKnoten& Knoten(uint32_t i) const { return knoten_[i]; }
    uint32_t Liste(uint32_t i) const { return liste_[i]; }
    const TBruch& Koeffizient(uint32_t i) const { return koeff_[i]; }
    std::size_t Knotenzahl() const { return knoten_.size(); }

private:
    uint32_t Lies(std::string_view teil, int tiefe);
    uint32_t Neu(TKnoten::Art art, std::string_view teil);
    uint32_t Offset(std::string_view teil) const;
    void Falte(uint32_t k);
    void Aufruf(uint32_t k, std::string_view teil, std::size_t auf, std::size_t zu, int einbau, int tiefe);

    std::string text_;
    std::vector<TKnoten> knoten_;
    std::vector<uint32_t> liste_;
    std::vector<TBruch> koeff_;
};

// Small cache of compiled texts for the entry points: a graph evaluates one text at every pixel
// column, a family the same text for every member, an integral its integrand at every point.
class TKompiliertCache {
public:
    // The compiled text, from the cache or compiled into it. The oldest entry makes room for a
    // new one; whoever evaluates an entry holds it, so any call may replace any entry.
    std::shared_ptr<const TKompiliert> Hole(std::string_view text);

private:
    static constexpr std::size_t kPlaetze = 16;
    std::vector<std::shared_ptr<const TKompiliert>> plaetze_;
    std::size_t naechster_ = 0;
    std::size_t zuletzt_ = 0;
};
