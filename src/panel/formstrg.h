#pragma once
// The control panel "Steuerung", which the main window holds as a dock. Its tabs
// hold the term list and the settings; under them the bottom bar ("X=", "Parameter", "Alle
// löschen", "ZeichneNeu"), the parameter slider and the parameter grid. The data behind the
// grids lives in TSteuerungsModell; this window only shows it and turns events into calls.

#include <functional>
#include <memory>

#include <QString>
#include <QWidget>

#include "dokument/dokumentdatei.h"
#include "dokument/steuerungsmodell.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollBar;
class QTabWidget;
class TAlgebraKonsole;
class TDokumentBefehle;
class TFensterKreuz;
class TAufgabeSeite;
class TDokumentDatei;
class TFkt;
class TPlotFenster;
class TFormTasten;
class TParamGrid;
class TQuizSeite;
class TPunktGrid;
class TRealEdit;
class TTabAchsen;
class TTabDrucken;
class TTabEinstellungen;
class TTabWerte;
class TTermGrid;
class TLektion;
class TTerme;

class TFormStrg : public QWidget {
    Q_OBJECT
public:
    // Shows and edits `lektion`, which outlives the panel.
    TFormStrg(TPlotFenster& plot, TLektion& lektion, QWidget* parent = nullptr);
    ~TFormStrg() override;

    // Refreshes the range fields of the axes tab and the print size.
    void Bereicheinf();
    // Shows the tab with the given name, with or without its "&" ("Terme", "&Terme", "Algebra" ...).
    void ZeigeSeite(const QString& name);
    // The term tab with the keyboard in the "y=" cell of the current row (row 1 at start), so that
    // typing goes there; while a quiz hides the term list, the quiz tab with its answer field
    // (`quiz`) or the term tab alone.
    void TermeFokussieren(bool quiz = true);
    // Whether the value table is on screen (panel shown, its tab active).
    bool WertetabelleSichtbar() const;
    // The grid Ctrl+Tab on "ZeichneNeu" goes to: the one of the active tab, else the parameter
    // grid when it is shown; none on the other tabs.
    QWidget* GridDerSeite() const;

    // --- the rows ---
    TLektion& Lektion() { return lektion_; }
    TSteuerungsModell& Modell() { return *modell_; }
    TTermModell& Termliste();
    TParameterModell& Parameterliste();
    // Places a term line into the term list (0: an existing or the first free row) and reads it.
    int termneu2(const QString& term, int position);
    // Writes a TAB-separated parameter line (name, Min, Wert, Max, Schritt) into row `position`
    // and reads it; a row beyond the grid shows "Fehler" and nothing is written.
    bool parameterneu2(const QString& zeiletab, int position);
    // Places a point line (fields separated by `teiler`) into the point list (0: the first free
    // row) and reads it; returns the row.
    int punktneu2(const QString& zeiletab, int position, QChar teiler = QLatin1Char('\t'));
    // Appends a line to the algebra console's output list.
    void AlgebraAnfuegen(const QString& zeile);
    // Re-reads every parameter row and every term row.
    void AlleZeilenNeu();
    // Repaints the number marks of the term rows (current traced row) and of the parameter rows.
    void Termmarken();
    void Parametermarken();
    // Writes the current value of parameter row `zeile` into its "Wert" cell (the animation tick).
    void ParameterWertZeigen(int zeile);

    // --- the parameter slider ---
    // Sets ScrollT from the current parameter without triggering its change handling.
    void scrolleinstellen();
    // The slider one position up or down ("t vergrößern", "t verkleinern").
    void Tup();
    void TDown();

    // --- the animation settings ---
    // The interval in milliseconds and the direction (0 "Rauf", 1 "Runter", 2 "Rauf und runter").
    int TimerIntervall() const;
    int TimerRichtung() const;
    void setTimerRichtung(int index);

    // Widgets, named as the rest of the program refers to them.
    QTabWidget* Seiten = nullptr;
    TTermGrid* TermGrid = nullptr;
    TParamGrid* paramGrid = nullptr;
    TPunktGrid* PunktGrid = nullptr;
    QScrollBar* ScrollT = nullptr;
    QLabel* LabelX = nullptr;
    TRealEdit* RExWert = nullptr;  // "X="
    QPushButton* btParameter = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "Alle löschen"
    QPushButton* BitBtn2 = nullptr;  // "ZeichneNeu"
    TRealEdit* RealEdittimer = nullptr;
    QButtonGroup* RadioGroup1 = nullptr;
    QLineEdit* EditEingabe = nullptr;
    QPushButton* BtGleich = nullptr;
    QListWidget* Listalgebra = nullptr;  // a TMyMemo
    QPushButton* Button1 = nullptr;      // "?"
    QPushButton* Button4 = nullptr;      // "Befehle"
    QMenu* AlgebraFkt = nullptr;         // the command templates and the "Regression" submenu
    // The tab pages in their order after "&Terme"; "&Algebra" and "&Einstellungen" follow.
    QWidget* TabPunkte = nullptr;
    QWidget* TabWerte = nullptr;
    QWidget* TabBereich = nullptr;
    QWidget* Tabaufgabe = nullptr;
    QWidget* tabdrucken = nullptr;
    QWidget* TabTest = nullptr;
    // The contents of the value table, axes, print and settings tabs.
    TTabWerte* Werte = nullptr;
    TTabAchsen* Achsen = nullptr;
    TTabDrucken* Druckseite = nullptr;
    TTabEinstellungen* Einstellungen = nullptr;

    // The width the panel asks for on a screen `schirmbreite` pixels wide.
    int StartBreite(int schirmbreite) const;
    // Recomputes the print size (after a file was read or the graph's size changed).
    void tabdruckenEnter();
    TQuizSeite* Quizseite = nullptr;  // the content of TabTest
    QPushButton* Button3 = nullptr;   // "Quiz ausschalten" under the term grid

    QCheckBox* CheckTafelmodus = nullptr;
    // Called when the user switches board mode, so the choice can be kept for the next start.
    std::function<void(bool)> TafelmodusGeaendert;

    // The algebra console and its commands on the document (points, cross, regression).
    TAlgebraKonsole& Konsole() { return *konsole_; }
    TDokumentBefehle& Konsolenbefehle() { return *befehle_; }

    // How messages reach the user; tests replace it.
    std::function<void(const QString&)> Meldung;

    // --- the on-screen keyboard ---
    // Opens the keyboard modally on `text` and returns the edited text (the old one when it was
    // cancelled). One keyboard serves every field; it is created on first use.
    QString tastatur(const QString& text);
    // A double-click on `feld` opens the keyboard on its text; the result replaces the text.
    void TastaturAnbinden(QLineEdit* feld);
    // The keyboard, once it was opened.
    TFormTasten* Tastatur() const { return tasten_; }
    // "Ändern" in the term list: the keyboard on the current row's term.
    void AendernClick();
    // --- lesson files ---
    // The reader and writer of the current lesson file, on this panel's rows and the graph's
    // background picture.
    TDokumentDatei* Datei = nullptr;
    TAufgabeSeite* Aufgabe = nullptr;  // the task tab
    QPushButton* BtHelp = nullptr;
    // Reads a section of a file (empty: the first) and shows it; messages in one box. True when
    // something was read (a lesson section or a point-set file).
    bool Dateioeffnen(const QString& name, const QString& abschnitt);
    // Writes the document as section `abschnittKopf` ("[Name]"); a failure is shown.
    bool dateispeichern(const QString& name, const QString& abschnittKopf);
    // A new document: empty rows, parameter t, then "default.tgx" of the working folder when there is one.
    void NeuesDokument();
    // The start-up document: the first argument that is not "-m", else "default.tgx".
    void Startdokument(const QStringList& argumente);

    // --- the user's document commands, each one step of the history (formstrgdatei.cpp) ---
    // Opens a file as the user asked for it: the file is checked first (a file that is no lesson
    // leaves the open document as it is and says so); then, with `neu`, a new document is made,
    // and the section is read. True when something was read.
    bool Oeffnen(const QString& name, const QString& abschnitt, bool neu);
    // "Neu": every setting back to its start value, then "default.tgx" when there is one.
    void Neu();
    // Copies the window bounds into Datei (they are written when the lesson asks for them).
    void FensterwerteUebernehmen();
    // The open document as text (TDokumentDatei::Sitzungstext) and back; loading it is the
    // step `schritt` of the history when that is given.
    QString Sitzungstext();
    bool SitzungLaden(const QString& text, const QString& schritt = QString());
    // The name of the loaded section, empty when none.
    QString AktuellerAbschnitt() const;
    // The help topic of the active tab.
    QString Hilfethema() const;
    void helpclick();

    // Whether the parameter area is shown.
    bool ParameterSichtbar() const { return parameterSichtbar_; }

signals:
    // The direction of the animation timer was chosen (0, 1 or 2).
    void TimerRichtungGeaendert(int richtung);

public slots:
    void btParameterClick();
    void ButtonloeschenClick();
    void ZeichneNeuClick();
    // The algebra tab: "?", "Befehle", a template entry, a regression entry, double-click output.
    void Button1Click();
    void Button4Click();
    void AlgebrafktClick(int tag);
    void regrClick(const QString& befehl);
    void ListalgebraDblClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void SeitenBauen();
    void TabEnter(int index);
    void RExWertChange();
    void RealEdittimerChange();
    void ScrollTChange(int position);
    void AlgebraAusfuehren();
    void AlgebraSeiteBauen();
    bool EditEingabeTaste(QKeyEvent* taste);
    void TastaturVerbinden();
    void DateiAnzeigen();
    // Makes the document the file `datei` read by Einlesen and shows it (messages in one box).
    bool Anwenden(const TDokumentDatei::TEingelesen& datei, const QString& abschnitt);

    TPlotFenster& plot_;
    TLektion& lektion_;
    TTerme& dok_;
    TFkt& fkt_;
    TSteuerungsModell* modell_ = nullptr;
    std::unique_ptr<TAlgebraKonsole> konsole_;
    std::unique_ptr<TFensterKreuz> kreuz_;
    std::unique_ptr<TDokumentBefehle> befehle_;
    QWidget* unten_ = nullptr;
    QWidget* parameterbereich_ = nullptr;
    bool parameterSichtbar_ = false;
    bool scrollSperre_ = false;
    bool bereichFolgt_ = false;
    bool quizDokument_ = false;  // the quiz is making its own new document
    bool QuizBeenden();
    TFormTasten* tasten_ = nullptr;
};
