/*
 * Tests the function quiz in four groups: the task generator, its settings, the answer check, and
 * the button-driven states. The generator draws tasks from the checked categories, the level and
 * the highest degree. Tasks are checked mostly by evaluating them with TFkt::Rechne at sample
 * points, with regular expressions for their printed shape, and the shared Zufallsgenerator is
 * seeded before each task so that results repeat. The state tests replace every Anbindung hook
 * with one that records its call, so both the quiz fields and the order of side effects can be
 * compared after each click.
 */
#include "algebra/quiz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "arith/bruch.h"
#include "engine/fkt.h"

namespace {

// A quiz with only the given category checked.
struct Quizfeld : ::testing::Test {
    // Declared before quiz, so it is already built when quiz takes it in its constructor.
    TFkt fkt;
    TQuiz quiz{fkt};

    // Unchecks every category, checks only k, then rebuilds the category list from Haken; tests
    // call this after changing the marks.
    void NurKategorie(int k) {
        quiz.Haken.fill(false);
        quiz.Haken[static_cast<std::size_t>(k)] = true;
        quiz.Kategorienliste();
    }
    // A task that has no value at x fails the test; the function then returns 0.
    Extended Wert(const std::string& term, Extended x) {
        Extended w = 0;
        EXPECT_TRUE(fkt.Rechne(term, w, x)) << term << " at " << static_cast<double>(x);
        return w;
    }
    // Same evaluation, but an undefined value is only reported, not counted as a failure.
    bool Definiert(const std::string& term, Extended x) {
        Extended w = 0;
        return fkt.Rechne(term, w, x);
    }
    // Tasks for seeds 1 ... n, each from a freshly seeded generator.
    std::vector<std::string> Aufgaben(int n) {
        std::vector<std::string> liste;
        for (int seed = 1; seed <= n; ++seed) {
            // Reseeding before each task makes task n depend only on seed n, whatever ran before.
            Zufallsgenerator().seed(static_cast<unsigned>(seed));
            liste.push_back(quiz.NeueAufgabe());
        }
        return liste;
    }
};

// True when wert is a multiple of 1/nenner to within 1e-9; for example 0.75 with nenner 4 gives 3,
// a whole number, while 0.3 gives 1.2.
bool IstVielfaches(Extended wert, int nenner) {
    const Extended v = wert * nenner;
    return std::fabs(v - std::round(v)) < 1e-9L;
}

// ---------------------------------------------------------------- generator

TEST_F(Quizfeld, LinesAtLevelOneHaveSlopeIOverJAndAnIntegerOffset) {
    // Category 0 produces lines, so the offset is f(0) and the slope is f(1)-f(0).
    NurKategorie(0);
    quiz.Stufe = "1";
    std::set<std::string> steigungen;
    for (const std::string& t : Aufgaben(300)) {
        const Extended d = Wert(t, 0);
        const Extended m = Wert(t, 1) - d;
        // Equal steps from 0 to 1 and from 1 to 2 confirm that the task is a straight line.
        EXPECT_NEAR(static_cast<double>(Wert(t, 2) - Wert(t, 1)), static_cast<double>(m), 1e-12) << t;
        EXPECT_TRUE(IstVielfaches(d, 1) && d >= -4 && d <= 4) << t;
        EXPECT_TRUE(m >= -5 && m <= 4) << t;
        bool bruch = false;
        // The slope must be i/j for some whole i and some j from 1 to 6.
        for (int j = 1; j <= 6; ++j) bruch = bruch || IstVielfaches(m, j);
        EXPECT_TRUE(bruch) << t;
        // Slopes are collected through their printed text, so that equal doubles compare alike in
        // the set.
        steigungen.insert(std::to_string(static_cast<double>(m)));
    }
    // A slope of 0 (a horizontal line) is among them.
    EXPECT_TRUE(steigungen.count(std::to_string(0.0)) == 1);
}

TEST_F(Quizfeld, LevelFourPutsShiftsAndOffsetsOnQuarters) {
    NurKategorie(0);
    quiz.Stufe = "4";
    bool viertel = false;
    for (const std::string& t : Aufgaben(200)) {
        const Extended d = Wert(t, 0);
        EXPECT_TRUE(IstVielfaches(d, 4) && d >= -4 && d <= 4) << t;
        // At least one of the 200 offsets is an odd quarter, such as 3/4, rather than a half.
        viertel = viertel || !IstVielfaches(d, 2);
    }
    EXPECT_TRUE(viertel);
}

TEST_F(Quizfeld, DegreeTwoGivesSquaresReciprocalsAndSquareRoots) {
    quiz.GradSetzen(2);
    quiz.Strecken = false;
    NurKategorie(1);
    for (const std::string& t : Aufgaben(100)) {
        // A parabola opening upwards with leading coefficient 1: second differences are 2.
        const Extended a = Wert(t, -1), b = Wert(t, 0), c = Wert(t, 1), d = Wert(t, 2);
        // Second differences f(1)-2f(0)+f(-1) equal 2a, so a value of 2 means a leading
        // coefficient of 1; for x^2 this is 1-0+1. A zero third difference rules out any higher
        // degree.
        EXPECT_NEAR(static_cast<double>(c - 2 * b + a), 2.0, 1e-9) << t;
        EXPECT_NEAR(static_cast<double>(d - 3 * c + 3 * b - a), 0.0, 1e-9) << t;
    }
    NurKategorie(2);
    // Without stretching, reciprocals are 1/(x±n)±m with whole shifts.
    const std::regex hyperbel(R"(1/\(x([+-]\d+)?\)([+-]\d+)?)");
    for (const std::string& t : Aufgaben(100)) EXPECT_TRUE(std::regex_match(t, hyperbel)) << t;
    NurKategorie(3);
    for (const std::string& t : Aufgaben(100)) {
        // At degree 2, roots are square roots only.
        EXPECT_NE(t.find("^(1/2)"), std::string::npos) << t;
        EXPECT_EQ(t.find("^(1/3)"), std::string::npos) << t;
    }
}

TEST_F(Quizfeld, HighestDegreeBoundsTheExponentAndEveryDegreeOccurs) {
    quiz.GradSetzen(8);
    NurKategorie(1);
    std::set<int> grade;
    const std::regex potenz(R"(\)\^(\d+))");
    // Each task's exponent is read from the ")^n" that follows the bracket.
    for (const std::string& t : Aufgaben(400)) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(t, m, potenz)) << t;
        grade.insert(std::stoi(m[1]));
    }
    // Over 400 seeds every degree from 2 to the maximum of 8 occurs, and none outside that range.
    EXPECT_EQ(grade, (std::set<int>{2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(Quizfeld, EachFamilyHasItsShapeAndAValueAtSomeSamplePoint) {
    quiz.GradSetzen(4);
    quiz.Stufe = "2";
    struct Fall {
        int kategorie;
        const char* muster;
    };
    // s is an integer or its reciprocal, shifts and offsets lie on halves.
    const std::string z = R"((-?\d+(/\d+)?))";
    // One pattern per category: powers, reciprocals, roots, sine or cosine, exponentials and
    // logarithms, with factors, shifts and offsets as level 2 allows.
    for (const Fall& f : std::vector<Fall>{
             {1, R"((-?\d+(/\d+\*)?|-)?\((x|x[+-]\d+(/2)?)\)\^[234]([+-]\d+(/2)?)?)"},
             {2, R"(-?\d/\(x([+-]\d+(/2)?)?\)(\^[23])?([+-]\d+(/2)?)?)"},
             {3, R"((-?\d+(/\d+\*)?|-)?\((x|x[+-]\d+(/2)?)\)\^\(1/[234]\)([+-]\d+(/2)?)?)"},
             {4, R"((-?\d|-)?(sin|cos)(\(x\)|\(1/[23]\*x\)|\([23]x\))([+-]\d+(/2)?)?)"},
             {5, R"((\d+(/2\*)?)?\((\d|1/\d)\)\^x)"},
             {6, R"(log\(x\*(\d+(/\d+)?)\)/log\((\d|1/\d)\))"},
         }) {
        NurKategorie(f.kategorie);
        const std::regex muster(f.muster);
        for (const std::string& t : Aufgaben(150)) {
            EXPECT_TRUE(std::regex_match(t, muster)) << f.kategorie << ": " << t;
            bool definiert = false;
            // The task must be defined at one or more whole x in -10..10; the loop stops at the
            // first such x.
            for (int x = -10; x <= 10 && !definiert; ++x) definiert = Definiert(t, x);
            EXPECT_TRUE(definiert) << t;
        }
    }
}

// Without stretching, no factor stands in front of the bracket or the function, and the
// logarithm's argument is x*1.
TEST_F(Quizfeld, WithoutStretchingTheFactorsAreOne) {
    quiz.Strecken = false;
    quiz.GradSetzen(3);
    struct Fall {
        int kategorie;
        const char* muster;
    };
    for (const Fall& f : std::vector<Fall>{{1, R"(\(x.*)"},
                                           {2, R"(1/\(.*)"},
                                           {3, R"(\(x.*)"},
                                           {4, R"((sin|cos).*)"},
                                           {5, R"(\(.*\)\^x)"},
                                           {6, R"(log\(x\*1\)/.*)"}}) {
        NurKategorie(f.kategorie);
        for (const std::string& t : Aufgaben(60))
            EXPECT_TRUE(std::regex_match(t, std::regex(f.muster))) << f.kategorie << ": " << t;
    }
}

TEST_F(Quizfeld, GeneratedTextsEvaluateAsTheirFamilyMeans) {
    // The printed forms the generator produces, read back by the evaluator.
    struct Fall {
        const char* term;
        Extended x, wert;
    };
    // Worked example: -3(x)^(1/2)+4 at x=4 is -3*2+4=-2. For log(x*1/2)/log(1/2) at x=8 the result
    // is log(4)/log(1/2), which is -2.
    for (const Fall& f : std::vector<Fall>{{"-3(x)^(1/2)+4", 4, -2},
                                           {"4(x-1)^(1/2)-2", 5, 6},
                                           {"-1/3*(x-4)^3", 1, 9},
                                           {"-2/(x+3)^3+2", -2, 0},
                                           {"-3cos(1/2*x)-1", 0, -4},
                                           {"5/2*(1/2)^x", 1, 1.25L},
                                           {"log(x*1/2)/log(1/2)", 8, -2}}) {
        EXPECT_NEAR(static_cast<double>(Wert(f.term, f.x)), static_cast<double>(f.wert), 1e-9) << f.term;
    }
}

TEST_F(Quizfeld, SineTasksSwitchToMultiplesOfPi) {
    int pi = 0;
    // Counts calls to the Pimodus hook: each of the ten sine tasks calls it once, and the line
    // tasks never do.
    quiz.Anbindung.Pimodus = [&pi] { ++pi; };
    NurKategorie(0);
    Aufgaben(10);
    EXPECT_EQ(pi, 0);
    NurKategorie(4);
    Aufgaben(10);
    EXPECT_EQ(pi, 10);
}

TEST_F(Quizfeld, TheSameSeedGivesTheSameTasks) {
    // The settings are fixed first, so that only the seed differs between the compared runs.
    quiz.KlasseWaehlen(10);
    quiz.GradSetzen(6);
    quiz.Stufe = "8";
    auto folge = [this](unsigned seed) {
        Zufallsgenerator().seed(seed);
        std::vector<std::string> v;
        for (int i = 0; i < 30; ++i) v.push_back(quiz.NeueAufgabe());
        return v;
    };
    // Thirty tasks in a row repeat under the same seed and differ under another.
    EXPECT_EQ(folge(7), folge(7));
    EXPECT_NE(folge(7), folge(8));
}

// ---------------------------------------------------------------- settings

TEST_F(Quizfeld, LevelsOutsideOneToHundredCountAsOne) {
    struct Fall {
        const char* text;
        int stufe;
    };
    // Only a trimmed whole number from 1 to 100 is taken as it is; any other text, including "2.5"
    // and the empty string, gives level 1.
    for (const Fall& f : std::vector<Fall>{{"1", 1},
                                           {"4", 4},
                                           {" 8 ", 8},
                                           {"100", 100},
                                           {"0", 1},
                                           {"-3", 1},
                                           {"abc", 1},
                                           {"100000", 1},
                                           {"99999999999", 1},
                                           {"2.5", 1},
                                           {"", 1}}) {
        quiz.Stufe = f.text;
        EXPECT_EQ(quiz.Stufenzahl(), f.stufe) << f.text;
    }
    // A bad level still gives integer shifts, never a zero denominator.
    quiz.Stufe = "0";
    NurKategorie(0);
    for (const std::string& t : Aufgaben(50)) EXPECT_TRUE(IstVielfaches(Wert(t, 0), 1)) << t;
}

TEST_F(Quizfeld, DegreeIsKeptBetweenTwoAndEight) {
    // GradSetzen clamps to 2..8.
    quiz.GradSetzen(50);
    EXPECT_EQ(quiz.HoechsterGrad, 8);
    quiz.GradSetzen(-1);
    EXPECT_EQ(quiz.HoechsterGrad, 2);
    // Grad() clamps too, so a field written directly still yields at most 8.
    quiz.HoechsterGrad = 1000;  // set behind the setter's back
    EXPECT_EQ(quiz.Grad(), 8);
}

TEST_F(Quizfeld, ClassPresetsSetDegreeStretchingAndCheckMarks) {
    struct Fall {
        int klasse, grad;
        bool strecken;
        std::array<bool, 7> haken;
    };
    // Each class preset sets the highest degree, whether stretching is on, and all seven check
    // marks.
    for (const Fall& f : std::vector<Fall>{{8, 2, false, {true, false, false, false, false, false, false}},
                                           {9, 2, true, {true, true, true, false, false, false, false}},
                                           {10, 4, true, {true, true, true, true, true, true, true}}}) {
        quiz.KlasseWaehlen(f.klasse);
        EXPECT_EQ(quiz.HoechsterGrad, f.grad) << f.klasse;
        EXPECT_EQ(quiz.Strecken, f.strecken) << f.klasse;
        EXPECT_EQ(quiz.Haken, f.haken) << f.klasse;
    }
    // At start the class 9 preset is applied.
    TQuiz frisch(fkt);
    EXPECT_EQ(frisch.Klasse, 9);
    EXPECT_EQ(frisch.quizcount, 3);
}

TEST_F(Quizfeld, CategoryListFollowsCheckMarksAndFallsBackToLines) {
    std::array<uint8_t, 7> dok{};
    int32_t dokAnzahl = -1;
    // The hook receives the checked category numbers in ascending order, followed by their count.
    quiz.Anbindung.Kategorien = [&](const std::array<uint8_t, 7>& q, int32_t n) {
        dok = q;
        dokAnzahl = n;
    };
    quiz.Haken = {false, true, false, true, false, false, true};
    quiz.Kategorienliste();
    EXPECT_EQ(dokAnzahl, 3);
    EXPECT_EQ(dok[0], 1);
    EXPECT_EQ(dok[1], 3);
    EXPECT_EQ(dok[2], 6);

    // Unchecking the last mark turns category 0 back on, so the list never ends up empty.
    for (int k = 0; k < 7; ++k) quiz.HakenSetzen(k, false);
    EXPECT_TRUE(quiz.Haken[0]);
    EXPECT_EQ(dokAnzahl, 1);
    EXPECT_EQ(dok[0], 0);
    // Only lines come out.
    for (const std::string& t : Aufgaben(30))
        EXPECT_NEAR(static_cast<double>(Wert(t, 2) - 2 * Wert(t, 1) + Wert(t, 0)), 0, 1e-12) << t;

    // A document's list (with a stray entry) sets the check marks.
    quiz.KategorienUebernehmen({5, 2, 9, 0, 0, 0, 0}, 3);
    EXPECT_EQ(quiz.Haken, (std::array<bool, 7>{false, false, true, false, false, true, false}));
    EXPECT_EQ(quiz.quizcount, 2);
    // A negative count gives quizcount 1.
    quiz.KategorienUebernehmen({}, -4);
    EXPECT_EQ(quiz.quizcount, 1);
}

// ---------------------------------------------------------------- check

TEST_F(Quizfeld, AnswersAreComparedAtTheIntegersWithinOneThousandth) {
    struct Fall {
        const char* aufgabe;
        const char* antwort;
        bool richtig;
    };
    // Task and answer are compared at whole x, and a difference of at most 0.001 passes. Worked
    // example: at x=10, 1/3*x is 3.333... and 0.333*x is 3.33, which is 0.0033 apart and fails.
    // Points where the task is undefined are skipped; if the answer is undefined where the task
    // has a value, the check fails. A task with no value anywhere accepts any term.
    for (const Fall& f : std::vector<Fall>{
             {"x^2", "x*x", true},
             {"x^2", "x^2+0.0009", true},  // just inside
             {"x^2", "x^2-0.00099", true},
             {"x^2", "x^2+0.0011", false},  // just outside
             {"1/3*x", "0.3333*x", true},   // a rounded coefficient
             {"1/3*x", "0.333*x", false},   // off by 0.0033 at x = 10
             {"x", "x+sin(pi*x)", true},    // differs only between the integers
             {"x", "1/x*x^2", false},       // the answer has no value at 0
             {"x", "x+(x=7)", false},       // wrong at one point only
             {"sqrt(x)", "x^(1/2)", true},  // the task has no value left of 0
             {"1/(x-2)", "1/(x-2)", true},  // nor at its pole
             {"x^2", "x+", false},          // not a term
             {"x^2", "", false},
             {"ln(-1-x^2)", "17", true},  // a task without any value
         }) {
        EXPECT_EQ(quiz.Vergleiche(f.aufgabe, f.antwort), f.richtig) << f.aufgabe << " / " << f.antwort;
    }
}

// ---------------------------------------------------------------- states

struct Quizlauf : Quizfeld {
    // Records each hook call in order as a short text.
    std::vector<std::string> protokoll;
    // The answer that the StartErlaubt hook returns.
    bool erlaubt = true;

    void SetUp() override {
        TQuizAnbindung& a = quiz.Anbindung;
        a.StartErlaubt = [this] {
            protokoll.push_back("frage");
            return erlaubt;
        };
        a.NeuesDokument = [this] { protokoll.push_back("neu"); };
        a.Standardansicht = [this] { protokoll.push_back("ansicht"); };
        a.Standardbereich = [this] { protokoll.push_back("bereich"); };
        a.Stift = [this](int z, uint32_t f, int b) {
            protokoll.push_back("stift " + std::to_string(z) + " " + std::to_string(f) + " " +
                                std::to_string(b));
        };
        a.Termzeile = [this](const std::string& t, int z) {
            protokoll.push_back("zeile " + std::to_string(z) + " " + t);
        };
        a.Testmodus = [this](bool an) { protokoll.push_back(an ? "test an" : "test aus"); };
        a.Zeichnen = [this](bool) { protokoll.push_back("zeichnen"); };
    }
    // Starts a quiz on the task x^2 and types a first answer.
    void Starte(const std::string& antwort) {
        // Fixes the task x^2 before starting, so that the x*x typed by Richtig is correct and the
        // x typed by Falsch is wrong.
        ASSERT_TRUE(quiz.AufgabeFestlegen("x^2"));
        quiz.StartClick();
        quiz.EingabeAendern(antwort);
    }
    void Falsch(int mal) {
        for (int i = 0; i < mal; ++i) {
            quiz.EingabeAendern("x");
            quiz.FertigClick();
        }
    }
    void Richtig() {
        quiz.EingabeAendern("x*x");
        quiz.FertigClick();
    }
};

TEST_F(Quizlauf, AtProgramStartTheQuizIsOffWithClassNine) {
    EXPECT_EQ(quiz.Zustandstext, "(0)");
    EXPECT_EQ(quiz.Tip, "Stelle erst bei \"Test-Einstellungen\" die gewünschten Aufgaben ein.");
    EXPECT_EQ(quiz.StartText, "Start");
    EXPECT_FALSE(quiz.FertigAktiv);
    EXPECT_FALSE(quiz.LoesungAktiv);
    EXPECT_EQ(quiz.Bonus, 40);
    EXPECT_EQ(quiz.Punkte, 0);
    EXPECT_EQ(quiz.Eingabe, "x");
    // Buttons that are disabled do nothing.
    quiz.FertigClick();
    quiz.LoesungClick();
    EXPECT_EQ(quiz.Zustand, 0);
    EXPECT_TRUE(protokoll.empty());
}

TEST_F(Quizlauf, StartMakesANewDocumentAndShowsTheHiddenTaskInRowOne) {
    // The seed makes the drawn hidden task repeatable.
    Zufallsgenerator().seed(3);
    quiz.StartClick();
    EXPECT_EQ(quiz.Zustand, 2);
    EXPECT_EQ(quiz.Zustandstext, "(2)");
    EXPECT_EQ(quiz.Tip, "Betrachte den Graphen und versuche den Funktionsterm richtig einzutragen");
    EXPECT_EQ(quiz.StartText, "Stop");
    EXPECT_EQ(quiz.FertigText, "fertig");
    EXPECT_TRUE(quiz.ModeTest);
    EXPECT_FALSE(quiz.GeheimSichtbar);
    EXPECT_EQ(quiz.Eingabe, "");
    // Nothing to check or solve before the pupil typed.
    EXPECT_FALSE(quiz.FertigAktiv);
    EXPECT_FALSE(quiz.LoesungAktiv);
    ASSERT_FALSE(quiz.Geheim.empty());
    // Expected hook order: ask, new document, view, two pens, empty row 2, test mode on, the
    // hidden task into row 1, then draw.
    const std::vector<std::string> erwartet{"frage",
                                            "neu",
                                            "ansicht",
                                            "stift 1 255 2",
                                            "stift 2 16711680 2",
                                            "zeile 2 ",
                                            "test an",
                                            "zeile 1 " + quiz.Geheim,
                                            "zeichnen"};
    EXPECT_EQ(protokoll, erwartet);
}

TEST_F(Quizlauf, StartCanBeRefusedWhenRowsWouldBeDiscarded) {
    // When the StartErlaubt hook refuses, only the question is asked and the state stays 0.
    erlaubt = false;
    quiz.StartClick();
    EXPECT_EQ(quiz.Zustand, 0);
    EXPECT_EQ(protokoll, std::vector<std::string>{"frage"});
}

TEST_F(Quizlauf, TypingEnablesTheButtonsAndShowsTheEnginesMessage) {
    // An input that does not parse still enables both buttons and fills Fehlertext; the state is
    // 4, while the text shows "(3)".
    Starte("x+");
    EXPECT_EQ(quiz.Zustandstext, "(3)");
    EXPECT_EQ(quiz.Zustand, 4);
    EXPECT_EQ(
        quiz.Tip,
        "Wenn du glaubst fertig zu sein, drücke auf \"fertig\" Beachte aber, dass du bei jedem Fehlversuch "
        "weniger Bonus hast!");
    EXPECT_TRUE(quiz.FertigAktiv);
    EXPECT_TRUE(quiz.LoesungAktiv);
    EXPECT_FALSE(quiz.Fehlertext.empty());
    // A valid input clears Fehlertext, and typing alone never costs bonus.
    quiz.EingabeAendern("2,5x");  // a decimal comma is fine
    EXPECT_EQ(quiz.Fehlertext, "");
    EXPECT_EQ(quiz.Zustandstext, "(3)");
    EXPECT_EQ(quiz.Bonus, 40);
}

TEST_F(Quizlauf, WrongAnswersCostTenBonusDownToZero) {
    Starte("x");
    // Each wrong answer subtracts 10 from the starting 40, and the bonus stays at 0 once it gets
    // there.
    for (int bonus : {30, 20, 10, 0, 0}) {
        Falsch(1);
        EXPECT_EQ(quiz.Bonus, bonus);
        EXPECT_EQ(quiz.Zustandstext, "(4)");
        EXPECT_EQ(quiz.Tip, "Bitte versuche es noch einmal. Dein Term stimmt noch nicht ganz.");
    }
    // The answer is drawn beside the task.
    EXPECT_EQ(protokoll.back(), "zeichnen");
    // The wrong answer is put into row 2, so it is drawn beside the task.
    EXPECT_NE(std::find(protokoll.begin(), protokoll.end(), "zeile 2 x"), protokoll.end());
    EXPECT_EQ(quiz.Punkte, 0);
}

TEST_F(Quizlauf, SolvingWithBonusTwentyGivesThirtyPoints) {
    Starte("x");
    Falsch(2);
    ASSERT_EQ(quiz.Bonus, 20);
    // The blanks are removed before the check, and Eingabe keeps the cleaned text.
    quiz.EingabeAendern(" x * x ");
    quiz.FertigClick();
    EXPECT_EQ(quiz.Eingabe, "x*x");  // normalised before the check
    EXPECT_EQ(quiz.Zustandstext, "(6)");
    EXPECT_EQ(quiz.Tip, "Du hast es geschafft.Du bekommst 30 Punkte");
    // Points are the bonus plus 10: 20+10=30 here. The bonus then returns to 40.
    EXPECT_EQ(quiz.Punkte, 30);
    EXPECT_EQ(quiz.Bonus, 40);
    EXPECT_EQ(quiz.FertigText, "Weiter?");
    EXPECT_FALSE(quiz.LoesungAktiv);

    // "Weiter?" starts the next task with the full bonus; solving at once gives 50.
    ASSERT_TRUE(quiz.AufgabeFestlegen("x^2"));
    quiz.FertigClick();
    EXPECT_EQ(quiz.Zustand, 2);
    EXPECT_EQ(quiz.Geheim, "x^2");
    quiz.EingabeAendern("x");
    Richtig();
    // Solving at once with the full bonus adds 40+10=50 to the 30 points already held.
    EXPECT_EQ(quiz.Punkte, 80);
}

TEST_F(Quizlauf, TheSolutionCostsTheNextBonus) {
    Starte("x");
    Falsch(1);
    quiz.LoesungClick();
    EXPECT_EQ(quiz.Zustandstext, "(5)");
    EXPECT_EQ(quiz.Tip,
              "Überlege genau, wie der Graph aus diesem Term entsteht. In der nächsten Runde hast du keinen "
              "Bonus!");
    EXPECT_TRUE(quiz.GeheimSichtbar);
    // Showing the solution sets the bonus to 0, and the next round keeps that 0.
    EXPECT_EQ(quiz.Bonus, 0);
    EXPECT_EQ(quiz.FertigText, "Weiter?");
    EXPECT_FALSE(quiz.LoesungAktiv);

    ASSERT_TRUE(quiz.AufgabeFestlegen("x^2"));
    quiz.FertigClick();
    EXPECT_EQ(quiz.Zustand, 2);
    EXPECT_FALSE(quiz.GeheimSichtbar);
    EXPECT_EQ(quiz.Bonus, 0);
    quiz.EingabeAendern("x");
    Richtig();
    EXPECT_EQ(quiz.Tip, "Du hast es geschafft.Du bekommst 10 Punkte");
    // A solve with bonus 0 still earns 10 points, after which the bonus is back to 40.
    EXPECT_EQ(quiz.Punkte, 10);
    EXPECT_EQ(quiz.Bonus, 40);
}

TEST_F(Quizlauf, StopEndsTheQuizAndResetsTheScore) {
    Starte("x");
    Richtig();
    ASSERT_EQ(quiz.Punkte, 50);
    protokoll.clear();
    // While the quiz runs, the start button acts as Stop: it resets points and bonus, leaves test
    // mode and restores the default range.
    quiz.StartClick();
    EXPECT_EQ(quiz.Zustandstext, "(0)");
    EXPECT_EQ(quiz.Tip, "Stelle erst die gewünschten Aufgaben ein.");
    EXPECT_EQ(quiz.StartText, "Start");
    EXPECT_EQ(quiz.Punkte, 0);
    EXPECT_EQ(quiz.Bonus, 40);
    EXPECT_FALSE(quiz.ModeTest);
    EXPECT_FALSE(quiz.FertigAktiv);
    EXPECT_FALSE(quiz.LoesungAktiv);
    EXPECT_EQ(protokoll, (std::vector<std::string>{"test aus", "neu", "bereich", "zeichnen"}));
}

TEST_F(Quizlauf, AFixedTaskReplacesTheRunningOneAndMustHaveAValue) {
    Zufallsgenerator().seed(5);
    quiz.StartClick();
    // A term that has no value anywhere, or that does not parse, is refused.
    EXPECT_FALSE(quiz.AufgabeFestlegen("ln(-1-x^2)"));
    EXPECT_FALSE(quiz.AufgabeFestlegen("x+"));
    EXPECT_TRUE(quiz.AufgabeFestlegen("0,5x"));
    // The accepted task is stored with its decimal comma turned into a point, and the graph is
    // redrawn.
    EXPECT_EQ(quiz.Geheim, "0.5x");
    EXPECT_EQ(protokoll.back(), "zeichnen");
    EXPECT_FALSE(quiz.AufgabeFestgelegt());
    quiz.EingabeAendern("x/2");
    quiz.FertigClick();
    // x/2 matches 0.5x, so the round ends solved in state 6.
    EXPECT_EQ(quiz.Zustand, 6);
}

}  // namespace
