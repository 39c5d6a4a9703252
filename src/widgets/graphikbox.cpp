/*
 * Shows the renderer's cached picture in a widget. Zeichne rebuilds Schaubild through TZeichner
 * when Bneu is set, draws the overlays and schedules a repaint, which paintEvent carries out.
 * While the picture is dragged, Zeichneverschoben only shifts the existing picture until the next
 * Zeichne or Verschiebebild clears verschoben_. Drucken draws a page through the same renderer on
 * a printer.
 */
#include "widgets/graphikbox.h"

#include <algorithm>

#include <QPainter>
#include <QPrinter>

#include "view/ausgabe.h"
#include "widgets/tafelbedienung.h"

TGraphikBox::TGraphikBox(TTerme& dokument, TFkt& fkt, QWidget* parent)
    : QWidget(parent), TZeichner(dokument, fkt) {
    // Qt does not erase the background before paintEvent, so the shifted case fills the widget
    // white itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    bedienung_ = new TTafelbedienung(*this);
    breite = width();
    hoehe = height();
    // At construction the widget may still be 0 × 0; the minimum of 1 keeps the image valid.
    Schaubild = QImage(std::max(breite, 1), std::max(hoehe, 1), QImage::Format_RGB32);
    Schaubild.fill(Qt::white);
}

TBildziel TGraphikBox::Bildschirmziel() const {
    return TBildziel{std::max(width(), 1), std::max(height(), 1), TMedium::Bildschirm, Tafelmodus};
}

QString TGraphikBox::Zeichne() {
    if (Bneu) Bildaufbauen();
    verschoben_ = false;
    // The cross-hair overlays and their status text are drawn on top at every repaint.
    const QString status = ZeichneUeberlagerung();
    update();
    return status;
}

void TGraphikBox::Bildaufbauen() {
    TZeichner::Bildaufbauen(Bildschirmziel(), devicePixelRatioF());
}

void TGraphikBox::Verschiebebild(int x, int y) {
    verschoben_ = false;
    TZeichner::Verschiebebild(x, y);
}

void TGraphikBox::Zeichneverschoben(int x, int y) {
    verschiebung_ = QPoint(x, y);
    verschoben_ = true;
    update();
}

void TGraphikBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The uncovered strip left by the shift is painted white instead of showing old content.
    if (verschoben_) {
        painter.fillRect(rect(), Qt::white);
        painter.drawImage(verschiebung_, Schaubild);
    } else {
        // The overlays belong to the picture they were drawn on.
        painter.drawImage(0, 0, Anzeige.size() == Schaubild.size() ? Anzeige : Schaubild);
    }
    // A stroke needs at least two points to draw a line.
    if (Gestenstrich.size() > 1) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0, 120, 215), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(Gestenstrich.data(), static_cast<int>(Gestenstrich.size()));
    }
}

bool TGraphikBox::Drucken(QPrinter& drucker, int druckbreite, int druckhoehe) const {
    // Sizes outside 1 … MaxBildgroesse return false before any print job is begun.
    if (druckbreite < 1 || druckhoehe < 1 || druckbreite > MaxBildgroesse || druckhoehe > MaxBildgroesse)
        return false;
    drucker.setDocName(QStringLiteral("Tafelgrafix"));
    drucker.setFullPage(true);
    // One unit of the printer's canvas is a tenth of a millimetre; fonts in points follow.
    drucker.setResolution(254);
    QPainter painter;
    if (!painter.begin(&drucker)) return false;
    // If the printer does not keep 254 dpi, the painter is scaled so one unit is still a tenth of
    // a millimetre; at 600 dpi the factor is about 2.36.
    const double faktor = drucker.resolution() / 254.0;
    if (faktor != 1.0) painter.scale(faktor, faktor);
    DruckseiteZeichnen(painter, drucker.pageLayout(), druckbreite, druckhoehe);
    painter.end();
    return true;
}
