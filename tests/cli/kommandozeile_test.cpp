// The command-line table and its one parser: every mode reads its options the same way.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/lauf.h"
#include "dokument/asciimodus.h"
#include "dokument/exportmodus.h"

namespace {

// The first argument is the mode and the rest are its options, so the list needs at least one
// element.
Ergebnis Starte(std::vector<std::string> argumente) {
    const std::string modus = argumente.front();
    argumente.erase(argumente.begin());
    return Kommando(modus, std::move(argumente), "");
}

// Document options may come before or after the image file. The first plain argument is the output
// file and the later ones are term lines. abschnittGesetzt records that a section was named. A
// trailing --abschnitt with no value fails with its own message.
TEST(Kommandozeile, DokumentOptionenInJederReihenfolge) {
    TExportAuftrag auftrag;
    std::string fehler;
    ASSERT_TRUE(AuftragLesen({"--abschnitt", "Teil 2", "b.png", "--datei", "a.tgx", "x"}, auftrag, fehler))
        << fehler;
    EXPECT_EQ(auftrag.datei, "b.png");
    EXPECT_EQ(auftrag.dokument.datei, "a.tgx");
    EXPECT_EQ(auftrag.dokument.abschnitt, "Teil 2");
    EXPECT_TRUE(auftrag.dokument.abschnittGesetzt);
    EXPECT_EQ(auftrag.zeilen, std::vector<std::string>{"x"});

    EXPECT_FALSE(AuftragLesen({"b.png", "--abschnitt"}, auftrag, fehler));
    EXPECT_EQ(fehler, "--abschnitt braucht den Namen des Abschnitts");
}

// After "--", even arguments that look like options are term lines. "-x^2" before it is also a
// term line, so no view is set.
TEST(Kommandozeile, NachDoppelstrichIstAllesTermzeile) {
    TAsciiAuftrag auftrag;
    std::string fehler;
    ASSERT_TRUE(AuftragLesen({"-x^2", "--", "--bereich", "-h"}, auftrag, fehler)) << fehler;
    EXPECT_FALSE(auftrag.mitBereich);
    EXPECT_EQ(auftrag.zeilen, (std::vector<std::string>{"-x^2", "--bereich", "-h"}));
}

// Every mode reports an error the same way: "tafelgrafix --mode: " then the reason on the error
// stream, followed by the usage, with empty standard output and code 2. Unknown options before any
// mode have no mode in the prefix.
TEST(Kommandozeile, AufruffehlerJedesModusGleich) {
    struct Fall {
        std::vector<std::string> argumente;
        std::string grund;
    };
    for (const Fall& f : std::vector<Fall>{
             {{"--export"}, "tafelgrafix --export: der Name der Bilddatei fehlt\n"},
             {{"--export", "b.png", "--farbe", "rot"},
              "tafelgrafix --export: unbekannte Option \"--farbe\"\n"},
             {{"--ascii", "--bereich", "1", "2"},
              "tafelgrafix --ascii: --bereich braucht XMIN XMAX YMIN YMAX\n"},
             {{"--ascii", "--bereich", "1", "0", "0", "1"},
              "tafelgrafix --ascii: im Bereich muss XMAX > XMIN und YMAX > YMIN sein\n"},
             {{"--wertetabelle", "0", "1"},
              "tafelgrafix --wertetabelle: MIN, MAX, SCHRITT und STELLEN fehlen\n"},
             {{"--wertetabelle", "0", "1", "1", "31"},
              "tafelgrafix --wertetabelle: STELLEN muss eine ganze Zahl von 1 bis 30 sein: 31\n"},
             {{"--arbeitsblatt"}, "tafelgrafix --arbeitsblatt: der Name der PDF-Datei fehlt\n"},
             {{"--arbeitsblatt", "blatt.pdf"}, "tafelgrafix --arbeitsblatt: --datei DOK fehlt"},
             {{"--arbeitsblatt", "blatt.png", "--datei", "a.tgx"},
              "tafelgrafix --arbeitsblatt: die Ausgabe muss eine .pdf-Datei sein: blatt.png\n"},
             {{"--arbeitsblatt", "blatt.pdf", "x^2"},
              "tafelgrafix --arbeitsblatt: unbekannte Option \"x^2\"\n"},
             {{"--arbeitsblatt", "blatt.pdf", "--datei", "a.tgx", "--wertetabelle", "0", "1", "1"},
              "tafelgrafix --arbeitsblatt: --wertetabelle braucht MIN MAX SCHRITT STELLEN\n"},
             {{"--arbeitsblatt", "blatt.pdf", "--datei", "a.tgx", "--wertetabelle", "-5", "1", "1", "0"},
              "tafelgrafix --arbeitsblatt: STELLEN muss eine ganze Zahl von 1 bis 30 sein: 0\n"},
             {{"--arbeitsblatt", "blatt.pdf", "--datei", "a.tgx", "--wertetabelle", "1", "-5", "1", "4"},
              "tafelgrafix --arbeitsblatt: MAX ist keine Zahl oder kleiner als MIN\n"},
             {{"--algebra", "x^2"}, "tafelgrafix --algebra: unbekannte Option \"x^2\"\n"},
             {{"--matrix", "--gross"}, "tafelgrafix --matrix: unbekannte Option \"--gross\"\n"},
             {{"--quiz", "--seed"}, "tafelgrafix --quiz: --seed braucht eine Zahl\n"},
             {{"-x"}, "tafelgrafix: unbekannte Option -x\n"},
             {{"--gibtsnicht"}, "tafelgrafix: unbekannte Option --gibtsnicht\n"},
         }) {
        const Ergebnis l = Starte(f.argumente);
        EXPECT_EQ(l.code, 2) << f.argumente[0];
        // Only the start of the error text is compared, since the usage follows it. The
        // --arbeitsblatt row without a line feed therefore matches just the beginning of its
        // message.
        EXPECT_EQ(l.err.substr(0, f.grund.size()), f.grund);
        EXPECT_NE(l.err.find("Aufruf: tafelgrafix"), std::string::npos) << l.err;
        EXPECT_EQ(l.aus, "");
    }
}

// Every entry of Modustabelle must appear in --help through its aufruf() text. Each listed mode
// also answers its own --help with exit code 0 and its usage, and -v prints a line starting with
// "Tafelgrafix ".
TEST(Kommandozeile, HilfeListetJedenModusDerTabelle) {
    const Ergebnis l = Starte({"--help"});
    EXPECT_EQ(l.code, 0);
    for (const TModusEintrag& modus : Modustabelle())
        EXPECT_NE(l.aus.find(modus.aufruf()), std::string::npos) << modus.name;
    for (const char* name :
         {"--algebra", "--export", "--arbeitsblatt", "--ascii", "--wertetabelle", "--matrix", "--quiz"}) {
        EXPECT_NE(l.aus.find(std::string("tafelgrafix ") + name), std::string::npos) << name;
        // each mode's own --help, before or after its options
        const Ergebnis eigen = Starte({name, "--help"});
        EXPECT_EQ(eigen.code, 0) << name;
        EXPECT_NE(eigen.aus.find(std::string("Aufruf: tafelgrafix ") + name), std::string::npos) << name;
    }
    EXPECT_EQ(Starte({"-v"}).aus.rfind("Tafelgrafix ", 0), 0u);
}

}  // namespace
