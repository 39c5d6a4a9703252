#pragma once
// Plays generated samples through the default audio output (QAudioSink, 44.1 kHz, 16 bit,
// stereo). Tones queue behind each other; a sound such as the audio graph replaces everything.
// Without an audio device, or when the device fails, it stays silent: no message, and no call
// ever waits for the sound.

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>

class QAudioSink;
class QIODevice;
class QTimer;

class TTonausgabe : public QObject {
    Q_OBJECT
public:
    explicit TTonausgabe(QObject* parent = nullptr);
    ~TTonausgabe() override;

    // Queues mono samples behind the tones still waiting. When half a second of tones waits
    // already (a key held down), the new tone replaces them, so it is heard at once.
    void Toene(const std::vector<int16_t>& mono);
    // Plays interleaved stereo samples now, in place of anything that was playing.
    void Spiele(const std::vector<int16_t>& stereo);
    // Stops the sound and forgets the queue.
    void Stop();
    // Whether a sound given to Spiele still runs (also without a device: it runs for its length).
    bool Spielt() const;
    // Whether an audio device could be opened.
    bool HatGeraet();

signals:
    // The sound given to Spiele has run to its end (not after Stop).
    void Fertig();

private:
    bool Oeffnen();
    void Fuettern();
    void Ablauf();

    QAudioSink* sink_ = nullptr;
    QIODevice* ziel_ = nullptr;
    bool versucht_ = false;
    QByteArray warteschlange_;
    QTimer* fuetterer_ = nullptr;
    QTimer* ende_ = nullptr;
};
