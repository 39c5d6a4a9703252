/*
 * Reads the command line against one table of modes, turns it into a TAufruf and runs the chosen
 * mode; the overall help and the roff manual page are built from the same table.
 * KommandozeilenModus passes the arguments, without the program name, to Kommandozeile. There
 * KommandozeileLesen picks the mode from the first argument and sorts the rest into options and
 * plain values. The mode's run function then reads its values through the readers here, which
 * throw TAufruffehler on bad input. A parse failure or such an error ends with the reason and the
 * usage on the error stream and status 2, and the AuftragLesen overloads do the same parsing and
 * reading for callers that run a mode themselves.
 */
#include "cli.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

#include "algebra/algebramodus.h"
#include "algebra/quizmodus.h"
#include "arith/texte.h"
#include "dokument/arbeitsblattmodus.h"
#include "dokument/asciimodus.h"
#include "dokument/datenpfade.h"
#include "dokument/dokumentdatei.h"
#include "dokument/exportmodus.h"
#include "dokument/hilfe.h"
#include "dokument/hoergraphmodus.h"
#include "dokument/lektion.h"
#include "dokument/steuerungsmodell.h"
#include "dokument/wertetabellemodus.h"
#include "engine/fkt.h"
#include "mainwindow/programm.h"
#include "matrixalg/matrixmodus.h"
#include "version.h"

// ---------------------------------------------------------------- parsed form

bool TAufruf::Hat(const std::string& option) const {
    // True if the option was given at least once, with or without values.
    for (const auto& [name, werte] : optionen)
        if (name == option) return true;
    return false;
}

// Scanning from the back makes the last repetition of an option win; a missing option gives a
// reference to one shared empty list that lasts the whole run.
const std::vector<std::string>& TAufruf::Werte(const std::string& option) const {
    static const std::vector<std::string> keine;
    for (auto it = optionen.rbegin(); it != optionen.rend(); ++it)
        if (it->first == option) return it->second;
    return keine;
}

// The first value of the last occurrence, or vorgabe when the option is absent or takes no values.
std::string TAufruf::Wert(const std::string& option, const std::string& vorgabe) const {
    const auto& werte = Werte(option);
    return werte.empty() ? vorgabe : werte.front();
}

namespace {

// A usage error found after parsing, while a mode reads its values.
struct TAufruffehler {
    std::string grund;
};

// ---------------------------------------------------------------- value readers

// A plain decimal number as the panel's numeric fields take it ("," or ".", blanks ignored).
Extended Zahl(const std::string& text, const std::string& grund) {
    // Commas and blanks are normalised first, so "1,5" reads as 1.5. An infinite or NaN result
    // counts as an error, with grund followed by the text as given.
    Extended wert = 0;
    if (!TextZuZahl(NormiereZahltext(text), wert) || !std::isfinite(wert)) throw TAufruffehler{grund + text};
    return wert;
}

// XMIN XMAX YMIN YMAX of a visible range.
void Bereich(const std::vector<std::string>& werte, Extended (&bereich)[4]) {
    // The parser hands --bereich exactly four values, so indices 0 to 3 exist. Equal bounds fail
    // the check as well: 0 0 -1 1 is rejected.
    for (int k = 0; k < 4; ++k) bereich[k] = Zahl(werte[k], "ungültige Zahl im Bereich: ");
    if (!(bereich[1] > bereich[0]) || !(bereich[3] > bereich[2]))
        throw TAufruffehler{"im Bereich muss XMAX > XMIN und YMAX > YMIN sein"};
}

// BREITExHOEHE of a picture; the mapping keeps pixel coordinates within +-9000.
void Groesse(const std::string& text, int& breite, int& hoehe) {
    // "800x600" or "800X600" gives 800 by 600; a missing side, as in "800x", fails because
    // TextZuInt rejects an empty text.
    const std::size_t x = text.find_first_of("xX");
    int32_t b = 0, h = 0;
    if (x == std::string::npos || !TextZuInt(text.substr(0, x), b) || !TextZuInt(text.substr(x + 1), h) ||
        b < 1 || h < 1 || b > 9000 || h > 9000)
        throw TAufruffehler{"ungültige Größe: " + text + " (erlaubt: 1x1 bis 9000x9000)"};
    breite = b;
    hoehe = h;
}

TDokumentOptionen Dokument(const TAufruf& aufruf) {
    // abschnittGesetzt is set whenever the option is given, even with an empty value.
    TDokumentOptionen optionen;
    optionen.datei = aufruf.Wert("--datei");
    if (aufruf.Hat("--abschnitt")) {
        optionen.abschnitt = aufruf.Wert("--abschnitt");
        optionen.abschnittGesetzt = true;
    }
    return optionen;
}

// ---------------------------------------------------------------- the modes

// The console's document: section `abschnitt` (1 is the first) of a lesson file, read through a
// panel model on the console's own document and engine.
bool KonsolenDokument(const std::string& datei, int abschnitt, TTerme& dok, TFkt& fkt, std::string& grund) {
    // abschnitt counts from 1 while the reader's Abschnitt counts from 0. Section 1 sets no
    // option; for a later section the reader must end on index abschnitt-1, so asking for section
    // 3 fails unless it stands on index 2.
    TLektion lektion(dok, fkt, false);
    TDokumentDatei& leser = lektion.Datei;
    TDokumentOptionen optionen;
    optionen.datei = datei;
    if (abschnitt > 1) {
        optionen.abschnitt = std::to_string(abschnitt);
        optionen.abschnittGesetzt = true;
    }
    const bool gelesen = DokumentFuerModus(optionen, leser, nullptr) == 0;
    if (!gelesen || (abschnitt > 1 && leser.Abschnitt != abschnitt - 1)) {
        // The reader's own messages, joined by "; ", give the reason; the fixed missing-section
        // text is used only when there are none.
        grund = leser.Meldungen.join(QStringLiteral("; ")).toStdString();
        if (grund.empty()) grund = "Abschnitt " + std::to_string(abschnitt) + " fehlt in der Datei";
        return false;
    }
    return true;
}

int Fenster(const TAufruf& aufruf, TKanaele&) {
    // Every plain value is a lesson file, passed on in the local 8-bit encoding.
    TFensterAuftrag auftrag;
    auftrag.maximiert = aufruf.Hat("-m");
    for (const std::string& datei : aufruf.werte) auftrag.dateien << QString::fromLocal8Bit(datei.c_str());
    return Programmstart(auftrag);
}

int Version(const TAufruf&, TKanaele& k) {
    k.aus << "Tafelgrafix " << Versionstext(".") << "\n";
    return 0;
}

int Hilfe(const TAufruf&, TKanaele& k) {
    k.aus << Gesamthilfe();
    return 0;
}

int Algebra(const TAufruf& aufruf, TKanaele& k) {
    TAlgebraAuftrag auftrag;
    auftrag.datei = aufruf.Wert("--datei");
    if (aufruf.Hat("--abschnitt")) {
        // The section must be a whole number from 1, and it is accepted only together with
        // --datei.
        int32_t n = 0;
        if (!TextZuInt(aufruf.Wert("--abschnitt"), n) || n < 1)
            throw TAufruffehler{"--abschnitt braucht eine Nummer ab 1"};
        // a section without a file would silently run on the empty document
        if (auftrag.datei.empty()) throw TAufruffehler{"--abschnitt nur mit --datei"};
        auftrag.abschnitt = n;
    }
    if (aufruf.Hat("--x")) {
        // The value must read both as a plain finite decimal and through the engine into
        // auftrag.x; failing either step gives the same message.
        const std::string text = aufruf.Wert("--x");
        const TAufruffehler keineZahl{"--x: \"" + text + "\" ist keine Zahl"};
        Extended wert = 0;
        if (!TextZuZahl(NormiereZahltext(text), wert) || !std::isfinite(wert)) throw keineZahl;
        // The panel evaluates its "X=" field exactly: 2 stays the fraction 2.
        TFkt fkt;
        if (!fkt.Rechne(NormiereZahltext(text), auftrag.x, BruchEins, "x")) throw keineZahl;
        auftrag.mitX = true;
    }
    if (aufruf.Hat("--bereich")) {
        Extended w[4];
        Bereich(aufruf.Werte("--bereich"), w);
        auftrag.bereich = TAusschnitt{w[0], w[1], w[2], w[3]};
        auftrag.mitBereich = true;
    }
    return AlgebraModus(auftrag, k.ein, k.aus, k.err, KonsolenDokument);
}

TExportAuftrag ExportLesen(const TAufruf& aufruf) {
    TExportAuftrag auftrag;
    // The first plain value names the picture and the rest are term lines; an explicitly empty
    // argument is caught here. breite and hoehe keep the values the order starts with unless
    // --size is given.
    auftrag.datei = aufruf.werte.front();
    if (auftrag.datei.empty()) throw TAufruffehler{"der Name der Bilddatei fehlt"};
    auftrag.zeilen.assign(aufruf.werte.begin() + 1, aufruf.werte.end());
    if (aufruf.Hat("--size")) Groesse(aufruf.Wert("--size"), auftrag.breite, auftrag.hoehe);
    if (aufruf.Hat("--bereich")) {
        Bereich(aufruf.Werte("--bereich"), auftrag.bereich);
        auftrag.mitBereich = true;
    }
    auftrag.dokument = Dokument(aufruf);
    std::string fehler;
    // The whole order is checked last, after every field is filled, and its message becomes the
    // usage error.
    if (!ExportAuftragPruefen(auftrag, fehler)) throw TAufruffehler{fehler};
    return auftrag;
}

int Export(const TAufruf& aufruf, TKanaele&) {
    return ExportModus(ExportLesen(aufruf));
}

int Arbeitsblatt(const TAufruf& aufruf, TKanaele& k) {
    TArbeitsblattModusAuftrag auftrag;
    // The first plain value is the PDF file to write.
    auftrag.ausgabe = aufruf.werte.front();
    auftrag.datei = aufruf.Wert("--datei");
    if (aufruf.Hat("--abschnitt")) {
        auftrag.abschnitt = aufruf.Wert("--abschnitt");
        auftrag.abschnittGesetzt = true;
    }
    if (aufruf.Hat("--wertetabelle")) {
        const auto& w = aufruf.Werte("--wertetabelle");
        auftrag.mitTabelle = true;
        // The option takes exactly four values; MIN, MAX and SCHRITT stay texts for the mode, and
        // only STELLEN is checked here.
        auftrag.min = w[0];
        auftrag.max = w[1];
        auftrag.schritt = w[2];
        int32_t stellen = 0;
        if (!TextZuInt(w[3], stellen) || stellen < 1 || stellen > 30)
            throw TAufruffehler{"STELLEN muss eine ganze Zahl von 1 bis 30 sein: " + w[3]};
        auftrag.stellen = stellen;
    }
    std::string fehler;
    if (!ArbeitsblattAuftragPruefen(auftrag, fehler)) throw TAufruffehler{fehler};
    return ArbeitsblattModus(auftrag, k.err);
}

THoergraphAuftrag HoergraphLesen(const TAufruf& aufruf) {
    THoergraphAuftrag auftrag;
    // As for the picture export, the first value is the WAV file and the rest are term lines.
    auftrag.datei = aufruf.werte.front();
    if (auftrag.datei.empty()) throw TAufruffehler{"der Name der WAV-Datei fehlt"};
    auftrag.zeilen.assign(aufruf.werte.begin() + 1, aufruf.werte.end());
    if (aufruf.Hat("--bereich")) {
        Bereich(aufruf.Werte("--bereich"), auftrag.bereich);
        auftrag.mitBereich = true;
    }
    auftrag.dokument = Dokument(aufruf);
    std::string fehler;
    if (!HoergraphAuftragPruefen(auftrag, fehler)) throw TAufruffehler{fehler};
    return auftrag;
}

int Hoergraph(const TAufruf& aufruf, TKanaele& k) {
    return HoergraphModus(HoergraphLesen(aufruf), k.err);
}

TAsciiAuftrag AsciiLesen(const TAufruf& aufruf) {
    TAsciiAuftrag auftrag;
    // Every plain value is a term line; this mode has no fixed values.
    auftrag.zeilen = aufruf.werte;
    if (aufruf.Hat("--bereich")) {
        Bereich(aufruf.Werte("--bereich"), auftrag.bereich);
        auftrag.mitBereich = true;
    }
    auftrag.dokument = Dokument(aufruf);
    return auftrag;
}

int Ascii(const TAufruf& aufruf, TKanaele& k) {
    return AsciiModus(AsciiLesen(aufruf), k.aus, k.err);
}

TWertetabellenAuftrag WertetabelleLesen(const TAufruf& aufruf) {
    TWertetabellenAuftrag auftrag;
    // The four fixed values come first and the rest are term lines: "--wertetabelle -2 2 0.5 3
    // x^2" gives MIN "-2", STELLEN 3 and the single line "x^2". The negative MIN is a value
    // because headless modes treat only "--" prefixes and "-h" as options.
    auftrag.min = aufruf.werte[0];
    auftrag.max = aufruf.werte[1];
    auftrag.schritt = aufruf.werte[2];
    int32_t stellen = 0;
    if (!TextZuInt(aufruf.werte[3], stellen) || stellen < 1 || stellen > 30)
        throw TAufruffehler{"STELLEN muss eine ganze Zahl von 1 bis 30 sein: " + aufruf.werte[3]};
    auftrag.stellen = stellen;
    auftrag.zeilen.assign(aufruf.werte.begin() + 4, aufruf.werte.end());
    auftrag.dokument = Dokument(aufruf);
    return auftrag;
}

int Wertetabelle(const TAufruf& aufruf, TKanaele& k) {
    return WertetabelleModus(WertetabelleLesen(aufruf), k.aus, k.err);
}

// The parsed options of one mode, for callers that run the mode themselves.
template <typename T>
bool AuftragLesenFuer(const char* modus, T (*lesen)(const TAufruf&), std::vector<std::string> argumente,
                      T& auftrag, std::string& fehler) {
    // The mode name in front makes the table lookup choose this mode whatever the arguments are. A
    // help flag makes the call report false and leaves fehler untouched.
    argumente.insert(argumente.begin(), modus);
    TAufruf aufruf;
    bool hilfe = false;
    if (!KommandozeileLesen(argumente, aufruf, hilfe, fehler)) return false;
    try {
        auftrag = lesen(aufruf);
        return !hilfe;
    } catch (const TAufruffehler& f) {
        fehler = f.grund;
        return false;
    }
}

int Hilfeseite(const TAufruf& aufruf, TKanaele& k) {
    // The mode's one fixed value is the topic.
    return HilfeModus(aufruf.werte.front(), k.aus, k.err);
}

int Handbuch(const TAufruf&, TKanaele& k) {
    k.aus << Handbuchseite();
    return 0;
}

int Matrix(const TAufruf&, TKanaele& k) {
    return MatrixModus(k.ein, k.aus);
}

int Quiz(const TAufruf& aufruf, TKanaele& k) {
    TQuizAuftrag auftrag;
    if (aufruf.Hat("--seed")) {
        // A whole number that fits the generator's 32-bit seed.
        const std::string wert = aufruf.Wert("--seed");
        // At most ten digits keeps stoull from overflowing, and the bound rejects anything above
        // 2^32-1: "4294967296" has ten digits but is too large. Signs and blanks fail the digit
        // test.
        if (wert.empty() || wert.size() > 10 || wert.find_first_not_of("0123456789") != std::string::npos ||
            std::stoull(wert) > 4294967295ULL)
            throw TAufruffehler{"--seed: \"" + wert + "\" ist keine Zahl von 0 bis 4294967295"};
        auftrag.mitSeed = true;
        auftrag.seed = static_cast<uint32_t>(std::stoull(wert));
    }
    return QuizModus(auftrag, k.ein, k.aus);
}

// ---------------------------------------------------------------- usage texts

std::string FensterAufruf() {
    return "Aufruf: tafelgrafix [-m] [DATEI.tgx]   (Fenster; -m maximiert)\n";
}
std::string VersionAufruf() {
    return "Aufruf: tafelgrafix --version | --help\n";
}
// A mode with an empty usage adds nothing to the overall help and is left out of the manual page's
// mode list.
std::string Leer() {
    return {};
}
std::string AlgebraKurz() {
    return AlgebraAufruf();
}
std::string ExportKurz() {
    return ExportAufruf();
}
std::string MatrixText() {
    return MatrixModusHilfe();
}
std::string QuizText() {
    return QuizModusHilfe();
}

// Shared option entries: the name, how many following arguments it takes, and the message when
// they are missing.
const TOptionEintrag OptDatei{"--datei", 1, "--datei braucht den Namen der Datei"};
const TOptionEintrag OptAbschnitt{"--abschnitt", 1, "--abschnitt braucht den Namen des Abschnitts"};
const TOptionEintrag OptBereich{"--bereich", 4, "--bereich braucht XMIN XMAX YMIN YMAX"};

// Only the headless modes ask this; the window reaches help only through the table's --help and -h
// entries given as the first argument.
bool IstHilfe(const std::string& a) {
    return a == "--help" || a == "-h";
}

}  // namespace

bool AuftragLesen(const std::vector<std::string>& argumente, TExportAuftrag& auftrag, std::string& fehler) {
    return AuftragLesenFuer("--export", ExportLesen, argumente, auftrag, fehler);
}
bool AuftragLesen(const std::vector<std::string>& argumente, THoergraphAuftrag& auftrag,
                  std::string& fehler) {
    return AuftragLesenFuer("--audiograph", HoergraphLesen, argumente, auftrag, fehler);
}
bool AuftragLesen(const std::vector<std::string>& argumente, TAsciiAuftrag& auftrag, std::string& fehler) {
    return AuftragLesenFuer("--ascii", AsciiLesen, argumente, auftrag, fehler);
}
bool AuftragLesen(const std::vector<std::string>& argumente, TWertetabellenAuftrag& auftrag,
                  std::string& fehler) {
    return AuftragLesenFuer("--wertetabelle", WertetabelleLesen, argumente, auftrag, fehler);
}

// ---------------------------------------------------------------- the table

const std::vector<TModusEintrag>& Modustabelle() {
    // Built once, on first use. Each entry gives, in order, the mode's name and short form, its
    // options, how many plain values it needs and the message when they are missing, whether more
    // plain values may follow, its usage, its longer help (null means the usage serves), and the
    // function that runs it. The first entry, with an empty name, is the window and the default
    // when no mode is named.
    static const std::vector<TModusEintrag> tabelle = {
        {"", nullptr, {{"-m", 0, ""}}, 0, "", true, FensterAufruf, nullptr, Fenster},
        {"--version", "-v", {}, 0, "", true, VersionAufruf, nullptr, Version},
        {"--help", "-h", {}, 0, "", true, Leer, nullptr, Hilfe},
        {"--algebra",
         nullptr,
         {{"--datei", 1, "--datei braucht einen Dateinamen"},
          {"--abschnitt", 1, "--abschnitt braucht eine Nummer ab 1"},
          {"--x", 1, "--x braucht einen Wert"},
          OptBereich},
         0,
         "",
         false,
         AlgebraKurz,
         AlgebraModusHilfe,
         Algebra},
        {"--export",
         nullptr,
         {{"--size", 1, "--size braucht BREITExHOEHE"}, OptBereich, OptDatei, OptAbschnitt},
         1,
         "der Name der Bilddatei fehlt",
         true,
         ExportKurz,
         nullptr,
         Export},
        {"--arbeitsblatt",
         nullptr,
         {OptDatei,
          {"--abschnitt", 1, "--abschnitt braucht eine Nummer oder einen Namen"},
          {"--wertetabelle", 4, "--wertetabelle braucht MIN MAX SCHRITT STELLEN"}},
         1,
         "der Name der PDF-Datei fehlt",
         false,
         ArbeitsblattAufruf,
         nullptr,
         Arbeitsblatt},
        {"--audiograph",
         nullptr,
         {OptBereich, OptDatei, OptAbschnitt},
         1,
         "der Name der WAV-Datei fehlt",
         true,
         HoergraphAufruf,
         nullptr,
         Hoergraph},
        {"--ascii", nullptr, {OptBereich, OptDatei, OptAbschnitt}, 0, "", true, AsciiAufruf, nullptr, Ascii},
        {"--wertetabelle",
         nullptr,
         {OptDatei, OptAbschnitt},
         4,
         "MIN, MAX, SCHRITT und STELLEN fehlen",
         true,
         WertetabelleAufruf,
         nullptr,
         Wertetabelle},
        {"--matrix", nullptr, {}, 0, "", false, MatrixText, nullptr, Matrix},
        {"--quiz",
         nullptr,
         {{"--seed", 1, "--seed braucht eine Zahl"}},
         0,
         "",
         false,
         QuizText,
         nullptr,
         Quiz},
        {"--hilfe",
         nullptr,
         {},
         1,
         "das Thema fehlt (zum Beispiel Terme)",
         false,
         HilfeAufruf,
         nullptr,
         Hilfeseite},
        // Not listed: the build writes the manual page with it.
        {"--manpage", nullptr, {}, 0, "", false, Leer, nullptr, Handbuch},
    };
    return tabelle;
}

std::string Gesamthilfe() {
    // The title line, then each mode's usage in table order.
    std::string text =
        "Tafelgrafix " + Versionstext(".") + " – Funktionsplotter für den Mathematikunterricht\n\n";
    for (const TModusEintrag& modus : Modustabelle()) text += modus.aufruf();
    return text;
}

// ---------------------------------------------------------------- the manual page

namespace {

// One line of text for roff: backslashes kept, a leading control character defused, and the
// hyphens of options and negative numbers written as minus signs.
std::string Roff(const std::string& zeile) {
    // A "-" becomes a minus sign when nothing, a blank or punctuation comes before it, so
    // "--datei" gets two escaped minus signs while "x-1" keeps its hyphen. A byte of a UTF-8
    // character before it also keeps the hyphen. A line starting with "." or "'" gets "\&" so roff
    // does not read it as a request.
    std::string erg;
    for (std::size_t i = 0; i < zeile.size(); ++i) {
        const char c = zeile[i];
        const unsigned char vorher = i == 0 ? ' ' : static_cast<unsigned char>(zeile[i - 1]);
        if (c == '\\')
            erg += "\\e";
        else if (c == '-' && !std::isalnum(vorher) && vorher < 0x80)
            erg += "\\-";
        else
            erg += c;
    }
    if (!erg.empty() && (erg[0] == '.' || erg[0] == '\'')) erg.insert(0, "\\&");
    return erg;
}

// A final newline adds no empty line and an empty text gives none, while "a\n\nb" gives "a", an
// empty line and "b".
std::vector<std::string> Zeilen(const std::string& text) {
    std::vector<std::string> zeilen;
    std::size_t anfang = 0;
    while (anfang < text.size()) {
        std::size_t ende = text.find('\n', anfang);
        if (ende == std::string::npos) ende = text.size();
        zeilen.push_back(text.substr(anfang, ende - anfang));
        anfang = ende + 1;
    }
    return zeilen;
}

// A text as it is printed on the terminal, line for line.
std::string Vorformatiert(const std::string& text) {
    std::string erg = ".nf\n";
    // An empty line becomes a .sp request, so the gap stays in no-fill mode.
    for (const std::string& zeile : Zeilen(text)) erg += zeile.empty() ? ".sp\n" : Roff(zeile) + "\n";
    return erg + ".fi\n";
}

std::string OhneAufruf(const std::string& zeile) {
    const std::string vorn = "Aufruf: ";
    // rfind from position 0 tests only whether the line starts with the prefix.
    return zeile.rfind(vorn, 0) == 0 ? zeile.substr(vorn.size()) : zeile;
}

}  // namespace

std::string Handbuchseite() {
    std::string s;
    // TG_AUSGABEDATUM is a string literal joined to the text around it at compile time, so the
    // left side of + is a single C string.
    s += ".TH TAFELGRAFIX 1 \"" TG_AUSGABEDATUM "\" \"Tafelgrafix " + Versionstext(".") +
         "\" \"Benutzerbefehle\"\n";
    // Option names must not be hyphenated at line ends.
    s += ".nh\n.SH NAME\ntafelgrafix \\- Funktionsplotter für den Mathematikunterricht\n";

    // The first line of each usage, and the lines that continue its brackets.
    s += ".SH ÜBERSICHT\n.nf\n";
    // Each mode adds its first usage line without "Aufruf: ", then the following lines whose first
    // non-blank character is "[". It stops at the first line that is not such a continuation.
    for (const TModusEintrag& modus : Modustabelle()) {
        const std::vector<std::string> zeilen = Zeilen(modus.aufruf());
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            const std::size_t text = zeilen[i].find_first_not_of(' ');
            if (i > 0 && (text == std::string::npos || zeilen[i][text] != '[')) break;
            s += Roff(i == 0 ? OhneAufruf(zeilen[i]) : zeilen[i]) + "\n";
        }
    }
    s += ".fi\n";

    s += ".SH BESCHREIBUNG\n"
         "Tafelgrafix zeichnet Funktionen, Kurvenscharen, Punkte und Flächen für den Mathematikunterricht "
         "und rechnet dabei exakt mit Brüchen. Ohne Betriebsart öffnet es das Hauptfenster mit dem Schaubild "
         "und der Steuerung; eine Lektion (.tgx) auf der Kommandozeile wird dabei geöffnet.\n"
         ".PP\n"
         "Die übrigen Betriebsarten brauchen keinen Bildschirm: sie lesen Terme und Befehle von der "
         "Kommandozeile oder der Standardeingabe und schreiben Bilder, Tabellen und Text, etwa für "
         "Arbeitsblätter oder um eine Lektion zu prüfen.\n";

    s += ".SH BETRIEBSARTEN\n";
    for (const TModusEintrag& modus : Modustabelle()) {
        // Entries with an empty usage, the help entry and --manpage, get no subsection, and the
        // window entry is titled "Fenster". Options are listed with their value counts, as in
        // "--bereich (4 Werte)".
        const std::string text = modus.hilfe ? modus.hilfe() : modus.aufruf();
        if (modus.aufruf().empty()) continue;
        s += ".SS \"" +
             Roff(*modus.name ? std::string("tafelgrafix ") + modus.name : std::string("Fenster")) + "\"\n";
        if (!modus.optionen.empty()) {
            std::string liste;
            for (const TOptionEintrag& option : modus.optionen) {
                if (!liste.empty()) liste += ", ";
                liste += option.name;
                if (option.werte > 0)
                    liste += " (" + std::to_string(option.werte) + (option.werte == 1 ? " Wert)" : " Werte)");
            }
            s += ".PP\nOptionen: " + Roff(liste) + "\n";
        }
        s += ".PP\n" + Vorformatiert(text);
    }

    s += ".SH EXIT-STATUS\n"
         ".TP\n.B 0\nerledigt\n"
         ".TP\n.B 1\neine Datei konnte nicht gelesen oder geschrieben werden, oder ein Hilfethema fehlt\n"
         ".TP\n.B 2\nfalsche Optionen (der Grund und der Aufruf stehen auf der Standardfehlerausgabe)\n";
    s += ".SH DATEIEN\n"
         ".TP\n.I " +
         Roff(InstallierterDatenordner().toStdString()) +
         "\n"
         "die Beispiel\\-Lektionen (lektionen/) und die Hilfeseiten (hilfe/)\n"
         ".TP\n.I default.tgx\n"
         "im Arbeitsordner: die Lektion, die beim Start und bei \"Neu\" geladen wird\n"
         ".TP\n.I ~/.config/Tafelgrafix/Tafelgrafix.conf\n"
         "Einstellungen, etwa Hilfe/Adresse: eine Adresse, unter der ein Browser die Hilfeseiten öffnet\n";
    s += ".SH SIEHE AUCH\n"
         "Die Hilfe im Programm (F1) und\n"
         ".BR \"tafelgrafix \\-\\-hilfe TafelgrafixHilfe\" .\n";
    return s;
}

bool KommandozeileLesen(const std::vector<std::string>& argumente, TAufruf& aufruf, bool& hilfe,
                        std::string& fehler) {
    const auto& tabelle = Modustabelle();
    // aufruf and hilfe are reset and the mode set to the window before any failure can return, so
    // the caller may read aufruf.modus even when parsing fails.
    aufruf = TAufruf{};
    hilfe = false;
    aufruf.modus = &tabelle.front();
    std::size_t i = 0;
    if (!argumente.empty())
        for (const TModusEintrag& modus : tabelle)
            if (*modus.name && (argumente[0] == modus.name || (modus.kurz && argumente[0] == modus.kurz))) {
                aufruf.modus = &modus;
                i = 1;
                break;
            }
    const TModusEintrag& modus = *aufruf.modus;
    // The window takes short options; the headless modes read every other argument as a value
    // (a term line "-x^2", a negative MIN), and "--" ends their options.
    const bool fenster = !*modus.name;
    bool nurWerte = false;
    for (; i < argumente.size(); ++i) {
        const std::string& a = argumente[i];
        const bool option =
            !nurWerte && (fenster ? a.size() > 1 && a[0] == '-' : a.rfind("--", 0) == 0 || a == "-h");
        // A plain value beyond the fixed count is refused unless the mode allows more; --algebra
        // needs none and allows none, so any plain argument there is an error.
        if (!option) {
            if (!modus.weitere && static_cast<int>(aufruf.werte.size()) >= modus.feste) {
                fehler = "unbekannte Option \"" + a + "\"";
                return false;
            }
            aufruf.werte.push_back(a);
            continue;
        }
        // "--" itself passes the option test in headless modes and is consumed here.
        if (!fenster && a == "--") {
            nurWerte = true;
            continue;
        }
        // Help wins at once: the arguments after it are not checked, and neither is the count of
        // fixed values.
        if (!fenster && IstHilfe(a)) {
            hilfe = true;
            return true;
        }
        const TOptionEintrag* eintrag = nullptr;
        // Option names match only exactly, with no abbreviations and no "--name=value" form.
        for (const TOptionEintrag& o : modus.optionen)
            if (a == o.name) eintrag = &o;
        if (eintrag == nullptr) {
            fehler = fenster ? "unbekannte Option " + a : "unbekannte Option \"" + a + "\"";
            return false;
        }
        // All values must follow the option: for --bereich at index 1 of five arguments, 1 + 4 is
        // not below 5, so the call fails with the option's message. The values are taken as they
        // stand, even when they look like options.
        if (eintrag->werte > 0 && i + eintrag->werte >= argumente.size()) {
            fehler = eintrag->fehlt;
            return false;
        }
        std::vector<std::string> werte(
            argumente.begin() + static_cast<std::ptrdiff_t>(i + 1),
            argumente.begin() + static_cast<std::ptrdiff_t>(i + 1 + eintrag->werte));
        aufruf.optionen.emplace_back(a, std::move(werte));
        i += eintrag->werte;
    }
    // Fixed values may come before, after or between options; only their total is checked.
    if (static_cast<int>(aufruf.werte.size()) < modus.feste) {
        fehler = modus.festeFehlen;
        return false;
    }
    return true;
}

int Kommandozeile(const std::vector<std::string>& argumente, TKanaele& kanaele) {
    TAufruf aufruf;
    bool hilfe = false;
    std::string fehler;
    const bool gelesen = KommandozeileLesen(argumente, aufruf, hilfe, fehler);
    const TModusEintrag& modus = *aufruf.modus;
    // Help goes to the normal output with status 0, using the longer help when the mode has one.
    if (gelesen && hilfe) {
        kanaele.aus << (modus.hilfe ? modus.hilfe() : modus.aufruf());
        return 0;
    }
    if (gelesen) {
        try {
            // The mode's own status is returned; only TAufruffehler is turned into a usage error
            // here.
            return modus.ausfuehren(aufruf, kanaele);
        } catch (const TAufruffehler& f) {
            fehler = f.grund;
        }
    }
    // After a failure the window mode shows the full help and a named mode only its own usage; the
    // status is 2 in both cases.
    if (!*modus.name)
        kanaele.err << "tafelgrafix: " << fehler << "\n\n" << Gesamthilfe();
    else
        kanaele.err << "tafelgrafix " << modus.name << ": " << fehler << "\n" << modus.aufruf();
    return 2;
}

int KommandozeilenModus(int argc, char** argv) {
    // argv[0], the program name, is left out, and argc 0 gives an empty list.
    const std::vector<std::string> argumente(argv + (argc > 0 ? 1 : 0), argv + argc);
    TKanaele kanaele{std::cin, std::cout, std::cerr};
    const int code = Kommandozeile(argumente, kanaele);
    std::cout.flush();
    return code;
}
