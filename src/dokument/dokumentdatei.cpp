#include "dokument/dokumentdatei.h"
#include <ostream>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <string_view>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "arith/texte.h"
#include "arith/zahlformat.h"
#include "dokument/atomdatei.h"
#include "dokument/datenpfade.h"
#include "dokument/lektion.h"
#include "dokument/steuerungsmodell.h"
#include "dokument/windows1252.h"
#include "engine/fkt.h"
#include "view/hintergrund.h"
#include "view/terme.h"

namespace {

// A lesson is text; anything this large is no lesson and is not read into memory.
constexpr qint64 MaxDateigroesse = 64LL * 1024 * 1024;
constexpr int MaxParameterzeilen = 255;

std::string S(const QString& q) {
    return q.toStdString();
}
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

using TZeilen = QList<QStringView>;

// Splits a file's text into lines at CR LF, LF or a lone CR; the lines are views into `text`.
// The line ends are found with the library's fast search, not character by character.
TZeilen Zeilen(const QString& text) {
    TZeilen zeilen;
    const QStringView t(text);
    const qsizetype n = t.size();
    qsizetype anfang = 0;
    qsizetype lf = t.indexOf(QLatin1Char('\n'));
    qsizetype cr = t.indexOf(QLatin1Char('\r'));
    while (anfang < n) {
        if (lf >= 0 && lf < anfang) lf = t.indexOf(QLatin1Char('\n'), anfang);
        if (cr >= 0 && cr < anfang) cr = t.indexOf(QLatin1Char('\r'), anfang);
        qsizetype ende = lf < 0 ? cr : cr < 0 ? lf : std::min(lf, cr);
        if (ende < 0) {
            zeilen.append(t.sliced(anfang));
            break;
        }
        zeilen.append(t.sliced(anfang, ende - anfang));
        if (ende == cr && ende + 1 < n && t[ende + 1] == QLatin1Char('\n')) ++ende;
        anfang = ende + 1;
    }
    return zeilen;
}

bool Leerzeile(QStringView z) {
    return z.isEmpty() || z == QLatin1String("0");
}

bool IstKopf(QStringView z) {
    return z.startsWith(QLatin1Char('['));
}

// Position of the first "=" outside parentheses, or -1.
qsizetype Gleichheitszeichen(QStringView z) {
    int tiefe = 0;
    for (qsizetype i = 0; i < z.size(); ++i) {
        const QChar c = z[i];
        if (c == QLatin1Char('('))
            ++tiefe;
        else if (c == QLatin1Char(')'))
            --tiefe;
        else if (c == QLatin1Char('=') && tiefe <= 0)
            return i;
    }
    return -1;
}

}  // namespace

// Every key the reader knows; Schluesselnamen below gives each its name. Zoom stays the last.
enum class TDokumentDatei::TSchluessel : unsigned char {
    Version,
    Parameter,
    Geheim,
    Terme,
    Punkte,
    Tangente,
    Normale,
    Ableitung,
    Kruemmung,
    Regression,
    Steigungsdreieck,
    Hintergrund,
    Dots,
    XMin,
    XMax,
    YMin,
    YMax,
    XAbst,
    XSub,
    XAchsepi,
    YAbst,
    YSub,
    Fenster,
    Font,
    PlotZeichengroesse,
    PlotAchsen,
    PlotGitter,
    PlotSubgitter,
    YBezeichnung,
    XBezeichnung,
    EinszuEins,
    Timer,
    Zoomx,
    Zoomy,
    Funktionenschar,
    Autoverschieben,
    Aufgabe,
    Zoom
};

namespace {

// ---------------------------------------------------------------- the keys

using TSchluessel = TDokumentDatei::TSchluessel;

// What follows a key's line: nothing, a block of as many lines as its value counts, or the
// task text up to the next empty line or header.
enum class TFolge : unsigned char { Nichts, Block, Text };

struct TSchluesselname {
    TSchluessel schluessel;
    std::u16string_view name;  // as the writer spells it
    TFolge folge = TFolge::Nichts;
};

// Every key of a section, in the order of the enum; the writer writes them in this order too.
constexpr TSchluesselname Schluesselnamen[] = {
    {TSchluessel::Version, u"Version"},
    {TSchluessel::Parameter, u"parameter", TFolge::Block},
    {TSchluessel::Geheim, u"Geheim", TFolge::Block},
    {TSchluessel::Terme, u"Terme", TFolge::Block},
    {TSchluessel::Punkte, u"Punkte", TFolge::Block},
    {TSchluessel::Tangente, u"Tangente"},
    {TSchluessel::Normale, u"Normale"},
    {TSchluessel::Ableitung, u"Ableitung"},
    {TSchluessel::Kruemmung, u"Krümmung"},
    {TSchluessel::Regression, u"Regression"},
    {TSchluessel::Steigungsdreieck, u"Steigungsdreieck"},
    {TSchluessel::Hintergrund, u"Hintergrund"},
    {TSchluessel::Dots, u"dots"},
    {TSchluessel::XMin, u"xMin"},
    {TSchluessel::XMax, u"xMax"},
    {TSchluessel::YMin, u"yMin"},
    {TSchluessel::YMax, u"yMax"},
    {TSchluessel::XAbst, u"xAbst"},
    {TSchluessel::XSub, u"xSub"},
    {TSchluessel::XAchsepi, u"xAchsepi"},
    {TSchluessel::YAbst, u"yAbst"},
    {TSchluessel::YSub, u"ySub"},
    {TSchluessel::Fenster, u"Fenster"},
    {TSchluessel::Font, u"font"},
    {TSchluessel::PlotZeichengroesse, u"PlotZeichengröße"},
    {TSchluessel::PlotAchsen, u"PlotAchsen"},
    {TSchluessel::PlotGitter, u"PlotGitter"},
    {TSchluessel::PlotSubgitter, u"PlotSubgitter"},
    {TSchluessel::YBezeichnung, u"yBezeichnung"},
    {TSchluessel::XBezeichnung, u"xBezeichnung"},
    {TSchluessel::EinszuEins, u"EinszuEins"},
    {TSchluessel::Timer, u"Timer"},
    {TSchluessel::Zoomx, u"Zoomx"},
    {TSchluessel::Zoomy, u"Zoomy"},
    {TSchluessel::Funktionenschar, u"Funktionenschar"},
    {TSchluessel::Autoverschieben, u"Autoverschieben"},
    {TSchluessel::Aufgabe, u"Aufgabe", TFolge::Text},
    // Read, never written: one factor for both axes, from older files.
    {TSchluessel::Zoom, u"Zoom"},
};

// No key is longer than this ("Steigungsdreieck" has 16): longer ones are not even looked at.
constexpr qsizetype LaengsterSchluessel = 20;

constexpr char16_t Klein(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

constexpr bool TabelleGeordnet() {
    for (std::size_t i = 0; i < std::size(Schluesselnamen); ++i) {
        const TSchluesselname& s = Schluesselnamen[i];
        if (static_cast<std::size_t>(s.schluessel) != i) return false;
        if (s.name.empty() || static_cast<qsizetype>(s.name.size()) > LaengsterSchluessel) return false;
        for (const char16_t c : s.name)
            if (c == u'=' || c == u'(' || c == u'[' || c < 0x20) return false;
    }
    return true;
}
static_assert(TabelleGeordnet() &&
                  std::size(Schluesselnamen) == static_cast<std::size_t>(TSchluessel::Zoom) + 1,
              "one entry per key, in the order of the enum, each a plain name");

// The lowered first letters of the keys that a block or the task text follows: a line beginning
// with any other letter is skipped when a file is only divided into its sections.
constexpr std::uint32_t FolgeBuchstaben = [] {
    std::uint32_t maske = 0;
    for (const TSchluesselname& s : Schluesselnamen)
        if (s.folge != TFolge::Nichts) maske |= std::uint32_t{1} << (Klein(s.name[0]) - u'a');
    return maske;
}();

const TSchluesselname& Eintrag(TSchluessel s) {
    return Schluesselnamen[static_cast<std::size_t>(s)];
}

// The start of a key's line as the writer writes it: "xMin=".
QString Anfang(TSchluessel s) {
    const std::u16string_view name = Eintrag(s).name;
    QString text;
    text.reserve(static_cast<qsizetype>(name.size()) + 1);
    text.append(QStringView(name.data(), static_cast<qsizetype>(name.size()))).append(QLatin1Char('='));
    return text;
}

// The key a line begins with (the text before its "="), whatever the case of its ASCII letters:
// "KRüMMUNG" is "Krümmung", "KRÜMMUNG" is no key.
const TSchluesselname* SchluesselSuchen(QStringView k) {
    if (k.size() > LaengsterSchluessel) return nullptr;
    for (const TSchluesselname& s : Schluesselnamen) {
        if (static_cast<qsizetype>(s.name.size()) != k.size()) continue;
        qsizetype i = 0;
        while (i < k.size() && Klein(k[i].unicode()) == Klein(s.name[static_cast<std::size_t>(i)])) ++i;
        if (i == k.size()) return &s;
    }
    return nullptr;
}

bool IntLesen(const QString& text, int32_t& wert) {
    return TextZuInt(S(text), wert);
}

// Sign, digits, ".", optional exponent; "," is not a number here.
bool ZahlLesen(const QString& text, Extended& wert) {
    if (text.isEmpty() || text.contains(QLatin1Char(','))) return false;
    for (QChar c : text) {
        const bool erlaubt = c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') ||
                             c == QLatin1Char('+') || c == QLatin1Char('e') || c == QLatin1Char('E');
        if (!erlaubt) return false;
    }
    Extended v = 0;
    if (!TextZuZahl(S(text), v) || !std::isfinite(static_cast<double>(v))) return false;
    wert = v;
    return true;
}

bool FlagLesen(const QString& text, bool& wert) {
    if (text == QLatin1String("1")) {
        wert = true;
        return true;
    }
    if (text == QLatin1String("0")) {
        wert = false;
        return true;
    }
    return false;
}

// The fields of a list value, split at TAB outside parentheses (a stray ")" does not hide the
// TABs after it). A field with an open bracket would swallow the following fields; then the line
// is split at every TAB (the writer never puts a TAB into a field).
QStringList Felder(const QString& wert) {
    QStringList felder;
    int tiefe = 0;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < wert.size(); ++i) {
        const QChar c = wert[i];
        if (c == QLatin1Char('('))
            ++tiefe;
        else if (c == QLatin1Char(')'))
            --tiefe;
        else if (c == QLatin1Char('\t') && tiefe <= 0) {
            felder.append(wert.mid(anfang, i - anfang));
            anfang = i + 1;
        }
    }
    felder.append(wert.mid(anfang));
    if (tiefe > 0 && felder.last().contains(QLatin1Char('\t'))) return wert.split(QLatin1Char('\t'));
    return felder;
}

QString Feld(const QStringList& felder, int i) {
    return i < felder.size() ? felder[i] : QString();
}

// The number of block lines a counted key takes: min(n, lines left); a bad or negative n is 0.
qsizetype Blocklaenge(QStringView wert, qsizetype uebrig) {
    int32_t n = 0;
    if (!IntLesen(wert.toString(), n) || n < 0) return 0;
    return std::min<qsizetype>(n, uebrig);
}

// The parts of a file: before the first header (kopf -1), then one part per section. Counted
// blocks and the task text are skipped as a whole, so that a block line beginning with "[" is
// never taken for a header.
struct TTeil {
    qsizetype kopf = -1;  // line of the header
    qsizetype ende = 0;   // first line after the section
};

std::vector<TTeil> Gliedern(const TZeilen& zeilen) {
    std::vector<TTeil> teile{TTeil{}};
    const qsizetype n = zeilen.size();
    qsizetype i = 0;
    while (i < n) {
        const QStringView z = zeilen[i];
        if (Leerzeile(z)) {
            ++i;
            continue;
        }
        if (IstKopf(z)) {
            teile.back().ende = i;
            teile.push_back(TTeil{i, 0});
            ++i;
            continue;
        }
        ++i;
        // Only keys that lines follow matter here; a cheap first-letter test skips the rest.
        const char16_t c0 = z[0].unicode() | 0x20;
        if (c0 < u'a' || c0 > u'z' || (FolgeBuchstaben >> (c0 - u'a') & 1) == 0) continue;
        const qsizetype gleich = Gleichheitszeichen(z);
        if (gleich < 0) continue;
        const TSchluesselname* k = SchluesselSuchen(z.left(gleich));
        if (k == nullptr) continue;
        if (k->folge == TFolge::Block) {
            i += Blocklaenge(z.mid(gleich + 1), n - i);
        } else if (k->folge == TFolge::Text) {
            while (i < n && !zeilen[i].isEmpty() && !IstKopf(zeilen[i])) ++i;
        }
    }
    teile.back().ende = n;
    return teile;
}

// Text a person could have written: no control characters but TAB.
bool Lesbar(QStringView z) {
    for (const QChar c : z) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != '\t') || (u >= 0x7F && u < 0xA0) || u == 0xFFFD) return false;
    }
    return true;
}

// A lesson has at least one section header "[…]" or one key the reader knows, in readable
// text. Random bytes, pictures and letters have neither. Linear in the length of the text.
bool IstLektion(const TZeilen& zeilen) {
    for (const QStringView z : zeilen) {
        if (z.isEmpty()) continue;
        if (IstKopf(z)) {
            if (z.size() >= 2 && z.back() == QLatin1Char(']') && Lesbar(z)) return true;
            continue;
        }
        const qsizetype gleich = z.indexOf(QLatin1Char('='));
        if (gleich < 1 || gleich > LaengsterSchluessel) continue;
        if (SchluesselSuchen(z.left(gleich)) != nullptr &&
            Lesbar(z.left(std::min<qsizetype>(z.size(), 4096))))
            return true;
    }
    return false;
}

// Copies a section of an old file. Empty lines between keys are dropped; the lines of a counted
// block are copied as they are, and a block cut short by the end of the file gets the count of
// the lines it has: otherwise it would take the header of a section saved after it. A task text
// keeps the empty line that ends it.
void AbschnittKopieren(const TZeilen& zeilen, const TTeil& teil, QString& text) {
    const QLatin1String crlf("\r\n");
    qsizetype i = teil.kopf;
    while (i < teil.ende) {
        const QStringView z = zeilen[i++];
        if (z.isEmpty()) continue;
        const qsizetype gleich = IstKopf(z) ? -1 : Gleichheitszeichen(z);
        const TSchluesselname* k = gleich >= 0 ? SchluesselSuchen(z.left(gleich)) : nullptr;
        const TFolge folge = k != nullptr ? k->folge : TFolge::Nichts;
        if (folge == TFolge::Text) {
            // The task text, whatever its lines look like, up to its end.
            text.append(z).append(crlf);
            while (i < teil.ende && !zeilen[i].isEmpty() && !IstKopf(zeilen[i]))
                text.append(zeilen[i++]).append(crlf);
            // The empty line that ends it stays, or it would run on into the keys after it.
            if (i < teil.ende && zeilen[i].isEmpty()) text.append(crlf);
            continue;
        }
        if (folge != TFolge::Block) {
            text.append(z).append(crlf);
            continue;
        }
        const qsizetype n = Blocklaenge(z.mid(gleich + 1), zeilen.size() - i);
        int32_t angegeben = 0;
        if (IntLesen(z.mid(gleich + 1).toString(), angegeben) && angegeben > n)
            text.append(z.left(gleich + 1)).append(QString::number(n)).append(crlf);
        else
            text.append(z).append(crlf);
        for (qsizetype j = 0; j < n; ++j) text.append(zeilen[i++]).append(crlf);
    }
}

QString Abschnittsname(QStringView kopf) {
    // Everything between the first character and the last.
    return kopf.size() >= 2 ? kopf.mid(1, kopf.size() - 2).toString() : QString();
}

// A text as one line of the file: no line breaks, and (for block lines) no "[" in front.
QString Einzeilig(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}
QString Feldtext(const QString& text) {
    QString t = Einzeilig(text);
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return t;
}
// A cell as read: a TAB inside parentheses stays in its field, and the writer makes it a blank;
// read the same way at once, the cell means what it will mean once saved.
QString Zellentext(QString text) {
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text;
}
QString Blockzeile(const QString& zeile) {
    return IstKopf(zeile) ? QLatin1Char(' ') + zeile : zeile;
}

QString Zahltext(Extended x) {
    return Q(AllgemeinFormat(x, 9));
}

// The pen's text form keeps one digit for the width. A wider pen (the point list offers 10) is
// written with width 9 and its true width as a third field, so files keep it and every pen of
// width 0 to 9 is written as before.
QString Stift(const TMyPen& pen) {
    if (pen.width <= 9) return Q(StiftZuText(pen));
    TMyPen schmal = pen;
    schmal.width = 9;
    return Q(StiftZuText(schmal)) + QStringLiteral("\t%1").arg(pen.width);
}

void StiftLesen(const QString& text, TMyPen& pen) {
    const qsizetype erster = text.indexOf(QLatin1Char('\t'));
    const qsizetype zweiter = erster < 0 ? -1 : text.indexOf(QLatin1Char('\t'), erster + 1);
    if (zweiter < 0) {
        TextZuStift(S(text), pen);
        return;
    }
    TextZuStift(S(text.left(zweiter)), pen);
    int32_t breite = 0;
    if (IntLesen(text.mid(zweiter + 1), breite) && breite >= 10 && breite <= 99) pen.width = breite;
}

// Zoom counter of a factor: 3 for a leading digit 1, 2 for 2, else 1.
int32_t Zoomzaehler(Extended z) {
    const Extended d = std::round(z / std::pow(10.0L, std::floor(std::log10(z))));
    if (d == 1) return 3;
    if (d == 2) return 2;
    return 1;
}

bool DateiLesen(const QString& name, QString& text, QString& fehler) {
    QFile datei(name);
    if (!datei.open(QIODevice::ReadOnly)) {
        fehler = QStringLiteral("Datei ") + name + QStringLiteral(" kann nicht gelesen werden: ") +
                 datei.errorString();
        return false;
    }
    if (datei.size() > MaxDateigroesse) {
        fehler = QStringLiteral("Datei ") + name + QStringLiteral(" ist zu groß für eine Tafelgrafix-Datei");
        return false;
    }
    const QByteArray bytes = datei.read(MaxDateigroesse + 1);
    if (datei.error() != QFileDevice::NoError || bytes.size() > MaxDateigroesse) {
        fehler = QStringLiteral("Datei ") + name + QStringLiteral(" kann nicht gelesen werden: ") +
                 datei.errorString();
        return false;
    }
    text = DateitextDekodieren(bytes);
    return true;
}

}  // namespace

TDokumentDatei::TDokumentDatei(TSteuerungsModell& modell, THintergrund* hintergrund)
    : M(modell), Hintergrund(hintergrund) {}

// ---------------------------------------------------------------- reading

TDokumentDatei::TEingelesen TDokumentDatei::Einlesen(const QString& dateiname) {
    Meldungen.clear();
    TEingelesen e;
    QString name = dateiname;
    const QString letzterTeil = QFileInfo(name).fileName();
    if (letzterTeil.endsWith(QLatin1String(".dots"), Qt::CaseInsensitive)) {
        e.art = TOeffnen::Punktmenge;
        e.name = name;
        return e;
    }
    if (!letzterTeil.contains(QLatin1Char('.'))) name += QStringLiteral(".tgx");
    if (!name.endsWith(QLatin1String(".tgx"), Qt::CaseInsensitive)) {
        Meldungen << QStringLiteral("Datei ") + name + QStringLiteral(" ist keine Tafelgrafix-Datei");
        return e;
    }
    if (!QFileInfo(name).isFile()) {
        QString gefunden;
        if (QFileInfo(name).isRelative()) {
            if (!Verzeichnis.isEmpty() && QFileInfo(QDir(Verzeichnis).filePath(name)).isFile())
                gefunden = QDir(Verzeichnis).filePath(name);
            else
                gefunden = FindeDatendatei(name, QStringLiteral("lektionen"), Verzeichnis);
        }
        if (gefunden.isEmpty()) {
            const QString ordner = Verzeichnis.isEmpty() ? QDir::currentPath() : Verzeichnis;
            Meldungen << QStringLiteral("Datei ") + QDir(ordner).filePath(name) +
                             QStringLiteral(" wurde nicht gefunden");
            return e;
        }
        name = gefunden;
    }
    QString fehler;
    if (!DateiLesen(name, e.text, fehler)) {
        Meldungen << fehler;
        e.text.clear();
        return e;
    }
    return Pruefen(name, std::move(e.text));
}

TDokumentDatei::TEingelesen TDokumentDatei::Pruefen(const QString& name, QString text) {
    TEingelesen e;
    // Anything else (a picture, random bytes, a letter) would leave an empty document.
    if (!IstLektion(Zeilen(text))) {
        Meldungen << KeineLektionText(name);
        return e;
    }
    e.art = TOeffnen::Gelesen;
    e.name = name;
    e.text = std::move(text);
    return e;
}

TDokumentDatei::TOeffnen TDokumentDatei::Dateioeffnen(const QString& dateiname, const QString& abschnitt) {
    return Uebernehmen(Einlesen(dateiname), abschnitt);
}

TDokumentDatei::TOeffnen TDokumentDatei::Uebernehmen(const TEingelesen& datei, const QString& abschnitt) {
    if (datei.art == TOeffnen::Punktmenge) {
        M.Dok.dots = S(datei.name);
        return TOeffnen::Punktmenge;
    }
    if (datei.art != TOeffnen::Gelesen) return TOeffnen::Fehler;
    return Lesen(datei.name, datei.text, abschnitt, -1);
}

TDokumentDatei::TOeffnen TDokumentDatei::TextOeffnen(const QString& dateiname, const QString& text,
                                                     int nummer) {
    Meldungen.clear();
    return Lesen(dateiname, text, QString(), std::max(nummer, 0));
}

bool TDokumentDatei::TextLesen(const QString& dateiname, QString& text, QString& fehler) {
    return DateiLesen(dateiname, text, fehler);
}

// `abschnitt` is a copy: it may be an entry of Abschnitte, which the reading below empties.
TDokumentDatei::TOeffnen TDokumentDatei::Lesen(const QString& name, const QString& text, QString abschnitt,
                                               int nummer) {
    const TZeilen zeilen = Zeilen(text);
    const std::vector<TTeil> teile = Gliedern(zeilen);
    // A section chosen by its place must exist; a file without headers is one section.
    if (nummer >= 0 && static_cast<std::size_t>(nummer) + 1 >= std::max<std::size_t>(teile.size(), 2)) {
        Meldungen << QStringLiteral("Abschnitt %1 fehlt in der Datei %2").arg(nummer + 1).arg(name);
        return TOeffnen::Fehler;
    }

    // From here on the file is read: the document becomes its section.
    Dateiname = name;
    Abschnitte.clear();
    Abschnitt = -1;
    Zuruecksetzen();

    std::size_t gewaehlt = 0;  // 0: only the lines before the first header
    for (std::size_t t = 1; t < teile.size(); ++t) {
        const QString n = Abschnittsname(zeilen[teile[t].kopf]);
        Abschnitte << n;
        const bool passt =
            nummer >= 0 ? static_cast<int>(t) - 1 == nummer : abschnitt.isEmpty() || n == abschnitt;
        if (gewaehlt == 0 && passt) {
            gewaehlt = t;
            Abschnitt = static_cast<int>(t) - 1;
        }
    }
    int version = 0;
    auto lesen = [&](const TTeil& teil) {
        qsizetype i = teil.kopf + 1;
        while (i < teil.ende) {
            const QStringView z = zeilen[i++];
            if (Leerzeile(z)) continue;
            const qsizetype gleich = Gleichheitszeichen(z);
            const QStringView schluessel = gleich >= 0 ? z.left(gleich) : z;
            if (schluessel.size() > LaengsterSchluessel) continue;
            // A line without "=" counts as a key only with no capital ASCII letter ("aufgabe").
            if (gleich < 0 && std::any_of(schluessel.begin(), schluessel.end(), [](QChar c) {
                    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
                }))
                continue;
            const TSchluesselname* k = SchluesselSuchen(schluessel);
            if (k == nullptr) continue;
            const QString wert = gleich >= 0 ? z.mid(gleich + 1).toString() : QString();
            SchluesselLesen(k->schluessel, wert, zeilen, i, version);
        }
    };
    lesen(teile[0]);
    if (gewaehlt > 0) lesen(teile[gewaehlt]);
    Abschliessen();
    return TOeffnen::Gelesen;
}

TDokumentDatei::TOeffnen TDokumentDatei::AbschnittLaden(int index) {
    if (index < 0 || index >= Abschnitte.size() || Dateiname.isEmpty()) return TOeffnen::Fehler;
    // Copies: reading clears the list of sections and sets the file name.
    const QString datei = Dateiname;
    Meldungen.clear();
    QString text, fehler;
    if (!DateiLesen(datei, text, fehler)) {
        Meldungen << fehler;
        return TOeffnen::Fehler;
    }
    // By its place, not its name: two sections may carry the same name.
    return Lesen(datei, text, QString(), index);
}

void TDokumentDatei::NeuAnfangen() {
    Aufgabe.clear();
    Dateiname.clear();
    Abschnitte.clear();
    Abschnitt = -1;
    TimerText = QStringLiteral("1000");
    TimerRichtung = 0;
    hintergrundText_.clear();
}

void TDokumentDatei::Zuruecksetzen() {
    TTerme& d = M.Dok;
    d.neu();
    // A section is a complete snapshot: nothing of the previous one survives into it.
    M.TermeLeeren();
    M.Parameter.AlleLeeren();
    if (Hintergrund != nullptr) Hintergrund->setname(std::string());
    hintergrundText_.clear();
    Aufgabe.clear();
    FensterGelesen = {false, false, false, false};
    zeilenFunktionen_.clear();
}

void TDokumentDatei::SchluesselLesen(TSchluessel k, const QString& wert, const TZeilen& zeilen, qsizetype& i,
                                     int& version) {
    TTerme& d = M.Dok;
    TFkt& f = M.Fk;
    const qsizetype uebrig = zeilen.size() - i;

    auto flag = [&](bool& ziel) { FlagLesen(wert, ziel); };
    auto zahl = [&](Extended& ziel) { ZahlLesen(wert, ziel); };

    switch (k) {
        case TSchluessel::Ableitung:
            StiftLesen(wert, d.derive.mypen);
            break;
        case TSchluessel::Kruemmung:
            StiftLesen(wert, d.kruemmung.mypen);
            break;
        case TSchluessel::Normale:
            StiftLesen(wert, d.normale.mypen);
            break;
        case TSchluessel::Tangente:
            StiftLesen(wert, d.tangente.mypen);
            break;
        case TSchluessel::Regression:
            StiftLesen(wert, d.regression.mypen);
            break;
        case TSchluessel::Steigungsdreieck:
            StiftLesen(wert, d.dreieck.mypen);
            break;
        case TSchluessel::Aufgabe:
            while (i < zeilen.size() && !zeilen[i].isEmpty() && !IstKopf(zeilen[i]))
                Aufgabe << zeilen[i++].toString();
            break;
        case TSchluessel::Autoverschieben:
            flag(d.ModeVerfolge);
            break;
        case TSchluessel::Dots:
            d.dots = S(wert);
            break;
        case TSchluessel::EinszuEins:
            flag(d.Modenormieren);
            break;
        case TSchluessel::Funktionenschar: {
            const QStringList fe = Felder(wert);
            FlagLesen(Feld(fe, 0), d.ModeSchar);
            int32_t n = 0;
            if (IntLesen(Feld(fe, 1), n) && n >= 0 && n < M.Parameter.RowCount()) f.Parameter.aktuell = n;
            break;
        }
        case TSchluessel::Font:
            // No font has a name of a thousand characters.
            if (!wert.trimmed().isEmpty() && wert.size() <= 1000) d.font.setFamily(wert);
            break;
        case TSchluessel::Fenster: {
            const QStringList fe = Felder(wert);
            for (int j = 0; j < 4; ++j) {
                int32_t n = 0;
                if (IntLesen(Feld(fe, j), n)) {
                    Fenster[static_cast<std::size_t>(j)] = n;
                    FensterGelesen[static_cast<std::size_t>(j)] = true;
                }
            }
            break;
        }
        case TSchluessel::Geheim: {
            const qsizetype m = Blocklaenge(wert, uebrig);
            for (qsizetype j = 1; j <= m; ++j) {
                QString z = zeilen[i++].toString();
                // The writer puts a blank before a line that would look like a section header.
                if (z.startsWith(QLatin1Char(' ')) && IstKopf(QStringView(z).mid(1))) z.remove(0, 1);
                if (!z.contains(QLatin1String("(x)="))) z = QStringLiteral("f%1(x)=").arg(j) + z;
                const qsizetype auf = z.indexOf(QLatin1Char('('));
                if (auf > 0 && zeilenFunktionen_.count(S(z.left(auf))) > 0) continue;
                f.SetFunktion(S(z), true, version);
            }
            break;
        }
        case TSchluessel::Hintergrund: {
            const qsizetype tab = wert.indexOf(QLatin1Char('\t'));
            const QString bild = tab < 0 ? wert : wert.left(tab);
            const QString koords = tab < 0 ? QString() : wert.mid(tab + 1);
            if (Hintergrund == nullptr) {
                hintergrundText_ = wert;
            } else if (!bild.isEmpty()) {
                // A picture stored beside the lesson is found there; a missing one keeps its name.
                QString pfad = bild;
                if (!QFileInfo(pfad).isFile() && !Dateiname.isEmpty()) {
                    const QString nebenan = QFileInfo(Dateiname).dir().filePath(QFileInfo(bild).fileName());
                    if (QFileInfo(nebenan).isFile()) pfad = nebenan;
                }
                if (!Hintergrund->setname(S(pfad))) {
                    Hintergrund->NameOhneBild(S(bild));
                    Meldungen << QStringLiteral("Hintergrundbild ") + bild +
                                     QStringLiteral(" wurde nicht gefunden");
                }
                if (!Hintergrund->setKoords(S(koords))) Hintergrund->setname(std::string());
            }
            break;
        }
        case TSchluessel::Parameter: {
            const qsizetype n = Blocklaenge(wert, uebrig);
            const int zeilenzahl = static_cast<int>(std::min<qsizetype>(n, MaxParameterzeilen));
            while (M.Parameter.RowCount() < std::max(zeilenzahl, 4) + 1) M.Parameter.ZeileAnhaengen();
            for (qsizetype r = 1; r <= n; ++r) {
                const QStringView z = zeilen[i++];
                if (r > zeilenzahl) continue;
                // The fields as the writer separates them (a stray bracket in a name does not join
                // the fields after it, so the row reads back as it was saved).
                const QStringList fe = Felder(z.toString());
                for (int s = 0; s < 5; ++s)
                    M.Parameter.setZelle(TParameterModell::SpalteName + s, static_cast<int>(r), Feld(fe, s));
                M.Parameter.parameterneu(static_cast<int>(r));
            }
            break;
        }
        case TSchluessel::Punkte: {
            const qsizetype n = Blocklaenge(wert, uebrig);
            d.Punktanzahl = std::max<int32_t>(static_cast<int32_t>(n), 9) + 1;
            d.ZeilenAnpassen();
            // A second "Punkte" key in a section wins: no row of the first stays behind the grid.
            for (std::size_t r = static_cast<std::size_t>(n) + 1; r < d.Punkte.size(); ++r) {
                d.Punkte[r].xWert.clear();
                d.Punkte[r].yWert.clear();
                d.Punkte[r].text.clear();
            }
            for (qsizetype r = 1; r <= n; ++r) {
                const QStringList fe = Felder(zeilen[i++].toString());
                TPunkt& p = d.Punkte[static_cast<std::size_t>(r)];
                p.xWert = S(Zellentext(Feld(fe, 0)));
                p.yWert = S(Zellentext(Feld(fe, 1)));
                p.text = S(Zellentext(Feld(fe, 2)));
                // The pen holds a TAB of its own: it is everything after the label.
                if (fe.size() > 3) StiftLesen(QStringList(fe.mid(3)).join(QLatin1Char('\t')), p.Mypen);
            }
            break;
        }
        case TSchluessel::PlotZeichengroesse: {
            int32_t n = 0;
            if (IntLesen(wert, n) && n >= 1 && n <= 1000) d.font.setPointSize(n);
            break;
        }
        case TSchluessel::PlotAchsen:
        case TSchluessel::PlotGitter: {
            TMyPen& pen = k == TSchluessel::PlotAchsen ? d.KSAchsen : d.KSGitter;
            int32_t n = 0;
            if (IntLesen(wert, n)) {
                // Older files store only the width.
                if (n >= 0 && n <= 99) pen.width = n;
            } else {
                StiftLesen(wert, pen);
            }
            break;
        }
        case TSchluessel::PlotSubgitter:
            StiftLesen(wert, d.KSSubgitter);
            break;
        case TSchluessel::Terme: {
            const qsizetype n = Blocklaenge(wert, uebrig);
            // Rows 1 .. max(n, 9) + 1; the term list keeps the document's row count with its own.
            M.Terme.ZeilenSicherstellen(std::max<int>(static_cast<int>(n), 9) + 1);
            d.ZeilenAnpassen();
            std::map<std::string, std::string> vorher;
            for (const TFunktion& fn : f.Funktionen) vorher[fn.name] = fn.term;
            // A second "Terme" key in a section wins: no row of the first stays behind its rows.
            for (int r = static_cast<int>(std::min<qsizetype>(n, M.Terme.RowCount())) + 1;
                 r < M.Terme.RowCount(); ++r)
                if (!M.Terme.Text(r).isEmpty()) M.Terme.termneu2(QString(), r);
            for (qsizetype r = 1; r <= n; ++r) {
                const QString z = zeilen[i++].toString();
                const QStringList fe = Felder(z);
                // Cut at the first TAB outside parentheses: the term, then its pen.
                const QString term = Zellentext(fe.size() > 1 ? z.left(fe[0].size()) : z);
                const QString stift = fe.size() > 1 ? z.mid(fe[0].size() + 1) : QString();
                M.Terme.termneu2(term, static_cast<int>(r));
                // The stored on/off state wins over the one the reading of the row sets.
                if (!stift.isEmpty()) StiftLesen(stift, d.Term[static_cast<std::size_t>(r)].mypen);
            }
            for (const TFunktion& fn : f.Funktionen) {
                const auto alt = vorher.find(fn.name);
                if (alt == vorher.end() || alt->second != fn.term) zeilenFunktionen_.insert(fn.name);
                if (alt != vorher.end()) vorher.erase(alt);
            }
            for (const auto& geloescht : vorher) zeilenFunktionen_.insert(geloescht.first);
            break;
        }
        case TSchluessel::Timer: {
            const QStringList fe = Felder(wert);
            // An interval of 0 or below, or none at all, would stop the animation: it keeps its value.
            Extended intervall = 0;
            if (TextZuZahl(NormiereZahltext(S(Feld(fe, 0))), intervall) &&
                std::isfinite(static_cast<double>(intervall)) && intervall > 0)
                TimerText = Feld(fe, 0);
            int32_t n = 0;
            if (IntLesen(Feld(fe, 1), n) && n >= 0 && n <= 2) TimerRichtung = n;
            if (IntLesen(Feld(fe, 2), n) && n >= 0 && n < M.Parameter.RowCount()) f.Parameter.timer = n;
            break;
        }
        case TSchluessel::Version: {
            int32_t n = 0;
            if (IntLesen(QString(wert).remove(QLatin1Char('.')), n)) version = n;
            break;
        }
        case TSchluessel::XBezeichnung:
            d.xBezeichnung = S(wert);
            break;
        case TSchluessel::YBezeichnung:
            d.yBezeichnung = S(wert);
            break;
        case TSchluessel::XMin:
            zahl(d.A.xMin);
            break;
        case TSchluessel::XMax:
            zahl(d.A.xMax);
            break;
        case TSchluessel::YMin:
            zahl(d.A.yMin);
            break;
        case TSchluessel::YMax:
            zahl(d.A.yMax);
            break;
        case TSchluessel::XAbst:
        case TSchluessel::YAbst: {
            // Checked against the range once the whole section is read.
            Extended v = 0;
            if (ZahlLesen(wert, v)) (k == TSchluessel::XAbst ? xAbstGelesen_ : yAbstGelesen_) = v;
            break;
        }
        case TSchluessel::XSub:
        case TSchluessel::YSub: {
            // The grid draws this many lines per spacing.
            int32_t n = 0;
            if (IntLesen(wert, n) && n >= 1 && n <= 1000) (k == TSchluessel::XSub ? d.A.xsub : d.A.ysub) = n;
            break;
        }
        case TSchluessel::XAchsepi:
            flag(d.modexpi);
            break;
        case TSchluessel::Zoom:
        case TSchluessel::Zoomx:
        case TSchluessel::Zoomy: {
            const QStringList fe = Felder(wert);
            Extended z = 0;
            if (!ZahlLesen(Feld(fe, 0), z) || !(z > 0)) return;
            int32_t zaehler = 0;
            if (!IntLesen(Feld(fe, 1), zaehler)) zaehler = Zoomzaehler(z);
            if (k == TSchluessel::Zoomy) {
                d.Zoomfaktory = z;
                d.zoomzaehlery = zaehler;
            } else {
                d.Zoomfaktorx = z;
                d.zoomzaehlerx = zaehler;
                if (k == TSchluessel::Zoom) {
                    d.Zoomfaktory = z;
                    d.zoomzaehlery = zaehler;
                }
            }
            break;
        }
    }
}

void TDokumentDatei::Abschliessen() {
    TTerme& d = M.Dok;
    // A range that ends empty or reversed is no range: the standard one instead.
    if (!(d.A.xMin < d.A.xMax)) {
        d.A.xMin = d.S.xMin;
        d.A.xMax = d.S.xMax;
    }
    if (!(d.A.yMin < d.A.yMax)) {
        d.A.yMin = d.S.yMin;
        d.A.yMax = d.S.yMax;
    }
    // A spacing that is not above 0 never reaches the end of the axis, and one far below the
    // range leaves no room for a label: such a spacing keeps its value.
    if (xAbstGelesen_ && AchsabstandBrauchbar(*xAbstGelesen_, d.A.xMin, d.A.xMax)) d.A.xAbst = *xAbstGelesen_;
    if (yAbstGelesen_ && AchsabstandBrauchbar(*yAbstGelesen_, d.A.yMin, d.A.yMax)) d.A.yAbst = *yAbstGelesen_;
    xAbstGelesen_.reset();
    yAbstGelesen_.reset();
    // A row the section leaves empty shows what an empty row shows, not the result of the term
    // it held before.
    for (int r = 1; r < M.Terme.RowCount(); ++r)
        if (M.Terme.Text(r).isEmpty()) M.Terme.termneu(r);
    if (PunkteNeuLesen) PunkteNeuLesen();
}

// ---------------------------------------------------------------- writing

QStringList TDokumentDatei::Abschnittszeilen(const QString& kopf) const {
    const TTerme& d = M.Dok;
    const TFkt& f = M.Fk;
    QStringList z;
    z << Einzeilig(kopf);
    z << Anfang(TSchluessel::Version) + Q(Versionstext("."));

    // Every row with any non-empty cell is kept: comments and rows with errors too.
    const TParameterModell& par = M.Parameter;
    int n = 1;
    for (int r = 1; r < par.RowCount(); ++r)
        for (int s = TParameterModell::SpalteName; s <= TParameterModell::SpalteSchritt; ++s)
            if (!par.Zelle(s, r).isEmpty()) n = r;
    n = std::min(n, MaxParameterzeilen);
    z << Anfang(TSchluessel::Parameter) + QString::number(n);
    for (int r = 1; r <= n; ++r) {
        QStringList felder;
        for (int s = TParameterModell::SpalteName; s <= TParameterModell::SpalteSchritt; ++s)
            felder << Feldtext(par.Zelle(s, r));
        z << Blockzeile(felder.join(QLatin1Char('\t')));
    }

    // A function without a term ("g(x)=" typed into a row) is left out: read back, its line
    // would define it, and the row that typed it would then delete it again.
    QStringList geheim;
    for (std::size_t k = 0; k < f.Funktionen.size(); ++k)
        if (!f.Funktionen[k].term.empty())
            geheim << Blockzeile(Einzeilig(Q(f.getfunktion(static_cast<int>(k)))));
    // A built-in function that was deleted ("f4(x)=" in a row) stays deleted: its empty line
    // deletes it again when the section is read. One left without a term counts as deleted.
    for (const std::string& name : TFkt::Standardnamen()) {
        bool da = false;
        for (const TFunktion& fn : f.Funktionen) da = da || (fn.name == name && !fn.term.empty());
        if (!da) geheim << Q(name) + QStringLiteral("(x)=");
    }
    z << Anfang(TSchluessel::Geheim) + QString::number(geheim.size());
    z << geheim;

    int t = 1;
    for (int r = 1; r < M.Terme.RowCount(); ++r)
        if (!M.Terme.Text(r).isEmpty()) t = r;
    z << Anfang(TSchluessel::Terme) + QString::number(t);
    for (int r = 1; r <= t; ++r) {
        const TMyPen pen = static_cast<std::size_t>(r) < d.Term.size()
                               ? d.Term[static_cast<std::size_t>(r)].mypen
                               : TTerme::LeereTermzeile(r).mypen;
        z << Blockzeile(Feldtext(M.Terme.Text(r)) + QLatin1Char('\t') + Stift(pen));
    }

    // The rows of the grid: 1 .. Punktanzahl.
    int p = 1;
    for (std::size_t r = 1; r < d.Punkte.size() && r <= static_cast<std::size_t>(d.Punktanzahl); ++r)
        if (!d.Punkte[r].xWert.empty() || !d.Punkte[r].yWert.empty() || !d.Punkte[r].text.empty())
            p = static_cast<int>(r);
    z << Anfang(TSchluessel::Punkte) + QString::number(p);
    for (int r = 1; r <= p; ++r) {
        TPunkt punkt;
        punkt.Mypen = Standardstift;
        if (static_cast<std::size_t>(r) < d.Punkte.size()) punkt = d.Punkte[static_cast<std::size_t>(r)];
        z << Blockzeile(Feldtext(Q(punkt.xWert)) + QLatin1Char('\t') + Feldtext(Q(punkt.yWert)) +
                        QLatin1Char('\t') + Feldtext(Q(punkt.text)) + QLatin1Char('\t') + Stift(punkt.Mypen));
    }

    z << Anfang(TSchluessel::Tangente) + Stift(d.tangente.mypen);
    z << Anfang(TSchluessel::Normale) + Stift(d.normale.mypen);
    z << Anfang(TSchluessel::Ableitung) + Stift(d.derive.mypen);
    z << Anfang(TSchluessel::Kruemmung) + Stift(d.kruemmung.mypen);
    z << Anfang(TSchluessel::Regression) + Stift(d.regression.mypen);
    z << Anfang(TSchluessel::Steigungsdreieck) + Stift(d.dreieck.mypen);
    if (Hintergrund != nullptr) {
        if (!Hintergrund->name().empty())
            z << Anfang(TSchluessel::Hintergrund) + Feldtext(Q(Hintergrund->name())) + QLatin1Char('\t') +
                     Q(Hintergrund->getKoords());
    } else if (!hintergrundText_.isEmpty()) {
        z << Anfang(TSchluessel::Hintergrund) + Einzeilig(hintergrundText_);
    }
    if (!d.dots.empty()) z << Anfang(TSchluessel::Dots) + Einzeilig(Q(d.dots));
    z << Anfang(TSchluessel::XMin) + Zahltext(d.A.xMin);
    z << Anfang(TSchluessel::XMax) + Zahltext(d.A.xMax);
    z << Anfang(TSchluessel::YMin) + Zahltext(d.A.yMin);
    z << Anfang(TSchluessel::YMax) + Zahltext(d.A.yMax);
    z << Anfang(TSchluessel::XAbst) + Zahltext(d.A.xAbst);
    z << Anfang(TSchluessel::XSub) + QString::number(d.A.xsub);
    z << Anfang(TSchluessel::XAchsepi) + Q(BoolZuText(d.modexpi));
    z << Anfang(TSchluessel::YAbst) + Zahltext(d.A.yAbst);
    z << Anfang(TSchluessel::YSub) + QString::number(d.A.ysub);
    if (d.modefenster)
        z << Anfang(TSchluessel::Fenster) + QStringLiteral("%1\t%2\t%3\t%4")
                                                .arg(Fenster[0])
                                                .arg(Fenster[1])
                                                .arg(Fenster[2])
                                                .arg(Fenster[3]);
    z << Anfang(TSchluessel::Font) + Einzeilig(d.font.family());
    z << Anfang(TSchluessel::PlotZeichengroesse) + QString::number(d.font.pointSize());
    z << Anfang(TSchluessel::PlotAchsen) + Stift(d.KSAchsen);
    z << Anfang(TSchluessel::PlotGitter) + Stift(d.KSGitter);
    z << Anfang(TSchluessel::PlotSubgitter) + Stift(d.KSSubgitter);
    z << Anfang(TSchluessel::YBezeichnung) + Einzeilig(Q(d.yBezeichnung));
    z << Anfang(TSchluessel::XBezeichnung) + Einzeilig(Q(d.xBezeichnung));
    z << Anfang(TSchluessel::EinszuEins) + Q(BoolZuText(d.Modenormieren));
    z << Anfang(TSchluessel::Timer) + Feldtext(TimerText) +
             QStringLiteral("\t%1\t%2").arg(TimerRichtung).arg(f.Parameter.timer);
    z << Anfang(TSchluessel::Zoomx) + Zahltext(d.Zoomfaktorx);
    z << Anfang(TSchluessel::Zoomy) + Zahltext(d.Zoomfaktory);
    z << Anfang(TSchluessel::Funktionenschar) + Q(BoolZuText(d.ModeSchar)) +
             QStringLiteral("\t%1").arg(f.Parameter.aktuell);
    z << Anfang(TSchluessel::Autoverschieben) + Q(BoolZuText(d.ModeVerfolge));
    if (!Aufgabe.isEmpty()) {
        z << Anfang(TSchluessel::Aufgabe) + QStringLiteral("RTF");
        // The task text ends at an empty line or a header: neither may stand inside it.
        for (const QString& a : Aufgabe) {
            const QString zeile = Einzeilig(a);
            if (!zeile.isEmpty()) z << Blockzeile(zeile);
        }
    }
    z << QString();
    return z;
}

bool TDokumentDatei::dateispeichern(const QString& name, const QString& abschnittKopf) {
    Meldungen.clear();
    QString altText;
    if (QFileInfo::exists(name)) {
        QString fehler;
        // A file that cannot be read is not overwritten: its other sections would be lost.
        if (!DateiLesen(name, altText, fehler)) {
            Meldungen << fehler;
            return false;
        }
    }
    QString text;
    if (!AbschnittEinfuegen(altText, abschnittKopf, text)) {
        Meldungen << KeineLektionText(name);
        return false;
    }
    QString fehler;
    if (!AtomarSchreiben(name, DateitextKodieren(text), fehler)) {
        Meldungen << fehler;
        return false;
    }
    Dateiname = name;
    return true;
}

// ---------------------------------------------------------------- the open document as text

namespace {
const QLatin1String SitzungDatei("SitzungDatei=");
const QLatin1String SitzungAbschnitte("SitzungAbschnitte=");
const QLatin1String SitzungAbschnitt("SitzungAbschnitt=");
}  // namespace

TDokumentDatei::TInhalt TDokumentDatei::Inhalt(const QString& sitzungstext) {
    TInhalt e;
    e.inhalt.reserve(sitzungstext.size());
    const QLatin1String crlf("\r\n");
    const TZeilen zeilen = Zeilen(sitzungstext);
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QStringView z = zeilen[i];
        if (IstKopf(z) || z.startsWith(SitzungDatei) || z.startsWith(SitzungAbschnitte) ||
            z.startsWith(SitzungAbschnitt))
            continue;
        const qsizetype gleich = z.indexOf(QLatin1Char('='));
        const TSchluesselname* s = gleich > 0 ? SchluesselSuchen(z.left(gleich)) : nullptr;
        if (s != nullptr) {
            switch (s->schluessel) {
                case TSchluessel::XMin:
                case TSchluessel::XMax:
                case TSchluessel::YMin:
                case TSchluessel::YMax:
                case TSchluessel::XAbst:
                case TSchluessel::YAbst:
                case TSchluessel::Zoomx:
                case TSchluessel::Zoomy:
                case TSchluessel::Fenster:
                    continue;
                default:
                    break;
            }
        }
        e.inhalt.append(z).append(crlf);
        if (s == nullptr || s->folge == TFolge::Nichts) continue;
        QStringList* block = s->schluessel == TSchluessel::Parameter ? &e.parameter
                             : s->schluessel == TSchluessel::Terme   ? &e.terme
                             : s->schluessel == TSchluessel::Punkte  ? &e.punkte
                             : s->folge == TFolge::Text              ? &e.aufgabe
                                                                     : nullptr;
        const qsizetype n =
            s->folge == TFolge::Block ? Blocklaenge(z.mid(gleich + 1), zeilen.size() - i - 1) : 0;
        for (qsizetype k = 0; i + 1 < zeilen.size(); ++k) {
            // A block has its count of lines; the task text runs to an empty line.
            if (s->folge == TFolge::Block ? k >= n : zeilen[i + 1].isEmpty() || IstKopf(zeilen[i + 1])) break;
            const QStringView zeile = zeilen[++i];
            e.inhalt.append(zeile).append(crlf);
            if (block != nullptr) block->append(zeile.toString());
        }
    }
    return e;
}

QString TDokumentDatei::Sitzungstext() const {
    // Keys the reader does not know, before the first header: a reader ignores them.
    QStringList felder;
    for (const QString& a : Abschnitte) felder << Feldtext(a);
    QString text = SitzungDatei + Einzeilig(Dateiname) + QStringLiteral("\r\n") + SitzungAbschnitte +
                   felder.join(QLatin1Char('\t')) + QStringLiteral("\r\n") + SitzungAbschnitt +
                   QString::number(Abschnitt) + QStringLiteral("\r\n");
    const QString name =
        Abschnitt >= 0 && Abschnitt < Abschnitte.size() ? Abschnitte[Abschnitt] : QStringLiteral("Start");
    const QStringList zeilen = Abschnittszeilen(QLatin1Char('[') + name + QLatin1Char(']'));
    // One allocation: a lesson may hold lines of megabytes.
    qsizetype laenge = text.size();
    for (const QString& z : zeilen) laenge += z.size() + 2;
    text.reserve(laenge);
    for (const QString& z : zeilen) text.append(z).append(QLatin1String("\r\n"));
    return text;
}

TDokumentDatei::TOeffnen TDokumentDatei::SitzungLaden(const QString& text) {
    Meldungen.clear();
    TEingelesen e;
    e.text = text;
    const TZeilen zeilen = Zeilen(text);
    if (!IstLektion(zeilen)) return TOeffnen::Fehler;
    QStringList abschnitte;
    int abschnitt = -1;
    for (const QStringView z : zeilen) {
        if (IstKopf(z)) break;
        if (z.startsWith(SitzungDatei)) e.name = z.mid(SitzungDatei.size()).toString();
        if (z.startsWith(SitzungAbschnitte) && z.size() > SitzungAbschnitte.size())
            abschnitte = z.mid(SitzungAbschnitte.size()).toString().split(QLatin1Char('\t'));
        if (z.startsWith(SitzungAbschnitt)) abschnitt = z.mid(SitzungAbschnitt.size()).toInt();
    }
    e.art = TOeffnen::Gelesen;
    // The first (and only) section; the picture beside the lesson is found as on opening.
    Uebernehmen(e, QString());
    Abschnitte = abschnitte;
    Abschnitt = abschnitt >= 0 && abschnitt < Abschnitte.size() ? abschnitt : -1;
    return TOeffnen::Gelesen;
}

QString KeineLektionText(const QString& name) {
    return QStringLiteral("Die Datei ") + name + QStringLiteral(" enthält keinen Tafelgrafix-Abschnitt.");
}

bool TDokumentDatei::AbschnittEinfuegen(const QString& altText, const QString& abschnittKopf,
                                        QString& text) const {
    const TZeilen alt = Zeilen(altText);
    // Saving keeps the other sections of a lesson; any other file would be lost.
    if (!altText.isEmpty() && !IstLektion(alt)) return false;
    const QString kopf = Einzeilig(abschnittKopf);
    const std::vector<TTeil> teile = Gliedern(alt);

    text.clear();
    text.reserve(altText.size() + 16384);
    const QLatin1String crlf("\r\n");
    std::size_t gefunden = 0;
    for (std::size_t t = 1; t < teile.size(); ++t) {
        if (alt[teile[t].kopf] == kopf) {
            gefunden = t;
            break;
        }
        // Sections before the one written stay.
        AbschnittKopieren(alt, teile[t], text);
    }
    for (const QString& z : Abschnittszeilen(kopf)) text.append(z).append(crlf);
    if (gefunden > 0 && gefunden + 1 < teile.size())
        for (qsizetype i = teile[gefunden + 1].kopf; i < alt.size(); ++i) text.append(alt[i]).append(crlf);
    return true;
}

// ---------------------------------------------------------------- command line

const char* DokumentOptionenAufruf() {
    return "[--datei DOK [--abschnitt NAME]]";
}

int DokumentFuerModus(const TDokumentOptionen& optionen, TDokumentDatei& datei, std::FILE* meldungen) {
    if (optionen.datei.empty()) return 0;
    const auto ergebnis = datei.Dateioeffnen(QString::fromLocal8Bit(optionen.datei.c_str()),
                                             QString::fromLocal8Bit(optionen.abschnitt.c_str()));
    // A section may also be given by its number (1 is the first) when no section has that name.
    if (ergebnis == TDokumentDatei::TOeffnen::Gelesen && optionen.abschnittGesetzt &&
        QString::fromLocal8Bit(optionen.abschnitt.c_str())
                .compare(datei.Abschnitt >= 0 ? datei.Abschnitte.value(datei.Abschnitt) : QString(),
                         Qt::CaseInsensitive) != 0) {
        bool zahl = false;
        const int nummer = QString::fromLocal8Bit(optionen.abschnitt.c_str()).toInt(&zahl);
        if (zahl && nummer >= 1 && nummer <= datei.Abschnitte.size()) {
            datei.Meldungen.clear();
            if (datei.AbschnittLaden(nummer - 1) == TDokumentDatei::TOeffnen::Fehler) {
                if (meldungen != nullptr)
                    for (const QString& m : datei.Meldungen)
                        std::fprintf(meldungen, "%s\n", m.toLocal8Bit().constData());
                return 1;
            }
        }
    }
    if (ergebnis == TDokumentDatei::TOeffnen::Gelesen && optionen.abschnittGesetzt && datei.Abschnitt < 0)
        datei.Meldungen << QStringLiteral("Abschnitt ") + QString::fromLocal8Bit(optionen.abschnitt.c_str()) +
                               QStringLiteral(" fehlt in der Datei");
    if (meldungen != nullptr)
        for (const QString& m : datei.Meldungen) std::fprintf(meldungen, "%s\n", m.toLocal8Bit().constData());
    return ergebnis == TDokumentDatei::TOeffnen::Fehler ? 1 : 0;
}

std::function<bool(TTermModell&)> TermlistenLader(const TDokumentOptionen& optionen, TTerme& dok, TFkt& fkt,
                                                  std::FILE* meldungen) {
    if (optionen.datei.empty()) return {};
    return [optionen, &dok, &fkt, meldungen](TTermModell& ziel) {
        // The reader fills a lesson on the same document; its term texts then move into the
        // caller's term list, which reads them again.
        TLektion lektion(dok, fkt, false);
        TSteuerungsModell& modell = lektion.Modell;
        if (DokumentFuerModus(optionen, lektion.Datei, meldungen) != 0) return false;
        for (int z = 1; z < modell.Terme.RowCount(); ++z) {
            ziel.ZeilenSicherstellen(z);
            ziel.setText(z, modell.Terme.Text(z));
        }
        for (int z = 1; z < modell.Terme.RowCount(); ++z) ziel.termneu(z);
        return true;
    };
}

bool TermzeilenEinsetzen(TTermModell& terme, const std::function<bool(TTermModell&)>& laden, int erste,
                         const std::vector<std::string>& zeilen, std::ostream& err) {
    if (laden && !laden(terme)) return false;
    for (int r = 1; r < terme.RowCount(); ++r)
        if (!terme.Text(r).isEmpty()) erste = std::max(erste, r + 1);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const int zeile = erste + static_cast<int>(i);
        terme.termneu2(QString::fromLocal8Bit(zeilen[i].c_str()), zeile);
        if (terme.Fehlerhaft(zeile))
            err << "Zeile " << zeile << " (" << zeilen[i] << "): " << terme.Test(zeile).toStdString() << "\n";
    }
    return true;
}
