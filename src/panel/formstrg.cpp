#include "panel/formstrg.h"

#include <QCloseEvent>
#include <QKeyEvent>

TFormStrg::TFormStrg(TFormPlot& plot, TTerme& dokument, TFkt& fkt, QWidget* parent)
    : QWidget(parent), plot_(plot), dok_(dokument), fkt_(fkt) {
    setWindowTitle(QStringLiteral("Steuerung"));
}

TFormStrg::~TFormStrg() = default;

void TFormStrg::Bereicheinf() {}
void TFormStrg::ZeigeSeite(const QString&) {}
int TFormStrg::termneu2(const QString&, int) {
    return 0;
}
void TFormStrg::AlleZeilenNeu() {}
void TFormStrg::Termmarken() {}
void TFormStrg::Parametermarken() {}
void TFormStrg::ParameterWertZeigen(int) {}
void TFormStrg::scrolleinstellen() {}
void TFormStrg::Tup() {}
void TFormStrg::TDown() {}
int TFormStrg::TimerIntervall() const {
    return 1000;
}
int TFormStrg::TimerRichtung() const {
    return 0;
}
void TFormStrg::setTimerRichtung(int) {}
void TFormStrg::btParameterClick() {}
void TFormStrg::ButtonloeschenClick() {}
void TFormStrg::ZeichneNeuClick() {}
void TFormStrg::closeEvent(QCloseEvent* event) {
    emit geschlossen();
    QWidget::closeEvent(event);
}
void TFormStrg::keyPressEvent(QKeyEvent* event) {
    QWidget::keyPressEvent(event);
}
bool TFormStrg::eventFilter(QObject* o, QEvent* e) {
    return QWidget::eventFilter(o, e);
}
void TFormStrg::SeitenBauen() {}
void TFormStrg::TabEnter(int) {}
void TFormStrg::RExWertChange() {}
void TFormStrg::RealEdittimerChange() {}
void TFormStrg::ScrollTChange(int) {}
void TFormStrg::AlgebraAusfuehren() {}
void TFormStrg::HoeheAnpassen() {}
