// What one keystroke in the term list costs: the row is read as typed (normalised, evaluated at
// X, simplified, two derivatives), for the ten default functions and for hostile texts of a few
// thousand characters that must not freeze the program.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>

#include "dokument/termmodell.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {

const char* const kStandardterme[] = {"sin(2x)", "2*x-1",      "x*x",       "x*x*x", "2*x*x-x+1",
                                      "2/x",     "cos(2*x)+1", "(x+2)^3+1", "x^x",   "p(x;0;1;3;1)"};

// Joins n copies of teil with zwischen between them, giving n copies and n-1 separators; n of 0 or
// less gives an empty string. For example ("x", "*", 3) gives "x*x*x".
QString Wiederholt(const QString& teil, const QString& zwischen, int n) {
    QString s;
    for (int k = 0; k < n; ++k) {
        if (k > 0) s += zwischen;
        s += teil;
    }
    return s;
}

// Declaration order matters here: fkt and dok are declared before modell, so both are built before
// the model that is constructed from them.
struct Zeile {
    TFkt fkt;
    TTerme dok;
    TTermModell modell{dok, fkt};
};

// The Q_ASSERT checks only in debug builds that an application object exists. Each iteration feeds
// the same text into row 1 through termneu2, so one timing is one keystroke on that row.
void BM_TastendruckStandard(benchmark::State& state) {
    Q_ASSERT(QCoreApplication::instance());
    Zeile z;
    const QString term = QString::fromLatin1(kStandardterme[state.range(0)]);
    state.SetLabel(term.toStdString());
    for (auto _ : state) z.modell.termneu2(term, 1);
}
BENCHMARK(BM_TastendruckStandard)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

// Arguments 0 to 5 choose among six long texts, and any other value falls to the 700-sine sum. The
// registration fixes the run at three iterations.
void BM_TastendruckFeindlich(benchmark::State& state) {
    Q_ASSERT(QCoreApplication::instance());
    QString term;
    switch (state.range(0)) {
        case 0:
            term = Wiederholt(QStringLiteral("x"), QStringLiteral("*"), 2000);
            state.SetLabel("Produkt aus 2000 Faktoren x");
            break;
        case 1:
            term = Wiederholt(QStringLiteral("(x+1)"), QStringLiteral("*"), 1000);
            state.SetLabel("Produkt aus 1000 Faktoren (x+1)");
            break;
        case 2:
            term = QStringLiteral("pi*(x+4)^625");
            state.SetLabel(term.toStdString());
            break;
        case 3:
            // Gives 1000 opening brackets, x and 1000 closing ones: 2001 characters nested 1000
            // deep.
            term = QString(1000, QLatin1Char('(')) + QLatin1Char('x') + QString(1000, QLatin1Char(')'));
            state.SetLabel("1000 verschachtelte Klammern");
            break;
        case 4:
            term = Wiederholt(QStringLiteral("x"), QStringLiteral("+"), 1500);
            state.SetLabel("Summe aus 1500 Summanden");
            break;
        default:
            term = Wiederholt(QStringLiteral("sin(x)"), QStringLiteral("+"), 700);
            state.SetLabel("Summe aus 700 Sinus");
            break;
    }
    Zeile z;
    for (auto _ : state) z.modell.termneu2(term, 1);
}
BENCHMARK(BM_TastendruckFeindlich)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
