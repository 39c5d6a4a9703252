#pragma once
// The matrix calculator's grid without a window: 50 rows by 26 columns (A ... Z) of cell
// texts, the selection, the held result and every action of the calculator. The window and
// the command-line mode both drive this model.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "matrixalg/gittertext.h"
#include "matrixalg/matrix.h"

class TFkt;

inline constexpr int kMatrixSpalten = 26;
inline constexpr int kMatrixZeilen = 50;

class TMatrixGitter {
public:
    explicit TMatrixGitter(TFkt& fkt);

    // A message box of the calculator (lines separated by CR).
    std::function<void(const std::string&)> Meldung;
    // Called after a cell's text changed.
    std::function<void(int spalte, int zeile)> ZelleGeaendert;

    // Cells count from 1 (column 1 is "A"); outside the grid the text is empty and writes are dropped.
    const std::string& Zelle(int spalte, int zeile) const;
    void SetzeZelle(int spalte, int zeile, const std::string& text);
    static bool ImGitter(int spalte, int zeile);

    // The rectangle the actions work on.
    TGridRect Auswahl;
    // "Sofort ausgeben": write results at once; otherwise hold them until Enter.
    bool SofortAusgeben = true;
    // The last computed result, emptied whenever it is written.
    TMatrix Gehalten;
    bool GehaltenTransponiert = false;

    bool Einlesen(TMatrix& m, const TGridRect& rect);
    void Ausgeben(TMatrix& m, const TGridRect& rect, bool transponiert);
    void loeschen(const TGridRect& rect);

    // The actions, each on Auswahl.
    void Accalc();
    void Acdreieck();
    void Acdiag();
    void Aceinheits();
    void Acdet();
    void Acmal();
    void Actrans();
    void AcKreuz();
    void AcSkalar();
    void AcDifschema();
    void Acpoly();
    std::string EditCopy();
    std::string EditCut();
    void EditPaste(std::string_view text);
    void EditDelete();
    void EditWarten();
    // Enter with the cursor in (spalte, zeile): a line break inside a block of values, or the
    // held result written at Auswahl. Returns the cell the cursor goes to.
    std::pair<int, int> Enter(int spalte, int zeile);

    // "A1" ... "Z50"; "A1:C3" (either corner first) or a single cell.
    static std::string Zellname(int spalte, int zeile);
    static bool LeseZellname(std::string_view text, int& spalte, int& zeile);
    static bool LeseAuswahl(std::string_view text, TGridRect& rect);

    // The grid seen through the text form's accessors.
    TGitterZugriff Zugriff();

private:
    TFkt& fkt_;
    std::array<std::array<std::string, kMatrixSpalten>, kMatrixZeilen> zellen_;

    bool Leer(int spalte, int zeile) const;
    bool ZelleLesen(int spalte, int zeile, TBruch& wert);
    std::string Fehlertext() const;
    // Runs an action, turning any failure of the arithmetic into a message.
    void Sicher(const std::function<void()>& aktion);
    void Halten(TMatrix m, bool transponiert);
};
