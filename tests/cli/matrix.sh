#!/bin/sh
# The matrix calculator's text mode: a 2x2 determinant from pasted cells; an unknown option is
# refused with exit code 2.
# Usage: matrix.sh PROGRAMM
set -eu
. "$(dirname "$0")/gemeinsam.sh"
programm=$1
tab=$(printf '\t')

lauf "$programm" --matrix <<ENDE
einfuegen A1
1${tab}2
3${tab}4

det A1:B2
zeige C1:C2
ENDE
status_ist "Determinante" 0
gleich "Determinante" 'Det(M)=
-2
' "$ausgabe"

lauf_still "$programm" --matrix --falsch </dev/null
status_ist "unbekannte Option" 2
gleich "unbekannte Option: Standardausgabe" '' "$ausgabe"
echo "Matrixmodus geprüft"
