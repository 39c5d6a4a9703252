#pragma once
// The algebra console: runs one input line as the "=" button does and keeps the output lines.
// Plain C++ on the term engine; the window only shows Listalgebra and forwards its buttons here.
// What needs the graph or the point list (cross, points, regression, zero search) is reached
// through TKonsolenAnbindung; an unset entry makes the command fall through to the plain
// evaluation of the line.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "arith/bruch.h"
#include "arith/texte.h"
#include "engine/fkt.h"

// The visible range of the graph (document fields A.xMin ... A.yMax).
struct TAusschnitt {
    Extended xMin = -7;
    Extended xMax = 7;
    Extended yMin = -5;
    Extended yMax = 5;
};

// Commands that act on the graph, the point list or the regression. Each returns the command's
// result text: empty when it did nothing (the line is then evaluated as a term), "@" when it
// wrote its own lines, anything else is written to the output.
struct TKonsolenAnbindung {
    std::function<std::string(const TBefehl&)> Gehezu;
    std::function<std::string(const TBefehl&)> Punkt;
    std::function<std::string(const TBefehl&)> Reg;
    std::function<std::string(const TBefehl&)> SucheNullstelle;
    // The current visible range; unset: the console's own field Bereich.
    std::function<TAusschnitt()> Ausschnitt;
};

// One entry of the "Befehle" menu: caption and the text put into the input line.
struct TKonsolenVorlage {
    const char* Beschriftung;
    const char* Text;
};
extern const std::array<TKonsolenVorlage, 13> KonsolenVorlagen;

// What a run of the input line did, so the window knows where the focus goes.
enum class TKonsolenLauf {
    Leer,         // empty line, nothing done
    Platzhalter,  // a placeholder is selected in the input line (Auswahl...), nothing run
    Fertig,       // the command wrote its own lines (done marker)
    Ausgabe       // the result was written; the output list takes the focus
};

class TAlgebraKonsole {
public:
    explicit TAlgebraKonsole(TFkt& fkt);

    // The output list, one entry per line.
    std::vector<std::string> Listalgebra{""};
    // The input line; it keeps its text after a run.
    std::string Eingabe;
    // Selection in the input line in characters (code points), set when a placeholder is found.
    std::size_t AuswahlStart = 0;
    std::size_t AuswahlLaenge = 0;
    // The term cursor of Up and Down in the input line (a term row).
    int TermCursor = 1;
    // The panel's "X=" value, at which plain terms are evaluated.
    TBruch XWert = BruchEins;
    // The visible range, used unless Anbindung.Ausschnitt is set.
    TAusschnitt Bereich;
    TKonsolenAnbindung Anbindung;
    // Told about every appended line and about every clearing of the output (window, command line).
    std::function<void(const std::string&)> ZeileAngefuegt;
    std::function<void()> AusgabeGeleert;

    // The "=" button: runs the input line.
    TKonsolenLauf Ausfuehren();
    // Puts the text into the input line and runs it.
    TKonsolenLauf Ausfuehren(std::string_view zeile);
    // Whether the line's command acts on the window (cross, point list, output list): those run
    // on the window thread; every other line may take long and may run on a worker.
    static bool AmFenster(std::string_view zeile);
    // The "?" button: help for the command in the input line, or for the given text.
    void Hilfe();
    void Hilfe(std::string_view text);
    // A "Befehle" menu entry: its template goes into the input line, then the line runs. Any
    // other tag runs the current input line unchanged.
    TKonsolenLauf VorlageWaehlen(int tag);

    // Output list operations.
    void Anfuegen(const std::string& zeile);
    void Loeschen();

private:
    TFkt& Fkt;

    TAusschnitt AktuellerBereich() const;
    std::string FehlerText() const;
    bool PlatzhalterWaehlen();
    std::string Befehl(const TBefehl& b);

    std::string Ableitung(const TBefehl& b);
    std::string Definitionsluecken(const TBefehl& b);
    std::string NullstellenBefehl(const TBefehl& b);
    std::string Schnittpunkt(const TBefehl& b);
    std::string TangenteOderNormale(const TBefehl& b, bool normale);
    std::string Kruemmung(const TBefehl& b);
    std::string TaylorBefehl(const TBefehl& b);
    std::string Geheim();
    std::string Ascii();
    // Zeros of term inside the visible x range, added to liste.
    void NullstellenImBereich(const std::string& term, TWertearray& liste);
};

// Lower-cases every letter of a UTF-8 text, umlauts and other accented letters included;
// bytes that are not valid UTF-8 stay as they are.
std::string Kleinschreibung(std::string_view text);

// Replaces every byte that does not belong to a valid UTF-8 sequence by U+FFFD.
std::string GueltigesUtf8(std::string_view text);

// The y ruler line of the "ascii" command for the range yMin ... yMax.
std::string YLineal(Extended yMin, Extended yMax);
