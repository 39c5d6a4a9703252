/*
 * Tests the "--quiz" command-line mode through Kommando: a game is driven by command lines on
 * standard input, and each command is answered on standard output by a state line "(n) | text |
 * Bonus=… | Punkte=…" or a "Meldung:"/"Fehler:" line. The cases play a whole game, check that
 * --seed makes the random tasks repeatable, check that settings commands shape the generated
 * tasks, check that bad input gives a message while the game goes on, and check that bad options
 * end with code 2 before any command is read.
 */
#include "algebra/quizmodus.h"

#include <gtest/gtest.h>

#include "cli/lauf.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Unlike the matrix helper, this one takes the options first; "--quiz" is put in front of them.
Ergebnis Starte(std::vector<std::string> optionen, const std::string& eingabe) {
    return Kommando("--quiz", std::move(optionen), eingabe);
}

// Seed 1 fixes the random task that follows "weiter". One input line ends in CR LF and one is
// empty, so both must be handled without breaking the game.
TEST(QuizModus, PlaysAGameAndPrintsTheStateAfterEachCommand) {
    const Ergebnis e = Starte({"--seed", "1"},
                              "aufgabe 2x+1\n"
                              "start\n"
                              "eingabe x+\n"
                              "eingabe 2x\n"
                              "fertig\n"
                              "\n"
                              "eingabe 2x+1\r\n"
                              "fertig\n"
                              "weiter\n"
                              "eingabe x\n"
                              "aufloesung\n"
                              "stop\n");
    EXPECT_EQ(e.code, 0);
    EXPECT_EQ(e.err, "");
    std::istringstream zeilen(e.aus);
    std::vector<std::string> z;
    for (std::string l; std::getline(zeilen, l);) z.push_back(l);
    // Guards the indexed reads below, so that a short output fails here instead of reading past
    // the vector.
    ASSERT_GE(z.size(), 13u) << e.aus;
    EXPECT_EQ(
        z[0],
        "(0) | Stelle erst bei \"Test-Einstellungen\" die gewünschten Aufgaben ein. | Bonus=40 | Punkte=0");
    EXPECT_EQ(z[1],
              "(2) | Betrachte den Graphen und versuche den Funktionsterm richtig einzutragen | Bonus=40 | "
              "Punkte=0");
    EXPECT_EQ(z[2], "Fehler: Leer");  // the emptied answer field
    EXPECT_EQ(z[3].substr(0, 10), "(3) | Wenn");
    EXPECT_EQ(z[4].substr(0, 8), "Fehler: ");
    // A wrong "fertig" lowers the bonus from 40 to 30 while the points stay 0.
    EXPECT_EQ(z[6],
              "(4) | Bitte versuche es noch einmal. Dein Term stimmt noch nicht ganz. | Bonus=30 | Punkte=0");
    // After the correct answer the bonus is back at 40 and the 40 points are counted.
    EXPECT_EQ(z[8], "(6) | Du hast es geschafft.Du bekommst 40 Punkte | Bonus=40 | Punkte=40");
    // The next task is random and stays hidden until the solution is asked for.
    EXPECT_EQ(z[9].substr(0, 3), "(2)");
    // The first task was solved and its solution never asked for, so its term must not appear as a
    // solution line.
    EXPECT_EQ(e.aus.find("Lösung: 2x+1"), std::string::npos);
    const auto loesung = e.aus.find("\n(5) | ");
    ASSERT_NE(loesung, std::string::npos) << e.aus;
    // The state line after "aufloesung" shows a bonus of 0, the points kept at 40, and the
    // solution line directly after it.
    EXPECT_NE(e.aus.find("Bonus=0 | Punkte=40\nLösung: ", loesung), std::string::npos) << e.aus;
    // rfind finds the last state line: after "stop" the game is back in state (0), with a shorter
    // text than at the very start.
    EXPECT_NE(e.aus.rfind("(0) | Stelle erst die gewünschten Aufgaben ein. | Bonus=40 | Punkte=0\n"),
              std::string::npos);
}

// The same seed must reproduce the whole output and a different seed must change it, so every task
// depends only on the seed and the settings.
TEST(QuizModus, TheSameSeedGivesTheSameTasks) {
    const std::string befehle = "klasse 10\ngrad 6\nstufe 4\nneu 20\n";
    const Ergebnis a = Starte({"--seed", "42"}, befehle);
    const Ergebnis b = Starte({"--seed", "42"}, befehle);
    const Ergebnis c = Starte({"--seed", "43"}, befehle);
    EXPECT_EQ(a.aus, b.aus);
    EXPECT_NE(a.aus, c.aus);
    // Four state lines and twenty tasks.
    EXPECT_EQ(std::count(a.aus.begin(), a.aus.end(), '\n'), 24);
}

// Eight lines come from three commands and five tasks; indices 2 to 6 are checked as the tasks.
TEST(QuizModus, SettingsCommandsShapeTheTasks) {
    const Ergebnis e = Starte({"--seed", "9"}, "kategorien 5\nstrecken aus\nneu 5\n");
    std::istringstream zeilen(e.aus);
    std::vector<std::string> z;
    for (std::string l; std::getline(zeilen, l);) z.push_back(l);
    ASSERT_EQ(z.size(), 8u) << e.aus;
    // Every task begins with "(".
    for (int i = 2; i < 7; ++i) EXPECT_EQ(z[i].front(), '(') << z[i];  // t = 1: no factor before (b)^x
    // Every task ends with "^x".
    for (int i = 2; i < 7; ++i) EXPECT_EQ(z[i].substr(z[i].size() - 2), "^x") << z[i];
}

// Each bad line is followed by "start" and "fertig", so a rejected setting must leave a game that
// can still be started.
TEST(QuizModus, BadInputGivesAMessageAndTheGameGoesOn) {
    struct Fall {
        const char* zeile;
        const char* meldung;
    };
    for (const Fall& f : std::vector<Fall>{
             {"stufe 0", "Meldung: Die Spielstufe ist eine ganze Zahl von 1 bis 100; es gilt 1\n"},
             {"stufe -3", "Meldung: Die Spielstufe ist eine ganze Zahl von 1 bis 100; es gilt 1\n"},
             {"stufe abc", "Meldung: Die Spielstufe ist eine ganze Zahl von 1 bis 100; es gilt 1\n"},
             {"stufe 100000", "Meldung: Die Spielstufe ist eine ganze Zahl von 1 bis 100; es gilt 1\n"},
             {"grad 50", "Meldung: Der höchste Grad liegt zwischen 2 und 8\n"},
             {"grad zwei", "Meldung: Der höchste Grad ist eine ganze Zahl von 2 bis 8\n"},
             {"klasse 7", "Meldung: Klasse 8, 9 oder 10 erwartet\n"},
             {"strecken ja", "Meldung: strecken an oder strecken aus erwartet\n"},
             {"kategorien 1,7", "Meldung: Kategorien 0 bis 6, durch \",\" getrennt, erwartet\n"},
             {"neu -1", "Meldung: neu N mit N von 0 bis 100000 erwartet\n"},
             {"fertig", "Meldung: \"fertig\" ist gerade nicht wählbar\n"},
             {"weiter", "Meldung: \"Weiter?\" ist gerade nicht wählbar\n"},
             {"aufloesung", "Meldung: \"Auflösung\" ist gerade nicht wählbar\n"},
             {"stop", "Meldung: \"Stop\" ist gerade nicht wählbar\n"},
             {"aufgabe ln(-1-x^2)", "Meldung: Der Term hat an keiner der Stellen -10 ... 10 einen Wert\n"},
             {"hallo", "Meldung: unbekannter Befehl \"hallo\"\n"},
         }) {
        // A fresh run without a seed for each bad line, so no earlier message or setting carries
        // over.
        const Ergebnis e = Starte({}, std::string(f.zeile) + "\nstart\nfertig\n");
        EXPECT_EQ(e.code, 0);
        // rfind with position 0 matches only at index 0, so the message must be the very first
        // output.
        EXPECT_EQ(e.aus.rfind(f.meldung, 0), 0u) << f.zeile << "\n" << e.aus;
        // The game still starts afterwards, and "fertig" before typing is not available.
        EXPECT_NE(e.aus.find("\n(2) | "), std::string::npos) << f.zeile;
        // "fertig" right after "start", before any answer is typed, is refused, and the next line
        // is the unchanged state (2).
        EXPECT_NE(e.aus.find("Meldung: \"fertig\" ist gerade nicht wählbar\n(2)"), std::string::npos)
            << e.aus;
    }
    // A level that counts as 1 and a degree held at 8 still give tasks.
    const Ergebnis e = Starte({"--seed", "3"}, "stufe abc\ngrad 50\nkategorien 1\nneu 50\n");
    // Four state lines, one extra message line for each of the two rejected values, and fifty task
    // lines.
    EXPECT_EQ(std::count(e.aus.begin(), e.aus.end(), '\n'), 4 + 2 + 50);
}

// A seed without a value, negative, not a number, or 4294967296 (2^32, one past the largest 32-bit
// value), and an unknown option: each must end with code 2, print nothing on standard output, and
// show the usage line on standard error.
TEST(QuizModus, BadOptionsEndWithCodeTwo) {
    for (const std::vector<std::string>& optionen : std::vector<std::vector<std::string>>{
             {"--seed"}, {"--seed", "-1"}, {"--seed", "abc"}, {"--seed", "4294967296"}, {"--samen", "1"}}) {
        const Ergebnis e = Starte(optionen, "start\n");
        EXPECT_EQ(e.code, 2) << optionen[0];
        EXPECT_EQ(e.aus, "");
        EXPECT_NE(e.err.find("Aufruf: tafelgrafix --quiz [--seed N]"), std::string::npos);
    }
    // 4294967295, which is 2^32 - 1, is accepted, so the upper bound is inclusive.
    EXPECT_EQ(Starte({"--seed", "4294967295"}, "").code, 0);
    const Ergebnis hilfe = Starte({"--help"}, "");
    EXPECT_EQ(hilfe.code, 0);
    // "--help" prints exactly the help text with code 0.
    EXPECT_EQ(hilfe.aus, QuizModusHilfe());
}

}  // namespace
