/*
 * Builds the axes tab and writes its edits into the document. Each field's textChanged goes to
 * BereichChange. While sperre_ is set, BereichChange ignores it; otherwise it runs FeldUebernehmen
 * directly or hands it to Bereichsschritt. FeldUebernehmen checks ranges as min/max pairs and
 * spacings with AchsabstandBrauchbar, and marks refused input red. Stift maps each row of the pen
 * list to a pen in the document, and the context menu edits the selected pen and redraws the
 * graph.
 */
#include "panel/tabachsen.h"

#include <cmath>
#include <utility>

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "arith/texte.h"
#include "panel/plotfenster.h"
#include "panel/realedit.h"
#include "view/terme.h"
#include "widgets/graphikbox.h"
#include "widgets/okrightdlg.h"

namespace {

// The order must match the rows in Stift: row 0 is the axes pen and row 8 the regression pen.
// Reordering only one of them gives rows the wrong pens.
const char* const Overlays[9] = {"Achsen",    "Gitter (groß)", "Gitter (klein)",   "Tangente",  "Normale",
                                 "Ableitung", "Krümmung",      "Steigungsdreieck", "Regression"};

// Each item shows its caption and, from its end to the right edge at mid-height, a line in its pen.
class TStiftDelegate : public QStyledItemDelegate {
public:
    TStiftDelegate(TTabAchsen& tab, QObject* parent) : QStyledItemDelegate(parent), tab_(tab) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(p, option, index);
        const TMyPen* pen = tab_.Stift(index.row());
        // A width of 0 draws no line, which shows that the overlay is off. Rows without a pen also
        // draw none.
        if (pen == nullptr || pen->width <= 0) return;
        // The line starts 12 pixels after the caption's text. For example, with the item at left 0
        // and a caption 80 pixels wide, it runs from x 92 to the item's right edge minus 4.
        const int x = option.rect.left() + option.fontMetrics.horizontalAdvance(index.data().toString()) + 12;
        const int y = option.rect.center().y();
        p->save();
        p->setPen(StiftZuQPen(*pen));
        p->drawLine(x, y, option.rect.right() - 4, y);
        p->restore();
    }

private:
    TTabAchsen& tab_;
};

}  // namespace

TTabAchsen::TTabAchsen(TPlotFenster& plot, TTerme& dokument, QWidget* parent)
    : QWidget(parent), plot_(plot), dok_(dokument) {
    // Creates a numeric field with width bounds and an object name. The lambda captures the field,
    // so BereichChange knows which field changed.
    auto zahlfeld = [this](const char* name) {
        auto* f = new TRealEdit(this);
        f->setMaximumWidth(110);
        f->setMinimumWidth(50);
        f->setObjectName(QString::fromUtf8(name));
        connect(f, &QLineEdit::textChanged, this, [this, f] { BereichChange(f); });
        return f;
    };
    XMinEdit = zahlfeld("XMinEdit");
    XMaxEdit = zahlfeld("XMaxEdit");
    yminEdit = zahlfeld("yminEdit");
    yMaxedit = zahlfeld("yMaxedit");
    xAbstEdit = zahlfeld("xAbstEdit");
    YAbstEdit = zahlfeld("YAbstEdit");
    ReSubx = zahlfeld("ReSubx");
    ReSuby = zahlfeld("ReSuby");
    EditxText = new QLineEdit(this);
    Editytext = new QLineEdit(this);
    EditxText->setMaximumWidth(110);
    Editytext->setMaximumWidth(110);
    EditxText->setMinimumWidth(50);
    Editytext->setMinimumWidth(50);
    const std::pair<QLineEdit*, const char*> namen[] = {{XMinEdit, "x-Werte von"},
                                                        {XMaxEdit, "x-Werte bis"},
                                                        {yminEdit, "y-Werte von"},
                                                        {yMaxedit, "y-Werte bis"},
                                                        {xAbstEdit, "Abstand auf der x-Achse"},
                                                        {YAbstEdit, "Abstand auf der y-Achse"},
                                                        {ReSubx, "Unterteilung der x-Achse"},
                                                        {ReSuby, "Unterteilung der y-Achse"},
                                                        {EditxText, "Beschriftung der x-Achse"},
                                                        {Editytext, "Beschriftung der y-Achse"}};
    for (const auto& [feld, name] : namen) feld->setAccessibleName(QString::fromUtf8(name));
    // The caption fields are plain QLineEdits that zahlfeld does not build, so they are connected
    // here.
    for (QLineEdit* f : {EditxText, Editytext})
        connect(f, &QLineEdit::textChanged, this, [this, f] { BereichChange(f); });
    // Only the four range fields get the filter. Focusing one of them unchecks the normalising box
    // (see eventFilter).
    for (QLineEdit* f : {static_cast<QLineEdit*>(XMinEdit), static_cast<QLineEdit*>(XMaxEdit),
                         static_cast<QLineEdit*>(yminEdit), static_cast<QLineEdit*>(yMaxedit)})
        f->installEventFilter(this);

    Checkpi = new QCheckBox(QStringLiteral("*pi"), this);
    Checknormieren = new QCheckBox(QStringLiteral("Bildschirmanzeige normieren"), this);
    CBlogx = new QCheckBox(QStringLiteral("logarithmisch"), this);
    cblogy = new QCheckBox(QStringLiteral("logarithmisch"), this);
    // This box only sets the document flag. The other three boxes go through plot_.ModeExecute.
    connect(Checkpi, &QCheckBox::toggled, this, [this](bool an) { dok_.modexpi = an; });
    connect(Checknormieren, &QCheckBox::toggled, this,
            [this](bool an) { plot_.ModeExecute(TPlotFenster::TModus::Normieren, an); });
    connect(CBlogx, &QCheckBox::toggled, this,
            [this](bool an) { plot_.ModeExecute(TPlotFenster::TModus::Logx, an); });
    connect(cblogy, &QCheckBox::toggled, this,
            [this](bool an) { plot_.ModeExecute(TPlotFenster::TModus::Logy, an); });

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setToolTip(QStringLiteral("Ausschalten mit der Breite 0"));
    ListBox1->setAccessibleName(QStringLiteral("Stifte"));
    ListBox1->setAccessibleDescription(
        QStringLiteral("Stift für Achsen, Gitter und Überlagerungen; Kontextmenü: Farbe, Breite, Stil. "
                       "Ausschalten mit der Breite 0"));
    for (const char* o : Overlays) ListBox1->addItem(QString::fromUtf8(o));
    // The delegate is parented to the list, so it is deleted with the list. It reads pens through
    // Stift on every paint.
    ListBox1->setItemDelegate(new TStiftDelegate(*this, ListBox1));
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Room for the longest caption and a piece of line after it.
    ListBox1->setMinimumWidth(ListBox1->fontMetrics().horizontalAdvance(QStringLiteral("Steigungsdreieck")) +
                              60);
    PopupStift = new QMenu(this);
    PopupStift->addAction(QStringLiteral("&Farbe ändern"), this, [this] {
        // With no selection, currentRow is -1 and Stift returns nullptr. The dialog then starts at
        // black, and StiftFarbe changes no pen but still redraws.
        TMyPen* pen = Stift(ListBox1->currentRow());
        const QColor farbe =
            QColorDialog::getColor(pen ? FarbeZuQColor(pen->color) : QColor(Qt::black), this);
        if (farbe.isValid()) StiftFarbe(farbe);
    });
    QMenu* breite = PopupStift->addMenu(QStringLiteral("Breite"));
    // Widths 0 to 5. Width 0 switches the overlay off.
    for (int n = 0; n <= 5; ++n) breite->addAction(QString::number(n), this, [this, n] { StiftBreite(n); });
    QMenu* stil = PopupStift->addMenu(QStringLiteral("Stil"));
    const char* stile[5] = {"durchgängig", "gestrichelt / Kreuz", "gepunktet / Kreis",
                            "Punkt-Strich / Quadrat", "Punkt-Strich-Strich"};
    // Entry n calls StiftStil(n), which looks up Stilliste[n]. The captions must therefore follow
    // Stilliste's order.
    for (int n = 0; n < 5; ++n)
        stil->addAction(QString::fromUtf8(stile[n]), this, [this, n] { StiftStil(n); });
    connect(ListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupStift->popup(ListBox1->viewport()->mapToGlobal(p)); });

    BuFont = new QPushButton(QStringLiteral("Font"), this);
    Button7 = new QPushButton(QStringLiteral("Hintergrundbild"), this);
    connect(BuFont, &QPushButton::clicked, this, &TTabAchsen::BuFontClick);
    connect(Button7, &QPushButton::clicked, this, &TTabAchsen::Button7Click);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("X-Werte von"), this), 0, 0);
    g->addWidget(XMinEdit, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("bis"), this), 0, 2);
    g->addWidget(XMaxEdit, 0, 3);
    g->addWidget(Checkpi, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Y-Werte von"), this), 1, 0);
    g->addWidget(yminEdit, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("bis"), this), 1, 2);
    g->addWidget(yMaxedit, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Linien alle"), this), 2, 0);
    g->addWidget(xAbstEdit, 2, 1);
    g->addWidget(YAbstEdit, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Einheiten"), this), 2, 4);
    g->addWidget(new QLabel(QStringLiteral("Unterteilungen"), this), 3, 0);
    g->addWidget(ReSubx, 3, 1);
    g->addWidget(ReSuby, 3, 3);
    g->addWidget(new QLabel(QStringLiteral("x-Achse"), this), 4, 0);
    g->addWidget(EditxText, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("y-Achse"), this), 4, 2);
    g->addWidget(Editytext, 4, 3);
    g->addWidget(CBlogx, 5, 1);
    g->addWidget(cblogy, 5, 3);
    // The fields on top; below them the pen list beside the switches and buttons, so the tab
    // stays as narrow as the panel.
    auto* liste = new QVBoxLayout;
    liste->addWidget(new QLabel(QStringLiteral("Linienstil"), this));
    liste->addWidget(ListBox1, 1);
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(Checknormieren);
    knoepfe->addStretch(1);
    knoepfe->addWidget(BuFont);
    knoepfe->addWidget(Button7);
    auto* unten = new QHBoxLayout;
    unten->addLayout(liste, 1);
    unten->addLayout(knoepfe);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(g);
    spalte->addLayout(unten, 1);

    // The fields are filled last, after all connections exist. sperre_ and the signal blockers
    // keep this filling from writing back into the document.
    TabBereichEnter();
}

// Turns the text red and sets a "falsch" property. Passing false restores the tab's own text
// colour.
void TTabAchsen::Markieren(QLineEdit* feld, bool falsch) {
    QPalette farben = feld->palette();
    farben.setColor(QPalette::Text, falsch ? QColor(Qt::red) : palette().color(QPalette::Text));
    feld->setPalette(farben);
    feld->setProperty("falsch", falsch);
}

void TTabAchsen::Bereicheinf() {
    // setText emits textChanged. The lock keeps that from writing back into the document or
    // running Bereichsschritt.
    sperre_ = true;
    auto setze = [this](TRealEdit* f, Extended v) {
        f->setText(QString::fromStdString(ZahlZuText(v)));
        Markieren(f, false);
    };
    setze(XMinEdit, dok_.A.xMin);
    setze(XMaxEdit, dok_.A.xMax);
    setze(xAbstEdit, dok_.A.xAbst);
    setze(yminEdit, dok_.A.yMin);
    setze(yMaxedit, dok_.A.yMax);
    setze(YAbstEdit, dok_.A.yAbst);
    sperre_ = false;
}

void TTabAchsen::TabBereichEnter() {
    Bereicheinf();
    // Bereicheinf has cleared sperre_ on return, so it is set again for the remaining fields.
    sperre_ = true;
    ReSubx->setText(QString::number(dok_.A.xsub));
    ReSuby->setText(QString::number(dok_.A.ysub));
    EditxText->setText(QString::fromStdString(dok_.xBezeichnung));
    Editytext->setText(QString::fromStdString(dok_.yBezeichnung));
    sperre_ = false;
    for (auto [box, an] : {std::pair{Checknormieren, dok_.Modenormieren},
                           {CBlogx, dok_.modelogx},
                           {cblogy, dok_.modelogy},
                           {Checkpi, dok_.modexpi}}) {
        // Blocking toggled keeps the handlers from calling ModeExecute or rewriting modexpi while
        // the boxes only mirror the document.
        const QSignalBlocker sperre(box);
        box->setChecked(an);
    }
}

// Both fields are read on every change, so correcting one also clears the other's red mark. For
// example, with xMin 5 and xMax 3 typed into xMax, only xMax turns red and the stored range stays.
// Typing 10 instead stores 5..10 and clears both marks.
void TTabAchsen::Bereichspaar(TRealEdit* minFeld, TRealEdit* maxFeld, TRealEdit* geaendert, Extended& min,
                              Extended& max) {
    const Extended a = minFeld->Zahl();
    // NaN and infinities count as unreadable.
    const bool aGut = !minFeld->Fehler() && std::isfinite(a);
    const Extended b = maxFeld->Zahl();
    const bool bGut = !maxFeld->Fehler() && std::isfinite(b);
    Markieren(minFeld, !aGut);
    Markieren(maxFeld, !bGut);
    if (!aGut || !bGut) return;
    // A range is stored only as a whole and only when it is not empty.
    if (!(a < b)) {
        // Equal bounds are refused too: with a = b = 2, a < b is false.
        Markieren(geaendert, true);
        return;
    }
    min = a;
    max = b;
}

void TTabAchsen::BereichChange(QLineEdit* feld) {
    // Changes made while the tab fills itself from the document are ignored.
    if (sperre_) return;
    if (Bereichsschritt) {
        auto feldAendern = [this, feld] { FeldUebernehmen(feld); };
        // Bereichsschritt receives the update as a callable and decides when it runs.
        Bereichsschritt(feldAendern);
    } else {
        FeldUebernehmen(feld);
    }
}

void TTabAchsen::FeldUebernehmen(QLineEdit* feld) {
    if (feld == EditxText) {
        dok_.xBezeichnung = feld->text().toStdString();
    } else if (feld == Editytext) {
        dok_.yBezeichnung = feld->text().toStdString();
    } else if (feld == ReSubx || feld == ReSuby) {
        // Subdivisions are neither checked nor marked. Text that is no integer stores 0, because
        // GanzZahl returns 0.
        const int32_t n = static_cast<TRealEdit*>(feld)->GanzZahl();
        (feld == ReSubx ? dok_.A.xsub : dok_.A.ysub) = n;
    } else if (feld == XMinEdit || feld == XMaxEdit) {
        Bereichspaar(XMinEdit, XMaxEdit, static_cast<TRealEdit*>(feld), dok_.A.xMin, dok_.A.xMax);
    } else if (feld == yminEdit || feld == yMaxedit) {
        Bereichspaar(yminEdit, yMaxedit, static_cast<TRealEdit*>(feld), dok_.A.yMin, dok_.A.yMax);
    } else if (feld == xAbstEdit || feld == YAbstEdit) {
        auto* f = static_cast<TRealEdit*>(feld);
        const Extended v = f->Zahl();
        // A spacing that draws no labels is refused: the field turns red, the spacing stays.
        const bool x = f == xAbstEdit;
        // The spacing is judged against the range currently stored for the same axis.
        const bool gut = !f->Fehler() && AchsabstandBrauchbar(v, x ? dok_.A.xMin : dok_.A.yMin,
                                                              x ? dok_.A.xMax : dok_.A.yMax);
        Markieren(f, !gut);
        if (gut) (x ? dok_.A.xAbst : dok_.A.yAbst) = v;
    }
}

bool TTabAchsen::eventFilter(QObject* objekt, QEvent* ereignis) {
    // A typed range must not be normalised again.
    if (ereignis->type() == QEvent::FocusIn && Checknormieren->isChecked()) Checknormieren->setChecked(false);
    return QWidget::eventFilter(objekt, ereignis);
}

// The rows follow the Overlays captions. -1 (no selection) and any row past 8 give nullptr.
TMyPen* TTabAchsen::Stift(int zeile) {
    switch (zeile) {
        case 0:
            return &dok_.KSAchsen;
        case 1:
            return &dok_.KSGitter;
        case 2:
            return &dok_.KSSubgitter;
        case 3:
            return &dok_.tangente.mypen;
        case 4:
            return &dok_.normale.mypen;
        case 5:
            return &dok_.derive.mypen;
        case 6:
            return &dok_.kruemmung.mypen;
        case 7:
            return &dok_.dreieck.mypen;
        case 8:
            return &dok_.regression.mypen;
        default:
            return nullptr;
    }
}

void TTabAchsen::StiftFarbe(const QColor& farbe) {
    // StiftGeaendert runs even when no pen was found.
    if (TMyPen* p = Stift(ListBox1->currentRow())) p->color = QColorZuFarbe(farbe);
    StiftGeaendert();
}

void TTabAchsen::StiftBreite(int breite) {
    if (TMyPen* p = Stift(ListBox1->currentRow())) p->width = breite;
    StiftGeaendert();
}

void TTabAchsen::StiftStil(int stil) {
    if (TMyPen* p = Stift(ListBox1->currentRow());
        p && stil >= 0 && stil < static_cast<int>(Stilliste.size()))
        p->style = Stilliste[static_cast<std::size_t>(stil)];
    StiftGeaendert();
}

void TTabAchsen::StiftGeaendert() {
    // Repainting the viewport makes the delegate draw the new line.
    ListBox1->viewport()->update();
    // The graph shows the new pen at once.
    plot_.Zeichnen(true);
}

void TTabAchsen::BuFontClick() {
    bool ok = false;
    // The dialog starts from the document's font. Cancelling leaves both the font and Bneu
    // untouched.
    const QFont font = QFontDialog::getFont(&ok, dok_.font, this);
    if (!ok) return;
    dok_.font = font;
    // Bneu is set only when a graphics box exists. No redraw is started here.
    if (plot_.GB) plot_.GB->Bneu = true;
}

void TTabAchsen::Button7Click() {
    // Without a graphics box, there is no background to edit.
    if (!plot_.GB) return;
    auto* dialog = new TOKRightDlg(plot_.GB->Hintergrund, this);
    // The dialog is modeless and deletes itself on close. The graph is redrawn at once and again
    // each time uebernommen is emitted.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &TOKRightDlg::uebernommen, this, [this] { plot_.Zeichnen(true); });
    dialog->show();
    plot_.Zeichnen(true);
}
