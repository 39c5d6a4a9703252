/*
 * Presents the document's point list as a table model and checks each point's texts with the
 * engine. Points live in the document's Punkte vector, indexed by grid row with row 0 the header.
 * fehler_ holds one error flag per grid row, and its size is the row count, which the constructor,
 * Angleichen and ZeileAnhaengen keep at Punktanzahl + 1. Edits first go through setZelle, which
 * only stores and repaints, and then through punktneu, which normalizes and evaluates x and y,
 * sets the flag and grows the grid when its last row gets an x. Bulk operations (pasting,
 * clearing, moving, pen changes) work on row ranges and emit bildNeu once at the end.
 */
#include "dokument/punktmodell.h"

#include <algorithm>
#include <cmath>

#include <QStringList>

#include "arith/texte.h"
#include "dokument/termmodell.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {

// Only whether the text evaluates counts; the value at x = 0 is thrown away, and an exception of
// any type counts as failure.
bool Wertet(TFkt& fkt, const std::string& text) {
    Extended v = 0;
    try {
        return fkt.Rechne(text, v, 0.0L);
    } catch (...) {
        return false;
    }
}

// Lines end in CR LF, CR or LF; a last line break ends the text, not an empty line.
QStringList Zeilen(const QString& text) {
    QString rest = text;
    rest.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    rest.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // All breaks become LF and one trailing break is dropped: a, CR LF, b, LF gives lines a and b,
    // while a followed by two LFs still gives a and one empty line.
    if (rest.endsWith(QLatin1Char('\n'))) rest.chop(1);
    return rest.split(QLatin1Char('\n'));
}

}  // namespace

TPunktModell::TPunktModell(TTerme& dokument, TFkt& fkt, QObject* parent)
    : QAbstractTableModel(parent), dok_(dokument), fkt_(fkt) {
    // There is always at least one point row, so the grid always has one editable row.
    dok_.Punktanzahl = std::max(dok_.Punktanzahl, 1);
    dok_.ZeilenAnpassen();
    // Index 0 belongs to the header row, so n points give n + 1 flags.
    fehler_.assign(static_cast<std::size_t>(dok_.Punktanzahl) + 1, false);
}

int TPunktModell::RowCount() const {
    return static_cast<int>(fehler_.size());
}

TPunkt* TPunktModell::Punkt(int zeile) {
    if (zeile < 1 || zeile >= RowCount()) return nullptr;
    // ZeilenAnpassen runs before indexing, and the size is checked after it, so a row the grid has
    // but the vector lacks yields null.
    dok_.ZeilenAnpassen();
    if (static_cast<std::size_t>(zeile) >= dok_.Punkte.size()) return nullptr;
    return &dok_.Punkte[static_cast<std::size_t>(zeile)];
}

// The const version cannot adjust the document, so it only checks both bounds.
const TPunkt* TPunktModell::Punkt(int zeile) const {
    if (zeile < 1 || zeile >= RowCount() || static_cast<std::size_t>(zeile) >= dok_.Punkte.size())
        return nullptr;
    return &dok_.Punkte[static_cast<std::size_t>(zeile)];
}

QString TPunktModell::Zelle(int zeile, int spalte) const {
    const TPunkt* p = Punkt(zeile);
    if (p == nullptr) return QString();
    switch (spalte) {
        case SpalteNr:
            // The number column doubles as the error mark.
            return Fehlerhaft(zeile) ? QStringLiteral("Fehler") : QString::number(zeile);
        case SpalteX:
            return QString::fromStdString(p->xWert);
        case SpalteY:
            return QString::fromStdString(p->yWert);
        case SpalteText:
            return QString::fromStdString(p->text);
        default:
            return QString();
    }
}

void TPunktModell::setZelle(int zeile, int spalte, const QString& text) {
    TPunkt* p = Punkt(zeile);
    // Rows outside the grid are ignored, and the number and pen columns cannot be written here.
    if (p == nullptr) return;
    switch (spalte) {
        case SpalteX:
            p->xWert = text.toStdString();
            break;
        case SpalteY:
            p->yWert = text.toStdString();
            break;
        case SpalteText:
            p->text = text.toStdString();
            break;
        default:
            return;
    }
    // This only repaints: the error flag stays as it was until punktneu reads the row.
    ZeileGeaendert(zeile);
}

bool TPunktModell::Fehlerhaft(int zeile) const {
    if (zeile < 1 || zeile >= RowCount()) return false;
    return fehler_[static_cast<std::size_t>(zeile)];
}

void TPunktModell::ZeileGeaendert(int zeile) {
    if (zeile < 1 || zeile >= RowCount()) return;
    emit dataChanged(index(zeile - 1, 0), index(zeile - 1, columnCount() - 1));
}

void TPunktModell::ZeileAnhaengen() {
    const int neu = RowCount();
    // Grid row RowCount() is model row RowCount() - 1.
    beginInsertRows(QModelIndex(), neu - 1, neu - 1);
    fehler_.push_back(false);
    // neu is the old row count, so after the push fehler_ has neu + 1 entries and Punktanzahl is
    // at least neu: 3 grid rows (2 points) become 3 points and 4 rows.
    dok_.Punktanzahl = std::max(dok_.Punktanzahl + 1, neu);
    dok_.ZeilenAnpassen();
    endInsertRows();
}

void TPunktModell::ZeilenSicherstellen(int zeile) {
    while (RowCount() <= zeile) ZeileAnhaengen();
}

void TPunktModell::Angleichen() {
    dok_.Punktanzahl = std::max(dok_.Punktanzahl, 1);
    dok_.ZeilenAnpassen();
    const std::size_t soll = static_cast<std::size_t>(dok_.Punktanzahl) + 1;
    // Runs after the document's point count may have changed outside this model. When the count
    // still matches, the flags are kept and there is no reset; otherwise every flag starts
    // cleared.
    if (fehler_.size() == soll) return;
    beginResetModel();
    fehler_.assign(soll, false);
    endResetModel();
}

void TPunktModell::punktneu(int position) {
    TPunkt* p = Punkt(position);
    if (p == nullptr) return;
    // A text beyond the bound stays in the row but is neither evaluated nor drawn.
    if (PunktZuLang(*p)) {
        fehler_[static_cast<std::size_t>(position)] = true;
        ZeileGeaendert(position);
        // An over-long last row still grows the grid, as a filled one would.
        if (position == RowCount() - 1) ZeileAnhaengen();
        return;
    }
    // The normalized texts are written back into the point, so the row shows them from then on.
    p->xWert = NormiereZahltext(p->xWert);
    p->yWert = NormiereZahltext(p->yWert);
    bool fehler = false;
    // A row with only a label is no error.
    if (!p->xWert.empty() || !p->yWert.empty()) fehler = !Wertet(fkt_, p->xWert) || !Wertet(fkt_, p->yWert);
    fehler_[static_cast<std::size_t>(position)] = fehler;
    ZeileGeaendert(position);
    // Only an x on the last row appends a new row; a y or a label alone does not.
    if (position == RowCount() - 1 && !p->xWert.empty()) ZeileAnhaengen();
}

int TPunktModell::punktneu2(const QString& zeiletab, int position, QChar teiler) {
    int zeile = position;
    // Position 0 or below picks the first row whose x, y and label are all empty, and appends a
    // row when there is none.
    if (zeile <= 0) {
        zeile = 0;
        for (int r = 1; r < RowCount() && zeile == 0; ++r) {
            const TPunkt* p = Punkt(r);
            if (p != nullptr && p->xWert.empty() && p->yWert.empty() && p->text.empty()) zeile = r;
        }
        if (zeile == 0) {
            ZeileAnhaengen();
            zeile = RowCount() - 1;
        }
    } else {
        // A position beyond the grid grows it up to that row.
        ZeilenSicherstellen(zeile);
    }
    std::string rest = zeiletab.toStdString();
    // Abspalten takes a char, so a separator outside ASCII falls back to TAB.
    const char t = static_cast<char>(teiler.unicode() < 0x80 ? teiler.unicode() : '\t');
    const std::string x = Abspalten(rest, t);
    const std::string y = Abspalten(rest, t);
    const std::string text = Abspalten(rest, t);
    TPunkt* p = Punkt(zeile);
    if (p == nullptr) return zeile;
    p->xWert = x;
    p->yWert = y;
    p->text = text;
    // Anything left after x, y and label describes the pen; with nothing left, the pen stays as it
    // was.
    if (!rest.empty()) TextZuStift(rest, p->Mypen);
    punktneu(zeile);
    emit bildNeu();
    return zeile;
}

void TPunktModell::AllePunkteNeu() {
    Angleichen();
    // The count may grow while reading: a filled last row appends one.
    for (int r = 1; r < RowCount(); ++r) punktneu(r);
    // The picture is redrawn once for all rows, not once per row.
    emit bildNeu();
}

int TPunktModell::Einfuegen(const QString& text, int zeile, int spalte) {
    // An empty paste changes nothing and returns the start row.
    if (text.isEmpty()) return zeile;
    zeile = std::max(zeile, 1);
    // A start column before X is allowed: fields that land there are skipped, so a block copied
    // with its number column still lines up.
    spalte = std::clamp(spalte, 0, static_cast<int>(SpalteStift));
    // Each line fills one row, going downward and adding rows as needed.
    for (const QString& z : Zeilen(text)) {
        ZeilenSicherstellen(zeile);
        const QStringList felder = z.split(QLatin1Char('\t'));
        for (int k = 0; k < felder.size(); ++k) {
            const int c = spalte + k;
            if (c > SpalteText) break;
            if (c < SpalteX) continue;
            // The last cell takes the rest of the line; its TABs become blanks.
            const QString wert = c == SpalteText ? felder.mid(k).join(QLatin1Char(' ')) : felder[k];
            // Fields 1, 2, A, B pasted at SpalteX give x 1, y 2 and the label A B.
            setZelle(zeile, c, wert);
        }
        // Each row is evaluated right after its cells are set, which can itself append a row.
        punktneu(zeile);
        ++zeile;
    }
    emit bildNeu();
    // The result is the row after the last pasted one: three lines pasted from row 2 return 5.
    return zeile;
}

void TPunktModell::Leeren(int von, int bis, int spalteVon, int spalteBis) {
    // Bounds may come in either order; rows are clipped to 1 up to the last row, and columns to x
    // up to the label, so the pen is never cleared.
    if (von > bis) std::swap(von, bis);
    if (spalteVon > spalteBis) std::swap(spalteVon, spalteBis);
    for (int r = std::max(von, 1); r <= bis && r < RowCount(); ++r) {
        for (int c = std::max(spalteVon, static_cast<int>(SpalteX));
             c <= std::min(spalteBis, static_cast<int>(SpalteText)); ++c)
            setZelle(r, c, QString());
        // Reading an emptied row again clears its error flag.
        punktneu(r);
    }
    emit bildNeu();
}

void TPunktModell::ZeileVerschieben(int von, int nach) {
    const int letzte = RowCount() - 1;
    if (von < 1 || nach < 1 || von > letzte || nach > letzte || von == nach) return;
    // Every point is copied so the move works on a plain list: rows A, B, C with von 1 and nach 3
    // become B, C, A.
    std::vector<TPunkt> texte;
    for (int r = 1; r <= letzte; ++r) texte.push_back(*Punkt(r));
    const TPunkt bewegt = texte[static_cast<std::size_t>(von - 1)];
    texte.erase(texte.begin() + (von - 1));
    texte.insert(texte.begin() + (nach - 1), bewegt);
    // Only the three texts are written back, so each pen stays with its row number.
    for (int r = 1; r <= letzte; ++r) {
        TPunkt* p = Punkt(r);
        const TPunkt& q = texte[static_cast<std::size_t>(r - 1)];
        p->xWert = q.xWert;
        p->yWert = q.yWert;
        p->text = q.text;
    }
    // Every row is read again, so the error flags follow their texts.
    AllePunkteNeu();
}

void TPunktModell::OptionAnhaengen(int von, int bis, const QString& option, const QString& argument) {
    if (von > bis) std::swap(von, bis);
    const std::string o = option.toStdString();
    for (int r = std::max(von, 1); r <= bis && r < RowCount(); ++r) {
        TPunkt* p = Punkt(r);
        // A label that already contains the option anywhere is left unchanged, so repeated calls
        // add the option only once.
        if (p->text.find(o) != std::string::npos) continue;
        p->text += o + argument.toStdString();
        punktneu(r);
    }
    emit bildNeu();
}

void TPunktModell::StiftFarbe(int von, int bis, uint32_t farbe) {
    if (von > bis) std::swap(von, bis);
    // Only the pen changes, so rows are repainted but not evaluated.
    for (int r = std::max(von, 1); r <= bis && r < RowCount(); ++r) {
        Punkt(r)->Mypen.color = farbe;
        ZeileGeaendert(r);
    }
    emit bildNeu();
}

void TPunktModell::StiftBreite(int von, int bis, int breite) {
    if (von > bis) std::swap(von, bis);
    for (int r = std::max(von, 1); r <= bis && r < RowCount(); ++r) {
        // Widths are held to 0 through 5 and then doubled: 3 gives 6, and 8 gives 10.
        Punkt(r)->Mypen.width = 2 * std::clamp(breite, 0, 5);
        ZeileGeaendert(r);
    }
    emit bildNeu();
}

void TPunktModell::StiftStil(int von, int bis, int stil) {
    if (von > bis) std::swap(von, bis);
    // Styles out of range are clamped to the ends of Stilliste, so -1 picks its first entry.
    const auto s = static_cast<std::size_t>(std::clamp(stil, 0, static_cast<int>(Stilliste.size()) - 1));
    for (int r = std::max(von, 1); r <= bis && r < RowCount(); ++r) {
        Punkt(r)->Mypen.style = Stilliste[s];
        ZeileGeaendert(r);
    }
    emit bildNeu();
}

void TPunktModell::KoepfeNachNeu() {
    // Nothing here switches back to the long headers.
    kurzeKoepfe_ = true;
    emit headerDataChanged(Qt::Horizontal, SpalteX, SpalteY);
}

// ---------------------------------------------------------------- model interface

int TPunktModell::rowCount(const QModelIndex& parent) const {
    // The header row 0 is no model row.
    return parent.isValid() ? 0 : RowCount() - 1;
}

int TPunktModell::columnCount(const QModelIndex& parent) const {
    // The five columns are number, x, y, label and pen color.
    return parent.isValid() ? 0 : 5;
}

QVariant TPunktModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    const int zeile = index.row() + 1;
    if (role == Qt::ToolTipRole) {
        const TPunkt* p = Punkt(zeile);
        // The number cell reports an over-long row by its longest text, counted in characters.
        if (index.column() == SpalteNr && p != nullptr && PunktZuLang(*p)) {
            const auto laenge = [](const std::string& t) { return Zeichenzahl(QString::fromStdString(t)); };
            return ZuLangText(std::max({laenge(p->xWert), laenge(p->yWert), laenge(p->text)}));
        }
        if (index.column() < SpalteX || index.column() > SpalteText) return QVariant();
        return Zellenanzeige(Zelle(zeile, index.column()), role);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
    if (index.column() >= SpalteX && index.column() <= SpalteText)
        return Zellenanzeige(Zelle(zeile, index.column()), role);
    return Zelle(zeile, index.column());
}

QVariant TPunktModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    if (orientation == Qt::Vertical) return QString::number(section + 1);
    switch (section) {
        case SpalteNr:
            return QStringLiteral("Nr.");
        case SpalteX:
            return kurzeKoepfe_ ? QStringLiteral("x") : QStringLiteral("x (phi)");
        case SpalteY:
            return kurzeKoepfe_ ? QStringLiteral("y") : QStringLiteral("y (r)");
        case SpalteText:
            return QStringLiteral("Beschriftung");
        case SpalteStift:
            return QStringLiteral("Farbe");
        default:
            return QString();
    }
}

Qt::ItemFlags TPunktModell::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A text beyond the bound is not opened in an editor, which would cut it.
    if (index.isValid() && index.column() >= SpalteX && index.column() <= SpalteText) {
        const TPunkt* p = Punkt(index.row() + 1);
        const std::string* t = p == nullptr                ? nullptr
                               : index.column() == SpalteX ? &p->xWert
                               : index.column() == SpalteY ? &p->yWert
                                                           : &p->text;
        // The byte size is tried first; a text over the bound in bytes is still editable when its
        // character count fits, as with letters that take several UTF-8 bytes.
        if (t == nullptr || t->size() <= MaxTextlaenge || Zeichenzahl(*t) <= MaxTextlaenge)
            f |= Qt::ItemIsEditable;
    }
    return f;
}

bool TPunktModell::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const int c = index.column();
    if (c < SpalteX || c > SpalteText) return false;
    const int zeile = index.row() + 1;
    setZelle(zeile, c, value.toString());
    // The row is read at once, and true is returned even when its texts do not evaluate.
    punktneu(zeile);
    emit bildNeu();
    return true;
}
