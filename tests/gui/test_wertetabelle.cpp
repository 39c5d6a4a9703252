// The value table: filling from the term list, bad fields, editing x cells and heads, the copy
// text and the command-line mode.
#include <gtest/gtest.h>

#include "cli.h"

#include <memory>
#include <sstream>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include "dokument/termmodell.h"
#include "dokument/wertetabelle.h"
#include "dokument/wertetabellemodus.h"
#include "engine/fkt.h"
#include "panel/realedit.h"
#include "panel/tabwerte.h"
#include "view/terme.h"

namespace {

// Holds one document with its term list and value table. The members are built in the order they
// are declared, and that order matters: the term model takes the document and the function object,
// and the table takes all three, so moving a member above the ones it uses would hand it
// references to objects not yet built.
struct Tisch {
    TTerme dok;
    std::unique_ptr<TFkt> fkt = std::make_unique<TFkt>();
    TTermModell terme{dok, *fkt};
    TWertetabelle tabelle{dok, *fkt, terme};

    // Enters each given string as a term, at rows 1, 2, 3 and so on, in the order given; the tests
    // below refer to the terms by these row numbers.
    explicit Tisch(std::initializer_list<const char*> zeilen) {
        int r = 1;
        for (const char* z : zeilen) terme.termneu2(QString::fromUtf8(z), r++);
    }
    // Collects column c from row 2, the first row of values, down to the last row, so the heads in
    // row 1 are left out. Zelle takes the column first and the row second.
    QStringList Spalte(int c) const {
        QStringList s;
        for (int r = 2; r < tabelle.RowCount(); ++r) s << tabelle.Zelle(c, r);
        return s;
    }
};

}  // namespace

// The row count is the number of x values plus three: the values, one empty row after them that
// Spalte also returns, and the rows above them. For example, -5 to 10 in steps of 1 gives 16
// values and 19 rows. A comma is accepted as the decimal point, as in "0,1".
TEST(Wertetabelle, FuelltXWerteInSchrittenBisMax) {
    struct Fall {
        const char *min, *max, *schritt;
        int zeilen;
        QStringList x;
    };
    const Fall faelle[] = {
        {"-5",
         "10",
         "1",
         19,
         {"-5", "-4", "-3", "-2", "-1", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", ""}},
        {"0", "1", "0.3", 8, {"0", "0.3", "0.6", "0.9", "1.2", ""}},
        {"0", "1", "0,1", 14, {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1", ""}},
        {"2", "2", "1", 4, {"2", ""}},
    };
    for (const Fall& f : faelle) {
        Tisch t({"x^2"});
        // The last argument is the number of digits shown in each cell.
        ASSERT_EQ(t.tabelle.WerteExecute(f.min, f.max, f.schritt, 4), TWertetabelle::TFuellung::Gefuellt);
        EXPECT_EQ(t.tabelle.RowCount(), f.zeilen) << f.schritt;
        EXPECT_EQ(t.Spalte(1), f.x) << f.schritt;
        EXPECT_TRUE(t.tabelle.Gefuellt());
    }
}

// Every case first fills a valid table from 0 to 2, so the check after the refused call shows that
// a refusal leaves the earlier table unchanged.
TEST(Wertetabelle, UngueltigeFelderFuellenNichts) {
    using F = TWertetabelle::TFuellung;
    struct Fall {
        const char *min, *max, *schritt;
        F erwartet;
    };
    // The step must be a positive number. The maximum must not lie below the minimum, and "pi" is
    // not accepted as a bound. The row limit lies between 10001 values (0 to 10000) and 10002
    // values (0 to 10001).
    const Fall faelle[] = {
        {"0", "1", "0", F::SchrittFalsch},   {"0", "1", "-1", F::SchrittFalsch},
        {"0", "1", "abc", F::SchrittFalsch}, {"1", "0", "1", F::MaxFalsch},
        {"a", "1", "1", F::MinFalsch},       {"0", "pi", "1", F::MaxFalsch},
        {"0", "1e9", "1", F::ZuVieleZeilen}, {"0", "1", "1e-300", F::ZuVieleZeilen},
        {"-1e5000", "1", "1", F::MinFalsch}, {"0", "10001", "1", F::ZuVieleZeilen},
    };
    for (const Fall& f : faelle) {
        Tisch t({"x"});
        ASSERT_EQ(t.tabelle.WerteExecute("0", "2", "1", 4), F::Gefuellt);
        EXPECT_EQ(t.tabelle.WerteExecute(f.min, f.max, f.schritt, 4), f.erwartet)
            << f.min << " " << f.max << " " << f.schritt;
        // The earlier table stays.
        EXPECT_EQ(t.Spalte(1), (QStringList{"0", "1", "2", ""}));
    }
    // This is the largest case that still fills: 10001 values plus three rows gives 10004.
    Tisch t({"x"});
    EXPECT_EQ(t.tabelle.WerteExecute("0", "10000", "1", 4), F::Gefuellt);
    EXPECT_EQ(t.tabelle.RowCount(), 10004);
}

// An equation, a comment line, "r=1" and a switched-off term get no column. That leaves x, x^2 and
// 1/x in columns 1 to 3 out of the four that ColCount reports. Term is indexed by the same row
// numbers that termneu2 was given.
TEST(Wertetabelle, SpaltenNurFuerSichtbareFunktionen) {
    Tisch t({"x^2", "x=2", "1/x", ";Kommentar", "2x", "r=1"});
    t.dok.Term[5].mypen.zeichnen = false;  // "2x" switched off
    ASSERT_EQ(t.tabelle.WerteExecute("-1", "1", "1", 4), TWertetabelle::TFuellung::Gefuellt);
    ASSERT_EQ(t.tabelle.ColCount(), 4);
    EXPECT_EQ(t.tabelle.Zelle(2, 1), "x^2");
    EXPECT_EQ(t.tabelle.Zelle(3, 1), "1/x");
    // The x values -1, 0 and 1 sit in rows 2, 3 and 4, so row 3 holds x = 0.
    EXPECT_EQ(t.Spalte(2).mid(0, 3), (QStringList{"1", "0", "1"}));
    // Undefined at 0 in that row only.
    EXPECT_EQ(t.tabelle.Zelle(3, 2), "-1");
    EXPECT_TRUE(t.tabelle.Zelle(3, 3).startsWith("Division durch Null"))
        << t.tabelle.Zelle(3, 3).toStdString();
    EXPECT_EQ(t.tabelle.Zelle(3, 4), "1");
}

// With 2 digits, 1/3 is shown as 0.33 and one million as 1E6; with 12 digits, twelve threes follow
// the point.
TEST(Wertetabelle, StellenBestimmenDieAusgabe) {
    Tisch t({"1/3", "x/3", "1000000x"});
    ASSERT_EQ(t.tabelle.WerteExecute("1", "1", "1", 2), TWertetabelle::TFuellung::Gefuellt);
    EXPECT_EQ(t.tabelle.Zelle(2, 2), "0.33");
    EXPECT_EQ(t.tabelle.Zelle(3, 2), "0.33");
    EXPECT_EQ(t.tabelle.Zelle(4, 2), "1E6");
    ASSERT_EQ(t.tabelle.WerteExecute("1", "1", "1", 12), TWertetabelle::TFuellung::Gefuellt);
    EXPECT_EQ(t.tabelle.Zelle(2, 2), "0.333333333333");
}

TEST(Wertetabelle, ExakteXWerteTreffenDefinitionsraender) {
    // 0.1 steps reach 0.3 exactly, so sqrt(x-0.3) is defined there.
    Tisch t({"sqrt(x-0.3)"});
    // Rows 2 to 6 hold 0, 0.1, 0.2, 0.3 and 0.4, so row 5 is x = 0.3.
    ASSERT_EQ(t.tabelle.WerteExecute("0", "0.4", "0.1", 4), TWertetabelle::TFuellung::Gefuellt);
    EXPECT_EQ(t.tabelle.Zelle(1, 5), "0.3");
    EXPECT_EQ(t.tabelle.Zelle(2, 5), "0");
}

// Typing into an x cell works out that row's function values. "2,5" in row 3 gives 2.5² = 6.25 and
// 2·2.5+1 = 6.
TEST(Wertetabelle, XZelleEingebenFuelltDieZeileUndHaengtAn) {
    Tisch t({"x^2", "2x+1"});
    ASSERT_EQ(t.tabelle.WerteExecute("0", "1", "1", 4), TWertetabelle::TFuellung::Gefuellt);
    const int zeilen = t.tabelle.RowCount();
    t.tabelle.WertgridSetEditText(1, 3, "2,5");
    EXPECT_EQ(t.tabelle.Zelle(2, 3), "6.25");
    EXPECT_EQ(t.tabelle.Zelle(3, 3), "6");
    EXPECT_EQ(t.tabelle.RowCount(), zeilen);
    // Into the last row: one row more.
    t.tabelle.WertgridSetEditText(1, zeilen - 1, "pi/pi");
    EXPECT_EQ(t.tabelle.Zelle(2, zeilen - 1), "1");
    EXPECT_EQ(t.tabelle.RowCount(), zeilen + 1);
    // Text that is no number leaves the row's values.
    t.tabelle.WertgridSetEditText(1, 3, "abc");
    EXPECT_EQ(t.tabelle.Zelle(2, 3), "6.25");
}

// Typing into a head in row 1 works the column out again with the new term. An equation or a
// comment leaves every cell of the column empty.
TEST(Wertetabelle, KopfEingebenRechnetDieSpalteNeu) {
    Tisch t({"x^2"});
    ASSERT_EQ(t.tabelle.WerteExecute("1", "3", "1", 4), TWertetabelle::TFuellung::Gefuellt);
    struct Fall {
        const char* kopf;
        QStringList werte;
    };
    const Fall faelle[] = {
        {"x^3", {"1", "8", "27", ""}},
        {"g(x)=x+1;0;5", {"2", "3", "4", ""}},
        {"x = 2", {"", "", "", ""}},
        {";nur Text", {"", "", "", ""}},
    };
    for (const Fall& f : faelle) {
        t.tabelle.WertgridSetEditText(2, 1, f.kopf);
        EXPECT_EQ(t.Spalte(2), f.werte) << f.kopf;
    }
}

TEST(Wertetabelle, KopierTextMitTabulatorUndCrLf) {
    Tisch t({"x^2", "x+1"});
    ASSERT_EQ(t.tabelle.WerteExecute("0", "1", "1", 4), TWertetabelle::TFuellung::Gefuellt);
    // Heads come first, cells are separated by tabs, and every row ends in CR LF; the empty row
    // after the values is left out.
    EXPECT_EQ(t.tabelle.GefuellteZeilen(), "x\tx^2\tx+1\r\n0\t0\t1\r\n1\t1\t2\r\n");
    // The arguments are the start column and row, then the end column and row. A single cell comes
    // out without a line end, and a block ends each row with CR LF.
    EXPECT_EQ(t.tabelle.AuswahlZuText(2, 2, 2, 2), "0");
    EXPECT_EQ(t.tabelle.AuswahlZuText(1, 2, 2, 3), "0\t0\r\n1\t1\r\n");
    t.tabelle.Leeren();
    EXPECT_EQ(t.tabelle.Zelle(2, 3), "");
}

// The panel marks a bad field by setting the property "falsch" on it and fills nothing. A valid
// fill afterwards clears the mark.
TEST(Wertetabelle, SeiteMarkiertFalschesFeldRotUndKopiert) {
    TTerme dok;
    TFkt fkt;
    TTermModell terme(dok, fkt);
    terme.termneu2("x^2", 1);
    TTabWerte seite(dok, fkt, terme);
    seite.Wertschritt->setText("0");
    seite.WerteExecute();
    EXPECT_TRUE(seite.Wertschritt->property("falsch").toBool());
    EXPECT_EQ(seite.Tabelle().ColCount(), 2);
    seite.Wertschritt->setText("1");
    seite.WertMax->setText("-3");
    seite.Wertmin->setText("-4");
    seite.WerteExecute();
    EXPECT_FALSE(seite.Wertschritt->property("falsch").toBool());
    ASSERT_EQ(seite.Tabelle().ColCount(), 3);
    seite.Wertgrid->selectAll();
    seite.Kopieren();
    // Copying everything selected in the view also takes the empty last row, which gives the final
    // "\t\r\n".
    EXPECT_EQ(QApplication::clipboard()->text(), "x\tx^2\r\n-4\t16\r\n-3\t9\r\n\t\r\n");
    // Columns dragged to another place are copied as they are seen.
    seite.Wertgrid->horizontalHeader()->moveSection(0, 1);
    seite.Wertgrid->selectAll();
    seite.Kopieren();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("x^2\tx\r\n16\t-4\r\n"));
    seite.Wertgrid->clearSelection();
    // Here the index belongs to the view's model, and a single selected cell is copied without a
    // line end.
    seite.Wertgrid->selectionModel()->select(seite.Tabelle().index(1, 1), QItemSelectionModel::Select);
    seite.Kopieren();
    EXPECT_EQ(QApplication::clipboard()->text(), "16");
}

TEST(Wertetabelle, KommandozeileSchreibtGefuellteZeilen) {
    // Returns 2 when the arguments cannot be read, without printing a table. Otherwise it returns
    // the code of WertetabelleAusgeben and leaves its output and error text in aus and err.
    auto lauf = [](std::vector<std::string> args, std::string& aus, std::string& err) {
        TWertetabellenAuftrag auftrag;
        std::string fehler;
        if (!AuftragLesen(args, auftrag, fehler)) return 2;
        TTerme dok;
        TFkt fkt;
        std::ostringstream o, e;
        const int code = WertetabelleAusgeben(auftrag, dok, fkt, o, e);
        aus = o.str();
        err = e.str();
        return code;
    };
    std::string aus, err;
    // The arguments are min, max, step, digits and then the terms. A term that fails at a point
    // prints its error text in that cell.
    EXPECT_EQ(lauf({"0", "0.5", "0.25", "3", "x^2", "1/x"}, aus, err), 0);
    EXPECT_EQ(aus, "x\tx^2\t1/x\r\n0\t0\tDivision durch Null\r\n0.25\t0.0625\t4\r\n0.5\t0.25\t2\r\n");
    EXPECT_EQ(lauf({"0", "1", "0", "4", "x"}, aus, err), 2);
    EXPECT_NE(err.find("SCHRITT"), std::string::npos);
    // A missing term, 0 or 31 digits, and an unknown option are all refused with code 2.
    for (std::vector<std::string> falsch : std::vector<std::vector<std::string>>{
             {"0", "1", "1"}, {"0", "1", "1", "0"}, {"0", "1", "1", "31"}, {"0", "1", "1", "4", "--bunt"}})
        EXPECT_EQ(lauf(falsch, aus, err), 2);
}
