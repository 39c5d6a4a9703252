#pragma once
// The headless command-line modes of the program. Each returns the exit code, or -1 when the
// arguments ask for no headless mode and the window program should start.

int KommandozeilenModus(int argc, char** argv);
