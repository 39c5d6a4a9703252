// The cross-hair and what is drawn with it on top of the cached picture: slope triangle,
// tangent, normal and curvature circle, the status text of the cross-hair, the choice of the
// traced function, and the drawing of one labelled point (whose marker is the cross-hair).
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <QPainter>

#include "arith/texte.h"
#include "arith/zahlformat.h"
#include "engine/fkt.h"
#include "view/leinwand.h"
#include "view/zeichner.h"

namespace {

// Used to express the triangle's dx as a multiple of pi in trigonometric mode.
constexpr long double Pi = 3.14159265358979324L;

// One value of a prepared term; an escaping exception counts as a failure.
bool Wert(TFkt& fkt, const Tdterm& term, Extended x, Extended& y) {
    // An empty term fails without reaching the evaluator.
    if (term.Art == TArt::leer) return false;
    try {
        // Unlike TextWert, a non-finite y passes here; Zeichnefertig checks the magnitude itself.
        return fkt.Rechne(term, y, x);
    } catch (...) {
        return false;
    }
}

bool TextWert(TFkt& fkt, const std::string& text, Extended x, Extended& y) {
    try {
        return fkt.Rechne(text, y, x) && std::isfinite(static_cast<double>(y));
    } catch (...) {
        return false;
    }
}

std::string Fehlertext(const TFkt& fkt) {
    const int32_t n = fkt.Fehler;
    // An error number outside the table gives no prefix, only Fehlerstring.
    std::string text = n >= 0 && static_cast<std::size_t>(n) < Fehlertexte.size() ? Fehlertexte[n] : "";
    return text + fkt.Fehlerstring;
}

bool Beginnt(const std::string& text, std::size_t i, std::string_view wort) {
    // A remainder shorter than wort compares unequal; i is always within the text when
    // ZeichnePunkt calls this.
    return text.compare(i, wort.size(), wort) == 0;
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

// ---------------------------------------------------------------- screen overlays

QString TZeichner::ZeichneUeberlagerung() {
    // Every overlay starts from a fresh copy of the cached picture, so Schaubild itself is never
    // drawn on.
    Anzeige = Schaubild.copy();
    QPainter painter(&Anzeige);
    TLeinwand canvas(painter);
    KopiereFont(Dok.font, Bildschrift);
    canvas.Schrift(Bildschrift);
    return Zeichnefertig(canvas);
}

QString TZeichner::Zeichnefertig(TLeinwand& canvas) {
    // Enough decimals to tell neighbouring pixels apart.
    int d = 0;
    // Units per pixel decide the decimals. x from -10 to 10 over 800 pixels is 0.025 per pixel,
    // log10 -1.6, trunc -1, so 2 decimals. The result is clamped to 0 ... 18; a zero width or a
    // non-finite log leaves 0.
    if (breite > 0) {
        const long double l = std::log10(std::fabs((Dok.A.xMax - Dok.A.xMin) / breite));
        if (std::isfinite(static_cast<double>(l)))
            d = static_cast<int>(std::clamp(1 - std::trunc(l), 0.0L, 18.0L));
    }

    QString status;
    bool unterdrueckt = false;
    // Starts as failed, so without a trace no tangent or normal counts as valid.
    bool ablFehler = true;
    Extended k = 0;
    const bool spur = Dok.ModeSpur;
    if (spur) {
        const int32_t a = Dok.aktuellfkt;
        // An index outside 1 ... last row means nothing can be traced.
        if (a < 1 || static_cast<std::size_t>(a) >= Dok.Term.size()) {
            status = QStringLiteral("Keine Spur");
            unterdrueckt = true;
        } else {
            const TTerm& f = Dok.Term[static_cast<std::size_t>(a)];
            Extended y = 0;
            const bool gut = Wert(Fk, f.fkt, KreuzX, y);
            // KreuzY follows the function only when the value could be computed; otherwise it
            // keeps its previous value.
            if (gut) KreuzY = y;
            // The evaluator's error text is the default status; the cases below overwrite it,
            // except a failed evaluation, which keeps it.
            status = Q(Fehlertext(Fk));
            if (!f.mypen.zeichnen) {
                status = QStringLiteral("Ausgeblendet");
                unterdrueckt = true;
            } else if (f.fkt.Art != TArt::Funktion) {
                status = QStringLiteral("Keine Spur");
                unterdrueckt = true;
            } else if (!gut) {
                unterdrueckt = true;
            } else if (std::fabs(KreuzY) <= 1e300L) {
                if (Dok.modelogy && KreuzY <= 0) {
                    status = QStringLiteral("Negative Zahlen nicht darstellbar");
                    unterdrueckt = true;
                }
            } else {
                status = QStringLiteral("Funktionswert zu groß");
                unterdrueckt = true;
            }
            // The slope comes from the derivative term abl. If it fails, the slope is 0 and
            // tangent and normal are not drawn; the second derivative falls back to 0.
            Extended m = 0;
            ablFehler = !Wert(Fk, f.abl, KreuzX, m);
            FSteigung = ablFehler ? 0 : m;
            if (!Wert(Fk, f.abl2, KreuzX, k)) k = 0;
        }
    }

    // Both coordinates are left-aligned in 10 characters with d decimals.
    if (!unterdrueckt)
        status = Q(Format("Kreuz=(%-*.*f/%-*.*f)",
                          {10, static_cast<Extended>(d), KreuzX, 10, static_cast<Extended>(d), KreuzY}));

    // An overlay pen of width 0 switches that overlay off.
    if (!unterdrueckt) {
        // The slope triangle replaces the cross marker. Otherwise the marker is a box while
        // tracing and a cross when not.
        if (Dok.Modedreieck && Dok.dreieck.mypen.width > 0)
            ZeichneDreieck(canvas, d);
        else
            ZeichnePunkt(std::string(), Standardstift, KreuzX, KreuzY, canvas, spur, false);
    }

    if (spur) {
        // Tangent and normal are stored even when suppressed, so #tangente and #normale labels see
        // the current lines.
        Dok.tangente.fkt = TFkt::gerade(FSteigung, KreuzX, KreuzY, false);
        Dok.normale.fkt = TFkt::gerade(FSteigung, KreuzX, KreuzY, true);
        if (!unterdrueckt) {
            if (Dok.kruemmung.mypen.zeichnen && Dok.kruemmung.mypen.width > 0) {
                bool gezeichnet = false;
                if (k != 0) {
                    const Extended m = FSteigung;
                    const Extended q = 1 + m * m;
                    // Curvature circle from y' = m and y'' = k. For y = x^2 at x = 0, m = 0 and k
                    // = 2 give centre (0, 0.5) and radius 0.5. A negative k gives a negative r and
                    // a centre below the curve.
                    const Extended r = std::pow(q, 1.5L) / k;
                    gezeichnet =
                        ZeichneKreis(Dok.kruemmung.mypen, canvas, KreuzX - m * q / k, KreuzY + q / k, r, r);
                }
                // With k = 0, or when ZeichneKreis refuses, the tangent is drawn in the curvature
                // pen instead.
                if (!gezeichnet) ZeichneGerade(Dok.tangente.fkt, Dok.kruemmung.mypen, canvas);
            }
            if (Dok.tangente.mypen.zeichnen && Dok.tangente.mypen.width > 0 && !ablFehler)
                ZeichneGerade(Dok.tangente.fkt, Dok.tangente.mypen, canvas);
            if (Dok.normale.mypen.zeichnen && Dok.normale.mypen.width > 0 && !ablFehler)
                ZeichneGerade(Dok.normale.fkt, Dok.normale.mypen, canvas);
        }
    }
    return status;
}

void TZeichner::ZeichneDreieck(TLeinwand& canvas, int dezimalen) {
    const QPoint s(xinXPixel(startx), yinYPixel(starty));
    const QPoint c(xinXPixel(KreuzX), yinYPixel(KreuzY));
    const long long ax = c.x() - s.x(), ay = c.y() - s.y();
    // Cross and start closer than 2 pixels draw nothing and leave Dok.dreieck.fkt unchanged.
    if (ax * ax + ay * ay < 4) return;

    const Extended m = startx != KreuzX ? (starty - KreuzY) / (startx - KreuzX) : 0;
    // For a vertical or non-finite slope, the term becomes DVereinfachen's result on a fixed text
    // (or an empty term if that throws), and no line is drawn.
    if (startx == KreuzX || !std::isfinite(static_cast<double>(m))) {
        try {
            Dok.dreieck.fkt = Fk.DVereinfachen("nicht darstellbar", "x");
        } catch (...) {
            Dok.dreieck.fkt = Tdterm{TArt::leer, {}};
        }
    } else {
        Dok.dreieck.fkt = TFkt::gerade(m, startx, starty, false);
        ZeichneGerade(Dok.dreieck.fkt, Dok.dreieck.mypen, canvas);
    }

    // The legs, with whatever pen is current.
    canvas.MoveTo(s.x(), s.y());
    canvas.LineTo(c.x(), s.y());
    canvas.LineTo(c.x(), c.y());

    canvas.Pinsel(Dok.ModeSchwarz ? QColor(Qt::white) : FarbeZuQColor(0x00FFFF));
    canvas.Schriftfarbe(Qt::black);

    const QString dy = Q(ZahlZuText(KreuzY - starty));
    const int bdy = canvas.TextBreite(dy);
    // The dy label goes right of the vertical leg when the cross lies right of the start, else
    // left of it by its width plus 5 px.
    const int ldy = c.x() > s.x() ? c.x() + 5 : c.x() - (bdy + 5);
    canvas.TextAus(ldy, (c.y() + s.y()) / 2 - 5, dy);

    QString dx = Q(ZahlZuText(KreuzX - startx));
    // In trigonometric mode dx is also given in multiples of pi: a dx of 1.5708 adds "= 0.5 *pi",
    // with up to dezimalen significant digits.
    if (istTrigon)
        dx += Q(Format("= %*.*g *pi", {4, static_cast<Extended>(dezimalen), (KreuzX - startx) / Pi}));
    const int bdx = canvas.TextBreite(dx);
    const int hdx = canvas.TextHoehe(dx);
    // Screen y grows downwards: when the cross is at or below the start, the dx label sits above
    // the horizontal leg, else below it.
    const int tdx = c.y() >= s.y() ? s.y() - (hdx + 5) : s.y() + 5;
    canvas.TextAus((c.x() + s.x() - bdx) / 2, tdx, dx);
}

bool TZeichner::ZeichneKreis(const TMyPen& pen, TLeinwand& canvas, Extended cx, Extended cy, Extended rx,
                             Extended ry) {
    // Logarithmic axes refuse circles, leaving the caller to draw a substitute.
    if (Dok.modelogx || Dok.modelogy) return false;
    canvas.Stift(pen);
    if (Dok.ModeSchwarz) canvas.Stiftfarbe(Qt::black);
    canvas.PinselKlar();
    // A circle far larger than the view is left to the caller's substitute.
    if (!(std::fabs(rx) / Dok.Zoomfaktorx <= 70) || !(std::fabs(ry) / Dok.Zoomfaktory <= 70)) return false;
    const long long L = xinXPixel(cx - rx), T = yinYPixel(cy - ry);
    const long long R = xinXPixel(cx + rx), B = yinYPixel(cy + ry);
    // Pixel sums of 32768 or more in magnitude are refused before the int casts below.
    if (std::llabs(L + R) >= 32768 || std::llabs(T + B) >= 32768 || std::llabs(L + R + T + B) >= 32768)
        return false;
    // y grows downwards on the screen: the upper edge is the pixel of cy + ry. The box must be
    // given top first, or its excluded bottom edge moves to the top and the ellipse grows taller.
    canvas.Ellipse(static_cast<int>(L), static_cast<int>(std::min(T, B)), static_cast<int>(R),
                   static_cast<int>(std::max(T, B)));
    return true;
}

// unten chooses the nearest traceable function below the current one at KreuzX, otherwise the
// nearest above. With y0 = 2 and others at 1, -3 and 5, down picks 1 and up picks 5.
bool TZeichner::Suche(bool unten) {
    const auto verfolgbar = [&](std::size_t i) {
        const TTerm& t = Dok.Term[i];
        return t.mypen.zeichnen && t.fkt.Art == TArt::Funktion;
    };
    // An empty Term gives letzte = 0, so neither loop runs and the result is false.
    const std::size_t letzte = Dok.Term.empty() ? 0 : Dok.Term.size() - 1;
    const int32_t a = Dok.aktuellfkt;
    Extended y0 = 0;
    if (a >= 1 && static_cast<std::size_t>(a) <= letzte && verfolgbar(static_cast<std::size_t>(a)) &&
        Wert(Fk, Dok.Term[static_cast<std::size_t>(a)].fkt, KreuzX, y0)) {
        int32_t beste = 0;
        Extended bestY = 0;
        for (std::size_t i = 1; i <= letzte; ++i) {
            Extended yi = 0;
            if (!verfolgbar(i) || !Wert(Fk, Dok.Term[i].fkt, KreuzX, yi)) continue;
            // The negated comparison also skips NaN and values equal to y0, including the current
            // function itself.
            if (unten ? !(yi < y0) : !(yi > y0)) continue;
            if (beste == 0 || (unten ? yi > bestY : yi < bestY)) {
                beste = static_cast<int32_t>(i);
                bestY = yi;
            }
        }
        // Without a candidate, aktuellfkt stays as it is, yet the search still counts as done.
        if (beste != 0) Dok.aktuellfkt = beste;
        return true;
    }
    // When the current row cannot be traced or evaluated, the first traceable row is taken; false
    // only when there is none.
    for (std::size_t i = 1; i <= letzte; ++i)
        if (verfolgbar(i)) {
            Dok.aktuellfkt = static_cast<int32_t>(i);
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- one point

std::string TZeichner::ZeichnePunkt(std::string text, const TMyPen& pen, Extended x, Extended y,
                                    TLeinwand& canvas, bool kasten, bool verbinden) {
    canvas.Stift(pen);
    if (Dok.ModeSchwarz) canvas.Stiftfarbe(Qt::black);
    canvas.Schriftfarbe(canvas.Stiftfarbe());
    bool marke = true;
    bool linie = false;

    // Inserted texts are scanned again; a label can therefore not grow without end.
    constexpr std::size_t MaxLaenge = 4096;
    std::size_t i = 0;
    try {
        // A code needs a character after the '#', so a trailing '#' stays. Expansion stops once
        // the text reaches MaxLaenge.
        while (i + 1 < text.size() && text.size() < MaxLaenge) {
            if (text[i] != '#') {
                ++i;
                continue;
            }
            // The '#' is removed before the code is read, so "##" leaves one '#', which the ++i
            // then steps over.
            text.erase(i, 1);
            const char c = text[i];
            if (c == '#') {
                ++i;
            } else if (Beginnt(text, i, "dreieck")) {
                text.erase(i, 7);
                if (Dok.Modedreieck) text.insert(i, DtermZuText(Dok.dreieck.fkt, klnie));
                Bneu = true;
            } else if (Beginnt(text, i, "f=")) {
                text.erase(i, 2);
                canvas.SchriftAendern().setFamily(Q(KlammerAusschneiden(text, i)));
            } else if (Beginnt(text, i, "g=")) {
                text.erase(i, 2);
                Extended g = 0;
                // Font size must evaluate to 1 ... 1000 and is rounded; otherwise "<FEHLER>" is
                // inserted.
                if (TextWert(Fk, NormiereZahltext(KlammerAusschneiden(text, i)), 0, g) && g >= 1 && g <= 1000)
                    canvas.SchriftAendern().setPointSize(static_cast<int>(std::lround(g)));
                else
                    text.insert(i, "<FEHLER>");
            } else if (c == 'k') {
                text.erase(i, 1);
                marke = false;
            } else if (Beginnt(text, i, "normale")) {
                text.erase(i, 7);
                if (Dok.ModeSpur && Dok.normale.mypen.zeichnen)
                    text.insert(i, DtermZuText(Dok.normale.fkt, klnie));
                Bneu = true;
            } else if (c == 'p') {
                text.erase(i, 1);
                // #p reads x as angle and y as radius: (pi/2, 2) becomes about (0, 2). Later #x,
                // #y and the marker's position use the converted point.
                const Extended phi = x, r = y;
                x = r * std::cos(phi);
                y = r * std::sin(phi);
            } else if (Beginnt(text, i, "qfehler")) {
                text.erase(i, 7);
                text.insert(i, ZahlZuText(Dok.qfehler(Fk)));
            } else if (Beginnt(text, i, "r=")) {
                text.erase(i, 2);
                std::string arg = NormiereZahltext(KlammerAusschneiden(text, i));
                // #r=(rx;ry) is evaluated at x. Without a second part, or when it fails, ry = rx;
                // when rx fails, nothing is drawn.
                const std::string rxText = Abspalten(arg, ';');
                Extended rx = 0, ry = 0;
                if (TextWert(Fk, rxText, x, rx)) {
                    if (!TextWert(Fk, arg, x, ry)) ry = rx;
                    ZeichneKreis(pen, canvas, x, y, rx, ry);
                }
            } else if (c == 's') {
                // #s draws a line from the canvas's current position to the point, but only when
                // the caller asks to connect.
                text.erase(i, 1);
                linie = true;
            } else if (Beginnt(text, i, "tangente")) {
                text.erase(i, 8);
                if (Dok.ModeSpur && Dok.tangente.mypen.zeichnen)
                    text.insert(i, DtermZuText(Dok.tangente.fkt, klnie));
                Bneu = true;
            } else if (c == 't') {
                text.erase(i, 1);
                Extended t = 0;
                // #t inserts the value of the variable t at x.
                text.insert(i, TextWert(Fk, "t", x, t) ? ZahlZuText(t) : std::string("<FEHLER>"));
            } else if (c == 'v') {
                text.erase(i, 1);
            } else if (c == 'x') {
                text.erase(i, 1);
                text.insert(i, ZahlZuText(x));
            } else if (c == 'y') {
                text.erase(i, 1);
                text.insert(i, ZahlZuText(y));
            } else if (Beginnt(text, i, "zeiger")) {
                text.erase(i, 6);
                ZeichneZeigerOption(NormiereZahltext(KlammerAusschneiden(text, i)), pen, canvas, x, y);
            } else if (std::string_view("dfgnqrz").find(c) != std::string_view::npos) {
                // Only the "#" goes.
            } else {
                // Any other character: KlammerAusschneiden's result at i is evaluated as a term at
                // x, and its value or "<FEHLER>" is inserted.
                const std::string arg = NormiereZahltext(KlammerAusschneiden(text, i));
                Extended v = 0;
                text.insert(i, TextWert(Fk, arg, x, v) ? ZahlZuText(v) : std::string("<FEHLER>"));
            }
        }
    } catch (const std::exception& e) {
        // An exception's text is inserted at the scan position, clamped to the text's end; the
        // rest of the text stays unexpanded.
        text.insert(std::min(i, text.size()), e.what());
    }

    const int px = xinXPixel(x);
    const int py = yinYPixel(y);
    canvas.Pinsel(Qt::white);
    canvas.PinselKlar();
    // The connecting line is drawn before the marker, from the previous point's position.
    if (linie && verbinden) canvas.LineTo(px, py);

    // The marker is always solid, even for a dashed pen.
    QPen solid = canvas.QStift();
    solid.setStyle(Qt::SolidLine);
    canvas.painter().setPen(solid);
    if (marke) {
        const int K = Kreuzgroesse;
        if (kasten) {
            canvas.Rechteck(px - K, py - K, px + K, py + K);
        } else {
            canvas.MoveTo(px - K, py - K);
            canvas.LineTo(px + K + 1, py + K + 1);
            canvas.MoveTo(px - K, py + K);
            canvas.LineTo(px + K + 1, py - K - 1);
        }
    }
    // The position is left on the point so that the next point's #s connects from here.
    canvas.MoveTo(px, py);

    if (!text.empty()) {
        // On paper the label uses the same point-to-pixel conversion as the printed term list.
        if (medium == TMedium::Druck)
            canvas.SchriftAendern().setPixelSize(std::max(1, Dok.font.pointSize() * 254 / 72));
        canvas.Pinsel(Qt::white);
        canvas.TextAus(px + 10, py, Q(text));
        canvas.MoveTo(px, py);
    }
    canvas.Maske(false);
    // The expanded text is returned, so callers see what was actually written.
    return text;
}
