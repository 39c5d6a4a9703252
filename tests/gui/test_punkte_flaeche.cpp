// Walk-throughs on the real windows: points typed into the point grid and made from the
// cross-hair, the enclosed area and the zero search, and the messages of a picture build.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

#include <QTemporaryDir>

#include "dokument/exportmodus.h"
#include "dokument/punktmodell.h"
#include "dokument/termmodell.h"
#include "engine/fkt.h"
#include "fenstertest.h"
#include "mainwindow/formplot.h"
#include "panel/formstrg.h"
#include "panel/punktgrid.h"
#include "view/terme.h"
#include "widgets/graphikbox.h"

namespace {

// SetUp stops early if Oeffnen fails fatally. Otherwise the picture is built once with
// Zeichnen(true) before each test.
class PunkteFlaeche : public Fenstertest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Oeffnen({800, 600}));
        plot->Zeichnen(true);
    }

    // The main window is activated and GB focused before the key is sent, so that shortcuts
    // handled there receive it.
    void Taste(Qt::Key taste, Qt::KeyboardModifiers m) {
        plot->activateWindow();
        plot->GB->setFocus();
        QTest::keyClick(plot->GB, taste, m);
    }
    // The caption includes the "&" mnemonic marker, so tests compare against strings such as
    // "&Terme".
    QString Seite() const { return strg->Seiten->tabText(strg->Seiten->currentIndex()); }
};

TEST_F(PunkteFlaeche, AreaBetweenTwoGraphsAroundTheCrossHair) {
    Term("x^2");
    Term("2");
    Kreuz(0, 1);
    Taste(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(strg->Termliste().Text(3), QStringLiteral("fill(2;x^2);-1.41421356;1.41421356"));
    EXPECT_EQ(dok.Term[3].mypen.color, 0xFFFF00u);
    EXPECT_EQ(dok.Term[3].fkt.Art, TArt::flaeche);
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(Seite(), QStringLiteral("&Terme"));
    // The value of the area is the row's test text: 8/3 * sqrt(2).
    EXPECT_NEAR(strg->Termliste().Test(3).toDouble(), 3.7712362, 1e-6);

    // A colour item of the pop-up menu gives its colour; the same area again is the same row.
    Kreuz(0, 1.5);
    // The cross-hair is still inside the same area, so Int[3] recolours row 3 instead of adding
    // row 4.
    plot->Int[3]->trigger();
    EXPECT_EQ(dok.Term[3].mypen.color, 0x00FFFFu);
    EXPECT_TRUE(strg->Termliste().Text(4).isEmpty());
}

TEST_F(PunkteFlaeche, AreaUnderOneGraphIsBoundedByItsZerosOrByOneUnit) {
    // Row 1 is taken by this term, so the area is written into row 2.
    Term("f(x)=x^2;-5;5");  // read as the term list reads it: x^2
    Kreuz(3, 1);
    // Below the graph the area is closed on the left by the zero of x^2 near 0, found only to
    // about 1e-4. There is no zero to the right, so the right end is 4, one unit beyond the
    // cross-hair's x of 3, and a message is shown.
    plot->IntegralExecute(2);
    const QString zeile = strg->Termliste().Text(2);
    EXPECT_TRUE(zeile.startsWith(QStringLiteral("fill(x^2);"))) << zeile.toStdString();
    EXPECT_TRUE(zeile.endsWith(QStringLiteral(";4"))) << zeile.toStdString();
    EXPECT_NEAR(zeile.section(QLatin1Char(';'), 1, 1).toDouble(), 0, 1e-4);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0], QStringLiteral("Fläche ist nach rechts nicht abgeschlossen!"));
    EXPECT_EQ(dok.Term[2].mypen.color, 0x00FF00u);

    // Above the only graph and above the axis there is no area.
    meldungen.clear();
    // The point (0,3) lies above x^2, so no area between the curve and the axis contains it. The
    // test expects no message other than this one and no new row.
    Kreuz(0, 3);
    plot->IntegralExecute(1);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0], QStringLiteral("keine eingeschlossene Fläche"));
    EXPECT_TRUE(strg->Termliste().Text(3).isEmpty());
}

TEST_F(PunkteFlaeche, RepeatedZeroSearchWalksTowardsTheRootAndWritesPoints) {
    Term("x^2-2");
    Kreuz(1, 0);
    const QStringList vorher = Ausgabe();
    // The first press enters trace mode, shows the tangent and writes the starting point
    // punkt(1;-1).
    Taste(Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);  // trace mode and the tangent
    EXPECT_TRUE(dok.ModeSpur);
    EXPECT_TRUE(dok.tangente.mypen.zeichnen);
    EXPECT_EQ(Seite(), QStringLiteral("&Algebra"));
    for (int i = 0; i < 3; ++i) Taste(Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
    const QStringList neu = Ausgabe().mid(vorher.size());
    // These are Newton steps for f = x^2 − 2 with f′ = 2x: 1 − (−1)/2 = 1.5; 1.5 − 0.25/3 =
    // 1.41666667; 1.41666667 − 0.00694444/2.83333333 = 1.41421569.
    EXPECT_EQ(neu, (QStringList{QStringLiteral("punkt(1;-1)"), QStringLiteral("punkt(1.5;0.25)"),
                                QStringLiteral("punkt(1.41666667;0.00694444444)"),
                                QStringLiteral("punkt(1.41421569;6.00730488E-6)")}));
    EXPECT_EQ(strg->EditEingabe->text(), QStringLiteral("suchenullstelle"));
    // Enter in the console's input line repeats the search.
    strg->EditEingabe->setFocus();
    // The signal is emitted directly, so Enter is simulated without routing a key. A fifth step
    // brings KreuzX to √2 within 1e-8.
    emit strg->EditEingabe->returnPressed();
    EXPECT_NEAR(static_cast<double>(plot->GB->KreuzX), 1.41421356, 1e-8);
}

TEST_F(PunkteFlaeche, ZeroSearchAtAFlatPointOrFarOutOnlyReports) {
    Term("x^2");
    Kreuz(0, 0);
    // The slope of x^2 at 0 is 0, so no Newton step is possible. The last two output lines must be
    // the slope message followed by the point (0;0), and the cross-hair must stay at x = 0.
    plot->NullstelleExecute();
    plot->NullstelleExecute();
    QStringList a = Ausgabe();
    ASSERT_GE(a.size(), 2);
    EXPECT_EQ(a[a.size() - 2], QStringLiteral("Fehler (Nullstelle): Die Steigung an dieser Stelle ist 0"));
    EXPECT_EQ(a.last(), QStringLiteral("punkt(0;0)"));
    EXPECT_EQ(plot->GB->KreuzX, 0);

    // An x of 2·10^7 is reported as out of range instead of starting a search.
    plot->GB->KreuzX = 2e7L;
    plot->NullstelleExecute();
    a = Ausgabe();
    EXPECT_EQ(a.last(), QStringLiteral("Fehler (Nullstelle): x-Wert zu groß/klein"));
}

TEST_F(PunkteFlaeche, NewPointAndDroppedPointLinesBecomePointRows) {
    Kreuz(2, 3);
    // The cross-hair's coordinates become the text "2" and "3" in point row 1, and the panel
    // switches to the point page.
    plot->NeuerPunkt->trigger();
    EXPECT_EQ(dok.Punkte[1].xWert, "2");
    EXPECT_EQ(dok.Punkte[1].yWert, "3");
    EXPECT_EQ(Seite(), QStringLiteral("&Punkte"));
    // A dropped "punkt(x;y;label)" line is split into the next free row, which is row 2.
    plot->TextAbgelegt(QStringLiteral("punkt(1;2;P)"));
    EXPECT_EQ(dok.Punkte[2].xWert, "1");
    EXPECT_EQ(dok.Punkte[2].yWert, "2");
    EXPECT_EQ(dok.Punkte[2].text, "P");
    // The point is in the picture: (1, 2) has its cross.
    const QImage& bild = plot->GB->Schaubild;
    // Screen coordinates come from xinXPixel and yinYPixel. The pixel Kreuzgroesse pixels right of
    // and below that centre must be black.
    const int px = plot->GB->xinXPixel(1), py = plot->GB->yinYPixel(2), k = plot->GB->Kreuzgroesse;
    EXPECT_EQ(bild.pixel(px + k, py + k), qRgb(0, 0, 0));
}

TEST_F(PunkteFlaeche, TypingIntoThePointGridStoresNormalisedCoordinates) {
    strg->show();
    strg->ZeigeSeite(QStringLiteral("Punkte"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(strg));
    strg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(strg));
    TPunktGrid* grid = strg->PunktGrid;
    ASSERT_NE(grid, nullptr);
    grid->setFocus();
    // The helper focuses the grid, moves to the cell, and sends each character to whatever holds
    // focus, which is the cell editor once typing opens it. Return then commits the cell.
    const auto tippen = [&](int zeile, int spalte, const char* text) {
        grid->setFocus();
        grid->Gehezu(zeile, spalte);
        for (const char* c = text; *c; ++c) {
            QWidget* w = QApplication::focusWidget();
            QTest::keyClick(w != nullptr ? w : grid, *c);
        }
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : grid,
                        Qt::Key_Return);
    };
    // The comma becomes a point at once, the blank never arrives; the label keeps both.
    tippen(1, TPunktModell::SpalteX, "1,5 ");
    tippen(1, TPunktModell::SpalteY, " 2");
    tippen(1, TPunktModell::SpalteText, "P 1,5");
    EXPECT_EQ(dok.Punkte[1].xWert, "1.5");
    EXPECT_EQ(dok.Punkte[1].yWert, "2");
    EXPECT_EQ(dok.Punkte[1].text, "P 1,5");
    // Column 0 of the point model shows "1" for the valid row 1. It shows "Fehler" once row 2's x
    // text "pi/" cannot be read.
    EXPECT_EQ(strg->Modell().Punkte.Zelle(1, 0), QStringLiteral("1"));
    tippen(2, TPunktModell::SpalteX, "pi/");
    EXPECT_EQ(strg->Modell().Punkte.Zelle(2, 0), QStringLiteral("Fehler"));

    // Paste from the clipboard at the x cell of row 2.
    QApplication::clipboard()->setText(QStringLiteral("3\t4\tQ\n5\t6\tR"));
    // The two clipboard lines fill rows 2 and 3 from the x column, so row 3 gets the label "R".
    grid->Gehezu(2, TPunktModell::SpalteX);
    grid->PunktEinfClick();
    EXPECT_EQ(dok.Punkte[3].text, "R");
    // "Alle löschen" on the point page empties every point row.
    strg->BitBtn1->click();
    EXPECT_TRUE(dok.Punkte[2].xWert.empty());
    EXPECT_TRUE(dok.Punkte[3].text.empty());
}

TEST_F(PunkteFlaeche, AMissingPointSetFileIsReportedOnceAfterTheBuild) {
    dok.dots = "/gibt/es/nicht.dots";
    // The missing file is reported only once over three builds, whether or not Zeichnen is called
    // with true.
    plot->Zeichnen(true);
    plot->Zeichnen(true);
    plot->Zeichnen(false);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0], QStringLiteral("Datei /gibt/es/nicht.dots wurde nicht gefunden"));
    // After a build with no point-set file, setting the same missing name again produces a second
    // message.
    dok.dots.clear();
    plot->Zeichnen(true);
    dok.dots = "/gibt/es/nicht.dots";
    plot->Zeichnen(true);
    EXPECT_EQ(meldungen.size(), 2);
}

TEST(PunkteExport, BuildMessagesGoToStandardErrorAndThePictureIsWritten) {
    // QTemporaryDir removes the folder and the picture when the test ends.
    QTemporaryDir ordner;
    TExportAuftrag auftrag;
    auftrag.datei = ordner.filePath(QStringLiteral("bild.png")).toStdString();
    auftrag.format = "PNG";
    auftrag.breite = 120;
    auftrag.hoehe = 90;
    TTerme dok;
    TFkt fkt;
    dok.dots = "/gibt/es/nicht.dots";
    // A temporary FILE stands in for standard error, so the messages can be read back after the
    // export.
    std::FILE* fehlerausgabe = std::tmpfile();
    ASSERT_NE(fehlerausgabe, nullptr);
    // The export still returns 0 and writes the picture, even though the point-set file is
    // missing.
    EXPECT_EQ(Exportieren(auftrag, dok, fkt, fehlerausgabe), 0);
    std::rewind(fehlerausgabe);
    // The buffer is zeroed, and fgets reads at most 255 characters, stopping after the first
    // newline.
    char puffer[256] = {};
    ASSERT_NE(std::fgets(puffer, sizeof puffer, fehlerausgabe), nullptr);
    EXPECT_STREQ(puffer, "Datei /gibt/es/nicht.dots wurde nicht gefunden\n");
    std::fclose(fehlerausgabe);
    EXPECT_FALSE(QImage(ordner.filePath(QStringLiteral("bild.png"))).isNull());
}

}  // namespace
