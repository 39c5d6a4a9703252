// The lesson without a window: one place for "Neu", one history of steps, and what is no step
// (the view, an animation, saving).
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "dokument/lektion.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {

struct Verlauf : ::testing::Test {
    TFkt fkt;
    TTerme dok;
    TLektion lektion{dok, fkt};
    TTermModell& terme = lektion.Modell.Terme;

    QString Term(int r) const { return terme.Text(r); }
};

}  // namespace

// Each row makes its change directly on the model, document or file, and only then calls
// Festhalten, which records it as one step named after the kind of change; undo must give back
// exactly the Stand from before, and redo the Stand from after.
TEST_F(Verlauf, JedeAenderungIstEinBenannterSchrittHinUndZurueck) {
    const struct {
        const char* name;
        std::function<void()> aenderung;
        const char* schritt;
    } faelle[] = {
        {"Term", [&] { terme.termneu2("x^2", 2); }, "Term 2 ändern"},
        {"zwei Terme",
         [&] {
             // Two rows changed before a single Festhalten become one step, and that step takes
             // the plural name without a row number.
             terme.termneu2("1", 3);
             terme.termneu2("2", 4);
         },
         "Terme ändern"},
        {"Punkt", [&] { lektion.Modell.Punkte.punktneu2("1\t2\tP", 1, QLatin1Char('\t')); },
         "Punkt 1 ändern"},
        {"Parameter", [&] { lektion.Modell.Parameter.parameterneu2("a\t0\t2\t5\t1", 2); },
         "Parameter a ändern"},
        {"Aufgabentext",
         [&] {
             // The task text is held as RTF lines, and replacing them counts as a step of its own.
             lektion.Datei.Aufgabe = QStringList{"{\\rtf1 Aufgabe\\par", "}"};
         },
         "Aufgabentext ändern"},
        {"Einstellung", [&] { dok.xBezeichnung = "t"; }, "Einstellungen ändern"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString vorher = lektion.Stand();
        f.aenderung();
        const QString nachher = lektion.Stand();
        // Festhalten returns true only when the state differs from the one last recorded, so the
        // second call straight after it returns false.
        ASSERT_TRUE(lektion.Festhalten());
        EXPECT_EQ(lektion.Verlauf.undoText(), QString::fromUtf8(f.schritt));
        EXPECT_EQ(lektion.RueckgaengigText(), "Rückgängig: " + QString::fromUtf8(f.schritt));
        EXPECT_FALSE(lektion.Festhalten()) << "nothing changed since";
        lektion.Verlauf.undo();
        EXPECT_EQ(lektion.Stand().toStdString(), vorher.toStdString());
        EXPECT_EQ(lektion.WiederherstellenText(), "Wiederherstellen: " + QString::fromUtf8(f.schritt));
        lektion.Verlauf.redo();
        EXPECT_EQ(lektion.Stand().toStdString(), nachher.toStdString());
    }
}

// The cell text of an empty row is taken first; after x+1 is entered and undone, the cell must
// show that text again, not the old result, and the row's function must be back to leer.
TEST_F(Verlauf, EineLeereZeileZeigtNachDemRueckgaengigKeinAltesErgebnis) {
    const QString leer = terme.Test(2);
    // Schritt runs the lambda and records everything it changed as one step with the given name.
    lektion.Schritt("Eingeben", [&] { terme.termneu2("x+1", 2); });
    ASSERT_NE(terme.Test(2), leer);
    lektion.Verlauf.undo();
    EXPECT_EQ(terme.Test(2).toStdString(), leer.toStdString());
    EXPECT_EQ(dok.Term[2].fkt.Art, TArt::leer);
}

// View range, zoom and file name lie outside the recorded state: changing them leaves Festhalten
// false and the count at 1, and undoing the term step leaves all of them as they were.
TEST_F(Verlauf, AnsichtUndDateinameSindKeineSchritteUndBleibenBeimRueckgaengig) {
    terme.termneu2("x^2", 1);
    ASSERT_TRUE(lektion.Festhalten());
    dok.A.xMin = -7.381875L;
    dok.A.xMax = 9;
    dok.Zoomfaktorx = 2;
    lektion.Datei.Dateiname = "/tmp/physik.tgx";
    EXPECT_FALSE(lektion.Festhalten());
    EXPECT_EQ(lektion.Verlauf.count(), 1);
    // Anzeigename gives the file name without its directory.
    EXPECT_EQ(lektion.Anzeigename(), "physik.tgx");
    lektion.Verlauf.undo();
    EXPECT_EQ(Term(1).toStdString(), "");
    EXPECT_EQ(dok.A.xMin, -7.381875L);
    EXPECT_EQ(dok.A.xMax, 9);
    EXPECT_EQ(dok.Zoomfaktorx, 2);
    EXPECT_EQ(lektion.Datei.Dateiname, "/tmp/physik.tgx");
}

TEST_F(Verlauf, EinGanzerSchrittBringtDateiUndAnsichtZurueck) {
    lektion.Datei.Dateiname = "/tmp/a.tgx";
    lektion.Schritt(
        "Öffnen",
        [&] {
            // Neu inside the step resets the lesson, yet the whole lambda still undoes as a single
            // step.
            lektion.Neu();
            lektion.Datei.Dateiname = "/tmp/b.tgx";
            dok.A.xMin = -1;
            terme.termneu2("sin(x)", 1);
        },
        TLektion::TUmfang::Ganz);
    ASSERT_EQ(lektion.Verlauf.count(), 1);
    lektion.Verlauf.undo();
    EXPECT_EQ(lektion.Datei.Dateiname, "/tmp/a.tgx");
    EXPECT_EQ(dok.A.xMin, -7);
    EXPECT_EQ(Term(1).toStdString(), "");
    lektion.Verlauf.redo();
    EXPECT_EQ(lektion.Datei.Dateiname, "/tmp/b.tgx");
    EXPECT_EQ(dok.A.xMin, -1);
    EXPECT_EQ(Term(1), "sin(x)");
}

// Neu must return every setting to what a fresh lesson has, including timer, background, font and
// mode flag, which lie outside the term, point and parameter tables; the check compares the whole
// Stand text.
TEST_F(Verlauf, NeuGibtJedeEinstellungIhrenStartwert) {
    const QString start = lektion.Stand();
    terme.termneu2("a*x", 1);
    lektion.Modell.Parameter.parameterneu2("a\t0\t2\t5\t1", 2);
    lektion.Modell.Punkte.punktneu2("1\t2", 1, QLatin1Char('\t'));
    lektion.Datei.Aufgabe = QStringList{"{\\rtf1 x\\par", "}"};
    lektion.Datei.TimerText = "250";
    lektion.Datei.TimerRichtung = 2;
    lektion.Datei.Dateiname = "/tmp/x.tgx";
    dok.Hintergrund.NameOhneBild("bild.png");
    dok.font.setPointSize(20);
    dok.modexpi = true;
    ASSERT_NE(lektion.Stand(), start);
    lektion.Neu();
    EXPECT_EQ(lektion.Stand(), start);
    EXPECT_TRUE(dok.Hintergrund.name().empty());
    // A second lesson on a fresh document starts the same.
    TFkt fkt2;
    TTerme dok2;
    // A second lesson built on its own document and engine yields the same Stand, so the start
    // value does not depend on the edits made to the first lesson.
    TLektion zweite(dok2, fkt2);
    EXPECT_EQ(zweite.Stand(), start);
}

// TOhneSchritt works by its scope: while it lives, changes are not recorded, and when it ends the
// changed value is taken in as the lesson's state with no step and no unsaved mark.
TEST_F(Verlauf, OhneSchrittUndGespeichertNehmenDenStandOhneSchritt) {
    lektion.Modell.Parameter.parameterneu2("a\t0\t2\t5\t1", 2);
    lektion.Festhalten();
    lektion.Gespeichert();
    EXPECT_FALSE(lektion.Veraendert());
    {
        // An animation moves the parameter.
        TLektion::TOhneSchritt animation(lektion);
        lektion.Modell.Parameter.parameterneu2("a\t0\t3\t5\t1", 2);
        EXPECT_FALSE(lektion.Festhalten());
    }
    EXPECT_FALSE(lektion.Festhalten()) << "the animated value is the lesson's now";
    EXPECT_FALSE(lektion.Veraendert());
    terme.termneu2("a*x", 1);
    lektion.Festhalten();
    EXPECT_TRUE(lektion.Veraendert());
    // Undoing the term step goes back to the saved state, so Veraendert turns false again, while
    // the parameter keeps 3, the value that was taken in without a step.
    lektion.Verlauf.undo();
    EXPECT_FALSE(lektion.Veraendert());
    EXPECT_EQ(lektion.Modell.Parameter.Zelle(TParameterModell::SpalteWert, 2), "3");
}

// Four Festhalten calls that each change only this one parameter row give one step, so a dragged
// value undoes at once; since the row was new, undo leaves its name cell empty.
TEST_F(Verlauf, GezogeneParameterWerdenEinSchritt) {
    for (const char* wert : {"1", "2", "3", "4"}) {
        lektion.Modell.Parameter.parameterneu2(QString("a\t0\t%1\t5\t1").arg(wert), 2);
        lektion.Festhalten();
    }
    EXPECT_EQ(lektion.Verlauf.count(), 1);
    lektion.Verlauf.undo();
    EXPECT_EQ(lektion.Modell.Parameter.Zelle(TParameterModell::SpalteName, 2).toStdString(), "");
}

// Stand writes the lesson, file name included, as text; StandLaden reads it back as one step with
// the given name and emits geaendert, and it returns false on text that is no lesson.
TEST_F(Verlauf, WiederhergestellteSitzungIstEinSchritt) {
    terme.termneu2("x^3", 2);
    lektion.Datei.Dateiname = "/tmp/L.tgx";
    const QString sitzung = lektion.Stand();
    lektion.Neu();
    lektion.Mitnehmen();
    QSignalSpy geaendert(&lektion, &TLektion::geaendert);
    ASSERT_TRUE(lektion.StandLaden(sitzung, "Sitzung wiederherstellen"));
    EXPECT_EQ(Term(2), "x^3");
    EXPECT_EQ(lektion.Datei.Dateiname, "/tmp/L.tgx");
    EXPECT_GE(geaendert.count(), 1);
    EXPECT_EQ(lektion.Verlauf.undoText(), "Sitzung wiederherstellen");
    lektion.Verlauf.undo();
    EXPECT_EQ(Term(2), "");
    EXPECT_FALSE(lektion.StandLaden("keine Lektion", "Sitzung wiederherstellen"));
}

// A row of over 300000 characters must pass through Stand, undo and redo without being cut short;
// the final check compares the row's length with the input.
TEST_F(Verlauf, EinRiesigerTermGehtHinUndZurueck) {
    const QString lang = "x+" + QString(300000, QLatin1Char('1'));
    const QString vorher = lektion.Stand();
    terme.termneu2(lang, 1);
    ASSERT_TRUE(lektion.Festhalten());
    const QString nachher = lektion.Stand();
    lektion.Verlauf.undo();
    EXPECT_TRUE(lektion.Stand() == vorher);
    lektion.Verlauf.redo();
    EXPECT_TRUE(lektion.Stand() == nachher);
    EXPECT_EQ(Term(1).size(), lang.size());
}
