#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) and starts it.
# All arguments are passed to the program, e.g. ./run.sh datei.tgx or ./run.sh --version.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTG_TESTS=OFF -DTG_BENCH=ON > /dev/null
cmake --build build --target tafelgrafix
exec ./build/tafelgrafix "$@"
