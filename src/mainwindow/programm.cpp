#include "mainwindow/programm.h"

#include <QApplication>

#include "engine/fkt.h"
#include "mainwindow/formplot.h"
#include "view/terme.h"

int Programmstart(int argc, char** argv) {
    QApplication app(argc, argv);
    TFormPlot plot(Terme(), Fkt());
    plot.show();
    return app.exec();
}
