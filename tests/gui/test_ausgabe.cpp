// Printing and picture files: the scale on paper, the place on the page, the files' formats.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "engine/fkt.h"
#include "view/ausgabe.h"
#include "widgets/graphikbox.h"

namespace {

// The first page of a PDF as a grey picture at 254 dots per inch: one pixel is 0.1 mm.
QImage Gerastert(const QString& pdf) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) return {};
    const QString ziel = pdf + QStringLiteral("-seite");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {"-r", "254", "-gray", "-singlefile", pdf, ziel});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QImage(ziel + QStringLiteral(".pgm"));
}

// Columns of row y darker than the threshold, neighbouring columns merged into their middle.
std::vector<int> DunkleSpalten(const QImage& bild, int y, int von, int bis) {
    std::vector<int> spalten;
    int start = -1;
    for (int x = von; x <= bis + 1; ++x) {
        const bool dunkel = x <= bis && qGray(bild.pixel(x, y)) < 160;
        if (dunkel && start < 0) start = x;
        if (!dunkel && start >= 0) {
            spalten.push_back((start + x - 1) / 2);
            start = -1;
        }
    }
    return spalten;
}

struct Ausgabe : ::testing::Test {
    TFkt fkt;
    TTerme dok;
    TGraphikBox box{dok, fkt};
    QTemporaryDir ordner;

    void SetUp() override {
        box.pixelsperinch = 96;
        box.resize(800, 600);
        // Solid grid lines, so that a single row of pixels crosses every one.
        dok.KSGitter.style = TStiftstil::psSolid;
        dok.KSSubgitter.style = TStiftstil::psSolid;
    }
    QString Datei(const char* name) const { return ordner.filePath(QString::fromUtf8(name)); }
    static void Ablegen(const QString& pfad, const QByteArray& daten) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(daten), daten.size());
    }
};

}  // namespace

TEST_F(Ausgabe, PdfInWahrerGroesseZeigtEineEinheitAlsZehnMillimeter) {
    box.Bildaufbauen();
    QString fehler;
    QByteArray pdf;
    ASSERT_TRUE(VektorbildKodieren(box, "PDF", 800, 600, 96, pdf, fehler)) << fehler.toStdString();
    // The page is the picture: 800 x 600 pixels at 96 per inch are 600 x 450 points.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 600.000000 450.000000]"));
    Ablegen(Datei("bild.pdf"), pdf);

    const QImage seite = Gerastert(Datei("bild.pdf"));
    if (seite.isNull()) GTEST_SKIP() << "pdftoppm fehlt";
    ASSERT_NEAR(seite.width(), 2117, 1);
    // Grid lines are 100 pixels (10 mm) apart, the y axis in the middle.
    const auto linien = DunkleSpalten(seite, 300, 5, seite.width() - 6);
    ASSERT_GE(linien.size(), 18u);
    // Each line sits on a whole screen pixel, so neighbours are 98 to 101 apart; over many
    // units the scale is exact.
    for (std::size_t i = 1; i < linien.size(); ++i) EXPECT_NEAR(linien[i] - linien[0], 100.0 * i, 2) << i;
    EXPECT_NEAR(linien[linien.size() / 2], 1058, 2);
    // The file had a renderer of its own: the screen's picture and size are as they were.
    EXPECT_FALSE(box.Bneu);
    EXPECT_EQ(box.breite, 800);
    EXPECT_EQ(box.Schaubild.size(), QSize(800, 600));
}

TEST_F(Ausgabe, DruckAufA4MittigDreiMillimeterUnterDemRand) {
    dok.Modenormieren = false;
    dok.A.xMin = -5;
    dok.A.xMax = 5;
    dok.A.yMin = -4;
    dok.A.yMax = 4;
    TTerm& t = dok.Term[1];
    t.fkt = fkt.DVereinfachen("x^2", "x");
    t.fkt.Art = TArt::Funktion;
    t.mypen.color = 0xFF0000;  // blue

    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(Datei("druck.pdf"));
    drucker.setPageSize(QPageSize(QPageSize::A4));
    const int breiteVorher = box.breite;
    ASSERT_TRUE(box.Drucken(drucker, 1000, 800));
    // The print had a renderer of its own: the screen's stays as it was.
    EXPECT_EQ(box.medium, TMedium::Bildschirm);
    EXPECT_EQ(box.breite, breiteVorher);
    // A print into a file is made in memory first: the same page.
    QByteArray pdf;
    ASSERT_TRUE(box.DruckAlsPdf(drucker.pageLayout(), 1000, 800, pdf));
    EXPECT_FALSE(box.DruckAlsPdf(drucker.pageLayout(), 9001, 800, pdf));
    Ablegen(Datei("speicher.pdf"), pdf);

    for (const char* datei : {"druck.pdf", "speicher.pdf"}) {
        SCOPED_TRACE(datei);
        const QImage seite = Gerastert(Datei(datei));
        if (seite.isNull()) GTEST_SKIP() << "pdftoppm fehlt";
        ASSERT_NEAR(seite.width(), 2100, 1);
        // 10 cm wide on 210 mm: from 55 mm; a grid line every unit (10 mm), the axis at 0.
        const auto linien = DunkleSpalten(seite, 30 + 50, 0, seite.width() - 1);
        auto hat = [&](int x) {
            for (int l : linien)
                if (std::abs(l - x) <= 2) return true;
            return false;
        };
        for (int k = 1; k <= 9; ++k) EXPECT_TRUE(hat(550 + 100 * k)) << k;
        ASSERT_FALSE(linien.empty());
        EXPECT_GE(linien.front(), 548) << "nothing left of the picture";
        // Grid rows start 3 mm below the top edge.
        std::vector<int> zeilen;
        for (int y = 0; y < 950; ++y)
            if (qGray(seite.pixel(600, y)) < 160 && (zeilen.empty() || y > zeilen.back() + 3))
                zeilen.push_back(y);
        ASSERT_FALSE(zeilen.empty());
        EXPECT_NEAR(zeilen.front(), 30, 2);
        // The term below the picture, 3 cm from the left edge.
        bool text = false;
        for (int y = 830; y < 1000 && !text; ++y)
            for (int x = 300; x < 420; ++x)
                if (qGray(seite.pixel(x, y)) < 160) text = true;
        EXPECT_TRUE(text);
    }
}

TEST_F(Ausgabe, DruckgroessenAusserhalbWerdenAbgewiesen) {
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(Datei("nie.pdf"));
    for (auto [b, h] : {std::pair{0, 100}, {100, -1}, {9001, 100}, {100, 200000}})
        EXPECT_FALSE(box.Drucken(drucker, b, h)) << b << "x" << h;
    EXPECT_FALSE(QFile::exists(Datei("nie.pdf")));
}

TEST_F(Ausgabe, DateiformateNachEndung) {
    struct Fall {
        const char* name;
        QByteArray format;
    };
    for (const Fall& f :
         {Fall{"a.png", "PNG"}, Fall{"a.BMP", "BMP"}, Fall{"a.jpg", "JPEG"}, Fall{"a.jpeg", "JPEG"},
          Fall{"a.pdf", "PDF"}, Fall{"a.Svg", "SVG"}, Fall{"a.gif", ""}, Fall{"a", ""}})
        EXPECT_EQ(BildformatZuEndung(QString::fromUtf8(f.name)), f.format) << f.name;

    box.Bneu = true;
    box.Bildaufbauen();
    QString fehler;
    for (const char* name : {"b.png", "b.bmp", "b.jpg"}) {
        const QByteArray format = BildformatZuEndung(Datei(name));
        QByteArray daten;
        ASSERT_TRUE(RasterbildKodieren(box, format, daten, fehler)) << name;
        EXPECT_EQ(QImage::fromData(daten, format.constData()).size(), QSize(800, 600)) << name;
    }
    QByteArray inhalt;
    ASSERT_TRUE(VektorbildKodieren(box, "SVG", 800, 600, 96, inhalt, fehler));
    // 800 pixels at 96 per inch are 211.67 mm.
    EXPECT_TRUE(inhalt.contains("width=\"211.667mm\"") || inhalt.contains("width=\"211.66"))
        << inhalt.left(400).toStdString();

    QByteArray gross;
    EXPECT_FALSE(VektorbildKodieren(box, "PDF", 20000, 20000, 96, gross, fehler));
    EXPECT_TRUE(gross.isEmpty());
    EXPECT_FALSE(VektorbildKodieren(box, "GIF", 800, 600, 96, gross, fehler));
}

TEST_F(Ausgabe, VorschauZeigtEineSeite) {
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setPageSize(QPageSize(QPageSize::A4));
    QPrintPreviewWidget vorschau(&drucker);
    bool gut = false;
    QObject::connect(&vorschau, &QPrintPreviewWidget::paintRequested,
                     [&](QPrinter* p) { gut = box.Drucken(*p, 1000, 800); });
    vorschau.updatePreview();
    EXPECT_TRUE(gut);
    EXPECT_EQ(vorschau.pageCount(), 1);
}
