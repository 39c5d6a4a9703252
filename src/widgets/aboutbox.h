#pragma once
// The "Info" box: program name, icon and version, links to the product's web page and to its
// author's mail address, a short notice, and a button that also opens the introduction lesson.
// Each use creates a new box; it does not block the main window and deletes itself when closed.

#include <functional>

#include <QDialog>
#include <QString>
#include <QUrl>

class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // `verzeichnis` is the folder of the open document (searched for the lesson after the working
    // folder and before the installed data).
    explicit TAboutBox(const QString& verzeichnis, QWidget* owner = nullptr);

    // "Version " and the version text of the build: "Version 5.1.2".
    static QString Versionszeile();
    static QString Webseite();
    static QString Mailadresse();

    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Label3 = nullptr;  // "Neueste Version unter:"
    QLabel* Label1 = nullptr;  // the web page
    QLabel* Label2 = nullptr;  // "Fragen und Anregungen an:"
    QLabel* Label4 = nullptr;  // the mail address
    QLabel* Hinweis = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* BtEinfuehrung = nullptr;

    // How the box reaches the outside; the main window and tests set them.
    // Opens a lesson file in the main window (section name empty: the whole file).
    std::function<void(const QString& datei, const QString& abschnitt)> Dateioeffnen;
    // Finds the introduction lesson; an empty text when it is nowhere.
    std::function<QString()> EinfuehrungFinden;
    // Hands an address to the desktop; false when no program took it.
    std::function<bool(const QUrl&)> AdresseOeffnen;
    std::function<void(const QString&)> Meldung;

    void OKButtonClick(bool einfuehrung);
    void Label1Click();
    void Label4Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString verzeichnis_;
};
