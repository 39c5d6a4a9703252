#pragma once
// What a screen reader learns about the graph: its name, how to use it, and as its value the
// cross-hair's position and the traced function. The main window keeps the value up to date.

#include <QString>

class QWidget;

// Makes screen readers ask the graph widget for its value; installed once for the program.
void GraphZugangEinrichten();
// Sets the graph's value and announces it when it changed.
void GraphZugangMelden(QWidget* graph, const QString& wert);
