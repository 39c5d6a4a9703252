#pragma once
// Help topics: the pages that ship with the program (data/hilfe/<Thema>.html), found in the
// installed data folder before the source tree; a help base address in the settings, which sends
// every topic to the desktop's browser instead; the pages as plain text for the command line; and
// the newsletter's settings. Showing a page is the windows' business (widgets/hilfefenster.h).

#include <iosfwd>
#include <string>

#include <QString>
#include <QStringList>
#include <QUrl>

// Setting keys (QSettings of organisation and application "Tafelgrafix").
inline constexpr const char* EinstellungHilfeadresse = "Hilfe/Adresse";
inline constexpr const char* EinstellungNewsletterStartseite = "Newsletter/Startseite";
inline constexpr const char* EinstellungNewsletterAnmelden = "Newsletter/Anmelden";
inline constexpr const char* EinstellungNewsletterAbmelden = "Newsletter/Abmelden";

QString Programmeinstellung(const char* schluessel);

// The overview page, where every other page links back to.
inline const QString Hilfeuebersicht = QStringLiteral("TafelgrafixHilfe");

// The folders that may hold the help pages, in the order they are tried: the installed data
// folder's "hilfe", then the source tree's.
QStringList Hilfeordnerliste();
// The first folder of `ordner` that holds the overview page; empty when none does.
QString Hilfeordner(const QStringList& ordner = Hilfeordnerliste());
// The file of a topic (its name without ".html", in any case), or an empty text.
QString Hilfeseite(const QString& thema, const QStringList& ordner = Hilfeordnerliste());
// The topics of the help folder, sorted.
QStringList Hilfethemen(const QStringList& ordner = Hilfeordnerliste());

// The help base address of the settings ("Hilfe/Adresse"); empty when the shipped pages are used.
QString Hilfebasis();
// The address of a topic: base address + topic + ".html" when a base address is set, else the
// shipped page. Invalid when neither exists.
QUrl Hilfeadresse(const QString& thema);
// The topic of the version check: "v" and the version's three numbers (v512).
QString Versionsthema();

// The page's HTML with the place marked <!-- eingebaute Funktionen --> replaced by the table of the
// term language's built-in functions (engine/eingebaut.h). Every way of showing a page passes
// through here.
QString HilfeMitFunktionen(QString html);

// A help page (HTML) as plain text for a terminal: headings underlined, list items and table rows
// on lines of their own, paragraphs wrapped at `breite` columns, the link back to the overview left
// out.
QString HilfeAlsText(const QString& html, int breite = 78);

// The command-line mode: tafelgrafix --hilfe THEMA. Prints the page as plain text and returns 0;
// an unknown topic (or missing pages) gives a message with the known topics on `err` and 1.
int HilfeModus(const std::string& thema, std::ostream& aus, std::ostream& err);
std::string HilfeAufruf();
