#pragma once
// The main window: the graph as client area, the status bar with its four panels, the
// menus and the tool bar, the keys and the mouse on the graph, the mode switches and the
// animation timer. Every command ends with Zeichnen.

#include <functional>

#include <QMainWindow>
#include <QPoint>
#include <QList>
#include <QString>
#include <QUrl>

#include "arith/poly.h"

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;
class TFkt;
class TFormStrg;
class TGraphikBox;
class TTerme;

class TFormPlot : public QMainWindow {
    Q_OBJECT
public:
    TFormPlot(TTerme& dokument, TFkt& fkt, QWidget* parent = nullptr);
    ~TFormPlot() override;

    TTerme& Dok;
    TFkt& Fk;
    TGraphikBox* GB = nullptr;  // the graph, client area
    QTimer* Timer = nullptr;    // the animation timer

    // The one redraw every command ends with; `neu` rebuilds the picture.
    void Zeichnen(bool neu);
    // Set once after both windows exist.
    void setSteuerung(TFormStrg* strg);
    TFormStrg* Steuerung() const { return strg_; }
    // Places the control panel beside the window where the screen has room, else over its right edge.
    void SteuerungAnordnen();

    // Status bar panels: 0 cross-hair status, 1 current parameter, 2 current function or zoom
    // message, 3 build time.
    void SetzeStatus(int panel, const QString& text);
    QString Status(int panel) const;

    // --- actions (menus, tool bar and keys share them) ---
    QAction* AcTerme = nullptr;
    QAction* Beenden = nullptr;
    QAction* ZoomIn = nullptr;
    QAction* ZoomOut = nullptr;
    QAction* ZoomInX = nullptr;
    QAction* ZoomInY = nullptr;
    QAction* ZoomOutX = nullptr;
    QAction* ZoomOutY = nullptr;
    QAction* Zentrieren = nullptr;
    QAction* Grenzendef = nullptr;
    QAction* ActionFokus = nullptr;
    QAction* fdown = nullptr;
    QAction* fup = nullptr;
    QAction* ActionSound = nullptr;
    QAction* ActioncenterZoom = nullptr;
    QAction* Actionmove = nullptr;
    QAction* ZeichneNeu = nullptr;
    QAction* MSpur = nullptr;
    QAction* MTangente = nullptr;
    QAction* MNormale = nullptr;
    QAction* MDerive = nullptr;
    QAction* Mkruemmung = nullptr;
    QAction* MSchar = nullptr;
    QAction* TBTimer = nullptr;
    QAction* AcTup = nullptr;    // "t vergrößern"
    QAction* AcTDown = nullptr;  // "t verkleinern"
    QAction* SteuerungAus = nullptr;

    // --- commands ---
    void Zoom(bool hinein, bool x, bool y);
    void ZentrierenExecute();
    void GrenzendefExecute();
    void ActionFokusExecute();
    void fdownExecute();
    void fupExecute();
    void ActionSoundExecute();
    void ActioncenterZoomExecute();
    void ActionmoveExecute();
    void ZeichneNeuExecute();
    void AcTermeExecute();
    void SteuerungClick(const QString& seite);

    // The senders of the mode switch; the check boxes of the control panel pass their state.
    enum class TModus {
        Spur,
        Verfolge,
        Schar,
        Schwarz,
        Normale,
        Tangente,
        Kruemmung,
        Derive,
        Normieren,
        Logy,
        Logx
    };
    void ModeExecute(TModus sender, bool haken = false);

    // --- parameters and animation ---
    void Tup();
    void TDown();
    // Ctrl+Up / Ctrl+Down: the previous or next named parameter row becomes the current one.
    void ParameterWechseln(bool vor);
    void TBTimerClick();
    void Timer1Timer();
    // Makes parameter row `zeile` the timer parameter or the current (family) parameter.
    void TimerClick(int zeile);
    void ScharClick(int zeile);
    // The animation mode: 0 "Rauf", 1 "Runter", 2 "Rauf und runter" going up, 3 the same going down.
    int Timertag = 0;

    // A text dropped onto the graph (from the algebra console's output list).
    void TextAbgelegt(const QString& text);

    // --- documents, help and newsletter (dateibefehle.cpp) ---
    QAction* Neu = nullptr;
    QAction* Oeffnen = nullptr;
    QAction* Speichern = nullptr;
    QMenu* MenuNewsletter = nullptr;
    void NeuExecute();
    void OeffnenExecute();
    void SpeichernExecute();
    // Files dropped from the desktop: each is read, first section, without a new document first.
    void DateienAbgelegt(const QList<QUrl>& dateien);
    // An example lesson ("Einfuehr", "Neuigkeiten", "physik").
    void M_BeispieleClick(const QString& name);
    void Hilfe2Click();
    void FormHelp();
    void SuchenachneuerVersion1Click();
    void Startseite1Click();
    void anmelden1Click();
    void abmelden1Click();
    // The dialogs of Open and Save and the section prompt; tests replace them. An empty answer cancels.
    std::function<QString()> OeffnenDialog;
    std::function<QString()> SpeichernDialog;
    std::function<QString(const QString& vorschlag)> AbschnittFrage;
    std::function<bool(const QString& frage)> Bestaetigung;

    // Tone of `hz` Hz for `ms` milliseconds. Frequencies outside 37 ... 32767 Hz are not played.
    void Ton(int hz, int ms);
    // The tone frequency for a value: 880 * v^1.1 Hz, half of that for negative v; 0 when it
    // cannot be played.
    static int Tonhoehe(Extended v);

    // How messages and tones reach the user; tests replace them.
    std::function<void(const QString&)> Meldung;
    std::function<void(int hz, int ms)> Tonausgabe;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void AktionenAnlegen();
    void MenuesAnlegen();
    void DateiMenueAnlegen(QMenu* datei);
    void BearbeitenMenueAnlegen();
    void HilfeMenueAnlegen();
    void WerkzeugleisteAnlegen();
    void StatusleisteAnlegen();
    void ParameterMenue(QMenu* menue, bool timer);
    bool Taste(QKeyEvent* taste);
    bool Maus(QEvent* ereignis);
    void GroesseGeaendert();
    void NachZoom();
    void Bereiche();
    void SpurGeaendert();
    void KreuzAufKurve();

    TFormStrg* strg_ = nullptr;
    QLabel* panels_[4] = {};
    QMenu* popupSchar_ = nullptr;
    QMenu* popupTimer_ = nullptr;
    QMenu* kontext_ = nullptr;
    QList<QAction*> seitenAktionen_;
    QPoint startpixel_;
    bool mausUnten_ = false;
};
