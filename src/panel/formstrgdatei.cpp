// The control panel's document commands as the user gives them: opening a file (checked before
// anything is replaced), "Neu", and the open document as text for recovery and undo.
#include <QRect>
#include <QWidget>

#include "dokument/dokumentdatei.h"
#include "dokument/lektion.h"
#include "panel/aufgabeseite.h"
#include "panel/formstrg.h"
#include "panel/plotfenster.h"
#include "panel/realedit.h"

bool TFormStrg::Oeffnen(const QString& name, const QString& abschnitt, bool neu) {
    const TDokumentDatei::TEingelesen datei = Datei->Einlesen(name);
    if (datei.art == TDokumentDatei::TOeffnen::Fehler) return Anwenden(datei, abschnitt);
    // Only a file that will be read replaces the document, and that can be undone.
    bool gelesen = false;
    lektion_.Schritt(
        neu ? QStringLiteral("Öffnen") : QStringLiteral("Abschnitt öffnen"),
        [&] {
            if (neu) NeuesDokument();
            gelesen = Anwenden(datei, abschnitt);
        },
        TLektion::TUmfang::Ganz);
    if (gelesen) lektion_.Gespeichert();
    return gelesen;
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
    return true;
}

void TFormStrg::Neu() {
    lektion_.Schritt(
        QStringLiteral("Neu"), [this] { NeuesDokument(); }, TLektion::TUmfang::Ganz);
    lektion_.Gespeichert();
}

void TFormStrg::FensterwerteUebernehmen() {
    const QRect r = plot_.Fenster()->geometry();
    Datei->Fenster = {r.top(), r.left(), r.height(), r.width()};
}

QString TFormStrg::Sitzungstext() {
    lektion_.Festhalten();
    return lektion_.Stand();
}

bool TFormStrg::SitzungLaden(const QString& text, const QString& schritt) {
    QuizBeenden();
    return lektion_.StandLaden(text, schritt);
}
