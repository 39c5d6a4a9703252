# Shared by the command-line tests (sourced, not run): running the program and comparing what it
# wrote. Every check that fails ends the test with exit code 1 and says what differed.

fehler() {
    printf 'FEHLER: %s\n' "$*" >&2
    exit 1
}

# lauf BEFEHL...: runs BEFEHL with the caller's standard input. $ausgabe is what it wrote to
# standard output and standard error, line ends kept; $status its exit code.
lauf() {
    ausgabe=$(set +e; "$@" 2>&1; echo "x$?")
    status=${ausgabe##*x}
    ausgabe=${ausgabe%x*}
}

# lauf_still BEFEHL...: as lauf, with standard error thrown away.
lauf_still() {
    ausgabe=$(set +e; "$@" 2>/dev/null; echo "x$?")
    status=${ausgabe##*x}
    ausgabe=${ausgabe%x*}
}

# gleich WAS ERWARTET ERHALTEN
gleich() {
    [ "$3" = "$2" ] && return 0
    printf 'FEHLER: %s\n--- erwartet:\n%s\n--- erhalten:\n%s\n---\n' "$1" "$2" "$3" >&2
    exit 1
}

# status_ist WAS CODE: the exit code of the last lauf.
status_ist() {
    [ "$status" = "$2" ] || fehler "$1: Exitcode $status statt $2; Ausgabe:
$ausgabe"
}

# endet_mit WAS TEXT: the last lauf's output ends with TEXT (give the final line end in TEXT).
endet_mit() {
    case $ausgabe in
    *"$2") ;;
    *) gleich "$1 (Ende der Ausgabe)" "…$2" "$ausgabe" ;;
    esac
}

# Nothing may reach a display: the exporting modes run off screen by themselves. Without a
# session's runtime folder Qt warns on standard error at every start, so the test brings its own.
ohne_anzeige() {
    unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        XDG_RUNTIME_DIR=$(mktemp -d)
        export XDG_RUNTIME_DIR
        trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    fi
}
