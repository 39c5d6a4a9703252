#pragma once
// The on-screen keyboard "Tasten": a large input line over a compact key panel, for entering
// terms with the pen on an interactive whiteboard. In letter mode the digit keys work like a
// telephone keypad. It is shown modally and hands back the edited text (the old one when it was
// cancelled or closed). The control panel owns one and opens it through tastatur().

#include <QDialog>
#include <QString>

#include "widgets/tastenlogik.h"

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QWidget;

class TFormTasten : public QDialog {
    Q_OBJECT
public:
    // Creates the window on `text` (create(Text, Owner)).
    explicit TFormTasten(const QString& text, QWidget* owner = nullptr);

    // Sets the window up for a new opening: the text with the caret at its end, digit mode.
    void Oeffnen(const QString& text);
    // Opens on `text`, shows the window modally and returns Neutext.
    QString Zeigen(const QString& text);

    QString Ftext;    // the text given when the window was opened (kept for cancel)
    QString Neutext;  // the result handed back

    int letzterKnopf() const { return logik_.letzterKnopf; }
    int positionKnopf() const { return logik_.positionKnopf; }
    bool Buchstabenmodus() const { return logik_.Buchstabenmodus; }

    // --- controls ---
    QLineEdit* Edit1 = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* b[10] = {};          // b1 ... b10, Tag 1 ... 10 ("1" ... "9", "0")
    QPushButton* Button3 = nullptr;   // "x"
    QPushButton* Button10 = nullptr;  // "t"
    QPushButton* Button7 = nullptr;   // "("
    QPushButton* Button24 = nullptr;  // ")"
    QPushButton* Button9 = nullptr;   // "."
    QPushButton* Button22 = nullptr;  // "+"
    QPushButton* Button21 = nullptr;  // "-"
    QPushButton* Button20 = nullptr;  // "*"
    QPushButton* Button19 = nullptr;  // "/"
    QPushButton* Button23 = nullptr;  // "^"
    QPushButton* B_Sin = nullptr;     // the last chosen function
    QPushButton* ABC = nullptr;       // "a..z" / "123"
    QPushButton* B_del = nullptr;     // "<C"
    QPushButton* BitBtn5 = nullptr;   // caret left
    QPushButton* BitBtn4 = nullptr;   // caret right
    QPushButton* BitBtn2 = nullptr;   // function menu
    QPushButton* BitBtn1 = nullptr;   // accept
    QPushButton* BitBtn3 = nullptr;   // cancel
    QMenu* PopupMenu1 = nullptr;
    QTimer* Timer1 = nullptr;

    // --- handlers ---
    void BuKeyClick(QPushButton* knopf);
    void abcClick();
    void sinClick(QAction* eintrag);
    void BitBtn2Click();
    void B_delClick();
    void BitBtn5Click();
    void BitBtn4Click();
    void BitBtn1Click();
    void BitBtn3Click();
    void Timer1Timer();

    // The smallest font height of the input line in pixels.
    static constexpr int KleinsteSchrift = 8;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QPushButton* Knopf(const QString& text, int tag, const QString& hinweis = QString());
    TTastenZeile Lesen() const;
    void Schreiben(const TTastenZeile& z);
    void FormResize();

    TTastenLogik logik_;
    bool eigeneAenderung_ = false;
};
