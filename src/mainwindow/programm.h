#pragma once
// Start of the windowed program: creates the application, the windows in their order and runs
// the event loop.

#include <QStringList>

// The window's command line: "-m" and the lesson to open.
struct TFensterAuftrag {
    bool maximiert = false;
    QStringList dateien;
};

int Programmstart(const TFensterAuftrag& auftrag);
