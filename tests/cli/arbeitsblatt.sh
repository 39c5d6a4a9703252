#!/bin/sh
# --arbeitsblatt without a display: every section of an example lesson on its pages, read back as
# text; a section the lesson does not have ends with exit code 1.
# Usage: arbeitsblatt.sh PROGRAMM LEKTIONSORDNER ARBEITSORDNER
set -eu
. "$(dirname "$0")/gemeinsam.sh"
programm=$1
lektion=$2/Einfuehr.tgx
mkdir -p "$3"
cd "$3"
ohne_anzeige
command -v pdftotext >/dev/null || fehler "pdftotext fehlt (poppler-utils)"

rm -f cli_arbeitsblatt.pdf
lauf_still "$programm" --arbeitsblatt cli_arbeitsblatt.pdf --datei "$lektion" </dev/null
status_ist "Arbeitsblatt" 0
gleich "Arbeitsblatt: Standardausgabe" '' "$ausgabe"
# Four numbered pages, and the first section's heading.
anzahl=$(pdftotext cli_arbeitsblatt.pdf - | grep -c -E 'Seite [1-4] von 4|Willkommen bei Tafelgrafix' || true)
gleich "Seitenzahlen und Überschrift im Text" 5 "$anzahl"

lauf "$programm" --arbeitsblatt cli_arbeitsblatt.pdf --datei "$lektion" --abschnitt 9 </dev/null
status_ist "Abschnitt 9" 1
letzte=$(printf '%s' "$ausgabe" | tail -n 1)
case $letzte in
"Abschnitt 9 fehlt in der Datei "*Einfuehr.tgx) ;;
*) gleich "Abschnitt 9: letzte Zeile" "Abschnitt 9 fehlt in der Datei …Einfuehr.tgx" "$letzte" ;;
esac
endet_mit "Abschnitt 9" 'Einfuehr.tgx
'
echo "Arbeitsblatt geprüft"
