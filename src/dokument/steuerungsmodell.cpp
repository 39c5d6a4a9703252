/*
 * Ties the term, parameter and point models to one document and one evaluator, and keeps them in
 * step. Each command that changes X, a parameter or a row ends by re-reading the affected rows and
 * emitting bildNeu, either directly or through the forwarded signals of the term and point models.
 * Term rows are numbered from 1, as in TTermModell, and the document's Term vector is reached
 * through Zeile, which returns null for a row outside the model or the vector. Start sets up the
 * first parameter, the current parameter and the traced row.
 */
#include "dokument/steuerungsmodell.h"

#include <algorithm>

#include <QAbstractItemModel>
#include <QStringList>

#include "arith/texte.h"
#include "engine/fkt.h"
#include "view/terme.h"

TSteuerungsModell::TSteuerungsModell(TTerme& dokument, TFkt& fkt, QObject* parent)
    : QObject(parent), Dok(dokument), Fk(fkt), Terme(dokument, fkt), Parameter(fkt), Punkte(dokument, fkt) {
    // The term rows use the parameters: every edit of a parameter row re-reads them.
    connect(&Parameter, &TParameterModell::parameterGeaendert, this, [this] {
        AlleTermeNeu();
        AllePunkteNeu();
    });
    // The submodels' redraw requests are passed on, so a view only needs to listen to this object.
    connect(&Terme, &TTermModell::bildNeu, this, &TSteuerungsModell::bildNeu);
    connect(&Punkte, &TPunktModell::bildNeu, this, &TSteuerungsModell::bildNeu);
}

void TSteuerungsModell::Start() {
    // Row 1 gets parameter t from a TAB-separated text; the current parameter, the timer parameter
    // and the traced term row below all point at row 1.
    Parameter.parameterneu2(QStringLiteral("t\t-10\t1\t10\t1"), 1);
    Fk.Parameter.aktuell = 1;
    Fk.Parameter.timer = 1;
    Dok.aktuellfkt = 1;
    AlleZeilenNeu();
}

// ---------------------------------------------------------------- X and re-reading

bool TSteuerungsModell::XSetzen(const QString& text) {
    // TextZuZahl only decides whether the text is a plain number. The exact value comes from
    // Rechne, evaluated with the old X as x, so a number that fails exact evaluation also leaves X
    // unchanged.
    const std::string normiert = NormiereZahltext(text.toStdString());
    Extended zahl = 0;
    if (!TextZuZahl(normiert, zahl)) return false;
    TBruch wert;
    if (!Fk.Rechne(normiert, wert, Terme.XWert, "x")) return false;
    // The term model and the parameter model each hold their own copy of X, so both are set.
    Terme.XWert = wert;
    Parameter.XWert = wert;
    AlleTermeNeu();
    return true;
}

void TSteuerungsModell::AlleTermeNeu() {
    // The count may grow while reading: a filled last row appends one.
    for (int r = 1; r < Terme.RowCount(); ++r) Terme.termneu(r);
    emit bildNeu();
}

void TSteuerungsModell::AlleParameterNeu() {
    for (int r = 1; r < Parameter.RowCount(); ++r) Parameter.parameterneu(r);
}

void TSteuerungsModell::AllePunkteNeu() {
    Punkte.AllePunkteNeu();
}

void TSteuerungsModell::AlleZeilenNeu() {
    AlleParameterNeu();
    AlleTermeNeu();
    AllePunkteNeu();
}

// ---------------------------------------------------------------- parameters

bool TSteuerungsModell::SchieberNach(int position) {
    if (!Parameter.SchieberNach(position)) return false;
    AlleTermeNeu();
    AllePunkteNeu();
    return true;
}

void TSteuerungsModell::setAktuellerParameter(int zeile) {
    const int alt = Fk.Parameter.aktuell;
    // A row outside the parameter rows falls back to 0, meaning no current parameter.
    Fk.Parameter.aktuell = zeile >= 0 && zeile < Parameter.RowCount() ? zeile : 0;
    // The old and the new row are both reported, so the view repaints the row that lost the mark
    // and the one that gained it.
    Parameter.ZeileGeaendert(alt);
    Parameter.ZeileGeaendert(Fk.Parameter.aktuell);
}

bool TSteuerungsModell::ParameterSchritt(int zeile, bool rauf) {
    const bool gut = Parameter.Schritt(zeile, rauf);
    if (gut) {
        AlleTermeNeu();
        AllePunkteNeu();
    }
    return gut;
}

// ---------------------------------------------------------------- term rows

TTerm* TSteuerungsModell::Zeile(int zeile) {
    if (zeile < 1 || zeile >= Terme.RowCount()) return nullptr;
    // ZeilenAnpassen brings the Term vector to the row count before indexing, so a row the model
    // has just appended already has its TTerm.
    Dok.ZeilenAnpassen();
    if (static_cast<std::size_t>(zeile) >= Dok.Term.size()) return nullptr;
    return &Dok.Term[static_cast<std::size_t>(zeile)];
}

const TTerm* TSteuerungsModell::Zeile(int zeile) const {
    // The const overload cannot resize the document, so a row whose TTerm is not yet there yields
    // null.
    if (zeile < 1 || zeile >= Terme.RowCount() || static_cast<std::size_t>(zeile) >= Dok.Term.size())
        return nullptr;
    return &Dok.Term[static_cast<std::size_t>(zeile)];
}

bool TSteuerungsModell::Gezeichnet(int zeile) const {
    const TTerm* t = Zeile(zeile);
    return t != nullptr && t->mypen.zeichnen;
}

int32_t TSteuerungsModell::Code(int zeile) const {
    const TTerm* t = Zeile(zeile);
    return t != nullptr ? t->code : 0;
}

void TSteuerungsModell::AnAusUmschalten(int zeile) {
    TTerm* t = Zeile(zeile);
    if (t == nullptr) return;
    // Only the pen flag flips; the row's text and graph stay as they were read.
    t->mypen.zeichnen = !t->mypen.zeichnen;
    // Writing back the same text serves only to emit dataChanged.
    Terme.setText(zeile, Terme.Text(zeile));  // repaint the row
    emit bildNeu();
}

void TSteuerungsModell::AlleAnAusUmschalten() {
    // Each row is flipped on its own, so mixed states stay mixed: rows that were on go off and
    // rows that were off go on.
    for (int r = 1; r < Terme.RowCount(); ++r) AnAusUmschalten(r);
}

bool TSteuerungsModell::SpurWaehlen(int zeile) {
    const TTerm* t = Zeile(zeile);
    // Only a drawn row with error code 0 can be traced.
    if (t == nullptr || !t->mypen.zeichnen || t->code != 0) return false;
    Dok.ModeSpur = true;
    Dok.aktuellfkt = zeile;
    return true;
}

bool TSteuerungsModell::SpurLoesen() {
    if (!Dok.ModeSpur) return false;
    // Only the traced row is dropped; ModeSpur stays set.
    Dok.aktuellfkt = 0;
    return true;
}

void TSteuerungsModell::ZeileVerschieben(int von, int nach) {
    const int letzte = Terme.RowCount() - 1;
    // Both row numbers must lie in 1..letzte and differ; otherwise nothing happens.
    if (von < 1 || nach < 1 || von > letzte || nach > letzte || von == nach) return;
    QStringList texte;
    for (int r = 1; r <= letzte; ++r) texte.append(Terme.Text(r));
    // QStringList indices are 0-based, hence the -1. Example: texts A,B,C,D with von 2 and nach 4
    // become A,C,D,B, while pens and on/off flags stay with rows 1 to 4.
    texte.move(von - 1, nach - 1);
    for (int r = 1; r <= letzte; ++r) Terme.setText(r, texte[r - 1]);
    AlleTermeNeu();
}

void TSteuerungsModell::Stift(int von, int bis, void (*setzen)(TMyPen&, int), int wert) {
    // A reversed range is accepted, row 0 is skipped, and the loop stops at the first row that has
    // no TTerm.
    if (von > bis) std::swap(von, bis);
    for (int r = std::max(von, 1); r <= bis; ++r) {
        TTerm* t = Zeile(r);
        if (t == nullptr) break;
        setzen(t->mypen, wert);
        Terme.setText(r, Terme.Text(r));  // repaint the pen sample
    }
    emit bildNeu();
}

void TSteuerungsModell::StiftFarbe(int von, int bis, uint32_t farbe) {
    Stift(
        von, bis, [](TMyPen& pen, int f) { pen.color = static_cast<uint32_t>(f); }, static_cast<int>(farbe));
}

void TSteuerungsModell::StiftBreite(int von, int bis, int breite) {
    Stift(
        von, bis, [](TMyPen& pen, int b) { pen.width = b; }, std::clamp(breite, 0, 5));
}

void TSteuerungsModell::StiftStil(int von, int bis, int stil) {
    Stift(
        von, bis, [](TMyPen& pen, int s) { pen.style = Stilliste[static_cast<std::size_t>(s)]; },
        std::clamp(stil, 0, static_cast<int>(Stilliste.size()) - 1));
}

int TSteuerungsModell::Einfuegen(const QString& text, int zeile) {
    // Lines end in CR, CR LF or LF: text from this desktop's clipboard ends its lines in LF.
    QString rest = text;
    // All line endings become CR, and one trailing CR is dropped, so a final line break adds no
    // empty row. Example: "a\r\nb\n" pasted at row 3 fills rows 3 and 4 and returns 5.
    rest.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    rest.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    if (rest.endsWith(QLatin1Char('\r'))) rest.chop(1);
    // An empty text returns the row unchanged, even when it is 0.
    if (text.isEmpty()) return zeile;
    // Index 0 is the unused placeholder row, so pasting starts at row 1 at the earliest.
    zeile = std::max(zeile, 1);
    // termneu2 with a nonzero row adds rows as needed, so a paste can run past the current end.
    for (QString z : rest.split(QLatin1Char('\r'))) {
        // A line is one cell: a TAB in it is written as a blank.
        Terme.termneu2(z.replace(QLatin1Char('\t'), QLatin1Char(' ')), zeile);
        ++zeile;
    }
    emit bildNeu();
    return zeile;
}

QString TSteuerungsModell::AbleitungText(int zeile) const {
    const TTerm* t = Zeile(zeile);
    // Derivatives are kept only for function rows; other kinds give an empty text.
    if (t == nullptr || t->fkt.Art != TArt::Funktion) return QString();
    return QString::fromStdString(DtermZuText(t->abl, klnie));
}

QString TSteuerungsModell::Overlayterm(int welcher) const {
    const TTerm* t = nullptr;
    switch (welcher) {
        case 0:
            t = &Dok.tangente;
            break;
        case 1:
            t = &Dok.normale;
            break;
        case 2:
            t = &Dok.dreieck;
            break;
        case 3:
            t = &Dok.regression;
            break;
        default:
            return QString();
    }
    return QString::fromStdString(DtermZuText(t->fkt, klnie));
}

bool TSteuerungsModell::OverlayVorhanden(int welcher) const {
    // The overlays are tested in different ways: tangent and normal by their pen flag, the
    // triangle by the document's mode, and the regression by whether its term is a function.
    switch (welcher) {
        case 0:
            return Dok.tangente.mypen.zeichnen;
        case 1:
            return Dok.normale.mypen.zeichnen;
        case 2:
            return Dok.Modedreieck;
        case 3:
            return Dok.regression.fkt.Art == TArt::Funktion;
        default:
            return false;
    }
}

void TSteuerungsModell::TermeLeeren() {
    // Only the texts change; the TTerms keep their graphs until the rows are read again.
    for (int r = 1; r < Terme.RowCount(); ++r) Terme.setText(r, QString());
}

void TSteuerungsModell::TermeAusschneiden(int von, int bis, int spalteVon, int spalteBis) {
    // The cut applies only when the selected columns include the term column; selecting only
    // number or test cells does nothing.
    if (spalteVon > TTermModell::SpalteTerm || spalteBis < TTermModell::SpalteTerm) return;
    if (von > bis) std::swap(von, bis);
    // A cut row is read again at once, so it is no longer drawn.
    for (int r = std::max(von, 1); r <= bis && r < Terme.RowCount(); ++r) {
        Terme.setText(r, QString());
        Terme.termneu(r);
    }
    emit bildNeu();
}

QString TSteuerungsModell::AuswahlText(const QAbstractItemModel& modell, int ersteZeile, int ersteSpalte,
                                       int letzteZeile, int letzteSpalte) {
    // The corners may come in either order and are sorted first.
    if (ersteZeile > letzteZeile) std::swap(ersteZeile, letzteZeile);
    if (ersteSpalte > letzteSpalte) std::swap(ersteSpalte, letzteSpalte);
    auto zelle = [&](int r, int c) { return modell.data(modell.index(r, c), Qt::DisplayRole).toString(); };
    // A single cell is returned bare, with no trailing CR LF.
    if (ersteZeile == letzteZeile && ersteSpalte == letzteSpalte) return zelle(ersteZeile, ersteSpalte);
    QString text;
    for (int r = ersteZeile; r <= letzteZeile; ++r) {
        for (int c = ersteSpalte; c <= letzteSpalte; ++c) {
            if (c > ersteSpalte) text += QLatin1Char('\t');
            text += zelle(r, c);
        }
        // Every row, including the last, ends in CR LF. Example: a 2x2 selection of a,b / c,d
        // gives "a\tb\r\nc\td\r\n".
        text += QStringLiteral("\r\n");
    }
    return text;
}
