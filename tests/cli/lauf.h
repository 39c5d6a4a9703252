#pragma once
// Runs the program's command line with standard input, output and error as strings.

#include <sstream>
#include <string>
#include <vector>

#include "cli.h"

struct Ergebnis {
    int code;
    std::string aus;
    std::string err;
};

// `modus` and then `optionen`, as they would follow the program's name.
inline Ergebnis Kommando(const std::string& modus, std::vector<std::string> optionen,
                         const std::string& eingabe) {
    optionen.insert(optionen.begin(), modus);
    std::istringstream ein(eingabe);
    std::ostringstream aus, err;
    TKanaele kanaele{ein, aus, err};
    const int code = Kommandozeile(optionen, kanaele);
    return {code, aus.str(), err.str()};
}
