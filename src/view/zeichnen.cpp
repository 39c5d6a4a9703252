// Picture build and curve rendering.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

#include <QElapsedTimer>
#include <QPainter>

#include "engine/fkt.h"
#include "view/leinwand.h"
#include "view/zeichner.h"

namespace {

constexpr long double PiHundertstel = 0.031415926535897932L;

Extended BruchWert(const TBruch& b) {
    if (b.Istbruch && b.Nenner != 0) return static_cast<Extended>(b.Zaehler) / b.Nenner;
    return b.Zahl;
}

// One sample of a term; any failure (also an escaping exception) counts as undefined.
bool Wert(TFkt& fkt, const Tdterm& term, Extended x, Extended& y, std::string_view variable = "x") {
    try {
        return fkt.Rechne(term, y, x, variable);
    } catch (...) {
        return false;
    }
}

bool TextWert(TFkt& fkt, const std::string& text, Extended& y) {
    try {
        return fkt.Rechne(text, y, 1.0L);
    } catch (...) {
        return false;
    }
}

// What a derivative depends on besides the form: the user's functions (a row may call them).
std::string Definitionen(const TFkt& fkt) {
    std::string alle;
    for (const TFunktion& f : fkt.Funktionen) {
        alle += f.name;
        alle += '\0';
        alle += f.term;
        alle += '\1';
    }
    return alle;
}

bool GleicheZahl(const TBruch& a, const TBruch& b) {
    return a.Istbruch == b.Istbruch && a.Zaehler == b.Zaehler && a.Nenner == b.Nenner &&
           (a.Zahl == b.Zahl || (std::isnan(a.Zahl) && std::isnan(b.Zahl)));
}

bool GleicheForm(const Tdterm& a, const Tdterm& b) {
    const TPoly& p = a.Poly;
    const TPoly& q = b.Poly;
    if (a.Art != b.Art || p.stelle != q.stelle || p.kurz != q.kurz || p.klammer != q.klammer ||
        p.ista0 != q.ista0 || p.ista1 != q.ista1 || p.a.size() != q.a.size())
        return false;
    for (std::size_t i = 0; i < p.a.size(); ++i)
        if (!GleicheZahl(p.a[i], q.a[i])) return false;
    return true;
}

}  // namespace

Tdterm TZeichner::Ableitung(std::size_t zeile, const Tdterm& fkt, const std::string& definitionen) {
    if (ableitungen_.size() <= zeile) ableitungen_.resize(zeile + 1);
    TAbleitungMerk& m = ableitungen_[zeile];
    // The definitions are compared as text, the form field by field.
    if (m.belegt && m.definitionen == definitionen && GleicheForm(m.fkt, fkt)) return m.abl;
    Tdterm abl = Fk.DAbleitungsterm(fkt);
    if (Fk.Fehler != 0) abl.Art = TArt::leer;
    m = TAbleitungMerk{true, fkt, definitionen, abl};
    return abl;
}

// ---------------------------------------------------------------- raster picture

void TZeichner::Bildaufbauen(const TBildziel& ziel, qreal dpr) {
    istTrigon = false;
    breite = std::max(ziel.breite, 1);
    hoehe = std::max(ziel.hoehe, 1);
    medium = ziel.medium;
    if (Ansicht.isEmpty()) Ansicht = QSize(breite, hoehe);
    // On a high-resolution screen the picture holds one pixel per device pixel, so lines and
    // labels stay sharp; all drawing still works in logical pixels.
    dpr = std::max<qreal>(1.0, dpr);
    const QSize geraet(static_cast<int>(std::lround(breite * dpr)),
                       static_cast<int>(std::lround(hoehe * dpr)));
    if (Schaubild.size() != geraet || Schaubild.devicePixelRatio() != dpr) {
        Schaubild = QImage(geraet, QImage::Format_RGB32);
        Schaubild.setDevicePixelRatio(dpr);
    }
    // Fonts on the picture are measured at the screen's resolution.
    const int dpm = static_cast<int>(std::lround(pixelsperinch / 0.0254));
    Schaubild.setDotsPerMeterX(dpm);
    Schaubild.setDotsPerMeterY(dpm);

    const bool gueltig = Dok.aktuellfkt >= 1 && static_cast<std::size_t>(Dok.aktuellfkt) < Dok.Term.size();
    if (Dok.ModeSpur && gueltig) {
        const TTerm& f = Dok.Term[static_cast<std::size_t>(Dok.aktuellfkt)];
        Wert(Fk, f.fkt, KreuzX, KreuzY);
        Extended m = 0;
        Wert(Fk, f.abl, KreuzX, m);
        FSteigung = m;
        // An undefined point leaves the lines as they were.
        try {
            Dok.tangente.fkt = TFkt::gerade(FSteigung, KreuzX, KreuzY, false);
            Dok.normale.fkt = TFkt::gerade(FSteigung, KreuzX, KreuzY, true);
        } catch (...) {
        }
    }
    if (Dok.Modedreieck && std::fabs(startx - KreuzX) > 1e-4L) {
        try {
            Dok.dreieck.fkt = TFkt::gerade((starty - KreuzY) / (startx - KreuzX), startx, starty, false);
        } catch (...) {
        }
    }

    QPainter painter(&Schaubild);
    KopiereFont(Dok.font, Bildschrift);
    QFont schrift = Bildschrift;
    const bool tafel = ziel.tafel && ziel.medium == TMedium::Bildschirm;
    if (tafel) {
        if (schrift.pointSizeF() > 0)
            schrift.setPointSizeF(schrift.pointSizeF() * 1.5);
        else if (schrift.pixelSize() > 0)
            schrift.setPixelSize(schrift.pixelSize() * 3 / 2);
    }
    painter.setFont(schrift);
    tafelBild_ = tafel;
    ZeichneSchaubild(painter);
    tafelBild_ = false;
}

// ---------------------------------------------------------------- whole picture

void TZeichner::ZeichneSchaubild(QPainter& painter) {
    if (Dok.Modenormieren) Normieren();
    QElapsedTimer uhr;
    uhr.start();
    Bneu = false;
    Bildmeldungen.clear();
    helferAktuell_ = false;
    TLeinwand canvas(painter);
    Kreuzgroesse = canvas.TextHoehe(QStringLiteral("A")) / 3;

    // Background picture, point-set file, grid, labels and axes.
    ZeichneKoordinatensystem(canvas);

    // The point rows, between the coordinate system and the term rows.
    ZeichnePunktzeilen(canvas);

    // Term rows, with their families.
    const std::string definitionen = Definitionen(Fk);
    const std::size_t letzte = std::min(static_cast<std::size_t>(std::max(Dok.Termanzahl, 0)),
                                        Dok.Term.size() > 0 ? Dok.Term.size() - 1 : 0);
    for (std::size_t i = 1; i <= letzte; ++i) {
        TTerm& zeile = Dok.Term[i];
        if (zeile.fkt.Art == TArt::leer || !zeile.mypen.zeichnen) continue;
        if (zeile.fkt.Art == TArt::Funktion) zeile.abl = Ableitung(i, zeile.fkt, definitionen);
        Fk.istTrigon = false;
        Fk.Parameter.benutzt.reset();
        ZeichneTerm(zeile, zeile.mypen.color, canvas);
        if (Fk.istTrigon) istTrigon = true;

        auto& par = Fk.Parameter;
        const int32_t akt = par.aktuell;
        const bool schar = Dok.ModeSchar &&
                           (zeile.fkt.Art == TArt::Funktion || zeile.fkt.Art == TArt::Senkrechte) &&
                           akt >= 0 && akt < 256 && static_cast<std::size_t>(akt) < par.p.size() &&
                           par.benutzt.test(static_cast<std::size_t>(akt));
        if (schar) {
            TParameter& parameter = par.p[static_cast<std::size_t>(akt)];
            par.zwischen = parameter.wert;
            // The members' values first, so that their samples can be computed side by side.
            std::vector<TBruch> werte;
            parameter.wert = parameter.min;
            do {
                werte.push_back(par.p[static_cast<std::size_t>(akt)].wert);
            } while (static_cast<int>(werte.size()) < MaxScharglieder && Fk.nextparameter(10, akt));
            par.p[static_cast<std::size_t>(akt)].wert = parameter.min;
            const std::vector<TKurvenreihe> reihen = Scharreihen(zeile, akt, werte);
            int c = 1;
            int glieder = 0;
            do {
                ++c;
                vorgerechnet_ = static_cast<std::size_t>(glieder) < reihen.size()
                                    ? &reihen[static_cast<std::size_t>(glieder)]
                                    : nullptr;
                ZeichneTerm(zeile, Termfarben[static_cast<std::size_t>(c % 10)], canvas);
            } while (++glieder < MaxScharglieder && Fk.nextparameter(10, akt));
            vorgerechnet_ = nullptr;
            par.p[static_cast<std::size_t>(akt)].wert = par.zwischen;
        }
    }

    // The derivative graph of the current function (a pen of width 0 switches it off).
    if (Dok.derive.mypen.zeichnen && Dok.derive.mypen.width > 0 && Dok.aktuellfkt >= 1 &&
        static_cast<std::size_t>(Dok.aktuellfkt) < Dok.Term.size()) {
        const TTerm& aktuell = Dok.Term[static_cast<std::size_t>(Dok.aktuellfkt)];
        if (aktuell.fkt.Art == TArt::Funktion && aktuell.abl.Art != TArt::leer) {
            TTerm kopie = aktuell;
            kopie.fkt = aktuell.abl;
            kopie.fkt.Art = TArt::Funktion;
            kopie.mypen = Dok.derive.mypen;
            ZeichneTerm(kopie, Dok.derive.mypen.color, canvas);
        }
    }

    // The regression curve, hidden while a quiz runs or with a pen of width 0.
    if (Dok.regression.fkt.Art != TArt::leer && !Dok.ModeTest && Dok.regression.mypen.width > 0)
        ZeichneTerm(Dok.regression, Dok.regression.mypen.color, canvas);

    zeit = uhr.nsecsElapsed() / 1e9L;
}

// ---------------------------------------------------------------- one term row

void TZeichner::ZeichneTerm(const TTerm& term, uint32_t farbe, TLeinwand& canvas) {
    canvas.Stift(term.mypen);
    if (tafelBild_) {
        TMyPen breit = term.mypen;
        breit.width = std::max(breit.width, 2);
        canvas.Stift(breit);
    }
    // Board mode draws curves smooth; everything else stays pixel-exact.
    struct Glaetten {
        QPainter& p;
        bool vorher;
        ~Glaetten() { p.setRenderHint(QPainter::Antialiasing, vorher); }
    } glaetten{canvas.painter(), canvas.painter().testRenderHint(QPainter::Antialiasing)};
    if (tafelBild_) canvas.painter().setRenderHint(QPainter::Antialiasing, true);
    // Declared after the antialiasing guard so the collected curve is drawn before it resets.
    struct Buendel {
        TLeinwand& c;
        bool vorher;
        ~Buendel() {
            c.Buendeln(false);
            c.Buendeln(vorher);
        }
    } buendel{canvas, canvas.Buendeln()};
    canvas.Buendeln(LinienBuendeln);
    const uint32_t stiftfarbe = Dok.ModeSchwarz ? 0x000000 : farbe;
    canvas.Stiftfarbe(FarbeZuQColor(stiftfarbe));
    const bool marker = term.mypen.style != TStiftstil::psSolid && term.mypen.width > 1;
    const int u = canvas.TextHoehe(QStringLiteral("A")) / 6 + term.mypen.width;

    switch (term.fkt.Art) {
        case TArt::leer:
            return;
        case TArt::Polar:
            ZeichnePolar(term, canvas);
            return;
        default:
            break;
    }

    Extended von = 0, bis = 0;
    Intervall(Fk, term, von, bis);

    switch (term.fkt.Art) {
        case TArt::Senkrechte: {
            TMyPen pen = term.mypen;
            pen.color = farbe;
            ZeichneGerade(term.fkt, pen, canvas);
            return;
        }
        case TArt::flaeche:
            ZeichneFlaeche(term, canvas, von, bis);
            return;
        default:
            break;
    }
    if (Dok.modepunkte)
        ZeichnePunktmodus(term, canvas, von, bis);
    else
        ZeichneLinienmodus(term, canvas, von, bis, marker, u);
}

void TZeichner::Intervall(TFkt& fk, const TTerm& term, Extended& von, Extended& bis) const {
    // The definition range cut to the view. On a logarithmic x axis the view holds exponents
    // while the range bounds are x values, so both are compared as x values.
    Extended links = Dok.A.xMin, rechts = Dok.A.xMax;
    if (Dok.modelogx) {
        links = std::pow(10.0L, links);
        rechts = std::pow(10.0L, rechts);
    }
    von = links;
    bis = rechts;
    if (term.def.istminmax) {
        Extended lo = 0, hi = 0;
        if (TextWert(fk, term.def.min, lo) && lo >= links) von = lo;
        if (TextWert(fk, term.def.max, hi) && hi <= rechts) bis = hi;
    }
}

void TZeichner::Stellen(Extended von, Extended bis, std::vector<Extended>& stellen) const {
    stellen.clear();
    stellen.push_back(von);
    const int letzteSpalte = std::max(breite, 0) + 2;
    for (int q = xinXPixel(von) + 1; q <= letzteSpalte; ++q) {
        const Extended xq = xPixelinx(q);
        if (!(xq <= bis)) break;
        stellen.push_back(xq);
    }
}

std::vector<TZeichner::TKurvenreihe> TZeichner::Scharreihen(const TTerm& zeile, int akt,
                                                            const std::vector<TBruch>& werte) {
    if (zeile.fkt.Art != TArt::Funktion || Dok.modepunkte || werte.size() < 2) return {};
    const int kerne = Rechenfaeden > 0 ? Rechenfaeden : static_cast<int>(std::thread::hardware_concurrency());
    const int faeden = std::clamp(kerne, 1, static_cast<int>(werte.size()));
    if (faeden <= 1) return {};
    std::vector<TKurvenreihe> reihen(werte.size());
    const auto rechnen = [&](TFkt& fk, int erster) {
        // Members over the same interval share their places: copied, not computed again.
        const TKurvenreihe* vorige = nullptr;
        for (std::size_t k = static_cast<std::size_t>(erster); k < werte.size();
             k += static_cast<std::size_t>(faeden)) {
            TKurvenreihe& r = reihen[k];
            try {
                fk.Parameter.p[static_cast<std::size_t>(akt)].wert = werte[k];
                Intervall(fk, zeile, r.von, r.bis);
                if (vorige != nullptr && vorige->von == r.von && vorige->bis == r.bis &&
                    std::signbit(vorige->von) == std::signbit(r.von))
                    r.x = vorige->x;
                else
                    Stellen(r.von, r.bis, r.x);
                r.y.resize(r.x.size());
                r.gut.resize(r.x.size());
                fk.RechneReihe(zeile.fkt, r.x.data(), r.x.size(), r.y.data(), r.gut.data());
                r.fertig = true;
                vorige = &r;
            } catch (...) {
                r.fertig = false;  // drawn the usual way
            }
        }
    };
    // Every thread but this one works on an engine of its own: the engine keeps caches and the
    // parameter's value, and its symbolic work budget is per thread. No engine asks for Escape
    // here (the hook may only be asked on the thread that owns the display).
    if (!helferAktuell_ || helfer_.size() < static_cast<std::size_t>(faeden - 1)) {
        helfer_.resize(static_cast<std::size_t>(faeden - 1));
        for (std::shared_ptr<TFkt>& h : helfer_) {
            if (h)
                *h = Fk;  // keeps its own memos (TMerkliste)
            else
                h = std::make_shared<TFkt>(Fk);
            h->Unterbrechung = nullptr;
        }
        helferAktuell_ = true;
    }
    std::vector<std::thread> helfer;
    helfer.reserve(static_cast<std::size_t>(faeden - 1));
    for (int i = 1; i < faeden; ++i)
        helfer.emplace_back(rechnen, std::ref(*helfer_[static_cast<std::size_t>(i - 1)]), i);
    const TBruch vorher = Fk.Parameter.p[static_cast<std::size_t>(akt)].wert;
    rechnen(Fk, 0);
    Fk.Parameter.p[static_cast<std::size_t>(akt)].wert = vorher;
    for (std::thread& t : helfer) t.join();
    return reihen;
}

void TZeichner::ZeichnePolar(const TTerm& term, TLeinwand& canvas) {
    // Without a range the curve runs once round.
    const std::string minText = term.def.istminmax ? term.def.min : "0";
    const std::string maxText = term.def.istminmax ? term.def.max : "2*pi";
    Extended a = 0, b = 0;
    if (!TextWert(Fk, minText, a) || !TextWert(Fk, maxText, b)) return;
    bool gehoben = true;
    Extended phi = a;
    for (int schritt = 0; phi <= b && schritt < MaxPolarschritte; ++schritt) {
        Extended r = 0;
        if (!Wert(Fk, term.fkt, phi, r, "phi")) {
            gehoben = true;
        } else {
            const int px = xinXPixel(r * std::cos(phi));
            const int py = yinYPixel(r * std::sin(phi));
            if (gehoben) {
                canvas.MoveTo(px, py);
                gehoben = false;
            } else {
                canvas.LineTo(px, py);
            }
        }
        const Extended weiter = phi + PiHundertstel;
        if (weiter == phi) break;  // a bound so large that the step is lost
        phi = weiter;
    }
}

void TZeichner::ZeichnePunktmodus(const TTerm& term, TLeinwand& canvas, Extended von, Extended bis) {
    const QColor farbe = canvas.Stiftfarbe();
    for (int p = 0; p <= breite; ++p) {
        const Extended x = xPixelinx(p);
        if (!(von <= x && x <= bis)) continue;
        Extended y = 0;
        if (Wert(Fk, term.fkt, x, y) && std::fabs(y) < 1e100L) canvas.Pixel(p, yinYPixel(y), farbe);
    }
}

void TZeichner::Marke(TLeinwand& canvas, TStiftstil stil, int p, int y, int u) {
    switch (stil) {
        case TStiftstil::psDot:
            canvas.Ellipse(p - u, y - u, p + u, y + u);
            break;
        case TStiftstil::psDashDot:
            canvas.Rechteck(p - u, y - u, p + u, y + u);
            break;
        case TStiftstil::psDashDotDot:
            canvas.RundRechteck(p - u, y - u, p + u, y + u, 2);
            break;
        case TStiftstil::psDash:
            canvas.MoveTo(p - u, y - u);
            canvas.LineTo(p + u, y + u);
            canvas.MoveTo(p - u, y + u);
            canvas.LineTo(p + u, y - u);
            canvas.MoveTo(p, y);
            break;
        default:
            break;
    }
}

// Samples once per pixel column. s tells how this sample relates to the ones before:
// 0 undefined and the one before too, 1 just became undefined, 2 a new stretch starts here,
// 3 and more the stretch continues (good samples in a row, plus one).
void TZeichner::ZeichneLinienmodus(const TTerm& term, TLeinwand& canvas, Extended von, Extended bis,
                                   bool marker, int u) {
    canvas.PinselKlar();
    const QColor farbe = canvas.Stiftfarbe();
    Extended x = von;
    int p = xinXPixel(von);
    int s = 0;
    int dy = 0;
    int yp = 0;
    int y = 0;
    QPoint letzteMarke(p, 0);
    const int letzteSpalte = std::max(breite, 0) + 2;

    // The sample places do not depend on the values: all of them are evaluated in one call.
    // Curves over the same interval (every member of a family) share them.
    // A member of a family may come with its samples computed ahead (by another thread, for
    // the same interval).
    const bool vorher = vorgerechnet_ != nullptr && vorgerechnet_->fertig && vorgerechnet_->von == von &&
                        vorgerechnet_->bis == bis && std::signbit(vorgerechnet_->von) == std::signbit(von);
    const std::vector<Extended>& stellen = vorher ? vorgerechnet_->x : reiheX_;
    if (!vorher) {
        const TReihenschluessel schluessel{von,          bis,    Dok.A.xMin,   Dok.A.xMax,       p,
                                           letzteSpalte, breite, Dok.modelogx, std::signbit(von)};
        if (reiheX_.empty() || !(schluessel == reiheSchluessel_)) {
            Stellen(von, bis, reiheX_);
            reiheSchluessel_ = schluessel;
        }
        reiheY_.resize(stellen.size());
        reiheGut_.resize(stellen.size());
        Fk.RechneReihe(term.fkt, stellen.data(), stellen.size(), reiheY_.data(), reiheGut_.data());
    }
    const std::vector<Extended>& werteY = vorher ? vorgerechnet_->y : reiheY_;
    const std::vector<uint8_t>& werteGut = vorher ? vorgerechnet_->gut : reiheGut_;
    reiheZeile_.resize(stellen.size());
    yinYPixel(werteY.data(), stellen.size(), reiheZeile_.data());

    for (std::size_t k = 0;; ++k) {
        const Extended fy = werteY[k];
        const bool ausnahme = werteGut[k] == 2;
        const bool gut = werteGut[k] == 1 && std::fabs(fy) <= 1e100L;
        if (gut) {
            y = reiheZeile_[k];
            s = std::max(std::min(s, 1000000) + 1, 2);
        } else {
            s = s >= 2 ? 1 : 0;
        }
        if (ausnahme) s = 0;

        // Jump test: after two good samples, a sample far off the continuation starts anew.
        if (s > 3) {
            if (std::abs(dy) > 5) {
                if (static_cast<long long>(dy) * (y - yp) < 0) s = 2;  // turned back after a steep step
            } else if (std::abs(yp + dy - y) > 2 * (std::abs(dy) + 1)) {
                s = 2;
            }
        }
        if (s > 1) {
            dy = y - yp;
            yp = y;
        }
        if (s == 2) canvas.MoveTo(p, y);
        if (s == 1 || s == 2) {
            // The steep part of a jump and the ends of a gap are drawn as dots, not as a line.
            const Extended x0 = xPixelinx(p - 1);
            for (int i = 1; i <= 9; ++i) {
                const Extended xi = x0 + i * (x - x0) / 10;
                Extended yi = 0;
                if (Wert(Fk, term.fkt, xi, yi)) canvas.Pixel(xinXPixel(xi), yinYPixel(yi), farbe);
            }
        }
        if (s > 2) {
            canvas.LineTo(p, y);
            if (marker) {
                const int ax = letzteMarke.x() - p, ay = letzteMarke.y() - y;
                if (std::sqrt(static_cast<double>(ax) * ax + static_cast<double>(ay) * ay) > 4.0 * u) {
                    Marke(canvas, term.mypen.style, p, y, u);
                    letzteMarke = QPoint(p, y);
                }
            }
        }
        if (k + 1 == stellen.size()) break;
        ++p;
        x = stellen[k + 1];
    }
}

// ---------------------------------------------------------------- straight lines and areas

void TZeichner::ZeichneGerade(const Tdterm& term, const TMyPen& pen, TLeinwand& canvas) {
    if (Dok.modelogx || Dok.modelogy) return;
    canvas.Stift(pen);
    if (Dok.ModeSchwarz) canvas.Stiftfarbe(Qt::black);
    if (term.Art == TArt::Senkrechte) {
        Extended xs = 0;
        // A vertical line whose position cannot be evaluated is not drawn (not at x = 0).
        if (!Wert(Fk, term, 0, xs)) return;
        const int px = xinXPixel(xs);
        canvas.MoveTo(px, 0);
        canvas.LineTo(px, hoehe);
        return;
    }
    const TBrueche& k = term.Poly.a;
    const Extended a = k.size() == 2 ? BruchWert(k[1]) : 0;
    const Extended b = k.empty() ? 0 : BruchWert(k[0]);
    if (std::fabs(a) > 10) {
        canvas.MoveTo(xinXPixel((YPixelinY(0) - b) / a), 0);
        canvas.LineTo(xinXPixel((YPixelinY(hoehe) - b) / a), hoehe);
    } else {
        canvas.MoveTo(0, yinYPixel(b + a * xPixelinx(0)));
        canvas.LineTo(breite, yinYPixel(b + a * xPixelinx(breite)));
    }
}

void TZeichner::ZeichneFlaeche(const TTerm& term, TLeinwand& canvas, Extended von, Extended bis) {
    // The row's own colour also in black mode; overlapping areas mix by AND.
    canvas.Stift(term.mypen);
    canvas.Maske(true);
    Extended x = von;
    int p = xinXPixel(von);
    const int letzteSpalte = std::max(breite, 0) + 2;
    do {
        Extended f = 0, g = 0;
        if (Wert(Fk, term.fkt, x, f) && Wert(Fk, term.abl, x, g))
            canvas.SenkrechteOhneEnde(p, yinYPixel(g) - 1, yinYPixel(f));
        ++p;
        x = xPixelinx(p);
    } while (x <= bis && p <= letzteSpalte);
    canvas.Maske(false);
}
