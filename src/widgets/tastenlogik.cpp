/*
 * Applies the keyboard's editing rules to a TTastenZeile. Every edit first brings the selection
 * into range with Begrenzen and changes the text only through Einfuegen. letzterKnopf and
 * positionKnopf carry the multi-tap state between calls, and every action that is not a letter key
 * resets it.
 */
#include "widgets/tastenlogik.h"

#include <algorithm>

const TTastenBelegung TTastenLogik::Tasten[10] = {
    {1, "1", ";!#", ";!#"},   {2, "2", "abcä", "abc"}, {3, "3", "def", "def"},    {4, "4", "ghi", "ghi"},
    {5, "5", "jkl", "jkl"},   {6, "6", "mnoö", "mno"}, {7, "7", "pqrsß", "pqrs"}, {8, "8", "tuvü", "tuv"},
    {9, "9", "wxyz", "wxyz"}, {10, "0", "=<>", "=<>"},
};

QString TTastenLogik::Buchstaben(int tag) {
    if (tag < 1 || tag > 10) return {};
    return QString::fromUtf8(Tasten[tag - 1].Buchstaben);
}

void TTastenLogik::Begrenzen(TTastenZeile& z) {
    const int n = static_cast<int>(z.Text.size());
    z.Anfang = std::clamp(z.Anfang, 0, n);
    // Text "abc" with Anfang 5 and Laenge 2 becomes Anfang 3, Laenge 0.
    z.Laenge = std::clamp(z.Laenge, 0, n - z.Anfang);
}

void TTastenLogik::Einfuegen(TTastenZeile& z, const QString& text) {
    Begrenzen(z);
    z.Text.replace(z.Anfang, z.Laenge, text);
    z.Anfang += static_cast<int>(text.size());
    z.Laenge = 0;
}

bool TTastenLogik::Taste(TTastenZeile& z, int tag, const QString& beschriftung) {
    if (!Buchstabenmodus || tag < 1) {
        // Any other key ends a letter in progress.
        letzterKnopf = 0;
        Einfuegen(z, beschriftung);
        return false;
    }
    const QString l = Buchstaben(tag);
    Begrenzen(z);
    // Multi-tap needs a bare caret with a character before it. Key 2 ("abcä") pressed repeatedly
    // gives a, b, c, ä, then 4 % 4 + 1 = 1 wraps back to a.
    if (tag == letzterKnopf && !l.isEmpty() && z.Laenge == 0 && z.Anfang > 0) {
        // The same key again: its next letter replaces the one before the caret.
        z.Anfang -= 1;
        z.Laenge = 1;
        positionKnopf = positionKnopf % static_cast<int>(l.size()) + 1;
        Einfuegen(z, l.mid(positionKnopf - 1, 1));
    } else {
        if (!l.isEmpty()) Einfuegen(z, l.left(1));
        letzterKnopf = tag;
        positionKnopf = 1;
    }
    return true;
}

void TTastenLogik::Loeschen(TTastenZeile& z) {
    letzterKnopf = 0;
    Begrenzen(z);
    // At the start with nothing selected there is nothing to delete, but the multi-tap state is
    // still reset.
    if (z.Laenge == 0) {
        if (z.Anfang == 0) return;
        z.Anfang -= 1;
        z.Laenge = 1;
    }
    Einfuegen(z, QString());
}

void TTastenLogik::CaretLinks(TTastenZeile& z) {
    letzterKnopf = 0;
    Begrenzen(z);
    if (z.Anfang > 0) {
        z.Anfang -= 1;
        z.Laenge = 0;
    }
}

void TTastenLogik::CaretRechts(TTastenZeile& z) {
    letzterKnopf = 0;
    Begrenzen(z);
    // With a selection, the caret goes to its end instead of one step right.
    if (z.Laenge == 0)
        z.Anfang = std::min(z.Anfang + 1, static_cast<int>(z.Text.size()));
    else
        z.Anfang += z.Laenge;
    z.Laenge = 0;
}
