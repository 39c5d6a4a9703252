/*
 * Builds a non-modal info dialog: a header with icon, name and version, two link labels, a wrapped
 * notice and two buttons, all in one fixed-size column. Everything that reaches outside the box
 * goes through its std::function members: the constructor fills EinfuehrungFinden, AdresseOeffnen
 * and Meldung with defaults, and leaves Dateioeffnen empty for the owner to set. The button and
 * link slots call only these members, so the hooks can be replaced before the box is used. Every
 * button press ends in close(), which frees the box.
 */
#include "widgets/aboutbox.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "arith/texte.h"
#include "dokument/datenpfade.h"
#include "infoadressen.h"
#include "widgets/desktop.h"

namespace {
// The lesson's file name, looked up in the "lektionen" data folder by the default
// EinfuehrungFinden and named in the not-found message.
const char* const Einfuehrung = "Einfuehr.tgx";

// Address and text are both HTML-escaped before they go into the anchor, so quotes or angle
// brackets in them cannot break the markup.
QLabel* Verweis(const QString& adresse, const QString& text, QWidget* eltern) {
    // A rich-text link: blue, underlined, with the hand cursor, and reachable by the keyboard.
    auto* l =
        new QLabel(QStringLiteral("<a href=\"%1\" style=\"color:#0000ff; text-decoration:underline\">%2</a>")
                       .arg(adresse.toHtmlEscaped(), text.toHtmlEscaped()),
                   eltern);
    l->setTextFormat(Qt::RichText);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The label never opens the link itself: linkActivated goes to Label1Click or Label4Click,
    // which use AdresseOeffnen and report a failure through Meldung.
    l->setOpenExternalLinks(false);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}
}  // namespace

QString TAboutBox::Versionszeile() {
    return QStringLiteral("Version ") + QString::fromStdString(Versionstext("."));
}

QString TAboutBox::Webseite() {
    return QStringLiteral(TG_WEBSEITE);
}

QString TAboutBox::Mailadresse() {
    return QStringLiteral(TG_AUTORMAIL);
}

TAboutBox::TAboutBox(const QString& verzeichnis, QWidget* owner) : QDialog(owner), verzeichnis_(verzeichnis) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Info"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    // Together with setModal(false), the owner does not keep the box: any close deletes it, so a
    // pointer kept to it is dangling afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    // Asked for at the widget's device pixel ratio, so the 64 x 64 icon is rendered sharply on
    // high-density screens.
    ProgramIcon->setPixmap(Programmsymbol().pixmap(QSize(64, 64), devicePixelRatioF()));
    ProductName = new QLabel(QStringLiteral("Tafelgrafix"), this);
    QFont gross = ProductName->font();
    gross.setBold(true);
    gross.setPointSizeF(gross.pointSizeF() * 1.6);
    ProductName->setFont(gross);
    Version = new QLabel(Versionszeile(), this);
    Label3 = new QLabel(QStringLiteral("Neueste Version unter:"), this);
    Label1 = Verweis(Webseite(), Webseite(), this);
    Label2 = new QLabel(QStringLiteral("Fragen und Anregungen an:"), this);
    Label4 = Verweis(QStringLiteral("mailto:") + Mailadresse(), Mailadresse(), this);
    Hinweis = new QLabel(QStringLiteral("Funktionsplotter für den Mathematikunterricht.\n"
                                        "Freie Software unter der GNU General Public License, Version 3 "
                                        "oder später; ohne jede Gewährleistung."),
                         this);
    Hinweis->setWordWrap(true);
    // About 46 average characters of width keep the wrapped notice from shrinking into a tall,
    // narrow column under the fixed-size layout.
    Hinweis->setMinimumWidth(Hinweis->fontMetrics().averageCharWidth() * 46);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setDefault(true);
    BtEinfuehrung = new QPushButton(QStringLiteral("OK + Einführung"), this);
    // Without auto-default, Enter always triggers plain OK and never the button that also opens
    // the lesson.
    BtEinfuehrung->setAutoDefault(false);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(ProgramIcon, 0, Qt::AlignTop);
    auto* namen = new QVBoxLayout;
    namen->addWidget(ProductName);
    namen->addWidget(Version);
    namen->addStretch(1);
    kopf->addLayout(namen, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(OKButton);
    knoepfe->addWidget(BtEinfuehrung);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(kopf);
    spalte->addSpacing(8);
    spalte->addWidget(Label3);
    spalte->addWidget(Label1);
    spalte->addSpacing(4);
    spalte->addWidget(Label2);
    spalte->addWidget(Label4);
    spalte->addSpacing(8);
    spalte->addWidget(Hinweis);
    spalte->addLayout(knoepfe);
    // A dialog border: the box keeps the size of its content.
    spalte->setSizeConstraint(QLayout::SetFixedSize);

    // Defaults for the hooks. The lambdas capture this and live only as long as the box; callers
    // may assign others after construction.
    EinfuehrungFinden = [this] {
        return FindeDatendatei(QString::fromLatin1(Einfuehrung), QStringLiteral("lektionen"), verzeichnis_);
    };
    AdresseOeffnen = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    Meldung = [this](const QString& text) { QMessageBox::information(this, QStringLiteral("Info"), text); };

    // The link slots ignore the link text they are passed and rebuild the address from Webseite
    // and Mailadresse.
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(false); });
    connect(BtEinfuehrung, &QPushButton::clicked, this, [this] { OKButtonClick(true); });
    connect(Label1, &QLabel::linkActivated, this, [this] { Label1Click(); });
    connect(Label4, &QLabel::linkActivated, this, [this] { Label4Click(); });
}

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the screen the main window is on.
    QScreen* schirm = parentWidget() != nullptr ? parentWidget()->screen() : screen();
    if (schirm == nullptr) schirm = QGuiApplication::primaryScreen();
    if (schirm != nullptr) move(schirm->availableGeometry().center() - rect().center());
}

void TAboutBox::OKButtonClick(bool einfuehrung) {
    if (einfuehrung) {
        // An unset finder counts as "not found".
        const QString datei = EinfuehrungFinden ? EinfuehrungFinden() : QString();
        if (datei.isEmpty()) {
            Meldung(QStringLiteral("Die Einführung \"%1\" wurde nicht gefunden (gesucht im Arbeitsordner, im "
                                   "Ordner des Dokuments und in %2).")
                        .arg(QString::fromLatin1(Einfuehrung), InstallierterDatenordner()));
        } else if (!Dateioeffnen) {
            Meldung(QStringLiteral("Die Einführung \"%1\" kann hier nicht geöffnet werden.").arg(datei));
        } else {
            // Out of the way first: the box stays on top and would cover the reader's messages.
            hide();
            Dateioeffnen(datei, QString());
        }
    }
    // Reached on every path, including the failure messages; the default Meldung is a modal
    // message box, so its text is seen before the box goes.
    close();
}

void TAboutBox::Label1Click() {
    // On failure the message names the page, so the user can open it by hand.
    if (!AdresseOeffnen(QUrl(Webseite())))
        Meldung(QStringLiteral("Die Seite %1 konnte nicht geöffnet werden: Es ist kein Browser eingerichtet.")
                    .arg(Webseite()));
}

void TAboutBox::Label4Click() {
    if (!AdresseOeffnen(QUrl(QStringLiteral("mailto:") + Mailadresse())))
        Meldung(QStringLiteral("Es ist kein E-Mail-Programm eingerichtet. Fragen und Anregungen bitte an %1.")
                    .arg(Mailadresse()));
}
