// Lesson files: loading one section out of a 2 MB file of 200 sections, and saving a section into
// it (the whole file is read, the section replaced and the file written anew).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "dokument/dokumentdatei.h"
#include "dokument/steuerungsmodell.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {

struct Lektion {
    TFkt fkt;
    TTerme dok;
    TSteuerungsModell modell{dok, fkt};
    TDokumentDatei datei{modell};
    Lektion() { modell.Start(); }
};

// A section of about 10 KB: 30 terms, 260 points and a task text of 40 lines.
QByteArray Abschnitt(int nr) {
    QByteArray a =
        "[Aufgabe " + QByteArray::number(nr) + "]\r\nVersion=5.1.2\r\nparameter=1\r\nt\t-10\t1\t10\t1\r\n";
    a += "Terme=30\r\n";
    for (int i = 0; i < 30; ++i)
        a += QByteArray::number(i) + "*x^2-" + QByteArray::number(nr) + "*x+1/3\t255\t011\r\n";
    a += "Punkte=260\r\n";
    for (int i = 0; i < 260; ++i)
        a += QByteArray::number(i) + ".25\t" + QByteArray::number(nr) + "\tP" + QByteArray::number(i) +
             "\t0\t041\r\n";
    a += "xMin=-7\r\nxMax=7\r\nyMin=-5\r\nyMax=5\r\nAufgabe=RTF\r\n{\\rtf1\\ansi\r\n";
    for (int i = 0; i < 40; ++i)
        a += "\\pard\\plain\\f0\\fs20 Teilaufgabe " + QByteArray::number(i) +
             ": Bestimme die Nullstellen und Extrempunkte.\\par\r\n";
    a += "}\r\n\r\n";
    return a;
}

struct Datei {
    QTemporaryDir ordner;
    QString pfad = ordner.filePath("gross.tgx");
    QByteArray inhalt;
    Datei() {
        for (int i = 0; i < 200; ++i) inhalt += Abschnitt(i);
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
    }
};

void AbschnittLaden(benchmark::State& state) {
    Datei d;
    Lektion l;
    for (auto _ : state) {
        l.datei.Dateioeffnen(d.pfad, QStringLiteral("Aufgabe 150"));
        benchmark::DoNotOptimize(l.dok.Punkte.data());
    }
    state.counters["Bytes"] = static_cast<double>(d.inhalt.size());
}
BENCHMARK(AbschnittLaden)->Unit(benchmark::kMillisecond);

void AbschnittSpeichern(benchmark::State& state) {
    Datei d;
    Lektion l;
    l.datei.Dateioeffnen(d.pfad, QStringLiteral("Aufgabe 150"));
    for (auto _ : state) l.datei.dateispeichern(d.pfad, QStringLiteral("[Aufgabe 150]"));
}
BENCHMARK(AbschnittSpeichern)->Unit(benchmark::kMillisecond);

}  // namespace
