#!/bin/sh
# Runs the window walk-throughs on a real X server with a window manager: a private Xvfb of the
# given size on a free display, openbox on it, and the test program on Qt's xcb platform. Keys are
# typed through the X server with xdotool. Everything started here is stopped again, whatever
# happens.
#   xserver.sh 1600x1000 path/to/test_fenster [gtest options...]
# Set TG_FENSTERBILDER to a folder to keep screenshots of the walk-throughs.
set -u

groesse=$1
programm=$2
shift 2

for werkzeug in Xvfb openbox xdotool xprop; do
  if ! command -v "$werkzeug" >/dev/null 2>&1; then
    echo "ÜBERSPRUNGEN: $werkzeug fehlt (scripts/install-deps.sh installiert es)"
    exit 77
  fi
done

ordner=$(mktemp -d)
xpid=""
wmpid=""
testpid=""
aufraeumen() {
  for pid in $testpid $wmpid $xpid; do
    kill "$pid" 2>/dev/null
  done
  for pid in $testpid $wmpid $xpid; do
    wait "$pid" 2>/dev/null
  done
  rm -rf "$ordner"
}
trap aufraeumen EXIT
trap 'exit 130' INT TERM HUP

# Xvfb picks a free display itself and writes its number to descriptor 3; the time limit is a last
# guard should this script be killed without its trap.
timeout 900 Xvfb -displayfd 3 -screen 0 "${groesse}x24" -nolisten tcp -noreset 3>"$ordner/display" \
  >"$ordner/xvfb.log" 2>&1 &
xpid=$!
i=0
while [ ! -s "$ordner/display" ] && [ $i -lt 100 ]; do
  sleep 0.1
  i=$((i + 1))
done
if [ ! -s "$ordner/display" ]; then
  echo "Xvfb startet nicht:"
  cat "$ordner/xvfb.log"
  exit 1
fi
DISPLAY=":$(head -n 1 "$ordner/display")"
export DISPLAY

mkdir -p "$ordner/home"
HOME="$ordner/home" XDG_CONFIG_HOME="$ordner/home/.config" timeout 900 openbox --sm-disable \
  >"$ordner/openbox.log" 2>&1 &
wmpid=$!
# The window manager is there once it names its check window on the root.
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  i=$((i + 1))
  if [ $i -gt 100 ]; then
    echo "openbox startet nicht:"
    cat "$ordner/openbox.log"
    exit 1
  fi
  sleep 0.1
done

echo "X-Server $DISPLAY, Bildschirm $groesse, Fenstermanager openbox"
HOME="$ordner/home" XDG_CONFIG_HOME="$ordner/home/.config" XDG_RUNTIME_DIR="$ordner" QT_QPA_PLATFORM=xcb \
  timeout 600 "$programm" "$@" &
testpid=$!
wait "$testpid"
code=$?
testpid=""
exit $code
