/*
 * Reads commands line by line from a stream and applies them to a TMatrixGitter built on its own
 * TFkt, writing messages, errors, clipboard text and cell contents to an output stream. The grid's
 * Meldung callback is pointed at the output before any command runs, and a TPolyMeldungsziel made
 * from that callback lives until the function returns. The first word of each line picks the
 * command. Selection commands go through a table of actions; each sets Auswahl first and then
 * calls the grid. A command that completes ends with a flush of the output.
 */
#include "matrixalg/matrixmodus.h"

#include <cstring>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "arith/poly.h"
#include "engine/fkt.h"
#include "matrixalg/matrixgitter.h"

namespace {

// Splits off the first blank-separated word; rest keeps what follows, without leading blanks.
std::string Wort(std::string& rest) {
    // Leading blanks are skipped. A line of only blanks yields an empty word and empties rest,
    // which the loop treats as a line to skip.
    std::size_t anfang = rest.find_first_not_of(' ');
    if (anfang == std::string::npos) {
        rest.clear();
        return std::string();
    }
    std::size_t ende = rest.find(' ', anfang);
    std::string wort = rest.substr(anfang, ende == std::string::npos ? std::string::npos : ende - anfang);
    rest = ende == std::string::npos ? std::string() : rest.substr(ende + 1);
    // Only leading blanks of rest are removed, so blanks inside and at the end survive. After the
    // command word, "A1  x y" gives the word "A1" and the rest "x y".
    const std::size_t weiter = rest.find_first_not_of(' ');
    rest = weiter == std::string::npos ? std::string() : rest.substr(weiter);
    return wort;
}

// Output is one line per message or row: line breaks inside a text become blanks.
std::string Einzeilig(std::string text) {
    // CR and LF are each replaced, so a CR LF pair becomes two blanks.
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

// The clipboard text with one row per output line (CR LF becomes a line end of the output).
std::string Ablagetext(const std::string& text) {
    std::string erg;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR followed directly by LF is dropped so that the LF alone ends the line, and a lone
        // CR becomes LF. For example, "1\t2\r\n3\r4" becomes "1\t2\n3\n4\n".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        erg += text[i] == '\r' ? '\n' : text[i];
    }
    // Empty text yields a single "\n", which is one empty output line.
    if (erg.empty() || erg.back() != '\n') erg += '\n';
    return erg;
}

// Strips one trailing CR so that input with CR LF line ends gives the same commands and block
// lines as LF input; otherwise the CR would stay in the last word or cell text.
void ZeilenendeWeg(std::string& zeile) {
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
}

}  // namespace

// The command words listed here must match the branches and the aktionen table in MatrixModus,
// which never read this text.
const char* MatrixModusHilfe() {
    return "Aufruf: tafelgrafix --matrix\n"
           "Liest Befehle für den Matrixrechner (50 Zeilen, Spalten A bis Z) von der Standardeingabe,\n"
           "einen je Zeile:\n"
           "  zelle A1 TEXT        setzt eine Zelle (ohne TEXT wird sie geleert)\n"
           "  einfuegen A1         fügt die folgenden Zeilen (Zellen durch TAB getrennt) bis zu einer\n"
           "                       leeren Zeile ein\n"
           "  berechne|dreieck|diagonal|einheit|det|mal|trans|kreuz|skalar|differenzen|polynom|\n"
           "  loeschen|ausschneiden AUSWAHL\n"
           "                       wendet eine Aktion auf die Auswahl an (A1:C3 oder eine Zelle)\n"
           "  kopieren AUSWAHL     gibt den Text aus, den die Zwischenablage bekäme\n"
           "  sofort an|aus        schaltet \"Sofort ausgeben\"\n"
           "  enter A1             drückt die Eingabetaste in einer Zelle\n"
           "  zeige AUSWAHL        gibt die Zellen aus, durch TAB getrennt, eine Zeile je Gitterzeile\n"
           "Ein Meldungsfenster erscheint als \"Meldung: TEXT\", ein falscher Befehl als \"Fehler: ...\".\n";
}

int MatrixModus(std::istream& ein, std::ostream& aus) {
    // The functions object is declared before the grid, which holds only a reference to it, so it
    // is destroyed after the grid.
    auto fkt = std::make_unique<TFkt>();
    TMatrixGitter gitter(*fkt);
    gitter.Meldung = [&aus](const std::string& text) { aus << "Meldung: " << Einzeilig(text) << '\n'; };
    const TPolyMeldungsziel polyMeldung(gitter.Meldung);

    // Actions on a selection, by the word that names them.
    const std::map<std::string, std::function<void()>> aktionen = {
        {"berechne", [&] { gitter.Accalc(); }},
        {"dreieck", [&] { gitter.Acdreieck(); }},
        {"diagonal", [&] { gitter.Acdiag(); }},
        {"einheit", [&] { gitter.Aceinheits(); }},
        {"det", [&] { gitter.Acdet(); }},
        {"mal", [&] { gitter.Acmal(); }},
        {"trans", [&] { gitter.Actrans(); }},
        {"kreuz", [&] { gitter.AcKreuz(); }},
        {"skalar", [&] { gitter.AcSkalar(); }},
        {"differenzen", [&] { gitter.AcDifschema(); }},
        {"polynom", [&] { gitter.Acpoly(); }},
        {"loeschen", [&] { gitter.EditDelete(); }},
        {"ausschneiden", [&] { aus << Ablagetext(gitter.EditCut()); }},
        {"kopieren", [&] { aus << Ablagetext(gitter.EditCopy()); }},
    };
    auto fehler = [&aus](const std::string& text) { aus << "Fehler: " << text << '\n'; };
    // Shared check for commands that need a selection. An empty rest and an unreadable one get
    // different messages, and r is only valid when true is returned.
    auto auswahlLesen = [&](const std::string& befehl, const std::string& text, TGridRect& r) {
        if (text.empty()) {
            fehler(befehl + " braucht eine Auswahl wie A1:C3");
            return false;
        }
        if (!TMatrixGitter::LeseAuswahl(text, r)) {
            fehler("\"" + text + "\" ist keine Auswahl im Gitter A1:Z50");
            return false;
        }
        return true;
    };

    std::string zeile;
    // Runs until the input ends. A malformed command is reported and skipped with continue, so one
    // bad line does not stop the following ones.
    while (std::getline(ein, zeile)) {
        ZeilenendeWeg(zeile);
        std::string rest = zeile;
        const std::string befehl = Wort(rest);
        if (befehl.empty()) continue;

        if (befehl == "zelle") {
            const std::string name = Wort(rest);
            int spalte, nr;
            if (!TMatrixGitter::LeseZellname(name, spalte, nr)) {
                fehler("\"" + name + "\" ist keine Zelle im Gitter A1:Z50");
                continue;
            }
            // The rest of the line, inner blanks included, is the cell text. An empty rest passes
            // an empty text, which the help describes as clearing the cell.
            gitter.SetzeZelle(spalte, nr, rest);
        } else if (befehl == "einfuegen") {
            // The block is read in any case, so that its lines are never taken for commands.
            std::string text;
            std::string blockzeile;
            while (std::getline(ein, blockzeile)) {
                ZeilenendeWeg(blockzeile);
                // An empty line ends the block and is consumed. A line holding only blanks is not
                // empty, so it is kept as block data.
                if (blockzeile.empty()) break;
                text += blockzeile + '\n';
            }
            TGridRect r;
            // A bad target is reported only after the block was consumed, so the block's lines are
            // dropped rather than run as commands.
            if (!auswahlLesen(befehl, rest, r)) continue;
            gitter.Auswahl = r;
            gitter.EditPaste(text);
        } else if (befehl == "sofort") {
            // rest must be exactly "an" or "aus". Trailing blanks or other spellings fall through
            // to the error.
            if (rest == "an")
                gitter.SofortAusgeben = true;
            else if (rest == "aus")
                gitter.SofortAusgeben = false;
            else
                fehler("sofort an oder sofort aus");
        } else if (befehl == "enter") {
            int spalte, nr;
            // Unlike zelle, the whole rest is passed as the cell name.
            if (!TMatrixGitter::LeseZellname(rest, spalte, nr)) {
                fehler("\"" + rest + "\" ist keine Zelle im Gitter A1:Z50");
                continue;
            }
            // Auswahl becomes the single cell before Enter, so a held result is written from
            // there. The cursor cell that Enter returns is not used in this mode.
            gitter.Auswahl = TGridRect{spalte, nr, spalte, nr};
            gitter.Enter(spalte, nr);
        } else if (befehl == "zeige") {
            TGridRect r;
            if (!auswahlLesen(befehl, rest, r)) continue;
            // Rows run top to bottom and columns left to right, with a TAB only between cells, so
            // a one-cell selection prints the bare text.
            for (int z = r.Top; z <= r.Bottom; ++z) {
                std::string ausgabe;
                for (int s = r.Left; s <= r.Right; ++s) {
                    if (s > r.Left) ausgabe += '\t';
                    ausgabe += gitter.Zelle(s, z);
                }
                aus << Einzeilig(ausgabe) << '\n';
            }
        } else if (auto a = aktionen.find(befehl); a != aktionen.end()) {
            TGridRect r;
            if (!auswahlLesen(befehl, rest, r)) continue;
            gitter.Auswahl = r;
            a->second();
        } else {
            fehler("unbekannter Befehl \"" + befehl + "\"");
        }
        aus.flush();
    }
    return 0;
}
