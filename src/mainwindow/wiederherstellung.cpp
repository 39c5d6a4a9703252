#include "mainwindow/wiederherstellung.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QUndoStack>

#include "dokument/atomdatei.h"
#include "dokument/lektion.h"
#include "dokument/windows1252.h"
#include "mainwindow/formplot.h"
#include "mainwindow/langearbeit.h"
#include "panel/formstrg.h"

namespace {

QMenu* Menue(QMenuBar* leiste, const QString& titel) {
    for (QAction* a : leiste->actions())
        if (a->menu() && a->text() == titel) return a->menu();
    return leiste->addMenu(titel);
}

const QString Muster = QStringLiteral("wiederherstellung*.tgx");

// The first term row with a text, from the term block of a kept lesson.
QString ErsterTerm(const QString& text) {
    const QStringList zeilen = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        if (!zeilen[i].startsWith(QLatin1String("Terme="), Qt::CaseInsensitive)) continue;
        const qsizetype n = zeilen[i].mid(6).toLongLong();
        for (qsizetype k = 1; k <= n && i + k < zeilen.size(); ++k) {
            const QString term = zeilen[i + k].section(QLatin1Char('\t'), 0, 0).trimmed();
            if (!term.isEmpty()) return term.left(40);
        }
        break;
    }
    return QString();
}

}  // namespace

TWiederherstellung::TWiederherstellung(TFormPlot& plot, TFormStrg& strg, const QString& ordner,
                                       QObject* parent)
    : QObject(parent), plot_(plot), strg_(strg), lektion_(strg.Lektion()), ordner_(ordner) {
    schreiber_.setMaxThreadCount(1);
    // One file per session: a later run never overwrites the work of an earlier one.
    pfad_ = QDir(ordner_).filePath(
        QStringLiteral("wiederherstellung-%1-%2.tgx")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")))
            .arg(QCoreApplication::applicationPid()));
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(Abstand);
    connect(timer_, &QTimer::timeout, this, [this] { Sichern(); });
    // Writing reads the lesson, which a long calculation uses meanwhile: the write waits for its end.
    connect(plot_.Arbeit, &TLangeArbeit::begonnen, this, [this] {
        wartet_ = timer_->isActive();
        timer_->stop();
    });
    connect(plot_.Arbeit, &TLangeArbeit::beendet, this, [this] {
        if (std::exchange(wartet_, false)) timer_->start();
    });

    LetzteSitzung = new QMenu(QStringLiteral("Letzte Sitzung wiederherstellen"), &plot_);
    LetzteSitzung->setEnabled(false);

    QMenu* datei = Menue(plot_.menuBar(), QStringLiteral("&Datei"));
    datei->insertMenu(datei->actions().contains(plot_.Speichern) ? plot_.Speichern : nullptr, LetzteSitzung);
    // Only a step of the history is written, never a view fitted to the window or an animation.
    connect(&lektion_, &TLektion::schrittGetan, this, [this] {
        // The note on an unsaved session has done its work once the teacher works.
        plot_.HinweisWeg(Hinweis());
        if (!timer_->isActive()) timer_->start();
    });
    // Saved: this session's file goes.
    connect(&lektion_.Verlauf, &QUndoStack::cleanChanged, this, [this](bool sauber) {
        if (sauber && geschrieben_ && !timer_->isActive()) timer_->start();
    });
    connect(this, &TWiederherstellung::schreibfehler, this, [this](const QString& meldung) {
        if (meldung.isEmpty()) {
            fehlerGemeldet_ = false;
            return;
        }
        // Said once; the work itself goes on.
        if (fehlerGemeldet_) return;
        fehlerGemeldet_ = true;
        plot_.SetzeStatus(2, meldung);
    });
    // At quit the last steps reach the disk before the program ends.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { Sichern(true); });
}

TWiederherstellung::~TWiederherstellung() {
    if (!beendet_) Sichern(true);
    schreiber_.waitForDone();
}

QString TWiederherstellung::Datenordner() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString TWiederherstellung::Hinweis() {
    return QStringLiteral(
        "Die letzte Sitzung wurde nicht gespeichert: Datei → Letzte Sitzung wiederherstellen");
}

QList<TWiederherstellung::TSitzung> TWiederherstellung::Sitzungen(const QString& ordner) {
    QList<TSitzung> liste;
    const QFileInfoList dateien = QDir(ordner).entryInfoList({Muster}, QDir::Files, QDir::Time);
    for (const QFileInfo& info : dateien) {
        QFile datei(info.filePath());
        // A kept lesson is small; anything large is not ours.
        if (info.size() > 64LL * 1024 * 1024 || !datei.open(QIODevice::ReadOnly)) continue;
        const QString text = DateitextDekodieren(datei.readAll());
        if (text.isEmpty()) continue;
        liste.append(TSitzung{info.filePath(), info.lastModified(), ErsterTerm(text)});
    }
    std::stable_sort(liste.begin(), liste.end(),
                     [](const TSitzung& a, const TSitzung& b) { return a.zeit > b.zeit; });
    return liste;
}

QString TWiederherstellung::Eintrag(const TSitzung& sitzung) {
    QString text = sitzung.zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    text += QStringLiteral(" — ") +
            (sitzung.ersterTerm.isEmpty() ? QStringLiteral("(keine Terme)") : sitzung.ersterTerm);
    // "&" would mark a letter of the entry.
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

void TWiederherstellung::MenueFuellen() {
    LetzteSitzung->clear();
    const QList<TSitzung> sitzungen = Sitzungen(ordner_);
    for (const TSitzung& s : sitzungen) {
        if (s.pfad == pfad_) continue;
        QAction* a = LetzteSitzung->addAction(Eintrag(s));
        a->setData(s.pfad);
        connect(a, &QAction::triggered, this, [this, pfad = s.pfad] { SitzungLaden(pfad); });
    }
    LetzteSitzung->setEnabled(!LetzteSitzung->isEmpty());
}

void TWiederherstellung::Starten() {
    // The newest sessions are kept; older ones go.
    const QList<TSitzung> sitzungen = Sitzungen(ordner_);
    for (qsizetype i = Behalten; i < sitzungen.size(); ++i) QFile::remove(sitzungen[i].pfad);
    MenueFuellen();
    if (LetzteSitzung->isEnabled()) plot_.Hinweis(Hinweis());
    lektion_.Festhalten();
    lektion_.Verlauf.clear();
    lektion_.Gespeichert();
}

bool TWiederherstellung::SitzungLaden(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return false;
    const QString text = DateitextDekodieren(datei.readAll());
    if (!strg_.SitzungLaden(text, QStringLiteral("Sitzung wiederherstellen"))) return false;
    // Its work lives on in this session's file from now on.
    entfernen_ << pfad;
    for (QAction* a : LetzteSitzung->actions())
        if (a->data().toString() == pfad) {
            LetzteSitzung->removeAction(a);
            a->deleteLater();
        }
    LetzteSitzung->setEnabled(!LetzteSitzung->isEmpty());
    Sichern();
    return true;
}

void TWiederherstellung::Sichern(bool warten) {
    timer_->stop();
    if (warten) {
        // Quitting: an edit still open in a cell is part of the session.
        beendet_ = true;
        lektion_.Festhalten();
    }
    const bool unsaved = lektion_.Veraendert();
    if (!unsaved && !geschrieben_) {
        if (warten) schreiber_.waitForDone();
        return;
    }
    const QString pfad = pfad_;
    const QString ordner = ordner_;
    const QStringList entfernen = entfernen_;
    QByteArray bytes;
    if (unsaved) bytes = DateitextKodieren(lektion_.Stand());
    geschrieben_ = unsaved;
    if (unsaved) entfernen_.clear();
    QPointer<TWiederherstellung> selbst(this);
    auto arbeit = [this, selbst, pfad, ordner, entfernen, bytes, unsaved] {
        QString meldung;
        if (unsaved) {
            QDir().mkpath(ordner);
            QString fehler;
            if (AtomarSchreiben(pfad, bytes, fehler)) {
                for (const QString& f : entfernen) QFile::remove(f);
            } else {
                meldung = fehler;
            }
        } else {
            // Saved again: nothing of this session needs keeping.
            QFile::remove(pfad);
        }
        QMetaObject::invokeMethod(
            this,
            [this, selbst, meldung] {
                if (selbst) emit schreibfehler(meldung);
            },
            Qt::QueuedConnection);
    };
    schreiber_.start(arbeit);
    if (warten) schreiber_.waitForDone();
}
