/*
 * Reads and writes the field's text as numbers. Every read first normalises the text with
 * NormiereZahltext, then parses it and stores in fehler_ whether parsing failed, so Fehler()
 * reports on the latest Zahl, GanzZahl or istzahl.
 */
#include "panel/realedit.h"

#include <QLocale>

#include "arith/texte.h"

namespace {
std::string Normiert(const QString& text) {
    return NormiereZahltext(text.toStdString());
}

// Numbers are written and read with "." everywhere, whatever the system locale says.
void PunktAlsDezimaltrenner() {
    // The process-wide default locale is switched once, by whichever field is built first.
    static bool gesetzt = false;
    if (gesetzt) return;
    gesetzt = true;
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(c);
}
}  // namespace

TRealEdit::TRealEdit(QWidget* parent) : QLineEdit(parent) {
    PunktAlsDezimaltrenner();
    setText(QStringLiteral("0"));
}

Extended TRealEdit::Zahl() {
    Extended wert = 0;
    fehler_ = !TextZuZahl(Normiert(text()), wert);
    // On failure the result is 0, whatever the parser left in wert.
    return fehler_ ? 0 : wert;
}

void TRealEdit::setZahl(Extended wert) {
    setText(QString::fromStdString(ZahlZuText(wert)));
}

int32_t TRealEdit::GanzZahl() {
    int32_t wert = 0;
    fehler_ = !TextZuInt(Normiert(text()), wert);
    return fehler_ ? 0 : wert;
}

void TRealEdit::setGanzZahl(int32_t wert) {
    setText(QString::number(wert));
}

bool TRealEdit::istzahl() {
    Extended wert = 0;
    bool ok = TextZuZahl(Normiert(text()), wert);
    fehler_ = !ok;
    return ok;
}
