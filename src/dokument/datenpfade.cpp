/*
 * Builds the ordered list of search folders and returns the first matching file, trying the
 * sub-folder path everywhere and the bare name only in the user's own folders.
 */
#include "dokument/datenpfade.h"

#include <QDir>
#include <QFileInfo>

QString InstallierterDatenordner() {
    return QStringLiteral(TG_DATENORDNER);
}

QString Quelldatenordner() {
    return QStringLiteral(TG_QUELLDATEN);
}

QStringList Suchordner(const QString& verzeichnis) {
    QStringList ordner{QDir::currentPath()};
    if (!verzeichnis.isEmpty()) ordner << verzeichnis;
    ordner << InstallierterDatenordner();
    ordner << Quelldatenordner();
    // Keeps the first occurrence, so a document folder that is the working folder is searched
    // once, at position 0.
    ordner.removeDuplicates();
    return ordner;
}

QString FindeDatendatei(const QString& name, const QString& unterordner, const QString& verzeichnis) {
    if (name.isEmpty()) return {};
    const QStringList ordner = Suchordner(verzeichnis);
    for (int i = 0; i < ordner.size(); ++i) {
        const QDir d(ordner[i]);
        QStringList kandidaten;
        if (!unterordner.isEmpty()) kandidaten << d.filePath(unterordner + QLatin1Char('/') + name);
        // The user's own folders may hold the file without the sub-folder.
        const bool eigenerOrdner = i == 0 || (!verzeichnis.isEmpty() && ordner[i] == verzeichnis);
        // Example: for name "a.tgx" and sub-folder "lektionen", the working folder tries
        // "lektionen/a.tgx" and then "a.tgx", while the installed folder tries only
        // "lektionen/a.tgx".
        if (unterordner.isEmpty() || eigenerOrdner) kandidaten << d.filePath(name);
        for (const QString& k : kandidaten)
            if (QFileInfo(k).isFile()) return QFileInfo(k).absoluteFilePath();
    }
    return {};
}
