/*
 * Runs the function quiz as a text loop with no window. QuizModus seeds the shared random
 * generator when asked, builds a TFkt and a TQuiz on it, and sets none of the quiz's Anbindung
 * entries. It then reads one command per line: each line is cleaned, trimmed and skipped if blank,
 * passed to Befehl, and followed by the state from Stand. Befehl lowercases the first word as the
 * command and trims the rest as its argument. Bad arguments and buttons the tab would not allow
 * now become "Meldung:" lines, and the loop goes on.
 */
#include "algebra/quizmodus.h"

#include <istream>
#include <memory>
#include <ostream>
#include <random>
#include <string>

#include "algebra/konsole.h"
#include "algebra/quiz.h"
#include "arith/bruch.h"
#include "arith/texte.h"
#include "engine/fkt.h"

namespace {

const char* const Hilfe =
    "Aufruf: tafelgrafix --quiz [--seed N]\n"
    "Spielt das Funktionen-Quiz mit Befehlen von der Standardeingabe, einer je Zeile, und schreibt\n"
    "nach jedem Befehl den Stand: (Zustand) | Tipp | Bonus=... | Punkte=...\n"
    "  klasse 8|9|10, stufe TEXT, grad N, strecken an|aus, kategorien 0,1,...\n"
    "                 die Einstellungen (Kategorien: 0 Geraden, 1 Parabel / Potenz, 2 Hyperbeln,\n"
    "                 3 Wurzeln, 4 Sin & Cos, 5 Exponential, 6 Logarithmus)\n"
    "  start, stop, fertig, aufloesung, weiter\n"
    "                 die Knöpfe\n"
    "  eingabe TERM   der Term des Schülers\n"
    "  aufgabe TERM   die nächste (oder die laufende) Aufgabe statt einer zufälligen\n"
    "  neu N          N zufällige Aufgaben ausgeben, ohne ein Quiz zu starten\n"
    "  --seed N       Startwert des Zufallsgenerators (0 ... 4294967295): gleiche Aufgaben\n";

// Only spaces and tabs are trimmed, so " ab \t" gives "ab"; a line of nothing but blanks gives the
// empty string.
std::string Gestutzt(std::string text) {
    const auto anfang = text.find_first_not_of(" \t");
    if (anfang == std::string::npos) return {};
    const auto ende = text.find_last_not_of(" \t");
    return text.substr(anfang, ende - anfang + 1);
}

// An input line as the fields would hold it: no line end or control characters, valid UTF-8.
std::string Eingabezeile(std::string zeile) {
    // getline removes only the '\n', so a CRLF line would otherwise keep its '\r'.
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    // Tabs become spaces here too, so a command word is always separated by a space after this
    // step.
    for (char& c : zeile)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return GueltigesUtf8(zeile);
}

// Always one status line; the "Fehler:" and "Lösung:" lines follow only when the quiz has an error
// text or shows the solution.
void Stand(const TQuiz& quiz, std::ostream& aus) {
    aus << quiz.Zustandstext << " | " << quiz.Tip << " | Bonus=" << quiz.Bonus << " | Punkte=" << quiz.Punkte
        << '\n';
    if (!quiz.Fehlertext.empty()) aus << "Fehler: " << quiz.Fehlertext << '\n';
    if (quiz.GeheimSichtbar) aus << "Lösung: " << quiz.Geheim << '\n';
}

void Meldung(std::ostream& aus, const std::string& text) {
    aus << "Meldung: " << text << '\n';
}

// Clears every mark first, so an empty list means no category checked. A number outside 0 ... 6
// returns false with the marks partly set; the caller then drops this array. A repeated number
// sets the same mark again.
bool Kategorienlesen(const std::string& liste, std::array<bool, TQuiz::AnzahlKategorien>& haken) {
    haken.fill(false);
    std::string rest = NormiereZahltext(liste);
    // NormiereZahltext turns the separating commas into points.
    for (char& c : rest)
        if (c == '.') c = ',';
    if (rest.empty()) return true;
    while (true) {
        const auto komma = rest.find(',');
        const std::string teil = rest.substr(0, komma);
        int32_t k = -1;
        if (!TextZuInt(teil, k) || k < 0 || k >= TQuiz::AnzahlKategorien) return false;
        haken[static_cast<std::size_t>(k)] = true;
        if (komma == std::string::npos) return true;
        rest.erase(0, komma + 1);
    }
}

// Runs one command line; messages go to aus as "Meldung: ..." lines.
void Befehl(TQuiz& quiz, const std::string& zeile, std::ostream& aus) {
    // Without a separator substr(0, npos) takes the whole line as the command and the argument
    // stays empty.
    const auto trenner = zeile.find_first_of(" \t");
    const std::string befehl = Kleinschreibung(zeile.substr(0, trenner));
    const std::string arg =
        trenner == std::string::npos ? std::string() : Gestutzt(zeile.substr(trenner + 1));
    const auto nichtWaehlbar = [&aus](const char* knopf) {
        Meldung(aus, std::string("\"") + knopf + "\" ist gerade nicht wählbar");
    };

    if (befehl == "klasse") {
        int32_t k = 0;
        if (TextZuInt(arg, k) && k >= 8 && k <= 10)
            quiz.KlasseWaehlen(k);
        else
            Meldung(aus, "Klasse 8, 9 oder 10 erwartet");
    } else if (befehl == "stufe") {
        // The text is stored even when it is invalid; the message only warns, and Stufenzahl then
        // counts it as 1.
        quiz.Stufe = arg;
        int32_t s = 0;
        if (!TextZuInt(NormiereZahltext(arg), s) || s < 1 || s > 100)
            Meldung(aus, "Die Spielstufe ist eine ganze Zahl von 1 bis 100; es gilt 1");
    } else if (befehl == "grad") {
        int32_t g = 0;
        if (!TextZuInt(arg, g)) {
            Meldung(aus, "Der höchste Grad ist eine ganze Zahl von 2 bis 8");
        } else {
            if (g < TQuiz::MinGrad || g > TQuiz::MaxGrad)
                Meldung(aus, "Der höchste Grad liegt zwischen 2 und 8");
            // An out-of-range degree still reaches GradSetzen; Grad() keeps the degree in use
            // within MinGrad ... MaxGrad.
            quiz.GradSetzen(g);
        }
    } else if (befehl == "strecken") {
        const std::string wert = Kleinschreibung(arg);
        if (wert == "an" || wert == "aus")
            quiz.Strecken = wert == "an";
        else
            Meldung(aus, "strecken an oder strecken aus erwartet");
    } else if (befehl == "kategorien") {
        std::array<bool, TQuiz::AnzahlKategorien> haken{};
        if (!Kategorienlesen(arg, haken)) {
            Meldung(aus, "Kategorien 0 bis 6, durch \",\" getrennt, erwartet");
        } else {
            // The marks are replaced only after the whole list parsed, so a bad list leaves the
            // settings as they were.
            quiz.Haken = haken;
            quiz.Kategorienliste();
        }
    } else if (befehl == "start") {
        // "start" and "stop" both call StartClick; the state decides which of the two the button
        // stands for at the moment.
        if (quiz.Zustand == 0)
            quiz.StartClick();
        else
            nichtWaehlbar("Start");
    } else if (befehl == "stop") {
        if (quiz.Zustand != 0)
            quiz.StartClick();
        else
            nichtWaehlbar("Stop");
    } else if (befehl == "fertig" || befehl == "weiter") {
        const bool weiter = befehl == "weiter";
        // One button carries both captions: "weiter" is accepted only from state 5 on, "fertig"
        // only below state 5.
        if (quiz.FertigAktiv && (quiz.Zustand >= 5) == weiter)
            quiz.FertigClick();
        else
            nichtWaehlbar(weiter ? "Weiter?" : "fertig");
    } else if (befehl == "aufloesung" || befehl == "auflösung") {
        if (quiz.LoesungAktiv)
            quiz.LoesungClick();
        else
            nichtWaehlbar("Auflösung");
    } else if (befehl == "eingabe") {
        quiz.EingabeAendern(arg);
    } else if (befehl == "aufgabe") {
        if (!quiz.AufgabeFestlegen(arg))
            Meldung(aus, "Der Term hat an keiner der Stellen -10 ... 10 einen Wert");
    } else if (befehl == "neu") {
        int32_t n = 0;
        if (!TextZuInt(arg, n) || n < 0 || n > 100000) {
            Meldung(aus, "neu N mit N von 0 bis 100000 erwartet");
        } else {
            // NeueAufgabe needs the category list built, so it is rebuilt first. The tasks are
            // only printed, and Zustand stays as it was.
            quiz.Kategorienliste();
            for (int i = 0; i < n; ++i) aus << quiz.NeueAufgabe() << '\n';
        }
    } else {
        Meldung(aus, "unbekannter Befehl \"" + befehl + "\"");
    }
}

}  // namespace

const char* QuizModusHilfe() {
    return Hilfe;
}

int QuizModus(const TQuizAuftrag& auftrag, std::istream& ein, std::ostream& aus) {
    // The same seed gives the same sequence of random tasks, since every task is drawn from this
    // one generator.
    if (auftrag.mitSeed) Zufallsgenerator().seed(static_cast<std::mt19937::result_type>(auftrag.seed));

    auto fkt = std::make_unique<TFkt>();
    TQuiz quiz(*fkt);
    std::string zeile;
    while (std::getline(ein, zeile)) {
        zeile = Gestutzt(Eingabezeile(std::move(zeile)));
        if (zeile.empty()) continue;
        Befehl(quiz, zeile, aus);
        Stand(quiz, aus);
        // Flushed after every command, so a process driving the mode through a pipe sees the state
        // before it sends the next line.
        aus.flush();
    }
    return 0;
}
