// Printing and picture files.
#include "view/ausgabe.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "arith/poly.h"
#include "view/leinwand.h"
#include "view/zeichner.h"

void TZeichner::Zeichnen(QPainter& painter, const TBildziel& ziel, bool ueberlagerung) const {
    // A renderer of its own for this target: the screen's size, medium and cached picture stay
    // untouched, so the window's next repaint needs no rebuild.
    TZeichner z(*this);
    // The target's size and medium replace the screen's in the copy only.
    z.breite = ziel.breite;
    z.hoehe = ziel.hoehe;
    z.medium = ziel.medium;
    z.Ansicht = Ansichtsgroesse();
    // Without a screen view size (an empty QSize), the view is taken to be the target's size.
    if (z.Ansicht.isEmpty()) z.Ansicht = QSize(ziel.breite, ziel.hoehe);
    // The copy starts without cached pictures, so ZeichneSchaubild draws for this target instead
    // of reusing the screen's image.
    z.Schaubild = QImage();
    z.Anzeige = QImage();
    KopiereFont(Dok.font, z.Bildschrift);
    painter.setFont(z.Bildschrift);
    // The board look applies only on screen; print and file targets built here pass false anyway.
    z.tafelBild_ = ziel.tafel && ziel.medium == TMedium::Bildschirm;
    z.ZeichneSchaubild(painter);
    if (ueberlagerung) {
        TLeinwand canvas(painter);
        canvas.Schrift(z.Bildschrift);
        z.Zeichnefertig(canvas);
    }
    // What the build had to say belongs to whoever asked for the picture.
    Bildmeldungen = z.Bildmeldungen;
}

void TZeichner::BildZeichnen(QPainter& painter, int b, int h, bool ueberlagerung) const {
    Zeichnen(painter, TBildziel{b, h, TMedium::Datei, false}, ueberlagerung);
}

bool TZeichner::DruckAlsPdf(const QPageLayout& seite, int druckbreite, int druckhoehe,
                            QByteArray& pdf) const {
    // Sizes outside 1 ... MaxBildgroesse are refused before any byte is written.
    if (druckbreite < 1 || druckhoehe < 1 || druckbreite > MaxBildgroesse || druckhoehe > MaxBildgroesse)
        return false;
    QBuffer puffer(&pdf);
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter schreiber(&puffer);
    schreiber.setCreator(QStringLiteral("Tafelgrafix"));
    schreiber.setTitle(QStringLiteral("Tafelgrafix"));
    // 254 dots per inch makes one unit a tenth of a millimetre, so druckbreite 1800 prints 180 mm
    // wide.
    schreiber.setResolution(254);
    QPageLayout ganz = seite;
    // Full-page mode puts the painter's origin at the paper corner and ignores margins, because
    // DruckseiteZeichnen centres the picture itself.
    ganz.setMode(QPageLayout::FullPageMode);
    schreiber.setPageLayout(ganz);
    QPainter painter;
    if (!painter.begin(&schreiber)) return false;
    DruckseiteZeichnen(painter, ganz, druckbreite, druckhoehe);
    painter.end();
    // Success is judged only by the buffer having received bytes.
    return !pdf.isEmpty();
}

void TZeichner::DruckseiteZeichnen(QPainter& painter, const QPageLayout& seite, int druckbreite,
                                   int druckhoehe) const {
    // Page width in tenths of a millimetre. An A4 page gives 2100, so druckbreite 1800 leaves
    // links = 150, a 15 mm margin; the picture starts 3 mm from the top.
    const int seitenbreite =
        static_cast<int>(std::lround(seite.fullRect(QPageLayout::Millimeter).width() * 10));
    const int links = (seitenbreite - druckbreite) / 2;
    // save/restore keeps the translation and the clip off the term list drawn below.
    painter.save();
    painter.translate(links, 30);
    painter.setClipRect(0, 0, druckbreite, druckhoehe);
    Zeichnen(painter, TBildziel{druckbreite, druckhoehe, TMedium::Druck, false}, true);
    painter.restore();

    // The term list below the picture, each row in its colour (black in black mode).
    TLeinwand canvas(painter);
    QFont schrift = Dok.font;
    // Point size to pixels at 254 dpi: 12 pt gives 3048 / 72 = 42. A font without a point size
    // (-1) gives -3, which the max lifts to 1.
    schrift.setPixelSize(std::max(1, Dok.font.pointSize() * 254 / 72));
    canvas.Schrift(schrift);
    canvas.Pinsel(Qt::white);
    // Each row moves down by one text height plus 1 mm. Empty rows still take their space, so row
    // positions match row numbers.
    int y = druckhoehe;
    for (const TDruckzeile& zeile : Druckzeilen(Dok)) {
        y += canvas.TextHoehe(QStringLiteral("A")) + 10;
        canvas.Schriftfarbe(zeile.farbe);
        // x = 300 is 30 mm from the paper edge, since the translation was restored.
        if (!zeile.text.isEmpty()) canvas.TextAus(300, y, zeile.text);
    }
}

std::vector<TDruckzeile> Druckzeilen(const TTerme& dok) {
    std::vector<TDruckzeile> zeilen;
    // Clamped to the last index, so a Termanzahl larger than Term cannot overrun. An empty Term
    // gives -1 and no rows. Row 0 is never listed.
    const int letzte = std::min(dok.Termanzahl, static_cast<int>(dok.Term.size()) - 1);
    for (int i = 1; i <= letzte; ++i) {
        const TTerm& t = dok.Term[static_cast<std::size_t>(i)];
        TDruckzeile z;
        z.farbe = dok.ModeSchwarz ? QColor(Qt::black) : FarbeZuQColor(t.mypen.color);
        if (t.fkt.Art != TArt::leer) z.text = QString::fromStdString(DtermZuText(t.fkt, klnie));
        zeilen.push_back(z);
    }
    return zeilen;
}

QByteArray BildformatZuEndung(const QString& datei) {
    // The comparison ignores case and uses only the last suffix: "Bild.JPG" gives "JPEG",
    // "a.tar.png" gives "PNG", and a name without a suffix gives an empty result.
    const QString endung = QFileInfo(datei).suffix().toLower();
    if (endung == QLatin1String("png")) return "PNG";
    if (endung == QLatin1String("bmp")) return "BMP";
    if (endung == QLatin1String("jpg") || endung == QLatin1String("jpeg")) return "JPEG";
    if (endung == QLatin1String("pdf")) return "PDF";
    if (endung == QLatin1String("svg")) return "SVG";
    return {};
}

bool RasterbildKodieren(const TZeichner& box, const QByteArray& format, QByteArray& daten, QString& fehler) {
    daten.clear();
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, format);
    if (format == "JPEG") schreiber.setQuality(90);
    // The cached picture is converted to RGB888 first, which drops any alpha channel. Quality 90
    // is set only for JPEG.
    if (schreiber.write(box.Schaubild.convertToFormat(QImage::Format_RGB888))) return true;
    fehler = schreiber.errorString();
    return false;
}

bool VektorbildKodieren(const TZeichner& box, const QByteArray& format, int breite, int hoehe, int dpi,
                        QByteArray& daten, QString& fehler) {
    daten.clear();
    // Sizes are checked before any writer is created; a dpi below 1 would make the page size below
    // divide by zero.
    if (breite < 1 || hoehe < 1 || breite > MaxBildgroesse || hoehe > MaxBildgroesse || dpi < 1) {
        fehler = QStringLiteral("Ungültige Bildgröße");
        return false;
    }
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    if (format == "PDF") {
        QPdfWriter pdf(&puffer);
        pdf.setCreator(QStringLiteral("Tafelgrafix"));
        pdf.setTitle(QStringLiteral("Tafelgrafix"));
        pdf.setResolution(dpi);
        // The page is breite x hoehe units at dpi, in points: 1200 units at 300 dpi give 288 pt, 4
        // inches. Zero margins let painter units map one to one onto the page.
        pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(breite * 72.0 / dpi, hoehe * 72.0 / dpi),
                                                QPageSize::Point, QString(), QPageSize::ExactMatch),
                                      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (!painter.begin(&pdf)) {
            fehler = QStringLiteral("PDF kann nicht erzeugt werden");
            return false;
        }
        // The clip keeps strokes that run past the picture off the page.
        painter.setClipRect(0, 0, breite, hoehe);
        box.BildZeichnen(painter, breite, hoehe, false);
        painter.end();
        return true;
    }
    if (format == "SVG") {
        QSvgGenerator svg;
        svg.setOutputDevice(&puffer);
        svg.setTitle(QStringLiteral("Tafelgrafix"));
        // Size and viewBox are both in picture units, so the SVG's coordinates match the painter's
        // one to one.
        svg.setSize(QSize(breite, hoehe));
        svg.setViewBox(QRect(0, 0, breite, hoehe));
        svg.setResolution(dpi);
        QPainter painter;
        if (!painter.begin(&svg)) {
            fehler = QStringLiteral("SVG kann nicht erzeugt werden");
            return false;
        }
        painter.setClipRect(0, 0, breite, hoehe);
        box.BildZeichnen(painter, breite, hoehe, false);
        painter.end();
        return true;
    }
    // Raster formats are not handled here; they go through RasterbildKodieren.
    fehler = QStringLiteral("Unbekanntes Bildformat");
    return false;
}
