#pragma once
// A panel page that scrolls when the panel is smaller than the page needs, so that no page makes
// the panel grow beyond the screen.

class QScrollArea;
class QWidget;

// Wraps `inhalt` in a frameless scroll area that gives it all the room there is and scrolls only
// below its minimum size.
QScrollArea* Rollbereich(QWidget* inhalt, QWidget* parent = nullptr);
