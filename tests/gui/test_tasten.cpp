// The on-screen keyboard: key sequences as a pupil taps them (digits, the phone-style letter keys
// with their multi-tap time, delete and caret keys, the function menu), accept and cancel, and
// the size of the input line's font.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "widgets/formtasten.h"

namespace {

// Taps the keys named by `folge` on the window: '0' ... '9' the keypad, 'A' the letter/digit
// switch, 'T' the multi-tap time running out, 'x' the x key, '+' the plus key, '<' and '>' the
// caret keys, 'D' delete.
void Tippe(TFormTasten& t, const char* folge) {
    for (const char* c = folge; *c != '\0'; ++c) {
        QPushButton* k = nullptr;
        if (*c >= '1' && *c <= '9') k = t.b[*c - '1'];
        if (*c == '0') k = t.b[9];
        if (*c == 'A') k = t.ABC;
        if (*c == 'x') k = t.Button3;
        if (*c == '+') k = t.Button22;
        if (*c == '<') k = t.BitBtn5;
        if (*c == '>') k = t.BitBtn4;
        if (*c == 'D') k = t.B_del;
        if (*c == 'T') {
            QMetaObject::invokeMethod(t.Timer1, "timeout");
            continue;
        }
        ASSERT_NE(k, nullptr) << "unknown key " << *c;
        QTest::mouseClick(k, Qt::LeftButton);
    }
}

struct Folge {
    const char* tasten;
    const char* text;
    int caret = -1;  // -1: at the end
};

TEST(Tastatur, MehrfachtippenErgibtDieBuchstabenDerTaste) {
    const Folge faelle[] = {
        {"A555", "l"},    // j, k, l replace each other
        {"A5555", "j"},   // and the fourth press starts over
        {"A22T2", "ba"},  // after the pause the key starts a new letter
        {"A0", "="},
        {"A00", "<"},
        {"A000", ">"},
        {"A1", ";"},
        {"A11", "!"},
        {"A111", "#"},
        {"A2222", "ä"},
        {"A6666", "ö"},
        {"A77777", "ß"},
        {"A8888", "ü"},
        {"A22222", "a"},                    // past the umlaut back to a, one character replaced
        {"A22223", "äd"},                   // the next key after an umlaut
        {"A77777777777777777777777", "r"},  // 23 quick taps on a five-letter key
        {"A25", "aj"},                      // another letter key starts a new letter
        {"A2x2", "axa"},                    // so does any other key
        {"A22>2", "ba"},                    // and a caret move
        {"A2D2", "a"},                      // and delete
        {"A2<2", "aa", 1},                  // a caret move before the letter: inserted, nothing replaced
        {"A2A2", "a2"},                     // back in digit mode the key is a digit again
        {"12x+0", "12x+0"},                 // digit mode inserts the captions
    };
    for (const Folge& f : faelle) {
        TFormTasten t{QString()};
        Tippe(t, f.tasten);
        EXPECT_EQ(t.Edit1->text(), QString::fromUtf8(f.text)) << f.tasten;
        EXPECT_EQ(t.Edit1->cursorPosition(), f.caret < 0 ? t.Edit1->text().size() : f.caret) << f.tasten;
    }
}

TEST(Tastatur, BuchstabentasteStartetDieMehrfachzeitNeu) {
    TFormTasten t{QString()};
    Tippe(t, "A2");
    EXPECT_TRUE(t.Timer1->isActive());
    EXPECT_EQ(t.Timer1->interval(), 2000);
    EXPECT_EQ(t.letzterKnopf(), 2);
    Tippe(t, "T");
    EXPECT_EQ(t.letzterKnopf(), 0);
    // Typing on a real keyboard also ends the letter: the next press is a new letter.
    Tippe(t, "3");
    QTest::keyClicks(t.Edit1, "+");
    Tippe(t, "3");
    EXPECT_EQ(t.Edit1->text(), QStringLiteral("ad+d"));
}

TEST(Tastatur, BuchstabenmodusZeigtDieKurzenBeschriftungen) {
    TFormTasten t{QString()};
    Tippe(t, "A");
    EXPECT_EQ(t.ABC->text(), QStringLiteral("123"));
    EXPECT_EQ(t.b[1]->text(), QStringLiteral("abc"));
    EXPECT_EQ(t.b[6]->text(), QStringLiteral("pqrs"));
    EXPECT_EQ(t.b[9]->text(), QStringLiteral("=<>"));
    Tippe(t, "A");
    EXPECT_EQ(t.ABC->text(), QStringLiteral("a..z"));
    EXPECT_EQ(t.b[1]->text(), QStringLiteral("2"));
    EXPECT_EQ(t.b[9]->text(), QStringLiteral("0"));
}

TEST(Tastatur, LoeschenUndCaretTastenWirkenAufCaretUndAuswahl) {
    TFormTasten t(QStringLiteral("sin(x"));
    Tippe(t, "D");  // the x before the caret
    EXPECT_EQ(t.Edit1->text(), QStringLiteral("sin("));
    t.Edit1->setText(QStringLiteral("sin(x"));
    t.Edit1->setSelection(1, 3);  // "in("
    Tippe(t, "D");
    EXPECT_EQ(t.Edit1->text(), QStringLiteral("sx"));
    EXPECT_EQ(t.Edit1->cursorPosition(), 1);

    t.Edit1->setText(QStringLiteral("x^2"));
    t.Edit1->setCursorPosition(0);
    Tippe(t, "D<");  // nothing before the caret: nothing happens
    EXPECT_EQ(t.Edit1->text(), QStringLiteral("x^2"));
    EXPECT_EQ(t.Edit1->cursorPosition(), 0);
    Tippe(t, ">>>>");  // stops at the end
    EXPECT_EQ(t.Edit1->cursorPosition(), 3);
    t.Edit1->setSelection(1, 1);
    Tippe(t, ">");  // to the end of the selection, none left
    EXPECT_EQ(t.Edit1->cursorPosition(), 2);
    EXPECT_FALSE(t.Edit1->hasSelectedText());
    t.Edit1->setSelection(1, 2);
    Tippe(t, "<");  // one left of the selection's start
    EXPECT_EQ(t.Edit1->cursorPosition(), 0);
    EXPECT_FALSE(t.Edit1->hasSelectedText());
    t.Edit1->setSelection(2, 1);
    Tippe(t, "x");  // a key replaces the selection
    EXPECT_EQ(t.Edit1->text(), QStringLiteral("x^x"));
}

TEST(Tastatur, FunktionsmenueSetztDieFunktionstaste) {
    TFormTasten t{QString()};
    const QList<QAction*> eintraege = t.PopupMenu1->actions();
    QStringList namen;
    for (QAction* a : eintraege) namen << a->text();
    EXPECT_EQ(namen, (QStringList{"sin", "cos", "tan", "arcsin", "arccos", "arctan", "exp", "sqrt"}));
    EXPECT_EQ(t.B_Sin->text(), QStringLiteral("sin("));
    eintraege.last()->trigger();
    EXPECT_EQ(t.Edit1->text(), QStringLiteral("sqrt("));
    EXPECT_EQ(t.B_Sin->text(), QStringLiteral("sqrt("));
    Tippe(t, "x");
    QTest::mouseClick(t.B_Sin, Qt::LeftButton);
    EXPECT_EQ(t.Edit1->text(), QStringLiteral("sqrt(xsqrt("));
}

// Runs `schritte` on the open window, then shows it modally on `text`; returns its result.
QString Modal(TFormTasten& t, const QString& text, const std::function<void()>& schritte) {
    QTimer::singleShot(0, &t, schritte);
    return t.Zeigen(text);
}

TEST(Tastatur, AbbrechenGibtDenAltenTextUebernehmenDenNeuen) {
    TFormTasten t{QString()};
    EXPECT_EQ(Modal(t, QStringLiteral("x^2"),
                    [&] {
                        Tippe(t, "+1");
                        QTest::keyClick(t.Edit1, Qt::Key_Escape);
                    }),
              QStringLiteral("x^2"));
    EXPECT_FALSE(t.isVisible());
    EXPECT_EQ(Modal(t, QStringLiteral("x^2"),
                    [&] {
                        Tippe(t, "+1");
                        QTest::keyClick(t.Edit1, Qt::Key_Return);
                    }),
              QStringLiteral("x^2+1"));
    EXPECT_EQ(Modal(t, QStringLiteral("a"),
                    [&] {
                        Tippe(t, "D");
                        QTest::mouseClick(t.BitBtn3, Qt::LeftButton);
                    }),
              QStringLiteral("a"));
    EXPECT_EQ(Modal(t, QStringLiteral("a"),
                    [&] {
                        Tippe(t, "D2");
                        QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
                    }),
              QStringLiteral("2"));
    // Closed by the window manager: the caller gets its text back.
    EXPECT_EQ(Modal(t, QStringLiteral("b"),
                    [&] {
                        Tippe(t, "7");
                        t.close();
                    }),
              QStringLiteral("b"));
}

TEST(Tastatur, WiederOeffnenZeigtZiffernUndCaretAmEnde) {
    TFormTasten t{QString()};
    Modal(t, QStringLiteral("abc"), [&] {
        EXPECT_EQ(t.Edit1->cursorPosition(), 3);
        EXPECT_FALSE(t.Edit1->hasSelectedText());
        Tippe(t, "A2");
        t.BitBtn1->click();
    });
    ASSERT_TRUE(t.Buchstabenmodus());
    Modal(t, QStringLiteral("ä"), [&] {
        EXPECT_FALSE(t.Buchstabenmodus());
        EXPECT_EQ(t.b[1]->text(), QStringLiteral("2"));
        EXPECT_EQ(t.Edit1->cursorPosition(), 1);  // characters, not bytes
        EXPECT_EQ(t.Ftext, QStringLiteral("ä"));
        EXPECT_EQ(t.Neutext, QStringLiteral("ä"));
        t.BitBtn3->click();
    });
}

TEST(Tastatur, SchriftWaechstMitDemFensterUndBleibtLesbar) {
    TFormTasten t{QString()};
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    t.resize(40, 20);  // smaller than the keys allow
    QTest::qWait(0);
    EXPECT_GE(t.Edit1->font().pixelSize(), TFormTasten::KleinsteSchrift);
    t.resize(3000, 2000);
    QTest::qWait(0);
    EXPECT_EQ(t.Edit1->font().pixelSize(), t.Edit1->height() - 4);
    EXPECT_GT(t.Edit1->font().pixelSize(), 1000);
    t.resize(460, 190);
    QTest::qWait(0);
    EXPECT_EQ(t.Edit1->font().pixelSize(), std::max(TFormTasten::KleinsteSchrift, t.Edit1->height() - 4));
    EXPECT_EQ(t.Panel1->height(), 105);
}

}  // namespace
