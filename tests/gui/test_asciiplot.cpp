// The ASCII plot of term rows 1 and 2.
#include <gtest/gtest.h>

#include "cli.h"

#include <memory>
#include <sstream>

#include "dokument/asciimodus.h"
#include "dokument/asciiplot.h"
#include "dokument/termmodell.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {

// Members are built in declaration order, so dok and fkt exist before terme takes references to
// both; fkt lives on the heap and keeps its address for the model.
struct Plot {
    TTerme dok;
    std::unique_ptr<TFkt> fkt = std::make_unique<TFkt>();
    TTermModell terme{dok, *fkt};

    // e goes to row 1 and i to row 2, matching the "e:" and "i:" header lines.
    Plot(const char* e, const char* i) {
        terme.termneu2(QString::fromUtf8(e), 1);
        terme.termneu2(QString::fromUtf8(i), 2);
    }
    std::vector<std::string> Zeilen() {
        const std::string text = AsciiPlot(dok, *fkt);
        std::vector<std::string> z;
        std::size_t a = 0;
        // Splits at each CR LF; a ends just past the last one.
        for (std::size_t p; (p = text.find("\r\n", a)) != std::string::npos; a = p + 2)
            z.push_back(text.substr(a, p - a));
        // a equal to the length means no text follows the last CR LF.
        EXPECT_EQ(a, text.size()) << "every line ends in CR LF";
        return z;
    }
};

}  // namespace

TEST(AsciiPlot, KleinerBereichByteFuerByte) {
    Plot p("x", "x^2");
    p.dok.A.xMin = -1;
    p.dok.A.xMax = 1;
    p.dok.A.yMin = -2;
    p.dok.A.yMax = 2;
    // The rows run x = -1, -0.5, 0, 0.5 and xMax itself gets no row. At x = 0 both graphs are 0
    // and share the mark g; at x = 0.5, i = 0.25 lies left of e = 0.5.
    const std::string erwartet =
        "e: x\r\n"
        "i: x^2\r\n"
        "xMin= -1 xMax= 1\r\n"
        "yMin= -2 yMax= 2\r\n"
        ".......2.......1.......0........1......\r\n"
        "-1.0E+0        e       l        i      \r\n"
        "-5.0E-1            e   l  i            \r\n"
        "+0.0E+02.......1.......g........1......\r\n"
        "+5.0E-1                l  i e          \r\n"
        ".......2.......1.......0........1......\r\n";
    EXPECT_EQ(AsciiPlot(p.dok, *p.fkt), erwartet);
}

TEST(AsciiPlot, StandardbereichMitRandzeichen) {
    Plot p("x", "");
    const auto z = p.Zeilen();
    // Four header lines, the ruler, 28 rows from -7 to 6.5, the closing ruler.
    ASSERT_EQ(z.size(), 4u + 1 + 28 + 1);
    EXPECT_EQ(z[1], "i: ");
    EXPECT_EQ(z[5].substr(0, 7), "-7.0E+0");
    EXPECT_EQ(z[5][7], 'v');  // below the range: column 1
    EXPECT_EQ(z[32].substr(0, 7), "+6.5E+0");
    EXPECT_EQ(z[32][7 + 31], 'j');  // above: column 32
    // The row at 0 is the ruler with the graph on it.
    EXPECT_EQ(z[19].substr(0, 7), "+0.0E+0");
    // No space after the label means the zero row is a full ruler.
    EXPECT_EQ(z[19].substr(7).find(' '), std::string::npos);
    EXPECT_NE(z[19].find('e'), std::string::npos);
    // The "e" moves right down the page.
    std::size_t vorher = 0;
    // Row r holds x = -7 + 0.5·(r-5), so rows 12 to 26 cover -3.5 to 3.5, where e must move
    // strictly right.
    for (int r = 12; r <= 26; ++r) {
        const std::size_t s = z[static_cast<std::size_t>(r)].find('e', 7);
        ASSERT_NE(s, std::string::npos) << r;
        EXPECT_GT(s, vorher);
        vorher = s;
    }
}

TEST(AsciiPlot, GleicheGraphenTreffenSichUndAchsenFehlenAusserhalb) {
    Plot p("x^2", "x*x");
    p.dok.A.xMin = 1;
    p.dok.A.xMax = 3;
    p.dok.A.yMin = 0.5;
    p.dok.A.yMax = 10;
    const auto z = p.Zeilen();
    // Rows x = 1, 1.5, 2, 2.5, whose values 1 to 6.25 stay inside 0.5..10.
    ASSERT_EQ(z.size(), 4u + 1 + 4 + 1);
    for (std::size_t r = 5; r < 9; ++r) {
        const std::string zeile = z[r].substr(7);
        EXPECT_EQ(zeile.find('l'), std::string::npos) << "0 outside the y range";
        EXPECT_EQ(zeile.find('.'), std::string::npos) << "xMin > 0: no ruler row";
        // x^2 and x*x are equal, so every point gets the shared mark and no lone e shows.
        EXPECT_NE(zeile.find('g'), std::string::npos);
        EXPECT_EQ(zeile.find('e'), std::string::npos);
    }
}

TEST(AsciiPlot, SpaltenUndZeilennamen) {
    struct Fall {
        Extended y;
        int spalte;
    };
    // Cases on 33 columns over -5..5: -5.5 gives 0, yet -5.1 still gives 1; 0 gives 17, 4.4 gives
    // 32, and 4.6 and 100 both give 33.
    for (const Fall& f : {Fall{-5.5L, 0}, Fall{-5.1L, 1}, Fall{-5, 1}, Fall{0, 17}, Fall{4.6L, 33},
                          Fall{4.4L, 32}, Fall{100, 33}})
        EXPECT_EQ(yinASCII(f.y, 33, -5, 5), f.spalte) << static_cast<double>(f.y);
    // NaN lands in the last column, like values above the range.
    EXPECT_EQ(yinASCII(NAN, 33, -5, 5), 33);
    struct Name {
        Extended x;
        const char* text;
    };
    // Labels are a sign, one digit, one decimal and an exponent; 9.96 rounds up to +1.0E+1, and
    // 2.5e10 makes the label eight characters long.
    for (const Name& n : {Name{1, "+1.0E+0"}, Name{0.5L, "+5.0E-1"}, Name{12, "+1.2E+1"}, Name{-7, "-7.0E+0"},
                          Name{0, "+0.0E+0"}, Name{1e-12L, "+1.0E-9"}, Name{-1e-12L, "-1.0E-9"},
                          Name{2.5e10L, "+2.5E+10"}, Name{9.96L, "+1.0E+1"}})
        EXPECT_EQ(AsciiZeilenname(n.x, 1e-6L), n.text);
}

TEST(AsciiPlot, BegrenztAufTausendZeilenUndZaehlbareLineale) {
    Plot p("sin(x)", "");
    // A step of 1e-9 would ask for far more rows; the plot caps them at 1000.
    p.dok.A.xAbst = 1e-9L;
    p.dok.A.yMin = -1e6;
    p.dok.A.yMax = 1e6;
    const auto z = p.Zeilen();
    EXPECT_LE(z.size(), 4u + 2 + 1000);
    EXPECT_GE(z.size(), 4u + 2 + 999);
    // The first ruler is 39 dots, with no figures in it at this y range.
    EXPECT_EQ(z[4], "......." + std::string(32, '.'));
}

TEST(AsciiPlot, KommandozeileMitBereich) {
    // Returns 2 when the arguments are refused, otherwise the code from AsciiAusgeben; each run
    // gets a fresh document.
    auto lauf = [](std::vector<std::string> args, std::string& aus) {
        TAsciiAuftrag auftrag;
        std::string fehler;
        if (!AuftragLesen(args, auftrag, fehler)) return 2;
        TTerme dok;
        TFkt fkt;
        std::ostringstream o, e;
        const int code = AsciiAusgeben(auftrag, dok, fkt, o, e);
        aus = o.str();
        return code;
    };
    std::string aus;
    ASSERT_EQ(lauf({"--bereich", "-1", "1", "-2", "2", "x", "x^2"}, aus), 0);
    EXPECT_EQ(aus.substr(0, 24), "e: x\r\ni: x^2\r\nxMin= -1 x");
    // Ten line ends: four header lines, two rulers and four rows, as in the byte-for-byte test.
    EXPECT_EQ(std::count(aus.begin(), aus.end(), '\n'), 10);
    // The numbers come in the order xMin xMax yMin yMax; here xMin lies above xMax.
    EXPECT_EQ(lauf({"--bereich", "1", "0", "0", "1"}, aus), 2);
    // Too few numbers after --bereich.
    EXPECT_EQ(lauf({"--bereich", "1"}, aus), 2);
    // --farbig is refused as well.
    EXPECT_EQ(lauf({"--farbig"}, aus), 2);
}
