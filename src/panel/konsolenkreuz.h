#pragma once
// The cross of the main window's graph as the algebra console moves it.

#include "algebra/dokumentbefehle.h"

class TPlotFenster;

class TFensterKreuz : public TKreuzSteuerung {
public:
    explicit TFensterKreuz(TPlotFenster& plot) : plot_(plot) {}
    Extended KreuzX() const override;
    Extended KreuzY() const override;
    void SetzeKreuz(Extended x, Extended y) override;
    void Zeichnen() override;
    bool NichtImBild() const override;
    void Verschiebe(Extended x, Extended y) override;
    void Setzestart() override;
    void SpurEin() override;
    void TangenteEin() override;

private:
    TPlotFenster& plot_;
};
