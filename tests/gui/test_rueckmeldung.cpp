// What a teacher sees at once after a command: a pen change redraws, the tool bar's "ZeichneNeu"
// refills a value table on screen, width 0 hides an overlay, "Neu" gives plain point heads, follow
// mode catches a graph leaving at the top, the zero search writes the same lines from the key and
// from the console, and narrow value cells show their text as a tooltip.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTableView>
#include <QTest>

#include "algebra/konsole.h"
#include "engine/fkt.h"
#include "fenstertest.h"
#include "mainwindow/formplot.h"
#include "mainwindow/steuerungsdock.h"
#include "panel/formstrg.h"
#include "panel/punktgrid.h"
#include "panel/realedit.h"
#include "panel/tabachsen.h"
#include "panel/tabeinstellungen.h"
#include "panel/tabwerte.h"
#include "panel/termgrid.h"
#include "view/terme.h"
#include "widgets/graphikbox.h"

namespace {

// Fixture for this file's tests; each test opens the windows through the base class with {1150,
// 600} before it runs.
class Rueckmeldung : public Fenstertest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Oeffnen({1150, 600}));
        // Draws once before each test, so every test starts from a built picture that its later
        // pictures can be compared with.
        plot->Zeichnen(true);
    }
};

TEST_F(Rueckmeldung, APenChangeInTheTermListRedrawsAtOnce) {
    Term("x^2");
    // Makes row 1's term cell current, so the pen commands below act on the row that holds x^2.
    strg->TermGrid->Gehezu(1, TTermModell::SpalteTerm);
    // A copy of the thin-pen picture, taken before the width changes.
    const QImage duenn = plot->GB->Schaubild;
    strg->TermGrid->BreiteExecute(4);
    EXPECT_EQ(dok.Term[1].mypen.width, 4);
    // Bneu false after the command means the new width was drawn at once and not left waiting for
    // a later redraw.
    EXPECT_FALSE(plot->GB->Bneu);
    const QImage breit = plot->GB->Schaubild;
    EXPECT_NE(breit, duenn);
    // Style 1 must also redraw at once; it is compared with the wide picture, which is the state
    // just before this command.
    strg->TermGrid->StilExecute(1);
    EXPECT_FALSE(plot->GB->Bneu);
    EXPECT_NE(plot->GB->Schaubild, breit);
}

TEST_F(Rueckmeldung, AColourFromTheOverlayListShowsAtOnce) {
    Term("x^2");
    // Trace mode is switched on before the tangent mode, and Kreuz sets the traced point, so a
    // tangent is on the screen when its colour changes.
    plot->ModeExecute(TFormPlot::TModus::Spur);
    plot->ModeExecute(TFormPlot::TModus::Tangente);
    Kreuz(1, 1);
    // Anzeige is the picture shown with overlays; its state before the colour change.
    const QImage blau = plot->GB->Anzeige;
    strg->Achsen->ListBox1->setCurrentRow(3);  // "Tangente"
    strg->Achsen->StiftFarbe(Qt::darkGreen);
    EXPECT_NE(plot->GB->Anzeige, blau);
}

// Each overlay pen of the axes tab, set to width 0, leaves the picture as if the overlay were off.
TEST_F(Rueckmeldung, WidthZeroInTheOverlayListSwitchesTheOverlayOff) {
    Term("x^2");
    strg->punktneu2(QStringLiteral("1\t2"), 0);
    strg->punktneu2(QStringLiteral("2\t3"), 0);
    strg->Konsole().Ausfuehren("reg(lin)");
    // Two points and a linear regression give row 8 a curve to draw; without one, that row could
    // never differ from its "off" picture.
    ASSERT_NE(dok.regression.fkt.Art, TArt::leer);
    plot->ModeExecute(TFormPlot::TModus::Spur);
    // Each row ties a list row of the axes tab to the pen that StiftBreite must change and to a
    // switch that turns that overlay on or off.
    const struct {
        int zeile;  // in the overlay list
        TMyPen* stift;
        std::function<void(bool)> schalten;
    } faelle[] = {
        {3, &dok.tangente.mypen, [&](bool an) { dok.tangente.mypen.zeichnen = an; }},
        {4, &dok.normale.mypen, [&](bool an) { dok.normale.mypen.zeichnen = an; }},
        {5, &dok.derive.mypen, [&](bool an) { dok.derive.mypen.zeichnen = an; }},
        {6, &dok.kruemmung.mypen, [&](bool an) { dok.kruemmung.mypen.zeichnen = an; }},
        {7, &dok.dreieck.mypen,
         [&](bool an) {
             // The triangle has no pen switch of its own: it is turned on through Modedreieck, and
             // startx/starty give it a fixed start at (0.5, 0.25).
             dok.Modedreieck = an;
             plot->GB->startx = 0.5L;
             plot->GB->starty = 0.25L;
         }},
        {8, &dok.regression.mypen, [&](bool an) { dok.regression.mypen.zeichnen = an; }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(strg->Achsen->ListBox1->item(fall.zeile)->text().toStdString());
        // The pen is copied so that each case can put it back at the end, and the next case starts
        // from the document's own pen.
        const TMyPen alt = *fall.stift;
        // The regression curve is drawn whenever there is one: "off" is its width 0 alone.
        fall.schalten(false);
        fall.stift->width = 1;
        if (fall.zeile == 8) fall.stift->width = 0;
        // KreuzX is set again before each draw, so the "off" and "on" pictures both come from a
        // cross at x = 1.5.
        plot->GB->KreuzX = 1.5L;
        plot->Zeichnen(true);
        const QImage aus = plot->GB->Anzeige;
        fall.schalten(true);
        fall.stift->width = 1;
        plot->GB->KreuzX = 1.5L;
        plot->Zeichnen(true);
        // Guards the last check: if the overlay drew nothing, the width-0 picture would equal
        // "aus" even if StiftBreite did nothing.
        ASSERT_NE(plot->GB->Anzeige, aus) << "the overlay is not drawn at all";
        strg->Achsen->ListBox1->setCurrentRow(fall.zeile);
        // StiftBreite must both store width 0 in the pen of the selected row and redraw, or the
        // picture would still show the overlay.
        strg->Achsen->StiftBreite(0);
        EXPECT_EQ(fall.stift->width, 0);
        EXPECT_EQ(plot->GB->Anzeige, aus);
        // Turns the overlay off again before the pen is restored, so it does not show in the next
        // case's pictures.
        fall.schalten(false);
        *fall.stift = alt;
    }
}

TEST_F(Rueckmeldung, ToolBarZeichneNeuRefillsAValueTableOnScreen) {
    Term("x^2");
    strg->ZeigeSeite(QStringLiteral("Wertetabelle"));
    ASSERT_TRUE(strg->WertetabelleSichtbar());
    // The table must be empty first, so that a filled table can only come from the trigger.
    ASSERT_FALSE(strg->Werte->Tabelle().Gefuellt());
    plot->ZeichneNeu->trigger();
    ASSERT_TRUE(strg->Werte->Tabelle().Gefuellt());
    // Row 2, column 2 serves as a sample cell; after x^2 becomes x^3 its value has to change.
    const QString vorher = strg->Werte->Tabelle().Zelle(2, 2);
    strg->termneu2(QStringLiteral("x^3"), 1);
    plot->ZeichneNeu->trigger();
    EXPECT_NE(strg->Werte->Tabelle().Zelle(2, 2), vorher);
    // Behind another tab, or with the panel hidden, the table is left as it is.
    strg->Werte->Tabelle().Leeren();
    strg->ZeigeSeite(QStringLiteral("Terme"));
    plot->ZeichneNeu->trigger();
    EXPECT_EQ(strg->Werte->Tabelle().Zelle(2, 2), QString());
    strg->ZeigeSeite(QStringLiteral("Wertetabelle"));
    // Hides the control panel while the value tab stays selected in it.
    plot->SteuerungVerbergen();
    plot->ZeichneNeu->trigger();
    EXPECT_EQ(strg->Werte->Tabelle().Zelle(2, 2), QString());
}

TEST_F(Rueckmeldung, ValueCellsShowTheirWholeTextAsTooltip) {
    Term("1/x");
    strg->ZeigeSeite(QStringLiteral("Wertetabelle"));
    // From -1 to 1 in steps of 1 gives the places -1, 0 and 1; at 0, 1/x yields the error text
    // that the loop looks for.
    strg->Werte->Wertmin->setText(QStringLiteral("-1"));
    strg->Werte->WertMax->setText(QStringLiteral("1"));
    strg->Werte->Wertschritt->setText(QStringLiteral("1"));
    strg->ZeichneNeuClick();
    const QAbstractItemModel& m = *strg->Werte->Wertgrid->model();
    bool gefunden = false;
    // Every cell is checked, empty ones too: the tooltip must equal the display text exactly.
    for (int r = 0; r < m.rowCount(); ++r)
        for (int c = 0; c < m.columnCount(); ++c) {
            const QModelIndex i = m.index(r, c);
            const QString text = i.data(Qt::DisplayRole).toString();
            EXPECT_EQ(i.data(Qt::ToolTipRole).toString(), text);
            if (text.startsWith(QStringLiteral("Division durch Null"))) gefunden = true;
        }
    EXPECT_TRUE(gefunden);
}

TEST_F(Rueckmeldung, NewDocumentGivesThePointListPlainHeads) {
    QAbstractItemModel& punkte = *strg->PunktGrid->model();
    // Before "Neu" the heads carry the polar names in brackets; after it they must be the bare x
    // and y.
    EXPECT_EQ(punkte.headerData(1, Qt::Horizontal).toString(), QStringLiteral("x (phi)"));
    EXPECT_EQ(punkte.headerData(2, Qt::Horizontal).toString(), QStringLiteral("y (r)"));
    plot->Neu->trigger();
    EXPECT_EQ(punkte.headerData(1, Qt::Horizontal).toString(), QStringLiteral("x"));
    EXPECT_EQ(punkte.headerData(2, Qt::Horizontal).toString(), QStringLiteral("y"));
}

TEST_F(Rueckmeldung, FollowModeCatchesATracedGraphLeavingAtTheTop) {
    {
        // The blocker keeps the box's change handler from running, so the box only shows the state
        // that the next line sets in the document directly.
        const QSignalBlocker still(strg->Einstellungen->checkdezimal);
        strg->Einstellungen->checkdezimal->setChecked(true);
    }
    dok.modedezimal = true;
    dok.Modenormieren = false;
    dok.ModeVerfolge = true;
    Term("1/x");
    // A view from -1 to 1 in x and from 0 to 9.5 in y; at x = 0.11, 1/x is about 9.09, still
    // inside it, as the assert checks.
    dok.A.xMin = -1;
    dok.A.xMax = 1;
    dok.A.xAbst = 0.1L;
    dok.A.yMin = 0;
    dok.A.yMax = 9.5L;
    dok.aktuellfkt = 1;
    plot->GB->KreuzX = 0.11L;
    plot->ModeExecute(TFormPlot::TModus::Spur);
    plot->Zeichnen(true);
    ASSERT_FALSE(plot->GB->nichtimBild());
    // One step left: 1/x is 10 there, above the view by less than its height.
    QTest::keyClick(plot->GB, Qt::Key_Left);
    // The key moves the cross to x = 0.1, where 1/x = 10 lies 0.5 above yMax, which is less than
    // the view's height of 9.5.
    EXPECT_NEAR(static_cast<double>(plot->GB->KreuzX), 0.1, 1e-12);
    EXPECT_NEAR(static_cast<double>(plot->GB->KreuzY), 10, 1e-9);
    EXPECT_FALSE(plot->GB->nichtimBild());
    // Follow mode must raise yMax past 10, and the axes tab's field must show the same new value.
    EXPECT_GT(dok.A.yMax, 10);
    EXPECT_EQ(strg->Achsen->yMaxedit->text().toDouble(), static_cast<double>(dok.A.yMax));
}

// One function and place per row; the key's lines and the console's lines (without its echo of
// the command) must be the same.
TEST_F(Rueckmeldung, ZeroSearchWritesTheSameLinesFromTheKeyAndTheConsole) {
    const struct {
        const char* term;
        long double x;
        const char* enthalten;  // a line the search must write
    } faelle[] = {
        {"x^2-2", 1, "punkt(1.41666667;0.00694444444)"},
        {"x^2", 0, "Fehler (Nullstelle): Die Steigung an dieser Stelle ist 0"},
        {"sqrt(x)", 0, "Fehler (Nullstelle): Division durch Null"},
        {"ln(x)", -1, "Fehler (Nullstelle): "},
        {"x", 2e7L, "Fehler (Nullstelle): x-Wert zu groß/klein"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.term);
        // Each run rebuilds the same state: rows cleared, the term in row 1, trace off, tangent
        // pen off, cross at (x, 0), and a fresh picture; only then can the two lists be compared.
        const auto lauf = [&](const std::function<void()>& schritt) {
            strg->AlleZeilenNeu();
            strg->termneu2(QString::fromUtf8(fall.term), 1);
            dok.aktuellfkt = 1;
            // Called only when trace is on, so both runs start with trace off whatever the run
            // before left behind.
            if (dok.ModeSpur) plot->ModeExecute(TFormPlot::TModus::Spur);
            dok.tangente.mypen.zeichnen = false;
            plot->GB->KreuzX = fall.x;
            plot->GB->KreuzY = 0;
            plot->Zeichnen(true);
            // Output lines are counted before the steps, so only the lines written by the three
            // searches are kept.
            const int anfang = static_cast<int>(Ausgabe().size());
            // Three searches in a row, so that searches that start from the point the previous one
            // left are compared as well.
            for (int i = 0; i < 3; ++i) schritt();
            QStringList zeilen = Ausgabe().mid(anfang);
            // Lines beginning with '>' are removed; they are the console's echo of the command,
            // which the key does not write.
            zeilen.removeIf([](const QString& z) { return z.startsWith(QLatin1Char('>')); });
            return zeilen;
        };
        const QStringList taste = lauf([&] { plot->Nullstelle->trigger(); });
        const QStringList konsole = lauf([&] {
            strg->EditEingabe->setText(QStringLiteral("suchenullstelle"));
            emit strg->EditEingabe->returnPressed();
        });
        EXPECT_EQ(taste, konsole);
        EXPECT_TRUE(taste.join(QLatin1Char('\n')).contains(QString::fromUtf8(fall.enthalten)))
            << taste.join(QLatin1Char('|')).toStdString();
        // After Enter the input field must still hold the command.
        EXPECT_EQ(strg->EditEingabe->text(), QStringLiteral("suchenullstelle"));
    }
}

}  // namespace
