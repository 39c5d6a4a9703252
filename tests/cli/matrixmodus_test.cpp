// The "--matrix" mode: commands from a stream on the calculator's grid, as a teacher's script
// would run them.
#include <gtest/gtest.h>

#include "cli/lauf.h"

#include <sstream>
#include <string>
#include <vector>

#include "matrixalg/matrixmodus.h"

namespace {

using Lauf = Ergebnis;

// Puts "--matrix" in front of the options, so they follow the mode as on a real command line; the
// script goes to standard input and both output streams come back as strings.
Lauf Starte(const std::string& eingabe, std::vector<std::string> optionen = {}) {
    return Kommando("--matrix", std::move(optionen), eingabe);
}

// Every case is a script whose standard output must match exactly, with exit code 0. In the first
// case, "2/4" and "6 / 3" are computed to 1/2 and 2 and shown as one tab-separated row, "1/2\t2".
TEST(MatrixModus, JedeAktionDesFensters) {
    const struct {
        const char* eingabe;
        const char* ausgabe;
    } faelle[] = {
        {"zelle A1 2/4\nzelle B1 6 / 3\nberechne A1:B1\nzeige A1:B1\n", "1/2\t2\n"},
        {"einfuegen A1\n1\t2\n3\t4\n\ndet A1:B2\nzeige C1:C2\n", "Det(M)=\n-2\n"},
        {"einfuegen A1\n2\t4\t6\n1\t3\t4\n\ndreieck A1:C2\nzeige A1:C2\ndiagonal A1:C2\nzeige A1:C2\n",
         "2\t4\t6\n0\t1\t1\n1\t0\t1\n0\t1\t1\n"},
        {"einheit B2:D3\nzeige B2:D3\n", "1\t0\t0\n0\t1\t0\n"},
        {"einfuegen C1\n1\t2\n3\t4\n\neinfuegen A3\n1\t1\n0\t1\n\nmal A1:D4\nzeige C3:D4\n", "4\t6\n3\t4\n"},
        {"einfuegen A1\n1\t2\t3\n\ntrans A1:C1\nzeige A1:B3\n", "1\t\n2\t\n3\t\n"},
        {"einfuegen A1\n1\t0\n0\t1\n0\t0\n\nkreuz A1:B3\nzeige C1:C3\n", "0\n0\n1\n"},
        {"einfuegen A1\n1\t4\n2\t5\n3\t6\n\nskalar A1:B3\n", "Meldung: 32\n"},
        {"einfuegen A1\n1\t4\t9\t16\t25\n\ndifferenzen A1:E1\nzeige A2:E3\npolynom A1:A3\nzeige A4\n",
         "3\t5\t7\t9\t\n2\t2\t2\t\t\nx^2+2x+1\n"},
        {"einfuegen A1\n1\t2\n3\t4\n\nkopieren A1:B2\nkopieren B2\nausschneiden A1:A2\nzeige A1:B2\nloeschen "
         "B1\n"
         "zeige A1:B2\n",
         "1\t2\n3\t4\n4\n1\n3\n\t2\n\t4\n\t\n\t4\n"},
        // held output: nothing visible until Enter in another cell
        {"einfuegen A1\n2\t4\n1\t3\n\nsofort aus\ndreieck A1:B2\nzeige A1:B2\nenter D5\nzeige D5:E6\n",
         "2\t4\n1\t3\n2\t4\n0\t1\n"},
        // Enter as a line break inside a block, then typing goes on in the next row
        {"zelle B1 1\nzelle C1 2\nenter C1\nsofort an\nenter C1\n", ""},
    };
    for (const auto& f : faelle) {
        // Each case starts a new run, so the grid holds nothing from an earlier script.
        const Lauf l = Starte(f.eingabe);
        EXPECT_EQ(l.code, 0);
        // On a mismatch the script itself is printed, which names the failing case.
        EXPECT_EQ(l.aus, f.ausgabe) << f.eingabe;
    }
}

// Bad lines do not end the run: their messages go to standard output, and the exit code stays 0.
// The output of "zeige" on an empty cell is an empty line, which is the final "\n" in the last two
// cases.
TEST(MatrixModus, MeldungenUndFehlerzeilen) {
    const struct {
        const char* eingabe;
        const char* ausgabe;
    } faelle[] = {
        {"det A1:B2\n", "Meldung: Fehler in Zelle A1 Leer\n"},
        {"zelle A1 1\nzelle B1 2\ndet A1:B1\n", "Meldung: Matrix muss quadratisch sein\n"},
        {"einfuegen A1\n1\t2\n3\t4\n\nmal A1:B2\n", "Meldung: Bitte die nötige Form beachten\n"},
        {"einfuegen A1\n\t\t5\n\t7\t3\n1\t2\t3\n\nmal A1:C3\n",
         "Meldung: Spalten 1. Matrix = Zeilen 2. Matrix! Oben links muss ein Quadrat frei bleiben.\n"},
        {"einfuegen A1\n1\n2\n\nkreuz A1:A2\n", "Meldung: Vektoren müssen 3 Elemente haben\n"},
        {"einfuegen A1\n1\n2\n3\n\nkreuz A1:A3\nskalar A1:A3\n",
         "Meldung: Bitte die nötige Form beachten\nMeldung: Bitte die nötige Form beachten\n"},
        {"quadrat A1\nzelle A1 7\n", "Fehler: unbekannter Befehl \"quadrat\"\n"},
        {"zelle AA1 3\ndet A1:Z51\ndet\nenter B\nsofort vielleicht\nzeige A1\n",
         "Fehler: \"AA1\" ist keine Zelle im Gitter A1:Z50\n"
         "Fehler: \"A1:Z51\" ist keine Auswahl im Gitter A1:Z50\n"
         "Fehler: det braucht eine Auswahl wie A1:C3\n"
         "Fehler: \"B\" ist keine Zelle im Gitter A1:Z50\n"
         "Fehler: sofort an oder sofort aus\n"
         "\n"},
        // the block after "einfuegen" is read even when its cell name is bad
        {"einfuegen A0\nzeige A1\n\nzeige A1\n", "Fehler: \"A0\" ist keine Auswahl im Gitter A1:Z50\n\n"},
    };
    for (const auto& f : faelle) {
        const Lauf l = Starte(f.eingabe);
        EXPECT_EQ(l.code, 0);
        EXPECT_EQ(l.aus, f.ausgabe) << f.eingabe;
    }
}

// Builds an upper triangular matrix with 3 on the diagonal, 1 above it and 0 below it, so its
// determinant is the diagonal product 3^26. Rows end in CR LF, so a stray CR must not become part
// of a cell.
TEST(MatrixModus, GrosseEingabenEndenOhneVerlust) {
    // 26 x 26 integers, its determinant 3^26 (beyond 32 bits, so a float; shown, since no column
    // is left right of Z) and
    // 10,000 pasted lines that are clipped to the grid.
    std::string eingabe = "einfuegen A1\n";
    // Row z of the pasted block; column s is 3 when s == z, 1 when s > z, and 0 otherwise, with
    // tabs only between cells.
    for (int z = 0; z < 26; ++z) {
        for (int s = 0; s < 26; ++s)
            eingabe += std::string(s ? "\t" : "") + (s == z ? "3" : s > z ? "1" : "0");
        eingabe += "\r\n";
    }
    eingabe += "\ndet A1:Z26\neinfuegen A30\n";
    // Pasting starts at row 30, so A30 holds 0 and A49 holds 19. Only rows up to 50 exist, so A50
    // holds 20 and later lines are dropped.
    for (int i = 0; i < 10000; ++i) eingabe += std::to_string(i) + "\n";
    eingabe += "\nzeige A49:A50\nzeige Z26\n";
    const Lauf l = Starte(eingabe);
    // Z26 still shows 3: the determinant is reported as a message and leaves the matrix in the
    // grid unchanged.
    EXPECT_EQ(l.aus, "Meldung: Det(M)=2.54186583E12\n19\n20\n3\n");
}

// An unknown option gives code 2 with the message and the usage line on standard error. "--help"
// prints exactly the help text with code 0, and an empty script also ends with 0.
TEST(MatrixModus, OptionenUndHilfe) {
    Lauf l = Starte("", {"--gross"});
    EXPECT_EQ(l.code, 2);
    EXPECT_NE(l.err.find("unbekannte Option \"--gross\""), std::string::npos);
    EXPECT_NE(l.err.find("Aufruf: tafelgrafix --matrix"), std::string::npos);
    l = Starte("", {"--help"});
    EXPECT_EQ(l.code, 0);
    EXPECT_EQ(l.aus, MatrixModusHilfe());
    EXPECT_EQ(Starte("").code, 0);
}

}  // namespace
