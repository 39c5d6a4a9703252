// The point rows of the picture: each row once, or once for every value of the current
// parameter (with the path of the point between them), and the pointer shape of a label.
#include <algorithm>
#include <cmath>

#include "arith/texte.h"
#include "engine/fkt.h"
#include "view/leinwand.h"
#include "view/zeichner.h"

namespace {

constexpr long double Pi = 3.14159265358979324L;

bool Koordinate(TFkt& fkt, const std::string& text, Extended x, Extended& wert) {
    try {
        return fkt.Rechne(text, wert, x) && std::isfinite(static_cast<double>(wert));
    } catch (...) {
        return false;
    }
}

// x and y of a row at the parameter's present value; with `polar` x is the angle, y the radius.
bool Punktlage(TFkt& fkt, const TPunkt& zeile, bool polar, Extended& x, Extended& y) {
    Extended a = 0, b = 0;
    if (!Koordinate(fkt, zeile.xWert, 0, a) || !Koordinate(fkt, zeile.yWert, 0, b)) return false;
    if (polar) {
        x = b * std::cos(a);
        y = b * std::sin(a);
    } else {
        x = a;
        y = b;
    }
    return true;
}

// Removes the first occurrence of `option`; true when there was one.
bool OptionEntfernen(std::string& text, std::string_view option) {
    const std::size_t i = text.find(option);
    if (i == std::string::npos) return false;
    text.erase(i, option.size());
    return true;
}

}  // namespace

void TZeichner::ZeichnePunktzeilen(TLeinwand& canvas) {
    const std::size_t letzte = std::min(static_cast<std::size_t>(std::max(Dok.Punktanzahl, 0)),
                                        Dok.Punkte.empty() ? 0 : Dok.Punkte.size() - 1);
    // A "#s" line starts only at a point row drawn before in this build.
    bool vorige = false;
    for (std::size_t i = 1; i <= letzte; ++i) {
        const TPunkt& zeile = Dok.Punkte[i];
        if (zeile.xWert.empty() || PunktZuLang(zeile)) continue;
        QFont schrift = canvas.Schrift();
        KopiereFont(Dok.font, schrift);
        canvas.Schrift(schrift);
        Fk.Parameter.benutzt.reset();
        Extended x = 0, y = 0;
        if (!Punktlage(Fk, zeile, false, x, y)) continue;
        if (Dok.ModeSchar)
            ZeichnePunktschar(zeile, canvas);
        else
            ZeichnePunkt(zeile.text, zeile.Mypen, x, y, canvas, false, i > 1 && vorige);
        vorige = true;
    }
}

void TZeichner::ZeichnePunktschar(const TPunkt& zeile, TLeinwand& canvas) {
    std::string text = zeile.text;
    const bool pfad = OptionEntfernen(text, "#v");
    const bool polar = OptionEntfernen(text, "#p");

    auto& par = Fk.Parameter;
    const int32_t akt = par.aktuell;
    if (akt < 1 || static_cast<std::size_t>(akt) >= par.p.size() ||
        par.p[static_cast<std::size_t>(akt)].name.empty()) {
        // No parameter to run through: the row as it stands.
        Extended x = 0, y = 0;
        if (Punktlage(Fk, zeile, polar, x, y)) ZeichnePunkt(text, zeile.Mypen, x, y, canvas, false, false);
        return;
    }
    TParameter& parameter = par.p[static_cast<std::size_t>(akt)];
    const TBruch gemerkt = parameter.wert;

    parameter.wert = parameter.min;
    bool vorher = false;
    int glieder = 0;
    do {
        Extended x = 0, y = 0;
        const bool gut = Punktlage(Fk, zeile, polar, x, y);
        if (gut) ZeichnePunkt(text, zeile.Mypen, x, y, canvas, false, vorher);
        vorher = gut;
    } while (++glieder < MaxScharglieder && Fk.nextparameter(10, akt));

    if (pfad) {
        // The path of the point in tenth steps; a value that fails lifts the pen.
        canvas.Stift(zeile.Mypen);
        if (Dok.ModeSchwarz) canvas.Stiftfarbe(Qt::black);
        par.p[static_cast<std::size_t>(akt)].wert = par.p[static_cast<std::size_t>(akt)].min;
        bool gehoben = true;
        int schritte = 0;
        do {
            Extended x = 0, y = 0;
            if (!Punktlage(Fk, zeile, polar, x, y)) {
                gehoben = true;
                continue;
            }
            const int px = xinXPixel(x), py = yinYPixel(y);
            if (gehoben)
                canvas.MoveTo(px, py);
            else
                canvas.LineTo(px, py);
            gehoben = false;
        } while (++schritte < MaxPunktpfad && Fk.nextparameter(1, akt));
    }
    par.p[static_cast<std::size_t>(akt)].wert = gemerkt;
}

void TZeichner::ZeichneZeiger(const TMyPen& pen, TLeinwand& canvas, Extended x, Extended y, Extended laenge,
                              Extended winkel) {
    if (Dok.modelogx || Dok.modelogy) return;
    const Extended dx = Dok.A.xMax - Dok.A.xMin;
    if (!(dx > 0) || breite <= 0) return;
    // The length counts in units of the x axis, in every direction alike.
    const Extended proEinheit = breite / dx;
    const Extended ex = xinXPixel(x) + laenge * std::sin(winkel) * proEinheit;
    const Extended ey = yinYPixel(y) - laenge * std::cos(winkel) * proEinheit;
    if (!std::isfinite(static_cast<double>(ex)) || !std::isfinite(static_cast<double>(ey))) return;
    constexpr Extended Rand = 30000;
    canvas.Stift(pen);
    if (Dok.ModeSchwarz) canvas.Stiftfarbe(Qt::black);
    canvas.PinselKlar();
    const QPoint vorher = canvas.Position();
    canvas.MoveTo(xinXPixel(x), yinYPixel(y));
    canvas.LineTo(static_cast<int>(std::lround(std::clamp(ex, -Rand, Rand))),
                  static_cast<int>(std::lround(std::clamp(ey, -Rand, Rand))));
    canvas.MoveTo(vorher.x(), vorher.y());
}

void TZeichner::ZeichneZeigerOption(std::string argument, const TMyPen& pen, TLeinwand& canvas, Extended x,
                                    Extended y) {
    const auto wert = [&](const std::string& text, Extended& v) { return Koordinate(Fk, text, x, v); };
    Extended laenge = 0, w0 = 0, x0 = x, y0 = y, periode = 2 * Pi;
    const std::string l = Abspalten(argument, ';');
    const std::string w = Abspalten(argument, ';');
    if (!wert(l, laenge) || !wert(w, w0)) return;
    const std::string xt = Abspalten(argument, ';');
    const std::string yt = Abspalten(argument, ';');
    const std::string pt = Abspalten(argument, ';');
    if (!xt.empty() && !wert(xt, x0)) x0 = x;
    if (!yt.empty() && !wert(yt, y0)) y0 = y;
    if (!pt.empty() && !wert(pt, periode)) periode = 2 * Pi;
    // A wheel rolling the distance s has turned s / P times, clockwise on the screen.
    const Extended s = std::hypot(x - x0, y - y0);
    ZeichneZeiger(pen, canvas, x, y, laenge, w0 + s / periode * 2 * Pi);
}
