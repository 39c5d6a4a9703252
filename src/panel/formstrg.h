#pragma once
// The control panel "Steuerung": a tool window that stays on top of the main window. Its tabs
// hold the term list and the settings; under them the bottom bar ("X=", "Parameter", "Alle
// löschen", "ZeichneNeu"), the parameter slider and the parameter grid. The data behind the
// grids lives in TSteuerungsModell; this window only shows it and turns events into calls.

#include <functional>

#include <QString>
#include <QWidget>

#include "panel/steuerungsmodell.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTabWidget;
class TAlgebraKonsole;
class TAufgabeSeite;
class TDokumentDatei;
class TFkt;
class TFormPlot;
class TParamGrid;
class TRealEdit;
class TTermGrid;
class TTerme;

class TFormStrg : public QWidget {
    Q_OBJECT
public:
    TFormStrg(TFormPlot& plot, TTerme& dokument, TFkt& fkt, QWidget* parent = nullptr);
    ~TFormStrg() override;

    // Refreshes the axis fields (their tab is not built yet).
    void Bereicheinf();
    // Shows the tab with the given name, with or without its "&" ("Terme", "&Terme", "Algebra" ...).
    void ZeigeSeite(const QString& name);

    // --- the rows ---
    TSteuerungsModell& Modell() { return *modell_; }
    TTermModell& Termliste();
    TParameterModell& Parameterliste();
    // Places a term line into the term list (0: an existing or the first free row) and reads it.
    int termneu2(const QString& term, int position);
    // Writes a TAB-separated parameter line (name, Min, Wert, Max, Schritt) into row `position`
    // and reads it; a row beyond the grid shows "Fehler" and nothing is written.
    bool parameterneu2(const QString& zeiletab, int position);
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
    QListWidget* Listalgebra = nullptr;
    // The tab pages in their order after "&Terme"; "&Algebra" and "&Einstellungen" follow.
    QWidget* TabPunkte = nullptr;
    QWidget* TabWerte = nullptr;
    QWidget* TabBereich = nullptr;
    QWidget* Tabaufgabe = nullptr;
    QWidget* tabdrucken = nullptr;
    QWidget* TabTest = nullptr;

    // How messages reach the user; tests replace it.
    std::function<void(const QString&)> Meldung;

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
    // The panel was closed by the user.
    void geschlossen();

public slots:
    void btParameterClick();
    void ButtonloeschenClick();
    void ZeichneNeuClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void SeitenBauen();
    void TabEnter(int index);
    void RExWertChange();
    void RealEdittimerChange();
    void ScrollTChange(int position);
    void AlgebraAusfuehren();
    void HoeheAnpassen();
    void DateiAnzeigen();

    TFormPlot& plot_;
    TTerme& dok_;
    TFkt& fkt_;
    TSteuerungsModell* modell_ = nullptr;
    TAlgebraKonsole* konsole_ = nullptr;
    QWidget* unten_ = nullptr;
    QWidget* parameterbereich_ = nullptr;
    bool parameterSichtbar_ = false;
    bool scrollSperre_ = false;
};
