/*
 * Lets the algebra console steer the cross of the main window's graph. Position, shifting and
 * start point are read and written directly on plot_.GB, which must be set before any call. Trace
 * and tangent modes are switched through the main window only while the document shows them off,
 * so a mode that is already on stays on.
 */
#include "panel/konsolenkreuz.h"

#include <QWidget>

#include "panel/plotfenster.h"
#include "view/terme.h"
#include "widgets/graphikbox.h"

Extended TFensterKreuz::KreuzX() const {
    return plot_.GB->KreuzX;
}

Extended TFensterKreuz::KreuzY() const {
    return plot_.GB->KreuzY;
}

void TFensterKreuz::SetzeKreuz(Extended x, Extended y) {
    plot_.GB->KreuzX = x;
    plot_.GB->KreuzY = y;
}

void TFensterKreuz::Zeichnen() {
    plot_.Fenster()->raise();
    // a shifted view needs the picture rebuilt; in trace mode the redraw puts the cross on the curve
    plot_.Zeichnen(plot_.GB->Bneu);
}

bool TFensterKreuz::NichtImBild() const {
    return plot_.GB->nichtimBild();
}

void TFensterKreuz::Verschiebe(Extended x, Extended y) {
    plot_.GB->Verschiebe(x, y);
}

void TFensterKreuz::Setzestart() {
    plot_.GB->Setzestart();
}

void TFensterKreuz::SpurEin() {
    if (!plot_.Dok.ModeSpur) plot_.ModeExecute(TPlotFenster::TModus::Spur);
}

void TFensterKreuz::TangenteEin() {
    if (!plot_.Dok.tangente.mypen.zeichnen) plot_.ModeExecute(TPlotFenster::TModus::Tangente);
}
