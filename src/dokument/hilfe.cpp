#include "dokument/hilfe.h"

#include <QDesktopServices>
#include <QSettings>

#include "arith/texte.h"
#include "dokument/datenpfade.h"

QString Programmeinstellung(const char* schluessel) {
    QSettings einstellungen(QStringLiteral("Tafelgrafix"), QStringLiteral("Tafelgrafix"));
    return einstellungen.value(QLatin1String(schluessel)).toString().trimmed();
}

QUrl Hilfeadresse(const QString& thema) {
    const QString basis = Programmeinstellung(EinstellungHilfeadresse);
    if (!basis.isEmpty()) {
        QString adresse = basis;
        if (!adresse.endsWith(QLatin1Char('/'))) adresse += QLatin1Char('/');
        return QUrl(adresse + thema + QStringLiteral(".html"));
    }
    const QString datei =
        FindeDatendatei(thema + QStringLiteral(".html"), QStringLiteral("hilfe"), QString());
    if (datei.isEmpty()) return QUrl();
    return QUrl::fromLocalFile(datei);
}

QString Versionsthema() {
    return QStringLiteral("v") + QString::fromStdString(Versionstext(""));
}

std::function<void(const QUrl&)>& Adressoeffner() {
    static std::function<void(const QUrl&)> oeffner = [](const QUrl& adresse) {
        QDesktopServices::openUrl(adresse);
    };
    return oeffner;
}

void HilfeZeigen(const QString& thema) {
    QUrl adresse = Hilfeadresse(thema);
    // A topic without a page of its own falls back to the overview.
    if (!adresse.isValid()) adresse = Hilfeadresse(QStringLiteral("TafelgrafixHilfe"));
    if (adresse.isValid() && Adressoeffner()) Adressoeffner()(adresse);
}
