#pragma once
// The lesson: everything a lesson file stores, in one object without any window. It holds the
// rows of the panel's three grids (and through them the plot document and the engine's
// parameters and functions), the task text, the timer, the file name and its sections, and the
// plot document's background picture. It owns "Neu", reading and writing sections, and the one
// history of the user's changes.
//
// Every change a user makes is one step of the history. A step stores the lesson as text before
// and after; undoing or redoing a step reads that text back. Zooming, moving the view, animation
// and saving are no steps: a step that only changes the lesson's content keeps the view and the
// file name as they are now.

#include <functional>

#include <QObject>
#include <QString>
#include <QUndoStack>

#include "dokument/dokumentdatei.h"
#include "dokument/steuerungsmodell.h"

class TFkt;
class TTerme;

class TLektion : public QObject {
    Q_OBJECT
public:
    // Takes the document as it is and gives it the start rows (parameter t, every row read).
    // `mitBild`: a stored background picture is loaded into the plot document (modes that draw);
    // without it the picture's line is kept as text, so that saving does not drop it.
    TLektion(TTerme& dokument, TFkt& fkt, bool mitBild = true, QObject* parent = nullptr);
    ~TLektion() override;

    TTerme& Dok;
    TFkt& Fk;
    // The term, parameter and point rows.
    TSteuerungsModell Modell;
    // Reading and writing sections; the file name, the sections, task text and timer.
    TDokumentDatei Datei;
    // The history of the user's steps.
    QUndoStack Verlauf;

    // What a step replaces when it is undone or redone.
    enum class TUmfang {
        Inhalt,   // rows, settings, texts: view and file name stay as they are now
        Ansicht,  // the same and the visible range (the axes' fields, the range dialog)
        Ganz      // the whole lesson with its file name and sections (Neu, opening, restoring)
    };

    // Every setting back to its start value: empty rows, parameter t, no file. No step: the
    // window's "Neu" runs it inside Schritt.
    void Neu();

    // Runs a change as one step named `name` ("Alle löschen"). Changes made before it and not
    // yet taken into the history become a step of their own first.
    void Schritt(const QString& name, const std::function<void()>& aenderung,
                 TUmfang umfang = TUmfang::Inhalt);
    // Takes the changes made since the last step as one step (a committed cell, a pasted block);
    // nothing when the lesson's content is as it was. Without a name the step is named after
    // what changed ("Term 2 ändern"). True when a step was taken.
    bool Festhalten(const QString& name = QString());
    // Something may have changed: Festhalten runs once the current event is done.
    void Vormerken();
    // While held (a long calculation uses the document on another thread), a step marked by
    // Vormerken waits, since taking it reads the whole lesson; let go, it is taken as usual.
    void Anhalten(bool an);
    // Takes the lesson as it is now for the state of the last step, without a step (the end of
    // an animation, a quiz that made its own rows).
    void Mitnehmen();
    // While one of these lives, changes are no steps (animation, quiz); at its end the lesson
    // as it is then is taken over without a step.
    class TOhneSchritt {
    public:
        explicit TOhneSchritt(TLektion& lektion);
        ~TOhneSchritt();
        TOhneSchritt(const TOhneSchritt&) = delete;
        TOhneSchritt& operator=(const TOhneSchritt&) = delete;

    private:
        TLektion& l_;
    };
    bool OhneSchritt() const { return ruhe_ > 0; }

    // The lesson was saved (or opened): it counts as unchanged until the next step.
    void Gespeichert();
    bool Veraendert() const { return !Verlauf.isClean(); }
    // The file name without its folder, "Unbenannt" when there is none.
    QString Anzeigename() const;

    // The whole lesson as text (file name, sections, the current section) and back. StandLaden is
    // a step of the history ("Sitzung wiederherstellen") when `schritt` names it.
    QString Stand() const { return Datei.Sitzungstext(); }
    bool StandLaden(const QString& text, const QString& schritt = QString());
    // The part of Stand that steps compare: without the view, the window bounds, the file
    // name and the section list.
    static QString Vergleichstext(const QString& stand);

    // Called after undo or redo (or StandLaden) replaced the lesson, so the windows show its
    // task text, timer and ranges again.
    std::function<void()> Anzeigen;

    // Text of the "Rückgängig" and "Wiederherstellen" entries for the next step, e.g.
    // "Rückgängig: Term 2 ändern".
    QString RueckgaengigText() const;
    QString WiederherstellenText() const;

signals:
    // The lesson changed: the picture is built anew.
    void geaendert();
    // A step was taken, undone or redone (recovery writes then).
    void schrittGetan();
    // The lesson was saved, perhaps under a new name.
    void gespeichert();

private:
    friend class TLektionsSchritt;
    // Reads `text` back as the lesson for undo and redo; `umfang` says what is replaced.
    void Laden(const QString& text, TUmfang umfang);
    QString Schrittname(const QString& vorher, const QString& nachher) const;
    void Schieben(const QString& name, QString vorher, QString nachher, TUmfang umfang);

    QString stand_;      // the lesson as of the last step
    QString vergleich_;  // Vergleichstext(stand_)
    bool vorgemerkt_ = false;
    bool angehalten_ = false;
    int ruhe_ = 0;
    bool laedt_ = false;
};
