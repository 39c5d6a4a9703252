#include <csignal>
#include <cstdio>
#include <string>

#include "arith/poly.h"
#include "cli.h"

// Every mode, the window included, is chosen and started from the command-line table.
int main(int argc, char** argv) {
    // A write past the file-size limit then fails with EFBIG and is reported like a full disk,
    // instead of ending the program with the lesson unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    // Without a window a message box becomes a line on standard error; the window and the
    // command-driven modes put their own receivers in place.
    PolyMeldungSetzen(
        [](const std::string& text) { std::fprintf(stderr, "tafelgrafix: %s\n", text.c_str()); });
    return KommandozeilenModus(argc, argv);
}
