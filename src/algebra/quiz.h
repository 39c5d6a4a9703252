#pragma once
// The function quiz without its window: the settings of the quiz tab, the task generator for the
// seven families, the check of an answer at the integers -10 ... 10, the states with their tips,
// bonus and points. The tab only shows these fields and forwards its buttons here; the command
// line mode drives the same object. What the quiz does to the document and the graph (a new
// document, the task in term row 1, hiding the term list) goes through TQuizAnbindung; an unset
// entry is simply skipped, so the model runs headless.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class TFkt;

// The quiz's hold on the document, the term list and the graph.
struct TQuizAnbindung {
    // Start from state 0: may filled rows be discarded? false keeps the quiz off.
    std::function<bool()> StartErlaubt;
    // The main window's "Neu".
    std::function<void()> NeuesDokument;
    // The graph's default view.
    std::function<void()> Standardansicht;
    // Default axis ranges ("Standardeinstellung") after a quiz.
    std::function<void()> Standardbereich;
    // Pen of a term row: colour 0x00BBGGRR and width.
    std::function<void(int zeile, uint32_t farbe, int breite)> Stift;
    // A term line into a row, read as the term list reads it.
    std::function<void(const std::string& term, int zeile)> Termzeile;
    // A task is running (hides term list and value table, no slope triangle) or the quiz ended.
    std::function<void(bool an)> Testmodus;
    // A sine or cosine task: the x axis is labelled in multiples of pi.
    std::function<void()> Pimodus;
    // The enabled categories changed (the document's quiz and quizcount).
    std::function<void(const std::array<uint8_t, 7>& quiz, int32_t quizcount)> Kategorien;
    // Redraw; true rebuilds the picture.
    std::function<void(bool neu)> Zeichnen;
};

class TQuiz {
public:
    static constexpr int AnzahlKategorien = 7;
    // Captions of the category list, in list order.
    static const std::array<const char*, AnzahlKategorien> Kategorienamen;
    // The entries of the level list.
    static const std::array<const char*, 6> Stufen;
    static constexpr int MinGrad = 2;
    static constexpr int MaxGrad = 8;
    static constexpr int StartBonus = 40;

    explicit TQuiz(TFkt& fkt);

    TQuizAnbindung Anbindung;
    // Told after every change of what the tab shows.
    std::function<void()> Geaendert;

    // --- settings (the tab's controls) ---
    int Klasse = 9;               // 8, 9 or 10
    std::string Stufe = "1";      // text of the level list; it is editable
    int HoechsterGrad = MinGrad;  // MinGrad ... MaxGrad
    bool Strecken = true;
    std::array<bool, AnzahlKategorien> Haken{};
    // The enabled categories in list order (the document's quiz and quizcount).
    std::array<uint8_t, AnzahlKategorien> quiz{};
    int32_t quizcount = 0;

    // --- what the tab shows ---
    int Zustand = 0;                   // 0, 2, 3, 4, 5, 6
    std::string Zustandstext = "(0)";  // testtipnr: the state the last entry actions belonged to
    std::string Tip;
    int Bonus = StartBonus;
    int Punkte = 0;
    std::string Eingabe = "x";  // Test_Eingabe
    std::string Fehlertext;     // Test_Fehler
    std::string Geheim;         // Test_Geheim
    bool GeheimSichtbar = false;
    std::string StartText = "Start";
    std::string FertigText = "fertig";
    bool FertigAktiv = false;
    bool LoesungAktiv = false;
    bool ModeTest = false;

    // --- settings ---
    // Class preset: highest degree, "Strecken" and the check marks.
    void KlasseWaehlen(int klasse);
    // Sets a check mark and rebuilds the category list.
    void HakenSetzen(int kategorie, bool an);
    // Rebuilds quiz/quizcount from the check marks; with none checked "Geraden" is checked.
    void Kategorienliste();
    // Takes the check marks from a document's quiz/quizcount (a file was read).
    void KategorienUebernehmen(const std::array<uint8_t, AnzahlKategorien>& liste, int32_t anzahl);
    void GradSetzen(int grad);
    // The level in use: the text as a whole number in 1 ... 100, anything else counts as 1.
    int Stufenzahl() const;
    // The highest degree in use, within MinGrad ... MaxGrad.
    int Grad() const;

    // --- generator and check ---
    // A new task term from the settings (the category list must be built).
    std::string NeueAufgabe();
    // Compares the answer with the task at x = -10 ... 10: right unless a point where the task is
    // defined has no answer value or one further off than 0.001.
    bool Vergleiche(const std::string& aufgabe, const std::string& antwort);

    // --- buttons and fields ---
    void StartClick();    // "Start" / "Stop", also "Quiz ausschalten"
    void FertigClick();   // "fertig" / "Weiter?"
    void LoesungClick();  // "Auflösung"
    void EingabeAendern(const std::string& text);
    // Fixes the task: a running unsolved task becomes this term at once, otherwise the next one
    // does. False (and nothing changes) when the term has no value at any of the 21 points.
    bool AufgabeFestlegen(const std::string& term);
    bool AufgabeFestgelegt() const { return !feste_.empty(); }

    // Performs the entry actions of the current state.
    void Knoepfe();

private:
    TFkt& fkt_;
    std::string feste_;

    void Melden();
    void AufgabeZeigen(const std::string& term);
    void Pruefe();
};
