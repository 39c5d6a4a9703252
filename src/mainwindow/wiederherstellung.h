#pragma once
// Nothing of a lesson is lost.
//
// After each step the lesson goes to this session's recovery file in the user's data folder,
// written by a worker thread so that the window never waits on the disk. A session that ends
// saved, or with no step at all, leaves no file. The files of the last three sessions that ended
// with unsaved changes are kept; the next start offers them in the submenu "Letzte Sitzung
// wiederherstellen" by date, time and first term, with a note in the status bar. Restoring one is
// a step of the history.

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

class QAction;
class QMenu;
class QTimer;
class TFormPlot;
class TFormStrg;
class TLektion;

class TWiederherstellung : public QObject {
    Q_OBJECT
public:
    // `ordner` holds the recovery files: the user's data folder in the program, a test's own folder.
    TWiederherstellung(TFormPlot& plot, TFormStrg& strg, const QString& ordner, QObject* parent = nullptr);
    ~TWiederherstellung() override;

    // The user's data folder (QStandardPaths::AppDataLocation).
    static QString Datenordner();
    // This session's recovery file in the folder.
    QString Pfad() const { return pfad_; }

    // Once the start document is open: offers the sessions earlier runs left unsaved, and takes
    // the lesson as it is now for its saved state.
    void Starten();
    // Brings the recovery file up to date now: written when the lesson has unsaved steps,
    // removed when it has none. `warten`: returns only once the disk has it (quitting).
    void Sichern(bool warten = false);

    QMenu* LetzteSitzung = nullptr;  // "Letzte Sitzung wiederherstellen"

    // A session an earlier run left unsaved.
    struct TSitzung {
        QString pfad;
        QDateTime zeit;
        QString ersterTerm;
    };
    // The sessions kept in `ordner`, the newest first.
    static QList<TSitzung> Sitzungen(const QString& ordner);
    // The entry of a session in the submenu: "15.12.2026 10:32 — x^2-4".
    static QString Eintrag(const TSitzung& sitzung);
    // Makes the lesson the session kept in `pfad` (a step of the history).
    bool SitzungLaden(const QString& pfad);

    // The text of the status bar when a session is offered.
    static QString Hinweis();
    // Milliseconds between a step and the write.
    static constexpr int Abstand = 1000;
    // Sessions kept.
    static constexpr int Behalten = 3;

signals:
    // A write of the worker failed (the message names the file), or succeeded after one failed.
    void schreibfehler(const QString& meldung);

private:
    void MenueFuellen();

    TFormPlot& plot_;
    TFormStrg& strg_;
    TLektion& lektion_;
    QString ordner_;
    QString pfad_;
    QTimer* timer_ = nullptr;
    // One worker, so the writes reach the disk in the order they were made.
    QThreadPool schreiber_;
    bool geschrieben_ = false;  // this session's file exists
    QStringList entfernen_;     // restored sessions, removed once this session's file is written
    bool fehlerGemeldet_ = false;
    bool beendet_ = false;
    bool wartet_ = false;  // a write held back by a long calculation
};
