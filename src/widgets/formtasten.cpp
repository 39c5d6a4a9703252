/*
 * Builds the on-screen keyboard dialog and runs every key through one read–change–write cycle.
 * Lesen copies the line's text and caret or selection into a TTastenZeile, logik_ edits it, and
 * Schreiben puts it back. While the dialog writes the line itself, eigeneAenderung_ is set, so the
 * line's change signals do not reset the letter cycle; any other change calls logik_.Neubeginn.
 * Timer1 ends a letter cycle after Mehrfachzeit, and each resize of the line rescales its font
 * through the event filter. Zeigen opens the dialog modally after Oeffnen and returns Neutext,
 * which BitBtn1Click sets from the line and reject resets to Ftext.
 */
#include "widgets/formtasten.h"

#include <algorithm>
#include <vector>

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "engine/eingebaut.h"

namespace {
// Fixed height of the key panel in pixels. Three rows share it with margins of 2 and spacing of 2,
// so each row gets about (105 - 4 - 4) / 3 ≈ 32 pixels.
constexpr int Panelhoehe = 105;
// Timer1 runs with this interval, and BuKeyClick restarts it whenever logik_.Taste returns true.
constexpr int Mehrfachzeit = 2000;  // ms within which a letter key cycles its letters

// A key with a coloured (and bold) caption.
void FarbeSetzen(QPushButton* knopf, const QColor& farbe, bool fett) {
    // Only this key's copy of the palette and font is changed, so the other keys keep their own
    // colours and weight.
    QPalette p = knopf->palette();
    p.setColor(QPalette::ButtonText, farbe);
    knopf->setPalette(p);
    if (fett) {
        QFont f = knopf->font();
        f.setBold(true);
        knopf->setFont(f);
    }
}
// The input line keeps its caret when the window gets the focus (a plain line selects everything
// on tab focus, which the window's opening counts as) and keeps its selection when it loses it.
class TEingabezeile : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // Only the reason is replaced and the event type is kept, so QLineEdit never sees a tab focus
    // and does not select the whole text.
    void focusInEvent(QFocusEvent* e) override {
        QFocusEvent ohneAuswahl(e->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&ohneAuswahl);
    }
    // QLineEdit keeps its selection when focus leaves for the reason PopupFocusReason, so the
    // selection survives the window losing focus.
    void focusOutEvent(QFocusEvent* e) override {
        QFocusEvent auswahlBleibt(e->type(), Qt::PopupFocusReason);
        QLineEdit::focusOutEvent(&auswahlBleibt);
    }
};
}  // namespace

// Builds the line, the key panel, the function menu, the timer and all connections, then sizes the
// window and calls Oeffnen, so the window starts on `text` in digit mode.
TFormTasten::TFormTasten(const QString& text, QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FormTasten"));
    setWindowTitle(QStringLiteral("Tasten"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setModal(true);

    // A TEingabezeile, so focus changes of the window do not clear the caret or selection that the
    // keys work on.
    Edit1 = new TEingabezeile(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("Eingabe"));
    Edit1->setAccessibleDescription(
        QStringLiteral("Der Text, den die Tasten schreiben; Enter übernimmt, Escape verwirft"));
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(24);
    Edit1->setFont(schrift);
    // The font follows the height, so the line must not ask for the height of its font.
    Edit1->setMinimumHeight(KleinsteSchrift + 8);
    Edit1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The dialog filters the line's events, so FormResize runs on every resize of the line.
    Edit1->installEventFilter(this);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(Panelhoehe);
    auto* raster = new QGridLayout(Panel1);
    raster->setContentsMargins(2, 2, 2, 2);
    raster->setSpacing(2);

    // The ten digit keys take their caption, Tag and tooltip from TTastenLogik::Tasten; BuKeyClick
    // hands the Tag to logik_.Taste.
    for (int i = 0; i < 10; ++i) {
        const TTastenBelegung& t = TTastenLogik::Tasten[i];
        b[i] = Knopf(QString::fromUtf8(t.Ziffer), t.Tag, QString::fromUtf8(t.Buchstaben));
        b[i]->setObjectName(QStringLiteral("b%1").arg(i + 1));
    }
    // Operator keys carry Tag 0, and BuKeyClick passes their caption to logik_.Taste.
    Button3 = Knopf(QStringLiteral("x"), 0, QStringLiteral("Variable x"));
    FarbeSetzen(Button3, Qt::red, true);
    Button10 = Knopf(QStringLiteral("t"), 0);
    Button7 = Knopf(QStringLiteral("("), 0);
    Button24 = Knopf(QStringLiteral(")"), 0);
    Button9 = Knopf(QStringLiteral("."), 0);
    Button22 = Knopf(QStringLiteral("+"), 0);
    Button21 = Knopf(QStringLiteral("-"), 0);
    Button20 = Knopf(QStringLiteral("*"), 0);
    Button19 = Knopf(QStringLiteral("/"), 0);
    Button23 = Knopf(QStringLiteral("^"), 0);
    B_Sin = Knopf(QStringLiteral("sin("), 0);

    // Control keys are made without Knopf, so they have no Tag and no BuKeyClick connection; each
    // gets its own handler below. They also never take the focus.
    const auto steuerknopf = [this](const QString& text, const QString& hinweis) {
        auto* k = new QPushButton(text, Panel1);
        k->setFocusPolicy(Qt::NoFocus);
        k->setAutoDefault(false);
        k->setToolTip(hinweis);
        k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        k->setMinimumWidth(24);
        return k;
    };
    ABC = steuerknopf(QStringLiteral("a..z"), QString());
    B_del = steuerknopf(QStringLiteral("<C"), QStringLiteral("Löschen"));
    FarbeSetzen(B_del, Qt::red, false);
    // The picture keys carry glyphs of the font, which stay sharp at every scale.
    BitBtn5 = steuerknopf(QStringLiteral("◀"), QStringLiteral("Cursor nach links"));
    BitBtn4 = steuerknopf(QStringLiteral("▶"), QStringLiteral("Cursor nach rechts"));
    BitBtn2 = steuerknopf(QStringLiteral("f ▾"), QStringLiteral("Funktionen"));
    BitBtn1 = steuerknopf(QStringLiteral("✔"), QStringLiteral("Übernehmen"));
    FarbeSetzen(BitBtn1, QColor(0, 128, 0), true);
    // The other keys are not auto-default, so Enter in the line always triggers BitBtn1 and
    // accepts.
    BitBtn1->setDefault(true);
    BitBtn3 = steuerknopf(QStringLiteral("✘"), QStringLiteral("Abbrechen"));
    FarbeSetzen(BitBtn3, QColor(200, 0, 0), true);

    // Three rows: the keypad on the left, operators in the middle, editing keys on the right.
    raster->addWidget(b[0], 0, 0);
    raster->addWidget(b[1], 0, 1);
    raster->addWidget(b[2], 0, 2);
    raster->addWidget(Button3, 0, 3);
    raster->addWidget(Button10, 0, 4);
    raster->addWidget(Button7, 0, 5);
    raster->addWidget(Button24, 0, 6);
    // B_Sin spans two columns because its caption becomes the name of the last chosen function
    // followed by "(".
    raster->addWidget(B_Sin, 0, 7, 1, 2);
    raster->addWidget(BitBtn2, 0, 9);
    raster->addWidget(b[3], 1, 0);
    raster->addWidget(b[4], 1, 1);
    raster->addWidget(b[5], 1, 2);
    raster->addWidget(Button22, 1, 3);
    raster->addWidget(Button21, 1, 4);
    raster->addWidget(Button20, 1, 5);
    raster->addWidget(Button19, 1, 6);
    raster->addWidget(BitBtn5, 1, 7);
    raster->addWidget(BitBtn4, 1, 8);
    raster->addWidget(B_del, 1, 9);
    raster->addWidget(b[6], 2, 0);
    raster->addWidget(b[7], 2, 1);
    raster->addWidget(b[8], 2, 2);
    raster->addWidget(b[9], 2, 3);
    raster->addWidget(Button9, 2, 4);
    raster->addWidget(Button23, 2, 5);
    raster->addWidget(ABC, 2, 6);
    raster->addWidget(BitBtn3, 2, 7);
    raster->addWidget(BitBtn1, 2, 8, 1, 2);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(2, 2, 2, 2);
    spalte->setSpacing(2);
    // Stretch 1 gives the line all the extra height, because the panel's height is fixed.
    spalte->addWidget(Edit1, 1);
    spalte->addWidget(Panel1);

    PopupMenu1 = new QMenu(this);
    // the built-ins that have a place in the menu, in the order of their places
    std::vector<const termtext::TEingebautZeile*> menue;
    // Index 0 is skipped, and only rows with taste > 0 get an entry. stable_sort orders the
    // entries by taste and keeps table order among equal values.
    for (std::size_t i = 1; i < termtext::kEingebauteZahl; ++i) {
        if (termtext::kEingebaute[i].taste > 0) menue.push_back(&termtext::kEingebaute[i]);
    }
    std::stable_sort(menue.begin(), menue.end(),
                     [](const auto* a, const auto* b) { return a->taste < b->taste; });
    for (const termtext::TEingebautZeile* z : menue) {
        const QString name = QString::fromUtf8(z->name.data(), static_cast<qsizetype>(z->name.size()));
        QAction* a = PopupMenu1->addAction(name);
        // The object name keeps the function's name, and sinClick reads it back to build B_Sin's
        // caption.
        a->setObjectName(name);
    }
    connect(PopupMenu1, &QMenu::triggered, this, &TFormTasten::sinClick);

    Timer1 = new QTimer(this);
    // The timer repeats, so after the first timeout it calls Timer1Timer every 2000 ms until it is
    // stopped.
    Timer1->setInterval(Mehrfachzeit);
    connect(Timer1, &QTimer::timeout, this, &TFormTasten::Timer1Timer);

    connect(ABC, &QPushButton::clicked, this, &TFormTasten::abcClick);
    connect(B_del, &QPushButton::clicked, this, &TFormTasten::B_delClick);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormTasten::BitBtn5Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormTasten::BitBtn4Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormTasten::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormTasten::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormTasten::BitBtn3Click);

    // Typing on a real keyboard, clicking into the line or selecting ends a letter in progress.
    const auto fremd = [this] {
        if (!eigeneAenderung_) logik_.Neubeginn();
    };
    connect(Edit1, &QLineEdit::textEdited, this, fremd);
    connect(Edit1, &QLineEdit::cursorPositionChanged, this, fremd);
    connect(Edit1, &QLineEdit::selectionChanged, this, fremd);

    resize(460, 190);
    Oeffnen(text);
}

// Each key stores its tag in the "Tag" property, and one lambda per key passes the key to
// BuKeyClick, which reads both the tag and the current caption.
QPushButton* TFormTasten::Knopf(const QString& text, int tag, const QString& hinweis) {
    auto* k = new QPushButton(text, Panel1);
    k->setProperty("Tag", tag);
    k->setToolTip(hinweis);
    // The keys never take the focus: the line keeps its caret and selection.
    k->setFocusPolicy(Qt::NoFocus);
    k->setAutoDefault(false);
    k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    k->setMinimumWidth(24);
    connect(k, &QPushButton::clicked, this, [this, k] { BuKeyClick(k); });
    return k;
}

// Letter mode is left through abcClick, so the key captions return to digits as well. The text is
// written under eigeneAenderung_, and Ftext and Neutext both start as `text`, so cancelling or
// accepting an unchanged line gives back the same string.
void TFormTasten::Oeffnen(const QString& text) {
    if (logik_.Buchstabenmodus) abcClick();
    logik_.Neubeginn();
    eigeneAenderung_ = true;
    Edit1->setText(text);
    Edit1->setCursorPosition(static_cast<int>(text.size()));
    eigeneAenderung_ = false;
    Ftext = text;
    Neutext = text;
}

// exec blocks until accept or reject. Stopping Timer1 afterwards means no timeout fires while the
// window is closed.
QString TFormTasten::Zeigen(const QString& text) {
    // A second caller while the window is open gets its text back unchanged.
    if (isVisible()) return text;
    Oeffnen(text);
    exec();
    Timer1->stop();
    return Neutext;
}

// With a selection, Anfang is the selection's start and Laenge its length; without one, Anfang is
// the caret and Laenge keeps its default. For example, in "x+1" with "+" selected, Anfang is 1 and
// Laenge is 1.
TTastenZeile TFormTasten::Lesen() const {
    TTastenZeile z;
    z.Text = Edit1->text();
    if (Edit1->hasSelectedText()) {
        z.Anfang = Edit1->selectionStart();
        z.Laenge = Edit1->selectionLength();
    } else {
        z.Anfang = Edit1->cursorPosition();
    }
    return z;
}

// The text is replaced only when it differs, so a pure caret move leaves the line's content as it
// is. A positive Laenge restores a selection; otherwise only the caret is placed.
void TFormTasten::Schreiben(const TTastenZeile& z) {
    eigeneAenderung_ = true;
    if (Edit1->text() != z.Text) Edit1->setText(z.Text);
    if (z.Laenge > 0)
        Edit1->setSelection(z.Anfang, z.Laenge);
    else
        Edit1->setCursorPosition(z.Anfang);
    eigeneAenderung_ = false;
    // Focus goes back to the line after the guard is cleared, so the focus change counts as no
    // change of the dialog's own.
    Edit1->setFocus();
}

// logik_.Taste edits z and reports whether a letter cycle has started anew. Stopping before
// starting makes the full 2000 ms count from this press.
void TFormTasten::BuKeyClick(QPushButton* knopf) {
    if (knopf == nullptr) return;
    TTastenZeile z = Lesen();
    const bool zeitNeu = logik_.Taste(z, knopf->property("Tag").toInt(), knopf->text());
    Schreiben(z);
    if (zeitNeu) {
        Timer1->stop();
        Timer1->start();
    }
}

// Any letter cycle is ended before the mode flips. ABC then shows the mode that the next click
// switches to, and the digit keys swap between Beschriftung and Ziffer.
void TFormTasten::abcClick() {
    logik_.Neubeginn();
    logik_.Buchstabenmodus = !logik_.Buchstabenmodus;
    ABC->setText(logik_.Buchstabenmodus ? QStringLiteral("123") : QStringLiteral("a..z"));
    for (int i = 0; i < 10; ++i) {
        const TTastenBelegung& t = TTastenLogik::Tasten[i];
        b[i]->setText(QString::fromUtf8(logik_.Buchstabenmodus ? t.Beschriftung : t.Ziffer));
    }
    Edit1->setFocus();
}

// A menu entry named N sets B_Sin's caption to "N(", and then types it like any other key, so
// B_Sin also repeats the last chosen function.
void TFormTasten::sinClick(QAction* eintrag) {
    if (eintrag == nullptr) return;
    B_Sin->setText(eintrag->objectName() + QLatin1Char('('));
    BuKeyClick(B_Sin);
}

// Ends any letter cycle and opens the menu at the top-left corner of the function key.
void TFormTasten::BitBtn2Click() {
    logik_.Neubeginn();
    PopupMenu1->popup(BitBtn2->mapToGlobal(QPoint(0, 0)));
}

// Deleting, like the caret keys below, is one Lesen, one change through logik_, and one Schreiben.
void TFormTasten::B_delClick() {
    TTastenZeile z = Lesen();
    logik_.Loeschen(z);
    Schreiben(z);
}

void TFormTasten::BitBtn5Click() {
    TTastenZeile z = Lesen();
    logik_.CaretLinks(z);
    Schreiben(z);
}

void TFormTasten::BitBtn4Click() {
    TTastenZeile z = Lesen();
    logik_.CaretRechts(z);
    Schreiben(z);
}

void TFormTasten::BitBtn1Click() {
    Neutext = Edit1->text();
    accept();
}

void TFormTasten::BitBtn3Click() {
    reject();
}

// Neutext is set before QDialog::reject, so Zeigen returns Ftext after exec ends.
void TFormTasten::reject() {
    // Escape, the cancel key and closing the window all give back the text it was opened with.
    Neutext = Ftext;
    QDialog::reject();
}

void TFormTasten::Timer1Timer() {
    logik_.Neubeginn();
}

// The font's pixel size is the line's height minus 4, but never below KleinsteSchrift. A 60-pixel
// line gets a 56-pixel font, and a 10-pixel line gets 8. When the size is unchanged, the function
// returns before setFont.
void TFormTasten::FormResize() {
    // The text grows with the window, but never below a readable size.
    QFont f = Edit1->font();
    const int hoehe = std::max(KleinsteSchrift, Edit1->height() - 4);
    if (f.pixelSize() == hoehe) return;
    f.setPixelSize(hoehe);
    Edit1->setFont(f);
}

// Only resizes of Edit1 are acted on, and every event is still passed on to QDialog, so nothing is
// consumed.
bool TFormTasten::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == Edit1 && ereignis->type() == QEvent::Resize) FormResize();
    return QDialog::eventFilter(objekt, ereignis);
}
