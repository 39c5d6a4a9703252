// Construction of the engine, user functions with their scrambled file form, and parameters.

#include <stdexcept>

#include "engine/fkt.h"

namespace {

// --- Scrambling of function lines in documents -----------------------------------------------
//
// Current scheme (documents of version 500 and later): the characters from the blank to "z" are
// rotated by KryptoVerschiebung within those 91 codes. 27 is chosen so that only the backtick,
// a character no term uses, turns into a blank (a blank at the end of a line might be trimmed by
// text tools); the characters of terms all stay visible. Changing this value makes documents
// written before unreadable.
constexpr int KryptoVerschiebung = 27;

// Older scheme (documents below version 500): every character code was raised by
// AltVerschiebung, without rotation. The code page of those files turned the codes of x, y and z
// (0x80, 0x81, 0x82) into typographic characters, which arrive here as the characters below and
// are mapped back to their letters.
constexpr int AltVerschiebung = 8;
struct TAltZeichen {
    char32_t zeichen;
    char buchstabe;
};
constexpr TAltZeichen AltZeichen[] = {
    {U'\u20AC', 'x'},  // € (0x80)
    {U'\u0081', 'y'},  // 0x81, undefined in the code page, passed through as is
    {U'\u201A', 'z'},  // ‚ (0x82)
};

const char* const Standardfunktionen[] = {
    "f0(x)=sin(2x)", "f1(x)=2*x-1",      "f2(x)=x*x",       "f3(x)=x*x*x", "f4(x)=2*x*x-x+1",
    "f5(x)=2/x",     "f6(x)=cos(2*x)+1", "f7(x)=(x+2)^3+1", "f8(x)=x^x",   "f9(x)=p(x;0;1;3;1)",
};

// Decodes one UTF-8 character at text[i]; invalid bytes are returned as themselves (one byte).
char32_t Utf8Lesen(std::string_view text, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    auto folge = [&](std::size_t k) -> int {
        if (i + k >= text.size()) return -1;
        const auto b = static_cast<unsigned char>(text[i + k]);
        return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
    };
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    if ((b0 & 0xE0) == 0xC0) {
        const int c1 = folge(1);
        if (c1 >= 0) {
            i += 2;
            return (char32_t(b0 & 0x1F) << 6) | char32_t(c1);
        }
    } else if ((b0 & 0xF0) == 0xE0) {
        const int c1 = folge(1), c2 = c1 >= 0 ? folge(2) : -1;
        if (c2 >= 0) {
            i += 3;
            return (char32_t(b0 & 0x0F) << 12) | (char32_t(c1) << 6) | char32_t(c2);
        }
    } else if ((b0 & 0xF8) == 0xF0) {
        const int c1 = folge(1), c2 = c1 >= 0 ? folge(2) : -1, c3 = c2 >= 0 ? folge(3) : -1;
        if (c3 >= 0) {
            i += 4;
            return (char32_t(b0 & 0x07) << 18) | (char32_t(c1) << 12) | (char32_t(c2) << 6) | char32_t(c3);
        }
    }
    ++i;
    return 0xFFFFFFFF;  // marks an invalid byte
}

void Utf8Schreiben(std::string& s, char32_t c) {
    if (c < 0x80) {
        s.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (c >> 6)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (c >> 12)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (c >> 18)));
        s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Undoes the older scheme on a UTF-8 text.
std::string AltesSchemaZurueck(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t anfang = i;
        const char32_t c = Utf8Lesen(text, i);
        if (c == 0xFFFFFFFF) {
            s.push_back(text[anfang]);
            continue;
        }
        bool ersetzt = false;
        for (const TAltZeichen& a : AltZeichen) {
            if (a.zeichen == c) {
                s.push_back(a.buchstabe);
                ersetzt = true;
                break;
            }
        }
        if (ersetzt) continue;
        // Codes of the old single-byte range are lowered; anything else cannot come from it.
        if (c >= char32_t(32 + AltVerschiebung) && c <= 0xFF) {
            Utf8Schreiben(s, c - AltVerschiebung);
        } else {
            s.append(text.substr(anfang, i - anfang));
        }
    }
    return s;
}

}  // namespace

TFkt::TFkt() {
    nenner.clear();
    Parameter.p.resize(10);
    istdeg = false;
    StandardVariable.name = "x";
    Blindvariable.name = "ð";
    for (const char* zeile : Standardfunktionen) SetFunktion(zeile, false, 0);
}

const std::vector<std::string>& TFkt::Standardnamen() {
    static const std::vector<std::string> namen = [] {
        std::vector<std::string> n;
        for (const char* zeile : Standardfunktionen)
            n.emplace_back(std::string_view(zeile).substr(0, std::string_view(zeile).find('(')));
        return n;
    }();
    return namen;
}

TFkt& Fkt() {
    static TFkt instanz;
    return instanz;
}

bool TFkt::SetFunktion(std::string_view Zeile, bool geheim, int version) {
    std::string_view name;
    const std::size_t auf = Zeile.find('(');
    if (auf != std::string_view::npos) {
        if (auf == 0) return false;
        name = Zeile.substr(0, auf);
        Zeile.remove_prefix(auf + 1);
    }
    // The only parameter name is x; the character after "x)" is the "=".
    if (Zeile.substr(0, 2) != "x)") return false;
    std::string term(Zeile.size() > 3 ? Zeile.substr(3) : std::string_view());
    if (geheim) term = version >= 500 ? krypto(term, -KryptoVerschiebung) : AltesSchemaZurueck(term);

    std::size_t k = Funktionen.size();
    for (std::size_t i = 0; i < Funktionen.size(); ++i) {
        if (Funktionen[i].name == name) k = i;  // with several, the last
    }
    if (k < Funktionen.size()) {
        if (term.empty()) {
            Funktionen.erase(Funktionen.begin() + static_cast<std::ptrdiff_t>(k));
            return true;
        }
    } else {
        Funktionen.emplace_back();
        k = Funktionen.size() - 1;
    }
    TFunktion& f = Funktionen[k];
    f.name = name;
    f.term = std::move(term);
    f.variablen.name = "x";
    return true;
}

std::string TFkt::getfunktion(int nummer) const {
    if (nummer < 0 || static_cast<std::size_t>(nummer) >= Funktionen.size()) {
        throw std::out_of_range("getfunktion: keine Funktion " + std::to_string(nummer));
    }
    const TFunktion& f = Funktionen[static_cast<std::size_t>(nummer)];
    return f.name + "(x)=" + krypto(f.term, KryptoVerschiebung);
}

std::string TFkt::krypto(std::string_view text, int verschiebung) {
    const int v = ((verschiebung % 91) + 91) % 91;
    std::string s(text);
    for (char& ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        // Control characters are left alone as well: rotating them into the printable range
        // could not be undone.
        if (c >= 32 && c <= 'z') ch = static_cast<char>(32 + (c - 32 + v) % 91);
    }
    return s;
}

int TFkt::setparameter(std::string_view Name, const TBruch& wert) {
    std::size_t k = 0;
    while (k < Parameter.p.size() && Parameter.p[k].name != Name) ++k;
    if (k == Parameter.p.size()) {
        Parameter.p.emplace_back();
        Parameter.p.back().name = Name;
    }
    Parameter.p[k].wert = wert;
    return static_cast<int>(k);
}

bool TFkt::nextparameter(int schrittzehntel, int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= Parameter.p.size()) return false;
    TParameter& par = Parameter.p[static_cast<std::size_t>(position)];
    if (par.name.empty()) return false;
    try {
        const TBruch neu = Addiere(par.wert, Skaliere(par.schritt, schrittzehntel, 10));
        if (neu.Zahl > par.max.Zahl || neu.Zahl < par.min.Zahl) return false;
        par.wert = neu;
        return true;
    } catch (const std::exception&) {
        return false;  // a step beyond the float range leaves the value where it is
    }
}
