/*
 * Builds the quiz page and couples its widgets to a TQuiz that the page owns. The constructor lays
 * out the widgets and fills TQuizAnbindung with callbacks through which the quiz reaches the
 * document, the term grid and the main window. It then connects clicks and edits to quiz methods.
 * The quiz reports each change through Geaendert, and Anzeigen copies its whole state back into
 * the widgets. The flag anzeigen_ keeps those writes from going back to the quiz as user edits,
 * and the destructor empties both hooks.
 */
#include "panel/quizseite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dokument/steuerungsmodell.h"
#include "panel/formstrg.h"
#include "panel/plotfenster.h"
#include "panel/realedit.h"
#include "panel/termgrid.h"
#include "view/terme.h"
#include "widgets/graphikbox.h"

namespace {
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}
}  // namespace

TQuizSeite::TQuizSeite(TFormStrg& strg, TPlotFenster& plot, TTerme& dokument, TFkt& fkt, QWidget* parent)
    : QWidget(parent), strg_(strg), plot_(plot), dok_(dokument), quiz_(std::make_unique<TQuiz>(fkt)) {
    setObjectName(QStringLiteral("TabTestInhalt"));
    // Frage and NeuesDokument are replaceable hooks; the defaults ask in a Yes/No box and start a
    // standard new document.
    Frage = [this](const QString& text) {
        return QMessageBox::question(this, QStringLiteral("Quiz"), text,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    NeuesDokument = [this] { StandardNeu(); };

    // A small panel scrolls the page rather than squeezing the category list.
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* rollen = new QScrollArea(this);
    rollen->setAccessibleName(QStringLiteral("Quiz"));
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    auto* inhalt = new QWidget;
    rollen->setWidget(inhalt);
    aussen->addWidget(rollen);
    auto* spalte = new QVBoxLayout(inhalt);

    auto* kopf = new QHBoxLayout;
    testtipnr = new QLabel(this);
    testtipnr->setObjectName(QStringLiteral("testtipnr"));
    TestTip = new QLabel(this);
    TestTip->setObjectName(QStringLiteral("TestTip"));
    TestTip->setWordWrap(true);
    QPalette blau = TestTip->palette();
    blau.setColor(QPalette::WindowText, Qt::blue);
    TestTip->setPalette(blau);
    // Room for the longest tip, so "fertig" does not move under the pen when the tip changes.
    TestTip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    TestTip->setMinimumHeight(3 * TestTip->fontMetrics().lineSpacing());
    kopf->addWidget(testtipnr, 0, Qt::AlignTop);
    kopf->addWidget(TestTip, 1);
    spalte->addLayout(kopf);

    auto* eingabe = new QHBoxLayout;
    Test_Eingabe = new QLineEdit(QStringLiteral("x"), this);
    Test_Eingabe->setObjectName(QStringLiteral("Test_Eingabe"));
    Test_Eingabe->setAccessibleName(QStringLiteral("f(x)="));
    Test_Eingabe->setAccessibleDescription(QStringLiteral("Der Term, der zum gezeichneten Graph passt"));
    B_fertig = new QPushButton(QStringLiteral("fertig"), this);
    B_fertig->setObjectName(QStringLiteral("B_fertig"));
    B_fertig->setDefault(true);
    eingabe->addWidget(new QLabel(QStringLiteral("f(x)="), this));
    eingabe->addWidget(Test_Eingabe, 1);
    eingabe->addWidget(B_fertig);
    spalte->addLayout(eingabe);

    Test_Fehler = new QLineEdit(this);
    Test_Fehler->setObjectName(QStringLiteral("Test_Fehler"));
    Test_Fehler->setReadOnly(true);
    Test_Fehler->setAccessibleName(QStringLiteral("Meldung"));
    Test_Geheim = new QLineEdit(this);
    Test_Geheim->setObjectName(QStringLiteral("Test_Geheim"));
    Test_Geheim->setReadOnly(true);
    Test_Geheim->setAccessibleName(QStringLiteral("Lösung"));
    Test_Geheim->hide();
    // The solution takes its place beside the message without moving the rest.
    QSizePolicy platz = Test_Geheim->sizePolicy();
    platz.setRetainSizeWhenHidden(true);
    Test_Geheim->setSizePolicy(platz);
    auto* meldungen = new QHBoxLayout;
    meldungen->addWidget(Test_Fehler, 1);
    meldungen->addWidget(Test_Geheim, 1);
    spalte->addLayout(meldungen);

    auto* knoepfe = new QHBoxLayout;
    B_Start = new QPushButton(QStringLiteral("Start"), this);
    B_Start->setObjectName(QStringLiteral("B_Start"));
    B_Loesung = new QPushButton(QStringLiteral("Auflösung"), this);
    B_Loesung->setObjectName(QStringLiteral("B_Loesung"));
    Z_Bonus = new TRealEdit(this);
    Z_Bonus->setObjectName(QStringLiteral("Z_Bonus"));
    Z_Punkte = new TRealEdit(this);
    Z_Punkte->setObjectName(QStringLiteral("Z_Punkte"));
    Z_Bonus->setAccessibleName(QStringLiteral("Bonus"));
    Z_Punkte->setAccessibleName(QStringLiteral("Punkte"));
    for (TRealEdit* feld : {Z_Bonus, Z_Punkte}) {
        feld->setReadOnly(true);
        feld->setMaximumWidth(60);
    }
    knoepfe->addWidget(B_Start);
    knoepfe->addWidget(B_Loesung);
    knoepfe->addStretch(1);
    knoepfe->addWidget(new QLabel(QStringLiteral("Bonus"), this));
    knoepfe->addWidget(Z_Bonus);
    knoepfe->addWidget(new QLabel(QStringLiteral("Punkte"), this));
    knoepfe->addWidget(Z_Punkte);
    spalte->addLayout(knoepfe);

    auto* einstellungen = new QGroupBox(QStringLiteral("Test-Einstellungen"), this);
    auto* raster = new QGridLayout(einstellungen);
    comboKlasse = new QComboBox(einstellungen);
    comboKlasse->setObjectName(QStringLiteral("comboKlasse"));
    comboKlasse->setAccessibleName(QStringLiteral("Klasse"));
    comboKlasse->addItems(
        {QStringLiteral("Klasse 8"), QStringLiteral("Klasse 9"), QStringLiteral("Klasse 10")});
    LabelStufe = new QLabel(QStringLiteral("Spielstufe"), einstellungen);
    LabelStufe->installEventFilter(this);
    combolevel = new QComboBox(einstellungen);
    combolevel->setObjectName(QStringLiteral("combolevel"));
    combolevel->setAccessibleName(QStringLiteral("Spielstufe"));
    combolevel->setEditable(true);
    for (const char* stufe : TQuiz::Stufen) combolevel->addItem(QString::fromLatin1(stufe));
    Edit_grad = new QSpinBox(einstellungen);
    Edit_grad->setObjectName(QStringLiteral("Edit_grad"));
    Edit_grad->setRange(TQuiz::MinGrad, TQuiz::MaxGrad);
    C_Strecken = new QCheckBox(QStringLiteral("Strecken"), einstellungen);
    C_Strecken->setObjectName(QStringLiteral("C_Strecken"));
    QuizCheck = new QListWidget(einstellungen);
    QuizCheck->setObjectName(QStringLiteral("QuizCheck"));
    QuizCheck->setAccessibleName(QStringLiteral("Funktionsarten"));
    QuizCheck->setAccessibleDescription(QStringLiteral("Die angekreuzten Arten kommen im Quiz vor"));
    for (const char* name : TQuiz::Kategorienamen) {
        auto* eintrag = new QListWidgetItem(QString::fromUtf8(name), QuizCheck);
        eintrag->setFlags(eintrag->flags() | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(Qt::Unchecked);
    }
    // One row height for each category plus both frame borders, so the whole category list shows
    // without scrolling.
    QuizCheck->setMinimumHeight(QuizCheck->sizeHintForRow(0) * TQuiz::AnzahlKategorien +
                                2 * QuizCheck->frameWidth());
    raster->addWidget(comboKlasse, 0, 0, 1, 2);
    raster->addWidget(LabelStufe, 1, 0);
    raster->addWidget(combolevel, 1, 1);
    raster->addWidget(new QLabel(QStringLiteral("höchster Grad"), einstellungen), 2, 0);
    raster->addWidget(Edit_grad, 2, 1);
    raster->addWidget(C_Strecken, 3, 0, 1, 2);
    // The category list spans all four rows in a third column, and that column takes all extra
    // width.
    raster->addWidget(QuizCheck, 0, 2, 4, 1);
    raster->setColumnStretch(2, 1);
    spalte->addWidget(einstellungen, 1);

    // The bindings and Geaendert are set before the quiz is first used, so the calls from
    // Kategorienliste on can already reach the document and the display.
    Anbinden();
    quiz_->Geaendert = [this] { Anzeigen(); };
    // The document holds the preset's categories until a file brings others.
    quiz_->Kategorienliste();
    Anzeigen();

    connect(B_Start, &QPushButton::clicked, this, [this] { quiz_->StartClick(); });
    connect(B_fertig, &QPushButton::clicked, this, [this] { quiz_->FertigClick(); });
    connect(B_Loesung, &QPushButton::clicked, this, [this] { quiz_->LoesungClick(); });
    // "fertig" is the page's default button.
    connect(Test_Eingabe, &QLineEdit::returnPressed, this, [this] {
        // Return does nothing while "fertig" is disabled, just as a click on it would.
        if (B_fertig->isEnabled()) quiz_->FertigClick();
    });
    connect(Test_Eingabe, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Each of these handlers does nothing while Anzeigen is writing, so only the user's edits
        // reach the quiz.
        if (!anzeigen_) quiz_->EingabeAendern(text.toStdString());
    });
    connect(comboKlasse, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Indices 0, 1 and 2 are classes 8, 9 and 10; -1, which an emptied box reports, is
        // skipped.
        if (!anzeigen_ && index >= 0) quiz_->KlasseWaehlen(8 + index);
    });
    connect(combolevel, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (anzeigen_) return;
        // The level is stored as typed and shown at once, so Anzeigen can mark a level that does
        // not read while it is being typed.
        quiz_->Stufe = text.toStdString();
        Anzeigen();
    });
    connect(Edit_grad, &QSpinBox::valueChanged, this, [this](int grad) {
        if (!anzeigen_) quiz_->GradSetzen(grad);
    });
    connect(C_Strecken, &QCheckBox::toggled, this, [this](bool an) {
        if (!anzeigen_) quiz_->Strecken = an;
    });
    connect(QuizCheck, &QListWidget::itemChanged, this, [this](QListWidgetItem* eintrag) {
        // List row k is category k, in the order of TQuiz::Kategorienamen.
        if (!anzeigen_) quiz_->HakenSetzen(QuizCheck->row(eintrag), eintrag->checkState() == Qt::Checked);
    });
}

TQuizSeite::~TQuizSeite() {
    // The hooks capture this page; emptying them before the members are destroyed leaves the quiz
    // no callback into a page that is going away.
    quiz_->Geaendert = nullptr;
    quiz_->Anbindung = TQuizAnbindung{};
}

void TQuizSeite::DokumentUebernehmen() {
    // Loads the document's category flags and their count into the quiz.
    quiz_->KategorienUebernehmen(dok_.quiz, dok_.quizcount);
}

// ---------------------------------------------------------------- the model's hold on the program

void TQuizSeite::Anbinden() {
    TQuizAnbindung& a = quiz_->Anbindung;
    a.StartErlaubt = [this] {
        // Starting is allowed at once when no term or point is filled in, or when no Frage hook is
        // set; otherwise the user must confirm that the new document discards them.
        if (!ZeilenGefuellt() || !Frage) return true;
        return Frage(QStringLiteral(
            "Das Quiz beginnt mit einem neuen Dokument; die eingetragenen Terme und Punkte gehen dabei "
            "verloren. Trotzdem starten?"));
    };
    a.NeuesDokument = [this] {
        if (NeuesDokument) NeuesDokument();
    };
    a.Standardansicht = [this] {
        // Each call into the graph is skipped while plot_.GB is null, the range dialog included.
        if (plot_.GB != nullptr) plot_.GB->Standard();
    };
    a.Standardbereich = [this] {
        if (plot_.GB != nullptr) plot_.GrenzendefExecute();
    };
    // The quiz's pen for a term row is set as a one-row range, colour and width in separate calls.
    a.Stift = [this](int zeile, uint32_t farbe, int breite) {
        strg_.Modell().StiftFarbe(zeile, zeile, farbe);
        strg_.Modell().StiftBreite(zeile, zeile, breite);
    };
    a.Termzeile = [this](const std::string& term, int zeile) { strg_.termneu2(Q(term), zeile); };
    a.Testmodus = [this](bool an) { Testmodus(an); };
    a.Pimodus = [this] { dok_.modexpi = true; };
    // The category flags and their count are written straight into the document.
    a.Kategorien = [this](const std::array<uint8_t, 7>& liste, int32_t anzahl) {
        dok_.quiz = liste;
        dok_.quizcount = anzahl;
    };
    a.Zeichnen = [this](bool neu) { plot_.Zeichnen(neu); };
}

bool TQuizSeite::ZeilenGefuellt() const {
    const TTermModell& terme = strg_.Modell().Terme;
    // Both loops skip index 0, because term rows and the points list are read from 1. A term of
    // only blanks, or a point with neither an x nor a y value, counts as empty.
    for (int r = 1; r < terme.RowCount(); ++r)
        if (!terme.Text(r).trimmed().isEmpty()) return true;
    for (std::size_t i = 1; i < dok_.Punkte.size(); ++i)
        if (!dok_.Punkte[i].xWert.empty() || !dok_.Punkte[i].yWert.empty()) return true;
    return false;
}

void TQuizSeite::StandardNeu() {
    // Trace is switched through the main window while the old document is still in place. Then
    // dok_.neu() resets the document, function 1 becomes current, and the term grid is emptied and
    // rebuilt.
    if (dok_.ModeSpur) plot_.ModeExecute(TPlotFenster::TModus::Spur);
    dok_.neu();
    dok_.aktuellfkt = 1;
    strg_.Modell().TermeLeeren();
    strg_.AlleZeilenNeu();
    if (plot_.GB != nullptr) plot_.GB->Standard();
}

void TQuizSeite::Testmodus(bool an) {
    dok_.ModeTest = an;
    // Entering test mode turns Modedreieck off; leaving it does not turn it back on.
    if (an) dok_.Modedreieck = false;
    // During a test the term grid is hidden and Button3 is shown in its place; either one is
    // skipped when null.
    if (strg_.TermGrid != nullptr) strg_.TermGrid->setVisible(!an);
    if (strg_.Button3 != nullptr) strg_.Button3->setVisible(an);
    // The value table would show the task's values.
    if (an && strg_.TabWerte != nullptr) {
        for (QWidget* w : strg_.TabWerte->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Only widgets visible at this moment are hidden and remembered, so leaving test mode
            // shows just these and keeps hidden what was hidden before.
            if (w->isHidden()) continue;
            w->hide();
            versteckt_.append(w);
        }
    } else if (!an) {
        // A QPointer to a widget destroyed meanwhile is null and is skipped.
        for (const QPointer<QWidget>& w : versteckt_)
            if (w) w->show();
        versteckt_.clear();
    }
}

// ---------------------------------------------------------------- display

void TQuizSeite::Anzeigen() {
    const TQuiz& q = *quiz_;
    // anzeigen_ stays true through the whole function, so the handlers fired by the setters below
    // do not hand these values back to the quiz.
    anzeigen_ = true;
    testtipnr->setText(Q(q.Zustandstext));
    TestTip->setText(Q(q.Tip));
    B_Start->setText(Q(q.StartText));
    B_fertig->setText(Q(q.FertigText));
    B_fertig->setEnabled(q.FertigAktiv);
    B_Loesung->setEnabled(q.LoesungAktiv);
    // Setting the same text again would move the cursor, so the field is left alone when its text
    // already matches, as while the user types.
    if (Test_Eingabe->text() != Q(q.Eingabe)) Test_Eingabe->setText(Q(q.Eingabe));
    Test_Fehler->setText(Q(q.Fehlertext));
    // While hidden the field holds nothing, so nothing can read the task from it.
    Test_Geheim->setText(q.GeheimSichtbar ? Q(q.Geheim) : QString());
    Test_Geheim->setVisible(q.GeheimSichtbar);
    Z_Bonus->setGanzZahl(q.Bonus);
    Z_Punkte->setGanzZahl(q.Punkte);
    comboKlasse->setCurrentIndex(q.Klasse - 8);
    if (combolevel->currentText() != Q(q.Stufe)) combolevel->setEditText(Q(q.Stufe));
    // A level that does not read counts as 1: the field says so in red.
    const bool stufeGut = q.Stufenzahl() == combolevel->currentText().trimmed().toInt();
    QPalette farben = combolevel->palette();
    farben.setColor(QPalette::Text, stufeGut ? palette().color(QPalette::Text) : QColor(Qt::red));
    combolevel->setPalette(farben);
    combolevel->setToolTip(stufeGut ? QString()
                                    : QStringLiteral("Keine Spielstufe von 1 bis 100: es gilt 1"));
    Edit_grad->setValue(q.HoechsterGrad);
    C_Strecken->setChecked(q.Strecken);
    // Bounded by both counts, so a list shorter than AnzahlKategorien is not overrun.
    for (int k = 0; k < TQuiz::AnzahlKategorien && k < QuizCheck->count(); ++k)
        QuizCheck->item(k)->setCheckState(q.Haken[static_cast<std::size_t>(k)] ? Qt::Checked : Qt::Unchecked);
    anzeigen_ = false;
}

bool TQuizSeite::eventFilter(QObject* objekt, QEvent* ereignis) {
    // A click on "Spielstufe" copies the derivative of the term list's current row, but never the
    // one of a hidden task.
    if (objekt == LabelStufe && ereignis->type() == QEvent::MouseButtonRelease) {
        // The copy runs only when no test is on or the solution is already shown; either way the
        // click is consumed.
        if ((!dok_.ModeTest || quiz_->GeheimSichtbar) && strg_.TermGrid != nullptr)
            strg_.TermGrid->AbleitungExecute();
        return true;
    }
    return QWidget::eventFilter(objekt, ereignis);
}
