/*
 * The control panel next to the plot window: a tab widget with pages for terms, points, value
 * table, axes, task, printing, quiz, algebra and settings, a bottom bar (X field, parameter
 * toggle, help, clear, redraw) and a hidden slider-and-grid parameter area. All of it shares the
 * lesson's model, document, function engine and file record, and most grid signals end in a redraw
 * of the plot. The algebra page drives a console whose output comes back through callbacks,
 * possibly from a worker thread. Opening, saving and new documents go through the lesson file, and
 * the panel then re-reads file values into its widgets. The constructor builds the pages first,
 * because the bottom bar, start-up and keyboard wiring all reach into the grids.
 */
#include "panel/formstrg.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "algebra/dokumentbefehle.h"
#include "algebra/konsole.h"
#include "dokument/dokumentdatei.h"
#include "dokument/lektion.h"
#include "dokument/steuerungsmodell.h"
#include "engine/fkt.h"
#include "panel/aufgabeseite.h"
#include "panel/gridbasis.h"
#include "panel/konsolenkreuz.h"
#include "panel/mymemo.h"
#include "panel/paramgrid.h"
#include "panel/plotfenster.h"
#include "panel/punktgrid.h"
#include "panel/quizseite.h"
#include "panel/realedit.h"
#include "panel/rollbereich.h"
#include "panel/tabachsen.h"
#include "panel/tabdrucken.h"
#include "panel/tabeinstellungen.h"
#include "panel/tabwerte.h"
#include "panel/termgrid.h"
#include "view/terme.h"
#include "widgets/formtasten.h"
#include "widgets/graphikbox.h"
#include "widgets/hilfefenster.h"
#include "widgets/tastaturfeld.h"

namespace {
// Height of the area with the slider and the parameter grid.
constexpr int ParameterbereichHoehe = 200;

// Takes the text by value and strips every '&', so a tab caption such as "A&chsen" compares as
// "Achsen"; pages are always matched through this, never by raw caption.
QString OhneKuerzel(QString text) {
    return text.remove(QLatin1Char('&'));
}
}  // namespace

// dok_ and fkt_ are the lesson's own document and engine, not copies held apart, so every page
// built below edits the lesson directly.
TFormStrg::TFormStrg(TPlotFenster& plot, TLektion& lektion, QWidget* parent)
    : QWidget(parent), plot_(plot), lektion_(lektion), dok_(lektion.Dok), fkt_(lektion.Fk) {
    // The main window docks the panel; its title is the dock's.
    setWindowTitle(QStringLiteral("Steuerung"));
    setObjectName(QStringLiteral("FormStrg"));

    // The default message sink is an information box; every caller tests Meldung before use, so it
    // may be replaced or cleared.
    Meldung = [this](const QString& text) {
        QMessageBox::information(this, QStringLiteral("Steuerung"), text);
    };
    modell_ = &lektion_.Modell;
    Datei = &lektion_.Datei;
    // The lesson file resolves relative names against the working directory at construction time.
    Datei->Verzeichnis = QDir::currentPath();
    // Undo and redo replace the lesson: the panel shows it again.
    lektion_.Anzeigen = [this] {
        DateiAnzeigen();
        plot_.Zeichnen(true);
    };
    // The start-up folder, where names that are not found as given are looked up.
    if (dok_.Verzeichnis.empty()) dok_.Verzeichnis = QDir::currentPath().toStdString() + "/";
    // Order matters: the console and the crosshair must exist before befehle_, which is built on
    // *kreuz_, and all three before SeitenBauen, whose algebra page binds befehle_ to the console.
    konsole_ = std::make_unique<TAlgebraKonsole>(fkt_);
    kreuz_ = std::make_unique<TFensterKreuz>(plot_);
    befehle_ = std::make_unique<TDokumentBefehle>(dok_, fkt_, *kreuz_);

    // Needs modell_ (set above) and the console objects; it creates TermGrid, PunktGrid, Quizseite
    // and the other pages the rest of the constructor uses.
    SeitenBauen();

    // The bottom bar.
    unten_ = new QWidget(this);
    auto* leiste = new QHBoxLayout(unten_);
    leiste->setContentsMargins(4, 2, 4, 2);
    LabelX = new QLabel(QStringLiteral("X="), unten_);
    RExWert = new TRealEdit(unten_);
    RExWert->setObjectName(QStringLiteral("RExWert"));
    RExWert->setAccessibleName(QStringLiteral("X="));
    RExWert->setAccessibleDescription(
        QStringLiteral("Die Stelle, an der die Test-Spalte jeden Term ausrechnet"));
    RExWert->setText(QStringLiteral("1"));
    RExWert->setMaximumWidth(70);
    btParameter = new QPushButton(QStringLiteral("Pa&rameter"), unten_);
    BtHelp = new QPushButton(QStringLiteral("?"), unten_);
    BtHelp->setToolTip(QStringLiteral("Hilfe (F1)"));
    BtHelp->setAccessibleName(QStringLiteral("Hilfe"));
    BtHelp->setMaximumWidth(30);
    BitBtn1 = new QPushButton(QStringLiteral("Alle löschen"), unten_);
    BitBtn2 = new QPushButton(QStringLiteral("ZeichneNeu"), unten_);
    BitBtn2->setDefault(true);
    // The filter catches Ctrl+Tab on this button to send focus back to the current page's grid
    // (see eventFilter).
    BitBtn2->installEventFilter(this);
    leiste->addWidget(LabelX);
    leiste->addWidget(RExWert);
    leiste->addWidget(btParameter);
    leiste->addWidget(BtHelp);
    leiste->addStretch(1);
    leiste->addWidget(BitBtn1);
    leiste->addWidget(BitBtn2);
    // Every keystroke re-validates X; an invalid value only changes the window title, see
    // RExWertChange.
    connect(RExWert, &QLineEdit::textChanged, this, [this] { RExWertChange(); });
    // "ZeichneNeu" is the panel's default button: Enter in a field runs it.
    connect(RExWert, &QLineEdit::returnPressed, this, &TFormStrg::ZeichneNeuClick);
    connect(btParameter, &QPushButton::clicked, this, &TFormStrg::btParameterClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormStrg::ButtonloeschenClick);
    connect(BtHelp, &QPushButton::clicked, this, &TFormStrg::helpclick);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormStrg::ZeichneNeuClick);

    // The parameter area: slider and grid.
    parameterbereich_ = new QWidget(this);
    auto* bereich = new QVBoxLayout(parameterbereich_);
    bereich->setContentsMargins(4, 0, 4, 4);
    ScrollT = new QScrollBar(Qt::Horizontal, parameterbereich_);
    ScrollT->setObjectName(QStringLiteral("ScrollT"));
    // The parameter grid edits the same model's parameter list that the slider reads in
    // scrolleinstellen.
    paramGrid = new TParamGrid(*modell_, parameterbereich_);
    paramGrid->setObjectName(QStringLiteral("paramGrid"));
    paramGrid->setAccessibleName(QStringLiteral("Parameter"));
    paramGrid->setAccessibleDescription(
        QStringLiteral("Je Zeile ein Parameter: Name, Wert, Minimum, Maximum, Schritt"));
    bereich->addWidget(ScrollT);
    bereich->addWidget(paramGrid, 1);
    // The area keeps a fixed height, so showing it takes room away from the pages rather than
    // growing the panel.
    parameterbereich_->setFixedHeight(ParameterbereichHoehe);
    connect(ScrollT, &QScrollBar::valueChanged, this, &TFormStrg::ScrollTChange);
    connect(paramGrid, &TParamGrid::zeichnen, this, [this](bool neu) { plot_.Zeichnen(neu); });
    connect(paramGrid, &TParamGrid::schieberEinstellen, this, &TFormStrg::scrolleinstellen);
    connect(paramGrid, &TParamGrid::schieberSchritt, this,
            [this](int richtung) { richtung > 0 ? Tup() : TDown(); });
    connect(paramGrid, &TParamGrid::fokusWeiter, BitBtn2, [this] { BitBtn2->setFocus(); });

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(2);
    haupt->addWidget(Seiten, 1);
    haupt->addWidget(unten_);
    haupt->addWidget(parameterbereich_);

    // Start-up: the parameter area hidden, parameter "t" in row 1, X from its field, every row read.
    parameterbereich_->hide();
    // X must be in the model before Start reads the rows, so their "Test" column is computed at
    // this X; the console gets the same value.
    modell_->XSetzen(RExWert->text());
    konsole_->XWert = modell_->XWert();
    modell_->Start();
    // After Start the slider is set from the parameter rows; TabEnter is called by hand because
    // currentChanged is only connected after all pages exist and so never fired for the first
    // page.
    scrolleinstellen();
    TabEnter(Seiten->currentIndex());
    // Row 1 of the term list is current, so typing goes there at once.
    TermGrid->setCurrentIndex(Termliste().index(0, TTermModell::SpalteTerm));
    // Runs last, once every field and grid it attaches the on-screen keyboard to has been built.
    TastaturVerbinden();
    // "Demoschrift" kept from the last run: every grid exists only now.
    if (Einstellungen->CBDemo->isChecked()) emit Einstellungen->demoschrift(30);
}

// Returns the larger of a 430-pixel floor, the term columns plus a sample error text, the
// parameter grid's columns, the tab bar and the layout's minimum. Example: on a 1920-pixel screen
// a tab bar wanting 1100 pixels is cut to 960; with a schirmbreite of 0 or less no cap applies.
int TFormStrg::StartBreite(int schirmbreite) const {
    // Wide enough that the "Test" column shows the usual texts (an error with its detail, a
    // nine-digit value) and the parameter grid needs no scrolling.
    const QFontMetrics fm(TermGrid->font());
    // Margin for both frame edges, a vertical scroll bar and 16 pixels of slack, added to both
    // grid widths.
    const int rand = 2 * TermGrid->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16;
    int terme = fm.horizontalAdvance(QStringLiteral("Klammerfehler: (x+1)")) + 12;
    // Columns before SpalteTest keep their current widths; only the test column is sized from the
    // sample text plus 12 pixels.
    for (int s = 0; s < TTermModell::SpalteTest; ++s) terme += TermGrid->columnWidth(s);
    int parameter = 0;
    // The parameter grid gets eight more pixels than the term grid on top of the same margin.
    for (int s = 0; s < paramGrid->model()->columnCount(); ++s) parameter += paramGrid->columnWidth(s);
    // All nine tab captions side by side, as far as half the screen allows; the rest of them
    // stay behind the tab bar's scroll arrows.
    int reiter =
        Seiten->tabBar()->sizeHint().width() + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 4;
    if (schirmbreite > 0) reiter = std::min(reiter, schirmbreite / 2);
    return std::max({430, terme + rand, parameter + rand + 8, reiter, minimumSizeHint().width()});
}

// Teardown runs in a fixed order: callbacks and connections are cut first, then the pages die,
// then the helper objects.
TFormStrg::~TFormStrg() {
    // The lesson outlives the panel; clearing Anzeigen keeps undo and redo from calling
    // DateiAnzeigen on a destroyed panel.
    lektion_.Anzeigen = nullptr;
    lektion_.disconnect(this);
    // The grids close their open editors as they go, which reads rows and signals: by then the
    // main window may be half gone, so nothing may reach it any more.
    modell_->disconnect(this);
    TermGrid->disconnect(this);
    paramGrid->disconnect(this);
    PunktGrid->disconnect(this);
    // The pages and the parameter area are deleted here, while befehle_, kreuz_ and konsole_ still
    // exist, instead of waiting for QWidget's own child deletion after all members are gone.
    delete Seiten;
    delete parameterbereich_;
    // The pointers are nulled so none of them dangles for the rest of the destruction.
    Seiten = nullptr;
    TermGrid = nullptr;
    paramGrid = nullptr;
    PunktGrid = nullptr;
    ScrollT = nullptr;
    // befehle_ goes first because it was built on *kreuz_ and bound to the console; the console
    // goes last.
    befehle_.reset();
    kreuz_.reset();
    konsole_.reset();
}

namespace {
// An empty page appended under `titel`, to be filled by the subsystem that owns it.
QWidget* LeereSeite(QTabWidget* seiten, const QString& titel) {
    // addTab hands the page to the tab widget, which then owns and deletes it.
    auto* seite = new QWidget;
    seiten->addTab(seite, titel);
    return seite;
}
}  // namespace

// The order of addTab calls fixes the tab indexes: the terms page must stay at index 0, which
// GridDerSeite relies on.
void TFormStrg::SeitenBauen() {
    Seiten = new QTabWidget(this);

    // "&Terme"
    // Under the grid lies "Quiz ausschalten", shown while a quiz hides the grid.
    auto* termseite = new QWidget;
    auto* termspalte = new QVBoxLayout(termseite);
    termspalte->setContentsMargins(0, 0, 0, 0);
    TermGrid = new TTermGrid(*modell_, termseite);
    TermGrid->setObjectName(QStringLiteral("TermGrid"));
    TermGrid->setAccessibleName(QStringLiteral("Terme"));
    TermGrid->setAccessibleDescription(QStringLiteral(
        "Je Zeile ein Term, zum Beispiel x^2; Enter zeichnet, die Test-Spalte zeigt den Wert bei X"));
    // Starts hidden; it is only shown while a quiz hides the grid, and clicking it calls the
    // quiz's StartClick (connected below).
    Button3 = new QPushButton(QStringLiteral("Quiz ausschalten"), termseite);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->hide();
    termspalte->addWidget(TermGrid, 1);
    termspalte->addWidget(Button3, 0, Qt::AlignTop | Qt::AlignLeft);
    Seiten->addTab(termseite, QStringLiteral("&Terme"));
    connect(TermGrid, &TTermGrid::zeichnen, this, [this](bool neu) { plot_.Zeichnen(neu); });
    // Repaints the graphics box directly without a full plot redraw, and does nothing while the
    // plot has no box.
    connect(TermGrid, &TTermGrid::grafikZeichnen, this, [this] {
        if (plot_.GB != nullptr) plot_.GB->Zeichne();
    });
    connect(TermGrid, &TTermGrid::naechsteFunktion, this, [this] { plot_.fupExecute(); });
    connect(TermGrid, &TTermGrid::fokusWeiter, this, [this] { BitBtn2->setFocus(); });

    // Pages whose content is built elsewhere; each is replaced by its own widget.
    TabPunkte = LeereSeite(Seiten, QStringLiteral("&Punkte"));
    {
        // The points page keeps its grid edge to edge; its model is the point list inside the
        // shared model.
        auto* rahmen = new QVBoxLayout(TabPunkte);
        rahmen->setContentsMargins(0, 0, 0, 0);
        PunktGrid = new TPunktGrid(modell_->Punkte, TabPunkte);
        PunktGrid->setObjectName(QStringLiteral("PunktGrid"));
        PunktGrid->setAccessibleName(QStringLiteral("Punkte"));
        PunktGrid->setAccessibleDescription(QStringLiteral("Je Zeile ein Punkt: x, y und Beschriftung"));
        rahmen->addWidget(PunktGrid);
        connect(PunktGrid, &TPunktGrid::zeichnen, this, [this](bool neu) { plot_.Zeichnen(neu); });
        connect(PunktGrid, &TPunktGrid::fokusWeiter, this, [this] { BitBtn2->setFocus(); });
    }
    TabWerte = LeereSeite(Seiten, QStringLiteral("&Wertetabelle"));
    TabBereich = LeereSeite(Seiten, QStringLiteral("A&chsen"));
    Tabaufgabe = LeereSeite(Seiten, QStringLiteral("A&ufgabe"));
    // The task page is wrapped in Rollbereich so it scrolls when the panel is short; the layout is
    // set on the tab page and then made margin-free.
    Aufgabe = new TAufgabeSeite(Tabaufgabe);
    (new QVBoxLayout(Tabaufgabe))->addWidget(Rollbereich(Aufgabe));
    Tabaufgabe->layout()->setContentsMargins(0, 0, 0, 0);
    // The task text belongs to the lesson as soon as it is typed.
    connect(Aufgabe, &TAufgabeSeite::textGeaendert, this, [this] {
        Aufgabe->Uebernehmen(*Datei);
        lektion_.Vormerken();
    });
    // An index outside the file's section list is ignored; a valid one reopens the same file at
    // that section.
    connect(Aufgabe, &TAufgabeSeite::abschnittGewaehlt, this, [this](int index) {
        if (index >= 0 && index < Datei->Abschnitte.size())
            Oeffnen(Datei->Dateiname, Datei->Abschnitte[index], false);
    });
    tabdrucken = LeereSeite(Seiten, QStringLiteral("&Drucken"));
    TabTest = LeereSeite(Seiten, QStringLiteral("&Quiz"));
    // The quiz page gets the panel itself, so it can reach back into the panel while it runs.
    Quizseite = new TQuizSeite(*this, plot_, dok_, fkt_, TabTest);
    (new QVBoxLayout(TabTest))->addWidget(Rollbereich(Quizseite));
    connect(Button3, &QPushButton::clicked, Quizseite, [this] { Quizseite->Quiz().StartClick(); });
    // While the quiz makes its own document, quizDokument_ is true, which makes QuizBeenden return
    // false so NeuesDokument really runs; the old value is restored afterwards instead of simply
    // cleared, so nested calls stay correct.
    Quizseite->NeuesDokument = [this] {
        const bool vorher = quizDokument_;
        quizDokument_ = true;
        NeuesDokument();
        quizDokument_ = vorher;
    };

    // The value table computes from the shared term list, and its "zeichneNeu" runs the same
    // handler as the redraw button.
    Werte = new TTabWerte(dok_, fkt_, modell_->Terme, TabWerte);
    auto* werteSeite = new QVBoxLayout(TabWerte);
    werteSeite->setContentsMargins(0, 0, 0, 0);
    werteSeite->addWidget(Rollbereich(Werte));
    connect(Werte, &TTabWerte::zeichneNeu, this, &TFormStrg::ZeichneNeuClick);
    connect(Werte, &TTabWerte::fokusWeiter, this, [this] { BitBtn2->setFocus(Qt::TabFocusReason); });

    Achsen = new TTabAchsen(plot_, dok_, TabBereich);
    // Every range change from the axes tab is wrapped as one lesson step named "Bereich ändern",
    // with view scope.
    Achsen->Bereichsschritt = [this](const std::function<void()>& aenderung) {
        lektion_.Schritt(QStringLiteral("Bereich ändern"), aenderung, TLektion::TUmfang::Ansicht);
    };
    auto* achsenSeite = new QVBoxLayout(TabBereich);
    achsenSeite->setContentsMargins(0, 0, 0, 0);
    achsenSeite->addWidget(Rollbereich(Achsen));

    Druckseite = new TTabDrucken(*plot_.GB, tabdrucken);
    auto* druckSeite = new QVBoxLayout(tabdrucken);
    druckSeite->setContentsMargins(0, 0, 0, 0);
    druckSeite->addWidget(Rollbereich(Druckseite));
    // After printing, the main window is brought forward and activated again.
    connect(Druckseite, &TTabDrucken::gedruckt, this, [this] {
        plot_.Fenster()->raise();
        plot_.Fenster()->activateWindow();
    });

    // Called here so "Algebra" lands between "Quiz" and "Einstellungen" in tab order.
    AlgebraSeiteBauen();

    // "&Einstellungen": so far the animation timer.
    auto* einstellungen = new QWidget;
    auto* eSpalte = new QVBoxLayout(einstellungen);
    Einstellungen = new TTabEinstellungen(plot_, dok_, einstellungen);
    eSpalte->addWidget(Einstellungen);
    // All fonts are set first and the row height is taken afterwards from TermGrid's new font plus
    // 8 pixels, so every grid gets the same height measured with the new size.
    connect(Einstellungen, &TTabEinstellungen::demoschrift, this, [this](int hoehe) {
        // The grids of the panel, the point list's included, take the large font for a demo.
        const auto grids = findChildren<QTableView*>();
        for (QTableView* g : grids) {
            QFont f = g->font();
            f.setPixelSize(hoehe);
            g->setFont(f);
        }
        const int zeile = QFontMetrics(TermGrid->font()).height() + 8;
        for (QTableView* g : grids) g->verticalHeader()->setDefaultSectionSize(zeile);
    });
    auto* timer = new QGroupBox(QStringLiteral("Timer in Millisekunden"), einstellungen);
    auto* tSpalte = new QVBoxLayout(timer);
    RealEdittimer = new TRealEdit(timer);
    RealEdittimer->setObjectName(QStringLiteral("RealEdittimer"));
    RealEdittimer->setText(QStringLiteral("1000"));
    tSpalte->addWidget(RealEdittimer);
    RadioGroup1 = new QButtonGroup(timer);
    // The button ids 0, 1 and 2 follow this array; setTimerRichtung only accepts that range and
    // stores the id in the plot and the file.
    const char* richtungen[3] = {"Rauf", "Runter", "Rauf und runter"};
    for (int i = 0; i < 3; ++i) {
        auto* knopf = new QRadioButton(QString::fromUtf8(richtungen[i]), timer);
        RadioGroup1->addButton(knopf, i);
        tSpalte->addWidget(knopf);
    }
    // "Rauf" is checked at start, so checkedId is 0 until a file or the user changes it.
    RadioGroup1->button(0)->setChecked(true);
    eSpalte->addWidget(timer);
    CheckTafelmodus = new QCheckBox(QStringLiteral("Tafelmodus"), einstellungen);
    CheckTafelmodus->setObjectName(QStringLiteral("CheckTafelmodus"));
    CheckTafelmodus->setToolTip(QStringLiteral(
        "Für die Tafel: Kurven glatt und breiter, größere Beschriftung (nur auf dem Bildschirm)"));
    eSpalte->addWidget(CheckTafelmodus);
    // Without a graphics box the toggle changes nothing in the plot and the optional
    // TafelmodusGeaendert callback is not called either.
    connect(CheckTafelmodus, &QCheckBox::toggled, this, [this](bool an) {
        if (plot_.GB == nullptr) return;
        plot_.GB->Tafelmodus = an;
        plot_.Zeichnen(true);
        if (TafelmodusGeaendert) TafelmodusGeaendert(an);
    });
    eSpalte->addStretch(1);
    // The settings widget is wrapped in a scroll area, so the tab page is not the widget itself;
    // TabEnter therefore tests with isAncestorOf.
    Seiten->addTab(Rollbereich(einstellungen), QStringLiteral("&Einstellungen"));
    connect(RealEdittimer, &QLineEdit::textChanged, this, [this] { RealEdittimerChange(); });
    connect(RealEdittimer, &QLineEdit::returnPressed, this, &TFormStrg::ZeichneNeuClick);
    // Enter in the timer field redraws like the default button, and any radio click goes through
    // setTimerRichtung so the file and the plot follow.
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this](int id) { setTimerRichtung(id); });

    // Connected last: adding the first page already changes the current index, and TabEnter must
    // not run while pages are still missing.
    connect(Seiten, &QTabWidget::currentChanged, this, &TFormStrg::TabEnter);
}

// ---------------------------------------------------------------- algebra tab

void TFormStrg::AlgebraSeiteBauen() {
    // "&Algebra": input line, "=", "?", "Befehle" and the output list.
    auto* algebra = new QWidget;
    auto* spalte = new QVBoxLayout(algebra);
    auto* eingabe = new QHBoxLayout;
    EditEingabe = new QLineEdit(algebra);
    EditEingabe->setObjectName(QStringLiteral("EditEingabe"));
    EditEingabe->setAccessibleName(QStringLiteral("Algebra-Eingabe"));
    EditEingabe->setAccessibleDescription(QStringLiteral("Ein Befehl wie ableitung(x^3), Enter rechnet"));
    EditEingabe->installEventFilter(this);
    BtGleich = new QPushButton(QStringLiteral("="), algebra);
    BtGleich->setMaximumWidth(40);
    BtGleich->setAccessibleName(QStringLiteral("Berechnen"));
    Button1 = new QPushButton(QStringLiteral("?"), algebra);
    Button1->setMaximumWidth(30);
    Button1->setAccessibleName(QStringLiteral("Hilfe zur Algebra"));
    Button4 = new QPushButton(QStringLiteral("Befehle"), algebra);
    eingabe->addWidget(EditEingabe, 1);
    eingabe->addWidget(BtGleich);
    eingabe->addWidget(Button1);
    eingabe->addWidget(Button4);
    auto* memo = new TMyMemo(algebra);
    Listalgebra = memo;
    memo->setAccessibleName(QStringLiteral("Algebra-Ausgabe"));
    Listalgebra->setObjectName(QStringLiteral("Listalgebra"));
    spalte->addLayout(eingabe);
    spalte->addWidget(Listalgebra, 1);
    connect(BtGleich, &QPushButton::clicked, this, &TFormStrg::AlgebraAusfuehren);
    connect(EditEingabe, &QLineEdit::returnPressed, this, &TFormStrg::AlgebraAusfuehren);
    connect(Button1, &QPushButton::clicked, this, &TFormStrg::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &TFormStrg::Button4Click);
    connect(Listalgebra, &QListWidget::itemDoubleClicked, this, [this] { ListalgebraDblClick(); });
    Seiten->addTab(Rollbereich(algebra), QStringLiteral("&Algebra"));

    // The menu of "Befehle": first the regressions, then the command templates.
    AlgebraFkt = new QMenu(this);
    AlgebraFkt->setObjectName(QStringLiteral("AlgebraFkt"));
    QMenu* regression = AlgebraFkt->addMenu(QStringLiteral("Regression"));
    const struct {
        const char* name;
        const char* titel;
    } modelle[] = {{"rlin", "linear (a*x+b)"},
                   {"rexp", "exponentiell (a*b^x)"},
                   {"rlog", "logarithmisch (a+b*ln(x))"},
                   {"rinv", "invers (a+b/x)"},
                   {"rgeo", "geometrisch (a*x^b)"},
                   {"rprop", "proportional (a*x)"},
                   {"raprop", "antiproportional (a/x)"}};
    // Each regression entry is named after its model code, and the command passed on is built from
    // that code.
    for (const auto& m : modelle) {
        // the command is the entry's name without its first letter
        const QString befehl = QStringLiteral("reg(%1)").arg(QString::fromLatin1(m.name + 1));
        QAction* a =
            regression->addAction(QString::fromUtf8(m.titel), this, [this, befehl] { regrClick(befehl); });
        a->setObjectName(QString::fromLatin1(m.name));
    }
    QMenu* individuell = regression->addMenu(QStringLiteral("individuell"));
    individuell
        ->addAction(QStringLiteral("MonteCarlo"), this,
                    [this] { regrClick(QStringLiteral("reg(montecarlo)")); })
        ->setObjectName(QStringLiteral("rmontecarlo"));
    // Six fixed-degree entries: for n = 3 the command is "reg(3)" and the object name "N31", the
    // literal "1" following the number.
    for (int n = 1; n <= 6; ++n)
        individuell
            ->addAction(QString::number(n), this, [this, n] { regrClick(QStringLiteral("reg(%1)").arg(n)); })
            ->setObjectName(QStringLiteral("N%11").arg(n));
    regression
        ->addAction(QStringLiteral("Regression löschen"), this,
                    [this] { regrClick(QStringLiteral("reg(löschen)")); })
        ->setObjectName(QStringLiteral("regressionlschen1"));
    // Each template's index becomes its tag; AlgebrafktClick looks it up again with a bounds
    // check.
    for (int tag = 0; tag < static_cast<int>(KonsolenVorlagen.size()); ++tag)
        AlgebraFkt->addAction(QString::fromUtf8(KonsolenVorlagen[static_cast<std::size_t>(tag)].Beschriftung),
                              this, [this, tag] { AlgebrafktClick(tag); });

    // The console's lines appear as they are written (a fit writes while it runs); from a long
    // calculation on its worker they are queued to the window thread.
    konsole_->ZeileAngefuegt = [this](const std::string& zeile) {
        const auto zeigen = [liste = Listalgebra, text = QString::fromStdString(zeile)] {
            liste->addItem(text);
            liste->scrollToBottom();
        };
        // On the panel's thread the line is added at once; from any other thread it is queued to
        // the list widget's thread, as widgets must not be touched from a worker.
        if (QThread::currentThread() == thread())
            zeigen();
        else
            QMetaObject::invokeMethod(Listalgebra, zeigen, Qt::QueuedConnection);
    };
    konsole_->AusgabeGeleert = [this] { Listalgebra->clear(); };
    // Lines the console already held before the list existed are copied in once.
    for (const std::string& z : konsole_->Listalgebra) Listalgebra->addItem(QString::fromStdString(z));
    befehle_->Anbinden(*konsole_);
    // Redraw, messages and parameter cells of a long calculation wait for its end.
    befehle_->Zeichnen = [this] { plot_.Nachher([this] { plot_.Zeichnen(true); }); };
    // The point goes into the shared point list through punktneu2; a returned row of 0 or less
    // skips the error check and leaves fehler false.
    befehle_->PunktEinfuegen = [this](const std::string& zeile, int position) {
        TPunktZeile ergebnis;
        ergebnis.zeile = punktneu2(QString::fromStdString(zeile), position);
        ergebnis.fehler = ergebnis.zeile > 0 && modell_->Punkte.Fehlerhaft(ergebnis.zeile);
        return ergebnis;
    };
    befehle_->Meldung = [this](const std::string& text) {
        plot_.Nachher([this, text] {
            if (Meldung) Meldung(QString::fromStdString(text));
        });
    };
    // The second argument is ignored; only the parameter row is shown again, once Nachher runs it.
    befehle_->Regression.ParameterZeigen = [this](int zeile, const std::string&) {
        plot_.Nachher([this, zeile] { ParameterWertZeigen(zeile); });
    };
}

void TFormStrg::Button1Click() {
    // Help is asked for whatever is typed in the input line, possibly nothing.
    konsole_->Hilfe(EditEingabe->text().toStdString());
}

void TFormStrg::Button4Click() {
    // The menu opens at the button's lower-left corner, mapped to screen coordinates.
    AlgebraFkt->popup(Button4->mapToGlobal(QPoint(0, Button4->height())));
}

// An out-of-range tag leaves the input line as it is, but the line is still run.
void TFormStrg::AlgebrafktClick(int tag) {
    if (tag >= 0 && tag < static_cast<int>(KonsolenVorlagen.size()))
        EditEingabe->setText(QString::fromUtf8(KonsolenVorlagen[static_cast<std::size_t>(tag)].Text));
    AlgebraAusfuehren();
}

// A regression command is typed into the input line and run exactly as if the user had entered it.
void TFormStrg::regrClick(const QString& befehl) {
    EditEingabe->setText(befehl);
    AlgebraAusfuehren();
}

void TFormStrg::ListalgebraDblClick() {
    // The cast holds because Listalgebra is created as a TMyMemo in AlgebraSeiteBauen; an empty
    // selection changes nothing.
    const QString text = static_cast<TMyMemo*>(Listalgebra)->AusgewaehlterText();
    if (text.isEmpty()) return;
    EditEingabe->setText(text);
    EditEingabe->setFocus();
}

// Returns true when the key is consumed. Up asks the command object for the previous term, Down
// for the next, both from the console's TermCursor; all other keys return false and reach the line
// edit.
bool TFormStrg::EditEingabeTaste(QKeyEvent* taste) {
    const int k = taste->key();
    if (k != Qt::Key_Up && k != Qt::Key_Down) return false;
    // the release of Up and Down is swallowed too
    if (taste->type() == QEvent::KeyRelease) return true;
    const QString term =
        QString::fromStdString(befehle_->TermAnbieten(konsole_->TermCursor, k == Qt::Key_Up ? -1 : 1));
    // With no term on offer the key is still swallowed, so the cursor does not move.
    if (term.isEmpty()) return true;
    // the offered term replaces the selection and stays selected, so the next key replaces it
    const int anfang =
        EditEingabe->hasSelectedText() ? EditEingabe->selectionStart() : EditEingabe->cursorPosition();
    EditEingabe->insert(term);
    EditEingabe->setSelection(anfang, static_cast<int>(term.size()));
    return true;
}

// ---------------------------------------------------------------- access for the main window

TTermModell& TFormStrg::Termliste() {
    return modell_->Terme;
}
TParameterModell& TFormStrg::Parameterliste() {
    return modell_->Parameter;
}

// The repeat is queued at most once per pass of the event loop: later calls before it runs see
// bereichFolgt_ set and queue nothing more.
void TFormStrg::Bereicheinf() {
    if (Achsen) {
        Achsen->Bereicheinf();
        // In true scale the redraw that follows a zoom re-centres the range: show it once more
        // when the command is done.
        if (!bereichFolgt_) {
            bereichFolgt_ = true;
            QTimer::singleShot(0, this, [this] {
                bereichFolgt_ = false;
                if (Achsen) Achsen->Bereicheinf();
            });
        }
    }
    // Runs even when the axes tab is missing, so print settings and display switches always
    // follow.
    tabdruckenEnter();
}

void TFormStrg::tabdruckenEnter() {
    if (Druckseite) Druckseite->tabdruckenEnter();
    // Also called after every file read: the user's own display switches, which a document
    // reset clears and no file stores, come back.
    if (Einstellungen) Einstellungen->Anwenden();
}

// Matching ignores '&' and case, so "quiz" selects "&Quiz"; with no match the current page stays.
void TFormStrg::ZeigeSeite(const QString& name) {
    const QString gesucht = OhneKuerzel(name);
    for (int i = 0; i < Seiten->count(); ++i) {
        if (OhneKuerzel(Seiten->tabText(i)).compare(gesucht, Qt::CaseInsensitive) == 0) {
            Seiten->setCurrentIndex(i);
            return;
        }
    }
}

// The new row is reported back and the graph is marked for a full rebuild on its next draw.
int TFormStrg::termneu2(const QString& term, int position) {
    const int zeile = modell_->Terme.termneu2(term, position);
    if (plot_.GB != nullptr) plot_.GB->Bneu = true;
    return zeile;
}

// Same as termneu2 for points; teiler is passed on to the point model as the field separator.
int TFormStrg::punktneu2(const QString& zeiletab, int position, QChar teiler) {
    const int zeile = modell_->Punkte.punktneu2(zeiletab, position, teiler);
    if (plot_.GB != nullptr) plot_.GB->Bneu = true;
    return zeile;
}

void TFormStrg::AlgebraAnfuegen(const QString& zeile) {
    // The console mirrors every line it gets into the output list.
    konsole_->Anfuegen(zeile.toStdString());
    // only the newest line stays selected, so a drag or double-click never picks up old answers
    Listalgebra->setCurrentRow(Listalgebra->count() - 1, QItemSelectionModel::ClearAndSelect);
}

// Any refusal by the parameter model gives one short "Fehler" message and returns false.
bool TFormStrg::parameterneu2(const QString& zeiletab, int position) {
    if (modell_->Parameter.parameterneu2(zeiletab, position)) return true;
    if (Meldung) Meldung(QStringLiteral("Fehler"));
    return false;
}

void TFormStrg::AlleZeilenNeu() {
    // Re-reading every row can change parameter ranges, so the slider is set again afterwards.
    modell_->AlleZeilenNeu();
    scrolleinstellen();
}

void TFormStrg::Termmarken() {
    TermGrid->viewport()->update();
}

void TFormStrg::Parametermarken() {
    paramGrid->viewport()->update();
}

void TFormStrg::ParameterWertZeigen(int zeile) {
    modell_->Parameter.WertZeigen(zeile);
}

// ---------------------------------------------------------------- parameter slider

void TFormStrg::scrolleinstellen() {
    // With no slider position from the parameter list the slider keeps its old settings.
    const auto stellung = modell_->Parameter.Schieberstellung();
    if (!stellung) return;
    // The lock keeps setMaximum and setValue from running ScrollTChange and writing the position
    // straight back into the model.
    scrollSperre_ = true;
    ScrollT->setMaximum(stellung->maximum);
    ScrollT->setValue(stellung->position);
    scrollSperre_ = false;
}

// Ignored while scrolleinstellen sets the slider; a position the model rejects changes nothing and
// draws nothing.
void TFormStrg::ScrollTChange(int position) {
    if (scrollSperre_) return;
    // With the family shown the picture already holds every value: re-reading the rows for the
    // "Test" texts must not force a rebuild.
    const bool bneu = plot_.GB != nullptr && plot_.GB->Bneu;
    if (!modell_->SchieberNach(position)) return;
    // In family mode the saved flag is put back and the redraw asks for no rebuild; otherwise the
    // redraw is a full one.
    if (dok_.ModeSchar && plot_.GB != nullptr) plot_.GB->Bneu = bneu;
    plot_.Zeichnen(!dok_.ModeSchar);
}

void TFormStrg::Tup() {
    // QScrollBar clamps to its range, so stepping past either end has no effect and sends no
    // valueChanged.
    ScrollT->setValue(ScrollT->value() + 1);
}

void TFormStrg::TDown() {
    ScrollT->setValue(ScrollT->value() - 1);
}

// ---------------------------------------------------------------- bottom bar

void TFormStrg::RExWertChange() {
    // An invalid X keeps the last valid value in the model and the console; only the window title
    // shows the error until the field parses again.
    if (modell_->XSetzen(RExWert->text())) {
        setWindowTitle(QStringLiteral("Steuerung"));
        konsole_->XWert = modell_->XWert();
    } else {
        setWindowTitle(QStringLiteral("Fehler im Feld x="));
    }
}

void TFormStrg::btParameterClick() {
    // The flag also tells GridDerSeite whether the parameter grid may take focus.
    parameterSichtbar_ = !parameterSichtbar_;
    // The pages give up the room; they scroll when it gets too little.
    parameterbereich_->setVisible(parameterSichtbar_);
}

// Acts on the current page only. On "Algebra" the console is cleared outside the undo history;
// every other page becomes one undoable "Alle löschen" step with view scope, even a page with
// nothing to clear, which then only re-reads the rows.
void TFormStrg::ButtonloeschenClick() {
    const QString seite = OhneKuerzel(Seiten->tabText(Seiten->currentIndex()));
    if (seite == QStringLiteral("Algebra")) {
        // The console's lines are no part of the lesson.
        konsole_->Loeschen();
        Listalgebra->clear();
        // Whatever the console still holds after Loeschen is shown again.
        for (const std::string& z : konsole_->Listalgebra) Listalgebra->addItem(QString::fromStdString(z));
        return;
    }
    lektion_.Schritt(
        QStringLiteral("Alle löschen"),
        [&] {
            if (seite == QStringLiteral("Terme")) modell_->TermeLeeren();
            // Rows 1 to RowCount-1 are cleared in columns X through text; row 0 is left alone.
            if (seite == QStringLiteral("Punkte"))
                modell_->Punkte.Leeren(1, modell_->Punkte.RowCount() - 1, TPunktModell::SpalteX,
                                       TPunktModell::SpalteText);
            if (seite == QStringLiteral("Wertetabelle")) Werte->Tabelle().Leeren();
            // The visible range A is set back to S, the box goes to a 1:1 scale, and the X field,
            // which the axes page never shows, is hidden.
            if (seite == QStringLiteral("Achsen")) {
                dok_.A = dok_.S;
                if (plot_.GB != nullptr) plot_.GB->EinszuEins();
                LabelX->hide();
                RExWert->hide();
                Bereicheinf();
            }
            // Runs for every page, so terms and parameters are re-read after any clearing.
            AlleZeilenNeu();
        },
        TLektion::TUmfang::Ansicht);
    plot_.Zeichnen(true);
}

// Returns the grid Ctrl+Tab returns to: terms on index 0, then points, then the value table; other
// pages give the parameter grid only while it is shown, else null.
QWidget* TFormStrg::GridDerSeite() const {
    QWidget* seite = Seiten->currentWidget();
    if (Seiten->currentIndex() == 0) return TermGrid;
    if (seite == TabPunkte) return PunktGrid;
    if (seite == TabWerte) return Werte->Wertgrid;
    // A page without a grid: the parameter grid when it is shown.
    return parameterSichtbar_ ? paramGrid : nullptr;
}

bool TFormStrg::WertetabelleSichtbar() const {
    return isVisible() && Seiten->currentWidget() == TabWerte;
}

// With quiz set, a running test and a quiz page, the quiz tab opens and its answer field gets
// focus, and the term list is left alone.
void TFormStrg::TermeFokussieren(bool quiz) {
    // While a quiz runs the term list is the task: the answer field takes the keys.
    if (quiz && dok_.ModeTest && Quizseite != nullptr) {
        ZeigeSeite(QStringLiteral("Quiz"));
        Quizseite->Test_Eingabe->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    ZeigeSeite(QStringLiteral("Terme"));
    const QModelIndex aktuell = TermGrid->currentIndex();
    // Gehezu counts rows from 1, so the model row 0 becomes 1, and with no current cell row 1 is
    // used.
    TermGrid->Gehezu(aktuell.isValid() ? aktuell.row() + 1 : 1, TTermModell::SpalteTerm);
    // While a quiz hides the grid it takes no focus.
    if (TermGrid->isVisibleTo(this)) TermGrid->setFocus(Qt::ShortcutFocusReason);
}

void TFormStrg::ZeichneNeuClick() {
    // On the value table page the table is computed first, so Enter there both fills the table and
    // redraws.
    if (Seiten->currentWidget() == TabWerte) Werte->WerteExecute();
    plot_.Zeichnen(true);
}

void TFormStrg::TabEnter(int index) {
    const QString seite = OhneKuerzel(Seiten->tabText(index));
    // The X field only matters where a term is evaluated at X: the terms and algebra pages.
    const bool mitX = seite == QStringLiteral("Terme") || seite == QStringLiteral("Algebra");
    LabelX->setVisible(mitX);
    RExWert->setVisible(mitX);
    QWidget* aktiv = Seiten->widget(index);
    if (aktiv == TabBereich) Achsen->TabBereichEnter();
    if (aktiv == tabdrucken) Druckseite->tabdruckenEnter();
    // The settings page is a scroll area around Einstellungen, hence the ancestor test instead of
    // comparing widgets.
    if (aktiv != nullptr && aktiv->isAncestorOf(Einstellungen)) Einstellungen->TabEinstellungenEnter();
    // An empty value table is filled with Enter.
    if (Seiten->widget(index) == TabWerte && !Werte->Tabelle().Gefuellt()) BitBtn2->setFocus();
}

// ---------------------------------------------------------------- timer settings

int TFormStrg::TimerIntervall() const {
    Extended wert = 0;
    // Text that is not a number keeps the plot timer's current interval, or 1000 ms with no timer.
    if (!RealEdittimer->istzahl()) return plot_.Timer != nullptr ? plot_.Timer->interval() : 1000;
    wert = RealEdittimer->Zahl();
    // An interval below 1 ms would rebuild the picture without pause.
    if (!(wert >= 1)) return 1;
    if (wert > static_cast<Extended>(INT_MAX)) return INT_MAX;
    // Larger values are capped at INT_MAX, the rest rounded half away from zero: 2.5 gives 3.
    return static_cast<int>(std::lround(static_cast<double>(wert)));
}

void TFormStrg::RealEdittimerChange() {
    // An interval of zero or below is refused.
    const bool gut = RealEdittimer->istzahl() && RealEdittimer->Zahl() > 0;
    QPalette farben = RealEdittimer->palette();
    farben.setColor(QPalette::Text, gut ? palette().color(QPalette::Text) : QColor(Qt::red));
    RealEdittimer->setPalette(farben);
    // The "falsch" property marks the field as invalid alongside the red text.
    RealEdittimer->setProperty("falsch", !gut);
    if (!gut) return;
    // The file is only touched, and the lesson only marked, when the text really differs, so
    // re-showing a loaded file changes nothing.
    if (Datei->TimerText != RealEdittimer->text()) {
        Datei->TimerText = RealEdittimer->text();
        lektion_.Vormerken();
    }
    // The interval goes through TimerIntervall, so a text like "0.5" that passes here still
    // becomes at least 1 ms.
    if (plot_.Timer != nullptr) plot_.Timer->setInterval(TimerIntervall());
}

int TFormStrg::TimerRichtung() const {
    // Nothing checked gives -1, which is read as 0, "Rauf".
    return std::max(RadioGroup1->checkedId(), 0);
}

void TFormStrg::setTimerRichtung(int index) {
    // Only 0, 1 and 2 are accepted; other values leave radio buttons, plot and file unchanged.
    if (index < 0 || index > 2) return;
    // Checking the button by hand does not emit idClicked, so this does not loop back.
    if (RadioGroup1->checkedId() != index) RadioGroup1->button(index)->setChecked(true);
    plot_.Timertag = index;
    // Like the timer text, the file is only marked when the direction really changes; the signal
    // is emitted either way.
    if (Datei->TimerRichtung != index) {
        Datei->TimerRichtung = index;
        lektion_.Vormerken();
    }
    emit TimerRichtungGeaendert(index);
}

// ---------------------------------------------------------------- algebra tab

void TFormStrg::AlgebraAusfuehren() {
    // X and the visible range are read fresh before each command, since both may have changed
    // since the last one.
    konsole_->XWert = modell_->XWert();
    konsole_->Bereich = TAusschnitt{dok_.A.xMin, dok_.A.xMax, dok_.A.yMin, dok_.A.yMax};
    const std::string zeile = EditEingabe->text().toStdString();
    TKonsolenLauf lauf = TKonsolenLauf::Leer;
    // Commands that AmFenster accepts run here directly; all others run inside plot_.LangeArbeit,
    // and the outcome is read back from lauf afterwards.
    if (TAlgebraKonsole::AmFenster(zeile))
        lauf = konsole_->Ausfuehren(zeile);
    else
        plot_.LangeArbeit([&] { lauf = konsole_->Ausfuehren(zeile); });
    // The console decides what stays in the input line after a run, possibly an edited or emptied
    // command.
    EditEingabe->setText(QString::fromStdString(konsole_->Eingabe));
    if (lauf == TKonsolenLauf::Platzhalter) {
        // typing replaces the placeholder
        EditEingabe->setFocus();
        // The placeholder range comes from the console, as start and length in characters.
        EditEingabe->setSelection(static_cast<int>(konsole_->AuswahlStart),
                                  static_cast<int>(konsole_->AuswahlLaenge));
    } else if (lauf == TKonsolenLauf::Ausgabe && Listalgebra->count() > 0) {
        // After output the newest line is selected and focused, so a double-click or drag takes
        // the latest answer.
        Listalgebra->setCurrentRow(Listalgebra->count() - 1, QItemSelectionModel::ClearAndSelect);
        Listalgebra->setFocus();
    }
}

// ---------------------------------------------------------------- on-screen keyboard

QString TFormStrg::tastatur(const QString& text) {
    // One keyboard window is created on first use and reused for every field after that.
    if (tasten_ == nullptr) tasten_ = new TFormTasten(text, this);
    return tasten_->Zeigen(text);
}

void TFormStrg::TastaturAnbinden(QLineEdit* feld) {
    // Every field bound here calls the same shared keyboard window through tastatur.
    TastaturFeld(feld, [this](const QString& text) { return tastatur(text); });
}

void TFormStrg::TastaturVerbinden() {
    // Grids take the call as a value; plain fields build their own through TastaturAnbinden.
    const TTastaturAufruf aufruf = [this](const QString& text) { return tastatur(text); };
    TastaturAnbinden(EditEingabe);
    TastaturAnbinden(RExWert);
    TastaturAnbinden(RealEdittimer);
    if (Quizseite != nullptr) TastaturAnbinden(Quizseite->Test_Eingabe);
    if (Achsen != nullptr)
        // every field of the tab, so the range can be set with the pen alone
        for (QLineEdit* f :
             {static_cast<QLineEdit*>(Achsen->XMinEdit), static_cast<QLineEdit*>(Achsen->XMaxEdit),
              static_cast<QLineEdit*>(Achsen->yminEdit), static_cast<QLineEdit*>(Achsen->yMaxedit),
              static_cast<QLineEdit*>(Achsen->xAbstEdit), static_cast<QLineEdit*>(Achsen->YAbstEdit),
              static_cast<QLineEdit*>(Achsen->ReSubx), static_cast<QLineEdit*>(Achsen->ReSuby),
              Achsen->EditxText, Achsen->Editytext})
            TastaturAnbinden(f);
    if (Druckseite != nullptr) TastaturAnbinden(Druckseite->RealVergroessern);
    // Only the term column is editable with the keyboard; a finished edit marks the graph for a
    // rebuild and redraws.
    TastaturGrid(
        TermGrid, aufruf, [](const QModelIndex& i) { return i.column() == TTermModell::SpalteTerm; },
        [this](const QModelIndex&) {
            if (plot_.GB != nullptr) plot_.GB->Bneu = true;
            plot_.Zeichnen(true);
        });
    TastaturGrid(
        paramGrid, aufruf,
        [this](const QModelIndex& i) {
            return !paramGrid->FesterBereich && i.column() >= TParameterModell::SpalteName &&
                   i.column() <= TParameterModell::SpalteSchritt;
        },
        [this](const QModelIndex&) {
            scrolleinstellen();
            plot_.Zeichnen(true);
        });
    // Point cells X through text can be edited with the keyboard, and each edit redraws.
    if (PunktGrid != nullptr)
        TastaturGrid(
            PunktGrid, aufruf,
            [](const QModelIndex& i) {
                return i.column() >= TPunktModell::SpalteX && i.column() <= TPunktModell::SpalteText;
            },
            [this](const QModelIndex&) {
                if (plot_.GB != nullptr) plot_.GB->Bneu = true;
                plot_.Zeichnen(true);
            });
    TermGrid->Aendern->setEnabled(true);
    connect(TermGrid->Aendern, &QAction::triggered, this, &TFormStrg::AendernClick);
}

// AktuelleZeile counts from 1, hence the -1; a current row of 0 gives an invalid index and nothing
// happens.
void TFormStrg::AendernClick() {
    const QModelIndex zelle = Termliste().index(TermGrid->AktuelleZeile() - 1, TTermModell::SpalteTerm);
    if (!zelle.isValid()) return;
    // The cell's edit text goes into the keyboard window, and whatever comes back is written into
    // the model as it is.
    const QString neu = tastatur(zelle.data(Qt::EditRole).toString());
    Termliste().setData(zelle, neu, Qt::EditRole);
    if (plot_.GB != nullptr) plot_.GB->Bneu = true;
    plot_.Zeichnen(true);
}

// ---------------------------------------------------------------- window

void TFormStrg::keyPressEvent(QKeyEvent* event) {
    // Only F1 without modifiers opens help; Shift+F1 and the like pass on.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        helpclick();
        return;
    }
    // Shift+Q brings the main window up, with the graph taking the keys.
    if (event->key() == Qt::Key_Q && event->modifiers() == Qt::ShiftModifier) {
        plot_.Fenster()->raise();
        plot_.Fenster()->activateWindow();
        if (plot_.GB != nullptr) plot_.GB->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TFormStrg::eventFilter(QObject* objekt, QEvent* ereignis) {
    // Both press and release of the input line go to EditEingabeTaste, which consumes only Up and
    // Down.
    if (objekt == EditEingabe && EditEingabe != nullptr &&
        (ereignis->type() == QEvent::KeyPress || ereignis->type() == QEvent::KeyRelease))
        return EditEingabeTaste(static_cast<QKeyEvent*>(ereignis));
    // Ctrl+Tab on "ZeichneNeu" goes back to the grid of the active tab.
    if (objekt == BitBtn2 && IstCtrlTab(ereignis)) {
        // The focus moves on the press; the release is swallowed as well, so the button never sees
        // Ctrl+Tab.
        if (ereignis->type() == QEvent::KeyPress) {
            if (QWidget* grid = GridDerSeite()) grid->setFocus(Qt::TabFocusReason);
        }
        ereignis->accept();
        return true;
    }
    return QWidget::eventFilter(objekt, ereignis);
}

// ---------------------------------------------------------------- lesson files and help

QString TFormStrg::AktuellerAbschnitt() const {
    // An out-of-range section index, including the -1 of "none", gives an empty string.
    if (Datei->Abschnitt < 0 || Datei->Abschnitt >= Datei->Abschnitte.size()) return QString();
    return Datei->Abschnitte[Datei->Abschnitt];
}

void TFormStrg::DateiAnzeigen() {
    // Task text and timer settings come from the file; setTimerRichtung marks the lesson only if
    // the value differs.
    Aufgabe->Anzeigen(*Datei);
    RealEdittimer->setText(Datei->TimerText);
    setTimerRichtung(Datei->TimerRichtung);
    // Window bounds from the file, only where the window stays on a screen, and never beyond
    // it; a maximised window stays as the user made it.
    const auto& f = Datei->Fenster;
    const auto& da = Datei->FensterGelesen;
    QWidget* fenster = plot_.Fenster();
    if ((da[0] || da[1] || da[2] || da[3]) && !fenster->isMaximized() && !fenster->isFullScreen()) {
        QRect r = fenster->geometry();
        if (da[0]) r.moveTop(f[0]);
        if (da[1]) r.moveLeft(f[1]);
        if (da[2] && f[2] > 0) r.setHeight(f[2]);
        if (da[3] && f[3] > 0) r.setWidth(f[3]);
        // The frame margins are taken off each screen's free area, so it is the outer frame that
        // has to fit.
        const QMargins rahmen(fenster->geometry().left() - fenster->frameGeometry().left(),
                              fenster->geometry().top() - fenster->frameGeometry().top(),
                              fenster->frameGeometry().right() - fenster->geometry().right(),
                              fenster->frameGeometry().bottom() - fenster->geometry().bottom());
        // The first screen whose free area meets the rectangle takes it; if none does, the window
        // keeps its geometry.
        for (const QScreen* schirm : QGuiApplication::screens()) {
            const QRect frei = schirm->availableGeometry().marginsRemoved(rahmen);
            if (!frei.intersects(r)) continue;
            // The size is capped at the free area but never below the window's minimum size.
            r.setSize(r.size().boundedTo(frei.size()).expandedTo(fenster->minimumSize()));
            r.moveLeft(
                std::clamp(r.left(), frei.left(), std::max(frei.left(), frei.right() + 1 - r.width())));
            r.moveTop(std::clamp(r.top(), frei.top(), std::max(frei.top(), frei.bottom() + 1 - r.height())));
            fenster->setGeometry(r);
            break;
        }
    }
    // The plot menu's trace and family checks are set to match the loaded document.
    plot_.MSpur->setChecked(dok_.ModeSpur);
    plot_.MSchar->setChecked(dok_.ModeSchar);
    // A file with a task opens on the task page.
    if (!Datei->Aufgabe.isEmpty()) ZeigeSeite(QStringLiteral("Aufgabe"));
    scrolleinstellen();
    // Bereicheinf also calls tabdruckenEnter; the second call below does the same work again.
    Bereicheinf();
    // The tabs that mirror document values take them over.
    tabdruckenEnter();
    if (Quizseite != nullptr) Quizseite->DokumentUebernehmen();
}

// A document the user opens or makes while a quiz runs ends the quiz first: its terms would stay
// hidden as the "task", and "Quiz ausschalten" would then throw the document away.
bool TFormStrg::QuizBeenden() {
    // Returns false with no quiz page, with no quiz running (Zustand 0), or while the quiz makes
    // its own document; only then does the caller go on.
    if (quizDokument_ || Quizseite == nullptr || Quizseite->Quiz().Zustand == 0) return false;
    // Returns true, so the caller stops and lets the quiz's own call make the document.
    Quizseite->Quiz().StartClick();  // state 0, which makes the new document itself
    return true;
}

bool TFormStrg::Dateioeffnen(const QString& name, const QString& abschnitt) {
    // The read result and the section go to Anwenden, whose result is returned.
    return Anwenden(Datei->Einlesen(name), abschnitt);
}

bool TFormStrg::dateispeichern(const QString& name, const QString& abschnittKopf) {
    // The window's current values go into the file record before it is written.
    FensterwerteUebernehmen();
    const bool gut = Datei->dateispeichern(name, abschnittKopf);
    // On failure all of the file's messages are shown together, one per line.
    if (!gut && Meldung) Meldung(Datei->Meldungen.join(QLatin1Char('\n')));
    if (gut) {
        // The saved section belongs to the file's list from now on.
        const QString abschnitt = abschnittKopf.mid(1, abschnittKopf.size() - 2);
        if (!Datei->Abschnitte.contains(abschnitt)) Datei->Abschnitte << abschnitt;
        Datei->Abschnitt = static_cast<int>(Datei->Abschnitte.indexOf(abschnitt));
        Aufgabe->Anzeigen(*Datei);
        // The lesson counts as saved only on success.
        lektion_.Gespeichert();
    }
    return gut;
}

void TFormStrg::NeuesDokument() {
    // A running quiz handles the new document itself, so nothing here runs.
    if (QuizBeenden()) return;
    lektion_.Neu();
    // Trace mode is switched off through the plot window before the new document starts.
    if (dok_.ModeSpur) plot_.ModeExecute(TPlotFenster::TModus::Spur);
    dok_.aktuellfkt = 1;
    RealEdittimer->setText(Datei->TimerText);
    setTimerRichtung(Datei->TimerRichtung);
    if (plot_.GB != nullptr) plot_.GB->Standard();
    Aufgabe->Anzeigen(*Datei);
    plot_.MSpur->setChecked(dok_.ModeSpur);
    plot_.MSchar->setChecked(dok_.ModeSchar);
    Bereicheinf();
    tabdruckenEnter();
    if (Quizseite != nullptr) Quizseite->DokumentUebernehmen();
    // After the reset a default.tgx in the working directory, if present, is loaded on top of it;
    // a redraw follows either way.
    const QString standard = QDir::current().filePath(QStringLiteral("default.tgx"));
    if (QFileInfo(standard).isFile()) Dateioeffnen(standard, QString());
    plot_.Zeichnen(true);
}

void TFormStrg::Startdokument(const QStringList& argumente) {
    // The first argument other than "-m" is the file; with none, default.tgx in the working
    // directory is used, and with neither nothing is opened.
    QString name;
    for (const QString& a : argumente)
        if (a != QLatin1String("-m")) {
            name = a;
            break;
        }
    if (name.isEmpty() && QFileInfo(QDir::current().filePath(QStringLiteral("default.tgx"))).isFile())
        name = QDir::current().filePath(QStringLiteral("default.tgx"));
    if (!name.isEmpty()) Dateioeffnen(name, QString());
}

QString TFormStrg::Hilfethema() const {
    // The help topic is the current tab's caption without '&': "&Wertetabelle" gives
    // "Wertetabelle".
    const QString seite = OhneKuerzel(Seiten->tabText(Seiten->currentIndex()));
    if (seite == QStringLiteral("Achsen")) return QStringLiteral("Achsen");
    return seite;
}

void TFormStrg::helpclick() {
    // The help window is opened for the panel, with the current page's topic.
    HilfeZeigen(Hilfethema(), this);
}
