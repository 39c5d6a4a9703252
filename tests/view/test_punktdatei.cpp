// Point-set files: their lines, their line errors and how their dots reach the picture.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "view/bildtest.h"
#include "view/punktdatei.h"

namespace {

using A = TPunktdateiSchritt::TArt;

// Each case reads its content through PunktdateiAusInhalt and checks the expected message and how
// many steps were kept before the error. The expected messages end with the bad line as read, e.g.
// "1,5\t2" gives "1,52".
TEST(Punktdatei, EachLineErrorNamesItsLineAndEndsTheReading) {
    // 1 << 20 is 1,048,576 copies of 'a' on one line, far more than the 101 characters the message
    // is expected to keep.
    const QByteArray megabyte(1 << 20, 'a');
    const struct {
        QByteArray inhalt;
        const char* fehler;
        std::size_t schritte;  // steps read before the error
    } faelle[] = {
        {"1,5\t2\n3\t4\n", "Fehler in Zeile 1 1,52", 0},
        {"1\t2\n\n;x\nzwei\t1\n", "Fehler in Zeile 4 zwei1", 1},
        {"1\t\n", "Fehler in Zeile 1 1", 0},
        {"1\t2\t3\n", "Fehler in Zeile 1 12 3", 0},
        {"farbe=1\t2\n", "Fehler bei den Farben in Zeile: 1", 0},
        {"farbe=1\t2\tblau\n", "Fehler bei den Farben in Zeile: 1", 0},
        {";\npixel=0\n", "Pixel nicht gesetzt in Zeile: 2", 0},
        {"pixel=101\n", "Pixel nicht gesetzt in Zeile: 1", 0},
        {"pixel=1000000000\n", "Pixel nicht gesetzt in Zeile: 1", 0},
        {"pixel=-3\n", "Pixel nicht gesetzt in Zeile: 1", 0},
        {"pixel=\n", "Pixel nicht gesetzt in Zeile: 1", 0},
        {"text=a\t1\tHallo\n", "Fehler bei Text in Zeile: 1", 0},
        {"1\t2\r\n3\t4\r5\tx\n", "Fehler in Zeile 3 5x", 2},
        // Numbers beyond the range of a coordinate are no numbers to draw.
        {"1\t2\n1e400\t1\n", "Fehler in Zeile 2 1e4001", 1},
        {"e991\t9e111011111911\n", "Fehler in Zeile 1 e9919e111011111911", 0},
        {"text=1\t-1e309\tHallo\n", "Fehler bei Text in Zeile: 1", 0},
    };
    for (const auto& f : faelle) {
        // Each case is parsed independently, so an error in one case cannot carry over into the
        // next.
        const TPunktdatei d = PunktdateiAusInhalt(f.inhalt);
        EXPECT_EQ(d.fehler.toStdString(), f.fehler) << f.inhalt.constData();
        EXPECT_EQ(d.schritte.size(), f.schritte) << f.inhalt.constData();
    }
    // A huge line counts with its first 101 characters; a binary file with its first line.
    const TPunktdatei lang = PunktdateiAusInhalt(megabyte + "\n1\t2\n");
    EXPECT_EQ(lang.fehler, QStringLiteral("Fehler in Zeile 1 ") + QString(101, QLatin1Char('a')));
    // The explicit length of 10 is needed because the literal holds a null byte. Without it the
    // array would end after "\x7f". The 10 bytes run from \x7f through "1\t2", so the final
    // newline is left out.
    const TPunktdatei binaer = PunktdateiAusInhalt(QByteArray("\x7f\x00\x01\xff\xfe\x80\n1\t2\n", 10));
    EXPECT_TRUE(binaer.fehler.startsWith(QStringLiteral("Fehler in Zeile 1 ")))
        << binaer.fehler.toStdString();
    EXPECT_TRUE(binaer.schritte.empty());
    // More lines than the reader takes.
    const TPunktdatei viele = PunktdateiAusInhalt("1\t2\n1\t2\n1\t2\n", 2);
    EXPECT_EQ(viele.fehler, QStringLiteral("Fehler in Zeile 3: mehr als 2 Zeilen"));
    EXPECT_EQ(viele.schritte.size(), 2u);
}

TEST(Punktdatei, SettingLinesAndDataPoints) {
    const TPunktdatei d = PunktdateiAusInhalt(
        "; Messung\n"
        "Farbe=$FF\t256\t513\n"  // only the first character is lowered; low bytes count
        "pixel=3\n"
        "Verbinde=TRUE\n"
        "text=1.5\t-2e1\tMittelwert \xe4\n"  // Windows-1252
        "text=0\t0\t\xc3\xa4\n"              // UTF-8
        "punkte folgen\n"
        "vorbei\n"
        "-1.5e-1\t+2\n"
        "verbinde=nein\n");
    EXPECT_TRUE(d.fehler.isEmpty()) << d.fehler.toStdString();
    // Seven steps in this order: Farbe, Pixel, Verbinde, two Text, Punkt, Verbinde. The comment
    // line and the two plain words lines add no step and no error.
    ASSERT_EQ(d.schritte.size(), 7u);
    EXPECT_EQ(d.schritte[0].art, A::Farbe);
    // The expected value is red $FF = 255 in the low byte, green 256 with low byte 0, and blue 513
    // with low byte 1, giving 0x0100FF.
    EXPECT_EQ(d.schritte[0].wert, 0x0100FFu);
    EXPECT_EQ(d.schritte[1].art, A::Pixel);
    EXPECT_EQ(d.schritte[1].wert, 3u);
    EXPECT_EQ(d.schritte[2].art, A::Verbinde);
    EXPECT_EQ(d.schritte[2].wert, 1u);
    EXPECT_EQ(d.schritte[3].art, A::Text);
    EXPECT_DOUBLE_EQ(d.schritte[3].x, 1.5);
    // -2e1 is read as -20.
    EXPECT_DOUBLE_EQ(d.schritte[3].y, -20);
    // Texts are numbered in the order of their text lines: 0 for the Windows-1252 line, 1 for the
    // UTF-8 line. Both must decode to "ä".
    EXPECT_EQ(d.texte.value(0), QStringLiteral("Mittelwert ä"));
    EXPECT_EQ(d.texte.value(1), QStringLiteral("ä"));
    EXPECT_EQ(d.schritte[5].art, A::Punkt);
    EXPECT_DOUBLE_EQ(d.schritte[5].x, -0.15);
    EXPECT_DOUBLE_EQ(d.schritte[5].y, 2);
    EXPECT_EQ(d.schritte[6].wert, 0u);
}

// Each test gets its own temporary folder. SetUp asserts that the folder exists, so no test writes
// into a missing directory.
struct PunktdateiBild : Bildtest {
    QTemporaryDir ordner;
    void SetUp() override {
        Bildtest::SetUp();
        NurKurven();
        ASSERT_TRUE(ordner.isValid());
    }
    // Writing with Truncate replaces an earlier file of the same name. AChangedFileIsReadAgain
    // relies on this to change the file between builds.
    QString Datei(const QByteArray& inhalt, const QString& name = QStringLiteral("mess.dots")) {
        const QString pfad = ordner.filePath(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
        return pfad;
    }
    bool Rot(int x, int y) const { return bild.pixel(x, y) == qRgb(255, 0, 0); }
    // The pixels of the colour in the square from (x1, y1) to (x2, y2).
    int Anzahl(QRgb farbe, int x1, int y1, int x2, int y2) const {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += bild.pixel(x, y) == farbe ? 1 : 0;
        return n;
    }
};

TEST_F(PunktdateiBild, DotsAreCentredSquaresOrAPolylineAfterTheFirst) {
    // (1, 1) is the pixel (400, 200), (2, 1) the pixel (450, 200).
    dok.dots = Datei("pixel=3\n1\t1\n2\t1\n").toStdString();
    Zeichnen();
    EXPECT_TRUE(box.Bildmeldungen.isEmpty());
    // Nine red pixels in the 5×5 square and nine in the 3×3 one mean the dot is exactly the
    // centred 3×3 square of "pixel=3".
    EXPECT_EQ(Anzahl(qRgb(255, 0, 0), 398, 198, 402, 202), 9);
    EXPECT_EQ(Anzahl(qRgb(255, 0, 0), 399, 199, 401, 201), 9);
    EXPECT_EQ(Anzahl(qRgb(255, 0, 0), 449, 199, 451, 201), 9);
    // Without "verbinde" nothing lies between the two dots.
    EXPECT_TRUE(Weiss(425, 200));

    dok.dots = Datei("verbinde=true\npixel=3\nfarbe=0\t0\t255\n1\t1\n2\t1\n", QStringLiteral("linie.dots"))
                   .toStdString();
    Zeichnen();
    const QRgb blau = qRgb(0, 0, 255);
    // With "verbinde", only the first dot is a square. From there a line runs on, so 425 is blue,
    // while 450 has no square above or below the line.
    EXPECT_EQ(Anzahl(blau, 399, 199, 401, 201), 9);
    EXPECT_EQ(bild.pixel(425, 200), blau);
    EXPECT_TRUE(Weiss(450, 199));
    EXPECT_TRUE(Weiss(450, 201));
    // The file's "verbinde=true" is expected to reach the document as well.
    EXPECT_TRUE(dok.verbinde);

    // A surface other than the picture image (printer, SVG) gets the same dots through the painter.
    for (const char* inhalt : {"pixel=3\n1\t1\n", "1\t1\n"}) {
        dok.dots = Datei(inhalt, QStringLiteral("andere.dots")).toStdString();
        QImage anders(700, 500, QImage::Format_RGB888);
        anders.fill(Qt::white);
        {
            QPainter painter(&anders);
            box.ZeichneSchaubild(painter);
        }
        // bild is replaced so that Anzahl and Rot can check the RGB888 result against RGB32
        // values.
        bild = anders.convertToFormat(QImage::Format_RGB32);
        // The expected count depends on the first character: "pixel=3" expects 9, while the
        // default dot is a single pixel.
        const int n = inhalt[0] == 'p' ? 9 : 1;
        EXPECT_EQ(Anzahl(qRgb(255, 0, 0), 398, 198, 402, 202), n) << inhalt;
        EXPECT_TRUE(Rot(400, 200)) << inhalt;
    }
}

TEST_F(PunktdateiBild, ABadLineIsReportedAfterTheBuildAndTheDotsBeforeItStay) {
    dok.dots = Datei("1\t1\n1,5\t2\n2\t1\n").toStdString();
    Zeichnen();
    EXPECT_EQ(box.Bildmeldungen, QStringList{QStringLiteral("Fehler in Zeile 2 1,52")});
    EXPECT_TRUE(Rot(400, 200));
    EXPECT_TRUE(Weiss(450, 200));
}

TEST_F(PunktdateiBild, AMissingFileIsReportedAndTheGridAndAxesAreLeftOut) {
    // A 2-pixel axis makes (100, 250) dark in the first build. That gives the missing-file build
    // something to leave out.
    dok.KSAchsen.width = 2;
    Zeichnen();
    ASSERT_FALSE(Weiss(100, 250));  // the x axis
    dok.dots = ordner.filePath(QStringLiteral("fehlt.dots")).toStdString();
    Zeichnen();
    EXPECT_EQ(box.Bildmeldungen,
              QStringList{QStringLiteral("Datei ") + ordner.filePath(QStringLiteral("fehlt.dots")) +
                          QStringLiteral(" wurde nicht gefunden")});
    EXPECT_TRUE(Weiss(100, 250));
    // The next build without the file has no message left.
    dok.dots.clear();
    Zeichnen();
    EXPECT_TRUE(box.Bildmeldungen.isEmpty());
}

TEST_F(PunktdateiBild, AChangedFileIsReadAgain) {
    const QString pfad = Datei("1\t1\n");
    dok.dots = pfad.toStdString();
    Zeichnen();
    EXPECT_TRUE(Rot(400, 200));
    // Same name and path: the new content must replace the old dot at (400, 200) with two dots.
    Datei("2\t1\n2\t2\n");
    Zeichnen();
    EXPECT_TRUE(Weiss(400, 200));
    EXPECT_TRUE(Rot(450, 200));
    EXPECT_TRUE(Rot(450, 150));
}

TEST_F(PunktdateiBild, AStoredWindowsPathFallsBackToTheNameInTheDocumentFolder) {
    Datei("1\t1\n", QStringLiteral("messung.dots"));
    // Only the file name of this path is expected to be found, in Verzeichnis.
    dok.dots = "C:\\Schule\\Physik\\messung.dots";
    dok.Verzeichnis = ordner.path().toStdString() + "/";
    Zeichnen();
    EXPECT_TRUE(box.Bildmeldungen.isEmpty());
    EXPECT_TRUE(Rot(400, 200));
    // An empty name yields an empty path, even with a folder given.
    EXPECT_EQ(PunktdateiFinden("", dok.Verzeichnis), QString());
}

}  // namespace
