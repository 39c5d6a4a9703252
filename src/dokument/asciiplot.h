#pragma once
// The text picture of the first two term rows ("Kopieren als ASCII-Plot"), readable without
// graphics: one text line per x value down the page, the y range spread over 32 columns.

#include <string>

#include "arith/bruch.h"

class TFkt;
class TTerme;

// The column of a y value on a ruler of `breite` - 1 columns: 0 below the range, 1 ... breite - 1
// inside it, `breite` above it (or not a number). yMin and yMax are the picture's range.
int yinASCII(Extended y, int breite, Extended yMin, Extended yMax);

// The whole plot of the document's rows 1 and 2 over its current range; every line ends in CR LF.
std::string AsciiPlot(const TTerme& dok, TFkt& fkt);

// The label of a row: two significant digits in exponent form with a sign ("+5.0E-1").
std::string AsciiZeilenname(Extended x, Extended schritt);
