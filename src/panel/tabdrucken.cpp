/*
 * Computes the printed size of the graph and prints it, either to a system printer or into a PDF
 * file. Druckgroesse turns the graph's pixel size into tenths of a millimetre and scales it by the
 * chosen mode. tabdruckenEnter runs it whenever the mode, the factor or the printer changes, and
 * stores the result in druckbreite and druckhoehe, which the preview and the print then use.
 * Druckerabfrage must run first, since it sets druckerDa_ and the paper size that every later step
 * reads. While no printer is found, the tab computes and prints nothing.
 */
#include "panel/tabdrucken.h"

#include <cmath>

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "arith/zahlformat.h"
#include "dokument/atomdatei.h"
#include "panel/realedit.h"
#include "view/ausgabe.h"
#include "widgets/graphikbox.h"

namespace {

const char* const ZuGross =
    "Schaubild ist zu gross für das Papier\n\rkleinere Vergrößerung oder Querformat\n\r(Einrichten) wählen";

// On screen the CR after each line feed would show as a blank at the start of the next line.
QString ZuGrossText() {
    return QString::fromUtf8(ZuGross).remove(QLatin1Char('\r'));
}

QString Zentimeter(int zehntelmm) {
    return QString::fromStdString(Format("%5.1f", {zehntelmm / 100.0L})) + QStringLiteral(" cm");
}

// Rounds to int and clamps NaN, infinities and any magnitude of 1e9 or more to plus or minus one
// billion, so the cast cannot overflow; NaN fails the comparison and, since NaN > 0 is false, ends
// up at -1000000000.
int Gerundet(Extended v) {
    if (!(std::fabs(v) < 1e9L)) return v > 0 ? 1000000000 : -1000000000;
    return static_cast<int>(std::lround(static_cast<double>(v)));
}

}  // namespace

TDruckmass Druckgroesse(TDruckart art, Extended faktor, int wPixel, int hPixel, int ppi, int papierbreite,
                        int papierhoehe) {
    TDruckmass m;
    // A zero or negative resolution falls back to 96 pixels per inch, so the divisions below stay
    // defined.
    if (ppi <= 0) ppi = 96;
    // Pixels become tenths of a millimetre, since an inch is 254 tenths; 960 pixels at 96 ppi give
    // 2540, shown as 25.4 cm.
    const Extended w = Gerundet(static_cast<Extended>(wPixel) * 254 / ppi);
    const Extended h = Gerundet(static_cast<Extended>(hPixel) * 254 / ppi);
    Extended breite, hoehe;
    // When fitting to the paper, the width takes the paper width and the height keeps the aspect
    // ratio: 2540 x 1905 on 2100 x 2970 paper gives 2100 x 1575. A zero width falls through to the
    // scaled branch, whose zero size then fails the range check.
    if (art == TDruckart::Papier && w > 0) {
        breite = papierbreite;
        hoehe = h * papierbreite / w;
        // If the picture is still too tall, both sides shrink until the height equals the paper
        // height: 1000 x 4000 on 2100 x 2970 first gives 2100 x 8400, then 742.5 x 2970, which
        // rounds to 743 x 2970.
        if (hoehe > papierhoehe && hoehe > 0) {
            breite = papierhoehe * breite / hoehe;
            hoehe = papierhoehe;
        }
        // This mode is built to fit the paper, so only the range check below can clear passt.
        m.passt = true;
    } else {
        // Original size uses the factor 1, whatever the zoom field holds.
        const Extended z = art == TDruckart::Original ? 1 : faktor;
        breite = z * w;
        hoehe = z * h;
        m.passt = breite <= papierbreite && hoehe <= papierhoehe;
    }
    m.breite = Gerundet(breite);
    m.hoehe = Gerundet(hoehe);
    // A size below one tenth of a millimetre or above MaxBildgroesse is never printable;
    // BuDruckClick repeats this check before printing.
    if (m.breite < 1 || m.hoehe < 1 || m.breite > MaxBildgroesse || m.hoehe > MaxBildgroesse) m.passt = false;
    return m;
}

TTabDrucken::TTabDrucken(TGraphikBox& graph, QWidget* parent)
    : QWidget(parent), gb_(graph), drucker_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    Meldung = [this](const QString& text) {
        QMessageBox::information(this, QStringLiteral("Drucken"), text);
    };
    // When jaNein is set the box offers Yes/No, otherwise OK/Cancel; either affirmative button
    // counts as consent.
    Frage = [this](const QString& text, bool jaNein) {
        const auto knoepfe =
            jaNein ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok | QMessageBox::Cancel;
        const auto antwort = QMessageBox::question(this, QStringLiteral("Drucken"), text, knoepfe);
        return antwort == QMessageBox::Yes || antwort == QMessageBox::Ok;
    };
    Dateiwahl = [this](QPrinter& p) {
        const QString datei =
            QFileDialog::getSaveFileName(this, QStringLiteral("Drucken in PDF-Datei"),
                                         QStringLiteral("Schaubild.pdf"), QStringLiteral("PDF (*.pdf)"));
        if (datei.isEmpty()) return false;
        // A chosen name without a .pdf ending, in any letter case, gets one appended; a cancelled
        // dialog gives an empty name and returns false.
        p.setOutputFileName(datei.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? datei
                                                                                       : datei + ".pdf");
        return true;
    };

    ButtonVergroessert = new QRadioButton(QStringLiteral("mit Zoomfaktor"), this);
    Buttonmaxi = new QRadioButton(QStringLiteral("Anpassen an Papier"), this);
    Buttonoriginal = new QRadioButton(QStringLiteral("Originalgröße"), this);
    // Original size is the starting mode; it is checked before the toggled handlers are connected,
    // so this triggers no computation.
    Buttonoriginal->setChecked(true);
    Vergroesserung = new QGroupBox(QStringLiteral("Vergrößerung"), this);
    RealVergroessern = new TRealEdit(Vergroesserung);
    RealVergroessern->setObjectName(QStringLiteral("RealVergroessern"));
    RealVergroessern->setText(QStringLiteral("1"));
    (new QVBoxLayout(Vergroesserung))->addWidget(RealVergroessern);
    LabelBreite = new QLabel(this);
    LabelHoehe = new QLabel(this);
    maxibreite = new QLabel(this);
    maxihoehe = new QLabel(this);
    Labelpasst = new QLabel(this);
    Labelpasst->setStyleSheet(QStringLiteral("color: red"));
    Druckername = new QLabel(QStringLiteral("Kein Drucker"), this);
    BuEinrichten = new QPushButton(QStringLiteral("&Drucker einrichten"), this);
    BuVorschau = new QPushButton(QStringLiteral("Vorschau"), this);
    BuDruck = new QPushButton(QStringLiteral("Drucken"), this);
    BuDruck->setDefault(true);

    auto* arten = new QVBoxLayout;
    arten->addWidget(ButtonVergroessert);
    arten->addWidget(Buttonmaxi);
    arten->addWidget(Buttonoriginal);
    arten->addWidget(Vergroesserung);
    auto* masse = new QGridLayout;
    masse->addWidget(new QLabel(QStringLiteral("Breite"), this), 0, 0);
    masse->addWidget(LabelBreite, 0, 1);
    masse->addWidget(maxibreite, 0, 2);
    masse->addWidget(new QLabel(QStringLiteral("Höhe"), this), 1, 0);
    masse->addWidget(LabelHoehe, 1, 1);
    masse->addWidget(maxihoehe, 1, 2);
    auto* drucker = new QHBoxLayout;
    drucker->addWidget(new QLabel(QStringLiteral("Drucker:"), this));
    drucker->addWidget(Druckername, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(BuEinrichten);
    knoepfe->addWidget(BuVorschau);
    knoepfe->addStretch(1);
    knoepfe->addWidget(BuDruck);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(arten);
    spalte->addLayout(masse);
    spalte->addWidget(Labelpasst);
    spalte->addLayout(drucker);
    spalte->addStretch(1);
    spalte->addLayout(knoepfe);

    // toggled fires both for the button switched off and the one switched on; reacting only to the
    // latter computes once per change, and that call resets the factor to 1.
    for (QRadioButton* k : {ButtonVergroessert, Buttonmaxi, Buttonoriginal})
        connect(k, &QRadioButton::toggled, this, [this](bool an) {
            if (an) tabdruckenEnter();
        });
    // sperre_ is set while tabdruckenEnter writes the field itself, so its own reset does not
    // start a second computation.
    connect(RealVergroessern, &QLineEdit::textChanged, this, [this] {
        if (!sperre_) tabdruckenEnter(true);
    });
    connect(BuEinrichten, &QPushButton::clicked, this, &TTabDrucken::Druckereinrichten);
    connect(BuVorschau, &QPushButton::clicked, this, &TTabDrucken::Vorschau);
    connect(BuDruck, &QPushButton::clicked, this, &TTabDrucken::BuDruckClick);

    // The printer query must come first, because it sets druckerDa_ and the paper size that
    // tabdruckenEnter reads.
    Druckerabfrage();
    tabdruckenEnter();
}

TTabDrucken::~TTabDrucken() = default;

TDruckart TTabDrucken::Art() const {
    if (ButtonVergroessert->isChecked()) return TDruckart::Zoomfaktor;
    if (Buttonmaxi->isChecked()) return TDruckart::Papier;
    return TDruckart::Original;
}

void TTabDrucken::Druckerabfrage() {
    QString name;
    QSizeF papier;
    if (drucker_->isValid()) {
        // Without a printer of the system the print goes into a PDF file.
        name = drucker_->outputFormat() == QPrinter::PdfFormat ? QStringLiteral("PDF-Datei")
                                                               : drucker_->printerName();
        // The paper size is read in millimetres from the full page rectangle, margins included.
        papier = drucker_->pageLayout().fullRect(QPageLayout::Millimeter).size();
    }
    // A missing name or an empty paper counts as no printer; the labels then show 0.1 cm and
    // papierbreite and papierhoehe become 10.
    druckerDa_ = !name.isEmpty() && papier.width() > 0 && papier.height() > 0;
    if (!druckerDa_) {
        name = QStringLiteral("Keinen Drucker gefunden");
        papier = QSizeF(1, 1);
    }
    Druckername->setText(name);
    maxibreite->setText(
        QString::fromStdString(Format("von %5.1f cm", {static_cast<Extended>(papier.width() / 10)})));
    maxihoehe->setText(
        QString::fromStdString(Format("von %5.1f cm", {static_cast<Extended>(papier.height() / 10)})));
    // Millimetres become tenths, the unit of Druckgroesse; for example, 210 mm becomes 2100.
    papierbreite = static_cast<int>(std::lround(papier.width() * 10));
    papierhoehe = static_cast<int>(std::lround(papier.height() * 10));
}

void TTabDrucken::tabdruckenEnter(bool vomFaktor) {
    // Without a printer, the sizes and labels keep their last values.
    if (!druckerDa_) return;
    // Every call that does not come from the factor field resets the factor to 1, so a change of
    // mode or printer starts from the unscaled size.
    if (!vomFaktor) {
        sperre_ = true;
        RealVergroessern->setText(QStringLiteral("1"));
        sperre_ = false;
    }
    Vergroesserung->setVisible(ButtonVergroessert->isChecked());
    Extended faktor = 1;
    if (Art() == TDruckart::Zoomfaktor) {
        // An unreadable or non-positive factor marks the field red and returns, leaving
        // druckbreite and druckhoehe as they were.
        faktor = RealVergroessern->Zahl();
        // A factor of zero or below gives no picture.
        const bool falsch = RealVergroessern->Fehler() || !(faktor > 0);
        QPalette farben = RealVergroessern->palette();
        farben.setColor(QPalette::Text, falsch ? QColor(Qt::red) : palette().color(QPalette::Text));
        RealVergroessern->setPalette(farben);
        RealVergroessern->setProperty("falsch", falsch);
        if (falsch) return;
    }
    const TDruckmass m =
        Druckgroesse(Art(), faktor, gb_.width(), gb_.height(), gb_.pixelsperinch, papierbreite, papierhoehe);
    // An empty Labelpasst means the picture fits; BuDruckClick reads this text to choose which
    // question to ask.
    Labelpasst->setText(m.passt ? QString() : ZuGrossText());
    druckbreite = m.breite;
    druckhoehe = m.hoehe;
    LabelBreite->setText(Zentimeter(druckbreite));
    LabelHoehe->setText(Zentimeter(druckhoehe));
}

void TTabDrucken::BuDruckClick() {
    if (!druckerDa_) return;
    // The range is checked again here because the stored sizes come from whatever computation ran
    // last.
    const bool moeglich =
        druckbreite >= 1 && druckhoehe >= 1 && druckbreite <= MaxBildgroesse && druckhoehe <= MaxBildgroesse;
    if (!moeglich) {
        Meldung(ZuGrossText());
        return;
    }
    // A picture that does not fit the paper can still be printed after a yes/no confirmation.
    const bool ja =
        Labelpasst->text().isEmpty()
            ? Frage(QStringLiteral("Wollen Sie jetzt drucken?"), false)
            : Frage(QStringLiteral("Schaubild passt nicht auf das Papier\r\nTrotzdem drucken?"), true);
    if (!ja) return;
    // A PDF printer without a file name asks for one, and cancelling stops the print; a name set
    // earlier is reused without asking.
    if (drucker_->outputFormat() == QPrinter::PdfFormat && drucker_->outputFileName().isEmpty() &&
        !Dateiwahl(*drucker_))
        return;
    Drucken();
}

void TTabDrucken::Drucken() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A print into a file is made in memory and written whole, never half a file on a full disk.
    const bool inDatei =
        drucker_->outputFormat() == QPrinter::PdfFormat && !drucker_->outputFileName().isEmpty();
    QByteArray pdf;
    // For a file, the graph box renders the page into pdf; otherwise it draws directly on the
    // printer.
    const bool gut = inDatei ? gb_.DruckAlsPdf(drucker_->pageLayout(), druckbreite, druckhoehe, pdf)
                             : gb_.Drucken(*drucker_, druckbreite, druckhoehe);
    QString fehler;
    // This short-circuits: nothing is written for a printer or after a failed render, and only a
    // good render goes to disk, with fehler filled if writing fails.
    const bool geschrieben = !inDatei || !gut || AtomarSchreiben(drucker_->outputFileName(), pdf, fehler);
    QApplication::restoreOverrideCursor();
    // The graph is redrawn on screen after printing, whether or not the print worked.
    gb_.Zeichne();
    if (!gut) {
        Meldung(QStringLiteral("Keinen Drucker gefunden"));
        return;
    }
    if (!geschrieben) {
        Meldung(fehler);
        return;
    }
    // Only a completed print or a written file emits gedruckt.
    emit gedruckt();
}

void TTabDrucken::Vorschau() {
    if (!druckerDa_) return;
    QPrintPreviewDialog vorschau(drucker_.get(), this);
    vorschau.setWindowTitle(QStringLiteral("Druckvorschau"));
    // Each repaint of the preview draws with the current druckbreite and druckhoehe.
    connect(&vorschau, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { gb_.Drucken(*p, druckbreite, druckhoehe); });
    vorschau.exec();
    gb_.Zeichne();
}

void TTabDrucken::Druckereinrichten() {
    // The printer is queried before the dialog, so druckerDa_ reflects the printer's state at this
    // moment.
    Druckerabfrage();
    if (!druckerDa_) {
        Meldung(QStringLiteral("Es ist kein Drucker installiert!"));
        return;
    }
    QPrintDialog dialog(drucker_.get(), this);
    dialog.setWindowTitle(QStringLiteral("Drucker einrichten"));
    dialog.exec();
    // The dialog can change the printer or the paper, so both are read again and the size is
    // recomputed; this recomputation also resets the zoom factor to 1.
    Druckerabfrage();
    tabdruckenEnter();
}
