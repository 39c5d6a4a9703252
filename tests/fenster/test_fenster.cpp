// Walk-throughs on a real X server with a window manager (tests/fenster/xserver.sh starts them):
// the first start at the screen's size, the keyboard's way from the graph into the term list and
// back, typing without a click, Ctrl+Tab, the panel floating and docked again, and the dialogs on
// a small screen. Keys go through the X server (xdotool), so focus and activation are the window
// manager's, as for a user.
#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "dokument/lektion.h"
#include "engine/fkt.h"
#include "mainwindow/formplot.h"
#include "mainwindow/steuerungsdock.h"
#include "matrix/fmmatrix.h"
#include "panel/formstrg.h"
#include "panel/paramgrid.h"
#include "panel/tabwerte.h"
#include "panel/termgrid.h"
#include "view/terme.h"
#include "warten.h"
#include "widgets/aboutbox.h"
#include "widgets/dialogplatz.h"
#include "widgets/formtasten.h"
#include "widgets/graphikbox.h"

namespace {

// A key or chord as xdotool names it ("F6", "ctrl+Tab", "Return"), typed through the X server.
void Taste(const QString& taste) {
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"), taste});
    QTest::qWait(300);
}

void Tippe(const QString& text) {
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), text});
    QTest::qWait(300);
}

void Doppelklick(const QPoint& global) {
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                       QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                       QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    QTest::qWait(600);
}

QRect Frei() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// With TG_FENSTERBILDER set, the whole screen is kept as NAME_BREITExHOEHE.png there.
void Bild(const QString& name) {
    const QString ordner = qEnvironmentVariable("TG_FENSTERBILDER");
    if (ordner.isEmpty()) return;
    QDir().mkpath(ordner);
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QDir(ordner).filePath(QStringLiteral("%1_%2x%3.png").arg(name).arg(s.width()).arg(s.height())));
}

class Fenster : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "nur auf einem X-Server mit Fenstermanager (tests/fenster/xserver.sh)";
        QApplication::setApplicationDisplayName(QStringLiteral("Tafelgrafix"));
        DialogeEinpassen();
        Aufbauen(QByteArray(), QByteArray());
    }
    void TearDown() override {
        plot.reset();
        QTest::qWait(200);
    }

    // The window as the program starts it: first start, or as saved.
    void Aufbauen(const QByteArray& geometrie, const QByteArray& zustand) {
        plot.reset();
        lektion = std::make_unique<TLektion>(dok, fkt);
        plot = std::make_unique<TFormPlot>(dok, fkt);
        strg = new TFormStrg(*plot, *lektion, plot.get());
        plot->setSteuerung(strg);
        plot->Meldung = [this](const QString& m) { meldungen << m; };
        strg->Meldung = [this](const QString& m) { meldungen << m; };
        plot->Tonausgabe = [](int, int) {};
        plot->FensterEinrichten(geometrie, zustand, false);
        ASSERT_TRUE(QTest::qWaitForWindowActive(plot.get(), 10000));
        Beruhigen();
        plot->Zeichnen(true);
    }

    // Waits until the window manager has framed and placed the window for good.
    void Beruhigen() {
        QRect vorher;
        int still = 0;
        for (int i = 0; i < 100 && still < 4; ++i) {
            QTest::qWait(100);
            const QRect jetzt = plot->frameGeometry();
            still = jetzt == vorher ? still + 1 : 0;
            vorher = jetzt;
        }
    }

    bool Klein() const { return Frei().width() < 1280 || Frei().height() < 800; }

    TSteuerungsDock* Dock() const { return plot->SteuerungDock(); }

    TFkt fkt;
    TTerme dok;
    std::unique_ptr<TLektion> lektion;
    std::unique_ptr<TFormPlot> plot;
    TFormStrg* strg = nullptr;
    QStringList meldungen;
};

TEST_F(Fenster, FirstStartShowsOneWindowThatFitsTheScreenWithThePanelInside) {
    Bild(QStringLiteral("start"));
    const QRect frei = Frei();
    EXPECT_TRUE(frei.contains(plot->frameGeometry()))
        << plot->frameGeometry().x() << "," << plot->frameGeometry().y() << " "
        << plot->frameGeometry().width() << "x" << plot->frameGeometry().height();
    if (Klein()) {
        EXPECT_TRUE(plot->isMaximized());
    }
    // One window: the panel is docked at its right, beside the graph.
    int fenster = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Tool)) ++fenster;
    EXPECT_EQ(fenster, 1);
    ASSERT_NE(Dock(), nullptr);
    EXPECT_FALSE(Dock()->isFloating());
    EXPECT_EQ(plot->dockWidgetArea(Dock()), Qt::RightDockWidgetArea);
    EXPECT_TRUE(strg->isVisible());
    EXPECT_TRUE(plot->AcTerme->isChecked());
    const QRect graph(plot->GB->mapTo(plot.get(), QPoint(0, 0)), plot->GB->size());
    EXPECT_FALSE(graph.intersects(Dock()->geometry()));
    EXPECT_GE(graph.width(), plot->width() / 2);
    EXPECT_GE(Dock()->width(), 380);

    // Every menu title is in the bar, and every menu opens on the screen.
    for (QAction* a : plot->menuBar()->actions())
        if (a->isVisible()) {
            EXPECT_TRUE(plot->menuBar()->rect().contains(plot->menuBar()->actionGeometry(a)))
                << a->text().toStdString();
        }
    Taste(QStringLiteral("alt+d"));
    int menues = 0;
    for (int i = 0; i < 8; ++i) {
        auto* offen = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (offen == nullptr) break;
        EXPECT_TRUE(frei.contains(offen->geometry())) << offen->title().toStdString();
        if (i == 0) Bild(QStringLiteral("menue"));
        ++menues;
        Taste(QStringLiteral("Right"));
    }
    Taste(QStringLiteral("Escape"));
    Taste(QStringLiteral("Escape"));
    EXPECT_GE(menues, 6);

    // Every tool button is in the tool bar, or the bar shows its arrow for the rest.
    for (QToolBar* leiste : plot->findChildren<QToolBar*>()) {
        bool versteckt = false;
        for (QAction* a : leiste->actions()) {
            QWidget* knopf = leiste->widgetForAction(a);
            if (!a->isVisible() || knopf == nullptr) continue;
            if (!knopf->isVisible() || !leiste->rect().contains(knopf->geometry())) versteckt = true;
        }
        auto* pfeil = leiste->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        if (versteckt) {
            EXPECT_TRUE(pfeil != nullptr && pfeil->isVisible());
        }
    }

    // The status panels show their whole text side by side.
    plot->SetzeStatus(2, QStringLiteral("Zoom  x: 0.5 y:2"));
    QTest::qWait(100);
    QList<QLabel*> felder;
    for (int i = 0; i < 4; ++i)
        felder << plot->statusBar()->findChild<QLabel*>(QStringLiteral("Status%1").arg(i));
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(felder[i], nullptr);
        EXPECT_GE(felder[i]->width(), felder[i]->QLabel::sizeHint().width()) << i;
        for (int j = i + 1; j < 4; ++j) EXPECT_FALSE(felder[i]->geometry().intersects(felder[j]->geometry()));
    }
}

TEST_F(Fenster, F6ThenTypingDrawsWithoutAClick) {
    ASSERT_TRUE(plot->GB->hasFocus());
    const QImage leer = plot->GB->Schaubild;
    Taste(QStringLiteral("F6"));
    WARTE_BIS(strg->TermGrid->hasFocus());
    EXPECT_EQ(strg->TermGrid->currentIndex().row(), 0);
    Tippe(QStringLiteral("x^2-4"));
    Taste(QStringLiteral("Return"));
    Bild(QStringLiteral("f6"));
    WARTE_GLEICH(strg->Termliste().Text(1), QStringLiteral("x^2-4"));
    EXPECT_EQ(dok.Term[1].fkt.Art, TArt::Funktion);
    // The parabola is on the screen: (2.5, 2.25) lies on no grid line.
    const auto dunkel = [this](const QImage& bild, Extended x, Extended y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint p(plot->GB->xinXPixel(x) + dx, plot->GB->yinYPixel(y) + dy);
                if (bild.valid(p) && qGray(bild.pixel(p)) < 100) return true;
            }
        return false;
    };
    EXPECT_FALSE(dunkel(leer, 2.5L, 2.25L));
    EXPECT_TRUE(dunkel(plot->GB->grab().toImage(), 2.5L, 2.25L));
    // F6 again: back to the graph, where the arrows move the cross-hair.
    Taste(QStringLiteral("F6"));
    WARTE_BIS(plot->GB->hasFocus());
    const Extended x = plot->GB->KreuzX;
    Taste(QStringLiteral("Right"));
    WARTE_BIS(plot->GB->KreuzX > x);
    EXPECT_EQ(strg->Termliste().Text(1), QStringLiteral("x^2-4"));
}

TEST_F(Fenster, EnterCommitsAndMovesDownEscapeCancelsAndCtrlZWalksTheSteps) {
    Taste(QStringLiteral("F6"));
    WARTE_BIS(strg->TermGrid->hasFocus());
    EXPECT_TRUE(plot->windowTitle().endsWith(QStringLiteral(" — Unbenannt[*]")))
        << plot->windowTitle().toStdString();
    EXPECT_FALSE(plot->isWindowModified());
    Tippe(QStringLiteral("x^2"));
    Taste(QStringLiteral("Return"));
    Tippe(QStringLiteral("2x"));
    Taste(QStringLiteral("Return"));
    WARTE_GLEICH(strg->Termliste().Text(2), QStringLiteral("2x"));
    EXPECT_EQ(strg->Termliste().Text(1), QStringLiteral("x^2"));
    EXPECT_EQ(strg->TermGrid->currentIndex().row(), 2);
    EXPECT_EQ(strg->TermGrid->currentIndex().column(), static_cast<int>(TTermModell::SpalteTerm));
    WARTE_BIS(plot->isWindowModified());

    // Typed over row 1, then Escape: cell, Test value and picture stay as they were.
    Taste(QStringLiteral("Up"));
    Taste(QStringLiteral("Up"));
    const QString test = strg->Termliste().Test(1);
    const QImage bild = plot->GB->grab().toImage();
    Tippe(QStringLiteral("sin(x)"));
    Taste(QStringLiteral("Escape"));
    QTest::qWait(300);
    EXPECT_EQ(strg->Termliste().Text(1), QStringLiteral("x^2"));
    EXPECT_EQ(strg->Termliste().Test(1), test);
    plot->Zeichnen(true);
    EXPECT_EQ(plot->GB->grab().toImage(), bild);

    Taste(QStringLiteral("ctrl+z"));
    WARTE_GLEICH(strg->Termliste().Text(2), QString());
    Taste(QStringLiteral("ctrl+z"));
    WARTE_GLEICH(strg->Termliste().Text(1), QString());
    Bild(QStringLiteral("rueckgaengig"));
    Taste(QStringLiteral("ctrl+y"));
    Taste(QStringLiteral("ctrl+y"));
    WARTE_GLEICH(strg->Termliste().Text(2), QStringLiteral("2x"));
    EXPECT_EQ(strg->Termliste().Text(1), QStringLiteral("x^2"));

    // The caption names the lesson that is open, and marks it once it is changed.
    ASSERT_TRUE(strg->Oeffnen(QString::fromUtf8(TG_QUELLE) + QStringLiteral("/data/lektionen/physik.tgx"),
                              QString(), true));
    WARTE_BIS(plot->windowTitle().endsWith(QStringLiteral(" — physik.tgx[*]")));
    EXPECT_FALSE(plot->isWindowModified());
    strg->termneu2(QStringLiteral("x^3"), 0);
    WARTE_BIS(plot->isWindowModified());
    Bild(QStringLiteral("titel"));
}

TEST_F(Fenster, TheTermsKeyHidesAndShowsThePanelAndTypingGoesToTheTermList) {
    const int graphVorher = plot->GB->width();
    Taste(QStringLiteral("ctrl+a"));
    WARTE_BIS(!strg->isVisible());
    EXPECT_FALSE(plot->AcTerme->isChecked());
    WARTE_BIS(plot->GB->width() > graphVorher);
    EXPECT_TRUE(plot->GB->hasFocus());
    Taste(QStringLiteral("ctrl+a"));
    WARTE_BIS(strg->isVisible());
    WARTE_BIS(strg->TermGrid->hasFocus());
    Tippe(QStringLiteral("2x"));
    Taste(QStringLiteral("Return"));
    WARTE_GLEICH(strg->Termliste().Text(1), QStringLiteral("2x"));
}

TEST_F(Fenster, CtrlTabGoesBetweenTheGridsAndZeichneNeu) {
    Taste(QStringLiteral("F6"));
    WARTE_BIS(strg->TermGrid->hasFocus());
    Taste(QStringLiteral("ctrl+Tab"));
    WARTE_BIS(strg->BitBtn2->hasFocus());
    Taste(QStringLiteral("ctrl+Tab"));
    WARTE_BIS(strg->TermGrid->hasFocus());
    // The value table: its tab from the keyboard, then Ctrl+Tab in and out of its grid.
    Taste(QStringLiteral("ctrl+alt+w"));
    WARTE_BIS(strg->WertetabelleSichtbar());
    strg->BitBtn2->setFocus();
    Taste(QStringLiteral("ctrl+Tab"));
    WARTE_BIS(strg->Werte->Wertgrid->hasFocus());
    Taste(QStringLiteral("ctrl+Tab"));
    WARTE_BIS(strg->BitBtn2->hasFocus());
    // Enter on "ZeichneNeu" fills the table.
    Taste(QStringLiteral("Return"));
    WARTE_BIS(strg->Werte->Tabelle().Gefuellt());
}

TEST_F(Fenster, ThePanelFloatsDocksBackAndComesBackAsItWasLeft) {
    // A double-click on the panel's title takes it out of the window.
    Doppelklick(Dock()->mapToGlobal(QPoint(40, 8)));
    WARTE_BIS(Dock()->isFloating());
    Beruhigen();
    WARTE_BIS(Dock()->isVisible());
    Bild(QStringLiteral("schwebend"));
    EXPECT_TRUE(Frei().contains(Dock()->frameGeometry()));
    EXPECT_EQ(Dock()->windowTitle(), QStringLiteral("Steuerung"));
    // The graph takes the room; F6 goes to the floating panel and back.
    plot->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(plot.get()));
    plot->GB->setFocus();
    Taste(QStringLiteral("F6"));
    WARTE_GLEICH(QApplication::activeWindow(), static_cast<QWidget*>(Dock()));
    WARTE_BIS(strg->TermGrid->hasFocus());
    Tippe(QStringLiteral("x"));
    Taste(QStringLiteral("Return"));
    WARTE_GLEICH(strg->Termliste().Text(1), QStringLiteral("x"));
    Taste(QStringLiteral("F6"));
    WARTE_GLEICH(QApplication::activeWindow(), static_cast<QWidget*>(plot.get()));
    WARTE_BIS(plot->GB->hasFocus());

    // The next start finds it floating where it was.
    const QByteArray geometrie = plot->saveGeometry();
    const QByteArray zustand = plot->saveState();
    plot.reset();
    QTest::qWait(300);
    Aufbauen(geometrie, zustand);
    WARTE_BIS(Dock()->isFloating());
    WARTE_BIS(Dock()->isVisible());
    EXPECT_TRUE(Frei().contains(Dock()->frameGeometry()));

    // A double-click on its title docks it at the right again.
    Doppelklick(Dock()->mapToGlobal(QPoint(40, 8)));
    WARTE_BIS(!Dock()->isFloating());
    EXPECT_EQ(plot->dockWidgetArea(Dock()), Qt::RightDockWidgetArea);
    EXPECT_EQ(strg->window(), plot.get());
    Beruhigen();
    Bild(QStringLiteral("angedockt"));
}

TEST_F(Fenster, ThePanelNeverGrowsBeyondTheScreen) {
    const QRect vorher = plot->frameGeometry();
    Taste(QStringLiteral("ctrl+alt+c"));  // "A&chsen", the tallest page
    strg->btParameterClick();
    QTest::qWait(300);
    Bild(QStringLiteral("parameter"));
    EXPECT_EQ(plot->frameGeometry(), vorher);
    EXPECT_TRUE(Frei().contains(plot->frameGeometry()));
    EXPECT_LE(strg->height(), Dock()->height());
    EXPECT_TRUE(strg->paramGrid->isVisible());
    // The parameter grid shows all its columns.
    int spalten = 0;
    for (int s = 0; s < strg->paramGrid->model()->columnCount(); ++s)
        spalten += strg->paramGrid->columnWidth(s);
    EXPECT_LE(spalten, strg->paramGrid->viewport()->width());
}

TEST_F(Fenster, DialogsAndOtherWindowsShowTheirWholeTitleOnTheScreen) {
    // The section prompt of "Speichern", as the program asks it.
    QString titel;
    bool gesehen = false;
    QTimer::singleShot(1500, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* frage = qobject_cast<QInputDialog*>(w);
            if (frage == nullptr || !frage->isVisible()) continue;
            gesehen = true;
            titel = frage->windowTitle();
            Bild(QStringLiteral("abschnitt"));
            EXPECT_GE(frage->width(), TDialogPlatz::Titelbreite(*frage));
            EXPECT_TRUE(Frei().contains(frage->frameGeometry()));
            frage->reject();
        }
    });
    plot->AbschnittFrage(QStringLiteral("Start"));
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(titel, QStringLiteral("Abschnitt"));

    // The on-screen keyboard, modal as well.
    gesehen = false;
    QTimer::singleShot(1500, [&] {
        if (TFormTasten* tasten = strg->Tastatur(); tasten != nullptr && tasten->isVisible()) {
            gesehen = true;
            Bild(QStringLiteral("tastatur"));
            EXPECT_TRUE(Frei().contains(tasten->frameGeometry()));
            EXPECT_GE(tasten->width(), TDialogPlatz::Titelbreite(*tasten));
            tasten->reject();
        }
    });
    strg->tastatur(QStringLiteral("x^2"));
    EXPECT_TRUE(gesehen);

    // The matrix calculator and the about box, which do not block.
    plot->MenuMatrixClick();
    WARTE_BIS(plot->Matrixfenster()->isVisible());
    QTest::qWait(500);
    Bild(QStringLiteral("matrix"));
    EXPECT_TRUE(Frei().contains(plot->Matrixfenster()->frameGeometry()));
    plot->Matrixfenster()->close();
    plot->Info1Click();
    TAboutBox* info = nullptr;
    WARTE_BIS((info = plot->findChild<TAboutBox*>()) != nullptr && info->isVisible());
    QTest::qWait(500);
    Bild(QStringLiteral("info"));
    EXPECT_TRUE(Frei().contains(info->frameGeometry()));
    EXPECT_GE(info->width(), TDialogPlatz::Titelbreite(*info));
    info->close();
}

}  // namespace
