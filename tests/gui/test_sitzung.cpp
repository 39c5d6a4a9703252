// A lesson is never lost, on the real windows: a save or a picture that does not fit on the disk
// says so and changes nothing, a file that is no lesson leaves the open one, "Neu" starts every
// setting afresh, every command is a step that Ctrl+Z and Ctrl+Y walk, and the
// work of the last runs that ended without saving is offered at every later start.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include <sys/resource.h>

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "algebra/konsole.h"
#include "dokument/dokumentdatei.h"
#include "dokument/lektion.h"
#include "engine/fkt.h"
#include "mainwindow/formplot.h"
#include "mainwindow/wiederherstellung.h"
#include "panel/aufgabeseite.h"
#include "panel/formstrg.h"
#include "panel/realedit.h"
#include "panel/tabachsen.h"
#include "panel/tabdrucken.h"
#include "view/terme.h"
#include "warten.h"
#include "widgets/graphikbox.h"

namespace {

// A file-size limit for this process while the object lives, SIGXFSZ ignored: every write past
// it fails with EFBIG, as on a full stick.
struct Groessengrenze {
    // The limits in force before the object was made, put back by the destructor.
    rlimit alt{};
    void (*altesSignal)(int) = SIG_DFL;
    explicit Groessengrenze(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &alt);
        // Ignored, so that crossing the limit makes the write fail and does not end the test
        // process.
        altesSignal = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered; the hard limit stays as it was, so the destructor can
        // raise the soft limit again.
        const rlimit neu{bytes, alt.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &neu);
    }
    ~Groessengrenze() {
        ::setrlimit(RLIMIT_FSIZE, &alt);
        std::signal(SIGXFSZ, altesSignal);
    }
};

// Gives an empty array when the file cannot be opened, so a missing file compares as empty.
QByteArray Lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList Dateien(const QString& ordner) {
    // Hidden files are listed too, so that any file left behind by a failed write shows up; the
    // sort makes the list comparable.
    QStringList namen = QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    namen.sort();
    return namen;
}

// Looks through the top-level menus whose text matches exactly, '&' included, and gives nullptr
// when the menu or the entry is not found.
QAction* Menuepunkt(QMenuBar* leiste, const QString& menue, const QString& text) {
    for (QAction* m : leiste->actions())
        if (m->menu() && m->text() == menue)
            for (QAction* a : m->menu()->actions())
                if (a->text() == text) return a;
    return nullptr;
}

// A lesson of two sections, "Eins" with x^2 and "Zwei" with 2x+1, lines ended by CRLF.
const QByteArray Stunde = "[Eins]\r\nTerme=1\r\nx^2\t0101\r\n\r\n[Zwei]\r\nTerme=1\r\n2x+1\t0101\r\n\r\n";

// One run of the program: the two windows and the recovery on a folder of the test.
struct Lauf {
    // fkt and dok come first: the objects below are built on them, and members are destroyed in
    // reverse order.
    TFkt fkt;
    TTerme dok;
    std::unique_ptr<TLektion> lektion;
    std::unique_ptr<TFormPlot> plot;
    // Not deleted by Lauf; it is created with plot.get() passed in.
    TFormStrg* strg = nullptr;
    std::unique_ptr<TWiederherstellung> sitzung;
    // Collects every message from both windows instead of showing it, so tests can count and
    // compare them.
    QStringList meldungen;

    explicit Lauf(const QString& datenordner) {
        lektion = std::make_unique<TLektion>(dok, fkt);
        plot = std::make_unique<TFormPlot>(dok, fkt);
        plot->Meldung = [this](const QString& m) { meldungen << m; };
        strg = new TFormStrg(*plot, *lektion, plot.get());
        strg->Meldung = [this](const QString& m) { meldungen << m; };
        plot->setSteuerung(strg);
        // Room for the graph beside the docked panel.
        plot->resize(1100, 600);
        plot->show();
        strg->show();
        plot->Zeichnen(true);
        // The recovery is made after the first draw, on the test's data folder.
        sitzung = std::make_unique<TWiederherstellung>(*plot, *strg, datenordner);
        sitzung->Starten();
    }
    ~Lauf() {
        // Resets the recovery first, then the main window, both before lektion, dok and fkt, which
        // they were built on.
        sitzung.reset();
        plot.reset();
    }
    QString Term(int r) const { return strg->Termliste().Text(r); }
};

struct Sitzung : ::testing::Test {
    QTemporaryDir ordner;
    QString vorher;
    QString Pfad(const QString& name) const { return ordner.filePath(name); }
    QString Daten() const { return ordner.filePath("daten"); }
    void SetUp() override {
        // No "default.tgx" of another test: "Neu" gives the bare start document.
        vorher = QDir::currentPath();
        // Each test runs in its own temporary folder, with a "lektionen" folder made in it for the
        // lesson files.
        ASSERT_TRUE(QDir::setCurrent(ordner.path()));
        QDir().mkdir(Pfad("lektionen"));
    }
    void TearDown() override { QDir::setCurrent(vorher); }
    void Schreiben(const QString& name, const QByteArray& inhalt) const {
        QFile f(Pfad(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Fails the test unless every byte was written.
        ASSERT_EQ(f.write(inhalt), inhalt.size());
    }
};

}  // namespace

TEST_F(Sitzung, SpeichernAufVolleDiskMeldetEsUndNimmtDenAbschnittNichtAuf) {
    Lauf l(Daten());
    Schreiben("lektionen/L.tgx", Stunde);
    l.plot->OeffnenDialog = [this] { return Pfad("lektionen/L.tgx"); };
    l.plot->OeffnenExecute();
    ASSERT_EQ(l.Term(1), "x^2");
    // Enough text that the section does not fit under the limit.
    l.strg->termneu2("x^3+" + QString(6000, QLatin1Char('1')), 2);
    l.plot->SpeichernDialog = [this] { return Pfad("lektionen/L.tgx"); };
    // Answers the section question with "Neu", so the save adds a new section.
    l.plot->AbschnittFrage = [](const QString&) { return QStringLiteral("Neu"); };
    {
        Groessengrenze grenze(4096);
        l.plot->SpeichernExecute();
    }
    ASSERT_EQ(l.meldungen.size(), 1);
    EXPECT_EQ(l.meldungen[0],
              "Datei " + Pfad("lektionen/L.tgx") + " kann nicht gespeichert werden: die Datei wird zu groß");
    // A failed save leaves the file byte for byte as it was, and leaves no other file in the
    // folder.
    EXPECT_EQ(Lesen(Pfad("lektionen/L.tgx")), Stunde);
    EXPECT_EQ(Dateien(Pfad("lektionen")), QStringList{"L.tgx"});
    // The list of sections on the task tab must not gain the section that was not written.
    EXPECT_EQ(l.strg->Aufgabe->Comboaufg->count(), 2) << "the section was not saved";
    EXPECT_EQ(l.strg->Datei->Abschnitte, (QStringList{"Eins", "Zwei"}));

    // Without the limit the same save goes through and lists the section.
    l.plot->SpeichernExecute();
    EXPECT_EQ(l.meldungen.size(), 1);
    // Without the limit the same save gives no new message, and the list grows from 2 to 3
    // sections.
    EXPECT_EQ(l.strg->Aufgabe->Comboaufg->count(), 3);
}

TEST_F(Sitzung, BilderAufVollerDiskLassenKeineHalbeDatei) {
    Lauf l(Daten());
    l.strg->termneu2("sin(x)", 1);
    l.plot->Zeichnen(true);
    Schreiben("lektionen/alt.png", "altes Bild");
    // An existing file and five new ones, all saved through the same PNG filter; none may be left
    // half written or replaced.
    for (const char* name : {"alt.png", "neu.png", "neu.bmp", "neu.jpg", "neu.pdf", "neu.svg"}) {
        SCOPED_TRACE(name);
        l.meldungen.clear();
        const QString datei = Pfad("lektionen/") + name;
        bool gut = true;
        {
            // A 1024-byte limit, set only for the one save.
            Groessengrenze grenze(1024);
            gut = l.plot->BildSpeichernAls(datei, "PNG (*.png)");
        }
        EXPECT_FALSE(gut);
        ASSERT_EQ(l.meldungen.size(), 1);
        EXPECT_EQ(l.meldungen[0],
                  "Datei " + datei + " kann nicht gespeichert werden: die Datei wird zu groß");
        // After each failed save the folder holds only alt.png: no new file and no leftover of
        // one.
        EXPECT_EQ(Dateien(Pfad("lektionen")), QStringList{"alt.png"});
    }
    EXPECT_EQ(Lesen(Pfad("lektionen/alt.png")), "altes Bild");

    // The print into a PDF file, too.
    TTabDrucken& d = *l.strg->Druckseite;
    // Without a print output there is nothing to test, so the rest is skipped.
    if (!d.DruckerDa()) GTEST_SKIP() << "kein Druckausgang";
    // Answers every question with yes, so that printing goes ahead without a dialog.
    d.Frage = [](const QString&, bool) { return true; };
    QStringList druckmeldungen;
    d.Meldung = [&](const QString& t) { druckmeldungen << t; };
    d.Drucker().setOutputFormat(QPrinter::PdfFormat);
    d.Drucker().setOutputFileName(Pfad("lektionen/druck.pdf"));
    bool gedruckt = false;
    // The signal shows whether a print ended well; it must not come while the limit holds.
    QObject::connect(&d, &TTabDrucken::gedruckt, [&] { gedruckt = true; });
    {
        Groessengrenze grenze(1024);
        d.BuDruckClick();
    }
    EXPECT_FALSE(gedruckt);
    EXPECT_EQ(druckmeldungen, QStringList{"Datei " + Pfad("lektionen/druck.pdf") +
                                          " kann nicht gespeichert werden: die Datei wird zu groß"});
    EXPECT_EQ(Dateien(Pfad("lektionen")), QStringList{"alt.png"});
    // Without the limit the same print goes through and writes a real PDF file.
    d.BuDruckClick();
    EXPECT_TRUE(gedruckt);
    EXPECT_TRUE(Lesen(Pfad("lektionen/druck.pdf")).startsWith("%PDF"));
}

TEST_F(Sitzung, OeffnenEinerFremdenDateiLaesstDieStundeOffen) {
    Lauf l(Daten());
    Schreiben("lektionen/L.tgx", Stunde);
    // A file with a .tgx name whose bytes hold no lesson section.
    Schreiben("lektionen/foto.tgx",
              QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11) + QByteArray(5000, '\x93'));
    l.plot->OeffnenDialog = [this] { return Pfad("lektionen/L.tgx"); };
    l.plot->OeffnenExecute();
    l.strg->termneu2("3x", 2);
    // The whole session state before the refused file, compared after it.
    const QString vorher = l.strg->Sitzungstext();
    l.plot->OeffnenDialog = [this] { return Pfad("lektionen/foto.tgx"); };
    l.plot->OeffnenExecute();
    EXPECT_EQ(l.meldungen, QStringList{"Die Datei " + Pfad("lektionen/foto.tgx") +
                                       " enthält keinen Tafelgrafix-Abschnitt."});
    EXPECT_EQ(l.strg->Sitzungstext(), vorher);
    EXPECT_EQ(l.Term(2), "3x");
    // A refused file is no step to undo: Ctrl+Z undoes the term, then the opening of L.tgx.
    l.plot->Rueckgaengig->trigger();
    // The first undo takes back the term 3x, so the refused file left no step of its own on the
    // stack.
    EXPECT_EQ(l.Term(2), "");
    EXPECT_EQ(l.Term(1), "x^2");
    l.plot->Rueckgaengig->trigger();
    EXPECT_EQ(l.Term(1), "");
    // After the second undo, the opening of L.tgx is gone as well, and so is the file name.
    EXPECT_TRUE(l.strg->Datei->Dateiname.isEmpty());
}

TEST_F(Sitzung, NeuSetztJedeEinstellungAufIhrenStartwert) {
    Lauf l(Daten());
    // The session text of a fresh start, which NeuExecute has to give back.
    const QString start = l.strg->Sitzungstext();
    // Everything a lesson stores, changed.
    Schreiben("lektionen/L.tgx",
              "[Alles]\r\nparameter=2\r\nt\t-10\t1\t10\t1\r\na\t0\t2\t5\t1\r\n"
              "Terme=1\r\nsin(a*x)\t16711680\t231\r\nPunkte=1\r\n1\t2\tP\t255\t111\r\n"
              "Tangente=1\t011\r\nKrümmung=2\t111\r\nxMin=-1\r\nxMax=30\r\nxAbst=5\r\nxSub=3\r\n"
              "xAchsepi=1\r\nyMin=0\r\nyMax=2\r\nyAbst=0.5\r\nySub=2\r\nfont=DejaVu Serif\r\n"
              "PlotZeichengröße=20\r\nPlotAchsen=255\t021\r\nyBezeichnung=h\r\nxBezeichnung=t\r\n"
              "EinszuEins=0\r\nTimer=250\t2\t2\r\nZoomx=2\r\nZoomy=0.5\r\nFunktionenschar=1\t2\r\n"
              "Autoverschieben=0\r\nAufgabe=RTF\r\n{\\rtf1\\ansi Aufgabe\\par\r\n}\r\n\r\n");
    l.plot->OeffnenDialog = [this] { return Pfad("lektionen/L.tgx"); };
    l.plot->OeffnenExecute();
    ASSERT_EQ(l.strg->RealEdittimer->text(), "250");
    ASSERT_EQ(l.plot->Timer->interval(), 250);
    // Opening the lesson must have changed the session, or the comparison after "Neu" would prove
    // nothing.
    ASSERT_NE(l.strg->Sitzungstext(), start);
    l.plot->NeuExecute();
    EXPECT_EQ(l.strg->Sitzungstext(), start);
    EXPECT_EQ(l.strg->RealEdittimer->text(), "1000");
    EXPECT_EQ(l.plot->Timer->interval(), 1000);
    // The timer direction and Timertag must also go back to 0 with "Neu".
    EXPECT_EQ(l.strg->TimerRichtung(), 0);
    EXPECT_EQ(l.plot->Timertag, 0);
}

TEST_F(Sitzung, UnbrauchbareWerteImFeldWerdenRot) {
    Lauf l(Daten());
    TTabAchsen& a = *l.strg->Achsen;
    l.strg->ZeigeSeite("Achsen");
    // Values that are tiny, zero, negative, too small or not numbers are marked with the "falsch"
    // property, and yAbst keeps its 1.
    for (const char* text : {"1e-300", "0", "-2", "0.01", "abc"}) {
        a.YAbstEdit->setText(text);
        EXPECT_TRUE(a.YAbstEdit->property("falsch").toBool()) << text;
        EXPECT_EQ(l.dok.A.yAbst, 1) << text;
    }
    a.YAbstEdit->setText("0.5");
    // A good value clears the mark and reaches the document.
    EXPECT_FALSE(a.YAbstEdit->property("falsch").toBool());
    EXPECT_EQ(l.dok.A.yAbst, 0.5L);
    for (const char* text : {"-5", "0", "nan", "x"}) {
        l.strg->RealEdittimer->setText(text);
        EXPECT_TRUE(l.strg->RealEdittimer->property("falsch").toBool()) << text;
        // Invalid timer values are marked, and the interval stays at its start value of 1000.
        EXPECT_EQ(l.plot->Timer->interval(), 1000) << text;
    }
}

TEST_F(Sitzung, JederBefehlIstEinSchrittDerRueckgaengigUndWiederhergestelltWird) {
    // Written before the run starts, so that the "Öffnen" and "Weiter" commands below find the
    // lesson.
    Schreiben("lektionen/L.tgx", Stunde);
    Lauf l(Daten());
    EXPECT_FALSE(l.plot->Rueckgaengig->isEnabled()) << "nothing to undo at the start";
    EXPECT_EQ(Menuepunkt(l.plot->menuBar(), "&Bearbeiten", "Rückgängig"), l.plot->Rueckgaengig);
    EXPECT_EQ(Menuepunkt(l.plot->menuBar(), "&Bearbeiten", "Wiederherstellen"), l.plot->Wiederherstellen);
    EXPECT_EQ(l.plot->Rueckgaengig->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(l.plot->Wiederherstellen->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));

    // Puts back a known state before each command: term 1, point 1, parameter a and the task text,
    // so that undo can be checked against them.
    auto vorbereiten = [&] {
        l.strg->termneu2("x^3", 1);
        l.strg->punktneu2("1\t2\tP", 1);
        l.strg->parameterneu2("a\t0\t2\t5\t1", 2);
        l.strg->Aufgabe->RichEdit1->clear();
        QTest::keyClicks(l.strg->Aufgabe->RichEdit1, "Zeichne die Kurve.");
    };
    const struct {
        const char* name;
        const char* schritt;
        std::function<void()> befehl;
    } befehle[] = {
        {"Alle löschen (Terme)", "Alle löschen",
         [&] {
             l.strg->ZeigeSeite("Terme");
             QTest::mouseClick(l.strg->BitBtn1, Qt::LeftButton);
         }},
        {"Neu", "Neu", [&] { l.plot->Neu->trigger(); }},
        {"Öffnen", "Öffnen",
         [&] {
             l.plot->OeffnenDialog = [this] { return Pfad("lektionen/L.tgx"); };
             l.plot->Oeffnen->trigger();
         }},
        {"Weiter zum nächsten Abschnitt", "Abschnitt öffnen",
         [&] {
             // "Weiter" depends on the row before it: the "Öffnen" step, redone at the end of its
             // round, leaves the lesson open, and its second section makes "Weiter" enabled.
             ASSERT_TRUE(l.strg->Aufgabe->Weiter->isEnabled());
             QTest::mouseClick(l.strg->Aufgabe->Weiter, Qt::LeftButton);
         }},
        {"Term ändern", "Term 1 ändern", [&] { l.strg->termneu2("sin(x)", 1); }},
        {"Punkt ändern", "Punkt 1 ändern", [&] { l.strg->punktneu2("3\t4\tQ", 1); }},
        {"Parameter ändern", "Parameter a ändern", [&] { l.strg->parameterneu2("a\t0\t3\t5\t1", 2); }},
    };
    for (const auto& b : befehle) {
        SCOPED_TRACE(b.name);
        vorbereiten();
        const QString davor = l.strg->Sitzungstext();
        b.befehl();
        const QString danach = l.strg->Sitzungstext();
        // A command that changed nothing would make undo and redo impossible to check.
        ASSERT_NE(danach, davor);
        ASSERT_TRUE(l.plot->Rueckgaengig->isEnabled());
        // The undo action's text names the step, for example "Rückgängig: Term 1 ändern".
        EXPECT_EQ(l.plot->Rueckgaengig->text(), QString("Rückgängig: ") + b.schritt);
        // Ctrl+Z in the main window, as a teacher at the board presses it.
        l.plot->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(l.plot.get()));
        // The key goes to the active main window, so the test checks the shortcut itself and not
        // only the action.
        QTest::keyClick(l.plot.get(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(l.strg->Sitzungstext(), davor);
        EXPECT_EQ(l.Term(1), "x^3");
        // Undo must bring back the state from vorbereiten: term 1 and the typed task text.
        EXPECT_EQ(l.strg->Aufgabe->RichEdit1->toPlainText(), "Zeichne die Kurve.");
        EXPECT_EQ(l.plot->Wiederherstellen->text(), QString("Wiederherstellen: ") + b.schritt);
        // Ctrl+Y brings the command's result back.
        QTest::keyClick(l.plot.get(), Qt::Key_Y, Qt::ControlModifier);
        // Ctrl+Y must give exactly the text that the command left behind.
        EXPECT_EQ(l.strg->Sitzungstext(), danach);
    }
}

TEST_F(Sitzung, ZoomUndAnimationSindKeineSchritte) {
    Lauf l(Daten());
    l.strg->termneu2("x^2", 1);
    l.strg->Sitzungstext();
    // Steps counted after the term, which Sitzungstext has read; zoom, a redraw and three
    // animation ticks must add none.
    const int schritte = l.lektion->Verlauf.count();
    l.plot->Zoom(true, true, true);
    l.plot->Zeichnen(true);
    for (int i = 0; i < 3; ++i) l.plot->Timer1Timer();
    l.strg->Sitzungstext();
    EXPECT_EQ(l.lektion->Verlauf.count(), schritte) << l.lektion->Verlauf.undoText().toStdString();
    // Undo takes back the term, not the zoom.
    const TGrenzen ansicht = l.dok.A;
    l.plot->Rueckgaengig->trigger();
    EXPECT_EQ(l.Term(1), "");
    EXPECT_EQ(l.dok.A.xMin, ansicht.xMin);
    EXPECT_EQ(l.dok.A.xMax, ansicht.xMax);
}

TEST_F(Sitzung, UngesicherteArbeitWirdNachJedemNeustartAngeboten) {
    Schreiben("lektionen/L.tgx", Stunde);
    QString datei;
    {
        Lauf erster(Daten());
        // The path of this run's recovery file.
        datei = erster.sitzung->Pfad();
        // No earlier run left work, so nothing is offered yet.
        EXPECT_FALSE(erster.sitzung->LetzteSitzung->isEnabled());
        erster.strg->Oeffnen(Pfad("lektionen/L.tgx"), "Zwei", true);
        erster.plot->Zeichnen(true);
        QTest::qWait(100);
        // Right after opening a lesson there is nothing unsaved, so no recovery file may appear,
        // even after 100 ms.
        EXPECT_FALSE(QFile::exists(datei)) << "an opened lesson is saved work";
        erster.strg->termneu2("x^3-2x", 2);
        // An edit makes the file appear; the test waits up to 5 s for it.
        WARTE_BIS_MS(QFile::exists(datei), 5000);
        // The program is killed here: what is on the disk is all that is left.
    }
    const QByteArray gesichert = Lesen(datei);
    // The file holds the edit made in section "Zwei".
    EXPECT_TRUE(gesichert.contains("x^3-2x"));

    // A start with no edit, the view fitted to the window, a quit: the offer stays, and the run
    // leaves no file of its own.
    for (int lauf = 0; lauf < 2; ++lauf) {
        Lauf zweiter(Daten());
        ASSERT_TRUE(zweiter.sitzung->LetzteSitzung->isEnabled());
        EXPECT_EQ(Menuepunkt(zweiter.plot->menuBar(), "&Datei", "Letzte Sitzung wiederherstellen"),
                  zweiter.sitzung->LetzteSitzung->menuAction());
        const QList<QAction*> eintraege = zweiter.sitzung->LetzteSitzung->actions();
        ASSERT_EQ(eintraege.size(), 1);
        // The entry names the file's modification time and the first term of the saved work, for
        // example "dd.MM.yyyy HH:mm — 2x+1".
        const QString zeit = QFileInfo(datei).lastModified().toString("dd.MM.yyyy HH:mm");
        EXPECT_EQ(eintraege[0]->text(), zeit + " — 2x+1");
        EXPECT_EQ(zweiter.plot->Status(2), TWiederherstellung::Hinweis());
        // The note stays through redraws and a resized window.
        zweiter.plot->resize(1000, 640);
        zweiter.dok.A.xMin = -7.381875L;
        zweiter.plot->Zeichnen(true);
        // Waits longer than the recovery's interval Abstand, so that a save would have happened by
        // now.
        QTest::qWait(TWiederherstellung::Abstand + 300);
        EXPECT_EQ(zweiter.plot->Status(2), TWiederherstellung::Hinweis());
        EXPECT_FALSE(QFile::exists(zweiter.sitzung->Pfad()));
    }
    // Two runs without an edit left the old file untouched, and the folder holds that one file
    // only.
    EXPECT_EQ(Lesen(datei), gesichert);
    EXPECT_EQ(Dateien(Daten()).size(), 1) << Dateien(Daten()).join(' ').toStdString();

    Lauf dritter(Daten());
    // An edit before restoring, which the undo below must bring back.
    dritter.strg->termneu2("7", 1);
    dritter.sitzung->LetzteSitzung->actions().first()->trigger();
    EXPECT_EQ(dritter.Term(1), "2x+1");
    EXPECT_EQ(dritter.Term(2), "x^3-2x");
    // Restoring also brings back the lesson's file name, its section "Zwei" and its two sections.
    EXPECT_EQ(dritter.strg->Datei->Dateiname, Pfad("lektionen/L.tgx"));
    EXPECT_EQ(dritter.strg->AktuellerAbschnitt(), "Zwei");
    EXPECT_EQ(dritter.strg->Aufgabe->Comboaufg->count(), 2);
    EXPECT_FALSE(dritter.sitzung->LetzteSitzung->isEnabled());
    // Restored work counts as unsaved: the window is marked modified.
    EXPECT_TRUE(dritter.plot->isWindowModified());
    // Restoring is a step of its own.
    EXPECT_EQ(dritter.plot->Rueckgaengig->text(), "Rückgängig: Sitzung wiederherstellen");
    dritter.plot->Rueckgaengig->trigger();
    EXPECT_EQ(dritter.Term(1), "7");
    dritter.plot->Wiederherstellen->trigger();
    EXPECT_EQ(dritter.Term(2), "x^3-2x");
    // Its work now lives in this run's file; the old one is gone.
    dritter.sitzung->Sichern(true);
    EXPECT_TRUE(Lesen(dritter.sitzung->Pfad()).contains("x^3-2x"));
    EXPECT_FALSE(QFile::exists(datei));

    // Saving the lesson makes the recovery file go.
    ASSERT_TRUE(dritter.strg->dateispeichern(Pfad("lektionen/L.tgx"), "[Zwei]"));
    EXPECT_FALSE(dritter.plot->isWindowModified());
    dritter.sitzung->Sichern(true);
    EXPECT_FALSE(QFile::exists(dritter.sitzung->Pfad()));
}

TEST_F(Sitzung, DieDreiJuengstenSitzungenBleiben) {
    QDir().mkpath(Daten());
    const QDateTime jetzt = QDateTime::currentDateTime();
    // Five files with modification times 10, 9, 8, 7 and 6 minutes back; file 4 is the newest.
    for (int i = 0; i < 5; ++i) {
        const QString name = QString("daten/wiederherstellung-%1.tgx").arg(i);
        // The first term row is empty; the second holds f0 to f4, the text that the entries show.
        Schreiben(name, QString("[S]\r\nTerme=2\r\n\t0101\r\nf%1\t0101\r\n\r\n").arg(i).toUtf8());
        QFile f(Pfad(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(jetzt.addSecs(-600 + 60 * i), QFileDevice::FileModificationTime));
    }
    Lauf l(Daten());
    QStringList eintraege;
    // Keeps the part of each entry's text after the dash, dropping the time.
    for (QAction* a : l.sitzung->LetzteSitzung->actions()) eintraege << a->text().section(" — ", 1);
    // Only the three newest are offered, the newest first.
    EXPECT_EQ(eintraege, (QStringList{"f4", "f3", "f2"}));
    // Files 0 and 1, the two oldest, are deleted at start.
    EXPECT_EQ(Dateien(Daten()),
              (QStringList{"wiederherstellung-2.tgx", "wiederherstellung-3.tgx", "wiederherstellung-4.tgx"}));
}

TEST_F(Sitzung, SicherungsfehlerWirdEinmalGesagt) {
    // The data folder is a file: the recovery cannot be written; the status bar says so, once.
    Schreiben("daten", "kein Ordner");
    Lauf l(Daten());
    l.strg->termneu2("x", 1);
    l.strg->Sitzungstext();
    l.sitzung->Sichern(true);
    // Waits up to 2 s for the status bar to name the recovery file that could not be written.
    WARTE_BIS_MS(
        l.plot->Status(2).startsWith("Datei " + l.sitzung->Pfad() + " kann nicht gespeichert werden"), 2000);
    l.plot->Zeichnen(true);
    l.strg->termneu2("x^2", 1);
    l.strg->Sitzungstext();
    l.sitzung->Sichern(true);
    QTest::qWait(50);
    // A second failed save after more work must not put the message back in the status bar.
    EXPECT_FALSE(l.plot->Status(2).contains("wiederherstellung"));
    // The failure never reaches the message hook, so no box interrupts the lesson.
    EXPECT_TRUE(l.meldungen.isEmpty()) << "no message box while the teacher works";
}
