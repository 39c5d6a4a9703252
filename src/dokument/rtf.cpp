#include "dokument/rtf.h"

#include <algorithm>
#include <map>
#include <vector>

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "dokument/windows1252.h"

namespace {

// Groups deeper than this share the state of the deepest one kept: a hostile text nested a
// million deep costs no memory.
constexpr int MaxTiefe = 256;

// Character format of a group; the defaulted operator== lets Zeichen start a new run only when
// this format differs from the last run's.
struct TZeichenformat {
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    int halbpunkte = 0;  // 0: the document's size
    int farbe = 0;       // index into the colour table, 0: automatic
    int schrift = -1;    // index into the font table
    bool operator==(const TZeichenformat&) const = default;
};

// Where the characters of a group go: into the text, nowhere, into the font table or into the
// colour table.
enum class TZiel { Text, Ueberspringen, Schrifttabelle, Farbtabelle };

// One stack entry per open group; GruppeAuf copies the enclosing entry, so nested groups inherit
// format and destination and closing the group restores them.
struct TGruppe {
    TZeichenformat format;
    TZiel ziel = TZiel::Text;
    int uc = 1;  // characters to skip after \uN
};

// A stretch of text with one format; Bauen inserts each run with one insertText call.
struct TLauf {
    QString text;
    TZeichenformat format;
};

// Paragraph properties are set on the paragraph being filled (absaetze_.back()) and copied into
// the next one by AbsatzEnde.
struct TAbsatz {
    Qt::Alignment ausrichtung = Qt::AlignLeft;
    bool aufzaehlung = false;
    std::vector<TLauf> laeufe;
};

class TLeser {
public:
    explicit TLeser(const QString& rtf) : q_(rtf) {}

    // The base group pushed here is never popped, because GruppeZu ignores a brace at depth 0, so
    // Oben() always has an entry. Raw line breaks are skipped since RTF marks paragraphs with
    // \par.
    void Lesen() {
        stapel_.push_back(TGruppe{});
        absaetze_.emplace_back();
        while (i_ < q_.size()) {
            const QChar c = q_[i_];
            if (c == QLatin1Char('{')) {
                ++i_;
                GruppeAuf();
            } else if (c == QLatin1Char('}')) {
                ++i_;
                GruppeZu();
            } else if (c == QLatin1Char('\\')) {
                ++i_;
                Steuerung();
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                ++i_;
            } else {
                ++i_;
                // Plain text ends the "first in group" window, so a later control word can no
                // longer mark the group as an unknown destination.
                ersteInGruppe_ = false;
                Zeichen(c);
            }
        }
    }

    void Bauen(QTextDocument& dok) {
        dok.clear();
        QTextCursor cursor(&dok);
        // A trailing empty paragraph is the end of the last \par, not a paragraph of its own.
        while (absaetze_.size() > 1 && absaetze_.back().laeufe.empty()) absaetze_.pop_back();
        QTextList* liste = nullptr;
        for (std::size_t a = 0; a < absaetze_.size(); ++a) {
            const TAbsatz& absatz = absaetze_[a];
            // clear() leaves one empty block, which the first paragraph uses; each later paragraph
            // opens a new block.
            if (a > 0) cursor.insertBlock();
            QTextBlockFormat block;
            block.setAlignment(absatz.ausrichtung);
            cursor.setBlockFormat(block);
            // Consecutive bullet paragraphs join one list; the first creates it and the rest are
            // added, and any non-bullet paragraph ends it so the next bullet starts a new list.
            if (absatz.aufzaehlung) {
                if (liste == nullptr) {
                    liste = cursor.createList(QTextListFormat::ListDisc);
                } else {
                    liste->add(cursor.block());
                }
            } else {
                liste = nullptr;
            }
            for (const TLauf& lauf : absatz.laeufe) cursor.insertText(lauf.text, Format(lauf.format));
        }
        dok.setModified(false);
    }

private:
    TGruppe& Oben() { return stapel_.back(); }

    void GruppeAuf() {
        ++tiefe_;
        // The stack size stays min(tiefe_ + 1, MaxTiefe): at depth 300 it holds 256 entries, and
        // groups deeper than that reuse the top entry.
        if (static_cast<int>(stapel_.size()) < MaxTiefe) stapel_.push_back(stapel_.back());
        ersteInGruppe_ = true;
    }

    void GruppeZu() {
        if (tiefe_ == 0) return;  // a stray brace
        --tiefe_;
        // Pops only when this depth owns an entry. Tracing from depth 300: closing down to depth
        // 255 pops nothing, and closing to depth 254 pops the first entry.
        if (static_cast<int>(stapel_.size()) > tiefe_ + 1) {
            const TZiel ziel = stapel_.back().ziel;
            // A font entry closed by its brace without a ';' (as in "{\f0 Arial}") is still
            // registered.
            if (ziel == TZiel::Schrifttabelle && schriftNummer_ >= 0) SchriftEintragen();
            stapel_.pop_back();
        }
        ersteInGruppe_ = false;
    }

    // Reads a control word or symbol after the backslash.
    void Steuerung() {
        // Captured before reset: only a control word directly after "{" may turn an unknown group
        // into a skipped destination via IstZiel.
        const bool erste = ersteInGruppe_;
        ersteInGruppe_ = false;
        if (i_ >= q_.size()) return;
        const QChar c = q_[i_];
        if (!IstBuchstabe(c)) {
            ++i_;
            switch (c.unicode()) {
                // "\'e4" reads two hex digits, 0xe4 = 228, and passes that byte through the
                // Windows-1252 table; a bad digit yields -1 and no character.
                case '\'': {
                    const int b = Hex(2);
                    if (b >= 0) Zeichen(QChar(Cp1252Zeichen(static_cast<unsigned char>(b))));
                    return;
                }
                // "\*" marks the current group as skipped; nested groups copy that destination, so
                // the whole group is ignored.
                case '*':
                    Oben().ziel = TZiel::Ueberspringen;
                    return;
                case '~':
                    Zeichen(QChar(0x00A0));
                    return;
                case '_':
                    Zeichen(QChar(0x2011));
                    return;
                // A backslash followed by a line break ends the paragraph like \par.
                case '\r':
                case '\n':
                    AbsatzEnde();
                    return;
                case '{':
                case '}':
                case '\\':
                    Zeichen(c);
                    return;
                default:
                    return;  // \- and unknown symbols
            }
        }
        const qsizetype anfang = i_;
        while (i_ < q_.size() && IstBuchstabe(q_[i_]) && i_ - anfang < 32) ++i_;
        const QString wort = q_.mid(anfang, i_ - anfang);
        while (i_ < q_.size() && IstBuchstabe(q_[i_])) ++i_;  // an overlong word is cut off
        bool hatZahl = false;
        long long zahl = 0;
        bool negativ = false;
        // A '-' counts only before a digit, so "\li-" reads as a word without a number.
        if (i_ < q_.size() && q_[i_] == QLatin1Char('-') && i_ + 1 < q_.size() && q_[i_ + 1].isDigit()) {
            negativ = true;
            ++i_;
        }
        int ziffern = 0;
        while (i_ < q_.size() && q_[i_] >= QLatin1Char('0') && q_[i_] <= QLatin1Char('9')) {
            // Only the first ten digits are used, which keeps zahl within long long;
            // "\fs99999999999" becomes 9999999999 and is clamped to 2147483647.
            if (ziffern < 10) zahl = zahl * 10 + (q_[i_].unicode() - '0');
            ++ziffern;
            ++i_;
            hatZahl = true;
        }
        if (negativ) zahl = -zahl;
        // One space after the word is its delimiter and is not text: "\b bold" gives the word "b"
        // and the text "bold".
        if (i_ < q_.size() && q_[i_] == QLatin1Char(' ')) ++i_;  // the delimiter
        Wort(wort, hatZahl, static_cast<int>(std::clamp<long long>(zahl, -2147483647LL, 2147483647LL)),
             erste);
    }

    void Wort(const QString& w, bool hatZahl, int n, bool erste) {
        TGruppe& g = Oben();
        // Bullets are announced inside the skipped numbering group.
        if (w == QLatin1String("pnlvlblt")) {
            absaetze_.back().aufzaehlung = true;
            return;
        }
        if (w == QLatin1String("listtext")) {
            absaetze_.back().aufzaehlung = true;
            // The listtext group holds the bullet's own text, which is skipped since Bauen draws
            // the list marker itself.
            g.ziel = TZiel::Ueberspringen;
            return;
        }
        if (g.ziel == TZiel::Ueberspringen) return;
        if (g.ziel == TZiel::Schrifttabelle) {
            // In the font table only "\f N" matters: it closes any pending entry and starts entry
            // N, and words such as \fnil or \fcharset are ignored.
            if (w == QLatin1String("f")) {
                if (schriftNummer_ >= 0) SchriftEintragen();
                schriftNummer_ = n;
                schriftName_.clear();
            }
            return;
        }
        if (g.ziel == TZiel::Farbtabelle) {
            const int wert = std::clamp(n, 0, 255);
            // An entry starts black, so missing components read as 0: "\red255;" gives (255, 0,
            // 0).
            if (!farbe_.isValid()) farbe_ = QColor(0, 0, 0);
            if (w == QLatin1String("red")) farbe_.setRed(wert);
            if (w == QLatin1String("green")) farbe_.setGreen(wert);
            if (w == QLatin1String("blue")) farbe_.setBlue(wert);
            return;
        }
        // A toggle without a number or with a nonzero one switches on: "\b" and "\b1" set bold,
        // "\b0" clears it.
        const bool an = !hatZahl || n != 0;
        if (w == QLatin1String("par")) {
            AbsatzEnde();
        } else if (w == QLatin1String("line")) {
            Zeichen(QChar(0x2028));
        } else if (w == QLatin1String("tab")) {
            Zeichen(QLatin1Char('\t'));
        } else if (w == QLatin1String("pard")) {
            absaetze_.back().ausrichtung = Qt::AlignLeft;
            absaetze_.back().aufzaehlung = false;
        } else if (w == QLatin1String("ql")) {
            absaetze_.back().ausrichtung = Qt::AlignLeft;
        } else if (w == QLatin1String("qc")) {
            absaetze_.back().ausrichtung = Qt::AlignHCenter;
        } else if (w == QLatin1String("qr")) {
            absaetze_.back().ausrichtung = Qt::AlignRight;
        } else if (w == QLatin1String("qj")) {
            absaetze_.back().ausrichtung = Qt::AlignJustify;
        } else if (w == QLatin1String("plain")) {
            g.format = TZeichenformat{};
        } else if (w == QLatin1String("b")) {
            g.format.fett = an;
        } else if (w == QLatin1String("i")) {
            g.format.kursiv = an;
        } else if (w == QLatin1String("ul")) {
            g.format.unterstrichen = an;
        } else if (w == QLatin1String("ulnone")) {
            g.format.unterstrichen = false;
        } else if (w == QLatin1String("fs")) {
            if (hatZahl) g.format.halbpunkte = std::clamp(n, 2, 2000);
        } else if (w == QLatin1String("cf")) {
            if (hatZahl && n >= 0) g.format.farbe = n;
        } else if (w == QLatin1String("f")) {
            if (hatZahl && n >= 0) g.format.schrift = n;
        } else if (w == QLatin1String("uc")) {
            if (hatZahl) g.uc = std::clamp(n, 0, 10);
        } else if (w == QLatin1String("u")) {
            if (!hatZahl) return;
            int code = n;
            if (code < 0) code += 65536;
            if (code >= 0 && code <= 0xFFFF) Zeichen(QChar(static_cast<char16_t>(code)));
            UeberspringeErsatz(g.uc);
        } else if (w == QLatin1String("emdash")) {
            Zeichen(QChar(0x2014));
        } else if (w == QLatin1String("endash")) {
            Zeichen(QChar(0x2013));
        } else if (w == QLatin1String("bullet")) {
            Zeichen(QChar(0x2022));
        } else if (w == QLatin1String("lquote")) {
            Zeichen(QChar(0x2018));
        } else if (w == QLatin1String("rquote")) {
            Zeichen(QChar(0x2019));
        } else if (w == QLatin1String("ldblquote")) {
            Zeichen(QChar(0x201C));
        } else if (w == QLatin1String("rdblquote")) {
            Zeichen(QChar(0x201D));
        } else if (w == QLatin1String("fonttbl")) {
            g.ziel = TZiel::Schrifttabelle;
            schriftNummer_ = -1;
        } else if (w == QLatin1String("colortbl")) {
            g.ziel = TZiel::Farbtabelle;
            farbe_ = QColor();
            farben_.clear();
        } else if (erste && IstZiel(w)) {
            g.ziel = TZiel::Ueberspringen;
        }
    }

    static bool IstZiel(const QString& w) {
        static const char* const ziele[] = {"stylesheet", "info",    "pict",     "object",  "header",
                                            "footer",     "headerl", "headerr",  "footerl", "footerr",
                                            "pntext",     "pn",      "footnote", "field",   "fldinst",
                                            "xe",         "tc",      "themedata"};
        for (const char* z : ziele)
            if (w == QLatin1String(z)) return true;
        return false;
    }

    // After \uN the next uc characters (a \'xx counts as one) are the fallback for old readers.
    void UeberspringeErsatz(int anzahl) {
        for (int k = 0; k < anzahl && i_ < q_.size(); ++k) {
            const QChar c = q_[i_];
            if (c == QLatin1Char('{') || c == QLatin1Char('}')) return;
            if (c == QLatin1Char('\\')) {
                if (i_ + 1 < q_.size() && q_[i_ + 1] == QLatin1Char('\'')) {
                    i_ += 2;
                    Hex(2);
                    continue;
                }
                return;  // a control word ends the fallback
            }
            ++i_;
        }
    }

    // Reads up to `stellen` hex digits of either case and advances past them; returns -1 on a
    // non-digit or at the end, leaving i_ after the digits read so far.
    int Hex(int stellen) {
        int wert = 0;
        for (int k = 0; k < stellen; ++k) {
            if (i_ >= q_.size()) return -1;
            const int z = QChar(q_[i_]).toLatin1();
            int d;
            if (z >= '0' && z <= '9')
                d = z - '0';
            else if (z >= 'a' && z <= 'f')
                d = z - 'a' + 10;
            else if (z >= 'A' && z <= 'F')
                d = z - 'A' + 10;
            else
                return -1;
            wert = wert * 16 + d;
            ++i_;
        }
        return wert;
    }

    static bool IstBuchstabe(QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    }

    void Zeichen(QChar c) {
        TGruppe& g = Oben();
        switch (g.ziel) {
            case TZiel::Ueberspringen:
                return;
            case TZiel::Schrifttabelle:
                // Each ';' closes a font entry; name characters are kept only while an entry is
                // open and up to 200 characters.
                if (c == QLatin1Char(';')) {
                    SchriftEintragen();
                } else if (schriftNummer_ >= 0 && schriftName_.size() < 200) {
                    schriftName_ += c;
                }
                return;
            case TZiel::Farbtabelle:
                if (c == QLatin1Char(';')) {
                    // An entry without components is the automatic colour.
                    if (farben_.size() < 10000) farben_.push_back(farbe_);
                    farbe_ = QColor();
                }
                return;
            case TZiel::Text:
                break;
        }
        // Control characters are no text in RTF (line ends are \par and \line).
        if (c.unicode() < 0x20 && c != QLatin1Char('\t')) return;
        std::vector<TLauf>& laeufe = absaetze_.back().laeufe;
        // Adjacent characters with the same format go into one run; a format change starts a new
        // run.
        if (laeufe.empty() || !(laeufe.back().format == g.format))
            laeufe.push_back(TLauf{QString(), g.format});
        laeufe.back().text += c;
    }

    void SchriftEintragen() {
        // A later entry with the same number replaces the earlier name; the font map is capped at
        // 10000 entries.
        if (schriftNummer_ >= 0 && schriften_.size() < 10000)
            schriften_[schriftNummer_] = schriftName_.trimmed();
        schriftNummer_ = -1;
        schriftName_.clear();
    }

    void AbsatzEnde() {
        // \par inside skipped groups or tables creates no paragraph.
        if (Oben().ziel != TZiel::Text) return;
        // A new paragraph keeps the paragraph format until \pard.
        TAbsatz neu;
        neu.ausrichtung = absaetze_.back().ausrichtung;
        neu.aufzaehlung = absaetze_.back().aufzaehlung;
        absaetze_.push_back(std::move(neu));
    }

    QTextCharFormat Format(const TZeichenformat& f) const {
        QTextCharFormat z;
        z.setFontWeight(f.fett ? QFont::Bold : QFont::Normal);
        z.setFontItalic(f.kursiv);
        z.setFontUnderline(f.unterstrichen);
        // Half-points become points: \fs24 gives 12 pt; 0 leaves the size to the document.
        if (f.halbpunkte > 0) z.setFontPointSize(f.halbpunkte / 2.0);
        // Colour 0, an index past the table and the automatic (invalid) entry all leave the
        // foreground unset.
        if (f.farbe > 0 && static_cast<std::size_t>(f.farbe) < farben_.size() && farben_[f.farbe].isValid())
            z.setForeground(farben_[static_cast<std::size_t>(f.farbe)]);
        const auto s = schriften_.find(f.schrift);
        if (s != schriften_.end() && !s->second.isEmpty()) z.setFontFamilies({s->second});
        return z;
    }

    // Holds a reference to the string passed to the constructor, so that string must outlive the
    // reader; RtfLesen keeps it alive for the whole read.
    const QString& q_;
    qsizetype i_ = 0;
    int tiefe_ = 0;
    bool ersteInGruppe_ = false;
    std::vector<TGruppe> stapel_;
    std::vector<TAbsatz> absaetze_;
    std::map<int, QString> schriften_;
    int schriftNummer_ = -1;
    QString schriftName_;
    // Starts with one automatic entry so that \cf indices work even without a \colortbl; a colour
    // table clears it and refills it.
    std::vector<QColor> farben_{QColor()};
    QColor farbe_;
};

// ---------------------------------------------------------------- writing

QString Zahl(int n) {
    return QString::number(n);
}

// Text of one run with RTF's special characters escaped.
QString Maskiert(const QString& text) {
    QString aus;
    aus.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Backslash and braces are escaped with a backslash, which the reader turns back into the
        // plain character.
        if (c == '\\' || c == '{' || c == '}') {
            aus += QLatin1Char('\\');
            aus += QChar(c);
        } else if (c == '\t') {
            aus += QStringLiteral("\\tab ");
        } else if (c == 0x2028 || c == '\n' || c == '\r') {
            // Line ends inside a block become \line, which the reader reads back as U+2028.
            aus += QStringLiteral("\\line ");
        } else if (c >= 0x20 && c < 0x80) {
            aus += QChar(c);
        } else if (c < 0x20) {
            // other control characters are dropped
        } else {
            const int b = Cp1252Byte(c);
            if (b >= 0x80) {
                // Two lowercase hex digits; the reader's Hex accepts both cases.
                aus += QStringLiteral("\\'") + QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
            } else {
                aus += QStringLiteral("\\u") + Zahl(static_cast<int16_t>(c)) + QLatin1Char('?');
            }
        }
    }
    return aus;
}

}  // namespace

// Reads the whole text first, then replaces the document's contents; the document is left marked
// unmodified.
void RtfLesen(const QString& rtf, QTextDocument& dok) {
    TLeser leser(rtf);
    leser.Lesen();
    leser.Bauen(dok);
}

QStringList RtfSchreiben(const QTextDocument& dok) {
    // Font and colour tables from what the text uses.
    QStringList schriften{dok.defaultFont().family()};
    std::vector<QColor> farben;
    for (QTextBlock b = dok.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QStringList familien = f.fontFamilies().toStringList();
            if (!familien.isEmpty() && !schriften.contains(familien.first())) schriften << familien.first();
            // Only fragments with an explicit foreground get a colour-table entry; each distinct
            // colour is stored once.
            if (f.hasProperty(QTextFormat::ForegroundBrush)) {
                const QColor c = f.foreground().color();
                if (std::find(farben.begin(), farben.end(), c) == farben.end()) farben.push_back(c);
            }
        }
    }
    QString kopf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl");
    for (int i = 0; i < schriften.size(); ++i)
        kopf += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}").arg(i).arg(Maskiert(schriften[i]));
    kopf += QLatin1Char('}');
    QStringList zeilen{kopf};
    // The colour table is written only when some text is coloured; its leading ';' is the
    // automatic entry 0, so table index = position in farben + 1.
    if (!farben.empty()) {
        QString tabelle = QStringLiteral("{\\colortbl ;");
        for (const QColor& c : farben)
            tabelle += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        zeilen << tabelle + QLatin1Char('}');
    }
    // The document's default size in half-points, rounded: 12 pt gives 24. A font with no point
    // size (<= 0) falls back to 20.
    const int grundHalbpunkte =
        dok.defaultFont().pointSizeF() > 0 ? static_cast<int>(dok.defaultFont().pointSizeF() * 2 + 0.5) : 20;

    for (QTextBlock b = dok.begin(); b.isValid(); b = b.next()) {
        // Every paragraph line starts with \pard: it is never empty and never begins with "[".
        QString z = QStringLiteral("\\pard");
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        // The bullet groups are the \pntext and \*\pn forms TLeser recognises; \fi and \li are
        // unknown words to the reader and are ignored.
        if (b.textList() != nullptr)
            z += QStringLiteral(
                "{\\pntext\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'B7}}\\fi-200\\li200");
        // Left alignment writes nothing because \pard already resets to left.
        if (a & Qt::AlignHCenter)
            z += QStringLiteral("\\qc");
        else if (a & Qt::AlignRight)
            z += QStringLiteral("\\qr");
        else if (a & Qt::AlignJustify)
            z += QStringLiteral("\\qj");
        QString letztes;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment teil = it.fragment();
            const QTextCharFormat f = teil.charFormat();
            int schrift = 0;
            const QStringList familien = f.fontFamilies().toStringList();
            if (!familien.isEmpty())
                schrift = std::max<int>(0, static_cast<int>(schriften.indexOf(familien.first())));
            int farbe = 0;
            if (f.hasProperty(QTextFormat::ForegroundBrush)) {
                const auto p = std::find(farben.begin(), farben.end(), f.foreground().color());
                farbe = static_cast<int>(p - farben.begin()) + 1;
            }
            // Same 2 .. 2000 half-point range as the reader's \fs clamp; fragments without their
            // own size use the document default.
            const int halbpunkte = f.hasProperty(QTextFormat::FontPointSize)
                                       ? std::clamp(static_cast<int>(f.fontPointSize() * 2 + 0.5), 2, 2000)
                                       : grundHalbpunkte;
            // Each format starts with \plain, so a run's format never inherits bold, italic or
            // underline from the run before it.
            QString format = QStringLiteral("\\plain\\f%1\\fs%2").arg(schrift).arg(halbpunkte);
            if (farbe > 0) format += QStringLiteral("\\cf") + Zahl(farbe);
            if (f.fontWeight() >= QFont::DemiBold) format += QStringLiteral("\\b");
            if (f.fontItalic()) format += QStringLiteral("\\i");
            if (f.fontUnderline()) format += QStringLiteral("\\ul");
            // A format is emitted only when it differs from the previous fragment's in this block;
            // letztes is reset per block, so every paragraph states its first format.
            if (format != letztes) {
                z += format + QLatin1Char(' ');
                letztes = format;
            }
            z += Maskiert(teil.text());
        }
        // A block without fragments yields "\pard\par", which the reader reads as an empty
        // paragraph.
        z += QStringLiteral("\\par");
        zeilen << z;
    }
    zeilen << QStringLiteral("}");
    return zeilen;
}

QString RtfZeilenVerbinden(const QStringList& zeilen) {
    QString text;
    for (const QString& z : zeilen) {
        text += z;
        // After \par a space is added as the control word's delimiter, which the reader consumes;
        // other lines are joined directly. Example: "{\rtf1…}", "\pard x\par", "}" becomes
        // "{\rtf1…}\pard x\par }".
        if (z.endsWith(QLatin1String("\\par"))) text += QLatin1Char(' ');
    }
    return text;
}
