// Help pages: where they are found, how they read as text, and that the shipped pages hold
// together.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include "dokument/datenpfade.h"
#include "dokument/hilfe.h"
#include "engine/eingebaut.h"

namespace {

// Writes the page as UTF-8 to ordner/name.html, creating the folder first. ASSERT_TRUE in a void
// helper only leaves the helper on failure, so the calling test keeps running.
void Seite(const QString& ordner, const QString& name, const QString& inhalt) {
    QDir().mkpath(ordner);
    QFile f(QDir(ordner).filePath(name + QStringLiteral(".html")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt.toUtf8());
}

TEST(Hilfeseiten, TheInstalledFolderComesBeforeTheSourceTree) {
    // The default search list has exactly two entries: the hilfe folder under the installed data
    // folder first, then the one in the source tree.
    EXPECT_EQ(Hilfeordnerliste(),
              (QStringList{QDir(InstallierterDatenordner()).filePath(QStringLiteral("hilfe")),
                           QDir(Quelldatenordner()).filePath(QStringLiteral("hilfe"))}));

    // QTemporaryDir removes its whole tree when the test ends, so the pages written here stay out
    // of other tests.
    QTemporaryDir tmp;
    const QString installiert = tmp.filePath(QStringLiteral("share/hilfe"));
    const QString quelle = tmp.filePath(QStringLiteral("quelle/hilfe"));
    Seite(quelle, Hilfeuebersicht, QStringLiteral("<h1>alt</h1>"));
    Seite(quelle, QStringLiteral("Terme"), QStringLiteral("<h1>alt</h1>"));
    Seite(quelle, QStringLiteral("Matrix"), QStringLiteral("<h1>alt</h1>"));
    // without an overview the installed folder does not count yet
    Seite(installiert, QStringLiteral("Terme"), QStringLiteral("<h1>neu</h1>"));
    const QStringList ordner{installiert, quelle};
    // The installed folder has Terme.html but no overview page yet, so the lookup still resolves
    // to the source copy.
    EXPECT_EQ(Hilfeseite(QStringLiteral("Terme"), ordner),
              QDir(quelle).absoluteFilePath(QStringLiteral("Terme.html")));

    // with it, it wins as a whole: a page it lacks is not taken from the other folder
    Seite(installiert, Hilfeuebersicht, QStringLiteral("<h1>neu</h1>"));
    // Once the installed folder holds the overview page, it is the one folder used for every
    // lookup.
    EXPECT_EQ(Hilfeseite(QStringLiteral("Terme"), ordner),
              QDir(installiert).absoluteFilePath(QStringLiteral("Terme.html")));
    // A lower-case topic still finds Terme.html, so the lookup does not depend on letter case.
    EXPECT_EQ(Hilfeseite(QStringLiteral("terme"), ordner),
              QDir(installiert).absoluteFilePath(QStringLiteral("Terme.html")));
    // Matrix.html exists only in the source folder, which no longer counts, so the result is
    // empty.
    EXPECT_EQ(Hilfeseite(QStringLiteral("Matrix"), ordner), "");
    // Topics come only from the chosen folder, with the overview listed first.
    EXPECT_EQ(Hilfethemen(ordner), (QStringList{Hilfeuebersicht, QStringLiteral("Terme")}));
    // a topic is a page's name, never a path
    Seite(tmp.filePath(QStringLiteral("share")), QStringLiteral("geheim"), QStringLiteral("x"));
    // geheim.html lies one level above the installed hilfe folder, so "../geheim" would reach it
    // if the topic were joined as a path. The empty result shows that it is not.
    EXPECT_EQ(Hilfeseite(QStringLiteral("../geheim"), ordner), "");
    EXPECT_EQ(Hilfeseite(QString(), ordner), "");
    // A list holding only a folder that does not exist yields no folder at all.
    EXPECT_EQ(Hilfeordner({tmp.filePath(QStringLiteral("fehlt"))}), "");
}

TEST(Hilfeseiten, ABaseAddressInTheSettingsSendsTopicsThere) {
    // These settings live in the user's real settings store, so the key is removed again at the
    // end of the test.
    QSettings einstellungen(QStringLiteral("Tafelgrafix"), QStringLiteral("Tafelgrafix"));
    einstellungen.setValue(QLatin1String(EinstellungHilfeadresse),
                           QStringLiteral("https://schule.example/hilfe"));
    // The topic gets ".html" appended after a slash following the base address.
    EXPECT_EQ(Hilfeadresse(QStringLiteral("Terme")),
              QUrl(QStringLiteral("https://schule.example/hilfe/Terme.html")));
    // A base address of only spaces counts as unset, and addresses fall back to local files.
    einstellungen.setValue(QLatin1String(EinstellungHilfeadresse), QStringLiteral("  "));
    EXPECT_EQ(Hilfebasis(), "");
    EXPECT_TRUE(Hilfeadresse(QStringLiteral("Terme")).isLocalFile());
    EXPECT_TRUE(
        Hilfeadresse(QStringLiteral("Terme")).toLocalFile().endsWith(QStringLiteral("hilfe/Terme.html")));
    // An unknown topic with no base address gives an invalid QUrl.
    EXPECT_FALSE(Hilfeadresse(QStringLiteral("Gibtsnicht")).isValid());
    einstellungen.remove(QLatin1String(EinstellungHilfeadresse));
}

TEST(Hilfeseiten, PlainTextUnderlinesHeadingsListsItemsAndAlignsTables) {
    const QString html = QStringLiteral(
        "<h1>Terme</h1><p>Ein Absatz, der so lang ist, dass er bei vierzig Spalten umbrochen werden muss.</p>"
        "<h2>Spalten</h2><ul><li>erstens</li><li>zweitens mit einem langen Text, der umbricht</li></ul>"
        "<ol><li>eins</li><li>zwei</li></ol>"
        "<table><tr><th>Zeile</th><th>Bedeutung</th></tr><tr><td><code>x=2</code></td><td>Gerade</td></tr></"
        "table>"
        "<p><a href=\"TafelgrafixHilfe.html\">Übersicht</a></p>");
    // At width 40, h1 is underlined with "=" and h2 with "-", each to the heading's length. The
    // paragraph wraps at column 40, list items are indented two spaces with continuation lines
    // under the text, and table columns are padded to the widest cell ("Zeile" plus two spaces).
    // The code tags and the paragraph holding only the overview link do not appear.
    EXPECT_EQ(HilfeAlsText(html, 40).toStdString(),
              "Terme\n"
              "=====\n"
              "\n"
              "Ein Absatz, der so lang ist, dass er bei\n"
              "vierzig Spalten umbrochen werden muss.\n"
              "\n"
              "Spalten\n"
              "-------\n"
              "\n"
              "  - erstens\n"
              "  - zweitens mit einem langen Text, der\n"
              "    umbricht\n"
              "\n"
              "  1. eins\n"
              "  2. zwei\n"
              "\n"
              "  Zeile  Bedeutung\n"
              "  x=2    Gerade\n");
}

// Every page of the program: readable, linked to pages that exist, and back to the overview.
TEST(Hilfeseiten, TheShippedPagesLinkOnlyToEachOtherAndBackToTheOverview) {
    // Only the source tree's folder is read, so the pages are checked as they are kept, not as
    // installed.
    const QStringList ordner{QDir(Quelldatenordner()).filePath(QStringLiteral("hilfe"))};
    const QStringList themen = Hilfethemen(ordner);
    // The message lists the topics found, which shows what was added or lost when the count of 13
    // changes.
    ASSERT_EQ(themen.size(), 13) << themen.join(',').toStdString();
    // Captures each double-quoted href value.
    const QRegularExpression verweis(QStringLiteral("href=\"([^\"]*)\""));
    for (const QString& thema : themen) {
        SCOPED_TRACE(thema.toStdString());
        QFile f(Hilfeseite(thema, ordner));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        QStringList ziele;
        for (auto it = verweis.globalMatch(html); it.hasNext();) ziele << it.next().captured(1);
        for (const QString& ziel : ziele) {
            ASSERT_TRUE(ziel.endsWith(QStringLiteral(".html"))) << ziel.toStdString();
            // chopped(5) strips exactly ".html", so the link target is looked up by topic name.
            EXPECT_NE(Hilfeseite(ziel.chopped(5), ordner), "") << ziel.toStdString();
        }
        // Every page except the overview must link back to it and turn into text of more than one
        // line.
        if (thema != Hilfeuebersicht) {
            EXPECT_TRUE(ziele.contains(Hilfeuebersicht + QStringLiteral(".html")));
            EXPECT_TRUE(HilfeAlsText(html).contains(QStringLiteral("\n")));
        }
    }
}

// The page on terms lists the built-in functions from the engine's table; a page without the
// mark is left as it is.
TEST(Hilfeseiten, TheTermsPageListsEveryBuiltInWithHelp) {
    const QStringList ordner{QDir(Quelldatenordner()).filePath(QStringLiteral("hilfe"))};
    QFile f(Hilfeseite(QStringLiteral("Terme"), ordner));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The built-in table is inserted at the page's mark before the page is turned into plain text.
    const QString text = HilfeAlsText(HilfeMitFunktionen(QString::fromUtf8(f.readAll())));
    // Entry 0 of the table is skipped.
    for (std::size_t i = 1; i < termtext::kEingebauteZahl; ++i) {
        const termtext::TEingebautZeile& z = termtext::kEingebaute[i];
        if (z.hilfe.empty()) continue;
        // An entry without a pattern is listed as its name plus "(x)".
        const std::string muster = z.muster.empty() ? std::string(z.name) + "(x)" : std::string(z.muster);
        const QString hilfe = QString::fromUtf8(z.hilfe.data(), static_cast<qsizetype>(z.hilfe.size()));
        // the table's columns are padded: the help text follows after spaces
        const QRegularExpression zeile(QRegularExpression::escape(QString::fromStdString(muster)) +
                                       QStringLiteral(" +") + QRegularExpression::escape(hilfe));
        EXPECT_TRUE(text.contains(zeile)) << muster;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("sqrt(x)")));
    const QString ohne = QStringLiteral("<p>nichts</p>");
    // A page without the mark comes back unchanged.
    EXPECT_EQ(HilfeMitFunktionen(ohne), ohne);
}

}  // namespace
