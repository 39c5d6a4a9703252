#include "mainwindow/formplot.h"

#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include "view/graphikbox.h"
#include "view/terme.h"

TFormPlot::TFormPlot(TTerme& dokument, TFkt& fkt, QWidget* parent)
    : QMainWindow(parent), Dok(dokument), Fk(fkt) {
    GB = new TGraphikBox(Dok, Fk, this);
    setCentralWidget(GB);
    Timer = new QTimer(this);
    for (auto*& p : panels_) {
        p = new QLabel(this);
        statusBar()->addWidget(p);
    }
}

TFormPlot::~TFormPlot() = default;

void TFormPlot::Zeichnen(bool neu) {
    if (neu) GB->Bneu = true;
    GB->Zeichne();
}

void TFormPlot::setSteuerung(TFormStrg* strg) {
    strg_ = strg;
}

void TFormPlot::SetzeStatus(int panel, const QString& text) {
    if (panel >= 0 && panel < 4) panels_[panel]->setText(text);
}

QString TFormPlot::Status(int panel) const {
    return panel >= 0 && panel < 4 ? panels_[panel]->text() : QString();
}
