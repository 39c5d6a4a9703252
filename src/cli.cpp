#include "cli.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "algebra/algebramodus.h"
#include "arith/texte.h"
#include "panel/exportmodus.h"

namespace {

const char* FensterAufruf() {
    return "Aufruf: tafelgrafix [-m] [DATEI.tgx]   (Fenster; -m maximiert)\n";
}
const char* VersionAufruf() {
    return "Aufruf: tafelgrafix --version | --help\n";
}

// The usage of every mode, one function each; a new mode adds its line here.
const char* (*const Aufrufe[])() = {FensterAufruf, VersionAufruf, AlgebraAufruf, ExportAufruf};

void Hilfe(std::FILE* ziel) {
    std::fprintf(ziel, "Tafelgrafix %s – Funktionsplotter für den Mathematikunterricht\n\n",
                 Versionstext(".").c_str());
    for (const auto aufruf : Aufrufe) std::fputs(aufruf(), ziel);
}

}  // namespace

int KommandozeilenModus(int argc, char** argv) {
    if (argc < 2) return -1;
    if (std::strcmp(argv[1], "--algebra") == 0) return AlgebraModus(argc, argv, std::cin, std::cout, std::cerr);
    if (std::strcmp(argv[1], "--export") == 0) return ExportModus(argc, argv);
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
