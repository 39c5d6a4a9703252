#include <cstdio>

#include "cli.h"

int main(int argc, char** argv) {
    int code = KommandozeilenModus(argc, argv);
    if (code >= 0) return code;
    std::fprintf(stderr, "Tafelgrafix: das Programmfenster ist noch nicht gebaut; siehe --version.\n");
    return 1;
}
