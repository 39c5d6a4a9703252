// The console commands that act on the document: punkt, gehezu, suchenullstelle, reg.

#include "algebra/dokumentbefehle.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "algebra/algebramodus.h"
#include "algebra/konsole.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {

using Zeilen = std::vector<std::string>;

struct Konsole {
    TFkt fkt;
    TTerme dok;
    TSpeicherKreuz kreuz{dok, fkt};
    TDokumentBefehle befehle{dok, fkt, kreuz};
    TAlgebraKonsole k{fkt};
    int zeichnungen = 0;

    Konsole() {
        befehle.Anbinden(k);
        befehle.Zeichnen = [this] { ++zeichnungen; };
    }
    Zeilen Lauf(const std::string& zeile) {
        k.Listalgebra.clear();
        k.Ausfuehren(zeile);
        return k.Listalgebra;
    }
    void Funktion(const std::string& term) {
        TTerm& t = dok.Term[1];
        t.fkt = fkt.DVereinfachen(term, "x");
        t.abl = fkt.DAbleitungsterm(t.fkt);
        dok.aktuellfkt = 1;
    }
};

TEST(PunktBefehl, AddsMovesByLabelIgnoringCaseAndRefusesBadPoints) {
    Konsole c;
    EXPECT_EQ(c.Lauf("punkt(1;2)"), Zeilen{"> punkt(1;2)"});
    EXPECT_EQ(c.dok.Punkte[1].xWert, "1");
    EXPECT_EQ(c.dok.Punkte[1].yWert, "2");
    // an empty label is the form without one: a new row
    EXPECT_EQ(c.Lauf("punkt(3;4;)"), Zeilen{"> punkt(3;4;)"});
    EXPECT_EQ(c.dok.Punkte[2].xWert, "3");
    EXPECT_EQ(c.dok.Punkte[2].text, "");

    // a label typed in capitals elsewhere is found by the lower-cased line
    c.dok.Punkte[5].xWert = "0";
    c.dok.Punkte[5].yWert = "0";
    c.dok.Punkte[5].text = "A";
    EXPECT_EQ(c.Lauf("punkt(7;8;a)"), Zeilen{"> punkt(7;8;a)"});
    EXPECT_EQ(c.dok.Punkte[5].xWert, "7");
    EXPECT_EQ(c.dok.Punkte[5].yWert, "8");
    EXPECT_EQ(c.dok.Punkte[5].text, "A");
    EXPECT_TRUE(c.dok.Punkte[3].xWert.empty());
    // no row with that label: a new labelled row in the first free place
    EXPECT_EQ(c.Lauf("punkt(1;1;B)"), Zeilen{"> punkt(1;1;b)"});
    EXPECT_EQ(c.dok.Punkte[3].text, "b");
    EXPECT_EQ(c.zeichnungen, 4);

    for (const char* falsch : {"punkt(1)", "punkt(1;2;3;4)", "punkt()", "punkt(1;1/0)"})
        EXPECT_EQ(c.Lauf(falsch).back(), "Fehler: punkt(x;y[;Text])") << falsch;
    EXPECT_EQ(c.zeichnungen, 4);
}

TEST(PunktBefehl, GoesThroughThePointListHookWhenSet) {
    Konsole c;
    std::vector<std::pair<std::string, int>> zeilen;
    c.befehle.PunktEinfuegen = [&](const std::string& z, int pos) {
        zeilen.emplace_back(z, pos);
        return TPunktZeile{7, false};
    };
    c.dok.Punkte[2].text = "p";
    c.Lauf("punkt(1;2)");
    c.Lauf("punkt(3;4;P)");
    EXPECT_EQ(zeilen, (std::vector<std::pair<std::string, int>>{{"1\t2", 0}, {"3\t4\tp", 2}}));
}

TEST(GehezuBefehl, MovesTheCrossShiftsTheViewAndRefusesUnusableValues) {
    Konsole c;
    EXPECT_EQ(c.Lauf("gehezu(2;3)"), (Zeilen{"> gehezu(2;3)", "punkt(2;3)"}));
    EXPECT_EQ(c.kreuz.startx, 2);  // the slope triangle starts at the cross

    // outside the visible range: the view is centred on the cross, its size kept
    EXPECT_EQ(c.Lauf("gehezu(100;-50)"), (Zeilen{"> gehezu(100;-50)", "punkt(100;-50)"}));
    EXPECT_EQ(c.dok.A.xMin, 93);
    EXPECT_EQ(c.dok.A.xMax, 107);
    EXPECT_EQ(c.dok.A.yMin, -55);

    // values that are no finite number, or so large that the range would collapse
    for (const char* falsch : {"gehezu(1e5000;0)", "gehezu(1e300;0)", "gehezu(a;0)"}) {
        const Zeilen z = c.Lauf(falsch);
        EXPECT_EQ(z.at(1), "Kein x-Wert gegeben") << falsch;
        EXPECT_EQ(z.back(), "punkt(100;-50)") << falsch;
    }
    EXPECT_EQ(c.Lauf("gehezu(1;1/0)"), (Zeilen{"> gehezu(1;1/0)", "Kein y-Wert gegeben", "punkt(100;-50)"}));
    EXPECT_EQ(c.dok.A.xMax, 107);
    // x alone keeps y
    EXPECT_EQ(c.Lauf("gehezu(99)"), (Zeilen{"> gehezu(99)", "punkt(99;-50)"}));

    // in trace mode the y value is ignored: the cross sits on the curve
    c.Funktion("x^2");
    c.dok.ModeSpur = true;
    EXPECT_EQ(c.Lauf("gehezu(3;100)"), (Zeilen{"> gehezu(3;100)", "punkt(3;9)"}));
}

TEST(SucheNullstelleBefehl, ShowsTheTangentThenStepsWithNewton) {
    Konsole c;
    c.Funktion("x^2-2");
    c.Lauf("gehezu(1;0)");
    EXPECT_EQ(c.Lauf("suchenullstelle"), (Zeilen{"> suchenullstelle", "punkt(1;-1)"}));
    EXPECT_TRUE(c.dok.ModeSpur);
    EXPECT_TRUE(c.dok.tangente.mypen.zeichnen);
    EXPECT_EQ(c.Lauf("suchenullstelle"), (Zeilen{"> suchenullstelle", "punkt(1.5;0.25)"}));
    EXPECT_EQ(c.Lauf("suchenullstelle").back(), "punkt(1.41666667;0.00694444444)");

    // at a maximum the slope is 0 and the cross stays
    c.Funktion("1-x^2");
    c.Lauf("gehezu(0)");
    EXPECT_EQ(c.Lauf("suchenullstelle"),
              (Zeilen{"> suchenullstelle", "Fehler (Nullstelle): Die Steigung an dieser Stelle ist 0",
                      "punkt(0;1)"}));
}

TEST(RegBefehl, RunsTheModelsAndFitsFromTheConsole) {
    Konsole c;
    c.Lauf("punkt(1;2)");
    c.Lauf("punkt(2;4)");
    c.Lauf("punkt(3;8)");
    EXPECT_EQ(c.Lauf("reg(exp)"), (Zeilen{"> reg(exp)", ">reg(exp)", "Korrelation r=1", "Anzahl=3", "1*(2)^x",
                                          "1*exp(0.69315*x)"}));
    EXPECT_EQ(c.Lauf("reg"), (Zeilen{"> reg", "Fehler: reg(Typ) erwartet"}));
    EXPECT_EQ(c.Lauf("reg(x)").back(), "Fehler: reg(Ganzzahl) Die Genauigkeit ist 10^(-Ganzzahl)");
}

TEST(TermeAnbieten, UpAndDownOfferTheFunctionRowsInTurnAndWrapAround) {
    Konsole c;
    int cursor = 1;
    EXPECT_EQ(c.befehle.TermAnbieten(cursor, 1), "");  // no term rows
    EXPECT_EQ(cursor, 1);
    c.dok.Term[2].fkt = c.fkt.DVereinfachen("x^2", "x");
    c.dok.Term[4].fkt = c.fkt.DVereinfachen("3", "x");
    c.dok.Term[4].fkt.Art = TArt::Senkrechte;  // x=3 is no function
    c.dok.Term[7].fkt = c.fkt.DVereinfachen("2x+1", "x");
    EXPECT_EQ(c.befehle.TermAnbieten(cursor, 1), "x^2");
    EXPECT_EQ(c.befehle.TermAnbieten(cursor, 1), "2x+1");
    EXPECT_EQ(c.befehle.TermAnbieten(cursor, 1), "x^2");
    EXPECT_EQ(c.befehle.TermAnbieten(cursor, -1), "2x+1");
    EXPECT_EQ(cursor, 7);
    // a hidden quiz task is never offered
    c.dok.ModeTest = true;
    EXPECT_EQ(c.befehle.TermAnbieten(cursor, -1), "");
}

TEST(AlgebraModusDokument, MessagesAndFittedParametersAppearInOrder) {
    std::istringstream ein("punkt(1;3)\nreg(lin)\npunkt(2;5)\nreg(lin)\ngehezu(2;3)\n");
    std::ostringstream aus, err;
    EXPECT_EQ(AlgebraModus(TAlgebraAuftrag{}, ein, aus, err), 0);
    EXPECT_EQ(aus.str(),
              "> punkt(1;3)\n> reg(lin)\nMeldung: Zu wenig Punkte\n> punkt(2;5)\n> reg(lin)\n>reg(lin)\n"
              "Korrelation r=1\nAnzahl=2\n2*x+(1)\n> gehezu(2;3)\npunkt(2;3)\n");

    // a lesson file needs a reader; the loaded document is what the commands see
    TAlgebraAuftrag mitDatei;
    mitDatei.datei = "stunde.tgx";
    mitDatei.abschnitt = 2;
    std::istringstream ein2("reg(1)\na\n");
    std::ostringstream aus2, err2;
    EXPECT_EQ(AlgebraModus(mitDatei, ein2, aus2, err2), 1);
    const TDokumentLader lader = [](const std::string& datei, int abschnitt, TTerme& dok, TFkt& fkt,
                                    std::string&) {
        EXPECT_EQ(datei, "stunde.tgx");
        EXPECT_EQ(abschnitt, 2);
        fkt.Parameter.p[1] = TParameter{"a", BruchNull, BruchEins, Bruch(5, 1), Bruch(1, 10)};
        dok.Term[1].fkt = fkt.DVereinfachen("a*x", "x");
        dok.Punkte[1].xWert = "1";
        dok.Punkte[1].yWert = "3";
        return true;
    };
    std::istringstream ein3("reg(0)\na\n");
    std::ostringstream aus3, err3;
    EXPECT_EQ(AlgebraModus(mitDatei, ein3, aus3, err3, lader), 0);
    EXPECT_EQ(aus3.str(), "> reg(0)\nQuadratische Abweichung:\n1\n0\n> a\n3\n");
}

}  // namespace
