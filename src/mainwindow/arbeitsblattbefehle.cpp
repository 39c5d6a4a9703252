/*
 * Provides the window's two worksheet commands: saving the lesson as a PDF worksheet and printing
 * it through a preview. The constructor creates both actions and fills two replaceable callbacks,
 * Dateiwahl for the file dialog and Vorschau for the preview, each showing check boxes for the
 * Wertetabellen and NurAktueller flags. Both commands build a TArbeitsblattAuftrag from the
 * window's current state through Auftrag, refuse an empty section list or faulty table fields, and
 * hand the order to TArbeitsblatt. Saving runs through LangeArbeit and can be cancelled; printing
 * rebuilds the sheet on every paint request and collects its messages in meldungen_, shown once
 * after the preview closes.
 */
#include "mainwindow/arbeitsblattbefehle.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>

#include "algebra/quiz.h"
#include "dokument/dokumentdatei.h"
#include "mainwindow/formplot.h"
#include "mainwindow/langearbeit.h"
#include "panel/aufgabeseite.h"
#include "panel/formstrg.h"
#include "panel/quizseite.h"
#include "panel/realedit.h"
#include "panel/tabdrucken.h"
#include "panel/tabwerte.h"
#include "widgets/graphikbox.h"

namespace {

// Both dialogs use these texts for their check boxes, so the save and print choices read alike.
const QString Tabellentext = QStringLiteral("Wertetabellen");
const QString Aktuelltext = QStringLiteral("Nur aktueller Abschnitt");
const QString OhneAbschnitt =
    QStringLiteral("Während des Quiz gibt es kein Arbeitsblatt: die Aufgabe bleibt verdeckt.");

}  // namespace

TArbeitsblattBefehle::TArbeitsblattBefehle(TFormPlot& fenster) : QObject(&fenster), fenster_(fenster) {
    Speichern = new QAction(QStringLiteral("Als Arbeitsblatt speichern …"), &fenster);
    Speichern->setToolTip(QStringLiteral("Die Lektion als Arbeitsblatt (PDF) speichern"));
    connect(Speichern, &QAction::triggered, this, &TArbeitsblattBefehle::SpeichernExecute);
    Drucken = new QAction(QStringLiteral("Arbeitsblatt drucken …"), &fenster);
    Drucken->setToolTip(QStringLiteral("Die Lektion als Arbeitsblatt drucken, mit Vorschau"));
    connect(Drucken, &QAction::triggered, this, &TArbeitsblattBefehle::DruckenExecute);

    // Returns an empty string on cancel; the flags passed by reference are written back only on
    // acceptance, so cancelling keeps the earlier choices.
    Dateiwahl = [this](const QString& vorschlag, bool& tabellen, bool& nurAktueller) {
        // Qt's own dialog, so that the two check boxes can stand in it.
        QFileDialog dialog(&fenster_, QStringLiteral("Als Arbeitsblatt speichern"),
                           QFileInfo(vorschlag).absolutePath(), QStringLiteral("PDF (*.pdf)"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        dialog.selectFile(QFileInfo(vorschlag).fileName());
        auto* tabelle = new QCheckBox(Tabellentext, &dialog);
        auto* aktuell = new QCheckBox(Aktuelltext, &dialog);
        tabelle->setChecked(tabellen);
        aktuell->setChecked(nurAktueller);
        // If the layout is not a grid, the boxes stay hidden and an accepted dialog returns the
        // flags unchanged.
        if (auto* raster = qobject_cast<QGridLayout*>(dialog.layout())) {
            const int zeile = raster->rowCount();
            // A column span of -1 stretches each box to the last column, in new rows below the
            // dialog's own.
            raster->addWidget(tabelle, zeile, 0, 1, -1);
            raster->addWidget(aktuell, zeile + 1, 0, 1, -1);
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
        tabellen = tabelle->isChecked();
        nurAktueller = aktuell->isChecked();
        return dialog.selectedFiles().first();
    };
    // Toggling a box writes the member flag and redraws the preview, whose new paint request runs
    // AufDrucker and so Auftrag again with the new flags.
    Vorschau = [this](QPrinter& drucker) {
        QPrintPreviewDialog vorschau(&drucker, &fenster_);
        vorschau.setWindowTitle(QStringLiteral("Arbeitsblatt drucken"));
        // May be null; the flags then still change, but the preview is redrawn only at its next
        // paint request.
        auto* bild = vorschau.findChild<QPrintPreviewWidget*>();
        if (auto* leiste = vorschau.findChild<QToolBar*>()) {
            leiste->addSeparator();
            auto* tabelle = new QCheckBox(Tabellentext, leiste);
            auto* aktuell = new QCheckBox(Aktuelltext, leiste);
            tabelle->setChecked(Wertetabellen);
            aktuell->setChecked(NurAktueller);
            leiste->addWidget(tabelle);
            leiste->addWidget(aktuell);
            auto neu = [this, tabelle, aktuell, bild] {
                Wertetabellen = tabelle->isChecked();
                NurAktueller = aktuell->isChecked();
                if (bild != nullptr) bild->updatePreview();
            };
            // The dialog is the context object, so both connections end when the dialog on the
            // stack is destroyed.
            connect(tabelle, &QCheckBox::toggled, &vorschau, neu);
            connect(aktuell, &QCheckBox::toggled, &vorschau, neu);
        }
        connect(&vorschau, &QPrintPreviewDialog::paintRequested, this,
                [this](QPrinter* p) { AufDrucker(*p); });
        vorschau.exec();
    };
}

// An order with no sections means no worksheet: no control or document, or a running quiz whose
// task is hidden. Both commands check for this.
TArbeitsblattAuftrag TArbeitsblattBefehle::Auftrag() const {
    TArbeitsblattAuftrag auftrag;
    TFormStrg* strg = fenster_.Steuerung();
    if (strg == nullptr || strg->Datei == nullptr) return auftrag;
    // While a quiz runs, the rows on screen hold its hidden task: no worksheet then.
    if (strg->Quizseite != nullptr && strg->Quizseite->Quiz().Zustand != 0 &&
        !strg->Quizseite->Quiz().GeheimSichtbar)
        return auftrag;
    TDokumentDatei& datei = *strg->Datei;
    const QString dateiname = datei.Dateiname;
    auftrag.titel = dateiname.isEmpty() ? QStringLiteral("Arbeitsblatt") : QFileInfo(dateiname).fileName();
    auftrag.verzeichnis = QString::fromStdString(fenster_.Dok.Verzeichnis);

    // The section on screen as it is now, the task text as edited.
    if (strg->Aufgabe != nullptr) strg->Aufgabe->Uebernehmen(datei);
    // Without a current section, the file's base name stands in, or "Arbeitsblatt" for an unsaved
    // lesson.
    QString name = strg->AktuellerAbschnitt();
    if (name.isEmpty())
        name = dateiname.isEmpty() ? QStringLiteral("Arbeitsblatt") : QFileInfo(dateiname).completeBaseName();
    // The section on screen comes from the document in memory, its lines joined with CRLF, as
    // index 0 of its own text.
    const TArbeitsblattQuelle aktuell{
        dateiname,
        datei.Abschnittszeilen(QLatin1Char('[') + name + QLatin1Char(']')).join(QStringLiteral("\r\n")), 0};

    QString text, fehler;
    // An unsaved lesson or a failed read leaves namen empty, so the sheet holds only the current
    // section.
    const bool gelesen = !dateiname.isEmpty() && TDokumentDatei::TextLesen(dateiname, text, fehler);
    // The file's sections as it is on disk now.
    const QStringList namen = gelesen && !NurAktueller ? LektionsAbschnitte(text) : QStringList();
    // The stored index wins while its name still matches, so with a repeated name the section
    // being edited is replaced: for namen A, B, A with Abschnitt 2 and name A, hier is 2.
    // Otherwise the first match, or -1 and no replacement.
    const int hier = datei.Abschnitt >= 0 && datei.Abschnitt < namen.size() && namen[datei.Abschnitt] == name
                         ? datei.Abschnitt
                         : static_cast<int>(namen.indexOf(name));
    if (namen.isEmpty()) auftrag.abschnitte.push_back(aktuell);
    // Each other section is the whole disk text with its index, so TArbeitsblatt picks the section
    // itself.
    for (int i = 0; i < namen.size(); ++i)
        auftrag.abschnitte.push_back(i == hier ? aktuell : TArbeitsblattQuelle{dateiname, text, i});

    // The field texts are copied as typed; TabellenfelderPruefen checks them before any sheet is
    // built.
    if (Wertetabellen && strg->Werte != nullptr) {
        auftrag.tabelle.an = true;
        auftrag.tabelle.min = strg->Werte->Wertmin->text();
        auftrag.tabelle.max = strg->Werte->WertMax->text();
        auftrag.tabelle.schritt = strg->Werte->Wertschritt->text();
        auftrag.tabelle.stellen = strg->Werte->Wertstellen->value();
    }
    if (TTabDrucken* druck = strg->Druckseite) {
        using A = TArbeitsblattBild::TArt;
        // The zoom button is tested before the paper button; neither checked means Original.
        auftrag.bild.art = druck->ButtonVergroessert->isChecked() ? A::Zoomfaktor
                           : druck->Buttonmaxi->isChecked()       ? A::Papier
                                                                  : A::Original;
        const double faktor = static_cast<double>(druck->RealVergroessern->Zahl());
        // A faulty or non-positive factor becomes 1.
        auftrag.bild.faktor = !druck->RealVergroessern->Fehler() && faktor > 0 ? faktor : 1;
    }
    // Without the graph box the picture keeps the order's own size and resolution.
    if (fenster_.GB != nullptr) {
        auftrag.bild.breitePixel = fenster_.GB->width();
        auftrag.bild.hoehePixel = fenster_.GB->height();
        auftrag.bild.ppi = fenster_.GB->pixelsperinch;
    }
    return auftrag;
}

void TArbeitsblattBefehle::MeldungenZeigen(const QStringList& meldungen) {
    // Nothing is shown for an empty list or when the window has no message receiver.
    if (!meldungen.isEmpty() && fenster_.Meldung) fenster_.Meldung(meldungen.join(QLatin1Char('\n')));
}

void TArbeitsblattBefehle::SpeichernExecute() {
    TFormStrg* strg = fenster_.Steuerung();
    const QString lektion = strg != nullptr && strg->Datei != nullptr ? strg->Datei->Dateiname : QString();
    // Next to the lesson with its base name, so a lesson kurs.tgx suggests kurs.pdf; an unsaved
    // lesson suggests Arbeitsblatt.pdf in the current directory.
    const QString vorschlag =
        lektion.isEmpty()
            ? QDir::current().filePath(QStringLiteral("Arbeitsblatt.pdf"))
            : QFileInfo(lektion).absoluteDir().filePath(QFileInfo(lektion).completeBaseName() + ".pdf");
    QString ziel = Dateiwahl(vorschlag, Wertetabellen, NurAktueller);
    if (ziel.isEmpty()) return;
    if (QFileInfo(ziel).suffix().isEmpty()) ziel += QStringLiteral(".pdf");

    // The order is built after the dialog so that its check box choices apply.
    const TArbeitsblattAuftrag auftrag = Auftrag();
    if (auftrag.abschnitte.empty()) {
        MeldungenZeigen({OhneAbschnitt});
        return;
    }
    const QString tabelle = auftrag.tabelle.an ? TabellenfelderPruefen(auftrag.tabelle) : QString();
    if (!tabelle.isEmpty()) {
        MeldungenZeigen({QStringLiteral("Wertetabelle: ") + tabelle});
        return;
    }
    // A long lesson takes a while: the sheet is built on a worker (it has engines and documents
    // of its own and touches nothing of the window's lesson), the window answers meanwhile, and
    // Escape or "Abbrechen" stops it before anything is written.
    TArbeitsblatt blatt(auftrag);
    // The sheet polls the window's work object, so Escape or "Abbrechen" can stop it.
    if (fenster_.Arbeit) blatt.Abbruch = [arbeit = fenster_.Arbeit] { return arbeit->Angehalten(); };
    QString fehler;
    bool gut = false;
    // PdfSchreiben runs only if Laden succeeded.
    fenster_.LangeArbeit([&] { gut = blatt.Laden() && blatt.PdfSchreiben(ziel, fehler); });
    // A cancelled sheet reports nothing.
    if (blatt.Abgebrochen()) return;
    QStringList meldungen = blatt.Meldungen;
    if (!fehler.isEmpty()) meldungen << fehler;
    // The general message appears only when no more specific one exists.
    if (!gut && meldungen.isEmpty())
        meldungen << QStringLiteral("Datei %1 kann nicht gespeichert werden").arg(ziel);
    MeldungenZeigen(meldungen);
}

bool TArbeitsblattBefehle::AufDrucker(QPrinter& drucker) {
    drucker.setFullPage(true);
    // 254 dots per inch is exactly 10 dots per millimetre.
    drucker.setResolution(254);
    TArbeitsblatt blatt(Auftrag());
    const bool gut = blatt.Laden() && blatt.Drucken(drucker);
    // The preview may paint many times; each message is kept once.
    for (const QString& m : blatt.Meldungen)
        if (!meldungen_.contains(m)) meldungen_ << m;
    return gut;
}

void TArbeitsblattBefehle::DruckenExecute() {
    const TArbeitsblattAuftrag auftrag = Auftrag();
    if (auftrag.abschnitte.empty()) {
        MeldungenZeigen({OhneAbschnitt});
        return;
    }
    if (auftrag.tabelle.an) {
        const QString tabelle = TabellenfelderPruefen(auftrag.tabelle);
        if (!tabelle.isEmpty()) {
            MeldungenZeigen({QStringLiteral("Wertetabelle: ") + tabelle});
            return;
        }
    }
    // A printer of its own, on the print tab's printer, so the print tab keeps its paper.
    QPrinter drucker(QPrinter::HighResolution);
    TFormStrg* strg = fenster_.Steuerung();
    // Only a native printer's name is taken over; a print tab set to file output leaves the
    // default printer.
    if (strg != nullptr && strg->Druckseite != nullptr && strg->Druckseite->DruckerDa() &&
        strg->Druckseite->Drucker().outputFormat() == QPrinter::NativeFormat)
        drucker.setPrinterName(strg->Druckseite->Drucker().printerName());
    drucker.setDocName(QStringLiteral("Tafelgrafix"));
    ArbeitsblattDrucker(drucker);
    // Cleared before, so earlier messages are not shown again, and after, once shown.
    meldungen_.clear();
    Vorschau(drucker);
    MeldungenZeigen(meldungen_);
    meldungen_.clear();
}

// Full page with zero margins: the sheet's coordinates start at the paper's corner, at 10 dots per
// millimetre on A4 portrait.
void ArbeitsblattDrucker(QPrinter& drucker) {
    drucker.setResolution(254);
    drucker.setFullPage(true);
    drucker.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}
