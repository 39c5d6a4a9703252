/*
 * Builds and resets the program's one document and supplies the helpers that document data passes
 * through on its way to the screen and to file text. The constructor sizes the row arrays and
 * calls `neu`; `neu` first grows the rows through `ZeilenAnpassen`, so its reset loops see every
 * row. Row index 0 is never used: each loop starts at 1. Pens travel as a text code
 * (`StiftZuText`/`TextZuStift`) and as a QPen, and colours convert between 0x00BBGGRR and QColor.
 * The text helpers count UTF-8 characters by skipping continuation bytes.
 */
#include "view/terme.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "arith/texte.h"
#include "engine/fkt.h"

TTerme::TTerme() {
    // One more entry than the count, because rows are numbered from 1.
    Punkte.resize(static_cast<std::size_t>(Punktanzahl) + 1);
    Term.resize(static_cast<std::size_t>(Termanzahl) + 1);
    font = Startschrift();
    S = TGrenzen{};
    neu();
}

QFont TTerme::Startschrift() {
    QFont schrift(QStringLiteral("Tahoma"));
    schrift.setPointSize(11);
    return schrift;
}

TTerm TTerme::LeereTermzeile(int zeile) {
    TTerm t;
    t.fkt.Art = TArt::leer;
    t.mypen = Standardstift;
    // Colours repeat every ten rows: row 12 takes Termfarben[2], blue.
    t.mypen.color = Termfarben[static_cast<std::size_t>(zeile % 10)];
    return t;
}

void TTerme::ZeilenAnpassen() {
    // A negative count still keeps the unused slot 0.
    const std::size_t t = static_cast<std::size_t>(std::max(Termanzahl, 0)) + 1;
    while (Term.size() < t) Term.push_back(LeereTermzeile(static_cast<int>(Term.size())));
    const std::size_t p = static_cast<std::size_t>(std::max(Punktanzahl, 0)) + 1;
    while (Punkte.size() < p) {
        TPunkt punkt;
        punkt.Mypen = Standardstift;
        Punkte.push_back(punkt);
    }
}

void TTerme::neu() {
    ZeilenAnpassen();
    // Only pen and kind of a term row are reset; its texts and range stay.
    for (std::size_t i = 1; i < Term.size(); ++i) {
        Term[i].mypen = Standardstift;
        Term[i].mypen.color = Termfarben[i % 10];
        Term[i].fkt.Art = TArt::leer;
    }
    regression.fkt.Art = TArt::leer;
    regression.mypen = Standardstift;
    // The visible bounds start as a copy of the start bounds S.
    A = S;
    yBezeichnung = "y";
    xBezeichnung = "x";
    dots.clear();
    modexpi = false;
    tangente.mypen = TMyPen{0x0000FF, TStiftstil::psSolid, 1, false};
    normale.mypen = TMyPen{0x008000, TStiftstil::psSolid, 1, false};
    derive.mypen = TMyPen{0xFF0000, TStiftstil::psSolid, 1, false};
    kruemmung.mypen = TMyPen{0x0000FF, TStiftstil::psSolid, 1, false};
    dreieck.mypen = TMyPen{0x000000, TStiftstil::psSolid, 1, false};
    ModeSchwarz = false;
    ModeSchar = false;
    modelogx = false;
    modelogy = false;
    ModeVerfolge = true;
    Modenormieren = true;
    for (std::size_t i = 1; i < Punkte.size(); ++i) {
        Punkte[i].Mypen = Standardstift;
        Punkte[i].xWert.clear();
        Punkte[i].yWert.clear();
        Punkte[i].text.clear();
    }
    KSAchsen = TMyPen{0x000000, TStiftstil::psSolid, 2, true};
    KSGitter = TMyPen{0x000000, TStiftstil::psDash, 1, true};
    KSSubgitter = TMyPen{0x000000, TStiftstil::psDot, 1, true};
}

Extended TTerme::qfehler(TFkt& fkt, Extended* groesse) const {
    Extended summe = 0;
    if (groesse) *groesse = 0;
    // With no valid current row, the result and `groesse` both stay 0.
    if (aktuellfkt < 1 || static_cast<std::size_t>(aktuellfkt) >= Term.size()) return 0;
    const Tdterm& f = Term[static_cast<std::size_t>(aktuellfkt)].fkt;
    for (std::size_t i = 1; i < Punkte.size(); ++i) {
        Extended x = 0, y = 0, fx = 0;
        // A row whose x, y or f(x) fails adds nothing. For example, point (1; 2) with f(1) = 3
        // adds 1 to the sum and 4 + 9 = 13 to `groesse`.
        if (!fkt.Rechne(Punkte[i].xWert, x, 0)) continue;
        if (!fkt.Rechne(Punkte[i].yWert, y, 0)) continue;
        if (!fkt.Rechne(f, fx, x)) continue;
        summe += (fx - y) * (fx - y);
        if (groesse) *groesse += y * y + fx * fx;
    }
    return summe;
}

std::size_t Zeichenzahl(std::string_view text) {
    std::size_t folge = 0;
    // Bytes of the form 10xxxxxx continue a character. "é" is two bytes but counts 1.
    for (const char c : text) folge += (static_cast<unsigned char>(c) & 0xC0) == 0x80;  // continuation bytes
    return text.size() - folge;
}

bool PunktZuLang(const TPunkt& punkt) {
    // Bytes bound characters from above: most rows need no count.
    auto lang = [](const std::string& t) {
        // Only a text with more bytes than the limit can have more characters than it, so the
        // count runs only then.
        return t.size() > MaxTextlaenge && Zeichenzahl(t) > MaxTextlaenge;
    };
    return lang(punkt.xWert) || lang(punkt.yWert) || lang(punkt.text);
}

QString Gekuerzt(std::string_view text, std::size_t n) {
    std::size_t zeichen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Cuts just before the lead byte of character n+1. With "aéb" and n = 2, the first 3 bytes
        // "aé" are kept.
        if (zeichen == n) return QString::fromUtf8(text.data(), static_cast<qsizetype>(i));
        ++zeichen;
    }
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool AchsabstandBrauchbar(Extended abstand, Extended min, Extended max) {
    if (!std::isfinite(static_cast<double>(abstand)) || !(abstand > 0)) return false;
    const Extended bereich = max - min;
    // When max - min overflows, any finite positive spacing passes. For a range of 14 the spacing
    // must be at least 0.014.
    return !std::isfinite(static_cast<double>(bereich)) || abstand >= bereich / 1000;
}

TTerme& Terme() {
    // Built at the first call. Every caller shares this instance.
    static TTerme instanz;
    return instanz;
}

std::string StiftZuText(const TMyPen& pen) {
    // The colour is written as a signed decimal, then a tab, then the style index, width and
    // switch as digits. A dashed pen of width 2 that is shown gives "121".
    std::string text = std::to_string(static_cast<int32_t>(pen.color)) + "\t";
    for (std::size_t i = 0; i < Stilliste.size(); ++i)
        if (Stilliste[i] == pen.style) text += std::to_string(i);
    text += std::to_string(pen.width);
    text += pen.zeichnen ? "1" : "0";
    return text;
}

bool HexLesen(std::string_view ziffern, uint32_t& wert) {
    // Eight digits at most, so the value fits 32 bits and never overflows.
    if (ziffern.empty() || ziffern.size() > 8) return false;
    uint32_t v = 0;
    for (const char c : ziffern) {
        int ziffer;
        if (c >= '0' && c <= '9')
            ziffer = c - '0';
        else if (c >= 'a' && c <= 'f')
            ziffer = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            ziffer = c - 'A' + 10;
        else
            return false;
        v = v * 16 + static_cast<uint32_t>(ziffer);
    }
    wert = v;
    return true;
}

namespace {

// Decimal, or hexadecimal after a leading "$" (colours are often written $BBGGRR).
bool GanzzahlLesen(const std::string& text, int32_t& wert) {
    std::size_t i = text.find_first_not_of(' ');
    // Leading spaces are skipped. Without "$" the text is read as decimal.
    if (i == std::string::npos || text[i] != '$') return TextZuInt(text, wert);
    ++i;
    std::size_t ende = text.find_last_not_of(' ');
    // A bare "$" (with or without trailing spaces) is rejected.
    if (i > ende) return false;
    uint32_t v = 0;
    if (!HexLesen(std::string_view(text).substr(i, ende - i + 1), v)) return false;
    // Values above 0x7FFFFFFF become negative here. Casting back to uint32 in TextZuStift restores
    // the same bits.
    wert = static_cast<int32_t>(v);
    return true;
}

}  // namespace

void TextZuStift(const std::string& text, TMyPen& pen) {
    std::string rest = text;
    const std::string farbteil = Abspalten(rest, '\t');
    int32_t farbe = 0;
    // A colour part that does not parse leaves the pen's colour unchanged.
    if (GanzzahlLesen(farbteil, farbe)) pen.color = static_cast<uint32_t>(farbe);
    int32_t n = 0;
    // A negative code is no code the writer produces; it would give a negative width.
    if (!GanzzahlLesen(rest, n) || n < 0) return;
    const int32_t stil = n / 100;
    // A hundreds digit above 4 names no style: the style stays, width and switch are read.
    if (stil < static_cast<int32_t>(Stilliste.size())) pen.style = Stilliste[static_cast<std::size_t>(stil)];
    // "121" reads back as style 1 (psDash), width 2, shown.
    pen.width = (n % 100) / 10;
    pen.zeichnen = (n % 10) != 0;
}

QColor FarbeZuQColor(uint32_t farbe) {
    // Red sits in the low byte, so 0x0000FF becomes pure red.
    return QColor(static_cast<int>(farbe & 0xFF), static_cast<int>((farbe >> 8) & 0xFF),
                  static_cast<int>((farbe >> 16) & 0xFF));
}

uint32_t QColorZuFarbe(const QColor& farbe) {
    // Alpha is dropped. The result is always 0x00BBGGRR.
    return static_cast<uint32_t>(farbe.red()) | (static_cast<uint32_t>(farbe.green()) << 8) |
           (static_cast<uint32_t>(farbe.blue()) << 16);
}

QPen StiftZuQPen(const TMyPen& pen) {
    QPen q(FarbeZuQColor(pen.color));
    // A clear pen draws nothing, whatever its width.
    if (pen.style == TStiftstil::psClear) {
        q.setStyle(Qt::NoPen);
        return q;
    }
    if (pen.width > 1) {
        // A wide pen is always drawn solid; its style only chooses the markers of a curve.
        q.setWidth(pen.width);
        q.setCapStyle(Qt::RoundCap);
        q.setJoinStyle(Qt::RoundJoin);
        return q;
    }
    // Thin pens: one (logical) pixel wide, with the classic screen dash patterns; on a
    // high-resolution picture they grow with it instead of shrinking to a hairline.
    q.setWidth(1);
    q.setCapStyle(Qt::FlatCap);
    switch (pen.style) {
        case TStiftstil::psDash:
            // Qt counts dash lengths in pen widths. At width 1 these numbers are pixels.
            q.setDashPattern({18, 6});
            break;
        case TStiftstil::psDot:
            q.setDashPattern({3, 3});
            break;
        case TStiftstil::psDashDot:
            q.setDashPattern({9, 6, 3, 6});
            break;
        case TStiftstil::psDashDotDot:
            q.setDashPattern({9, 3, 3, 3, 3, 3});
            break;
        default:
            break;
    }
    return q;
}

void SetzeStift(QPainter& canvas, const TMyPen& pen) {
    canvas.setPen(StiftZuQPen(pen));
}

void KopiereFont(const QFont& von, QFont& nach) {
    nach.setFamily(von.family());
    // A font sized in pixels reports no point size, so its pixel size is copied instead.
    if (von.pointSizeF() > 0)
        nach.setPointSizeF(von.pointSizeF());
    else if (von.pixelSize() > 0)
        nach.setPixelSize(von.pixelSize());
    // Attributes of `nach` other than family, size and these four flags keep their values.
    nach.setBold(von.bold());
    nach.setItalic(von.italic());
    nach.setUnderline(von.underline());
    nach.setStrikeOut(von.strikeOut());
}
