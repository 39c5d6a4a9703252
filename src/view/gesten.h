#pragma once
// Pen and right-button gestures on the graph: a stroke is compared with templates of the five
// shapes (chevron left, right and down, semicircle left and right), in the manner of the "$1"
// recogniser: resampled to equally spaced points, centred, stretched to a unit square and,
// turned a little either way, measured point by point against each template. No window is
// needed; the graph hands over the points of a finished stroke.

#include <vector>

#include <QPointF>
#include <QString>

enum class TGeste {
    keine,
    ChevronLinks,    // "<"
    ChevronRechts,   // ">"
    ChevronUnten,    // "v"
    HalbkreisLinks,  // "(" : the bulge to the left
    HalbkreisRechts  // ")" : the bulge to the right
};

struct TGestenErgebnis {
    TGeste geste = TGeste::keine;
    // 1 for a perfect match, 0 for none; the shape is taken from Mindestguete on.
    double guete = 0;
};

// A stroke smaller than this (in pixels, its wider side) is no gesture: a click that moved a little.
inline constexpr double MindestgroesseGeste = 40;
// The least score of a gesture.
inline constexpr double Mindestguete = 0.75;

// The gesture a stroke (screen pixels, y downwards, in the order drawn) makes, or keine.
TGestenErgebnis ErkenneGeste(const std::vector<QPointF>& strich);

// The name of a gesture as the test fixtures write it ("chevron_links" ...; "keine").
QString GestenName(TGeste geste);
