// TEMPORARY placeholder: being written; replaced by the real implementation.
#include "engine/fkt.h"
std::string TFkt::Ableitungsterm(std::string_view) { return {}; }
Tdterm TFkt::DAbleitungsterm(const Tdterm&) { return {}; }
Tdterm TFkt::Ableiten(std::string_view, const TVariable&) { return {}; }
