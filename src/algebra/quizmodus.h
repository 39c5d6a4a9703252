#pragma once
// The command-line mode "--quiz": the function quiz played on commands from a stream, the state
// as the quiz tab shows it after each command, no window.

#include <cstdint>
#include <iosfwd>

struct TQuizAuftrag {
    bool mitSeed = false;  // --seed N: the same tasks on every run
    uint32_t seed = 0;
};

// Returns 0 after the input ended.
int QuizModus(const TQuizAuftrag& auftrag, std::istream& ein, std::ostream& aus);

// The usage text of the mode, for "--help".
const char* QuizModusHilfe();
