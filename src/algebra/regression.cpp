/*
 * Fits curves through the document's points and tunes the document's parameters. Reg reads a
 * reg(...) command: a one-character argument is a precision for the step search regAnpassen,
 * "montecarlo" starts a random grid search, and any other word names a model for Regression.
 * Regression evaluates the point pairs, transforms them for the model, fits a least-squares line
 * and stores the result as Dok.regression.fkt. The two searches change Fkt.Parameter values to
 * lower Dok.qfehler. Text, messages, redraws and parameter values go out through the optional
 * callbacks Zeile, Meldung, Zeichnen and ParameterZeigen, and each unset one is skipped.
 */
#include "algebra/regression.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "arith/zahlformat.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {

// The coefficients of the fitted terms: 5 significant digits.
std::string G5(long double v) {
    // For example 3.14159265 gives "3.1416".
    return Format("%1.5g", {v});
}

std::string Anzahl(std::size_t n) {
    return "Anzahl=" + std::to_string(n);
}

// Float noise: a value whose magnitude is below this share of the scale of its fit is 0.
constexpr long double kRauschen = 1e-12L;

// For example wert 1e-15 with skala 10 is below 1e-11 and becomes 0; the same wert with skala 1e-6
// is kept.
long double OhneRauschen(long double wert, long double skala) {
    return std::fabs(wert) < kRauschen * skala ? 0.0L : wert;
}

using Uhr = std::chrono::steady_clock;

// Compares the seconds since start with MaxSekunden; both searches check this before each try or
// round.
bool Abgelaufen(Uhr::time_point start) {
    return std::chrono::duration<double>(Uhr::now() - start).count() > TRegression::MaxSekunden;
}

}  // namespace

TRegression::TRegression(TTerme& dokument, TFkt& fkt) : Dok(dokument), Fkt(fkt) {}

void TRegression::Ausgabe(const std::string& zeile) {
    if (Zeile) Zeile(zeile);
}

// Neuzeichnungen counts every redraw request, also when no Zeichnen callback is set.
void TRegression::Neuzeichnen() {
    ++Neuzeichnungen;
    if (Zeichnen) Zeichnen();
}

// Prints "Abgebrochen" each time it finds the interrupt set.
bool TRegression::Abgebrochen() {
    if (!Fkt.Unterbrochen()) return false;
    Ausgabe("Abgebrochen");
    return true;
}

void TRegression::WertZeigen(int i) {
    if (ParameterZeigen) ParameterZeigen(i, BruchZuText(Fkt.Parameter.p[static_cast<std::size_t>(i)].wert));
}

// Abweichungsskala is passed to qfehler by address; AbweichungAusgeben later uses it to scale the
// noise cut.
Extended TRegression::Abweichung() {
    return Dok.qfehler(Fkt, &Abweichungsskala);
}

void TRegression::AbweichungAusgeben(Extended q) {
    // a sum of squares: its noise is below the square of the noise share of the values
    Ausgabe(ZahlZuText(OhneRauschen(q, kRauschen * Abweichungsskala)));
}

// Returns "@" on every path, the error included.
std::string TRegression::Reg(const TBefehl& befehl) {
    if (befehl.args.empty() || befehl.count < 1) {
        Ausgabe("Fehler: reg(Typ) erwartet");
        return "@";
    }
    const std::string& a = befehl.args[0];
    // one character (a digit, or the one byte that is no digit) is a precision
    if (a.size() == 1)
        regAnpassen(a);
    else if (a == "montecarlo")
        regMonteCarlo();
    else
        Regression(a);
    return "@";
}

// Row 0 of Dok.Punkte is skipped; rows 1 ... min(size - 1, Punktanzahl) are used, so with 5 rows
// and Punktanzahl 10 rows 1 ... 4 are read. A row whose x or y term cannot be evaluated is dropped
// as a pair, which keeps x and y of the same index together.
void TRegression::Punktpaare(std::vector<long double>& x, std::vector<long double>& y) const {
    x.clear();
    y.clear();
    // An empty list gives 0 here instead of wrapping size() - 1 around.
    const std::size_t letzte = std::min(Dok.Punkte.size() - (Dok.Punkte.empty() ? 0 : 1),
                                        static_cast<std::size_t>(std::max(Dok.Punktanzahl, 0)));
    for (std::size_t i = 1; i <= letzte; ++i) {
        Extended px = 0, py = 0;
        if (!Fkt.Rechne(Dok.Punkte[i].xWert, px, 0.0L, "x")) continue;
        if (!Fkt.Rechne(Dok.Punkte[i].yWert, py, 0.0L, "x")) continue;
        x.push_back(px);
        y.push_back(py);
    }
}

void TRegression::Regression(const std::string& art) {
    std::vector<long double> X, Y;
    Punktpaare(X, Y);
    // Removing the curve needs no points.
    if (art == "löschen") {
        Ausgabe(">reg(" + art + ")");
        Dok.regression.fkt = Tdterm{TArt::leer, {}};
        Neuzeichnen();
        return;
    }
    // With fewer than two points nothing is printed but the message, and the old curve stays.
    if (X.size() < 2) {
        if (Meldung) Meldung("Zu wenig Punkte");
        return;
    }
    Ausgabe(">reg(" + art + ")");

    // The transformation for the model; a pair it cannot take is left out, its fault named once.
    bool nullGemeldet = false, negativGemeldet = false;
    // Each fault text appears at most once per fit, however many pairs it removes.
    const auto fehler = [&](bool negativ) {
        if (negativ && !negativGemeldet) Ausgabe("Werte im negativen Bereich");
        if (!negativ && !nullGemeldet) Ausgabe("Division durch Null");
        (negativ ? negativGemeldet : nullGemeldet) = true;
    };
    // Zero, infinity and NaN count as division by zero, negatives as negative values; only a
    // positive finite value gets its logarithm.
    const auto ln = [&](long double v, long double& erg) {
        if (v == 0 || !std::isfinite(v)) {
            fehler(false);
            return false;
        }
        if (v < 0) {
            fehler(true);
            return false;
        }
        erg = std::log(v);
        return true;
    };
    // A zero denominator or a quotient that overflows drops the pair.
    const auto teile = [&](long double z, long double n, long double& erg) {
        erg = z / n;
        if (n == 0 || !std::isfinite(erg)) {
            fehler(false);
            return false;
        }
        return true;
    };
    std::vector<long double> tx, ty;
    for (std::size_t i = 0; i < X.size(); ++i) {
        long double x = X[i], y = Y[i];
        bool ok = true;
        // The models as lines: exp fits ln y against x, log fits y against ln x, inv fits y
        // against 1/x, geo fits ln y against ln x. prop keeps y/x and aprop keeps x*y in x for
        // averaging. lin and any unknown name keep the values unchanged.
        if (art == "exp") {
            ok = ln(Y[i], y);
        } else if (art == "log") {
            ok = ln(X[i], x);
        } else if (art == "inv") {
            ok = teile(1, X[i], x);
        } else if (art == "geo") {
            // The && stops at the first failing logarithm, so a pair with both values bad names
            // only the fault of y.
            ok = ln(Y[i], y) && ln(X[i], x);
        } else if (art == "prop") {
            ok = teile(Y[i], X[i], x);
        } else if (art == "aprop") {
            x = X[i] * Y[i];
            if (!std::isfinite(x)) {
                fehler(false);
                ok = false;
            }
        }
        if (!ok) continue;
        tx.push_back(x);
        ty.push_back(y);
    }
    const std::size_t n = tx.size();
    // The old curve stays; only the count of usable pairs is printed.
    if (n < 2) {
        // too few pairs survived the transformation for a line
        Ausgabe(Anzahl(n));
        return;
    }
    const long double nn = static_cast<long double>(n);
    const auto mittel = [&](const std::vector<long double>& v) {
        long double s = 0;
        for (long double w : v) s += w;
        return s / nn;
    };
    const auto streuung = [&](const std::vector<long double>& v, long double m) {
        long double s = 0;
        for (long double w : v) s += (w - m) * (w - m);
        // Sample standard deviation, divided by n - 1, which is at least 1 here.
        return std::sqrt(s / (nn - 1));
    };

    std::string term;
    // prop fits y = m*x and aprop fits y = m/x, with m the mean of the ratios or products. Points
    // (1,2) and (2,4) give ratios 2 and 2, so m = 2, s = 0 and the term "2*x".
    if (art == "prop" || art == "aprop") {
        const long double m = mittel(tx);
        // all ratios equal still leave a spread of a few rounding errors
        const long double s = OhneRauschen(streuung(tx, m), std::fabs(m));
        if (!std::isfinite(m) || !std::isfinite(s)) {
            Ausgabe("Division durch Null");
            return;
        }
        Ausgabe("Mittelwert =" + G5(m));
        Ausgabe("Standardabweichung =" + G5(s));
        Ausgabe(Anzahl(n));
        term = G5(m) + (art == "prop" ? "*x" : "/x");
    } else {
        // Least-squares line through the transformed pairs. Points (0,1), (1,3), (2,5) give mx =
        // 1, my = 3, cov = 2, sxx = 1, so b = 2, a = 1 and "2*x+(1)", with r = 2/(1*2) = 1.
        const long double mx = mittel(tx), my = mittel(ty);
        const long double sx = streuung(tx, mx), sy = streuung(ty, my);
        long double cov = 0, sxx = 0, xmax = 0;
        for (std::size_t i = 0; i < n; ++i) {
            cov += (tx[i] - mx) * (ty[i] - my);
            sxx += (tx[i] - mx) * (tx[i] - mx);
            xmax = std::max(xmax, std::fabs(tx[i]));
        }
        cov /= nn - 1;
        sxx /= nn - 1;
        // b = r*sy/sx in exact arithmetic; cov/sx^2 takes one rounding less, so points on an
        // exact line give its exact slope and intercept
        long double r = cov / (sx * sy);
        long double b = cov / sxx;
        long double a = my - b * mx;
        // Points that all have the same x, or all the same y, leave sx*sy or sxx at 0 and end here
        // with no new curve.
        if (sx * sy == 0 || sxx == 0 || !std::isfinite(r) || !std::isfinite(a) || !std::isfinite(b)) {
            Ausgabe("Division durch Null");
            return;
        }
        // a pupil reads 0 where the fit gives a rounding error
        const long double skala = std::max(std::fabs(a), std::fabs(b) * xmax);
        a = OhneRauschen(a, skala);
        b = OhneRauschen(b, skala);
        r = OhneRauschen(r, 1);
        Ausgabe("Korrelation r=" + G5(r));
        Ausgabe(Anzahl(n));
        // Back from the line to each model: exp gives e^a*(e^b)^x, geo gives e^a*x^b, log and inv
        // use a and b directly. For an unknown model name term stays empty, and the stored curve
        // is cleared.
        if (art == "lin")
            term = G5(b) + "*x+(" + G5(a) + ")";
        else if (art == "exp")
            term = G5(std::exp(a)) + "*(" + G5(std::exp(b)) + ")^x";
        else if (art == "log")
            term = G5(a) + "+(" + G5(b) + ")*ln(x)";
        else if (art == "inv")
            term = G5(a) + "+(" + G5(b) + ")/x";
        else if (art == "geo")
            term = G5(std::exp(a)) + "*x^(" + G5(b) + ")";
        Ausgabe(term);
        // The exp result is printed a second time in base-e form; only the first form is stored.
        if (art == "exp") Ausgabe(G5(std::exp(a)) + "*exp(" + G5(b) + "*x)");
        Dok.regression.fkt = term.empty() ? Tdterm{TArt::leer, {}} : Fkt.DVereinfachen(term, "x");
        // A term that fails to parse clears the curve instead of keeping a partial one.
        if (Fkt.Fehler != 0) Dok.regression.fkt = Tdterm{TArt::leer, {}};
        Neuzeichnen();
        return;
    }
    Ausgabe(term);
    Dok.regression.fkt = Fkt.DVereinfachen(term, "x");
    if (Fkt.Fehler != 0) Dok.regression.fkt = Tdterm{TArt::leer, {}};
    Neuzeichnen();
}

// Coordinate search with step d = 10^-n; the argument is one character, so n = 2 gives 0.01 and n
// = 9 is capped to 1e-8.
void TRegression::regAnpassen(const std::string& art) {
    int32_t n = 0;
    if (!TextZuInt(art, n) || n < 0) {
        Ausgabe("Fehler: reg(Ganzzahl) Die Genauigkeit ist 10^(-Ganzzahl)");
        return;
    }
    const long double d = n <= 8 ? std::pow(10.0L, -static_cast<long double>(n)) : 1e-8L;
    const auto start = Uhr::now();
    auto& p = Fkt.Parameter.p;
    // The marks are cleared and the deviation is evaluated once before they are copied, so the
    // copy holds the parameters that this evaluation marked.
    Fkt.Parameter.benutzt.reset();
    Abweichung();
    const auto benutzt = Fkt.Parameter.benutzt;
    // A used parameter with Min > Max, or a NaN bound, stops the run before any value changes.
    for (std::size_t i = 1; i < p.size() && i < benutzt.size(); ++i) {
        if (benutzt.test(i) && !(p[i].min.Zahl <= p[i].max.Zahl)) {
            Ausgabe("Fehler: Der Parameter " + p[i].name + " braucht Min <= Max");
            return;
        }
    }
    Ausgabe("Quadratische Abweichung:");

    int versuche = 0;
    // Counts one try; false when the run has to stop.
    const auto versuch = [&] {
        if (Abgebrochen()) return false;
        if (++versuche > MaxVersuche || Abgelaufen(start)) {
            Ausgabe("Das dauert mir zu lang!");
            return false;
        }
        return true;
    };
    // The rows whose value the walk moved: shown, with one redraw, when it ends however it ends.
    std::vector<bool> bewegt(p.size(), false);
    bool verbessert = false;
    // For each used parameter it steps down, then up, while the deviation strictly falls, and
    // undoes the first step that does not help. Sweeps repeat until one changes nothing. From 1.00
    // with d = 0.01 and the best fit at 1.03, it tries 0.99 (undone), then 1.01, 1.02, 1.03, and
    // 1.04 (undone).
    const auto gehen = [&] {
        bool geaendert = true;
        while (geaendert) {
            geaendert = false;
            for (std::size_t i = 1; i < p.size() && i < benutzt.size(); ++i) {
                if (!benutzt.test(i)) continue;
                for (int j = -1; j <= 1; ++j) {
                    if (!versuch()) return;
                    // j = 0 tries no step, but its versuch call above still checks for an
                    // interrupt or a limit between the two directions.
                    if (j == 0) continue;
                    Extended q0 = Abweichung();
                    for (;;) {
                        const TBruch alt = p[i].wert;
                        long double neu = alt.Zahl + j * d;
                        // a step that leaves [min, max] does not count as better; the sums of float
                        // steps may miss a bound by a rounding error
                        const long double toleranz = d * 1e-6L;
                        // With d = 0.01 the tolerance is 1e-8, so a sum of steps that ends a hair
                        // past a bound is still clamped to it rather than rejected.
                        if (!std::isfinite(neu) || neu < p[i].min.Zahl - toleranz ||
                            neu > p[i].max.Zahl + toleranz)
                            break;
                        neu = OhneRauschen(std::clamp(neu, p[i].min.Zahl, p[i].max.Zahl),
                                           std::max(std::fabs(alt.Zahl), d));
                        // Checked before the new value is set, so a stop never leaves an untried
                        // value in the parameter.
                        if (!versuch()) return;
                        p[i].wert = ZahlZuBruch(false, neu);
                        const Extended q = Abweichung();
                        // Written as !(q < q0) so a NaN deviation also counts as no improvement.
                        if (!(q < q0)) {
                            p[i].wert = alt;  // the step back
                            break;
                        }
                        AbweichungAusgeben(q);
                        bewegt[i] = true;
                        verbessert = true;
                        geaendert = true;
                        q0 = q;
                    }
                }
            }
        }
    };
    gehen();
    // With no improvement, every step has been undone, so nothing is redrawn or shown.
    if (!verbessert) return;
    Neuzeichnen();
    for (std::size_t i = 1; i < p.size(); ++i)
        if (bewegt[i]) WertZeigen(static_cast<int>(i));
}

// Random search on each used parameter's grid. Min 0, Max 1 and Schritt 0.25 give k = 4 and the
// values 0, 0.25, 0.5, 0.75, 1. Each round sets every used parameter at once and keeps the set
// only if the deviation falls below the best so far.
void TRegression::regMonteCarlo() {
    auto& p = Fkt.Parameter.p;
    const auto start = Uhr::now();
    Fkt.Parameter.benutzt.reset();
    Extended qbest = Abweichung();
    const auto benutzt = Fkt.Parameter.benutzt;

    // The grid of each used parameter: min + schritt * R, R in 0 .. trunc((max - min) / schritt).
    std::vector<std::size_t> frei;
    std::vector<long double> stufen;
    for (std::size_t i = 1; i < p.size() && i < benutzt.size(); ++i) {
        if (!benutzt.test(i)) continue;
        // A step of 0 makes k infinite or NaN, and the isfinite check below rejects it.
        const long double k = std::trunc((p[i].max.Zahl - p[i].min.Zahl) / p[i].schritt.Zahl);
        if (!(p[i].schritt.Zahl > 0) || !(p[i].min.Zahl <= p[i].max.Zahl) || !std::isfinite(k)) {
            Ausgabe("Fehler: Der Parameter " + p[i].name + " braucht Min <= Max und eine Schrittweite > 0");
            return;
        }
        frei.push_back(i);
        stufen.push_back(k);
    }
    Ausgabe("Quadratische Abweichung:");

    // best starts as the current values, so a run without improvement restores them.
    std::vector<TBruch> best(p.size());
    for (std::size_t i = 1; i < p.size(); ++i) best[i] = p[i].wert;
    std::uniform_real_distribution<long double> gleich(0, 1);
    bool verbessert = false;
    // With no used parameter the loop never runs and the values stay as they were.
    for (int runde = 0; runde < MonteCarloRunden && !frei.empty(); ++runde) {
        if (Abgebrochen()) break;
        if (Abgelaufen(start)) {
            Ausgabe("Das dauert mir zu lang!");
            break;
        }
        for (std::size_t k = 0; k < frei.size(); ++k) {
            const std::size_t i = frei[k];
            long double r;
            // Below 4e18 the step count fits int64_t and is drawn exactly; above that a real draw
            // is scaled, and min catches a product rounded up to k + 1.
            if (stufen[k] < 4e18L)
                r = static_cast<long double>(
                    std::uniform_int_distribution<int64_t>(0, static_cast<int64_t>(stufen[k]))(Zufall));
            else
                r = std::min(std::floor(gleich(Zufall) * (stufen[k] + 1)), stufen[k]);
            const long double schritte = p[i].schritt.Zahl * r;
            p[i].wert =
                ZahlZuBruch(false, OhneRauschen(p[i].min.Zahl + schritte,
                                                std::max(std::fabs(p[i].min.Zahl), std::fabs(schritte))));
        }
        const Extended q = Abweichung();
        if (q < qbest) {
            qbest = q;
            AbweichungAusgeben(q);
            for (std::size_t i = 1; i < p.size(); ++i) best[i] = p[i].wert;
            verbessert = true;
        }
    }
    // The best values found, also when the run was stopped.
    for (std::size_t i = 1; i < p.size(); ++i) p[i].wert = best[i];
    if (verbessert) Neuzeichnen();
    // Every parameter row is shown, also when no round improved the deviation.
    for (std::size_t i = 1; i < p.size(); ++i) WertZeigen(static_cast<int>(i));
}
