#pragma once
// The program's command line: one table of every mode with its options (and how many values each
// takes), its usage text and the function that runs it, and one parser for all of them. Only this
// file and main.cpp see the raw arguments; the modes get the parsed form.

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

struct TModusEintrag;

// A command line after parsing: the mode, its options in the order given (an option given twice
// keeps both; the last one counts) and the other arguments.
struct TAufruf {
    const TModusEintrag* modus = nullptr;
    std::vector<std::pair<std::string, std::vector<std::string>>> optionen;
    std::vector<std::string> werte;  // positional arguments, term lines and file names

    bool Hat(const std::string& option) const;
    // The values of the last occurrence of `option`; empty when it was not given.
    const std::vector<std::string>& Werte(const std::string& option) const;
    // The first value of the last occurrence, or `vorgabe`.
    std::string Wert(const std::string& option, const std::string& vorgabe = {}) const;
};

struct TOptionEintrag {
    const char* name;   // "--bereich"
    int werte;          // how many values follow it
    const char* fehlt;  // the reason printed when its values are missing
};

struct TKanaele {
    std::istream& ein;
    std::ostream& aus;
    std::ostream& err;
};

struct TModusEintrag {
    const char* name;  // "--export"; empty for the window
    const char* kurz;  // a short alias ("-v") or nullptr
    std::vector<TOptionEintrag> optionen;
    int feste;                // positional arguments that must come (AUSGABE, MIN MAX ...)
    const char* festeFehlen;  // the reason printed when they are missing
    bool weitere;             // further positional arguments (term lines, files) allowed
    std::string (*aufruf)();  // usage, as --help lists it and usage errors repeat it
    std::string (*hilfe)();   // the mode's own --help (nullptr: its usage)
    int (*ausfuehren)(const TAufruf&, TKanaele&);
};

// Every mode, in the order --help lists them; the first is the window.
const std::vector<TModusEintrag>& Modustabelle();

// Reads the arguments after the program name. False with the reason for a usage error; `aufruf`
// then names the mode the error belongs to. "--help"/"-h" inside a mode is reported by `hilfe`.
bool KommandozeileLesen(const std::vector<std::string>& argumente, TAufruf& aufruf, bool& hilfe,
                        std::string& fehler);

// Runs the command line and returns the exit code: 0 done, 1 a file could not be read or written,
// 2 a usage error (the reason and the mode's usage go to `err`). Without a headless mode the
// window program runs.
int Kommandozeile(const std::vector<std::string>& argumente, TKanaele& kanaele);

// The text of "tafelgrafix --help", printed from the table.
std::string Gesamthilfe();
// The manual page tafelgrafix(1) in roff, printed from the same table ("tafelgrafix --manpage").
std::string Handbuchseite();

int KommandozeilenModus(int argc, char** argv);

// The options of one mode read into its order, without running it (the arguments after the
// mode's name). False with the reason for a usage error.
struct TExportAuftrag;
struct TAsciiAuftrag;
struct TWertetabellenAuftrag;
struct THoergraphAuftrag;
bool AuftragLesen(const std::vector<std::string>& argumente, TExportAuftrag& auftrag, std::string& fehler);
bool AuftragLesen(const std::vector<std::string>& argumente, TAsciiAuftrag& auftrag, std::string& fehler);
bool AuftragLesen(const std::vector<std::string>& argumente, TWertetabellenAuftrag& auftrag,
                  std::string& fehler);
bool AuftragLesen(const std::vector<std::string>& argumente, THoergraphAuftrag& auftrag, std::string& fehler);
