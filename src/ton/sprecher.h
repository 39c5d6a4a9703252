#pragma once
// Speech output in German through Qt's text-to-speech engines, when one is installed and has a
// German voice. Without one nothing is spoken and the caller shows the text instead; nothing
// fails and nothing waits.

#include <QObject>
#include <QString>

class QTextToSpeech;

class TSprecher : public QObject {
    Q_OBJECT
public:
    // `engine` names a Qt speech engine ("speechd", "flite"); empty: the system's default.
    explicit TSprecher(QObject* parent = nullptr, const QString& engine = QString());

    // Speaks `text`, cutting off what was being said. False when it cannot be spoken.
    bool Sage(const QString& text);
    // Whether an engine with a German voice is there (looked for on first use).
    bool Bereit();

private:
    QString engine_;
    QTextToSpeech* stimme_ = nullptr;
    bool versucht_ = false;
};
