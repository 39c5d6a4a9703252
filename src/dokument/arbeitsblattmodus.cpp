/*
 * Runs the worksheet mode of the command line: it checks the options, opens the lesson, chooses
 * its sections and writes them as a PDF through TArbeitsblatt. ArbeitsblattAuftragPruefen catches
 * usage errors before any file is read. ArbeitsblattSchreiben opens the lesson once to learn its
 * sections, then reads its raw text, which every chosen section carries whole, and passes each
 * message line to the given stream. ArbeitsblattModus holds the application returned by
 * KopfloseAnwendung for the whole call, since the writing needs a QGuiApplication.
 */
#include "dokument/arbeitsblattmodus.h"

#include <memory>
#include <ostream>

#include <QFileInfo>
#include <QGuiApplication>

#include "dokument/arbeitsblatt.h"
#include "dokument/dokumentdatei.h"
#include "dokument/exportmodus.h"
#include "dokument/lektion.h"
#include "dokument/steuerungsmodell.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {

// Command-line strings are decoded with the local 8-bit encoding, the same one the messages are
// written back in through toLocal8Bit.
QString Q(const std::string& s) {
    return QString::fromLocal8Bit(s.c_str());
}

}  // namespace

std::string ArbeitsblattAufruf() {
    return "Aufruf: tafelgrafix --arbeitsblatt AUSGABE.pdf --datei DOK [--abschnitt N]\n"
           "                    [--wertetabelle MIN MAX SCHRITT STELLEN]\n"
           "  Schreibt die Lektion als Arbeitsblatt (PDF, A4): je Abschnitt Überschrift, Aufgabentext,\n"
           "  Schaubild (1 Einheit = 1 cm, wo es passt), Terme und auf Wunsch die Wertetabelle.\n"
           "  N: Nummer (1 ist der erste) oder Name eines Abschnitts; ohne --abschnitt alle Abschnitte.\n";
}

bool ArbeitsblattAuftragPruefen(const TArbeitsblattModusAuftrag& auftrag, std::string& fehler) {
    // The suffix is compared without case, so OUT.PDF passes; an empty output or one such as
    // out.txt is rejected.
    if (auftrag.ausgabe.empty() ||
        QFileInfo(Q(auftrag.ausgabe)).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0) {
        fehler = "die Ausgabe muss eine .pdf-Datei sein: " + auftrag.ausgabe;
        return false;
    }
    if (auftrag.datei.empty()) {
        fehler = "--datei DOK fehlt: das Arbeitsblatt braucht eine Lektion";
        return false;
    }
    // An --abschnitt given with an empty value is a usage error, not a request for all sections.
    if (auftrag.abschnittGesetzt && auftrag.abschnitt.empty()) {
        fehler = "--abschnitt braucht eine Nummer oder einen Namen";
        return false;
    }
    // Without --wertetabelle the table fields are not checked at all; with it they go through the
    // same check as the print tab, and an empty reason means success.
    if (!auftrag.mitTabelle) return true;
    TArbeitsblattTabelle tabelle;
    tabelle.min = Q(auftrag.min);
    tabelle.max = Q(auftrag.max);
    tabelle.schritt = Q(auftrag.schritt);
    tabelle.stellen = auftrag.stellen;
    fehler = TabellenfelderPruefen(tabelle).toStdString();
    return fehler.empty();
}

int ArbeitsblattSchreiben(const TArbeitsblattModusAuftrag& auftrag, std::ostream& err) {
    auto melden = [&err](const QStringList& meldungen) {
        for (const QString& m : meldungen) err << m.toLocal8Bit().constData() << "\n";
    };
    // The lesson is found as the window finds it: as given, in the working folder, in the data folder.
    TTerme dok;
    TFkt fkt;
    TLektion stunde(dok, fkt, false);
    TDokumentDatei& lektion = stunde.Datei;
    const auto gelesen = lektion.Dateioeffnen(Q(auftrag.datei), QString());
    if (gelesen != TDokumentDatei::TOeffnen::Gelesen) {
        if (gelesen == TDokumentDatei::TOeffnen::Punktmenge)
            err << "Datei " << auftrag.datei << " ist keine Tafelgrafix-Datei\n";
        melden(lektion.Meldungen);
        return 1;
    }
    QString text, fehler;
    if (!TDokumentDatei::TextLesen(lektion.Dateiname, text, fehler)) {
        melden({fehler});
        return 1;
    }
    // A lesson without section headers still yields one section, number 0, so the sheet always has
    // at least one: 0 sections give anzahl 1.
    const int anzahl = std::max<int>(1, static_cast<int>(lektion.Abschnitte.size()));

    TArbeitsblattAuftrag blatt;
    blatt.titel = QFileInfo(lektion.Dateiname).fileName();
    if (auftrag.abschnittGesetzt) {
        // A name first (a section may be called "2"), then a number.
        const QString gesucht = Q(auftrag.abschnitt);
        int index = static_cast<int>(lektion.Abschnitte.indexOf(gesucht));
        bool zahl = false;
        const int nummer = gesucht.toInt(&zahl);
        // Example: with sections "Einstieg" and "2", --abschnitt 2 finds the name "2" and gives
        // index 1, while --abschnitt 1 finds no name and gives index 0; 0, a negative number or
        // one above anzahl stays at -1 and ends in the error below.
        if (index < 0 && zahl && nummer >= 1 && nummer <= anzahl) index = nummer - 1;
        if (index < 0) {
            err << "Abschnitt " << auftrag.abschnitt << " fehlt in der Datei "
                << lektion.Dateiname.toLocal8Bit().constData() << "\n";
            return 1;
        }
        // The section carries the whole lesson text and its zero-based index, not the one-based
        // number the user typed.
        blatt.abschnitte.push_back({lektion.Dateiname, text, index});
    } else {
        for (int i = 0; i < anzahl; ++i) blatt.abschnitte.push_back({lektion.Dateiname, text, i});
    }
    if (auftrag.mitTabelle) {
        blatt.tabelle.an = true;
        blatt.tabelle.min = Q(auftrag.min);
        blatt.tabelle.max = Q(auftrag.max);
        blatt.tabelle.schritt = Q(auftrag.schritt);
        blatt.tabelle.stellen = auftrag.stellen;
    }

    TArbeitsblatt arbeitsblatt(std::move(blatt));
    // Loading reads every section before any layout; on failure its messages say which section
    // could not be read, and nothing is written.
    if (!arbeitsblatt.Laden()) {
        melden(arbeitsblatt.Meldungen);
        return 1;
    }
    const bool geschrieben = arbeitsblatt.PdfSchreiben(Q(auftrag.ausgabe), fehler);
    // What the window would show once the pages are built (a missing point-set file).
    melden(arbeitsblatt.Meldungen);
    if (!geschrieben) {
        err << "tafelgrafix --arbeitsblatt: " << fehler.toLocal8Bit().constData() << "\n";
        return 1;
    }
    return 0;
}

int ArbeitsblattModus(const TArbeitsblattModusAuftrag& auftrag, std::ostream& err) {
    // The application object lives until the return, so it exists for the whole of
    // ArbeitsblattSchreiben.
    const std::unique_ptr<QGuiApplication> app = KopfloseAnwendung();
    return ArbeitsblattSchreiben(auftrag, err);
}
