/*
 * Shows help pages, either in the desktop's browser or in one shared help window. HilfeZeigen
 * checks Hilfebasis first. When it is empty, HilfeZeigen creates the window on first use, keeps it
 * in a static QPointer and asks it to show a topic. The window's browser runs local HTML pages
 * through HilfeMitFunktionen, and its toolbar actions follow the browser's history signals.
 */
#include "widgets/hilfefenster.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include "dokument/hilfe.h"
#include "widgets/desktop.h"

namespace {
// The QPointer becomes null when the window is deleted, for example after WA_DeleteOnClose, so
// HilfeZeigen then creates a new one.
QPointer<THilfefenster>& Fenster() {
    static QPointer<THilfefenster> fenster;
    return fenster;
}
// Reads the pages itself, so that they show the table of built-in functions.
class THilfeBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    // Only local HTML pages that can be opened go through HilfeMitFunktionen; images, unreadable
    // files and other addresses are loaded the usual way.
    QVariant loadResource(int typ, const QUrl& name) override {
        if (typ == QTextDocument::HtmlResource && name.isLocalFile()) {
            QFile datei(name.toLocalFile());
            if (datei.open(QIODevice::ReadOnly))
                return HilfeMitFunktionen(QString::fromUtf8(datei.readAll()));
        }
        return QTextBrowser::loadResource(typ, name);
    }
};
}  // namespace

// An empty folder list means the default list from Hilfeordnerliste.
THilfefenster::THilfefenster(QWidget* eltern, const QStringList& ordner)
    : QWidget(eltern, Qt::Window), ordner_(ordner.isEmpty() ? Hilfeordnerliste() : ordner) {
    setObjectName(QStringLiteral("Hilfefenster"));
    setWindowTitle(QStringLiteral("Tafelgrafix – Hilfe"));

    auto* leiste = new QToolBar(this);
    leiste->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Zurueck = leiste->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Zurück"));
    Zurueck->setShortcut(QKeySequence::Back);
    Vor = leiste->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Vor"));
    Vor->setShortcut(QKeySequence::Forward);
    Uebersicht =
        leiste->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Übersicht"));
    Uebersicht->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    // Both actions stay disabled until the browser reports a history to go back or forward in.
    Zurueck->setEnabled(false);
    Vor->setEnabled(false);

    Browser = new THilfeBrowser(this);
    Browser->setObjectName(QStringLiteral("HilfeBrowser"));
    // Links to the web go to the desktop's browser; links between the pages stay here.
    Browser->setOpenExternalLinks(true);
    // The search path is the single folder that Hilfeordner picks from ordner_.
    Browser->setSearchPaths({Hilfeordner(ordner_)});

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    spalte->addWidget(leiste);
    spalte->addWidget(Browser, 1);

    // The browser's history signals enable or disable the back and forward actions directly.
    connect(Browser, &QTextBrowser::backwardAvailable, Zurueck, &QAction::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, Vor, &QAction::setEnabled);
    connect(Zurueck, &QAction::triggered, Browser, &QTextBrowser::backward);
    connect(Vor, &QAction::triggered, Browser, &QTextBrowser::forward);
    connect(Uebersicht, &QAction::triggered, this, [this] { Zeige(Hilfeuebersicht); });
    // A page title that already contains the program's name, or an empty title, gives the plain
    // window title, so the name is never shown twice.
    connect(Browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString titel = Browser->documentTitle();
        setWindowTitle(titel.isEmpty() || titel.contains(QStringLiteral("Tafelgrafix"))
                           ? QStringLiteral("Tafelgrafix – Hilfe")
                           : QStringLiteral("Tafelgrafix – Hilfe: ") + titel);
    });
    resize(760, 640);
}

// Falls back from the topic's page to the overview. If neither exists, it shows a page listing the
// searched folders, HTML-escaped. A page that is already shown is reloaded, so its file is read
// again.
void THilfefenster::Zeige(const QString& thema) {
    QString seite = Hilfeseite(thema, ordner_);
    // A topic without a page of its own falls back to the overview.
    if (seite.isEmpty()) seite = Hilfeseite(Hilfeuebersicht, ordner_);
    if (seite.isEmpty()) {
        Browser->setHtml(
            QStringLiteral("<h1>Hilfe</h1><p>Die Hilfeseiten wurden nicht gefunden. Gesucht in:</p><p>") +
            ordner_.join(QStringLiteral("<br>")).toHtmlEscaped() + QStringLiteral("</p>"));
        return;
    }
    const QUrl adresse = QUrl::fromLocalFile(seite);
    if (Browser->source() == adresse)
        Browser->reload();
    else
        Browser->setSource(adresse);
}

// Uses the complete base name, so "a.b.html" gives "a.b".
QString THilfefenster::Thema() const {
    const QUrl quelle = Browser->source();
    if (!quelle.isLocalFile()) return {};
    return QFileInfo(quelle.toLocalFile()).completeBaseName();
}

// With a help base address set, the window is never used: the topic's address is opened only when
// it is valid and an Adressoeffner is set.
void HilfeZeigen(const QString& thema, QWidget* eltern) {
    if (!Hilfebasis().isEmpty()) {
        const QUrl adresse = Hilfeadresse(thema);
        if (adresse.isValid() && Adressoeffner()) Adressoeffner()(adresse);
        return;
    }
    QPointer<THilfefenster>& fenster = Fenster();
    if (!fenster) {
        // The window belongs to the top-level window of `eltern`, not to `eltern` itself.
        fenster = new THilfefenster(eltern != nullptr ? eltern->window() : nullptr);
        // Without an owner the window goes when it is closed.
        if (eltern == nullptr) fenster->setAttribute(Qt::WA_DeleteOnClose);
    }
    fenster->Zeige(thema);
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}

THilfefenster* OffenesHilfefenster() {
    return Fenster();
}
