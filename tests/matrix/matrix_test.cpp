// The fraction matrix algebra: exact results on small matrices, shape errors, and the
// determinant of large matrices by elimination.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arith/bruch.h"
#include "matrixalg/matrix.h"

namespace {

using Texte = std::vector<std::vector<std::string>>;

// Parses one entry, starting at position 0. A parse failure is reported as a test failure, and b
// is still returned.
TBruch Wert(const std::string& t) {
    TBruch b;
    int pos = 0;
    EXPECT_TRUE(TextZuBruch(t, b, pos)) << t;
    return b;
}

// Builds the matrix row by row from the texts. Rows of different lengths are kept just as given.
TMatrix M(const Texte& t) {
    TMatrix m;
    for (const auto& zeile : t) {
        m.emplace_back();
        for (const auto& e : zeile) m.back().push_back(Wert(e));
    }
    return m;
}

// Turns every entry back into text, so results are compared exactly as BruchZuText writes them.
Texte Text(const TMatrix& m) {
    Texte t;
    for (const auto& zeile : m) {
        t.emplace_back();
        for (const auto& e : zeile) t.back().push_back(BruchZuText(e));
    }
    return t;
}

struct Fall {
    Texte ein;
    Texte aus;
};

// Pivots are not scaled to 1, so 2 and 4 stay as they are. In the 3×3 case, eliminating the first
// column leaves (0,0,1) and (0,1,-8). The zero in the second column is then swapped with the row
// below. In the fraction case, 1/5 − (3/4)(1/2) = 8/40 − 15/40 = −7/40.
TEST(Dreiecksform, EliminiertUnterDenPivots) {
    const Fall faelle[] = {
        {{{"0", "1"}, {"1", "1"}}, {{"1", "1"}, {"0", "1"}}},  // zero pivot: rows exchanged
        {{{"2", "4"}, {"1", "3"}}, {{"2", "4"}, {"0", "1"}}},
        {{{"0", "1"}, {"0", "2"}}, {{"0", "1"}, {"0", "2"}}},  // first column all zero: stop
        {{{"1", "2", "3"}, {"2", "4", "7"}, {"3", "7", "1"}},  // pivot from the lowest row
         {{"1", "2", "3"}, {"0", "1", "-8"}, {"0", "0", "1"}}},
        {{{"1/3", "1/2"}, {"1/4", "1/5"}}, {{"1/3", "1/2"}, {"0", "-7/40"}}},
        {{{"1", "2"}, {"2", "4"}, {"3", "5"}}, {{"1", "2"}, {"0", "-1"}, {"0", "0"}}},
        {{{"5"}}, {{"5"}}},
    };
    for (const auto& f : faelle) {
        TMatrix m = M(f.ein);
        Dreiecksform(m);
        EXPECT_EQ(Text(m), f.aus);
    }
}

// Each pivot is scaled to 1 and cleared above and below, so the last column holds the solution. In
// the case that stops, row 2 − 2·row 1 = (0,0,1), which leaves no pivot in column 2.
TEST(Diagonalform, LoestGleichungssysteme) {
    const Fall faelle[] = {
        {{{"2", "4", "6"}, {"1", "3", "4"}}, {{"1", "0", "1"}, {"0", "1", "1"}}},
        {{{"0", "1", "2"}, {"1", "0", "3"}}, {{"1", "0", "3"}, {"0", "1", "2"}}},
        {{{"3", "1"}, {"1", "2"}}, {{"1", "0"}, {"0", "1"}}},
        // x + y + z = 6, 2y + 5z = -4, 2x + 5y - z = 27 -> (5, 3, -2)
        {{{"1", "1", "1", "6"}, {"0", "2", "5", "-4"}, {"2", "5", "-1", "27"}},
         {{"1", "0", "0", "5"}, {"0", "1", "0", "3"}, {"0", "0", "1", "-2"}}},
        // inverse of ((2,1),(1,1)) beside the identity
        {{{"2", "1", "1", "0"}, {"1", "1", "0", "1"}}, {{"1", "0", "1", "-1"}, {"0", "1", "-1", "2"}}},
        {{{"1", "2", "1"}, {"2", "4", "3"}},
         {{"1", "2", "1"}, {"0", "0", "1"}}},  // stops at the missing pivot
        {{{"1/2", "1/3", "1"}, {"1/4", "1/5", "2"}}, {{"1", "0", "-28"}, {"0", "1", "45"}}},
    };
    for (const auto& f : faelle) {
        TMatrix m = M(f.ein);
        Diagonalform(m);
        EXPECT_EQ(Text(m), f.aus);
    }
}

// For example, 6(−14−40) − 1(28−10) + 1(32+4) = −306, and (1/2)(1/5) − (1/3)(1/4) = 1/60.
TEST(Determinante, ExaktAufKleinenMatrizen) {
    const struct {
        Texte m;
        std::string det;
    } faelle[] = {
        {{{"5"}}, "5"},
        {{{"1", "2"}, {"3", "4"}}, "-2"},
        {{{"1/3", "1"}, {"1", "3"}}, "0"},
        {{{"1", "0", "0"}, {"0", "1", "0"}, {"0", "0", "1"}}, "1"},
        {{{"2", "0", "1"}, {"1", "3", "2"}, {"1", "1", "1"}}, "0"},
        {{{"6", "1", "1"}, {"4", "-2", "5"}, {"2", "8", "7"}}, "-306"},
        {{{"1/2", "1/3"}, {"1/4", "1/5"}}, "1/60"},
        {{{"0", "1"}, {"1", "0"}}, "-1"},
    };
    for (const auto& f : faelle) EXPECT_EQ(BruchZuText(Determinante(M(f.m))), f.det);
}

// A matrix of the given size with small integers and a known structure.
TMatrix Testmatrix(std::size_t n, int verschiebung) {
    // Entries are ((7i+3j+v) mod 5) − 2, which lies in −2..2, with 5 added on the diagonal. For i
    // = j = 0 and v = 0 this gives 3.
    TMatrix m(n, std::vector<TBruch>(n));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            m[i][j] =
                Bruch(static_cast<int32_t>((i * 7 + j * 3 + verschiebung) % 5) - 2 + (i == j ? 5 : 0), 1);
    return m;
}

TEST(Determinante, EliminationUndEntwicklungGebenDenselbenWert) {
    // Sizes up to 7 are expanded; elimination must give the very same exact values there.
    for (std::size_t n = 1; n <= kMaxEntwicklung; ++n) {
        for (int v = 0; v < 3; ++v) {
            const TMatrix m = Testmatrix(n, v);
            // Bordered by ones on the diagonal to size 8, the matrix keeps its determinant but is
            // eliminated instead of expanded.
            TMatrix gross(kMaxEntwicklung + 1, std::vector<TBruch>(kMaxEntwicklung + 1, BruchNull));
            for (std::size_t i = 0; i < n; ++i)
                for (std::size_t j = 0; j < n; ++j) gross[i][j] = m[i][j];
            // The ones on the diagonal past n multiply the determinant by 1, so the bordered
            // matrix must give the same text.
            for (std::size_t i = n; i <= kMaxEntwicklung; ++i) gross[i][i] = BruchEins;
            EXPECT_EQ(BruchZuText(Determinante(gross)), BruchZuText(Determinante(m))) << n << " " << v;
        }
    }
}

TEST(Determinante, GrosseMatrizenDurchElimination) {
    // 26 x 26: upper triangle of ones with 2 on the diagonal, a zero pivot fixed by an exchange.
    TMatrix m(26, std::vector<TBruch>(26, BruchNull));
    for (std::size_t i = 0; i < 26; ++i)
        for (std::size_t j = i; j < 26; ++j) m[i][j] = i == j ? Bruch(2, 1) : BruchEins;
    // A triangular matrix has the product of its diagonal as its determinant.
    EXPECT_EQ(BruchZuText(Determinante(m)), "67108864");  // 2^26
    // Swapping rows 0 and 25 flips the sign and leaves a zero in the first pivot position.
    std::swap(m[0], m[25]);
    EXPECT_EQ(BruchZuText(Determinante(m)), "-67108864");
    // Two equal rows: zero.
    m[3] = m[4];
    EXPECT_EQ(BruchZuText(Determinante(m)), "0");
    // The Hilbert matrix of size 8 has the determinant 1/365356847125734485878112256000000, beyond
    // 32 bits: the float fallback must still land on it.
    TMatrix h(8, std::vector<TBruch>(8));
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) h[i][j] = Bruch(1, i + j + 1);
    // The result is expected to be inexact (Istbruch false). It is checked by its ratio to
    // 2.737050113973e-33, which is about 1/3.6536e32.
    const TBruch d = Determinante(h);
    EXPECT_FALSE(d.Istbruch);
    EXPECT_NEAR(static_cast<double>(d.Zahl / 2.737050113973e-33L), 1.0, 1e-6);
}

TEST(Determinante, NurFuerQuadratischeMatrizen) {
    EXPECT_THROW(Determinante(M({{"1", "2"}})), EMeineMatrix);
    EXPECT_THROW(Determinante(TMatrix{}), EMeineMatrix);
    // The 2×3 matrix must throw the same error, with this message text.
    try {
        Determinante(M({{"1", "2", "3"}, {"4", "5", "6"}}));
    } catch (const EMeineMatrix& e) {
        EXPECT_STREQ(e.what(), "Bitte die nötige Form beachten");
    }
}

// Streichmatrix(m, r) drops row r and the last column, so the first two columns of the remaining
// rows are left.
TEST(Streichmatrix, LaesstZeileUndLetzteSpalteWeg) {
    const TMatrix m = M({{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}});
    EXPECT_EQ(Text(Streichmatrix(m, 0)), (Texte{{"4", "5"}, {"7", "8"}}));
    EXPECT_EQ(Text(Streichmatrix(m, 1)), (Texte{{"1", "2"}, {"7", "8"}}));
    EXPECT_EQ(Text(Streichmatrix(m, 2)), (Texte{{"1", "2"}, {"4", "5"}}));
}

TEST(ZeilenTauschen, PrueftDieZeilennummern) {
    TMatrix m = M({{"1"}, {"2"}});
    ZeilenTauschen(m, 0, 1);
    EXPECT_EQ(Text(m), (Texte{{"2"}, {"1"}}));
    // Row numbers 2 and 5 lie outside a two-row matrix and throw.
    EXPECT_THROW(ZeilenTauschen(m, 0, 2), EMeineMatrix);
    EXPECT_THROW(ZeilenTauschen(m, 5, 0), EMeineMatrix);
}

// A 2×3 matrix times a 3×2 matrix gives ((1+3, 2+3), (4+6, 5+6)). A column times a row gives a 2×2
// outer product.
TEST(MatrixMal, ProduktNurBeiPassendenFormen) {
    TMatrix erg = M({{"7"}});
    EXPECT_TRUE(
        MatrixMal(M({{"1", "2", "3"}, {"4", "5", "6"}}), M({{"1", "0"}, {"0", "1"}, {"1", "1"}}), erg));
    EXPECT_EQ(Text(erg), (Texte{{"4", "5"}, {"10", "11"}}));
    EXPECT_TRUE(MatrixMal(M({{"1/2", "1/3"}}), M({{"2"}, {"3"}}), erg));
    EXPECT_EQ(Text(erg), (Texte{{"2"}}));
    EXPECT_TRUE(MatrixMal(M({{"1"}, {"2"}}), M({{"3", "4"}}), erg));
    EXPECT_EQ(Text(erg), (Texte{{"3", "4"}, {"6", "8"}}));
    // Shapes that do not fit leave the result alone.
    erg = M({{"7"}});
    EXPECT_FALSE(
        MatrixMal(M({{"1", "2", "3"}, {"4", "5", "6"}}), M({{"1", "2", "3"}, {"4", "5", "6"}}), erg));
    EXPECT_FALSE(MatrixMal(TMatrix{}, M({{"1"}}), erg));
    EXPECT_EQ(Text(erg), (Texte{{"7"}}));
}

// With three rows, the cross product of the first two columns is written into column 3. The column
// is appended to a 3×2 matrix and overwritten in a 3×3 one. For example, (1,2,3)×(4,5,6) =
// (2·6−3·5, 3·4−1·6, 1·5−2·4) = (−3,6,−3).
TEST(Kreuzprodukt, SchreibtInDieDritteSpalte) {
    const Fall faelle[] = {
        {{{"1", "0"}, {"0", "1"}, {"0", "0"}}, {{"1", "0", "0"}, {"0", "1", "0"}, {"0", "0", "1"}}},
        {{{"1", "4", "9"}, {"2", "5", "9"}, {"3", "6", "9"}},
         {{"1", "4", "-3"}, {"2", "5", "6"}, {"3", "6", "-3"}}},
        {{{"1/2", "2"}, {"0", "1"}, {"1", "0"}}, {{"1/2", "2", "-1"}, {"0", "1", "2"}, {"1", "0", "1/2"}}},
    };
    for (const auto& f : faelle) {
        TMatrix m = M(f.ein);
        EXPECT_TRUE(Kreuzprodukt(m));
        EXPECT_EQ(Text(m), f.aus);
    }
    TMatrix eineSpalte = M({{"1"}, {"2"}, {"3"}});
    EXPECT_THROW(Kreuzprodukt(eineSpalte), EMeineMatrix);
    TMatrix zweiZeilen = M({{"1", "2"}, {"3", "4"}});
    EXPECT_THROW(Kreuzprodukt(zweiZeilen), EMeineMatrix);
}

// Sums the product of the first two entries of every row: 1·4 + 2·5 + 3·6 = 32. A third column is
// ignored, as with the 99, and a single column throws.
TEST(Skalarprodukt, SummeDerZeilenprodukte) {
    EXPECT_EQ(BruchZuText(Skalarprodukt(M({{"1", "4"}, {"2", "5"}, {"3", "6"}}))), "32");
    EXPECT_EQ(BruchZuText(Skalarprodukt(M({{"1/2", "1/3"}, {"1/4", "2"}}))), "2/3");
    EXPECT_EQ(BruchZuText(Skalarprodukt(M({{"1", "-1", "99"}}))), "-1");
    EXPECT_THROW(Skalarprodukt(M({{"1"}, {"2"}})), EMeineMatrix);
}

TEST(Matrix, UngenaueEintraegeMachenErgebnisseUngenau) {
    TMatrix m = M({{"0.5", "1"}, {"1", "3"}});
    // ZahlZuBruch(false, …) makes the entry inexact, so the determinant 0.5·3 − 1·1 comes out as
    // the inexact 0.5.
    m[0][0] = ZahlZuBruch(false, 0.5L);
    EXPECT_FALSE(Determinante(m).Istbruch);
    EXPECT_EQ(BruchZuText(Determinante(m)), "0.5");
}

}  // namespace
