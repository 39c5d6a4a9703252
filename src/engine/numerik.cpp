// TEMPORARY placeholder: being written; replaced by the real implementation.
#include "engine/fkt.h"
Extended TFkt::Integral(std::string_view, Extended, Extended, int) { return 0; }
bool TFkt::IntegralTi0(std::string_view, Extended, Extended, int, Extended&) { return false; }
bool TFkt::Nullstelle(std::string_view, std::string_view, Extended&) { return false; }
void TFkt::Nullstellen(std::string_view, Extended, Extended, TWertearray&) {}
std::string TFkt::Taylor(std::string_view, const TBruch&, int) { return {}; }
Tdterm TFkt::tangente(const Tdterm&, const TBruch&, bool) { return {}; }
Tdterm TFkt::gerade(Extended, Extended, Extended, bool) { return {}; }
TBruch TFkt::Potenzreihe(std::string_view, const TBruch&) { return {}; }
