// Conditions: the built-ins if and iff, the recursive condition evaluator and bol.

#include "engine/fkt.h"
#include "engine/zerteilung.h"

namespace {
constexpr std::size_t npos = std::string_view::npos;
}

// if(condition;then;else) and iff(...). iff makes a point where both sides of a comparison are
// equal a definition gap.
TBruch TFkt::Bedingt(bool iff, std::string_view args, const TVariable& variable) {
    FistIFF = iff;
    const std::string_view bedingung = Abspalten(args, ';');
    if (Bedingung(bedingung, variable)) {
        args = Abspalten(args, ';');  // the then-part; the rest is dropped
    } else {
        Abspalten(args, ';');  // the then-part is dropped, args keeps the else-part
    }
    return Auswerten(args, variable);
}

bool TFkt::Bedingung(std::string_view text, const TVariable& variable) {
    if (Fehler > 0) return false;
    const TTiefe tiefe(*this, text.size());
    // The one place where the user can stop a runaway evaluation.
    if (Unterbrechung && Unterbrechung()) AbbruchAusloesen(TAbbruch::unterbrochen);
    if (text.empty()) {
        Fehler = kUnvollstaendig;
        return false;
    }

    // Comparisons at depth 0 end the scan; and, not, or are plain substring tests, so letters
    // inside longer names count too. Connectives therefore only work between bracketed parts.
    const std::size_t n = text.size();
    std::size_t o = npos, cl = npos, k = npos, a = npos, nicht = npos, r = npos;
    int64_t tief = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const char ch = text[j];
        if (ch == '(') {
            if (o == npos) o = j;
            ++tief;
        } else if (ch == ')') {
            --tief;
            if (tief == 0 && cl == npos) cl = j;
        }
        if (tief != 0) continue;
        if (ch == '<' || ch == '=' || ch == '>') {
            k = j;
            break;
        }
        if (ch == 'a' && j + 2 < n && text[j + 1] == 'n' && text[j + 2] == 'd') {
            a = j;
        } else if (ch == 'n' && j + 2 < n && text[j + 1] == 'o' && text[j + 2] == 't') {
            nicht = j;
        } else if (ch == 'o' && j + 1 < n && text[j + 1] == 'r') {
            r = j;
        }
    }

    if (k != npos) return Vergleich(text, k, variable);
    if (nicht != npos) return !Bedingung(text.substr(nicht + 3), variable);
    if (a != npos) {
        if (!Bedingung(text.substr(0, a), variable)) return false;
        return Bedingung(text.substr(a + 3), variable);
    }
    if (r != npos) {
        if (Bedingung(text.substr(0, r), variable)) return true;
        return Bedingung(text.substr(r + 2), variable);
    }
    if (tief != 0) {
        Fehler = kKlammerfehler;
        Fehlerstring = text.substr(o == npos ? 0 : o);
        return false;
    }
    if (text[0] == '(' && cl == n - 1) return Bedingung(text.substr(1, n - 2), variable);
    if (text == "true") return true;
    if (text == "false") return false;
    // A bare term t means: the running variable is less than t.
    const TBruch v = Auswerten(text, variable);
    return variable.wert.Zahl < v.Zahl;
}

// The comparison at position k (its first operator character) of a condition.
bool TFkt::Vergleich(std::string_view text, std::size_t k, const TVariable& variable) {
    const std::size_t n = text.size();
    const TBruch l = Auswerten(text.substr(0, k), variable);
    const std::size_t oplaenge = k + 1 < n && (text[k + 1] == '=' || text[k + 1] == '>') ? 2 : 1;
    const std::string_view op = text.substr(k, oplaenge);
    const TBruch r = Auswerten(text.substr(k + oplaenge), variable);
    // A side that failed keeps its error: the first failure wins, also in iff.
    if (Fehler > 0) return false;
    const Extended lz = l.Zahl, rz = r.Zahl;
    if (FistIFF && lz == rz) {
        Fehler = kDefinitionsluecke;
        return false;
    }
    if (op == "<=") return lz <= rz;
    if (op == "<>") return lz != rz;
    if (op == "<") return lz < rz;
    if (op == ">=") return lz >= rz;
    if (op == ">") return lz > rz;
    if (op == "=" || op == "==" || op == "=>") return lz == rz;
    return false;  // ">>" compares nothing
}

bool TFkt::bol(std::string_view Term, std::string& ergebnis, const TBruch& x, std::string_view variable) {
    StandardVariable.name = variable;
    StandardVariable.wert = x;
    Fehler = kFehlerfrei;
    Fehlerstring.clear();
    if (Tiefe == 0) Abbruch = TAbbruch::kein;
    if (Term.empty()) {
        Fehler = kLeer;
        return false;
    }
    // A condition of its own: it counts its own calls and is not in the mode of an iff that some
    // earlier evaluation left behind.
    Funktionenaufrufe = 0;
    FistIFF = false;
    try {
        AbbruchWeitergeben();
        const TVariable v = StandardVariable;
        const bool b = Bedingung(Term, v);
        AbbruchWeitergeben();
        if (Fehler <= kFehlerfrei) {
            ergebnis = b ? "1" : "0";
            return true;
        }
        const int32_t nr = Fehler < static_cast<int32_t>(Fehlertexte.size()) ? Fehler : kAllgemein;
        ergebnis = std::string(Fehlertexte[nr]) + Fehlerstring;
        return false;
    } catch (...) {
        AusnahmeZuFehler(true);
        return false;
    }
}
