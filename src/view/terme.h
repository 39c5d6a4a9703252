#pragma once
// The plot document: everything the graph shows and every display mode lives in one TTerme.
// Colours are kept as the file format stores them, 0x00BBGGRR (red in the low byte); they
// become QColor only when drawn.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QColor>
#include <QFont>
#include <QPen>

#include "arith/poly.h"
#include "view/hintergrund.h"

class QPainter;
class TFkt;

// Pen styles in the order of their text code; psClear has no code.
enum class TStiftstil : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

inline constexpr std::array<TStiftstil, 5> Stilliste{TStiftstil::psSolid, TStiftstil::psDash,
                                                     TStiftstil::psDot, TStiftstil::psDashDot,
                                                     TStiftstil::psDashDotDot};

struct TGrenzen {
    Extended xMin = -7;
    Extended xMax = 7;
    Extended xAbst = 1;
    int32_t xsub = 1;
    int32_t ysub = 1;
    Extended yMin = -5;
    Extended yMax = 5;
    Extended yAbst = 1;
};

struct TMyPen {
    uint32_t color = 0;
    TStiftstil style = TStiftstil::psSolid;
    int32_t width = 1;
    bool zeichnen = true;
};

struct TPunkt {
    std::string xWert;
    std::string yWert;
    std::string text;
    TMyPen Mypen;
};

struct Tdef {
    bool istminmax = false;
    std::string min;
    std::string max;
};

struct TTerm {
    Tdef def;
    Tdterm fkt{TArt::leer, {}};
    Tdterm abl{TArt::leer, {}};
    Tdterm abl2{TArt::leer, {}};
    int32_t code = 0;
    TMyPen mypen;
};

// Black, solid, width 1, shown.
inline constexpr TMyPen Standardstift{0x000000, TStiftstil::psSolid, 1, true};

// Default colours of the term rows, indexed by row number mod 10; families start at index 2.
inline constexpr std::array<uint32_t, 10> Termfarben{
    0x000080,  // maroon
    0x000000,  // black
    0xFF0000,  // blue
    0x0000FF,  // red
    0xFF00FF,  // fuchsia
    0x800000,  // navy
    0x008000,  // green
    0xFFFF00,  // aqua
    0x808080,  // grey
    0x00FF00,  // lime
};

class TTerme {
public:
    TTerme();  // Create

    TGrenzen A;
    TGrenzen S;
    std::vector<TPunkt> Punkte;
    std::string Verzeichnis;
    Extended Zoomfaktorx = 1;
    Extended Zoomfaktory = 1;
    int32_t zoomzaehlerx = 33;
    int32_t zoomzaehlery = 33;
    std::string yBezeichnung = "y";
    std::string xBezeichnung = "x";
    bool Modedreieck = false;
    bool ModeSpur = false;
    bool ModeVerfolge = true;
    bool ModeSchar = false;
    bool modexpi = false;
    bool ModeTest = false;
    bool ModeSchwarz = false;
    bool Modenormieren = true;
    bool modedezimal = false;
    bool modelogx = false;
    bool modelogy = false;
    bool modepunkte = false;
    bool modefenster = false;
    TTerm tangente;
    TTerm normale;
    TTerm regression;
    TTerm dreieck;
    TTerm derive;
    TTerm kruemmung;
    TMyPen KSAchsen;
    TMyPen KSGitter;
    TMyPen KSSubgitter;
    std::array<uint8_t, 7> quiz{};
    int32_t quizcount = 0;
    std::vector<TTerm> Term;
    int32_t aktuellfkt = 1;
    std::string dots;
    bool verbinde = false;
    QFont font;
    // The picture under the coordinate system; starts with the corners -5; 5; 5; -5.
    THintergrund Hintergrund;

    // The row counts. They belong to the document (not to the module) so that a test can build
    // a fresh document without inheriting the rows another one grew.
    int32_t Termanzahl = 10;
    int32_t Punktanzahl = 10;

    void neu();
    // The font of a new document ("Tahoma", 11 points).
    static QFont Startschrift();
    // Sum of squared residuals of the point rows against the current function.
    // `groesse`, when given, receives the size the sum is measured against: the sum of y^2 and
    // f(x)^2 over the same points.
    Extended qfehler(TFkt& fkt, Extended* groesse = nullptr) const;

    // Grows the row arrays to hold `Termanzahl` + 1 and `Punktanzahl` + 1 entries; new rows get
    // their default pens. Never shrinks.
    void ZeilenAnpassen();
    // A term row as `neu` leaves it.
    static TTerm LeereTermzeile(int zeile);
};

// The program's one document.
TTerme& Terme();

// A term, point or parameter text longer than this is kept but never evaluated or drawn: no
// redraw and no click waits on a line pasted by mistake.
inline constexpr std::size_t MaxTextlaenge = 10000;
// The number of characters of a UTF-8 text.
std::size_t Zeichenzahl(std::string_view text);
// True when a point row holds a text longer than MaxTextlaenge.
bool PunktZuLang(const TPunkt& punkt);
// At most `n` characters of a UTF-8 text as QString (captions and labels drawn on the picture).
QString Gekuerzt(std::string_view text, std::size_t n);
// An axis spacing that draws: finite, above 0 and at least 1/1000 of the axis's range.
bool AchsabstandBrauchbar(Extended abstand, Extended min, Extended max);

// One to eight hexadecimal digits (colours are written $BBGGRR); false for anything else.
bool HexLesen(std::string_view ziffern, uint32_t& wert);
std::string StiftZuText(const TMyPen& pen);
void TextZuStift(const std::string& text, TMyPen& pen);

QColor FarbeZuQColor(uint32_t farbe);
uint32_t QColorZuFarbe(const QColor& farbe);
// Colour, style and width of the painter's pen from the document's pen; `zeichnen` is not used.
void SetzeStift(QPainter& canvas, const TMyPen& pen);
QPen StiftZuQPen(const TMyPen& pen);
void KopiereFont(const QFont& von, QFont& nach);
