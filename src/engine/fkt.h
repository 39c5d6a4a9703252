#pragma once
// The term engine: evaluation of term texts with exact fractions, user functions and
// parameters, conditions, simplification into polynomial form, derivatives and numerics.
//
// The class is split by concern over several files:
//   auswerten.cpp    evaluation (Rechne, Auswerten, Zerlegung, horner, error table)
//   funktionen.cpp   construction, user functions, krypto, parameters
//   bedingung.cpp    if / iff, Bedingung, bol, interruption
//   vereinfachen.cpp simplification (Vereinfachen, DVereinfachen, ZuDterm, Dterm operations)
//   ableiten.cpp     derivatives (Ableitungsterm, DAbleitungsterm, Ableiten)
//   numerik.cpp      integrals, zeros, Taylor, tangents, power series

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "arith/bruch.h"
#include "arith/poly.h"
#include "arith/texte.h"
#include "engine/fehler.h"
#include "engine/kompiliert.h"
#include "engine/merkliste.h"
#include "engine/reihenprogramm.h"

struct TVariable {
    std::string name;
    TBruch wert;
    std::string term;
};

struct TFunktion {
    std::string name;
    std::string term;
    TVariable variablen;
};

struct TParameter {
    std::string name;
    TBruch min;
    TBruch wert;
    TBruch max;
    TBruch schritt;
};

struct TParameterBlock {
    std::vector<TParameter> p;
    std::bitset<256> benutzt;
    int32_t aktuell = 0;
    int32_t timer = 0;
    TBruch zwischen;
};

// Messages indexed by TFehler (the value of TFkt::Fehler); the text shown is
// Fehlertexte[Fehler] + Fehlerstring.
extern const std::array<const char*, kFehlerzahl> Fehlertexte;

// Error number for a term nested or recursing too deeply for the evaluator's stack guard.
inline constexpr TFehler FehlerZuTief = kAllgemein;

class TFkt {
public:
    TFkt();  // Create: the ten default functions f0 ... f9

    int32_t Fehler = kFehlerfrei;
    std::string Fehlerstring;
    bool istx = false;
    bool istTrigon = false;
    bool istdeg = false;
    bool istpi = false;
    std::vector<TFunktion> Funktionen;
    int32_t Funktionenaufrufe = 0;
    // Characters scanned by the evaluator since the last entry point started (each level counts
    // its text once): what a term costs to evaluate, linear in its length for flat terms.
    uint64_t Arbeit = 0;
    TParameterBlock Parameter;
    std::vector<std::string> nenner;

    // The running variable handed to Auswerten by Rechne and bol, and the simplifier's main place.
    TVariable StandardVariable;
    TVariable Blindvariable;

    // Asked at every condition and every few hundred steps of the long loops (integrals, zero
    // searches, Taylor's derivatives, the fits): true when the user wants a running evaluation
    // stopped (Escape or "Abbrechen"). The user interface sets it; tests drive it directly.
    std::function<bool()> Unterbrechung;
    bool Unterbrochen() const { return Unterbrechung && Unterbrechung(); }

    // --- evaluation ---
    // A term text is evaluated in its compiled form (read once, kept in a small cache), a float
    // x by the float walk; the text evaluator below gives the same results, errors and side
    // effects and stays as the reference the tests compare against.
    bool Rechne(std::string_view Term, TBruch& Zahl, const TBruch& x, std::string_view Variable = "x");
    bool Rechne(std::string_view Term, Extended& Zahl, Extended x, std::string_view Variable = "x");
    bool RechneText(std::string_view Term, TBruch& Zahl, const TBruch& x, std::string_view Variable = "x");
    bool RechneText(std::string_view Term, Extended& Zahl, Extended x, std::string_view Variable = "x");
    bool Rechne(std::string_view Term, std::string& Ergebnis, const TBruch& x,
                std::string_view Variable = "x");
    bool Rechne(const Tdterm& dterm, TBruch& Zahl, const TBruch& x, std::string_view Variable = "x");
    bool Rechne(const Tdterm& dterm, Extended& Zahl, Extended x, std::string_view Variable = "x");
    // n samples of a stored form at once, as n float calls of Rechne in this order would give
    // them: Zahl[i] and gut[i] (1 defined, 0 undefined, 2 the call raised an exception). The
    // side effects are those of the n calls, the state afterwards that of the last one. A graph
    // pays the per-call work (state reset, cache lookup) once instead of at every pixel column.
    void RechneReihe(const Tdterm& dterm, const Extended* x, std::size_t n, Extended* Zahl, uint8_t* gut,
                     std::string_view Variable = "x");
    // A compiled text: the same results, errors and side effects as the text overloads.
    bool Rechne(const TKompiliert& code, TBruch& Zahl, const TBruch& x, std::string_view Variable = "x");
    bool Rechne(const TKompiliert& code, Extended& Zahl, Extended x, std::string_view Variable = "x");
    // The compiled form of a text, kept in a small cache of the instance (valid until the next
    // call of Kompiliert).
    const TKompiliert& Kompiliert(std::string_view text);
    // Splits the base of a power into coefficient and base proper. The views point into term
    // or at static texts ("1", "-1").
    void Zerlegung(std::string_view term, std::string_view& links, std::string_view& rechts);
    TBruch horner(std::string_view werte, const TVariable& x);

    // --- functions and parameters ---
    bool SetFunktion(std::string_view Zeile, bool geheim, int version);
    std::string getfunktion(int nummer) const;
    static std::string krypto(std::string_view text, int verschiebung);
    // The names of the functions every instance starts with (f0 ... f9).
    static const std::vector<std::string>& Standardnamen();
    int setparameter(std::string_view Name, const TBruch& wert);
    bool nextparameter(int schrittzehntel, int position);

    // --- conditions ---
    bool bol(std::string_view Term, std::string& ergebnis, const TBruch& x, std::string_view variable = "x");

    // --- simplification ---
    std::string Vereinfachen(std::string_view Term);
    Tdterm DVereinfachen(std::string_view Term, std::string_view Variable);
    Tdterm ZuDterm(std::string_view term, const TVariable& variable);

    // --- derivatives ---
    std::string Ableitungsterm(std::string_view Term);
    Tdterm DAbleitungsterm(const Tdterm& dTerm);
    Tdterm Ableiten(std::string_view term, const TVariable& variable);

    // --- numerics ---
    Extended Integral(std::string_view Term, Extended start, Extended stop, int genauigkeit);
    bool IntegralTi0(std::string_view Term, Extended a, Extended b, int i, Extended& erg);
    bool Nullstelle(std::string_view Term, std::string_view abl, Extended& Stelle);
    void Nullstellen(std::string_view Term, Extended xmin, Extended xmax, TWertearray& Nstellen);
    std::string Taylor(std::string_view Term, const TBruch& a, int grad);
    Tdterm tangente(const Tdterm& Term, const TBruch& stelle, bool normale);
    static Tdterm gerade(Extended steigung, Extended x, Extended y, bool senkrecht);
    TBruch Potenzreihe(std::string_view Term, const TBruch& x);

private:
    bool FistIFF = false;

    // ==== evaluator (auswerten.cpp, funktionen.cpp, bedingung.cpp) ====
    TBruch Auswerten(std::string_view term, const TVariable& variable);
    bool Bedingung(std::string_view text, const TVariable& variable);
    enum class TAbbruch : uint8_t { kein, zuTief, unterbrochen };
    // Counts the nesting of Auswerten and Bedingung; a term nested too deeply ends in an error
    // instead of overflowing the stack. laenge is the length of the text entered, so that long
    // texts cannot make deep recursion expensive either.
    class TTiefe {
    public:
        TTiefe(TFkt& f, std::size_t laenge);
        ~TTiefe() { --fkt.Tiefe; }
        TTiefe(const TTiefe&) = delete;
        TTiefe& operator=(const TTiefe&) = delete;

    private:
        TFkt& fkt;
    };
    int32_t Tiefe = 0;
    // Set when an evaluation is aborted (too deep, or stopped by the user). It stays set until the
    // outermost entry point returns, so the inner Rechne calls of integral and pr cannot swallow it.
    TAbbruch Abbruch = TAbbruch::kein;
    TBrueche HornerKoeffizienten;  // scratch of horner, reused so that p(...) allocates nothing

    // ==== compiled terms (kompiliertrechnen.cpp) ====
    // Error number of a failure that the text evaluator would raise as an exception; while set,
    // every node returns at once, as the exception would unwind.
    int32_t KFehler = kFehlerfrei;
    // The running variable of a compiled evaluation; the name is the caller's, which outlives it.
    struct TKVariable {
        std::string_view name;
        TBruch wert;
    };
    TKompiliertCache Stellencode;
    std::shared_ptr<const TKompiliert> Gehalten;  // the last text handed out by Kompiliert
    bool Textweg = false;                         // inside RechneText: texts by the text evaluator
    std::vector<std::shared_ptr<const TKompiliert>> Rumpfcode;  // user-function bodies by index
    // The function the last call found. Names are unique (SetFunktion replaces a definition of
    // the same name), so an entry that still bears the name is the one a search finds.
    std::size_t Zuletztgerufen = 0;
    // Number of the row of samples (RechneReihe) running, 0 outside one; Rumpfgeprueft[i] is the
    // row in which body i was last compared with its definition.
    uint64_t Reihe = 0, Reihenzaehler = 0;
    std::vector<uint64_t> Rumpfgeprueft;
    // Memos of the library functions the float walk calls most (pure: same argument, same bits).
    TMerkliste Merksin, Merkcos, Merkexp, Merkln;
    bool RechneStelle(const std::string& stelle, TBruch& Zahl, const TBruch& x, std::string_view Variable);
    bool RechneStelle(const std::string& stelle, Extended& Zahl, Extended x, std::string_view Variable);
    // The float fast path (x a float), with the exact walk where it gives up.
    bool RechneGleit(const TKompiliert& code, Extended& Zahl, Extended x, std::string_view Variable);
    // 0 while the fast walk runs; -1 when it gave up; an error number the exact walk would raise.
    int32_t KStatus = 0;
    Extended Aufgeben() {
        KStatus = -1;
        return 0;
    }
    Extended Scheitern(TFehler nr) {
        KStatus = nr;
        return 0;
    }
    Extended KSchnell(const TKompiliert& k, uint32_t i, const TKVariable& variable, const TBruch*& ex,
                      uint32_t ebene);
    Extended KSchnellSumme(const TKompiliert& k, const TKnoten& n, const TKVariable& variable,
                           const TBruch*& ex, uint32_t ebene);
    Extended KSchnellKette(const TKompiliert& k, const TKnoten& n, const TKVariable& variable,
                           const TBruch*& ex, uint32_t ebene);
    Extended KSchnellWort(const TKompiliert& k, const TKnoten& n, const TBruch*& ex);
    Extended KSchnellSonst(const TKompiliert& k, const TKnoten& n, const TKVariable& variable,
                           uint32_t ebene);
    Extended KSchnellHoch(const TKompiliert& k, const TKnoten& n, const TKVariable& variable, uint32_t ebene);
    Extended KSchnellEingebaut(const TKompiliert& k, const TKnoten& n, const TKVariable& variable,
                               uint32_t ebene);
    Extended KSchnellBenutzer(const TKompiliert& k, const TKnoten& n, const TKVariable& variable,
                              const TBruch*& ex, uint32_t ebene);
    TBruch KAuswerten(const TKompiliert& k, uint32_t i, const TKVariable& variable);
    TBruch KWort(const TKompiliert& k, const TKnoten& n, const TKVariable& variable);
    TBruch KSumme(const TKompiliert& k, const TKnoten& n, const TKVariable& variable);
    TBruch KKette(const TKompiliert& k, const TKnoten& n, const TKVariable& variable);
    TBruch KEinArgument(const TKompiliert& k, const TKnoten& n, const TBruch& arg);
    TBruch KBenutzer(const TKompiliert& k, const TKnoten& n, const TKVariable& variable);
    TBruch KHorner(const TKompiliert& k, const TKnoten& n, const TKVariable& variable);

    // ==== rows of float samples as flat programs (reihenprogramm.cpp) ====
    friend class TReihenbauer;
    TReihenprogramm Programm;  // the row's program, its buffers kept from row to row
    TReihenlauf Lauf;
    // Builds Programm for code over a float variable; false when the term needs the full walk
    // (conditions, text nodes, a recursive user function, a fault known before any sample).
    bool ProgrammBauen(const TKompiliert& code, std::string_view Variable);
    // Runs Programm over the m <= TReihenlauf::kBlock samples x: the value of sample j is
    // Lauf.reg[Programm.ergebnis][j] when Lauf.ende[j] is the number of instructions, and
    // Lauf.schlechtAb[j] > Lauf.ende[j]; else it ended with an error at that instruction, or it
    // needs the full walk (schlechtAb <= ende).
    void ProgrammVorbereiten();
    void ProgrammBlock(const Extended* x, std::size_t m);
    // The side effects that stay (istx, istTrigon, used parameters) of the instructions before stop.
    void ProgrammWirkungen(uint32_t stop);
    // The user functions' variables as the calls of sample j of the block leave them.
    void ProgrammAufrufe(std::size_t j);

    void Anfang(std::string_view Variable, const TBruch& x);  // inline, engine/zerteilung.h
    void AnfangGleit(std::string_view Variable, Extended x);  // the same for a float x
    void ZuTief();
    void AbbruchAusloesen(TAbbruch grund);
    void AbbruchWeitergeben();
    void AusnahmeZuFehler(bool wieBol);
    TBruch Aufruf(int nr, std::string_view name, std::string_view args, const TVariable& variable);
    TBruch Benutzerfunktion(std::string_view name, std::string_view args, const TVariable& variable);
    TBruch EinArgument(int nr, std::string_view args, const TBruch& arg);
    TBruch MehrereArgumente(int nr, std::string_view args, const TVariable& variable);
    TBruch Kette(char op, std::string_view term, std::size_t erste, std::size_t letzte,
                 const TVariable& variable);
    TBruch Summe(std::string_view term, std::size_t pos, const TVariable& variable);
    TBruch Hoch(std::string_view term, std::size_t w, const TVariable& variable);
    TBruch Produkt(std::string_view links, std::string_view rechts, const TVariable& variable);
    TBruch Negativ(std::string_view rest, const TVariable& variable);
    TBruch Wort(std::string_view wort, const TVariable& variable);
    TBruch Bedingt(bool iff, std::string_view args, const TVariable& variable);
    bool Vergleich(std::string_view text, std::size_t k, const TVariable& variable);
    Extended Winkelausgabe(Extended v);

    // ==== simplifier, differentiator, numerics (vereinfachen.cpp, ableiten.cpp, numerik.cpp) ====
    // Top-level operators of a term text, as the simplifier and the differentiator split it.
    // Positions are 0-based indices, npos when absent.
    struct TSymbScan {
        bool istZahl = false;  // the whole text reads as a number
        Extended zahl = 0;
        int stop = 1;  // the number reader's 1-based stop position (scanning starts there)
        std::size_t auf = std::string_view::npos, zu = std::string_view::npos;
        std::size_t plus = std::string_view::npos, minus = std::string_view::npos;
        std::size_t mal = std::string_view::npos, durch = std::string_view::npos;
        std::size_t hoch = std::string_view::npos;
        int tiefe = 0;
    };
    static TSymbScan SymbScan(std::string_view term);
    // Every top-level position of the operator op, in the order of the text. A chain a+b+c is
    // folded from the left instead of recursing once per operand.
    static std::vector<std::size_t> SymbTrennstellen(std::string_view term, int stop, char op);
    // Leading number of a term that did not read completely: 1 found (laenge chars, wert),
    // 0 none, -1 a prefix that is no number.
    static int SymbZahlVorne(std::string_view term, int stop, std::size_t& laenge, Extended& wert);
    // Maps an escaped exception to the simplifier's error numbers; false when one escaped.
    bool SymbGeschuetzt(const std::function<void()>& f, bool syntaxAlsLuecke);
    // The text with the argument text u in place of every word x (and of the x of 2x).
    static std::string SymbErsetzeX(std::string_view text, std::string_view u);
    // A condition with its bare terms written out as comparisons: t alone means x<(t).
    static std::string BedingungAusgeschrieben(std::string_view text);
    Tdterm SymbAufruf(std::string_view term, const TSymbScan& s, const TVariable& variable);
    Tdterm ZuDtermOperator(std::string_view term, const TSymbScan& s, const TVariable& variable);
    Tdterm ZuDtermRest(std::string_view term, const TSymbScan& s, const TVariable& variable);
    // The forms the symbolic form and its derivative read alike: unbalanced parentheses, a leading
    // sign, a leading number factor. `weiter` is the walk that goes on with the rest. True when
    // one of them applied and `ergebnis` holds the result.
    using TSymbWeg = Tdterm (TFkt::*)(std::string_view, const TVariable&);
    bool SymbVorne(std::string_view term, const TSymbScan& s, const TVariable& variable, TSymbWeg weiter,
                   Tdterm& ergebnis);
    Tdterm AbleitenOperator(std::string_view term, const TSymbScan& s, const TVariable& variable);
    Tdterm Produktregel(std::string_view u, std::string_view v, const TVariable& variable);
    Tdterm AbleitenRest(std::string_view term, const TSymbScan& s, const TVariable& variable);
    Tdterm AbleitenPotenz(std::string_view term, const TSymbScan& s, const TVariable& variable);
    Tdterm AbleitenLogarithmisch(std::string_view term, const std::string& c, const std::string& b,
                                 std::string_view e, const TVariable& variable);
    Tdterm AbleitenAufruf(std::string_view name, std::string_view u, const TVariable& variable);
    Tdterm AbleitenElementar(const char* vorne, const char* hinten, int verbindung, std::string_view u,
                             const TVariable& variable);
    Tdterm AbleitenWenn(std::string_view u, const TVariable& variable);
    Tdterm AbleitenPolynom(const TPoly& q, const TVariable& variable);
    Tdterm AbleitenReihe(std::string_view u, const TVariable& variable);
    Tdterm AbleitenBenutzer(std::size_t nummer, std::string_view u, const TVariable& variable);
    // Nesting of ZuDterm/Ableiten (one count for both) and of integral/pr inside evaluations.
    // Deeper nesting ends with an error instead of exhausting the stack.
    static constexpr int32_t kMaxSymbTiefe = 500;
    // Opens the work budget of an outermost symbolic entry point (nested ones share it).
    class TArbeitsrahmen {
    public:
        TArbeitsrahmen();
        ~TArbeitsrahmen();
        TArbeitsrahmen(const TArbeitsrahmen&) = delete;
        TArbeitsrahmen& operator=(const TArbeitsrahmen&) = delete;

    private:
        bool eigen;
    };
    static constexpr int32_t kMaxNumTiefe = 8;
    int32_t SymbTiefe = 0;
    int32_t NumTiefe = 0;
    // Integrand evaluations of the outermost integral with all integrals nested in it: nested
    // integrals multiply their point counts, so they share one budget.
    static constexpr int64_t kMaxIntegralAuswertungen = 4000000;
    int64_t IntegralAuswertungen = 0;
};

// Operations on derived terms (no instance state needed).
Tdterm DtermPlus(const Tdterm& A, const Tdterm& B);
Tdterm DtermMinus(const Tdterm& A, const Tdterm& B);
Tdterm DtermMal(const Tdterm& A, const Tdterm& B);
Tdterm DtermDurch(const Tdterm& A, const Tdterm& B);
Tdterm DtermHoch(const Tdterm& A, const Tdterm& B);
Tdterm DtermSkalar(const Tdterm& A, Extended f);

// Work of the symbolic side (simplifier and differentiator), counted in steps: characters
// scanned and printed, coefficient operations. One call of a symbolic entry point may spend at
// most kSymbArbeitGrenze steps; beyond that it stops with kAllgemein ("Polynom zu groß"), so that
// no text of a few thousand characters keeps the program busy. Outside an entry point nothing
// is counted.
inline constexpr int64_t kSymbArbeitGrenze = 3000000;
// Steps of a coefficient operation in relation to a character.
inline constexpr int64_t kSymbKoeffizientSchritte = 8;
void SymbArbeit(int64_t schritte);
// A command the user asks for and waits for (a Taylor polynomial of high degree, bounded by its
// own rule) may spend more: the entry points called while this lives get the budget grenze.
// `frage`, when given, is asked every few ten thousand steps: true ends the entry point as an
// overdrawn budget does (a single derivative of a Taylor polynomial may take seconds).
class TSymbArbeitGrenze {
public:
    explicit TSymbArbeitGrenze(int64_t grenze, const std::function<bool()>* frage = nullptr);
    ~TSymbArbeitGrenze();
    TSymbArbeitGrenze(const TSymbArbeitGrenze&) = delete;
    TSymbArbeitGrenze& operator=(const TSymbArbeitGrenze&) = delete;

private:
    int64_t alt;
    const std::function<bool()>* altFrage;
};
// Steps the last outermost symbolic entry point used.
int64_t SymbArbeitVerbraucht();

// The program's one engine instance.
TFkt& Fkt();
