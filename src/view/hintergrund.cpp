/*
 * Loads or clears the background picture with its name, and turns the four corner coordinates into
 * a "; "-separated text and back.
 */
#include "view/hintergrund.h"

#include <string_view>

#include <QFileInfo>
#include <QImageReader>

#include "arith/texte.h"

bool THintergrund::setname(const std::string& datei) {
    if (datei.empty()) {
        name_.clear();
        bild = QImage();
        return false;
    }
    const QString pfad = QString::fromStdString(datei);
    // A missing file returns before anything is assigned, so the old picture and name stay.
    if (!QFileInfo(pfad).isFile()) return false;
    QImageReader leser(pfad);
    // Applies the orientation stored in the file, so a rotated photo appears upright.
    leser.setAutoTransform(true);
    QImage neu = leser.read();
    if (neu.isNull()) return false;
    bild = std::move(neu);
    name_ = datei;
    return true;
}

void THintergrund::NameOhneBild(const std::string& datei) {
    name_ = datei;
    bild = QImage();
}

std::string THintergrund::getKoords() const {
    std::string text;
    for (size_t i = 0; i < koords.size(); ++i) {
        if (i > 0) text += "; ";
        text += ZahlZuText(koords[i]);
    }
    return text;
}

bool THintergrund::setKoords(const std::string& text) {
    std::string rest = text;
    bool alle = true;
    for (Extended& k : koords) {
        std::string teil = Abspalten(rest, ';');
        // Blanks after the separator are allowed.
        const size_t anfang = teil.find_first_not_of(' ');
        teil = anfang == std::string::npos ? std::string() : teil.substr(anfang);
        Extended wert = 0;
        // A part that does not read leaves its corner as it was: "1; x; 3; 4" keeps y1 and returns
        // false.
        if (TextZuZahl(teil, wert))
            k = wert;
        else
            alle = false;
    }
    return alle;
}
