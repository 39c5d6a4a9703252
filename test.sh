#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (Debug with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test headless. The benchmarks are built too, so they
# cannot rot; they are run for figures only, from a Release build (see README).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTG_SANITIZE=ON -DTG_TESTS=ON -DTG_BENCH=ON > /dev/null
cmake --build build-test
cd build-test
ctest --output-on-failure -j "$(nproc)"
