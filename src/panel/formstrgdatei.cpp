// The control panel's document commands as the user gives them: opening a file (checked before
// anything is replaced), "Neu", and the open document as text for recovery and undo.
#include <QRect>
#include <QWidget>

#include "dokument/dokumentdatei.h"
#include "panel/aufgabeseite.h"
#include "panel/formstrg.h"
#include "panel/plotfenster.h"
#include "panel/realedit.h"

bool TFormStrg::Oeffnen(const QString& name, const QString& abschnitt, bool neu) {
    const TDokumentDatei::TEingelesen datei = Datei->Einlesen(name);
    if (datei.art == TDokumentDatei::TOeffnen::Fehler) return Anwenden(datei, abschnitt);
    // Only a file that will be read replaces the document, and that can be undone.
    emit vorErsetzen();
    if (neu) NeuesDokument();
    return Anwenden(datei, abschnitt);
}

bool TFormStrg::Anwenden(const TDokumentDatei::TEingelesen& datei, const QString& abschnitt) {
    if (datei.art == TDokumentDatei::TOeffnen::Fehler) {
        if (!Datei->Meldungen.isEmpty() && Meldung) Meldung(Datei->Meldungen.join(QLatin1Char('\n')));
        return false;
    }
    QuizBeenden();
    Datei->Meldungen.clear();
    if (Datei->Uebernehmen(datei, abschnitt) == TDokumentDatei::TOeffnen::Gelesen) DateiAnzeigen();
    if (!Datei->Meldungen.isEmpty() && Meldung) Meldung(Datei->Meldungen.join(QLatin1Char('\n')));
    plot_.Zeichnen(true);
    emit dokumentSauber();
    return true;
}

void TFormStrg::Neu() {
    emit vorErsetzen();
    NeuesDokument();
    emit dokumentSauber();
}

void TFormStrg::FensterwerteUebernehmen() {
    Aufgabe->Uebernehmen(*Datei);
    Datei->TimerText = RealEdittimer->text();
    Datei->TimerRichtung = TimerRichtung();
    const QRect r = plot_.Fenster()->geometry();
    Datei->Fenster = {r.top(), r.left(), r.height(), r.width()};
}

QString TFormStrg::Sitzungstext() {
    FensterwerteUebernehmen();
    return Datei->Sitzungstext();
}

bool TFormStrg::SitzungLaden(const QString& text) {
    QuizBeenden();
    if (Datei->SitzungLaden(text) != TDokumentDatei::TOeffnen::Gelesen) return false;
    DateiAnzeigen();
    plot_.Zeichnen(true);
    return true;
}
