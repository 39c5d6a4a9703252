#pragma once
// Point-set files (".dots"): plain text lists of measured points, one entry a line, with lines
// that set the drawing colour ("farbe="), the dot size ("pixel="), write a text ("text=") or
// join the points to a polyline ("verbinde="). A file is read once into a list of drawing
// steps; the steps are kept by path, size and modification time, so a picture build only maps
// and draws them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

struct TPunktdateiSchritt {
    enum class TArt : uint8_t { Farbe, Pixel, Text, Verbinde, Punkt };
    double x = 0;
    double y = 0;
    // Farbe: 0x00BBGGRR; Pixel: the dot size; Text: index into TPunktdatei::texte;
    // Verbinde: 0 or 1.
    uint32_t wert = 0;
    TArt art = TArt::Punkt;
};

struct TPunktdatei {
    std::vector<TPunktdateiSchritt> schritte;
    QStringList texte;
    // The message of the line that ended the reading; empty when the file was read to its end.
    QString fehler;
};

// A file is never read beyond this many lines: a bigger one ends with a line error there.
inline constexpr int MaxPunktdateizeilen = 1000000;

// Interprets the contents of a point-set file. Lines end in LF, CR LF or CR; each line is read
// as UTF-8 when it is valid UTF-8, else as Windows-1252.
TPunktdatei PunktdateiAusInhalt(const QByteArray& inhalt, int maxZeilen = MaxPunktdateizeilen);

// The file a stored path names: the path as stored, then with "\" turned into "/", then its
// bare name in the folder `verzeichnis`. Empty when none of them exists.
QString PunktdateiFinden(const std::string& pfad, const std::string& verzeichnis);

// The steps of an existing file, read at the first call and again only when its size or its
// modification time changed. Never null; a file that cannot be opened gives no steps and a
// message.
std::shared_ptr<const TPunktdatei> PunktdateiHolen(const QString& datei);

// The message of a stored path that names no file.
QString PunktdateiFehlt(const std::string& pfad);
