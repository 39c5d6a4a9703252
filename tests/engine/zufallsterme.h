/*
 * Builds random term strings by recursive descent, driven by a seeded mt19937, so a given seed and
 * call sequence reproduce the same terms. Term chooses one production per level until the depth
 * runs out or a leaf is drawn. Faktor brackets operands that could change meaning beside an
 * operator, and Koeffizient and Blatt draw from fixed lists. With glatt set, abs, if and mod are
 * left out. All helpers share one generator, so every draw shifts the draws after it.
 */
#pragma once
// Random term texts for the property tests of the simplifier and the differentiator: sums,
// products, quotients, powers, implicit products, calls of built-in and default functions.

#include <random>
#include <string>

class TZufallsterme {
public:
    explicit TZufallsterme(unsigned saat, bool glatt) : gen_(saat), glatt_(glatt) {}

    std::string Term(int tiefe) {
        // A leaf is drawn when the depth is used up, or otherwise with a chance of 2 in 10.
        if (tiefe <= 0 || Zahl(0, 9) < 2) return Blatt();
        const int d = tiefe - 1;
        // With glatt the draw is 0 to 14; otherwise it is 0 to 17, and 17 falls through to the mod
        // case.
        switch (Zahl(0, glatt_ ? 14 : 17)) {
            case 0:
                return Term(d) + "+" + Term(d);
            case 1:
                return Term(d) + "-" + Faktor(d);
            case 2:
                return Faktor(d) + "*" + Faktor(d);
            case 3:
                return Faktor(d) + "/" + Faktor(d);
            case 4:
                return Faktor(d) + "^" + std::to_string(Zahl(0, 4));
            case 5:
                return std::to_string(Zahl(2, 9)) + "(" + Term(d) + ")";
            case 6:
                return "(" + Term(d) + ")(" + Term(d) + ")";
            case 7: {
                static const char* const f[] = {"sin", "cos", "exp", "sqrt", "ln", "arctan", "tan", "sinh"};
                return std::string(f[Zahl(0, 7)]) + "(" + Term(d) + ")";
            }
            case 8:
                return "-" + Faktor(d);
            case 9:
                return "p(" + Term(d) + ";" + Koeffizient() + ";" + Koeffizient() + ";" + Koeffizient() + ")";
            case 10: {
                static const char* const f[] = {"f0", "f2", "f3", "f4", "f5", "f7", "f9"};
                return std::string(f[Zahl(0, 6)]) + "(" + Term(d) + ")";
            }
            case 11:
                return "x^x";
            case 12:
                return "(" + Term(d) + ")^(" + Term(d) + ")";
            case 13:
                return Faktor(d) + "*" + Faktor(d) + "*" + Faktor(d);
            case 14:
                return "p(" + Term(d) + ";" + Koeffizient() + ";" + Koeffizient() + ")";
            case 15:
                return "abs(" + Term(d) + ")";
            case 16:
                return "if(x<" + Koeffizient() + ";" + Term(d) + ";" + Term(d) + ")";
            default:
                return "mod(" + Term(d) + ";3)";
        }
    }

private:
    int Zahl(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen_); }

    // An operand that keeps its meaning next to an operator.
    std::string Faktor(int tiefe) {
        const std::string t = Term(tiefe);
        // Texts of at most two characters that do not start with '-', such as "x", "2x" or "pi",
        // stay bare. Longer ones are bracketed, so "1.5x" becomes "(1.5x)".
        if (t.size() <= 2 && t[0] != '-') return t;
        return "(" + t + ")";
    }

    std::string Koeffizient() {
        // The list mixes zero, negatives, fractions and a decimal; each entry is drawn with chance
        // 1/8.
        static const char* const k[] = {"0", "1", "2", "-1", "1/2", "-3/4", "0.5", "3"};
        return k[Zahl(0, 7)];
    }

    std::string Blatt() {
        // "x" fills 4 of the 12 entries, so a leaf is x with chance 1/3.
        static const char* const b[] = {"x",   "x",  "x",    "2",  "3",     "7",
                                        "0.5", "2x", "1.5x", "pi", "(1/3)", "x"};
        return b[Zahl(0, 11)];
    }

    std::mt19937 gen_;
    bool glatt_;
};
