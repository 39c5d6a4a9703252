#pragma once
// What the on-screen keyboard does to its input line, without the window: inserting key texts,
// the phone-style letter keys with their multi-tap state, delete and the caret keys. The window
// copies its line into a TTastenZeile, lets this class work on it and copies it back.

#include <QString>

// The input line: its text and its selection (start and length in characters); with no
// selection the caret stands at Anfang.
struct TTastenZeile {
    QString Text;
    int Anfang = 0;
    int Laenge = 0;
};

// One of the ten keypad keys: digit caption, the letters it produces in letter mode (its hint)
// and the shorter caption it shows there (umlauts and ß are left off the label).
struct TTastenBelegung {
    int Tag;
    const char* Ziffer;
    const char* Buchstaben;
    const char* Beschriftung;
};

class TTastenLogik {
public:
    // The keys b1 ... b10 in that order (Tag 1 ... 10).
    static const TTastenBelegung Tasten[10];
    // The letters of the key with this Tag (1 ... 10), else an empty text.
    static QString Buchstaben(int tag);

    // Letter mode: the keys with Tag >= 1 produce letters.
    bool Buchstabenmodus = false;
    // Tag of the last letter key pressed within the multi-tap time, 0 if none.
    int letzterKnopf = 0;
    // 1-based index of the letter currently shown for that key.
    int positionKnopf = 0;

    // A key pressed: `tag` 0 for the keys that always insert their caption. Returns true when
    // the multi-tap timer must be restarted.
    bool Taste(TTastenZeile& z, int tag, const QString& beschriftung);
    // Replaces the selection (or inserts at the caret); the caret ends after the text.
    static void Einfuegen(TTastenZeile& z, const QString& text);
    // With no selection the character before the caret; else the selection.
    void Loeschen(TTastenZeile& z);
    void CaretLinks(TTastenZeile& z);
    void CaretRechts(TTastenZeile& z);
    // The multi-tap time ran out, or anything else happened: the next letter key starts anew.
    void Neubeginn() { letzterKnopf = 0; }

    // Brings a selection read from a widget into the text's range.
    static void Begrenzen(TTastenZeile& z);
};
