#pragma once
// The command-line mode "--matrix": the matrix calculator's grid driven by commands from a
// stream, one per line, without a window.

#include <iosfwd>

// The usage text of the mode, for the program's overall help.
const char* MatrixModusHilfe();

// Returns 0 after the input ended.
int MatrixModus(std::istream& ein, std::ostream& aus);
