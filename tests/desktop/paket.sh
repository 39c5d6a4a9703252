#!/bin/sh
# Builds the Debian package as the README says (Release, prefix /usr, cpack), checks it with
# lintian (no error, no warning) and the AppStream data with appstreamcli, and looks at what it
# holds. As root it then installs the package with apt, runs the installed program without a
# display (version, a picture of an installed lesson, a help page, the manual page) and removes
# the package again.
# Usage: paket.sh CMAKE CPACK QUELLORDNER BUILDORDNER [COMPILER-STARTER]
set -eu
cmake="$1"
cpack="$2"
quelle="$3"
build="$4"
starter="${5:-}"

fehler() { echo "FEHLER: $*"; exit 1; }

for werkzeug in lintian appstreamcli dpkg-deb dpkg-shlibdeps; do
  command -v "$werkzeug" >/dev/null || fehler "$werkzeug fehlt (scripts/install-deps.sh installiert es)"
done

# The build of the package: its own folder, kept between runs so that a second run is quick.
set -- -S "$quelle" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DTG_TESTS=OFF -DTG_BENCH=OFF -DTG_SANITIZE=OFF
[ -n "$starter" ] && set -- "$@" -DCMAKE_CXX_COMPILER_LAUNCHER="$starter"
"$cmake" "$@" >/dev/null
"$cmake" --build "$build" >/dev/null
rm -f "$build"/tafelgrafix_*.deb
(cd "$build" && "$cpack" -G DEB >/dev/null)
set -- "$build"/tafelgrafix_*_*.deb
[ -f "$1" ] || fehler "kein Paket gebaut"
paket="$1"
echo "Paket: $(basename "$paket")"

# lintian: every error and every warning fails.
lintian --fail-on error,warning --tag-display-limit 0 "$paket" || fehler "lintian beanstandet das Paket"

inhalt=$(mktemp -d)
trap 'rm -rf "$inhalt"' EXIT
dpkg-deb -x "$paket" "$inhalt"
for datei in usr/bin/tafelgrafix usr/share/doc/tafelgrafix/copyright usr/share/doc/tafelgrafix/changelog.Debian.gz \
             usr/share/man/man1/tafelgrafix.1.gz usr/share/applications/tafelgrafix.desktop \
             usr/share/tafelgrafix/lektionen/physik.tgx usr/share/tafelgrafix/hilfe/TafelgrafixHilfe.html; do
  [ -s "$inhalt/$datei" ] || fehler "$datei fehlt im Paket"
done
set -- "$inhalt"/usr/share/metainfo/*.metainfo.xml
[ -f "$1" ] || fehler "AppStream-Datei fehlt im Paket"
appstreamcli validate --no-net --pedantic "$1" || fehler "appstreamcli beanstandet $(basename "$1")"
echo "lintian und appstreamcli ohne Beanstandung"

# Installing needs root and apt; an installed copy of the user's own is left alone.
if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null; then
  echo "Installation übersprungen: nur als root"
  echo "Paket geprüft"
  exit 0
fi
if dpkg-query -W -f='${Status}' tafelgrafix 2>/dev/null | grep -q "install ok installed"; then
  echo "Installation übersprungen: tafelgrafix ist schon installiert"
  echo "Paket geprüft"
  exit 0
fi
export DEBIAN_FRONTEND=noninteractive
apt_get() { apt-get -o DPkg::Lock::Timeout=600 -q -y "$@"; }
entfernen() { apt_get purge tafelgrafix >/dev/null 2>&1 || true; rm -rf "$inhalt"; }
trap entfernen EXIT
apt_get install --no-install-recommends "$paket" >/dev/null || fehler "apt install $(basename "$paket") schlug fehl"

# The installed program without a display: its version, and a picture of an installed lesson.
(
  unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
  cd "$inhalt"
  version=$(/usr/bin/tafelgrafix --version) || fehler "--version schlug fehl"
  case "$version" in "Tafelgrafix "*) ;; *) fehler "--version gab \"$version\"";; esac
  /usr/bin/tafelgrafix --export bild.png --datei /usr/share/tafelgrafix/lektionen/physik.tgx ||
    fehler "--export der installierten Lektion schlug fehl"
  [ -s bild.png ] || fehler "--export schrieb kein Bild"
  erste=$(/usr/bin/tafelgrafix --hilfe Terme | head -n 1) || fehler "--hilfe Terme schlug fehl"
  [ "$erste" = "Terme" ] || fehler "--hilfe Terme beginnt mit \"$erste\""
  if command -v man >/dev/null; then
    [ "$(man -w tafelgrafix)" = /usr/share/man/man1/tafelgrafix.1.gz ] || fehler "man findet die Handbuchseite nicht"
  fi
)
apt_get purge tafelgrafix >/dev/null || fehler "apt purge tafelgrafix schlug fehl"
[ ! -e /usr/bin/tafelgrafix ] || fehler "/usr/bin/tafelgrafix ist nach dem Entfernen noch da"
echo "installiert, ausgeführt und wieder entfernt"
echo "Paket geprüft"
