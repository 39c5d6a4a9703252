#pragma once
// What makes the program one of the desktop's own: its icon (drawn from the same SVG that is
// installed for the menu), the name of its .desktop file, Qt's own texts in German, and the
// desktop's handler for addresses.

#include <functional>

#include <QIcon>
#include <QUrl>

class QApplication;
class QObject;

// The program icon, drawn at whatever size and pixel density is asked for.
QIcon Programmsymbol();

// Loads Qt's German texts (standard buttons "Ja", "Nein", "Abbrechen", the file dialogs) as a
// translator owned by `eltern`; false when Debian's translations are not installed, and then the
// texts stay English.
bool QtTexteDeutsch(QObject* eltern);

// Icon, desktop file name and German Qt texts for the running program.
void DesktopEinrichten(QApplication& app);

// Opens an address with the desktop's handler (browser, mail program); failures are not
// reported. Tests replace it.
std::function<void(const QUrl&)>& Adressoeffner();
