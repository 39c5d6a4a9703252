/*
 * Writes the audio graph of a term list to a WAV file. HoergraphModus creates a fresh document and
 * engine and obtains the loader for the document options. HoergraphAusgeben fills the term rows
 * through that loader, applies --bereich, picks the first row that can be heard and passes its
 * sound to HoergraphSchreiben. HoergraphSchreiben encodes the sound and writes it atomically, with
 * the file-size signal ignored during the write. The exit code is 0 when written, 1 on a read or
 * write failure and 2 when no row can be heard.
 */
#include "dokument/hoergraphmodus.h"

#include <csignal>
#include <cstdio>
#include <ostream>

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include "dokument/atomdatei.h"
#include "dokument/termmodell.h"
#include "engine/fkt.h"
#include "ton/termklang.h"
#include "ton/wavdatei.h"
#include "view/terme.h"

namespace {

// A file that outgrows the size limit would end the program by a signal; here it is a failed
// write like any other.
struct OhneGroessensignal {
    // The previous handler is saved at construction and restored by the destructor, so the signal
    // is ignored only while the guard lives.
    void (*vorher)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ~OhneGroessensignal() { std::signal(SIGXFSZ, vorher); }
};

}  // namespace

std::string HoergraphAufruf() {
    return "Aufruf: tafelgrafix --audiograph AUSGABE.wav [--bereich XMIN XMAX YMIN YMAX] [--datei DOK "
           "[--abschnitt N]]\n"
           "                    [TERMZEILE ...]\n"
           "  Schreibt den Graph der ersten hörbaren Termzeile als Klang (wie \"Graph anhören\"):\n"
           "  3 s von links nach rechts, 200 Hz unten bis 1600 Hz oben; WAV, 16 Bit, 44,1 kHz, stereo.\n";
}

bool HoergraphAuftragPruefen(const THoergraphAuftrag& auftrag, std::string& fehler) {
    if (QFileInfo(QString::fromLocal8Bit(auftrag.datei.c_str())).suffix().toLower() != QLatin1String("wav")) {
        fehler = "die Ausgabedatei muss auf .wav enden: " + auftrag.datei;
        return false;
    }
    return true;
}

bool HoergraphSchreiben(const std::string& datei, const THoergraph& klang, std::string& fehler) {
    // The guard is held across the encoding and the atomic write, so an oversized file is reported
    // through `grund`.
    const OhneGroessensignal signal;
    const std::string daten = WavDaten(klang.stereo, 2);
    QString grund;
    if (AtomarSchreiben(QString::fromLocal8Bit(datei.c_str()),
                        QByteArray(daten.data(), static_cast<qsizetype>(daten.size())), grund))
        return true;
    fehler = grund.toStdString();
    return false;
}

int HoergraphAusgeben(const THoergraphAuftrag& auftrag, TTerme& dok, TFkt& fkt, std::ostream& err) {
    TTermModell terme(dok, fkt);
    // A false result from TermzeilenEinsetzen ends the mode with 1 before the range is set or any
    // file is written.
    if (!TermzeilenEinsetzen(terme, auftrag.laden, 1, auftrag.zeilen, err)) return 1;
    // The range is set after the rows are loaded, so it overrides whatever range the document
    // brought.
    if (auftrag.mitBereich) {
        dok.A.xMin = auftrag.bereich[0];
        dok.A.xMax = auftrag.bereich[1];
        dok.A.yMin = auftrag.bereich[2];
        dok.A.yMax = auftrag.bereich[3];
    }
    const int zeile = ErsteHoerbareZeile(dok);
    // Row 0 means no row can be heard; that gives 2, not the 1 used for file errors.
    if (zeile == 0) {
        err << "tafelgrafix --audiograph: keine Termzeile mit einer Funktion zum Anhören\n";
        return 2;
    }
    std::string fehler;
    if (!HoergraphSchreiben(auftrag.datei, HoergraphDerZeile(dok, fkt, zeile), fehler)) {
        err << "tafelgrafix --audiograph: " << fehler << "\n";
        return 1;
    }
    return 0;
}

int HoergraphModus(THoergraphAuftrag auftrag, std::ostream& err) {
    // A document of its own: nothing a mode run before in the same process left behind is heard.
    TTerme dok;
    TFkt fkt;
    // The task is taken by value, so the loader can be stored in this copy; its messages go to
    // stderr, while the mode's own messages go to `err`.
    auftrag.laden = TermlistenLader(auftrag.dokument, dok, fkt, stderr);
    return HoergraphAusgeben(auftrag, dok, fkt, err);
}
