#include "ton/sprecher.h"

#ifdef TG_MIT_SPRACHE
#include <QLocale>
#include <QTextToSpeech>
#endif

TSprecher::TSprecher(QObject* parent, const QString& engine) : QObject(parent), engine_(engine) {}

bool TSprecher::Bereit() {
#ifdef TG_MIT_SPRACHE
    if (versucht_) return stimme_ != nullptr;
    versucht_ = true;
    const QStringList engines = QTextToSpeech::availableEngines();
    if (engines.isEmpty() || (!engine_.isEmpty() && !engines.contains(engine_))) return false;
    auto* stimme = engine_.isEmpty() ? new QTextToSpeech(this) : new QTextToSpeech(engine_, this);
    if (stimme->state() == QTextToSpeech::Error) {
        delete stimme;
        return false;
    }
    // A German voice, the system's own region first.
    const QList<QLocale> sprachen = stimme->availableLocales();
    QLocale gewaehlt(QLocale::C);
    for (const QLocale& l : sprachen)
        if (l.language() == QLocale::German && (gewaehlt.language() != QLocale::German || l == QLocale::system()))
            gewaehlt = l;
    if (gewaehlt.language() != QLocale::German) {
        delete stimme;
        return false;
    }
    stimme->setLocale(gewaehlt);
    stimme_ = stimme;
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
