// The main window's document commands (new, open, save, dropped files, example lessons) and its
// help, version and newsletter items.

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include "dokument/datenpfade.h"
#include "dokument/dokumentdatei.h"
#include "dokument/hilfe.h"
#include "mainwindow/formplot.h"
#include "panel/formstrg.h"
#include "widgets/desktop.h"
#include "widgets/hilfefenster.h"

namespace {

// The open document's folder when it has a name; otherwise the process's current directory.
QString Dialogordner(const TFormStrg* strg) {
    if (strg != nullptr && strg->Datei != nullptr && !strg->Datei->Dateiname.isEmpty())
        return QFileInfo(strg->Datei->Dateiname).absolutePath();
    return QDir::currentPath();
}

}  // namespace

// The dialogs are stored in function members that the commands below call, and an empty string
// from any of them means cancel.
void TFormPlot::DateiMenueAnlegen(QMenu* datei) {
    Neu = datei->addAction(QStringLiteral("&Neu"), this, &TFormPlot::NeuExecute);
    Oeffnen = datei->addAction(QStringLiteral("Ö&ffnen"), this, &TFormPlot::OeffnenExecute);
    Speichern = datei->addAction(QStringLiteral("&Speichern"), this, &TFormPlot::SpeichernExecute);
    // (Picture, printing and the printer set-up follow here, then "Beenden".)
    datei->addSeparator();

    OeffnenDialog = [this] {
        return QFileDialog::getOpenFileName(
            this, QStringLiteral("Öffnen"), Dialogordner(strg_),
            QStringLiteral("Tafelgrafix (*.tgx);;Punktmengen (*.dots);;alle Dateien (*)"));
    };
    // The default suffix is added by the dialog; SpeichernExecute still adds ".tgx" to a name
    // without a dot, in case this member is replaced.
    SpeichernDialog = [this] {
        QFileDialog dialog(this, QStringLiteral("Speichern der Terme"), Dialogordner(strg_),
                           QStringLiteral("Tafelgrafix (*.tgx);;Alle Dateien (*)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("tgx"));
        // Saving adds or replaces a section: the other sections stay, so there is nothing to confirm.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // A new section usually goes into the lesson that is open.
        const QFileInfo offen(strg_ != nullptr && strg_->Datei != nullptr ? strg_->Datei->Dateiname
                                                                          : QString());
        // The open file is preselected only when it is a .tgx file, in any letter case, so a
        // picked .dots file is never proposed for saving.
        if (offen.suffix().compare(QLatin1String("tgx"), Qt::CaseInsensitive) == 0)
            dialog.selectFile(offen.fileName());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
        return dialog.selectedFiles().first();
    };
    AbschnittFrage = [this](const QString& vorschlag) {
        QInputDialog frage(this);
        frage.setWindowTitle(QStringLiteral("Abschnitt"));
        frage.setLabelText(QStringLiteral("Speichern als Abschnitt"));
        frage.setTextValue(vorschlag);
        frage.setOkButtonText(QStringLiteral("OK"));
        frage.setCancelButtonText(QStringLiteral("Abbrechen"));
        // The field's limit applies only if a QLineEdit is found; left(255) cuts the answer in
        // either case.
        if (auto* feld = frage.findChild<QLineEdit*>()) feld->setMaxLength(255);
        if (frage.exec() != QDialog::Accepted) return QString();
        return frage.textValue().left(255);
    };
    // Only Ok counts as yes; Cancel and closing the box give false.
    Bestaetigung = [this](const QString& frage) {
        return QMessageBox::question(this, QStringLiteral("Tafelgrafix"), frage,
                                     QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
}

void TFormPlot::BearbeitenMenueAnlegen() {
    // Copying, the ASCII plot and the matrix calculator add their items.
    menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
}

void TFormPlot::HilfeMenueAnlegen() {
    QMenu* hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    hilfe->addAction(QStringLiteral("&Hilfe"), this, &TFormPlot::Hilfe2Click);
    QMenu* beispiele = hilfe->addMenu(QStringLiteral("Beispiele"));
    const struct {
        const char* text;
        const char* datei;
    } lektionen[] = {{"Einführung", "Einfuehr"}, {"Neuigkeiten", "Neuigkeiten"}, {"Physik", "physik"}};
    for (const auto& l : lektionen) {
        const QString name = QString::fromUtf8(l.datei);
        // The name is copied into the lambda, because `l` only lives for this loop pass.
        beispiele->addAction(QString::fromUtf8(l.text), this, [this, name] { M_BeispieleClick(name); });
    }
    MenuNewsletter = hilfe->addMenu(QStringLiteral("Newsletter"));
    MenuNewsletter->addAction(QStringLiteral("Startseite"), this, &TFormPlot::Startseite1Click);
    MenuNewsletter->addAction(QStringLiteral("anmelden"), this, &TFormPlot::anmelden1Click);
    MenuNewsletter->addAction(QStringLiteral("abmelden"), this, &TFormPlot::abmelden1Click);
    // Without addresses in the settings there is no newsletter to offer.
    MenuNewsletter->menuAction()->setVisible(
        !Programmeinstellung(EinstellungNewsletterStartseite).isEmpty() ||
        !Programmeinstellung(EinstellungNewsletterAnmelden).isEmpty());
    hilfe->addAction(QStringLiteral("Suche nach neuer Version"), this,
                     &TFormPlot::SuchenachneuerVersion1Click);

    // Added to the window rather than a menu, so F1 works wherever the focus is in the main
    // window.
    auto* f1 = new QAction(QStringLiteral("Hilfe zum Hauptfenster"), this);
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    connect(f1, &QAction::triggered, this, &TFormPlot::FormHelp);
    addAction(f1);
}

// ---------------------------------------------------------------- documents

void TFormPlot::NeuExecute() {
    if (strg_) strg_->Neu();
    Zeichnen(true);
}

void TFormPlot::OeffnenExecute() {
    // The timer is stopped while the modal dialog runs and restarted only when the timer button is
    // checked, whether or not a file was opened.
    Timer->stop();
    const QString name = OeffnenDialog ? OeffnenDialog() : QString();
    // A file that is no lesson is refused before the open document is replaced.
    if (!name.isEmpty() && strg_) strg_->Oeffnen(name, QString(), true);
    if (TBTimer->isChecked()) Timer->start();
}

void TFormPlot::SpeichernExecute() {
    Timer->stop();
    if (strg_ && SpeichernDialog && AbschnittFrage) {
        // The current section's name is offered, or "Start" when there is none.
        QString vorschlag = strg_->AktuellerAbschnitt();
        if (vorschlag.isEmpty()) vorschlag = QStringLiteral("Start");
        QString name = SpeichernDialog();
        if (!name.isEmpty()) {
            // Only a file name with no dot gets ".tgx": "kurs" becomes "kurs.tgx", while "kurs.v2"
            // is kept as it is.
            if (!QFileInfo(name).fileName().contains(QLatin1Char('.'))) name += QStringLiteral(".tgx");
            const QString abschnitt = AbschnittFrage(vorschlag);
            // An empty answer saves nothing; otherwise the name is stored in brackets, so "Start"
            // becomes "[Start]".
            if (!abschnitt.isEmpty())
                strg_->dateispeichern(name, QLatin1Char('[') + abschnitt + QLatin1Char(']'));
        }
    }
    if (TBTimer->isChecked()) Timer->start();
}

// Each local file is opened in turn; URLs that are no local files are skipped without a message.
void TFormPlot::DateienAbgelegt(const QList<QUrl>& dateien) {
    if (!strg_) return;
    for (const QUrl& adresse : dateien)
        if (adresse.isLocalFile()) strg_->Oeffnen(adresse.toLocalFile(), QString(), false);
}

void TFormPlot::M_BeispieleClick(const QString& name) {
    if (!strg_) return;
    const QString datei = name + QStringLiteral(".tgx");
    const QString gefunden = FindeDatendatei(datei, QStringLiteral("lektionen"), QString());
    // When the lesson is not found, the bare name such as "physik.tgx" is passed on as a relative
    // path.
    strg_->Oeffnen(gefunden.isEmpty() ? datei : gefunden, QString(), false);
}

// ---------------------------------------------------------------- help and newsletter

void TFormPlot::Hilfe2Click() {
    HilfeZeigen(Hilfeuebersicht, this);
}

void TFormPlot::FormHelp() {
    HilfeZeigen(QStringLiteral("Hauptfenster"), this);
}

void TFormPlot::SuchenachneuerVersion1Click() {
    HilfeZeigen(Versionsthema(), this);
}

void TFormPlot::Startseite1Click() {
    const QString adresse = Programmeinstellung(EinstellungNewsletterStartseite);
    // Nothing happens when the setting is empty or no address opener is registered.
    if (!adresse.isEmpty() && Adressoeffner()) Adressoeffner()(QUrl(adresse));
}

namespace {
// An address that lacks "mailto:" gets it put in front, so the opener always receives a mail link.
void Brief(const QString& adresse, const std::function<void(const QUrl&)>& oeffner) {
    if (adresse.isEmpty() || !oeffner) return;
    oeffner(
        QUrl(adresse.startsWith(QLatin1String("mailto:")) ? adresse : QStringLiteral("mailto:") + adresse));
}
}  // namespace

void TFormPlot::anmelden1Click() {
    // Without a Bestaetigung handler the letter is opened without asking; a refusal stops it.
    if (Bestaetigung && !Bestaetigung(QStringLiteral("Schicken Sie den folgenden Brief einfach ab,\nwenn Sie "
                                                     "regelmäßig den Newsletter erhalten wollen")))
        return;
    Brief(Programmeinstellung(EinstellungNewsletterAnmelden), Adressoeffner());
}

void TFormPlot::abmelden1Click() {
    if (Bestaetigung &&
        !Bestaetigung(QStringLiteral("Schicken Sie den folgenden Brief einfach ab,\nwenn Sie den "
                                     "Newsletter beenden wollen")))
        return;
    Brief(Programmeinstellung(EinstellungNewsletterAbmelden), Adressoeffner());
}
