#!/bin/sh
# Every C++ source and header under src/, tests/, bench/ and fuzz/ is laid out as .clang-format
# says. Lists the files that are not and fails; `clang-format -i DATEI` formats one.
# Usage: format.sh QUELLORDNER [CLANG-FORMAT]
set -eu
quelle=$1
werkzeug=${2:-clang-format}
cd "$quelle"

liste=$(mktemp)
meldungen=$(mktemp)
trap 'rm -f "$liste" "$meldungen"' EXIT
find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null | sort -z >"$liste"
anzahl=$(tr -cd '\0' <"$liste" | wc -c)
[ "$anzahl" -gt 0 ] || { echo "FEHLER: keine Quelldateien unter $quelle"; exit 1; }

# One run over all files; each finding begins "DATEI:ZEILE:SPALTE: error:".
if xargs -0 "$werkzeug" --dry-run --Werror <"$liste" 2>"$meldungen"; then
    echo "$anzahl Dateien formatiert"
    exit 0
fi
falsch=$(sed -n 's/^\(.*\):[0-9][0-9]*:[0-9][0-9]*: error: .*/\1/p' "$meldungen" | sort -u)
if [ -z "$falsch" ]; then
    cat "$meldungen"
    echo "FEHLER: $werkzeug ist gescheitert"
    exit 1
fi
printf '%s\n' "$falsch" | sed 's/^/nicht formatiert: /'
echo "FEHLER: $(printf '%s\n' "$falsch" | wc -l) von $anzahl Dateien nicht formatiert (clang-format -i DATEI)"
exit 1
