#!/bin/sh
# The quiz's text mode: a task solved at the first try with a fixed seed earns its points and the
# bonus; a negative seed is refused with exit code 2.
# Usage: quiz.sh PROGRAMM
set -eu
. "$(dirname "$0")/gemeinsam.sh"
programm=$1

lauf "$programm" --quiz --seed 7 <<'ENDE'
aufgabe 2x+1
start
eingabe 2x+1
fertig
ENDE
status_ist "gelöste Aufgabe" 0
endet_mit "gelöste Aufgabe" '(6) | Du hast es geschafft.Du bekommst 50 Punkte | Bonus=40 | Punkte=50
'

lauf_still "$programm" --quiz --seed -1 </dev/null
status_ist "negativer Startwert" 2
gleich "negativer Startwert: Standardausgabe" '' "$ausgabe"
echo "Quizmodus geprüft"
