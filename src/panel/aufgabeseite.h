#pragma once
// The task tab of the control panel: the task text as rich text with its pop-up menu, the list
// of the sections of the current lesson file and "Weiter" to the next one.

#include <QStringList>
#include <QWidget>

class QComboBox;
class QMenu;
class QPushButton;
class QTextEdit;
class TDokumentDatei;

class TAufgabeSeite : public QWidget {
    Q_OBJECT
public:
    explicit TAufgabeSeite(QWidget* parent = nullptr);

    QTextEdit* RichEdit1 = nullptr;
    QComboBox* Comboaufg = nullptr;
    QPushButton* Weiter = nullptr;
    QMenu* Popup = nullptr;

    // Shows the task text, the section list and the state of "Weiter" of the file.
    void Anzeigen(const TDokumentDatei& datei);
    // Gives the task text back to the file: as RTF lines when it was edited since it was shown,
    // else the lines as read stay untouched.
    void Uebernehmen(TDokumentDatei& datei) const;
    // Empties the task text (a new document).
    void Leeren();

    // The commands of the pop-up menu.
    void Ausrichten(Qt::Alignment ausrichtung);
    void Absatzmarke();
    void Ueberschrift();
    void Zeichen();

signals:
    // The user changed the task text.
    void textGeaendert();
    // A section was chosen in the list, or "Weiter" asks for the next one.
    void abschnittGewaehlt(int index);

private:
    bool sperre_ = false;
    int aktuell_ = -1;
};
