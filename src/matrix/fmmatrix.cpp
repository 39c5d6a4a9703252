/*
 * Shows a TMatrixGitter in a window of its own: a TMatrixTabelle model presents its cells in a
 * TMatrixGrid view. Each action runs the same sequence. It commits any open cell editor, copies
 * the view's selection rectangle into gitter_.Auswahl, shifting the 0-based model coordinates to
 * the 1-based grid coordinates, and runs the grid operation. It then puts the grid's Auswahl back
 * on the view. Enter pressed in the view or in a cell editor reaches GridKeyUp, which passes the
 * current cell to gitter_.Enter. Grid messages go through the replaceable MeldungZeigen callback.
 */
#include "matrix/fmmatrix.h"

#include <algorithm>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolBar>

#include "matrix/matrixtabelle.h"
#include "matrix/mygrid.h"

namespace {

// Covers both Return and the keypad Enter key. Events other than key presses are never Enter.
bool IstEnter(const QEvent* ereignis) {
    if (ereignis->type() != QEvent::KeyPress) return false;
    const int taste = static_cast<const QKeyEvent*>(ereignis)->key();
    return taste == Qt::Key_Return || taste == Qt::Key_Enter;
}

// The grid counts cells from 1 (its header row and column are 0), the view's model from 0.
TGridRect ZumGitter(TGridRect r) {
    // Example: the view's top-left cell (row 0, column 0) becomes grid cell (1,1).
    r.Left += 1;
    r.Right += 1;
    r.Top += 1;
    r.Bottom += 1;
    return r;
}

TGridRect ZurAnsicht(TGridRect r) {
    r.Left -= 1;
    r.Right -= 1;
    r.Top -= 1;
    r.Bottom -= 1;
    return r;
}

}  // namespace

// ---------------------------------------------------------------- grid view and delegate

void TMatrixGrid::keyPressEvent(QKeyEvent* ereignis) {
    // Handled here only when no editor is open. While a cell is being edited the key goes to the
    // editor, and the delegate reports it instead.
    if (IstEnter(ereignis) && state() != QAbstractItemView::EditingState) {
        ereignis->accept();
        emit enterGedrueckt();
        return;
    }
    QTableView::keyPressEvent(ereignis);
}

// Commits and closes the open editor without moving to another cell (NoHint). Called before
// anything reads the grid, so typed text is part of the operation.
void TMatrixGrid::Festschreiben() {
    if (state() != QAbstractItemView::EditingState) return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool TMatrixDelegate::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (IstEnter(ereignis)) {
        // The base class commits the typed text on a later turn of the event loop; the Enter
        // action must see it, so it is queued behind the commit.
        const bool erg = QStyledItemDelegate::eventFilter(objekt, ereignis);
        QMetaObject::invokeMethod(
            this, [this] { emit enterGedrueckt(); }, Qt::QueuedConnection);
        return erg;
    }
    return QStyledItemDelegate::eventFilter(objekt, ereignis);
}

// ---------------------------------------------------------------- window

TFmMatrix::TFmMatrix(TFkt& fkt, QWidget* parent) : QMainWindow(parent), gitter_(fkt) {
    // A window of its own beside the main window, which owns it.
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Tafelgrafix: Matrixrechner"));
    setObjectName(QStringLiteral("FmMatrix"));

    // The model is owned by the window and reads gitter_. It must exist before it is set on the
    // view.
    tabelle_ = std::make_unique<TMatrixTabelle>(gitter_);
    Grid = new TMatrixGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setAccessibleName(QStringLiteral("Matrixtabelle"));
    Grid->setAccessibleDescription(QStringLiteral("Zellen A1, B1, …; Einträge sind Brüche oder Zahlen"));
    Grid->setModel(tabelle_.get());
    auto* delegat = new TMatrixDelegate(Grid);
    Grid->setItemDelegate(delegat);
    // Contiguous selection keeps the selection a single rectangle, which is what AuswahlRechteck
    // turns into Auswahl.
    Grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    Grid->horizontalHeader()->setDefaultSectionSize(50);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // 15 px rows, unless the font needs more to stay readable.
    Grid->verticalHeader()->setMinimumSectionSize(15);
    // Example: a font 13 px high gives rows of 17 px, and a font 9 px high still gives 15 px.
    Grid->verticalHeader()->setDefaultSectionSize(std::max(15, Grid->fontMetrics().height() + 4));
    Grid->setTabKeyNavigation(true);
    setCentralWidget(Grid);
    // A result wider than its column widens the column: an elided fraction is no exact result.
    connect(tabelle_.get(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& von, const QModelIndex& bis) {
                for (int spalte = von.column(); spalte <= bis.column(); ++spalte)
                    for (int zeile = von.row(); zeile <= bis.row(); ++zeile) {
                        // One pixel beyond the size hint. Columns only ever grow here, and a
                        // narrower result leaves the width as it is.
                        const int noetig = Grid->sizeHintForIndex(tabelle_->index(zeile, spalte)).width() + 1;
                        if (noetig > Grid->columnWidth(spalte)) Grid->setColumnWidth(spalte, noetig);
                    }
            });
    // Both Enter sources, the view outside editing and the delegate inside it, lead to the same
    // handler.
    connect(Grid, &TMatrixGrid::enterGedrueckt, this, &TFmMatrix::GridKeyUp);
    connect(delegat, &TMatrixDelegate::enterGedrueckt, this, &TFmMatrix::GridKeyUp);

    // Default message display. It is a public member, so it can be replaced or cleared.
    MeldungZeigen = [this](const QString& text) {
        QMessageBox::information(this, QStringLiteral("Tafelgrafix"), text);
    };
    gitter_.Meldung = [this](const std::string& text) {
        QString t = QString::fromStdString(text);
        // Carriage returns become line breaks, so "a\rb" shows on two lines. An empty
        // MeldungZeigen silences grid messages.
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (MeldungZeigen) MeldungZeigen(t);
    };

    AktionenAnlegen();
    MenuesAnlegen();
    SetzeAuswahl(Grid, TGridRect{0, 0, 0, 0});
    resize(760, 480);
}

TFmMatrix::~TFmMatrix() {
    // The model goes with the members, before the cells it reads; the view is left without a model
    // until the child widgets go.
    gitter_.ZelleGeaendert = nullptr;
    // Cleared so that the grid calls no handler bound to this window after it is gone.
    gitter_.Meldung = nullptr;
}

void TFmMatrix::AktionenAnlegen() {
    // Creates one action. The tooltip is `hinweis` or, when that is empty, the text without '&'
    // ("&Kopieren" becomes "Kopieren"), and the status tip copies it. Adding the action to the
    // window keeps its shortcut active even where the action is in no menu.
    auto neu = [this](QAction*& a, const QString& text, const QString& hinweis, const QKeySequence& taste,
                      auto handler) {
        a = new QAction(text, this);
        a->setToolTip(hinweis.isEmpty() ? QString(text).remove(QLatin1Char('&')) : hinweis);
        a->setStatusTip(a->toolTip());
        if (!taste.isEmpty()) a->setShortcut(taste);
        connect(a, &QAction::triggered, this, handler);
        addAction(a);
    };
    // Turns a TMatrixGitter member function into a handler that runs it inside Ausfuehren, with
    // the commit and selection round trip.
    auto aktion = [this](void (TMatrixGitter::*f)()) {
        return [this, f] { Ausfuehren([this, f] { (gitter_.*f)(); }); };
    };

    neu(Accalc, QStringLiteral("Berechne"), QString(), QKeySequence(), aktion(&TMatrixGitter::Accalc));
    neu(Acdreieck, QStringLiteral("Dreiecksform"), QStringLiteral("Umformung bis zur Dreiecksform"),
        QKeySequence(), aktion(&TMatrixGitter::Acdreieck));
    neu(Acdiag, QStringLiteral("diagonalisieren"), QStringLiteral("Umformen bis zur Diagonalform"),
        QKeySequence(), aktion(&TMatrixGitter::Acdiag));
    neu(Aceinheits, QStringLiteral("Einheitsmatrix"), QStringLiteral("Einfügen einer Einheitsmatrix"),
        QKeySequence(), aktion(&TMatrixGitter::Aceinheits));
    neu(Acdet, QStringLiteral("Determinante"), QString(), QKeySequence(), aktion(&TMatrixGitter::Acdet));
    neu(Acmal, QStringLiteral("Multiplikation"), QString(), QKeySequence(), aktion(&TMatrixGitter::Acmal));
    neu(Actrans, QStringLiteral("Transponieren"), QString(), QKeySequence(), aktion(&TMatrixGitter::Actrans));
    neu(AcKreuz, QStringLiteral("Kreuzprodukt"), QString(), QKeySequence(), aktion(&TMatrixGitter::AcKreuz));
    neu(AcSkalar, QStringLiteral("Skalarprodukt"), QString(), QKeySequence(),
        aktion(&TMatrixGitter::AcSkalar));
    neu(AcDifschema, QStringLiteral("Differenzenschema"), QString(), QKeySequence(),
        aktion(&TMatrixGitter::AcDifschema));
    neu(Acpoly, QStringLiteral("Polynom"), QStringLiteral("Berechnet aus der 1. Zeile das Polynom"),
        QKeySequence(), aktion(&TMatrixGitter::Acpoly));
    // Copy, cut and paste use their own handlers because they exchange text with the clipboard.
    neu(EditCopy1, QStringLiteral("&Kopieren"), QString(), QKeySequence(Qt::CTRL | Qt::Key_C),
        [this] { EditCopy1Execute(); });
    neu(EditCut1, QStringLiteral("&Ausschneiden"), QString(), QKeySequence(Qt::CTRL | Qt::Key_X),
        [this] { EditCut1Execute(); });
    neu(EditPaste1, QStringLiteral("&Einfügen"), QString(), QKeySequence(Qt::CTRL | Qt::Key_V),
        [this] { EditPaste1Execute(); });
    neu(EditDelete, QStringLiteral("Löschen"), QString(), QKeySequence(Qt::Key_Delete),
        aktion(&TMatrixGitter::EditDelete));
    neu(EditWarten, QStringLiteral("Sofort ausgeben"), QStringLiteral("Ausgabe nach drücken der Entertaste"),
        QKeySequence(), [this] {
            // The check mark is set from gitter_.SofortAusgeben after the call, so it always shows
            // the grid's flag rather than the action's own toggle.
            gitter_.EditWarten();
            EditWarten->setChecked(gitter_.SofortAusgeben);
        });
    EditWarten->setCheckable(true);
    EditWarten->setChecked(gitter_.SofortAusgeben);
    neu(Schlieen1, QStringLiteral("Schließen"), QString(), QKeySequence(), [this] { close(); });
    neu(Hilfe1, QStringLiteral("Hilfe"), QString(), QKeySequence(Qt::Key_F1), [this] {
        // With no HilfeOeffnen set, F1 does nothing.
        if (HilfeOeffnen) HilfeOeffnen(QStringLiteral("Matrix"));
    });
}

void TFmMatrix::MenuesAnlegen() {
    // Schließen and Hilfe sit directly on the menu bar as actions, without a submenu.
    menuBar()->addAction(Schlieen1);
    QMenu* bearbeiten = menuBar()->addMenu(QStringLiteral("Bearbeiten"));
    bearbeiten->addAction(EditCopy1);
    bearbeiten->addAction(EditCut1);
    bearbeiten->addAction(EditPaste1);
    bearbeiten->addAction(EditDelete);
    bearbeiten->addSeparator();
    bearbeiten->addAction(EditWarten);
    QMenu* matrix = menuBar()->addMenu(QStringLiteral("Matrix"));
    for (QAction* a : {Accalc, Acdreieck, Acdiag, Aceinheits, Acdet, Acmal, Actrans, AcKreuz, AcSkalar})
        matrix->addAction(a);
    QMenu* schema = menuBar()->addMenu(QStringLiteral("Differenzenschema"));
    schema->addAction(AcDifschema);
    schema->addAction(Acpoly);
    menuBar()->addAction(Hilfe1);

    QToolBar* leiste = addToolBar(QStringLiteral("Matrix"));
    leiste->setObjectName(QStringLiteral("Matrixleiste"));
    leiste->setMovable(false);
    for (QAction* a : {EditCopy1, EditCut1, EditPaste1}) leiste->addAction(a);
    leiste->addSeparator();
    for (QAction* a : {Accalc, Acdreieck, Acdiag, Aceinheits, Acdet}) leiste->addAction(a);
    // A second row, so that no action hides behind the overflow arrow at the window's size.
    addToolBarBreak();
    QToolBar* zweite = addToolBar(QStringLiteral("Produkte und Differenzen"));
    zweite->setObjectName(QStringLiteral("Matrixleiste2"));
    zweite->setMovable(false);
    for (QAction* a : {Acmal, Actrans, AcKreuz, AcSkalar}) zweite->addAction(a);
    zweite->addSeparator();
    zweite->addAction(AcDifschema);
    zweite->addAction(Acpoly);
}

void TFmMatrix::Ausfuehren(const std::function<void()>& aktion) {
    Grid->Festschreiben();
    // The order matters: the commit comes first so the operation sees typed text, and the
    // selection comes next so the operation works on the right cells.
    gitter_.Auswahl = ZumGitter(AuswahlRechteck(Grid));
    aktion();
    // The operation may move or resize Auswahl. The view takes it back in 0-based coordinates.
    SetzeAuswahl(Grid, ZurAnsicht(gitter_.Auswahl));
}

void TFmMatrix::EditCopy1Execute() {
    Grid->Festschreiben();
    gitter_.Auswahl = ZumGitter(AuswahlRechteck(Grid));
    // Copy changes no cells, so the selection is not written back.
    QApplication::clipboard()->setText(QString::fromStdString(gitter_.EditCopy()));
}

void TFmMatrix::EditCut1Execute() {
    Grid->Festschreiben();
    gitter_.Auswahl = ZumGitter(AuswahlRechteck(Grid));
    QApplication::clipboard()->setText(QString::fromStdString(gitter_.EditCut()));
}

void TFmMatrix::EditPaste1Execute() {
    // Read before running. `text` is captured by reference, which holds because Ausfuehren runs
    // the lambda before returning.
    const std::string text = QApplication::clipboard()->text().toStdString();
    Ausfuehren([this, &text] { gitter_.EditPaste(text); });
}

void TFmMatrix::GridKeyUp() {
    const QModelIndex aktuell = Grid->currentIndex();
    // With no current cell, Enter does nothing.
    if (!aktuell.isValid()) return;
    gitter_.Auswahl = ZumGitter(AuswahlRechteck(Grid));
    // Column first, then row, both 1-based: current model cell row 2, column 0 becomes Enter(1,
    // 3).
    gitter_.Enter(aktuell.column() + 1, aktuell.row() + 1);
    SetzeAuswahl(Grid, ZurAnsicht(gitter_.Auswahl));
}
