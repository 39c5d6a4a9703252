#pragma once
// The dialog of the background picture: its file and the world coordinates of its corners.
// It edits a copy; only "OK" and "Löschen" hand it to the graph's picture.

#include <functional>

#include <QDialog>
#include <QImage>

#include "view/hintergrund.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TOKRightDlg : public QDialog {
    Q_OBJECT
public:
    TOKRightDlg(THintergrund& HBild, QWidget* owner = nullptr);

    QLineEdit* Edit5 = nullptr;   // path
    QLineEdit* Edit1 = nullptr;   // x1 (links)
    QLineEdit* Edit2 = nullptr;   // y1 (oben)
    QLineEdit* Edit3 = nullptr;   // x2 (rechts)
    QLineEdit* Edit4 = nullptr;   // y2 (unten)
    QLabel* PaintBox1 = nullptr;  // preview at one eighth of the picture's size
    QLabel* LabelHoehe = nullptr;
    QLabel* LabelBreite = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* Oeffnen = nullptr;
    QPushButton* Loeschen = nullptr;
    QPushButton* Anpassen = nullptr;

    // The copy being edited.
    const THintergrund& Kopie() const { return kopie_; }

    void OKBtnClick();
    void OeffnenClick();
    // Opens `datei` as "Öffnen" does after the file dialog.
    void Oeffne(const QString& datei);
    void LoeschenClick();
    void AnpassenClick();

    // How the dialog talks to the user and chooses files; tests replace them.
    std::function<void(const QString&)> Meldung;
    std::function<QString()> Dateiwahl;

signals:
    // The graph's picture was changed (OK or Löschen).
    void uebernommen();

private:
    void Vorschau();
    bool Koordinatenlesen();

    THintergrund& hbild_;
    THintergrund kopie_;
};
