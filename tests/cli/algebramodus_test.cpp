/*
 * These tests run the algebra console through Kommando with the mode "--algebra", a list of
 * options and a text given as standard input, then compare the exit code with the standard output
 * and error texts. Every non-blank input line is echoed after "> ", followed by the lines it
 * produced. The --x option sets the X value that terms are evaluated at, and --bereich sets the
 * view that commands such as nullstellen and ascii work in. Bad options print the usage on the
 * error stream, leave standard output empty and end with code 2.
 */
#include "algebra/algebramodus.h"

#include <gtest/gtest.h>

#include "cli/lauf.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

// Only the options and the input vary; the mode is always "--algebra".
Ergebnis Starte(std::vector<std::string> optionen, const std::string& eingabe) {
    return Kommando("--algebra", std::move(optionen), eingabe);
}

// The rows show several rules. Blank lines and a bare "?" print nothing. A line starting with "?"
// prints the question with the lowercased name, followed by the help text. A template with square
// brackets is not run. A comma decimal with surrounding blanks is accepted for --x. When --x is
// given twice, the later value 4 is used. The view limits nullstellen, so with 0 to 7 only the
// root 1.41421356 of x^2-2 is listed.
TEST(AlgebraModus, WritesEveryAppendedLineOfEveryInputLine) {
    struct Fall {
        std::vector<std::string> optionen;
        std::string eingabe, ausgabe;
    };
    for (const Fall& f : std::vector<Fall>{
             {{}, "ableitung(x^3+2x)\n", "> ableitung(x^3+2x)\n3x^2+2\n"},
             {{}, "x\r\n2x\n", "> x\n1\n> 2x\n2\n"},  // CR LF input, the default X value 1
             {{}, "1+1", "> 1+1\n2\n"},               // last line without line feed
             {{}, "\n  \n", ""},
             {{}, "1\nlöschen\n2\n", "> 1\n1\n> löschen\n> 2\n2\n"},  // clearing prints only its echo
             {{}, "tangente([Term];[Stelle])\n", ""},                 // a template is not run
             {{},
              "?ableitung\n",
              "> Was ist \"ableitung\"?\nGib den Ableitungsterm der Funktion f an\n"
              "Syntax: ableitung(f)\n"},
             {{}, "? Löschen \n", "> Was ist \"löschen\"?\nLösche den Ausgabebereich\n"},
             {{}, "?\n", ""},
             {{}, "krümmung(x^2;0)\n", "> krümmung(x^2;0)\npunkt(0;0.5)\nRadius=0.5\n"},
             {{"--x", "3"}, "x^2\n", "> x^2\n9\n"},
             {{"--x", " 1,5 "}, "2x\n", "> 2x\n3\n"},
             {{"--x", "-2"}, "x^3\n", "> x^3\n-8\n"},
             {{"--bereich", "0", "7", "-5", "5"},
              "nullstellen(x^2-2)\n",
              "> nullstellen(x^2-2)\nx=1.41421356\n"},
             {{"--bereich", "-7", "7", "-2.5", "2.5"},
              "ascii\n",
              "> ascii\n:::2:::::::1:::::::0:::::::1:::::::2::::\n"},
             {{"--x", "2", "--bereich", "-2", "0", "-1", "1", "--x", "4"},
              "x\nnullstellen(x^2-1)\n",
              "> x\n4\n> nullstellen(x^2-1)\nx=-1\n"},
         }) {
        const Ergebnis e = Starte(f.optionen, f.eingabe);
        EXPECT_EQ(e.code, 0) << f.eingabe;
        EXPECT_EQ(e.aus, f.ausgabe) << f.eingabe;
        EXPECT_EQ(e.err, "") << f.eingabe;
    }
}

// The invalid leading byte must not reach the output, yet the echo still shows the bracket that
// follows it. The tab and the other control character are treated as blanks, so "1\t+\x01" plus
// "1" is read as 1+1.
TEST(AlgebraModus, OutputIsValidUtf8WhateverTheInput) {
    const Ergebnis e = Starte({},
                              "\xff(\x80\n1\t+\x01"
                              "1\n");
    EXPECT_EQ(e.code, 0);
    EXPECT_EQ(e.aus.find('\xff'), std::string::npos);
    EXPECT_NE(e.aus.find("> \xEF\xBF\xBD("), std::string::npos);
    // control characters count as blanks, which the console removes
    EXPECT_NE(e.aus.find("> 1+1\n2\n"), std::string::npos);
}

// The rows cover a missing value, values that are not a plain number (including a fraction and an
// overflowing exponent), a view with three values or an empty axis, an unknown option, a term
// given as an option, and --abschnitt without a document or with the number 0.
TEST(AlgebraModus, BadOptionsGiveTheUsageAndCode2) {
    for (const std::vector<std::string>& optionen : std::vector<std::vector<std::string>>{
             {"--x"},
             {"--x", "abc"},
             {"--x", "1/2"},
             {"--x", "1e5000"},
             {"--bereich", "1", "2", "3"},
             {"--bereich", "1", "0", "0", "1"},
             {"--bereich", "0", "1", "1", "1"},
             {"--bereich", "0", "1", "a", "1"},
             {"--foo"},
             {"x^2"},
             {"--abschnitt", "2"},
             {"--abschnitt", "0", "--datei", "a.tgx"},
         }) {
        const Ergebnis e = Starte(optionen, "1+1\n");
        // optionen[0] is used only as a label; every row has at least one element.
        EXPECT_EQ(e.code, 2) << optionen[0];
        EXPECT_EQ(e.aus, "") << optionen[0];
        EXPECT_NE(e.err.find("Aufruf: tafelgrafix --algebra [--datei DOK [--abschnitt N]] [--x WERT] "
                             "[--bereich XMIN XMAX YMIN YMAX]"),
                  std::string::npos)
            << e.err;
    }
}

// --help is not an error: it exits with 0 and prints the usage at the very start of standard
// output.
TEST(AlgebraModus, HelpOptionPrintsTheUsage) {
    const Ergebnis e = Starte({"--help"}, "1+1\n");
    EXPECT_EQ(e.code, 0);
    EXPECT_EQ(e.aus.rfind("Aufruf: tafelgrafix --algebra", 0), 0u);
}

}  // namespace
