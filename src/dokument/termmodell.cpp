/*
 * Holds the text and the Test column of each term row and turns each text into the document's
 * graph data. Index 0 of the row vector is a placeholder, so document row p is view row p - 1, and
 * RowCount is one more than the number of rows shown. termneu is the path from a row's text to its
 * TTerm. It sorts the text into too long, comment, vertical line, polar curve, area or ordinary
 * term, evaluates it at XWert through the shared TFkt, and appends a row when the last row gets
 * text. TestsAuffrischen re-evaluates only the Test texts, and an edit in the view writes the row,
 * reads it and asks for a redraw.
 */
#include "dokument/termmodell.h"

#include <optional>

#include "arith/texte.h"
#include "arith/zahlformat.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {

std::string Fehlertext(const TFkt& fkt) {
    // An error number outside Fehlertexte falls back to the general text kAllgemein; the
    // evaluator's detail string is appended.
    const int32_t nr =
        fkt.Fehler >= 0 && fkt.Fehler < static_cast<int32_t>(Fehlertexte.size()) ? fkt.Fehler : kAllgemein;
    return std::string(Fehlertexte[static_cast<std::size_t>(nr)]) + fkt.Fehlerstring;
}

Extended BruchWert(const TBruch& b) {
    // A fraction whose denominator is 0 falls back to its Zahl field.
    if (b.Istbruch && b.Nenner != 0) return static_cast<Extended>(b.Zaehler) / b.Nenner;
    return b.Zahl;
}

// At most n characters of a UTF-8 text, never cutting a character in two.
std::string Hoechstens(const std::string& text, std::size_t n) {
    std::size_t zeichen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes (10xxxxxx) are passed over, so the cut always lands before a lead
        // byte. Example: "äb" (bytes C3 A4 62) with n = 1 counts C3, skips A4, and at 62 already
        // has one character, giving "ä".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // continuation byte
        if (zeichen == n) return text.substr(0, i);
        ++zeichen;
    }
    return text;
}

// What a grid cell shows of a long text: the start, so that painting never lays out the whole.
constexpr qsizetype Anzeigelaenge = 300;
QString Anzeige(const QString& text) {
    // Counts UTF-16 units; a longer text keeps its first 300 units and gets an ellipsis.
    if (text.size() <= Anzeigelaenge) return text;
    return text.left(Anzeigelaenge) + QChar(0x2026);
}

bool BeginntMit(const std::string& text, const char* anfang) {
    // rfind starting at position 0 can only match at the very start, so this is a prefix test that
    // never scans the rest.
    return text.rfind(anfang, 0) == 0;
}

}  // namespace

qsizetype Zeichenzahl(const QString& text) {
    // Branch-free, so that a text of megabytes is counted in a few milliseconds.
    const char16_t* d = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype zweite = 0;
    // Low surrogates 0xDC00..0xDFFF are the second half of a pair and are subtracted, so each code
    // point counts once. Example: "a" plus one emoji is 3 units with one low surrogate, giving 2.
    for (qsizetype i = 0, n = text.size(); i < n; ++i) zweite += (d[i] & 0xFC00) == 0xDC00;
    return text.size() - zweite;
}

QString ZuLangText(qsizetype zeichen) {
    return QStringLiteral("Term zu lang (%1 Zeichen, höchstens %2)").arg(zeichen).arg(MaxTextlaenge);
}

QVariant Zellenanzeige(const QString& text, int role) {
    // The editor gets the whole text; an empty tooltip is suppressed.
    if (role == Qt::EditRole) return text;
    if (role == Qt::ToolTipRole && text.isEmpty()) return QVariant();
    // The cell and the tooltip show the start of a long text, not the whole.
    return Anzeige(text);
}

TTermModell::TTermModell(TTerme& dokument, TFkt& fkt, QObject* parent)
    : QAbstractTableModel(parent), dok_(dokument), fkt_(fkt) {
    // Index 0 is never shown, so at least two entries give one visible row; ZeilenAnpassen then
    // brings the document's Term vector in step.
    zeilen_.resize(static_cast<std::size_t>(std::max(dok_.Termanzahl, 2)));
    dok_.ZeilenAnpassen();
}

QString TTermModell::Text(int zeile) const {
    // Row 0 is accepted here and yields the empty placeholder text.
    if (zeile < 0 || zeile >= RowCount()) return QString();
    return zeilen_[static_cast<std::size_t>(zeile)].text;
}

QString TTermModell::Test(int zeile) const {
    if (zeile < 0 || zeile >= RowCount()) return QString();
    return zeilen_[static_cast<std::size_t>(zeile)].test;
}

bool TTermModell::Fehlerhaft(int zeile) const {
    if (zeile < 1 || zeile >= RowCount()) return false;
    return zeilen_[static_cast<std::size_t>(zeile)].fehlerhaft;
}

void TTermModell::setText(int zeile, const QString& text) {
    // Writing does not read the row; callers follow with termneu.
    if (zeile < 1 || zeile >= RowCount()) return;
    zeilen_[static_cast<std::size_t>(zeile)].text = text;
    ZeileGeaendert(zeile);
}

void TTermModell::ZeileGeaendert(int zeile) {
    if (zeile < 1) return;
    // Document row p is view row p - 1; all columns are reported.
    emit dataChanged(index(zeile - 1, 0), index(zeile - 1, columnCount() - 1));
}

void TTermModell::ZeileAnhaengen() {
    // neu is the index the new entry receives, which the view sees as row neu - 1.
    const int neu = RowCount();
    beginInsertRows(QModelIndex(), neu - 1, neu - 1);
    zeilen_.emplace_back();
    // Termanzahl rises by one but never falls below the new size, so the document's count covers
    // every entry.
    dok_.Termanzahl = std::max(dok_.Termanzahl + 1, neu + 1);
    dok_.ZeilenAnpassen();
    endInsertRows();
    // A new row reads as empty ("Leer") like the rows that were there from the start.
    termneu(neu);
}

void TTermModell::ZeilenSicherstellen(int zeile) {
    while (RowCount() <= zeile) ZeileAnhaengen();
}

void TTermModell::termneu(int p) {
    if (p < 1 || p >= RowCount()) return;
    dok_.ZeilenAnpassen();
    if (static_cast<std::size_t>(p) >= dok_.Term.size()) return;
    TTerm& t = dok_.Term[static_cast<std::size_t>(p)];
    Zeile& z = zeilen_[static_cast<std::size_t>(p)];
    const QString roh = z.text;
    z.fehlerhaft = false;

    // A text beyond the bound stays in the row but is neither evaluated nor drawn.
    const qsizetype zeichen = roh.size() > static_cast<qsizetype>(MaxTextlaenge) ? Zeichenzahl(roh) : 0;
    // A text over the bound empties all three terms, marks the row as erroneous and ends tracing
    // if this was the traced row. Because its text is not empty, it still appends a row when it
    // was the last one.
    if (zeichen > static_cast<qsizetype>(MaxTextlaenge)) {
        z.test = ZuLangText(zeichen);
        z.fehlerhaft = true;
        t.fkt.Art = TArt::leer;
        t.abl.Art = TArt::leer;
        t.abl2.Art = TArt::leer;
        t.code = 20;
        if (p == dok_.aktuellfkt) dok_.ModeSpur = false;
        ZeileGeaendert(p);
        if (p == RowCount() - 1) ZeileAnhaengen();
        return;
    }

    // A comment: its text is shown, the row is not drawn.
    if (roh.startsWith(QLatin1Char(';'))) {
        // At most 50 characters after the ';' are shown and only the function kind is emptied.
        // Unlike the other paths, this one appends no row, even in the last row.
        z.test = roh.mid(1, 50);
        t.fkt.Art = TArt::leer;
        ZeileGeaendert(p);
        return;
    }

    std::string zeile = NormiereZahltext(roh.toStdString());
    // An emptied row that was being traced ends tracing.
    if (zeile.empty() && p == dok_.aktuellfkt) dok_.ModeSpur = false;

    // Three successive calls take the term, then the texts of the bounds min and max.
    std::string termteil = Abspalten(zeile, ';');
    t.def.min = Abspalten(zeile, ';');
    t.def.max = Abspalten(zeile, ';');
    {
        Extended v = 0;
        // istminmax is true only when both bounds evaluate. The values are discarded here and
        // computed again in Flaeche.
        t.def.istminmax = fkt_.Rechne(t.def.min, v, 1.0L) && fkt_.Rechne(t.def.max, v, 1.0L);
    }

    // "f(x)=x^2" defines a function. After SetFunktion succeeds, the row goes on with the right
    // side alone, "x^2", capped at 1000 characters.
    const std::size_t definition = termteil.find("(x)=");
    if (definition != std::string::npos) {
        if (!fkt_.SetFunktion(termteil, false, 0)) {
            // The row keeps its previous graph.
            z.test = QStringLiteral("Definitionsfehler");
            z.fehlerhaft = true;
            ZeileGeaendert(p);
            return;
        }
        termteil = Hoechstens(termteil.substr(definition + 4), 1000);
    }

    if (BeginntMit(termteil, "x=")) {
        const std::string c = termteil.substr(2);
        Extended v = 0;
        const bool gut = fkt_.Rechne(c, v, 1.0L);
        // The evaluation's code is saved because DVereinfachen overwrites Fehler; the row's code
        // prefers the simplifier's error and otherwise takes the evaluation's.
        const int32_t wertcode = fkt_.Fehler;
        // A position that does not evaluate shows its error, not a line at 0.
        z.test = gut ? QString::fromStdString("Senkrechte bei " + ZahlZuText(v))
                     : QString::fromStdString(Fehlertext(fkt_));
        // A non-empty position switches the pen on; nothing in this path switches it off.
        if (!c.empty()) t.mypen.zeichnen = true;
        t.fkt = fkt_.DVereinfachen(c, "x");
        t.fkt.Art = TArt::Senkrechte;
        t.code = fkt_.Fehler != 0 ? fkt_.Fehler : wertcode;
    } else if (BeginntMit(termteil, "r=")) {
        const std::string r = termteil.substr(2);
        std::string ergebnis;
        // The polar term is evaluated with X taken as phi, and its result comes back as text.
        fkt_.Rechne(r, ergebnis, XWert, "phi");
        t.code = fkt_.Fehler;
        z.test = QString::fromStdString("Polar: " + ergebnis);
        if (!r.empty()) t.mypen.zeichnen = true;
        t.fkt = fkt_.DVereinfachen(r, "phi");
        t.fkt.Art = TArt::Polar;
    } else if (BeginntMit(termteil, "fill(")) {
        Flaeche(p, termteil);
    } else {
        TBruch wert;
        fkt_.Rechne(termteil, wert, XWert, "x");
        t.code = fkt_.Fehler;
        z.test = QString::fromStdString(t.code != 0 ? Fehlertext(fkt_) : BruchZuText(wert));
        // Codes from kKlammerfehler up leave the row without a graph; smaller codes are still
        // drawn.
        if (t.code >= kKlammerfehler) {
            t.fkt.Art = TArt::leer;
        } else {
            t.fkt = fkt_.DVereinfachen(termteil, "x");
            // A term too big or too deep to simplify is drawn from its text.
            if (t.fkt.Poly.a.empty() && t.code != kLeer) t.fkt = DtermMonom(termteil, BruchEins, 1, KLvar);
            if (t.code != kLeer) {
                // Derivatives are formed only for a non-empty term, and the second only when the
                // first succeeded; otherwise both are emptied.
                t.abl = fkt_.DAbleitungsterm(t.fkt);
                if (fkt_.Fehler != 0) {
                    t.abl.Art = TArt::leer;
                    t.abl2.Art = TArt::leer;
                } else {
                    t.abl2 = fkt_.DAbleitungsterm(t.abl);
                }
            }
        }
    }
    // Flaeche may already have marked the row; this also marks every row whose code is
    // kKlammerfehler or above.
    if (t.code >= kKlammerfehler) z.fehlerhaft = true;

    ZeileGeaendert(p);
    // Text in the last row appends a fresh row, so the grid ends in an empty row. An empty last
    // row stops this, which is also what ends the loops that re-read every row.
    if (p == RowCount() - 1 && !roh.isEmpty()) ZeileAnhaengen();
}

void TTermModell::TestsAuffrischen(int parameter) {
    // Only a parameter index inside the benutzt bitset is accepted.
    if (parameter < 0 || parameter >= static_cast<int>(fkt_.Parameter.benutzt.size())) return;
    for (int p = 1; p < RowCount(); ++p) {
        Zeile& z = zeilen_[static_cast<std::size_t>(p)];
        // Erroneous, empty and comment rows are skipped, and too-long rows are always erroneous;
        // their Test texts stay as termneu left them.
        if (z.fehlerhaft || z.text.isEmpty() || z.text.startsWith(QLatin1Char(';'))) continue;
        std::string zeile = NormiereZahltext(z.text.toStdString());
        std::string termteil = Abspalten(zeile, ';');
        const std::size_t definition = termteil.find("(x)=");
        if (definition != std::string::npos) termteil = Hoechstens(termteil.substr(definition + 4), 1000);
        // Areas are left alone: their value is an integral, too dear for every tick.
        if (BeginntMit(termteil, "fill(")) continue;
        // benutzt is cleared before each evaluation and tested after it, so a row changes only
        // when its evaluation used this parameter.
        fkt_.Parameter.benutzt.reset();
        QString test;
        if (BeginntMit(termteil, "x=")) {
            Extended v = 0;
            const bool gut = fkt_.Rechne(termteil.substr(2), v, 1.0L);
            test = gut ? QString::fromStdString("Senkrechte bei " + ZahlZuText(v))
                       : QString::fromStdString(Fehlertext(fkt_));
        } else if (BeginntMit(termteil, "r=")) {
            std::string ergebnis;
            fkt_.Rechne(termteil.substr(2), ergebnis, XWert, "phi");
            test = QString::fromStdString("Polar: " + ergebnis);
        } else {
            TBruch wert;
            fkt_.Rechne(termteil, wert, XWert, "x");
            test = QString::fromStdString(fkt_.Fehler != 0 ? Fehlertext(fkt_) : BruchZuText(wert));
        }
        if (!fkt_.Parameter.benutzt.test(static_cast<std::size_t>(parameter)) || test == z.test) continue;
        z.test = test;
        // Only the Test cell is reported, and only when its text changed; graphs and codes stay
        // untouched.
        emit dataChanged(index(p - 1, SpalteTest), index(p - 1, SpalteTest));
    }
}

// The body of "fill(f;g)" or "fill(f)": semicolons inside its brackets never split the line.
void TTermModell::Flaeche(int p, const std::string& termteil) {
    TTerm& t = dok_.Term[static_cast<std::size_t>(p)];
    Zeile& z = zeilen_[static_cast<std::size_t>(p)];
    const std::string b = termteil.substr(5);
    // d is the bracket depth. The ')' that brings it to -1 closes fill(, and a ';' at depth 0 ends
    // the first term at q. Example: "fill(x^2;x)" gives b = "x^2;x)"; the ';' at 3 makes x^2 the
    // first term and the ')' at 5 makes x the second. "fill(sin(x))" has no ';', so the terms are
    // sin(x) and 0.
    int d = 0;
    std::optional<std::size_t> q;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const char c = b[i];
        if (c == '(') {
            ++d;
        } else if (c == ')') {
            --d;
            if (d == -1) {
                if (!q) {
                    t.fkt = fkt_.DVereinfachen(b.substr(0, i), "x");
                    t.abl = fkt_.DVereinfachen("0", "x");
                    q = i;
                } else {
                    t.abl = fkt_.DVereinfachen(b.substr(*q + 1, i - *q - 1), "x");
                }
            }
        } else if (c == ';' && d == 0) {
            t.fkt = fkt_.DVereinfachen(b.substr(0, i), "x");
            q = i;
        }
    }
    // When neither a depth-0 ';' nor the closing bracket is found, the whole body is the first
    // term and the second is 0.
    if (!q) {
        t.fkt = fkt_.DVereinfachen(b, "x");
        t.abl = fkt_.DVereinfachen("0", "x");
    }

    // Both terms are test-evaluated at X as an Extended number; the first error at kKlammerfehler
    // or above is shown with the number of the term it came from.
    const Extended x = BruchWert(XWert);
    Extended v = 0;
    fkt_.Rechne(t.fkt, v, x);
    if (fkt_.Fehler >= kKlammerfehler) {
        z.test = QString::fromStdString("Term 1: " + Fehlertext(fkt_));
        t.code = fkt_.Fehler;
        z.fehlerhaft = true;
        return;
    }
    fkt_.Rechne(t.abl, v, x);
    if (fkt_.Fehler >= kKlammerfehler) {
        z.test = QString::fromStdString("Term 2: " + Fehlertext(fkt_));
        t.code = fkt_.Fehler;
        z.fehlerhaft = true;
        return;
    }
    // The second evaluation's lower code becomes the row's code once every check has passed.
    const int32_t code = fkt_.Fehler;
    // Missing bounds are reported only after both terms passed; the check for the closing bracket
    // comes after that.
    if (!t.def.istminmax) {
        z.test = QStringLiteral("Grenzen angeben fill(..);-1;5");
        z.fehlerhaft = true;
        return;
    }
    if (b.empty() || b.back() != ')') {
        z.test = QStringLiteral("Klammerfehler");
        z.fehlerhaft = true;
        return;
    }
    t.code = code;
    // From here on, t.abl holds the second term, not a derivative.
    t.fkt.Art = TArt::flaeche;
    Extended a = 0, e = 0;
    fkt_.Rechne(t.def.min, a, 1.0L);
    fkt_.Rechne(t.def.max, e, 1.0L);
    // The integral runs from the lower to the upper bound over the text of the first term minus
    // the second.
    const std::string text = DtermZuText(t.fkt, klimmer) + "-" + DtermZuText(t.abl, klimmer);
    try {
        z.test = QString::fromStdString(FestFormat(fkt_.Integral(text, a, e, 10), 7));
    } catch (const EMeineZirkel&) {
        z.test = QString::fromUtf8(Fehlertexte[kRekursiv]);
    } catch (...) {
        // the area is still drawn; only its value cannot be given
        z.test = QString::fromUtf8(Fehlertexte[kAllgemein]);
    }
}

int TTermModell::termneu2(const QString& term, int position) {
    // A nonzero position is written there, with rows added first if needed.
    if (position != 0) {
        ZeilenSicherstellen(position);
        setText(position, term);
        termneu(position);
        return position;
    }
    int ziel = 0;
    // With position 0, an identical text returns its row without reading it again. Otherwise the
    // first empty row is used, and only when there is none is a row appended; writing into that
    // last row then makes termneu append another empty one.
    for (int r = 1; r < RowCount(); ++r)
        if (Text(r) == term) return r;
    for (int r = 1; r < RowCount() && ziel == 0; ++r)
        if (Text(r).isEmpty()) ziel = r;
    if (ziel == 0) {
        ZeileAnhaengen();
        ziel = RowCount() - 1;
    }
    setText(ziel, term);
    termneu(ziel);
    return ziel;
}

// ---------------------------------------------------------------- model interface

int TTermModell::rowCount(const QModelIndex& parent) const {
    // Index 0 is not shown, so the view has one row fewer than RowCount.
    return parent.isValid() ? 0 : RowCount() - 1;
}

int TTermModell::columnCount(const QModelIndex& parent) const {
    // Five columns; data gives the on/off column no text.
    return parent.isValid() ? 0 : 5;
}

QVariant TTermModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    // View row r shows document row r + 1.
    const int zeile = index.row() + 1;
    // A narrow column cuts long texts; the tooltip shows them whole.
    if (role == Qt::ToolTipRole) {
        // Only the term and test columns have tooltips.
        const QString text = index.column() == SpalteTest   ? Test(zeile)
                             : index.column() == SpalteTerm ? Text(zeile)
                                                            : QString();
        return Zellenanzeige(text, role);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
    switch (index.column()) {
        case SpalteNr:
            return QString::number(zeile);
        case SpalteTerm:
            return Zellenanzeige(Text(zeile), role);
        case SpalteTest:
            return Zellenanzeige(Test(zeile), role);
        default:
            return QString();
    }
}

QVariant TTermModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    // Vertical headers count from 1, as the row numbers do.
    if (orientation == Qt::Vertical) return QString::number(section + 1);
    switch (section) {
        case SpalteNr:
            return QStringLiteral("Nr.");
        case SpalteAnAus:
            return QStringLiteral("an/aus");
        case SpalteTerm:
            return QStringLiteral("y=");
        case SpalteTest:
            return QStringLiteral("Test");
        default:
            return QString();
    }
}

Qt::ItemFlags TTermModell::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A text beyond the bound is not opened in an editor (which would cut it); cutting the row
    // or "Alle löschen" removes it.
    if (index.isValid() && index.column() == SpalteTerm &&
        Text(index.row() + 1).size() <= static_cast<qsizetype>(MaxTextlaenge))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TTermModell::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.column() != SpalteTerm) return false;
    const int zeile = index.row() + 1;
    // An edit reads the row at once and asks for a redraw.
    setText(zeile, value.toString());
    termneu(zeile);
    emit bildNeu();
    return true;
}
