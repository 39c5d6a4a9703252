/*
 * Keeps the calculator's grid of cell texts, addressed by column and row from 1, and runs every
 * action on the rectangle Auswahl. An action reads the rectangle through Einlesen, where the TFkt
 * engine turns each cell text into an exact fraction. It then computes with the matrix routines
 * and hands the result to Halten. With SofortAusgeben set, the result is written at once over
 * Auswahl; otherwise it waits in Gehalten until Enter writes it wherever Auswahl then stands.
 * Every write goes through SetzeZelle, which calls ZelleGeaendert on a real change, and problems
 * reach the user through Meldung.
 */
#include "matrixalg/matrixgitter.h"

#include <algorithm>
#include <exception>

#include "arith/poly.h"
#include "arith/texte.h"
#include "engine/fkt.h"

namespace {

// Out-of-grid reads return a reference, so the empty text needs storage that outlives the call.
const std::string kLeereZelle;

bool Gleich(const TBruch& a, const TBruch& b) {
    return a.Zahl == b.Zahl;
}

TBruch Differenz(const TBruch& a, const TBruch& b) {
    return Addiere(a, Skaliere(b, -1, 1));
}

bool IstLeertext(const std::string& text) {
    // An empty text, or one of spaces and tabs only, counts as an empty cell.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

TMatrixGitter::TMatrixGitter(TFkt& fkt) : fkt_(fkt) {}

// ---------------------------------------------------------------- cells

bool TMatrixGitter::ImGitter(int spalte, int zeile) {
    return spalte >= 1 && spalte <= kMatrixSpalten && zeile >= 1 && zeile <= kMatrixZeilen;
}

const std::string& TMatrixGitter::Zelle(int spalte, int zeile) const {
    if (!ImGitter(spalte, zeile)) return kLeereZelle;
    return zellen_[zeile - 1][spalte - 1];
}

void TMatrixGitter::SetzeZelle(int spalte, int zeile, const std::string& text) {
    // Results that would land beyond the last row or column are dropped.
    if (!ImGitter(spalte, zeile)) return;
    std::string& zelle = zellen_[zeile - 1][spalte - 1];
    // Writing the same text again neither stores nor notifies, so a model that writes back what it
    // shows causes no extra change.
    if (zelle == text) return;
    zelle = text;
    if (ZelleGeaendert) ZelleGeaendert(spalte, zeile);
}

bool TMatrixGitter::Leer(int spalte, int zeile) const {
    return IstLeertext(Zelle(spalte, zeile));
}

// The bounds are the grid's own, from 1, so the text form clips rectangles to real cells. The
// lambdas hold this, so the access must not outlive the grid.
TGitterZugriff TMatrixGitter::Zugriff() {
    TGitterZugriff z;
    z.ersteSpalte = 1;
    z.ersteZeile = 1;
    z.letzteSpalte = kMatrixSpalten;
    z.letzteZeile = kMatrixZeilen;
    z.lesen = [this](int spalte, int zeile) { return Zelle(spalte, zeile); };
    z.schreiben = [this](int spalte, int zeile, const std::string& text) { SetzeZelle(spalte, zeile, text); };
    return z;
}

std::string TMatrixGitter::Zellname(int spalte, int zeile) {
    // Column 1 is "A", so (3, 12) gives "C12".
    return std::string(1, static_cast<char>(64 + spalte)) + std::to_string(zeile);
}

bool TMatrixGitter::LeseZellname(std::string_view text, int& spalte, int& zeile) {
    // A name is one letter and one or two digits, and lower case is accepted. "b7" reads as column
    // 2, row 7, while "A0" fails the grid test and "A123" the length test.
    if (text.size() < 2 || text.size() > 3) return false;
    char buchstabe = text[0];
    if (buchstabe >= 'a' && buchstabe <= 'z') buchstabe = static_cast<char>(buchstabe - 'a' + 'A');
    if (buchstabe < 'A' || buchstabe > 'Z') return false;
    int z = 0;
    for (char c : text.substr(1)) {
        if (c < '0' || c > '9') return false;
        z = z * 10 + (c - '0');
    }
    if (!ImGitter(buchstabe - 64, z)) return false;
    spalte = buchstabe - 64;
    zeile = z;
    return true;
}

bool TMatrixGitter::LeseAuswahl(std::string_view text, TGridRect& rect) {
    const std::size_t doppelpunkt = text.find(':');
    int s1, z1, s2, z2;
    if (doppelpunkt == std::string_view::npos) {
        if (!LeseZellname(text, s1, z1)) return false;
        s2 = s1;
        z2 = z1;
    } else if (!LeseZellname(text.substr(0, doppelpunkt), s1, z1) ||
               !LeseZellname(text.substr(doppelpunkt + 1), s2, z2)) {
        return false;
    }
    // The corners may come in any order: "C5:A2" becomes Left 1, Top 2, Right 3, Bottom 5.
    rect = TGridRect{std::min(s1, s2), std::min(z1, z2), std::max(s1, s2), std::max(z1, z2)};
    return true;
}

// ---------------------------------------------------------------- reading and writing

bool TMatrixGitter::ZelleLesen(int spalte, int zeile, TBruch& wert) {
    // When Rechne fails, Fehlertext reads the engine's error number and detail from fkt_.
    return fkt_.Rechne(NormiereZahltext(Zelle(spalte, zeile)), wert, BruchNull, "x");
}

// The engine's message with its detail ("Parameter unbekannt: abc"); the detail alone is
// often empty ("Leer", "Division durch Null").
std::string TMatrixGitter::Fehlertext() const {
    const int32_t nr = fkt_.Fehler;
    const std::string text = nr >= 0 && nr < static_cast<int32_t>(Fehlertexte.size()) ? Fehlertexte[nr] : "";
    return text + fkt_.Fehlerstring;
}

bool TMatrixGitter::Einlesen(TMatrix& m, const TGridRect& rect) {
    // The rectangle must lie in the grid with its corners in order; otherwise the shape message is
    // shown.
    if (!ImGitter(rect.Left, rect.Top) || !ImGitter(rect.Right, rect.Bottom) || rect.Right < rect.Left ||
        rect.Bottom < rect.Top) {
        if (Meldung) Meldung(kFormFehler);
        return false;
    }
    TMatrix neu(rect.Bottom - rect.Top + 1, std::vector<TBruch>(rect.Right - rect.Left + 1));
    for (int spalte = rect.Left; spalte <= rect.Right; ++spalte) {
        // Cells are read column by column. The first cell that fails stops everything with its
        // name, as in "Fehler in Zelle B3", and leaves m as it was.
        for (int zeile = rect.Top; zeile <= rect.Bottom; ++zeile) {
            if (!ZelleLesen(spalte, zeile, neu[zeile - rect.Top][spalte - rect.Left])) {
                if (Meldung) Meldung("Fehler in Zelle " + Zellname(spalte, zeile) + "\r" + Fehlertext());
                return false;
            }
        }
    }
    m = std::move(neu);
    return true;
}

void TMatrixGitter::Ausgeben(TMatrix& m, const TGridRect& rect, bool transponiert) {
    if (m.empty()) return;
    const int zeilen = static_cast<int>(Zeilen(m));
    const int spalten = static_cast<int>(Spalten(m));
    for (int r = 0; r < zeilen; ++r) {
        for (int c = 0; c < spalten && c < static_cast<int>(m[r].size()); ++c) {
            const std::string text = BruchZuText(m[r][c]);
            if (transponiert)
                SetzeZelle(rect.Left + r, rect.Top + c, text);
            else
                SetzeZelle(rect.Left + c, rect.Top + r, text);
        }
    }
    // Auswahl becomes the written area, clipped to the grid: a 2 x 3 result written transposed at
    // B2 selects B2:C4.
    const int breite = transponiert ? zeilen : spalten;
    const int hoehe = transponiert ? spalten : zeilen;
    Auswahl = TGridRect{rect.Left, rect.Top, std::min(rect.Left + breite - 1, kMatrixSpalten),
                        std::min(rect.Top + hoehe - 1, kMatrixZeilen)};
    // Emptying m makes a held result single use; after Enter has written Gehalten, the next Enter
    // moves the cursor instead.
    m.clear();
}

void TMatrixGitter::loeschen(const TGridRect& rect) {
    for (int zeile = rect.Top; zeile <= rect.Bottom; ++zeile)
        for (int spalte = rect.Left; spalte <= rect.Right; ++spalte) SetzeZelle(spalte, zeile, std::string());
}

// ---------------------------------------------------------------- actions

void TMatrixGitter::Sicher(const std::function<void()>& aktion) {
    // Exceptions derived from std::exception end the action, with their what() text shown as a
    // message; other exceptions pass on.
    try {
        aktion();
    } catch (const std::exception& e) {
        if (Meldung) Meldung(e.what());
    }
}

void TMatrixGitter::Halten(TMatrix m, bool transponiert) {
    Gehalten = std::move(m);
    GehaltenTransponiert = transponiert;
    if (SofortAusgeben) Ausgeben(Gehalten, Auswahl, transponiert);
}

void TMatrixGitter::Accalc() {
    TMatrix m;
    // Writing the values back replaces each cell's expression with the text of its exact value.
    if (Einlesen(m, Auswahl)) Halten(std::move(m), false);
}

void TMatrixGitter::Acdreieck() {
    Sicher([this] {
        TMatrix m;
        if (!Einlesen(m, Auswahl)) return;
        Dreiecksform(m);
        Halten(std::move(m), false);
    });
}

void TMatrixGitter::Acdiag() {
    Sicher([this] {
        TMatrix m;
        if (!Einlesen(m, Auswahl)) return;
        Diagonalform(m);
        Halten(std::move(m), false);
    });
}

void TMatrixGitter::Aceinheits() {
    for (int zeile = Auswahl.Top; zeile <= Auswahl.Bottom; ++zeile)
        for (int spalte = Auswahl.Left; spalte <= Auswahl.Right; ++spalte)
            SetzeZelle(spalte, zeile, spalte - Auswahl.Left == zeile - Auswahl.Top ? "1" : "0");
}

void TMatrixGitter::Acdet() {
    Sicher([this] {
        TMatrix m;
        if (!Einlesen(m, Auswahl)) return;
        if (Zeilen(m) != Spalten(m)) {
            if (Meldung) Meldung("Matrix muss quadratisch sein");
            return;
        }
        const std::string wert = BruchZuText(Determinante(m));
        // Label and value go in the column right of the selection, in its first two rows: for
        // A1:C3 they land in D1 and D2.
        const int spalte = Auswahl.Right + 1;
        if (!ImGitter(spalte, Auswahl.Top + 1)) {
            // No room right of the selection: the value would be lost, so it is shown instead.
            if (Meldung) Meldung("Det(M)=" + wert);
            return;
        }
        SetzeZelle(spalte, Auswahl.Top, "Det(M)=");
        SetzeZelle(spalte, Auswahl.Top + 1, wert);
    });
}

void TMatrixGitter::Acmal() {
    Sicher([this] {
        const TGridRect r = Auswahl;
        // The Falk scheme: B top right, A bottom left, a k x k square free at the top left.
        int k = 0;
        while (r.Left + k <= r.Right && Leer(r.Left + k, r.Top)) ++k;
        // k = 0 means the top-left cell is filled, r.Left + k > r.Right means an empty top row,
        // and r.Top + k > r.Bottom means no rows are left for A.
        if (k == 0 || r.Left + k > r.Right || r.Top + k > r.Bottom) {
            if (Meldung) Meldung(kFormFehler);
            return;
        }
        for (int zeile = r.Top; zeile < r.Top + k; ++zeile) {
            for (int spalte = r.Left; spalte < r.Left + k; ++spalte) {
                if (!Leer(spalte, zeile)) {
                    if (Meldung)
                        Meldung(
                            "Spalten 1. Matrix = Zeilen 2. Matrix!\rOben links muss ein Quadrat frei "
                            "bleiben.");
                    return;
                }
            }
        }
        TMatrix b, a, produkt;
        // For A1:E5 with A1 and B1 empty and C1 filled, k = 2: B is C1:E2, A is A3:B5, and the 3 x
        // 3 product goes to C3:E5.
        if (!Einlesen(b, TGridRect{r.Left + k, r.Top, r.Right, r.Top + k - 1})) return;
        if (!Einlesen(a, TGridRect{r.Left, r.Top + k, r.Left + k - 1, r.Bottom})) return;
        if (!MatrixMal(a, b, produkt)) {
            if (Meldung) Meldung(kFormFehler);
            return;
        }
        Gehalten = std::move(produkt);
        GehaltenTransponiert = false;
        // Immediate output goes to the free bottom-right block, not to Auswahl; a held product is
        // written by Enter at Auswahl.
        if (SofortAusgeben) Ausgeben(Gehalten, TGridRect{r.Left + k, r.Top + k, r.Right, r.Bottom}, false);
    });
}

void TMatrixGitter::Actrans() {
    TMatrix m;
    if (!Einlesen(m, Auswahl)) return;
    // With held output the source stays until the result is written elsewhere.
    if (SofortAusgeben) loeschen(Auswahl);
    Halten(std::move(m), true);
}

void TMatrixGitter::AcKreuz() {
    Sicher([this] {
        TMatrix m;
        if (!Einlesen(m, Auswahl)) return;
        // A row check of its own gives the vector message before Kreuzprodukt's shape test. The 3
        // x 3 result is written from the selection's top-left.
        if (Zeilen(m) != 3) {
            if (Meldung) Meldung("Vektoren müssen 3 Elemente haben");
            return;
        }
        Kreuzprodukt(m);
        Halten(std::move(m), false);
    });
}

void TMatrixGitter::AcSkalar() {
    Sicher([this] {
        TMatrix m;
        if (!Einlesen(m, Auswahl)) return;
        const TBruch s = Skalarprodukt(m);
        // Only the value is shown; Gehalten takes the unchanged input.
        Gehalten = std::move(m);
        GehaltenTransponiert = false;
        if (Meldung) Meldung(BruchZuText(s));
    });
}

void TMatrixGitter::AcDifschema() {
    const TGridRect vorher = Auswahl;
    Sicher([this, vorher] {
        // Only the value row is read; rows below are where the table goes.
        TMatrix werte;
        if (!Einlesen(werte, TGridRect{vorher.Left, vorher.Top, vorher.Right, vorher.Top})) return;
        // v is overwritten in place, which works because i rises: v[i + 1] still holds the
        // previous order when v[i] is computed.
        std::vector<TBruch>& v = werte[0];
        const int n = static_cast<int>(v.size());
        // Row d of the table holds the d-th differences, and the loop stops once a row's entries
        // are all equal. For 1, 4, 9, 16 it writes 3, 5, 7, then 2, 2, and stops.
        for (int d = 1; d < n; ++d) {
            for (int i = 0; i < n - d; ++i) {
                v[i] = Differenz(v[i + 1], v[i]);
                SetzeZelle(vorher.Left + i, vorher.Top + d, BruchZuText(v[i]));
            }
            bool gleich = true;
            for (int i = 1; i < n - d; ++i) gleich = gleich && Gleich(v[i], v[0]);
            if (gleich) break;
        }
    });
    Auswahl = vorher;
}

void TMatrixGitter::Acpoly() {
    Sicher([this] {
        // Reads the selection's left column as the value and the leading differences, the column a
        // difference scheme leaves, and builds Newton's forward polynomial. With 1, 3, 2 the
        // result is 1 + 3x + 2·x(x-1)/2 = x² + 2x + 1.
        const TGridRect r = Auswahl;
        TPoly s = PolyMonom("x", BruchEins, 0);
        TPoly t = PolyMonom("x", BruchEins, 1);
        TBruch wert;
        if (!ZelleLesen(r.Left, r.Top, wert)) {
            if (Meldung) Meldung("Fehler in Zeile 0");
            return;
        }
        TPoly p = PolyMonom("x", wert, 0);
        p.klammer = KLvar;
        for (int a = 1; a <= r.Bottom - r.Top; ++a) {
            if (!ZelleLesen(r.Left, r.Top + a, wert)) {
                if (Meldung) Meldung("Fehler in Zeile " + std::to_string(a));
                return;
            }
            // Newton's forward form: s = x(x-1)...(x-a+1)/a!
            t.a[0] = Bruch(1 - a, 1);
            PolyKuerzen(t);
            s = PolySkalar(PolyMal(s, t), Bruch(1, a));
            p = PolyPlus(p, PolySkalar(s, wert));
        }
        const std::string text = PolyZuText(p, klnie);
        if (!ImGitter(r.Left, r.Bottom + 1)) {
            // No row below the selection: show the polynomial rather than lose it.
            if (Meldung) Meldung(text);
            return;
        }
        SetzeZelle(r.Left, r.Bottom + 1, text);
    });
}

std::string TMatrixGitter::EditCopy() {
    return AuswahlZuText(Zugriff(), Auswahl, false);
}

std::string TMatrixGitter::EditCut() {
    return AuswahlZuText(Zugriff(), Auswahl, true);
}

void TMatrixGitter::EditPaste(std::string_view text) {
    Auswahl = TextZuAuswahl(Zugriff(), text, Auswahl);
}

void TMatrixGitter::EditDelete() {
    loeschen(Auswahl);
}

void TMatrixGitter::EditWarten() {
    SofortAusgeben = !SofortAusgeben;
}

// Enter writes a held result only when output is held and something is waiting; otherwise it acts
// as a line break.
std::pair<int, int> TMatrixGitter::Enter(int spalte, int zeile) {
    if (SofortAusgeben || Gehalten.empty()) {
        // A line break inside a block: back to the block's first column, one row down.
        int neueSpalte = 1;
        // The scan runs left from the cell before spalte to the first empty cell. With A3 empty
        // and B3 to D3 filled, Enter at D3 moves to B4. If no empty cell is found the column is 1,
        // and Enter on the last row stays on that row.
        for (int c = spalte - 1; c >= 1; --c) {
            if (Leer(c, zeile)) {
                neueSpalte = c + 1;
                break;
            }
        }
        const int neueZeile = std::min(zeile + 1, kMatrixZeilen);
        Auswahl = TGridRect{neueSpalte, neueZeile, neueSpalte, neueZeile};
        return {neueSpalte, neueZeile};
    }
    // Ausgeben has moved Auswahl to the written block, whose top-left is returned.
    Ausgeben(Gehalten, Auswahl, GehaltenTransponiert);
    return {Auswahl.Left, Auswahl.Top};
}
