/*
 * Runs the ASCII plot mode of the command line: the loader and the given term lines go into a
 * fresh lesson's term list, the range from --bereich replaces the document's, and the text plot
 * goes to the output stream.
 */
#include "dokument/asciimodus.h"
#include <algorithm>
#include "dokument/lektion.h"

#include <cmath>
#include <iostream>

#include "arith/texte.h"
#include "dokument/asciiplot.h"
#include "dokument/termmodell.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {}  // namespace

std::string AsciiAufruf() {
    return "Aufruf: tafelgrafix --ascii [--bereich XMIN XMAX YMIN YMAX] [--datei DOK [--abschnitt N]] "
           "[TERMZEILE ...]\n"
           "  Schreibt den ASCII-Plot der Termzeilen 1 und 2 (wie \"Kopieren als ASCII-Plot\").\n";
}

int AsciiAusgeben(const TAsciiAuftrag& auftrag, TTerme& dok, TFkt& fkt, std::ostream& aus,
                  std::ostream& err) {
    TLektion lektion(dok, fkt, false);
    TTermModell& terme = lektion.Modell.Terme;
    if (!TermzeilenEinsetzen(terme, auftrag.laden, auftrag.erste, auftrag.zeilen, err)) return 1;
    // The range is set after the term lines are placed and just before plotting.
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

int AsciiModus(TAsciiAuftrag auftrag, std::ostream& aus, std::ostream& err) {
    // The loader is built from the document options on the program's own document and engine,
    // reports to stderr, and is passed on to TermzeilenEinsetzen together with the term lines.
    auftrag.laden = TermlistenLader(auftrag.dokument, Terme(), Fkt(), stderr);
    return AsciiAusgeben(auftrag, Terme(), Fkt(), aus, err);
}
