// What keeps a lesson safe without a window: files that are no lesson are refused before anything
// changes (and are never written into), texts of megabytes are kept but not evaluated, unusable
// timer and axis values are ignored, and the open document survives its own text (recovery, undo).
#include <gtest/gtest.h>

#include <random>

#include <QFile>
#include <QTemporaryDir>

#include "dokument/dokumentdatei.h"
#include "dokument/steuerungsmodell.h"
#include "dokument/windows1252.h"
#include "engine/fkt.h"
#include "view/hintergrund.h"
#include "view/terme.h"

namespace {

struct Lektion {
    TFkt fkt;
    TTerme dok;
    TSteuerungsModell modell{dok, fkt};
    THintergrund bild;
    TDokumentDatei datei{modell, &bild};
    Lektion() {
        modell.Start();
        datei.PunkteNeuLesen = [this] { modell.Punkte.AllePunkteNeu(); };
    }
    QString Term(int r) const { return modell.Terme.Text(r); }
};

struct Lektionsschutz : ::testing::Test {
    QTemporaryDir ordner;
    QString Pfad(const QString& name) const { return ordner.filePath(name); }
    void Schreiben(const QString& name, const QByteArray& inhalt) const {
        QFile f(Pfad(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(inhalt), inhalt.size());
    }
    QByteArray Lesen(const QString& name) const {
        QFile f(Pfad(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

QByteArray Zufallsbytes(int anzahl, unsigned saat) {
    std::mt19937 zufall(saat);
    QByteArray b(anzahl, '\0');
    for (char& c : b) c = static_cast<char>(zufall() & 0xFF);
    return b;
}

const QByteArray Stunde = "[Eins]\r\nTerme=1\r\nx^2\t0101\r\nxMin=-3\r\n\r\n";

}  // namespace

TEST_F(Lektionsschutz, WasKeineLektionIstWirdAbgewiesenUndDasOffeneBleibt) {
    Schreiben("stunde.tgx", Stunde);
    QByteArray png = "\x89PNG\r\n\x1a\n";
    png += Zufallsbytes(3000, 2);
    const struct {
        const char* name;
        QByteArray inhalt;
    } faelle[] = {
        {"zufall.tgx", Zufallsbytes(200 * 1024, 1)},
        {"bild.tgx", png},
        {"brief.tgx", "Liebe Eltern,\r\nmorgen ist Wandertag.\r\nTerme: keine\r\n"},
        {"leer.tgx", ""},
        {"halb.tgx", "[Eins\r\nx^2\r\n"},
        {"nullen.tgx", QByteArray(5000, '\0')},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Lektion l;
        ASSERT_EQ(l.datei.Dateioeffnen(Pfad("stunde.tgx"), ""), TDokumentDatei::TOeffnen::Gelesen);
        Schreiben(f.name, f.inhalt);
        EXPECT_EQ(l.datei.Einlesen(Pfad(f.name)).art, TDokumentDatei::TOeffnen::Fehler);
        EXPECT_EQ(l.datei.Dateioeffnen(Pfad(f.name), ""), TDokumentDatei::TOeffnen::Fehler);
        EXPECT_EQ(l.datei.Meldungen,
                  QStringList{"Die Datei " + Pfad(f.name) + " enthält keinen Tafelgrafix-Abschnitt."});
        // The open lesson is as it was.
        EXPECT_EQ(l.Term(1), "x^2");
        EXPECT_EQ(l.dok.A.xMin, -3);
        EXPECT_EQ(l.datei.Dateiname, Pfad("stunde.tgx"));
        EXPECT_EQ(l.datei.Abschnitte, QStringList{"Eins"});
        // Saving a section into it would throw its content away: refused, the file unchanged.
        EXPECT_FALSE(l.datei.dateispeichern(Pfad(f.name), "[Neu]") && !f.inhalt.isEmpty());
        if (!f.inhalt.isEmpty()) {
            EXPECT_EQ(Lesen(f.name), f.inhalt);
        }
    }
}

TEST_F(Lektionsschutz, KleinsteLektionenWerdenGelesen) {
    // One header or one known key is a lesson, also behind lines of junk.
    for (const QByteArray& inhalt :
         {QByteArray("[A]\r\n"), QByteArray("xMin=1\r\n"), QByteArray("Version=5.1.2"),
          QByteArray("Aufgabe=RTF\r\n"),
          Zufallsbytes(3000, 3).replace('\n', ' ').replace('\r', ' ') + "\r\n[B]\r\n"}) {
        Lektion l;
        Schreiben("klein.tgx", inhalt);
        EXPECT_EQ(l.datei.Dateioeffnen(Pfad("klein.tgx"), ""), TDokumentDatei::TOeffnen::Gelesen)
            << inhalt.left(20).toStdString();
    }
}

TEST_F(Lektionsschutz, ZeilenVonMegabytesBleibenUnausgewertetUndUnverkuerzt) {
    // A 20 MB term line and 10 MB in every other kind of long line: 60 MB, under the 64 MB a
    // lesson may have.
    const int n = 20 * 1000 * 1000;
    const int m = 10 * 1000 * 1000;
    const QByteArray term = "x+" + QByteArray(n - 2, '1');
    const QByteArray lang(m, 'q');
    QByteArray datei = "[Lang]\r\nparameter=2\r\nt\t-10\t1\t10\t1\r\n" + lang +
                       "\t1\t2\t3\t1\r\nTerme=2\r\n" + term +
                       "\t0101\r\nsin(x)\t0101\r\nPunkte=2\r\n1\t2\tA\r\n" + lang +
                       "\t1\tB\r\nyBezeichnung=" + lang + "\r\nfont=" + lang + "\r\n\r\n";
    Schreiben("lang.tgx", datei);
    Lektion l;
    ASSERT_EQ(l.datei.Dateioeffnen(Pfad("lang.tgx"), ""), TDokumentDatei::TOeffnen::Gelesen);
    const QString zuLang = QString("Term zu lang (%1 Zeichen, höchstens 10000)").arg(n);

    // The term row keeps its text, shows why it is not drawn, and draws nothing.
    EXPECT_EQ(l.Term(1).size(), n);
    EXPECT_EQ(l.modell.Terme.Test(1), zuLang);
    EXPECT_TRUE(l.modell.Terme.Fehlerhaft(1));
    EXPECT_EQ(l.dok.Term[1].fkt.Art, TArt::leer);
    EXPECT_EQ(l.modell.Terme.Test(2), "0.841470985") << "the rows after it are read as always";
    // The grid gets only the start of it to paint and to show as tooltip; no editor cuts it.
    const QModelIndex zelle = l.modell.Terme.index(0, TTermModell::SpalteTerm);
    EXPECT_LE(zelle.data(Qt::DisplayRole).toString().size(), 301);
    EXPECT_LE(zelle.data(Qt::ToolTipRole).toString().size(), 400);
    EXPECT_EQ(zelle.data(Qt::EditRole).toString().size(), n);
    EXPECT_FALSE(l.modell.Terme.flags(zelle) & Qt::ItemIsEditable);
    EXPECT_TRUE(l.modell.Terme.flags(l.modell.Terme.index(1, TTermModell::SpalteTerm)) & Qt::ItemIsEditable);

    // The point row and the parameter row are kept and are no point and no parameter.
    EXPECT_EQ(l.dok.Punkte[2].xWert.size(), static_cast<std::size_t>(m));
    EXPECT_TRUE(l.modell.Punkte.Fehlerhaft(2));
    EXPECT_FALSE(l.modell.Punkte.Fehlerhaft(1));
    const QString zuLang10 = QString("Term zu lang (%1 Zeichen, höchstens 10000)").arg(m);
    EXPECT_EQ(l.modell.Punkte.index(1, TPunktModell::SpalteNr).data(Qt::ToolTipRole).toString(), zuLang10);
    EXPECT_EQ(l.modell.Parameter.Zelle(TParameterModell::SpalteName, 2).size(), m);
    EXPECT_FALSE(l.modell.Parameter.Definiert(2));
    EXPECT_TRUE(l.modell.Parameter.Definiert(1));
    EXPECT_EQ(l.modell.Parameter.index(1, TParameterModell::SpalteNr).data(Qt::ToolTipRole).toString(),
              zuLang10);
    EXPECT_NE(l.dok.font.family().size(), m) << "no font has such a name";

    // Saved and read again, every long text is still whole.
    ASSERT_TRUE(l.datei.dateispeichern(Pfad("lang.tgx"), "[Lang]"));
    Lektion w;
    ASSERT_EQ(w.datei.Dateioeffnen(Pfad("lang.tgx"), ""), TDokumentDatei::TOeffnen::Gelesen);
    EXPECT_EQ(w.Term(1).toLatin1(), term);
    EXPECT_EQ(w.dok.Punkte[2].xWert, lang.toStdString());
    EXPECT_EQ(w.dok.yBezeichnung.size(), static_cast<std::size_t>(m));
}

TEST_F(Lektionsschutz, GrenzeLiegtBeiZehntausendZeichen) {
    Lektion l;
    const QString genau = "x" + QString("+1").repeated(4999) + "+";  // 10000 characters
    l.modell.Terme.termneu2(genau.left(9999) + "1", 1);
    EXPECT_EQ(l.modell.Terme.Text(1).size(), 10000);
    EXPECT_EQ(l.modell.Terme.Test(1), "5010");
    l.modell.Terme.termneu2(genau.left(9999) + "1" + "0", 1);
    EXPECT_EQ(l.modell.Terme.Test(1), "Term zu lang (10001 Zeichen, höchstens 10000)");
    // Characters, not bytes: 10000 umlauts are two bytes each in the file and still evaluated.
    l.modell.Terme.termneu2(";" + QString(9999, QChar(0xFC)), 1);
    EXPECT_FALSE(l.modell.Terme.Fehlerhaft(1));
}

TEST_F(Lektionsschutz, UnbrauchbareWerteBehaltenIhrenWert) {
    Lektion l;
    Schreiben("gut.tgx", "Timer=250\t1\t1\r\nxAbst=2\r\nyAbst=0.5\r\n");
    ASSERT_EQ(l.datei.Dateioeffnen(Pfad("gut.tgx"), ""), TDokumentDatei::TOeffnen::Gelesen);
    EXPECT_EQ(l.datei.TimerText, "250");
    // Each line alone after that lesson; the spacings are checked against the range of the file,
    // whatever the order of the lines. A spacing ignored keeps the value the reset gave it.
    const struct {
        const char* zeilen;
        const char* timer;
        Extended xAbst;
        Extended yAbst;
    } faelle[] = {
        {"Timer=-5\t0\t1", "250", 1, 1},
        {"Timer=0", "250", 1, 1},
        {"Timer=abc", "250", 1, 1},
        {"Timer=nan", "250", 1, 1},
        {"Timer=\t2", "250", 1, 1},
        {"Timer=1,5", "1,5", 1, 1},
        {"yAbst=1e-300", "250", 1, 1},
        {"xAbst=-1\r\nyAbst=0", "250", 1, 1},
        {"xAbst=1e999\r\nyAbst=inf", "250", 1, 1},
        {"xAbst=0.01", "250", 1, 1},  // below 14 / 1000
        {"xAbst=0.02\r\nyAbst=0.01", "250", 0.02L, 0.01L},
        {"xAbst=0.5\r\nxMin=-1000\r\nxMax=1000", "250", 1, 1},  // below 2000 / 1000
        {"xAbst=5\r\nxMin=-1000\r\nxMax=1000", "250", 5, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeilen);
        Schreiben("wert.tgx", QByteArray("[A]\r\n") + f.zeilen + "\r\n");
        ASSERT_EQ(l.datei.Dateioeffnen(Pfad("wert.tgx"), ""), TDokumentDatei::TOeffnen::Gelesen);
        EXPECT_EQ(l.datei.TimerText, f.timer);
        EXPECT_EQ(l.dok.A.xAbst, f.xAbst);
        EXPECT_EQ(l.dok.A.yAbst, f.yAbst);
        if (std::string(f.timer) == "1,5") l.datei.TimerText = "250";
    }
}

TEST_F(Lektionsschutz, SitzungstextGibtDasDokumentZurueck) {
    Schreiben("stunde.tgx", "[Eins]\r\nTerme=1\r\nx\t0101\r\n\r\n[Zwei]\r\nTerme=1\r\nx^2\t0101\r\n\r\n");
    Lektion a;
    ASSERT_EQ(a.datei.Dateioeffnen(Pfad("stunde.tgx"), "Zwei"), TDokumentDatei::TOeffnen::Gelesen);
    a.modell.Terme.termneu2("sin(a*x)", 2);
    a.modell.Parameter.parameterneu2("a\t-5\t2\t5\t0.5", 2);
    a.dok.Punkte[1] = TPunkt{"1", "2", "P", Standardstift};
    a.dok.A = TGrenzen{-2, 3, 0.5L, 2, 1, -1, 4, 1};
    a.dok.font.setPointSize(14);
    a.datei.TimerText = "300";
    a.datei.Aufgabe = QStringList{"{\\rtf1\\ansi Aufgabe\\par", "}"};
    const QString text = a.datei.Sitzungstext();

    Lektion b;
    ASSERT_EQ(b.datei.SitzungLaden(text), TDokumentDatei::TOeffnen::Gelesen);
    EXPECT_EQ(b.datei.Abschnittszeilen("[X]"), a.datei.Abschnittszeilen("[X]"));
    EXPECT_EQ(b.datei.Dateiname, Pfad("stunde.tgx"));
    EXPECT_EQ(b.datei.Abschnitte, (QStringList{"Eins", "Zwei"}));
    EXPECT_EQ(b.datei.Abschnitt, 1);
    EXPECT_TRUE(b.datei.WeiterMoeglich() == false);
    // Through the encoding of the recovery file as well.
    Lektion c;
    ASSERT_EQ(c.datei.SitzungLaden(DateitextDekodieren(DateitextKodieren(text))),
              TDokumentDatei::TOeffnen::Gelesen);
    EXPECT_EQ(c.datei.Abschnittszeilen("[X]"), a.datei.Abschnittszeilen("[X]"));
    // A new document without a file has no name and no sections.
    Lektion d;
    Lektion e;
    ASSERT_EQ(e.datei.SitzungLaden(d.datei.Sitzungstext()), TDokumentDatei::TOeffnen::Gelesen);
    EXPECT_TRUE(e.datei.Dateiname.isEmpty());
    EXPECT_TRUE(e.datei.Abschnitte.isEmpty());
    EXPECT_EQ(e.datei.Abschnitt, -1);
    EXPECT_EQ(e.datei.SitzungLaden(QString::fromLatin1(Zufallsbytes(1000, 5))),
              TDokumentDatei::TOeffnen::Fehler);
}

TEST_F(Lektionsschutz, GespeicherterAbschnittBleibtAuffindbarUndLiestSichGleich) {
    // Old sections that a new one follows: a block cut short by the end of the file, a task text
    // followed by more keys. Saved after them, the new section must be found again and read back
    // as it was written; the old sections keep their meaning.
    const struct {
        const char* name;
        QByteArray alt;
    } faelle[] = {
        {"Block bis zum Dateiende", "[Eins]\r\nTerme=5\r\nx^2\t0101\r\nx^3\t0101"},
        {"Aufgabe vor weiteren Schlüsseln",
         "[Eins]\r\nAufgabe=RTF\r\n{\\rtf1\\ansi Hallo\\par\r\n}\r\n\r\nTerme=1\r\nx\t0101\r\n"},
        {"Klammer zu im Term", "[Eins]\r\nTerme=1\r\nv/[Erste Sch)ritte]\r\n"},
        {"Klammer zu im Parameter", "[Eins]\r\nparameter=1\r\nk)1\t-10\t1\t10\t1\r\n"},
        {"leere Funktion", "[Eins]\r\nTerme=1\r\nfill(x)=;x);0;1\t32768\t0101\r\n"},
        {"zweiter Punkteschlüssel",
         "[Eins]\r\nPunkte=12\r\n" + QByteArray("1\t2\r\n").repeated(12) + "Punkte=1\r\n3\t4\r\n"},
        {"Tabulator in der Klammer", "[Eins]\r\nTerme=1\r\ng(x\t)=x^2\t0101\r\nPunkte=1\r\n(1\t)\t2\r\n"},
        {"eingebaute Funktion in ihrer Zeile gelöscht", "[Eins]\r\nTerme=1\r\nf8(x)=\t0101\r\n"},
        {"gelöschte eingebaute Funktion", "[Eins]\r\nTerme=1\r\nf8(x)=\t0101\r\nTerme=1\r\nx\t0101\r\n"},
        {"Funktionsname wie ein Kopf", "[Eins]\r\nTerme=1\r\n[a(x)=x^2\t0101\r\n"},
        {"zweiter Termschlüssel",
         "[Eins]\r\nTerme=3\r\nx\t0101\r\nx^2\t0101\r\ng(x)=x^3\t0101\r\nTerme=1\r\ng(x)=x^2\t0101\r\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Schreiben("alt.tgx", f.alt);
        Lektion a;
        ASSERT_EQ(a.datei.Dateioeffnen(Pfad("alt.tgx"), ""), TDokumentDatei::TOeffnen::Gelesen);
        const QStringList vorher = a.datei.Abschnittszeilen("[X]");
        ASSERT_TRUE(a.datei.dateispeichern(Pfad("alt.tgx"), "[Neu]"));
        Lektion b;
        ASSERT_EQ(b.datei.Dateioeffnen(Pfad("alt.tgx"), "Neu"), TDokumentDatei::TOeffnen::Gelesen);
        EXPECT_EQ(b.datei.Abschnitte, (QStringList{"Eins", "Neu"}));
        EXPECT_EQ(b.datei.Abschnittszeilen("[X]"), vorher);
        Lektion c;
        ASSERT_EQ(c.datei.Dateioeffnen(Pfad("alt.tgx"), "Eins"), TDokumentDatei::TOeffnen::Gelesen);
        EXPECT_EQ(c.datei.Abschnittszeilen("[X]"), vorher);
    }
}

TEST_F(Lektionsschutz, VersteckteFunktionenLesenSichWieNachDemSpeichern) {
    // The writer puts the hidden functions, coded, before the term rows; a deleted built-in one is
    // an empty line. A hand-made file may put them after the rows: it must read as it will read
    // once saved, so a later hidden line does not override what a row defined.
    Lektion kodierer;
    ASSERT_TRUE(kodierer.fkt.SetFunktion("h(x)=x+5", false, 0));
    QString kodiert;
    for (const QString& z : kodierer.datei.Abschnittszeilen("[K]"))
        if (z.startsWith("h(x)=")) kodiert = z.mid(5);
    ASSERT_FALSE(kodiert.isEmpty());

    Schreiben("hand.tgx",
              "[Eins]\r\nVersion=5.1.2\r\nTerme=2\r\ng(x)=x^2-1\t0101\r\ng(x-2)\t0101\r\nGeheim=3\r\ng(x)=" +
                  kodiert.toLatin1() + "\r\nk(x)=" + kodiert.toLatin1() + "\r\nf4(x)=\r\n\r\n");
    auto term = [](const TFkt& f, const std::string& name) -> std::string {
        for (const TFunktion& fn : f.Funktionen)
            if (fn.name == name) return fn.term;
        return "(keine)";
    };
    Lektion a;
    ASSERT_EQ(a.datei.Dateioeffnen(Pfad("hand.tgx"), ""), TDokumentDatei::TOeffnen::Gelesen);
    EXPECT_EQ(term(a.fkt, "g"), "x^2-1");
    EXPECT_EQ(term(a.fkt, "k"), "x+5");
    EXPECT_EQ(term(a.fkt, "f4"), "(keine)");
    const QStringList gelesen = a.datei.Abschnittszeilen("[X]");

    ASSERT_TRUE(a.datei.dateispeichern(Pfad("hand.tgx"), "[Neu]"));
    Lektion b;
    ASSERT_EQ(b.datei.Dateioeffnen(Pfad("hand.tgx"), "Neu"), TDokumentDatei::TOeffnen::Gelesen);
    EXPECT_EQ(b.datei.Abschnittszeilen("[X]").join('\n').toStdString(), gelesen.join('\n').toStdString());
    EXPECT_EQ(term(b.fkt, "f4"), "(keine)");
}
