#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need.
# Does nothing when all of them are present; runs apt-get update only when it must install.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libqt6svg6-dev libgl-dev libx11-dev
  qt6-multimedia-dev qt6-speech-dev
  # Qt's speech package finds itself only with the QML integration files present.
  qt6-declarative-dev
  # A real speech engine for the tests (its voices are English: the no-German-voice path).
  qt6-speech-flite-plugin
  libgtest-dev libbenchmark-dev
  libjpeg-dev
  xvfb xauth openbox xdotool x11-utils
  # Wayland for the tests of stopping a long calculation there (a headless compositor).
  weston qt6-wayland
  pulseaudio pulseaudio-utils
  poppler-utils
  fonts-dejavu-core fonts-liberation
  qt6-translations-l10n desktop-file-utils shared-mime-info
  qt6-qpa-plugins dpkg-dev file binutils lintian appstream man-db
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installiere fehlende Pakete: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
