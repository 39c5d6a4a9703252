#!/bin/sh
# Plays tones on a real PulseAudio server with a null sink and measures what it recorded; then
# checks that without a server nothing is played and nothing waits.
# Arguments: the test program.
set -u
programm="$1"
if ! command -v pulseaudio >/dev/null || ! command -v parec >/dev/null; then
    echo "pulseaudio und parec fehlen (scripts/install-deps.sh installiert sie)"
    exit 1
fi
ordner=$(mktemp -d)
export XDG_RUNTIME_DIR="$ordner" PULSE_RUNTIME_PATH="$ordner/pulse" HOME="$ordner"
unset PULSE_SERVER
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
    --load=module-native-protocol-unix --load="module-null-sink sink_name=tg" >"$ordner/log" 2>&1 &
server=$!
ende() { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$ordner"; }
trap ende EXIT
i=0
until pactl info >/dev/null 2>&1; do
    i=$((i + 1))
    if [ $i -gt 50 ]; then echo "Der Tonserver startet nicht:"; cat "$ordner/log"; exit 1; fi
    sleep 0.1
done
pactl set-default-sink tg
QT_QPA_PLATFORM=offscreen "$programm" --gtest_filter='EchtesGeraet.*' || exit 1
PULSE_SERVER="unix:$ordner/gibt-es-nicht" QT_QPA_PLATFORM=offscreen "$programm" --gtest_filter='KeinGeraet.*' || exit 1
echo "Tonausgabe geprüft"
