#pragma once
// The command-line mode "--matrix": the matrix calculator's grid driven by commands from a
// stream, one per line, without a window.

#include <iosfwd>

// The usage text of the mode, for the program's overall help.
const char* MatrixModusHilfe();

// argv[0] is the program, argv[1] "--matrix". Returns 0 after the input ended, 2 for bad options.
int MatrixModus(int argc, char** argv, std::istream& ein, std::ostream& aus, std::ostream& err);
