#pragma once
// Copy, cut and paste of a rectangle of any table view as text (cells joined by TAB, rows
// ending in CR LF), for the matrix window and the control panel's grids. Rectangles here are
// in the view's model coordinates, counted from 0.

#include <QString>

#include "matrixalg/gittertext.h"

class QTableView;

// The bounding rectangle of the selected cells, or the current cell when nothing is selected.
TGridRect AuswahlRechteck(const QTableView* grid);
// Selects exactly the rectangle and makes its top-left cell the current one.
void SetzeAuswahl(QTableView* grid, const TGridRect& rect);
// The selection as text; with ausschneiden the cells are emptied.
QString AuswahlZuText(QTableView* grid, bool ausschneiden);
// Writes the text with its first cell at the top-left of rect and selects what was pasted.
void TextZuAuswahl(QTableView* grid, const QString& text, const TGridRect& rect);
