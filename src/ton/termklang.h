#pragma once
// The audio graph of a term row of the document, over the document's visible range.

#include "ton/hoergraph.h"

class TFkt;
class TTerme;

// Whether row `zeile` holds a function of x that is shown (only those can be heard).
bool ZeileHoerbar(const TTerme& dok, int zeile);
// The first such row, 0 when there is none.
int ErsteHoerbareZeile(const TTerme& dok);

// The sound of row `zeile` from the left to the right edge of the view; logarithmic axes are
// heard as they are drawn, and the row's definition range bounds the sound.
THoergraph HoergraphDerZeile(TTerme& dok, TFkt& fkt, int zeile);
