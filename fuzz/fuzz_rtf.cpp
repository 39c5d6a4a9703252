// The task text's RTF reader on arbitrary text, followed by the writer and a second reading.
#include <cstddef>
#include <cstdint>

#include <QGuiApplication>
#include <QTextDocument>

#include "dokument/rtf.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge) {
    const QString rtf =
        QString::fromLatin1(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(laenge));
    QTextDocument dok;
    RtfLesen(rtf, dok);
    const QStringList zeilen = RtfSchreiben(dok);
    // What the writer produced stands in a lesson file: no empty lines, no header lookalikes.
    for (const QString& z : zeilen)
        if (z.isEmpty() || z.startsWith(QLatin1Char('['))) __builtin_trap();
    QTextDocument wieder;
    RtfLesen(RtfZeilenVerbinden(zeilen), wieder);
    if (wieder.toPlainText() != dok.toPlainText()) __builtin_trap();
    return 0;
}
