#pragma once
// The main window with its docked control panel on the test screen: the base of the walk-throughs.
// Messages and tones are collected instead of shown in a box or played.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSize>
#include <QStringList>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

#include "dokument/lektion.h"
#include "engine/fkt.h"
#include "mainwindow/formplot.h"
#include "panel/formstrg.h"
#include "panel/tabeinstellungen.h"
#include "view/terme.h"
#include "widgets/graphikbox.h"

class Fenstertest : public ::testing::Test {
protected:
    enum class Fokus { Keiner, Schaubild };

    // Builds the two windows at the given size and shows them. With Fokus::Schaubild the window is
    // made active and the graph takes the keys. Call it through ASSERT_NO_FATAL_FAILURE.
    void Oeffnen(QSize groesse, Fokus fokus = Fokus::Schaubild) {
        plot.reset();
        lektion = std::make_unique<TLektion>(dok, fkt);
        plot = std::make_unique<TFormPlot>(dok, fkt);
        plot->Meldung = [this](const QString& m) { meldungen << m; };
        plot->Tonausgabe = [this](int hz, int ms) { toene.emplace_back(hz, ms); };
        strg = new TFormStrg(*plot, *lektion, plot.get());
        strg->Meldung = [this](const QString& m) { meldungen << m; };
        plot->setSteuerung(strg);
        if (groesse.isValid()) plot->resize(groesse);
        plot->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(plot.get()));
        if (fokus == Fokus::Schaubild) {
            plot->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(plot.get()));
            plot->GB->setFocus();
        }
    }
    // The cross-hair moves pixel by pixel, without "Dezimalschritte".
    void OhneDezimalschritte() {
        {
            const QSignalBlocker still(strg->Einstellungen->checkdezimal);
            strg->Einstellungen->checkdezimal->setChecked(false);
        }
        dok.modedezimal = false;
    }
    void TearDown() override { plot.reset(); }

    // A term into row 1, drawn.
    void Term(const char* text) {
        strg->termneu2(QString::fromUtf8(text), 0);
        plot->Zeichnen(true);
    }
    void Kreuz(long double x, long double y) {
        plot->GB->KreuzX = x;
        plot->GB->KreuzY = y;
        plot->Zeichnen(false);
    }
    // The lines of the algebra page's output list.
    QStringList Ausgabe() const {
        QStringList zeilen;
        for (int i = 0; i < strg->Listalgebra->count(); ++i) zeilen << strg->Listalgebra->item(i)->text();
        return zeilen;
    }

    TTerme dok;
    TFkt fkt;
    std::unique_ptr<TLektion> lektion;
    std::unique_ptr<TFormPlot> plot;
    TFormStrg* strg = nullptr;
    QStringList meldungen;
    std::vector<std::pair<int, int>> toene;
};
