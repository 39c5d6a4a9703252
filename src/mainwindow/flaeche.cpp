// Commands that work from the cross-hair: the area enclosed by the graphs around it, one Newton
// step towards a zero of the current function, and a new point row at the cross-hair; and the
// messages of a picture build.
#include <cmath>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

#include "algebra/dokumentbefehle.h"
#include "arith/texte.h"
#include "dokument/termmodell.h"
#include "engine/fkt.h"
#include "mainwindow/formplot.h"
#include "panel/formstrg.h"
#include "panel/punktgrid.h"
#include "panel/termgrid.h"
#include "view/terme.h"
#include "widgets/graphikbox.h"

namespace {

// Turns the engine's std::string texts into the QString that the Qt widgets take.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A menu item that is nothing but its colour.
QIcon Farbfeld(uint32_t farbe) {
    // A 64 by 16 pixel picture filled with one colour, so a menu entry or tool button shows the
    // area colour and no text.
    QPixmap bild(64, 16);
    bild.fill(FarbeZuQColor(farbe));
    return QIcon(bild);
}

}  // namespace

uint32_t TFormPlot::Flaechenfarbe(int tag) {
    switch (tag) {
        case 2:
            return 0x00FF00;  // lime
        case 3:
            return 0xC0C0C0;  // silver
        case 4:
            return 0x00FFFF;  // yellow
        default:
            return 0xFFFF00;  // aqua
    }
}

// Builds the three cross-hair commands and hangs them into menus. It uses kontext_ without a
// check, so MenuesAnlegen must have run first. It also looks up the tool bar "Werkzeuge", which
// WerkzeugleisteAnlegen names. The constructor calls it after both.
void TFormPlot::FlaechenAktionenAnlegen() {
    Integral = new QAction(QStringLiteral("Fläche"), this);
    Integral->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    Integral->setToolTip(QStringLiteral("eingeschlossene Fläche (Strg+I)"));
    Integral->setIcon(Farbfeld(Flaechenfarbe(1)));
    // The plain command always uses tag 1, the default colour.
    connect(Integral, &QAction::triggered, this, [this] { IntegralExecute(1); });
    addAction(Integral);

    Nullstelle = new QAction(QStringLiteral("Nullstelle suchen"), this);
    Nullstelle->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N));
    Nullstelle->setToolTip(QStringLiteral("Nullstelle suchen (Strg+Alt+N)"));
    connect(Nullstelle, &QAction::triggered, this, [this] { NullstelleExecute(); });
    addAction(Nullstelle);

    // This action gets no shortcut and is not added to the window, so only the pop-up menu reaches
    // it.
    NeuerPunkt = new QAction(QStringLiteral("Neuer Punkt"), this);
    connect(NeuerPunkt, &QAction::triggered, this, [this] { NeuerPunktExecute(); });

    // The colour items show their colour only (a menu item here cannot be painted by its owner).
    auto* flaeche = new QMenu(QStringLiteral("Eingeschlossene Fläche"), this);
    auto* farben = new QMenu(this);
    // Each tag gets two entries: Int[tag-1] in the "Eingeschlossene Fläche" submenu and
    // Farbe[tag-1] in the tool button's list. Both call IntegralExecute with the same tag, so the
    // tag alone picks the colour of the new row.
    for (int tag = 1; tag <= 4; ++tag) {
        Int[tag - 1] = flaeche->addAction(Farbfeld(Flaechenfarbe(tag)), QString());
        Farbe[tag - 1] = farben->addAction(Farbfeld(Flaechenfarbe(tag)), QString());
        for (QAction* a : {Int[tag - 1], Farbe[tag - 1]})
            connect(a, &QAction::triggered, this, [this, tag] { IntegralExecute(tag); });
    }
    Int[0]->setObjectName(QStringLiteral("Int1"));
    Int[1]->setObjectName(QStringLiteral("Int2"));
    Int[2]->setObjectName(QStringLiteral("Int3"));
    Int[3]->setObjectName(QStringLiteral("int4"));
    // The list entries are named Farbe1 to Farbe4.
    for (int i = 0; i < 4; ++i) Farbe[i]->setObjectName(QStringLiteral("Farbe%1").arg(i + 1));

    kontext_->addSeparator();
    kontext_->addAction(NeuerPunkt);
    kontext_->addMenu(flaeche);
    kontext_->addAction(Nullstelle);

    // The menu is found by its exact text "Spur", which MenuesAnlegen gives it without an
    // ampersand. If no menu has that text, nothing is added to the menu bar.
    for (QAction* a : menuBar()->actions())
        if (a->menu() && a->text() == QStringLiteral("Spur")) {
            a->menu()->addSeparator();
            a->menu()->addAction(Integral);
            // The other area colours, as in the pop-up menu, for the keyboard.
            a->menu()->addMenu(flaeche);
            a->menu()->addAction(Nullstelle);
        }
    // The tool bar is found by the object name WerkzeugleisteAnlegen sets. If it is not found, the
    // area command simply has no tool button.
    if (auto* leiste = findChild<QToolBar*>(QStringLiteral("Werkzeuge"))) {
        leiste->addSeparator();
        leiste->addAction(Integral);
        // With MenuButtonPopup, the main part of the button runs the default area and its arrow
        // opens the four colours.
        if (auto* k = qobject_cast<QToolButton*>(leiste->widgetForAction(Integral))) {
            k->setMenu(farben);
            k->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
}

// ---------------------------------------------------------------- area

void TFormPlot::IntegralExecute(int tag) {
    // Without the docked panel there is no term list to read terms from or to add the area row to.
    if (!strg_) return;
    TTermModell& liste = strg_->Termliste();
    // A row's term as the term list reads it: no range pieces, the right side of a definition.
    const auto termtext = [&](int zeile) {
        std::string text = NormiereZahltext(liste.Text(zeile).toStdString());
        text = Abspalten(text, ';');
        const std::size_t d = text.find("(x)=");
        return d == std::string::npos ? text : text.substr(d + 4);
    };
    const Extended kx = GB->KreuzX, ky = GB->KreuzY;

    std::string oben, unten, flaeche;
    // In trace mode the area lies between the traced function and the x-axis. Row 0 is never
    // taken.
    if (Dok.ModeSpur) {
        if (Dok.aktuellfkt >= 1 && Dok.aktuellfkt < liste.RowCount()) {
            oben = termtext(Dok.aktuellfkt);
            unten = "0";
            flaeche = "fill(" + oben + ")";
        }
    } else {
        // Otherwise u becomes the highest drawn graph at or below the cross-hair, and o the lowest
        // one above it. 0 means none found, since rows start at 1. For example, with ky=0.5 at
        // kx=1, graphs x^2 (1), 2x (2) and 0 (0) give u = the zero row and o = the x^2 row.
        int o = 0, u = 0;
        Extended yo = 0, yu = 0;
        // The last row is limited by both the list and Dok.Term, so r is a valid index in each.
        const int letzte = std::min(liste.RowCount() - 1, static_cast<int>(Dok.Term.size()) - 1);
        for (int r = 1; r <= letzte; ++r) {
            const TTerm& t = Dok.Term[static_cast<std::size_t>(r)];
            // Only visible function rows can bound an area.
            if (t.fkt.Art != TArt::Funktion || !t.mypen.zeichnen) continue;
            Extended y = 0;
            bool gut = false;
            // A row whose value throws, fails or is not finite at kx is skipped as if it were not
            // drawn.
            try {
                gut = Fk.Rechne(t.fkt, y, kx) && std::isfinite(static_cast<double>(y));
            } catch (...) {
            }
            if (!gut) continue;
            if (y <= ky) {
                if (u == 0 || y > yu) u = r, yu = y;
            } else if (o == 0 || y < yo) {
                o = r, yo = y;
            }
        }
        // With graphs on both sides, the area lies between them. With one side only, the x-axis is
        // the other bound, but only if the cross-hair lies between that graph and the axis (ky<0
        // below, ky>0 above).
        if (o != 0 && u != 0) {
            oben = termtext(o);
            unten = termtext(u);
            flaeche = "fill(" + oben + ";" + unten + ")";
        } else if (u != 0 && ky < 0) {
            oben = "0";
            unten = termtext(u);
            flaeche = "fill(" + unten + ")";
        } else if (o != 0 && ky > 0) {
            oben = termtext(o);
            unten = "0";
            flaeche = "fill(" + oben + ")";
        }
    }
    // This covers no traced function in trace mode, or no graph pair or graph–axis pair around the
    // cross-hair.
    if (flaeche.empty()) {
        Meldung(QStringLiteral("keine eingeschlossene Fläche"));
        return;
    }

    Extended links = 0, rechts = 0;
    // In slope-triangle mode the x-bounds are simply the drag start and the cross-hair, with no
    // zero search.
    if (Dok.Modedreieck) {
        links = std::min(GB->startx, kx);
        rechts = std::max(GB->startx, kx);
    } else {
        // The bounds are the zeros of the difference nearest to the cross-hair, searched over the
        // visible x-range. With a log x-axis the range is held as exponents, so it is turned back
        // into plain x first.
        Extended xmin = Dok.A.xMin, xmax = Dok.A.xMax;
        if (Dok.modelogx) {
            xmin = std::pow(10.0L, xmin);
            xmax = std::pow(10.0L, xmax);
        }
        TWertearray nullstellen;
        // The fan of zero searches may take long on a costly term: off the window thread. A
        // stopped search leaves no area.
        const std::string differenz = oben + "-(" + unten + ")";
        const bool fertig = LangeArbeit([&] {
            try {
                Fk.Nullstellen(differenz, xmin, xmax, nullstellen);
            } catch (...) {
                nullstellen.clear();
            }
        });
        // LangeArbeit returns false when the user stopped the search.
        if (!fertig) return;
        bool linksGefunden = false, rechtsGefunden = false;
        // A zero exactly at kx counts for neither side. For example, zeros -2, 0 and 3 with kx=1
        // give the bounds 0 and 3.
        for (const Extended z : nullstellen) {
            if (z < kx && (!linksGefunden || z > links)) links = z, linksGefunden = true;
            if (z > kx && (!rechtsGefunden || z < rechts)) rechts = z, rechtsGefunden = true;
        }
        // An open side is closed one unit from the cross-hair with a warning, and the area is
        // still added.
        if (!linksGefunden) {
            links = kx - 1;
            Meldung(QStringLiteral("Fläche ist nach links nicht abgeschlossen!"));
        }
        if (!rechtsGefunden) {
            rechts = kx + 1;
            Meldung(QStringLiteral("Fläche ist nach rechts nicht abgeschlossen!"));
        }
    }

    // The row reads "fill(...);left;right", with the bounds as the row's range pieces.
    const QString zeile = Q(flaeche + ";" + ZahlZuText(links) + ";" + ZahlZuText(rechts));
    // termneu2 gives the index of the new row. The colour is set only when that index is a valid
    // term.
    const int r = strg_->termneu2(zeile, 0);
    if (r >= 1 && static_cast<std::size_t>(r) < Dok.Term.size()) {
        TMyPen& pen = Dok.Term[static_cast<std::size_t>(r)].mypen;
        pen.color = Flaechenfarbe(tag);
        pen.zeichnen = true;
    }
    Zeichnen(true);
    // The Terme tab is shown with the grid focused, so the new row can be edited at once.
    strg_->ZeigeSeite(QStringLiteral("Terme"));
    SteuerungZeigen(true);
    if (strg_->TermGrid) {
        strg_->TermGrid->viewport()->update();
        strg_->TermGrid->setFocus();
    }
}

// ---------------------------------------------------------------- zero search

void TFormPlot::NullstelleExecute() {
    // The zero step works through the panel's console, so there is nothing to do without it.
    if (!strg_) return;
    strg_->ZeigeSeite(QStringLiteral("Algebra"));
    SteuerungZeigen();
    // The console's "suchenullstelle" takes the same step, so both write the same lines.
    strg_->Konsolenbefehle().NullstelleSchritt();
    // The last output line, the one this step wrote last, is selected so it is in view.
    if (strg_->Listalgebra && strg_->Listalgebra->count() > 0)
        strg_->Listalgebra->setCurrentRow(strg_->Listalgebra->count() - 1,
                                          QItemSelectionModel::ClearAndSelect);
    // The input field is left holding the console command that takes the same step.
    if (strg_->EditEingabe) strg_->EditEingabe->setText(QStringLiteral("suchenullstelle"));
}

// ---------------------------------------------------------------- points

void TFormPlot::NeuerPunktExecute() {
    // The cross-hair becomes one row "x<tab>y", and the same tab is given as the field separator.
    if (!strg_) return;
    strg_->punktneu2(Q(ZahlZuText(GB->KreuzX) + "\t" + ZahlZuText(GB->KreuzY)), 0, QLatin1Char('\t'));
    Zeichnen(true);
    strg_->ZeigeSeite(QStringLiteral("Punkte"));
    SteuerungZeigen(true);
    if (strg_->PunktGrid) strg_->PunktGrid->setFocus();
}

// ---------------------------------------------------------------- messages of the picture build

void TFormPlot::BildmeldungenZeigen() {
    // The messages collected by the last picture build of the graph box.
    const QStringList meldungen = GB->Bildmeldungen;
    // A message that stays (a missing file while the parameter is animated) is shown only once.
    if (meldungen == letzteBildmeldungen_ || meldungOffen_) return;
    letzteBildmeldungen_ = meldungen;
    meldungOffen_ = true;
    for (const QString& m : meldungen) Meldung(m);
    meldungOffen_ = false;
}
