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
#include "panel/exportmodus.h"
#include "panel/wertetabellemodus.h"

int KommandozeilenModus(int argc, char** argv) {
    if (argc < 2) return -1;
    if (std::strcmp(argv[1], "--algebra") == 0) return AlgebraModus(argc, argv, std::cin, std::cout, std::cerr);
    if (std::strcmp(argv[1], "--export") == 0) return ExportModus(argc, argv);
    if (std::strcmp(argv[1], "--ascii") == 0) return AsciiModus(argc, argv);
    if (std::strcmp(argv[1], "--wertetabelle") == 0) return WertetabelleModus(argc, argv);
    if (std::strcmp(argv[1], "--matrix") == 0) return MatrixModus(argc, argv, std::cin, std::cout, std::cerr);
    if (std::strcmp(argv[1], "--quiz") == 0) return QuizModus(argc, argv, std::cin, std::cout, std::cerr);
    if (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-v") == 0) {
        std::printf("Tafelgrafix %s\n", Versionstext(".").c_str());
        return 0;
    }
    return -1;
}
