#include "mainwindow/programm.h"

#include <QApplication>
#include <QCheckBox>
#include <QSettings>
#include <QStringList>

#include "engine/fkt.h"
#include "mainwindow/formplot.h"
#include "mainwindow/unterbrechung.h"
#include "mainwindow/wiederherstellung.h"
#include "panel/formstrg.h"
#include "view/terme.h"
#include "widgets/desktop.h"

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

    const bool maximiert = auftrag.maximiert;

    Fkt().Unterbrechung = EscapeHaken();

    TFormPlot plot(Terme(), Fkt());
    TFormStrg steuerung(plot, Terme(), Fkt(), &plot);
    plot.setSteuerung(&steuerung);

    // The windows come back where the user left them; the first time they are laid out side by side.
    QSettings einstellungen;
    const QByteArray hauptPlatz = einstellungen.value(QStringLiteral("Fenster/Hauptfenster")).toByteArray();
    const QByteArray strgPlatz = einstellungen.value(QStringLiteral("Fenster/Steuerung")).toByteArray();
    steuerung.CheckTafelmodus->setChecked(einstellungen.value(QStringLiteral("Anzeige/Tafelmodus")).toBool());
    steuerung.TafelmodusGeaendert = [&einstellungen](bool an) {
        einstellungen.setValue(QStringLiteral("Anzeige/Tafelmodus"), an);
    };
    plot.show();
    if (maximiert) {
        plot.NebenSteuerungMaximieren();
        plot.SteuerungAnordnen();
    } else if (!hauptPlatz.isEmpty() && !strgPlatz.isEmpty()) {
        plot.restoreGeometry(hauptPlatz);
        steuerung.restoreGeometry(strgPlatz);
    } else {
        plot.SteuerungAnordnen();
    }
    steuerung.show();
    plot.AcTerme->setChecked(true);
    // The document named on the command line, else "default.tgx" of the working folder.
    steuerung.Startdokument(auftrag.dateien);
    plot.Zeichnen(true);
    // The work of this run is kept for the next start; that of the last run is offered.
    TWiederherstellung sitzung(plot, steuerung, TWiederherstellung::Datenordner());
    sitzung.Starten();

    const int code = QApplication::exec();
    einstellungen.setValue(QStringLiteral("Fenster/Hauptfenster"), plot.saveGeometry());
    einstellungen.setValue(QStringLiteral("Fenster/Steuerung"), steuerung.saveGeometry());
    Fkt().Unterbrechung = nullptr;
    return code;
}
