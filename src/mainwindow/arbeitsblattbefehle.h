#pragma once
// "Als Arbeitsblatt speichern …" and "Arbeitsblatt drucken …" of the Datei menu: the open lesson
// as a worksheet, into a PDF file or through the print preview to the printer. The section on
// screen is taken as it is now (edits not yet saved included), every other one from the file.

#include <functional>

#include <QObject>
#include <QString>

#include "dokument/arbeitsblatt.h"

class QAction;
class QPrinter;
class TFormPlot;

// Prepares a printer for the worksheet: A4 portrait, the whole paper, 254 dots per inch.
void ArbeitsblattDrucker(QPrinter& drucker);

class TArbeitsblattBefehle : public QObject {
    Q_OBJECT
public:
    explicit TArbeitsblattBefehle(TFormPlot& fenster);

    QAction* Speichern = nullptr;  // "Als Arbeitsblatt speichern …"
    QAction* Drucken = nullptr;    // "Arbeitsblatt drucken …"

    // The check boxes "Wertetabellen" and "Nur aktueller Abschnitt"; both commands keep them.
    bool Wertetabellen = false;
    bool NurAktueller = false;

    // The worksheet of the window's lesson with the value table's and the print tab's settings.
    TArbeitsblattAuftrag Auftrag() const;
    void SpeichernExecute();
    void DruckenExecute();
    // Lays out and draws the worksheet on `drucker` (the preview and the print ask for it).
    bool AufDrucker(QPrinter& drucker);

    // The save dialog: a PDF name from the proposal, and the two check boxes; an empty answer
    // cancels. Tests replace it, and the preview.
    std::function<QString(const QString& vorschlag, bool& tabellen, bool& nurAktueller)> Dateiwahl;
    std::function<void(QPrinter&)> Vorschau;

private:
    // Messages of the last build, shown once it is done.
    void MeldungenZeigen(const QStringList& meldungen);

    TFormPlot& fenster_;
    QStringList meldungen_;
};
