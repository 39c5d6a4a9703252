#include "mainwindow/programm.h"

#include <cstring>

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include "engine/fkt.h"
#include "mainwindow/formplot.h"
#include "mainwindow/unterbrechung.h"
#include "panel/formstrg.h"
#include "view/terme.h"

int Programmstart(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tafelgrafix"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tafelgrafix"));
    QApplication::setOrganizationName(QStringLiteral("Tafelgrafix"));
    // Qt's own texts in German too: the standard buttons read "Ja", "Nein", "Abbrechen".
    QTranslator qtDeutsch;
    if (qtDeutsch.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtDeutsch);

    bool maximiert = false;
    QStringList argumente;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-m") == 0) maximiert = true;
        argumente << QString::fromLocal8Bit(argv[i]);
    }

    Fkt().Unterbrechung = EscapeHaken();

    TFormPlot plot(Terme(), Fkt());
    TFormStrg steuerung(plot, Terme(), Fkt(), &plot);
    plot.setSteuerung(&steuerung);

    if (maximiert)
        plot.showMaximized();
    else
        plot.show();
    plot.SteuerungAnordnen();
    steuerung.show();
    plot.AcTerme->setChecked(true);
    // The document named on the command line, else "default.tgx" of the working folder.
    steuerung.Startdokument(argumente);
    plot.Zeichnen(true);

    const int code = QApplication::exec();
    Fkt().Unterbrechung = nullptr;
    return code;
}
