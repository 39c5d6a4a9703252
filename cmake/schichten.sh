#!/bin/sh
# The layers of src/ include only layers below them, and only the window layers use Qt Widgets
# or Qt Print Support. Each folder is a library of its own (src/CMakeLists.txt) that links only
# the libraries below it; this check fails on an include against that order, also on one that
# would compile because a lower library happens to see the header.
# Usage: schichten.sh SRC
set -u
src=${1:?src folder}
fehler=0

# folder: the folders it may include (besides itself)
erlaubt() {
    case $1 in
        arith) echo "" ;;
        engine) echo "arith" ;;
        view) echo "arith engine" ;;
        ton) echo "arith engine view" ;;
        dokument) echo "arith engine view ton" ;;
        algebra) echo "arith engine view" ;;
        matrixalg) echo "arith engine" ;;
        widgets) echo "arith engine view ton dokument algebra matrixalg" ;;
        panel) echo "arith engine view ton dokument algebra matrixalg widgets" ;;
        matrix) echo "arith engine view ton dokument algebra matrixalg widgets" ;;
        mainwindow) echo "arith engine view ton dokument algebra matrixalg widgets panel matrix" ;;
        *) echo "?" ;;
    esac
}
fenster() {
    case $1 in widgets | panel | matrix | mainwindow) return 0 ;; *) return 1 ;; esac
}

for ordner in "$src"/*/; do
    schicht=$(basename "$ordner")
    liste=$(erlaubt "$schicht")
    if [ "$liste" = "?" ]; then
        echo "src/$schicht: a folder without a place in the order of layers (cmake/schichten.sh)"
        fehler=1
        continue
    fi
    for datei in "$ordner"*.h "$ordner"*.cpp; do
        [ -f "$datei" ] || continue
        name=src/$schicht/$(basename "$datei")
        for ziel in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z]*\)\/.*/\1/p' "$datei" | sort -u); do
            [ "$ziel" = "$schicht" ] && continue
            case " $liste " in
                *" $ziel "*) ;;
                *)
                    echo "$name includes $ziel/, which is not below $schicht/"
                    fehler=1
                    ;;
            esac
        done
        if ! fenster "$schicht"; then
            if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(QtWidgets/|QtPrintSupport/|QWidget|QApplication|QDialog|QMainWindow|QMessageBox|QPrinter|QPrintDialog|QPrintPreview|QAbstractButton|QPushButton|QLabel|QLineEdit|QMenu)' "$datei"; then
                echo "$name: a window header in a layer without windows"
                fehler=1
            fi
        fi
    done
done
exit $fehler
