// The program's own help window: pages, links between them, back, forward and "Übersicht", and
// the settings' base address that sends topics to the browser instead.
#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QList>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>

#include "dokument/hilfe.h"
#include "widgets/desktop.h"
#include "widgets/hilfefenster.h"

namespace {

// Clicks the first link to `ziel` in the page shown, as a user would.
bool LinkAnklicken(QTextBrowser* browser, const QString& ziel) {
    // Walks every block and every text fragment of the shown page and takes the first fragment
    // whose character format is an anchor with exactly this href, so a target must be written just
    // as the page links it.
    const QTextDocument* dok = browser->document();
    for (QTextBlock b = dok->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().isAnchor() || f.charFormat().anchorHref() != ziel) continue;
            // QTextCursor takes a non-const document; this cursor only moves the caret and never
            // edits the text.
            QTextCursor c(const_cast<QTextDocument*>(dok));
            // One character past the fragment's start puts the caret inside the link, so the
            // rectangle below belongs to the link and not to the text before it.
            c.setPosition(f.position() + 1);
            browser->setTextCursor(c);
            // Scrolls first, so that cursorRect gives a point in the visible viewport and a link
            // further down the page is still hit.
            browser->ensureCursorVisible();
            const QPoint punkt = browser->cursorRect(c).center();
            // The click goes to the viewport, because that is the widget that gets the mouse
            // events of a QTextBrowser.
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, punkt);
            return true;
        }
    }
    // No such link on the page; callers ASSERT on this.
    return false;
}

struct Hilfefenster : ::testing::Test {
    QWidget hauptfenster;
    QList<QUrl> geoeffnet;
    void SetUp() override {
        // Every address that would go to the desktop browser is collected in geoeffnet instead.
        Adressoeffner() = [this](const QUrl& u) { geoeffnet << u; };
        // Drops any saved base address, so that HilfeZeigen uses the built-in window unless a test
        // sets one itself.
        QSettings(QStringLiteral("Tafelgrafix"), QStringLiteral("Tafelgrafix"))
            .remove(QLatin1String(EinstellungHilfeadresse));
    }
    void TearDown() override {
        // Puts a no-op back, so the global hook keeps no lambda that captures this finished
        // fixture.
        Adressoeffner() = [](const QUrl&) {};
    }
};

TEST_F(Hilfefenster, LinksBackForwardAndOverviewWalkThePages) {
    HilfeZeigen(QStringLiteral("Terme"), &hauptfenster);
    THilfefenster* fenster = OffenesHilfefenster();
    ASSERT_NE(fenster, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
    // The topic is the page name without ".html", as the link to "Einstellungen.html" shows below.
    EXPECT_EQ(fenster->Thema(), "Terme");
    EXPECT_EQ(fenster->windowTitle(), "Tafelgrafix – Hilfe: Terme");
    // On the first page there is no history yet.
    EXPECT_FALSE(fenster->Zurueck->isEnabled());

    ASSERT_TRUE(LinkAnklicken(fenster->Browser, QStringLiteral("Einstellungen.html")));
    EXPECT_EQ(fenster->Thema(), "Einstellungen");
    EXPECT_TRUE(fenster->Zurueck->isEnabled());
    EXPECT_FALSE(fenster->Vor->isEnabled());

    // trigger runs the action as a click on its button would.
    fenster->Zurueck->trigger();
    EXPECT_EQ(fenster->Thema(), "Terme");
    EXPECT_TRUE(fenster->Vor->isEnabled());
    fenster->Vor->trigger();
    EXPECT_EQ(fenster->Thema(), "Einstellungen");

    fenster->Uebersicht->trigger();
    EXPECT_EQ(fenster->Thema(), Hilfeuebersicht);
    // For the overview the title has no ": topic" part.
    EXPECT_EQ(fenster->windowTitle(), "Tafelgrafix – Hilfe");
    ASSERT_TRUE(LinkAnklicken(fenster->Browser, QStringLiteral("Matrix.html")));
    EXPECT_EQ(fenster->Thema(), "Matrix");

    // the same window comes back for the next topic; an unknown topic shows the overview
    HilfeZeigen(QStringLiteral("Gibtsnicht"), &hauptfenster);
    // No new window is made: the open one takes the next topic.
    EXPECT_EQ(OffenesHilfefenster(), fenster);
    EXPECT_EQ(fenster->Thema(), Hilfeuebersicht);
    EXPECT_TRUE(geoeffnet.isEmpty()) << "no browser is asked";
}

TEST_F(Hilfefenster, TheWindowGoesWithItsMainWindow) {
    {
        QWidget eigenes;
        HilfeZeigen(QStringLiteral("Quiz"), &eigenes);
        ASSERT_NE(OffenesHilfefenster(), nullptr);
        EXPECT_EQ(OffenesHilfefenster()->parentWidget(), &eigenes);
    }
    // Leaving the block destroyed the parent, and the help window went with it.
    EXPECT_EQ(OffenesHilfefenster(), nullptr);
}

TEST_F(Hilfefenster, ABaseAddressInTheSettingsOpensTheBrowserInstead) {
    QSettings einstellungen(QStringLiteral("Tafelgrafix"), QStringLiteral("Tafelgrafix"));
    einstellungen.setValue(QLatin1String(EinstellungHilfeadresse),
                           QStringLiteral("https://schule.example/hilfe/"));
    QWidget eigenes;
    HilfeZeigen(QStringLiteral("Punkte"), &eigenes);
    // Removed straight after the call, so the other tests see no base address.
    einstellungen.remove(QLatin1String(EinstellungHilfeadresse));
    // The topic plus ".html" is appended to the base address.
    EXPECT_EQ(geoeffnet, QList<QUrl>{QUrl(QStringLiteral("https://schule.example/hilfe/Punkte.html"))});
    // Either no window is open or it belongs to another parent; none was made for this one.
    EXPECT_TRUE(OffenesHilfefenster() == nullptr || OffenesHilfefenster()->parentWidget() != &eigenes);
}

TEST_F(Hilfefenster, WithoutPagesTheWindowSaysWhereItLooked) {
    // Looks for pages only in a folder that does not exist.
    THilfefenster fenster(nullptr, {QStringLiteral("/gibt/es/nicht")});
    fenster.Zeige(QStringLiteral("Terme"));
    EXPECT_TRUE(fenster.Browser->toPlainText().contains(QStringLiteral("/gibt/es/nicht")));
    // No page was loaded, so there is no topic.
    EXPECT_EQ(fenster.Thema(), "");
}

}  // namespace
