#pragma once
// The Escape check the term engine asks at every condition of a running evaluation. The user
// interface thread is busy then, so no key event arrives: the keyboard state is queried
// directly, at most once per interval so that the check costs nothing measurable.

#include <chrono>
#include <functional>

class TEscapeAbfrage {
public:
    using Uhr = std::chrono::steady_clock;

    // `gedrueckt` answers whether Escape is held now; it is asked at most once per `abstand`,
    // in between the last answer stands. `jetzt` is the clock (tests pass their own).
    explicit TEscapeAbfrage(std::function<bool()> gedrueckt,
                            std::chrono::milliseconds abstand = std::chrono::milliseconds(50),
                            std::function<Uhr::time_point()> jetzt = &Uhr::now);

    bool operator()();

    // How often the keyboard was really asked.
    long Abfragen() const { return abfragen_; }

private:
    std::function<bool()> gedrueckt_;
    std::chrono::milliseconds abstand_;
    std::function<Uhr::time_point()> jetzt_;
    Uhr::time_point letzte_{};
    bool gefragt_ = false;
    bool antwort_ = false;
    long abfragen_ = 0;
};

// The hook for TFkt::Unterbrechung on this platform: on X11 the key map of the display Qt uses;
// elsewhere (Wayland, offscreen) there is no way to see a key while the thread is busy, and the
// hook is empty (an evaluation is then never interrupted by a key).
std::function<bool()> EscapeHaken();
