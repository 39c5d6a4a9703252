#pragma once
// Windows-1252, the code page of lesson files. Qt 6.4 has no codec for it: Latin-1 plus a table
// for 0x80-0x9F. The five codes the code page leaves undefined map to the control characters of
// the same number, so every byte sequence survives a round trip unchanged.

#include <QByteArray>
#include <QString>

// The character for one byte.
char16_t Cp1252Zeichen(unsigned char byte);
// The byte for a character, or -1 when the code page has none.
int Cp1252Byte(char16_t zeichen);

QString Cp1252Dekodieren(const QByteArray& bytes);
// False (and `bytes` incomplete) when a character does not fit into the code page.
bool Cp1252Kodieren(const QString& text, QByteArray& bytes);

// A file's text: UTF-8 when the bytes are valid UTF-8, else Windows-1252. A leading UTF-8 byte
// order mark is dropped.
QString DateitextDekodieren(const QByteArray& bytes);
// Windows-1252 when every character fits, else UTF-8.
QByteArray DateitextKodieren(const QString& text);
