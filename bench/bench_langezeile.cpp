// A lesson with one term line of 20 MB (pasted by mistake): opening it in the window (read, rows,
// panel, grid painted, picture drawn), a click on that row of the term grid (the row is read
// again and painted, its tooltip asked for), and the text the recovery file takes every 2 s after
// a change. Each must stay far below a second.
#include <benchmark/benchmark.h>

#include <memory>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "dokument/dokumentdatei.h"
#include "dokument/lektion.h"
#include "dokument/steuerungsmodell.h"
#include "engine/fkt.h"
#include "mainwindow/formplot.h"
#include "panel/formstrg.h"
#include "panel/termgrid.h"
#include "view/terme.h"

namespace {

constexpr int Laenge = 20 * 1000 * 1000;

struct LangeLektion {
    QTemporaryDir ordner;
    QString pfad = ordner.filePath("lang.tgx");
    LangeLektion() {
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write("[Lang]\r\nTerme=3\r\nx^2\t255\t011\r\nx+" + QByteArray(Laenge - 2, '1') +
                "\t16711680\t011\r\nsin(x)\t255\t011\r\nxMin=-7\r\nxMax=7\r\n\r\n");
    }
};

struct Fenster {
    TFkt fkt;
    TTerme dok;
    TLektion lektion{dok, fkt};
    std::unique_ptr<TFormPlot> plot = std::make_unique<TFormPlot>(dok, fkt);
    TFormStrg* strg = new TFormStrg(*plot, lektion, plot.get());
    Fenster() {
        strg->Meldung = [](const QString&) {};
        plot->setSteuerung(strg);
        plot->show();
        strg->show();
    }
    void Malen() {
        strg->TermGrid->viewport()->repaint();
        QApplication::processEvents();
    }
};

void LangeZeileOeffnenImFenster(benchmark::State& state) {
    LangeLektion l;
    Fenster f;
    for (auto _ : state) {
        f.strg->Dateioeffnen(l.pfad, QString());
        f.Malen();
    }
    state.counters["Zeichen"] = Laenge;
}
BENCHMARK(LangeZeileOeffnenImFenster)->Unit(benchmark::kMillisecond)->UseRealTime();

void LangeZeileLesenOhneFenster(benchmark::State& state) {
    LangeLektion l;
    TFkt fkt;
    TTerme dok;
    TSteuerungsModell modell(dok, fkt);
    modell.Start();
    TDokumentDatei datei(modell);
    for (auto _ : state) benchmark::DoNotOptimize(datei.Dateioeffnen(l.pfad, QString()));
}
BENCHMARK(LangeZeileLesenOhneFenster)->Unit(benchmark::kMillisecond)->UseRealTime();

void LangeZeileKlickInDieZeile(benchmark::State& state) {
    LangeLektion l;
    Fenster f;
    f.strg->Dateioeffnen(l.pfad, QString());
    TTermModell& terme = f.strg->Termliste();
    const QModelIndex zelle = terme.index(1, TTermModell::SpalteTerm);
    for (auto _ : state) {
        terme.termneu(2);
        benchmark::DoNotOptimize(zelle.data(Qt::ToolTipRole));
        f.Malen();
    }
}
BENCHMARK(LangeZeileKlickInDieZeile)->Unit(benchmark::kMillisecond)->UseRealTime();

void LangeZeileSitzungstext(benchmark::State& state) {
    LangeLektion l;
    Fenster f;
    f.strg->Dateioeffnen(l.pfad, QString());
    for (auto _ : state) benchmark::DoNotOptimize(f.strg->Sitzungstext());
}
BENCHMARK(LangeZeileSitzungstext)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
