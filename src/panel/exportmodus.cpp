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
#include "panel/termmodell.h"
#include "view/graphikbox.h"
#include "view/terme.h"

namespace {

constexpr const char* Aufruf =
    "Aufruf: tafelgrafix --export BILD [--size BREITExHOEHE] [--bereich XMIN XMAX YMIN YMAX] [TERMZEILE "
    "...]\n";

int Falsch(const std::string& meldung) {
    std::fprintf(stderr, "tafelgrafix --export: %s\n%s", meldung.c_str(), Aufruf);
    return 2;
}

bool GroesseLesen(const std::string& text, int& b, int& h) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int32_t bw = 0, hw = 0;
    if (!TextZuInt(text.substr(0, x), bw) || !TextZuInt(text.substr(x + 1), hw)) return false;
    // The mapping keeps pixel coordinates within +-9000; a larger picture could not be drawn.
    if (bw < 1 || hw < 1 || bw > 9000 || hw > 9000) return false;
    b = bw;
    h = hw;
    return true;
}

bool ZahlLesen(const std::string& text, Extended& wert) {
    return TextZuZahl(NormiereZahltext(text), wert) && std::isfinite(wert);
}

}  // namespace

int ExportModus(int argc, char** argv) {
    if (argc < 3) return Falsch("der Name der Bilddatei fehlt");
    const std::string datei = argv[2];
    if (datei.empty() || datei.rfind("--", 0) == 0) return Falsch("der Name der Bilddatei fehlt");

    int breite = 800, hoehe = 600;
    bool mitBereich = false;
    Extended bereich[4] = {0, 0, 0, 0};
    std::vector<std::string> zeilen;
    bool nurTerme = false;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!nurTerme && arg == "--") {
            nurTerme = true;
        } else if (!nurTerme && arg == "--size") {
            if (i + 1 >= argc) return Falsch("--size braucht BREITExHOEHE");
            if (!GroesseLesen(argv[++i], breite, hoehe))
                return Falsch(std::string("ungültige Größe: ") + argv[i] + " (erlaubt: 1x1 bis 9000x9000)");
        } else if (!nurTerme && arg == "--bereich") {
            if (i + 4 >= argc) return Falsch("--bereich braucht XMIN XMAX YMIN YMAX");
            for (int k = 0; k < 4; ++k)
                if (!ZahlLesen(argv[++i], bereich[k]))
                    return Falsch(std::string("ungültige Zahl im Bereich: ") + argv[i]);
            if (!(bereich[1] > bereich[0]) || !(bereich[3] > bereich[2]))
                return Falsch("im Bereich muss XMAX > XMIN und YMAX > YMIN sein");
            mitBereich = true;
        } else if (!nurTerme && arg.rfind("--", 0) == 0) {
            return Falsch("unbekannte Option: " + arg);
        } else {
            zeilen.push_back(arg);
        }
    }

    const QString endung = QFileInfo(QString::fromLocal8Bit(datei.c_str())).suffix().toLower();
    QByteArray format;
    if (endung == QLatin1String("png"))
        format = "PNG";
    else if (endung == QLatin1String("bmp"))
        format = "BMP";
    else if (endung == QLatin1String("jpg") || endung == QLatin1String("jpeg"))
        format = "JPEG";
    else
        return Falsch("unbekannte Endung der Bilddatei (png, bmp, jpg oder jpeg): " + datei);

    // No display is needed: without a chosen platform the picture is built off-screen.
    std::unique_ptr<QApplication> app;
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int appArgc = 1;
        static char appName[] = "tafelgrafix";
        static char* appArgv[] = {appName, nullptr};
        app = std::make_unique<QApplication>(appArgc, appArgv);
    }

    TTerme& dok = Terme();
    TFkt& fkt = Fkt();
    TTermModell modell(dok, fkt);
    TGraphikBox box(dok, fkt);
    box.pixelsperinch = 96;
    box.resize(breite, hoehe);
    if (mitBereich) {
        // Given ranges are shown as given, not re-centred to true scale.
        dok.Modenormieren = false;
        dok.A.xMin = bereich[0];
        dok.A.xMax = bereich[1];
        dok.A.yMin = bereich[2];
        dok.A.yMax = bereich[3];
    }

    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const int zeile = static_cast<int>(i) + 1;
        modell.termneu2(QString::fromLocal8Bit(zeilen[i].c_str()), zeile);
        if (modell.Fehlerhaft(zeile))
            std::fprintf(stderr, "Zeile %d (%s): %s\n", zeile, zeilen[i].c_str(),
                         modell.Test(zeile).toLocal8Bit().constData());
    }

    box.Bneu = true;
    box.Bildaufbauen();
    QImageWriter schreiber(QString::fromLocal8Bit(datei.c_str()), format);
    if (format == "JPEG") schreiber.setQuality(90);
    if (!schreiber.write(box.Schaubild.convertToFormat(QImage::Format_RGB888))) {
        std::fprintf(stderr, "tafelgrafix --export: %s kann nicht geschrieben werden: %s\n", datei.c_str(),
                     schreiber.errorString().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
