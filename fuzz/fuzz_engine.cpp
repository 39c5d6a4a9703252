// libFuzzer target for the term engine: a text is evaluated by the text evaluator and as
// compiled code (both must agree in everything a caller sees), as a row of samples in one call
// and sample by sample (the same again), then simplified and differentiated twice, as a
// keystroke in the term list does. Any crash, sanitizer report, difference or runaway work is
// a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/fkt.h"

namespace {

std::string Zustand(const TFkt& f, bool ok, const TBruch& z) {
    std::string s = ok ? "1" : "0";
    s += std::to_string(z.Zaehler) + "/" + std::to_string(z.Nenner) + (z.Istbruch ? "e" : "f");
    unsigned char b[10];
    std::memcpy(b, &z.Zahl, 10);
    s.append(reinterpret_cast<const char*>(b), 10);
    s += std::to_string(f.Fehler) + "|" + f.Fehlerstring + "|" + (f.istx ? "x" : "") + (f.istpi ? "p" : "") +
         (f.istTrigon ? "t" : "") + f.Parameter.benutzt.to_string() + std::to_string(f.Funktionenaufrufe);
    for (const std::string& n : f.nenner) s += "[" + n + "]";
    return s;
}

void Vorbereiten(TFkt& f) {
    f.Parameter.p[1] = TParameter{"a", Bruch(-5, 1), Bruch(3, 2), Bruch(5, 1), Bruch(1, 2)};
    f.SetFunktion("g(x)=if(x<1;1;x*g(x-1))", false, 0);
}

void Vergleiche(TFkt& t, TFkt& k, const std::string& text, const TBruch& x) {
    for (TFkt* f : {&t, &k}) {
        f->istx = false;
        f->istTrigon = false;
        f->Parameter.benutzt.reset();
    }
    TBruch zt, zk;
    const bool okt = t.RechneText(text, zt, x, "x");
    const bool okk = k.Rechne(k.Kompiliert(text), zk, x, "x");
    if (Zustand(t, okt, zt) != Zustand(k, okk, zk)) std::abort();
}

// A row of samples in one call against single calls of the stored form.
void VergleicheReihe(TFkt& t, TFkt& k, const std::string& text) {
    Tdterm d;
    d.Art = TArt::Funktion;
    d.Poly.stelle = text;
    d.Poly.a = {BruchNull, BruchEins};
    const Extended xs[] = {-2.5L, 0.0L, 1.0L / 3, 7.0L};
    Extended yt[4] = {}, yk[4] = {};
    uint8_t gt[4] = {}, gk[4] = {};
    for (int i = 0; i < 4; ++i) {
        try {
            gt[i] = t.Rechne(d, yt[i], xs[i]) ? 1 : 0;
        } catch (...) {
            yt[i] = 0;
            gt[i] = 2;
        }
    }
    k.RechneReihe(d, xs, 4, yk, gk);
    if (std::memcmp(gt, gk, sizeof gt) != 0) std::abort();
    for (int i = 0; i < 4; ++i)
        if (std::memcmp(&yt[i], &yk[i], 10) != 0) std::abort();
    if (Zustand(t, gt[3] == 1, ZahlZuBruch(false, yt[3])) !=
        Zustand(k, gk[3] == 1, ZahlZuBruch(false, yk[3])))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size > 5000) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The clock words give a new value at every reading.
    const bool uhr = text.find("time") != std::string::npos || text.find("was?") != std::string::npos;
    static TFkt* text_ = [] {
        auto* f = new TFkt;
        Vorbereiten(*f);
        return f;
    }();
    static TFkt* kompiliert = [] {
        auto* f = new TFkt;
        Vorbereiten(*f);
        return f;
    }();
    if (!uhr) {
        Vergleiche(*text_, *kompiliert, text, Bruch(1, 3));
        Vergleiche(*text_, *kompiliert, text, ZahlZuBruch(false, -0.75L));
        VergleicheReihe(*text_, *kompiliert, text);
    }
    // The symbolic side on an instance of its own: evaluating a derivative with pr(...) creates
    // parameters, which would make the two instances above differ.
    static TFkt* symbolik = [] {
        auto* f = new TFkt;
        Vorbereiten(*f);
        return f;
    }();
    const Tdterm d = symbolik->DVereinfachen(text, "x");
    const Tdterm a1 = symbolik->DAbleitungsterm(d);
    const Tdterm a2 = symbolik->DAbleitungsterm(a1);
    // every symbolic step stays within its budget
    if (SymbArbeitVerbraucht() > kSymbArbeitGrenze) std::abort();
    Extended y = 0;
    symbolik->Rechne(a2, y, 0.5L);
    return 0;
}
