// A lesson as a worksheet: order and pages of the sections, the task text as real text, the grid
// unit measured on the rendered page, pictures that must shrink, empty task texts, value tables
// and the command-line mode's answers. The PDFs are read back with poppler's tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "dokument/arbeitsblatt.h"
#include "dokument/arbeitsblattmodus.h"

namespace {

// One section of a lesson file: its term lines, its range, true scale or not, its task text.
QString Abschnitt(const QString& name, const QStringList& terme, double xmin, double xmax, double ymin,
                  double ymax, bool wahr = true, const QString& rtf = {}) {
    QStringList z{QLatin1Char('[') + name + QLatin1Char(']'), QStringLiteral("Version=5.1.2"),
                  QStringLiteral("Terme=%1").arg(terme.size())};
    for (int i = 0; i < terme.size(); ++i)
        z << terme[i] + QStringLiteral("\t%1\t0101").arg(i == 0 ? 128 : 255);
    z << QStringLiteral("xMin=%1").arg(xmin) << QStringLiteral("xMax=%1").arg(xmax)
      << QStringLiteral("yMin=%1").arg(ymin) << QStringLiteral("yMax=%1").arg(ymax)
      << QStringLiteral("EinszuEins=%1").arg(wahr ? 1 : 0);
    if (!rtf.isNull()) z << QStringLiteral("Aufgabe=RTF") << rtf;
    z << QString();
    return z.join(QStringLiteral("\r\n"));
}

const QString Umlautaufgabe = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Tahoma;}}{\\colortbl ;\\red255\\green0\\blue0;}"
    "\\pard\\qc\\plain\\f0\\fs24\\cf1\\b \\'dcbung zur Parabel: Grafik und Fl\\'e4che\\par"
    "\\pard\\plain\\f0\\fs20 Bestimme die Gr\\'f6\\'dfe der Fl\\'e4che zwischen Graph und x-Achse.\\par}");

struct Werkzeug {
    static bool Da(const QString& name) { return !QStandardPaths::findExecutable(name).isEmpty(); }
    // Standard output of a program, or empty when it failed.
    static QString Lauf(const QString& programm, const QStringList& argumente) {
        QProcess p;
        p.start(programm, argumente);
        if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

struct Arbeitsblatt : ::testing::Test {
    QTemporaryDir ordner;

    void SetUp() override {
        for (const char* w : {"pdftotext", "pdftoppm", "pdfinfo"})
            if (!Werkzeug::Da(QString::fromLatin1(w)))
                GTEST_SKIP() << w << " fehlt: scripts/install-deps.sh installiert poppler-utils";
    }

    QString Pfad(const QString& name) const { return ordner.filePath(name); }
    QString Lektion(const QString& name, const QStringList& abschnitte) const {
        QFile f(Pfad(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(abschnitte.join(QString()).toUtf8());
        return Pfad(name);
    }
    // Every section of the lesson, laid out and written as a PDF.
    std::unique_ptr<TArbeitsblatt> Schreiben(const QString& lektion, const QString& pdf,
                                             TArbeitsblattTabelle tabelle = {}) {
        QFile f(lektion);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        TArbeitsblattAuftrag auftrag;
        auftrag.titel = QFileInfo(lektion).fileName();
        auftrag.tabelle = tabelle;
        const int n = std::max<int>(1, static_cast<int>(LektionsAbschnitte(text).size()));
        for (int i = 0; i < n; ++i) auftrag.abschnitte.push_back({lektion, text, i});
        auto blatt = std::make_unique<TArbeitsblatt>(auftrag);
        EXPECT_TRUE(blatt->Laden()) << blatt->Meldungen.join('\n').toStdString();
        QString fehler;
        EXPECT_TRUE(blatt->PdfSchreiben(pdf, fehler)) << fehler.toStdString();
        return blatt;
    }
    // The text in reading order; `layout` keeps the columns of tables beside each other.
    static QString Text(const QString& pdf, int seite = 0, bool layout = false) {
        QStringList a{layout ? QStringLiteral("-layout") : QStringLiteral("-raw")};
        if (seite > 0) a << "-f" << QString::number(seite) << "-l" << QString::number(seite);
        return Werkzeug::Lauf(QStringLiteral("pdftotext"), a << pdf << QStringLiteral("-"));
    }
    static int Seiten(const QString& pdf) {
        const QString info = Werkzeug::Lauf(QStringLiteral("pdfinfo"), {pdf});
        const qsizetype i = info.indexOf(QStringLiteral("Pages:"));
        return i < 0 ? -1 : info.mid(i + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
    }
    // One page rendered at 254 dots per inch: a pixel is a tenth of a millimetre.
    QImage Seitenbild(const QString& pdf, int seite) const {
        const QString ziel = Pfad(QStringLiteral("seite%1").arg(seite));
        Werkzeug::Lauf(QStringLiteral("pdftoppm"),
                       {"-r", "254", "-f", QString::number(seite), "-l", QString::number(seite),
                        "-singlefile", "-png", pdf, ziel});
        return QImage(ziel + ".png");
    }
};

// The places of the vertical lines inside `rahmen`: columns in which at least a fifth of the
// pixels are dark (grid lines are dotted), runs of such columns taken as one line at their middle.
std::vector<double> SenkrechteLinien(const QImage& bild, const QRect& rahmen) {
    std::vector<double> linien;
    int anfang = -1;
    const QRect innen = rahmen.adjusted(8, 8, -8, -8);
    for (int x = innen.left(); x <= innen.right() + 1; ++x) {
        int dunkel = 0;
        if (x <= innen.right())
            for (int y = innen.top(); y <= innen.bottom(); ++y)
                if (qGray(bild.pixel(x, y)) < 200) ++dunkel;
        const bool linie = x <= innen.right() && dunkel * 5 >= innen.height();
        if (linie && anfang < 0) anfang = x;
        if (!linie && anfang >= 0) {
            linien.push_back((anfang + x - 1) / 2.0);
            anfang = -1;
        }
    }
    return linien;
}

}  // namespace

TEST_F(Arbeitsblatt, VierAbschnitteInDateireihenfolgeMitSeitenzahlen) {
    const QString lektion =
        Lektion("vier.tgx", {Abschnitt("Parabel", {"x^2"}, -7, 7, -5, 5, true, Umlautaufgabe),
                             Abschnitt("Gerade", {"2x-1", "x=2"}, -7, 7, -5, 5),
                             Abschnitt("Weit", {"sin(x)"}, -20, 20, -10, 10),
                             Abschnitt("Bremsweg", {"x^2/20;0;50"}, -5, 55, -10, 200, false)});
    const QString pdf = Pfad("vier.pdf");
    const auto blatt = Schreiben(lektion, pdf);
    const auto lagen = blatt->Lagen();
    ASSERT_EQ(lagen.size(), 4u);
    const int n = blatt->Seitenzahl();
    EXPECT_EQ(Seiten(pdf), n);

    const QString alles = Text(pdf);
    int vorher = -1;
    for (const auto& l : lagen) {
        const int hier = static_cast<int>(alles.indexOf(l.name));
        EXPECT_GT(hier, vorher) << l.name.toStdString() << " in file order";
        vorher = hier;
        EXPECT_EQ(l.bildSeite, l.seite) << "heading and picture stay together";
    }
    // Each page holds the headings laid out on it, and its footer.
    for (int k = 1; k <= n; ++k) {
        const QString seite = Text(pdf, k);
        EXPECT_TRUE(seite.contains(QStringLiteral("Seite %1 von %2").arg(k).arg(n))) << k;
        EXPECT_TRUE(seite.contains(QStringLiteral("vier.tgx"))) << k;
        for (const auto& l : lagen)
            EXPECT_EQ(seite.contains(l.name), l.seite == k - 1) << l.name.toStdString() << " on page " << k;
    }
    // The term rows as typed, the kinds of curves included.
    EXPECT_TRUE(alles.contains(QStringLiteral("x=2")));
    EXPECT_TRUE(alles.contains(QStringLiteral("x^2/20;0;50")));

    EXPECT_EQ(lagen[0].cmProEinheit, 1);
    EXPECT_EQ(lagen[0].bild.size(), QSize(1400, 1000)) << "14 x 10 units at 1 cm";
    EXPECT_TRUE(lagen[0].massstab.isEmpty());
    EXPECT_EQ(lagen[2].massstab, QStringLiteral("Maßstab 1 : 2.5")) << "40 cm do not fit 17 cm";
    EXPECT_EQ(lagen[2].bild.size(), QSize(1600, 800));
    EXPECT_TRUE(alles.contains(QStringLiteral("Maßstab 1 : 2.5")));
    // Different units on the axes: no scale to state, the graph window's shape on the full width.
    EXPECT_EQ(lagen[3].cmProEinheit, 0);
    EXPECT_TRUE(lagen[3].massstab.isEmpty());
    EXPECT_EQ(lagen[3].bild.width(), 1700);
}

TEST_F(Arbeitsblatt, AufgabentextIstLesbarerTextMitUmlautenUndEingebettetenSchriften) {
    const QString lektion =
        Lektion("text.tgx", {Abschnitt("Größen", {"x^2"}, -3, 3, -2, 2, true, Umlautaufgabe)});
    const QString pdf = Pfad("text.pdf");
    Schreiben(lektion, pdf);
    const QString text = Text(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Übung zur Parabel: Grafik und Fläche"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Bestimme die Größe der Fläche zwischen Graph und x-Achse.")));
    EXPECT_TRUE(text.contains(QStringLiteral("Größen")));
    EXPECT_FALSE(text.contains(QChar(0xFB01))) << "no ligature: the text can be searched";

    // pdffonts: every font is embedded ("yes" in the column "emb").
    if (Werkzeug::Da(QStringLiteral("pdffonts"))) {
        const QStringList zeilen =
            Werkzeug::Lauf(QStringLiteral("pdffonts"), {pdf}).split('\n', Qt::SkipEmptyParts);
        ASSERT_GT(zeilen.size(), 2);
        for (int i = 2; i < zeilen.size(); ++i) {
            const QStringList spalten = zeilen[i].split(' ', Qt::SkipEmptyParts);
            ASSERT_GE(spalten.size(), 5);
            EXPECT_EQ(spalten[spalten.size() - 5], QStringLiteral("yes")) << zeilen[i].toStdString();
        }
    }
}

TEST_F(Arbeitsblatt, GittereinheitAufDerGedrucktenSeite) {
    // A grid line every unit: 10 mm at true scale, 4 mm at 1 : 2.5.
    struct Fall {
        double xmin, xmax, ymin, ymax, mm;
    };
    for (const Fall f : {Fall{-5, 5, -3, 3, 10}, Fall{-20, 20, -10, 10, 4}}) {
        const QString lektion =
            Lektion("gitter.tgx", {Abschnitt("Gitter", {}, f.xmin, f.xmax, f.ymin, f.ymax)});
        const QString pdf = Pfad("gitter.pdf");
        const auto blatt = Schreiben(lektion, pdf);
        const QRect rahmen = blatt->Lagen()[0].bild;
        const QImage seite = Seitenbild(pdf, 1);
        ASSERT_EQ(seite.width(), 2100);
        ASSERT_NEAR(seite.height(), 2970, 1);
        const std::vector<double> linien = SenkrechteLinien(seite, rahmen);
        ASSERT_GE(linien.size(), static_cast<std::size_t>(f.xmax - f.xmin) - 3) << f.mm;
        // The unit is the slope of the line places over their numbers. Lines are drawn on whole
        // screen pixels (0.26 mm), and the labels beside the y axis can look like a line: the
        // places that lie off the lattice are left out.
        std::vector<double> abstaende;
        for (std::size_t i = 1; i < linien.size(); ++i) abstaende.push_back(linien[i] - linien[i - 1]);
        std::nth_element(abstaende.begin(), abstaende.begin() + abstaende.size() / 2, abstaende.end());
        const double median = abstaende[abstaende.size() / 2];
        double summe = 0;
        int gezaehlt = 0;
        for (double a : abstaende)
            if (std::fabs(a - median) < median / 4) summe += a, ++gezaehlt;
        const double mittel = summe / std::max(gezaehlt, 1);
        const double grob = (linien.back() - linien.front()) /
                            std::max(1.0, std::round((linien.back() - linien.front()) / mittel));
        double sk = 0, sp = 0, skk = 0, skp = 0;
        int n = 0;
        for (double p : linien) {
            const double k = std::round((p - linien.front()) / grob);
            if (std::fabs(p - linien.front() - k * grob) > grob / 4) continue;
            sk += k, sp += p, skk += k * k, skp += k * p;
            ++n;
        }
        ASSERT_GE(n, static_cast<int>(f.xmax - f.xmin) - 3);
        const double einheit = (n * skp - sk * sp) / (n * skk - sk * sk);
        EXPECT_NEAR(einheit, f.mm * 10, 0.5) << "tenths of a millimetre per unit";
    }
}

TEST_F(Arbeitsblatt, AbschnittBeginntAufNeuerSeiteWennKopfUndBildNichtPassen) {
    // Pictures 3 cm high: all four sections share a page. 14 cm high: one section per page.
    struct Fall {
        double hoehe;
        int seiten;
    };
    for (const Fall f : {Fall{3, 1}, Fall{14, 4}}) {
        QStringList abschnitte;
        for (int i = 1; i <= 4; ++i)
            abschnitte << Abschnitt(QStringLiteral("Teil %1").arg(i), {"x"}, -5, 5, -f.hoehe / 2,
                                    f.hoehe / 2);
        const QString pdf = Pfad("neu.pdf");
        const auto blatt = Schreiben(Lektion("neu.tgx", abschnitte), pdf);
        EXPECT_EQ(blatt->Seitenzahl(), f.seiten) << f.hoehe;
        EXPECT_EQ(Seiten(pdf), f.seiten);
        const auto lagen = blatt->Lagen();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(lagen[i].seite, f.seiten == 1 ? 0 : i) << f.hoehe << " section " << i;
    }
}

TEST_F(Arbeitsblatt, LeererAufgabentextUndAbschnittOhneNamen) {
    const QString lektion = Lektion(
        "leer.tgx",
        {Abschnitt("Ohne Aufgabe", {"x"}, -2, 2, -2, 2, true, QStringLiteral("{\\rtf1\\ansi \\par\\par}")),
         Abschnitt("Gar nichts", {}, -2, 2, -2, 2, true, QString()), Abschnitt("", {"x"}, -2, 2, -2, 2)});
    const QString pdf = Pfad("leer.pdf");
    const auto blatt = Schreiben(lektion, pdf);
    const auto lagen = blatt->Lagen();
    ASSERT_EQ(lagen.size(), 3u);
    EXPECT_FALSE(lagen[0].aufgabe) << "paragraphs without a character print nothing";
    EXPECT_FALSE(lagen[1].aufgabe);
    EXPECT_EQ(lagen[2].name, QStringLiteral("Abschnitt 3"));
    const QString text = Text(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Ohne Aufgabe")));
    EXPECT_TRUE(text.contains(QStringLiteral("Abschnitt 3")));
}

TEST_F(Arbeitsblatt, WertetabelleMitDenFeldernDerSeite) {
    const QString lektion = Lektion("tabelle.tgx", {Abschnitt("Tabelle", {"x^2", "1/x"}, -3, 3, -2, 2)});
    TArbeitsblattTabelle tabelle;
    tabelle.an = true;
    tabelle.min = "-1";
    tabelle.max = "1";
    tabelle.schritt = "0.5";
    tabelle.stellen = 3;
    const QString pdf = Pfad("tabelle.pdf");
    const auto blatt = Schreiben(lektion, pdf, tabelle);
    EXPECT_EQ(blatt->Lagen()[0].tabellenzeilen, 5);
    const QString text = Text(pdf, 0, true);
    // Heads, then x and the values with 3 significant digits; 1/x fails at 0.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("x\\s+x\\^2\\s+1/x"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("-0\\.5\\s+0\\.25\\s+-2"))));
    EXPECT_TRUE(text.contains(QStringLiteral("Division durch Null")));

    // Many rows: the table goes on over the next pages, each with its heads again.
    tabelle.max = "100";
    const QString lang = Pfad("lang.pdf");
    const auto blatt2 = Schreiben(lektion, lang, tabelle);
    ASSERT_GE(blatt2->Seitenzahl(), 3);
    for (int k = 2; k <= blatt2->Seitenzahl(); ++k)
        EXPECT_TRUE(Text(lang, k, true).contains(QRegularExpression(QStringLiteral("x\\s+x\\^2\\s+1/x"))))
            << k;
    EXPECT_TRUE(Text(lang, blatt2->Seitenzahl(), true)
                    .contains(QRegularExpression(QStringLiteral("100\\s+1E4\\s+0\\.01"))));
}

TEST(ArbeitsblattMassstab, NetteMassstaebe) {
    struct Fall {
        double hoechstens, massstab;
        const char* text;
    };
    for (const Fall f :
         {Fall{1, 1, ""}, Fall{1.1, 1, ""}, Fall{0.99, 0.8, "Maßstab 1 : 1.25"},
          Fall{17.0 / 40, 0.4, "Maßstab 1 : 2.5"}, Fall{0.5, 0.5, "Maßstab 1 : 2"},
          Fall{0.07, 1.0 / 15, "Maßstab 1 : 15"}, Fall{0.00034, 1.0 / 3000, "Maßstab 1 : 3000"},
          Fall{2.4, 2, "Maßstab 2 : 1"}, Fall{13, 12.5, "Maßstab 12.5 : 1"}, Fall{0, 0, ""}}) {
        EXPECT_NEAR(TArbeitsblatt::Massstab(f.hoechstens), f.massstab, 1e-12) << f.hoechstens;
        EXPECT_EQ(TArbeitsblatt::Massstabtext(f.massstab).toStdString(), f.text) << f.hoechstens;
    }
}

TEST_F(Arbeitsblatt, KommandozeilenmodusSchreibtOderMeldet) {
    const QString lektion = Lektion(
        "modus.tgx", {Abschnitt("Eins", {"x"}, -2, 2, -2, 2), Abschnitt("Zwei", {"x^2"}, -2, 2, -2, 2)});
    auto lauf = [](TArbeitsblattModusAuftrag a, std::string& meldung) {
        std::ostringstream err;
        std::string fehler;
        if (!ArbeitsblattAuftragPruefen(a, fehler)) {
            meldung = fehler;
            return 2;
        }
        const int code = ArbeitsblattSchreiben(a, err);
        meldung = err.str();
        return code;
    };
    TArbeitsblattModusAuftrag a;
    a.ausgabe = Pfad("modus.pdf").toStdString();
    a.datei = lektion.toStdString();
    std::string meldung;
    // One section by number, and by name.
    a.abschnitt = "2";
    a.abschnittGesetzt = true;
    ASSERT_EQ(lauf(a, meldung), 0) << meldung;
    EXPECT_FALSE(Text(Pfad("modus.pdf")).contains(QStringLiteral("Eins")));
    EXPECT_TRUE(Text(Pfad("modus.pdf")).contains(QStringLiteral("Zwei")));
    a.abschnitt = "Eins";
    ASSERT_EQ(lauf(a, meldung), 0) << meldung;
    EXPECT_TRUE(Text(Pfad("modus.pdf")).contains(QStringLiteral("Eins")));

    a.abschnitt = "3";
    EXPECT_EQ(lauf(a, meldung), 1);
    EXPECT_NE(meldung.find("Abschnitt 3 fehlt"), std::string::npos) << meldung;
    a.abschnittGesetzt = false;
    a.datei = Pfad("fehlt.tgx").toStdString();
    EXPECT_EQ(lauf(a, meldung), 1);
    EXPECT_NE(meldung.find("fehlt.tgx wurde nicht gefunden"), std::string::npos) << meldung;

    // The PDF cannot be written: the message names it, nothing is left behind.
    a.datei = lektion.toStdString();
    a.ausgabe = Pfad("gibtsnicht/blatt.pdf").toStdString();
    EXPECT_EQ(lauf(a, meldung), 1);
    EXPECT_NE(meldung.find("blatt.pdf"), std::string::npos) << meldung;

    // Usage errors.
    a.ausgabe = Pfad("blatt.png").toStdString();
    EXPECT_EQ(lauf(a, meldung), 2);
    a.ausgabe = Pfad("blatt.pdf").toStdString();
    a.mitTabelle = true;
    a.min = "0";
    a.max = "1";
    a.schritt = "0";
    EXPECT_EQ(lauf(a, meldung), 2);
    EXPECT_EQ(meldung, "SCHRITT muss eine Zahl größer als 0 sein");
}

// A sheet stopped on the way writes nothing: stopped between sections, and stopped while its
// pages are drawn.
TEST_F(Arbeitsblatt, AngehaltenesBlattSchreibtNichts) {
    const QString lektion = Lektion(
        "halt.tgx", {Abschnitt("Eins", {"x^2"}, -7, 7, -5, 5), Abschnitt("Zwei", {"2x-1"}, -7, 7, -5, 5)});
    QFile f(lektion);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    for (const int fragenBisHalt : {2, 3}) {
        SCOPED_TRACE(fragenBisHalt);
        TArbeitsblattAuftrag auftrag;
        for (int i = 0; i < 2; ++i) auftrag.abschnitte.push_back({lektion, text, i});
        TArbeitsblatt blatt(auftrag);
        // no row here has a condition, so only the sheet itself asks: twice while reading, then per page
        int fragen = 0;
        blatt.Abbruch = [&] { return ++fragen >= fragenBisHalt; };
        const QString pdf = Pfad("halt.pdf");
        QString fehler;
        const bool gut = blatt.Laden() && blatt.PdfSchreiben(pdf, fehler);
        EXPECT_FALSE(gut);
        EXPECT_TRUE(blatt.Abgebrochen());
        EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}
