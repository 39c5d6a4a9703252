/*
 * Builds the settings tab's check boxes and keeps three places in step: the boxes, the document's
 * mode flags and the stored user settings. At construction, the stored values overwrite the
 * document's modes and the boxes are set from them. Only after that are the toggled handlers
 * connected, so start-up neither redraws nor writes. Each later toggle updates the plot or the
 * document and stores its value at once through Merken.
 */
#include "panel/tabeinstellungen.h"

#include <cmath>

#include <QCheckBox>
#include <QSettings>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "panel/plotfenster.h"
#include "view/terme.h"
#include "widgets/graphikbox.h"

namespace {
// This is the prefix of every stored key, for example "Einstellungen/Schwarz".
constexpr const char* Gruppe = "Einstellungen/";
}

TTabEinstellungen::TTabEinstellungen(TPlotFenster& plot, TTerme& dokument, QWidget* parent)
    : QWidget(parent), plot_(plot), dok_(dokument) {
    auto box = [this](const char* name, const char* text) {
        auto* b = new QCheckBox(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromUtf8(name));
        return b;
    };
    SchwarzBox = box("SchwarzBox", "&Zeichne alles schwarz");
    VerfolgeBox = box("VerfolgeBox", "&Ausschnitt automatisch verschieben");
    CBPunktverb = box("CBPunktverb", "Funktion nicht verbinden");
    checkdezimal = box("checkdezimal", "Dezimalschritte");
    CBDemo = box("CBDemo", "Demoschrift");
    CheckFenster = box("CheckFenster", "Fensterpostition speichern");
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    for (QCheckBox* b : {SchwarzBox, VerfolgeBox, CBPunktverb, checkdezimal, CBDemo, CheckFenster})
        spalte->addWidget(b);

    // The choices of the last run; "Dezimalschritte" is on unless the user switched it off.
    QSettings einstellungen;
    // Reads a stored flag, falling back to vorgabe when the key was never written.
    auto gemerkt = [&](const char* schluessel, bool vorgabe) {
        return einstellungen.value(QString::fromUtf8(Gruppe) + QString::fromUtf8(schluessel), vorgabe)
            .toBool();
    };
    // For the document's modes, the fallback is the document's own current value, so a first run
    // keeps the document's defaults.
    dok_.ModeSchwarz = gemerkt("Schwarz", dok_.ModeSchwarz);
    dok_.ModeVerfolge = gemerkt("Verfolge", dok_.ModeVerfolge);
    dok_.modepunkte = gemerkt("Punktverb", dok_.modepunkte);
    dok_.modefenster = gemerkt("Fenster", dok_.modefenster);
    // Demo and decimal steps are set before their handlers are connected, so start-up emits no
    // demoschrift signal and does no cross snapping.
    CBDemo->setChecked(gemerkt("Demo", false));
    checkdezimal->setChecked(gemerkt("Dezimal", true));
    TabEinstellungenEnter();

    connect(SchwarzBox, &QCheckBox::toggled, this, [this](bool an) {
        plot_.ModeExecute(TPlotFenster::TModus::Schwarz, an);
        Merken("Schwarz", an);
    });
    connect(VerfolgeBox, &QCheckBox::toggled, this, [this](bool an) {
        plot_.ModeExecute(TPlotFenster::TModus::Verfolge, an);
        Merken("Verfolge", an);
    });
    connect(CBPunktverb, &QCheckBox::toggled, this, [this](bool an) {
        dok_.modepunkte = an;
        if (plot_.GB) plot_.GB->Bneu = true;
        Merken("Punktverb", an);
    });
    connect(checkdezimal, &QCheckBox::toggled, this, [this](bool an) {
        checkdezimalClick();
        Merken("Dezimal", an);
    });
    connect(CBDemo, &QCheckBox::toggled, this, [this](bool an) {
        emit demoschrift(an ? 30 : 12);
        Merken("Demo", an);
    });
    connect(CheckFenster, &QCheckBox::toggled, this, [this](bool an) {
        dok_.modefenster = an;
        Merken("Fenster", an);
    });
    // The handler runs once at start, as the box is switched on.
    dok_.modedezimal = checkdezimal->isChecked();
}

void TTabEinstellungen::Merken(const char* schluessel, bool an) {
    // A default-constructed QSettings uses the application's organization and name, so writes land
    // in the same store the constructor read.
    QSettings().setValue(QString::fromUtf8(Gruppe) + QString::fromUtf8(schluessel), an);
}

void TTabEinstellungen::TabEinstellungenEnter() {
    for (auto [b, an] : {std::pair{SchwarzBox, dok_.ModeSchwarz},
                         {VerfolgeBox, dok_.ModeVerfolge},
                         {CBPunktverb, dok_.modepunkte},
                         {CheckFenster, dok_.modefenster}}) {
        // toggled is blocked while setting, so showing the document's modes neither writes them to
        // the settings nor redraws.
        const QSignalBlocker sperre(b);
        b->setChecked(an);
    }
}

void TTabEinstellungen::Anwenden() {
    // vorher is true when neither the black mode nor the point mode changes; only a change of one
    // of them flags the graph box with Bneu.
    const bool vorher =
        dok_.ModeSchwarz == SchwarzBox->isChecked() && dok_.modepunkte == CBPunktverb->isChecked();
    dok_.ModeSchwarz = SchwarzBox->isChecked();
    dok_.modepunkte = CBPunktverb->isChecked();
    dok_.modedezimal = checkdezimal->isChecked();
    dok_.modefenster = CheckFenster->isChecked();
    if (!vorher && plot_.GB) plot_.GB->Bneu = true;
    TabEinstellungenEnter();
}

void TTabEinstellungen::checkdezimalClick() {
    dok_.modedezimal = checkdezimal->isChecked();
    TGraphikBox* gb = plot_.GB;
    if (gb == nullptr) return;
    // The cross moves to the nearest tenth of a grid step.
    if (dok_.modedezimal) {
        // Snaps the cross to a tenth of the grid step: with xAbst 2 and KreuzX 1.37, 13.7 / 2 =
        // 6.85 rounds to 7, which gives 1.4. A zero or non-finite step is skipped, which keeps the
        // division defined.
        if (dok_.A.xAbst != 0 && std::isfinite(dok_.A.xAbst))
            gb->KreuzX = std::nearbyint(gb->KreuzX * 10 / dok_.A.xAbst) * dok_.A.xAbst / 10;
        if (dok_.A.yAbst != 0 && std::isfinite(dok_.A.yAbst))
            gb->KreuzY = std::nearbyint(gb->KreuzY * 10 / dok_.A.yAbst) * dok_.A.yAbst / 10;
    }
    plot_.Zeichnen(false);
}
