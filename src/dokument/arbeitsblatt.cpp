/*
 * Builds a printable worksheet from several document sections and draws it onto paper or into a
 * PDF. Laden reads each source into its own document and engine and keeps its name, task text,
 * term rows and optional value table. Setzen then cuts everything into pieces (heading, slices of
 * task text, picture, term rows, table rows) and gives each piece a page and a height in tenths of
 * a millimetre. Lagen reports that layout, and SeiteZeichnen and StueckZeichnen draw it for
 * Drucken and PdfSchreiben, so Laden must come before Setzen, and Setzen before Lagen or any
 * drawing. Cancelling goes through Halt, and messages collect in Meldungen.
 */
#include "dokument/arbeitsblatt.h"

#include <algorithm>
#include <cmath>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "arith/zahlformat.h"
#include "dokument/atomdatei.h"
#include "dokument/dokumentdatei.h"
#include "dokument/rtf.h"
#include "dokument/steuerungsmodell.h"
#include "dokument/termmodell.h"
#include "dokument/wertetabelle.h"
#include "engine/fkt.h"
#include "view/ausgabe.h"
#include "view/terme.h"
#include "view/zeichner.h"

namespace {

// Every length on the page in this file is in tenths of a millimetre, the unit Setzen gets its
// page size in.
constexpr int Abstand = 40;               // between the parts of a section: 4 mm
constexpr int Abschnittsabstand = 100;    // before a section that follows on the same page
constexpr int Zellrand = 15;              // inside a table cell, left and right
constexpr int Linie = 2;                  // frames and table lines: 0.2 mm
constexpr double Bildpunkt = 254.0 / 96;  // a screen pixel in tenths of a millimetre

// Sizes are in points, so QFontMetricsF and the painter turn them into dots for whichever device
// they measure or draw on.
QFont Schrift(double punkte, bool fett = false, bool kursiv = false) {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(punkte);
    f.setBold(fett);
    f.setItalic(kursiv);
    // No ligatures: "fi" stays two letters, so the text can be searched and copied from the PDF.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}
QFont Kopfschrift() {
    return Schrift(14, true);
}
QFont Textschrift() {
    return Schrift(10);
}
QFont Tabellenschrift(bool kopf = false) {
    return Schrift(9, kopf);
}
QFont Massstabschrift() {
    return Schrift(9, false, true);
}
QFont Fussschrift() {
    return Schrift(8);
}

// Rounds up while allowing for float noise, so a measured 12.0000001 stays 12 rather than 13, and
// 12.3 becomes 13.
int Aufgerundet(qreal v) {
    return static_cast<int>(std::ceil(v - 1e-6));
}

}  // namespace

// Parses the text with a throwaway model, with no file name and section number 0, only to return
// the section names the reader collects.
QStringList LektionsAbschnitte(const QString& text) {
    TTerme dok;
    TFkt fkt;
    TSteuerungsModell modell(dok, fkt);
    TDokumentDatei leser(modell);
    leser.TextOeffnen(QString(), text, 0);
    return leser.Abschnitte;
}

// Returns an empty string when the fields make a table, otherwise the reason. The fill is tried on
// an empty document, so only the fields themselves are judged. STELLEN is checked first: with 0
// the message comes without running the fill.
QString TabellenfelderPruefen(const TArbeitsblattTabelle& tabelle) {
    if (tabelle.stellen < 1 || tabelle.stellen > 30)
        return QStringLiteral("STELLEN muss eine ganze Zahl von 1 bis 30 sein");
    TTerme dok;
    TFkt fkt;
    TTermModell terme(dok, fkt);
    TWertetabelle probe(dok, fkt, terme);
    using F = TWertetabelle::TFuellung;
    switch (probe.WerteExecute(tabelle.min, tabelle.max, tabelle.schritt, tabelle.stellen)) {
        case F::Gefuellt:
            return {};
        case F::MinFalsch:
            return QStringLiteral("MIN ist keine Zahl");
        case F::MaxFalsch:
            return QStringLiteral("MAX ist keine Zahl oder kleiner als MIN");
        case F::SchrittFalsch:
            return QStringLiteral("SCHRITT muss eine Zahl größer als 0 sein");
        case F::ZuVieleZeilen:
            return QStringLiteral("mehr als 10000 Zeilen: SCHRITT größer wählen");
    }
    // Reached only for a value outside the listed results, which also counts as no error.
    return {};
}

// ---------------------------------------------------------------- one section

struct TArbeitsblatt::TAbschnitt {
    // Each section has its own document and engine: nothing of one section reaches the next,
    // as when it is opened alone.
    TTerme dok;
    TFkt fkt;
    // Members are built in the order they are declared, so dok and fkt exist before the model and
    // the drawer that take them, and are destroyed after them.
    TSteuerungsModell modell{dok, fkt};
    TZeichner box{dok, fkt};

    QString name;
    std::unique_ptr<QTextDocument> aufgabe;  // null: no task text
    std::vector<TDruckzeile> terme;
    std::vector<std::vector<QString>> tabelle;  // the head row first; empty: no table
    // Set by Laden when the stored document was normalised and neither axis is logarithmic; it
    // chooses the branch Bildgroesse takes.
    bool wahrerMassstab = false;

    // The last layout.
    QSize bild;
    // Centimetres per unit on paper; 0 when the picture has no true scale.
    double cmProEinheit = 0;
    // Empty for 1 : 1 and when there is no true scale; otherwise it takes a line under the
    // picture.
    QString massstab;
    std::vector<std::pair<qreal, qreal>> textzeilen;  // top and bottom of every line of the task text
    // One width per table column, the x column first, in tenths of a millimetre.
    std::vector<int> spaltenbreiten;
    std::vector<std::vector<int>> spaltengruppen;  // each with the x column first
};

// One placed piece of the layout. Setzen appends the pieces with page numbers that never go down,
// which the binary search in SeiteZeichnen depends on.
struct TArbeitsblatt::TStueck {
    enum class TArt { Kopf, Text, Bild, Term, Tabelle };
    TArt art = TArt::Kopf;
    int abschnitt = 0;
    int seite = 0;
    int y = 0;
    int hoehe = 0;
    qreal von = 0, bis = 0;  // Text: the part of the task text
    int zeile = 0;           // Term: the row; Tabelle: the table row (0: the heads)
    int gruppe = 0;          // Tabelle: the group of columns
};

TArbeitsblatt::TArbeitsblatt(TArbeitsblattAuftrag auftrag) : auftrag_(std::move(auftrag)) {}

TArbeitsblatt::~TArbeitsblatt() = default;

// The cancel latches: once Abbruch has answered true it is not asked again, and only Laden clears
// it.
bool TArbeitsblatt::Halt() {
    if (!abgebrochen_ && Abbruch && Abbruch()) abgebrochen_ = true;
    return abgebrochen_;
}

// Starts from nothing on every call. It returns false on a cancel, or at the first section that
// cannot be read, with that reader's messages added; sections already loaded stay in abschnitte_.
bool TArbeitsblatt::Laden() {
    SchriftErsatzEinrichten();
    abschnitte_.clear();
    stuecke_.clear();
    seiten_ = 0;
    Meldungen.clear();
    abgebrochen_ = false;
    for (const TArbeitsblattQuelle& quelle : auftrag_.abschnitte) {
        if (Halt()) return false;
        auto a = std::make_unique<TAbschnitt>();
        // Long computations in the engine stop on the same callback as the loading loop.
        a->fkt.Unterbrechung = Abbruch;
        // The pictures are drawn straight onto the page; the screen picture is never needed.
        a->box.Schaubild = QImage();
        a->modell.Start();
        // The reader writes the section's background straight into the drawer.
        TDokumentDatei datei(a->modell, &a->box.Hintergrund);
        if (datei.TextOeffnen(quelle.dateiname, quelle.text, quelle.nummer) !=
            TDokumentDatei::TOeffnen::Gelesen) {
            Meldungen << datei.Meldungen;
            return false;
        }
        // The chosen section's name, or else the file's name without its last suffix:
        // "aufgabe.txt" gives "aufgabe".
        a->name = datei.Abschnitt >= 0 ? datei.Abschnitte.value(datei.Abschnitt).trimmed()
                                       : QFileInfo(quelle.dateiname).completeBaseName();
        // Counts the sections already loaded, so a third unnamed one becomes "Abschnitt 3".
        if (a->name.isEmpty()) a->name = QStringLiteral("Abschnitt %1").arg(abschnitte_.size() + 1);
        // The order's directory wins over the file's folder; text without a file name and without
        // a directory gets an empty one.
        const QString ordner = !auftrag_.verzeichnis.isEmpty() ? auftrag_.verzeichnis
                               : quelle.dateiname.isEmpty()    ? QString()
                                                               : QFileInfo(quelle.dateiname).absolutePath();
        a->dok.Verzeichnis = ordner.toStdString();

        if (!datei.Aufgabe.isEmpty()) {
            auto text = std::make_unique<QTextDocument>();
            text->setDefaultFont(Textschrift());
            text->setDocumentMargin(0);
            RtfLesen(RtfZeilenVerbinden(datei.Aufgabe), *text);
            // Paragraphs without a visible character print nothing.
            if (!text->toPlainText().trimmed().isEmpty()) a->aufgabe = std::move(text);
        }
        // The rows the printout lists, in its colours, but as typed: "x=2" and "r=1+cos(phi)" say
        // what they draw, where the simplified term alone would read "2" and "1+cos(phi)".
        const std::vector<TDruckzeile> druck = Druckzeilen(a->dok);
        // Print row r matches model row r + 1. Empty rows are skipped while r still counts them,
        // so the typed text stays on its own row.
        for (std::size_t r = 0; r < druck.size(); ++r) {
            if (druck[r].text.isEmpty()) continue;
            TDruckzeile z = druck[r];
            const QString getippt = a->modell.Terme.Text(static_cast<int>(r) + 1).trimmed();
            if (!getippt.isEmpty()) z.text = getippt;
            a->terme.push_back(z);
        }

        // The picture's fonts in screen pixels, since the picture is drawn in them.
        if (a->dok.font.pointSizeF() > 0)
            a->dok.font.setPixelSize(
                std::max(1, static_cast<int>(std::lround(a->dok.font.pointSizeF() * 96 / 72))));
        // No shaping, as with the page fonts, so labels stay searchable in the PDF.
        a->box.Bildschrift.setStyleStrategy(QFont::PreferNoShaping);
        a->wahrerMassstab = a->dok.Modenormieren && !a->dok.modelogx && !a->dok.modelogy;
        // The picture shows the stored range; its scale comes from its size on paper, not from
        // the size of a window.
        a->dok.Modenormieren = false;

        // A table that cannot be filled only adds a message; the section is still loaded without
        // one.
        if (auftrag_.tabelle.an) {
            TWertetabelle tabelle(a->dok, a->fkt, a->modell.Terme);
            const auto ergebnis = tabelle.WerteExecute(auftrag_.tabelle.min, auftrag_.tabelle.max,
                                                       auftrag_.tabelle.schritt, auftrag_.tabelle.stellen);
            if (ergebnis != TWertetabelle::TFuellung::Gefuellt) {
                Meldungen << QStringLiteral("Abschnitt %1: die Felder der Wertetabelle geben keine Tabelle")
                                 .arg(a->name);
            } else if (tabelle.ColCount() > 2) {
                // Rows 1 (the heads) to the last filled one, columns 1 (x) to the last.
                int unten = 1;
                // Finds the last value row with an x cell: with rows 2 to 5 filled, unten is 5 and
                // rows 1 to 5 are copied, heads first.
                for (int r = 2; r < tabelle.RowCount(); ++r)
                    if (!tabelle.Zelle(1, r).isEmpty()) unten = r;
                for (int r = 1; r <= unten; ++r) {
                    std::vector<QString> zeile;
                    for (int c = 1; c < tabelle.ColCount(); ++c) zeile.push_back(tabelle.Zelle(c, r));
                    a->tabelle.push_back(std::move(zeile));
                }
            }
        }
        abschnitte_.push_back(std::move(a));
    }
    return true;
}

// ---------------------------------------------------------------- scale

double TArbeitsblatt::Massstab(double hoechstens) {
    // Returns the largest nice scale from the table times a power of ten that is not above the
    // bound, or 0 for a bound that is not positive and finite. The tolerance lets a bound that
    // should equal a nice value but is a hair below it still take that value.
    static constexpr double Nett[] = {1, 1.25, 1.5, 2, 2.5, 3, 4, 5, 6, 8};
    if (!(hoechstens > 0) || !std::isfinite(hoechstens)) return 0;
    const double toleranz = 1 + 1e-9;
    // Example: 3.7 gives e0 = 0, and among 0.1 … 80 the largest value not above 3.7 is 3. best
    // starts at 1, so a bound of 1 or more never gives less than 1.
    if (hoechstens >= 1) {
        // N : 1, the largest nice N not above the bound.
        double best = 1;
        const int e0 = static_cast<int>(std::floor(std::log10(hoechstens)));
        for (int e = e0 - 1; e <= e0 + 1; ++e)
            for (double n : Nett) {
                const double v = n * std::pow(10.0, e);
                if (v <= hoechstens * toleranz && v > best) best = v;
            }
        return best;
    }
    // 1 : N, the smallest nice N that brings the scale below the bound.
    const double mindestens = 1 / hoechstens;
    double best = 0;
    const int e0 = static_cast<int>(std::floor(std::log10(mindestens)));
    for (int e = e0 - 1; e <= e0 + 1; ++e)
        for (double n : Nett) {
            const double v = n * std::pow(10.0, e);
            if (v * toleranz >= mindestens && (best == 0 || v < best)) best = v;
        }
    return best > 0 ? 1 / best : 0;
}

// Nothing for an invalid value or for exactly 1 cm per unit. 0.5 takes the 1 : N form with N = 2,
// and 2.5 the N : 1 form.
QString TArbeitsblatt::Massstabtext(double cmProEinheit) {
    if (!(cmProEinheit > 0) || std::fabs(cmProEinheit - 1) < 1e-9) return {};
    auto zahl = [](double v) { return QString::fromStdString(AllgemeinFormat(v, 6)); };
    if (cmProEinheit < 1) return QStringLiteral("Maßstab 1 : ") + zahl(1 / cmProEinheit);
    return QStringLiteral("Maßstab ") + zahl(cmProEinheit) + QStringLiteral(" : 1");
}

// Sets the picture's size on paper and, in true scale, its scale and scale text. The height is at
// least 100, which is 1 cm.
void TArbeitsblatt::Bildgroesse(TAbschnitt& a, int hoechstensHoch) const {
    const TArbeitsblattBild& b = auftrag_.bild;
    const double breit = seite_.width() - 2 * Rand;
    const double hoch = std::max(hoechstensHoch, 100);
    const double faktor = b.faktor > 0 && std::isfinite(b.faktor) ? b.faktor : 1;
    a.cmProEinheit = 0;
    a.massstab.clear();
    // Spans in tenths of a millimetre at 1 cm per unit. Example: x from -5 to 5 gives 1000, and
    // with breit 1800 the fit is 1.8. Papier then takes Massstab(1.8) = 1.5, a 1500-wide picture.
    // A zoom factor larger than the fit falls back to the same nice value.
    if (a.wahrerMassstab) {
        // One unit is a centimetre, 100 tenths of a millimetre.
        const double spanneX = static_cast<double>(a.dok.A.xMax - a.dok.A.xMin) * 100;
        const double spanneY = static_cast<double>(a.dok.A.yMax - a.dok.A.yMin) * 100;
        const double passt = std::min(breit / spanneX, hoch / spanneY);
        if (spanneX > 0 && spanneY > 0 && std::isfinite(spanneX) && std::isfinite(spanneY) && passt > 0 &&
            std::isfinite(passt)) {
            double r = b.art == TArbeitsblattBild::TArt::Zoomfaktor ? faktor : 1;
            if (b.art == TArbeitsblattBild::TArt::Papier || r > passt) r = Massstab(passt);
            if (r > 0) {
                a.cmProEinheit = r;
                a.massstab = Massstabtext(r);
                // The clamp keeps rounding from pushing the picture past the printable area.
                a.bild = QSize(
                    static_cast<int>(std::clamp(std::lround(spanneX * r), 1L, static_cast<long>(breit))),
                    static_cast<int>(std::clamp(std::lround(spanneY * r), 1L, static_cast<long>(hoch))));
                return;
            }
        }
    }
    // Without true scale (different units on the axes, logarithmic axes): the size of the graph
    // window as the print tab computes it, reduced to fit.
    const int ppi = b.ppi > 0 ? b.ppi : 96;
    double w = std::max(b.breitePixel, 1) * 254.0 / ppi;
    double h = std::max(b.hoehePixel, 1) * 254.0 / ppi;
    if (b.art == TArbeitsblattBild::TArt::Zoomfaktor) {
        w *= faktor;
        h *= faktor;
    }
    double f = std::min(breit / w, hoch / h);
    if (b.art != TArbeitsblattBild::TArt::Papier) f = std::min(f, 1.0);
    a.bild = QSize(std::max(1, static_cast<int>(std::lround(w * f))),
                   std::max(1, static_cast<int>(std::lround(h * f))));
}

// Each width is the widest text in its column plus both cell margins, measured with the bold head
// font for row 0. Rows shorter than the head row add nothing for their missing cells.
void TArbeitsblatt::Tabellenspalten(TAbschnitt& a, const QPaintDevice& geraet) const {
    a.spaltenbreiten.clear();
    a.spaltengruppen.clear();
    if (a.tabelle.empty()) return;
    const int breit = seite_.width() - 2 * Rand;
    const QFontMetricsF kopf(Tabellenschrift(true), &geraet);
    const QFontMetricsF zelle(Tabellenschrift(), &geraet);
    const std::size_t spalten = a.tabelle.front().size();
    a.spaltenbreiten.assign(spalten, 0);
    for (std::size_t r = 0; r < a.tabelle.size(); ++r)
        for (std::size_t c = 0; c < spalten && c < a.tabelle[r].size(); ++c) {
            const qreal w = (r == 0 ? kopf : zelle).horizontalAdvance(a.tabelle[r][c]);
            a.spaltenbreiten[c] = std::max(a.spaltenbreiten[c], Aufgerundet(w) + 2 * Zellrand);
        }
    // A column never takes more than half the width; longer texts are cut with an ellipsis.
    for (int& w : a.spaltenbreiten) w = std::clamp(w, 150, breit / 2);
    // Columns that do not fit beside each other go into further tables below, each with x first.
    std::vector<int> gruppe{0};
    // Grouping: x starts every group, and a group is closed only when it holds more than x and the
    // next column would overflow. Every column is at most half the width, so x plus any one column
    // always fits. With breit 1800, x at 300 and four columns of 500: {0,1,2,3} fills exactly 1800
    // and {0,4} follows.
    int summe = a.spaltenbreiten[0];
    for (std::size_t c = 1; c < spalten; ++c) {
        if (gruppe.size() > 1 && summe + a.spaltenbreiten[c] > breit) {
            a.spaltengruppen.push_back(gruppe);
            gruppe = {0};
            summe = a.spaltenbreiten[0];
        }
        gruppe.push_back(static_cast<int>(c));
        summe += a.spaltenbreiten[c];
    }
    a.spaltengruppen.push_back(gruppe);
}

// ---------------------------------------------------------------- layout

void TArbeitsblatt::Setzen(const QPaintDevice& geraet, QSize seite) {
    // A missing or too-small page falls back to A4. All line heights are measured against the
    // device, so layout and drawing use the same fonts.
    seite_ = seite.isValid() && seite.width() > 2 * Rand + 100 && seite.height() > 2 * Rand + 300
                 ? seite
                 : QSize(A4Breite, A4Hoehe);
    stuecke_.clear();
    const int breit = seite_.width() - 2 * Rand;
    const int unten = seite_.height() - Rand;
    kopfhoehe_ = Aufgerundet(QFontMetricsF(Kopfschrift(), &geraet).lineSpacing()) + Abstand / 2;
    zeilenhoehe_ = Aufgerundet(QFontMetricsF(Textschrift(), &geraet).lineSpacing() * 1.2);
    tabellenzeile_ = Aufgerundet(QFontMetricsF(Tabellenschrift(), &geraet).lineSpacing()) + 16;
    massstabhoehe_ = Aufgerundet(QFontMetricsF(Massstabschrift(), &geraet).lineSpacing()) + 20;
    // Heading and picture always fit on one page together.
    const int bildHoechstens = unten - Rand - kopfhoehe_ - Abstand - massstabhoehe_;

    int seitennummer = 0, y = Rand;
    bool leer = true;
    auto neueSeite = [&] {
        ++seitennummer;
        y = Rand;
        leer = true;
    };
    // A new page starts only when the current one already holds something. A piece taller than a
    // page therefore stands alone on one page instead of breaking without end.
    auto setze = [&](TStueck s, int hoehe) {
        if (!leer && y + hoehe > unten) neueSeite();
        s.seite = seitennummer;
        s.y = y;
        s.hoehe = hoehe;
        stuecke_.push_back(s);
        y += hoehe;
        leer = false;
    };

    for (std::size_t i = 0; i < abschnitte_.size(); ++i) {
        TAbschnitt& a = *abschnitte_[i];
        const int nr = static_cast<int>(i);
        Bildgroesse(a, bildHoechstens);
        Tabellenspalten(a, geraet);
        a.textzeilen.clear();
        int texthoehe = 0;
        if (a.aufgabe) {
            // Laid out for the fonts of the device, one line box at a time for the page breaks.
            a.aufgabe->documentLayout()->setPaintDevice(const_cast<QPaintDevice*>(&geraet));
            a.aufgabe->setTextWidth(breit);
            // The top and bottom of every line in document coordinates, so the text can be cut
            // only between lines.
            for (QTextBlock b = a.aufgabe->begin(); b.isValid(); b = b.next()) {
                const QTextLayout* l = b.layout();
                if (l == nullptr) continue;
                for (int k = 0; k < l->lineCount(); ++k) {
                    const QTextLine zeile = l->lineAt(k);
                    const qreal oben = l->position().y() + zeile.y();
                    a.textzeilen.emplace_back(oben, oben + zeile.height());
                }
            }
            texthoehe = Aufgerundet(a.aufgabe->size().height()) + Abstand;
        }
        const int bildhoehe = a.bild.height() + (a.massstab.isEmpty() ? 0 : massstabhoehe_);

        // The gap before a section only applies between sections on the same page.
        if (!leer) y += Abschnittsabstand;
        // Heading, text and picture move to a new page together when they do not fit below; if
        // they do not fit on an empty page either, they flow across pages.
        if (!leer && y + kopfhoehe_ + texthoehe + Abstand + bildhoehe > unten) neueSeite();
        setze(TStueck{TStueck::TArt::Kopf, nr}, kopfhoehe_);

        const auto& z = a.textzeilen;
        // Takes as many lines from k as fit below y. Example: at y 2000, with unten 2800 and lines
        // of 60, 13 lines (780) fit. When none fits, a used page gives way to a new one and k is
        // tried again. On an empty page a line taller than the page goes alone.
        for (std::size_t k = 0; k < z.size();) {
            std::size_t j = k;
            while (j < z.size() && y + (z[j].second - z[k].first) <= unten) ++j;
            if (j == k) {
                if (!leer) {
                    neueSeite();
                    continue;
                }
                j = k + 1;  // a line taller than a page
            }
            TStueck s{TStueck::TArt::Text, nr};
            s.von = z[k].first;
            s.bis = z[j - 1].second;
            s.seite = seitennummer;
            s.y = y;
            s.hoehe = Aufgerundet(s.bis - s.von);
            stuecke_.push_back(s);
            y += s.hoehe;
            leer = false;
            k = j;
            // Any slice that leaves lines over fills the rest of its page.
            if (k < z.size()) neueSeite();
        }

        y += Abstand;
        setze(TStueck{TStueck::TArt::Bild, nr}, bildhoehe);

        // A half gap only when there are term rows to follow.
        if (!a.terme.empty()) y += Abstand / 2;
        for (std::size_t r = 0; r < a.terme.size(); ++r) {
            TStueck s{TStueck::TArt::Term, nr};
            s.zeile = static_cast<int>(r);
            setze(s, zeilenhoehe_);
        }

        // Each column group becomes its own table below the last one, with its own head row.
        for (std::size_t g = 0; g < a.spaltengruppen.size(); ++g) {
            y += Abstand;
            TStueck kopf{TStueck::TArt::Tabelle, nr};
            kopf.gruppe = static_cast<int>(g);
            // The heads stay with the first value row.
            if (!leer && y + 2 * tabellenzeile_ > unten) neueSeite();
            setze(kopf, tabellenzeile_);
            for (std::size_t r = 1; r < a.tabelle.size(); ++r) {
                // A table that goes on on the next page repeats its heads there.
                if (y + tabellenzeile_ > unten) {
                    neueSeite();
                    setze(kopf, tabellenzeile_);
                }
                // Copies the head piece so the row keeps its group.
                TStueck s = kopf;
                s.zeile = static_cast<int>(r);
                setze(s, tabellenzeile_);
            }
        }
    }
    // The last page index plus one; no sections means no pages.
    seiten_ = abschnitte_.empty() ? 0 : seitennummer + 1;
}

// Valid only after Setzen. The table count leaves out the head row, and the picture's rectangle is
// centred just as StueckZeichnen draws it.
std::vector<TArbeitsblatt::TLage> TArbeitsblatt::Lagen() const {
    std::vector<TLage> lagen(abschnitte_.size());
    for (std::size_t i = 0; i < abschnitte_.size(); ++i) {
        const TAbschnitt& a = *abschnitte_[i];
        lagen[i].name = a.name;
        lagen[i].cmProEinheit = a.cmProEinheit;
        lagen[i].massstab = a.massstab;
        lagen[i].aufgabe = a.aufgabe != nullptr;
        lagen[i].tabellenzeilen = a.tabelle.empty() ? 0 : static_cast<int>(a.tabelle.size()) - 1;
    }
    for (const TStueck& s : stuecke_) {
        TLage& l = lagen[static_cast<std::size_t>(s.abschnitt)];
        if (s.art == TStueck::TArt::Kopf) l.seite = s.seite;
        if (s.art == TStueck::TArt::Bild) {
            const QSize b = abschnitte_[static_cast<std::size_t>(s.abschnitt)]->bild;
            l.bildSeite = s.seite;
            l.bild = QRect(Rand + (seite_.width() - 2 * Rand - b.width()) / 2, s.y, b.width(), b.height());
        }
    }
    return lagen;
}

// ---------------------------------------------------------------- drawing

void TArbeitsblatt::StueckZeichnen(QPainter& painter, const TStueck& s) {
    TAbschnitt& a = *abschnitte_[static_cast<std::size_t>(s.abschnitt)];
    const int breit = seite_.width() - 2 * Rand;
    // The state is saved once for every kind of piece, so no font, pen, clip or translation
    // reaches the next piece.
    painter.save();
    switch (s.art) {
        case TStueck::TArt::Kopf: {
            painter.setFont(Kopfschrift());
            painter.setPen(Qt::black);
            const QString text = painter.fontMetrics().elidedText(a.name, Qt::ElideRight, breit);
            painter.drawText(QRect(Rand, s.y, breit, s.hoehe - Abstand / 2), Qt::AlignLeft | Qt::AlignTop,
                             text);
            break;
        }
        case TStueck::TArt::Text: {
            // Shifts the document so its y = von lands at s.y, and clips to the slice so lines of
            // the neighbouring slices stay hidden.
            painter.translate(Rand, s.y - s.von);
            QAbstractTextDocumentLayout::PaintContext kontext;
            kontext.clip = QRectF(0, s.von, breit, s.bis - s.von);
            // Paper is white whatever the desktop's colours are.
            kontext.palette.setColor(QPalette::Text, Qt::black);
            painter.setClipRect(kontext.clip);
            a.aufgabe->documentLayout()->draw(&painter, kontext);
            break;
        }
        case TStueck::TArt::Bild: {
            const int x = Rand + (breit - a.bild.width()) / 2;
            // Drawn in screen pixels of 96 per inch, as pictures are exported: lines and labels are
            // as thick on paper as on the screen, while the size keeps the scale.
            const int breitePixel = std::max(1, static_cast<int>(std::lround(a.bild.width() / Bildpunkt)));
            const int hoehePixel = std::max(1, static_cast<int>(std::lround(a.bild.height() / Bildpunkt)));
            painter.save();
            painter.translate(x, s.y);
            painter.setClipRect(0, 0, a.bild.width(), a.bild.height());
            painter.scale(static_cast<double>(a.bild.width()) / breitePixel,
                          static_cast<double>(a.bild.height()) / hoehePixel);
            a.box.BildZeichnen(painter, breitePixel, hoehePixel, false);
            painter.restore();
            // Each message is kept once, even when the same picture is drawn again.
            for (const QString& m : a.box.Bildmeldungen)
                if (!Meldungen.contains(m)) Meldungen << m;
            // The frame is drawn after the restore, so it lies outside the picture's clip and
            // scaling, in page units.
            painter.setPen(QPen(QColor(0x80, 0x80, 0x80), Linie));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(x, s.y, a.bild.width(), a.bild.height());
            if (!a.massstab.isEmpty()) {
                painter.setFont(Massstabschrift());
                painter.setPen(Qt::black);
                painter.drawText(QRect(Rand, s.y + a.bild.height(), breit, massstabhoehe_), Qt::AlignCenter,
                                 a.massstab);
            }
            break;
        }
        case TStueck::TArt::Term: {
            const TDruckzeile& z = a.terme[static_cast<std::size_t>(s.zeile)];
            painter.setFont(Textschrift());
            painter.setPen(z.farbe);
            painter.drawText(QRect(Rand, s.y, breit, s.hoehe), Qt::AlignLeft | Qt::AlignVCenter,
                             painter.fontMetrics().elidedText(z.text, Qt::ElideRight, breit));
            break;
        }
        case TStueck::TArt::Tabelle: {
            // Row 0 holds the heads: bold, grey, centred; value cells are right-aligned.
            const bool kopf = s.zeile == 0;
            painter.setFont(Tabellenschrift(kopf));
            const std::vector<QString>& zeile = a.tabelle[static_cast<std::size_t>(s.zeile)];
            int x = Rand;
            for (int c : a.spaltengruppen[static_cast<std::size_t>(s.gruppe)]) {
                const int w = a.spaltenbreiten[static_cast<std::size_t>(c)];
                const QRect zelle(x, s.y, w, s.hoehe);
                painter.setPen(QPen(QColor(0x60, 0x60, 0x60), Linie));
                painter.setBrush(kopf ? QBrush(QColor(0xE8, 0xE8, 0xE8)) : QBrush(Qt::NoBrush));
                painter.drawRect(zelle);
                painter.setPen(Qt::black);
                // A row shorter than the head row prints empty cells where it has none.
                const QString text = static_cast<std::size_t>(c) < zeile.size()
                                         ? zeile[static_cast<std::size_t>(c)]
                                         : QString();
                painter.drawText(zelle.adjusted(Zellrand, 0, -Zellrand, 0),
                                 (kopf ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter,
                                 painter.fontMetrics().elidedText(text, Qt::ElideRight, w - 2 * Zellrand));
                x += w;
            }
            break;
        }
    }
    painter.restore();
}

void TArbeitsblatt::SeiteZeichnen(QPainter& painter, int seite) {
    // Binary search over the pieces, which holds because Setzen appends them with page numbers
    // that never go down.
    const auto erstes = std::lower_bound(stuecke_.begin(), stuecke_.end(), seite,
                                         [](const TStueck& s, int k) { return s.seite < k; });
    for (auto it = erstes; it != stuecke_.end() && it->seite == seite; ++it) StueckZeichnen(painter, *it);

    // The footer, in the bottom margin.
    painter.save();
    painter.setFont(Fussschrift());
    painter.setPen(QColor(0x40, 0x40, 0x40));
    const QRect fuss(Rand, seite_.height() - Rand + 60, seite_.width() - 2 * Rand,
                     painter.fontMetrics().height() + 10);
    const QString nummer = QStringLiteral("Seite %1 von %2").arg(seite + 1).arg(seiten_);
    // The title is cut in the middle so that the page number plus a 1 cm gap always fits beside
    // it.
    const int platz = fuss.width() - painter.fontMetrics().horizontalAdvance(nummer) - 100;
    painter.drawText(fuss, Qt::AlignLeft | Qt::AlignTop,
                     painter.fontMetrics().elidedText(auftrag_.titel, Qt::ElideMiddle, std::max(platz, 0)));
    painter.drawText(fuss, Qt::AlignRight | Qt::AlignTop, nummer);
    painter.restore();
}

bool TArbeitsblatt::Drucken(QPagedPaintDevice& geraet) {
    // A4 is 210 × 297 mm, so the page comes to 2100 × 2970 tenths of a millimetre.
    const QRectF papier = geraet.pageLayout().fullRect(QPageLayout::Millimeter);
    Setzen(geraet, QSize(static_cast<int>(std::lround(papier.width() * 10)),
                         static_cast<int>(std::lround(papier.height() * 10))));
    // The device may go before this sheet does: the task texts let go of it, their lines stay laid out.
    const auto loesen = qScopeGuard([this] {
        for (const auto& a : abschnitte_)
            if (a->aufgabe) a->aufgabe->documentLayout()->setPaintDevice(nullptr);
    });
    QPainter painter;
    if (!painter.begin(&geraet)) return false;
    // A device that would not take 254 dots per inch still gets the page in tenths of a millimetre.
    const double faktor = geraet.logicalDpiX() / 254.0;
    if (std::fabs(faktor - 1) > 1e-9) painter.scale(faktor, faktor);
    for (int k = 0; k < seiten_; ++k) {
        // A cancel is checked before each page, and every page but the first needs a new sheet.
        if (Halt() || (k > 0 && !geraet.newPage())) {
            painter.end();
            return false;
        }
        SeiteZeichnen(painter, k);
    }
    return painter.end();
}

bool TArbeitsblatt::PdfSchreiben(const QString& datei, QString& fehler) {
    // The PDF goes to memory first, and the file is written only after every page has been drawn.
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    bool gezeichnet = false;
    {
        // The writer lives only in this block, so it is gone before the buffer's data is taken.
        QPdfWriter pdf(&puffer);
        pdf.setCreator(QStringLiteral("Tafelgrafix"));
        pdf.setTitle(auftrag_.titel);
        // 254 dots per inch make a dot 0.1 mm, so Drucken does not scale. The zero margins make
        // the full page the paper, inside which the sheet keeps its own Rand.
        pdf.setResolution(254);
        pdf.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        gezeichnet = Drucken(pdf);
    }
    // A cancel returns false with no message.
    if (abgebrochen_) return false;
    if (!gezeichnet) {
        fehler =
            QStringLiteral("Datei %1 kann nicht gespeichert werden: die Seiten lassen sich nicht zeichnen")
                .arg(datei);
        return false;
    }
    return AtomarSchreiben(datei, puffer.data(), fehler);
}
