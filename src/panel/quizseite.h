#pragma once
// The control panel's quiz tab: shows the quiz model TQuiz and forwards its controls to it. The
// model reaches the document, the term list and the graph through the hooks set up here.

#include <functional>
#include <memory>

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "algebra/quiz.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class TFkt;
class TPlotFenster;
class TFormStrg;
class TRealEdit;
class TTerme;

class TQuizSeite : public QWidget {
    Q_OBJECT
public:
    TQuizSeite(TFormStrg& strg, TPlotFenster& plot, TTerme& dokument, TFkt& fkt, QWidget* parent = nullptr);
    ~TQuizSeite() override;

    TQuiz& Quiz() { return *quiz_; }
    // Takes the check marks from the document's quiz and quizcount (after a file was read).
    void DokumentUebernehmen();

    // Asked before a quiz discards filled rows; tests replace it.
    std::function<bool(const QString&)> Frage;
    // The new document the quiz starts from; the default resets document and rows here.
    std::function<void()> NeuesDokument;

    // Controls, named as the rest of the program refers to them.
    QLabel* TestTip = nullptr;
    QLabel* testtipnr = nullptr;
    QPushButton* B_Start = nullptr;
    QPushButton* B_fertig = nullptr;
    QPushButton* B_Loesung = nullptr;
    QLineEdit* Test_Eingabe = nullptr;
    QLineEdit* Test_Fehler = nullptr;
    QLineEdit* Test_Geheim = nullptr;
    TRealEdit* Z_Bonus = nullptr;
    TRealEdit* Z_Punkte = nullptr;
    QComboBox* comboKlasse = nullptr;
    QComboBox* combolevel = nullptr;
    QLabel* LabelStufe = nullptr;  // "Spielstufe"
    QSpinBox* Edit_grad = nullptr;
    QCheckBox* C_Strecken = nullptr;
    QListWidget* QuizCheck = nullptr;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Anzeigen();
    void Anbinden();
    bool ZeilenGefuellt() const;
    void StandardNeu();
    void Testmodus(bool an);

    TFormStrg& strg_;
    TPlotFenster& plot_;
    TTerme& dok_;
    std::unique_ptr<TQuiz> quiz_;
    bool anzeigen_ = false;
    // Widgets of the value table page hidden while a task runs; only these are shown again.
    QList<QPointer<QWidget>> versteckt_;
};
