#pragma once
// The value table without its window: x values from Min to Max in steps and one column per
// visible function of the term list. Cells are addressed as the grid shows them: column 0 and
// row 0 are the fixed (empty) ones, row 1 holds the column heads, column 1 the x values.
// Model row i and column j show grid row i + 1 and column j + 1.

#include <vector>

#include <QAbstractTableModel>
#include <QString>

class TFkt;
class TTerme;
class TTermModell;

class TWertetabelle : public QAbstractTableModel {
    Q_OBJECT
public:
    // More rows would be no table a reader can use (and would take ages to fill).
    static constexpr int MaxZeilen = 10000;

    // What filling the table found; anything but Gefuellt leaves the table as it was.
    enum class TFuellung { Gefuellt, MinFalsch, MaxFalsch, SchrittFalsch, ZuVieleZeilen };

    TWertetabelle(TTerme& dokument, TFkt& fkt, TTermModell& terme, QObject* parent = nullptr);

    int RowCount() const { return static_cast<int>(zellen_.size()); }
    int ColCount() const { return zellen_.empty() ? 0 : static_cast<int>(zellen_[0].size()); }
    QString Zelle(int spalte, int zeile) const;
    // Significant digits of the values (1 ... 30).
    int Stellen = 4;
    // Set once the table was filled.
    bool Gefuellt() const { return tag_ == 1; }

    // Fills the table from the term list; the three texts are the fields "Min", "Max", "Schritt".
    TFuellung WerteExecute(const QString& min, const QString& max, const QString& schritt, int stellen);
    // A cell was edited: an x cell recomputes its row, a head its column; a filled last row
    // appends a row.
    void WertgridSetEditText(int spalte, int zeile, const QString& text);
    // Empties every cell ("Alle löschen").
    void Leeren();

    // The rectangle of cells as text: cells separated by TAB, each row ending in CR LF; a single
    // cell gives its text alone.
    QString AuswahlZuText(int links, int oben, int rechts, int unten) const;
    // Every filled row, the head row first, as the copy command gives them.
    QString GefuellteZeilen() const;

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void Groesse(int spalten, int zeilen);
    // The value of the head of `spalte` at the x in row `zeile`, or the error text.
    QString Wert(int spalte, int zeile);
    void ZeileNeu(int zeile);
    void SpalteNeu(int spalte);

    TTerme& dok_;
    TFkt& fkt_;
    TTermModell& terme_;
    // zellen_[zeile][spalte]
    std::vector<std::vector<QString>> zellen_;
    int tag_ = 0;
};
