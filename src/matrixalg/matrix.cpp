/*
 * Elimination and product routines on TMatrix. PivotSuchen is shared by triangular form, diagonal
 * form and the elimination determinant, and it moves a usable row up by swapping. Determinante
 * checks the shape, then picks cofactor expansion for small sizes and elimination for larger ones.
 * Shape errors are thrown as EMeineMatrix, while MatrixMal reports a mismatch by returning false.
 */
#include "matrixalg/matrix.h"

#include <utility>

namespace {

// The value a grown matrix is filled with: a float zero, as an untouched record would be.
constexpr TBruch kLeerwert{0, 1, false, 0};

TBruch Minus(const TBruch& b) {
    return Skaliere(b, -1, 1);
}

// A fraction counts as zero when its Zahl is 0, whatever else it holds.
bool IstNull(const TBruch& b) {
    return b.Zahl == 0;
}

// Brings a non-zero entry of column p to row p, taking the lowest such row below p.
// Returns false when row p is the last row or no row below helps; the eliminations stop there.
bool PivotSuchen(TMatrix& m, std::size_t p, bool* getauscht = nullptr) {
    if (getauscht) *getauscht = false;
    if (!IstNull(m[p][p])) return true;
    if (p + 1 >= m.size()) return false;
    // The scan runs from the last row upward and takes the first non-zero entry it meets, so the
    // bottom-most candidate is used.
    for (std::size_t q = m.size() - 1; q > p; --q) {
        if (!IstNull(m[q][p])) {
            ZeilenTauschen(m, p, q);
            if (getauscht) *getauscht = true;
            return true;
        }
    }
    return false;
}

bool Rechteckig(const TMatrix& m) {
    for (const auto& zeile : m)
        if (zeile.size() != Spalten(m)) return false;
    return true;
}

TBruch Entwickeln(const TMatrix& m) {
    const std::size_t n = m.size();
    if (n == 1) return m[0][0];
    if (n == 2) return Addiere(Multipliziere(m[0][0], m[1][1]), Minus(Multipliziere(m[1][0], m[0][1])));
    // expansion along the last column
    TBruch d = BruchNull;
    // Cofactor sign (-1)^(i+n-1): for n = 3 the rows get +, -, +. Streichmatrix(m, i) is the minor
    // of entry (i, n-1).
    for (std::size_t i = 0; i < n; ++i) {
        TBruch e = m[i][n - 1];
        if ((i + n - 1) % 2 == 1) e = Minus(e);
        d = Addiere(d, Multipliziere(e, Entwickeln(Streichmatrix(m, i))));
    }
    return d;
}

// Product of the pivots after elimination, with the sign of the row exchanges.
TBruch Eliminieren(TMatrix m) {
    const std::size_t n = m.size();
    bool negativ = false;
    TBruch d = BruchEins;
    for (std::size_t p = 0; p < n; ++p) {
        bool getauscht = false;
        if (!PivotSuchen(m, p, &getauscht)) return BruchNull;  // a column without pivot: singular
        // Each row exchange flips the determinant's sign.
        if (getauscht) negativ = !negativ;
        // Adding -m[q][p]/pivot times row p to row q zeroes m[q][p]. Columns left of p are already
        // zero, so the inner loop starts at p.
        const TBruch f = Minus(Kehrwert(m[p][p]));
        for (std::size_t q = p + 1; q < n; ++q) {
            if (IstNull(m[q][p])) continue;
            const TBruch g = Multipliziere(f, m[q][p]);
            for (std::size_t i = p; i < n; ++i) m[q][i] = Addiere(m[q][i], Multipliziere(g, m[p][i]));
        }
        d = Multipliziere(d, m[p][p]);
    }
    return negativ ? Minus(d) : d;
}

}  // namespace

void ZeilenTauschen(TMatrix& m, std::size_t i, std::size_t j) {
    if (i >= m.size() || j >= m.size()) throw EMeineMatrix("Zeile gibt es nicht");
    std::swap(m[i], m[j]);
}

void Dreiecksform(TMatrix& m) {
    const std::size_t n = Zeilen(m);
    const std::size_t s = Spalten(m);
    for (std::size_t p = 0; p < n && p < s; ++p) {
        if (!PivotSuchen(m, p)) return;
        const TBruch f = Minus(Kehrwert(m[p][p]));
        for (std::size_t q = p + 1; q < n; ++q) {
            // Rows whose entry is already zero are not skipped here; g is then zero and the row
            // stays as it was.
            const TBruch g = Multipliziere(f, m[q][p]);
            for (std::size_t i = p; i < s; ++i) m[q][i] = Addiere(m[q][i], Multipliziere(g, m[p][i]));
        }
    }
}

void Diagonalform(TMatrix& m) {
    const std::size_t n = Zeilen(m);
    const std::size_t s = Spalten(m);
    for (std::size_t p = 0; p < n && p < s; ++p) {
        if (!PivotSuchen(m, p)) return;
        const TBruch r = Kehrwert(m[p][p]);
        // Scaling makes the pivot 1: with pivot 2, row [2, 4, 6] becomes [1, 2, 3].
        for (std::size_t i = p; i < s; ++i) m[p][i] = Multipliziere(r, m[p][i]);
        // Subtracting m[j][p] times the pivot row clears column p in every other row, above as
        // well as below.
        for (std::size_t j = 0; j < n; ++j) {
            if (j == p) continue;
            const TBruch g = Minus(m[j][p]);
            for (std::size_t k = p; k < s; ++k) m[j][k] = Addiere(m[j][k], Multipliziere(g, m[p][k]));
        }
    }
}

TBruch Determinante(const TMatrix& m) {
    const std::size_t n = Zeilen(m);
    if (n == 0 || Spalten(m) != n || !Rechteckig(m)) throw EMeineMatrix(kFormFehler);
    // A 7 x 7 matrix is still expanded; an 8 x 8 one is eliminated.
    return n <= kMaxEntwicklung ? Entwickeln(m) : Eliminieren(m);
}

TMatrix Streichmatrix(const TMatrix& m, std::size_t k) {
    const std::size_t n = m.size();
    if (n == 0) return {};
    TMatrix erg(n - 1, std::vector<TBruch>(n - 1));
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = 0; j + 1 < n; ++j) erg[i][j] = i < k ? m[i][j] : m[i + 1][j];
    return erg;
}

bool MatrixMal(const TMatrix& a, const TMatrix& b, TMatrix& erg) {
    if (a.empty() || b.empty() || Spalten(a) != Zeilen(b) || !Rechteckig(a) || !Rechteckig(b)) return false;
    TMatrix c(Zeilen(a), std::vector<TBruch>(Spalten(b), BruchNull));
    for (std::size_t i = 0; i < Zeilen(a); ++i)
        for (std::size_t j = 0; j < Spalten(b); ++j)
            for (std::size_t k = 0; k < Spalten(a); ++k)
                c[i][j] = Addiere(c[i][j], Multipliziere(a[i][k], b[k][j]));
    erg = std::move(c);
    return true;
}

bool Kreuzprodukt(TMatrix& m) {
    // Without two full columns the product would read entries nobody entered.
    if (Zeilen(m) != 3 || Spalten(m) < 2 || !Rechteckig(m)) throw EMeineMatrix(kFormFehler);
    // A 3 x 2 matrix gains a third column of kLeerwert, which is overwritten next; columns past
    // the third are cut off.
    for (auto& zeile : m) zeile.resize(3, kLeerwert);
    // With a = column 0 and b = column 1, the three entries become a1 b2 - a2 b1, -(a0 b2 - a2 b0)
    // and a0 b1 - a1 b0, so a = (1,0,0) and b = (0,1,0) yield (0,0,1).
    m[0][2] = Addiere(Multipliziere(m[1][0], m[2][1]), Multipliziere(Minus(m[2][0]), m[1][1]));
    m[1][2] = Addiere(Multipliziere(m[0][0], m[2][1]), Multipliziere(Minus(m[2][0]), m[0][1]));
    m[1][2] = Minus(m[1][2]);
    m[2][2] = Addiere(Multipliziere(m[0][0], m[1][1]), Multipliziere(Minus(m[1][0]), m[0][1]));
    return true;
}

TBruch Skalarprodukt(const TMatrix& m) {
    if (Spalten(m) < 2 || !Rechteckig(m)) throw EMeineMatrix(kFormFehler);
    TBruch s = BruchNull;
    // Columns beyond the second are ignored: rows (1,4), (2,5), (3,6) give 4 + 10 + 18 = 32.
    for (const auto& zeile : m) s = Addiere(s, Multipliziere(zeile[0], zeile[1]));
    return s;
}
