#pragma once
// The command-line mode "--quiz": the function quiz played on commands from a stream, the state
// as the quiz tab shows it after each command, no window.

#include <iosfwd>

// argv[0] is the program, argv[1] "--quiz", then the options. Returns the exit code: 0 after the
// input ended, 2 for bad options (the usage goes to err).
int QuizModus(int argc, char** argv, std::istream& ein, std::ostream& aus, std::ostream& err);

// The usage text of the mode, for "--help".
const char* QuizModusHilfe();
