#pragma once
// The point list without its window. Its cells are the document's point rows themselves:
// grid row r (r >= 1) shows Dok.Punkte[r] (x: xWert, y: yWert, label: text, pen: Mypen); model
// row i shows grid row i + 1 (the grid's header row is the model's header). The grid has
// Dok.Punktanzahl point rows and always ends with an empty one: giving the last row an x value
// appends a row, and Punktanzahl and the point array grow with it.
//
// For code that fills the rows without the grid:
//   - a document reader may write Dok.Punkte and Dok.Punktanzahl directly and then call
//     AllePunkteNeu() once, which sizes the grid to the document and checks every row;
//   - punktneu2(zeile, 0, '\t') adds one point given as a line "x TAB y TAB label [TAB pen]" in
//     the first free row and returns that row (the algebra console's point command, the graph's
//     "Neuer Punkt"); with ';' as separator it takes the dropped "punkt(x;y;label)" contents.

#include <cstdint>
#include <vector>

#include <QAbstractTableModel>
#include <QString>

class TFkt;
class TTerme;
struct TPunkt;

class TPunktModell : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Spalte { SpalteNr = 0, SpalteX = 1, SpalteY = 2, SpalteText = 3, SpalteStift = 4 };

    TPunktModell(TTerme& dokument, TFkt& fkt, QObject* parent = nullptr);

    // Grid row count, header included (Punktanzahl + 1).
    int RowCount() const;
    // The cell texts of a grid row (column 0: the number or "Fehler").
    QString Zelle(int zeile, int spalte) const;
    // Writes a cell without reading the row; x and y are stored as typed.
    void setZelle(int zeile, int spalte, const QString& text);
    // True when a coordinate of the row did not evaluate at its last reading.
    bool Fehlerhaft(int zeile) const;

    // Reads grid row `position` into its point entry: x and y are normalised ("," becomes ".",
    // blanks go) and evaluated at x = 0; column 0 shows the row number or "Fehler".
    void punktneu(int position);
    // Places a point given as one line of fields separated by `teiler` (x, y, label, then a pen
    // text) into row `position` (0: the first row whose x, y and label are empty, else a new row)
    // and reads it; returns the row.
    int punktneu2(const QString& zeiletab, int position, QChar teiler);
    // Sizes the grid to the document's Punktanzahl and reads every row again (after the
    // document's rows were written directly, and when a parameter changed).
    void AllePunkteNeu();
    // Appends one empty row; Punktanzahl and the point array grow with it.
    void ZeileAnhaengen();
    void ZeilenSicherstellen(int zeile);

    // Pastes clipboard text from the cell (zeile, spalte) on: one line per row, one TAB field per
    // cell; rows are appended as needed. Returns the row after the last one written.
    int Einfuegen(const QString& text, int zeile, int spalte);
    // Empties the cells of the rows von .. bis in the columns spalteVon .. spalteBis and reads
    // those rows again.
    void Leeren(int von, int bis, int spalteVon, int spalteBis);
    // Moves the texts of row `von` to row `nach` (the rows between shift by one); the pens stay
    // with the row numbers. Every row is read again.
    void ZeileVerschieben(int von, int nach);
    // Appends a "#" option with its default argument to the labels of the rows von .. bis that
    // do not contain it yet.
    void OptionAnhaengen(int von, int bis, const QString& option, const QString& argument);
    // Pen commands on the rows von .. bis (the width of a point pen is twice the menu number).
    void StiftFarbe(int von, int bis, uint32_t farbe);
    void StiftBreite(int von, int bis, int breite);
    void StiftStil(int von, int bis, int stil);

    // The heads of the coordinate columns: "x (phi)" and "y (r)" at start-up, "x" and "y" after
    // a new document.
    void KoepfeNachNeu();

    TPunkt* Punkt(int zeile);
    const TPunkt* Punkt(int zeile) const;

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Editing a cell reads the row at once, as every keystroke in the grid does.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // A row changed what the picture shows: the graph needs a rebuild.
    void bildNeu();

private:
    void ZeileGeaendert(int zeile);
    void Angleichen();

    TTerme& dok_;
    TFkt& fkt_;
    std::vector<bool> fehler_;
    bool kurzeKoepfe_ = false;
};
