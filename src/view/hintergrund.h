#pragma once
// The background picture: a picture pinned to world coordinates under the coordinate system, so
// that it zooms and moves with the graph. Its top-left corner sits at (x1, y1), its bottom-right
// corner at (x2, y2).

#include <array>
#include <string>

#include <QImage>

#include "arith/bruch.h"

class THintergrund {
public:
    // Empty when there is no background.
    const std::string& name() const { return name_; }
    // Loads the named file as the new picture: true when it was decoded. An empty text clears
    // the background and answers false; a file that is missing or not a picture changes nothing.
    bool setname(const std::string& datei);
    // Keeps a stored name without a picture (the file is missing here), so that saving the
    // document does not drop it; nothing is drawn.
    void NameOhneBild(const std::string& datei);
    // The four corners as "x1; y1; x2; y2".
    std::string getKoords() const;
    // Takes four numbers separated by ";"; each one that reads is stored in its place. False
    // when any of the four did not read.
    bool setKoords(const std::string& text);

    // Whether there is a picture to draw.
    bool HatBild() const { return !name_.empty() && !bild.isNull(); }

    QImage bild;
    // x1 (left), y1 (top), x2 (right), y2 (bottom).
    std::array<Extended, 4> koords{-5, 5, 5, -5};

private:
    std::string name_;
};
