#pragma once
// A graph of 700 x 500 pixels showing x from -7 to 7 and y from -5 to 5: 50 pixels per unit,
// the origin at pixel (350, 250). Rows are built directly from term texts.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include "engine/fkt.h"
#include "view/leinwand.h"
#include "view/zeichner.h"

// The renderer as the graph widget uses it: a picture of the size set by `resize`, built for the
// screen (in board mode when `Tafelmodus`).
struct TTestzeichner : TZeichner {
    using TZeichner::TZeichner;
    bool Tafelmodus = false;
    int flaecheBreite = 640, flaecheHoehe = 480;
    void resize(int b, int h) {
        flaecheBreite = b;
        flaecheHoehe = h;
        Ansicht = QSize(b, h);
    }
    void Bildaufbauen() {
        TZeichner::Bildaufbauen(TBildziel{flaecheBreite, flaecheHoehe, TMedium::Bildschirm, Tafelmodus});
    }
};

struct Bildtest : ::testing::Test {
    TFkt fkt;
    TTerme dok;
    TTestzeichner box{dok, fkt};
    QImage bild;

    void SetUp() override {
        dok.Modenormieren = false;
        box.pixelsperinch = 96;
        box.resize(700, 500);
    }

    // Only the curves: no grid, no labels, no axes.
    void NurKurven() {
        dok.A.xAbst = 0;
        dok.KSAchsen.width = 0;
    }

    TTerm& Funktion(int r, const char* text, const char* von = nullptr, const char* bis = nullptr) {
        TTerm& t = dok.Term[static_cast<std::size_t>(r)];
        t.fkt = fkt.DVereinfachen(text, "x");
        t.fkt.Art = TArt::Funktion;
        if (von) t.def = Tdef{true, von, bis};
        return t;
    }
    TTerm& Polar(int r, const char* text) {
        TTerm& t = dok.Term[static_cast<std::size_t>(r)];
        t.fkt = fkt.DVereinfachen(text, "phi");
        t.fkt.Art = TArt::Polar;
        return t;
    }
    TTerm& Senkrechte(int r, const char* text) {
        TTerm& t = dok.Term[static_cast<std::size_t>(r)];
        t.fkt = fkt.DVereinfachen(text, "x");
        t.fkt.Art = TArt::Senkrechte;
        return t;
    }
    TTerm& Flaeche(int r, const char* f, const char* g, const char* von, const char* bis) {
        TTerm& t = dok.Term[static_cast<std::size_t>(r)];
        t.fkt = fkt.DVereinfachen(f, "x");
        t.abl = fkt.DVereinfachen(g, "x");
        t.fkt.Art = TArt::flaeche;
        t.def = Tdef{true, von, bis};
        return t;
    }

    void Zeichnen() {
        box.Bneu = true;
        box.Bildaufbauen();
        bild = box.Schaubild;
        if (qEnvironmentVariableIsSet("TG_BILD"))
            bild.save(QStringLiteral("/tmp/%1.png")
                          .arg(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }

    QColor Farbe(int x, int y) const { return QColor(bild.pixel(x, y)); }
    bool Dunkel(int x, int y) const { return qGray(bild.pixel(x, y)) < 160; }
    bool IstSchwarz(int x, int y) const { return bild.pixel(x, y) == qRgb(0, 0, 0); }
    bool Weiss(int x, int y) const { return bild.pixel(x, y) == qRgb(255, 255, 255); }
    // Pixels that are not white in column x from row y1 to row y2.
    int Spalte(int x, int y1, int y2) const {
        int n = 0;
        for (int y = y1; y <= y2; ++y) n += Weiss(x, y) ? 0 : 1;
        return n;
    }
    int Zeile(int y, int x1, int x2) const {
        int n = 0;
        for (int x = x1; x <= x2; ++x) n += Weiss(x, y) ? 0 : 1;
        return n;
    }
    int Flaechenpixel(int x1, int y1, int x2, int y2) const {
        int n = 0;
        for (int x = x1; x <= x2; ++x) n += Spalte(x, y1, y2);
        return n;
    }
};
