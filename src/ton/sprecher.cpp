/*
 * Finds a German voice once and then speaks through it. Bereit looks for an engine on its first
 * call and remembers the outcome, and Sage calls it before each utterance. Without TG_MIT_SPRACHE
 * both always answer false.
 */
#include "ton/sprecher.h"

#ifdef TG_MIT_SPRACHE
#include <memory>

#include <QLocale>
#include <QTextToSpeech>
#endif

TSprecher::TSprecher(QObject* parent, const QString& engine) : QObject(parent), engine_(engine) {}

bool TSprecher::Bereit() {
#ifdef TG_MIT_SPRACHE
    // The search is made once, and a failed first try is not repeated.
    if (versucht_) return stimme_ != nullptr;
    versucht_ = true;
    const QStringList engines = QTextToSpeech::availableEngines();
    if (engines.isEmpty() || (!engine_.isEmpty() && !engines.contains(engine_))) return false;
    // Held here until it proves usable; then the speaker owns it as its child.
    auto stimme =
        engine_.isEmpty() ? std::make_unique<QTextToSpeech>() : std::make_unique<QTextToSpeech>(engine_);
    if (stimme->state() == QTextToSpeech::Error) return false;
    // A German voice, the system's own region first.
    const QList<QLocale> sprachen = stimme->availableLocales();
    QLocale gewaehlt(QLocale::C);
    // The first German locale is taken, then replaced by one equal to the system locale: with
    // de_AT and de_DE offered on a de_DE system, de_DE is chosen.
    for (const QLocale& l : sprachen)
        if (l.language() == QLocale::German &&
            (gewaehlt.language() != QLocale::German || l == QLocale::system()))
            gewaehlt = l;
    if (gewaehlt.language() != QLocale::German) return false;
    stimme->setLocale(gewaehlt);
    stimme->setParent(this);
    stimme_ = stimme.release();
    return true;
#else
    versucht_ = true;
    return false;
#endif
}

bool TSprecher::Sage(const QString& text) {
    if (!Bereit()) return false;
#ifdef TG_MIT_SPRACHE
    if (stimme_->state() == QTextToSpeech::Error) return false;
    stimme_->stop();
    stimme_->say(text);
    return true;
#else
    Q_UNUSED(text);
    return false;
#endif
}
