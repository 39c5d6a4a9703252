/*
 * Generates graph-reading tasks: NeueAufgabe draws a random term from the ticked categories, the
 * window draws it, and the pupil types a term. Vergleiche accepts the answer when both terms agree
 * at the integers -10 to 10. Zustand drives the flow: 0 stopped, 2 new task, 3 first input (moved
 * on to 4 at once), 4 checking or wrong, 5 solution shown, 6 solved. Each click or input sets
 * Zustand and calls Knoepfe, which applies that state's tip, button flags, points and bonus. The
 * window is reached only through Anbindung callbacks, and Melden notifies Geaendert after changes.
 */
#include "algebra/quiz.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "arith/bruch.h"
#include "arith/poly.h"
#include "arith/texte.h"
#include "engine/fkt.h"

const std::array<const char*, TQuiz::AnzahlKategorien> TQuiz::Kategorienamen{
    "Geraden", "Parabel / Potenz", "Hyperbeln", "Wurzeln", "Sin & Cos", "Exponential", "Logarithmus"};

// Level choices as text; Stufenzahl parses the chosen one.
const std::array<const char*, 6> TQuiz::Stufen{"1", "2", "4", "5", "8", "10"};

namespace {

constexpr uint32_t Rot = 0x0000FF;
constexpr uint32_t Blau = 0xFF0000;
// Answers are compared at the integers -Stellen ... Stellen.
constexpr int Stellen = 10;
// Largest absolute difference between task and answer at a sample point that still counts as
// equal.
constexpr Extended Toleranz = 0.001L;

const char* const TipAnfang = "Stelle erst bei \"Test-Einstellungen\" die gewünschten Aufgaben ein.";
const char* const TipAus = "Stelle erst die gewünschten Aufgaben ein.";
const char* const TipNeu = "Betrachte den Graphen und versuche den Funktionsterm richtig einzutragen";
const char* const TipTippt =
    "Wenn du glaubst fertig zu sein, drücke auf \"fertig\" Beachte aber, dass du bei jedem Fehlversuch "
    "weniger Bonus hast!";
const char* const TipFalsch = "Bitte versuche es noch einmal. Dein Term stimmt noch nicht ganz.";
const char* const TipLoesung =
    "Überlege genau, wie der Graph aus diesem Term entsteht. In der nächsten Runde hast du keinen Bonus!";
const char* const TipGeschafft = "Du hast es geschafft.Du bekommst ";

// The quiz draws from the program's one generator, so a seed given at start fixes every task.
int Zufallszahl(int n) {
    // n must be at least 1; the result lies in 0 … n-1.
    return std::uniform_int_distribution<int>(0, n - 1)(Zufallsgenerator());
}

// "Half the time": a real number in [0, 1) below 0.5.
bool Halb() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(Zufallsgenerator()) < 0.5;
}

// Turns a fraction into coefficient text for splicing into term strings.
std::string Koeffizient(const TBruch& b) {
    TKlammer klasse;
    return KoeffizientZuText(b, false, true, klasse);
}

}  // namespace

TQuiz::TQuiz(TFkt& fkt) : fkt_(fkt) {
    // Starts with the class 9 preset: categories 0 to 2, with stretching on.
    Tip = TipAnfang;
    KlasseWaehlen(9);
}

// ---------------------------------------------------------------- settings

void TQuiz::KlasseWaehlen(int klasse) {
    // Other classes are ignored. Class 8 gives only lines, at the lowest degree and without
    // stretching; class 9 gives categories 0 to 2 with stretching; class 10 gives every category
    // and highest degree 4.
    if (klasse < 8 || klasse > 10) return;
    Klasse = klasse;
    HoechsterGrad = MinGrad;
    Strecken = klasse >= 9;
    if (klasse == 10) HoechsterGrad = 4;
    Haken[0] = true;
    Haken[1] = Haken[2] = klasse >= 9;
    for (int k = 3; k < AnzahlKategorien; ++k) Haken[static_cast<std::size_t>(k)] = klasse == 10;
    // The list is rebuilt at every task anyway; doing it here keeps the document's copy current.
    Kategorienliste();
    Melden();
}

void TQuiz::HakenSetzen(int kategorie, bool an) {
    if (kategorie < 0 || kategorie >= AnzahlKategorien) return;
    Haken[static_cast<std::size_t>(kategorie)] = an;
    Kategorienliste();
    Melden();
}

void TQuiz::Kategorienliste() {
    // Compacts the ticked categories into quiz: ticks on 0 and 2 give quiz {0, 2, 0, …} and
    // quizcount 2.
    quizcount = 0;
    quiz.fill(0);
    for (int k = 0; k < AnzahlKategorien; ++k)
        if (Haken[static_cast<std::size_t>(k)])
            quiz[static_cast<std::size_t>(quizcount++)] = static_cast<uint8_t>(k);
    // With nothing ticked, category 0 is ticked and used, so NeueAufgabe always has a category to
    // draw from.
    if (quizcount == 0) {
        Haken[0] = true;
        quiz[0] = 0;
        quizcount = 1;
    }
    if (Anbindung.Kategorien) Anbindung.Kategorien(quiz, quizcount);
}

void TQuiz::KategorienUebernehmen(const std::array<uint8_t, AnzahlKategorien>& liste, int32_t anzahl) {
    Haken.fill(false);
    // anzahl is clamped to 0 … AnzahlKategorien, and entries that name no category are skipped.
    const int n = std::clamp(anzahl, 0, AnzahlKategorien);
    for (int i = 0; i < n; ++i) {
        const uint8_t k = liste[static_cast<std::size_t>(i)];
        if (k < AnzahlKategorien) Haken[k] = true;
    }
    Kategorienliste();
    Melden();
}

void TQuiz::GradSetzen(int grad) {
    HoechsterGrad = std::clamp(grad, MinGrad, MaxGrad);
    Melden();
}

int TQuiz::Stufenzahl() const {
    int32_t stufe = 0;
    // Any text that is not an integer in 1 … 100 counts as level 1.
    if (!TextZuInt(NormiereZahltext(Stufe), stufe) || stufe < 1 || stufe > 100) return 1;
    return stufe;
}

int TQuiz::Grad() const {
    return std::clamp(HoechsterGrad, MinGrad, MaxGrad);
}

// ---------------------------------------------------------------- task generator

std::string TQuiz::NeueAufgabe() {
    // Rebuilds the list when quizcount is out of range, since quizcount bounds the draw from quiz
    // below.
    if (quizcount < 1 || quizcount > AnzahlKategorien) Kategorienliste();
    const int stufe = Stufenzahl();
    // The degree n is uniform in MinGrad … Grad().
    const int n = MinGrad + Zufallszahl(Grad() - MinGrad + 1);
    const TBruch c = Zufallsbruch(-4, 4, stufe, true);
    // innen is x + c, the shifted argument of powers, hyperbolas and roots; the level is passed
    // only to the draws of c and d.
    const Tdterm innen = DtermPlus(DtermMonom("x", BruchEins, 1, KLvar), DtermMonom("x", c, 0, KLvar));
    // Without stretching the factor s is 1.
    TBruch s = Strecken ? Zufallsbruch(-4, 4, 1, false) : BruchEins;
    const int kategorie = quiz[static_cast<std::size_t>(Zufallszahl(quizcount))];
    const std::string nText = std::to_string(n);

    Tdterm p;
    switch (kategorie) {
        case 0: {  // lines m*x + d
            const int j = 1 + Zufallszahl(6);
            const int i = Zufallszahl(10) - 5;
            p = DtermMonom("x", Bruch(i, j), 1, KLvar);
            break;
        }
        case 1:  // powers s*(x + c)^n
            // Half the time the factor is inverted, so s and 1/s are equally likely.
            if (Halb()) s = Kehrwert(s);
            p = DtermMonom(DtermZuText(innen, klimmer) + "^" + nText, s, 1, klfkt);
            break;
        case 2: {  // hyperbolas s/(x + c)^(n - 1)
            std::string stelle = Koeffizient(s) + "/(" + DtermZuText(innen, klnie);
            // n = 2 gives s/(x+c) with no exponent; n = 3 gives s/(x+c)^2.
            stelle += n == 2 ? ")" : ")^" + std::to_string(n - 1);
            p = DtermMonom(stelle, BruchEins, 1, KLdurch);
            break;
        }
        case 3:  // roots s*(x + c)^(1/n)
            if (Halb()) s = Kehrwert(s);
            p = DtermMonom(DtermZuText(innen, klimmer) + "^(1/" + nText + ")", s, 1, klfkt);
            break;
        case 4: {  // s*sin(k*x) or s*cos(k*x), k or 1/k
            // Trigonometric tasks call Pimodus before the term is built.
            if (Anbindung.Pimodus) Anbindung.Pimodus();
            const bool ganz = Halb();
            const TBruch k = Zufallsbruch(1, 3, 1, false);
            const Tdterm kx = DtermMonom("x", ganz ? k : Kehrwert(k), 1, KLvar);
            const std::string name = Halb() ? "sin" : "cos";
            p = DtermMonom(name + DtermZuText(kx, klimmer), s, 1, klfkt);
            break;
        }
        case 5: {  // t*b^x
            // The factor t is drawn only when Strecken is on; otherwise it is 1.
            const TBruch t = Strecken ? Zufallsbruch(0, 4, 2, false) : BruchEins;
            TBruch b = Zufallsbruch(2, 5, 1, false);
            if (Halb()) b = Kehrwert(b);
            p = DtermMonom("(" + Koeffizient(b) + ")^x", t, 1, KLhoch);
            break;
        }
        default: {  // logarithm of x/t to the base b
            TBruch b = Zufallsbruch(2, 4, 1, false);
            const TBruch t = Strecken ? Zufallsbruch(0, 4, 2, false) : BruchEins;
            if (Halb()) b = Kehrwert(b);
            // Written as log(x*(1/t))/log(b), which is the logarithm of x/t to base b by change of
            // base.
            p = DtermMonom("log(x*" + BruchZuText(Kehrwert(t)) + ")/log(" + Koeffizient(b) + ")", BruchEins,
                           1, KLhoch);
            break;
        }
    }
    // Categories 0 to 4 get an added constant d; exponential and logarithm tasks do not.
    if (kategorie <= 4) {
        const TBruch d = Zufallsbruch(-4, 4, stufe, true);
        p = DtermPlus(p, DtermMonom("x", d, 0, KLvar));
    }
    std::string text = DtermZuText(p, klnie);
    // A line with slope 0 and offset 0 prints as nothing; the graph is the x axis.
    if (text.empty()) text = "0";
    return text;
}

// ---------------------------------------------------------------- check

bool TQuiz::Vergleiche(const std::string& aufgabe, const std::string& antwort) {
    // Points where the task is undefined are skipped, and an answer that is undefined where the
    // task is defined fails. If the task is undefined at all 21 points, any answer passes.
    for (int x = -Stellen; x <= Stellen; ++x) {
        Extended soll = 0;
        if (!fkt_.Rechne(aufgabe, soll, static_cast<Extended>(x))) continue;
        Extended ist = 0;
        if (!fkt_.Rechne(antwort, ist, static_cast<Extended>(x))) return false;
        // Written as a negated <= so that a NaN difference fails as well.
        if (!(std::fabs(soll - ist) <= Toleranz)) return false;
    }
    return true;
}

void TQuiz::Pruefe() {
    const bool richtig = Vergleiche(Geheim, Eingabe);
    // The answer goes to term row 2, beside the task in row 1.
    if (Anbindung.Termzeile) Anbindung.Termzeile(Eingabe, 2);
    // 6 is solved, 4 is wrong.
    Zustand = richtig ? 6 : 4;
    Knoepfe();
}

// ---------------------------------------------------------------- states

void TQuiz::AufgabeZeigen(const std::string& term) {
    // Geheim holds the task that answers are checked against.
    Geheim = term;
    if (Anbindung.Termzeile) Anbindung.Termzeile(Geheim, 1);
    if (Anbindung.Zeichnen) Anbindung.Zeichnen(true);
}

void TQuiz::Knoepfe() {
    // Computed before the switch, so state 3 shows "(3)" even though it ends as 4.
    Zustandstext = "(" + std::to_string(Zustand) + ")";
    switch (Zustand) {
        case 0:
            Tip = TipAus;
            StartText = "Start";
            LoesungAktiv = false;
            FertigAktiv = false;
            Punkte = 0;
            Bonus = StartBonus;
            ModeTest = false;
            if (Anbindung.Testmodus) Anbindung.Testmodus(false);
            if (Anbindung.NeuesDokument) Anbindung.NeuesDokument();
            if (Anbindung.Standardbereich) Anbindung.Standardbereich();
            if (Anbindung.Zeichnen) Anbindung.Zeichnen(true);
            break;
        case 2:
            // The generator was seeded once at start; seeding again per task would repeat tasks
            // drawn within the same clock tick.
            if (Anbindung.NeuesDokument) Anbindung.NeuesDokument();
            if (Anbindung.Standardansicht) Anbindung.Standardansicht();
            if (Anbindung.Stift) {
                Anbindung.Stift(1, Rot, 2);
                Anbindung.Stift(2, Blau, 2);
            }
            if (Anbindung.Termzeile) Anbindung.Termzeile("", 2);
            GeheimSichtbar = false;
            FertigText = "fertig";
            StartText = "Stop";
            ModeTest = true;
            if (Anbindung.Testmodus) Anbindung.Testmodus(true);
            Tip = TipNeu;
            // Nothing can be checked or solved before the pupil typed something.
            FertigAktiv = false;
            LoesungAktiv = false;
            // The text is empty, so the state stays 2; the call still clears the input and the
            // error text.
            EingabeAendern("");
            Kategorienliste();
            // A task set by AufgabeFestlegen while no task was open is used once, then dropped.
            if (!feste_.empty()) {
                AufgabeZeigen(feste_);
                feste_.clear();
            } else {
                AufgabeZeigen(NeueAufgabe());
            }
            break;
        case 3:
            Tip = TipTippt;
            FertigAktiv = true;
            LoesungAktiv = true;
            // State 3 only enables the buttons. It moves on to 4 without 4's penalty, which
            // applies only when Pruefe finds the answer wrong.
            Zustand = 4;
            break;
        case 4:
            Tip = TipFalsch;
            // Each wrong check costs 10 bonus points while the bonus is above 0.
            if (Bonus > 0) Bonus -= 10;
            break;
        case 5:
            Tip = TipLoesung;
            GeheimSichtbar = true;
            // Showing the solution forfeits the bonus; it stays 0 through the next task until a
            // solved task restores StartBonus.
            Bonus = 0;
            FertigText = "Weiter?";
            LoesungAktiv = false;
            break;
        case 6:
            // Shows and adds 10 plus the remaining bonus, then restores StartBonus.
            Tip = TipGeschafft + std::to_string(Bonus + 10) + " Punkte";
            Punkte += 10 + Bonus;
            Bonus = StartBonus;
            FertigText = "Weiter?";
            LoesungAktiv = false;
            break;
        default:
            break;
    }
    Melden();
}

void TQuiz::StartClick() {
    // Start toggles: any running state stops, and from 0 StartErlaubt may veto the start.
    if (Zustand != 0) {
        Zustand = 0;
    } else {
        if (Anbindung.StartErlaubt && !Anbindung.StartErlaubt()) return;
        Zustand = 2;
    }
    Knoepfe();
}

void TQuiz::FertigClick() {
    if (!FertigAktiv) return;
    // States below 5 check the input; after a solution or a success, the same button starts the
    // next task.
    if (Zustand < 5) {
        EingabeAendern(NormiereZahltext(Eingabe));
        Pruefe();
        if (Anbindung.Zeichnen) Anbindung.Zeichnen(true);
    } else {
        Zustand = 2;
        Knoepfe();
    }
}

void TQuiz::LoesungClick() {
    if (!LoesungAktiv) return;
    Zustand = 5;
    Knoepfe();
}

void TQuiz::EingabeAendern(const std::string& text) {
    Eingabe = text;
    // The first non-empty input of a fresh task enables the buttons through state 3.
    if (Zustand == 2 && !text.empty()) {
        Zustand = 3;
        Knoepfe();
    }
    Extended wert = 0;
    // Evaluated at x = 1 only to show whether the text parses; an unknown error code gives just
    // the Fehlerstring.
    if (fkt_.Rechne(NormiereZahltext(text), wert, 1.0L)) {
        Fehlertext.clear();
    } else {
        const auto nr = static_cast<std::size_t>(fkt_.Fehler);
        Fehlertext = (nr < Fehlertexte.size() ? Fehlertexte[nr] : "") + fkt_.Fehlerstring;
    }
    Melden();
}

bool TQuiz::AufgabeFestlegen(const std::string& term) {
    const std::string text = NormiereZahltext(term);
    bool definiert = false;
    // A term is accepted once it is defined at one of the integers -10 … 10, the same points
    // Vergleiche uses.
    for (int x = -Stellen; x <= Stellen && !definiert; ++x) {
        Extended wert = 0;
        definiert = fkt_.Rechne(text, wert, static_cast<Extended>(x));
    }
    if (!definiert) return false;
    // During states 2 and 4 of a test, the term replaces the open task; otherwise it waits in
    // feste_ for the next state 2.
    if (ModeTest && (Zustand == 2 || Zustand == 4)) {
        AufgabeZeigen(text);
        Melden();
    } else {
        feste_ = text;
    }
    return true;
}

void TQuiz::Melden() {
    if (Geaendert) Geaendert();
}
