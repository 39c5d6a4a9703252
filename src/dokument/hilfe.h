#pragma once
// Help topics, the version topic and the newsletter: addresses handed to the desktop's browser or
// mail program. The help pages ship with the program (data/hilfe/<Thema>.html); a help base
// address in the settings replaces that folder. The newsletter's addresses are settings that are
// empty by default, and then its menu items are hidden.

#include <functional>

#include <QString>
#include <QUrl>

// Setting keys (QSettings of organisation and application "Tafelgrafix").
inline constexpr const char* EinstellungHilfeadresse = "Hilfe/Adresse";
inline constexpr const char* EinstellungNewsletterStartseite = "Newsletter/Startseite";
inline constexpr const char* EinstellungNewsletterAnmelden = "Newsletter/Anmelden";
inline constexpr const char* EinstellungNewsletterAbmelden = "Newsletter/Abmelden";

QString Programmeinstellung(const char* schluessel);

// The address of a topic: base address + topic + ".html", or the shipped page. Invalid when
// neither exists.
QUrl Hilfeadresse(const QString& thema);
// The topic of the version check: "v" and the version's three numbers (v512).
QString Versionsthema();

// Opens an address with the desktop's handler; failures are not reported. Tests replace it.
std::function<void(const QUrl&)>& Adressoeffner();
void HilfeZeigen(const QString& thema);
