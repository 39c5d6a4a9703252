#!/bin/sh
# --help names every mode; an unknown option prints the usage (once naming --export) on standard
# error, nothing on standard output, and ends with exit code 2.
# Usage: hilfe.sh PROGRAMM
set -eu
. "$(dirname "$0")/gemeinsam.sh"
programm=$1

lauf "$programm" --help </dev/null
status_ist "--help" 0
case $ausgabe in
*"tafelgrafix --algebra"*"tafelgrafix --export"*"tafelgrafix --audiograph"*) ;;
*) fehler "--help nennt nicht --algebra, --export und --audiograph in dieser Folge:
$ausgabe" ;;
esac

fehlerausgabe=$("$programm" --gibtsnicht 2>&1 >/dev/null </dev/null || true)
anzahl=$(printf '%s\n' "$fehlerausgabe" | grep -c 'tafelgrafix --export' || true)
gleich "unbekannte Option: Zeilen mit 'tafelgrafix --export' auf Standardfehler" 1 "$anzahl"

lauf_still "$programm" --gibtsnicht </dev/null
status_ist "unbekannte Option" 2
gleich "unbekannte Option: Standardausgabe" '' "$ausgabe"
echo "Hilfe geprüft"
