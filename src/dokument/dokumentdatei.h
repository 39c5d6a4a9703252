#pragma once
// Lesson files (".tgx"): reading one section into the panel's models and writing the current
// document as one section, without any window. The main window, the control panel and the
// command-line modes all use this class.
//
// A file holds sections "[Name]", each a complete snapshot of terms, points, parameters, hidden
// functions, display settings and the task text (RTF). Files are read as UTF-8 when valid, else
// Windows-1252, with CR LF, LF or CR line ends; they are written in Windows-1252 with CR LF (UTF-8
// when a character does not fit). Saving replaces the file atomically.

#include <array>
#include <cstdio>
#include <functional>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "arith/bruch.h"

class TFkt;
class THintergrund;
class TSteuerungsModell;
class TTerme;
class TTermModell;

class TDokumentDatei {
public:
    // `hintergrund` may be null (modes without a view): a stored picture is then kept as text.
    explicit TDokumentDatei(TSteuerungsModell& modell, THintergrund* hintergrund = nullptr);

    TSteuerungsModell& M;
    THintergrund* Hintergrund;

    // --- what the task tab shows ---
    // The current document file, set by a successful open and by every save.
    QString Dateiname;
    // The section names of the current file in their order, and the index of the loaded one
    // (-1: none).
    QStringList Abschnitte;
    int Abschnitt = -1;
    // True when a section follows the loaded one ("Weiter").
    bool WeiterMoeglich() const { return Abschnitt >= 0 && Abschnitt + 1 < Abschnitte.size(); }
    // The task text as the file's RTF lines. The task tab replaces them when the text is edited;
    // lines that were only read are written back unchanged. Empty: no task text.
    QStringList Aufgabe;

    // --- values of controls that live in the windows; the windows copy them in and out ---
    QString TimerText = QStringLiteral("1000");
    int TimerRichtung = 0;  // 0 "Rauf", 1 "Runter", 2 "Rauf und runter"
    // Main window Top, Left, Height, Width: written when the document's `modefenster` is on.
    // After reading, each entry that the file gave as an integer is set in FensterGelesen.
    std::array<int, 4> Fenster{0, 0, 0, 0};
    std::array<bool, 4> FensterGelesen{false, false, false, false};

    // Folder tried for names that are not found as given (the start-up folder); may be empty.
    QString Verzeichnis;

    // A new lesson: no file, no sections, no task text, the timer's start values.
    void NeuAnfangen();

    // Called after a section was read, so that the point list shows the document's point rows.
    std::function<void()> PunkteNeuLesen;

    // The messages of the last operation, each one line ("Datei ... wurde nicht gefunden").
    QStringList Meldungen;

    enum class TOeffnen { Gelesen, Punktmenge, Fehler };
    // Reads section `abschnitt` (bare name; empty: the first section, or the whole file when it
    // has no headers). A name ending in ".dots" only attaches that point set to the document;
    // a name without "." gets ".tgx". On Fehler nothing was changed.
    TOeffnen Dateioeffnen(const QString& name, const QString& abschnitt);

    // Dateioeffnen in two steps, so that a caller can reset the document only once the file is
    // known to be a lesson: Einlesen finds and reads the file and checks it without changing
    // anything (Fehler with the message in Meldungen: missing, unreadable, no lesson);
    // Uebernehmen then makes the document that file's section.
    struct TEingelesen {
        TOeffnen art = TOeffnen::Fehler;
        QString name;  // the file as found
        QString text;
    };
    TEingelesen Einlesen(const QString& name);
    // The check of Einlesen on a file's text as decoded (DateitextDekodieren).
    TEingelesen Pruefen(const QString& name, QString text);
    TOeffnen Uebernehmen(const TEingelesen& datei, const QString& abschnitt);

    // The open document as text: the lines that name the file, its sections and the loaded one,
    // then the document as saving the current section would write it. SitzungLaden makes the
    // document that text again (recovery after a crash, undo).
    QString Sitzungstext() const;
    TOeffnen SitzungLaden(const QString& text);
    // A session text as the history compares it: `inhalt` without the view (ranges, zoom, the
    // axis spacing that zooming adapts), the window bounds, the section's name and the lines that
    // name the file and its sections; and the lines of the parameter, term and point blocks and
    // of the task text, which a step is named after.
    struct TInhalt {
        QString inhalt;
        QStringList parameter, terme, punkte, aufgabe;
    };
    static TInhalt Inhalt(const QString& sitzungstext);
    // Reads another section of the current file, by its place in the list.
    TOeffnen AbschnittLaden(int index);
    // Reads section number `nummer` (0: the first; a text without headers is one section) of a
    // lesson given as its text, as if it came from the file `dateiname`, which gives the folder
    // for pictures beside it. Fehler (nothing changed) when there is no such section.
    TOeffnen TextOeffnen(const QString& dateiname, const QString& text, int nummer);
    // The text of a lesson file as the reader decodes it. False with `fehler` naming the file.
    static bool TextLesen(const QString& dateiname, QString& text, QString& fehler);

    // Writes the document as section `abschnittKopf` (the whole header, "[Name]"), replacing a
    // section of that name or appending it, and keeping every other section. False (with a
    // message, the file unchanged) when the file cannot be read or written.
    bool dateispeichern(const QString& name, const QString& abschnittKopf);

    // The lines of the current document as a section under `abschnittKopf`, the closing empty
    // line included.
    QStringList Abschnittszeilen(const QString& abschnittKopf) const;
    // The text of a lesson file after saving the document as section `abschnittKopf` into a file
    // whose text was `alt` (empty: a new file). False when `alt` is no lesson.
    bool AbschnittEinfuegen(const QString& alt, const QString& abschnittKopf, QString& neu) const;

    // The keys of a section's lines ("xMin=..."); dokumentdatei.cpp lists them with their names.
    enum class TSchluessel : unsigned char;

private:
    // Reads the section named `abschnitt`, or the one at place `nummer` when that is 0 or more.
    TOeffnen Lesen(const QString& name, const QString& text, QString abschnitt, int nummer);
    void SchluesselLesen(TSchluessel schluessel, const QString& wert, const QList<QStringView>& zeilen,
                         qsizetype& i, int& version);
    void Zuruecksetzen();
    void Abschliessen();

    // The picture's stored line when there is no picture holder.
    QString hintergrundText_;
    // Axis spacings as read, checked against the range at the end of the section.
    std::optional<Extended> xAbstGelesen_, yAbstGelesen_;
    // Functions the term rows read so far have defined or deleted: a hidden-functions block
    // after them does not override them (the writer puts that block before the rows).
    std::set<std::string> zeilenFunktionen_;
};

// "Die Datei X enthält keinen Tafelgrafix-Abschnitt."
QString KeineLektionText(const QString& name);

// ---------------------------------------------------------------- command line

// The document options of the headless modes: --datei DOK [--abschnitt NAME].
struct TDokumentOptionen {
    std::string datei;
    std::string abschnitt;
    bool abschnittGesetzt = false;
};

// Usage text of the document options, for the usage lines of the modes.
const char* DokumentOptionenAufruf();

// Loads the document of the options (nothing when none is given) into the model and the
// document behind it. Every message goes to `meldungen`, one line each. Returns 0, or 1 when
// the file could not be read.
int DokumentFuerModus(const TDokumentOptionen& optionen, TDokumentDatei& datei, std::FILE* meldungen);
// For modes that work on a bare term list: a loader that reads the document of the options into
// the document and engine and places its term rows into the given list. Empty without --datei.
// Loads the document with `laden` (when set), then places the term lines into the rows from
// `erste` on, after the loaded document's last row, and reports each line with an error on
// `err` ("Zeile 3 (x+): ..."). False when the document could not be read.
bool TermzeilenEinsetzen(TTermModell& terme, const std::function<bool(TTermModell&)>& laden, int erste,
                         const std::vector<std::string>& zeilen, std::ostream& err);
std::function<bool(TTermModell&)> TermlistenLader(const TDokumentOptionen& optionen, TTerme& dok, TFkt& fkt,
                                                  std::FILE* meldungen);
