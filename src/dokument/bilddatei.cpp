/*
 * Chooses the encoder by format, with vector drawing for PDF and SVG and raster for every other
 * format, builds the whole file in memory, and writes it through AtomarSchreiben only after
 * encoding succeeds.
 */
#include "dokument/bilddatei.h"

#include "dokument/atomdatei.h"
#include "view/ausgabe.h"
#include "view/zeichner.h"

bool BilddateiSchreiben(const TZeichner& box, const QString& datei, const QByteArray& format, int breite,
                        int hoehe, int dpi, QString& fehler) {
    QByteArray daten;
    QString ursache;
    const bool vektor = format == "PDF" || format == "SVG";
    const bool gut = vektor ? VektorbildKodieren(box, format, breite, hoehe, dpi, daten, ursache)
                            : RasterbildKodieren(box, format, daten, ursache);
    // An encoding failure never reaches the disk; the message takes the writer's "Datei … kann
    // nicht gespeichert werden" form.
    if (!gut) {
        fehler =
            QStringLiteral("Datei ") + datei + QStringLiteral(" kann nicht gespeichert werden: ") + ursache;
        return false;
    }
    return AtomarSchreiben(datei, daten, fehler);
}
