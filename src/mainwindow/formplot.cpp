/*
 * Builds the program's main window around the graph box GB and routes the user's input into its
 * commands. The constructor first creates the actions, then the menus, tool bar, status bar and
 * area commands, in that order, because later builders look up menus, the tool bar and kontext_
 * made by earlier ones. Keys from anywhere in the application and all events of GB pass through
 * eventFilter, which hands them to Taste and Maus. These move the cross-hair, zoom, switch modes
 * or animate a parameter. Nearly every command ends in Zeichnen. Zeichnen defers the redraw while
 * a TLangeArbeit calculation runs, then fills the four status panels and the title. The docked
 * panel strg_ arrives later through setSteuerung, and every use of it is guarded.
 */
#include "mainwindow/formplot.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QWheelEvent>

#include "algebra/dokumentbefehle.h"
#include "arith/texte.h"
#include "arith/zahlformat.h"
#include "dokument/hilfe.h"
#include "dokument/lektion.h"
#include "dokument/termmodell.h"
#include "engine/fkt.h"
#include "mainwindow/graphzugang.h"
#include "mainwindow/langearbeit.h"
#include "mainwindow/statusfeld.h"
#include "mainwindow/steuerungsdock.h"
#include "mainwindow/symbole.h"
#include "matrix/fmmatrix.h"
#include "panel/formstrg.h"
#include "panel/tabwerte.h"
#include "ton/tonausgabe.h"
#include "ton/tonerzeuger.h"
#include "view/terme.h"
#include "widgets/aboutbox.h"
#include "widgets/graphikbox.h"
#include "widgets/hilfefenster.h"
#include "widgets/tafelbedienung.h"

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A fraction gives Zaehler/Nenner. A value that is not a fraction, or a fraction with a zero
// denominator, gives Zahl.
Extended Wert(const TBruch& b) {
    if (b.Istbruch && b.Nenner != 0) return static_cast<Extended>(b.Zaehler) / b.Nenner;
    return b.Zahl;
}

}  // namespace

TFormPlot::TFormPlot(TTerme& dokument, TFkt& fkt, QWidget* parent)
    : QMainWindow(parent), TPlotFenster(dokument), Fk(fkt) {
    Titel(QStringLiteral("Tafelgrafix"));
    // GB reads the document Dok and evaluates through Fk, both of which this window shares.
    GB = new TGraphikBox(Dok, Fk, this);
    GB->setFocusPolicy(Qt::StrongFocus);
    GB->setMouseTracking(true);
    GB->setAcceptDrops(true);
    GB->setCursor(Qt::PointingHandCursor);
    // Every event of the graph box first reaches eventFilter, which routes it to Maus.
    GB->installEventFilter(this);
    GraphZugangEinrichten();
    GB->setAccessibleName(QStringLiteral("Schaubild"));
    setCentralWidget(GB);
    GB->setFocus();

    // The 1000 ms interval holds only until TBTimerClick sets the panel's interval.
    Timer = new QTimer(this);
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, &TFormPlot::Timer1Timer);

    // Messages appear as modal information boxes under the program name.
    Meldung = [this](const QString& text) {
        QMessageBox::information(this, QStringLiteral("Tafelgrafix"), text);
    };
    Lautsprecher = new TTonausgabe(this);
    // A tone request plays a sine tone of the given frequency and length through the speaker.
    Tonausgabe = [this](int hz, int ms) { Lautsprecher->Toene(Sinuston(hz, ms)); };

    // AktionenAnlegen and HoerAktionenAnlegen must come before MenuesAnlegen and
    // WerkzeugleisteAnlegen, which add the actions they create. FlaechenAktionenAnlegen comes
    // last, because it needs kontext_ and the tool bar.
    AktionenAnlegen();
    HoerAktionenAnlegen();
    // Gestures of the pen and the right button, and the fingers on the graph.
    TTafelbedienung& tafel = GB->Bedienung();
    // Each gesture triggers the same action as its menu entry or key. Gestures not listed do
    // nothing.
    tafel.Geste = [this](TGeste g) {
        QAction* befehl = g == TGeste::ChevronLinks      ? ZoomOut
                          : g == TGeste::ChevronRechts   ? ZoomIn
                          : g == TGeste::HalbkreisLinks  ? Grenzendef
                          : g == TGeste::HalbkreisRechts ? ActioncenterZoom
                          : g == TGeste::ChevronUnten    ? AcTerme
                                                         : nullptr;
        if (befehl) befehl->trigger();
    };
    tafel.Zoomen = [this](QPoint pixel, bool hinein) { ZoomUm(pixel, hinein); };
    // The finger offset is passed negated to Verschiebebild, and the panel's range fields and the
    // picture follow.
    tafel.Verschieben = [this](QPoint um) {
        GB->Verschiebebild(-um.x(), -um.y());
        Bereiche();
        Zeichnen(true);
    };
    // Pen gestures stay off while a drag already means something else: moving the picture or
    // drawing the slope triangle.
    tafel.StiftgestenErlaubt = [this] { return !GB->modemove && !ActionDreieck->isChecked(); };
    MenuesAnlegen();
    AusgabeAktionenAnlegen();
    WerkzeugleisteAnlegen();
    StatusleisteAnlegen();
    FlaechenAktionenAnlegen();

    // Arbeit exists only from here on. Zeichnen checks it for null, because it may run earlier.
    Arbeit = new TLangeArbeit(Fk, statusBar(), this);
    Arbeit->Notiz = [this](const QString& text) {
        // The note of a stopped calculation stays through the redraws after it, until the next
        // calculation starts.
        HinweisWeg(TLangeArbeit::Abbruchnotiz());
        // The stop note is kept as the standing note hinweis_. That way Zeichnen, which puts
        // hinweis_ into panel 2 when no function text is shown there, keeps showing it after
        // redraws.
        if (text == TLangeArbeit::Abbruchnotiz())
            Hinweis(text);
        else
            SetzeStatus(2, text.isEmpty() ? hinweis_ : text);
    };
    // The animation evaluates terms at every tick: it waits while a calculation runs.
    connect(Arbeit, &TLangeArbeit::begonnen, this, [this] {
        // The flag records whether the animation was running, so the end of the calculation
        // restarts it only in that case.
        animationAngehalten_ = Timer->isActive();
        Timer->stop();
    });
    connect(Arbeit, &TLangeArbeit::beendet, this, [this] {
        if (animationAngehalten_) Timer->start();
        animationAngehalten_ = false;
        // The redraw that Zeichnen put off during the calculation is done now. std::exchange
        // resets neuNachholen_ and passes on whether any deferred call asked for a rebuild.
        if (!zeichnenNachholen_) return;
        zeichnenNachholen_ = false;
        Zeichnen(std::exchange(neuNachholen_, false));
    });

    // The window sees every key before the focused control does.
    qApp->installEventFilter(this);

    // Most of the screen, for the graph and the docked panel; the start sets the real place
    // (FensterEinrichten).
    if (QScreen* schirm = QGuiApplication::primaryScreen())
        resize(schirm->availableGeometry().size() * 9 / 10);
    else
        resize(900, 680);
}

TFormPlot::~TFormPlot() {
    // The application-wide filter has to go with the window, or events would still reach a
    // destroyed filter.
    qApp->removeEventFilter(this);
    // The docked panel goes first, while this window is whole: closing an open editor of its
    // grids reads the row and marks the picture.
    delete dock_;
    dock_ = nullptr;
    // strg_ belonged to the deleted dock, so it is cleared along with it.
    strg_ = nullptr;
}

// Several calls in a row show one box. While one message is pending, later calls and their texts
// are dropped. The box opens from the event loop after the current event, not inside the caller.
void TFormPlot::PolyMeldungVormerken(const std::string& text) {
    if (polyMeldungVorgemerkt_) return;
    polyMeldungVorgemerkt_ = true;
    QTimer::singleShot(0, this, [this, text] {
        polyMeldungVorgemerkt_ = false;
        if (Meldung) Meldung(QString::fromStdString(text));
    });
}

// ---------------------------------------------------------------- actions, menus, tool bar

void TFormPlot::AktionenAnlegen() {
    // Creates one action with its icon, optional shortcut and tooltip, connects it and adds it to
    // the window. The tooltip falls back to the text without ampersands.
    auto neu = [this](QAction*& a, const QString& text, const QIcon& bild, const QKeySequence& taste,
                      const QString& hinweis, auto handler) {
        a = new QAction(text, this);
        a->setIcon(bild);
        if (!taste.isEmpty()) a->setShortcut(taste);
        // Hints are tooltips only: a status tip would cover the four status panels.
        a->setToolTip(hinweis.isEmpty() ? QString(text).remove(QLatin1Char('&')) : hinweis);
        connect(a, &QAction::triggered, this, handler);
        addAction(a);  // shortcuts work while the menu bar is hidden, too
    };
    // Turns an icon identifier into its QIcon.
    auto s = [](TSymbol x) { return Symbol(x); };

    neu(AcTerme, QStringLiteral("Terme"), s(TSymbol::Terme), QKeySequence(Qt::CTRL | Qt::Key_A),
        QStringLiteral("Steuerung ein- und ausblenden (Strg+A)"), [this] { AcTermeExecute(); });
    AcTerme->setCheckable(true);
    neu(Beenden, QStringLiteral("Beenden"), s(TSymbol::Beenden), QKeySequence(), QString(),
        [this] { close(); });

    // Zoom takes in/out, then whether the x-axis and the y-axis are scaled.
    neu(ZoomIn, QStringLiteral("vergrößern"), s(TSymbol::Vergroessern), QKeySequence(Qt::Key_F2),
        QStringLiteral("vergrößern (F2)"), [this] { Zoom(true, true, true); });
    neu(ZoomOut, QStringLiteral("verkleinern"), s(TSymbol::Verkleinern), QKeySequence(Qt::Key_F3),
        QStringLiteral("verkleinern (F3)"), [this] { Zoom(false, true, true); });
    neu(ZoomInX, QStringLiteral("x-Achse"), QIcon(), QKeySequence(), QStringLiteral("x-Achse vergrößern"),
        [this] { Zoom(true, true, false); });
    neu(ZoomInY, QStringLiteral("y-Achse"), QIcon(), QKeySequence(), QStringLiteral("y-Achse vergrößern"),
        [this] { Zoom(true, false, true); });
    neu(ZoomOutX, QStringLiteral("x-Achse"), QIcon(), QKeySequence(), QStringLiteral("x-Achse verkleinern"),
        [this] { Zoom(false, true, false); });
    neu(ZoomOutY, QStringLiteral("y-Achse"), QIcon(), QKeySequence(), QStringLiteral("y-Achse verkleinern"),
        [this] { Zoom(false, false, true); });
    neu(Zentrieren, QStringLiteral("Zentrieren"), s(TSymbol::Zentrieren), QKeySequence(Qt::Key_F4),
        QStringLiteral("Zentrieren (F4)"), [this] { ZentrierenExecute(); });
    neu(Grenzendef, QStringLiteral("Standardeinstellung"), s(TSymbol::Standard), QKeySequence(Qt::Key_F5),
        QStringLiteral("Standardeinstellung (F5)"), [this] { GrenzendefExecute(); });
    neu(ActionFokus, QStringLiteral("Fokus wechseln"), QIcon(), QKeySequence(Qt::Key_F6),
        QStringLiteral("zwischen Schaubild und Steuerung wechseln (F6)"), [this] { ActionFokusExecute(); });
    neu(fdown, QStringLiteral("Funktion darunter"), s(TSymbol::FunktionUnten), QKeySequence(Qt::Key_F7),
        QStringLiteral("Spur auf die Funktion darunter (F7)"), [this] { fdownExecute(); });
    neu(fup, QStringLiteral("Funktion darüber"), s(TSymbol::FunktionOben), QKeySequence(Qt::Key_F8),
        QStringLiteral("Spur auf die Funktion darüber (F8)"), [this] { fupExecute(); });
    neu(ActionSound, QStringLiteral("Ton"), s(TSymbol::Ton), QKeySequence(Qt::Key_F9),
        QStringLiteral("Ton ein/aus (F9)"), [this] { ActionSoundExecute(); });
    ActionSound->setCheckable(true);
    neu(ActioncenterZoom, QStringLiteral("Zentrieren und vergrößern"), QIcon(), QKeySequence(), QString(),
        [this] { ActioncenterZoomExecute(); });
    neu(Actionmove, QStringLiteral("Verschieben"), s(TSymbol::Verschieben), QKeySequence(),
        QStringLiteral("Bild mit Maus und Pfeiltasten verschieben (Doppelklick ins Schaubild)"),
        [this] { ActionmoveExecute(); });
    Actionmove->setCheckable(true);
    neu(ActionDreieck, QStringLiteral("Steigungsdreieck"), s(TSymbol::Steigungsdreieck), QKeySequence(),
        QStringLiteral("Steigungsdreieck: mit der Maus ziehen (oder Alt+Umschalt+Ziehen)"), [this] {
            // The slope triangle's hint sits in status panel 3 while the action is checked.
            SetzeStatus(3, ActionDreieck->isChecked()
                               ? QStringLiteral("Steigungsdreieck: mit gedrückter Maustaste ziehen")
                               : QString());
        });
    ActionDreieck->setCheckable(true);
    neu(ZeichneNeu, QStringLiteral("ZeichneNeu"), s(TSymbol::ZeichneNeu), QKeySequence(),
        QStringLiteral("neu zeichnen"), [this] { ZeichneNeuExecute(); });

    neu(MSpur, QStringLiteral("Spur"), s(TSymbol::Spur), QKeySequence(Qt::CTRL | Qt::Key_S),
        QStringLiteral("Spur (Strg+S)"), [this] { ModeExecute(TModus::Spur); });
    neu(MTangente, QStringLiteral("Tangente"), s(TSymbol::Tangente), QKeySequence(Qt::CTRL | Qt::Key_T),
        QStringLiteral("Tangente (Strg+T)"), [this] { ModeExecute(TModus::Tangente); });
    neu(MNormale, QStringLiteral("Senkrechte"), s(TSymbol::Normale), QKeySequence(Qt::CTRL | Qt::Key_N),
        QStringLiteral("Senkrechte (Strg+N)"), [this] { ModeExecute(TModus::Normale); });
    neu(MDerive, QStringLiteral("Ableitung"), s(TSymbol::Ableitung), QKeySequence(Qt::CTRL | Qt::Key_D),
        QStringLiteral("Ableitung (Strg+D)"), [this] { ModeExecute(TModus::Derive); });
    neu(Mkruemmung, QStringLiteral("Krümmung"), s(TSymbol::Kruemmung), QKeySequence(Qt::CTRL | Qt::Key_K),
        QStringLiteral("Krümmungskreis (Strg+K)"), [this] { ModeExecute(TModus::Kruemmung); });
    neu(MSchar, QStringLiteral("Funktionenschar"), s(TSymbol::Schar), QKeySequence(Qt::CTRL | Qt::Key_F),
        QStringLiteral("Funktionenschar (Strg+F)"), [this] { ModeExecute(TModus::Schar); });
    // The mode actions are checkable, and ModeExecute sets their checks from the document
    // afterwards.
    for (QAction* a : {MSpur, MTangente, MNormale, MDerive, Mkruemmung, MSchar}) a->setCheckable(true);

    neu(TBTimer, QStringLiteral("Timer"), s(TSymbol::Timer), QKeySequence(),
        QStringLiteral("Parameter animieren"), [this] { TBTimerClick(); });
    TBTimer->setCheckable(true);
    neu(AcTup, QStringLiteral("t vergrößern"), QIcon(), QKeySequence(), QString(), [this] { Tup(); });
    neu(AcTDown, QStringLiteral("t verkleinern"), QIcon(), QKeySequence(), QString(), [this] { TDown(); });
    neu(SteuerungAus, QStringLiteral("Steuerung aus"), QIcon(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_X),
        QString(), [this] { SteuerungClick(QStringLiteral("Steuerung aus")); });
    neu(MenuMatrix, QStringLiteral("Matrix"), QIcon(), QKeySequence(), QStringLiteral("Matrixrechner"),
        [this] { MenuMatrixClick(); });

    // The tabs of the control panel, each with its own key.
    const struct {
        const char* text;
        Qt::Key taste;
    } seiten[] = {{"&Terme", Qt::Key_T},  {"&Punkte", Qt::Key_P},  {"&Wertetabelle", Qt::Key_W},
                  {"A&chsen", Qt::Key_C}, {"&Aufgabe", Qt::Key_U}, {"&Drucken", Qt::Key_D},
                  {"&Quiz", Qt::Key_Q},   {"Algebra", Qt::Key_A},  {"Einstellungen", Qt::Key_E}};
    for (const auto& seite : seiten) {
        auto* a = new QAction(QString::fromUtf8(seite.text), this);
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | seite.taste));
        const QString name = a->text();
        connect(a, &QAction::triggered, this, [this, name] { SteuerungClick(name); });
        addAction(a);
        seitenAktionen_.append(a);
    }
    // The two trace-stepping commands appear only in trace mode (see SpurGeaendert).
    fdown->setVisible(false);
    fup->setVisible(false);
}

void TFormPlot::MenuesAnlegen() {
    // The file menu gets its entries from DateiMenueAnlegen, with Beenden appended last.
    QMenu* datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    DateiMenueAnlegen(datei);
    datei->addAction(Beenden);
    BearbeitenMenueAnlegen();

    QMenu* steuerung = menuBar()->addMenu(QStringLiteral("&Steuerung"));
    steuerung->addActions(seitenAktionen_);
    steuerung->addSeparator();
    steuerung->addAction(SteuerungAus);

    QMenu* bild = menuBar()->addMenu(QStringLiteral("Schau&bild"));
    bild->addAction(Grenzendef);
    bild->addAction(ZoomIn);
    bild->addAction(ZoomOut);
    QMenu* achse = bild->addMenu(QStringLiteral("Achse vergrößern"));
    achse->addAction(ZoomInX);
    achse->addAction(ZoomInY);
    achse = bild->addMenu(QStringLiteral("Achse verkleinern"));
    achse->addAction(ZoomOutX);
    achse->addAction(ZoomOutY);
    bild->addAction(ZeichneNeu);
    bild->addAction(Zentrieren);
    bild->addAction(ActioncenterZoom);
    bild->addAction(MSchar);
    bild->addSeparator();
    bild->addAction(Actionmove);
    bild->addAction(ActionSound);
    bild->addAction(GraphAnhoeren);
    bild->addAction(PositionAnsagen);
    bild->addAction(TBTimer);
    bild->addAction(AcTup);
    bild->addAction(AcTDown);

    // The text has no ampersand, because FlaechenAktionenAnlegen finds this menu by exactly this
    // text.
    QMenu* spur = menuBar()->addMenu(QStringLiteral("Spur"));
    for (QAction* a : {MSpur, MTangente, MNormale, MDerive, Mkruemmung}) spur->addAction(a);
    spur->addAction(ActionDreieck);
    spur->addSeparator();
    spur->addAction(fdown);
    spur->addAction(fup);
    HilfeMenueAnlegen();

    // The edit menu follows "&Datei"; it may already hold other items.
    QMenu* bearbeiten = nullptr;
    for (QAction* a : menuBar()->actions())
        if (a->menu() && a->text() == QStringLiteral("&Bearbeiten")) bearbeiten = a->menu();
    if (!bearbeiten) {
        bearbeiten = new QMenu(QStringLiteral("&Bearbeiten"), this);
        const QList<QAction*> menues = menuBar()->actions();
        // The menu is inserted before the second menu, that is right after the first. With fewer
        // than two menus, the null anchor appends it at the end.
        menuBar()->insertMenu(menues.size() > 1 ? menues[1] : nullptr, bearbeiten);
    }
    bearbeiten->addAction(MenuMatrix);
    // "&Info" goes into the help menu, wherever that was built.
    QMenu* hilfe = nullptr;
    for (QAction* a : menuBar()->actions())
        if (a->menu() != nullptr && a->text() == QStringLiteral("&Hilfe")) hilfe = a->menu();
    if (hilfe == nullptr) hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    // An existing help menu is reused; otherwise one is appended at the end.
    hilfe->addAction(QStringLiteral("&Info"), this, &TFormPlot::Info1Click);

    // The pop-up menu of the graph.
    kontext_ = new QMenu(this);
    kontext_->addAction(Zentrieren);
    kontext_->addAction(ActioncenterZoom);
    kontext_->addAction(ZoomIn);
    kontext_->addAction(ZoomOut);
    kontext_->addAction(Grenzendef);
    kontext_->addSeparator();
    kontext_->addAction(MSpur);
    kontext_->addAction(Actionmove);
}

void TFormPlot::WerkzeugleisteAnlegen() {
    QToolBar* leiste = addToolBar(QStringLiteral("Werkzeuge"));
    // FlaechenAktionenAnlegen finds the tool bar by this object name.
    leiste->setObjectName(QStringLiteral("Werkzeuge"));
    leiste->setMovable(false);
    leiste->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The style's size, but never below 28 logical pixels: the pictures carry fine detail.
    const int groesse = std::max(28, style()->pixelMetric(QStyle::PM_ToolBarIconSize));
    leiste->setIconSize(QSize(groesse, groesse));

    // Adds the action as a tool button whose arrow opens the given list, while a click on the
    // button itself runs the action.
    auto knopfMitListe = [&](QAction* a, QMenu* liste) {
        leiste->addAction(a);
        if (auto* k = qobject_cast<QToolButton*>(leiste->widgetForAction(a))) {
            k->setMenu(liste);
            k->setPopupMode(QToolButton::MenuButtonPopup);
        }
    };

    leiste->addAction(AcTerme);
    leiste->addSeparator();
    auto* hinein = new QMenu(this);
    hinein->addAction(ZoomInX);
    hinein->addAction(ZoomInY);
    knopfMitListe(ZoomIn, hinein);
    auto* heraus = new QMenu(this);
    heraus->addAction(ZoomOutX);
    heraus->addAction(ZoomOutY);
    knopfMitListe(ZoomOut, heraus);
    leiste->addAction(Zentrieren);
    leiste->addAction(Grenzendef);
    leiste->addAction(ZeichneNeu);
    leiste->addSeparator();
    leiste->addAction(MSpur);
    leiste->addAction(fdown);
    leiste->addAction(fup);
    leiste->addAction(MTangente);
    leiste->addAction(MNormale);
    leiste->addAction(Mkruemmung);
    leiste->addAction(MDerive);
    leiste->addAction(ActionDreieck);
    leiste->addSeparator();
    popupSchar_ = new QMenu(this);
    // Both parameter lists are rebuilt each time they open, so they always show the current
    // parameters.
    connect(popupSchar_, &QMenu::aboutToShow, this, [this] { ParameterMenue(popupSchar_, false); });
    knopfMitListe(MSchar, popupSchar_);
    popupTimer_ = new QMenu(this);
    connect(popupTimer_, &QMenu::aboutToShow, this, [this] { ParameterMenue(popupTimer_, true); });
    knopfMitListe(TBTimer, popupTimer_);
    // The same two lists in the "Schaubild" menu, where the keyboard reaches them.
    popupSchar_->setTitle(QStringLiteral("Parameter der Schar"));
    popupTimer_->setTitle(QStringLiteral("Parameter des Timers"));
    // Both lists go in just before "t vergrößern" in the menu with the exact text "Schau&bild".
    // MenuesAnlegen must have made that menu, since the lookup finds nothing otherwise.
    for (QAction* a : menuBar()->actions())
        if (a->menu() != nullptr && a->text() == QStringLiteral("Schau&bild")) {
            a->menu()->insertMenu(AcTup, popupSchar_);
            a->menu()->insertMenu(AcTup, popupTimer_);
        }
    leiste->addSeparator();
    leiste->addAction(Actionmove);
    auto* toene = new QMenu(this);
    toene->addAction(GraphAnhoeren);
    toene->addAction(PositionAnsagen);
    knopfMitListe(ActionSound, toene);
}

void TFormPlot::StatusleisteAnlegen() {
    // Each panel is as wide as its text; typical texts set the least widths so that the panels
    // stay put while the cross-hair moves.
    const QString muster[4] = {QStringLiteral("Kreuz=(-0.000000 /-0.000000 )"), QStringLiteral("t=-10"),
                               QString(), QStringLiteral("0.000543 s")};
    for (int i = 0; i < 4; ++i) {
        auto* p = new TStatusfeld(muster[i], this);
        p->setObjectName(QStringLiteral("Status%1").arg(i));
        panels_[i] = p;
        // Only panel 2, the function text, stretches and takes the width left over.
        statusBar()->addWidget(p, i == 2 ? 1 : 0);
    }
    const char* namen[4] = {"Fadenkreuz", "Parameter", "Funktion", "Bildaufbau"};
    for (int i = 0; i < 4; ++i) panels_[i]->setAccessibleName(QString::fromUtf8(namen[i]));
    // The coordinates use digits of one width, so the cross-hair panel does not jitter as the
    // values change.
    QFont fest = panels_[0]->font();
    fest.setFamily(QStringLiteral("DejaVu Sans Mono"));
    fest.setStyleHint(QFont::Monospace);
    panels_[0]->setFont(fest);
    panels_[0]->setText(QStringLiteral("Kreuz="));
    panels_[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Lists every named parameter from index 1 up, with the timer's or the family's current one
// checked; index 0 is never listed. For example, names at 1 and 3 with the timer at 3 give two
// entries, the second checked.
void TFormPlot::ParameterMenue(QMenu* menue, bool timer) {
    menue->clear();
    const auto& par = Fk.Parameter;
    const int32_t gewaehlt = timer ? par.timer : par.aktuell;
    for (std::size_t i = 1; i < par.p.size(); ++i) {
        if (par.p[i].name.empty()) continue;
        QAction* a = menue->addAction(Q(par.p[i].name));
        a->setCheckable(true);
        a->setChecked(static_cast<int32_t>(i) == gewaehlt);
        const int zeile = static_cast<int>(i);
        connect(a, &QAction::triggered, this,
                [this, zeile, timer] { timer ? TimerClick(zeile) : ScharClick(zeile); });
    }
    // Without any named parameter, one disabled entry says so.
    if (menue->isEmpty()) menue->addAction(QStringLiteral("(keine Parameter)"))->setEnabled(false);
}

// The lambdas hold the lesson by reference, so it has to outlive these actions.
void TFormPlot::VerlaufAnlegen(TLektion& lektion) {
    Rueckgaengig = new QAction(QStringLiteral("Rückgängig"), this);
    Rueckgaengig->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Wiederherstellen = new QAction(QStringLiteral("Wiederherstellen"), this);
    Wiederherstellen->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // An edit still open in a cell or field is a step of its own first.
    connect(Rueckgaengig, &QAction::triggered, this, [&lektion] {
        lektion.Festhalten();
        lektion.Verlauf.undo();
    });
    connect(Wiederherstellen, &QAction::triggered, this, [&lektion] {
        lektion.Festhalten();
        lektion.Verlauf.redo();
    });
    // The enabled state and the texts of both items follow the undo stack's position and its clean
    // state.
    auto auffrischen = [this, &lektion] {
        Rueckgaengig->setEnabled(lektion.Verlauf.canUndo());
        Rueckgaengig->setText(lektion.RueckgaengigText());
        Wiederherstellen->setEnabled(lektion.Verlauf.canRedo());
        Wiederherstellen->setText(lektion.WiederherstellenText());
    };
    connect(&lektion.Verlauf, &QUndoStack::indexChanged, this, auffrischen);
    connect(&lektion.Verlauf, &QUndoStack::cleanChanged, this, auffrischen);
    // This first call sets the items for the state the stack already has.
    auffrischen();
    QMenu* bearbeiten = nullptr;
    for (QAction* a : menuBar()->actions())
        if (a->menu() && a->text() == QStringLiteral("&Bearbeiten")) bearbeiten = a->menu();
    if (bearbeiten != nullptr) {
        // Both go at the top of the edit menu, with a separator before the items already there. In
        // an empty menu they are appended without a separator.
        QAction* erste = bearbeiten->actions().isEmpty() ? nullptr : bearbeiten->actions().first();
        bearbeiten->insertAction(erste, Rueckgaengig);
        bearbeiten->insertAction(erste, Wiederherstellen);
        if (erste != nullptr) bearbeiten->insertSeparator(erste);
    }
    // Both work in the graph and in the panel (a text field's own undo takes the keys first while
    // it has the focus).
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(strg_)}) {
        w->addAction(Rueckgaengig);
        w->addAction(Wiederherstellen);
    }
}

// The standing note is kept in hinweis_. Zeichnen shows it in panel 2 whenever there is no
// function text to show.
void TFormPlot::Hinweis(const QString& text) {
    hinweis_ = text;
    SetzeStatus(2, text);
}

void TFormPlot::HinweisWeg(const QString& text) {
    // Only this very note is cleared, so a newer note set in the meantime stays.
    if (hinweis_ == text) Hinweis(QString());
}

void TFormPlot::Titel(const QString& text) {
    // titel_ keeps the window's own text, so the lesson signals can rebuild the title with the
    // current name and state.
    titel_ = text;
    // The lesson's name follows what the window says, with Qt's mark for unsaved changes.
    const QString name = strg_ ? strg_->Lektion().Anzeigename() : QStringLiteral("Unbenannt");
    // Qt shows "[*]" only while windowModified is set, and hides it otherwise.
    setWindowTitle(text + QStringLiteral(" — ") + name + QStringLiteral("[*]"));
    setWindowModified(strg_ && strg_->Lektion().Veraendert());
}

void TFormPlot::setSteuerung(TFormStrg* strg) {
    strg_ = strg;
    if (!strg_) return;
    TLektion& lektion = strg_->Lektion();
    VerlaufAnlegen(lektion);
    connect(&lektion.Verlauf, &QUndoStack::cleanChanged, this, [this] { Titel(titel_); });
    connect(&lektion, &TLektion::schrittGetan, this, [this] { Titel(titel_); });
    connect(&lektion, &TLektion::gespeichert, this, [this] { Titel(titel_); });
    // A change of the lesson rebuilds the picture once the event that made it is done.
    connect(&lektion, &TLektion::geaendert, this, [this] { GB->Bneu = true; });
    // A pending step reads the whole lesson: not while a calculation uses it.
    connect(Arbeit, &TLangeArbeit::begonnen, &lektion, [&lektion] { lektion.Anhalten(true); });
    connect(Arbeit, &TLangeArbeit::beendet, &lektion, [&lektion] { lektion.Anhalten(false); });
    Titel(titel_);
    // A handler that is already set stays in place.
    if (!LektionOeffnen)
        LektionOeffnen = [this](const QString& datei, const QString& abschnitt) {
            if (strg_) strg_->Oeffnen(datei, abschnitt, false);
        };
    SteuerungAndocken();
    connect(strg_, &TFormStrg::TimerRichtungGeaendert, this, [this](int r) { Timertag = r; });
    // The starting direction of the animation comes from the panel; later changes arrive through
    // the signal above.
    Timertag = strg_->TimerRichtung();
    // The tab items exist for the tabs the panel has.
    if (strg_->Seiten)
        for (QAction* a : seitenAktionen_) {
            bool da = false;
            const QString name = QString(a->text()).remove(QLatin1Char('&'));
            for (int i = 0; i < strg_->Seiten->count(); ++i)
                if (QString(strg_->Seiten->tabText(i)).remove(QLatin1Char('&')) == name) da = true;
            a->setVisible(da);
            a->setEnabled(da);
        }
}

// ---------------------------------------------------------------- status bar and redraw

void TFormPlot::SetzeStatus(int panel, const QString& text) {
    // A panel index outside 0 to 3 is ignored.
    if (panel >= 0 && panel < 4) panels_[panel]->setText(text);
}

QString TFormPlot::Status(int panel) const {
    return panel >= 0 && panel < 4 ? panels_[panel]->text() : QString();
}

// The result is false when the user stopped the work; IntegralExecute then adds no area.
bool TFormPlot::LangeArbeit(const std::function<void()>& arbeit) {
    return Arbeit->Ausfuehren(arbeit);
}

void TFormPlot::Nachher(std::function<void()> f) {
    Arbeit->Nachher(std::move(f));
}

// neu asks for a full rebuild of the picture. Without it the cached picture is drawn again with
// the current cross-hair and marks.
void TFormPlot::Zeichnen(bool neu) {
    // A picture is built from the engine and the document, which a running calculation uses:
    // until it is over the cached picture stays on the screen.
    if (Arbeit != nullptr && Arbeit->Laeuft()) {
        zeichnenNachholen_ = true;
        // A deferred request for a rebuild sticks. Zeichnen(true) and then Zeichnen(false) during
        // one run become one Zeichnen(true) afterwards.
        neuNachholen_ = neuNachholen_ || neu;
        return;
    }
    if (neu) GB->Bneu = true;
    // Every command ends here: a setting it changed becomes a step once the command is done.
    if (neu && strg_) strg_->Lektion().Vormerken();
    // This is read before GB->Zeichne, so the rebuild count and the build messages follow whether
    // this very call rebuilt the picture.
    const bool gebaut = GB->Bneu;
    if (gebaut) ++Neuaufbauten;
    SetzeStatus(0, GB->Zeichne());
    if (gebaut) BildmeldungenZeigen();

    QString titel;
    // In trace mode the title begins with "t: m=" and the slope while the tangent is drawn,
    // otherwise with "s ". Each number takes 10 places with 5 significant digits.
    if (Dok.ModeSpur) {
        if (Dok.tangente.mypen.zeichnen)
            titel = Q(Format("t: m=%-*.*g ", {10, 5, GB->FSteigung}));
        else
            titel = QStringLiteral("s ");
    }
    titel += Q(Format("x= %-*.*g   y=%-*.*g", {10, 5, GB->KreuzX, 10, 5, GB->KreuzY}));
    Titel(titel);

    QString funktion;
    // The function text shows only in trace mode, outside test mode, and for a row the list really
    // has.
    if (Dok.ModeSpur && !Dok.ModeTest && strg_ && Dok.aktuellfkt >= 1 &&
        Dok.aktuellfkt < strg_->Termliste().RowCount())
        funktion = strg_->Termliste().Text(Dok.aktuellfkt);
    // A note for the user (a session left unsaved) stays until the traced function needs the place.
    SetzeStatus(2, funktion.isEmpty() ? hinweis_ : funktion);
    SetzeStatus(3, Q(Format("%5.3g s", {GB->zeit})));

    QString parameter;
    const auto& par = Fk.Parameter;
    // Panel 1 shows name=value of the current parameter. It is empty for an index out of range or
    // an unnamed parameter.
    if (par.aktuell >= 1 && static_cast<std::size_t>(par.aktuell) < par.p.size()) {
        const TParameter& p = par.p[static_cast<std::size_t>(par.aktuell)];
        if (!p.name.empty()) parameter = Q(p.name + "=" + BruchZuText(p.wert));
    }
    SetzeStatus(1, parameter);
    ZugangAktualisieren();
}

void TFormPlot::Bereiche() {
    // The panel's range fields are refilled from the document's current ranges.
    if (strg_) strg_->Bereicheinf();
}

// ---------------------------------------------------------------- view commands

void TFormPlot::Zoom(bool hinein, bool x, bool y) {
    // The graph box does the scaling itself; NachZoom then tidies the cross-hair and redraws.
    if (hinein)
        GB->Zoomin(x, y);
    else
        GB->Zoomout(x, y);
    NachZoom();
}

void TFormPlot::ZoomUm(QPoint pixel, bool hinein) {
    // The ranges are moved after the zoom so that the world point under the pointer stays there.
    auto welt = [this](QPoint p) {
        const TGrenzen& A = Dok.A;
        // Sizes of at least one pixel keep the mapping from dividing by zero.
        const Extended b = std::max(GB->breite, 1), h = std::max(GB->hoehe, 1);
        return std::pair<Extended, Extended>(A.xMin + (A.xMax - A.xMin) * p.x() / b,
                                             A.yMax - (A.yMax - A.yMin) * p.y() / h);
    };
    const auto vorher = welt(pixel);
    Zoom(hinein, true, true);
    const auto nachher = welt(pixel);
    const Extended dx = vorher.first - nachher.first, dy = vorher.second - nachher.second;
    // If the shift is not finite, the zoom stays but the view does not move.
    if (!std::isfinite(static_cast<double>(dx)) || !std::isfinite(static_cast<double>(dy))) return;
    Dok.A.xMin += dx;
    Dok.A.xMax += dx;
    Dok.A.yMin += dy;
    Dok.A.yMax += dy;
    Bereiche();
    Zeichnen(true);
}

void TFormPlot::NachZoom() {
    if (Dok.modedezimal) {
        // In decimal mode the cross-hair snaps to a tenth of the grid spacing. For example,
        // xAbst=1 and KreuzX=2.347 give 23.47, which rounds to 23 and so to 2.3.
        if (Dok.A.xAbst != 0) GB->KreuzX = std::nearbyint(GB->KreuzX * 10 / Dok.A.xAbst) * Dok.A.xAbst / 10;
        if (Dok.A.yAbst != 0) GB->KreuzY = std::nearbyint(GB->KreuzY * 10 / Dok.A.yAbst) * Dok.A.yAbst / 10;
    }
    Bereiche();
    Zeichnen(true);
    // Panel 2 then shows the zoom factors instead of the function text or note that Zeichnen put
    // there. There are two factors only if the axes differ.
    if (Dok.Zoomfaktorx != Dok.Zoomfaktory)
        SetzeStatus(2, Q(Format("Zoom  x: %5.6g y:%5.6g", {Dok.Zoomfaktorx, Dok.Zoomfaktory})));
    else
        SetzeStatus(2, Q(Format("Zoom: %5.6g", {Dok.Zoomfaktorx})));
}

void TFormPlot::ZentrierenExecute() {
    // The view is moved so the cross-hair comes to the centre.
    GB->Verschiebe(GB->KreuzX, GB->KreuzY);
    Bereiche();
    Zeichnen(true);
}

void TFormPlot::GrenzendefExecute() {
    // The standard ranges replace the current ones.
    GB->Standard();
    ActionSound->setChecked(false);
    Bereiche();
    Zeichnen(true);
}

void TFormPlot::ActioncenterZoomExecute() {
    GB->Verschiebe(GB->KreuzX, GB->KreuzY);
    Zoom(true, true, true);
}

void TFormPlot::ActionSoundExecute() {
    // Switching on plays a rising pair of tones, switching off a falling pair.
    GB->sound = !GB->sound;
    ActionSound->setChecked(GB->sound);
    if (GB->sound) {
        Ton(440, 50);
        Ton(880, 50);
    } else {
        Ton(880, 50);
        Ton(440, 50);
    }
}

void TFormPlot::ActionmoveExecute() {
    GB->modemove = !GB->modemove;
    Actionmove->setChecked(GB->modemove);
    // The cursor shows which drag is active: moving the picture or placing the cross-hair.
    GB->setCursor(GB->modemove ? Qt::SizeAllCursor : Qt::PointingHandCursor);
}

void TFormPlot::ZeichneNeuExecute() {
    // A value table on screen is filled anew, as the panel's own button does.
    if (strg_ && strg_->WertetabelleSichtbar()) strg_->Werte->WerteExecute();
    Zeichnen(true);
}

void TFormPlot::fdownExecute() {
    // If no function is found below, trace mode ends. The redraw does not rebuild the picture, and
    // SpurFolgen may then move the view to the graph.
    if (!GB->Suche(true)) {
        Dok.ModeSpur = false;
        SpurGeaendert();
    }
    if (strg_) strg_->Termmarken();
    Zeichnen(false);
    SpurFolgen();
}

void TFormPlot::fupExecute() {
    // This is the same as fdownExecute, but searching the function above.
    if (!GB->Suche(false)) {
        Dok.ModeSpur = false;
        SpurGeaendert();
    }
    if (strg_) strg_->Termmarken();
    Zeichnen(false);
    SpurFolgen();
}

// ---------------------------------------------------------------- modes

void TFormPlot::KreuzAufKurve() {
    GB->Setzestart();  // in trace mode this puts the cross-hair on the current function
    if (GB->nichtimBild() && Dok.ModeVerfolge) {
        GB->Verfolgen();
        Bereiche();
    }
}

void TFormPlot::SpurFolgen() {
    // In trace mode the cross-hair's y is known only after the redraw: a graph that leaves the
    // view at the top or bottom is followed then. At a pole (y far beyond the view) the view
    // stays, rather than jumping sideways to the cross-hair.
    if (!Dok.ModeSpur || !Dok.ModeVerfolge || !GB->nichtimBild()) return;
    // For example, with hoehe=400, py=-300 is followed but py=-900 is not, unless x also lies
    // outside the view.
    const int px = GB->xinXPixel(GB->KreuzX), py = GB->yinYPixel(GB->KreuzY);
    const bool xDraussen = px < 0 || px > GB->breite;
    const bool yFolgbar =
        std::isfinite(static_cast<double>(GB->KreuzY)) && py >= -GB->hoehe && py <= 2 * GB->hoehe;
    if (!xDraussen && !yFolgbar) return;
    GB->Verfolgen();
    Bereiche();
    Zeichnen(true);
}

// Brings the trace action and the visibility of the F7/F8 commands in line with Dok.ModeSpur.
// Leaving trace mode also turns off a drawn derivative.
void TFormPlot::SpurGeaendert() {
    MSpur->setChecked(Dok.ModeSpur);
    fdown->setVisible(Dok.ModeSpur);
    fup->setVisible(Dok.ModeSpur);
    if (!Dok.ModeSpur && Dok.derive.mypen.zeichnen) {
        Dok.derive.mypen.zeichnen = false;
        MDerive->setChecked(false);
        GB->Bneu = true;
    }
}

// haken is used only by the modes that are set to a given state (Verfolge, Schwarz, Normieren,
// Logy, Logx); the others toggle.
void TFormPlot::ModeExecute(TModus sender, bool haken) {
    // Switching trace on ends the slope triangle, puts the cross-hair on the current curve and
    // marks the rows in the panel.
    auto spurEin = [this] {
        Dok.ModeSpur = true;
        Dok.Modedreieck = false;
        SpurGeaendert();
        KreuzAufKurve();
        if (strg_) strg_->Termmarken();
    };
    switch (sender) {
        case TModus::Spur:
            if (Dok.ModeSpur) {
                Dok.ModeSpur = false;
                Dok.Modedreieck = false;
                SpurGeaendert();
            } else {
                spurEin();
            }
            break;
        case TModus::Verfolge:
            Dok.ModeVerfolge = haken;
            if (Dok.ModeVerfolge && GB->nichtimBild()) {
                GB->Verfolgen();
                Bereiche();
            }
            break;
        case TModus::Schar:
            Dok.ModeSchar = !Dok.ModeSchar;
            Dok.Modedreieck = false;
            GB->Bneu = true;
            break;
        case TModus::Schwarz:
            Dok.ModeSchwarz = haken;
            GB->Bneu = true;
            break;
        case TModus::Normale:
        case TModus::Tangente:
        case TModus::Kruemmung: {
            TTerm& t = sender == TModus::Normale    ? Dok.normale
                       : sender == TModus::Tangente ? Dok.tangente
                                                    : Dok.kruemmung;
            // Outside trace mode these commands switch trace on and always turn the line on; only
            // in trace mode do they toggle it.
            if (Dok.ModeSpur) {
                t.mypen.zeichnen = !t.mypen.zeichnen;
            } else {
                spurEin();
                t.mypen.zeichnen = true;
            }
            break;
        }
        case TModus::Derive:
            Dok.derive.mypen.zeichnen = !Dok.derive.mypen.zeichnen;
            GB->Bneu = true;
            // Only switching the derivative on may start trace mode.
            if (Dok.derive.mypen.zeichnen && !Dok.ModeSpur) spurEin();
            break;
        case TModus::Normieren:
            Dok.Modenormieren = haken;
            break;
        case TModus::Logy:
            Dok.modelogy = haken;
            GB->Bneu = true;
            break;
        case TModus::Logx:
            Dok.modelogx = haken;
            GB->Bneu = true;
            break;
    }
    // The checks are set from the document, not toggled, so menu and tool bar always match the
    // drawn state.
    MSchar->setChecked(Dok.ModeSchar);
    MNormale->setChecked(Dok.normale.mypen.zeichnen);
    MTangente->setChecked(Dok.tangente.mypen.zeichnen);
    Mkruemmung->setChecked(Dok.kruemmung.mypen.zeichnen);
    MDerive->setChecked(Dok.derive.mypen.zeichnen);
    // Zeichnen(false) still rebuilds if a case above set GB->Bneu. The start point is then reset
    // to the cross-hair.
    Zeichnen(false);
    GB->Setzestart();
}

// ---------------------------------------------------------------- parameters and animation

void TFormPlot::Tup() {
    if (strg_) strg_->Tup();
}

void TFormPlot::TDown() {
    if (strg_) strg_->TDown();
}

// Moves to the next named parameter in the given direction, skipping unnamed ones, and stays put
// if there is none; index 0 is never chosen. For example, names at 1, 2 and 4 with aktuell=2
// forward give 4. It does not redraw itself, but in family mode it marks the picture.
void TFormPlot::ParameterWechseln(bool vor) {
    auto& par = Fk.Parameter;
    const int n = static_cast<int>(par.p.size());
    const int schritt = vor ? 1 : -1;
    for (int i = par.aktuell + schritt; i >= 1 && i < n; i += schritt)
        if (!par.p[static_cast<std::size_t>(i)].name.empty()) {
            par.aktuell = i;
            break;
        }
    if (strg_) {
        strg_->Parametermarken();
        strg_->scrolleinstellen();
    }
    if (Dok.ModeSchar) GB->Bneu = true;
}

void TFormPlot::TimerClick(int zeile) {
    // The timer's row can be chosen independently of the family's current parameter.
    Fk.Parameter.timer = zeile;
    Zeichnen(true);
}

void TFormPlot::ScharClick(int zeile) {
    Fk.Parameter.aktuell = zeile;
    if (strg_) {
        strg_->Parametermarken();
        strg_->scrolleinstellen();
    }
    Zeichnen(true);
}

void TFormPlot::TBTimerClick() {
    if (Timer->isActive()) {
        Timer->stop();
    } else {
        // The interval comes from the panel, and is at least 1 ms.
        if (strg_) Timer->setInterval(std::max(1, strg_->TimerIntervall()));
        Timer->start();
    }
    TBTimer->setChecked(Timer->isActive());
}

void TFormPlot::Timer1Timer() {
    // An animation step is no step of the lesson's history.
    std::optional<TLektion::TOhneSchritt> ohneSchritt;
    // The guard stays alive to the end of the call, early return included.
    if (strg_) ohneSchritt.emplace(strg_->Lektion());
    auto& par = Fk.Parameter;
    // With no valid timer row the tick does nothing, not even a redraw.
    if (par.timer < 0 || static_cast<std::size_t>(par.timer) >= par.p.size()) return;
    TParameter& p = par.p[static_cast<std::size_t>(par.timer)];
    // The tests run on Extended copies, while the new value is made by fraction arithmetic from
    // p.wert and p.schritt.
    const Extended min = Wert(p.min), w = Wert(p.wert), max = Wert(p.max), s = Wert(p.schritt);
    try {
        const TBruch hoch = Addiere(p.wert, p.schritt);
        const TBruch runter = Addiere(p.wert, Skaliere(p.schritt, -1, 1));
        // Turning round with one step the other way would leave the range when the step is
        // longer than the range: the run then turns at the far end instead.
        const TBruch hochBegrenzt = w + s > max ? p.max : hoch;
        const TBruch runterBegrenzt = w - s < min ? p.min : runter;
        // 0 climbs and wraps to min, 1 falls and wraps to max, 2 climbs and 3 falls, each turning
        // round at the end. For example, with 0 to 1, step 0.3 and w=0.9, case 2 sets 0.6 and
        // switches to 3.
        switch (Timertag) {
            case 0:
                p.wert = max >= w + s ? hoch : p.min;
                break;
            case 1:
                p.wert = min <= w - s ? runter : p.max;
                break;
            case 2:
                if (max >= w + s) {
                    p.wert = hoch;
                } else {
                    p.wert = runterBegrenzt;
                    Timertag = 3;
                }
                break;
            case 3:
                if (min <= w - s) {
                    p.wert = runter;
                } else {
                    p.wert = hochBegrenzt;
                    Timertag = 2;
                }
                break;
            default:
                break;
        }
    } catch (const std::exception&) {
        // A value that leaves the number range stays where it is.
    }
    if (strg_) {
        // The panel shows the new value, and the tests of the term list are refreshed for this
        // parameter.
        strg_->ParameterWertZeigen(par.timer);
        strg_->Termliste().TestsAuffrischen(par.timer);
    }
    Zeichnen(true);
}

// ---------------------------------------------------------------- drop

void TFormPlot::Info1Click() {
    auto* box = new TAboutBox(QString::fromStdString(Dok.Verzeichnis), this);
    // The about box opens lessons with the same handler as the rest of the window.
    box->Dateioeffnen = LektionOeffnen;
    box->show();
}

void TFormPlot::TextAbgelegt(const QString& text) {
    // Several dropped lines are taken one by one.
    bool etwas = false;
    // Lines are split on any line end. Each line is normalised and lowercased, and empty lines are
    // skipped.
    for (const QString& roh : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        const QString zeile = Q(NormiereZahltext(roh.toStdString())).toLower();
        if (zeile.isEmpty() || !strg_) continue;
        if (zeile.startsWith(QStringLiteral("punkt(")) && zeile.endsWith(QLatin1Char(')'))) {
            // The label keeps its capitals; the fields are those between "punkt(" and ")".
            const QString punkt = Q(NormiereZahltext(roh.toStdString()));
            // For example, "Punkt(1;2;A)" gives "1;2;A": mid drops the six characters of "punkt("
            // and the final ")". The fields are split at ';'.
            strg_->punktneu2(punkt.mid(6, punkt.size() - 7), 0, QLatin1Char(';'));
        } else {
            strg_->termneu2(zeile, 0);
        }
        etwas = true;
    }
    // Several dropped lines trigger a single redraw.
    if (etwas) Zeichnen(true);
}

// ---------------------------------------------------------------- tones

int TFormPlot::Tonhoehe(Extended v) {
    // Forwards to the free function of the same name.
    return ::Tonhoehe(v);
}

void TFormPlot::Ton(int hz, int ms) {
    // Frequencies outside TonMin to TonMax, and lengths of zero or less, are dropped silently.
    if (hz < TonMin || hz > TonMax || ms <= 0) return;
    if (Tonausgabe) Tonausgabe(hz, ms);
}

// ---------------------------------------------------------------- keys, mouse, resize

void TFormPlot::MenuMatrixClick() {
    // The matrix window is made once as a child of this window and shown again on later calls.
    if (!fmMatrix_) {
        fmMatrix_ = new TFmMatrix(Fk, this);
        fmMatrix_->HilfeOeffnen = [this](const QString& thema) { HilfeZeigen(thema, this); };
    }
    fmMatrix_->show();
    fmMatrix_->raise();
    fmMatrix_->activateWindow();
}

bool TFormPlot::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::KeyPress || ereignis->type() == QEvent::ShortcutOverride) {
        auto* w = qobject_cast<QWidget*>(objekt);
        // The docked panel keeps its own keys: arrows move in its grids, not the cross-hair.
        const bool imPanel = w && dock_ && (w == dock_ || dock_->isAncestorOf(w));
        if (imPanel && ereignis->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(ereignis)->key() == Qt::Key_F1) {
            // F1 in the panel opens the topic of its tab, not the main window's.
            ereignis->accept();
            return true;
        }
        // Only key presses aimed at this window, outside the panel, menu bar and menus, and while
        // the window is active, go to Taste. The return value of Taste decides whether the target
        // widget still gets the key.
        if (ereignis->type() == QEvent::KeyPress && w && !imPanel && w->window() == this &&
            isActiveWindow() && w != menuBar() && !qobject_cast<QMenu*>(w))
            return Taste(static_cast<QKeyEvent*>(ereignis));
        return false;
    }
    if (objekt == GB) {
        if (ereignis->type() == QEvent::Resize) {
            // A resize before the panel exists is ignored.
            if (strg_) GroesseGeaendert();
            return false;
        }
        // Maus returns true for events it handled completely, so that GB never sees them.
        return Maus(ereignis);
    }
    return QMainWindow::eventFilter(objekt, ereignis);
}

bool TFormPlot::Taste(QKeyEvent* taste) {
    const Qt::KeyboardModifiers m = taste->modifiers();
    const bool ctrl = m & Qt::ControlModifier;
    const bool alt = m & Qt::AltModifier;
    const bool shift = m & Qt::ShiftModifier;
    const int k = taste->key();
    // Modifier keys alone are never consumed, so shortcuts with them still work.
    if (k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Alt || k == Qt::Key_Meta ||
        k == Qt::Key_AltGr)
        return false;
    const bool pfeil = k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down;
    // A key ends the audio graph and does nothing else.
    if (Lautsprecher->Spielt()) {
        Lautsprecher->Stop();
        return true;
    }

    // In move mode the arrows shift the picture. Every other key also redraws the picture, but
    // passes on.
    if (GB->modemove) {
        if (pfeil && !ctrl) {
            if (k == Qt::Key_Left) GB->Verschiebebild(1, 0);
            if (k == Qt::Key_Right) GB->Verschiebebild(-1, 0);
            if (k == Qt::Key_Up) GB->Verschiebebild(0, 1);
            if (k == Qt::Key_Down) GB->Verschiebebild(0, -1);
        }
        Bereiche();
        Zeichnen(true);
        return pfeil;
    }

    if (pfeil) {
        switch (k) {
            case Qt::Key_Left:
                // Ctrl+Left and Ctrl+Right step the parameter t. The plain keys move the
                // cross-hair one step.
                ctrl ? TDown() : GB->KreuzRelativ(-1, 0);
                break;
            case Qt::Key_Right:
                ctrl ? Tup() : GB->KreuzRelativ(1, 0);
                break;
            case Qt::Key_Up:
                if (ctrl) {
                    ParameterWechseln(false);
                } else if (Dok.ModeSpur) {
                    fupExecute();
                    if (Dok.derive.mypen.zeichnen) GB->Bneu = true;
                } else {
                    GB->KreuzRelativ(0, -1);
                }
                break;
            default:
                if (ctrl) {
                    ParameterWechseln(true);
                } else if (Dok.ModeSpur) {
                    fdownExecute();
                    if (Dok.derive.mypen.zeichnen) GB->Bneu = true;
                } else {
                    GB->KreuzRelativ(0, 1);
                }
                break;
        }
        // The range fields are refreshed only when a rebuild is pending, for example after the
        // derivative was marked above.
        if (GB->Bneu) Bereiche();
        // With Alt held the slope triangle grows from the old start point; without Alt the start
        // point moves to the cross-hair.
        Dok.Modedreieck = alt;
        if (!alt) GB->Setzestart();
        Zeichnen(false);
        SpurFolgen();
        // Shift+Up sounds a tone for the cross-hair's pixel row.
        if (shift && k == Qt::Key_Up) Ton(ZeilenTonhoehe(GB->yinYPixel(GB->KreuzY)), 200);
        if (GB->sound) {
            // With sound on, the tone follows the slope while the tangent is drawn, otherwise the
            // cross-hair's y.
            const Extended v = Dok.tangente.mypen.zeichnen ? GB->FSteigung : GB->KreuzY;
            Ton(Tonhoehe(v), 20);
        }
        return true;
    }

    // The keypad digits, plus and minus become "gehezu(...)" in the console's input. Cursor
    // position 8 in, for example, "gehezu(3)" lies just before ")". These keys are consumed even
    // when there is no panel.
    if (m & Qt::KeypadModifier) {
        QString befehl;
        if (k >= Qt::Key_0 && k <= Qt::Key_9)
            befehl = QStringLiteral("gehezu(%1)").arg(k - Qt::Key_0);
        else if (k == Qt::Key_Plus)
            befehl = QStringLiteral("gehezu(+)");
        else if (k == Qt::Key_Minus)
            befehl = QStringLiteral("gehezu(-)");
        if (!befehl.isEmpty() && strg_) {
            strg_->ZeigeSeite(QStringLiteral("Algebra"));
            SteuerungZeigen(true);
            if (strg_->EditEingabe) {
                strg_->EditEingabe->setText(befehl);
                strg_->EditEingabe->setFocus();
                strg_->EditEingabe->setCursorPosition(8);
            }
            return true;
        }
        if (!befehl.isEmpty()) return true;
    }

    // Shift with M, X, Y or P shows the slope, x, y or both in a message box.
    if (shift && !ctrl && !alt) {
        switch (k) {
            case Qt::Key_M:
                Meldung(Q(Format("m%-*.*f", {10, 4, GB->FSteigung})));
                return true;
            case Qt::Key_X:
                Meldung(Q(Format("x%-*.*f", {10, 4, GB->KreuzX})));
                return true;
            case Qt::Key_Y:
                Meldung(Q(Format("y%-*.*f", {10, 4, GB->KreuzY})));
                return true;
            case Qt::Key_P:
                Meldung(Q(Format("x%-10.4fy%-10.4f ", {GB->KreuzX, GB->KreuzY})));
                return true;
            case Qt::Key_Q:
                SteuerungZeigen();
                return true;
            default:
                break;
        }
    }
    return false;
}

bool TFormPlot::Maus(QEvent* ereignis) {
    // Pen, touch and gesture handling gets every event first. Whatever it handles goes no further.
    if (GB->Bedienung().Ereignis(ereignis)) return true;
    switch (ereignis->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(ereignis);
            if (e->button() != Qt::LeftButton) return false;
            GB->setFocus();
            const QPoint p = e->position().toPoint();
            // Ctrl+click sets the t scroll bar in proportion to x. For example, a width of 400, a
            // maximum of 100 and x=100 give 25.
            if (e->modifiers() & Qt::ControlModifier) {
                if (strg_ && strg_->ScrollT && GB->width() > 0)
                    strg_->ScrollT->setValue(static_cast<int>(
                        std::lround(static_cast<double>(strg_->ScrollT->maximum()) * p.x() / GB->width())));
                return true;
            }
            // A plain press puts the cross-hair at the pointer, records the drag start and ends
            // any slope triangle.
            mausUnten_ = true;
            GB->KreuzNach(p.x(), p.y());
            startpixel_ = p;
            GB->Setzestart();
            Dok.Modedreieck = false;
            Zeichnen(false);
            return true;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(ereignis);
            const QPoint p = e->position().toPoint();
            if (e->buttons() & Qt::LeftButton) {
                // In move mode the drag only shows a shifted preview; the ranges change on
                // release.
                if (GB->modemove) {
                    GB->Zeichneverschoben(p.x() - startpixel_.x(), p.y() - startpixel_.y());
                } else if (e->modifiers() & Qt::ControlModifier) {
                    if (strg_ && strg_->ScrollT && GB->width() > 0)
                        strg_->ScrollT->setValue(static_cast<int>(std::lround(
                            static_cast<double>(strg_->ScrollT->maximum()) * p.x() / GB->width())));
                } else if ((e->modifiers() & Qt::AltModifier) || ActionDreieck->isChecked()) {
                    Dok.Modedreieck = true;
                    GB->KreuzNach(p.x(), p.y());
                    Zeichnen(false);
                }
            }
            // The title follows the pointer's world coordinates. The event still reaches GB, since
            // the function returns false.
            Titel(Q(
                Format("x: %-*.*g   y:%-*.*g", {10, 5, GB->xPixelinx(p.x()), 10, 5, GB->YPixelinY(p.y())})));
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(ereignis);
            if (e->button() != Qt::LeftButton) return false;
            const QPoint p = e->position().toPoint();
            mausUnten_ = false;
            if (GB->modemove) {
                // On release the picture is shifted by start minus end, in pixels.
                GB->Verschiebebild(startpixel_.x() - p.x(), startpixel_.y() - p.y());
                Bereiche();
                Zeichnen(true);
                return true;
            }
            // A Ctrl release leaves the cross-hair where it is, after the t scroll bar was set.
            if (!(e->modifiers() & Qt::ControlModifier)) {
                GB->KreuzNach(p.x(), p.y());
                if (GB->nichtimBild() && Dok.ModeVerfolge) {
                    GB->Verfolgen();
                    Bereiche();
                }
                Zeichnen(false);
            }
            return true;
        }
        case QEvent::MouseButtonDblClick: {
            auto* e = static_cast<QMouseEvent*>(ereignis);
            if (e->button() != Qt::LeftButton) return false;
            ActionmoveExecute();
            return true;
        }
        case QEvent::Wheel: {
            auto* e = static_cast<QWheelEvent*>(ereignis);
            const int d = e->angleDelta().y();
            // Ctrl+wheel zooms about the pointer, as in every other plotter; the plain wheel
            // moves the current parameter.
            if (e->modifiers() & Qt::ControlModifier) {
                // A wheel event with no vertical turn is still consumed.
                if (d != 0) ZoomUm(e->position().toPoint(), d > 0);
                return true;
            }
            // The plain wheel steps the parameter t: up for a positive turn, down for a negative
            // one.
            if (d > 0) Tup();
            if (d < 0) TDown();
            return true;
        }
        case QEvent::NativeGesture: {
            // A pinch on a touchpad zooms, as the chevron gestures of a pen do.
            auto* e = static_cast<QNativeGestureEvent*>(ereignis);
            if (e->gestureType() == Qt::ZoomNativeGesture && e->value() != 0)
                Zoom(e->value() > 0, true, true);
            return true;
        }
        case QEvent::ContextMenu: {
            auto* e = static_cast<QContextMenuEvent*>(ereignis);
            kontext_->popup(e->globalPos());
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* e = static_cast<QDropEvent*>(ereignis);
            // Files from the desktop, and text from the algebra console's output list.
            QObject* quelle = e->source();
            // Only URLs from outside the application (source null) are taken, or items from the
            // console's output list or its viewport. Everything else is refused.
            const bool erlaubt = (e->mimeData()->hasUrls() && quelle == nullptr) ||
                                 (strg_ && strg_->Listalgebra && quelle &&
                                  (quelle == strg_->Listalgebra || quelle == strg_->Listalgebra->viewport()));
            if (erlaubt)
                e->acceptProposedAction();
            else
                e->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(ereignis);
            if (e->mimeData()->hasUrls() && e->source() == nullptr) {
                e->acceptProposedAction();
                DateienAbgelegt(e->mimeData()->urls());
                return true;
            }
            // Without text in the drop, the selected console lines are joined with no separator
            // between them.
            QString text = e->mimeData()->text();
            if (text.isEmpty() && strg_ && strg_->Listalgebra) {
                const auto auswahl = strg_->Listalgebra->selectedItems();
                for (const QListWidgetItem* eintrag : auswahl) text += eintrag->text();
            }
            e->acceptProposedAction();
            TextAbgelegt(text);
            return true;
        }
        default:
            return false;
    }
}

// For example, 960 pixels at 96 dpi give 25.40 cm. Without a known resolution, 96 dpi is assumed.
void TFormPlot::GroesseGeaendert() {
    Bereiche();
    Zeichnen(true);
    const Extended dpi = GB->pixelsperinch > 0 ? GB->pixelsperinch : 96;
    Titel(
        Q(Format("Breite: %.2f cm  Höhe %.2f cm ", {GB->width() * 2.54L / dpi, GB->height() * 2.54L / dpi})));
}
