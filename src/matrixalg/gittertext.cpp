/*
 * Converts between a rectangle of grid cells and its clipboard text through a TGitterZugriff, so
 * one routine serves grids with different cell bounds. Copying clips the rectangle and walks it
 * row by row. Pasting first normalises line ends, then cuts lines and cells and writes them from
 * the rectangle's top-left, returning the area it covered.
 */
#include "matrixalg/gittertext.h"

#include <algorithm>

#include "arith/texte.h"

namespace {

// Each edge is clamped into the accessor's bounds and the edges are put back in order, so Left 30
// in a grid of columns 1 to 26 becomes 26.
TGridRect Beschnitten(const TGitterZugriff& g, TGridRect r) {
    r.Left = std::clamp(r.Left, g.ersteSpalte, g.letzteSpalte);
    r.Right = std::clamp(r.Right, g.ersteSpalte, g.letzteSpalte);
    r.Top = std::clamp(r.Top, g.ersteZeile, g.letzteZeile);
    r.Bottom = std::clamp(r.Bottom, g.ersteZeile, g.letzteZeile);
    if (r.Right < r.Left) std::swap(r.Left, r.Right);
    if (r.Bottom < r.Top) std::swap(r.Top, r.Bottom);
    return r;
}

}  // namespace

std::string AuswahlZuText(const TGitterZugriff& grid, const TGridRect& auswahl, bool ausschneiden) {
    const TGridRect r = Beschnitten(grid, auswahl);
    std::string text;
    const bool eineZelle = r.Left == r.Right && r.Top == r.Bottom;
    for (int zeile = r.Top; zeile <= r.Bottom; ++zeile) {
        for (int spalte = r.Left; spalte <= r.Right; ++spalte) {
            if (spalte > r.Left) text += '\t';
            text += grid.lesen(spalte, zeile);
            // The cell is emptied right after it is read, so a cut empties exactly the cells that
            // went into the text.
            if (ausschneiden) grid.schreiben(spalte, zeile, std::string());
        }
        if (!eineZelle) text += "\r\n";
    }
    return text;
}

TGridRect TextZuAuswahl(const TGitterZugriff& grid, std::string_view text, const TGridRect& auswahl) {
    const TGridRect start = Beschnitten(grid, auswahl);
    // Every kind of line end becomes a single CR, so text from any system pastes alike.
    std::string rest;
    rest.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The CR of a CR LF pair is dropped and the LF then becomes CR, so "1\t2\r\n3\n4" turns
        // into "1\t2\r3\r4".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        rest += text[i] == '\n' ? '\r' : text[i];
    }
    std::string_view zeilen(rest);
    int zeile = 0;
    int zellenDerLetzten = 0;
    do {
        std::string_view zeilentext = Abspalten(zeilen, '\r');
        const int y = start.Top + zeile;
        int zelle = 0;
        do {
            const std::string_view inhalt = Abspalten(zeilentext, '\t');
            const int x = start.Left + zelle;
            // Cells past the grid's edge are skipped but still counted, so the returned rectangle
            // is clipped afterwards rather than shortened here.
            if (x <= grid.letzteSpalte && y <= grid.letzteZeile) grid.schreiben(x, y, std::string(inhalt));
            ++zelle;
        } while (!zeilentext.empty());
        zellenDerLetzten = zelle;
        ++zeile;
    } while (!zeilen.empty());
    // Pasting two lines whose last has three cells at Left 2, Top 3 gives Right 4, Bottom 4.
    TGridRect neu{start.Left, start.Top, start.Left + zellenDerLetzten - 1, start.Top + zeile - 1};
    neu.Right = std::min(neu.Right, grid.letzteSpalte);
    neu.Bottom = std::min(neu.Bottom, grid.letzteZeile);
    return neu;
}
