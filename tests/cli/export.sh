#!/bin/sh
# --export without a display, as a user runs it: pictures, a PDF and lesson files.
# Usage: export.sh FALL PROGRAMM LEKTIONSORDNER ARBEITSORDNER
#   png          a picture of several kinds of graph; a format it cannot write is refused (exit 2)
#   pdf          a PDF of the default size, 600 x 450 points
#   tgx          a lesson section loaded, extended by a term line and saved back as the same
#                section; a lesson that is not there ends with exit code 1
#   volle_disk   a lesson saved onto a full disk stays byte for byte and leaves no temporary file;
#                a file that is no lesson is refused and left alone
set -eu
. "$(dirname "$0")/gemeinsam.sh"
fall=$1
programm=$2
lektionen=$3
mkdir -p "$4"
cd "$4"
ohne_anzeige

case $fall in
png)
    rm -f cli_export.png
    lauf "$programm" --export "$PWD/cli_export.png" --size 320x240 'x^2' '1/x' 'r=2' 'fill(sin(x));0;pi' </dev/null
    status_ist "PNG" 0
    [ -s cli_export.png ] || fehler "cli_export.png ist leer oder fehlt"
    lauf_still "$programm" --export bild.gif </dev/null
    status_ist "GIF" 2
    ;;
pdf)
    rm -f cli_export.pdf
    lauf "$programm" --export "$PWD/cli_export.pdf" 'x^2' </dev/null
    status_ist "PDF" 0
    anzahl=$(grep -a -c 'MediaBox \[0 0 600.000000 450.000000\]' cli_export.pdf || true)
    gleich "Seiten von 600 x 450 Punkt" 1 "$anzahl"
    ;;
tgx)
    cp "$lektionen/physik.tgx" cli_export.tgx
    lauf "$programm" --export cli_export.tgx --datei cli_export.tgx --abschnitt Bremsweg 'x/2' </dev/null
    status_ist "Abschnitt Bremsweg" 0
    gleich "Abschnitt Bremsweg: Ausgabe" '' "$ausgabe"
    anzahl=$(grep -c '^\[' cli_export.tgx || true)
    gleich "Anzahl der Abschnitte" 3 "$anzahl"
    # The last section's term lines: the loaded one with its own pen (dashed, "0101" in the
    # lesson, written as "101"), then the new one.
    cr=$(printf '\r')
    tab=$(printf '\t')
    gleich "Terme des Abschnitts Bremsweg" "x^2/(2*a);0;50${tab}128${tab}101${cr}
x/2${tab}16711680${tab}011${cr}" "$(grep -a -A3 '^Terme=' cli_export.tgx | tail -n 3 | head -n 2)"

    lauf "$programm" --export cli_export.png --datei fehlt.tgx x </dev/null
    status_ist "fehlende Datei" 1
    endet_mit "fehlende Datei" 'fehlt.tgx wurde nicht gefunden
'
    ;;
volle_disk)
    mkdir -p voll
    cd voll
    rm -f .L.tgx.*
    cp "$lektionen/physik.tgx" L.tgx
    cp L.tgx ../L.vorher
    # A file-size limit of 1 KB with SIGXFSZ ignored: every write past it fails with EFBIG.
    lauf sh -c 'trap "" XFSZ; ulimit -f 2; exec "$@"' sh \
        "$programm" --export L.tgx --datei L.tgx --abschnitt Neu 'x^3' </dev/null
    status_ist "volle Platte" 1
    case $ausgabe in
    "Datei L.tgx kann nicht gespeichert werden: die Datei wird zu groß
" | *"
Datei L.tgx kann nicht gespeichert werden: die Datei wird zu groß
") ;;
    *) gleich "volle Platte: letzte Zeile" "Datei L.tgx kann nicht gespeichert werden: die Datei wird zu groß" "$ausgabe" ;;
    esac
    cmp L.tgx ../L.vorher || fehler "L.tgx wurde verändert"
    reste=0
    for zwischen in .L.tgx.*; do
        [ -e "$zwischen" ] && reste=$((reste + 1))
    done
    gleich "zurückgelassene Zwischendateien" 0 "$reste"

    printf '\211PNG\r\n\032\n' >bild.tgx
    head -c 5000 /dev/zero >>bild.tgx
    cp bild.tgx ../bild.vorher
    lauf "$programm" --export bild.tgx --datei bild.tgx --abschnitt Neu x </dev/null
    status_ist "Datei ohne Abschnitt" 1
    case $ausgabe in
    *"Die Datei bild.tgx enthält keinen Tafelgrafix-Abschnitt.
"*) ;;
    *) fehler "Datei ohne Abschnitt: keine Meldung 'Die Datei bild.tgx enthält keinen Tafelgrafix-Abschnitt.':
$ausgabe" ;;
    esac
    cmp bild.tgx ../bild.vorher || fehler "bild.tgx wurde verändert"
    ;;
*)
    fehler "unbekannter Fall $fall"
    ;;
esac
echo "$fall geprüft"
