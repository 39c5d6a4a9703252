// The Info box opened from the main window: its version text, the links, the introduction
// lesson (found, missing, no reader); and the desktop pieces: the program icon and Qt's own
// texts in German.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "engine/fkt.h"
#include "mainwindow/formplot.h"
#include "version.h"
#include "view/terme.h"
#include "widgets/aboutbox.h"
#include "widgets/desktop.h"

namespace {

// Fixture with a shown main window whose outside world is replaced by recorders.
struct Info : ::testing::Test {
    TFkt fkt;
    TTerme dok;
    std::unique_ptr<TFormPlot> plot;
    // meldungen and adressen collect what the box would show or open; adresseGeht is the answer
    // the replaced opener gives.
    QStringList meldungen;
    QList<QUrl> adressen;
    bool adresseGeht = true;

    void SetUp() override {
        plot = std::make_unique<TFormPlot>(dok, fkt);
        // Messages of the main window are dropped instead of being shown.
        plot->Meldung = [](const QString&) {};
        plot->show();
        // The window must be exposed before clicks and menu actions can reach it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(plot.get()));
    }
    // Resetting plot destroys it together with the boxes it owns.
    void TearDown() override { plot.reset(); }

    // Opens the box through the menu entry, as the user does, with the outside replaced.
    TAboutBox* Oeffnen() {
        // Looks for "&Info" in the "&Hilfe" menu by exact text; when either is missing the result
        // is nullptr.
        QAction* info = nullptr;
        for (QAction* m : plot->menuBar()->actions())
            if (m->menu() != nullptr && m->text() == "&Hilfe")
                for (QAction* a : m->menu()->actions())
                    if (a->text() == "&Info") info = a;
        if (info == nullptr) return nullptr;
        info->trigger();
        // The box is a child of the main window; the last one in the list is taken as the box just
        // opened.
        const QList<TAboutBox*> boxen = plot->findChildren<TAboutBox*>();
        if (boxen.isEmpty()) return nullptr;
        TAboutBox* box = boxen.last();
        // The hooks are set on the box, so its messages and opened addresses land in the fixture.
        box->Meldung = [this](const QString& t) { meldungen << t; };
        box->AdresseOeffnen = [this](const QUrl& u) {
            adressen << u;
            return adresseGeht;
        };
        return box;
    }
    static void KlickAufVerweis(QLabel* l) {
        // Clicks 4 pixels in from the left edge at half height; the test relies on the link text
        // covering that point.
        QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(4, l->height() / 2));
    }
    static bool Geschlossen(const QPointer<TAboutBox>& box) {
        // Posted deferred deletes run only when they are sent; sending them here lets the QPointer
        // become null within the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return box.isNull();
    }
};

}  // namespace

TEST_F(Info, MenueZeigtDieBoxMitDerVersionDesBuildsOhneDasFensterZuSperren) {
    TAboutBox* box = Oeffnen();
    ASSERT_NE(box, nullptr) << "\"&Info\" in the help menu opens the box";
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal());
    // No modal widget at all is active, so the main window stays usable.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(box->windowTitle(), "Info");
    EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
    // The same text as `--version`, from the project's version.
    EXPECT_EQ(box->Version->text(), QStringLiteral("Version " TG_VERSION_STRING));
    // A version with three parts, such as 1.2.3, has two dots.
    EXPECT_EQ(box->Version->text().count('.'), 2);
    EXPECT_EQ(box->ProductName->text(), "Tafelgrafix");
    EXPECT_EQ(box->Label3->text(), "Neueste Version unter:");
    EXPECT_EQ(box->Label2->text(), "Fragen und Anregungen an:");
    EXPECT_EQ(box->OKButton->text(), "OK");
    EXPECT_EQ(box->BtEinfuehrung->text(), "OK + Einführung");
    EXPECT_FALSE(box->ProgramIcon->pixmap().isNull());

    // A second use makes a second box; OK closes one and leaves the main window.
    TAboutBox* zweite = Oeffnen();
    // Each use of the menu entry makes a new box instead of showing the old one.
    EXPECT_NE(zweite, box);
    QPointer<TAboutBox> erste(box);
    QTest::mouseClick(box->OKButton, Qt::LeftButton);
    // Closed here means deleted, not only hidden.
    EXPECT_TRUE(Geschlossen(erste));
    EXPECT_TRUE(plot->isVisible());
}

TEST_F(Info, VerweiseGehenAnDenDesktopUndMeldenFehlendeProgramme) {
    TAboutBox* box = Oeffnen();
    ASSERT_NE(box, nullptr);
    // Label1 holds the web page and Label4 the mail address, in the order checked below.
    KlickAufVerweis(box->Label1);
    KlickAufVerweis(box->Label4);
    ASSERT_EQ(adressen.size(), 2);
    EXPECT_EQ(adressen[0], QUrl(TAboutBox::Webseite()));
    EXPECT_EQ(adressen[1], QUrl("mailto:" + TAboutBox::Mailadresse()));
    // A successful opener gives no message.
    EXPECT_TRUE(meldungen.isEmpty());

    // No browser and no mail program: the user is told, with the address to use.
    adresseGeht = false;
    KlickAufVerweis(box->Label1);
    KlickAufVerweis(box->Label4);
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_TRUE(meldungen[0].contains("kein Browser")) << meldungen[0].toStdString();
    EXPECT_TRUE(meldungen[0].contains(TAboutBox::Webseite()));
    EXPECT_TRUE(meldungen[1].contains(TAboutBox::Mailadresse())) << meldungen[1].toStdString();
    // A failed link leaves the box open.
    EXPECT_TRUE(box->isVisible());
}

TEST_F(Info, EinfuehrungAusDemArbeitsordnerWirdGeoeffnet) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QFile datei(ordner.filePath("Einfuehr.tgx"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    // A file with one section header line is enough for it to be found.
    datei.write("[Einführung]\r\n");
    datei.close();
    const QString vorher = QDir::currentPath();
    // The box is expected to find the lesson in the working folder; the folder is changed back
    // right after the click.
    QDir::setCurrent(ordner.path());

    QStringList geoeffnet;
    // The lesson opener records the path and the section instead of opening anything.
    plot->LektionOeffnen = [&](const QString& d, const QString& abschnitt) { geoeffnet << d << abschnitt; };
    QPointer<TAboutBox> box(Oeffnen());
    ASSERT_FALSE(box.isNull());
    QTest::mouseClick(box->BtEinfuehrung, Qt::LeftButton);
    QDir::setCurrent(vorher);

    ASSERT_EQ(geoeffnet.size(), 2);
    // Canonical paths compare equal even when the temporary path goes through a link.
    EXPECT_EQ(QFileInfo(geoeffnet[0]).canonicalFilePath(), QFileInfo(datei).canonicalFilePath());
    EXPECT_EQ(geoeffnet[1], "") << "the whole file, no section";
    EXPECT_TRUE(meldungen.isEmpty());
    // After opening the lesson the box closes itself.
    EXPECT_TRUE(Geschlossen(box));
}

TEST_F(Info, FehlendeEinfuehrungWirdGemeldetUndDieBoxSchliesstTrotzdem) {
    bool geoeffnet = false;
    plot->LektionOeffnen = [&](const QString&, const QString&) { geoeffnet = true; };
    QPointer<TAboutBox> box(Oeffnen());
    ASSERT_FALSE(box.isNull());
    // An empty path counts as not found.
    box->EinfuehrungFinden = [] { return QString(); };
    QTest::mouseClick(box->BtEinfuehrung, Qt::LeftButton);
    EXPECT_FALSE(geoeffnet);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains("Einfuehr.tgx")) << meldungen[0].toStdString();
    EXPECT_TRUE(meldungen[0].contains("nicht gefunden"));
    EXPECT_TRUE(Geschlossen(box));

    // Found, but nothing in this program reads lessons yet: said so, and closed as well.
    plot->LektionOeffnen = nullptr;
    meldungen.clear();
    // The QPointer now watches the second box.
    box = Oeffnen();
    ASSERT_FALSE(box.isNull());
    box->EinfuehrungFinden = [] { return QStringLiteral("/irgendwo/Einfuehr.tgx"); };
    QTest::mouseClick(box->BtEinfuehrung, Qt::LeftButton);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains("/irgendwo/Einfuehr.tgx"));
    EXPECT_TRUE(Geschlossen(box));
}

TEST(Desktop, QtsEigeneTexteSindDeutsch) {
    // Builds a question box with three standard buttons and returns their texts without the "&"
    // mnemonics.
    const auto knopftexte = [] {
        QMessageBox m(QMessageBox::Question, "Frage", "?",
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QStringList t;
        for (auto k : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            t << m.button(k)->text().remove('&');
        return t;
    };
    {
        QObject besitzer;
        // The translator is owned by besitzer; false means the German Qt texts could not be
        // loaded.
        ASSERT_TRUE(QtTexteDeutsch(&besitzer)) << "qtbase_de from qt6-translations-l10n";
        EXPECT_EQ(knopftexte(), (QStringList{"Ja", "Nein", "Abbrechen"}));
    }
    // The translator goes with its owner; the texts were its doing.
    EXPECT_EQ(knopftexte(), (QStringList{"Yes", "No", "Cancel"}));
}

TEST(Desktop, ProgrammsymbolIstInJederGroesseGezeichnet) {
    const QIcon symbol = Programmsymbol();
    for (int groesse : {16, 64, 512}) {
        // The icon is drawn at each size asked for, from 16 to 512 pixels.
        const QImage bild = symbol.pixmap(QSize(groesse, groesse)).toImage();
        ASSERT_EQ(bild.size(), QSize(groesse, groesse));
        // The board's middle is painted, the corner outside the board's frame is not.
        EXPECT_EQ(qAlpha(bild.pixel(groesse / 2, groesse / 2)), 255) << groesse;
        EXPECT_EQ(qAlpha(bild.pixel(0, 0)), 0) << groesse;
    }
}
