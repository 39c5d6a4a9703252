#!/bin/sh
# Installs the build into a temporary prefix, as a package would, and checks what the desktop
# needs: the program, its data folder, a valid .desktop file, the icon, the manual page, valid
# AppStream data, and MIME types that map .tgx and .dots files to the program.
# Usage: installation.sh CMAKE BUILDORDNER
set -eu
cmake="$1"
build="$2"
ziel=$(mktemp -d)
trap 'rm -rf "$ziel"' EXIT

"$cmake" --install "$build" --prefix "$ziel" >/dev/null

test -x "$ziel/bin/tafelgrafix" || { echo "Programm fehlt"; exit 1; }
test -d "$ziel/share/tafelgrafix/lektionen" || { echo "Datenordner fehlt"; exit 1; }
test -s "$ziel/share/icons/hicolor/scalable/apps/tafelgrafix.svg" || { echo "Symbol fehlt"; exit 1; }
grep -q "^License: GPL-3+" "$ziel/share/doc/tafelgrafix/copyright" || { echo "Lizenz fehlt"; exit 1; }
test -s "$ziel/share/man/man1/tafelgrafix.1.gz" || { echo "Handbuchseite fehlt"; exit 1; }
# The AppStream data software centres read.
set -- "$ziel"/share/metainfo/*.metainfo.xml
test -f "$1" || { echo "AppStream-Datei fehlt"; exit 1; }
appstreamcli validate --no-net --pedantic "$1" >/dev/null || { appstreamcli validate --no-net --pedantic "$1"; exit 1; }

desktop="$ziel/share/applications/tafelgrafix.desktop"
meldungen=$(desktop-file-validate "$desktop" 2>&1) || { echo "$meldungen"; exit 1; }
# Warnings and hints count as failures too.
if [ -n "$meldungen" ]; then echo "$meldungen"; exit 1; fi

# The MIME database built from the installed entry knows both extensions, and the desktop file
# offers the program for both types.
update-mime-database "$ziel/share/mime"
grep -q '^[0-9]*:application/x-tafelgrafix-lektion:\*\.tgx$' "$ziel/share/mime/globs2" || { echo "*.tgx fehlt"; exit 1; }
grep -q '^[0-9]*:application/x-tafelgrafix-punkte:\*\.dots$' "$ziel/share/mime/globs2" || { echo "*.dots fehlt"; exit 1; }
grep -q '^MimeType=.*application/x-tafelgrafix-lektion;' "$desktop" || { echo "MimeType fehlt"; exit 1; }
grep -q '^MimeType=.*application/x-tafelgrafix-punkte;' "$desktop" || { echo "MimeType fehlt"; exit 1; }

echo "Installation geprüft"
