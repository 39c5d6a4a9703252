#pragma once
// The "&Drucken" tab: the print size from the graph's size on the screen ("Originalgröße"), a
// zoom factor or the paper's width, the printer and its paper, and the print itself.

#include <functional>
#include <memory>

#include <QWidget>

#include "arith/bruch.h"

class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
class TGraphikBox;
class TRealEdit;

// The print size in tenths of a millimetre and whether it fits the paper.
struct TDruckmass {
    int breite = 0;
    int hoehe = 0;
    bool passt = true;
};

enum class TDruckart { Zoomfaktor, Papier, Original };

// The graph of wPixel x hPixel pixels at `ppi` pixels per inch, printed as `art` says on a paper
// of papierbreite x papierhoehe tenths of a millimetre. A size outside 1 ... 9000 never fits.
TDruckmass Druckgroesse(TDruckart art, Extended faktor, int wPixel, int hPixel, int ppi, int papierbreite,
                        int papierhoehe);

class TTabDrucken : public QWidget {
    Q_OBJECT
public:
    explicit TTabDrucken(TGraphikBox& graph, QWidget* parent = nullptr);
    ~TTabDrucken() override;

    QRadioButton* ButtonVergroessert = nullptr;  // "mit Zoomfaktor"
    QRadioButton* Buttonmaxi = nullptr;          // "Anpassen an Papier"
    QRadioButton* Buttonoriginal = nullptr;      // "Originalgröße"
    QGroupBox* Vergroesserung = nullptr;
    TRealEdit* RealVergroessern = nullptr;
    QLabel* LabelBreite = nullptr;
    QLabel* LabelHoehe = nullptr;
    QLabel* maxibreite = nullptr;
    QLabel* maxihoehe = nullptr;
    QLabel* Labelpasst = nullptr;
    QLabel* Druckername = nullptr;
    QPushButton* BuEinrichten = nullptr;  // "&Drucker einrichten"
    QPushButton* BuVorschau = nullptr;    // "Vorschau"
    QPushButton* BuDruck = nullptr;       // "Drucken"

    // Sizes in tenths of a millimetre: the computed print size and the paper.
    int druckbreite = 0;
    int druckhoehe = 0;
    int papierbreite = 1;
    int papierhoehe = 1;
    bool DruckerDa() const { return druckerDa_; }

    QPrinter& Drucker() { return *drucker_; }
    // Reads the current printer's name and paper size into the labels.
    void Druckerabfrage();
    // Recomputes the print size; `vomFaktor` when the factor field changed (it is then kept).
    void tabdruckenEnter(bool vomFaktor = false);
    // Asks and prints.
    void BuDruckClick();
    void Vorschau();
    // The printer set-up dialog, then the printer query and the print size anew.
    void Druckereinrichten();

    // How the tab talks to the user; tests replace them. Frage answers true for Yes / OK.
    std::function<void(const QString&)> Meldung;
    std::function<bool(const QString& text, bool jaNein)> Frage;
    // Asks where a print to a PDF file goes; false: cancelled.
    std::function<bool(QPrinter&)> Dateiwahl;

signals:
    // A page was printed: the main window comes to the front.
    void gedruckt();

private:
    TDruckart Art() const;
    void Drucken();

    TGraphikBox& gb_;
    std::unique_ptr<QPrinter> drucker_;
    bool druckerDa_ = false;
    bool sperre_ = false;
};
