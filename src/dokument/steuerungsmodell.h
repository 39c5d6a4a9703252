#pragma once
// What the control panel shows, without the window: the term list, the parameter list and the
// panel's X value, and the commands of the term and parameter grids. A change of a parameter or
// of X re-reads every term row, so the "Test" texts and the picture follow at once.

#include <cstdint>

#include <QObject>
#include <QString>

#include "dokument/parametermodell.h"
#include "dokument/punktmodell.h"
#include "dokument/termmodell.h"

class QAbstractItemModel;
class TFkt;
class TTerme;
struct TMyPen;
struct TTerm;

class TSteuerungsModell : public QObject {
    Q_OBJECT
public:
    TSteuerungsModell(TTerme& dokument, TFkt& fkt, QObject* parent = nullptr);

    TTerme& Dok;
    TFkt& Fk;
    TTermModell Terme;
    TParameterModell Parameter;
    // The point list ("&Punkte"); its cells are the document's point rows.
    TPunktModell Punkte;

    // The start-up rows: parameter "t" in row 1 as the current and the timer parameter, the
    // first term row as the traced one, then every row read.
    void Start();

    // --- X and re-reading ---
    // Takes the "X=" text: when it is a plain number, X becomes its exact value and every term
    // row is re-read; otherwise nothing changes and false is returned.
    bool XSetzen(const QString& text);
    const TBruch& XWert() const { return Terme.XWert; }
    void AlleTermeNeu();
    void AlleParameterNeu();
    // Every point row (the rows use the parameters).
    void AllePunkteNeu();
    // Every parameter row, then every term row and every point row.
    void AlleZeilenNeu();

    // --- parameters ---
    // The slider of the current parameter moved: sets its value, then re-reads the term rows.
    bool SchieberNach(int position);
    // Makes a parameter row the current one (0: none while a row number is pressed).
    void setAktuellerParameter(int zeile);
    // "<" or ">" on a row that is not the current parameter: one step, then the term rows.
    bool ParameterSchritt(int zeile, bool rauf);

    // --- term rows ---
    bool Gezeichnet(int zeile) const;
    int32_t Code(int zeile) const;
    // The on/off state of a row, or of every row.
    void AnAusUmschalten(int zeile);
    void AlleAnAusUmschalten();
    // Makes a row the traced one when it is drawn and free of errors; true when it did.
    bool SpurWaehlen(int zeile);
    // A press on a row number while tracing lets go of the traced row; true when it did.
    bool SpurLoesen();
    // Moves the text of row `von` to row `nach` (the rows between shift by one) and re-reads
    // every row. Pens and on/off states stay with the row numbers.
    void ZeileVerschieben(int von, int nach);
    // Pen commands on the rows von .. bis.
    void StiftFarbe(int von, int bis, uint32_t farbe);
    void StiftBreite(int von, int bis, int breite);
    void StiftStil(int von, int bis, int stil);
    // Pastes text lines into the rows from `zeile` on (each read with termneu2); returns the row
    // after the last one written.
    int Einfuegen(const QString& text, int zeile);
    // The first derivative of a function row as text, empty for other kinds.
    QString AbleitungText(int zeile) const;
    // The terms of the overlays for "Einfügen": 0 tangent, 1 normal, 2 slope triangle, 3 regression.
    QString Overlayterm(int welcher) const;
    bool OverlayVorhanden(int welcher) const;
    // Empties every term row's text (no reading).
    void TermeLeeren();
    // Empties the term texts of the rows von .. bis when the term column lies in the columns
    // spalteVon .. spalteBis, and reads the rows again.
    void TermeAusschneiden(int von, int bis, int spalteVon, int spalteBis);

    // A rectangle of a grid as text: one cell alone gives its text, more give lines ending in
    // CR LF with TAB-separated cells. Rows and columns are the model's.
    static QString AuswahlText(const QAbstractItemModel& modell, int ersteZeile, int ersteSpalte,
                               int letzteZeile, int letzteSpalte);

signals:
    // Something that is drawn changed: the picture needs a rebuild.
    void bildNeu();

private:
    TTerm* Zeile(int zeile);
    const TTerm* Zeile(int zeile) const;
    void Stift(int von, int bis, void (*setzen)(TMyPen&, int), int wert);
};
