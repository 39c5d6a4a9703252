/*
 * Runs the command-line ASCII mode: it reads the arguments after the first two, builds a
 * TAsciiAuftrag, loads the term lines and writes the ASCII plot to standard output.
 * AsciiArgumenteLesen handles "--bereich" itself and passes every other argument to
 * TermzeilenArgument, which fills the document, the term lines and the nurTerme flag. AsciiModus
 * shows the help first, then parses, then sets the loader from the parsed document, and only then
 * prints. The exit code is 0 on success, 1 when the term lines cannot be inserted and 2 for bad
 * arguments.
 */
#include <algorithm>
#include "mainwindow/asciimodus.h"

#include <cmath>
#include <iostream>

#include "arith/texte.h"
#include "engine/fkt.h"
#include "mainwindow/asciiplot.h"
#include "panel/termmodell.h"
#include "view/terme.h"

namespace {

// The text is normalised before it is converted, and a value that converts but is infinite or NaN
// is refused as well.
bool ZahlLesen(const std::string& text, Extended& wert) {
    return TextZuZahl(NormiereZahltext(text), wert) && std::isfinite(wert);
}

}  // namespace

std::string AsciiAufruf() {
    return "Aufruf: tafelgrafix --ascii [--bereich XMIN XMAX YMIN YMAX] [--datei DOK [--abschnitt N]] [TERMZEILE ...]\n"
           "  Schreibt den ASCII-Plot der Termzeilen 1 und 2 (wie \"Kopieren als ASCII-Plot\").\n";
}

bool AsciiArgumenteLesen(int argc, char** argv, TAsciiAuftrag& auftrag, std::string& fehler) {
    bool nurTerme = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!nurTerme && arg == "--bereich") {
            // Fewer than four arguments follow the option, so reading them would run past argv.
            if (i + 4 >= argc) {
                fehler = "--bereich braucht XMIN XMAX YMIN YMAX";
                return false;
            }
            for (int k = 0; k < 4; ++k)
                if (!ZahlLesen(argv[++i], auftrag.bereich[k])) {
                    fehler = std::string("ungültige Zahl im Bereich: ") + argv[i];
                    return false;
                }
            // Equal bounds are refused too, so each axis keeps a width greater than zero.
            if (!(auftrag.bereich[1] > auftrag.bereich[0]) || !(auftrag.bereich[3] > auftrag.bereich[2])) {
                fehler = "im Bereich muss XMAX > XMIN und YMAX > YMIN sein";
                return false;
            }
            auftrag.mitBereich = true;
        } else if (!TermzeilenArgument(argc, argv, i, nurTerme, auftrag.dokument, auftrag.zeilen, fehler)) {
            return false;
        }
    }
    return true;
}

int AsciiAusgeben(const TAsciiAuftrag& auftrag, TTerme& dok, TFkt& fkt, std::ostream& aus,
                  std::ostream& err) {
    TTermModell terme(dok, fkt);
    if (!TermzeilenEinsetzen(terme, auftrag.laden, auftrag.erste, auftrag.zeilen, err)) return 1;
    // The range is set after the term lines are inserted, so it overrides any range the loaded
    // document brought.
    if (auftrag.mitBereich) {
        dok.A.xMin = auftrag.bereich[0];
        dok.A.xMax = auftrag.bereich[1];
        dok.A.yMin = auftrag.bereich[2];
        dok.A.yMax = auftrag.bereich[3];
    }
    aus << AsciiPlot(dok, fkt);
    aus.flush();
    return 0;
}

int AsciiModus(int argc, char** argv) {
    // Help is looked for only up to "--", so a "-h" after it is handed on like any other argument.
    for (int i = 2; i < argc && std::string(argv[i]) != "--"; ++i)
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::cout << AsciiAufruf();
            return 0;
        }
    TAsciiAuftrag auftrag;
    std::string fehler;
    if (!AsciiArgumenteLesen(argc, argv, auftrag, fehler)) {
        std::cerr << "tafelgrafix --ascii: " << fehler << "\n" << AsciiAufruf();
        return 2;
    }
    // The loader is set only now because it needs auftrag.dokument, which parsing has just filled.
    auftrag.laden = TermlistenLader(auftrag.dokument, Terme(), Fkt(), stderr);
    return AsciiAusgeben(auftrag, Terme(), Fkt(), std::cout, std::cerr);
}
