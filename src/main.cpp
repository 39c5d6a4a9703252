#include "cli.h"

// Every mode, the window included, is chosen and started from the command-line table.
int main(int argc, char** argv) {
    return KommandozeilenModus(argc, argv);
}
