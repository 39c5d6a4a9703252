#include "mainwindow/programm.h"

#include <cstring>

#include <QApplication>

#include "engine/fkt.h"
#include "mainwindow/formplot.h"
#include "mainwindow/unterbrechung.h"
#include "panel/formstrg.h"
#include "view/terme.h"

int Programmstart(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tafelgrafix"));
    // Where the user's own settings are kept.
    if (QApplication::organizationName().isEmpty()) QApplication::setOrganizationName(QStringLiteral("Tafelgrafix"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tafelgrafix"));

    bool maximiert = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-m") == 0) maximiert = true;
    // (A document named on the command line is read by the control panel once documents exist.)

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
    plot.Zeichnen(true);

    const int code = QApplication::exec();
    Fkt().Unterbrechung = nullptr;
    return code;
}
