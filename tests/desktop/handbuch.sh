#!/bin/sh
# The manual page that the build writes: man reads it without a warning, and every mode that
# --help lists is in it and in the README.
# Usage: handbuch.sh PROGRAMM HANDBUCHSEITE README
set -eu
programm="$1"
seite="$2"
readme="$3"
fehler() { echo "FEHLER: $*"; exit 1; }

[ -s "$seite" ] || fehler "$seite fehlt"
command -v man >/dev/null || fehler "man fehlt (scripts/install-deps.sh installiert man-db)"
warnungen=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$seite" 2>&1 >/dev/null) || fehler "man liest $seite nicht"
[ -z "$warnungen" ] || fehler "man warnt: $warnungen"

modi=$("$programm" --help | sed -n 's/^Aufruf: tafelgrafix \(--[a-z]*\).*/\1/p')
[ -n "$modi" ] || fehler "--help nennt keine Betriebsart"
for modus in $modi; do
  grep -q -e "tafelgrafix $modus" "$readme" || fehler "README nennt $modus nicht"
  name=${modus#--}
  grep -q -F "tafelgrafix \\-\\-$name" "$seite" || fehler "die Handbuchseite nennt $modus nicht"
done
echo "Handbuchseite geprüft: $(echo $modi)"
