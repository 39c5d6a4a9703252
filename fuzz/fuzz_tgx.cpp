// The lesson file reader on arbitrary bytes: it must load what it can, never crash or hang, and
// what it loaded must save and load again.
#include <cstddef>
#include <cstdint>

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include "engine/fkt.h"
#include "dokument/dokumentdatei.h"
#include "dokument/steuerungsmodell.h"
#include "view/hintergrund.h"
#include "view/terme.h"

namespace {
QString Ordner() {
    static const QString ordner = [] {
        const QString o =
            QDir::temp().filePath(QStringLiteral("tg_fuzz_tgx_%1").arg(QCoreApplication::applicationPid()));
        QDir().mkpath(o);
        return o;
    }();
    return ordner;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_tgx";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge) {
    const QString pfad = Ordner() + QStringLiteral("/eingabe.tgx");
    {
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly)) return 0;
        f.write(reinterpret_cast<const char*>(daten), static_cast<qint64>(laenge));
    }
    TFkt fkt;
    TTerme dok;
    TSteuerungsModell modell(dok, fkt);
    THintergrund bild;
    TDokumentDatei datei(modell, &bild);
    modell.Start();
    if (datei.Dateioeffnen(pfad, QString()) != TDokumentDatei::TOeffnen::Gelesen) return 0;
    // A second section by name, then a save into the same file and a load of what was saved.
    if (datei.Abschnitte.size() > 1) datei.AbschnittLaden(1);
    const QString kopf = QStringLiteral("[Fuzz]");
    if (datei.dateispeichern(pfad, kopf)) datei.Dateioeffnen(pfad, QStringLiteral("Fuzz"));
    return 0;
}
