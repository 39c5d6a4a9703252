// Walk-through on the real windows: open a lesson, step through its sections with "Weiter", edit
// the task text, save it as a new section, reopen; New, dropped files, example lessons and help.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QTimer>
#include <memory>

#include "dokument/dokumentdatei.h"
#include "engine/fkt.h"
#include "fenstertest.h"
#include "mainwindow/formplot.h"
#include "panel/aufgabeseite.h"
#include "panel/formstrg.h"
#include "view/terme.h"
#include "widgets/desktop.h"
#include "widgets/graphikbox.h"
#include "widgets/hilfefenster.h"

namespace {

// Each test works in its own temporary directory; URLs that would be handed to an outside program
// are collected in geoeffnet instead.
struct Lektionsfenster : Fenstertest {
    QTemporaryDir ordner;
    QList<QUrl> geoeffnet;

    void SetUp() override {
        // Room for the graph beside the docked panel.
        ASSERT_NO_FATAL_FAILURE(Oeffnen({1100, 600}, Fokus::Keiner));
        strg->show();
        // The recorder captures this, so TearDown puts back a lambda that does nothing before the
        // fixture goes away.
        Adressoeffner() = [this](const QUrl& u) { geoeffnet << u; };
    }
    void TearDown() override {
        // Runs the base teardown before the recorder is replaced, so anything opened during it is
        // still recorded.
        Fenstertest::TearDown();
        Adressoeffner() = [](const QUrl&) {};
    }
    QString Pfad(const QString& n) const { return ordner.filePath(n); }
    // The assertion inside this void helper only leaves the helper; callers wrap it in
    // ASSERT_NO_FATAL_FAILURE where needed.
    void Schreiben(const QString& n, const QByteArray& inhalt) const {
        QFile f(Pfad(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // Text of term row r, counted from 1.
    QString Term(int r) { return strg->Termliste().Text(r); }
};

}  // namespace

TEST_F(Lektionsfenster, OeffnenWeiterBearbeitenSpeichernWiederOeffnen) {
    // Two sections, [Eins] and [Zwei], each with one term after "Terme=1"; only the first has a
    // task text, given as RTF after "Aufgabe=RTF". Lines end in CR LF.
    Schreiben("stunde.tgx",
              "[Eins]\r\nTerme=1\r\nx^2\t0101\r\nAufgabe=RTF\r\n{\\rtf1\\ansi Zeichne die "
              "Parabel.\\par\r\n}\r\n\r\n"
              "[Zwei]\r\nTerme=1\r\n2x+1\t0101\r\n\r\n");
    // The open dialog is replaced by a function returning the file, so no window blocks the test.
    plot->OeffnenDialog = [this] { return Pfad("stunde.tgx"); };
    plot->OeffnenExecute();
    EXPECT_EQ(Term(1), "x^2");
    TAufgabeSeite* seite = strg->Aufgabe;
    // The tab text holds its mnemonic ampersand.
    EXPECT_EQ(strg->Seiten->tabText(strg->Seiten->currentIndex()), "A&ufgabe") << "a task text shows its tab";
    EXPECT_EQ(seite->RichEdit1->toPlainText(), "Zeichne die Parabel.");
    EXPECT_EQ(seite->Comboaufg->count(), 2);
    ASSERT_TRUE(seite->Weiter->isEnabled());

    QTest::mouseClick(seite->Weiter, Qt::LeftButton);
    EXPECT_EQ(Term(1), "2x+1");
    EXPECT_EQ(seite->Comboaufg->currentText(), "Zwei");
    // Weiter switches off on the last section, and the first section's task text must not remain.
    EXPECT_FALSE(seite->Weiter->isEnabled()) << "the last section";
    EXPECT_TRUE(seite->RichEdit1->toPlainText().isEmpty()) << "no task text of the first section survives";

    // Change a term and the task text, save as a new section.
    strg->termneu2("x^3", 1);
    seite->RichEdit1->setFocus();
    QTest::keyClicks(seite->RichEdit1, "Neue Aufgabe");
    QString vorschlag;
    // The save dialog returns "stunde" without an extension, and the reopen below from stunde.tgx
    // finds three sections, so the new one went into that file.
    plot->SpeichernDialog = [this] { return Pfad("stunde"); };
    plot->AbschnittFrage = [&](const QString& v) {
        vorschlag = v;
        return QStringLiteral("Drei");
    };
    plot->SpeichernExecute();
    // The section question proposes the name of the current section, "Zwei".
    EXPECT_EQ(vorschlag, "Zwei");
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join('|').toStdString();

    plot->NeuExecute();
    EXPECT_EQ(Term(1), "");
    plot->OeffnenExecute();
    EXPECT_EQ(seite->Comboaufg->count(), 3);
    // setCurrentIndex does not emit activated, which Qt only sends for a user's choice, so the
    // signal is emitted by hand to load the section.
    seite->Comboaufg->setCurrentIndex(2);
    emit seite->Comboaufg->activated(2);
    EXPECT_EQ(Term(1), "x^3");
    EXPECT_EQ(seite->RichEdit1->toPlainText(), "Neue Aufgabe");
    strg->Datei->AbschnittLaden(0);
    // The stored RTF lines joined without separators give back the first section's task text, with
    // the CR LF inside the file gone.
    EXPECT_EQ(strg->Datei->Aufgabe.join(""), "{\\rtf1\\ansi Zeichne die Parabel.\\par}")
        << "kept byte for byte";
}

TEST_F(Lektionsfenster, NeuOhneAbschnittSchlaegtStartVorUndAblegenSetztNichtZurueck) {
    QString vorschlag;
    plot->SpeichernDialog = [this] { return Pfad("a.tgx"); };
    plot->AbschnittFrage = [&](const QString& v) {
        vorschlag = v;
        return QString();  // cancelled
    };
    plot->SpeichernExecute();
    // A document with no section proposes "Start"; an empty answer cancels, and no file is
    // written.
    EXPECT_EQ(vorschlag, "Start");
    EXPECT_FALSE(QFile::exists(Pfad("a.tgx")));

    Schreiben("drop.tgx", "Terme=1\r\nx+7\t0101\r\n");
    strg->termneu2("bleibt nicht", 3);
    // Two files dropped at once: the existing one loads, the missing one gives the single message.
    plot->DateienAbgelegt({QUrl::fromLocalFile(Pfad("drop.tgx")), QUrl::fromLocalFile(Pfad("fehlt.tgx"))});
    EXPECT_EQ(Term(1), "x+7");
    // Row 3, filled before the drop, is empty afterwards because a loaded section replaces every
    // row.
    EXPECT_EQ(Term(3), "") << "a loaded section is a complete snapshot";
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].endsWith("fehlt.tgx wurde nicht gefunden"));
}

TEST_F(Lektionsfenster, BeispieleUndHilfe) {
    for (const char* name : {"Einfuehr", "Neuigkeiten", "physik"}) {
        meldungen.clear();
        plot->M_BeispieleClick(name);
        EXPECT_TRUE(meldungen.isEmpty()) << name << ": " << meldungen.join('|').toStdString();
        EXPECT_GE(strg->Datei->Abschnitte.size(), 3) << name;
        EXPECT_FALSE(strg->Datei->Aufgabe.isEmpty()) << name;
        EXPECT_FALSE(Term(1).isEmpty()) << name;
    }
    // help opens in the program's own window, whether or not a browser exists
    plot->Hilfe2Click();
    ASSERT_NE(OffenesHilfefenster(), nullptr);
    EXPECT_EQ(OffenesHilfefenster()->Thema(), "TafelgrafixHilfe");
    plot->FormHelp();
    EXPECT_EQ(OffenesHilfefenster()->Thema(), "Hauptfenster");
    strg->ZeigeSeite("Punkte");
    strg->helpclick();
    EXPECT_EQ(OffenesHilfefenster()->Thema(), "Punkte");
    plot->SuchenachneuerVersion1Click();
    EXPECT_EQ(OffenesHilfefenster()->Thema(), "v512");
    EXPECT_TRUE(geoeffnet.isEmpty());
}

TEST_F(Lektionsfenster, AlleLoeschenAufAchsenStelltDenStandardHer) {
    dok.A.xMin = 100;
    dok.A.xMax = 200;
    strg->ZeigeSeite("Achsen");
    // BitBtn1 clears what the current page shows: here the axis range, below on the Punkte page
    // the point's fields.
    QTest::mouseClick(strg->BitBtn1, Qt::LeftButton);
    // The standard range, centred; true scale may widen it to the window.
    EXPECT_LE(dok.A.xMin, dok.S.xMin);
    EXPECT_EQ(dok.A.xMin, -dok.A.xMax);
    dok.Punkte[2].xWert = "1";
    dok.Punkte[2].text = "P";
    strg->ZeigeSeite("Punkte");
    QTest::mouseClick(strg->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dok.Punkte[2].xWert, "");
    EXPECT_EQ(dok.Punkte[2].text, "");
}

TEST_F(Lektionsfenster, StartdokumentUndNeuMitDefaultTgx) {
    Schreiben("start.tgx", "Terme=1\r\nx-1\t0101\r\n");
    strg->Startdokument({"-m", Pfad("start.tgx")});
    EXPECT_EQ(Term(1), "x-1");

    const QString vorher = QDir::currentPath();
    // default.tgx is looked for in the current directory, so the test works in the temporary one
    // and restores the old one at the end.
    ASSERT_TRUE(QDir::setCurrent(ordner.path()));
    plot->NeuExecute();
    EXPECT_EQ(Term(1), "") << "without default.tgx: empty rows";
    // Without default.tgx, New gives empty term rows and a first parameter named "t".
    EXPECT_EQ(strg->Parameterliste().Zelle(TParameterModell::SpalteName, 1), "t");
    Schreiben("default.tgx", "[Vorgabe]\r\nTerme=1\r\nx+5\t0101\r\nxBezeichnung=Zeit\r\n");
    plot->NeuExecute();
    EXPECT_EQ(Term(1), "x+5");
    EXPECT_EQ(dok.xBezeichnung, "Zeit");
    strg->termneu2("anders", 1);
    // With "-m" and no file name, the start document is default.tgx again.
    strg->Startdokument({"-m"});
    EXPECT_EQ(Term(1), "x+5") << "no name: default.tgx";
    QDir::setCurrent(vorher);
}

TEST_F(Lektionsfenster, DateiVomDesktopAufsSchaubildGezogen) {
    Schreiben("gezogen.tgx", "Terme=1\r\nx/4\t0101\r\n");
    QMimeData daten;
    daten.setUrls({QUrl::fromLocalFile(Pfad("gezogen.tgx"))});
    const QPointF mitte(plot->GB->width() / 2.0, plot->GB->height() / 2.0);
    // The drag must be accepted on entering before the drop is sent; the drop then loads the file
    // like opening it.
    QDragEnterEvent hinein(mitte.toPoint(), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(plot->GB, &hinein);
    EXPECT_TRUE(hinein.isAccepted());
    QDropEvent ablegen(mitte, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(plot->GB, &ablegen);
    EXPECT_EQ(Term(1), "x/4");
}

TEST_F(Lektionsfenster, AufgabentextMenue) {
    TAufgabeSeite* seite = strg->Aufgabe;
    seite->RichEdit1->setPlainText("Titel\nText");
    QTextCursor c(seite->RichEdit1->document());
    // Selects the first block, "Titel", so the heading format applies to it alone.
    c.select(QTextCursor::BlockUnderCursor);
    seite->RichEdit1->setTextCursor(c);
    seite->Ueberschrift();
    const QTextBlock titel = seite->RichEdit1->document()->begin();
    EXPECT_EQ(titel.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCharFormat f = titel.begin().fragment().charFormat();
    EXPECT_EQ(f.foreground().color(), QColor(Qt::red));
    EXPECT_EQ(f.fontPointSize(), 10);
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    // Absatzmarke toggles a list: the first call puts the block in a list, the second takes it
    // out.
    seite->Absatzmarke();
    EXPECT_NE(seite->RichEdit1->textCursor().currentList(), nullptr);
    seite->Absatzmarke();
    EXPECT_EQ(seite->RichEdit1->textCursor().currentList(), nullptr);
    seite->Ausrichten(Qt::AlignRight);
    EXPECT_EQ(seite->RichEdit1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // What the menu did survives saving.
    seite->Uebernehmen(*strg->Datei);
    ASSERT_FALSE(strg->Datei->Aufgabe.isEmpty());
    EXPECT_TRUE(strg->Datei->Aufgabe.join("").contains("\\qr")) << "the title, aligned right last";
    EXPECT_TRUE(strg->Datei->Aufgabe.join("").contains("\\b "));
}

TEST_F(Lektionsfenster, SpeicherndialogSchlaegtDieOffeneLektionVor) {
    Schreiben("stunde.tgx", "[Eins]\r\nTerme=1\r\nx^2\t0101\r\n\r\n");
    plot->OeffnenDialog = [this] { return Pfad("stunde.tgx"); };
    plot->OeffnenExecute();
    // The real save dialog: look at what it proposes, then cancel it.
    const auto vorschlag = [this] {
        QStringList gewaehlt;
        // With a delay of 0 this runs inside the modal file dialog's own event loop; it reads the
        // proposed file and cancels.
        QTimer::singleShot(0, plot.get(), [&gewaehlt] {
            if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                gewaehlt = d->selectedFiles();
                d->reject();
            }
        });
        bool gefragt = false;
        plot->AbschnittFrage = [&gefragt](const QString&) {
            gefragt = true;
            return QString();
        };
        plot->SpeichernExecute();
        EXPECT_FALSE(gefragt) << "cancelled at the file dialog";
        return gewaehlt.value(0);
    };
    // Canonical paths resolve links in the temporary path, so the proposal and the file compare
    // equal.
    EXPECT_EQ(QFileInfo(vorschlag()).canonicalFilePath().toStdString(),
              QFileInfo(Pfad("stunde.tgx")).canonicalFilePath().toStdString());

    plot->NeuExecute();
    // After New the proposal no longer names the lesson file.
    EXPECT_NE(QFileInfo(vorschlag()).fileName().toStdString(), "stunde.tgx")
        << "after New there is no lesson to propose";
}

TEST_F(Lektionsfenster, ZeilenDesGeoeffnetenAbschnittsZeigenLeer) {
    // Reading a section adds a tenth term row; it reads as empty like the others.
    Schreiben("stunde.tgx", "[Eins]\r\nTerme=1\r\nx^2\t0101\r\n\r\n");
    const int vorher = strg->Termliste().RowCount();
    plot->OeffnenDialog = [this] { return Pfad("stunde.tgx"); };
    plot->OeffnenExecute();
    ASSERT_GT(strg->Termliste().RowCount(), vorher);
    EXPECT_EQ(Term(1), "x^2");
    // Every row after the first, including the one reading added, shows "Leer" in its Test cell.
    for (int r = 2; r < strg->Termliste().RowCount(); ++r)
        EXPECT_EQ(strg->Termliste().Test(r).toStdString(), "Leer") << "Zeile " << r;
}
