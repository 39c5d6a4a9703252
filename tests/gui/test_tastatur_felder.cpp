// The on-screen keyboard opened from the fields of the real control panel: a double-click on a
// field or cell opens it on the field's text, and what the pupil taps there replaces the text
// and takes effect as if it had been typed.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "dokument/punktmodell.h"
#include "dokument/steuerungsmodell.h"
#include "engine/fkt.h"
#include "fenstertest.h"
#include "mainwindow/formplot.h"
#include "panel/formstrg.h"
#include "panel/paramgrid.h"
#include "panel/punktgrid.h"
#include "panel/quizseite.h"
#include "panel/realedit.h"
#include "panel/tabachsen.h"
#include "panel/tabdrucken.h"
#include "panel/termgrid.h"
#include "view/terme.h"
#include "widgets/formtasten.h"
#include "widgets/graphikbox.h"

namespace {

// Tests for the on-screen keyboard, run against the real control panel, which is shown and exposed
// on a 640×480 main window with no focus set. Each test first arms WennOffen with the taps to
// make, then double-clicks a field, cell or action, then checks what was recorded and the field's
// new text. The zero-delay timer set up by WennOffen is expected to fire while the keyboard opened
// by that double-click waits for input. Tests that expect no keyboard call qWait(0) so the timer
// fires anyway and records nothing.
struct TastaturFelder : Fenstertest {
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Oeffnen({640, 480}, Fokus::Keiner));
        strg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(strg));
    }

    TTermModell& Terme() { return strg->Termliste(); }

    // Runs `schritte` on the keyboard once it is open; the text it was opened on is kept in
    // `geoeffnetMit` (empty optional text when it never opened).
    QString geoeffnetMit;
    // Left false when the timer callback finds no visible keyboard, so a test can assert that a
    // double-click did not open one.
    bool geoeffnet = false;
    void WennOffen(std::function<void(TFormTasten&)> schritte) {
        // Reset on every arming so results of the previous field cannot leak into the next check.
        geoeffnet = false;
        geoeffnetMit.clear();
        // strg is the context object, so the callback is dropped if the panel is gone. schritte is
        // captured by value because the parameter no longer exists when the timer fires.
        QTimer::singleShot(0, strg, [this, schritte] {
            TFormTasten* t = strg->Tastatur();
            if (t == nullptr || !t->isVisible()) return;
            geoeffnet = true;
            // Read before the steps run, so it is the text the keyboard was opened on, not the
            // edited one.
            geoeffnetMit = t->Edit1->text();
            schritte(*t);
        });
    }
    // Taps the caption keys given, then accepts.
    static std::function<void(TFormTasten&)> TippeUndUebernimm(const QString& tasten) {
        return [tasten](TFormTasten& t) {
            for (QChar c : tasten) {
                // 'D' is a marker for the delete key, not a caption. On "1", the keys "D5" give
                // "5", and on "1000" a lone "D" gives "100". A key captioned "D" therefore cannot
                // be tapped this way.
                if (c == QLatin1Char('D')) {
                    t.B_del->click();
                    continue;
                }
                // The first push button whose caption equals the character is clicked. A character
                // with no matching key is skipped without any error.
                for (QPushButton* k : t.findChildren<QPushButton*>())
                    if (k->text() == QString(c)) {
                        k->click();
                        break;
                    }
            }
            t.BitBtn1->click();
        };
    }
    static void Doppelklick(QTableView* grid, int zeile, int spalte) {
        // zeile counts from 1 while model rows count from 0, so row 1 is model row 0. The click
        // goes to the centre of the cell.
        const QPoint p = grid->visualRect(grid->model()->index(zeile - 1, spalte)).center();
        // Sent to the viewport, because that is where an item view receives its mouse events.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, p);
    }
};

}  // namespace

TEST_F(TastaturFelder, EingabefelderDerSteuerungOeffnenDieEineTastatur) {
    strg->termneu2("x^2", 1);
    struct Fall {
        QLineEdit* feld;
        QString vorher, tasten, nachher;
    };
    // Each case gives the field, the text set before, the keys tapped and the text expected after
    // accepting.
    const Fall faelle[] = {
        {strg->RExWert, "1", "D5", "5"},
        {strg->EditEingabe, "", "x^3", "x^3"},
        {strg->RealEdittimer, "1000", "D", "100"},
    };
    TFormTasten* erste = nullptr;
    for (const Fall& f : faelle) {
        f.feld->setText(f.vorher);
        WennOffen(TippeUndUebernimm(f.tasten));
        QTest::mouseDClick(f.feld, Qt::LeftButton);
        EXPECT_TRUE(geoeffnet) << f.feld->objectName().toStdString();
        EXPECT_EQ(geoeffnetMit, f.vorher);
        EXPECT_EQ(f.feld->text(), f.nachher);
        if (erste == nullptr) erste = strg->Tastatur();
        EXPECT_EQ(strg->Tastatur(), erste) << "one keyboard serves every field";
    }
    // The new texts took effect: X was read again, the timer has its new interval.
    EXPECT_EQ(Terme().Test(1), "25");
    EXPECT_EQ(plot->Timer->interval(), 100);
}

TEST_F(TastaturFelder, AchsenDruckUndQuizfelderOeffnenDieTastatur) {
    TTabAchsen& a = *strg->Achsen;
    strg->ZeigeSeite("Achsen");
    QLineEdit* const felder[] = {a.XMinEdit,
                                 a.XMaxEdit,
                                 a.yminEdit,
                                 a.yMaxedit,
                                 a.xAbstEdit,
                                 a.YAbstEdit,
                                 a.ReSubx,
                                 a.ReSuby,
                                 a.EditxText,
                                 a.Editytext,
                                 strg->Druckseite->RealVergroessern,
                                 strg->Quizseite->Test_Eingabe};
    for (QLineEdit* feld : felder) {
        const QString vorher = feld->text();
        WennOffen(TippeUndUebernimm("2"));
        QTest::mouseDClick(feld, Qt::LeftButton);
        EXPECT_TRUE(geoeffnet) << feld->objectName().toStdString();
        EXPECT_EQ(geoeffnetMit, vorher) << feld->objectName().toStdString();
        // The tapped "2" is appended after the existing text rather than replacing it.
        EXPECT_EQ(feld->text(), vorher + "2") << feld->objectName().toStdString();
    }
    // the range typed with the pen reaches the document
    a.XMinEdit->setText("-7");
    a.XMaxEdit->setText("7");
    // Two deletes empty "-7", then "-3" is typed. The document range must follow, not just the
    // field.
    WennOffen(TippeUndUebernimm("DD-3"));
    QTest::mouseDClick(a.XMinEdit, Qt::LeftButton);
    EXPECT_EQ(a.XMinEdit->text(), "-3");
    EXPECT_EQ(static_cast<double>(dok.A.xMin), -3.0);
}

TEST_F(TastaturFelder, AbbrechenLaesstDasFeldUnveraendert) {
    strg->RExWert->setText("2");
    WennOffen([](TFormTasten& t) {
        // One key is tapped first, so Escape has an edit to throw away.
        t.b[6]->click();
        QTest::keyClick(t.Edit1, Qt::Key_Escape);
    });
    QTest::mouseDClick(strg->RExWert, Qt::LeftButton);
    EXPECT_TRUE(geoeffnet);
    EXPECT_EQ(strg->RExWert->text(), "2");
    EXPECT_EQ(strg->windowTitle(), "Steuerung");
}

TEST_F(TastaturFelder, TermzelleUndAendernSchreibenDenTermUndZeichnen) {
    strg->RExWert->setText("3");
    strg->termneu2("x", 1);
    plot->setWindowTitle("vorher");
    WennOffen(TippeUndUebernimm("^2"));
    Doppelklick(strg->TermGrid, 1, TTermModell::SpalteTerm);
    EXPECT_TRUE(geoeffnet);
    EXPECT_EQ(geoeffnetMit, "x");
    EXPECT_EQ(Terme().Text(1), "x^2");
    // X is 3, so x^2 gives 9.
    EXPECT_EQ(Terme().Test(1), "9");
    EXPECT_TRUE(plot->windowTitle().startsWith("x=")) << "the picture is drawn afresh";
    EXPECT_FALSE(plot->GB->Bneu);

    // On the editor already open on the cell.
    const QModelIndex zelle = Terme().index(0, TTermModell::SpalteTerm);
    strg->TermGrid->setCurrentIndex(zelle);
    // Opens the cell's own editor so the double-click lands on it rather than on the grid. The
    // editor is then fetched through indexWidget.
    strg->TermGrid->edit(zelle);
    auto* editor = qobject_cast<QLineEdit*>(strg->TermGrid->indexWidget(zelle));
    ASSERT_NE(editor, nullptr);
    WennOffen(TippeUndUebernimm("-1"));
    QTest::mouseDClick(editor, Qt::LeftButton);
    EXPECT_TRUE(geoeffnet);
    EXPECT_EQ(Terme().Text(1), "x^2-1");
    EXPECT_EQ(editor->text(), "x^2-1");
    // With X = 3, x^2-1 gives 8.
    EXPECT_EQ(Terme().Test(1), "8");

    // "Ändern" in the term menu, on the current row.
    strg->termneu2("2x", 2);
    // Aendern works on the current row, so row 2 is made current first.
    strg->TermGrid->Gehezu(2, TTermModell::SpalteTerm);
    ASSERT_TRUE(strg->TermGrid->Aendern->isEnabled());
    WennOffen(TippeUndUebernimm("+1"));
    strg->TermGrid->Aendern->trigger();
    EXPECT_TRUE(geoeffnet);
    EXPECT_EQ(geoeffnetMit, "2x");
    EXPECT_EQ(Terme().Text(2), "2x+1");
    // With X = 3, 2x+1 gives 7.
    EXPECT_EQ(Terme().Test(2), "7");

    // Other columns keep their own double-click.
    WennOffen(TippeUndUebernimm("1"));
    Doppelklick(strg->TermGrid, 1, TTermModell::SpalteTest);
    // No keyboard event loop ran here, so the armed timer is let fire now. Its callback then finds
    // no keyboard.
    QTest::qWait(0);
    EXPECT_FALSE(geoeffnet);
}

TEST_F(TastaturFelder, ParameterzelleSetztDenWert) {
    strg->btParameter->click();
    strg->RExWert->setText("2");
    strg->termneu2("t*x", 1);
    ASSERT_EQ(Terme().Test(1), "2");
    // The value cell is expected to open on "1". "D3" turns it into "3", so t*x at X = 2 gives 6.
    WennOffen(TippeUndUebernimm("D3"));
    Doppelklick(strg->paramGrid, 1, TParameterModell::SpalteWert);
    EXPECT_TRUE(geoeffnet);
    EXPECT_EQ(geoeffnetMit, "1");
    EXPECT_EQ(strg->Parameterliste().Zelle(TParameterModell::SpalteWert, 1), "3");
    // Checks the engine's parameter value as well as the grid cell.
    EXPECT_EQ(BruchZuText(fkt.Parameter.p[1].wert), "3");
    EXPECT_EQ(Terme().Test(1), "6") << "the term rows are read again";

    // The step keys "<" and ">" are no text cells.
    WennOffen(TippeUndUebernimm("9"));
    Doppelklick(strg->paramGrid, 1, TParameterModell::SpalteRauf);
    QTest::qWait(0);
    EXPECT_FALSE(geoeffnet);
}

TEST_F(TastaturFelder, PunktzellenNehmenDenGetipptenWert) {
    strg->ZeigeSeite("Punkte");
    WennOffen(TippeUndUebernimm("3"));
    // The X cell and then the Y cell of the grid's first row are set, and the point is then read
    // back as dok.Punkte[1].
    Doppelklick(strg->PunktGrid, 1, TPunktModell::SpalteX);
    EXPECT_TRUE(geoeffnet);
    WennOffen(TippeUndUebernimm("1/2"));
    Doppelklick(strg->PunktGrid, 1, TPunktModell::SpalteY);
    EXPECT_TRUE(geoeffnet);
    ASSERT_GE(dok.Punkte.size(), 2u);
    EXPECT_EQ(dok.Punkte[1].xWert, "3");
    // The fraction is kept as typed text, not converted to a decimal.
    EXPECT_EQ(dok.Punkte[1].yWert, "1/2");
}
