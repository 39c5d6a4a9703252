// The point-set reader (".dots") on arbitrary bytes, then the picture drawn with that file: no
// crash, no hang, and every step it keeps can be drawn (finite coordinates, a dot size of 1 to
// 100, a text that exists).
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include "engine/fkt.h"
#include "view/punktdatei.h"
#include "view/terme.h"
#include "view/zeichner.h"

namespace {

TFkt* fkt = nullptr;
TTerme* dok = nullptr;
TZeichner* box = nullptr;
QString ordner;
unsigned long nummer = 0;

}  // namespace

// Fontconfig keeps what it matched for a font until the program ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_dots";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    fkt = new TFkt;
    dok = new TTerme;
    box = new TZeichner(*dok, *fkt);
    // Only the point set is of interest here: no grid, no axes, no labels to draw every time.
    dok->KSAchsen.width = 0;
    dok->KSGitter.width = 0;
    dok->KSSubgitter.width = 0;
    // The drawing reads the file by its name: a folder in memory when there is one.
    const QString shm = QStringLiteral("/dev/shm");
    ordner = QDir(QFileInfo(shm).isWritable() ? shm : QDir::tempPath())
                 .filePath(QStringLiteral("tg_fuzz_dots_%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(ordner);
    // The first picture fills the font caches, which live until the end: drawn here, so that
    // they are not taken for a leak of an input.
    const QString warm = ordner + QStringLiteral("/warm.dots");
    QFile f(warm);
    if (f.open(QIODevice::WriteOnly)) f.write("text=0\t0\tA\n1\t1\n");
    f.close();
    dok->dots = warm.toStdString();
    box->Bildaufbauen(TBildziel{160, 120});
    QFile::remove(warm);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge) {
    const QByteArray inhalt(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(laenge));
    const TPunktdatei p = PunktdateiAusInhalt(inhalt);
    using A = TPunktdateiSchritt::TArt;
    for (const TPunktdateiSchritt& s : p.schritte) {
        if ((s.art == A::Punkt || s.art == A::Text) && (!std::isfinite(s.x) || !std::isfinite(s.y)))
            __builtin_trap();
        if (s.art == A::Pixel && (s.wert < 1 || s.wert > 100)) __builtin_trap();
        if (s.art == A::Text && s.wert >= static_cast<uint32_t>(p.texte.size())) __builtin_trap();
        if (s.art == A::Verbinde && s.wert > 1) __builtin_trap();
    }

    // Drawn as a lesson draws it. The reader keeps a file by name, size and time: every input
    // gets a time of its own, so none is taken for the one before.
    const QString datei = ordner + QStringLiteral("/eingabe.dots");
    {
        QFile f(datei);
        if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size()) return 0;
        f.setFileTime(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(++nummer)),
                      QFileDevice::FileModificationTime);
    }
    dok->dots = datei.toStdString();
    box->Bildmeldungen.clear();
    box->Bildaufbauen(TBildziel{160, 120});
    return 0;
}
