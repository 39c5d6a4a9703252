// Long calculations of the console run off the window thread: Escape or the "Abbrechen" button
// stops them, the window keeps handling events meanwhile but starts nothing that uses the
// lesson, the lesson is whole afterwards, and a fit builds the picture once.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <string>

#include "algebra/dokumentbefehle.h"
#include "dokument/parametermodell.h"
#include "dokument/termmodell.h"
#include "engine/fkt.h"
#include "fenstertest.h"
#include "mainwindow/formplot.h"
#include "mainwindow/langearbeit.h"
#include "mainwindow/wiederherstellung.h"
#include "panel/formstrg.h"
#include "view/terme.h"
#include "warten.h"
#include "widgets/graphikbox.h"

namespace {

struct LangeArbeit : Fenstertest {
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Oeffnen({800, 600}));
        strg->ZeigeSeite("Algebra");
    }
    // a*x fitted to n points near y = 2x; a's grid is fine, so the random search keeps finding
    // better values and runs to its time bound.
    void Aufgabe(int n) {
        ASSERT_TRUE(strg->parameterneu2("a\t0\t0\t5\t0,0001", 1));
        strg->termneu2("a*x", 1);
        for (int i = 1; i <= n; ++i) {
            const int x = i % 40 + 1;
            strg->punktneu2(QString::number(x) + "\t" + QString::number(2 * x + i % 3 - 1), 0);
        }
        plot->Zeichnen(true);
    }
    void Eingeben(const QString& zeile) {
        strg->EditEingabe->setText(zeile);
        // A headless weston has no keyboard, and Qt's wayland platform then fails on a key sent
        // to a text field; there the line goes by the "=" button. Escape goes to the window.
        if (QGuiApplication::platformName() == QLatin1String("wayland"))
            QTest::mouseClick(strg->BtGleich, Qt::LeftButton);
        else
            QTest::keyClick(strg->EditEingabe, Qt::Key_Return);
    }
};

TEST_F(LangeArbeit, EscapeOrTheButtonStopsALongFitAndTheLessonStaysWhole) {
    ASSERT_NO_FATAL_FAILURE(Aufgabe(1500));
    const int punkte = dok.Punktanzahl;
    const std::string letzterPunkt = dok.Punkte[static_cast<std::size_t>(punkte)].yWert;
    plot->Timer->start(20);  // the animation of a parameter
    // the recovery writer, which takes its own note away once a step is done
    const QTemporaryDir ordner;
    const TWiederherstellung sitzung(*plot, *strg, ordner.path());

    for (const bool perKnopf : {false, true}) {
        SCOPED_TRACE(perKnopf ? "Abbrechen" : "Escape");
        strg->Listalgebra->clear();
        const int bilder = plot->Neuaufbauten;
        bool gelaufen = false, animationAngehalten = false, knopfGezeigt = false;
        int bilderImLauf = -1;
        const long double kreuzX = plot->GB->KreuzX;
        QTimer::singleShot(400, plot.get(), [&] {
            gelaufen = plot->Arbeit->Laeuft();
            animationAngehalten = !plot->Timer->isActive();
            knopfGezeigt = plot->Arbeit->Knopf->isVisible();
            // input other than the way to stop goes nowhere; a redraw only waits
            QTest::mouseClick(plot->GB, Qt::LeftButton, {}, QPoint(30, 30));
            QTest::keyClick(plot->GB, Qt::Key_Right);
            plot->Zeichnen(true);
            bilderImLauf = plot->Neuaufbauten;
            if (perKnopf)
                QTest::mouseClick(plot->Arbeit->Knopf, Qt::LeftButton);
            else
                QTest::keyClick(plot.get(), Qt::Key_Escape);
        });
        QElapsedTimer uhr;
        uhr.start();
        Eingeben("reg(montecarlo)");
        // on its own the search would run for TRegression::MaxSekunden
        EXPECT_LT(uhr.elapsed(), 5000);
        EXPECT_TRUE(gelaufen);
        EXPECT_TRUE(animationAngehalten);
        EXPECT_TRUE(knopfGezeigt);
        EXPECT_EQ(bilderImLauf, bilder);
        EXPECT_EQ(plot->GB->KreuzX, kreuzX);
        EXPECT_EQ(Ausgabe().back(), "Abgebrochen");
        EXPECT_EQ(plot->Status(2), TLangeArbeit::Abbruchnotiz());
        EXPECT_FALSE(plot->Arbeit->Knopf->isVisible());
        EXPECT_TRUE(plot->Timer->isActive());
        // the waiting redraw and the one of the fit's end: one picture each at most
        EXPECT_GE(plot->Neuaufbauten, bilder + 1);
        EXPECT_LE(plot->Neuaufbauten, bilder + 2);
        // and it stays when the picture is drawn again and the fit's result becomes a step
        plot->Zeichnen(true);
        QCoreApplication::processEvents();
        EXPECT_EQ(plot->Status(2), TLangeArbeit::Abbruchnotiz());
    }
    plot->Timer->stop();

    // the lesson: its rows as they were, the best value found within the parameter's range
    EXPECT_EQ(strg->Termliste().Text(1), "a*x");
    EXPECT_EQ(dok.Punktanzahl, punkte);
    EXPECT_EQ(dok.Punkte[static_cast<std::size_t>(punkte)].yWert, letzterPunkt);
    const long double a = fkt.Parameter.p[1].wert.Zahl;
    EXPECT_GT(a, 1.5L);
    EXPECT_LT(a, 2.5L);
    EXPECT_EQ(strg->Parameterliste().Zelle(TParameterModell::SpalteWert, 1),
              QString::fromStdString(BruchZuText(fkt.Parameter.p[1].wert)));
    // and the engine answers on the window thread again, the X11 hook back in place
    Eingeben("a*0+1+1");
    EXPECT_EQ(Ausgabe().back(), "2");
    EXPECT_FALSE(fkt.Unterbrechung && fkt.Unterbrechung());
}

TEST_F(LangeArbeit, AFitBuildsThePictureOnceAtItsEnd) {
    ASSERT_NO_FATAL_FAILURE(Aufgabe(3));
    strg->Listalgebra->clear();
    const int bilder = plot->Neuaufbauten;
    Eingeben("reg(2)");
    // the walk from 0 towards 57/29 in steps of 0.01 writes many better deviations
    EXPECT_GT(Ausgabe().size(), 20);
    EXPECT_NE(Ausgabe().back(), "Abgebrochen");
    EXPECT_EQ(plot->Neuaufbauten, bilder + 1);
    EXPECT_EQ(strg->Konsolenbefehle().Regression.Neuzeichnungen, 1);
    EXPECT_NEAR(static_cast<double>(fkt.Parameter.p[1].wert.Zahl), 57.0 / 29, 0.01);
    EXPECT_EQ(plot->Status(2), QString());
}

// The zero searches of the area command and the console's integral, zeros and Taylor run on the
// worker too; their results are those of the window thread.
TEST_F(LangeArbeit, ConsoleCommandsGiveTheirResultsFromTheWorker) {
    strg->Listalgebra->clear();
    Eingeben("integral(x^2;0;3)");
    EXPECT_EQ(Ausgabe().back(), "9");
    Eingeben("nullstellen(x^2-4)");
    EXPECT_EQ(Ausgabe().mid(Ausgabe().size() - 2), (QStringList{"x=-2", "x=2"}));
    Eingeben("taylor(exp(x);0;2)");
    EXPECT_EQ(Ausgabe().back(), "1/2*x^2+x+1");

    Term("4-x^2");
    Kreuz(0.5L, 1);
    const int zeilen = strg->Termliste().RowCount();
    plot->IntegralExecute(1);
    EXPECT_GE(strg->Termliste().RowCount(), zeilen);
    EXPECT_TRUE(strg->Termliste().Text(2).startsWith("fill(4-x^2);-2;2"));
}

}  // namespace
