#include <csignal>

#include "cli.h"

// Every mode, the window included, is chosen and started from the command-line table.
int main(int argc, char** argv) {
    // A write past the file-size limit then fails with EFBIG and is reported like a full disk,
    // instead of ending the program with the lesson unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    return KommandozeilenModus(argc, argv);
}
