#pragma once
// A small converter between RTF and QTextDocument for the task text of a lesson (Qt reads and
// writes no RTF). It knows paragraphs, bold, italic, underline, font size, the colour and font
// tables, \'xx in Windows-1252, \uN, alignment and bullets; every other control word and every
// unknown group is skipped, never an error. Any input ends in linear time with bounded memory.

#include <QString>
#include <QStringList>

class QTextDocument;

// Replaces the content of `dok` with the RTF text.
void RtfLesen(const QString& rtf, QTextDocument& dok);

// The document as RTF, one paragraph a line. No line is empty and none begins with "[", so the
// lines can stand in a lesson file; each paragraph's line ends in "\par".
QStringList RtfSchreiben(const QTextDocument& dok);

// Joins the lines of a task text as a lesson file holds them: after a line that ends in "\par"
// one blank, other lines are joined without separator.
QString RtfZeilenVerbinden(const QStringList& zeilen);
