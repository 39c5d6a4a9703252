// The one window with its docked panel, in what needs no window manager: the panel's commands,
// status panels that give way instead of overlapping, pages that scroll instead of growing, and
// dialogs wide enough for their titles. The walk-throughs on a real X server are in tests/fenster.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "dokument/hilfe.h"
#include "engine/fkt.h"
#include "fenstertest.h"
#include "mainwindow/formplot.h"
#include "mainwindow/steuerungsdock.h"
#include "panel/formstrg.h"
#include "panel/punktgrid.h"
#include "panel/tabachsen.h"
#include "panel/termgrid.h"
#include "view/terme.h"
#include "warten.h"
#include "widgets/dialogplatz.h"
#include "widgets/graphikbox.h"
#include "widgets/hilfefenster.h"

namespace {

class Fensterlage : public Fenstertest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Oeffnen({1024, 700})); }

    QAction* Menuepunkt(const QString& text) const {
        for (QAction* a : plot->actions())
            if (a->text() == text) return a;
        return nullptr;
    }
    QList<QLabel*> Statusfelder() const {
        QList<QLabel*> felder;
        for (int i = 0; i < 4; ++i)
            felder << plot->statusBar()->findChild<QLabel*>(QStringLiteral("Status%1").arg(i));
        return felder;
    }
};

TEST_F(Fensterlage, TheMenuItemsShowAndHideTheDockedPanel) {
    QAction* aus = Menuepunkt(QStringLiteral("Steuerung aus"));
    QAction* terme = Menuepunkt(QStringLiteral("&Terme"));
    ASSERT_NE(aus, nullptr);
    ASSERT_NE(terme, nullptr);
    aus->trigger();
    EXPECT_FALSE(strg->isVisible());
    EXPECT_FALSE(plot->AcTerme->isChecked());
    EXPECT_FALSE(plot->SteuerungSichtbar());
    // "&Terme" brings it back with the keyboard in the term list's "y=" column.
    strg->TermGrid->setCurrentIndex(strg->Termliste().index(2, 0));
    terme->trigger();
    EXPECT_TRUE(strg->isVisible());
    EXPECT_TRUE(plot->AcTerme->isChecked());
    EXPECT_TRUE(strg->TermGrid->hasFocus());
    EXPECT_TRUE(plot->FokusInSteuerung());
    EXPECT_EQ(strg->TermGrid->currentIndex().row(), 2);
    EXPECT_EQ(strg->TermGrid->currentIndex().column(), static_cast<int>(TTermModell::SpalteTerm));
    // Another tab's item shows the panel on that tab.
    aus->trigger();
    Menuepunkt(QStringLiteral("A&chsen"))->trigger();
    EXPECT_TRUE(strg->isVisible());
    EXPECT_TRUE(strg->Achsen->isVisible());
}

TEST_F(Fensterlage, F1OpensTheTopicOfWhereTheKeyboardIs) {
    QTest::keyClick(plot->GB, Qt::Key_F1);
    ASSERT_NE(OffenesHilfefenster(), nullptr);
    EXPECT_EQ(OffenesHilfefenster()->Thema(), QStringLiteral("Hauptfenster"));
    strg->ZeigeSeite(QStringLiteral("Punkte"));
    strg->PunktGrid->setFocus();
    QTest::keyClick(strg->PunktGrid, Qt::Key_F1);
    EXPECT_EQ(OffenesHilfefenster()->Thema(), QStringLiteral("Punkte"));
    OffenesHilfefenster()->close();
}

// What the tool bar offers is in the menus as well (or has its key), so that the keyboard
// reaches it: the menu bar opens with Alt and its letters.
TEST_F(Fensterlage, EveryToolBarCommandIsInAMenuToo) {
    QSet<QAction*> inMenues;
    std::function<void(QMenu*)> sammeln = [&](QMenu* menue) {
        for (QAction* a : menue->actions()) {
            inMenues.insert(a);
            if (a->menu() != nullptr) sammeln(a->menu());
        }
    };
    for (QAction* a : plot->menuBar()->actions())
        if (a->menu() != nullptr) sammeln(a->menu());
    for (QToolBar* leiste : plot->findChildren<QToolBar*>())
        for (QAction* a : leiste->actions()) {
            if (a->isSeparator()) continue;
            EXPECT_TRUE(inMenues.contains(a) || !a->shortcut().isEmpty()) << a->text().toStdString();
            // A button's drop-down list is in a menu too.
            if (auto* knopf = qobject_cast<QToolButton*>(leiste->widgetForAction(a));
                knopf && knopf->menu()) {
                const QMenu* liste = knopf->menu();
                // Lists filled when they open (the parameters) are in the menus as a whole.
                if (liste->isEmpty()) {
                    EXPECT_TRUE(inMenues.contains(liste->menuAction())) << a->text().toStdString();
                }
                for (QAction* eintrag : liste->actions())
                    if (!eintrag->text().isEmpty()) {
                        EXPECT_TRUE(inMenues.contains(eintrag) || inMenues.contains(liste->menuAction()))
                            << eintrag->text().toStdString();
                    }
            }
        }
    // The area colours of the drop-down (pictures only) have their twins in "Eingeschlossene Fläche".
    for (QAction* farbe : plot->Int) EXPECT_TRUE(inMenues.contains(farbe));
}

TEST_F(Fensterlage, StatusPanelsGiveWayInsteadOfOverlapping) {
    const QStringList texte = {QStringLiteral("Kreuz=(-1.23456   /0.987654  )"), QStringLiteral("a=-12/5"),
                               QStringLiteral("Zoom  x: 0.5 y:2"), QStringLiteral("0.00123 s")};
    const QList<QLabel*> felder = Statusfelder();
    ASSERT_EQ(felder.size(), 4);
    for (const int breite : {1024, 700, 420}) {
        SCOPED_TRACE(breite);
        plot->resize(breite, 600);
        WARTE_GLEICH(plot->width(), std::max(breite, plot->minimumSizeHint().width()));
        // (a resize redraws, which writes the panels)
        QApplication::processEvents();
        for (int i = 0; i < 4; ++i) plot->SetzeStatus(i, texte[i]);
        QApplication::processEvents();
        for (int i = 0; i < 4; ++i) {
            ASSERT_NE(felder[i], nullptr);
            EXPECT_TRUE(plot->statusBar()->rect().contains(felder[i]->geometry())) << i;
            for (int j = i + 1; j < 4; ++j)
                EXPECT_FALSE(felder[i]->geometry().intersects(felder[j]->geometry())) << i << j;
            // On a classroom screen every panel shows its whole text.
            if (breite == 1024) {
                EXPECT_GE(felder[i]->width(), felder[i]->QLabel::sizeHint().width()) << i;
            }
        }
    }
}

TEST_F(Fensterlage, APageScrollsWhenThePanelIsTooLowForIt) {
    strg->ZeigeSeite(QStringLiteral("Achsen"));
    strg->btParameterClick();
    plot->resize(1024, 420);
    WARTE_GLEICH(plot->height(), std::max(420, plot->minimumSizeHint().height()));
    QApplication::processEvents();
    // The panel stays inside its dock; the page's scroll bar takes up what does not fit.
    EXPECT_LE(strg->height(), plot->SteuerungDock()->height());
    QScrollArea* seite = nullptr;
    for (QWidget* w = strg->Achsen->parentWidget(); w != nullptr && seite == nullptr; w = w->parentWidget())
        seite = qobject_cast<QScrollArea*>(w);
    ASSERT_NE(seite, nullptr);
    EXPECT_TRUE(seite->verticalScrollBar()->isVisible());
    EXPECT_GT(seite->verticalScrollBar()->maximum(), 0);
}

TEST_F(Fensterlage, DialogsAreWideEnoughForTheTitleTheFrameShows) {
    DialogeEinpassen();
    QInputDialog frage(plot.get());
    frage.setWindowTitle(QStringLiteral("Abschnitt"));
    frage.setLabelText(QStringLiteral("Speichern als Abschnitt"));
    frage.show();
    WARTE_BIS(frage.width() >= TDialogPlatz::Titelbreite(frage));
    // The frame shows "Abschnitt — Tafelgrafix" when the program has its display name.
    EXPECT_GT(TDialogPlatz::Titelbreite(frage),
              frage.fontMetrics().horizontalAdvance(QStringLiteral("Abschnitt")));
    frage.hide();

    // A message box fixes its own size; it is widened all the same.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Tafelgrafix"), QStringLiteral("x0.0000"),
                    QMessageBox::Ok, plot.get());
    box.show();
    WARTE_BIS(box.width() >= TDialogPlatz::Titelbreite(box));
    box.hide();

    // No dialog is larger than the screen.
    QDialog gross(plot.get());
    gross.resize(5000, 4000);
    gross.show();
    const QRect frei = gross.screen()->availableGeometry();
    WARTE_BIS(gross.width() <= frei.width() && gross.height() <= frei.height());
}

TEST_F(Fensterlage, WindowBoundsFromALessonStayOnTheScreen) {
    QTemporaryDir ordner;
    const QString name = ordner.filePath(QStringLiteral("gross.tgx"));
    QFile datei(name);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    // Top, left, height and width of a window from a much larger screen.
    datei.write("[Gross]\r\nVersion=5.1.2\r\nFenster=20\t30\t3000\t4000\r\nTerme=1\r\nx\t0\t011\r\n");
    datei.close();
    QStringList meldungen;
    strg->Meldung = [&](const QString& m) { meldungen << m; };
    ASSERT_TRUE(strg->Dateioeffnen(name, QString()));
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join('|').toStdString();
    const QRect frei = plot->screen()->availableGeometry();
    WARTE_BIS(plot->width() <= frei.width() && plot->height() <= frei.height());
    EXPECT_TRUE(frei.contains(plot->geometry()));
}

}  // namespace
