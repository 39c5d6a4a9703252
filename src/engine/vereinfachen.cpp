// TEMPORARY placeholder: being written; replaced by the real implementation.
#include "engine/fkt.h"
std::string TFkt::Vereinfachen(std::string_view) { return {}; }
Tdterm TFkt::DVereinfachen(std::string_view, std::string_view) { return {}; }
Tdterm TFkt::ZuDterm(std::string_view, const TVariable&) { return {}; }
Tdterm DtermPlus(const Tdterm& A, const Tdterm&) { return A; }
Tdterm DtermMinus(const Tdterm& A, const Tdterm&) { return A; }
Tdterm DtermMal(const Tdterm& A, const Tdterm&) { return A; }
Tdterm DtermDurch(const Tdterm& A, const Tdterm&) { return A; }
Tdterm DtermHoch(const Tdterm& A, const Tdterm&) { return A; }
Tdterm DtermSkalar(const Tdterm& A, Extended) { return A; }
