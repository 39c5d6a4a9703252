#include "mainwindow/wiederherstellung.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTextEdit>
#include <QTimer>

#include "algebra/konsole.h"
#include "dokument/atomdatei.h"
#include "dokument/windows1252.h"
#include "mainwindow/formplot.h"
#include "panel/aufgabeseite.h"
#include "panel/formstrg.h"

namespace {

QMenu* Menue(QMenuBar* leiste, const QString& titel) {
    for (QAction* a : leiste->actions())
        if (a->menu() && a->text() == titel) return a->menu();
    return leiste->addMenu(titel);
}

}  // namespace

TWiederherstellung::TWiederherstellung(TFormPlot& plot, TFormStrg& strg, const QString& ordner, QObject* parent)
    : QObject(parent), plot_(plot), strg_(strg), ordner_(ordner) {
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(Abstand);
    connect(timer_, &QTimer::timeout, this, &TWiederherstellung::Sichern);

    Rueckgaengig = new QAction(QStringLiteral("Rückgängig"), this);
    Rueckgaengig->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Rueckgaengig->setToolTip(QStringLiteral("Rückgängig: Alle löschen, Neu oder Öffnen (Strg+Z)"));
    Rueckgaengig->setEnabled(false);
    connect(Rueckgaengig, &QAction::triggered, this, &TWiederherstellung::RueckgaengigExecute);
    LetzteSitzung = new QAction(QStringLiteral("Letzte Sitzung wiederherstellen"), this);
    LetzteSitzung->setEnabled(false);
    connect(LetzteSitzung, &QAction::triggered, this, &TWiederherstellung::LetzteSitzungExecute);

    QMenu* datei = Menue(plot_.menuBar(), QStringLiteral("&Datei"));
    datei->insertAction(datei->actions().contains(plot_.Speichern) ? plot_.Speichern : nullptr, LetzteSitzung);
    QMenu* bearbeiten = Menue(plot_.menuBar(), QStringLiteral("&Bearbeiten"));
    QAction* erste = bearbeiten->actions().isEmpty() ? nullptr : bearbeiten->actions().first();
    bearbeiten->insertAction(erste, Rueckgaengig);
    if (erste != nullptr) bearbeiten->insertSeparator(erste);
    // Ctrl+Z works in both windows (a field's own undo takes the key first while it has focus).
    plot_.addAction(Rueckgaengig);
    strg_.addAction(Rueckgaengig);

    // Everything that can change the document passes one of these.
    connect(&strg_, &TFormStrg::vorErsetzen, this, &TWiederherstellung::VorErsetzen);
    connect(&strg_, &TFormStrg::dokumentSauber, this, &TWiederherstellung::Sauber);
    connect(&plot_, &TFormPlot::neuGezeichnet, this, &TWiederherstellung::Geaendert);
    for (QAbstractItemModel* m : std::initializer_list<QAbstractItemModel*>{
             &strg_.Modell().Terme, &strg_.Modell().Punkte, &strg_.Modell().Parameter}) {
        connect(m, &QAbstractItemModel::dataChanged, this, &TWiederherstellung::Geaendert);
        connect(m, &QAbstractItemModel::rowsInserted, this, &TWiederherstellung::Geaendert);
        connect(m, &QAbstractItemModel::modelReset, this, &TWiederherstellung::Geaendert);
    }
    if (strg_.Aufgabe != nullptr)
        connect(strg_.Aufgabe->RichEdit1, &QTextEdit::textChanged, this, &TWiederherstellung::Geaendert);
    // At quit the last changes are written at once.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &TWiederherstellung::Sichern);
}

QString TWiederherstellung::Datenordner() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString TWiederherstellung::Pfad() const {
    return QDir(ordner_).filePath(QStringLiteral("wiederherstellung.tgx"));
}

QString TWiederherstellung::Hinweis() {
    return QStringLiteral("Die letzte Sitzung wurde nicht gespeichert: Datei → Letzte Sitzung wiederherstellen");
}

void TWiederherstellung::Starten() {
    QFile datei(Pfad());
    if (datei.open(QIODevice::ReadOnly)) letzteSitzung_ = DateitextDekodieren(datei.readAll());
    if (!letzteSitzung_.isEmpty()) {
        LetzteSitzung->setEnabled(true);
        plot_.SetzeStatus(2, Hinweis());
    }
    sauber_ = strg_.Sitzungstext();
    schritt_.reset();
    Rueckgaengig->setEnabled(false);
}

void TWiederherstellung::Geaendert() {
    if (!timer_->isActive()) timer_->start();
}

void TWiederherstellung::Sauber() {
    sauber_ = strg_.Sitzungstext();
    Geaendert();
}

void TWiederherstellung::Sichern() {
    timer_->stop();
    const QString text = strg_.Sitzungstext();
    if (text == sauber_) {
        // Nothing unsaved: a file of this run goes; one of the last run stays on offer.
        if (eigeneDatei_) QFile::remove(Pfad());
        eigeneDatei_ = false;
        geschrieben_.clear();
        return;
    }
    if (eigeneDatei_ && text == geschrieben_) return;
    QDir().mkpath(ordner_);
    QString fehler;
    if (AtomarSchreiben(Pfad(), DateitextKodieren(text), fehler)) {
        geschrieben_ = text;
        eigeneDatei_ = true;
    } else if (!fehlerGemeldet_) {
        // Said once; the work itself goes on.
        fehlerGemeldet_ = true;
        plot_.SetzeStatus(2, fehler);
    }
}

TWiederherstellung::TSchritt TWiederherstellung::Merken() const {
    return TSchritt{strg_.Sitzungstext(), strg_.Konsole().Listalgebra};
}

void TWiederherstellung::Zuruecksetzen(const TSchritt& schritt) {
    strg_.SitzungLaden(schritt.sitzung);
    strg_.Konsole().Listalgebra = schritt.konsole;
    strg_.Listalgebra->clear();
    for (const std::string& z : schritt.konsole) strg_.Listalgebra->addItem(QString::fromStdString(z));
    Geaendert();
}

void TWiederherstellung::VorErsetzen() {
    schritt_ = Merken();
    Rueckgaengig->setEnabled(true);
}

void TWiederherstellung::RueckgaengigExecute() {
    if (!schritt_) return;
    // The state undone becomes the step, so a second Ctrl+Z brings it back.
    const TSchritt zurueck = *schritt_;
    schritt_ = Merken();
    Zuruecksetzen(zurueck);
}

void TWiederherstellung::LetzteSitzungExecute() {
    if (letzteSitzung_.isEmpty()) return;
    VorErsetzen();
    strg_.SitzungLaden(letzteSitzung_);
    LetzteSitzung->setEnabled(false);
    Geaendert();
}
