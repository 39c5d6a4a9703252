#pragma once
// The console commands that act on the document and the graph: punkt, gehezu,
// suchenullstelle and reg. The graph is reached through TKreuzSteuerung, which the main
// window implements on its graph control and the command-line mode on a document in memory
// (TSpeicherKreuz); the point list through the hook PunktEinfuegen.

#include <functional>
#include <string>

#include "algebra/regression.h"
#include "arith/bruch.h"
#include "arith/texte.h"

class TAlgebraKonsole;
class TFkt;
class TTerme;

// The cross of the graph and what moving it needs.
class TKreuzSteuerung {
public:
    virtual ~TKreuzSteuerung() = default;
    virtual Extended KreuzX() const = 0;
    virtual Extended KreuzY() const = 0;
    virtual void SetzeKreuz(Extended x, Extended y) = 0;
    // Brings the graph to the front and redraws it; in trace mode the cross then sits on the
    // current function.
    virtual void Zeichnen() = 0;
    // Whether the cross lies outside the visible range, and the shift of the view onto it.
    virtual bool NichtImBild() const = 0;
    virtual void Verschiebe(Extended x, Extended y) = 0;
    // The start of the slope triangle at the cross.
    virtual void Setzestart() = 0;
    // Trace mode on (slope-triangle mode off); the tangent on. Only what is off is switched.
    virtual void SpurEin() = 0;
    virtual void TangenteEin() = 0;
};

// The cross of a document without a window: starts at the origin; "redraw" puts it on the
// current function in trace mode; shifting centres the document's visible range on it.
class TSpeicherKreuz : public TKreuzSteuerung {
public:
    TSpeicherKreuz(TTerme& dokument, TFkt& fkt);
    Extended KreuzX() const override { return x_; }
    Extended KreuzY() const override { return y_; }
    void SetzeKreuz(Extended x, Extended y) override;
    void Zeichnen() override;
    bool NichtImBild() const override;
    void Verschiebe(Extended x, Extended y) override;
    void Setzestart() override;
    void SpurEin() override;
    void TangenteEin() override;

    Extended startx = 0;
    Extended starty = 0;

private:
    TTerme& Dok;
    TFkt& Fkt;
    Extended x_ = 0;
    Extended y_ = 0;
};

// Where a point line went: its row (0: none) and whether the row could not be read.
struct TPunktZeile {
    int zeile = 0;
    bool fehler = false;
};

// The cells of one point row, x, y and label, from a line split at `teiler`.
struct TPunktZellen {
    std::string x, y, text;
};
TPunktZellen PunktZellen(const std::string& zeile, char teiler);

class TDokumentBefehle {
public:
    TDokumentBefehle(TTerme& dokument, TFkt& fkt, TKreuzSteuerung& kreuz);

    // Places a TAB-separated point line (x, y[, label]) into point row `position` (0: the
    // first free row) and reads it. Unset: the line is written into the document's rows.
    std::function<TPunktZeile(const std::string& zeile, int position)> PunktEinfuegen;
    // Redraw of the graph with rebuild (points, regression curve).
    std::function<void()> Zeichnen;
    // The console's lines and message boxes.
    std::function<void(const std::string&)> Zeile;
    std::function<void(const std::string&)> Meldung;

    TRegression Regression;

    // Binds the commands into the console (its Anbindung entries) and its output.
    void Anbinden(TAlgebraKonsole& konsole);

    std::string Punkt(const TBefehl& b);
    std::string Gehezu(const TBefehl& b);
    // One step of the zero search on the current function at the cross (see NullstelleSchritt).
    std::string SucheNullstelle(const TBefehl& b);
    // One Newton step from the cross on the current function; the first call only shows the
    // tangent. Writes its lines and the point line of the cross.
    void NullstelleSchritt();

    // Up (richtung -1) and Down (+1) in the input line: steps the term cursor to the next term
    // row that is a function graph, wrapping around, and returns that term's text; empty (and
    // the cursor unchanged) when there is none or a quiz task is hidden.
    std::string TermAnbieten(int& cursor, int richtung) const;

    // Writes a point line into the document's rows directly (the default of PunktEinfuegen).
    TPunktZeile PunktInDokument(const std::string& zeile, int position);

private:
    TTerme& Dok;
    TFkt& Fkt;
    TKreuzSteuerung& Kreuz;

    void Ausgabe(const std::string& zeile);
    void Neuzeichnen();
};
