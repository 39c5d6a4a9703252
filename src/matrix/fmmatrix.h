#pragma once
// The matrix calculator window "Tafelgrafix: Matrixrechner": a grid of 50 rows and columns
// A ... Z in which a selected rectangle is evaluated, eliminated, multiplied ... on exact
// fractions. The grid and every action live in TMatrixGitter; the window shows it, keeps the
// selection in step and talks to the clipboard.

#include <functional>
#include <memory>

#include <QMainWindow>
#include <QStyledItemDelegate>
#include <QTableView>

#include "matrixalg/matrixgitter.h"

class QAction;
class TFkt;
class TMatrixTabelle;

// The grid view: Enter, pressed on a cell or to finish typing in it, is reported (after the
// typed text has reached the model) instead of opening an editor.
class TMatrixGrid : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

    // A cell still being typed into is written to the model and its editor closed, so that an
    // action from the menu or tool bar sees what the cell shows.
    void Festschreiben();

signals:
    void enterGedrueckt();

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
};

class TMatrixDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

signals:
    void enterGedrueckt();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
};

class TFmMatrix : public QMainWindow {
    Q_OBJECT
public:
    TFmMatrix(TFkt& fkt, QWidget* parent = nullptr);
    ~TFmMatrix() override;

    // Shows a message of the calculator; a modal message box unless replaced (tests record).
    std::function<void(const QString&)> MeldungZeigen;
    // Opens a help topic ("Matrix"); set by whoever owns the help pages.
    std::function<void(const QString&)> HilfeOeffnen;

    TMatrixGitter& Gitter() { return gitter_; }
    TMatrixGrid* Grid = nullptr;

    QAction* Accalc = nullptr;
    QAction* Acdreieck = nullptr;
    QAction* Acdiag = nullptr;
    QAction* Aceinheits = nullptr;
    QAction* Acdet = nullptr;
    QAction* Acmal = nullptr;
    QAction* Actrans = nullptr;
    QAction* AcKreuz = nullptr;
    QAction* AcSkalar = nullptr;
    QAction* AcDifschema = nullptr;
    QAction* Acpoly = nullptr;
    QAction* EditCopy1 = nullptr;
    QAction* EditCut1 = nullptr;
    QAction* EditPaste1 = nullptr;
    QAction* EditDelete = nullptr;
    QAction* EditWarten = nullptr;
    QAction* Schlieen1 = nullptr;
    QAction* Hilfe1 = nullptr;

    void EditCopy1Execute();
    void EditCut1Execute();
    void EditPaste1Execute();
    void GridKeyUp();

private:
    TMatrixGitter gitter_;
    // Declared after gitter_, which it reads, so it goes first.
    std::unique_ptr<TMatrixTabelle> tabelle_;

    void AktionenAnlegen();
    void MenuesAnlegen();
    // Runs a calculator action on the grid's selection and shows the selection it leaves.
    void Ausfuehren(const std::function<void()>& aktion);
};
