/*
 * Builds the task tab from a section combo box, a "Weiter" button and a rich-text editor with its
 * own pop-up menu of formatting and clipboard commands. Anzeigen fills all three from a
 * TDokumentDatei, and Uebernehmen writes the text back as RTF, with the document's modified flag
 * deciding whether anything is written. While Anzeigen refills the widgets it sets sperre_, so the
 * refill emits neither abschnittGewaehlt nor textGeaendert. aktuell_ records the section last
 * shown, for "Weiter".
 */
#include "panel/aufgabeseite.h"

#include <QComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QVBoxLayout>

#include "dokument/dokumentdatei.h"
#include "dokument/rtf.h"

TAufgabeSeite::TAufgabeSeite(QWidget* parent) : QWidget(parent) {
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(2, 2, 2, 2);
    auto* oben = new QHBoxLayout;
    Comboaufg = new QComboBox(this);
    Comboaufg->setObjectName(QStringLiteral("Comboaufg"));
    Comboaufg->setAccessibleName(QStringLiteral("Abschnitt"));
    Comboaufg->setAccessibleDescription(
        QStringLiteral("Die Aufgaben der Lektion; die Wahl lädt den Abschnitt"));
    Weiter = new QPushButton(QStringLiteral("Weiter"), this);
    Weiter->setObjectName(QStringLiteral("Weiter"));
    // The button stays disabled until Anzeigen learns from the file whether a next section exists.
    Weiter->setEnabled(false);
    oben->addWidget(Comboaufg, 1);
    oben->addWidget(Weiter);
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setAccessibleName(QStringLiteral("Aufgabentext"));
    RichEdit1->setAcceptRichText(true);
    spalte->addLayout(oben);
    spalte->addWidget(RichEdit1, 1);

    Popup = new QMenu(this);
    Popup->addAction(QStringLiteral("Zeichen"), this, &TAufgabeSeite::Zeichen);
    QMenu* ausrichtung = Popup->addMenu(QStringLiteral("Ausrichtung"));
    ausrichtung->addAction(QStringLiteral("links"), this, [this] { Ausrichten(Qt::AlignLeft); });
    ausrichtung->addAction(QStringLiteral("zentriert"), this, [this] { Ausrichten(Qt::AlignHCenter); });
    ausrichtung->addAction(QStringLiteral("rechts"), this, [this] { Ausrichten(Qt::AlignRight); });
    Popup->addAction(QStringLiteral("Absatzmarke"), this, &TAufgabeSeite::Absatzmarke);
    Popup->addAction(QStringLiteral("Überschrift"), this, &TAufgabeSeite::Ueberschrift);
    Popup->addSeparator();
    // The clipboard commands act directly on the editor rather than on this widget.
    QAction* a = Popup->addAction(QStringLiteral("Kopieren"), RichEdit1, &QTextEdit::copy);
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    a = Popup->addAction(QStringLiteral("Einfügen"), RichEdit1, &QTextEdit::paste);
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    a = Popup->addAction(QStringLiteral("Ausschneiden"), RichEdit1, &QTextEdit::cut);
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    // Replaces the editor's own context menu. The request gives a point in viewport coordinates,
    // which is mapped to the screen before the pop-up opens.
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RichEdit1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { Popup->popup(RichEdit1->viewport()->mapToGlobal(p)); });

    // activated is emitted only for a choice made by the user, not by setCurrentIndex. The sperre_
    // and index tests also cover a refill and a list with no current item.
    connect(Comboaufg, &QComboBox::activated, this, [this](int index) {
        if (!sperre_ && index >= 0) emit abschnittGewaehlt(index);
    });
    connect(RichEdit1, &QTextEdit::textChanged, this, [this] {
        if (!sperre_) emit textGeaendert();
    });
    // Asks for the section after the one last shown, but only if the list holds one. aktuell_ is
    // -1 before the first Anzeigen, so the button does nothing until then.
    connect(Weiter, &QPushButton::clicked, this, [this] {
        if (aktuell_ >= 0 && aktuell_ + 1 < Comboaufg->count()) emit abschnittGewaehlt(aktuell_ + 1);
    });
}

void TAufgabeSeite::Anzeigen(const TDokumentDatei& datei) {
    // Both clear() and loading the text emit change signals; with sperre_ set, the handlers pass
    // none of them on as user actions.
    sperre_ = true;
    Comboaufg->clear();
    Comboaufg->addItems(datei.Abschnitte);
    Comboaufg->setCurrentIndex(datei.Abschnitt);
    aktuell_ = datei.Abschnitt;
    Weiter->setEnabled(datei.WeiterMoeglich());
    if (datei.Aufgabe.isEmpty())
        RichEdit1->clear();
    else
        RtfLesen(RtfZeilenVerbinden(datei.Aufgabe), *RichEdit1->document());
    // Cleared after loading, so only edits made from now on count as modified for Uebernehmen.
    RichEdit1->document()->setModified(false);
    sperre_ = false;
}

void TAufgabeSeite::Uebernehmen(TDokumentDatei& datei) const {
    // Unedited text leaves datei.Aufgabe as it was read, so the file's RTF passes through
    // unchanged.
    if (!RichEdit1->document()->isModified()) return;
    // A text the user emptied clears the stored task instead of writing RTF for an empty document.
    if (RichEdit1->document()->isEmpty())
        datei.Aufgabe.clear();
    else
        datei.Aufgabe = RtfSchreiben(*RichEdit1->document());
}

void TAufgabeSeite::Leeren() {
    // Unlike Anzeigen, this does not set sperre_, so the clear reaches listeners as textGeaendert.
    // Resetting the modified flag afterwards makes Uebernehmen ignore the empty text.
    RichEdit1->clear();
    RichEdit1->document()->setModified(false);
}

void TAufgabeSeite::Ausrichten(Qt::Alignment ausrichtung) {
    RichEdit1->setAlignment(ausrichtung);
}

void TAufgabeSeite::Absatzmarke() {
    QTextCursor c = RichEdit1->textCursor();
    // Toggles a bullet list. A paragraph already in a list is taken out and its indent reset to
    // zero; any other paragraph starts a new disc list.
    if (QTextList* liste = c.currentList()) {
        liste->remove(c.block());
        QTextBlockFormat f = c.blockFormat();
        f.setIndent(0);
        c.setBlockFormat(f);
    } else {
        c.createList(QTextListFormat::ListDisc);
    }
}

void TAufgabeSeite::Ueberschrift() {
    // A heading is a centred paragraph with red, bold, 10-point characters merged into the current
    // format.
    RichEdit1->setAlignment(Qt::AlignHCenter);
    QTextCharFormat f;
    f.setForeground(QColor(Qt::red));
    f.setFontPointSize(10);
    f.setFontWeight(QFont::Bold);
    RichEdit1->mergeCurrentCharFormat(f);
}

void TAufgabeSeite::Zeichen() {
    bool ok = false;
    const QFont schrift = QFontDialog::getFont(&ok, RichEdit1->currentFont(), this);
    // Cancelling the font dialog changes nothing.
    if (!ok) return;
    QTextCharFormat f;
    f.setFont(schrift);
    RichEdit1->mergeCurrentCharFormat(f);
}
