/*
 * Keeps the text of each parameter grid row and turns it into the engine's parameter table entry
 * of the same number, which the term rows then depend on. Edits arrive through setData, setZelle
 * or parameterneu2, and reading a row is parameterneu's job: it fills start values, evaluates the
 * four number fields at the panel's X, and either replaces the table entry or clears its name; a
 * named last row grows the grid by one. The slider methods map the current parameter's min, step
 * and value to integer scroll positions and back. zeilen_ and the engine's table share row
 * numbers, with row 0 the header, and TabelleAnpassen keeps the table at least as long as the
 * grid.
 */
#include "dokument/parametermodell.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <string>

#include "arith/texte.h"
#include "dokument/termmodell.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {

// A plain number, or a fraction whose denominator is 0, falls back to Zahl; Zaehler 3 over Nenner
// 4 gives 0.75.
Extended Dezimal(const TBruch& b) {
    if (b.Istbruch && b.Nenner != 0) return static_cast<Extended>(b.Zaehler) / b.Nenner;
    return b.Zahl;
}

// Only name, Min, Wert, Max and Schritt hold texts; the number column and the two arrow columns
// are derived.
bool IstTextspalte(int spalte) {
    return spalte >= TParameterModell::SpalteName && spalte <= TParameterModell::SpalteSchritt;
}

// Keeps a slider figure inside what a scroll bar can hold.
int Schieberzahl(Extended x) {
    // NaN, infinities and negatives become 0, and anything above INT_MAX / 2 is held there, so a
    // range of 1e12 steps still fits a scroll bar.
    if (!std::isfinite(static_cast<double>(x)) || x < 0) return 0;
    if (x > static_cast<Extended>(INT_MAX / 2)) return INT_MAX / 2;
    return static_cast<int>(x);
}

}  // namespace

TParameterModell::TParameterModell(TFkt& fkt, QObject* parent) : QAbstractTableModel(parent), fkt_(fkt) {
    // Row 0 is the header, so two rows mean one header and one editable row even for an empty
    // table.
    zeilen_.resize(std::max<std::size_t>(fkt_.Parameter.p.size(), 2));
    // The engine's table then has an entry for every grid row, so any valid grid row number is a
    // valid table index.
    TabelleAnpassen();
}

void TParameterModell::TabelleAnpassen() {
    // Never shrinks: the power series may have added entries behind the grid's rows.
    if (fkt_.Parameter.p.size() < zeilen_.size()) fkt_.Parameter.p.resize(zeilen_.size());
}

QString TParameterModell::Zelle(int spalte, int zeile) const {
    // Row 0 is accepted here and yields the header's texts; the column is shifted by SpalteName,
    // so SpalteMin reads the row's second field.
    if (!IstTextspalte(spalte) || zeile < 0 || zeile >= RowCount()) return QString();
    return zeilen_[static_cast<std::size_t>(zeile)][static_cast<std::size_t>(spalte - SpalteName)];
}

void TParameterModell::setZelle(int spalte, int zeile, const QString& text) {
    // Unlike Zelle, the header row 0 cannot be written. This only stores and repaints: the table
    // entry keeps its old record until parameterneu reads the row.
    if (!IstTextspalte(spalte) || zeile < 1 || zeile >= RowCount()) return;
    zeilen_[static_cast<std::size_t>(zeile)][static_cast<std::size_t>(spalte - SpalteName)] = text;
    ZeileGeaendert(zeile);
}

bool TParameterModell::Definiert(int zeile) const {
    if (zeile < 1 || static_cast<std::size_t>(zeile) >= fkt_.Parameter.p.size()) return false;
    return !fkt_.Parameter.p[static_cast<std::size_t>(zeile)].name.empty();
}

void TParameterModell::ZeileGeaendert(int zeile) {
    if (zeile < 1 || zeile >= RowCount()) return;
    // Grid row zeile is model row zeile - 1, so grid row 1 repaints model row 0 across all eight
    // columns.
    emit dataChanged(index(zeile - 1, 0), index(zeile - 1, Spaltenanzahl - 1));
}

void TParameterModell::ZeileAnhaengen() {
    const int neu = RowCount();
    // The new grid row gets number RowCount(), which is model row RowCount() - 1; with 3 grid rows
    // (the header plus two), model row 2 is inserted.
    beginInsertRows(QModelIndex(), neu - 1, neu - 1);
    zeilen_.emplace_back();
    // The engine's table grows inside the same insertion, so the new row's entry exists before
    // views ask for it.
    TabelleAnpassen();
    endInsertRows();
}

void TParameterModell::parameterneu(int p) {
    if (p < 1 || p >= RowCount()) return;
    // Makes sure entry p exists before it is written below.
    TabelleAnpassen();
    Zeile& z = zeilen_[static_cast<std::size_t>(p)];
    const QString& name = z[0];
    // A fresh name with empty Min and Wert gets the start range: typing a gives a from -10 to 10,
    // value 1, step 1.
    if (!name.isEmpty() && z[1].isEmpty() && z[2].isEmpty()) {
        z[1] = QStringLiteral("-10");
        z[2] = QStringLiteral("1");
        z[3] = QStringLiteral("10");
        z[4] = QStringLiteral("1");
    }

    // A text beyond the bound is kept but not evaluated: the row is no parameter.
    qsizetype laengste = 0;
    for (const QString& feld : z) laengste = std::max(laengste, feld.size());
    // The bound is checked on every field, the name included; such a row loses its table name but
    // still grows the grid when it is the last one.
    if (laengste > static_cast<qsizetype>(MaxTextlaenge)) {
        fkt_.Parameter.p[static_cast<std::size_t>(p)].name.clear();
        ZeileGeaendert(p);
        if (p == RowCount() - 1) ZeileAnhaengen();
        return;
    }

    TParameter neu;
    neu.name = name.toStdString();
    TBruch* ziele[4] = {&neu.min, &neu.wert, &neu.max, &neu.schritt};
    bool gut = true;
    // Min, Wert, Max and Schritt are evaluated in that order, each with x bound to the panel's X;
    // the loop stops at the first that fails.
    for (std::size_t i = 0; i < 4 && gut; ++i)
        gut = fkt_.Rechne(NormiereZahltext(z[i + 1].toStdString()), *ziele[i], XWert, "x");
    // The order check uses decimals: Min -10, Wert 12, Max 10 fails and clears the name, and so
    // does a step of 0 or below.
    gut = gut && Dezimal(neu.min) <= Dezimal(neu.wert) && Dezimal(neu.wert) <= Dezimal(neu.max) &&
          Dezimal(neu.schritt) > 0;

    TParameter& eintrag = fkt_.Parameter.p[static_cast<std::size_t>(p)];
    if (gut) {
        eintrag = neu;
        // Only a record that passed replaces the entry; when it belongs to the current parameter,
        // its slider is set up again from the new range.
        if (p == fkt_.Parameter.aktuell) emit schieberEinstellen();
    } else {
        // A failed row keeps its old numbers in the table but, without a name, no longer counts as
        // a parameter.
        eintrag.name.clear();
    }

    ZeileGeaendert(p);
    // Only a named last row appends one, so emptying the last row does not add another.
    if (p == RowCount() - 1 && !name.isEmpty()) ZeileAnhaengen();
}

bool TParameterModell::parameterneu2(const QString& zeiletab, int position) {
    if (position < 1 || position >= RowCount()) return false;
    std::string rest = zeiletab.toStdString();
    Zeile& z = zeilen_[static_cast<std::size_t>(position)];
    // Each of the five cells takes the next TAB-separated field of rest, in the order name, Min,
    // Wert, Max, Schritt; the fields t, -10, 1, 10, 1 give t from -10 to 10 at 1.
    for (QString& feld : z) feld = QString::fromStdString(Abspalten(rest, '\t'));
    parameterneu(position);
    return true;
}

void TParameterModell::WertZeigen(int zeile) {
    // The table is checked as well, since the grid and the table are bounded by their own sizes.
    if (zeile < 1 || zeile >= RowCount() || static_cast<std::size_t>(zeile) >= fkt_.Parameter.p.size())
        return;
    // setZelle writes the text without reading the row again, so showing the value never changes
    // the record.
    setZelle(SpalteWert, zeile,
             QString::fromStdString(BruchZuText(fkt_.Parameter.p[static_cast<std::size_t>(zeile)].wert)));
}

void TParameterModell::AlleLeeren() {
    // The header row 0 is left alone; every other row gets five empty cells and is read, which
    // clears its table name. No row is appended, since the names are empty.
    for (int r = 1; r < RowCount(); ++r) {
        zeilen_[static_cast<std::size_t>(r)] = Zeile{};
        parameterneu(r);
    }
}

std::optional<TParameterModell::TSchieber> TParameterModell::Schieberstellung() const {
    const int c = fkt_.Parameter.aktuell;
    if (c < 1 || static_cast<std::size_t>(c) >= fkt_.Parameter.p.size()) return std::nullopt;
    const TParameter& par = fkt_.Parameter.p[static_cast<std::size_t>(c)];
    const Extended schritt = Dezimal(par.schritt);
    // A zero step would divide by zero below.
    if (schritt == 0) return std::nullopt;
    const Extended min = Dezimal(par.min);
    TSchieber s;
    // Positions count steps from min: min -10, max 10, step 1 and value 1 give maximum 20 and
    // position 11; min 0, max 1 and step 0.3 give maximum trunc(3.33) = 3.
    s.maximum = Schieberzahl(std::trunc((Dezimal(par.max) - min) / schritt));
    s.position = Schieberzahl(std::round((Dezimal(par.wert) - min) / schritt));
    return s;
}

bool TParameterModell::SchieberNach(int position) {
    const int c = fkt_.Parameter.aktuell;
    if (c < 1 || static_cast<std::size_t>(c) >= fkt_.Parameter.p.size()) return false;
    TParameter& par = fkt_.Parameter.p[static_cast<std::size_t>(c)];
    if (Dezimal(par.schritt) == 0) return false;
    try {
        // The value is computed in fractions, so position 11 with min -10 and step 1 gives exactly
        // 1, without rounding through the decimal slider figures.
        par.wert = Addiere(par.min, Multipliziere(par.schritt, Bruch(position, 1)));
    } catch (const std::exception&) {
        return false;  // beyond the float range: the value stays
    }
    WertZeigen(c);
    return true;
}

bool TParameterModell::Schritt(int zeile, bool rauf) {
    // The engine moves the value; the cell is refreshed even when the engine reports failure.
    const bool gut = fkt_.nextparameter(rauf ? 10 : -10, zeile);
    WertZeigen(zeile);
    return gut;
}

// ---------------------------------------------------------------- model interface

int TParameterModell::rowCount(const QModelIndex& parent) const {
    // The header row 0 is no model row, so a grid of RowCount() rows shows RowCount() - 1 rows.
    return parent.isValid() ? 0 : RowCount() - 1;
}

int TParameterModell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Spaltenanzahl;
}

QVariant TParameterModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    const int zeile = index.row() + 1;
    if (role == Qt::ToolTipRole) {
        if (index.column() == SpalteNr) {
            // The number cell's tooltip appears only when some text cell is longer than
            // MaxTextlaenge; it then reports the longest of them counted by Zeichenzahl, not by
            // size().
            qsizetype laengste = 0;
            for (int s = SpalteName; s <= SpalteSchritt; ++s)
                laengste = std::max(laengste, Zelle(s, zeile).size());
            if (laengste <= static_cast<qsizetype>(MaxTextlaenge)) return QVariant();
            qsizetype zeichen = 0;
            for (int s = SpalteName; s <= SpalteSchritt; ++s)
                zeichen = std::max(zeichen, Zeichenzahl(Zelle(s, zeile)));
            return ZuLangText(zeichen);
        }
        if (index.column() == SpalteRunter || index.column() == SpalteRauf) return QVariant();
        return Zellenanzeige(Zelle(index.column(), zeile), role);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
    if (IstTextspalte(index.column())) return Zellenanzeige(Zelle(index.column(), zeile), role);
    switch (index.column()) {
        case SpalteNr:
            return QString::number(zeile);
        case SpalteRunter:
            // The arrows appear only for rows whose table entry has a name, so a row that failed
            // to read loses them.
            return Definiert(zeile) ? QStringLiteral("<") : QString();
        case SpalteRauf:
            return Definiert(zeile) ? QStringLiteral(">") : QString();
        default:
            return Zelle(index.column(), zeile);
    }
}

QVariant TParameterModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    // Vertical headers count from 1, matching the grid row numbers.
    if (orientation == Qt::Vertical) return QString::number(section + 1);
    switch (section) {
        case SpalteName:
            return QStringLiteral("Name");
        case SpalteMin:
            return QStringLiteral("Min");
        case SpalteWert:
            return QStringLiteral("Wert");
        case SpalteMax:
            return QStringLiteral("Max");
        case SpalteSchritt:
            return QStringLiteral("Schritt");
        default:
            return QString();
    }
}

Qt::ItemFlags TParameterModell::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A text beyond the bound is not opened in an editor, which would cut it.
    if (index.isValid() && IstTextspalte(index.column()) &&
        Zelle(index.column(), index.row() + 1).size() <= static_cast<qsizetype>(MaxTextlaenge))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TParameterModell::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !IstTextspalte(index.column())) return false;
    // Model row i is grid row i + 1.
    const int zeile = index.row() + 1;
    zeilen_[static_cast<std::size_t>(zeile)][static_cast<std::size_t>(index.column() - SpalteName)] =
        value.toString();
    // The row is read at once, so an invalid value clears the parameter immediately; true is
    // returned even then, because the text itself was stored.
    parameterneu(zeile);
    // The signal comes after the read, so listeners already see the updated table entry.
    emit parameterGeaendert(zeile);
    return true;
}
