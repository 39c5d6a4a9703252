#pragma once
// The program's own help window: the shipped help pages in a QTextBrowser, with "Zurück", "Vor"
// and "Übersicht" and the links between the pages. It needs no browser on the machine. A help base
// address in the settings sends the topics to the desktop's browser instead.

#include <QString>
#include <QStringList>
#include <QWidget>

class QAction;
class QTextBrowser;

class THilfefenster : public QWidget {
    Q_OBJECT
public:
    // `ordner`: where the pages are looked for, in order (the installed data folder first).
    explicit THilfefenster(QWidget* eltern = nullptr, const QStringList& ordner = {});

    // Shows the page of `thema`; an unknown topic shows the overview.
    void Zeige(const QString& thema);
    // The topic of the page shown (its file name without ".html"); empty when no page was found.
    QString Thema() const;

    QTextBrowser* Browser = nullptr;
    QAction* Zurueck = nullptr;
    QAction* Vor = nullptr;
    QAction* Uebersicht = nullptr;

private:
    QStringList ordner_;
};

// Shows a help topic: in the desktop's browser when the settings name a help base address, else
// in the program's help window, which is created on first use as a window of `eltern` and raised
// on every later use.
void HilfeZeigen(const QString& thema, QWidget* eltern = nullptr);
// The help window HilfeZeigen uses, or nullptr before its first use.
THilfefenster* OffenesHilfefenster();
