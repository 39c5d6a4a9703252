#pragma once
// A lesson as a worksheet to hand out: A4 portrait with 2 cm margins. Each section in file order
// brings its name as a heading, its task text as formatted text, its picture (one unit is one
// centimetre where that fits, else reduced to a stated scale), its term rows in their colours and,
// when asked for, its value table. A section starts on a new page when the rest of the page cannot
// hold its heading, task text and picture. Every page ends with the file name and "Seite k von n".
//
// Lengths are tenths of a millimetre. Pages are drawn on devices of 254 dots per inch (PDF writer,
// printer), where one device unit is one such length and fonts in points come out right; text
// stays text, so readers and screen readers can use it.

#include <functional>
#include <memory>
#include <vector>

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;
class QPagedPaintDevice;
class QPaintDevice;

// One section to print: section `nummer` (0: the first) of a lesson given as its text. The file
// name gives the folder in which pictures beside the lesson are found; it need not exist.
struct TArbeitsblattQuelle {
    QString dateiname;
    QString text;
    int nummer = 0;
};

// The value table's fields "Min", "Max", "Schritt", "Stellen".
struct TArbeitsblattTabelle {
    bool an = false;
    QString min = QStringLiteral("-5");
    QString max = QStringLiteral("10");
    QString schritt = QStringLiteral("1");
    int stellen = 4;
};

// The names of the sections of a lesson's text in file order; empty for a text without headers.
QStringList LektionsAbschnitte(const QString& text);

// Whether the fields give a value table at all (checked on an empty document); empty when they
// do, else the reason ("SCHRITT muss eine Zahl größer als 0 sein").
QString TabellenfelderPruefen(const TArbeitsblattTabelle& tabelle);

// The print tab's settings for the size of the picture.
struct TArbeitsblattBild {
    enum class TArt { Zoomfaktor, Papier, Original };
    TArt art = TArt::Original;
    double faktor = 1;  // "mit Zoomfaktor"
    // The graph window whose size a picture without true scale takes (pixels at ppi).
    int breitePixel = 800;
    int hoehePixel = 600;
    int ppi = 96;
};

struct TArbeitsblattAuftrag {
    QString titel;        // the name in the footer: the lesson's file name
    QString verzeichnis;  // where point-set files are looked for besides their stored path
    std::vector<TArbeitsblattQuelle> abschnitte;
    TArbeitsblattTabelle tabelle;
    TArbeitsblattBild bild;
};

class TArbeitsblatt {
public:
    static constexpr int A4Breite = 2100;
    static constexpr int A4Hoehe = 2970;
    static constexpr int Rand = 200;

    explicit TArbeitsblatt(TArbeitsblattAuftrag auftrag);
    ~TArbeitsblatt();
    TArbeitsblatt(const TArbeitsblatt&) = delete;
    TArbeitsblatt& operator=(const TArbeitsblatt&) = delete;

    // Reads every section. False when one could not be read; `Meldungen` says which.
    bool Laden();
    // Lays the sections out on pages of `seite` (tenths of a millimetre) for the fonts of `geraet`.
    void Setzen(const QPaintDevice& geraet, QSize seite = QSize(A4Breite, A4Hoehe));
    int Seitenzahl() const { return seiten_; }
    // Draws page `seite` (0: the first) with the painter's unit a tenth of a millimetre.
    void SeiteZeichnen(QPainter& painter, int seite);
    // Lays out and draws every page on a paged device (PDF writer, printer) that was set to 254
    // dots per inch and the whole paper. False when no painter could be started on it.
    bool Drucken(QPagedPaintDevice& geraet);
    // The pages as a PDF file (A4, fonts embedded), written through the atomic writer. False with
    // `fehler` naming the file and the cause.
    bool PdfSchreiben(const QString& datei, QString& fehler);

    // Messages of reading and of the picture builds (a missing point-set file), one line each.
    QStringList Meldungen;
    // Asked before every section and page, and by the sections' engines at their long loops:
    // true stops the sheet (a long lesson built on a worker, stopped by the user). Nothing is
    // written then, and Abgebrochen says so.
    std::function<bool()> Abbruch;
    bool Abgebrochen() const { return abgebrochen_; }

    // Where a section landed, after Setzen.
    struct TLage {
        QString name;
        int seite = 0;            // the page of its heading
        int bildSeite = 0;        // the page of its picture
        QRect bild;               // the picture on that page
        double cmProEinheit = 0;  // centimetres per unit on paper; 0 without true scale
        QString massstab;         // the scale line under the picture; empty at 1 : 1
        bool aufgabe = false;     // whether a task text is printed
        int tabellenzeilen = 0;   // value rows of its table (without heads)
    };
    std::vector<TLage> Lagen() const;

    // The scale that is printed instead of one centimetre per unit when the picture must shrink
    // (or may grow): the largest of 1 : N or N : 1 with N one of 1, 1.25, 1.5, 2, 2.5, 3, 4, 5, 6,
    // 8 times a power of ten, that is at most `hoechstens` centimetres per unit.
    static double Massstab(double hoechstens);
    // "Maßstab 1 : 2.5", "Maßstab 2 : 1"; empty for 1.
    static QString Massstabtext(double cmProEinheit);

private:
    struct TAbschnitt;
    struct TStueck;
    void Bildgroesse(TAbschnitt& a, int hoechstensHoch) const;
    void Tabellenspalten(TAbschnitt& a, const QPaintDevice& geraet) const;
    void StueckZeichnen(QPainter& painter, const TStueck& s);

    TArbeitsblattAuftrag auftrag_;
    bool Halt();
    bool abgebrochen_ = false;
    std::vector<std::unique_ptr<TAbschnitt>> abschnitte_;
    std::vector<TStueck> stuecke_;
    QSize seite_{A4Breite, A4Hoehe};
    int seiten_ = 0;
    // Heights and fonts of the last layout.
    int kopfhoehe_ = 0, zeilenhoehe_ = 0, tabellenzeile_ = 0, massstabhoehe_ = 0;
};
