// Reading point-set files and drawing them as the first layer over the background picture.
#include "view/punktdatei.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLine>
#include <QPaintEngine>
#include <QPolygon>
#include <QRect>
#include <QStringDecoder>

#include "arith/texte.h"
#include "view/leinwand.h"
#include "view/terme.h"
#include "view/zeichner.h"

namespace {

// Only the first 101 characters of a line count; four bytes hold any one character.
constexpr int Zeichenzahl = 101;
// Four bytes per character let the kept bytes hold the first Zeichenzahl characters of any UTF-8
// line; for example, 101 characters of three bytes each need 303 bytes, under the 404 kept.
constexpr qsizetype MaxZeilenbytes = 4 * Zeichenzahl;

// Reads lines of at most MaxZeilenbytes bytes from a device; the rest of a longer line is
// skipped without being kept, so a line of any length costs no memory.
class TZeilenleser {
public:
    // The reader keeps only a reference, so the device must outlive it; the buffer and the CR flag
    // carry over between calls, so one reader must read one device's lines in order.
    explicit TZeilenleser(QIODevice& geraet) : geraet_(geraet) {}

    // False at the end of the data. `abgeschnitten` tells that the line was longer.
    bool Naechste(QByteArray& zeile, bool& abgeschnitten) {
        zeile.clear();
        abgeschnitten = false;
        // `etwas` tells whether any byte of a line was seen, so data ending without a line break
        // still gives its last line, while the end right after a break gives false.
        bool etwas = false;
        for (;;) {
            if (pos_ >= puffer_.size()) {
                // Reads in blocks of 64 KiB; an empty read, at the end or on an error, ends the
                // data.
                puffer_ = geraet_.read(1 << 16);
                pos_ = 0;
                if (puffer_.isEmpty()) return etwas;
            }
            const char c = puffer_[pos_++];
            // After a CR has ended a line, an LF that follows it is swallowed here, so LF, CR and
            // CR LF each end exactly one line.
            if (crZuletzt_) {
                crZuletzt_ = false;
                if (c == '\n') continue;  // the LF of a CR LF
            }
            if (c == '\n') return true;
            if (c == '\r') {
                crZuletzt_ = true;
                return true;
            }
            etwas = true;
            // Bytes past the limit are only noted by the flag; a 1000-byte line keeps 404 bytes
            // and sets `abgeschnitten`.
            if (zeile.size() < MaxZeilenbytes)
                zeile.append(c);
            else
                abgeschnitten = true;
        }
    }

private:
    QIODevice& geraet_;
    QByteArray puffer_;
    qsizetype pos_ = 0;
    bool crZuletzt_ = false;
};

// Windows-1252 where it differs from Latin-1 (0x80 ... 0x9F); unused codes keep their value.
constexpr char16_t Cp1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString Dekodieren(QByteArray bytes, bool abgeschnitten) {
    if (abgeschnitten) {
        // A character cut in two at the end of the kept bytes is dropped.
        qsizetype i = bytes.size();
        int folge = 0;
        // Steps back over at most three continuation bytes (10xxxxxx) at the end of the kept
        // bytes.
        while (i > 0 && folge < 3 && (static_cast<unsigned char>(bytes[i - 1]) & 0xC0) == 0x80) {
            --i;
            ++folge;
        }
        if (i > 0) {
            const auto kopf = static_cast<unsigned char>(bytes[i - 1]);
            // The lead byte gives the length of its sequence; if fewer continuation bytes follow
            // it than that length needs, the lead byte and its partial tail are cut off. A
            // three-byte lead followed by one continuation byte gives folge 1 and laenge 3, so
            // both bytes go.
            const int laenge = kopf >= 0xF0 ? 4 : kopf >= 0xE0 ? 3 : kopf >= 0xC0 ? 2 : 1;
            if (laenge > 1 && laenge > folge + 1) bytes.truncate(i - 1);
        }
    }
    // Each line is decoded on its own; if any of its bytes are not valid UTF-8, the whole line is
    // read again byte by byte below.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    text.clear();
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes 0x80 to 0x9F come from the table, and every other byte becomes the character of
        // the same value, so this fallback cannot fail.
        text.append(b >= 0x80 && b < 0xA0 ? QChar(Cp1252[b - 0x80]) : QChar(b));
    }
    return text;
}

// Decimal, or hexadecimal after a leading "$".
bool Ganzzahl(const std::string& text, int32_t& wert) {
    // Without "$" the text goes to TextZuInt; with it, the digits fill 32 unsigned bits that are
    // then taken as signed, so a value of 0xFFFFFFFF becomes -1.
    if (text.empty() || text[0] != '$') return TextZuInt(text, wert);
    uint32_t v = 0;
    if (!HexLesen(std::string_view(text).substr(1), v)) return false;
    wert = static_cast<int32_t>(v);
    return true;
}

// A coordinate: a number that a double holds (the picture draws in doubles).
bool Zahl(const std::string& text, double& wert) {
    Extended v = 0;
    if (!TextZuZahl(text, v)) return false;
    const double d = static_cast<double>(v);
    // Infinite and NaN results are rejected and leave `wert` unchanged.
    if (!std::isfinite(d)) return false;
    wert = d;
    return true;
}

// Message texts show what the line holds; control characters of a binary file become blanks.
QString Lesbar(const QString& text) {
    QString erg = text;
    for (QChar& c : erg)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char(' ');
    return erg;
}

// Lines are counted from 1, empty and comment lines included, so a message names the line of the
// file. Reading stops at the first bad line, and the steps read before it are kept alongside
// `fehler`.
TPunktdatei Lesen(QIODevice& geraet, int maxZeilen = MaxPunktdateizeilen) {
    using A = TPunktdateiSchritt::TArt;
    TPunktdatei datei;
    TZeilenleser leser(geraet);
    QByteArray roh;
    bool abgeschnitten = false;
    int nr = 0;
    while (leser.Naechste(roh, abgeschnitten)) {
        ++nr;
        // The error comes at line maxZeilen + 1, so exactly maxZeilen lines are accepted.
        if (nr > maxZeilen) {
            datei.fehler = QStringLiteral("Fehler in Zeile %1: mehr als %2 Zeilen").arg(nr).arg(maxZeilen);
            break;
        }
        if (roh.isEmpty()) continue;
        QString zeile = Dekodieren(roh, abgeschnitten).left(Zeichenzahl);
        if (zeile.isEmpty()) continue;
        // Only the first character is lowered, so "Farbe=" is a keyword but "FARBE=" is not.
        zeile[0] = zeile[0].toLower();
        const QString n = QString::number(nr);
        TPunktdateiSchritt s;

        if (zeile.startsWith(QLatin1Char(';'))) continue;
        if (zeile.startsWith(QLatin1String("farbe="))) {
            // Only the 30 characters after "farbe=" count: red and green end at tabs, and the rest
            // is blue.
            std::string rest = zeile.mid(6, 30).toStdString();
            const std::string r = Abspalten(rest, '\t');
            const std::string g = Abspalten(rest, '\t');
            int32_t rot = 0, gruen = 0, blau = 0;
            if (!Ganzzahl(r, rot) || !Ganzzahl(g, gruen) || !Ganzzahl(rest, blau)) {
                datei.fehler = QStringLiteral("Fehler bei den Farben in Zeile: ") + n;
                break;
            }
            s.art = A::Farbe;
            // Each channel keeps its low eight bits, so 300 becomes 44.
            s.wert = Farbe(static_cast<uint8_t>(rot & 0xFF), static_cast<uint8_t>(gruen & 0xFF),
                           static_cast<uint8_t>(blau & 0xFF));
        } else if (zeile.startsWith(QLatin1String("pixel="))) {
            int32_t groesse = 0;
            // A dot bigger than 100 pixels would only paint the picture over.
            if (!Ganzzahl(zeile.mid(6, 10).toStdString(), groesse) || groesse < 1 || groesse > 100) {
                datei.fehler = QStringLiteral("Pixel nicht gesetzt in Zeile: ") + n;
                break;
            }
            s.art = A::Pixel;
            s.wert = static_cast<uint32_t>(groesse);
        } else if (zeile.startsWith(QLatin1String("text="))) {
            // After the x and y fields the rest of the line is the text. The step stores its index
            // into `texte`.
            std::string rest = zeile.mid(5, 40).toStdString();
            const std::string xt = Abspalten(rest, '\t');
            const std::string yt = Abspalten(rest, '\t');
            if (!Zahl(xt, s.x) || !Zahl(yt, s.y)) {
                datei.fehler = QStringLiteral("Fehler bei Text in Zeile: ") + n;
                break;
            }
            s.art = A::Text;
            s.wert = static_cast<uint32_t>(datei.texte.size());
            datei.texte.append(QString::fromStdString(rest));
        } else if (zeile.startsWith(QLatin1String("verbinde="))) {
            s.art = A::Verbinde;
            // Any value other than "true", in any case, switches connecting off; "true " with a
            // trailing blank does as well.
            s.wert = zeile.mid(9, 40).toLower() == QLatin1String("true") ? 1 : 0;
        } else if (QStringLiteral("fptv").contains(zeile[0])) {
            continue;
        } else {
            // x is the text before the first tab and y the text after it; the error message shows
            // both joined.
            const std::string text = zeile.toStdString();
            const std::size_t tab = text.find('\t');
            const std::string xt = text.substr(0, tab);
            const std::string rest = tab == std::string::npos ? std::string() : text.substr(tab + 1);
            if (!Zahl(xt, s.x) || !Zahl(rest, s.y)) {
                datei.fehler = QStringLiteral("Fehler in Zeile ") + n + QLatin1Char(' ') +
                               Lesbar(QString::fromStdString(xt + rest));
                break;
            }
            s.art = A::Punkt;
        }
        // Each accepted line becomes one step, kept in the order of the file.
        datei.schritte.push_back(s);
    }
    return datei;
}

// An entry stays valid only while the file's size and modification time equal the ones stored with
// it.
struct TCacheEintrag {
    qint64 groesse = -1;
    QDateTime geaendert;
    std::shared_ptr<const TPunktdatei> datei;
};

}  // namespace

// The bytes are read through a buffer over a copy, just as a file is.
TPunktdatei PunktdateiAusInhalt(const QByteArray& inhalt, int maxZeilen) {
    QByteArray kopie = inhalt;
    QBuffer puffer(&kopie);
    puffer.open(QIODevice::ReadOnly);
    return Lesen(puffer, maxZeilen);
}

// Tries the stored path, then the same path with backslashes made slashes, then its file name in
// `verzeichnis`. It returns an empty string if none of these is a readable file.
QString PunktdateiFinden(const std::string& pfad, const std::string& verzeichnis) {
    if (pfad.empty()) return QString();
    const auto lesbar = [](const QString& p) {
        const QFileInfo info(p);
        return info.isFile() && info.isReadable();
    };
    const QString gespeichert = QString::fromStdString(pfad);
    if (lesbar(gespeichert)) return gespeichert;
    QString schraeg = gespeichert;
    schraeg.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (lesbar(schraeg)) return schraeg;
    if (!verzeichnis.empty()) {
        QString ordner = QString::fromStdString(verzeichnis);
        ordner.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // The name is taken from the slashed path, so a stored path with backslashes still yields
        // its last part.
        const QString name = QFileInfo(schraeg).fileName();
        if (!name.isEmpty()) {
            const QString imOrdner = QDir(ordner).filePath(name);
            if (lesbar(imOrdner)) return imOrdner;
        }
    }
    return QString();
}

std::shared_ptr<const TPunktdatei> PunktdateiHolen(const QString& datei) {
    // Entries are keyed by absolute path. The shared pointer keeps a file's data alive for callers
    // even after the cache has been cleared.
    static std::map<QString, TCacheEintrag> cache;
    const QFileInfo info(datei);
    const QString schluessel = info.absoluteFilePath();
    const qint64 groesse = info.size();
    const QDateTime geaendert = info.lastModified();
    auto it = cache.find(schluessel);
    if (it != cache.end() && it->second.groesse == groesse && it->second.geaendert == geaendert)
        return it->second.datei;

    auto gelesen = std::make_shared<TPunktdatei>();
    QFile f(datei);
    // A file that cannot be opened is cached too, with its message.
    if (f.open(QIODevice::ReadOnly))
        *gelesen = Lesen(f);
    else
        gelesen->fehler = QStringLiteral("Datei ") + datei + QStringLiteral(" wurde nicht gefunden");
    // A handful of files are kept; a lesson seldom switches between more.
    if (cache.size() >= 8) cache.clear();
    cache[schluessel] = TCacheEintrag{groesse, geaendert, gelesen};
    return gelesen;
}

QString PunktdateiFehlt(const std::string& pfad) {
    return QStringLiteral("Datei ") + QString::fromStdString(pfad) + QStringLiteral(" wurde nicht gefunden");
}

// ---------------------------------------------------------------- drawing

bool TZeichner::ZeichnePunktdatei(TLeinwand& canvas) {
    // Starts unconnected each time, so only a "verbinde=" line of this file switches connecting
    // on.
    Dok.verbinde = false;
    // No file named: nothing is drawn and nothing is reported.
    if (Dok.dots.empty()) return true;
    const QString datei = PunktdateiFinden(Dok.dots, Dok.Verzeichnis);
    if (datei.isEmpty()) {
        Bildmeldungen.append(PunktdateiFehlt(Dok.dots));
        return false;
    }
    const std::shared_ptr<const TPunktdatei> inhalt = PunktdateiHolen(datei);
    using A = TPunktdateiSchritt::TArt;

    // painter() draws the canvas's collected lines first, so they lie under the file's dots; save
    // and restore keep the painter's own state.
    QPainter& p = canvas.painter();
    const QColor schriftfarbe = canvas.Schriftfarbe();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // Colour and dot size before any "farbe=" or "pixel=" line.
    QColor farbe = FarbeZuQColor(0x0000FF);
    int n = 1;
    bool erster = true;
    QPoint vorher;
    // Dots and lines of one colour and size are drawn together: a file of many thousand points
    // would otherwise cost a painter call per point.
    QPolygon punkte;
    std::vector<QRect> quadrate;
    std::vector<QLine> linien;
    // On the picture image itself the dots are written straight into its pixels, which is many
    // times faster than a painter call per dot.
    QImage* direkt = nullptr;
    if (p.paintEngine() != nullptr && p.paintEngine()->type() == QPaintEngine::Raster &&
        p.device() != nullptr && p.device()->devType() == QInternal::Image &&
        p.worldTransform().isIdentity() && !p.hasClipping() &&
        p.compositionMode() == QPainter::CompositionMode_SourceOver) {
        auto* bild = static_cast<QImage*>(p.device());
        const QImage::Format f = bild->format();
        // On a detached image scanLine writes the very pixels the painter draws to.
        if (bild->devicePixelRatio() == 1 && bild->isDetached() &&
            (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
             f == QImage::Format_ARGB32_Premultiplied))
            direkt = bild;
    }
    const auto setzen = [&](const QRect& quadrat) {
        // Clipped to the image, so a dot at the edge sets only its pixels inside.
        const QRect r = quadrat & direkt->rect();
        if (r.isEmpty()) return;
        const QRgb wert = farbe.rgb();
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* zeile = reinterpret_cast<QRgb*>(direkt->scanLine(y));
            for (int x = r.left(); x <= r.right(); ++x) zeile[x] = wert;
        }
    };
    // Called before every change of colour or size and before text, so each batch has a single
    // colour and size and is drawn under what follows.
    const auto abgeben = [&] {
        if (!punkte.isEmpty()) {
            p.setPen(QPen(farbe, 0));
            p.drawPoints(punkte);
            punkte.clear();
        }
        if (!quadrate.empty()) {
            p.setPen(Qt::NoPen);
            p.setBrush(farbe);
            p.drawRects(quadrate.data(), static_cast<int>(quadrate.size()));
            p.setBrush(Qt::NoBrush);
            quadrate.clear();
        }
        if (!linien.empty()) {
            p.setPen(QPen(farbe, 0));
            p.drawLines(linien.data(), static_cast<int>(linien.size()));
            linien.clear();
        }
    };

    for (const TPunktdateiSchritt& s : inhalt->schritte) {
        switch (s.art) {
            case A::Farbe:
                abgeben();
                farbe = FarbeZuQColor(s.wert);
                break;
            case A::Pixel:
                abgeben();
                n = static_cast<int>(s.wert);
                break;
            case A::Verbinde:
                // No flush is needed here: lines and dots collected so far keep their colour.
                Dok.verbinde = s.wert != 0;
                break;
            case A::Text: {
                abgeben();
                const QString& text = inhalt->texte[static_cast<qsizetype>(s.wert)];
                // In the canvas font and its colour, on a white box.
                canvas.Pinsel(Qt::white);
                canvas.TextAus(xinXPixel(s.x), yinYPixel(s.y), text);
                // The text went through the canvas; antialiasing is set off again for the dots
                // that follow.
                p.setRenderHint(QPainter::Antialiasing, false);
                break;
            }
            case A::Punkt: {
                const QPoint hier(xinXPixel(s.x), yinYPixel(s.y));
                // The first point, or any point while not connecting, becomes a dot; a connected
                // point becomes a line from the one before.
                if (erster || !Dok.verbinde) {
                    // The n x n dot is centred on the point.
                    const int h = n / 2;
                    const QRect quadrat(hier.x() - h, hier.y() - h, n, n);
                    // Dots wholly left of or above the picture, or beyond `breite` and `hoehe`,
                    // are dropped; lines are left for the painter to clip.
                    if (quadrat.right() >= 0 && quadrat.bottom() >= 0 && quadrat.left() <= breite &&
                        quadrat.top() <= hoehe) {
                        if (direkt != nullptr)
                            setzen(quadrat);
                        else if (n == 1)
                            punkte.append(hier);
                        else
                            quadrate.push_back(quadrat);
                    }
                } else {
                    linien.emplace_back(vorher, hier);
                }
                erster = false;
                vorher = hier;
                break;
            }
        }
    }
    abgeben();
    p.restore();
    // The canvas's pen, font colour and brush are set back, and its position moves to the last
    // point, so a later LineTo goes on from there (0, 0 if there were no points).
    canvas.Stift(Standardstift);
    canvas.Schriftfarbe(schriftfarbe);
    canvas.Pinsel(Qt::white);
    canvas.MoveTo(vorher.x(), vorher.y());
    // Errors in the file are reported after drawing what was read; false is returned only when no
    // file was found.
    if (!inhalt->fehler.isEmpty()) Bildmeldungen.append(inhalt->fehler);
    return true;
}
