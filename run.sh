#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) and starts it.
# All arguments are passed to the program, e.g. ./run.sh datei.tgx or ./run.sh --version.
set -euo pipefail
cd "$(dirname "$0")"
# Set-up and build report on standard error, so that standard output is the program's alone
# (echo 'ableitung(x^2)' | ./run.sh --algebra).
./scripts/install-deps.sh >&2
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTG_TESTS=OFF -DTG_BENCH=ON > /dev/null
cmake --build build --target tafelgrafix >&2
exec ./build/tafelgrafix "$@"
