#pragma once
// The main window: the graph as client area, the status bar with its four panels, the
// menus and the tool bar, the keys and the mouse on the graph, the mode switches and the
// animation timer. Every command ends with Zeichnen.

#include <functional>

#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "arith/poly.h"
#include "panel/plotfenster.h"

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;
class TArbeitsblattBefehle;
class TFkt;
class TFmMatrix;
class TFormStrg;
class TLangeArbeit;
class TLektion;
class TGraphikBox;
class TSprecher;
class TSteuerungsDock;
class TTonausgabe;
class TTerme;

class TFormPlot : public QMainWindow, public TPlotFenster {
    Q_OBJECT
public:
    TFormPlot(TTerme& dokument, TFkt& fkt, QWidget* parent = nullptr);
    ~TFormPlot() override;

    TFkt& Fk;

    void Zeichnen(bool neu) override;
    QWidget* Fenster() override { return this; }
    bool LangeArbeit(const std::function<void()>& arbeit) override;
    void Nachher(std::function<void()> f) override;
    // Long calculations off the window thread, with the status bar's "Abbrechen".
    TLangeArbeit* Arbeit = nullptr;
    // Pictures built so far (the tests count the rebuilds of a command).
    int Neuaufbauten = 0;
    // Set once after both exist: the panel goes into the dock "Steuerung" at the right.
    void setSteuerung(TFormStrg* strg);
    // The history's two actions in "Bearbeiten", on the lesson's steps.
    void VerlaufAnlegen(TLektion& lektion);
    // A note in the third field of the status bar that redraws keep (empty: none).
    void Hinweis(const QString& text);
    // Takes the note away if it is still this one (another may have replaced it since).
    void HinweisWeg(const QString& text);
    // Sets the caption: `text`, then " — " and the lesson's file name, marked while unsaved.
    void Titel(const QString& text);
    TFormStrg* Steuerung() const { return strg_; }
    // The dock that holds the control panel (null before setSteuerung).
    TSteuerungsDock* SteuerungDock() const { return dock_; }

    // --- the panel's dock and the window's place (fensterlage.cpp) ---
    // Shows the panel; `aktivieren` also makes a floating panel the active window.
    void SteuerungZeigen(bool aktivieren = false);
    // Hides the panel and releases the "Terme" button.
    void SteuerungVerbergen();
    // Whether the panel is shown, docked or floating.
    bool SteuerungSichtbar() const;
    // Whether the keyboard is in the panel.
    bool FokusInSteuerung() const;
    // Shows the window at start, with the panel docked at the right: as the user left it
    // (`geometrie` and `zustand` from saveGeometry and saveState), or the first time fitting the
    // screen (maximised on a small one). `maximiert` ("-m") maximises it in any case.
    void FensterEinrichten(const QByteArray& geometrie, const QByteArray& zustand, bool maximiert);
    // The width the docked panel starts with in a window `fensterbreite` pixels wide.
    int SteuerungStartbreite(int fensterbreite) const;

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
    QAction* GraphAnhoeren = nullptr;    // "Graph anhören", Ctrl+G
    QAction* PositionAnsagen = nullptr;  // "Position ansagen", Ctrl+L
    QAction* ActioncenterZoom = nullptr;
    QAction* Actionmove = nullptr;
    // Dragging with the left button draws the slope triangle (as Alt+drag does, which many
    // window managers keep for themselves).
    QAction* ActionDreieck = nullptr;
    QAction* ZeichneNeu = nullptr;
    QAction* MTangente = nullptr;
    QAction* MNormale = nullptr;
    QAction* MDerive = nullptr;
    QAction* Mkruemmung = nullptr;
    QAction* TBTimer = nullptr;
    QAction* AcTup = nullptr;    // "t vergrößern"
    QAction* AcTDown = nullptr;  // "t verkleinern"
    QAction* SteuerungAus = nullptr;
    // Printing, picture files and the clipboard (ausgabebefehle.cpp).
    QAction* EditCopy1 = nullptr;                  // "&Kopieren"
    QAction* Bild_Speichern = nullptr;             // "Bild speichern"
    QAction* Drucken = nullptr;                    // "D&rucken", Ctrl+P: the print tab
    QAction* Druckereinrichten = nullptr;          // "&Drucker einrichten"
    QAction* ascii = nullptr;                      // "Kopieren als ASCII-Plot"
    TArbeitsblattBefehle* Arbeitsblatt = nullptr;  // the lesson as a worksheet (PDF, printer)
    QAction* MenuMatrix = nullptr;                 // "Matrix": the matrix calculator window
    QAction* Integral = nullptr;                   // "Fläche", Ctrl+I
    QAction* Nullstelle = nullptr;                 // "Nullstelle suchen", Ctrl+Alt+N
    QAction* NeuerPunkt = nullptr;                 // "Neuer Punkt" (pop-up menu)
    // The colour items of the area: Int1 ... int4 in the pop-up menu "Eingeschlossene Fläche",
    // Farbe1 ... Farbe4 in the drop-down of the area button; index 0 is tag 1.
    QAction* Int[4] = {};
    QAction* Farbe[4] = {};

    // --- commands ---
    void Zoom(bool hinein, bool x, bool y);
    // One zoom step of both axes that keeps the world point under `pixel` in its place.
    void ZoomUm(QPoint pixel, bool hinein);
    void ZentrierenExecute();
    void GrenzendefExecute() override;
    void ActionFokusExecute();
    void fdownExecute();
    void fupExecute() override;
    void ActionSoundExecute();
    void ActioncenterZoomExecute();
    void ActionmoveExecute();
    void ZeichneNeuExecute();
    void AcTermeExecute();
    void SteuerungClick(const QString& seite);
    // The picture with its cross-hair overlays to the clipboard.
    void EditCopy1Execute();
    void Bild_SpeichernExecute();
    // Saves the picture under `datei`; a name without extension gets the filter's. False with a
    // message when it could not be written.
    bool BildSpeichernAls(QString datei, const QString& filter);
    void DruckereinrichtenExecute();
    void asciiClick();
    // Shows the matrix calculator, creating it on first use.
    void MenuMatrixClick();
    TFmMatrix* Matrixfenster() const { return fmMatrix_; }

    void ModeExecute(TModus sender, bool haken = false) override;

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

    // --- area, zero search and points from the cross-hair (flaeche.cpp) ---
    // Adds the area enclosed by the graphs around the cross-hair as a term row, in the colour of
    // tag 1 ... 4.
    void IntegralExecute(int tag = 1);
    // One Newton step of the current function from the cross-hair (the first call shows the tangent).
    void NullstelleExecute();
    // A point row at the cross-hair.
    void NeuerPunktExecute();
    // The area colours of the tags 1 ... 4 (0x00BBGGRR).
    static uint32_t Flaechenfarbe(int tag);

    // A text dropped onto the graph (from the algebra console's output list).
    void TextAbgelegt(const QString& text);

    // --- documents, help and newsletter (dateibefehle.cpp) ---
    // "Rückgängig" (Ctrl+Z) and "Wiederherstellen" (Ctrl+Y, Ctrl+Shift+Z) walk the lesson's
    // history; their texts name the step. They exist once the panel is set.
    QAction* Rueckgaengig = nullptr;
    QAction* Wiederherstellen = nullptr;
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

    // Tone of `hz` Hz for `ms` milliseconds. Frequencies outside 20 ... 20000 Hz are not played.
    void Ton(int hz, int ms);
    // The tone frequency for a value: 880 * v^1.1 Hz, half of that for negative v; 0 when it
    // cannot be played.
    static int Tonhoehe(Extended v);

    // --- hearing the graph (hoerbefehle.cpp) ---
    // Plays the current function (or the first that can be heard) over the view; any key stops
    // it. False when no function can be heard.
    bool GraphAnhoerenExecute();
    // Speaks the cross-hair position, or shows it in the status bar without a German voice.
    void PositionAnsagenExecute();
    // The text "Position ansagen" says.
    QString Positionstext() const;
    // The graph's value for screen readers: the position and, in trace mode, the function.
    void ZugangAktualisieren();
    TTonausgabe* Lautsprecher = nullptr;
    TSprecher* Sprecher = nullptr;

    // "&Info": a new about box, shown without blocking the window.
    void Info1Click();
    // Opens a lesson file (section name empty: the whole file); the about box's introduction
    // button uses it. Set by whoever reads documents.
    std::function<void(const QString& datei, const QString& abschnitt)> LektionOeffnen;

    // How messages and tones reach the user; tests replace them.
    std::function<void(const QString&)> Meldung;
    std::function<void(int hz, int ms)> Tonausgabe;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QString titel_;  // the caption without the lesson's name
    QString hinweis_;
    // Puts the panel into the dock at the right (fensterlage.cpp).
    void SteuerungAndocken();
    void AktionenAnlegen();
    void HoerAktionenAnlegen();
    void MenuesAnlegen();
    void DateiMenueAnlegen(QMenu* datei);
    void BearbeitenMenueAnlegen();
    void HilfeMenueAnlegen();
    void WerkzeugleisteAnlegen();
    void StatusleisteAnlegen();
    void AusgabeAktionenAnlegen();
    void ParameterMenue(QMenu* menue, bool timer);
    bool Taste(QKeyEvent* taste);
    bool Maus(QEvent* ereignis);
    void GroesseGeaendert();
    void NachZoom();
    void Bereiche();
    void SpurGeaendert();
    // Follow mode for a traced cross-hair once the redraw has put it on the graph.
    void SpurFolgen();
    void KreuzAufKurve();
    void FlaechenAktionenAnlegen();
    // Shows the messages of the last picture build, once while they stay the same.
    void BildmeldungenZeigen();

    TFormStrg* strg_ = nullptr;
    TSteuerungsDock* dock_ = nullptr;
    // A redraw asked for while a long calculation ran: made once it is over (true: rebuilt).
    bool zeichnenNachholen_ = false;
    bool neuNachholen_ = false;
    bool animationAngehalten_ = false;
    TFmMatrix* fmMatrix_ = nullptr;
    QLabel* panels_[4] = {};
    QMenu* popupSchar_ = nullptr;
    QMenu* popupTimer_ = nullptr;
    QMenu* kontext_ = nullptr;
    QList<QAction*> seitenAktionen_;
    QPoint startpixel_;
    bool mausUnten_ = false;
    QStringList letzteBildmeldungen_;
    bool meldungOffen_ = false;
    // A fault of the polynomial printer may come up while the picture is drawn: its message
    // waits for the event loop, and one box stands for all that came up meanwhile.
    void PolyMeldungVormerken(const std::string& text);
    bool polyMeldungVorgemerkt_ = false;
    TPolyMeldungsziel polyMeldung_{[this](const std::string& text) { PolyMeldungVormerken(text); }};
};
