#pragma once
// Long calculations (fits, integrals, zero searches, Taylor polynomials) run on a worker thread
// while the window thread goes on handling events: the window answers, and Escape or the
// "Abbrechen" button of the status bar stops the calculation.
//
// The worker uses the program's engine (TFkt) and the lesson's document (TTerme), which know
// nothing of threads. So while a job runs, nothing on the window thread may touch them:
//  - every input event (keys, mouse, wheel, touch, tablet, drag and drop, shortcuts, context
//    menus, tool tips, closing a window) is swallowed, except Escape and the button: no command,
//    edit, zoom or cross-hair move can start;
//  - `begonnen` and `beendet` let the owners of timers that evaluate terms or read the lesson
//    hold them for the duration (the parameter animation, the recovery writer, the lesson's
//    pending history step);
//  - a redraw asked for meanwhile (the window resized) is only noted by the main window: paint
//    events show the cached picture, which is rebuilt once when the job is over;
//  - the worker reaches the widgets only through queued calls (lines of the console output,
//    which show the progress) and through Nachher (run on the window thread after the job:
//    redraw, parameter cells, message boxes).
// The engine's Unterbrechung reads the stop flag for the duration; before and after it is the
// hook it was (the X11 key map), which serves evaluations on the window thread.

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include <QObject>
#include <QString>

class QToolButton;
class QStatusBar;
class TFkt;

class TLangeArbeit : public QObject {
    Q_OBJECT
public:
    // The "Abbrechen" button goes into `leiste`, hidden while no job runs.
    TLangeArbeit(TFkt& fkt, QStatusBar* leiste, QObject* parent = nullptr);
    ~TLangeArbeit() override;

    // Runs `arbeit` on a worker thread and returns once it is over; the window's events are
    // handled meanwhile. False when it was stopped. A job asked for while one runs is not
    // started (false); one asked for from the worker runs in place.
    bool Ausfuehren(const std::function<void()>& arbeit);
    bool Laeuft() const { return laeuft_; }
    // Whether the running job was asked to stop (for work that has engines of its own).
    bool Angehalten() const { return halt_.load(); }
    // Stops the running job: the engine ends its loops at the next question.
    void Abbrechen();
    // Whether the caller runs on a job's worker thread.
    static bool ImArbeiter();
    // From the worker: `f` runs on the window thread when the job is over, in the order given.
    // Elsewhere it runs at once.
    void Nachher(std::function<void()> f);

    // Status bar notes: while a job runs, after one was stopped.
    static QString Laufnotiz() { return QStringLiteral("Rechnet … (Esc bricht ab)"); }
    static QString Abbruchnotiz() { return QStringLiteral("Abgebrochen"); }
    // Where the notes go; after a job that ended on its own the note is cleared (empty text).
    std::function<void(const QString&)> Notiz;

    QToolButton* Knopf = nullptr;  // "Abbrechen"

signals:
    void begonnen();
    void beendet(bool abgebrochen);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    bool AmKnopf(QObject* objekt) const;

    TFkt& fkt_;
    std::atomic<bool> halt_{false};
    bool laeuft_ = false;
    std::mutex nachherSperre_;
    std::vector<std::function<void()>> nachher_;
};
