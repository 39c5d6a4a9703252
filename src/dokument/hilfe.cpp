/*
 * Finds the shipped help pages by searching candidate folders for the overview page, lists their
 * topics and maps a topic name to a page file, or to a web address when a base address is set in
 * the settings. Every lookup goes through Hilfeordner, so the topic list and the page lookup
 * always use the same single folder. For the command line, the page's HTML first gets the built-in
 * function table spliced in at its marker. A QTextDocument then lays it out, and its root frame is
 * walked block by block into wrapped plain text. HilfeModus ties these steps together and creates
 * an off-screen application first when none runs.
 */
#include "dokument/hilfe.h"

#include <memory>
#include <ostream>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include "arith/texte.h"
#include "dokument/datenpfade.h"
#include "engine/eingebaut.h"

// The value is trimmed, so a setting holding only blanks reads as empty and counts as unset.
QString Programmeinstellung(const char* schluessel) {
    QSettings einstellungen(QStringLiteral("Tafelgrafix"), QStringLiteral("Tafelgrafix"));
    return einstellungen.value(QLatin1String(schluessel)).toString().trimmed();
}

// ---------------------------------------------------------------- finding the pages

QStringList Hilfeordnerliste() {
    QStringList ordner;
    // The installed folder comes before the source tree; removeDuplicates keeps the first
    // occurrence when both data paths lead to the same folder.
    for (const QString& daten : {InstallierterDatenordner(), Quelldatenordner()})
        ordner << QDir(daten).filePath(QStringLiteral("hilfe"));
    ordner.removeDuplicates();
    return ordner;
}

QString Hilfeordner(const QStringList& ordner) {
    // The folder with the overview wins as a whole, so that pages of two versions never mix.
    for (const QString& o : ordner)
        if (QFileInfo(QDir(o).filePath(Hilfeuebersicht + QStringLiteral(".html"))).isFile())
            return QFileInfo(o).absoluteFilePath();
    return {};
}

QStringList Hilfethemen(const QStringList& ordner) {
    const QString o = Hilfeordner(ordner);
    if (o.isEmpty()) return {};
    QStringList themen;
    // Only regular files ending in .html are listed, sorted by name; completeBaseName strips only
    // the last suffix, so "a.b.html" yields the topic "a.b".
    for (const QFileInfo& datei : QDir(o).entryInfoList({QStringLiteral("*.html")}, QDir::Files, QDir::Name))
        themen << datei.completeBaseName();
    return themen;
}

QString Hilfeseite(const QString& thema, const QStringList& ordner) {
    const QString o = Hilfeordner(ordner);
    if (o.isEmpty() || thema.isEmpty()) return {};
    // Only names of the folder's own pages are taken, so a topic cannot reach other files.
    for (const QString& t : Hilfethemen(ordner))
        if (t.compare(thema, Qt::CaseInsensitive) == 0) return QDir(o).filePath(t + QStringLiteral(".html"));
    return {};
}

QString Hilfebasis() {
    return Programmeinstellung(EinstellungHilfeadresse);
}

QUrl Hilfeadresse(const QString& thema) {
    const QString basis = Hilfebasis();
    if (!basis.isEmpty()) {
        QString adresse = basis;
        // A base with or without a trailing slash gives the same address; the topic is appended as
        // given, without matching its case and without checking that such a page exists.
        if (!adresse.endsWith(QLatin1Char('/'))) adresse += QLatin1Char('/');
        return QUrl(adresse + thema + QStringLiteral(".html"));
    }
    // Without a base address an unknown topic yields an empty, invalid QUrl.
    const QString datei = Hilfeseite(thema);
    if (datei.isEmpty()) return QUrl();
    return QUrl::fromLocalFile(datei);
}

QString Versionsthema() {
    return QStringLiteral("v") + QString::fromStdString(Versionstext(""));
}

// ---------------------------------------------------------------- plain text

namespace {

// `text` wrapped at `breite` columns; the first line starts with `vorn`, the others with as many
// blanks.
QString Umbrechen(const QString& text, const QString& vorn, int breite) {
    // Continuation lines get as many blanks as `vorn` is wide, so wrapped text lines up under the
    // text after a list marker.
    const QString einzug(vorn.size(), QLatin1Char(' '));
    QString erg;
    const QStringList zeilen = text.split(QLatin1Char('\n'));
    bool erste = true;
    for (const QString& zeile : zeilen) {
        QString aktuell = erste ? vorn : einzug;
        erste = false;
        bool leer = true;
        // SkipEmptyParts collapses runs of blanks, so words end up separated by single spaces.
        for (const QString& wort : zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // A line breaks only when it already holds a word, so a word longer than `breite`
            // stays whole on a line of its own. With breite 10 and vorn "- ", the words "abc
            // defgh" give "- abc" (5 characters); 5+1+5 = 11 > 10, so the next line is "  defgh".
            if (!leer && aktuell.size() + 1 + wort.size() > breite) {
                erg += aktuell + QLatin1Char('\n');
                aktuell = einzug;
                leer = true;
            }
            if (!leer) aktuell += QLatin1Char(' ');
            aktuell += wort;
            leer = false;
        }
        // Every input line ends with a newline, so breaks taken over from the HTML survive; an
        // empty input line yields just its prefix.
        erg += aktuell + QLatin1Char('\n');
    }
    return erg;
}

QString Blocktext(const QTextBlock& block) {
    QString text = block.text();
    // Line separators from <br> become newlines that Umbrechen keeps; non-breaking spaces become
    // blanks, so words can be split there.
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    return text.trimmed();
}

// The link back to the overview that ends every page.
bool IstUebersichtslink(const QTextBlock& block) {
    // The text is checked first; the block must also begin with a link, so a plain paragraph
    // reading "Übersicht" is kept.
    if (Blocktext(block) != QStringLiteral("Übersicht")) return false;
    const QTextBlock::iterator it = block.begin();
    return !it.atEnd() && it.fragment().charFormat().isAnchor();
}

QString Tabelle(QTextTable* tabelle) {
    QList<QStringList> zeilen;
    // Each column's width is the length of its longest cell text, updated as the cells are read.
    QList<int> breiten(tabelle->columns(), 0);
    for (int r = 0; r < tabelle->rows(); ++r) {
        QStringList zeile;
        for (int c = 0; c < tabelle->columns(); ++c) {
            const QTextTableCell zelle = tabelle->cellAt(r, c);
            QStringList teile;
            for (QTextFrame::iterator it = zelle.begin(); !it.atEnd(); ++it)
                if (it.currentBlock().isValid())
                    teile << Blocktext(it.currentBlock()).replace(QLatin1Char('\n'), QLatin1Char(' '));
            zeile << teile.join(QLatin1Char(' '));
            breiten[c] = std::max(breiten[c], static_cast<int>(zeile.back().size()));
        }
        zeilen << zeile;
    }
    QString erg;
    for (const QStringList& zeile : zeilen) {
        QString text = QStringLiteral("  ");
        for (int c = 0; c < zeile.size(); ++c)
            text += c + 1 < zeile.size() ? zeile[c].leftJustified(breiten[c] + 2) : zeile[c];
        erg += text + QLatin1Char('\n');
    }
    return erg;
}

}  // namespace

QString HilfeMitFunktionen(QString html) {
    const QString marke = QStringLiteral("<!-- eingebaute Funktionen -->");
    if (!html.contains(marke)) return html;
    QString tabelle = QStringLiteral("<table>\n<tr><th>Funktion</th><th>Bedeutung</th></tr>\n");
    // Counting starts at 1, so entry 0 of kEingebaute is never listed; entries without help text
    // are skipped as well.
    for (std::size_t i = 1; i < termtext::kEingebauteZahl; ++i) {
        const termtext::TEingebautZeile& z = termtext::kEingebaute[i];
        if (z.hilfe.empty()) continue;
        // An entry without a pattern is shown as its name followed by "(x)"; a name f gives
        // "f(x)".
        const std::string muster = z.muster.empty() ? std::string(z.name) + "(x)" : std::string(z.muster);
        // Both cells are HTML-escaped, so a "<" in a pattern or in a help text cannot break the
        // table.
        tabelle += QStringLiteral("<tr><td><code>") + QString::fromStdString(muster).toHtmlEscaped() +
                   QStringLiteral("</code></td><td>") +
                   QString::fromUtf8(z.hilfe.data(), static_cast<qsizetype>(z.hilfe.size())).toHtmlEscaped() +
                   QStringLiteral("</td></tr>\n");
    }
    tabelle += QStringLiteral("</table>");
    // Every occurrence of the marker is replaced by the same table.
    return html.replace(marke, tabelle);
}

QString HilfeAlsText(const QString& html, int breite) {
    QTextDocument dokument;
    dokument.setHtml(html);
    QString erg;
    QTextList* vorigeListe = nullptr;
    auto absatz = [&](const QString& teil, QTextList* liste) {
        // Items of one list stand together; everything else is set off by a blank line.
        if (!erg.isEmpty() && !(liste != nullptr && liste == vorigeListe)) erg += QLatin1Char('\n');
        erg += teil;
        vorigeListe = liste;
    };
    // Only the root frame's direct children are visited: a table comes as a frame and is rendered
    // whole, and every other child is a block handled on its own.
    for (QTextFrame::iterator it = dokument.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* tabelle = qobject_cast<QTextTable*>(it.currentFrame())) {
            absatz(Tabelle(tabelle), nullptr);
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (!block.isValid()) continue;
        const QString text = Blocktext(block);
        // Empty blocks and the link back to the overview are dropped.
        if (text.isEmpty() || IstUebersichtslink(block)) continue;
        const int ebene = block.blockFormat().headingLevel();
        if (ebene > 0) {
            const QChar strich = ebene == 1 ? QLatin1Char('=') : QLatin1Char('-');
            // The underline is as long as the heading text: level 1 uses '=', deeper levels use
            // '-', so "Terme" gets "=====".
            absatz(text + QLatin1Char('\n') + QString(text.size(), strich) + QLatin1Char('\n'), nullptr);
        } else if (QTextList* liste = block.textList()) {
            const bool nummeriert = liste->format().style() == QTextListFormat::ListDecimal;
            const QString marke = nummeriert
                                      ? QString::number(liste->itemNumber(block) + 1) + QStringLiteral(". ")
                                      : QStringLiteral("- ");
            // Each nesting level beyond the first adds two blanks after the two-blank base indent:
            // indent 1 gives "  - " and indent 2 gives "    - ".
            const QString einzug(2 * std::max(0, liste->format().indent() - 1), QLatin1Char(' '));
            absatz(Umbrechen(text, QStringLiteral("  ") + einzug + marke, breite), liste);
        } else {
            absatz(Umbrechen(text, QString(), breite), nullptr);
        }
    }
    return erg;
}

// ---------------------------------------------------------------- the command-line mode

std::string HilfeAufruf() {
    return "Aufruf: tafelgrafix --hilfe THEMA   (eine Hilfeseite als Text, zum Beispiel Terme)\n";
}

int HilfeModus(const std::string& thema, std::ostream& aus, std::ostream& err) {
    // An empty topic, or one that is not among the folder's pages, gives an empty path.
    const QString seite = Hilfeseite(QString::fromStdString(thema));
    if (seite.isEmpty()) {
        const QStringList themen = Hilfethemen();
        // No topics at all means the folder was not found, so the searched folders are listed;
        // otherwise the known topics are listed.
        if (themen.isEmpty()) {
            err << "tafelgrafix --hilfe: die Hilfeseiten fehlen (gesucht in "
                << Hilfeordnerliste().join(QStringLiteral(", ")).toStdString() << ")\n";
        } else {
            err << "tafelgrafix --hilfe: kein Hilfethema \"" << thema << "\". Themen:\n";
            for (const QString& t : themen) err << "  " << t.toStdString() << "\n";
        }
        return 1;
    }
    QFile datei(seite);
    if (!datei.open(QIODevice::ReadOnly)) {
        err << "tafelgrafix --hilfe: " << seite.toStdString()
            << " kann nicht gelesen werden: " << datei.errorString().toStdString() << "\n";
        return 1;
    }
    // The page is always decoded as UTF-8.
    const QString html = QString::fromUtf8(datei.readAll());
    // Laying out rich text needs fonts, and fonts need an application; none opens a window.
    std::unique_ptr<QGuiApplication> app;
    // An application is created only when none exists; it lives until the function returns, after
    // the text has been produced.
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // argc and argv are static because QGuiApplication keeps references to them beyond
        // construction.
        static int argc = 1;
        static char name[] = "tafelgrafix";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    aus << HilfeAlsText(HilfeMitFunktionen(html)).toStdString();
    return 0;
}
