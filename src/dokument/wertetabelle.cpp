/*
 * Fills and edits the value table held in zellen_, one row of cells per grid row. WerteExecute
 * reads Min, Max and Schritt as exact fractions, writes the x column and adds one column for each
 * drawn function among the document's term rows. Editing an x cell recomputes that row; editing a
 * head recomputes that column. Every value comes from the shared TFkt engine, and its error
 * becomes the cell text. Each evaluation is wrapped in a catch, so a term that throws gives a text
 * instead of ending the fill. The Qt model methods shift everything by one row and one column to
 * hide the fixed ones.
 */
#include "dokument/wertetabelle.h"

#include <cmath>

#include "arith/texte.h"
#include "arith/zahlformat.h"
#include "dokument/termmodell.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {

// A true fraction with a nonzero denominator divides numerator by denominator, so 3/10 gives 0.3;
// anything else, including a zero denominator, falls back to the stored Zahl.
Extended Dezimal(const TBruch& b) {
    if (b.Istbruch && b.Nenner != 0) return static_cast<Extended>(b.Zaehler) / b.Nenner;
    return b.Zahl;
}

// An out-of-range error number gives an empty message, but the engine's detail string is still
// appended.
QString Fehlertext(const TFkt& fkt) {
    const int32_t n = fkt.Fehler;
    const char* text = n >= 0 && static_cast<std::size_t>(n) < Fehlertexte.size() ? Fehlertexte[n] : "";
    return QString::fromUtf8(text) + QString::fromStdString(fkt.Fehlerstring);
}

// A field as the panel's numeric fields read it, kept as the exact fraction the term list would
// compute from it (0.3 stays 3/10, so the tenth step lands on 3 and not beside it).
bool FeldLesen(TFkt& fkt, const QString& text, TBruch& wert) {
    const std::string normiert = NormiereZahltext(text.toStdString());
    Extended zahl = 0;
    // The text must first pass as a finite plain number. Only then is the exact engine reading
    // tried; if that fails or throws, the float itself becomes the fraction, so a valid number is
    // always accepted.
    if (!TextZuZahl(normiert, zahl) || !std::isfinite(zahl)) return false;
    try {
        if (fkt.Rechne(normiert, wert, BruchEins, "x")) return true;
    } catch (...) {
    }
    wert = ZahlZuBruch(false, zahl);
    return true;
}

// The term a column head stands for, read as a term row is read: no comment, no range pieces,
// the right side of a definition; empty when the head is no function of x.
std::string Kopfterm(const QString& kopf) {
    // A head that starts with ';' is all comment and gives no column values.
    if (kopf.startsWith(QLatin1Char(';'))) return {};
    std::string zeile = NormiereZahltext(kopf.toStdString());
    std::string term = Abspalten(zeile, ';');
    const std::size_t definition = term.find("(x)=");
    // For 'f(x)=x^2' the four characters of '(x)=' are skipped, leaving 'x^2'.
    if (definition != std::string::npos) term = term.substr(definition + 4);
    // Heads of the forms x=, r= and fill( are no function of x; the empty result makes Wert leave
    // the cell empty.
    if (term.rfind("x=", 0) == 0 || term.rfind("r=", 0) == 0 || term.rfind("fill(", 0) == 0) return {};
    return term;
}

}  // namespace

TWertetabelle::TWertetabelle(TTerme& dokument, TFkt& fkt, TTermModell& terme, QObject* parent)
    : QAbstractTableModel(parent), dok_(dokument), fkt_(fkt), terme_(terme) {
    // A fresh table has only the fixed row and the head row and two columns, so the model shows
    // one row and one column.
    Groesse(2, 2);
}

QString TWertetabelle::Zelle(int spalte, int zeile) const {
    // Cells outside the table read as empty, so callers may probe past the edges.
    if (zeile < 0 || zeile >= RowCount() || spalte < 0 || spalte >= ColCount()) return {};
    return zellen_[static_cast<std::size_t>(zeile)][static_cast<std::size_t>(spalte)];
}

void TWertetabelle::Groesse(int spalten, int zeilen) {
    zellen_.assign(static_cast<std::size_t>(zeilen), std::vector<QString>(static_cast<std::size_t>(spalten)));
}

TWertetabelle::TFuellung TWertetabelle::WerteExecute(const QString& minText, const QString& maxText,
                                                     const QString& schrittText, int stellen) {
    TBruch min, max, schritt;
    if (!FeldLesen(fkt_, minText, min)) return TFuellung::MinFalsch;
    if (!FeldLesen(fkt_, maxText, max)) return TFuellung::MaxFalsch;
    if (!FeldLesen(fkt_, schrittText, schritt)) return TFuellung::SchrittFalsch;
    const Extended a = Dezimal(min), b = Dezimal(max), s = Dezimal(schritt);
    // The negated test also rejects a NaN step, not only zero or negative ones.
    if (!(s > 0)) return TFuellung::SchrittFalsch;
    if (b < a) return TFuellung::MaxFalsch;
    // A step that lands a hair beyond Max by rounding does not add a row.
    const Extended q = std::ceil((b - a) / s - 1e-9L);
    // The negated test also catches NaN and infinity. Example: Min 0, Max 3, step 3/10 gives
    // (3-0)/0.3 close to 10; the small subtraction keeps a float result just above 10 from
    // becoming 11, so n = 10 and eleven x rows follow.
    if (!(q <= MaxZeilen)) return TFuellung::ZuVieleZeilen;
    // Min equal to Max gives n = 0: a single x row.
    const int n = std::max(0, static_cast<int>(q));
    Stellen = std::clamp(stellen, 1, 30);

    beginResetModel();
    // n + 4 rows hold the fixed row, the head row, n + 1 x rows and one empty row for typing.
    // There is one column per term plus the fixed and x columns; unused columns are cut at the
    // end.
    Groesse(static_cast<int>(dok_.Term.size()) + 2, n + 4);
    zellen_[1][1] = QStringLiteral("x");
    std::vector<TBruch> xs(static_cast<std::size_t>(n) + 1);
    for (int d = 0; d <= n; ++d) {
        // Each x is Min + d*step in exact fractions rather than a running sum, so rounding cannot
        // accumulate over the rows.
        xs[static_cast<std::size_t>(d)] = Addiere(min, Multipliziere(Bruch(d, 1), schritt));
        zellen_[static_cast<std::size_t>(d) + 2][1] =
            QString::fromStdString(ZahlZuText(Dezimal(xs[static_cast<std::size_t>(d)])));
    }

    // c is the last column in use; it starts at the x column.
    int c = 1;
    // Only rows that both Termanzahl counts and Term holds are visited; row 0 is the header.
    const int letzte = std::min(dok_.Termanzahl, static_cast<int>(dok_.Term.size()) - 1);
    for (int e = 1; e <= letzte; ++e) {
        const TTerm& term = dok_.Term[static_cast<std::size_t>(e)];
        // Only functions that are switched on for drawing get a column.
        if (term.fkt.Art != TArt::Funktion || !term.mypen.zeichnen) continue;
        ++c;
        zellen_[1][static_cast<std::size_t>(c)] = e < terme_.RowCount() ? terme_.Text(e) : QString();
        for (int d = 0; d <= n; ++d) {
            TBruch y;
            bool gut = false;
            try {
                // A throw leaves gut false, so the cell shows whatever error text the engine
                // holds.
                gut = fkt_.Rechne(term.fkt, y, xs[static_cast<std::size_t>(d)]);
            } catch (...) {
            }
            zellen_[static_cast<std::size_t>(d) + 2][static_cast<std::size_t>(c)] =
                gut ? QString::fromStdString(AllgemeinFormat(Dezimal(y), Stellen)) : Fehlertext(fkt_);
        }
    }
    // Each row is trimmed to the fixed column, the x column and the function columns actually
    // filled.
    for (auto& zeile : zellen_) zeile.resize(static_cast<std::size_t>(c) + 1);
    tag_ = 1;
    endResetModel();
    return TFuellung::Gefuellt;
}

QString TWertetabelle::Wert(int spalte, int zeile) {
    // The head is read from its text, not from the document row, so an edited head computes its
    // own term.
    const std::string term = Kopfterm(Zelle(spalte, 1));
    if (term.empty()) return {};
    TBruch x;
    try {
        // An x cell that does not read leaves the value cell empty rather than showing an error.
        if (!fkt_.Rechne(NormiereZahltext(Zelle(1, zeile).toStdString()), x, BruchEins, "x")) return {};
        TBruch y;
        if (fkt_.Rechne(term, y, x, "x")) return QString::fromStdString(AllgemeinFormat(Dezimal(y), Stellen));
    } catch (...) {
        // A throw in either reading gives the general error text.
        return QString::fromUtf8(Fehlertexte[kAllgemein]);
    }
    return Fehlertext(fkt_);
}

void TWertetabelle::ZeileNeu(int zeile) {
    for (int c = 2; c < ColCount(); ++c) {
        zellen_[static_cast<std::size_t>(zeile)][static_cast<std::size_t>(c)] = Wert(c, zeile);
    }
    // Grid row zeile is model row zeile - 1, and the function columns 2 .. ColCount-1 are model
    // columns 1 .. ColCount-2.
    if (ColCount() > 2) emit dataChanged(index(zeile - 1, 1), index(zeile - 1, ColCount() - 2));
}

void TWertetabelle::SpalteNeu(int spalte) {
    for (int r = 2; r < RowCount(); ++r) {
        // Rows without an x are skipped, so the empty rows below the data stay empty.
        if (Zelle(1, r).trimmed().isEmpty()) continue;
        zellen_[static_cast<std::size_t>(r)][static_cast<std::size_t>(spalte)] = Wert(spalte, r);
    }
    if (RowCount() > 2) emit dataChanged(index(1, spalte - 1), index(RowCount() - 2, spalte - 1));
}

void TWertetabelle::WertgridSetEditText(int spalte, int zeile, const QString& text) {
    // Row 0 and column 0 are the hidden fixed ones and ignore edits.
    if (zeile < 1 || zeile >= RowCount() || spalte < 1 || spalte >= ColCount()) return;
    zellen_[static_cast<std::size_t>(zeile)][static_cast<std::size_t>(spalte)] = text;
    emit dataChanged(index(zeile - 1, spalte - 1), index(zeile - 1, spalte - 1));
    // An edited x recomputes its row only when it reads as a value; otherwise the old values stay
    // beside the new text.
    if (spalte == 1 && zeile >= 2) {
        TBruch x;
        bool gut = false;
        try {
            gut = fkt_.Rechne(NormiereZahltext(text.toStdString()), x, BruchEins, "x");
        } catch (...) {
        }
        if (gut) ZeileNeu(zeile);
    } else if (zeile == 1 && spalte >= 2) {
        SpalteNeu(spalte);
    }
    // Typing an x into the last row appends one empty row, so a free row always follows the data.
    if (zeile == RowCount() - 1 && !Zelle(1, zeile).isEmpty()) {
        beginInsertRows(QModelIndex(), RowCount() - 1, RowCount() - 1);
        zellen_.emplace_back(static_cast<std::size_t>(ColCount()));
        endInsertRows();
    }
}

void TWertetabelle::Leeren() {
    beginResetModel();
    // Only the texts are cleared; the table keeps its size.
    for (auto& zeile : zellen_)
        for (QString& z : zeile) z.clear();
    endResetModel();
}

QString TWertetabelle::AuswahlZuText(int links, int oben, int rechts, int unten) const {
    // A single cell gives its text without a line end.
    if (links == rechts && oben == unten) return Zelle(links, oben);
    QString text;
    for (int r = oben; r <= unten; ++r) {
        for (int c = links; c <= rechts; ++c) {
            if (c > links) text += QLatin1Char('\t');
            text += Zelle(c, r);
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

QString TWertetabelle::GefuellteZeilen() const {
    // unten becomes the lowest row with any nonempty cell; it starts at 1, so the head row is
    // always written even in an empty table.
    int unten = 1;
    for (int r = 2; r < RowCount(); ++r)
        for (int c = 1; c < ColCount(); ++c)
            if (!Zelle(c, r).isEmpty()) unten = r;
    QString text;
    // Column 0 is the hidden fixed column and is never written.
    for (int r = 1; r <= unten && r < RowCount(); ++r) {
        for (int c = 1; c < ColCount(); ++c) {
            if (c > 1) text += QLatin1Char('\t');
            text += Zelle(c, r);
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

// ---------------------------------------------------------------- model interface

int TWertetabelle::rowCount(const QModelIndex& parent) const {
    // One less than the grid's rows, for the hidden fixed row.
    return parent.isValid() ? 0 : std::max(RowCount() - 1, 0);
}

int TWertetabelle::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(ColCount() - 1, 0);
}

QVariant TWertetabelle::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    // The narrow cells cut long texts ("Division durch Null"); the tooltip shows them whole.
    if (role == Qt::ToolTipRole) {
        const QString text = Zelle(index.column() + 1, index.row() + 1);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
    return Zelle(index.column() + 1, index.row() + 1);
}

QVariant TWertetabelle::headerData(int, Qt::Orientation, int role) const {
    // The fixed row and column stay empty.
    if (role == Qt::DisplayRole) return QString();
    return QVariant();
}

Qt::ItemFlags TWertetabelle::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Every valid cell is editable; the edit reaches the grid through setData.
    if (index.isValid()) f |= Qt::ItemIsEditable;
    return f;
}

bool TWertetabelle::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    // Model row and column are shifted back by one to grid row and column.
    WertgridSetEditText(index.column() + 1, index.row() + 1, value.toString());
    return true;
}
