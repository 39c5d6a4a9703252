#include "cli.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "arith/texte.h"
#include "panel/exportmodus.h"
#include <iostream>
#include "algebra/algebramodus.h"

int KommandozeilenModus(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--algebra") == 0)
        return AlgebraModus(argc, argv, std::cin, std::cout, std::cerr);
    if (argc >= 2 && std::strcmp(argv[1], "--export") == 0) return ExportModus(argc, argv);
    if (argc >= 2 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-v") == 0)) {
        std::printf("Tafelgrafix %s\n", Versionstext(".").c_str());
        return 0;
    }
    return -1;
}
