#pragma once
// Where the program finds the files it ships (example lessons, help pages): the working folder
// first, then the document's folder, then the installed data folder, and in an uninstalled build
// the source tree's data folder.

#include <QString>
#include <QStringList>

// The installed data folder (<prefix>/share/tafelgrafix), whether or not it exists.
QString InstallierterDatenordner();
// The source tree's data folder the program was built from, whether or not it still exists.
QString Quelldatenordner();
// The folders searched, in order; `verzeichnis` (the document's folder) may be empty.
QStringList Suchordner(const QString& verzeichnis);
// The first existing file `name` under `unterordner` (may be empty) of the search folders, or an
// empty text. In the working folder and the document's folder the bare name is tried as well.
QString FindeDatendatei(const QString& name, const QString& unterordner, const QString& verzeichnis);
