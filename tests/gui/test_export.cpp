// The headless picture export: its arguments and the written picture.
#include <gtest/gtest.h>

#include <cstdio>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "cli.h"
#include "dokument/exportmodus.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {

// Returns what AuftragLesen returns: true means auftrag is filled, and false means fehler holds
// the reason. Every case below relies on both halves of that contract.
bool Lesen(const std::vector<std::string>& args, TExportAuftrag& auftrag, std::string& fehler) {
    return AuftragLesen(args, auftrag, fehler);
}

// Rewinds first because the export leaves the position at the end of what it wrote. fgets then
// reads at most 255 characters at a time and keeps each newline, so long lines arrive in pieces
// that simply join again.
std::string Ausgabe(std::FILE* f) {
    std::rewind(f);
    std::string text;
    char puffer[256];
    while (std::fgets(puffer, sizeof puffer, f)) text += puffer;
    return text;
}

}  // namespace

// Rejected cases, in order: no arguments at all; an option before any file name; the unknown
// extension gif; no extension; --size with a missing value, with no "x", with zero, negative or
// non-numeric sides, or with 10000. Then --bereich with only three numbers, equal x ends (1 1), a
// y range running downward (2 to 1), a non-number, and the unknown option --farbe.
TEST(Export, FalscheArgumenteWerdenAbgewiesen) {
    const std::vector<std::vector<std::string>> faelle = {
        {},
        {"--size", "800x600"},
        {"bild.gif"},
        {"bild"},
        {"bild.png", "--size"},
        {"bild.png", "--size", "800"},
        {"bild.png", "--size", "0x600"},
        {"bild.png", "--size", "-5x600"},
        {"bild.png", "--size", "10000x600"},
        {"bild.png", "--size", "axb"},
        {"bild.png", "--bereich", "1", "2", "3"},
        {"bild.png", "--bereich", "1", "1", "0", "1"},
        {"bild.png", "--bereich", "-1", "1", "2", "1"},
        {"bild.png", "--bereich", "-1", "x", "0", "1"},
        {"bild.png", "--farbe", "rot"},
    };
    for (const auto& f : faelle) {
        TExportAuftrag auftrag;
        std::string fehler;
        // The first argument labels the failing case; an empty case gets an empty label.
        EXPECT_FALSE(Lesen(f, auftrag, fehler)) << (f.empty() ? "" : f[0]);
        EXPECT_FALSE(fehler.empty());
    }
}

TEST(Export, ArgumenteMitGroesseBereichUndTermzeilen) {
    TExportAuftrag auftrag;
    std::string fehler;
    // The range is x from, x to, y from, y to, and "-1,5" with a decimal comma reads as -1.5. Term
    // lines may come before or after options, and "" keeps an empty row. "--" is not itself a
    // line; it turns the following "--size" into term text.
    ASSERT_TRUE(Lesen({"a.JPG", "x^2", "--size", "320x240", "--bereich", "-1,5", "1.5", "-2", "2", "", "-x",
                       "--", "--size"},
                      auftrag, fehler))
        << fehler;
    EXPECT_EQ(auftrag.format, "JPEG");
    EXPECT_EQ(auftrag.breite, 320);
    EXPECT_EQ(auftrag.hoehe, 240);
    EXPECT_TRUE(auftrag.mitBereich);
    EXPECT_EQ(auftrag.bereich[0], -1.5L);
    EXPECT_EQ(auftrag.bereich[3], 2);
    EXPECT_EQ(auftrag.zeilen, (std::vector<std::string>{"x^2", "", "-x", "--size"}));
    TExportAuftrag bmp;
    // With only a file name, the defaults are 800x600 with no range, and the format follows the
    // extension.
    ASSERT_TRUE(Lesen({"b.bmp"}, bmp, fehler));
    EXPECT_EQ(bmp.format, "BMP");
    EXPECT_EQ(bmp.breite, 800);
    EXPECT_EQ(bmp.hoehe, 600);
    EXPECT_FALSE(bmp.mitBereich);
}

TEST(Export, SchreibtDasBildMitDenTermzeilen) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    TExportAuftrag auftrag;
    std::string fehler;
    const std::string datei = QDir(ordner.path()).filePath("bild.png").toStdString();
    // y = 1 as row 1 (black) and row 3 (red) over 0 ... 2; row 2 empty; x is -7 ... 7
    ASSERT_TRUE(Lesen({datei, "--size", "700x500", "--bereich", "-7", "7", "-5", "5", "1", "", "2;0;2"},
                      auftrag, fehler));
    TTerme dok;
    TFkt fkt;
    std::FILE* fehlerausgabe = std::tmpfile();
    // A return of 0 with nothing on the error stream means every line parsed.
    ASSERT_EQ(Exportieren(auftrag, dok, fkt, fehlerausgabe), 0);
    EXPECT_EQ(Ausgabe(fehlerausgabe), "");
    std::fclose(fehlerausgabe);
    QImage bild(QString::fromStdString(datei));
    ASSERT_EQ(bild.size(), QSize(700, 500));
    EXPECT_EQ(QColor(bild.pixel(200, 200)), QColor(0, 0, 0));    // y = 1
    EXPECT_EQ(QColor(bild.pixel(425, 150)), QColor(255, 0, 0));  // y = 2 on 0 ... 2
    EXPECT_NE(QColor(bild.pixel(325, 150)), QColor(255, 0, 0));  // left of the range: at most the grid
    // The third line lands in Term[3], so term indices follow the line numbers from 1.
    EXPECT_EQ(dok.Term[3].fkt.Art, TArt::Funktion);
}

TEST(Export, FehlerhafteZeileWirdNichtGezeichnetUndGemeldet) {
    QTemporaryDir ordner;
    TExportAuftrag auftrag;
    std::string fehler;
    const std::string datei = QDir(ordner.path()).filePath("bild.bmp").toStdString();
    // "(x+1" lacks its closing bracket.
    ASSERT_TRUE(Lesen({datei, "--size", "100x80", "(x+1", "x^2"}, auftrag, fehler));
    TTerme dok;
    TFkt fkt;
    std::FILE* fehlerausgabe = std::tmpfile();
    // A bad line is reported with its number and text, yet the picture is still written and the
    // result stays 0.
    EXPECT_EQ(Exportieren(auftrag, dok, fkt, fehlerausgabe), 0);
    EXPECT_EQ(Ausgabe(fehlerausgabe), "Zeile 1 ((x+1): Klammerfehler: (x+1\n");
    std::fclose(fehlerausgabe);
    EXPECT_EQ(dok.Term[1].fkt.Art, TArt::leer);
    EXPECT_EQ(QImage(QString::fromStdString(datei)).size(), QSize(100, 80));
}

TEST(Export, NichtSchreibbareDateiGibtEins) {
    TExportAuftrag auftrag;
    std::string fehler;
    // Parsing does not look at the folder, so the missing folder only shows up when writing.
    ASSERT_TRUE(Lesen({"/nicht/vorhanden/bild.png", "--size", "10x10"}, auftrag, fehler));
    TTerme dok;
    TFkt fkt;
    std::FILE* fehlerausgabe = std::tmpfile();
    // A file that cannot be saved is the case that returns 1.
    EXPECT_EQ(Exportieren(auftrag, dok, fkt, fehlerausgabe), 1);
    EXPECT_EQ(
        Ausgabe(fehlerausgabe),
        "Datei /nicht/vorhanden/bild.png kann nicht gespeichert werden: der Ordner ist nicht vorhanden\n");
    std::fclose(fehlerausgabe);
}
