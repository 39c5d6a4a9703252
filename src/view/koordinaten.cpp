// The coordinate-system layer: white background, sub-grid, main grid with labels, axes.
#include <algorithm>
#include <cmath>
#include <vector>

#include <QRect>

#include <QImage>
#include <QPainter>
#include <QRectF>

#include "arith/zahlformat.h"
#include "view/leinwand.h"
#include "view/zeichner.h"

namespace {

constexpr long double Pi = 3.14159265358979324L;
// An axis caption longer than a picture is wide is drawn only as far as it can be seen.
constexpr std::size_t MaxBeschriftung = 1000;

// Places taken by captions, arrow heads and labels already written: a label that would run
// into one of them is left out, so that no two texts overlap.
class TBelegt {
public:
    void Nimm(const QRect& r) { rechtecke_.push_back(r); }
    const std::vector<QRect>& Rechtecke() const { return rechtecke_; }
    bool Frei(const QRect& r) const {
        for (const QRect& b : rechtecke_)
            if (b.intersects(r)) return false;
        return true;
    }

private:
    std::vector<QRect> rechtecke_;
};

// Labels keep this many free pixels to the left and right of each other.
constexpr int Labelabstand = 3;

QRect MitAbstand(const QRect& r) {
    return r.adjusted(-Labelabstand, 0, Labelabstand, 0);
}

// Writes a label at (x, y) unless it would overlap something already there (the step is chosen
// so that this only happens to a label on a caption or an arrow head).
void Beschrifte(TLeinwand& canvas, TBelegt& belegt, std::vector<QRect>& geschrieben, int x, int y,
                const QString& text) {
    const QRect r(x, y, canvas.TextBreite(text), canvas.TextHoehe(text));
    if (!belegt.Frei(MitAbstand(r))) return;
    canvas.TextAus(x, y, text);
    belegt.Nimm(r);
    geschrieben.push_back(r);
}

// The label step in ticks, for the `ticks` ticks from tick `von` on of one axis: the smallest of 1, 2, 5, 10,
// 20, 50, ... at which the labels of all ticks that are multiples of it keep apart from each
// other and from the labels in `schon`. Counting from tick 0, the step is the same on both sides
// of the axis. A label on a caption or an arrow head (`frei`) is left out and does not count;
// so is one wholly outside the picture. `platz(k)` is the label rectangle of tick k, empty for a
// tick without a label; `abstand` the distance of two ticks in pixels.
// The candidate steps 1, 2, 5, 10, 20, 50, ...
Extended Stufe(int i) {
    static constexpr Extended Mantisse[3] = {1, 2, 5};
    return std::pow(10.0L, i / 3) * Mantisse[i % 3];
}

template <class Platz>
Extended Beschriftungsschritt(Extended von, Extended ticks, Extended abstand, int mindestens,
                              const QRect& bildflaeche, const TBelegt& frei, const std::vector<QRect>& schon,
                              Platz platz) {
    const Extended bis = von + ticks - 1;
    std::vector<QRect> gesetzt;
    for (int i = 0;; ++i) {
        const Extended m = Stufe(i);
        // With at most one label left there is nothing to keep apart.
        if (!(m < ticks) || i > 100) return m;
        // Labels closer than the narrowest label cannot keep apart: no need to measure them.
        if (m * abstand < mindestens) continue;
        gesetzt.clear();
        bool passt = true;
        const Extended erstes = std::ceil(von / m);
        // (Far from 0 the ticks may not be told apart as numbers; the count stays bounded.)
        const Extended anzahl = std::min(std::floor(bis / m) - erstes + 1, ticks / m + 2);
        for (Extended j = 0; passt && j < anzahl; ++j) {
            const QRect r = platz((erstes + j) * m);
            if (r.isEmpty() || !r.intersects(bildflaeche)) continue;
            const QRect mitAbstand = MitAbstand(r);
            if (!frei.Frei(mitAbstand)) continue;
            for (const QRect& b : gesetzt) passt = passt && !b.intersects(mitAbstand);
            for (const QRect& b : schon) passt = passt && !b.intersects(mitAbstand);
            gesetzt.push_back(r);
        }
        if (passt) return m;
    }
}

}  // namespace

QString Achsenbeschriftung(Extended v, bool pi) {
    QString text = QString::fromStdString(Format("%-2.4g", {v}));
    // On a pi axis the multiple is followed by a real pi sign, directly after the number.
    if (pi) text = text.trimmed() + QStringLiteral("π");
    return text;
}

void TZeichner::ZeichneKoordinatensystem(TLeinwand& canvas) {
    const TGrenzen& A = Dok.A;

    canvas.Pinsel(Qt::white);
    canvas.Maske(false);
    canvas.FuelleRechteck(0, 0, breite, hoehe);

    const int x0 = Dok.modelogx ? xinXPixel(1) : xinXPixel(0);
    const int y0 = Dok.modelogy ? yinYPixel(1) : yinYPixel(0);

    // The background picture, pinned to its corners in world coordinates; drawn into the
    // rectangle as mapped, without the clamping of the pixel mapping, so it keeps its place
    // when a corner lies far outside.
    if (Hintergrund.HatBild()) {
        auto spalte = [&](Extended x) {
            if (Dok.modelogx) x = x > 0 ? std::log10(x) : 0;
            return static_cast<double>(breite * (x - A.xMin) / (A.xMax - A.xMin));
        };
        auto zeile = [&](Extended y) {
            if (Dok.modelogy) y = y > 0 ? std::log10(y) : 0;
            return static_cast<double>(hoehe - hoehe * (y - A.yMin) / (A.yMax - A.yMin));
        };
        const auto& k = Hintergrund.koords;
        const double l = spalte(k[0]), t = zeile(k[1]), r = spalte(k[2]), b = zeile(k[3]);
        if (std::isfinite(l) && std::isfinite(t) && std::isfinite(r) && std::isfinite(b) && l != r &&
            t != b) {
            // Corners given the other way round mirror the picture.
            const QImage& bild = Hintergrund.bild;
            const QImage gespiegelt = r < l || b < t ? bild.mirrored(r < l, b < t) : QImage();
            const QImage& quelle = gespiegelt.isNull() ? bild : gespiegelt;
            const QRectF ziel = QRectF(QPointF(l, t), QPointF(r, b)).normalized();
            // Only the visible part is scaled, however far the corners lie outside.
            const QRectF sichtbar = ziel.intersected(QRectF(0, 0, breite, hoehe));
            if (!sichtbar.isEmpty()) {
                const double sx = quelle.width() / ziel.width(), sy = quelle.height() / ziel.height();
                const QRectF teil((sichtbar.left() - ziel.left()) * sx, (sichtbar.top() - ziel.top()) * sy,
                                  sichtbar.width() * sx, sichtbar.height() * sy);
                canvas.painter().drawImage(sichtbar, quelle, teil);
            }
        }
    }

    // The point-set file; a missing one ends the layer after its message.
    if (!ZeichnePunktdatei(canvas)) return;

    const int grenze = MaxGitterlinien();
    const Extended w = Dok.modexpi ? Pi : 1;
    const int th = canvas.TextHoehe(QStringLiteral("A"));
    // Label rows and columns follow the axes and stay inside the picture.
    const int ly = y0 < 0 ? 5 : (y0 < hoehe ? y0 : hoehe - th - 2);
    const int lx = x0 < 0 ? 5 : (x0 < breite ? x0 : breite - 40);

    // The axis captions and arrow heads are drawn last but claim their places first.
    TBelegt belegt;
    Beschriftungsplaetze.clear();
    Freihalteplaetze.clear();
    if (Dok.KSAchsen.width > 0) {
        QFont captionschrift = canvas.Schrift();
        captionschrift.setFamily(QStringLiteral("Arial"));
        const QFont labelschrift = canvas.Schrift();
        canvas.Schrift(captionschrift);
        const int K = Kreuzgroesse;
        if (0 < y0 && y0 < hoehe) {
            const QString text = Gekuerzt(Dok.xBezeichnung, MaxBeschriftung);
            const int w = canvas.TextBreite(text), h = canvas.TextHoehe(text);
            belegt.Nimm(QRect(breite - w - 10, y0 - h - 8, w, h));
            belegt.Nimm(QRect(breite - K - 4, y0 - K - 3, K + 4, 2 * K + 7));
        }
        if (0 < x0 && x0 < breite) {
            const QString text = Gekuerzt(Dok.yBezeichnung, MaxBeschriftung);
            belegt.Nimm(QRect(x0 + 20, 5, canvas.TextBreite(text), canvas.TextHoehe(text)));
            belegt.Nimm(QRect(x0 - K - 3, 0, 2 * K + 7, K + 4));
        }
        canvas.Schrift(labelschrift);
        Freihalteplaetze = belegt.Rechtecke();
    }
    const TBelegt reserviert = belegt;

    if (A.xAbst > 0) {
        // x sub-grid
        if (A.xsub > 1 && Dok.KSSubgitter.width > 0) {
            canvas.Stift(Dok.KSSubgitter);
            const Extended d = A.xAbst / A.xsub;
            const Extended k = std::trunc(A.xMin / (d * w)) - A.xsub;
            Extended s = k * d;
            const Extended n = std::trunc((A.xMax - A.xMin) / A.xAbst / w * A.xsub) + A.xsub;
            for (Extended i = 0; n >= 0 && i <= n && i < grenze; ++i) {
                s += d;
                const Extended v = Dok.modelogx ? std::pow(10.0L, s) : s;
                const int p = xinXPixel(v * w);
                canvas.MoveTo(p, 0);
                canvas.LineTo(p, hoehe);
            }
        }

        // x main grid and labels; the axis itself gets neither line nor label. Tick k stands at
        // k * xAbst; only every mx-th tick gets its label.
        const QRect bildflaeche(0, 0, breite, hoehe);
        const int ziffer = canvas.TextBreite(QStringLiteral("0")) + Labelabstand;
        canvas.Stift(A.xsub > 1 ? Dok.KSGitter : Dok.KSSubgitter);
        {
            const Extended erster = std::trunc(A.xMin / (A.xAbst * w));
            const Extended n = std::trunc((A.xMax - A.xMin) / A.xAbst / w);
            const Extended ticks = std::min<Extended>(n + 2, grenze);
            auto stelle = [&](Extended k) {
                const Extended s = k * A.xAbst;
                return Dok.modelogx ? std::pow(10.0L, s) : s;
            };
            auto platz = [&](Extended k) {
                if (!(std::fabs(k * A.xAbst) > 1e-15L)) return QRect();
                const Extended v = stelle(k);
                const QString text = Achsenbeschriftung(v, Dok.modexpi);
                return QRect(xinXPixel(v * w) - 2, ly + 2, canvas.TextBreite(text), th);
            };
            if (n + 1 >= 0) {
                BeschriftungsschrittX =
                    Beschriftungsschritt(erster, ticks, breite * A.xAbst * w / (A.xMax - A.xMin), ziffer,
                                         bildflaeche, reserviert, {}, platz);
                for (Extended i = 0; i < ticks; ++i) {
                    const Extended k = erster + i;
                    const Extended v = stelle(k);
                    const int p = xinXPixel(v * w);
                    if (std::fabs(k * A.xAbst) > 1e-15L) {
                        if (Dok.KSGitter.width > 0) {
                            canvas.MoveTo(p, 0);
                            canvas.LineTo(p, hoehe);
                        }
                        if (std::fmod(k, BeschriftungsschrittX) == 0)
                            Beschrifte(canvas, belegt, Beschriftungsplaetze, p - 2, ly + 2,
                                       Achsenbeschriftung(v, Dok.modexpi));
                    }
                }
            }
        }

        canvas.Stift(Dok.KSSubgitter);
        if (A.yAbst > 0) {
            // y sub-grid
            if (A.ysub > 1 && Dok.KSSubgitter.width > 0) {
                const Extended d = A.yAbst / A.ysub;
                const Extended k = std::trunc(A.yMin / d) - A.ysub;
                Extended s = k * d;
                const Extended n = std::trunc((A.yMax - A.yMin) / A.yAbst * A.ysub) + A.ysub;
                for (Extended i = 0; n >= 0 && i <= n && i < grenze; ++i) {
                    s += d;
                    const Extended v = Dok.modelogy ? std::pow(10.0L, s) : s;
                    const int q = yinYPixel(v);
                    canvas.MoveTo(0, q);
                    canvas.LineTo(breite, q);
                }
            }

            // y main grid and labels; a label is written before its line. The y labels keep
            // clear of the x labels, too.
            canvas.Stift(A.ysub > 1 ? Dok.KSGitter : Dok.KSSubgitter);
            const Extended erster = std::trunc(A.yMin / A.yAbst);
            const Extended b = erster * A.yAbst;
            const Extended n = std::trunc((A.yMax - A.yMin) / A.yAbst);
            auto wert = [&](Extended k) {
                const Extended v = b + (k - erster) * A.yAbst;
                return Dok.modelogy ? std::pow(10.0L, v) : v;
            };
            auto platz = [&](Extended k) {
                const Extended v = wert(k);
                if (!(std::fabs(v) > 1e-15L)) return QRect();
                return QRect(lx + 3, yinYPixel(v), canvas.TextBreite(Achsenbeschriftung(v, false)), th);
            };
            if (n >= 0) {
                const std::vector<QRect> xLabels = Beschriftungsplaetze;
                BeschriftungsschrittY = Beschriftungsschritt(erster, std::min<Extended>(n + 1, grenze),
                                                             hoehe * A.yAbst / (A.yMax - A.yMin), th,
                                                             bildflaeche, reserviert, xLabels, platz);
            }
            for (Extended i = 0; n >= 0 && i <= n && i < grenze; ++i) {
                const Extended v = wert(erster + i);
                const int q = yinYPixel(v);
                if (std::fabs(v) > 1e-15L && std::fmod(erster + i, BeschriftungsschrittY) == 0)
                    Beschrifte(canvas, belegt, Beschriftungsplaetze, lx + 3, q, Achsenbeschriftung(v, false));
                if (Dok.KSGitter.width > 0) {
                    canvas.MoveTo(0, q);
                    canvas.LineTo(breite, q);
                }
            }
        }
    }

    QFont achsenschrift = canvas.Schrift();
    achsenschrift.setFamily(QStringLiteral("Arial"));
    canvas.Schrift(achsenschrift);

    if (Dok.KSAchsen.width > 0) {
        canvas.Stift(Dok.KSAchsen);
        const int K = Kreuzgroesse;
        if (0 < y0 && y0 < hoehe) {
            canvas.MoveTo(0, y0);
            canvas.LineTo(breite, y0);
            canvas.MoveTo(breite - K - 4, y0 - K - 3);
            canvas.LineTo(breite - 1, y0);
            canvas.LineTo(breite - K - 4, y0 + K + 3);
            const QString text = Gekuerzt(Dok.xBezeichnung, MaxBeschriftung);
            canvas.TextAus(breite - canvas.TextBreite(text) - 10, y0 - canvas.TextHoehe(text) - 8, text);
        }
        if (0 < x0 && x0 < breite) {
            canvas.MoveTo(x0, 0);
            canvas.LineTo(x0, hoehe);
            canvas.MoveTo(x0 - K - 3, K + 3);
            canvas.LineTo(x0, 0);
            canvas.LineTo(x0 + K + 3, K + 3);
            canvas.TextAus(x0 + 20, 5, Gekuerzt(Dok.yBezeichnung, MaxBeschriftung));
        }
    }
}
