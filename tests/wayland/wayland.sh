#!/bin/sh
# Runs window tests on Wayland: a private headless weston, and the test program on Qt's wayland
# platform. There is no X11 key map there, so a running calculation can only be stopped through
# the window's own key events. Everything started here is stopped again, whatever happens.
#   wayland.sh path/to/test_program [gtest options...]
set -u

programm=$1
shift

if ! command -v weston >/dev/null 2>&1; then
  echo "ÜBERSPRUNGEN: weston fehlt (scripts/install-deps.sh installiert es)"
  exit 77
fi

ordner=$(mktemp -d)
chmod 700 "$ordner"
wpid=""
aufraeumen() {
  [ -n "$wpid" ] && kill "$wpid" 2>/dev/null && wait "$wpid" 2>/dev/null
  rm -rf "$ordner"
}
trap aufraeumen EXIT
trap 'exit 130' INT TERM HUP

export XDG_RUNTIME_DIR="$ordner"
unset DISPLAY
timeout 900 weston --backend=headless-backend.so --socket=tg-wayland --idle-time=0 --width=1280 \
  --height=900 >"$ordner/weston.log" 2>&1 &
wpid=$!
i=0
while [ ! -S "$ordner/tg-wayland" ] && [ $i -lt 100 ]; do
  sleep 0.1
  i=$((i + 1))
done
if [ ! -S "$ordner/tg-wayland" ]; then
  echo "weston startet nicht:"
  cat "$ordner/weston.log"
  exit 1
fi

WAYLAND_DISPLAY=tg-wayland QT_QPA_PLATFORM=wayland "$programm" "$@"
