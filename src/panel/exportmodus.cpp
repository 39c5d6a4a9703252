/*
 * Parses the command line of the headless export and produces either a picture or a saved lesson
 * section from the same models the window uses. ExportArgumenteLesen fills a TExportAuftrag and
 * derives the output format from the file's extension. Exportieren builds a TSteuerungsModell, a
 * graph box and a TDokumentDatei over the given TTerme and TFkt, loads the optional document,
 * appends the command-line terms after its last filled row and writes the result. ExportModus
 * joins the two, creating a QApplication when none exists. Bad arguments exit with 2; otherwise
 * the exit code is 1 for a failed write or whatever DokumentFuerModus returned.
 */
#include "panel/exportmodus.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QFileInfo>
#include <QImageWriter>

#include "arith/texte.h"
#include "engine/fkt.h"
#include "panel/steuerungsmodell.h"
#include "panel/termmodell.h"
#include "view/ausgabe.h"
#include "view/graphikbox.h"
#include "view/terme.h"

namespace {

constexpr const char* Aufruf =
    "Aufruf: tafelgrafix --export AUSGABE [--size BREITExHOEHE] [--bereich XMIN XMAX YMIN YMAX]\n"
    "                    [--datei DOK [--abschnitt NAME]] [TERMZEILE ...]\n"
    "        AUSGABE: Bild (.png, .bmp, .jpg, .jpeg, .pdf, .svg) oder Tafelgrafix-Datei (.tgx, mit --abschnitt)\n";

// "640x480" and "640X480" both split at the x into 640 and 480, while "0x10" or "9001x10" fails
// the range check below.
bool GroesseLesen(const std::string& text, int& b, int& h) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    // The values are parsed into locals and range-checked before b and h are touched, so a failed
    // size leaves the outputs as they were.
    int32_t bw = 0, hw = 0;
    if (!TextZuInt(text.substr(0, x), bw) || !TextZuInt(text.substr(x + 1), hw)) return false;
    // The mapping keeps pixel coordinates within +-9000; a larger picture could not be drawn.
    if (bw < 1 || hw < 1 || bw > 9000 || hw > 9000) return false;
    b = bw;
    h = hw;
    return true;
}

bool ZahlLesen(const std::string& text, Extended& wert) {
    // The text is normalised before parsing, and infinite or NaN results are refused, so every
    // range bound is finite.
    return TextZuZahl(NormiereZahltext(text), wert) && std::isfinite(wert);
}

}  // namespace

bool ExportArgumenteLesen(int argc, char** argv, TExportAuftrag& auftrag, std::string& fehler) {
    auto falsch = [&](const std::string& meldung) {
        fehler = meldung;
        return false;
    };
    // argv[1] is "--export", so the output name must be argv[2] and must not look like an option;
    // for example, "--export --size 10x10" fails here.
    if (argc < 3) return falsch("der Name der Bilddatei fehlt");
    auftrag.datei = argv[2];
    if (auftrag.datei.empty() || auftrag.datei.rfind("--", 0) == 0)
        return falsch("der Name der Bilddatei fehlt");

    bool nurTerme = false;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        // After a lone "--", every further argument is a term line, even one starting with "--".
        if (!nurTerme && arg == "--") {
            nurTerme = true;
        } else if (!nurTerme && arg == "--size") {
            if (i + 1 >= argc) return falsch("--size braucht BREITExHOEHE");
            // argv[++i] consumes the value, so the message's argv[i] is that same value.
            if (!GroesseLesen(argv[++i], auftrag.breite, auftrag.hoehe))
                return falsch(std::string("ungültige Größe: ") + argv[i] + " (erlaubt: 1x1 bis 9000x9000)");
        } else if (!nurTerme && arg == "--bereich") {
            // The four values must all exist, so i + 4 must still be a valid index.
            if (i + 4 >= argc) return falsch("--bereich braucht XMIN XMAX YMIN YMAX");
            for (int k = 0; k < 4; ++k)
                if (!ZahlLesen(argv[++i], auftrag.bereich[k]))
                    return falsch(std::string("ungültige Zahl im Bereich: ") + argv[i]);
            // An empty or reversed range, such as XMIN 2 and XMAX 2, is refused.
            if (!(auftrag.bereich[1] > auftrag.bereich[0]) || !(auftrag.bereich[3] > auftrag.bereich[2]))
                return falsch("im Bereich muss XMAX > XMIN und YMAX > YMIN sein");
            auftrag.mitBereich = true;
        } else if (!nurTerme && (arg == "--datei" || arg == "--abschnitt")) {
            std::string meldung;
            // DokumentOptionLesen handles the option at index i; the ++i afterwards steps past one
            // more argument, the option's value.
            if (DokumentOptionLesen(argc, argv, i, auftrag.dokument, meldung) < 0) return falsch(meldung);
            ++i;
        } else if (!nurTerme && arg.rfind("--", 0) == 0) {
            return falsch("unbekannte Option: " + arg);
        } else {
            auftrag.zeilen.push_back(arg);
        }
    }

    // The extension is compared in lower case, so "BILD.TGX" also selects section output. Other
    // names go to BildformatZuEndung, whose empty answer means the format is unsupported.
    const QString endung = QFileInfo(QString::fromLocal8Bit(auftrag.datei.c_str())).suffix().toLower();
    auftrag.format = endung == QLatin1String("tgx")
                         ? QByteArray("TGX")
                         : BildformatZuEndung(QString::fromLocal8Bit(auftrag.datei.c_str()));
    if (auftrag.format.isEmpty())
        return falsch("unbekannte Endung der Ausgabedatei (png, bmp, jpg, jpeg, pdf, svg oder tgx): " + auftrag.datei);
    // A .tgx output needs a section name without line breaks, because the name becomes the
    // bracketed header line.
    if (auftrag.format == "TGX" && !auftrag.dokument.abschnittGesetzt)
        return falsch("eine .tgx-Ausgabe braucht --abschnitt NAME");
    if (auftrag.format == "TGX" && (auftrag.dokument.abschnitt.empty() ||
                                    auftrag.dokument.abschnitt.find_first_of("\r\n") != std::string::npos))
        return falsch("ungültiger Abschnittsname");
    return true;
}

int Exportieren(const TExportAuftrag& auftrag, TTerme& dok, TFkt& fkt, std::FILE* fehlerausgabe) {
    TSteuerungsModell steuerung(dok, fkt);
    TTermModell& modell = steuerung.Terme;
    TGraphikBox box(dok, fkt);
    TDokumentDatei dokument(steuerung, &box.Hintergrund);
    steuerung.Start();
    // The document first; a file that cannot be read is reported, the rest is still written.
    const int gelesen = DokumentFuerModus(auftrag.dokument, dokument, fehlerausgabe);
    // erste becomes one past the last row with text, or stays 1 when no row from 1 on has any.
    // With text in rows 1 and 3, erste is 4 and the first term line goes to row 4.
    int erste = 1;
    for (int r = 1; r < modell.RowCount(); ++r)
        if (!modell.Text(r).isEmpty()) erste = r + 1;
    // The graph window of that size on a screen of 96 pixels per inch.
    box.pixelsperinch = 96;
    // The box gets the requested pixel size before any build, so both the raster and the vector
    // output use it.
    box.resize(auftrag.breite, auftrag.hoehe);
    if (auftrag.mitBereich) {
        // Given ranges are shown as given, not re-centred to true scale.
        dok.Modenormieren = false;
        dok.A.xMin = auftrag.bereich[0];
        dok.A.xMax = auftrag.bereich[1];
        dok.A.yMin = auftrag.bereich[2];
        dok.A.yMax = auftrag.bereich[3];
    }

    for (std::size_t i = 0; i < auftrag.zeilen.size(); ++i) {
        // Term i goes to row erste + i. A row with an error is reported with its row number, text
        // and Test message, and the export goes on.
        const int zeile = static_cast<int>(i) + erste;
        modell.termneu2(QString::fromLocal8Bit(auftrag.zeilen[i].c_str()), zeile);
        if (modell.Fehlerhaft(zeile) && fehlerausgabe)
            std::fprintf(fehlerausgabe, "Zeile %d (%s): %s\n", zeile, auftrag.zeilen[i].c_str(),
                         modell.Test(zeile).toLocal8Bit().constData());
    }

    if (auftrag.format == "PDF" || auftrag.format == "SVG") {
        // Drawn anew at the screen's 96 pixels per inch, so true scale stays true on paper.
        QString fehler;
        if (VektorbildSchreiben(box, QString::fromLocal8Bit(auftrag.datei.c_str()), auftrag.format, auftrag.breite,
                                auftrag.hoehe, box.pixelsperinch, fehler))
            return gelesen;
        if (fehlerausgabe)
            std::fprintf(fehlerausgabe, "tafelgrafix --export: %s kann nicht geschrieben werden: %s\n",
                         auftrag.datei.c_str(), fehler.toLocal8Bit().constData());
        return 1;
    }
    if (auftrag.format == "TGX") {
        // The section header is the name in brackets; for example, --abschnitt Aufgabe1 gives
        // "[Aufgabe1]".
        const std::string kopf = "[" + auftrag.dokument.abschnitt + "]";
        if (!dokument.dateispeichern(QString::fromLocal8Bit(auftrag.datei.c_str()), QString::fromLocal8Bit(kopf.c_str()))) {
            if (fehlerausgabe)
                for (const QString& m : dokument.Meldungen)
                    std::fprintf(fehlerausgabe, "%s\n", m.toLocal8Bit().constData());
            // On failure, each message the document collected is printed on its own line.
            return 1;
        }
        return gelesen;
    }

    // Only raster formats reach this build; vector and .tgx outputs have already returned above.
    box.Bneu = true;
    box.Bildaufbauen();
    // What the window would show in a message box after the build.
    if (fehlerausgabe)
        for (const QString& meldung : box.Bildmeldungen)
            std::fprintf(fehlerausgabe, "%s\n", meldung.toLocal8Bit().constData());
    QImageWriter schreiber(QString::fromLocal8Bit(auftrag.datei.c_str()), auftrag.format);
    // JPEG is written at quality 90; other formats keep the writer's default.
    if (auftrag.format == "JPEG") schreiber.setQuality(90);
    // The picture is converted to 24-bit RGB, so no alpha channel is written.
    if (!schreiber.write(box.Schaubild.convertToFormat(QImage::Format_RGB888))) {
        if (fehlerausgabe)
            std::fprintf(fehlerausgabe, "tafelgrafix --export: %s kann nicht geschrieben werden: %s\n",
                         auftrag.datei.c_str(), schreiber.errorString().toLocal8Bit().constData());
        return 1;
    }
    // A written picture still returns what DokumentFuerModus returned, so a document that could
    // not be read gives a non-zero exit even though the picture exists.
    return gelesen;
}

const char* ExportAufruf() {
    return Aufruf;
}

int ExportModus(int argc, char** argv) {
    TExportAuftrag auftrag;
    std::string fehler;
    if (!ExportArgumenteLesen(argc, argv, auftrag, fehler)) {
        std::fprintf(stderr, "tafelgrafix --export: %s\n%s", fehler.c_str(), Aufruf);
        // Bad arguments print the reason followed by the usage text and exit with 2.
        return 2;
    }
    // No display is needed: without a chosen platform the picture is built off-screen.
    std::unique_ptr<QApplication> app;
    if (!QCoreApplication::instance()) {
        // A QT_QPA_PLATFORM already set in the environment is kept; only an unset or empty one is
        // replaced by offscreen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps references to argc and argv for its whole lifetime, so they are
        // static instead of locals.
        static int appArgc = 1;
        static char appName[] = "tafelgrafix";
        static char* appArgv[] = {appName, nullptr};
        // An existing application instance is reused and app stays null; one created here is
        // destroyed when ExportModus returns, after the export.
        app = std::make_unique<QApplication>(appArgc, appArgv);
    }
    return Exportieren(auftrag, Terme(), Fkt(), stderr);
}
