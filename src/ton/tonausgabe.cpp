/*
 * Plays 16-bit stereo through the default audio output by feeding a push-mode QAudioSink from a
 * byte queue. Oeffnen opens the device once. Toene appends short tones to the queue and Spiele
 * replaces the queue with one whole sound; both write what fits at once and let a 10 ms timer
 * write the rest through Fuettern. A separate single-shot timer runs for the length of a sound
 * given to Spiele and emits Fertig, and Spielt reports that timer, not the device.
 */
#include "ton/tonausgabe.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>

#include "ton/tonerzeuger.h"

namespace {

constexpr int BytesProMs = Abtastrate * 2 * 2 / 1000;
// When more than this waits, a new tone replaces the queue: a held key should not echo for seconds.
constexpr int MaxWarteMs = 500;

QByteArray Bytes(const std::vector<int16_t>& stereo) {
    QByteArray b;
    b.resize(static_cast<qsizetype>(stereo.size() * 2));
    for (std::size_t i = 0; i < stereo.size(); ++i) {
        const uint16_t s = static_cast<uint16_t>(stereo[i]);
        // Low byte first: the samples are written little-endian.
        b[static_cast<qsizetype>(2 * i)] = static_cast<char>(s & 0xFF);
        b[static_cast<qsizetype>(2 * i + 1)] = static_cast<char>(s >> 8);
    }
    return b;
}

}  // namespace

TTonausgabe::TTonausgabe(QObject* parent) : QObject(parent) {
    fuetterer_ = new QTimer(this);
    fuetterer_->setInterval(10);
    connect(fuetterer_, &QTimer::timeout, this, &TTonausgabe::Fuettern);
    ende_ = new QTimer(this);
    ende_->setSingleShot(true);
    connect(ende_, &QTimer::timeout, this, &TTonausgabe::Ablauf);
}

TTonausgabe::~TTonausgabe() {
    if (sink_) sink_->stop();
}

bool TTonausgabe::Oeffnen() {
    if (versucht_) return sink_ != nullptr;
    versucht_ = true;
    const QAudioDevice geraet = QMediaDevices::defaultAudioOutput();
    if (geraet.isNull()) return false;
    QAudioFormat format;
    format.setSampleRate(Abtastrate);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!geraet.isFormatSupported(format)) return false;
    sink_ = new QAudioSink(geraet, format, this);
    sink_->setBufferSize(100 * BytesProMs);
    return true;
}

bool TTonausgabe::HatGeraet() {
    return Oeffnen();
}

void TTonausgabe::Fuettern() {
    if (!sink_) {
        warteschlange_.clear();
        fuetterer_->stop();
        return;
    }
    // A stopped sink with an error drops its device, so it is started again below.
    if (sink_->error() != QAudio::NoError && sink_->state() == QAudio::StoppedState) ziel_ = nullptr;
    if (!ziel_ || sink_->state() == QAudio::StoppedState) ziel_ = sink_->start();
    if (!ziel_) {
        // The device went away: stay silent.
        warteschlange_.clear();
        fuetterer_->stop();
        return;
    }
    // Whole frames only (4 bytes: left and right).
    const qsizetype frei = sink_->bytesFree() / 4 * 4;
    const qsizetype n = std::min(frei, warteschlange_.size());
    if (n > 0) {
        const qint64 geschrieben = ziel_->write(warteschlange_.constData(), n);
        if (geschrieben > 0) warteschlange_.remove(0, static_cast<qsizetype>(geschrieben));
    }
    if (warteschlange_.isEmpty()) fuetterer_->stop();
}

void TTonausgabe::Toene(const std::vector<int16_t>& mono) {
    if (mono.empty() || !Oeffnen()) return;
    // When more than 500 ms of sound is queued, that backlog is dropped and the new tone plays at
    // once.
    if (warteschlange_.size() > static_cast<qsizetype>(MaxWarteMs) * BytesProMs) warteschlange_.clear();
    warteschlange_ += Bytes(ZuStereo(mono));
    Fuettern();
    if (!warteschlange_.isEmpty()) fuetterer_->start();
}

void TTonausgabe::Spiele(const std::vector<int16_t>& stereo) {
    Stop();
    const qint64 ms = static_cast<qint64>(stereo.size() / 2) * 1000 / Abtastrate;
    // The end timer starts before the device check, so Fertig comes after the sound's length even
    // without a device; 3 s of frames give 3000 ms.
    ende_->start(static_cast<int>(ms));
    if (stereo.empty() || !Oeffnen()) return;
    warteschlange_ = Bytes(stereo);
    Fuettern();
    if (!warteschlange_.isEmpty()) fuetterer_->start();
}

void TTonausgabe::Stop() {
    ende_->stop();
    fuetterer_->stop();
    warteschlange_.clear();
    if (sink_ && ziel_) {
        // Drops what the device still holds, so the sound ends at once.
        sink_->reset();
        // Clearing ziel_ makes the next Fuettern start the sink anew.
        ziel_ = nullptr;
    }
}

bool TTonausgabe::Spielt() const {
    return ende_->isActive();
}

void TTonausgabe::Ablauf() {
    emit Fertig();
}
