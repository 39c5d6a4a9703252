// The worksheet from the window: the Datei menu's two commands, the section on screen with its
// unsaved edits beside the file's other sections, the check boxes, a failed write, and the print
// preview with its pages.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <memory>

#include "algebra/quiz.h"
#include "dokument/dokumentdatei.h"
#include "engine/fkt.h"
#include "fenstertest.h"
#include "mainwindow/arbeitsblattbefehle.h"
#include "mainwindow/formplot.h"
#include "panel/aufgabeseite.h"
#include "panel/formstrg.h"
#include "panel/quizseite.h"
#include "view/terme.h"

namespace {

// Runs pdftotext with -raw and "-" as output, so the text comes back on standard output. It waits
// up to a minute and returns whatever was read, so a failed run gives an empty or partial string
// and the contains checks fail instead of the test hanging.
QString PdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each test starts from the same state: the window opened without focus, and a three-section
// lesson file opened at its middle section. That section is then the one on screen, while the
// other two are read back from the file.
struct Arbeitsblattfenster : Fenstertest {
    QTemporaryDir ordner;

    void SetUp() override {
        // The skip comes before the window opens, since every test here ends in reading a PDF's
        // text.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext fehlt: scripts/install-deps.sh installiert poppler-utils";
        ASSERT_NO_FATAL_FAILURE(Oeffnen({}, Fokus::Keiner));
        QFile f(Pfad("stunde.tgx"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Lines end in CR LF and each section has one term row. Only the second section carries an
        // Aufgabe block in RTF, and the first test expects its "Alte Aufgabe" text to be replaced
        // by the edit on screen.
        f.write(
            "[Erster Teil]\r\nTerme=1\r\nx^2\t0101\r\n\r\n"
            "[Zweiter Teil]\r\nTerme=1\r\n2x+1\t0101\r\nAufgabe=RTF\r\n{\\rtf1\\ansi Alte "
            "Aufgabe.\\par\r\n}\r\n\r\n"
            "[Dritter Teil]\r\nTerme=1\r\nsin(x)\t0101\r\n\r\n");
        f.close();
        // Opening by section name puts "Zweiter Teil" on screen, so its file content ("2x+1",
        // "Alte Aufgabe") must then never reach the worksheet.
        ASSERT_TRUE(strg->Dateioeffnen(Pfad("stunde.tgx"), QStringLiteral("Zweiter Teil")));
    }
    // Only builds a path inside the temporary folder; the file need not exist.
    QString Pfad(const QString& n) const { return ordner.filePath(n); }
};

}  // namespace

TEST_F(Arbeitsblattfenster, SpeichernNimmtDenAbschnittAufDemSchirmUndDieAnderenAusDerDatei) {
    // The menu is found by its visible text, mnemonic ampersand included; if no menu has that
    // text, datei stays null and the assert below stops the test.
    QMenu* datei = nullptr;
    for (QAction* a : plot->menuBar()->actions())
        if (a->text() == QStringLiteral("&Datei")) datei = a->menu();
    ASSERT_NE(datei, nullptr);
    EXPECT_TRUE(datei->actions().contains(plot->Arbeitsblatt->Speichern));
    EXPECT_TRUE(datei->actions().contains(plot->Arbeitsblatt->Drucken));
    EXPECT_EQ(plot->Arbeitsblatt->Speichern->text(), QStringLiteral("Als Arbeitsblatt speichern …"));
    EXPECT_EQ(plot->Arbeitsblatt->Drucken->text(), QStringLiteral("Arbeitsblatt drucken …"));

    // Edits not saved yet: a term row and the task text.
    strg->termneu2(QStringLiteral("x^3-1"), 1);
    // Selecting all first makes the insertion replace the whole task text rather than add to it.
    strg->Aufgabe->RichEdit1->selectAll();
    strg->Aufgabe->RichEdit1->insertPlainText(QStringLiteral("Neue Aufgabe für die Klasse."));

    QString vorgeschlagen;
    bool tabellen = false, nurAktuell = false;
    // The lambda answers the file dialog: it records the suggested path, sets both boxes through
    // the reference parameters and returns a name without extension, which the save completes to
    // blatt.pdf. It captures tabellen and nurAktuell by reference, so changing them before the
    // second trigger changes its answer.
    plot->Arbeitsblatt->Dateiwahl = [&](const QString& vorschlag, bool& t, bool& n) {
        vorgeschlagen = vorschlag;
        t = tabellen;
        n = nurAktuell;
        return Pfad("blatt");
    };
    plot->Arbeitsblatt->Speichern->trigger();
    // The suggestion is the lesson file's base name with .pdf, in the lesson file's folder.
    EXPECT_EQ(QFileInfo(vorgeschlagen).fileName(), QStringLiteral("stunde.pdf"));
    EXPECT_EQ(QFileInfo(vorgeschlagen).absolutePath(), QFileInfo(Pfad("stunde.tgx")).absolutePath());
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join('\n').toStdString();
    const QString text = PdfText(Pfad("blatt.pdf"));
    const qsizetype eins = text.indexOf(QStringLiteral("Erster Teil")),
                    zwei = text.indexOf(QStringLiteral("Zweiter Teil")),
                    drei = text.indexOf(QStringLiteral("Dritter Teil"));
    // The three titles in file order show that the section on screen takes the place of its file
    // version rather than being added at the end.
    EXPECT_TRUE(eins >= 0 && eins < zwei && zwei < drei) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("x^3-1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Neue Aufgabe für die Klasse.")));
    EXPECT_FALSE(text.contains(QStringLiteral("Alte Aufgabe")));
    // termneu2 replaced row 1 of the section on screen, which the file had as 2x+1.
    EXPECT_FALSE(text.contains(QStringLiteral("2x+1")));
    EXPECT_TRUE(text.contains(QStringLiteral("sin(x)"))) << "the other sections come from the file";
    EXPECT_TRUE(text.contains(QStringLiteral("stunde.tgx")));

    // Only the section on screen, with its value table from the tab's fields.
    tabellen = nurAktuell = true;
    plot->Arbeitsblatt->Speichern->trigger();
    EXPECT_TRUE(plot->Arbeitsblatt->Wertetabellen && plot->Arbeitsblatt->NurAktueller)
        << "the boxes are kept";
    const QString einer = PdfText(Pfad("blatt.pdf"));
    EXPECT_TRUE(einer.contains(QStringLiteral("Zweiter Teil")));
    EXPECT_FALSE(einer.contains(QStringLiteral("Erster Teil")));
    EXPECT_FALSE(einer.contains(QStringLiteral("Dritter Teil")));
    EXPECT_TRUE(einer.contains(QStringLiteral("-126"))) << "x^3-1 at x = -5 in the value table";

    // A file that cannot be written: one message naming it.
    plot->Arbeitsblatt->Dateiwahl = [&](const QString&, bool&, bool&) { return Pfad("fehlt/blatt.pdf"); };
    plot->Arbeitsblatt->Speichern->trigger();
    // The count covers all three saves, so the second save, not checked above, must have added no
    // message either.
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("blatt.pdf"))) << meldungen[0].toStdString();
}

TEST_F(Arbeitsblattfenster, VorschauZeigtDieSeitenUndFolgtDenKaestchen) {
    int alle = -1, einer = -1;
    QPrinter* benutzt = nullptr;
    // The real preview: read its pages, tick "Nur aktueller Abschnitt", read them again, close it.
    QTimer::singleShot(0, [&] {
        auto* vorschau = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(vorschau, nullptr);
        benutzt = vorschau->printer();
        auto* bild = vorschau->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(bild, nullptr);
        alle = bild->pageCount();
        for (QCheckBox* k : vorschau->findChildren<QCheckBox*>())
            if (k->text() == QStringLiteral("Nur aktueller Abschnitt")) k->setChecked(true);
        // Reading the count right after ticking relies on the tick updating the preview before
        // setChecked returns.
        einer = bild->pageCount();
        // Rejecting closes the modal dialog so that trigger returns; without it the test would
        // block.
        vorschau->reject();
    });
    plot->Arbeitsblatt->Drucken->trigger();
    // Three sections of 14 x 10 cm pictures need more than one page; the section on screen alone one.
    EXPECT_GE(alle, 2);
    EXPECT_EQ(einer, 1);
    EXPECT_TRUE(plot->Arbeitsblatt->NurAktueller);
    EXPECT_NE(benutzt, nullptr);

    // What the print sends to the printer, on a PDF printer.
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(Pfad("druck.pdf"));
    // ArbeitsblattDrucker prepares the printer before AufDrucker paints. The resolution it leaves,
    // 254 dots per inch, is 25.4 mm / 254 = 0.1 mm per dot.
    ArbeitsblattDrucker(drucker);
    ASSERT_TRUE(plot->Arbeitsblatt->AufDrucker(drucker));
    EXPECT_EQ(drucker.resolution(), 254);
    const QString text = PdfText(Pfad("druck.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Zweiter Teil")));
    // The box ticked in the preview still holds, so the print has a single page.
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 1 von 1")));
}

TEST_F(Arbeitsblattfenster, WaehrendDesQuizBleibtDieAufgabeVerdeckt) {
    // Answering yes to every question lets the quiz start replace the term rows.
    strg->Quizseite->Frage = [](const QString&) { return true; };  // the rows may go
    TQuiz& quiz = strg->Quizseite->Quiz();
    quiz.StartClick();
    // A nonzero Zustand means the quiz is running.
    ASSERT_NE(quiz.Zustand, 0);
    const QString geheim = QString::fromStdString(quiz.Geheim);
    ASSERT_FALSE(geheim.isEmpty());
    ASSERT_EQ(strg->Termliste().Text(1), geheim) << "the task sits in row 1, hidden";

    // No worksheet while the task is hidden, of the whole lesson or of the section on screen.
    for (bool nurAktuell : {false, true}) {
        meldungen.clear();
        // The lambda leaves the table box as it is and sets only the second box.
        plot->Arbeitsblatt->Dateiwahl = [&](const QString&, bool&, bool& n) {
            n = nurAktuell;
            return Pfad("quiz.pdf");
        };
        plot->Arbeitsblatt->Speichern->trigger();
        // The refusal comes before any file is written.
        EXPECT_FALSE(QFileInfo::exists(Pfad("quiz.pdf")));
        ASSERT_EQ(meldungen.size(), 1);
        EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Quiz"))) << meldungen[0].toStdString();
    }
    meldungen.clear();
    plot->Arbeitsblatt->Drucken->trigger();
    // A preview opening here would block the test, since no timer is queued to close it.
    EXPECT_EQ(meldungen.size(), 1) << "no preview, a message";
}
