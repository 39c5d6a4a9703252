#pragma once
// A smooth (antialiased) wide polyline with round joins and ends, set straight into the pixels
// of a 32-bit image. The painter strokes such a line as an outline of many curve pieces and
// fills it; a curve sampled per pixel column, with a vertex in every column, is hundreds of
// times cheaper to draw column by column from the distance of each pixel to the line.

#include <QPointF>
#include <QRgb>
#include <QtGlobal>

// Draws the polyline p[0] ... p[n-1] (device pixels, pixel (i, j) covering [i, i+1] x [j, j+1])
// of width `breite` in the opaque colour `farbe` over the pixels of a 32-bit image of
// bildbreite x bildhoehe pixels (RGB32 or premultiplied ARGB32), clipped to the image. A pixel's
// coverage is its centre's distance to the line: 1 up to half the width less half a pixel,
// 0 from half the width plus half a pixel on. Only for polylines whose x never turns back
// (increasing or decreasing, vertical pieces allowed); false, with nothing drawn, for others.
bool GlatterLinienzug(uchar* bits, qsizetype zeilenlaenge, int bildbreite, int bildhoehe, const QPointF* p,
                      qsizetype n, qreal breite, QRgb farbe);
