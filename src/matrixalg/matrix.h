#pragma once
// Linear algebra on exact fractions for the matrix calculator: elimination to triangular and
// diagonal form, determinant, product, cross and scalar products of column vectors.
// Plain C++; every entry goes through the fraction arithmetic, so exact input stays exact.

#include <cstddef>
#include <vector>

#include "arith/bruch.h"

// m[r][c]: row r, column c, both from 0. All rows have the same length.
using TMatrix = std::vector<std::vector<TBruch>>;

// The message of every operation whose matrix has the wrong shape.
inline constexpr const char* kFormFehler = "Bitte die nötige Form beachten";

// Largest size whose determinant is expanded along the last column; larger ones are eliminated
// (an expansion grows with n! and would never end for 26 x 26).
inline constexpr std::size_t kMaxEntwicklung = 7;

inline std::size_t Zeilen(const TMatrix& m) {
    return m.size();
}
inline std::size_t Spalten(const TMatrix& m) {
    return m.empty() ? 0 : m[0].size();
}

// Gaussian elimination to upper triangular form, in place. Stops at the first column that
// has no non-zero entry at or below the pivot.
void Dreiecksform(TMatrix& m);
// Gauss-Jordan elimination: each pivot becomes 1 and its column 0 above and below.
void Diagonalform(TMatrix& m);
// Raises EMeineMatrix "Zeile gibt es nicht" for an index beyond the last row.
void ZeilenTauschen(TMatrix& m, std::size_t i, std::size_t j);
// Raises EMeineMatrix with kFormFehler unless m is square and not empty.
TBruch Determinante(const TMatrix& m);
// m without row k and without its last column.
TMatrix Streichmatrix(const TMatrix& m, std::size_t k);
// erg := a*b when cols(a) = rows(b) (true); otherwise erg is left alone (false).
bool MatrixMal(const TMatrix& a, const TMatrix& b, TMatrix& erg);
// m must have 3 rows and at least 2 columns (else EMeineMatrix with kFormFehler); it becomes
// 3 x 3 with column 2 := column 0 x column 1.
bool Kreuzprodukt(TMatrix& m);
// Sum over the rows of m[r][0]*m[r][1]; fewer than 2 columns raise EMeineMatrix with kFormFehler.
TBruch Skalarprodukt(const TMatrix& m);
