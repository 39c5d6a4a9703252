#pragma once
// Regression and parameter fitting on the point rows of the document: least-squares lines
// through transformed data (Regression), the stepwise walk of the used parameters
// (regAnpassen) and the random search on the parameters' grids (regMonteCarlo).
// No window: output lines, messages, redraws and the parameter cells go through hooks.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "arith/bruch.h"
#include "arith/texte.h"

class TFkt;
class TTerme;

class TRegression {
public:
    TRegression(TTerme& dokument, TFkt& fkt);

    // A line for the console output.
    std::function<void(const std::string&)> Zeile;
    // A message box.
    std::function<void(const std::string&)> Meldung;
    // Redraw of the graph (with rebuild). A fit asks for it once, at its end: the window may run
    // it on another thread, and a picture per improvement would cost more than the fit.
    std::function<void()> Zeichnen;
    // Redraws asked for so far (a benchmark and the tests count them).
    int64_t Neuzeichnungen = 0;
    // Shows the value of parameter row i in the parameter table.
    std::function<void(int zeile, const std::string& wert)> ParameterZeigen;

    // The random numbers of the random search; tests seed it.
    std::mt19937_64 Zufall{std::random_device{}()};

    // Walks of the stepwise fitting end after this many deviations; both fits stop after this
    // many seconds whatever the size of the data, and when the engine's Unterbrechung says so.
    static constexpr int MaxVersuche = 2000;
    static constexpr int MonteCarloRunden = 5000;
    static constexpr double MaxSekunden = 10;

    // The console command reg(a): one character a precision, "montecarlo" the random search,
    // anything else a model. Returns the console's result ("@" when it wrote its lines).
    std::string Reg(const TBefehl& befehl);

    void Regression(const std::string& art);
    void regAnpassen(const std::string& art);
    void regMonteCarlo();

    // The usable point pairs (both texts evaluate at x = 0), in row order.
    void Punktpaare(std::vector<long double>& x, std::vector<long double>& y) const;

private:
    TTerme& Dok;
    TFkt& Fkt;

    void Ausgabe(const std::string& zeile);
    void Neuzeichnen();
    void WertZeigen(int i);
    Extended Abweichung();
    // The size of the values the last deviation was measured on.
    Extended Abweichungsskala = 0;
    // The line of a deviation the walk reached (the one Abweichung just gave).
    void AbweichungAusgeben(Extended q);
    // Asks the engine whether the user stopped the fit; says so once in the output.
    bool Abgebrochen();
};
