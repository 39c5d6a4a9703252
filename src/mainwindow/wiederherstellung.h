#pragma once
// Nothing of a lesson is lost: the open document goes to a recovery file at most every 2 s after a
// change and at quit, and the next start offers it back ("Letzte Sitzung wiederherstellen" in the
// Datei menu, a note in the status bar, no question). "Rückgängig" (Ctrl+Z, in Bearbeiten) undoes
// the last command that replaced or emptied the document ("Alle löschen", "Neu", opening a file,
// restoring the last session); pressed again it redoes it.
//
// The recovery file exists only while there are unsaved changes: a run that finds it and changes
// nothing leaves it for the next start; a run that wrote it removes it once the document is saved.

#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

class QAction;
class QTimer;
class TFormPlot;
class TFormStrg;

class TWiederherstellung : public QObject {
    Q_OBJECT
public:
    // `ordner` holds the recovery file: the user's data folder in the program, a test's own folder.
    TWiederherstellung(TFormPlot& plot, TFormStrg& strg, const QString& ordner, QObject* parent = nullptr);

    // The user's data folder (QStandardPaths::AppDataLocation).
    static QString Datenordner();
    // "wiederherstellung.tgx" in the folder.
    QString Pfad() const;

    // Once the start document is open: offers a session that the last run left unsaved, and takes
    // the document as it is now for its clean state.
    void Starten();
    // Writes the recovery file now when the document changed since the last write (the timer and
    // quitting call it); removes a file this run wrote once the document is clean again.
    void Sichern();

    QAction* Rueckgaengig = nullptr;    // "Rückgängig", Ctrl+Z
    QAction* LetzteSitzung = nullptr;   // "Letzte Sitzung wiederherstellen"
    void RueckgaengigExecute();
    void LetzteSitzungExecute();

    // The text of the status bar when a session is offered.
    static QString Hinweis();
    // Milliseconds between a change and the write.
    static constexpr int Abstand = 2000;

private:
    struct TSchritt {
        QString sitzung;
        std::vector<std::string> konsole;
    };
    TSchritt Merken() const;
    void Zuruecksetzen(const TSchritt& schritt);
    void VorErsetzen();
    void Sauber();
    void Geaendert();

    TFormPlot& plot_;
    TFormStrg& strg_;
    QString ordner_;
    QTimer* timer_ = nullptr;
    QString sauber_;             // the document as last opened, saved or made new
    QString geschrieben_;        // what this run last wrote into the recovery file
    bool eigeneDatei_ = false;   // the recovery file holds this run's document
    QString letzteSitzung_;      // the session the last run left unsaved
    std::optional<TSchritt> schritt_;
    bool fehlerGemeldet_ = false;
};
