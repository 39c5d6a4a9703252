/*
 * Runs the value table without a window. It builds a lesson over the given document and engine and
 * places the command line's term lines into the lesson's term model. It then fills a TWertetabelle
 * from MIN, MAX, SCHRITT and STELLEN and prints its filled rows to aus. Exit code 1 means the term
 * lines could not be placed. Exit code 2 means the fields give no table; the reason and the usage
 * text go to err.
 */
#include "dokument/wertetabellemodus.h"
#include <algorithm>
#include "dokument/lektion.h"

#include <iostream>
#include <memory>

#include "arith/texte.h"
#include "dokument/termmodell.h"
#include "dokument/wertetabelle.h"
#include "engine/fkt.h"
#include "view/terme.h"

std::string WertetabelleAufruf() {
    return "Aufruf: tafelgrafix --wertetabelle MIN MAX SCHRITT STELLEN [--datei DOK [--abschnitt N]] "
           "[TERMZEILE ...]\n"
           "  Füllt die Wertetabelle wie die Seite \"Wertetabelle\" und schreibt ihre gefüllten Zeilen\n"
           "  (Tabulator zwischen den Zellen, Kopfzeile zuerst). STELLEN: 1 bis 30.\n";
}

int WertetabelleAusgeben(const TWertetabellenAuftrag& auftrag, TTerme& dok, TFkt& fkt, std::ostream& aus,
                         std::ostream& err) {
    TLektion lektion(dok, fkt, false);
    TTermModell& terme = lektion.Modell.Terme;
    if (!TermzeilenEinsetzen(terme, auftrag.laden, auftrag.erste, auftrag.zeilen, err)) return 1;

    TWertetabelle tabelle(dok, fkt, terme);
    using F = TWertetabelle::TFuellung;
    // The texts come from the command line, so they are converted from the local 8-bit encoding.
    const F ergebnis = tabelle.WerteExecute(QString::fromLocal8Bit(auftrag.min.c_str()),
                                            QString::fromLocal8Bit(auftrag.max.c_str()),
                                            QString::fromLocal8Bit(auftrag.schritt.c_str()), auftrag.stellen);
    // grund stays null only for Gefuellt; every other result prints its reason and returns 2.
    const char* grund = nullptr;
    switch (ergebnis) {
        case F::Gefuellt:
            break;
        case F::MinFalsch:
            grund = "MIN ist keine Zahl";
            break;
        case F::MaxFalsch:
            grund = "MAX ist keine Zahl oder kleiner als MIN";
            break;
        case F::SchrittFalsch:
            grund = "SCHRITT muss eine Zahl größer als 0 sein";
            break;
        case F::ZuVieleZeilen:
            grund = "mehr als 10000 Zeilen: SCHRITT größer wählen";
            break;
    }
    if (grund != nullptr) {
        err << "tafelgrafix --wertetabelle: " << grund << "\n" << WertetabelleAufruf();
        return 2;
    }
    aus << tabelle.GefuellteZeilen().toStdString();
    aus.flush();
    return 0;
}

int WertetabelleModus(TWertetabellenAuftrag auftrag, std::ostream& aus, std::ostream& err) {
    // The loader is set here, so the document named by --datei is read before the term lines are
    // placed; its messages go to stderr, not err.
    auftrag.laden = TermlistenLader(auftrag.dokument, Terme(), Fkt(), stderr);
    return WertetabelleAusgeben(auftrag, Terme(), Fkt(), aus, err);
}
