// Hearing the graph: the audio graph of the current function and the spoken position of the
// cross-hair.
#include <QAction>

#include "mainwindow/formplot.h"
#include "mainwindow/graphzugang.h"
#include "ton/ansage.h"
#include "ton/sprecher.h"
#include "ton/termklang.h"
#include "ton/tonausgabe.h"
#include "view/terme.h"
#include "widgets/graphikbox.h"

// Adding the actions to the form makes Ctrl+G and Ctrl+L work while its window is active, without
// a menu entry.
void TFormPlot::HoerAktionenAnlegen() {
    Sprecher = new TSprecher(this);

    GraphAnhoeren = new QAction(QStringLiteral("Graph anhören"), this);
    GraphAnhoeren->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    GraphAnhoeren->setToolTip(
        QStringLiteral("Die Funktion von links nach rechts als Ton hören, hoch oben, tief unten (Strg+G)"));
    connect(GraphAnhoeren, &QAction::triggered, this, [this] { GraphAnhoerenExecute(); });
    addAction(GraphAnhoeren);

    PositionAnsagen = new QAction(QStringLiteral("Position ansagen"), this);
    PositionAnsagen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    PositionAnsagen->setToolTip(QStringLiteral("Die Lage des Fadenkreuzes vorlesen (Strg+L)"));
    connect(PositionAnsagen, &QAction::triggered, this, [this] { PositionAnsagenExecute(); });
    addAction(PositionAnsagen);
}

bool TFormPlot::GraphAnhoerenExecute() {
    // Takes the current function if it can be heard, otherwise the first row that can; 0 means no
    // row can, and nothing is played.
    const int zeile = ZeileHoerbar(Dok, Dok.aktuellfkt) ? Dok.aktuellfkt : ErsteHoerbareZeile(Dok);
    if (zeile == 0) {
        SetzeStatus(2, QStringLiteral("Keine Funktion zum Anhören"));
        return false;
    }
    // Only the stereo part of the row's audio graph goes to the output.
    Lautsprecher->Spiele(HoergraphDerZeile(Dok, Fk, zeile).stereo);
    return true;
}

QString TFormPlot::Positionstext() const {
    // Outside trace mode 0 is passed instead of a function number.
    const int funktion = Dok.ModeSpur ? Dok.aktuellfkt : 0;
    return QString::fromStdString(PositionsAnsage(GB->KreuzX, GB->KreuzY, funktion));
}

// Builds the accessible value, in trace mode e.g. position text + ": " + the text of status panel
// 2; GraphZugangMelden announces it only when it differs from the last one.
void TFormPlot::ZugangAktualisieren() {
    QString wert = Positionstext();
    // In trace mode the status bar shows the traced row's text.
    if (Dok.ModeSpur && !Status(2).isEmpty()) wert += QStringLiteral(": ") + Status(2);
    GraphZugangMelden(GB, wert);
}

void TFormPlot::PositionAnsagenExecute() {
    const QString text = Positionstext();
    // When speech fails (Sage returns false), the text is shown in status panel 2 instead.
    if (!Sprecher->Sage(text)) SetzeStatus(2, text);
}
