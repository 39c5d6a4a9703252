// Reading term lines into the document through the term list model.
#include <gtest/gtest.h>

#include "dokument/termmodell.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {

struct Termliste : ::testing::Test {
    TFkt fkt;
    TTerme dok;
    TTermModell modell{dok, fkt};

    const TTerm& Zeile(int r) const { return dok.Term[static_cast<std::size_t>(r)]; }
    // Reads text into row r and returns what the test column shows.
    QString Lies(int r, const QString& text) {
        modell.termneu2(text, r);
        return modell.Test(r);
    }
};

}  // namespace

TEST_F(Termliste, TestspalteZeigtWertFehlerOderArt) {
    struct Fall {
        QString zeile;
        QString test;
        TArt art;
        bool fehlerhaft;
    };
    // A new model has X at 1: x^2+1 gives 2 and 1/3+1/6 gives 1/2. A division by zero at X still
    // draws the row without an error flag. The integral of x^2 over 0 to 1 is 1/3, and fill
    // between x^2 and x gives 1/3-1/2 = -1/6. Errors inside fill name the term by its number.
    const std::vector<Fall> faelle = {
        {"x^2+1", "2", TArt::Funktion, false},
        {"1/3+x/6", "1/2", TArt::Funktion, false},
        {"1/(x-1)", "Division durch Null", TArt::Funktion, false},  // drawn, only undefined at X
        {"(x+1", "Klammerfehler: (x+1", TArt::leer, true},
        {"a*x", "Parameter unbekannt: a", TArt::leer, true},
        {"", "Leer", TArt::leer, false},
        {"x = 2,5", "Senkrechte bei 2.5", TArt::Senkrechte, false},
        {"r=1", "Polar: 1", TArt::Polar, false},
        {";Aufgabe 3", "Aufgabe 3", TArt::leer, false},
        {"fill(x^2);0;1", "0.3333333", TArt::flaeche, false},
        {"fill(x^2;x);0;1", "-0.1666667", TArt::flaeche, false},
        {"fill(x^2;x)", "Grenzen angeben fill(..);-1;5", TArt::Funktion, true},
        {"fill(x^2)x;0;1", "Klammerfehler", TArt::Funktion, true},
        {"fill(foo(x));0;1", "Term 1: Funktion unbekannt: foo", TArt::Funktion, true},
        {"fill(x^2;foo(x));0;1", "Term 2: Funktion unbekannt: foo", TArt::Funktion, true},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(Lies(1, f.zeile).toStdString(), f.test.toStdString());
        EXPECT_EQ(Zeile(1).fkt.Art, f.art) << f.zeile.toStdString();
        EXPECT_EQ(modell.Fehlerhaft(1), f.fehlerhaft) << f.zeile.toStdString();
    }
}

TEST_F(Termliste, FunktionszeileBautAbleitungen) {
    Lies(1, "x^3");
    Extended v = 0;
    // At x=2 the first derivative 3x^2 and the second derivative 6x both give 12, and code 0 marks
    // no error.
    ASSERT_TRUE(fkt.Rechne(Zeile(1).abl, v, 2));
    EXPECT_NEAR(static_cast<double>(v), 12.0, 1e-12);
    ASSERT_TRUE(fkt.Rechne(Zeile(1).abl2, v, 2));
    EXPECT_NEAR(static_cast<double>(v), 12.0, 1e-12);
    EXPECT_EQ(Zeile(1).code, 0);
}

TEST_F(Termliste, BereichsteileWerdenAbgespalten) {
    // The range parts are trimmed of blanks, and istminmax needs both min and max; a single bound
    // leaves it false.
    Lies(2, "x^2; -1 ; 2");
    EXPECT_EQ(Zeile(2).def.min, "-1");
    EXPECT_EQ(Zeile(2).def.max, "2");
    EXPECT_TRUE(Zeile(2).def.istminmax);
    Lies(2, "x^2;-1");
    EXPECT_FALSE(Zeile(2).def.istminmax);
    // semicolons inside the brackets of an area never split the line
    Lies(2, "fill(x^2;x);0;1");
    EXPECT_EQ(Zeile(2).def.min, "0");
    EXPECT_EQ(Zeile(2).def.max, "1");
}

TEST_F(Termliste, BenutzerfunktionWirdDefiniertUndSpaeterBenutzt) {
    // g(1) shows 1. After X is set to 3, g(3)+1 gives 10, so the definition in row 1 holds for
    // later rows.
    EXPECT_EQ(Lies(1, "g(x)=x^2"), "1");
    EXPECT_EQ(Zeile(1).fkt.Art, TArt::Funktion);
    modell.XWert = Bruch(3, 1);
    EXPECT_EQ(Lies(2, "g(x)+1"), "10");
}

TEST_F(Termliste, DefinitionsfehlerLaesstDenAltenGraphenStehen) {
    Lies(1, "x^2");
    const std::string vorher = DtermZuText(Zeile(1).fkt, klnie);
    // A failed definition keeps the previous graph and its term unchanged, and only marks the row
    // as faulty.
    EXPECT_EQ(Lies(1, "(x)=x"), "Definitionsfehler");
    EXPECT_EQ(Zeile(1).fkt.Art, TArt::Funktion);
    EXPECT_EQ(DtermZuText(Zeile(1).fkt, klnie), vorher);
    EXPECT_TRUE(modell.Fehlerhaft(1));
}

TEST_F(Termliste, SenkrechteMitFehlerZeigtDenFehlerStattNull) {
    EXPECT_EQ(Lies(1, "x=b"), "Parameter unbekannt: b");
    // The unknown parameter is shown and a nonzero code is kept, so the vertical line does not
    // read as a value.
    EXPECT_EQ(Zeile(1).code, 12);
}

TEST_F(Termliste, SenkrechteSchaltetSichBeimLesenWiederEin) {
    Lies(1, "x=2");
    dok.Term[1].mypen.zeichnen = false;
    modell.termneu(1);
    EXPECT_TRUE(Zeile(1).mypen.zeichnen);
}

TEST_F(Termliste, KommentarZeigtHoechstensFuenfzigZeichen) {
    const QString lang = ";" + QString(60, QLatin1Char('a'));
    // 60 letters after ';' show as the first 50.
    EXPECT_EQ(Lies(1, lang), QString(50, QLatin1Char('a')));
}

// RowCount() includes the header row, while rowCount() counts only the term rows. dok.Term has one
// more entry than Termanzahl, so 11 rows give size 12. rowsInserted fires once for the single
// appended row.
TEST_F(Termliste, LetzteZeileWaechstUmGenauEineZeile) {
    EXPECT_EQ(modell.RowCount(), 10);  // header and nine term rows
    EXPECT_EQ(modell.rowCount(), 9);
    int eingefuegt = 0;
    QObject::connect(&modell, &QAbstractItemModel::rowsInserted, [&] { ++eingefuegt; });
    modell.setText(9, ";Kommentar");
    modell.termneu(9);
    EXPECT_EQ(modell.RowCount(), 10);  // a comment does not grow the list
    modell.setText(9, "x");
    modell.termneu(9);
    EXPECT_EQ(modell.RowCount(), 11);
    EXPECT_EQ(dok.Termanzahl, 11);
    EXPECT_EQ(dok.Term.size(), 12u);
    EXPECT_EQ(dok.Term[11].mypen.color, 0x000000u);  // row 11 black like row 1
    EXPECT_EQ(eingefuegt, 1);
    modell.termneu(9);  // reading it again does not grow it again
    EXPECT_EQ(modell.RowCount(), 11);
}

TEST_F(Termliste, Termneu2MitNullSuchtGleicheOderErsteLeereZeile) {
    modell.termneu2("x^2", 1);
    modell.termneu2("x", 3);
    // With row 0, termneu2 returns a row that already holds the same text without reading it
    // again. Otherwise it takes the first empty row, here row 2, where 2x at X=1 gives 2.
    EXPECT_EQ(modell.termneu2("x", 0), 3);  // already there: nothing read
    EXPECT_EQ(modell.termneu2("2x", 0), 2);
    EXPECT_EQ(modell.Test(2), "2");
    for (int r = 4; r <= 9; ++r) modell.termneu2(QString("x+%1").arg(r), r);
    const int neu = modell.termneu2("x-1", 0);
    // Filling row 9 appended row 10, which is then the first empty row.
    EXPECT_EQ(neu, 10);  // row 10 came with the filled last row
    EXPECT_EQ(modell.Text(10), "x-1");
}

TEST_F(Termliste, BearbeitenImModellLiestDieZeileUndMeldetNeuesBild) {
    int bild = 0;
    QObject::connect(&modell, &TTermModell::bildNeu, [&] { ++bild; });
    // Grid row 0 is term row 1. Editing the term column reads the row and sends bildNeu once,
    // while the test column is read-only and refuses data.
    ASSERT_TRUE(modell.setData(modell.index(0, TTermModell::SpalteTerm), "x*x"));
    EXPECT_EQ(modell.data(modell.index(0, TTermModell::SpalteTest)).toString(), "1");
    EXPECT_EQ(modell.data(modell.index(0, TTermModell::SpalteNr)).toString(), "1");
    EXPECT_EQ(bild, 1);
    EXPECT_FALSE(modell.setData(modell.index(0, TTermModell::SpalteTest), "5"));
    EXPECT_TRUE(modell.flags(modell.index(0, TTermModell::SpalteTerm)) & Qt::ItemIsEditable);
    EXPECT_FALSE(modell.flags(modell.index(0, TTermModell::SpalteTest)) & Qt::ItemIsEditable);
    EXPECT_EQ(modell.headerData(TTermModell::SpalteAnAus, Qt::Horizontal).toString(), "an/aus");
    EXPECT_EQ(modell.headerData(TTermModell::SpalteTerm, Qt::Horizontal).toString(), "y=");
}

TEST_F(Termliste, LeereAktuelleZeileBeendetDieSpur) {
    dok.aktuellfkt = 2;
    dok.ModeSpur = true;
    // A non-empty current row keeps the trace on, and reading that row empty ends trace mode.
    Lies(2, "x");
    EXPECT_TRUE(dok.ModeSpur);
    Lies(2, "");
    EXPECT_FALSE(dok.ModeSpur);
}
