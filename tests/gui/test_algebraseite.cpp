// Walk-throughs on the algebra tab of the real control panel: the "?" and "Befehle" buttons,
// Up and Down in the input line, the output list, and the commands that reach the graph.
#include <gtest/gtest.h>

#include <QAction>
#include <QFontInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "dokument/parametermodell.h"
#include "engine/fkt.h"
#include "fenstertest.h"
#include "mainwindow/formplot.h"
#include "panel/formstrg.h"
#include "panel/mymemo.h"
#include "view/terme.h"
#include "widgets/graphikbox.h"

namespace {

struct AlgebraSeite : Fenstertest {
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Oeffnen({640, 480}, Fokus::Keiner));
        strg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(strg));
        strg->ZeigeSeite("Algebra");
        strg->Listalgebra->clear();
    }

    void Eingeben(const QString& zeile) {
        // (Qt Test types only ASCII keys)
        strg->EditEingabe->setText(zeile);
        QTest::keyClick(strg->EditEingabe, Qt::Key_Return);
    }
    QAction* Eintrag(QMenu* menue, const QString& text) {
        for (QAction* a : menue->actions()) {
            if (a->text() == text) return a;
            if (a->menu())
                if (QAction* b = Eintrag(a->menu(), text)) return b;
        }
        return nullptr;
    }
};

TEST_F(AlgebraSeite, HelpButtonExplainsTheCommandInTheInputLine) {
    strg->EditEingabe->setText(" REG(lin) ");
    QTest::mouseClick(strg->Button1, Qt::LeftButton);
    EXPECT_EQ(
        Ausgabe(),
        (QStringList{
            "> Was ist \"reg(lin)\"?", "Führe eine Regression zur Punktmenge durch.",
            "Es sind einige Funktionstypen vorgegeben", "Für \"individuell\" und \"Monte Carlo\" werden bei",
            "der aktuellen Funktion die Parametern optimiert", "Die Schritte sollten eingehalten werden. "}));
}

TEST_F(AlgebraSeite, CommandMenuPutsTemplatesAndRegressionsIntoTheInputLine) {
    QAction* tangente = Eintrag(strg->AlgebraFkt, "Tangente(term;stelle)");
    ASSERT_NE(tangente, nullptr);
    tangente->trigger();
    EXPECT_EQ(strg->EditEingabe->text(), "tangente([Term];[Stelle])");
    EXPECT_EQ(strg->EditEingabe->selectedText(), "[Term]");
    EXPECT_TRUE(Ausgabe().isEmpty());
    QAction* gehezu = Eintrag(strg->AlgebraFkt, "Gehezu(x,y)");
    ASSERT_NE(gehezu, nullptr);
    gehezu->trigger();
    EXPECT_EQ(strg->EditEingabe->text(), "gehezu([x-Wert];[y-Wert])");
    EXPECT_EQ(strg->EditEingabe->selectedText(), "[x-Wert]");

    // a regression entry runs at once: too few points give the message box
    QAction* linear = Eintrag(strg->AlgebraFkt, "linear (a*x+b)");
    ASSERT_NE(linear, nullptr);
    linear->trigger();
    EXPECT_EQ(strg->EditEingabe->text(), "reg(lin)");
    EXPECT_EQ(meldungen, QStringList{"Zu wenig Punkte"});
    ASSERT_NE(Eintrag(strg->AlgebraFkt, "2"), nullptr);
    Eintrag(strg->AlgebraFkt, "2")->trigger();
    EXPECT_EQ(strg->EditEingabe->text(), "reg(2)");
    Eintrag(strg->AlgebraFkt, "Regression löschen")->trigger();
    EXPECT_EQ(strg->EditEingabe->text(), "reg(löschen)");
}

TEST_F(AlgebraSeite, PointsRegressionAndCrossReachTheDocumentAndTheGraph) {
    // Focus moves only within the active window.
    strg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(strg));
    Eingeben("punkt(1;3)");
    Eingeben("punkt(2;5)");
    Eingeben("punkt(3;7)");
    EXPECT_EQ(dok.Punkte[3].xWert, "3");
    strg->Listalgebra->clear();
    Eingeben("reg(lin)");
    EXPECT_EQ(Ausgabe(), (QStringList{"> reg(lin)", ">reg(lin)", "Korrelation r=1", "Anzahl=3", "2*x+(1)"}));
    EXPECT_NE(dok.regression.fkt.Art, TArt::leer);
    // the output takes the focus after a result; the line stays in the input
    EXPECT_EQ(strg->EditEingabe->text(), "reg(lin)");

    strg->EditEingabe->setFocus();
    ASSERT_TRUE(strg->EditEingabe->hasFocus());
    Eingeben("gehezu(2;3)");
    EXPECT_EQ(plot->GB->KreuzX, 2);
    EXPECT_EQ(plot->GB->KreuzY, 3);
    EXPECT_EQ(Ausgabe().back(), "punkt(2;3)");
    EXPECT_TRUE(strg->Listalgebra->hasFocus());
}

TEST_F(AlgebraSeite, AFitWritesTheNewValueIntoTheParameterTable) {
    ASSERT_TRUE(strg->parameterneu2("a\t0\t1\t5\t0,1", 1));
    strg->termneu2("a*x", 1);
    Eingeben("punkt(1;2)");
    Eingeben("punkt(2;4)");
    Eingeben("reg(0)");
    EXPECT_EQ(Ausgabe().mid(Ausgabe().size() - 3),
              (QStringList{"> reg(0)", "Quadratische Abweichung:", "0"}));
    EXPECT_EQ(strg->Parameterliste().Zelle(TParameterModell::SpalteWert, 1), "2");
    // the value reads back by its name
    Eingeben("a");
    EXPECT_EQ(Ausgabe().back(), "2");
}

TEST_F(AlgebraSeite, UpAndDownOfferThePlottedFunctions) {
    strg->termneu2("x^2", 1);
    strg->termneu2("x=3", 2);
    strg->termneu2("2x+1", 3);
    strg->EditEingabe->setText("tangente(;1)");
    strg->EditEingabe->setCursorPosition(9);
    QTest::keyClick(strg->EditEingabe, Qt::Key_Down);
    EXPECT_EQ(strg->EditEingabe->text(), "tangente(2x+1;1)");
    EXPECT_EQ(strg->EditEingabe->selectedText(), "2x+1");
    // the next key replaces the offered term with the next function row (x=3 is none)
    QTest::keyClick(strg->EditEingabe, Qt::Key_Down);
    EXPECT_EQ(strg->EditEingabe->text(), "tangente(x^2;1)");
    QTest::keyClick(strg->EditEingabe, Qt::Key_Up);
    EXPECT_EQ(strg->EditEingabe->text(), "tangente(2x+1;1)");
}

TEST_F(AlgebraSeite, OutputIsFixedPitchAndHandsLinesBack) {
    EXPECT_TRUE(QFontInfo(strg->Listalgebra->font()).fixedPitch());
    Eingeben("krümmung(x^2;0)");
    ASSERT_EQ(Ausgabe(), (QStringList{"> krümmung(x^2;0)", "punkt(0;0.5)", "Radius=0.5"}));

    // double-click: the line goes into the input
    const QRect r = strg->Listalgebra->visualItemRect(strg->Listalgebra->item(1));
    QTest::mouseClick(strg->Listalgebra->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(strg->Listalgebra->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(strg->EditEingabe->text(), "punkt(0;0.5)");

    // selected lines are dragged as lines; dropped on the graph a point line becomes a point
    strg->Listalgebra->item(1)->setSelected(true);
    strg->Listalgebra->item(2)->setSelected(true);
    EXPECT_EQ(static_cast<TMyMemo*>(strg->Listalgebra)->AusgewaehlterText(), "punkt(0;0.5)\nRadius=0.5");
    plot->TextAbgelegt("punkt(0;0,5)\r\nx^2");
    EXPECT_EQ(dok.Punkte[1].xWert, "0");
    EXPECT_EQ(dok.Punkte[1].yWert, "0.5");
    EXPECT_EQ(strg->Termliste().Text(1), "x^2");
}

TEST_F(AlgebraSeite, OnlyTheNewestAnswerStaysSelected) {
    // a drag starts on the selection: answers of earlier runs must not ride along
    Eingeben("tangente(x^2;1)");
    strg->EditEingabe->setFocus();
    Eingeben("krümmung(x^2;0)");
    strg->EditEingabe->setFocus();
    Eingeben("1/3+1/6");
    const QList<QListWidgetItem*> gewaehlt = strg->Listalgebra->selectedItems();
    ASSERT_EQ(gewaehlt.size(), 1);
    EXPECT_EQ(gewaehlt.front()->text(), "1/2");
    EXPECT_EQ(static_cast<TMyMemo*>(strg->Listalgebra)->AusgewaehlterText(), "1/2");
}

}  // namespace
