#include "cli.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "algebra/algebramodus.h"
#include "algebra/quizmodus.h"
#include "arith/texte.h"
#include "mainwindow/asciimodus.h"
#include "matrixalg/matrixmodus.h"
#include "panel/dokumentdatei.h"
#include "panel/exportmodus.h"
#include "panel/steuerungsmodell.h"
#include "panel/wertetabellemodus.h"

namespace {

const char* FensterAufruf() {
    return "Aufruf: tafelgrafix [-m] [DATEI.tgx]   (Fenster; -m maximiert)\n";
}
const char* VersionAufruf() {
    return "Aufruf: tafelgrafix --version | --help\n";
}
// Modes whose usage is built at run time keep it here for the table.
const char* AsciiHilfe() {
    static const std::string text = AsciiAufruf();
    return text.c_str();
}
const char* WertetabelleHilfe() {
    static const std::string text = WertetabelleAufruf();
    return text.c_str();
}

// The console's document: section `abschnitt` (1 is the first) of a lesson file, read through a
// panel model on the console's own document and engine.
bool KonsolenDokument(const std::string& datei, int abschnitt, TTerme& dok, TFkt& fkt, std::string& grund) {
    TSteuerungsModell modell(dok, fkt);
    modell.Start();
    TDokumentDatei leser(modell);
    TDokumentOptionen optionen;
    optionen.datei = datei;
    if (abschnitt > 1) {
        optionen.abschnitt = std::to_string(abschnitt);
        optionen.abschnittGesetzt = true;
    }
    const bool gelesen = DokumentFuerModus(optionen, leser, nullptr) == 0;
    if (!gelesen || (abschnitt > 1 && leser.Abschnitt != abschnitt - 1)) {
        grund = leser.Meldungen.join(QStringLiteral("; ")).toStdString();
        if (grund.empty()) grund = "Abschnitt " + std::to_string(abschnitt) + " fehlt in der Datei";
        return false;
    }
    return true;
}

// The usage of every mode, one function each; a new mode adds its line here.
const char* (*const Aufrufe[])() = {FensterAufruf,      VersionAufruf,    AlgebraAufruf,   ExportAufruf,
                                     AsciiHilfe,         WertetabelleHilfe, MatrixModusHilfe, QuizModusHilfe};

void Hilfe(std::FILE* ziel) {
    std::fprintf(ziel, "Tafelgrafix %s – Funktionsplotter für den Mathematikunterricht\n\n",
                 Versionstext(".").c_str());
    for (const auto aufruf : Aufrufe) std::fputs(aufruf(), ziel);
}

}  // namespace

int KommandozeilenModus(int argc, char** argv) {
    if (argc < 2) return -1;
    if (std::strcmp(argv[1], "--algebra") == 0) return AlgebraModus(argc, argv, std::cin, std::cout, std::cerr, KonsolenDokument);
    if (std::strcmp(argv[1], "--export") == 0) return ExportModus(argc, argv);
    if (std::strcmp(argv[1], "--ascii") == 0) return AsciiModus(argc, argv);
    if (std::strcmp(argv[1], "--wertetabelle") == 0) return WertetabelleModus(argc, argv);
    if (std::strcmp(argv[1], "--matrix") == 0) return MatrixModus(argc, argv, std::cin, std::cout, std::cerr);
    if (std::strcmp(argv[1], "--quiz") == 0) return QuizModus(argc, argv, std::cin, std::cout, std::cerr);
    if (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-v") == 0) {
        std::printf("Tafelgrafix %s\n", Versionstext(".").c_str());
        return 0;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        Hilfe(stdout);
        return 0;
    }
    // The window takes "-m" and a file name; any other option is a mistake, not a file.
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-' && std::strcmp(argv[i], "-m") != 0) {
            std::fprintf(stderr, "tafelgrafix: unbekannte Option %s\n\n", argv[i]);
            Hilfe(stderr);
            return 2;
        }
    }
    return -1;
}
