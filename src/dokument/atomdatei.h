#pragma once
// Every file the program writes goes through here: the bytes go to a temporary file in the
// target's folder, every write and the sync are checked, and only then does the temporary file
// replace the target. On any failure the target stays as it was and the temporary file is gone.

#include <QByteArray>
#include <QString>

// Writes `daten` to `ziel`. False with `fehler` set to a message that names the file and the
// cause ("Datei … kann nicht gespeichert werden: kein Platz auf dem Datenträger").
bool AtomarSchreiben(const QString& ziel, const QByteArray& daten, QString& fehler);

// Whether each write is synced to the disk before the rename (on by default). Fuzzing and bulk
// tests switch it off; a program that users run never does.
void AtomarSynchronisieren(bool an);
