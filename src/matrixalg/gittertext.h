#pragma once
// The text form of a grid selection, shared by every grid that copies, cuts and pastes:
// cells of a row joined by TAB, each row ending in CR LF; a single cell is its text alone.

#include <functional>
#include <string>
#include <string_view>

// A rectangle of grid cells, inclusive, in grid coordinates (the fixed header row and
// column, where a grid has them, are 0).
struct TGridRect {
    int Left = 1;
    int Top = 1;
    int Right = 1;
    int Bottom = 1;
    bool operator==(const TGridRect&) const = default;
};

// How the text form reaches the cells of a grid: the rectangle of cells it may read and
// write, and the two accessors.
struct TGitterZugriff {
    int ersteSpalte = 1;
    int ersteZeile = 1;
    int letzteSpalte = 1;
    int letzteZeile = 1;
    std::function<std::string(int spalte, int zeile)> lesen;
    std::function<void(int spalte, int zeile, const std::string& text)> schreiben;
};

// The selection (clipped to the grid) as text; with ausschneiden every cell read is emptied.
std::string AuswahlZuText(const TGitterZugriff& grid, const TGridRect& auswahl, bool ausschneiden);

// Writes text with its first cell at the selection's top-left: lines end at CR LF, LF or CR,
// cells are cut at TAB (separators inside brackets do not cut). At least one cell is written,
// even for an empty text; cells beyond the grid are dropped. Returns the selection that covers
// what was pasted (as wide as the last line), clipped to the grid.
TGridRect TextZuAuswahl(const TGitterZugriff& grid, std::string_view text, const TGridRect& auswahl);
