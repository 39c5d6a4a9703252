#include "dokument/exportmodus.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QFileInfo>
#include <QGuiApplication>

#include "arith/texte.h"
#include "dokument/bilddatei.h"
#include "dokument/lektion.h"
#include "dokument/steuerungsmodell.h"
#include "dokument/termmodell.h"
#include "engine/fkt.h"
#include "view/ausgabe.h"
#include "view/terme.h"
#include "view/zeichner.h"

namespace {

constexpr const char* Aufruf =
    "Aufruf: tafelgrafix --export AUSGABE [--size BREITExHOEHE] [--bereich XMIN XMAX YMIN YMAX]\n"
    "                    [--datei DOK [--abschnitt NAME]] [TERMZEILE ...]\n"
    "        AUSGABE: Bild (.png, .bmp, .jpg, .jpeg, .pdf, .svg) oder Tafelgrafix-Datei (.tgx, mit "
    "--abschnitt)\n";

}  // namespace

bool ExportAuftragPruefen(TExportAuftrag& auftrag, std::string& fehler) {
    auto falsch = [&](const std::string& meldung) {
        fehler = meldung;
        return false;
    };
    const QString endung = QFileInfo(QString::fromLocal8Bit(auftrag.datei.c_str())).suffix().toLower();
    auftrag.format = endung == QLatin1String("tgx")
                         ? QByteArray("TGX")
                         : BildformatZuEndung(QString::fromLocal8Bit(auftrag.datei.c_str()));
    if (auftrag.format.isEmpty())
        return falsch("unbekannte Endung der Ausgabedatei (png, bmp, jpg, jpeg, pdf, svg oder tgx): " +
                      auftrag.datei);
    if (auftrag.format == "TGX" && !auftrag.dokument.abschnittGesetzt)
        return falsch("eine .tgx-Ausgabe braucht --abschnitt NAME");
    if (auftrag.format == "TGX" && (auftrag.dokument.abschnitt.empty() ||
                                    auftrag.dokument.abschnitt.find_first_of("\r\n") != std::string::npos))
        return falsch("ungültiger Abschnittsname");
    return true;
}

int Exportieren(const TExportAuftrag& auftrag, TTerme& dok, TFkt& fkt, std::FILE* fehlerausgabe) {
    // A lesson file is text: it needs no window, and a picture beside the lesson is kept by name.
    const bool bild = auftrag.format != "TGX";
    TLektion lektion(dok, fkt, bild);
    TTermModell& modell = lektion.Modell.Terme;
    // The graph of a picture starts in its standard view before the document is read.
    std::optional<TZeichner> graph;
    if (bild) graph.emplace(dok, fkt);
    // The document first; a file that cannot be read is reported, the rest is still written.
    const int gelesen = DokumentFuerModus(auftrag.dokument, lektion.Datei, fehlerausgabe);
    int erste = 1;
    for (int r = 1; r < modell.RowCount(); ++r)
        if (!modell.Text(r).isEmpty()) erste = r + 1;
    if (auftrag.mitBereich) {
        // Given ranges are shown as given, not re-centred to true scale.
        dok.Modenormieren = false;
        dok.A.xMin = auftrag.bereich[0];
        dok.A.xMax = auftrag.bereich[1];
        dok.A.yMin = auftrag.bereich[2];
        dok.A.yMax = auftrag.bereich[3];
    }

    for (std::size_t i = 0; i < auftrag.zeilen.size(); ++i) {
        const int zeile = static_cast<int>(i) + erste;
        modell.termneu2(QString::fromLocal8Bit(auftrag.zeilen[i].c_str()), zeile);
        if (modell.Fehlerhaft(zeile) && fehlerausgabe)
            std::fprintf(fehlerausgabe, "Zeile %d (%s): %s\n", zeile, auftrag.zeilen[i].c_str(),
                         modell.Test(zeile).toLocal8Bit().constData());
    }

    if (!bild) {
        const std::string kopf = "[" + auftrag.dokument.abschnitt + "]";
        if (!lektion.Datei.dateispeichern(QString::fromLocal8Bit(auftrag.datei.c_str()),
                                          QString::fromLocal8Bit(kopf.c_str()))) {
            if (fehlerausgabe)
                for (const QString& m : lektion.Datei.Meldungen)
                    std::fprintf(fehlerausgabe, "%s\n", m.toLocal8Bit().constData());
            return 1;
        }
        return gelesen;
    }

    // The picture as a graph of that size on a screen of 96 pixels per inch would show it.
    TZeichner& box = *graph;
    box.pixelsperinch = 96;
    box.Ansicht = QSize(auftrag.breite, auftrag.hoehe);
    if (auftrag.format == "PDF" || auftrag.format == "SVG") {
        // Drawn anew at the screen's 96 pixels per inch, so true scale stays true on paper.
        QString fehler;
        if (BilddateiSchreiben(box, QString::fromLocal8Bit(auftrag.datei.c_str()), auftrag.format,
                               auftrag.breite, auftrag.hoehe, box.pixelsperinch, fehler))
            return gelesen;
        if (fehlerausgabe) std::fprintf(fehlerausgabe, "%s\n", fehler.toLocal8Bit().constData());
        return 1;
    }

    box.Bildaufbauen(TBildziel{auftrag.breite, auftrag.hoehe, TMedium::Datei, false});
    // What the window would show in a message box after the build.
    if (fehlerausgabe)
        for (const QString& meldung : box.Bildmeldungen)
            std::fprintf(fehlerausgabe, "%s\n", meldung.toLocal8Bit().constData());
    QString fehler;
    if (!BilddateiSchreiben(box, QString::fromLocal8Bit(auftrag.datei.c_str()), auftrag.format, 0, 0, 0,
                            fehler)) {
        if (fehlerausgabe) std::fprintf(fehlerausgabe, "%s\n", fehler.toLocal8Bit().constData());
        return 1;
    }
    return gelesen;
}

const char* ExportAufruf() {
    return Aufruf;
}

std::unique_ptr<QGuiApplication> KopfloseAnwendung() {
    if (QCoreApplication::instance()) return nullptr;
    // No display is needed: without a chosen platform the pictures are built off-screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int appArgc = 1;
    static char appName[] = "tafelgrafix";
    static char* appArgv[] = {appName, nullptr};
    return std::make_unique<QGuiApplication>(appArgc, appArgv);
}

int ExportModus(const TExportAuftrag& auftrag) {
    const std::unique_ptr<QGuiApplication> app = KopfloseAnwendung();
    return Exportieren(auftrag, Terme(), Fkt(), stderr);
}
