#pragma once
// A one-line text field read and written as a number. Accepts "," as well as "." and ignores
// blanks, because pupils in a German locale type 1,5.

#include <QLineEdit>

#include "arith/bruch.h"

class TRealEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TRealEdit(QWidget* parent = nullptr);

    // The text read as a decimal number; 0 and Fehler() true when it is none.
    Extended Zahl();
    void setZahl(Extended wert);
    // The text read as an integer; 0 and Fehler() true when it is none.
    int32_t GanzZahl();
    void setGanzZahl(int32_t wert);
    bool istzahl();

    bool Fehler() const { return fehler_; }

    // Kept with the form; the control's behaviour does not use them.
    int Decimals = 5;
    int Stellen = 5;

private:
    bool fehler_ = false;
};
