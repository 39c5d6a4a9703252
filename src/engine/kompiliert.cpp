// Reading a term text once into the tree of its split decisions.

#include "engine/kompiliert.h"

#include <algorithm>
#include <limits>

#include "arith/texte.h"
#include "engine/zerteilung.h"

using namespace termtext;

namespace {

// Where the evaluator would stop with its depth error, the tree stops too and leaves the rest to
// the text evaluator, which reports that error: reading costs no more than one evaluation of
// the text, and the compiled recursion never goes deeper than the text's would.
bool ZuTiefZumLesen(int tiefe, std::size_t laenge) {
    // Both bounds stop the descent: tiefe against MaxTiefe, and a part of laenge characters at
    // depth tiefe is charged (tiefe + 1) * laenge against MaxArbeit. At tiefe 3, a part of 100
    // characters counts as 400. The product is taken in 64 bits, so a long text cannot wrap it.
    return tiefe >= MaxTiefe || static_cast<uint64_t>(tiefe + 1) * laenge > MaxArbeit;
}

}  // namespace

// Lies is handed the stored text_ and not the argument, because Offset measures every part by its
// distance from text_.data(). The root is always node 0, so index 0 can never be a child and
// serves as the mark for "no node".
TKompiliert::TKompiliert(std::string_view text) : text_(text) {
    knoten_.reserve(8);
    Lies(text_, 0);
}

// teil must be a view into text_; the result is its start position there.
uint32_t TKompiliert::Offset(std::string_view teil) const {
    return static_cast<uint32_t>(teil.data() - text_.data());
}

uint32_t TKompiliert::Neu(TKnoten::Art art, std::string_view teil) {
    TKnoten k;
    k.art = art;
    // An empty view, like the one made for the sign -1 of a power, need not point into text_, so
    // it gets offset 0 instead of a pointer difference.
    k.anfang = teil.empty() ? 0 : Offset(teil);
    k.laenge = static_cast<uint32_t>(teil.size());
    knoten_.push_back(k);
    return static_cast<uint32_t>(knoten_.size() - 1);
}

// One node for teil, read as Auswerten reads it; returns its index.
uint32_t TKompiliert::Lies(std::string_view teil, int tiefe) {
    // An empty part, as after a trailing operator, becomes an incomplete-term exception node.
    if (teil.empty()) {
        const uint32_t k = Neu(TKnoten::ausnahme, teil);
        knoten_[k].nr = kUnvollstaendig;
        return k;
    }
    if (ZuTiefZumLesen(tiefe, teil.size())) return Neu(TKnoten::text, teil);
    // The node is appended before its operands are read, so a parent always has a lower index than
    // its children.
    const TZerteilung z = Zerteile(teil);
    const uint32_t k = Neu(TKnoten::text, teil);
    // setze indexes knoten_ afresh on each call because the recursive Lies calls in between can
    // reallocate the vector; a reference taken once would dangle.
    const auto setze = [&](TKnoten::Art art, uint8_t nr = 0) {
        knoten_[k].art = art;
        knoten_[k].nr = nr;
    };
    switch (z.art) {
        case TZerteilung::zahl: {
            const Extended w = z.wert;
            // Rejects infinities and NaN: NaN fails both comparisons and becomes kAllgemein, while
            // an infinite value becomes kZuGross.
            if (!(w <= std::numeric_limits<Extended>::max() && w >= -std::numeric_limits<Extended>::max())) {
                setze(TKnoten::ausnahme, std::isnan(w) ? kAllgemein : kZuGross);
            } else {
                setze(TKnoten::zahl);
                knoten_[k].wert = ZahlZuBruch(true, w);
                knoten_[k].konstant = true;
            }
            break;
        }
        case TZerteilung::plus: {
            // the operands of the right-nested sum, as TFkt::Summe walks them
            std::vector<uint32_t> teile{Lies(teil.substr(0, z.pos), tiefe + 1)};
            std::string_view rest = teil.substr(z.pos + 1);
            for (;;) {
                // Zerteile is not called on an empty rest. For "a+b+c" split at its first plus,
                // teile gets a, then b from rest "b+c", then c. An empty rest, as in "a+", ends in
                // an incomplete node.
                const TZerteilung r = rest.empty() ? TZerteilung{} : Zerteile(rest);
                if (rest.empty() || r.art != TZerteilung::plus) {
                    teile.push_back(Lies(rest, tiefe + 1));
                    break;
                }
                teile.push_back(Lies(rest.substr(0, r.pos), tiefe + 1));
                rest = rest.substr(r.pos + 1);
            }
            setze(TKnoten::summe);
            // Operands go to liste_ only after all are read, since their own Lies calls may append
            // to liste_; a and b then bound this node's half-open range liste_[a, b).
            knoten_[k].a = static_cast<uint32_t>(liste_.size());
            liste_.insert(liste_.end(), teile.begin(), teile.end());
            knoten_[k].b = static_cast<uint32_t>(liste_.size());
            break;
        }
        case TZerteilung::minus:
        case TZerteilung::mal:
        case TZerteilung::durch: {
            // the chain TFkt::Kette walks
            const char op = z.art == TZerteilung::minus ? '-' : z.art == TZerteilung::mal ? '*' : '/';
            std::vector<uint32_t> teile{Lies(teil.substr(0, z.erste), tiefe + 1)};
            for (std::size_t p = z.erste; p != npos;) {
                // z.erste and z.pos are the first and last split of the chain. For "a-b-c" with
                // splits at 1 and 3, the loop reads b between them, then c after 3, giving the
                // operands a, b, c.
                const std::size_t naechster = p == z.pos ? npos : NaechsterSplit(teil, p, op);
                const std::string_view rechts =
                    teil.substr(p + 1, naechster == npos ? npos : naechster - p - 1);
                const uint32_t r = Lies(rechts, tiefe + 1);
                // Marks a divisor whose text contains the character x anywhere, also inside a
                // longer word.
                if (op == '/') knoten_[r].nennerMitX = rechts.find('x') != npos;
                teile.push_back(r);
                p = naechster;
            }
            setze(op == '-' ? TKnoten::differenz : op == '*' ? TKnoten::produkt : TKnoten::quotient);
            knoten_[k].a = static_cast<uint32_t>(liste_.size());
            liste_.insert(liste_.end(), teile.begin(), teile.end());
            knoten_[k].b = static_cast<uint32_t>(liste_.size());
            break;
        }
        case TZerteilung::hoch: {
            std::string_view links, rechts;
            TFehler nr = kFehlerfrei;
            try {
                // ZerlegungText splits the text left of the caret into a factor links and the base
                // rechts, which Falte multiplies as links times the power.
                nr = ZerlegungText(teil.substr(0, z.pos), links, rechts);
            } catch (const EMeinesyntax&) {
                setze(TKnoten::ausnahme, kUnvollstaendig);
                break;
            }
            if (nr != kFehlerfrei) {
                setze(TKnoten::fehler, static_cast<uint8_t>(nr));
                break;
            }
            // c stays 0, the root's index that no child can have, when links is "1"; Falte then
            // uses 1 as the factor.
            uint32_t c = 0;
            if (links == "-1") {
                // the bare sign of the base (possibly a static text): the number -1
                c = Neu(TKnoten::zahl, {});
                knoten_[c].laenge = 2;
                knoten_[c].wert = Bruch(-1, 1);
                knoten_[c].konstant = true;
            } else if (links != "1") {
                c = Lies(links, tiefe + 1);
            }
            const uint32_t b = Lies(rechts, tiefe + 1);
            const uint32_t e = Lies(teil.substr(z.pos + 1), tiefe + 1);
            setze(TKnoten::hoch);
            knoten_[k].a = c;
            knoten_[k].b = b;
            knoten_[k].c = e;
            break;
        }
        case TZerteilung::klammerfehler:
            setze(TKnoten::klammerfehler);
            // zusatz is the offset of the bracket in the whole text, and zusatzLaenge is the
            // number of characters from there to the end of this part.
            knoten_[k].zusatz = Offset(teil) + static_cast<uint32_t>(z.auf);
            knoten_[k].zusatzLaenge = static_cast<uint32_t>(teil.size() - z.auf);
            break;
        case TZerteilung::negativ: {
            const uint32_t a = Lies(teil.substr(1), tiefe + 1);
            setze(TKnoten::negativ);
            knoten_[k].a = a;
            break;
        }
        case TZerteilung::positiv: {
            const uint32_t a = Lies(teil.substr(1), tiefe + 1);
            setze(TKnoten::weiter);
            knoten_[k].a = a;
            break;
        }
        case TZerteilung::zahlFaktor: {
            const uint32_t a = Lies(teil.substr(0, z.pos), tiefe + 1);
            const uint32_t b = Lies(teil.substr(z.pos), tiefe + 1);
            setze(TKnoten::paar);
            knoten_[k].a = a;
            knoten_[k].b = b;
            break;
        }
        case TZerteilung::zahlUnlesbar:
            setze(TKnoten::ausnahme, kUnvollstaendig);
            break;
        case TZerteilung::klammer: {
            const uint32_t a = Lies(teil.substr(1, teil.size() - 2), tiefe + 1);
            setze(TKnoten::weiter);
            knoten_[k].a = a;
            break;
        }
        case TZerteilung::klammerProdukt: {
            const uint32_t a = Lies(teil.substr(1, z.pos - 1), tiefe + 1);
            const uint32_t b = Lies(teil.substr(z.pos + 1), tiefe + 1);
            setze(TKnoten::paar);
            knoten_[k].a = a;
            knoten_[k].b = b;
            break;
        }
        case TZerteilung::nachKlammer:
            setze(TKnoten::fehler, kRechenzeichenFehlt);
            break;
        case TZerteilung::aufruf:
            Aufruf(k, teil, z.auf, z.pos, static_cast<int>(z.eingebaut), tiefe);
            break;
        case TZerteilung::wort: {
            setze(TKnoten::wort, TKnoten::parameter);
            // Any word not matched below stays a parameter node. The constants carry their value
            // but are not marked konstant, so Falte does not fold them into a parent.
            if (teil == "°") {
                knoten_[k].nr = TKnoten::konstante;
                knoten_[k].wert = ZahlZuBruch(false, Pi / 180);
            } else if (teil == "pi") {
                knoten_[k].nr = TKnoten::konstante;
                knoten_[k].wert = ZahlZuBruch(false, Pi);
            } else if (teil == "inf") {
                knoten_[k].nr = TKnoten::konstante;
                knoten_[k].wert = ZahlZuBruch(false, 1E300L);
            } else if (teil == "time") {
                knoten_[k].nr = TKnoten::zeit;
            } else if (teil == "was?") {
                knoten_[k].nr = TKnoten::minuten;
            } else if (teil == "undef") {
                knoten_[k].nr = TKnoten::undefiniert;
            }
            break;
        }
    }
    // Folding after the children are built works bottom up: each child has already been folded, so
    // a constant subtree collapses in one pass.
    Falte(k);
    return k;
}

// Arithmetic on numbers gives the same value at every sample: it is computed here, with the
// operations and in the order of the evaluator. A fault leaves the node to the evaluator.
void TKompiliert::Falte(uint32_t k) {
    const TKnoten n = knoten_[k];
    const auto konst = [&](uint32_t i) { return knoten_[i].konstant; };
    const auto wert = [&](uint32_t i) { return knoten_[i].wert; };
    TBruch erg;
    try {
        switch (n.art) {
            case TKnoten::summe:
            case TKnoten::differenz:
            case TKnoten::produkt:
            case TKnoten::quotient: {
                for (uint32_t j = n.a; j < n.b; ++j) {
                    // A single operand that is not constant leaves the whole chain to the
                    // evaluator.
                    if (!konst(liste_[j])) return;
                }
                if (n.art == TKnoten::summe) {
                    // The sum is added from the right, as in a+(b+c): operands 1, 2, 3 give 2+3 =
                    // 5, then 1+5 = 6.
                    erg = wert(liste_[n.b - 1]);
                    for (uint32_t j = n.b - 1; j-- > n.a;) erg = Addiere(wert(liste_[j]), erg);
                    break;
                }
                // The other chains go from the left: differences add the negation, and quotients
                // multiply by the reciprocal, so 8/2/2 gives (8·½)·½ = 2.
                erg = wert(liste_[n.a]);
                for (uint32_t j = n.a + 1; j < n.b; ++j) {
                    const TBruch r = wert(liste_[j]);
                    if (n.art == TKnoten::differenz) {
                        erg = Addiere(erg, Skaliere(r, -1, 1));
                    } else if (n.art == TKnoten::produkt) {
                        erg = Multipliziere(erg, r);
                    } else {
                        erg = Multipliziere(erg, Kehrwert(r));
                    }
                }
                break;
            }
            case TKnoten::paar:
                if (!konst(n.a) || !konst(n.b)) return;
                erg = Multipliziere(wert(n.a), wert(n.b));
                break;
            case TKnoten::hoch:
                // n.a == 0 means no factor before the base, which then counts as 1.
                if ((n.a != 0 && !konst(n.a)) || !konst(n.b) || !konst(n.c)) return;
                erg = Multipliziere(n.a == 0 ? BruchEins : wert(n.a), Potenz(wert(n.b), wert(n.c)));
                break;
            case TKnoten::negativ:
                if (!konst(n.a)) return;
                erg = Skaliere(wert(n.a), -1, 1);
                break;
            case TKnoten::weiter:
                if (!konst(n.a)) return;
                erg = wert(n.a);
                break;
            default:
                return;
        }
    } catch (...) {
        return;
    }
    // hoehe is one more than the highest child. Every child here is constant, so its hoehe comes
    // either from an earlier fold or from the node as Neu made it.
    uint32_t hoehe = 0;
    const auto unter = [&](uint32_t i) { hoehe = std::max(hoehe, knoten_[i].hoehe + 1); };
    if (n.art == TKnoten::summe || n.art == TKnoten::differenz || n.art == TKnoten::produkt ||
        n.art == TKnoten::quotient) {
        for (uint32_t j = n.a; j < n.b; ++j) unter(liste_[j]);
    } else {
        if (n.a != 0) unter(n.a);
        if (n.art == TKnoten::paar || n.art == TKnoten::hoch) unter(n.b);
        if (n.art == TKnoten::hoch) unter(n.c);
    }
    knoten_[k].wert = erg;
    knoten_[k].konstant = true;
    knoten_[k].hoehe = hoehe;
}

void TKompiliert::Aufruf(uint32_t k, std::string_view teil, std::size_t auf, std::size_t zu, int einbau,
                         int tiefe) {
    // auf and zu are the positions of the opening and closing bracket in teil; name is the text
    // before the bracket and args the text between them.
    const std::string_view name = teil.substr(0, auf);
    const std::string_view args = teil.substr(auf + 1, zu - auf - 1);
    const auto nr = static_cast<TEingebaut>(einbau);
    knoten_[k].nr = static_cast<uint8_t>(einbau);
    // zusatz and zusatzLaenge locate the function name in the text; the wenn and p cases overwrite
    // them below.
    knoten_[k].zusatz = Offset(teil);
    knoten_[k].zusatzLaenge = static_cast<uint32_t>(name.size());
    switch (nr) {
        case TEingebaut::keine: {
            const uint32_t a = Lies(args, tiefe + 1);
            knoten_[k].art = TKnoten::benutzer;
            knoten_[k].a = a;
            return;
        }
        case TEingebaut::wenn:
        case TEingebaut::wennIff: {
            std::string_view rest = args;
            // Abspalten takes the piece before the next ';' out of its argument: args "x>0;1;2"
            // give the condition "x>0", dann "1" and sonst "2". The condition is not compiled;
            // zusatz and zusatzLaenge keep where it lies in the text.
            const std::string_view bedingung = Abspalten(rest, ';');
            std::string_view sonst = rest;
            const std::string_view dann = Abspalten(sonst, ';');
            const uint32_t a = Lies(dann, tiefe + 1);
            const uint32_t b = Lies(sonst, tiefe + 1);
            knoten_[k].art = TKnoten::wenn;
            knoten_[k].a = a;
            knoten_[k].b = b;
            knoten_[k].zusatz = bedingung.empty() ? 0 : Offset(bedingung);
            knoten_[k].zusatzLaenge = static_cast<uint32_t>(bedingung.size());
            return;
        }
        case TEingebaut::p: {
            std::string_view rest = args;
            // The first argument is the point; each further one is a coefficient read as a
            // fraction here. So "x;0;1;3;1" gives the point x and four coefficients in koeff_.
            const uint32_t a = Lies(Abspalten(rest, ';'), tiefe + 1);
            knoten_[k].art = TKnoten::horner;
            knoten_[k].a = a;
            knoten_[k].b = static_cast<uint32_t>(koeff_.size());
            // the coefficients are koeff_[b, zusatz); c is 0 when all of them read, otherwise
            // the 1-based position that fails, with its error in zusatzLaenge (kFehlerBeiGrad not a
            // number; kAllgemein or kZuGross for a fault the reader raises)
            int nrPos = 0;
            while (!rest.empty()) {
                const std::string_view item = Abspalten(rest, ';');
                ++nrPos;
                TBruch wert;
                int fehlerpos = 0;
                try {
                    if (!TextZuBruch(item, wert, fehlerpos)) {
                        knoten_[k].c = static_cast<uint32_t>(nrPos);
                        knoten_[k].zusatzLaenge = kFehlerBeiGrad;
                        break;
                    }
                } catch (const EGleitUeberlauf&) {
                    knoten_[k].c = static_cast<uint32_t>(nrPos);
                    knoten_[k].zusatzLaenge = kZuGross;
                    break;
                } catch (...) {
                    knoten_[k].c = static_cast<uint32_t>(nrPos);
                    knoten_[k].zusatzLaenge = kAllgemein;
                    break;
                }
                // The loop ends at the first failing item, and coefficients read before it remain
                // in koeff_.
                koeff_.push_back(wert);
            }
            // zusatz now marks the end of this node's coefficients, replacing the name offset.
            knoten_[k].zusatz = static_cast<uint32_t>(koeff_.size());
            return;
        }
        case TEingebaut::mod:
        case TEingebaut::integral:
        case TEingebaut::potenzreihe:
            // These built-ins get no compiled argument nodes.
            knoten_[k].art = TKnoten::mehrere;
            return;
        default: {
            const uint32_t a = Lies(args, tiefe + 1);
            knoten_[k].art = TKnoten::eingebaut;
            knoten_[k].a = a;
            // The x test is made only for built-ins that have a denominator check, as for the
            // divisors of a quotient.
            if (Eingebaut(nr).nenner != nullptr) knoten_[k].nennerMitX = args.find('x') != npos;
            return;
        }
    }
}

std::shared_ptr<const TKompiliert> TKompiliertCache::Hole(std::string_view text) {
    // The slot hit last is tried first; zuletzt_ is out of range while the cache is empty, which
    // skips this test.
    if (zuletzt_ < plaetze_.size() && GleicherText(plaetze_[zuletzt_]->Text(), text))
        return plaetze_[zuletzt_];
    for (std::size_t i = 0; i < plaetze_.size(); ++i) {
        if (plaetze_[i]->Text() == text) {
            zuletzt_ = i;
            return plaetze_[i];
        }
    }
    // Not found, so the text is compiled once. Until kPlaetze entries exist they are appended;
    // after that naechster_ cycles 0, 1, …, replacing slots in the order they were first filled,
    // since hits never move an entry. A replaced compilation lives on for callers that still hold
    // its shared_ptr.
    auto neu = std::make_shared<const TKompiliert>(text);
    if (plaetze_.size() < kPlaetze) {
        plaetze_.push_back(neu);
        zuletzt_ = plaetze_.size() - 1;
    } else {
        zuletzt_ = naechster_;
        plaetze_[naechster_] = neu;
        naechster_ = (naechster_ + 1) % kPlaetze;
    }
    return neu;
}
