#pragma once
// The term list without its window: the row texts, the "Test" texts and the reading of a term
// line into the document's term row. Grid row r (r >= 1) belongs to the document's Term[r];
// model row i shows grid row i + 1 (the grid's header row is the model's header).

#include <string>
#include <vector>

#include <QAbstractTableModel>
#include <QString>

#include "arith/bruch.h"

class TFkt;
class TTerme;

// The characters of a text (a pair of surrogates is one).
qsizetype Zeichenzahl(const QString& text);
// "Term zu lang (N Zeichen, höchstens 10000)": the result of a text beyond the bound.
QString ZuLangText(qsizetype zeichen);
// A cell text for a role: the editor gets it whole, the cell and the tooltip only its start, so
// that no paint and no tooltip handles a line of megabytes.
QVariant Zellenanzeige(const QString& text, int role);

class TTermModell : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Spalte { SpalteNr = 0, SpalteAnAus = 1, SpalteTerm = 2, SpalteStift = 3, SpalteTest = 4 };

    // The grid starts with the document's Termanzahl rows (the header and Termanzahl - 1 term rows).
    TTermModell(TTerme& dokument, TFkt& fkt, QObject* parent = nullptr);

    // Grid row count, header included.
    int RowCount() const { return static_cast<int>(zeilen_.size()); }
    QString Text(int zeile) const;
    QString Test(int zeile) const;
    // Places a text into a row without reading it.
    void setText(int zeile, const QString& text);
    // True when the row's last reading ended in an error that keeps it from being drawn as
    // typed (a syntax error, a bad definition, an area without bounds ...).
    bool Fehlerhaft(int zeile) const;

    // The panel's X value, at which every "Test" value is computed.
    TBruch XWert = BruchEins;

    // Reads grid row `position` into the document's term row and rewrites its "Test" text.
    void termneu(int position);
    // Places a line into row `position` (0: the row that already holds it, else the first empty
    // row, else a new one), reads it and returns the row.
    int termneu2(const QString& term, int position);
    // Recomputes the "Test" texts of the rows whose term uses parameter `parameter` (the
    // animation changes it without reading the rows again); the rows themselves stay as read.
    void TestsAuffrischen(int parameter);
    // Appends one empty row; the document's Termanzahl and term array grow with it.
    void ZeileAnhaengen();
    // Grows the grid until row `zeile` exists.
    void ZeilenSicherstellen(int zeile);

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Editing the term column reads the row at once, as every keystroke in the grid does.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // A row changed what the picture shows: the graph needs a rebuild.
    void bildNeu();

private:
    struct Zeile {
        QString text;
        QString test;
        bool fehlerhaft = false;
    };
    void Flaeche(int p, const std::string& termteil);
    void ZeileGeaendert(int zeile);

    TTerme& dok_;
    TFkt& fkt_;
    std::vector<Zeile> zeilen_;
};
