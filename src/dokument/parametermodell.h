#pragma once
// The parameter list without its window: the row texts of the parameter grid and the reading
// of a row into the engine's parameter table. Grid row r (r >= 1) belongs to
// Parameter.p[r]; model row i shows grid row i + 1 (the grid's header row is the model's header).
// Every named entry of the table satisfies min <= wert <= max and schritt > 0; a row that does
// not loses its name and so stops being a parameter.

#include <array>
#include <optional>
#include <vector>

#include <QAbstractTableModel>
#include <QString>

#include "arith/bruch.h"

class TFkt;

class TParameterModell : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Spalte {
        SpalteNr = 0,
        SpalteRunter = 1,  // "<"
        SpalteRauf = 2,    // ">"
        SpalteName = 3,
        SpalteMin = 4,
        SpalteWert = 5,
        SpalteMax = 6,
        SpalteSchritt = 7,
        Spaltenanzahl = 8
    };

    // The grid starts with as many rows as the engine's table has entries (at least two).
    explicit TParameterModell(TFkt& fkt, QObject* parent = nullptr);

    // Grid row count, header included.
    int RowCount() const { return static_cast<int>(zeilen_.size()); }
    // Text of a cell in the columns SpalteName .. SpalteSchritt; empty elsewhere.
    QString Zelle(int spalte, int zeile) const;
    // Places a text into a cell without reading the row.
    void setZelle(int spalte, int zeile, const QString& text);
    // True when the row's table entry has a name.
    bool Definiert(int zeile) const;

    // The value at which the cells are evaluated (the panel's X).
    TBruch XWert = BruchEins;

    // Reads grid row `position` into the table entry of the same number.
    void parameterneu(int position);
    // Writes the TAB-separated fields name, Min, Wert, Max, Schritt into row `position` and
    // reads it. False (nothing written) when the row does not exist.
    bool parameterneu2(const QString& zeiletab, int position);
    // Appends one empty row; the table grows with it.
    void ZeileAnhaengen();
    // Shows the table entry's value in the row's "Wert" cell.
    void WertZeigen(int zeile);
    // Empties every row and reads it (the table entries lose their names).
    void AlleLeeren();

    // --- the slider of the current parameter ---
    struct TSchieber {
        int maximum = 0;
        int position = 0;
    };
    // Range and position of the slider for the current parameter; none when its step is 0.
    std::optional<TSchieber> Schieberstellung() const;
    // Sets the current parameter to min + position * schritt (exactly) and shows the value.
    // False when there is no current parameter or its step is 0.
    bool SchieberNach(int position);
    // One step down or up for a row (the engine's nextparameter; stays within [min, max]).
    bool Schritt(int zeile, bool rauf);

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Editing a cell reads its row at once, as every keystroke in the grid does.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Repaints a row (its marks depend on the engine's table and current parameter).
    void ZeileGeaendert(int zeile);

signals:
    // A cell was edited and its row read: the term rows depend on the parameters.
    void parameterGeaendert(int zeile);
    // The current parameter's record was replaced: its slider must follow.
    void schieberEinstellen();

private:
    using Zeile = std::array<QString, 5>;  // name, min, wert, max, schritt
    void TabelleAnpassen();

    TFkt& fkt_;
    std::vector<Zeile> zeilen_;
};
