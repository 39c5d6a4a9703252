// The lesson file reader on arbitrary bytes: it must load what it can or refuse it, never crash or
// hang, and what it loaded must save and load again to the same section. Also the open document
// as recovery text and back.
//
// The engine is built once (its memo tables are large) and set back to its start state for every
// input; the document and the models are made anew for every input, which is cheap. Saving goes
// into memory: the file's new text is what the writer would hand to the disk.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include <QGuiApplication>
#include <QRegularExpression>

#include "dokument/atomdatei.h"
#include "dokument/dokumentdatei.h"
#include "dokument/steuerungsmodell.h"
#include "dokument/windows1252.h"
#include "engine/fkt.h"
#include "view/hintergrund.h"
#include "view/terme.h"

namespace {

struct Lektion {
    TTerme dok;
    TSteuerungsModell modell;
    THintergrund bild;
    TDokumentDatei datei;
    explicit Lektion(TFkt& fkt) : modell(dok, fkt), datei(modell, &bild) {
        modell.Start();
        datei.PunkteNeuLesen = [this] { modell.Punkte.AllePunkteNeu(); };
    }
};

// The hidden functions are found by name, so their order carries no meaning (a row that deletes
// a function and a later one that defines it again move it to the end): compared as a set.
// The writer puts the block right after the parameter rows.
QStringList FunktionenSortiert(QStringList z) {
    const qsizetype p = z.indexOf(QRegularExpression(QStringLiteral("^parameter=\\d+$")));
    if (p < 0) return z;
    const qsizetype g = p + 1 + z[p].mid(10).toLongLong();
    if (g >= z.size() || !z[g].startsWith(QLatin1String("Geheim="))) return z;
    const qsizetype n = std::min<qsizetype>(z[g].mid(7).toLongLong(), z.size() - g - 1);
    std::sort(z.begin() + g + 1, z.begin() + g + 1 + n);
    return z;
}

// With TG_FUZZ_ZEIGEN set, a failed comparison prints the two sides first (for triage).
void Vergleichen(const QStringList& roh_a, const QStringList& roh_b) {
    const QStringList a = FunktionenSortiert(roh_a), b = FunktionenSortiert(roh_b);
    if (a == b) return;
    if (qEnvironmentVariableIsSet("TG_FUZZ_ZEIGEN"))
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
            if (a.value(i) != b.value(i))
                fprintf(stderr, "Zeile %lld:\n  %s\n  %s\n", static_cast<long long>(i),
                        a.value(i).left(300).toUtf8().toPercentEncoding(" =;()^*+-/[]").constData(),
                        b.value(i).left(300).toUtf8().toPercentEncoding(" =;()^*+-/[]").constData());
    __builtin_trap();
}

TFkt* fkt = nullptr;
const TFkt* startzustand = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_tgx";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    AtomarSynchronisieren(false);
    fkt = new TFkt;
    startzustand = new TFkt(*fkt);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge) {
    *fkt = *startzustand;
    Lektion l(*fkt);
    const QByteArray bytes(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(laenge));
    const TDokumentDatei::TEingelesen e =
        l.datei.Pruefen(QStringLiteral("eingabe.tgx"), DateitextDekodieren(bytes));
    if (l.datei.Uebernehmen(e, QString()) != TDokumentDatei::TOeffnen::Gelesen) {
        // Refused: nothing was changed, and saving into it is refused as well, unless the file
        // holds no text at all (empty, or a byte-order mark alone): then nothing can be lost.
        if (!l.datei.Dateiname.isEmpty() || l.datei.Meldungen.isEmpty()) __builtin_trap();
        const QString text = e.text.isEmpty() ? DateitextDekodieren(bytes) : e.text;
        QString neu;
        if (l.datei.AbschnittEinfuegen(text, "[F]", neu) && !text.isEmpty()) __builtin_trap();
        return 0;
    }

    // Saved as section [Fuzz] into the file's own text, then read back: the same section.
    QString text;
    if (!l.datei.AbschnittEinfuegen(e.text, QStringLiteral("[Fuzz]"), text)) __builtin_trap();
    const QStringList gespeichert = l.datei.Abschnittszeilen(QStringLiteral("[Fuzz]"));
    const QString sitzung = l.datei.Sitzungstext();

    // Read back by the same panel, as a teacher opens the saved lesson: reading a section must
    // leave nothing of the document before it, so the same rows come out.
    *fkt = *startzustand;
    Lektion& w = l;
    const auto wieder =
        w.datei.Pruefen(QStringLiteral("ausgabe.tgx"), DateitextDekodieren(DateitextKodieren(text)));
    if (w.datei.Uebernehmen(wieder, QStringLiteral("Fuzz")) != TDokumentDatei::TOeffnen::Gelesen)
        __builtin_trap();
    Vergleichen(w.datei.Abschnittszeilen(QStringLiteral("[Fuzz]")), gespeichert);

    // The recovery text gives the same document, also read over one that is open (a section
    // read is a complete snapshot).
    if (w.datei.SitzungLaden(sitzung) != TDokumentDatei::TOeffnen::Gelesen) __builtin_trap();
    Vergleichen(w.datei.Abschnittszeilen(QStringLiteral("[Fuzz]")), gespeichert);
    return 0;
}
