// User functions, their scrambled file form, and the parameter table.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/fkt.h"

// A fresh TFkt starts with these ten functions in this order, each in variable x. Later tests rely
// on it: they address f1 at index 1, and they pin the written form of its term 2*x-1.
TEST(Funktionen, CreateDefinesTheTenDefaultFunctionsInOrder) {
    TFkt f;
    const std::vector<std::pair<std::string, std::string>> erwartet = {
        {"f0", "sin(2x)"}, {"f1", "2*x-1"},      {"f2", "x*x"},       {"f3", "x*x*x"}, {"f4", "2*x*x-x+1"},
        {"f5", "2/x"},     {"f6", "cos(2*x)+1"}, {"f7", "(x+2)^3+1"}, {"f8", "x^x"},   {"f9", "p(x;0;1;3;1)"},
    };
    ASSERT_EQ(f.Funktionen.size(), erwartet.size());
    for (std::size_t k = 0; k < erwartet.size(); ++k) {
        EXPECT_EQ(f.Funktionen[k].name, erwartet[k].first);
        EXPECT_EQ(f.Funktionen[k].term, erwartet[k].second);
        EXPECT_EQ(f.Funktionen[k].variablen.name, "x");
    }
    // Ten parameter slots exist from the start. That is why setparameter appends a new name at
    // index 10.
    EXPECT_EQ(f.Parameter.p.size(), 10u);
    EXPECT_FALSE(f.istdeg);
    EXPECT_EQ(f.StandardVariable.name, "x");
    EXPECT_EQ(f.Blindvariable.name, "ð");
}

TEST(Funktionen, SetFunktionAppendsReplacesAndDeletes) {
    TFkt f;
    const std::size_t n = f.Funktionen.size();
    // A new name is appended at the end. The arguments false and 0 go with plain text; true goes
    // with a scrambled term.
    ASSERT_TRUE(f.SetFunktion("g(x)=x^2", false, 0));
    ASSERT_EQ(f.Funktionen.size(), n + 1);
    EXPECT_EQ(f.Funktionen.back().name, "g");
    EXPECT_EQ(f.Funktionen.back().term, "x^2");
    TBruch z;
    ASSERT_TRUE(f.Rechne("g(3)", z, BruchNull));
    EXPECT_EQ(BruchZuText(z), "9");

    // An existing name is replaced in place, so the size stays n + 1 and no duplicate appears.
    ASSERT_TRUE(f.SetFunktion("g(x)=x+1", false, 0));
    ASSERT_EQ(f.Funktionen.size(), n + 1);
    EXPECT_EQ(f.Funktionen.back().term, "x+1");

    // An empty right-hand side deletes the entry. The list closes up, so f2 moves to index 1 and
    // every later index drops by one.
    ASSERT_TRUE(f.SetFunktion("f1(x)=", false, 0));
    ASSERT_EQ(f.Funktionen.size(), n);
    EXPECT_EQ(f.Funktionen[1].name, "f2") << "later entries move up";
    // The deleted name now fails with error 11, the same number the compiled tests expect for an
    // unknown function.
    EXPECT_FALSE(f.Rechne("f1(1)", z, BruchNull));
    EXPECT_EQ(f.Fehler, 11);
}

TEST(Funktionen, SetFunktionRefusesMalformedLines) {
    // In order, these lines lack a name, the variable x, a closing parenthesis, an equals sign,
    // everything, and the variable inside the parentheses. A refused line must leave the table as
    // it was.
    const std::vector<std::string> schlecht = {"(x)=1", "g(t)=t", "g(x", "g", "", "g()=1"};
    for (const std::string& zeile : schlecht) {
        TFkt f;
        const std::size_t n = f.Funktionen.size();
        EXPECT_FALSE(f.SetFunktion(zeile, false, 0)) << zeile;
        EXPECT_EQ(f.Funktionen.size(), n) << zeile;
    }
}

TEST(Funktionen, GetFunktionWritesTheRotatedLine) {
    TFkt f;
    // Pins the rotation amount: documents written with it must stay readable.
    EXPECT_EQ(f.getfunktion(1), "f1(x)=ME8HL");
    TFkt g;
    // f1 is deleted first, so reading its written line back appends a new entry at the end, where
    // the term is checked.
    ASSERT_TRUE(g.SetFunktion("f1(x)=", false, 0));
    ASSERT_TRUE(g.SetFunktion(f.getfunktion(1), true, 500));
    EXPECT_EQ(g.Funktionen.back().term, "2*x-1");
    for (int k = 0; k < 10; ++k) {
        TFkt h;
        // Each fresh h still holds f_k at index k, so the written line replaces it there.
        ASSERT_TRUE(h.SetFunktion(f.getfunktion(k), true, 512));
        EXPECT_EQ(h.Funktionen[static_cast<std::size_t>(k)].term,
                  f.Funktionen[static_cast<std::size_t>(k)].term);
    }
    EXPECT_THROW(f.getfunktion(10), std::out_of_range);
    EXPECT_THROW(f.getfunktion(-1), std::out_of_range);
}

TEST(Funktionen, KryptoIsARotationUndoneByItsInverse) {
    std::string alle;
    for (int c = 1; c < 256; ++c) alle.push_back(static_cast<char>(c));
    // The string covers codes 1 to 255, so characters outside the rotated range are checked as
    // well. Large and negative shifts must round-trip too.
    for (const int s : {1, 27, 90, 91, 200, -5}) {
        EXPECT_EQ(TFkt::krypto(TFkt::krypto(alle, s), -s), alle) << s;
    }
    EXPECT_EQ(TFkt::krypto("ä°~{|}", 27), "ä°~{|}");
    EXPECT_EQ(TFkt::krypto(" z", 1), "! ");  // wraps around from z to the blank
    // The rotated range runs from the blank to z, which is 91 characters. A shift of 91 is
    // therefore a full turn.
    EXPECT_EQ(TFkt::krypto("abc", 91), "abc");
}

TEST(Funktionen, OlderDocumentsUseTheFixedSubstitution) {
    // Old files raised every code by 8; x, y and z arrive as typographic characters.
    TFkt f;
    // With true, 499 and 0 take the old form, while 500 and 512 take the rotation.
    ASSERT_TRUE(f.SetFunktion("g(x)=:2\u20AC59", true, 499));
    EXPECT_EQ(f.Funktionen.back().term, "2*x-1");
    ASSERT_TRUE(f.SetFunktion("h(x)=\u20AC\u0081\u201A0\u00EC", true, 0));
    EXPECT_EQ(f.Funktionen.back().term, "xyz(ä");
}

TEST(Funktionen, SetparameterFindsOrAppends) {
    TFkt f;
    f.Parameter.p[0].name = "k";
    f.Parameter.p[4].name = "a";
    EXPECT_EQ(f.setparameter("a", Bruch(1, 2)), 4);
    EXPECT_EQ(BruchZuText(f.Parameter.p[4].wert), "1/2");
    EXPECT_EQ(f.setparameter("k", BruchEins), 0);  // the search starts at index 0
    // An unknown name is appended after the ten slots, so the returned index equals the old size
    // 10.
    EXPECT_EQ(f.setparameter("n", Bruch(3, 1)), 10);
    ASSERT_EQ(f.Parameter.p.size(), 11u);
    EXPECT_EQ(f.Parameter.p[10].name, "n");
    EXPECT_EQ(BruchZuText(f.Parameter.p[10].wert), "3");
}

TEST(Funktionen, NextparameterStepsInsideItsRange) {
    TFkt f;
    TParameter& a = f.Parameter.p[1];
    a.name = "a";
    a.min = Bruch(-10, 1);
    a.max = Bruch(10, 1);
    a.schritt = Bruch(1, 1);
    a.wert = ZahlZuBruch(false, 9.5L);
    // At 9.5, with step 1 and maximum 10, a first argument of 10 refuses and keeps the value. An
    // argument of 5 moves the value and stops exactly at 10.
    EXPECT_FALSE(f.nextparameter(10, 1));
    EXPECT_EQ(a.wert.Zahl, 9.5L);
    EXPECT_TRUE(f.nextparameter(5, 1));
    EXPECT_EQ(a.wert.Zahl, 10);

    // Exact steps stay exact.
    a.wert = a.min;
    a.schritt = Bruch(1, 2);
    ASSERT_TRUE(f.nextparameter(10, 1));
    EXPECT_EQ(BruchZuText(a.wert), "-19/2");
    EXPECT_TRUE(a.wert.Istbruch);
    int schritte = 1;
    while (f.nextparameter(10, 1)) ++schritte;
    // (10 - (-10)) / (1/2) = 40 steps. The 40th step lands exactly on 10, and the next call
    // returns false.
    EXPECT_EQ(schritte, 40);
    EXPECT_EQ(BruchZuText(a.wert), "10");

    // Slot 2 keeps its empty default name.
    EXPECT_FALSE(f.nextparameter(10, 2)) << "an entry without a name";
    EXPECT_FALSE(f.nextparameter(10, 99)) << "a position outside the table";
    EXPECT_FALSE(f.nextparameter(10, -1));
}
