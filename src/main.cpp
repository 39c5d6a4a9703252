#include "cli.h"
#include "mainwindow/programm.h"

// The headless modes first; without one of them the window program starts.
int main(int argc, char** argv) {
    const int code = KommandozeilenModus(argc, argv);
    if (code >= 0) return code;
    return Programmstart(argc, argv);
}
