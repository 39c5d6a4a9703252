/*
 * Converts between bytes and text in Windows-1252, one byte for each character. A 32-entry table
 * covers 0x80 to 0x9F; every other byte keeps its own number. The file functions choose between
 * UTF-8 and this code page.
 */
#include "dokument/windows1252.h"

#include <QStringDecoder>

namespace {
// 0x80 .. 0x9F; undefined codes keep their own number.
constexpr char16_t Tabelle[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
}  // namespace

char16_t Cp1252Zeichen(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return Tabelle[byte - 0x80];
    return byte;
}

int Cp1252Byte(char16_t zeichen) {
    // Characters in the table's range are found by a linear search over its 32 entries.
    if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF)) return zeichen;
    for (int i = 0; i < 32; ++i)
        if (Tabelle[i] == zeichen) return 0x80 + i;
    return -1;
}

QString Cp1252Dekodieren(const QByteArray& bytes) {
    // One QChar per byte, so the text is exactly as long as the input.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* ziel = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        ziel[i] = QChar(Cp1252Zeichen(static_cast<unsigned char>(bytes[i])));
    return text;
}

bool Cp1252Kodieren(const QString& text, QByteArray& bytes) {
    // One byte per UTF-16 unit: a surrogate never matches, so any character outside the Basic
    // Multilingual Plane makes encoding fail.
    bytes.resize(text.size());
    char* ziel = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = Cp1252Byte(text[i].unicode());
        if (b < 0) return false;
        ziel[i] = static_cast<char>(b);
    }
    return true;
}

QString DateitextDekodieren(const QByteArray& bytes) {
    QByteArrayView rest(bytes);
    if (rest.startsWith("\xEF\xBB\xBF")) rest = rest.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(rest);
    if (!utf8.hasError()) return text;
    // The whole input is decoded here, including a leading mark if there is one.
    return Cp1252Dekodieren(bytes);
}

QByteArray DateitextKodieren(const QString& text) {
    QByteArray bytes;
    // The code page is preferred; UTF-8 is written only when some character does not fit.
    if (Cp1252Kodieren(text, bytes)) return bytes;
    return text.toUtf8();
}
