// Walk-throughs of the quiz tab on the real main window and control panel.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "algebra/quiz.h"
#include "dokument/steuerungsmodell.h"
#include "engine/fkt.h"
#include "fenstertest.h"
#include "mainwindow/formplot.h"
#include "panel/formstrg.h"
#include "panel/quizseite.h"
#include "panel/realedit.h"
#include "panel/termgrid.h"
#include "view/terme.h"
#include "widgets/graphikbox.h"

namespace {

// The panel is shown on the Quiz tab. Frage is replaced so that no dialog opens during a test.
struct QuizTab : Fenstertest {
    TQuizSeite* seite = nullptr;
    // This counts how many times the quiz asked a question.
    int fragen = 0;
    // This is the answer returned to every question. The default lets Start discard filled rows.
    bool antwort = true;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Oeffnen({640, 480}, Fokus::Keiner));
        seite = strg->Quizseite;
        ASSERT_NE(seite, nullptr);
        seite->Frage = [this](const QString&) {
            ++fragen;
            return antwort;
        };
        strg->show();
        strg->ZeigeSeite(QStringLiteral("Quiz"));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(strg));
    }

    TQuiz& Quiz() { return seite->Quiz(); }
    QString Zeile(int r) { return strg->Termliste().Text(r); }
    void Klick(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // Selecting everything first makes the typed term replace the previous text. Return then
    // submits it.
    void Antworte(const QString& term) {
        seite->Test_Eingabe->selectAll();
        QTest::keyClicks(seite->Test_Eingabe, term);
        QTest::keyClick(seite->Test_Eingabe, Qt::Key_Return);
    }
};

TEST_F(QuizTab, AtStartTheTabIsOffWithTheClassNinePreset) {
    // The state number is shown in brackets, and it starts at (0) with the quiz off.
    EXPECT_EQ(seite->testtipnr->text(), "(0)");
    EXPECT_EQ(seite->TestTip->text(), "Stelle erst bei \"Test-Einstellungen\" die gewünschten Aufgaben ein.");
    EXPECT_EQ(seite->B_Start->text(), "Start");
    EXPECT_FALSE(seite->B_fertig->isEnabled());
    EXPECT_FALSE(seite->B_Loesung->isEnabled());
    EXPECT_EQ(seite->Test_Eingabe->text(), "x");
    EXPECT_FALSE(seite->Test_Geheim->isVisible());
    EXPECT_EQ(seite->Z_Bonus->text(), "40");
    EXPECT_EQ(seite->Z_Punkte->text(), "0");
    EXPECT_EQ(seite->comboKlasse->currentText(), "Klasse 9");
    EXPECT_EQ(seite->combolevel->currentText(), "1");
    EXPECT_EQ(seite->Edit_grad->value(), 2);
    EXPECT_TRUE(seite->C_Strecken->isChecked());
    EXPECT_EQ(seite->QuizCheck->count(), 7);
    EXPECT_EQ(seite->QuizCheck->item(4)->text(), "Sin & Cos");
    // The preset enables three categories in the document.
    EXPECT_EQ(dok.quizcount, 3);
    // The switch that ends the quiz is hidden while no quiz runs.
    EXPECT_FALSE(strg->Button3->isVisible());
}

TEST_F(QuizTab, APupilSolvesATaskInTheWindow) {
    Klick(seite->B_Start);
    // All rows are empty, so Start asks nothing before filling them.
    EXPECT_EQ(fragen, 0);  // nothing to discard
    EXPECT_EQ(seite->testtipnr->text(), "(2)");
    EXPECT_EQ(seite->B_Start->text(), "Stop");
    EXPECT_TRUE(dok.ModeTest);
    EXPECT_FALSE(seite->B_fertig->isEnabled());
    // The task is drawn from row 1 in red, width 2; the term list is hidden, its switch shown.
    EXPECT_FALSE(Zeile(1).isEmpty());
    EXPECT_EQ(dok.Term[1].fkt.Art, TArt::Funktion);
    EXPECT_EQ(dok.Term[1].mypen.color, 0x0000FFu);
    EXPECT_EQ(dok.Term[1].mypen.width, 2);
    EXPECT_EQ(dok.Term[2].mypen.color, 0xFF0000u);
    EXPECT_TRUE(strg->TermGrid->isHidden());
    EXPECT_FALSE(strg->Button3->isHidden());
    EXPECT_FALSE(seite->Test_Geheim->isVisible());
    EXPECT_TRUE(seite->Test_Geheim->text().isEmpty());

    // Fixing the task makes the answers predictable. The task replaces the random term in row 1.
    ASSERT_TRUE(Quiz().AufgabeFestlegen("x^2-1"));
    EXPECT_EQ(Zeile(1), "x^2-1");
    // A wrong answer moves to state (4) and costs 10 bonus points, from 40 down to 30.
    Antworte(QStringLiteral("x^2"));
    EXPECT_EQ(seite->testtipnr->text(), "(4)");
    EXPECT_EQ(seite->Z_Bonus->text(), "30");
    EXPECT_EQ(Zeile(2), "x^2");  // the answer is drawn beside the task
    // An equivalent form of the task is accepted, moving to state (6).
    Antworte(QStringLiteral("x*x-1"));
    EXPECT_EQ(seite->testtipnr->text(), "(6)");
    EXPECT_EQ(seite->TestTip->text(), "Du hast es geschafft.Du bekommst 40 Punkte");
    EXPECT_EQ(seite->Z_Punkte->text(), "40");
    EXPECT_EQ(seite->B_fertig->text(), "Weiter?");

    // "Weiter?" draws a new task, returns to state (2), and clears the answer row and the input.
    Klick(seite->B_fertig);
    EXPECT_EQ(seite->testtipnr->text(), "(2)");
    EXPECT_NE(Zeile(1), "x^2-1");
    EXPECT_TRUE(Zeile(2).isEmpty());
    EXPECT_TRUE(seite->Test_Eingabe->text().isEmpty());
}

TEST_F(QuizTab, FertigStaysWhereThePenIsWhileTheTipChanges) {
    // Events are processed first, so a relayout caused by a longer tip has happened before the
    // position is read.
    const auto ort = [this] {
        QApplication::processEvents();
        return seite->B_fertig->mapTo(strg, QPoint(0, 0));
    };
    const QPoint anfang = ort();  // state 0, one-line tip at most
    Klick(seite->B_Start);
    EXPECT_EQ(ort(), anfang);
    ASSERT_TRUE(Quiz().AufgabeFestlegen("x^2-1"));
    // Typing without Return already moves to state 3, which has the longest tip.
    QTest::keyClicks(seite->Test_Eingabe, "x");  // the long tip of state 3
    EXPECT_EQ(ort(), anfang);
    QTest::keyClick(seite->Test_Eingabe, Qt::Key_Return);
    EXPECT_EQ(seite->testtipnr->text(), "(4)");
    EXPECT_EQ(ort(), anfang);
    Klick(seite->B_Loesung);
    EXPECT_EQ(ort(), anfang);
}

TEST_F(QuizTab, OpeningOrMakingADocumentEndsTheQuizFirst) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString datei = ordner.filePath(QStringLiteral("lektion.tgx"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // This writes a small lesson file with CRLF line ends whose only term is x^3.
    f.write("[Lektion]\r\nparameter=1\r\nt\t-10\t1\t10\t1\r\nTerme=1\r\nx^3\t128\t0101\r\n");
    f.close();

    Klick(seite->B_Start);
    ASSERT_TRUE(dok.ModeTest);
    // Opening a document while the quiz runs first ends the quiz, so the lesson is shown in its
    // place.
    ASSERT_TRUE(strg->Dateioeffnen(datei, QString()));
    EXPECT_EQ(seite->testtipnr->text(), "(0)");
    EXPECT_FALSE(dok.ModeTest);
    EXPECT_FALSE(strg->TermGrid->isHidden());
    EXPECT_EQ(Zeile(1), "x^3") << "the lesson is shown, not replaced by the quiz's new document";
    // "Quiz ausschalten" can no longer throw the lesson away: the quiz is off already
    EXPECT_EQ(seite->B_Start->text(), "Start");

    Klick(seite->B_Start);
    ASSERT_EQ(seite->testtipnr->text(), "(2)");
    // Making a new document also ends the quiz and leaves row 1 empty.
    plot->NeuExecute();
    EXPECT_EQ(seite->testtipnr->text(), "(0)");
    EXPECT_FALSE(dok.ModeTest);
    EXPECT_TRUE(Zeile(1).isEmpty());

    // the quiz's own next task keeps it running
    Klick(seite->B_Start);
    ASSERT_TRUE(Quiz().AufgabeFestlegen("x^2-1"));
    Antworte(QStringLiteral("x^2-1"));
    ASSERT_EQ(seite->testtipnr->text(), "(6)");
    // Unlike opening or making a document, the next task from "Weiter?" keeps test mode on.
    Klick(seite->B_fertig);
    EXPECT_EQ(seite->testtipnr->text(), "(2)");
    EXPECT_TRUE(dok.ModeTest);
}

TEST_F(QuizTab, TheSolutionIsShownOnlyAfterAuflösung) {
    Klick(seite->B_Start);
    // The incomplete term "x+" moves to state (3) with an error text and enables the solution
    // button.
    QTest::keyClicks(seite->Test_Eingabe, QStringLiteral("x+"));
    EXPECT_EQ(seite->testtipnr->text(), "(3)");
    EXPECT_FALSE(seite->Test_Fehler->text().isEmpty());
    ASSERT_TRUE(seite->B_Loesung->isEnabled());
    // Asking for the solution moves to state (5) and shows the hidden task. It also sets the bonus
    // to 0 and disables the button.
    Klick(seite->B_Loesung);
    EXPECT_EQ(seite->testtipnr->text(), "(5)");
    EXPECT_TRUE(seite->Test_Geheim->isVisible());
    EXPECT_EQ(seite->Test_Geheim->text(), Zeile(1));
    EXPECT_EQ(seite->Z_Bonus->text(), "0");
    EXPECT_FALSE(seite->B_Loesung->isEnabled());
}

TEST_F(QuizTab, QuizAusschaltenEndsTheQuizAndShowsTheTermList) {
    // A label placed on TabWerte shows whether that tab's contents are hidden while the quiz runs
    // and shown again afterwards.
    auto* werte = new QLabel(QStringLiteral("Wertetabelle"), strg->TabWerte);
    Klick(seite->B_Start);
    EXPECT_TRUE(werte->isHidden());
    strg->ZeigeSeite(QStringLiteral("Terme"));
    ASSERT_TRUE(strg->Button3->isVisible());
    Klick(strg->Button3);
    EXPECT_FALSE(dok.ModeTest);
    EXPECT_FALSE(strg->TermGrid->isHidden());
    EXPECT_TRUE(strg->Button3->isHidden());
    EXPECT_FALSE(werte->isHidden());
    EXPECT_EQ(seite->testtipnr->text(), "(0)");
    // The tip after ending the quiz differs from the one shown at startup.
    EXPECT_EQ(seite->TestTip->text(), "Stelle erst die gewünschten Aufgaben ein.");
    EXPECT_TRUE(Zeile(1).isEmpty());
}

TEST_F(QuizTab, StartAsksBeforeItDiscardsFilledRows) {
    // This puts x^3 into row 3, so Start has a filled row to ask about.
    strg->termneu2(QStringLiteral("x^3"), 3);
    antwort = false;
    // When the answer is no, Start leaves everything unchanged: still state (0), no test mode, and
    // x^3 kept.
    Klick(seite->B_Start);
    EXPECT_EQ(fragen, 1);
    EXPECT_EQ(seite->testtipnr->text(), "(0)");
    EXPECT_FALSE(dok.ModeTest);
    EXPECT_EQ(Zeile(3), "x^3");
    antwort = true;
    // When the answer is yes, the quiz starts and row 3 is emptied.
    Klick(seite->B_Start);
    EXPECT_EQ(fragen, 2);
    EXPECT_TRUE(dok.ModeTest);
    EXPECT_TRUE(Zeile(3).isEmpty());
}

TEST_F(QuizTab, NothingRevealsTheHiddenTask) {
    Klick(seite->B_Start);
    ASSERT_TRUE(Quiz().AufgabeFestlegen("x^2"));
    // "Terme" in the main window opens the quiz page.
    strg->ZeigeSeite(QStringLiteral("Algebra"));
    // While the quiz runs, the main window's "&Terme" command opens the quiz tab instead of the
    // term list.
    plot->SteuerungClick(QStringLiteral("&Terme"));
    EXPECT_EQ(strg->Seiten->currentWidget(), strg->TabTest);
    // A click on "Spielstufe" would copy the derivative of the task.
    QApplication::clipboard()->setText(QStringLiteral("vorher"));
    // The clipboard was preset to "vorher", so any write by the label click would show up.
    strg->TermGrid->setCurrentIndex(strg->Termliste().index(0, TTermModell::SpalteTerm));
    Klick(seite->LabelStufe);
    EXPECT_EQ(QApplication::clipboard()->text(), "vorher");
    // The ASCII plot draws the task's curve but leaves out its text.
    plot->ascii->trigger();
    const QString ascii = QApplication::clipboard()->text();
    // The first lines carry empty texts, and from the fifth line on an 'e' must appear, while the
    // task's text never does.
    EXPECT_TRUE(ascii.startsWith("e: \r\ni: ")) << ascii.left(40).toStdString();
    EXPECT_TRUE(ascii.section("\r\n", 4).contains('e')) << "the curve is still drawn";
    EXPECT_FALSE(ascii.contains("x^2"));

    // Without a quiz the click copies it.
    Klick(seite->B_Start);
    // After the second Start click the quiz is off. The label click then copies the derivative of
    // x^2, which is "2x".
    strg->termneu2(QStringLiteral("x^2"), 1);
    strg->TermGrid->setCurrentIndex(strg->Termliste().index(0, TTermModell::SpalteTerm));
    Klick(seite->LabelStufe);
    EXPECT_EQ(QApplication::clipboard()->text(), "2x");
}

TEST_F(QuizTab, SettingsReachTheDocumentAndTheTasks) {
    // Choosing this class sets the grade to 4 and enables seven categories.
    seite->comboKlasse->setCurrentIndex(2);  // "Klasse 10"
    EXPECT_EQ(seite->Edit_grad->value(), 4);
    EXPECT_EQ(dok.quizcount, 7);
    // Unchecking every category leaves item 0 checked, so at least one category stays.
    for (int k = 0; k < 7; ++k) seite->QuizCheck->item(k)->setCheckState(Qt::Unchecked);
    // Unchecking everything leaves "Geraden".
    EXPECT_EQ(seite->QuizCheck->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(dok.quizcount, 1);
    // dok.quiz appears to hold the indices of the checked categories, with the first quizcount
    // entries counting. Here that is 0 alone.
    EXPECT_EQ(dok.quiz[0], 0);

    seite->QuizCheck->item(4)->setCheckState(Qt::Checked);
    seite->QuizCheck->item(0)->setCheckState(Qt::Unchecked);
    // Only "Sin & Cos" is checked, so the drawn task must contain sin or cos.
    Klick(seite->B_Start);
    EXPECT_TRUE(dok.modexpi);  // a sine or cosine task
    EXPECT_TRUE(Zeile(1).contains(QStringLiteral("sin")) || Zeile(1).contains(QStringLiteral("cos")));

    // A level text that is not a number is read as 1 and gets a tool tip. A valid number clears
    // the tip.
    seite->combolevel->setEditText(QStringLiteral("abc"));
    EXPECT_EQ(Quiz().Stufenzahl(), 1);
    EXPECT_FALSE(seite->combolevel->toolTip().isEmpty());
    seite->combolevel->setEditText(QStringLiteral("4"));
    EXPECT_EQ(Quiz().Stufenzahl(), 4);
    EXPECT_TRUE(seite->combolevel->toolTip().isEmpty());

    // A document's categories come onto the tab.
    dok.quiz = {3, 5, 0, 0, 0, 0, 0};
    dok.quizcount = 2;
    // DokumentUebernehmen copies the document's category list onto the checkboxes: 3 becomes
    // checked and 4 unchecked.
    seite->DokumentUebernehmen();
    EXPECT_EQ(seite->QuizCheck->item(3)->checkState(), Qt::Checked);
    EXPECT_EQ(seite->QuizCheck->item(4)->checkState(), Qt::Unchecked);
}

}  // namespace
