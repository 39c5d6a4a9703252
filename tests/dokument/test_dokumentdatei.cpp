// Lesson files without a window: round trips of every key, the section walk, replacing and
// appending sections byte for byte, encodings, and damaged or hostile files.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>

#include "dokument/dokumentdatei.h"
#include "dokument/steuerungsmodell.h"
#include "dokument/windows1252.h"
#include "engine/fkt.h"
#include "view/hintergrund.h"
#include "view/terme.h"

namespace {

// Members are declared in the order of their use: modell refers to dok and fkt, and datei refers
// to modell and bild, so each is built before it is referenced. The constructor calls Start()
// before any test touches the model.
struct Lektion {
    TFkt fkt;
    TTerme dok;
    TSteuerungsModell modell{dok, fkt};
    THintergrund bild;
    TDokumentDatei datei{modell, &bild};
    Lektion() { modell.Start(); }
};

// Each test gets its own temporary folder, removed when the fixture ends; Pfad joins a name into
// it.
struct Dokumentdatei : ::testing::Test {
    QTemporaryDir ordner;
    QString Pfad(const QString& name) const { return ordner.filePath(name); }

    // Writes the bytes as given, with no conversion, so a test decides the encoding and line ends
    // exactly.
    void Schreiben(const QString& name, const QByteArray& inhalt) const {
        QFile f(Pfad(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // An unreadable or missing file gives an empty array.
    QByteArray Lesen(const QString& name) const {
        QFile f(Pfad(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Text of term row r as std::string, so EXPECT_EQ can print it.
std::string Text(const Lektion& l, int r) {
    return l.modell.Terme.Text(r).toStdString();
}

}  // namespace

// Document a gets a non-default value for each setting, is saved as section "[Start]", and is read
// into a fresh lesson b. The values are then compared field by field, and b is saved again to
// compare the bytes.
TEST_F(Dokumentdatei, JederSchluesselUeberlebtSpeichernUndLaden) {
    Lektion a;
    TTerme& d = a.dok;
    // A parameter row given as tab-separated fields, placed in row 2; row 1 keeps its default name
    // "t", as checked below.
    a.modell.Parameter.parameterneu2("a\t-5\t2\t5\t0.5", 2);
    // Row 5 only parses with code 0 after loading if this engine function is written to the file
    // and read back.
    a.fkt.SetFunktion("geheim(x)=x^3-1", false, 0);  // only in the engine: a hidden function
    a.modell.Terme.termneu2("x^2", 1);
    a.modell.Terme.termneu2(";Kommentar mit Ümläuten", 2);
    // An unbalanced term is stored as it stands.
    a.modell.Terme.termneu2("sin(x", 3);  // an error row is a row too
    a.modell.Terme.termneu2("[eckig]*x", 4);
    a.modell.Terme.termneu2("geheim(x)+a", 5);
    d.Term[1].mypen = TMyPen{0x123456, TStiftstil::psDot, 3, false};
    d.Punkte[1] = TPunkt{"1", "2", "Höhe", TMyPen{0xFF, TStiftstil::psDash, 4, true}};
    d.Punkte[3] = TPunkt{"", "", "nur Text", Standardstift};
    d.Punkte[4] = TPunkt{"2", "2", "breit", TMyPen{0xFF00, TStiftstil::psDot, 10, true}};
    d.tangente.mypen = TMyPen{1, TStiftstil::psSolid, 2, true};
    d.normale.mypen = TMyPen{2, TStiftstil::psDash, 1, true};
    d.derive.mypen = TMyPen{3, TStiftstil::psDot, 1, true};
    d.kruemmung.mypen = TMyPen{4, TStiftstil::psDashDot, 1, true};
    d.regression.mypen = TMyPen{5, TStiftstil::psDashDotDot, 1, true};
    d.dreieck.mypen = TMyPen{6, TStiftstil::psSolid, 9, true};
    d.dots = "punkte.dots";
    // The tiny yMin is compared with a tolerance below, because it passes through decimal text.
    d.A = TGrenzen{-3.5L, 12, 0.25L, 4, 5, -1e-5L, 1e7L, 20000};
    d.modexpi = true;
    d.modefenster = true;
    // The window bounds are written only because modefenster is set above.
    a.datei.Fenster = {10, 20, 300, 400};
    d.font.setFamily("DejaVu Sans");
    d.font.setPointSize(17);
    d.KSAchsen = TMyPen{7, TStiftstil::psSolid, 3, true};
    d.KSGitter = TMyPen{8, TStiftstil::psDot, 1, false};
    d.KSSubgitter = TMyPen{9, TStiftstil::psDash, 1, true};
    d.xBezeichnung = "Zeit t";
    d.yBezeichnung = "Höhe h";
    d.Modenormieren = false;
    a.datei.TimerText = "250";
    a.datei.TimerRichtung = 2;
    a.fkt.Parameter.timer = 2;
    // The zoom counters checked after loading, 2 for x and 1 for y, are not set here; the reader
    // derives them.
    d.Zoomfaktorx = 2;
    d.Zoomfaktory = 0.5L;
    d.ModeSchar = true;
    a.fkt.Parameter.aktuell = 2;
    d.ModeVerfolge = false;
    // Task text as RTF lines, compared as a whole list after loading.
    a.datei.Aufgabe = QStringList{"{\\rtf1\\ansi Aufgabe 1\\par", "\\pard zwei\\par", "}"};
    ASSERT_TRUE(a.datei.dateispeichern(Pfad("runde.tgx"), "[Start]"));

    Lektion b;
    // An empty section name loads the first section.
    ASSERT_EQ(b.datei.Dateioeffnen(Pfad("runde.tgx"), ""), TDokumentDatei::TOeffnen::Gelesen);
    TTerme& e = b.dok;
    EXPECT_EQ(b.modell.Parameter.Zelle(TParameterModell::SpalteName, 2), "a");
    EXPECT_EQ(b.modell.Parameter.Zelle(TParameterModell::SpalteSchritt, 2), "0.5");
    EXPECT_EQ(b.modell.Parameter.Zelle(TParameterModell::SpalteName, 1), "t");
    EXPECT_EQ(Text(b, 1), "x^2");
    EXPECT_EQ(Text(b, 2), ";Kommentar mit Ümläuten");
    EXPECT_EQ(Text(b, 3), "sin(x");
    EXPECT_EQ(Text(b, 4), " [eckig]*x");  // a block line never begins with "["
    EXPECT_EQ(Text(b, 5), "geheim(x)+a");
    EXPECT_EQ(b.dok.Term[5].code, 0) << "the hidden function and the parameter are known";
    EXPECT_EQ(StiftZuText(e.Term[1].mypen), StiftZuText(d.Term[1].mypen));
    // A pen that is switched off keeps its off state through the file.
    EXPECT_FALSE(e.Term[1].mypen.zeichnen);
    EXPECT_EQ(e.Punkte[1].xWert, "1");
    EXPECT_EQ(e.Punkte[1].text, "Höhe");
    EXPECT_EQ(StiftZuText(e.Punkte[1].Mypen), StiftZuText(d.Punkte[1].Mypen));
    EXPECT_EQ(e.Punkte[3].text, "nur Text");
    EXPECT_EQ(e.Punkte[4].Mypen.width, 10) << "a pen wider than one digit";
    EXPECT_EQ(e.Punkte[4].Mypen.style, TStiftstil::psDot);
    // The six special lines are compared pairwise through their pen text.
    for (auto [x, y] : {std::pair{&d.tangente, &e.tangente},
                        {&d.normale, &e.normale},
                        {&d.derive, &e.derive},
                        {&d.kruemmung, &e.kruemmung},
                        {&d.regression, &e.regression},
                        {&d.dreieck, &e.dreieck}})
        EXPECT_EQ(StiftZuText(x->mypen), StiftZuText(y->mypen));
    EXPECT_EQ(e.dots, "punkte.dots");
    EXPECT_EQ(e.A.xMin, -3.5L);
    EXPECT_EQ(e.A.xMax, 12);
    EXPECT_EQ(e.A.xAbst, 0.25L);
    EXPECT_EQ(e.A.xsub, 4);
    EXPECT_EQ(e.A.ysub, 5);
    // A tolerance of 1e-15 for a value of 1e-5.
    EXPECT_NEAR(static_cast<double>(e.A.yMin), -1e-5, 1e-15);
    EXPECT_EQ(e.A.yMax, 1e7L);
    EXPECT_EQ(e.A.yAbst, 20000);
    EXPECT_TRUE(e.modexpi);
    EXPECT_EQ(b.datei.Fenster, (std::array<int, 4>{10, 20, 300, 400}));
    EXPECT_EQ(e.font.family(), "DejaVu Sans");
    EXPECT_EQ(e.font.pointSize(), 17);
    EXPECT_EQ(StiftZuText(e.KSAchsen), StiftZuText(d.KSAchsen));
    EXPECT_EQ(StiftZuText(e.KSGitter), StiftZuText(d.KSGitter));
    EXPECT_EQ(StiftZuText(e.KSSubgitter), StiftZuText(d.KSSubgitter));
    EXPECT_EQ(e.xBezeichnung, "Zeit t");
    EXPECT_EQ(e.yBezeichnung, "Höhe h");
    EXPECT_FALSE(e.Modenormieren);
    EXPECT_EQ(b.datei.TimerText, "250");
    EXPECT_EQ(b.datei.TimerRichtung, 2);
    EXPECT_EQ(b.fkt.Parameter.timer, 2);
    EXPECT_EQ(e.Zoomfaktorx, 2);
    EXPECT_EQ(e.zoomzaehlerx, 2);
    EXPECT_EQ(e.Zoomfaktory, 0.5L);
    EXPECT_EQ(e.zoomzaehlery, 1);
    EXPECT_TRUE(e.ModeSchar);
    EXPECT_EQ(b.fkt.Parameter.aktuell, 2);
    EXPECT_FALSE(e.ModeVerfolge);
    EXPECT_EQ(b.datei.Aufgabe, a.datei.Aufgabe);
    // Section names are listed without their brackets.
    EXPECT_EQ(b.datei.Abschnitte, QStringList{"Start"});

    // Saving what was read gives the same bytes: nothing drifts. (The window switch that asks
    // for the bounds is a setting of the program, not of the file.)
    b.dok.modefenster = true;
    ASSERT_TRUE(b.datei.dateispeichern(Pfad("zwei.tgx"), "[Start]"));
    // The second file must equal the first byte for byte.
    EXPECT_EQ(Lesen("zwei.tgx"), Lesen("runde.tgx"));
}

// Checks the byte layout of a default section: header, version, the default parameter block and
// the Geheim count come first, and the section ends with "Autoverschieben=1" and one empty line.
TEST_F(Dokumentdatei, GespeicherterAbschnittBeginntMitVersionUndEndetLeer) {
    Lektion a;
    ASSERT_TRUE(a.datei.dateispeichern(Pfad("v.tgx"), "[Start]"));
    const QByteArray b = Lesen("v.tgx");
    EXPECT_TRUE(b.startsWith("[Start]\r\nVersion=5.1.2\r\nparameter=1\r\nt\t-10\t1\t10\t1\r\nGeheim=10\r\n"));
    EXPECT_TRUE(b.endsWith("Autoverschieben=1\r\n\r\n"));
    EXPECT_FALSE(b.contains("Aufgabe=")) << "no task text, no key";
    EXPECT_FALSE(b.contains("Fenster=")) << "window bounds only when asked for";
    EXPECT_FALSE(b.contains("\n\n")) << "CR LF everywhere";
    EXPECT_TRUE(b.contains("Krümmung=") == false) << "written in Windows-1252, not UTF-8";
    EXPECT_TRUE(b.contains("Kr\xFCmmung="));
}

// A file of any one line the writer writes is a lesson: the reader knows every key the writer
// has. Keys match whatever the case of their ASCII letters, and only those.
TEST_F(Dokumentdatei, JedenGeschriebenenSchluesselKenntDerLeser) {
    // leser stays untouched, so each line is checked on its own against a lesson with defaults.
    Lektion a, leser;
    // With every line that is written only on demand: picture, point set, window, task text.
    Schreiben("bild.tgx", "Hintergrund=weg.jpg\t-1; 2; 3; -4\r\n");
    // Loading a file with a background picture line makes the writer emit its "Hintergrund" line
    // too.
    ASSERT_EQ(a.datei.Dateioeffnen(Pfad("bild.tgx"), ""), TDokumentDatei::TOeffnen::Gelesen);
    a.dok.dots = "punkte.dots";
    a.dok.modefenster = true;
    a.datei.Aufgabe = QStringList{"{\\rtf1 Aufgabe\\par}"};
    QStringList schluessel;
    // Abschnittszeilen gives the lines the writer would save for the section, without writing a
    // file.
    for (const QString& z : a.datei.Abschnittszeilen("[Start]")) {
        // Lines of a block ("f1(x)=...", "t\t-10\t...") and the header have no key of letters.
        const QString k = z.left(z.indexOf('='));
        // QChar::isLetter also accepts letters such as "ü" and "ö", so "Krümmung" and
        // "PlotZeichengröße" count as keys.
        if (k.isEmpty() || !std::all_of(k.begin(), k.end(), [](QChar c) { return c.isLetter(); })) continue;
        schluessel << k;
        // Pruefen treats the single line as the whole file "k.tgx"; Gelesen means the reader knows
        // its key.
        EXPECT_EQ(leser.datei.Pruefen("k.tgx", z).art, TDokumentDatei::TOeffnen::Gelesen) << z.toStdString();
    }
    // The on-demand keys must be present as well, which shows the setup above made them appear.
    for (const QString k :
         {"Hintergrund", "dots", "Fenster", "Aufgabe", "Krümmung", "PlotZeichengröße", "parameter"})
        EXPECT_TRUE(schluessel.contains(k)) << k.toStdString();

    // clang-format off
    const std::pair<const char*, bool> faelle[] = {
        {"XMIN=1", true},
        {"pLOTzEICHENGRöße=12", true},
        {"Zoom=2", true},  // read, never written
        {"KRÜMMUNG=1", false},
        {"Zoomz=2", false},
        {"xMinimum=1", false},
        {"SitzungDatei=x", false},
        {"=1", false},
    };
    // clang-format on
    for (const auto& [zeile, lektion] : faelle)
        EXPECT_EQ(
            leser.datei.Pruefen("k.tgx", QString::fromUtf8(zeile)).art == TDokumentDatei::TOeffnen::Gelesen,
            lektion)
            << zeile;
    // The reader takes such a key as the writer's own.
    ASSERT_EQ(leser.datei.TextOeffnen({}, "XMIN=-7\r\nkRüMMUNG=7\t0111\r\n", 0),
              TDokumentDatei::TOeffnen::Gelesen);
    EXPECT_EQ(leser.dok.A.xMin, -7);
    EXPECT_EQ(leser.dok.kruemmung.mypen.color, 7u);
}

// The file has a line before the first header, then sections "Start" and "Teil 2". A block line of
// "Teil 2" begins with "[", so it can be mistaken for a header.
TEST_F(Dokumentdatei, AbschnittErsetzenBehaeltDieAnderenAnhaengenSetztAnsEnde) {
    Schreiben(
        "l.tgx",
        "vorne=1\r\n[Start]\r\nTerme=1\r\nalt\t0101\r\n\r\n[Teil 2]\r\nTerme=1\r\n[kein Kopf]\t0101\r\n\r\n");
    Lektion a;
    a.modell.Terme.termneu2("neu", 1);
    ASSERT_TRUE(a.datei.dateispeichern(Pfad("l.tgx"), "[Start]"));
    // Encoded the way the file is written, so the comparison is byte for byte. The last line of
    // the section is empty, so the joined text ends in "\r\n", and the extra "\r\n" that follows
    // closes that empty line.
    const QByteArray abschnitt = DateitextKodieren(a.datei.Abschnittszeilen("[Start]").join("\r\n"));
    // The old section's lines are gone, the rest of the file follows unchanged.
    EXPECT_EQ(Lesen("l.tgx"), abschnitt + "\r\n[Teil 2]\r\nTerme=1\r\n[kein Kopf]\t0101\r\n\r\n");

    // A name the file lacks is appended after the last section.
    ASSERT_TRUE(a.datei.dateispeichern(Pfad("l.tgx"), "[Neu]"));
    const QByteArray neu = DateitextKodieren(a.datei.Abschnittszeilen("[Neu]").join("\r\n"));
    // Sections before the one written lose their empty lines; a block line is no header.
    EXPECT_EQ(Lesen("l.tgx"),
              abschnitt.chopped(2) + "\r\n[Teil 2]\r\nTerme=1\r\n[kein Kopf]\t0101\r\n" + neu + "\r\n");
    Lektion b;
    b.datei.Dateioeffnen(Pfad("l.tgx"), "");
    // Reading back finds three headers, so "[kein Kopf]" inside a block is not taken as one.
    EXPECT_EQ(b.datei.Abschnitte, (QStringList{"Start", "Teil 2", "Neu"}));
}

TEST_F(Dokumentdatei, AbschnittswahlUndWeiter) {
    // There are no empty lines between sections here, and "xMin=-1" comes before the first header.
    Schreiben("w.tgx",
              "xMin=-1\r\n[A]\r\nTerme=1\r\nx\t0101\r\n[B]\r\nTerme=1\r\nx^2\t0101\r\n[C]\r\nTerme=1\r\nx^"
              "3\t0101\r\n");
    Lektion l;
    ASSERT_EQ(l.datei.Dateioeffnen(Pfad("w.tgx"), ""), TDokumentDatei::TOeffnen::Gelesen);
    EXPECT_EQ(Text(l, 1), "x");
    EXPECT_EQ(l.datei.Abschnitt, 0);
    EXPECT_EQ(l.dok.A.xMin, -1) << "lines before the first header count in every load";
    EXPECT_TRUE(l.datei.WeiterMoeglich());
    // AbschnittLaden takes the place of a section in the file, counted from 0.
    l.datei.AbschnittLaden(l.datei.Abschnitt + 1);
    EXPECT_EQ(Text(l, 1), "x^2");
    l.datei.AbschnittLaden(l.datei.Abschnitt + 1);
    EXPECT_EQ(Text(l, 1), "x^3");
    EXPECT_FALSE(l.datei.WeiterMoeglich());

    // A section the file lacks: only the lines before the first header, none selected.
    l.datei.Dateioeffnen(Pfad("w.tgx"), "Z");
    EXPECT_EQ(l.datei.Abschnitt, -1);
    EXPECT_EQ(l.datei.Abschnitte, (QStringList{"A", "B", "C"}));
    EXPECT_EQ(Text(l, 1), "") << "a loaded section is a complete snapshot";
    EXPECT_EQ(l.dok.A.xMin, -1);

    // Without headers the whole file is one document.
    Schreiben("ohne.tgx", "Terme=2\r\nx+1\t0101\r\nx+2\t0101\r\n");
    // A file with no headers gives an empty section list.
    l.datei.Dateioeffnen(Pfad("ohne.tgx"), "");
    EXPECT_EQ(Text(l, 2), "x+2");
    EXPECT_TRUE(l.datei.Abschnitte.isEmpty());
}

TEST_F(Dokumentdatei, AbschnitteGleichenNamensUndAusText) {
    // Two sections may carry the same name; stepping on reads the next one by its place.
    const QByteArray text = "[A]\r\nTerme=1\r\nx\t0101\r\n[A]\r\nTerme=1\r\nx^2\t0101\r\n";
    Schreiben("doppelt.tgx", text);
    Lektion l;
    ASSERT_EQ(l.datei.Dateioeffnen(Pfad("doppelt.tgx"), ""), TDokumentDatei::TOeffnen::Gelesen);
    // Place 1 is the second "[A]"; loading by place avoids the clash of names.
    ASSERT_EQ(l.datei.AbschnittLaden(1), TDokumentDatei::TOeffnen::Gelesen);
    EXPECT_EQ(Text(l, 1), "x^2");
    EXPECT_EQ(l.datei.Abschnitt, 1);

    // The same from the text alone, under a file name that only gives the folder.
    Lektion t;
    // The path is only kept as Dateiname and is never read, so the file need not exist.
    ASSERT_EQ(t.datei.TextOeffnen(Pfad("gibtsnicht.tgx"), QString::fromLatin1(text), 1),
              TDokumentDatei::TOeffnen::Gelesen);
    EXPECT_EQ(Text(t, 1), "x^2");
    EXPECT_EQ(t.datei.Dateiname, Pfad("gibtsnicht.tgx"));
    // A place beyond the last section changes nothing.
    EXPECT_EQ(t.datei.TextOeffnen(Pfad("x.tgx"), QString::fromLatin1(text), 2),
              TDokumentDatei::TOeffnen::Fehler);
    EXPECT_EQ(Text(t, 1), "x^2");
    EXPECT_FALSE(t.datei.Meldungen.isEmpty());
    // A text without headers is one section.
    EXPECT_EQ(t.datei.TextOeffnen({}, "Terme=1\r\nx+5\t0101\r\n", 0), TDokumentDatei::TOeffnen::Gelesen);
    EXPECT_EQ(Text(t, 1), "x+5");
    // A text without headers has only place 0.
    EXPECT_EQ(t.datei.TextOeffnen({}, "Terme=1\r\nx+5\t0101\r\n", 1), TDokumentDatei::TOeffnen::Fehler);
}

// Three terms still give ten term rows. Twelve terms give thirteen rows, one empty row after the
// last term.
TEST_F(Dokumentdatei, TermzahlBestimmtDieZeilen) {
    Lektion l;
    Schreiben("t3.tgx", "Terme=3\r\na\t0101\r\nb\t0101\r\nc\t0101\r\n");
    l.datei.Dateioeffnen(Pfad("t3.tgx"), "");
    EXPECT_EQ(l.modell.Terme.RowCount(), 11);  // header and rows 1 .. 10
    QByteArray zwoelf = "Terme=12\r\n";
    for (int i = 0; i < 12; ++i) zwoelf += "x+" + QByteArray::number(i) + "\t0101\r\n";
    Schreiben("t12.tgx", zwoelf);
    l.datei.Dateioeffnen(Pfad("t12.tgx"), "");
    EXPECT_EQ(l.modell.Terme.RowCount(), 14);  // rows 1 .. 13
    EXPECT_EQ(Text(l, 12), "x+11");
    EXPECT_EQ(Text(l, 13), "");
}

TEST_F(Dokumentdatei, GeheimeFunktionenAlterDateienUndOhneNamen) {
    Lektion l;
    // No "Version=": the older substitution (every code raised by 8).
    QByteArray alt = "Geheim=1\r\nh(x)=";
    // Builds the old encoding by hand for "x*2": "x" becomes byte 0x80 and every other character
    // is raised by 8.
    for (char c : std::string("x*2")) alt += static_cast<char>(c == 'x' ? 0x80 : c + 8);
    Schreiben("alt.tgx", alt + "\r\nTerme=1\r\nh(x)\t0101\r\n");
    l.datei.Dateioeffnen(Pfad("alt.tgx"), "");
    // Without "Version=" the reader must use the older decoding, or h would not evaluate to "2".
    EXPECT_EQ(l.modell.Terme.Test(1), "2");
    // A line without "(x)=" is named after its place in the block.
    const std::string krypto = TFkt::krypto("x+5", 27);
    // The block holds "g(x)=0" first and then the encoded line; that line has no name of its own,
    // so it is called f2 after its second place.
    Schreiben("neu.tgx", QByteArray("Version=5.1.2\r\nGeheim=2\r\ng(x)=0\r\n") + krypto.c_str() +
                             "\r\nTerme=1\r\nf2(x)\t0101\r\n");
    l.datei.Dateioeffnen(Pfad("neu.tgx"), "");
    EXPECT_EQ(l.modell.Terme.Test(1), "6");
}

TEST_F(Dokumentdatei, KodierungenUndZeilenenden) {
    Lektion l;
    // UTF-8 with LF only.
    Schreiben("utf8.tgx", "[A]\nyBezeichnung=Höhe\nKrümmung=255\t0111\nTerme=1\nx\t0101\n");
    l.datei.Dateioeffnen(Pfad("utf8.tgx"), "");
    EXPECT_EQ(l.dok.yBezeichnung, "Höhe");
    EXPECT_EQ(l.dok.kruemmung.mypen.color, 255u);
    EXPECT_TRUE(l.dok.kruemmung.mypen.zeichnen);
    // Windows-1252 with CR only.
    Schreiben("ansi.tgx", "[A]\ryBezeichnung=H\xF6he \x80\rKr\xFCmmung=7\t0111\r");
    l.datei.Dateioeffnen(Pfad("ansi.tgx"), "");
    EXPECT_EQ(l.dok.yBezeichnung, "Höhe €");
    EXPECT_EQ(l.dok.kruemmung.mypen.color, 7u);
    // A character outside Windows-1252 makes the whole file UTF-8, and it reads back.
    l.dok.xBezeichnung = "√x";
    // Saving rewrites the whole file in UTF-8, so the existing section A is converted as well.
    ASSERT_TRUE(l.datei.dateispeichern(Pfad("ansi.tgx"), "[B]"));
    EXPECT_TRUE(Lesen("ansi.tgx").contains("Kr\xC3\xBCmmung"));
    Lektion m;
    m.datei.Dateioeffnen(Pfad("ansi.tgx"), "B");
    EXPECT_EQ(m.dok.xBezeichnung, "√x");
    m.datei.Dateioeffnen(Pfad("ansi.tgx"), "A");
    // Section A, first read as Windows-1252, reads back unchanged from the UTF-8 file.
    EXPECT_EQ(m.dok.yBezeichnung, "Höhe €");
}

TEST_F(Dokumentdatei, DateinamenUndFehlendeDateien) {
    Lektion l;
    l.modell.Terme.termneu2("bleibt", 1);
    QDir(ordner.path()).mkdir("v1.2");
    Schreiben("v1.2/aufgabe.tgx", "Terme=1\r\nx\t0101\r\n");
    // The name has no ".tgx", and the message names "fehlt.tgx", so the extension is added; the
    // dot in "v1.2" does not count as an extension.
    EXPECT_EQ(l.datei.Dateioeffnen(Pfad("v1.2/fehlt"), ""), TDokumentDatei::TOeffnen::Fehler);
    ASSERT_EQ(l.datei.Meldungen.size(), 1);
    EXPECT_TRUE(l.datei.Meldungen[0].startsWith("Datei ")) << l.datei.Meldungen[0].toStdString();
    EXPECT_TRUE(l.datei.Meldungen[0].endsWith("fehlt.tgx wurde nicht gefunden"));
    EXPECT_EQ(l.datei.Dateioeffnen(Pfad("bild.png"), ""), TDokumentDatei::TOeffnen::Fehler);
    // A name with another extension is refused with a single message.
    EXPECT_EQ(l.datei.Meldungen, QStringList{"Datei " + Pfad("bild.png") + " ist keine Tafelgrafix-Datei"});
    EXPECT_EQ(Text(l, 1), "bleibt") << "a failed open changes nothing";
    // The file exists as "aufgabe.tgx", so the added extension finds it.
    EXPECT_EQ(l.datei.Dateioeffnen(Pfad("v1.2/aufgabe"), ""), TDokumentDatei::TOeffnen::Gelesen);
    EXPECT_EQ(l.datei.Dateioeffnen(Pfad("GROSS.TGX"), ""), TDokumentDatei::TOeffnen::Fehler);
    EXPECT_TRUE(l.datei.Meldungen[0].endsWith("wurde nicht gefunden")) << "upper case .TGX is a lesson name";
    // The ".DOTS" extension, in upper case, opens the file as a point set, and only its path is
    // stored in dots.
    EXPECT_EQ(l.datei.Dateioeffnen(Pfad("menge.DOTS"), ""), TDokumentDatei::TOeffnen::Punktmenge);
    EXPECT_EQ(l.dok.dots, Pfad("menge.DOTS").toStdString());
    // A missing picture keeps its name and corners, with one message.
    Schreiben("bild.tgx", "Hintergrund=weg.jpg\t-1; 2; 3; -4\r\n");
    // The picture is missing, yet its name and corners are kept and one message is given.
    l.datei.Dateioeffnen(Pfad("bild.tgx"), "");
    EXPECT_EQ(l.bild.name(), "weg.jpg");
    EXPECT_EQ(l.bild.koords[0], -1);
    EXPECT_EQ(l.datei.Meldungen, QStringList{"Hintergrundbild weg.jpg wurde nicht gefunden"});
}

// Each hostile file must load as Gelesen and leave ordered bounds, positive zooms, at most 256
// parameter rows and at most 100 terms, and it must save and reopen. The same Lektion l is reused
// across the cases.
TEST_F(Dokumentdatei, FeindlicheDateienLadenWasGehtOhneAbsturz) {
    Lektion l;
    struct Fall {
        const char* name;
        QByteArray inhalt;
    };
    // "riesig" and "negativ" push the counts to the int limits, "kurz" has fewer rows than its
    // count, "zeile" has megabyte lines, "werte" has unusable values, and the two "aufgabe" cases
    // end without a line break or with 100000 braces.
    const Fall faelle[] = {
        {"riesig",
         "Terme=2000000000\r\nx\t0101\r\nparameter=2147483647\r\nPunkte=99999999\r\nGeheim=2000000000\r\n"},
        {"negativ", "Terme=-5\r\nparameter=-1\r\nPunkte=-2147483648\r\nxMin=1\r\n"},
        {"kurz", "[A]\r\nTerme=4\r\nx\t0101\r\n"},
        {"zeile",
         "yBezeichnung=" + QByteArray(1 << 20, 'y') + "\r\nTerme=1\r\n" + QByteArray(1 << 20, '(') + "\r\n"},
        {"werte",
         "xMin=5\r\nxMax=1\r\nZoomx=-2\r\nZoomy=0\r\nPlotZeichengröße=100000\r\nTimer=1\t7\t999\r\n"
         "Funktionenschar=1\t-4\r\nxSub=2000000000\r\nxAbst=0\r\nyMin=1,5\r\nyMax=nan\r\n"},
        {"aufgabe", "Aufgabe=RTF"},
        {"rtf", "Aufgabe=RTF\r\n" + QByteArray(100000, '{') + "\r\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Schreiben(QString(f.name) + ".tgx", f.inhalt);
        EXPECT_EQ(l.datei.Dateioeffnen(Pfad(QString(f.name) + ".tgx"), ""),
                  TDokumentDatei::TOeffnen::Gelesen);
        EXPECT_LT(l.dok.A.xMin, l.dok.A.xMax);
        EXPECT_LT(l.dok.A.yMin, l.dok.A.yMax);
        EXPECT_GT(l.dok.Zoomfaktorx, 0);
        EXPECT_GT(l.dok.Zoomfaktory, 0);
        EXPECT_LE(l.modell.Parameter.RowCount(), 256);
        EXPECT_LE(l.dok.Termanzahl, 100);
        // Whatever was read can be saved and read again.
        ASSERT_TRUE(l.datei.dateispeichern(Pfad("wieder.tgx"), "[X]"));
        EXPECT_EQ(l.datei.Dateioeffnen(Pfad("wieder.tgx"), "X"), TDokumentDatei::TOeffnen::Gelesen);
    }
    // The unusable values left the defaults in place.
    Lektion w;
    w.datei.Dateioeffnen(Pfad("werte.tgx"), "");
    // xMin=5 and xMax=1 are in the wrong order, so both keep the default bounds from S.
    EXPECT_EQ(w.dok.A.xMin, w.dok.S.xMin);
    EXPECT_EQ(w.dok.A.xMax, w.dok.S.xMax);
    // Zoomx=-2 is refused, so the zoom stays 1.
    EXPECT_EQ(w.dok.Zoomfaktorx, 1);
    EXPECT_EQ(w.datei.TimerRichtung, 0);
    EXPECT_EQ(w.fkt.Parameter.timer, 1) << "row 999 does not exist";
    // xSub=2000000000 and xAbst=0 are refused, so both stay 1.
    EXPECT_EQ(w.dok.A.xsub, 1);
    EXPECT_EQ(w.dok.A.xAbst, 1);
    EXPECT_EQ(w.dok.A.yMin, -5) << "\",\" is no decimal separator in a file";
    // A block shorter than its count takes what is there.
    w.datei.Dateioeffnen(Pfad("kurz.tgx"), "");
    // Terme=4 with a single row still loads that row.
    EXPECT_EQ(Text(w, 1), "x");
    // "Autoverschieben=0" switches automatic scrolling off.
    Schreiben("auto.tgx", "Autoverschieben=0\r\n");
    w.datei.Dateioeffnen(Pfad("auto.tgx"), "");
    EXPECT_FALSE(w.dok.ModeVerfolge);
}

TEST_F(Dokumentdatei, FehlgeschlagenesSpeichernLaesstDieDateiHeil) {
    Lektion l;
    // A folder that is a file: the write fails and says so.
    Schreiben("kein_ordner", "x");
    // A path through a plain file cannot be created, so saving fails with one message and the file
    // "kein_ordner" is kept.
    EXPECT_FALSE(l.datei.dateispeichern(Pfad("kein_ordner/l.tgx"), "[A]"));
    ASSERT_EQ(l.datei.Meldungen.size(), 1);
    EXPECT_TRUE(l.datei.Meldungen[0].contains("kann nicht gespeichert werden"));
    EXPECT_EQ(Lesen("kein_ordner"), "x");
    // A file that cannot be read is not replaced.
    QDir(ordner.path()).mkdir("ordner.tgx");
    // The target is a folder named like a lesson, so the save fails and the folder stays.
    EXPECT_FALSE(l.datei.dateispeichern(Pfad("ordner.tgx"), "[A]"));
    EXPECT_TRUE(QFileInfo(Pfad("ordner.tgx")).isDir());
}

TEST_F(Dokumentdatei, SchreibgeschuetzteDateiBleibtUnveraendert) {
    Lektion l;
    QDir(ordner.path()).mkdir("fest");
    Schreiben("fest/l.tgx", "[A]\r\nTerme=1\r\nx\t0101\r\n\r\n");
    // The folder may be read and entered but not written, and the file may only be read.
    QFile::setPermissions(Pfad("fest"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(Pfad("fest/l.tgx"), QFileDevice::ReadOwner);
    // A file that is still writable means permission checks are not applied, as for root, so the
    // test is skipped.
    if (QFileInfo(Pfad("fest/l.tgx")).isWritable())
        GTEST_SKIP() << "running as root: permissions do not bite";
    EXPECT_FALSE(l.datei.dateispeichern(Pfad("fest/l.tgx"), "[B]"));
    ASSERT_EQ(l.datei.Meldungen.size(), 1);
    EXPECT_TRUE(l.datei.Meldungen[0].contains("kann nicht gespeichert werden"));
    // The old bytes are still there, so neither the file nor its folder was changed.
    EXPECT_EQ(Lesen("fest/l.tgx"), "[A]\r\nTerme=1\r\nx\t0101\r\n\r\n");
    // Restores write permission on the folder so the temporary folder and its file can be removed
    // at the end.
    QFile::setPermissions(Pfad("fest"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
