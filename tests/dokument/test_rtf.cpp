// The task text's RTF converter: what each control word does to the text, round trips through
// the writer, and hostile input.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "dokument/rtf.h"

namespace {

// QTextCursor::charFormat gives the format of the character before the cursor, so the cursor is
// set one place further to read the format of the character at position.
QTextCharFormat FormatBei(QTextDocument& dok, int position) {
    QTextCursor c(&dok);
    c.setPosition(position + 1);
    return c.charFormat();
}

}  // namespace

TEST(Rtf, TextUndZeichenformate) {
    struct Fall {
        const char* rtf;
        const char* text;
    };
    const Fall faelle[] = {
        {"{\\rtf1\\ansi Hallo\\par Welt\\par}", "Hallo\nWelt"},
        {"{\\rtf1 Gr\\'f6\\'dfe \\'80}", "Größe €"},
        {"{\\rtf1 \\u8730?x und \\uc2\\u946\\'3f\\'3fz}", "√x und βz"},
        {"{\\rtf1 a\\{b\\}c\\\\d\\tab e\\~f}", "a{b}c\\d\te\u00A0f"},
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator "
         "X;}{\\info{\\title T}}"
         "\\unbekannt12 {\\foo sichtbar} Text}",
         "sichtbar Text"},
        {"{\\rtf1 nur}}}} {{{{offen", "nur offen"},
        {"", ""},
    };
    // A fresh document for each case, so no text or format carries over from the case before.
    for (const Fall& f : faelle) {
        QTextDocument dok;
        RtfLesen(QString::fromUtf8(f.rtf), dok);
        // The raw text keeps the non-breaking space; paragraphs end in U+2029 there.
        EXPECT_EQ(dok.toRawText().replace(QChar::ParagraphSeparator, '\n'), QString::fromUtf8(f.text))
            << f.rtf;
    }
}

TEST(Rtf, FormateFarbenSchriftenAusrichtungUndAufzaehlung) {
    QTextDocument dok;
    RtfLesen(
        "{\\rtf1{\\fonttbl{\\f0\\fnil Tahoma;}{\\f1\\fswiss DejaVu Sans;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        "\\pard\\qc\\f1\\fs28\\cf1\\b fett\\b0  \\i kursiv\\i0  \\ul unter\\ulnone\\par "
        "\\pard{\\pntext\\'B7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'B7}}\\cf2 eins\\par "
        "{\\pntext\\'B7\\tab}zwei\\par\\pard\\qr rechts\\par}",
        dok);
    EXPECT_EQ(dok.toPlainText(), "fett kursiv unter\neins\nzwei\nrechts");
    QTextBlock b = dok.begin();
    // The alignment is masked because it may also hold vertical flags.
    EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCharFormat fett = FormatBei(dok, 0);
    EXPECT_EQ(fett.fontWeight(), QFont::Bold);
    // \fs counts half points, so \fs28 is 14 pt.
    EXPECT_EQ(fett.fontPointSize(), 14);
    // The colour table starts with an empty entry, so \cf1 is the first listed colour, 255/0/0.
    EXPECT_EQ(fett.foreground().color(), QColor(255, 0, 0));
    // \f1 selects the second font table entry, not the \f0 one.
    EXPECT_EQ(fett.fontFamilies().toStringList().value(0), "DejaVu Sans");
    // Position 6 lies inside "kursiv", after \b0 ended bold, and position 13 lies inside "unter".
    EXPECT_TRUE(FormatBei(dok, 6).fontItalic());
    EXPECT_NE(FormatBei(dok, 6).fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatBei(dok, 13).fontUnderline());
    b = b.next();
    // The \pntext groups add no text; both bullet paragraphs must share one list, and the \pard
    // before "rechts" ends it.
    ASSERT_NE(b.textList(), nullptr);
    EXPECT_EQ(b.next().textList(), b.textList()) << "one list for both bullets";
    EXPECT_EQ(b.next().next().textList(), nullptr);
    EXPECT_EQ(b.next().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST(Rtf, GeschriebenesLiestSichGleichZurueck) {
    QTextDocument dok;
    RtfLesen(
        "{\\rtf1{\\colortbl ;\\red0\\green128\\blue0;}\\pard\\qc\\b\\fs24 Aufgabe [1]\\b0\\par "
        "\\pard{\\*\\pn\\pnlvlblt}\\cf1 Punkt \\u8730?2 {\\i kursiv}\\par\\pard [eckig] Größe\\par}",
        dok);
    // The writer returns lines. None may be empty or start with '[', and all must stay below 128,
    // so the root sign and the umlaut have to come out as escapes.
    const QStringList zeilen = RtfSchreiben(dok);
    for (const QString& z : zeilen) {
        EXPECT_FALSE(z.isEmpty());
        EXPECT_FALSE(z.startsWith('[')) << z.toStdString();
        for (QChar c : z) EXPECT_LT(c.unicode(), 128) << "RTF is 7-bit: " << z.toStdString();
    }
    QTextDocument wieder;
    RtfLesen(RtfZeilenVerbinden(zeilen), wieder);
    EXPECT_EQ(wieder.toPlainText(), dok.toPlainText());
    // Writing the re-read document again must give the same lines; the checks after this show that
    // alignment, list and bold survive the trip.
    EXPECT_EQ(RtfSchreiben(wieder), zeilen) << "writing is stable";
    EXPECT_EQ(wieder.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_NE(wieder.begin().next().textList(), nullptr);
    EXPECT_EQ(FormatBei(wieder, 0).fontWeight(), QFont::Bold);
}

// Input built to overload the reader: a million nested braces, huge and negative numbers, broken
// \' escapes, a 100-letter control word, and a long colour table with a large \cf index. Each call
// must return with the text intact.
TEST(Rtf, FeindlicheEingabeEndetOhneAbsturz) {
    QTextDocument dok;
    RtfLesen(QString(1000000, '{') + "tief" + QString(1000000, '}'), dok);
    EXPECT_EQ(dok.toPlainText(), "tief");
    RtfLesen(
        "{\\rtf1\\fs99999999999999999999 x\\u-99999999999 \\'zz\\'\\uc-5 \\" + QString(100, 'a') + "1 y}",
        dok);
    // Only the survival of "y" is checked here, not the exact text around the broken escapes.
    EXPECT_TRUE(dok.toPlainText().contains('y'));
    RtfLesen("{\\rtf1{\\colortbl" + QString(50000, ';') + "}\\cf40000 z}", dok);
    EXPECT_EQ(dok.toPlainText(), "z");
}

TEST(Rtf, ZeilenVerbinden) {
    // A blank is put after a line that ends in a control word, so "\par" and "b" give "\par b" and
    // not a different word "\parb". Other lines are joined directly, so "b" and "c" give "bc".
    EXPECT_EQ(RtfZeilenVerbinden({"{\\rtf1 a\\par", "b", "c\\par", "}"}), "{\\rtf1 a\\par bc\\par }");
}
