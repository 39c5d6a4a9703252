/*
 * TEscapeAbfrage throttles a costly "is Escape held" query to one real call per interval and
 * returns the cached answer in between. EscapeHaken builds such a query over the X11 key map when
 * X11 support is compiled in and a display is found. Otherwise it returns an empty function.
 */
#include "mainwindow/unterbrechung.h"

#include <utility>

#include <QGuiApplication>

#if defined(TG_MIT_X11) && QT_CONFIG(xcb)
#include <X11/Xlib.h>
#include <X11/keysym.h>
#endif

TEscapeAbfrage::TEscapeAbfrage(std::function<bool()> gedrueckt, std::chrono::milliseconds abstand,
                               std::function<Uhr::time_point()> jetzt)
    : gedrueckt_(std::move(gedrueckt)), abstand_(abstand), jetzt_(std::move(jetzt)) {}

bool TEscapeAbfrage::operator()() {
    // An empty query means Escape counts as never pressed, and the clock is not read.
    if (!gedrueckt_) return false;
    const Uhr::time_point t = jetzt_();
    // The first call always asks. With abstand = 50 ms, calls at 0, 20 and 60 ms ask at 0 and 60,
    // and the call at 20 returns the answer from 0.
    if (gefragt_ && t - letzte_ < abstand_) return antwort_;
    gefragt_ = true;
    letzte_ = t;
    ++abfragen_;
    antwort_ = gedrueckt_();
    return antwort_;
}

std::function<bool()> EscapeHaken() {
#if defined(TG_MIT_X11) && QT_CONFIG(xcb)
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* anzeige = app ? app->display() : nullptr;
    if (!anzeige) return {};
    const KeyCode escape = XKeysymToKeycode(anzeige, XK_Escape);
    if (escape == 0) return {};
    return TEscapeAbfrage([anzeige, escape] {
        char tasten[32] = {};
        XQueryKeymap(anzeige, tasten);
        // XQueryKeymap fills 32 bytes, one bit per keycode from 0 to 255. Keycode k sits in byte
        // k/8 at bit k%8, so keycode 9, for example, is byte 1, bit 1.
        return (static_cast<unsigned char>(tasten[escape / 8]) >> (escape % 8)) & 1;
    });
#else
    return {};
#endif
}
