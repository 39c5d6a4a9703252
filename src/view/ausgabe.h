#pragma once
// The picture as file contents: raster files of the cached picture and vector files (PDF, SVG)
// drawn anew at an exact size. Every route draws through a renderer of its own (TZeichner::Zeichnen); the
// bytes go to the disk through the one atomic writer.

#include <vector>

#include <QByteArray>
#include <QColor>
#include <QString>

class TZeichner;
class TTerme;

// One line of the term list under a printed picture; an empty row has no text.
struct TDruckzeile {
    QString text;
    QColor farbe;
};
// The term rows 1 ... Termanzahl as the printout lists them: the term of every row that is not
// empty (hidden rows too) in the row's colour, black in black mode.
std::vector<TDruckzeile> Druckzeilen(const TTerme& dok);

// The file format for a name's extension: "PNG", "BMP", "JPEG", "PDF", "SVG"; empty when unknown.
QByteArray BildformatZuEndung(const QString& datei);

// The cached picture (without overlays) as the bytes of a PNG, BMP or JPEG file. False with
// `fehler` set.
bool RasterbildKodieren(const TZeichner& box, const QByteArray& format, QByteArray& daten, QString& fehler);

// The picture drawn anew as the bytes of a PDF or SVG file of breite x hoehe units at `dpi` units
// per inch, so its size on paper is breite / dpi inches. False with `fehler` set.
bool VektorbildKodieren(const TZeichner& box, const QByteArray& format, int breite, int hoehe, int dpi,
                        QByteArray& daten, QString& fehler);

// Pictures larger than this (in pixels or tenths of a millimetre) are refused: the coordinate
// mapping keeps pixels within this bound.
inline constexpr int MaxBildgroesse = 9000;
