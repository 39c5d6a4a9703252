#!/bin/sh
# The algebra console as a user runs it, reading lines from standard input.
# Usage: algebra.sh FALL PROGRAMM LEKTIONSORDNER
#   ableitung        a derivative, echoed after the prompt
#   regression       a regression with too few points, then with enough
#   abschnitt        a lesson section chosen by its number: t exists only in the second one
#   falsche_option   an option of another mode is refused with exit code 2
set -eu
. "$(dirname "$0")/gemeinsam.sh"
fall=$1
programm=$2
lektionen=$3

case $fall in
ableitung)
    lauf "$programm" --algebra <<'ENDE'
ableitung(x^3+2x)
ENDE
    gleich "$fall" '> ableitung(x^3+2x)
3x^2+2
' "$ausgabe"
    ;;
regression)
    lauf "$programm" --algebra <<'ENDE'
punkt(1;3)
reg(lin)
punkt(2;5)
reg(lin)
ENDE
    gleich "$fall" '> punkt(1;3)
> reg(lin)
Meldung: Zu wenig Punkte
> punkt(2;5)
> reg(lin)
>reg(lin)
Korrelation r=1
Anzahl=2
2*x+(1)
' "$ausgabe"
    ;;
abschnitt)
    lauf "$programm" --algebra --datei "$lektionen/physik.tgx" --abschnitt 2 <<'ENDE'
t
ENDE
    gleich "$fall" '> t
1
' "$ausgabe"
    ;;
falsche_option)
    lauf_still "$programm" --algebra --bereich 1 0 0 1 </dev/null
    status_ist "$fall" 2
    gleich "$fall: Standardausgabe" '' "$ausgabe"
    ;;
*)
    fehler "unbekannter Fall $fall"
    ;;
esac
echo "$fall geprüft"
