// "--hilfe THEMA" prints a help page as text; "--manpage" prints the manual page from the same
// table that --help is printed from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/lauf.h"

namespace {

// The topic is matched without regard to case. The page starts with its title underlined by "=".
// Tables are turned into text lines and HTML entities into characters, and no tags or navigation
// links remain.
TEST(HilfeModus, PrintsThePageAsTextInAnyCase) {
    for (const char* thema : {"Terme", "terme"}) {
        const Ergebnis e = Kommando("--hilfe", {thema}, "");
        EXPECT_EQ(e.code, 0);
        EXPECT_EQ(e.err, "");
        EXPECT_EQ(e.aus.rfind("Terme\n=====\n", 0), 0u) << e.aus;
        EXPECT_NE(e.aus.find("  x=2 "), std::string::npos) << "the table of line forms";
        EXPECT_NE(e.aus.find("if(x<0;-x;x)"), std::string::npos) << "entities read back";
        EXPECT_EQ(e.aus.find("</"), std::string::npos) << "no markup left";
        EXPECT_EQ(e.aus.find("<code>"), std::string::npos) << "no markup left";
        EXPECT_EQ(e.aus.find("Übersicht\n"), std::string::npos) << "no navigation link";
    }
}

// An unknown topic exits with 1 and lists every topic on the error stream, each indented by two
// blanks. A missing topic is a usage error and exits with 2.
TEST(HilfeModus, AnUnknownTopicListsTheTopicsAndExitsWith1) {
    const Ergebnis e = Kommando("--hilfe", {"Gibtsnicht"}, "");
    EXPECT_EQ(e.code, 1);
    EXPECT_EQ(e.aus, "");
    EXPECT_EQ(e.err.rfind("tafelgrafix --hilfe: kein Hilfethema \"Gibtsnicht\". Themen:\n", 0), 0u) << e.err;
    for (const char* thema : {"  Algebra\n", "  TafelgrafixHilfe\n", "  Terme\n", "  v512\n"})
        EXPECT_NE(e.err.find(thema), std::string::npos) << thema;

    const Ergebnis ohne = Kommando("--hilfe", {}, "");
    EXPECT_EQ(ohne.code, 2);
    EXPECT_EQ(ohne.err.rfind("tafelgrafix --hilfe: das Thema fehlt", 0), 0u) << ohne.err;
}

// Each listed mode must appear in --help as "tafelgrafix --name" and in the manual page with its
// hyphens escaped as "\-\-". Neither text may mention the manpage option itself, so it stays
// hidden.
TEST(Handbuchseite, NamesEveryModeThatHelpListsAndNoHiddenOne) {
    const Ergebnis hilfe = Kommando("--help", {}, "");
    const Ergebnis seite = Kommando("--manpage", {}, "");
    ASSERT_EQ(seite.code, 0);
    EXPECT_EQ(seite.aus.rfind(".TH TAFELGRAFIX 1 ", 0), 0u);
    for (const char* modus :
         {"algebra", "export", "ascii", "wertetabelle", "matrix", "quiz", "hilfe", "version"}) {
        const std::string option = std::string("--") + modus;
        EXPECT_NE(hilfe.aus.find("tafelgrafix " + option), std::string::npos) << option;
        EXPECT_NE(seite.aus.find("tafelgrafix \\-\\-" + std::string(modus)), std::string::npos) << option;
    }
    EXPECT_EQ(hilfe.aus.find("manpage"), std::string::npos);
    EXPECT_EQ(seite.aus.find("manpage"), std::string::npos);
    // no line starts a roff request by accident
    for (std::size_t i = seite.aus.find('\n'); i != std::string::npos; i = seite.aus.find('\n', i + 1))
        if (i + 1 < seite.aus.size() && seite.aus[i + 1] == '\'')
            ADD_FAILURE() << seite.aus.substr(i + 1, 40);
}

}  // namespace
