// The main window's commands that take the picture out of the program: clipboard, picture
// files, printing and the ASCII plot.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include "dokument/asciiplot.h"
#include "dokument/bilddatei.h"
#include "mainwindow/arbeitsblattbefehle.h"
#include "mainwindow/formplot.h"
#include "panel/formstrg.h"
#include "panel/tabdrucken.h"
#include "view/ausgabe.h"
#include "widgets/graphikbox.h"

namespace {

// The first entry is preselected in the save dialog, and BildSpeichernAls reads the extension of
// the chosen entry out of its "(*.ext)" part.
const char* const Filter[] = {"JPeg (*.jpg)", "Bitmap (*.bmp)", "PNG (*.png)", "SVG (*.svg)", "PDF (*.pdf)"};

// The menu of the menu bar with this title; created after `nach` when it is missing.
QMenu* Menue(QMenuBar* leiste, const QString& titel, const QString& nach) {
    // The match is on the exact text, '&' included. When `nach` is empty, missing or the last
    // menu, danach stays null and the new menu is appended at the end.
    QAction* danach = nullptr;
    const auto aktionen = leiste->actions();
    for (int i = 0; i < aktionen.size(); ++i) {
        if (aktionen[i]->text() == titel && aktionen[i]->menu()) return aktionen[i]->menu();
        if (aktionen[i]->text() == nach && i + 1 < aktionen.size()) danach = aktionen[i + 1];
    }
    auto* menue = new QMenu(titel, leiste);
    leiste->insertMenu(danach, menue);
    return menue;
}

}  // namespace

void TFormPlot::AusgabeAktionenAnlegen() {
    // Each action is also added to the window, so its shortcut works without opening a menu; the
    // tooltip is the text without its '&' accelerator.
    auto neu = [this](const QString& text, const QKeySequence& taste, auto handler) {
        auto* a = new QAction(text, this);
        if (!taste.isEmpty()) a->setShortcut(taste);
        a->setToolTip(QString(text).remove(QLatin1Char('&')));
        connect(a, &QAction::triggered, this, handler);
        addAction(a);
        return a;
    };
    EditCopy1 = neu(QStringLiteral("&Kopieren"), QKeySequence(), [this] { EditCopy1Execute(); });
    Bild_Speichern =
        neu(QStringLiteral("Bild speichern"), QKeySequence(), [this] { Bild_SpeichernExecute(); });
    // Printing opens the panel's "Drucken" tab through SteuerungClick, which strips the '&' before
    // choosing the tab.
    Drucken = neu(QStringLiteral("D&rucken"), QKeySequence(Qt::CTRL | Qt::Key_P),
                  [this] { SteuerungClick(QStringLiteral("&Drucken")); });
    Druckereinrichten =
        neu(QStringLiteral("&Drucker einrichten"), QKeySequence(), [this] { DruckereinrichtenExecute(); });
    // Reachable from the keyboard for pupils who read the plot with a screen reader.
    ascii = neu(QStringLiteral("Kopieren als ASCII-Plot"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                [this] { asciiClick(); });

    QMenu* datei = Menue(menuBar(), QStringLiteral("&Datei"), QString());
    // The items go in front of "Beenden" when the Datei menu already holds it; otherwise they are
    // appended.
    QAction* vor = datei->actions().contains(Beenden) ? Beenden : nullptr;
    datei->insertAction(vor, Bild_Speichern);
    Arbeitsblatt = new TArbeitsblattBefehle(*this);
    datei->insertAction(vor, Arbeitsblatt->Speichern);
    datei->insertAction(vor, Drucken);
    datei->insertAction(vor, Arbeitsblatt->Drucken);
    datei->insertAction(vor, Druckereinrichten);
    datei->insertSeparator(vor);
    QMenu* bearbeiten = Menue(menuBar(), QStringLiteral("&Bearbeiten"), QStringLiteral("&Datei"));
    bearbeiten->addAction(EditCopy1);
    bearbeiten->addAction(ascii);
    kontext_->addSeparator();
    kontext_->addAction(EditCopy1);
}

void TFormPlot::EditCopy1Execute() {
    // The overlays go onto the copy; the redraw afterwards leaves the cache without them.
    GB->Zeichne();
    // The composed picture with its overlays is taken when there is one; otherwise the cached
    // Schaubild is used.
    QApplication::clipboard()->setImage(GB->Anzeige.isNull() ? GB->Schaubild : GB->Anzeige);
    Zeichnen(true);
}

void TFormPlot::Bild_SpeichernExecute() {
    QStringList filter;
    for (const char* f : Filter) filter << QString::fromUtf8(f);
    // Starts as the first filter; the dialog writes the chosen one back through the pointer.
    QString gewaehlt = filter.front();
    const QString datei =
        QFileDialog::getSaveFileName(this, QStringLiteral("Speichern des Schaubildes"), QString(),
                                     filter.join(QStringLiteral(";;")), &gewaehlt);
    if (datei.isEmpty()) return;
    BildSpeichernAls(datei, gewaehlt);
    Zeichnen(true);
}

bool TFormPlot::BildSpeichernAls(QString datei, const QString& filter) {
    // A name without any suffix gets the chosen filter's extension: "bild" with "PNG (*.png)"
    // finds "*." at 5, takes "png)", drops ')' and saves "bild.png". A name with an unknown suffix
    // is not changed and fails with a message.
    QByteArray format = BildformatZuEndung(datei);
    if (format.isEmpty() && QFileInfo(datei).suffix().isEmpty()) {
        // The filter's extension, as "(*.jpg)" names it.
        const int stern = filter.indexOf(QStringLiteral("*."));
        const QString endung =
            stern >= 0 ? filter.mid(stern + 2).remove(QLatin1Char(')')) : QStringLiteral("bmp");
        datei += QLatin1Char('.') + endung;
        format = BildformatZuEndung(datei);
    }
    QString fehler;
    bool gut = false;
    if (format.isEmpty()) {
        fehler = QStringLiteral("Datei %1 kann nicht gespeichert werden: Unbekanntes Bildformat %2")
                     .arg(datei, QFileInfo(datei).suffix());
    } else if (format == "PDF" || format == "SVG") {
        // Vector files at the print tab's scale, in tenths of a millimetre.
        TTabDrucken* druck = strg_ ? strg_->Druckseite : nullptr;
        // Called before druckbreite and druckhoehe are read.
        if (druck) druck->tabdruckenEnter();
        // The print tab's size is used when it is positive, otherwise the widget's pixels go to
        // tenths of a millimetre: 800 px at 96 ppi gives 800 * 254 / 96 = 2116.
        const int b =
            druck && druck->druckbreite > 0 ? druck->druckbreite : GB->width() * 254 / GB->pixelsperinch;
        const int h =
            druck && druck->druckhoehe > 0 ? druck->druckhoehe : GB->height() * 254 / GB->pixelsperinch;
        gut = BilddateiSchreiben(*GB, datei, format, b, h, 254, fehler);
    } else {
        // Raster files are drawn from the picture cache, rebuilt first when Bneu is set; the zero
        // size and resolution are passed instead of a print size.
        if (GB->Bneu) GB->Bildaufbauen();
        gut = BilddateiSchreiben(*GB, datei, format, 0, 0, 0, fehler);
    }
    // The result is returned either way; the message is shown only when a Meldung handler is set.
    if (!gut && Meldung) Meldung(fehler);
    return gut;
}

void TFormPlot::DruckereinrichtenExecute() {
    // Does nothing while there is no panel or no print page.
    if (strg_ && strg_->Druckseite) strg_->Druckseite->Druckereinrichten();
}

void TFormPlot::asciiClick() {
    // The text goes to the clipboard as plain text, built from the window's document and function
    // set.
    QApplication::clipboard()->setText(QString::fromStdString(AsciiPlot(Dok, Fk)));
}
