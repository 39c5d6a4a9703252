#pragma once
// The renderer: the plot document drawn onto any QPainter for a target given as an argument
// (its size, the medium and board mode), with the view state it needs (visible range changes,
// the cross-hair) and the mapping between world coordinates and pixels. It needs no window:
// the graph widget keeps one for the screen, printing, picture files and the worksheet draw
// through their own.
//
// Split by concern:
//   zeichner.cpp     mapping, zoom, centring, cross-hair
//   zeichnen.cpp     picture build and curve rendering
//   koordinaten.cpp  grid, labels and axes
//   fadenkreuz.cpp   cross-hair overlays and their status text
//   punkte.cpp, punktdatei.cpp   point rows and point-set files
//   ausgabe.cpp      printing and picture files

#include <memory>
#include <string>
#include <vector>

#include <algorithm>

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include "view/hintergrund.h"
#include "view/terme.h"

class QPageLayout;
class TFkt;
class TLeinwand;

// Where a picture goes. Screen pictures of board mode draw curves smooth and at least 2
// pixels wide; printed pictures write the cross-hair's labels at the printer's font size.
enum class TMedium { Bildschirm, Druck, Datei };

struct TBildziel {
    int breite = 0;
    int hoehe = 0;
    TMedium medium = TMedium::Bildschirm;
    bool tafel = false;
};

class TZeichner {
public:
    // Works on the given document and engine; the program passes Terme() and Fkt().
    TZeichner(TTerme& dokument, TFkt& fkt);
    // A copy draws with the same view state; what it draws changes nothing of the original.
    TZeichner(const TZeichner&) = default;
    TZeichner& operator=(const TZeichner&) = delete;
    virtual ~TZeichner() = default;

    TTerme& Dok;
    TFkt& Fk;

    int Kreuzgroesse = 0;
    Extended FSteigung = 0;
    Extended KreuzX = 0;
    Extended KreuzY = 0;
    int pixelsperinch = 96;
    bool Bneu = true;
    QImage Schaubild;
    Extended zeit = 0;
    Extended startx = 0;
    Extended starty = 0;
    int startxpixel = 0;
    int startypixel = 0;
    bool istTrigon = false;
    bool sound = false;
    // The size of the surface being drawn on (the target's), in the painter's units; the
    // mapping works on it.
    int breite = 0;
    int hoehe = 0;
    // The medium of the picture being drawn.
    TMedium medium = TMedium::Bildschirm;
    bool modemove = false;
    // Where the last picture wrote its axis labels, and the places kept free for the axis
    // captions and arrow heads.
    std::vector<QRect> Beschriftungsplaetze;
    // The label steps of the last picture, in ticks (1, 2, 5, 10, ...): every tick whose number
    // (counted from 0) is a multiple of the step is labelled, on both sides of the axis alike.
    Extended BeschriftungsschrittX = 1;
    Extended BeschriftungsschrittY = 1;
    std::vector<QRect> Freihalteplaetze;
    // Curve lines go to the painter in batches instead of one call per pixel column, where
    // that gives the same pixels; off only to compare against the line-by-line drawing.
    bool LinienBuendeln = true;
    // The document's background picture.
    THintergrund& Hintergrund;
    // The picture's font; the document font replaces it at every rebuild.
    QFont Bildschrift;

    // The size of the view the visible range belongs to, for a renderer without a window (the
    // caller's, else that of its first picture); true scale fits the range to it.
    QSize Ansicht;
    // The size true scale fits the range to: the window's graph where there is one.
    virtual QSize Ansichtsgroesse() const { return Ansicht; }

    // --- mapping ---
    int xinXPixel(Extended x) const;
    int yinYPixel(Extended y) const;
    void yinYPixel(const Extended* y, std::size_t n, int* zeilen) const;
    Extended xPixelinx(int xPixel) const;
    Extended YPixelinY(int YPixel) const;

    // --- view changes ---
    void Standard();
    void Verschiebe(Extended x, Extended y);
    void Zoomin(bool x, bool y);
    void Zoomout(bool x, bool y);
    void EinszuEins();
    void Normieren();
    // Moves the range by the picture dragged x, y pixels.
    void Verschiebebild(int x, int y);

    // --- cross-hair ---
    void KreuzNach(int xPixel, int yPixel);
    void Setzestart();
    void KreuzRelativ(int xPixel, int yPixel);
    void KreuzRelativ(Extended x, Extended y);
    bool nichtimBild() const;
    // Moves the view after the cross-hair when it left the picture (follow mode).
    void Verfolgen();

    // --- picture ---
    // Rebuilds `Schaubild` for the target, `dpr` device pixels per pixel (a high-resolution
    // screen); the cached picture the window shows and the raster files are made this way.
    void Bildaufbauen(const TBildziel& ziel, qreal dpr = 1);
    // The whole picture for the target on any painter, with the cross-hair overlays when
    // `ueberlagerung`. Drawn by a copy of this renderer: the view state stays as it is.
    void Zeichnen(QPainter& painter, const TBildziel& ziel, bool ueberlagerung) const;
    // Builds the whole picture on any painter; breite and hoehe must describe its surface.
    void ZeichneSchaubild(QPainter& painter);
    void ZeichneTerm(const TTerm& term, uint32_t farbe, TLeinwand& canvas);
    void ZeichneGerade(const Tdterm& term, const TMyPen& pen, TLeinwand& canvas);
    void ZeichneFlaeche(const TTerm& term, TLeinwand& canvas, Extended von, Extended bis);
    void ZeichneKoordinatensystem(TLeinwand& canvas);

    // --- points and point-set files (punkte.cpp, punktdatei.cpp) ---
    // Messages found while the picture was built (a missing point-set file, a bad line); the
    // build never shows them itself, the caller does once it is done.
    mutable QStringList Bildmeldungen;
    // The point-set file of the document; false when the file is missing (the rest of the
    // coordinate-system layer is then left out).
    bool ZeichnePunktdatei(TLeinwand& canvas);
    // The point rows 1 ... Punktanzahl, each once or, in family mode, for every parameter value.
    void ZeichnePunktzeilen(TLeinwand& canvas);
    void ZeichnePunktschar(const TPunkt& zeile, TLeinwand& canvas);
    // A line from (x, y) of the given length (in units of the x axis) at the angle `winkel`,
    // measured clockwise from upwards on the screen.
    void ZeichneZeiger(const TMyPen& pen, TLeinwand& canvas, Extended x, Extended y, Extended laenge,
                       Extended winkel);
    // The "zeiger" option: length; start angle[; centre x; centre y[; period]], evaluated at x.
    void ZeichneZeigerOption(std::string argument, const TMyPen& pen, TLeinwand& canvas, Extended x,
                             Extended y);
    // Point families never draw more members than this, and the path of "#v" no more segments.
    static constexpr int MaxPunktpfad = 10000;

    // --- cross-hair and trace overlays (fadenkreuz.cpp) ---
    // The picture as last shown: `Schaubild` with the cross-hair overlays on top.
    QImage Anzeige;
    // Copies the picture into `Anzeige`, draws the overlays there and returns the status text.
    QString ZeichneUeberlagerung();
    // Draws the cross-hair, slope triangle, tangent, normal and curvature circle; returns the
    // status text of the cross-hair.
    QString Zeichnefertig(TLeinwand& canvas);
    void ZeichneDreieck(TLeinwand& canvas, int dezimalen);
    // An ellipse around (cx, cy); false when it was not drawn (logarithmic axes, far too large).
    bool ZeichneKreis(const TMyPen& pen, TLeinwand& canvas, Extended cx, Extended cy, Extended rx,
                      Extended ry);
    // Makes the next function below (or above) the current one at the cross-hair the current
    // one; false when there is no function to trace at all.
    bool Suche(bool unten);
    // One point with its label and the label's "#" options; also draws the cross-hair. Returns
    // the label as written, after its options.
    std::string ZeichnePunkt(std::string text, const TMyPen& pen, Extended x, Extended y, TLeinwand& canvas,
                             bool kasten, bool verbinden);

    // --- printing and picture files (ausgabe.cpp) ---
    // The whole picture, with the cross-hair overlays when `ueberlagerung`, on a surface of
    // breite x hoehe units of the painter, for a file.
    void BildZeichnen(QPainter& painter, int breite, int hoehe, bool ueberlagerung) const;
    // The same page as a PDF document in memory, on a page of the given layout (a print into a
    // file goes through here, so that the file is written whole or not at all).
    bool DruckAlsPdf(const QPageLayout& seite, int druckbreite, int druckhoehe, QByteArray& pdf) const;

    // Families never draw more members than this (a step that is tiny next to the range would
    // otherwise keep the picture build running for ever).
    static constexpr int MaxScharglieder = 1000;
    // Threads that sample the members of a family side by side (each with an engine copy of its
    // own; the members are drawn in order afterwards, so the picture is the same as with one);
    // 0 takes one per core.
    int Rechenfaeden = 0;
    // A polar curve takes at most this many steps of pi/100.
    static constexpr int MaxPolarschritte = 100000;
    // No more grid lines per kind and axis than could be told apart on the surface; more would
    // only fill it (and a tick distance tiny next to the range would stall the build).
    int MaxGitterlinien() const { return 2 * (std::max(breite, 0) + std::max(hoehe, 0)) + 100; }

    // The page of a print: the picture druckbreite x druckhoehe tenths of a millimetre large,
    // centred 3 mm below the top, the term list below it.
    void DruckseiteZeichnen(QPainter& painter, const QPageLayout& seite, int druckbreite,
                            int druckhoehe) const;

private:
    // Marks the rebuild and, outside true scale, scales the ranges by the axes' factors.
    void ZoomAbschliessen(Extended fx, Extended fy);
    void ZeichneLinienmodus(const TTerm& term, TLeinwand& canvas, Extended von, Extended bis, bool marker,
                            int u);
    void ZeichnePunktmodus(const TTerm& term, TLeinwand& canvas, Extended von, Extended bis);
    void ZeichnePolar(const TTerm& term, TLeinwand& canvas);
    void Marke(TLeinwand& canvas, TStiftstil stil, int p, int y, int u);

    // Set while a screen picture is built in board mode.
    bool tafelBild_ = false;
    // The sample places and values of the curve being drawn (kept to reuse their memory), and
    // what the places were computed from.
    struct TReihenschluessel {
        Extended von = 0, bis = 0, xMin = 0, xMax = 0;
        int erste = 0, letzte = 0, breite = 0;
        bool log = false;
        bool vonNegativ = false;  // -0 and +0 compare equal, but the first place is von itself
        bool operator==(const TReihenschluessel&) const = default;
    };
    TReihenschluessel reiheSchluessel_;
    std::vector<Extended> reiheX_, reiheY_;
    std::vector<uint8_t> reiheGut_;
    std::vector<int> reiheZeile_;

    // The samples of one curve, computed ahead (a member of a family, by a worker thread).
    struct TKurvenreihe {
        bool fertig = false;
        Extended von = 0, bis = 0;
        std::vector<Extended> x, y;
        std::vector<uint8_t> gut;
    };
    // The derivative of each row as last derived, with the form and the engine's function
    // definitions it was derived from: a rebuild derives a row again only when they changed.
    struct TAbleitungMerk {
        bool belegt = false;
        Tdterm fkt;
        std::string definitionen;
        Tdterm abl;
    };
    std::vector<TAbleitungMerk> ableitungen_;
    Tdterm Ableitung(std::size_t zeile, const Tdterm& fkt, const std::string& definitionen);
    // The engines of the threads that sample family members, kept from picture to picture (their
    // memos of library results stay warm) and made equal to the program's engine once per
    // picture, before the first family.
    std::vector<std::shared_ptr<TFkt>> helfer_;
    bool helferAktuell_ = false;
    // The member being drawn, when its samples were computed ahead.
    const TKurvenreihe* vorgerechnet_ = nullptr;
    // The x interval of a row: its range cut to the view, evaluated with the given engine.
    void Intervall(TFkt& fk, const TTerm& term, Extended& von, Extended& bis) const;
    // The sample places of the pixel columns from von to bis.
    void Stellen(Extended von, Extended bis, std::vector<Extended>& stellen) const;
    // The samples of every member of a family of the row (parameter `akt` at each of `werte`),
    // on all cores; empty when the row is not drawn by columns or one thread is to do it all.
    std::vector<TKurvenreihe> Scharreihen(const TTerm& zeile, int akt, const std::vector<TBruch>& werte);
};

// The number label of a grid line ("%-2.4g"); on a pi axis the multiple followed by "π".
QString Achsenbeschriftung(Extended v, bool pi);

// Maps "Tahoma", "Arial", "System" and "symbol" to fonts the machine has. Runs once.
void SchriftErsatzEinrichten();
