#pragma once
// The command-line mode "--algebra": console lines from a stream, the console's output lines
// to another, no window.

#include <iosfwd>

// argv[0] is the program, argv[1] "--algebra", then the options. Returns the exit code:
// 0 after the input ended, 2 for bad options (the usage goes to err).
int AlgebraModus(int argc, char** argv, std::istream& ein, std::ostream& aus, std::ostream& err);
// The usage line of the mode.
const char* AlgebraAufruf();
