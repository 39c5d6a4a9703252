#pragma once
// The picture as a file (PNG, BMP, JPEG, PDF, SVG): encoded in memory, then written whole through
// the atomic writer, so that a full disk never leaves half a picture behind.

#include <QByteArray>
#include <QString>

class TZeichner;

// Raster formats take the cached picture; PDF and SVG are drawn anew at breite x hoehe units of
// `dpi` units per inch. False with `fehler` set ("Datei … kann nicht gespeichert werden: …").
bool BilddateiSchreiben(const TZeichner& box, const QString& datei, const QByteArray& format, int breite,
                        int hoehe, int dpi, QString& fehler);
