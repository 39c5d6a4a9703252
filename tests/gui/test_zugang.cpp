// Screen readers: every control a user can reach with the keyboard has a name a screen reader
// speaks, in the main window, the control panel, the dialogs, the keyboard and the matrix window;
// the graph reports the cross-hair as its value.
#include <gtest/gtest.h>

#include <memory>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>

#include "engine/fkt.h"
#include "fenstertest.h"
#include "mainwindow/formplot.h"
#include "matrix/fmmatrix.h"
#include "panel/formstrg.h"
#include "view/hintergrund.h"
#include "view/terme.h"
#include "widgets/aboutbox.h"
#include "widgets/formtasten.h"
#include "widgets/graphikbox.h"
#include "widgets/okrightdlg.h"

namespace {

QString Name(QWidget* w) {
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(w);
    return zugang ? zugang->text(QAccessible::Name).trimmed() : QString();
}

// Every widget of the window that takes keyboard focus, with the ones that have no name.
QStringList OhneNamen(QWidget* fenster) {
    QStringList fehlend;
    QList<QWidget*> alle = fenster->findChildren<QWidget*>();
    alle.prepend(fenster);
    for (QWidget* w : alle) {
        if (w->focusPolicy() == Qt::NoFocus) continue;
        // The inner editor of a combo box or spin box speaks through its owner; a combo box's
        // drop-down list is Qt's own and speaks its items.
        if (w->focusProxy() || (w->window()->windowType() == Qt::Popup && w->window() != fenster)) continue;
        if (Name(w).isEmpty())
            fehlend << QStringLiteral("%1 \"%2\" in %3")
                           .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                QString::fromLatin1(
                                    w->parentWidget() ? w->parentWidget()->metaObject()->className() : "-"));
    }
    return fehlend;
}

class Zugang : public Fenstertest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Oeffnen({800, 600}, Fokus::Keiner)); }
};

TEST_F(Zugang, EveryFocusableControlOfEveryWindowHasAName) {
    // The windows as a user opens them: the panel on every page, the matrix window, the
    // keyboard, the background dialog and the about box.
    strg->show();
    for (int i = 0; strg->Seiten && i < strg->Seiten->count(); ++i) strg->Seiten->setCurrentIndex(i);
    plot->MenuMatrixClick();
    TFormTasten tasten(QStringLiteral("x^2"), plot.get());
    THintergrund hintergrund;
    TOKRightDlg bilddialog(hintergrund, plot.get());
    TAboutBox info(QString(), plot.get());
    for (QWidget* fenster : std::initializer_list<QWidget*>{plot.get(), strg, plot->Matrixfenster(), &tasten,
                                                            &bilddialog, &info}) {
        ASSERT_NE(fenster, nullptr);
        const QStringList fehlend = OhneNamen(fenster);
        EXPECT_TRUE(fehlend.isEmpty()) << fenster->metaObject()->className() << ":\n  "
                                       << fehlend.join(QStringLiteral("\n  ")).toStdString();
    }
}

// (The change events reach a screen reader only through a running accessibility bridge, which a
// headless test does not have; the value they carry is the one checked here.)
TEST_F(Zugang, TheGraphReportsTheCrossHairAndTheTracedFunction) {
    QAccessibleInterface* graph = QAccessible::queryAccessibleInterface(plot->GB);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->role(), QAccessible::Graphic);
    EXPECT_EQ(graph->text(QAccessible::Name), QStringLiteral("Schaubild"));
    EXPECT_FALSE(graph->text(QAccessible::Description).isEmpty());

    strg->termneu2(QStringLiteral("x^2"), 0);
    plot->Zeichnen(true);
    plot->GB->KreuzX = 1.5L;
    plot->GB->KreuzY = 2.25L;
    plot->Zeichnen(false);
    EXPECT_EQ(graph->text(QAccessible::Value), QStringLiteral("x gleich 1,5; y gleich 2,25"));

    // Trace mode puts the cross-hair on the function and names the row.
    plot->ModeExecute(TFormPlot::TModus::Spur);
    EXPECT_EQ(graph->text(QAccessible::Value),
              QStringLiteral("x gleich 1,5; y gleich 2,25; Funktion 1: ") + strg->Termliste().Text(1));
    const QString vorher = graph->text(QAccessible::Value);
    QTest::keyClick(plot->GB, Qt::Key_Right);
    EXPECT_NE(graph->text(QAccessible::Value), vorher);
    EXPECT_EQ(graph->text(QAccessible::Value),
              plot->Positionstext() + QStringLiteral(": ") + strg->Termliste().Text(1));
}

TEST_F(Zugang, TheAsciiPlotIsCopiedFromTheKeyboard) {
    plot->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(plot.get()));
    strg->termneu2(QStringLiteral("x"), 0);
    plot->Zeichnen(true);
    QApplication::clipboard()->clear();
    QTest::keyClick(plot->GB, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("e: x")))
        << QApplication::clipboard()->text().left(40).toStdString();
}

}  // namespace
