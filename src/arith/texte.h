#pragma once
// Number reading and printing, bracket-aware splitting of term texts, small helpers.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "arith/bruch.h"

struct TBefehl {
    std::string name;
    std::vector<std::string> args;
    int32_t count = 0;
};

using TWertearray = std::vector<Extended>;

bool TextZuInt(std::string_view text, int32_t& wert);
bool TextZuZahl(std::string_view text, Extended& wert);
bool TextZuBool(std::string_view text, bool& wert);
// General float format with 9 significant digits (as BruchZuText prints floats).
std::string ZahlZuText(Extended x);
std::string IntZuText(int64_t n);
std::string BoolZuText(bool b);
Extended Runde(int n, Extended x);
std::string NormiereZahltext(std::string_view text);

// Takes the next item up to the first delimiter d at bracket depth 0 off text.
std::string Abspalten(std::string& text, char d);
// The same on a view, for the evaluator's hot path; the returned view points into text.
std::string_view Abspalten(std::string_view& text, char d);

TBefehl ZerlegeBefehl(std::string_view text, char d);
// pos is a 0-based index into text. Raises EMeinesyntax "Klammerfehler" on an open bracket.
std::string KlammerAusschneiden(std::string& text, std::size_t pos);
void NennerMerken(std::vector<std::string>& liste, std::string_view t);
void NullstelleEinfuegen(TWertearray& liste, Extended x);
Extended Kovarianz(const std::vector<Extended>& x, const std::vector<Extended>& y, Extended& xMittel,
                   Extended& yMittel);
int Teilungen(Extended x);
uint32_t Farbe(uint8_t rot, uint8_t gruen, uint8_t blau);
// major + s + minor + s + release of the program version, from the build.
std::string Versionstext(const std::string& s);
