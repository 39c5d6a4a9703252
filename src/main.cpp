#include <cstdio>
#include <string>

#include "arith/poly.h"
#include "cli.h"
#include "mainwindow/programm.h"

// The headless modes first; without one of them the window program starts.
int main(int argc, char** argv) {
    // Without a window a message box becomes a line on standard error; the window and the
    // command-driven modes put their own receivers in place.
    PolyMeldungSetzen([](const std::string& text) { std::fprintf(stderr, "tafelgrafix: %s\n", text.c_str()); });
    const int code = KommandozeilenModus(argc, argv);
    if (code >= 0) return code;
    return Programmstart(argc, argv);
}
