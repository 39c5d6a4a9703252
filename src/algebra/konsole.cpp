/*
 * Runs one console input line. A line with a bracketed placeholder only gets that placeholder
 * selected. Otherwise the line is normalized, lower-cased and echoed with "> ", then dispatched by
 * command name in Befehl; when no command answers, it is evaluated as a term at XWert. A command
 * either returns text, which Ausfuehren splits at carriage returns into output lines, or appends
 * its own lines and returns "@". Every output line passes through Anfuegen into Listalgebra and
 * the ZeileAngefuegt callback, and zero searches are limited to the range from AktuellerBereich.
 */
#include "algebra/konsole.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "arith/poly.h"

// Caption and input text for each menu entry. Each text with a bracketed part stops at
// PlatzhalterWaehlen, which selects that part for the user to replace; "suchenullstelle" and
// "löschen" have no bracket and run at once.
const std::array<TKonsolenVorlage, 13> KonsolenVorlagen{{
    {"Ableitung(term)", "ableitung([Term])"},
    {"Integral(term;von;bis)", "integral([Term];[von];[bis])"},
    {"suche Nullstelle", "suchenullstelle"},
    {"Nullstellen(term)", "nullstellen([Term])"},
    {"Schnittpunkt(term1;term2)", "schnittpunkt([Term1];[Term2])"},
    {"Definitionslücken(term)", "definitionslücken([Term])"},
    {"Taylor(term;stelle;grad)", "taylor([Term];[Stelle];[Grad])"},
    {"Tangente(term;stelle)", "tangente([Term];[Stelle])"},
    {"Normale(term;stelle)", "normale([Term];[Stelle])"},
    {"Krümmung(term;stelle)", "krümmung([Term];[Stelle])"},
    {"Gehezu(x,y)", "gehezu([x-Wert];[y-Wert])"},
    {"löschen", "löschen"},
    {"punkt(x;y;text)", "punkt([x-Wert];[y-Wert])"},
}};

namespace {

// Help entry: name is compared with the parsed command name, and each string in zeilen becomes one
// output line.
struct THilfe {
    std::string_view name;
    std::vector<std::string_view> zeilen;
};

// Built once, on the first call, as a function-local static; Hilfe takes the first entry whose
// name matches and stops there.
const std::vector<THilfe>& Hilfetexte() {
    static const std::vector<THilfe> texte{
        {"ableitung", {"Gib den Ableitungsterm der Funktion f an", "Syntax: ableitung(f)"}},
        {"definitionslücken",
         {"Gib den die Definitionslücken der Funktion f an", "Syntax: definitionslücken(f)"}},
        {"gehezu",
         {"Gehe im Schaubild zu den angegebenen Koordinaten", "Bei \"Spur\" wird die y-Koordinate ignoriert",
          "Syntax: gehezu(Argument1; Argument2)"}},
        {"integral",
         {"Berechne das numerische Integral der Funktion f", "in den Grenzen von Argument1 bis Argument2",
          "Syntax: integral(Term; Argument1; Argument2)"}},
        {"krümmung",
         {"Gib zur Funktion f die Krümmung und den Mittelpunkt", "an der Stelle \"Argument1\" an.",
          "Syntax: krümmung(Argument1; Argument2)"}},
        {"löschen", {"Lösche den Ausgabebereich"}},
        {"nullstellen",
         {"Gib die Nullstellen der Funktion mit dem Term", "im Ausschnitt des Diagramms an.",
          "Syntax: nullstellen(term)"}},
        {"normale",
         {"Gib die Normale (Senkrechte) der Funktion f", "an der Stelle \"Argument1\" an.",
          "Syntax: normale(term; Argument1)"}},
        {"punkt",
         {"Füge einen Punkt mit den Koordinaten", "x=Argument1, y=Argument2 und der Beschriftung Text ein.",
          "Syntax: punkt(Argument1; Argument2; Text)"}},
        {"reg",
         {"Führe eine Regression zur Punktmenge durch.", "Es sind einige Funktionstypen vorgegeben",
          "Für \"individuell\" und \"Monte Carlo\" werden bei",
          "der aktuellen Funktion die Parametern optimiert", "Die Schritte sollten eingehalten werden. "}},
        {"suchenullstelle",
         {"Suche bei der aktuellen Funktion und der aktuellen",
          "Stelle mit dem Taylorverfahren schrittweise eine", "bessere Nullstelle"}},
        {"taylor", {"Gib die Taylornäherung zum Term an der", "Stelle Argument1 und vom Grad Argument2 an"}},
        {"tangente",
         {"Gib die Tangente der Funktion f mit dem Term", "an der Stelle \"Argument1\" an.",
          "Syntax: tangente(term; Argument1)"}},
    };
    return texte;
}

// A command read too few arguments: say which call form it expects.
std::string Erwartet(std::string_view form) {
    return "Fehler: " + std::string(form) + " erwartet";
}

// A UTF-8 continuation byte has the form 10xxxxxx, so its top two bits are 10.
bool IstFolgebyte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Characters (code points) in text[0 .. ende).
std::size_t Zeichenzahl(std::string_view text, std::size_t ende) {
    std::size_t n = 0;
    // Counts each byte that starts a sequence: in "für" the two bytes of "ü" count once, so ende=4
    // gives 3. The text.size() bound keeps an ende past the text in range.
    for (std::size_t i = 0; i < ende && i < text.size(); ++i)
        if (!IstFolgebyte(static_cast<unsigned char>(text[i]))) ++n;
    return n;
}

// Reads one UTF-8 sequence at text[i]; returns its length, 0 when it is not valid UTF-8.
std::size_t LeseZeichen(std::string_view text, std::size_t i, char32_t& c) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c0 = b(i);
    if (c0 < 0x80) {
        c = c0;
        return 1;
    }
    std::size_t n;
    char32_t min;
    // The lead byte gives the length and the payload bits: 110xxxxx means two bytes, 1110xxxx
    // three, 11110xxx four. A stray continuation byte or any other lead is rejected.
    if ((c0 & 0xE0) == 0xC0) {
        n = 2, c = c0 & 0x1F, min = 0x80;
    } else if ((c0 & 0xF0) == 0xE0) {
        n = 3, c = c0 & 0x0F, min = 0x800;
    } else if ((c0 & 0xF8) == 0xF0) {
        n = 4, c = c0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, so nothing is read past the end.
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if (!IstFolgebyte(b(i + k))) return 0;
        // Each continuation byte adds six bits; for C3 A4 that is 0x03 << 6 | 0x24 = 0xE4.
        c = (c << 6) | (b(i + k) & 0x3F);
    }
    // Rejects overlong forms (C0 80 would give 0, below the two-byte minimum 0x80), values beyond
    // the Unicode range and UTF-16 surrogate code points.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return n;
}

// Encodes with as few bytes as the value needs, the inverse of LeseZeichen. Callers pass only
// values LeseZeichen accepted or Klein derived from them.
void SchreibeZeichen(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Lower case of the Latin, Greek and Cyrillic capitals; every other character stays.
char32_t Klein(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // À … Þ, Ä Ö Ü among them
    if (c == 0x130) return 'i';
    if (c == 0x178) return 0xFF;
    if (c == 0x1E9E) return 0xDF;  // capital sharp s
    // In these ranges capital and small letter are neighbours with the capital at the even code
    // point: 0x100 becomes 0x101, and an odd (small) code point stays.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c % 2 == 0) ? c + 1 : c;
    // Here the capital sits at the odd code point: 0x139 becomes 0x13A.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
    // Greek capitals move by a fixed 0x20; 0x3A2 is left out of the shift.
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    // This block lies 0x50 below its small letters, while the block just above lies 0x20 below.
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

// Trims the characters up to the blank at both ends.
std::string_view Beschneiden(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

std::string Kleinschreibung(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c;
        std::size_t n = LeseZeichen(text, i, c);
        // An invalid byte is copied unchanged and the scan moves on by one byte, so the next valid
        // sequence is still found.
        if (n == 0) {
            s += text[i++];
            continue;
        }
        // Re-encoding is needed because the small letter can have a different byte count: 0x130
        // maps to 'i', two bytes to one.
        SchreibeZeichen(s, Klein(c));
        i += n;
    }
    return s;
}

std::string GueltigesUtf8(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c;
        const std::size_t n = LeseZeichen(text, i, c);
        // Each rejected byte is replaced on its own. A three-byte lead followed by only one
        // continuation byte at the end gives two replacement characters, because that continuation
        // byte is rejected as a start too.
        if (n == 0) {
            s += "\xEF\xBF\xBD";
            ++i;
        } else {
            s.append(text.substr(i, n));
            i += n;
        }
    }
    return s;
}

// Builds a 40-character line of ':'. For each whole number y from round(yMin) to round(yMax), it
// writes the last decimal digit of |y| at position round((y - yMin) / (yMax - yMin) * 40).
std::string YLineal(Extended yMin, Extended yMax) {
    std::string s(40, ':');
    // Infinite or NaN bounds, and empty or reversed ranges, give the plain line of colons.
    if (!std::isfinite(yMin) || !std::isfinite(yMax) || !(yMax > yMin)) return s;
    const Extended von = std::nearbyint(yMin);
    const Extended bis = std::nearbyint(yMax);
    // A ruler of 40 characters cannot show more whole numbers than this; a wider range would
    // only spin here and grow the line at its front.
    if (std::fabs(von) > 1e15L || std::fabs(bis) > 1e15L || bis - von > 10000) return s;
    const Extended breite = yMax - yMin;
    for (int64_t y = static_cast<int64_t>(von); y <= static_cast<int64_t>(bis); ++y) {
        // For yMin=-5, yMax=5: y=-5 gives q=0, so its digit is put in front and the line grows to
        // 41; y=0 gives q=20, written at index 19.
        const Extended q = std::nearbyint((static_cast<Extended>(y) - yMin) / breite * 40);
        // The digit ignores the sign: y=-12 shows '2'.
        const char ziffer = static_cast<char>('0' + (y < 0 ? -y : y) % 10);
        if (q < 1) {
            s.insert(s.begin(), ziffer);
        } else if (q <= static_cast<Extended>(s.size())) {
            s[static_cast<std::size_t>(q) - 1] = ziffer;
        } else {
            s += ziffer;
        }
    }
    return s;
}

// Fkt is held by reference, so the engine must outlive the console; every command and evaluation
// runs on it and reads its error fields.
TAlgebraKonsole::TAlgebraKonsole(TFkt& fkt) : Fkt(fkt) {}

TAusschnitt TAlgebraKonsole::AktuellerBereich() const {
    // When the Anbindung callback is set, it wins over the field Bereich.
    return Anbindung.Ausschnitt ? Anbindung.Ausschnitt() : Bereich;
}

std::string TAlgebraKonsole::FehlerText() const {
    int32_t f = Fkt.Fehler;
    // Error codes outside the table fall back to entry 20; the engine's Fehlerstring is appended
    // to the text.
    if (f < 0 || f >= static_cast<int32_t>(Fehlertexte.size())) f = 20;
    return std::string(Fehlertexte[static_cast<std::size_t>(f)]) + Fkt.Fehlerstring;
}

void TAlgebraKonsole::Anfuegen(const std::string& zeile) {
    // The line is stored before the callback runs, so a listener already finds it in Listalgebra.
    Listalgebra.push_back(zeile);
    if (ZeileAngefuegt) ZeileAngefuegt(zeile);
}

void TAlgebraKonsole::Loeschen() {
    // Listalgebra starts with one empty entry, but clearing leaves it empty.
    Listalgebra.clear();
    if (AusgabeGeleert) AusgabeGeleert();
}

bool TAlgebraKonsole::PlatzhalterWaehlen() {
    const std::size_t auf = Eingabe.find('[');
    // A "[" at index 0 is not taken as a placeholder. For "ableitung([Term])" the "[" is at 10 and
    // the "]" at 15, so AuswahlStart=10 and AuswahlLaenge=6.
    if (auf == std::string::npos || auf == 0) return false;
    // The first "]" behind the "[" closes the placeholder; without one the rest of the line is selected.
    const std::size_t zu = Eingabe.find(']', auf);
    const std::size_t ende = zu == std::string::npos ? Eingabe.size() : zu + 1;
    AuswahlStart = Zeichenzahl(Eingabe, auf);
    AuswahlLaenge = Zeichenzahl(Eingabe, ende) - AuswahlStart;
    return true;
}

TKonsolenLauf TAlgebraKonsole::Ausfuehren(std::string_view zeile) {
    Eingabe = std::string(zeile);
    return Ausfuehren();
}

TKonsolenLauf TAlgebraKonsole::Ausfuehren() {
    // Checked before anything runs, so a template whose placeholders are still in place is never
    // evaluated, and Eingabe keeps its text.
    if (PlatzhalterWaehlen()) return TKonsolenLauf::Platzhalter;
    // Number text is normalized first, then lower-cased, so command names match in any case.
    const std::string zeile = Kleinschreibung(NormiereZahltext(Eingabe));
    if (zeile.empty()) return TKonsolenLauf::Leer;
    // The echo is appended before the command runs, so "löschen" clears it too.
    Anfuegen("> " + zeile);

    std::string ergebnis = Befehl(ZerlegeBefehl(zeile, ';'));
    if (ergebnis.empty()) {
        // Not a command, or a command whose inner step failed: the line is a term.
        TBruch wert;
        // Plain terms are evaluated at the panel's X value; a failure writes the engine's error
        // text.
        ergebnis = Fkt.Rechne(zeile, wert, XWert, "x") ? BruchZuText(wert) : FehlerText();
    }
    if (!ergebnis.empty() && ergebnis[0] == '@') return TKonsolenLauf::Fertig;

    std::size_t anfang = 0;
    // Splits the result at each carriage return and swallows a directly following line feed:
    // "a\rb" and "a\r\nb" both give the lines a and b.
    for (;;) {
        const std::size_t cr = ergebnis.find('\r', anfang);
        if (cr == std::string::npos) break;
        Anfuegen(ergebnis.substr(anfang, cr - anfang));
        anfang = cr + 1;
        if (anfang < ergebnis.size() && ergebnis[anfang] == '\n') ++anfang;
    }
    // The text after the last break, or the whole result when there is no break, is written as the
    // last line.
    Anfuegen(ergebnis.substr(anfang));
    return TKonsolenLauf::Ausgabe;
}

bool TAlgebraKonsole::AmFenster(std::string_view zeile) {
    // Parses with the same normalization as Ausfuehren, so the name compared here is the one
    // Befehl will dispatch on.
    const std::string name = ZerlegeBefehl(Kleinschreibung(NormiereZahltext(std::string(zeile))), ';').name;
    return name == "gehezu" || name == "punkt" || name == "suchenullstelle" || name == "löschen";
}

TKonsolenLauf TAlgebraKonsole::VorlageWaehlen(int tag) {
    if (tag >= 0 && tag < static_cast<int>(KonsolenVorlagen.size()))
        Eingabe = KonsolenVorlagen[static_cast<std::size_t>(tag)].Text;
    // A template with brackets does not run here: Ausfuehren only selects its first placeholder.
    return Ausfuehren();
}

void TAlgebraKonsole::Hilfe() {
    Hilfe(Eingabe);
}

void TAlgebraKonsole::Hilfe(std::string_view text) {
    const std::string t = Kleinschreibung(Beschneiden(text));
    // The text is only trimmed and lower-cased, without NormiereZahltext. An empty text writes
    // nothing, and an unknown name leaves just the echoed question.
    if (t.empty()) return;
    Anfuegen("> Was ist \"" + t + "\"?");
    const TBefehl b = ZerlegeBefehl(t, ';');
    for (const THilfe& h : Hilfetexte()) {
        if (h.name != b.name) continue;
        for (std::string_view z : h.zeilen) Anfuegen(std::string(z));
        break;
    }
}

std::string TAlgebraKonsole::Befehl(const TBefehl& b) {
    // Dispatches on the exact lower-case name; an empty return makes Ausfuehren evaluate the whole
    // line as a term.
    const std::string& n = b.name;
    // An unset binding gives an empty result, so "gehezu(1;2)" without a window falls through to
    // term evaluation.
    const auto verbunden = [&b](const std::function<std::string(const TBefehl&)>& f) {
        return f ? f(b) : std::string();
    };
    if (n == "ableitung") return Ableitung(b);
    if (n == "definitionslücken") return Definitionsluecken(b);
    if (n == "nullstellen") return NullstellenBefehl(b);
    if (n == "schnittpunkt") return Schnittpunkt(b);
    if (n == "tangente") return TangenteOderNormale(b, false);
    if (n == "normale") return TangenteOderNormale(b, true);
    if (n == "krümmung") return Kruemmung(b);
    if (n == "taylor") return TaylorBefehl(b);
    if (n == "gehezu") return verbunden(Anbindung.Gehezu);
    if (n == "punkt") return verbunden(Anbindung.Punkt);
    if (n == "reg") return verbunden(Anbindung.Reg);
    if (n == "suchenullstelle") return verbunden(Anbindung.SucheNullstelle);
    if (n == "löschen") {
        Loeschen();
        return "@";
    }
    // These two names appear neither in the templates nor in the help texts, yet they are still
    // dispatched.
    if (n == "geheim") return Geheim();
    if (n == "ascii") return Ascii();
    return {};
}

std::string TAlgebraKonsole::Ableitung(const TBefehl& b) {
    // Both the parsed count and the argument list must be exactly one.
    if (b.count != 1 || b.args.size() != 1) return "Fehler: Term erwartet";
    std::string d = Fkt.Ableitungsterm(b.args[0]);
    // A failed derivative leaves the line to the plain evaluation, which names the fault.
    if (Fkt.Fehler != 0) return {};
    return d;
}

void TAlgebraKonsole::NullstellenImBereich(const std::string& term, TWertearray& liste) {
    const TAusschnitt a = AktuellerBereich();
    Fkt.Nullstellen(term, a.xMin, a.xMax, liste);
}

namespace {
// The search also keeps zeros it ran into outside the range; the console shows the visible ones.
TWertearray NurImBereich(const TWertearray& liste, const TAusschnitt& a) {
    TWertearray r;
    for (Extended x : liste)
        if (x >= a.xMin && x <= a.xMax) r.push_back(x);
    return r;
}
}  // namespace

std::string TAlgebraKonsole::NullstellenBefehl(const TBefehl& b) {
    // Only the first argument is used. If no zero lies in the range, nothing is written beyond the
    // echo, because "@" is returned.
    if (b.args.empty()) return Erwartet("nullstellen(Term)");
    TWertearray liste;
    NullstellenImBereich(b.args[0], liste);
    for (Extended x : NurImBereich(liste, AktuellerBereich())) Anfuegen("x=" + ZahlZuText(x));
    return "@";
}

std::string TAlgebraKonsole::Definitionsluecken(const TBefehl& b) {
    if (b.args.empty()) return Erwartet("definitionslücken(Term)");
    TBruch wert;
    Fkt.Rechne(b.args[0], wert, BruchEins, "x");  // only to collect the denominators
    // A copy: every zero search evaluates again and resets the engine's list.
    const std::vector<std::string> nenner = Fkt.nenner;
    TWertearray liste;
    // The zeros of every denominator go into one list, so the output shows the gaps of all
    // denominators in the range.
    for (const std::string& n : nenner) NullstellenImBereich(n, liste);
    for (Extended x : NurImBereich(liste, AktuellerBereich())) Anfuegen("x=" + ZahlZuText(x));
    return "@";
}

std::string TAlgebraKonsole::Schnittpunkt(const TBefehl& b) {
    if (b.args.size() < 2) return Erwartet("schnittpunkt(Term1; Term2)");
    TWertearray liste;
    // The second term is bracketed so that all its signs flip: "x" and "x+1" give "x-(x+1)", not
    // "x-x+1".
    NullstellenImBereich(b.args[0] + "-(" + b.args[1] + ")", liste);
    for (Extended x : NurImBereich(liste, AktuellerBereich())) {
        Anfuegen("x=" + ZahlZuText(x));
        Extended y;
        // The y value comes from the second term at the found x; where it is undefined, the error
        // text replaces the point.
        if (Fkt.Rechne(b.args[1], y, x, "x"))
            Anfuegen("punkt(" + ZahlZuText(x) + ";" + ZahlZuText(y) + ")");
        else
            Anfuegen(FehlerText());
    }
    return "@";
}

std::string TAlgebraKonsole::TangenteOderNormale(const TBefehl& b, bool normale) {
    if (b.args.size() < 2) return Erwartet(normale ? "normale(Term; Stelle)" : "tangente(Term; Stelle)");
    const std::string& term = b.args[0];
    TBruch stelle;
    // The position is evaluated as a fraction, with BruchEins as x, and its failure is reported
    // before the heading.
    if (!Fkt.Rechne(b.args[1], stelle, BruchEins, "x"))
        return (normale ? "Senkrechte: Fehler bei der Stelle " : "Tangente: Fehler bei der Stelle ") +
               Fkt.Fehlerstring;

    // The heading comes first, also above an error.
    if (!normale) Anfuegen("Tangente an " + term);
    // The line needs the term and its slope at the position; name the fault where one is missing.
    TBruch wert;
    // Term, first and second derivative must all be defined at the position before tangente builds
    // the line; each check reports the engine's current error.
    if (!Fkt.Rechne(term, wert, stelle, "x")) return FehlerText();
    const Tdterm d = Fkt.DVereinfachen(term, "x");
    if (Fkt.Fehler != 0) return FehlerText();
    if (!Fkt.Rechne(d, wert, stelle, "x")) return FehlerText();
    const Tdterm d1 = Fkt.DAbleitungsterm(d);
    if (Fkt.Fehler != 0) return FehlerText();
    if (!Fkt.Rechne(d1, wert, stelle, "x")) return FehlerText();

    const Tdterm t = Fkt.tangente(d, stelle, normale);
    // For a normale whose kind is Senkrechte, the result is written as x equal to the position.
    if (normale && t.Art == TArt::Senkrechte) return "x=" + BruchZuText(stelle);
    return DtermZuText(t, klnie);
}

std::string TAlgebraKonsole::Kruemmung(const TBefehl& b) {
    if (b.args.size() < 2) return Erwartet("krümmung(Term; Stelle)");
    const std::string& term = b.args[0];
    struct TStand {
        int32_t fehler;
        std::string text;
    };
    // Both derivatives are formed before the position is evaluated, and their error states are
    // saved, because each later Rechne call overwrites Fkt.Fehler.
    const std::string d1 = Fkt.Ableitungsterm(term);
    const TStand f1stand{Fkt.Fehler, Fkt.Fehlerstring};
    const std::string d2 = Fkt.Ableitungsterm(d1);
    const TStand f2stand{Fkt.Fehler, Fkt.Fehlerstring};

    TBruch stelle;
    if (!Fkt.Rechne(b.args[1], stelle, BruchEins, "x"))
        return "Krümmung: Fehler bei der Stelle " + Fkt.Fehlerstring;

    // The term first, then its derivatives: the first that fails is reported.
    TBruch y0;
    if (!Fkt.Rechne(term, y0, stelle, "x")) return FehlerText();
    // Puts a saved derivative error back into the engine so FehlerText names it; otherwise
    // evaluates the derivative at the position's numeric value.
    const auto ableitungswert = [&](const std::string& d, const TStand& stand, Extended& v) {
        if (stand.fehler != 0) {
            Fkt.Fehler = stand.fehler;
            Fkt.Fehlerstring = stand.text;
            return false;
        }
        return Fkt.Rechne(d, v, stelle.Zahl, "x");
    };
    Extended f1, f2;
    if (!ableitungswert(d1, f1stand, f1)) return FehlerText();
    if (!ableitungswert(d2, f2stand, f2)) return FehlerText();

    // When the second derivative is zero, the curvature is zero and no centre exists.
    if (f2 == 0) return "Keine Krümmung";
    // The centre of curvature is (x0 - f'(1+f'^2)/f'', y0 + (1+f'^2)/f'') and the radius is
    // (1+f'^2)^1.5/f''. For x^2 at 0: f'=0 and f''=2, so the centre is (0; 0.5) and the radius
    // 0.5.
    const Extended k = 1 + f1 * f1;
    const Extended mx = stelle.Zahl - f1 * k / f2;
    const Extended my = y0.Zahl + k / f2;
    const Extended radius = std::pow(k, 1.5L) / f2;  // signed: negative where the graph bends down
    if (!std::isfinite(mx) || !std::isfinite(my) || !std::isfinite(radius)) return Fehlertexte[kZuGross];
    // The carriage return makes Ausfuehren write the point and the radius on two lines.
    return "punkt(" + ZahlZuText(mx) + ";" + ZahlZuText(my) + ")\rRadius=" + ZahlZuText(radius);
}

std::string TAlgebraKonsole::TaylorBefehl(const TBefehl& b) {
    // Exactly three arguments are required; the position may be any term, but the degree must
    // parse as an integer.
    if (b.count != 3 || b.args.size() != 3) return "Fehler: #taylor(Term; Stelle; Ordnung) erwartet";
    TBruch stelle;
    if (!Fkt.Rechne(b.args[1], stelle, BruchEins, "x"))
        return "Taylor: Fehler bei der unteren Grenze " + Fkt.Fehlerstring;
    int32_t grad;
    if (!TextZuInt(b.args[2], grad)) return "Fehler bei der oberen Grenze " + Fkt.Fehlerstring;
    // Fkt.Taylor's text is returned unchanged, so an empty result falls back to term evaluation of
    // the whole line.
    return Fkt.Taylor(b.args[0], stelle, grad);
}

std::string TAlgebraKonsole::Geheim() {
    // Writes each function of the engine as name=term.
    for (const TFunktion& f : Fkt.Funktionen) Anfuegen(f.name + "=" + f.term);
    return "@";
}

std::string TAlgebraKonsole::Ascii() {
    const TAusschnitt a = AktuellerBereich();
    // Uses the current y range, so the ruler matches the visible graph.
    Anfuegen(YLineal(a.yMin, a.yMax));
    return "@";
}
