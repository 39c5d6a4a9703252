/*
 * Implements the console's document commands and TSpeicherKreuz, the cross of a document held in
 * memory. Anbinden stores lambdas that capture this in the console's Anbindung and routes output
 * lines back to the console. Punkt writes point rows through the PunktEinfuegen hook or directly
 * into the document. Gehezu and NullstelleSchritt move the cross only through TKreuzSteuerung and
 * report its position as a punkt(...) line, and TermAnbieten cycles the input line through the
 * function terms.
 */
#include "algebra/dokumentbefehle.h"

#include <algorithm>
#include <cmath>

#include "algebra/konsole.h"
#include "arith/zahlformat.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {

// A plain decimal number that the view can use: finite.
bool Zahl(const std::string& text, Extended& wert) {
    // Both a successful parse and a finite result are required, so a text that yields an infinite
    // or NaN value is refused.
    return TextZuZahl(text, wert) && std::isfinite(wert);
}

// Whether a range of the given width centred on v still has distinct ends.
bool Darstellbar(Extended v, Extended breite) {
    // The middle test refuses widths too narrow for the number's precision: at v = 1e30 a width of
    // 1 gives two ends that round to the same value, so their difference is 0. The last test keeps
    // v plus the width from overflowing.
    return std::isfinite(v) && breite > 0 && (v + breite / 2) - (v - breite / 2) > breite / 4 &&
           std::isfinite(v + breite);
}

// Both sides go through Kleinschreibung, so a label stored in a row matches the lower-cased
// argument whatever its case.
bool GleichOhneGross(const std::string& a, const std::string& b) {
    return Kleinschreibung(a) == Kleinschreibung(b);
}

}  // namespace

// ---------------------------------------------------------------- cross without a window

TSpeicherKreuz::TSpeicherKreuz(TTerme& dokument, TFkt& fkt) : Dok(dokument), Fkt(fkt) {}

void TSpeicherKreuz::SetzeKreuz(Extended x, Extended y) {
    x_ = x;
    y_ = y;
}

// Only in trace mode, and only with a valid current term row (row 0 is never a term), does redraw
// put y on the function at x. A failed or non-finite evaluation leaves y as it was.
void TSpeicherKreuz::Zeichnen() {
    if (!Dok.ModeSpur) return;
    const int f = Dok.aktuellfkt;
    if (f < 1 || static_cast<std::size_t>(f) >= Dok.Term.size()) return;
    Extended y = 0;
    if (Fkt.Rechne(Dok.Term[static_cast<std::size_t>(f)].fkt, y, x_, "x") && std::isfinite(y)) y_ = y;
}

// The comparisons are strict: a cross exactly on an edge counts as inside.
bool TSpeicherKreuz::NichtImBild() const {
    return x_ < Dok.A.xMin || x_ > Dok.A.xMax || y_ < Dok.A.yMin || y_ > Dok.A.yMax;
}

// Keeps the width and height and centres them on (x, y): a range of -7..7 with x = 20 becomes
// 13..27. If either axis cannot be represented around its new centre, neither axis is shifted.
void TSpeicherKreuz::Verschiebe(Extended x, Extended y) {
    const Extended bx = Dok.A.xMax - Dok.A.xMin, by = Dok.A.yMax - Dok.A.yMin;
    if (!Darstellbar(x, bx) || !Darstellbar(y, by)) return;
    Dok.A.xMin = x - bx / 2;
    Dok.A.xMax = x + bx / 2;
    Dok.A.yMin = y - by / 2;
    Dok.A.yMax = y + by / 2;
}

void TSpeicherKreuz::Setzestart() {
    startx = x_;
    starty = y_;
}

// Trace mode and slope-triangle mode exclude each other, so switching trace on clears the triangle
// mode.
void TSpeicherKreuz::SpurEin() {
    Dok.ModeSpur = true;
    Dok.Modedreieck = false;
}

void TSpeicherKreuz::TangenteEin() {
    Dok.tangente.mypen.zeichnen = true;
}

// ---------------------------------------------------------------- commands

TPunktZellen PunktZellen(const std::string& zeile, char teiler) {
    TPunktZellen z;
    std::string* ziel[3] = {&z.x, &z.y, &z.text};
    std::size_t feld = 0;
    // Splits at most twice: the first two separators end x and y, and any later one stays in the
    // label. "1\t2\tA\tB" gives x "1", y "2" and text "A\tB"; missing cells stay empty.
    for (char c : zeile) {
        if (c == teiler && feld < 2) {
            ++feld;
            continue;
        }
        *ziel[feld] += c;
    }
    return z;
}

TDokumentBefehle::TDokumentBefehle(TTerme& dokument, TFkt& fkt, TKreuzSteuerung& kreuz)
    : Regression(dokument, fkt), Dok(dokument), Fkt(fkt), Kreuz(kreuz) {}

void TDokumentBefehle::Ausgabe(const std::string& zeile) {
    if (Zeile) Zeile(zeile);
}

void TDokumentBefehle::Neuzeichnen() {
    if (Zeichnen) Zeichnen();
}

void TDokumentBefehle::Anbinden(TAlgebraKonsole& konsole) {
    konsole.Anbindung.Gehezu = [this](const TBefehl& b) { return Gehezu(b); };
    konsole.Anbindung.Punkt = [this](const TBefehl& b) { return Punkt(b); };
    konsole.Anbindung.Reg = [this](const TBefehl& b) { return Regression.Reg(b); };
    konsole.Anbindung.SucheNullstelle = [this](const TBefehl& b) { return SucheNullstelle(b); };
    konsole.Anbindung.Ausschnitt = [this] {
        return TAusschnitt{Dok.A.xMin, Dok.A.xMax, Dok.A.yMin, Dok.A.yMax};
    };
    Zeile = [&konsole](const std::string& z) { konsole.Anfuegen(z); };
    Regression.Zeile = Zeile;
    // Meldung is looked up at call time, so it may be set after Anbinden, as AlgebraModus does.
    Regression.Meldung = [this](const std::string& m) {
        if (Meldung) Meldung(m);
    };
    Regression.Zeichnen = [this] { Neuzeichnen(); };
}

TPunktZeile TDokumentBefehle::PunktInDokument(const std::string& zeile, int position) {
    const TPunktZellen z = PunktZellen(zeile, '\t');
    // Row 0 is never a point row: a position of 0 or less means a search from row 1 for the first
    // row whose three cells are all empty.
    std::size_t r = position > 0 ? static_cast<std::size_t>(position) : 0;
    if (r == 0) {
        // the first row whose cells are all empty
        for (r = 1; r < Dok.Punkte.size(); ++r) {
            const TPunkt& p = Dok.Punkte[r];
            if (p.xWert.empty() && p.yWert.empty() && p.text.empty()) break;
        }
    }
    // No free row was found, or the position lies past the rows. The point count becomes that row
    // index, and the next line indexes row r, so ZeilenAnpassen must provide it.
    if (r >= Dok.Punkte.size()) {
        Dok.Punktanzahl = static_cast<int32_t>(r);
        Dok.ZeilenAnpassen();
    }
    TPunkt& p = Dok.Punkte[r];
    p.xWert = z.x;
    p.yWert = z.y;
    p.text = z.text;
    Extended v;
    // Both cells are evaluated at x = 0 into one scratch value only to test that they read; the
    // value itself is discarded.
    const bool ok = Fkt.Rechne(z.x, v, 0.0L, "x") && Fkt.Rechne(z.y, v, 0.0L, "x");
    return TPunktZeile{static_cast<int>(r), !ok};
}

std::string TDokumentBefehle::Punkt(const TBefehl& b) {
    // The hook takes precedence when it is set; otherwise the rows are written directly.
    const auto einfuegen = [this](const std::string& zeile, int position) {
        return PunktEinfuegen ? PunktEinfuegen(zeile, position) : PunktInDokument(zeile, position);
    };
    // An empty label is the form without one.
    const bool mitText = b.args.size() == 3 && !b.args[2].empty();
    const bool ohneText = b.args.size() == 2 || (b.args.size() == 3 && b.args[2].empty());
    TPunktZeile ergebnis;
    bool fehler = false;
    if (mitText) {
        const std::string& text = b.args[2];
        // Only rows up to the point count, and within the row vector, are searched; row 0 is
        // skipped.
        const std::size_t letzte =
            std::min(Dok.Punkte.size(), static_cast<std::size_t>(std::max(Dok.Punktanzahl, 0)) + 1);
        // Labels are compared ignoring case: the line was lower-cased.
        for (std::size_t i = 1; i < letzte; ++i) {
            if (Dok.Punkte[i].text.empty() || !GleichOhneGross(Dok.Punkte[i].text, text)) continue;
            // Every row with a matching label is rewritten with the new coordinates and keeps its
            // own spelling of the label. The last such row becomes the result, and an error in any
            // of them fails the command.
            const TPunktZeile z =
                einfuegen(b.args[0] + "\t" + b.args[1] + "\t" + Dok.Punkte[i].text, static_cast<int>(i));
            fehler = fehler || z.fehler;
            ergebnis = z;
        }
        // No row carried the label, so the point goes into the first free row with the label as
        // given, lower-cased.
        if (ergebnis.zeile == 0) ergebnis = einfuegen(b.args[0] + "\t" + b.args[1] + "\t" + text, 0);
    } else if (ohneText) {
        ergebnis = einfuegen(b.args[0] + "\t" + b.args[1], 0);
    } else {
        return "Fehler: punkt(x;y[;Text])";
    }
    // A result row of 0 means that no row was taken; the graph is redrawn only after a successful
    // placement.
    if (ergebnis.zeile == 0 || ergebnis.fehler || fehler) return "Fehler: punkt(x;y[;Text])";
    Neuzeichnen();
    return "@";
}

std::string TDokumentBefehle::Gehezu(const TBefehl& b) {
    const Extended bx = Dok.A.xMax - Dok.A.xMin, by = Dok.A.yMax - Dok.A.yMin;
    // Starts from the current cross. In trace mode only x is taken, because redraw then puts y on
    // the function.
    Extended x = Kreuz.KreuzX(), y = Kreuz.KreuzY();
    Extended v;
    bool verweigert = false;
    // Only numbers the view can centre on are taken: the range must never collapse. A refused
    // value leaves the cross where it is.
    if (!b.args.empty() && Zahl(b.args[0], v) && Darstellbar(v, bx)) {
        x = v;
    } else {
        Ausgabe("Kein x-Wert gegeben");
        // With no arguments x simply stays. An unusable argument sets verweigert, which below
        // discards any value that was accepted as well, so the cross never moves on one axis only.
        verweigert = !b.args.empty();
    }
    if (!Dok.ModeSpur && b.args.size() == 2) {
        if (Zahl(b.args[1], v) && Darstellbar(v, by)) {
            y = v;
        } else {
            Ausgabe("Kein y-Wert gegeben");
            verweigert = true;
        }
    }
    if (verweigert) {
        x = Kreuz.KreuzX();
        y = Kreuz.KreuzY();
    }
    Kreuz.SetzeKreuz(x, y);
    Kreuz.Zeichnen();
    // A cross that left the view is centred and then drawn again in the shifted view.
    if (Kreuz.NichtImBild()) {
        Kreuz.Verschiebe(Kreuz.KreuzX(), Kreuz.KreuzY());
        Kreuz.Zeichnen();
    }
    // Outside slope-triangle mode, the start of the triangle follows the cross.
    if (!Dok.Modedreieck) Kreuz.Setzestart();
    return "punkt(" + ZahlZuText(Kreuz.KreuzX()) + ";" + ZahlZuText(Kreuz.KreuzY()) + ")";
}

std::string TDokumentBefehle::SucheNullstelle(const TBefehl&) {
    NullstelleSchritt();
    return "@";
}

void TDokumentBefehle::NullstelleSchritt() {
    Dok.Modedreieck = false;
    if (!Dok.ModeSpur) Kreuz.SpurEin();
    // The tangent's pen serves as state: when it is off, this is the first call, which only shows
    // the tangent. Later calls take a Newton step x1 = x0 - f(x0)/f'(x0): for f(x) = x^2 - 2 at x0
    // = 2 this gives 2 - 2/4 = 1.5.
    if (!Dok.tangente.mypen.zeichnen) {
        // the first call shows the tangent at the cross
        Kreuz.TangenteEin();
        Kreuz.Zeichnen();
    } else {
        const Extended x0 = Kreuz.KreuzX();
        // Beyond 1e7 in magnitude no step is taken, and the cross is neither redrawn nor reported.
        if (std::fabs(x0) > 1e7L) {
            Ausgabe("Fehler (Nullstelle): x-Wert zu groß/klein");
            return;
        }
        const int f = Dok.aktuellfkt;
        if (f >= 1 && static_cast<std::size_t>(f) < Dok.Term.size()) {
            const TTerm& t = Dok.Term[static_cast<std::size_t>(f)];
            Extended y = 0, m = 0;
            // An error code outside the table falls back to kAllgemein, so the lookup stays within
            // Fehlertexte.
            const auto fehler = [this] {
                return "Fehler (Nullstelle): " +
                       std::string(Fehlertexte[static_cast<std::size_t>(
                           Fkt.Fehler >= 0 && Fkt.Fehler < kFehlerzahl ? Fkt.Fehler : kAllgemein)]) +
                       Fkt.Fehlerstring;
            };
            if (!Fkt.Rechne(t.fkt, y, x0, "x")) {
                Ausgabe(fehler());
            } else if (!Fkt.Rechne(t.abl, m, x0, "x")) {
                // Without the slope there is no step; the reason is shown rather than a point that
                // did not move.
                Ausgabe(fehler());
            } else {
                // Computed before the zero-slope check: a zero m gives an infinite or NaN x, and
                // in either case the cross stays where it was.
                const Extended x = x0 - y / m;
                if (m == 0 || !std::isfinite(x))
                    Ausgabe("Fehler (Nullstelle): Die Steigung an dieser Stelle ist 0");
                else
                    Kreuz.SetzeKreuz(x, Kreuz.KreuzY());
            }
        }
        // Also reached when the current term row is invalid, in which case the cross keeps its
        // place.
        Kreuz.Zeichnen();
    }
    Ausgabe("punkt(" + ZahlZuText(Kreuz.KreuzX()) + ";" + ZahlZuText(Kreuz.KreuzY()) + ")");
}

std::string TDokumentBefehle::TermAnbieten(int& cursor, int richtung) const {
    // n is bounded by Termanzahl and by the last row index, so a count larger than the row vector
    // cannot reach past Term.
    const int n = std::min(Dok.Termanzahl, static_cast<int32_t>(Dok.Term.size()) - 1);
    if (n < 1 || Dok.ModeTest) return {};
    int c = cursor;
    // n + 1 steps visit every row from 1 to n from any start. Rows that are not of kind Funktion
    // or have no polynomial coefficients are skipped, and the cursor changes only when a term is
    // found.
    for (int schritt = 0; schritt <= n; ++schritt) {
        c += richtung < 0 ? -1 : 1;
        // Wraps around: with n = 3, going down from 3 gives 1, and going up from 1 gives 3; a
        // cursor of 0 going up starts at n.
        if (c > n) c = 1;
        if (c < 1) c = n;
        const Tdterm& t = Dok.Term[static_cast<std::size_t>(c)].fkt;
        if (t.Art != TArt::Funktion || t.Poly.a.empty()) continue;
        cursor = c;
        return DtermZuText(t, klnie);
    }
    return {};
}
