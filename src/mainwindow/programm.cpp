#include "mainwindow/programm.h"

#include <QApplication>
#include <QCheckBox>
#include <QSettings>
#include <QStringList>

#include "dokument/lektion.h"
#include "engine/fkt.h"
#include "mainwindow/formplot.h"
#include "mainwindow/unterbrechung.h"
#include "mainwindow/wiederherstellung.h"
#include "panel/formstrg.h"
#include "view/terme.h"
#include "widgets/desktop.h"
#include "widgets/dialogplatz.h"

int Programmstart(const TFensterAuftrag& auftrag) {
    // The window takes no options of Qt's own; the command line has been read already.
    static int anzahl = 1;
    static char programm[] = "tafelgrafix";
    static char* namen[] = {programm, nullptr};
    QApplication app(anzahl, namen);
    // Where the user's own settings are kept.
    QApplication::setOrganizationName(QStringLiteral("Tafelgrafix"));
    QApplication::setApplicationName(QStringLiteral("Tafelgrafix"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tafelgrafix"));
    DesktopEinrichten(app);
    DialogeEinpassen();

    const bool maximiert = auftrag.maximiert;

    Fkt().Unterbrechung = EscapeHaken();

    // The lesson outlives both windows.
    TLektion lektion(Terme(), Fkt());
    TFormPlot plot(Terme(), Fkt());
    TFormStrg steuerung(plot, lektion, &plot);
    plot.setSteuerung(&steuerung);

    // The window comes back as the user left it, the panel docked or floating; the first time it
    // fits the screen with the panel docked at the right.
    QSettings einstellungen;
    steuerung.CheckTafelmodus->setChecked(einstellungen.value(QStringLiteral("Anzeige/Tafelmodus")).toBool());
    steuerung.TafelmodusGeaendert = [&einstellungen](bool an) {
        einstellungen.setValue(QStringLiteral("Anzeige/Tafelmodus"), an);
    };
    plot.FensterEinrichten(einstellungen.value(QStringLiteral("Fenster/Hauptfenster")).toByteArray(),
                           einstellungen.value(QStringLiteral("Fenster/Zustand")).toByteArray(), maximiert);
    // The document named on the command line, else "default.tgx" of the working folder.
    steuerung.Startdokument(auftrag.dateien);
    plot.Zeichnen(true);
    // The work of this run is kept for the next start; that of the last run is offered.
    TWiederherstellung sitzung(plot, steuerung, TWiederherstellung::Datenordner());
    sitzung.Starten();

    const int code = QApplication::exec();
    einstellungen.setValue(QStringLiteral("Fenster/Hauptfenster"), plot.saveGeometry());
    einstellungen.setValue(QStringLiteral("Fenster/Zustand"), plot.saveState());
    // The place of the separate panel window of older versions has no use any more.
    einstellungen.remove(QStringLiteral("Fenster/Steuerung"));
    Fkt().Unterbrechung = nullptr;
    return code;
}
