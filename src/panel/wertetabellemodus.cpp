/*
 * Runs the value table from the command line. WertetabelleArgumenteLesen reads the arguments after
 * the mode switch into a TWertetabellenAuftrag. WertetabelleAusgeben puts the term rows into a
 * TTermModell, lets a TWertetabelle fill itself from MIN, MAX and SCHRITT, and prints the filled
 * rows. WertetabelleModus is the entry: it reads the arguments, stores TermlistenLader's result in
 * auftrag.laden and hands Terme() and Fkt() on. The exit code is 0 on success, 1 when the term
 * rows cannot be inserted, and 2 for bad arguments or a table that cannot be filled.
 */
#include <algorithm>
#include "panel/wertetabellemodus.h"

#include <iostream>
#include <memory>

#include "arith/texte.h"
#include "engine/fkt.h"
#include "panel/termmodell.h"
#include "panel/wertetabelle.h"
#include "view/terme.h"

std::string WertetabelleAufruf() {
    return "Aufruf: tafelgrafix --wertetabelle MIN MAX SCHRITT STELLEN [--datei DOK [--abschnitt N]] [TERMZEILE ...]\n"
           "  Füllt die Wertetabelle wie die Seite \"Wertetabelle\" und schreibt ihre gefüllten Zeilen\n"
           "  (Tabulator zwischen den Zellen, Kopfzeile zuerst). STELLEN: 1 bis 30.\n";
}

bool WertetabelleArgumenteLesen(int argc, char** argv, TWertetabellenAuftrag& auftrag, std::string& fehler) {
    // argv[0] is the program and argv[1] the mode switch, so the shortest call, `tafelgrafix
    // --wertetabelle 0 10 0,5 4`, has argc 6.
    if (argc < 6) {
        fehler = "MIN, MAX, SCHRITT und STELLEN fehlen";
        return false;
    }
    // MIN, MAX and SCHRITT stay text here and only WerteExecute judges them, so a wrong number
    // shows up as exit code 2 from WertetabelleAusgeben, not here.
    auftrag.min = argv[2];
    auftrag.max = argv[3];
    auftrag.schritt = argv[4];
    int32_t stellen = 0;
    if (!TextZuInt(argv[5], stellen) || stellen < 1 || stellen > 30) {
        fehler = std::string("STELLEN muss eine ganze Zahl von 1 bis 30 sein: ") + argv[5];
        return false;
    }
    auftrag.stellen = stellen;
    bool nurTerme = false;
    for (int i = 6; i < argc; ++i)
        if (!TermzeilenArgument(argc, argv, i, nurTerme, auftrag.dokument, auftrag.zeilen, fehler)) return false;
    return true;
}

int WertetabelleAusgeben(const TWertetabellenAuftrag& auftrag, TTerme& dok, TFkt& fkt, std::ostream& aus,
                         std::ostream& err) {
    TTermModell terme(dok, fkt);
    if (!TermzeilenEinsetzen(terme, auftrag.laden, auftrag.erste, auftrag.zeilen, err)) return 1;

    TWertetabelle tabelle(dok, fkt, terme);
    using F = TWertetabelle::TFuellung;
    const F ergebnis = tabelle.WerteExecute(QString::fromLocal8Bit(auftrag.min.c_str()),
                                            QString::fromLocal8Bit(auftrag.max.c_str()),
                                            QString::fromLocal8Bit(auftrag.schritt.c_str()), auftrag.stellen);
    const char* grund = nullptr;
    // Each result other than Gefuellt gets a reason, and the usage text follows it on err.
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

int WertetabelleModus(int argc, char** argv) {
    if (argc >= 3 && (std::string(argv[2]) == "--help" || std::string(argv[2]) == "-h")) {
        std::cout << WertetabelleAufruf();
        return 0;
    }
    TWertetabellenAuftrag auftrag;
    std::string fehler;
    if (!WertetabelleArgumenteLesen(argc, argv, auftrag, fehler)) {
        std::cerr << "tafelgrafix --wertetabelle: " << fehler << "\n" << WertetabelleAufruf();
        return 2;
    }
    auftrag.laden = TermlistenLader(auftrag.dokument, Terme(), Fkt(), stderr);
    return WertetabelleAusgeben(auftrag, Terme(), Fkt(), std::cout, std::cerr);
}
