/*
 * Edits a background-picture setting on a copy. The fields and the picture choice work on kopie_,
 * and only a successful OK assigns kopie_ to the caller's THintergrund and emits uebernommen. The
 * path field drives a preview at an eighth of the picture's size. The four coordinate fields are
 * joined into one text for kopie_.setKoords. Meldung and Dateiwahl are function members, so the
 * message box and the file dialog can be replaced.
 */
#include "widgets/okrightdlg.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "arith/texte.h"

namespace {
// Fixed size of the preview label, which is aligned left and top, so a larger preview shows only
// its top-left part.
constexpr int VorschauBreite = 345;
constexpr int VorschauHoehe = 209;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
}  // namespace

// hbild_ refers to the caller's object and stays untouched until OK succeeds; kopie_ starts as a
// copy of it.
TOKRightDlg::TOKRightDlg(THintergrund& HBild, QWidget* owner) : QDialog(owner), hbild_(HBild), kopie_(HBild) {
    setWindowTitle(QStringLiteral("Dialog"));
    setObjectName(QStringLiteral("OKRightDlg"));
    Meldung = [this](const QString& text) { QMessageBox::information(this, QStringLiteral("Dialog"), text); };
    Dateiwahl = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(),
                                            QStringLiteral("JPeg (*.jpg);;alle (*.*)"));
    };

    Edit5 = new QLineEdit(Q(kopie_.name()), this);
    Edit5->setToolTip(QStringLiteral("Für mobile Anwendung den Pfad entfernen"));
    // Each field starts with its coordinate as ZahlZuText writes it.
    auto feld = [this](Extended wert) { return new QLineEdit(Q(ZahlZuText(wert)), this); };
    Edit1 = feld(kopie_.koords[0]);
    Edit2 = feld(kopie_.koords[1]);
    Edit3 = feld(kopie_.koords[2]);
    Edit4 = feld(kopie_.koords[3]);
    Edit5->setAccessibleName(QStringLiteral("Bilddatei"));
    const std::pair<QLineEdit*, const char*> ecken[] = {
        {Edit1, "x1 (links)"}, {Edit2, "y1 (oben)"}, {Edit3, "x2 (rechts)"}, {Edit4, "y2 (unten)"}};
    for (const auto& [feld, name] : ecken) feld->setAccessibleName(QString::fromUtf8(name));
    PaintBox1 = new QLabel(this);
    PaintBox1->setFixedSize(VorschauBreite, VorschauHoehe);
    PaintBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PaintBox1->setFrameStyle(QFrame::StyledPanel);
    LabelHoehe = new QLabel(this);
    LabelBreite = new QLabel(this);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    Oeffnen = new QPushButton(QStringLiteral("Öffnen"), this);
    Loeschen = new QPushButton(QStringLiteral("Löschen"), this);
    Anpassen = new QPushButton(QStringLiteral("Anpassen"), this);
    Anpassen->setToolTip(QStringLiteral("Ändert die y2-Koordinate in Proportion zum Bild"));

    auto* felder = new QGridLayout;
    felder->addWidget(new QLabel(QStringLiteral("x1 (links)"), this), 0, 0);
    felder->addWidget(Edit1, 0, 1);
    felder->addWidget(new QLabel(QStringLiteral("y1 (oben)"), this), 0, 2);
    felder->addWidget(Edit2, 0, 3);
    felder->addWidget(new QLabel(QStringLiteral("x2 (rechts)"), this), 1, 0);
    felder->addWidget(Edit3, 1, 1);
    felder->addWidget(new QLabel(QStringLiteral("y2 (unten)"), this), 1, 2);
    felder->addWidget(Edit4, 1, 3);
    auto* masse = new QHBoxLayout;
    masse->addWidget(LabelHoehe);
    masse->addWidget(LabelBreite);
    masse->addStretch(1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Oeffnen);
    knoepfe->addWidget(Anpassen);
    knoepfe->addWidget(Loeschen);
    knoepfe->addStretch(1);
    knoepfe->addWidget(OKBtn);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(Edit5);
    spalte->addLayout(felder);
    spalte->addWidget(PaintBox1);
    spalte->addLayout(masse);
    spalte->addLayout(knoepfe);
    // A fixed dialog border.
    spalte->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKBtn, &QPushButton::clicked, this, &TOKRightDlg::OKBtnClick);
    connect(Oeffnen, &QPushButton::clicked, this, &TOKRightDlg::OeffnenClick);
    connect(Loeschen, &QPushButton::clicked, this, &TOKRightDlg::LoeschenClick);
    connect(Anpassen, &QPushButton::clicked, this, &TOKRightDlg::AnpassenClick);
    // Every change of the path, typed or set by Oeffne, updates the preview.
    connect(Edit5, &QLineEdit::textChanged, this, &TOKRightDlg::Vorschau);
    Vorschau();
}

// Reuses kopie_.bild when the path equals kopie_'s name; otherwise it reads the file. An empty,
// missing or unreadable path clears the preview and both labels. A 1600 × 1200 picture shows at
// 200 × 150, and the labels read 150 and 200.
void TOKRightDlg::Vorschau() {
    QImage bild;
    const QString pfad = Edit5->text();
    if (!pfad.isEmpty() && QFileInfo(pfad).isFile()) {
        bild = Q(kopie_.name()) == pfad && !kopie_.bild.isNull() ? kopie_.bild : QImageReader(pfad).read();
    }
    if (bild.isNull()) {
        PaintBox1->clear();
        LabelHoehe->clear();
        LabelBreite->clear();
        return;
    }
    const QImage klein = bild.scaled(std::max(1, bild.width() / 8), std::max(1, bild.height() / 8),
                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    PaintBox1->setPixmap(QPixmap::fromImage(klein));
    LabelHoehe->setText(QString::number(klein.height()));
    LabelBreite->setText(QString::number(klein.width()));
}

// Joins the four fields as, for example, "0; 10; 5; 0", normalises the text, and returns whether
// kopie_.setKoords accepted it.
bool TOKRightDlg::Koordinatenlesen() {
    const QString text = Edit1->text() + "; " + Edit2->text() + "; " + Edit3->text() + "; " + Edit4->text();
    return kopie_.setKoords(NormiereZahltext(text.toStdString()));
}

void TOKRightDlg::OeffnenClick() {
    Oeffne(Dateiwahl());
}

// An empty choice or a path that is not a file is ignored silently.
void TOKRightDlg::Oeffne(const QString& datei) {
    if (datei.isEmpty() || !QFileInfo(datei).isFile()) return;
    // A file that is no picture changes nothing.
    if (!kopie_.setname(datei.toStdString())) {
        Meldung(QStringLiteral("da ist noch was falsch"));
        return;
    }
    Edit5->setText(datei);
    Vorschau();
}

// An empty path clears the picture and accepts without looking at the coordinates. Otherwise the
// file check, the coordinates and setname must all pass; if any fails, a message is shown, the
// dialog stays open and hbild_ is unchanged.
void TOKRightDlg::OKBtnClick() {
    const QString pfad = Edit5->text();
    if (pfad.isEmpty()) {
        kopie_.setname(std::string());
        hbild_ = kopie_;
        emit uebernommen();
        accept();
        return;
    }
    // The coordinates are read before the condition, so setKoords runs even when the file check
    // fails.
    const bool koordinaten = Koordinatenlesen();
    if (QFileInfo(pfad).isFile() && koordinaten && kopie_.setname(pfad.toStdString())) {
        hbild_ = kopie_;
        emit uebernommen();
        accept();
        return;
    }
    Meldung(QStringLiteral("da ist noch was falsch"));
}

// Clearing the path sends OKBtnClick into its empty-path branch, which removes the picture and
// closes the dialog.
void TOKRightDlg::LoeschenClick() {
    Edit5->clear();
    OKBtnClick();
}

// Sets y2 = y1 − (x2 − x1) · height / width. With x1 = 0, x2 = 10, y1 = 5 and a 400 × 300 picture,
// y2 = 5 − 10 · 300 / 400 = −2.5. The result of Koordinatenlesen is not checked, so the values
// kopie_ holds are used.
void TOKRightDlg::AnpassenClick() {
    if (kopie_.bild.isNull() || kopie_.bild.width() <= 0) return;
    Koordinatenlesen();
    auto& k = kopie_.koords;
    k[3] = k[1] - (k[2] - k[0]) * kopie_.bild.height() / kopie_.bild.width();
    Edit4->setText(Q(ZahlZuText(k[3])));
}
