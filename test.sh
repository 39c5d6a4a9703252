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

# The fuzz targets run briefly when clang with its libFuzzer runtime is there (longer runs: see
# README).
cd ..
fuzz_probe=$(mktemp)
if command -v clang++ > /dev/null &&
   echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
     clang++ -x c++ -fsanitize=fuzzer - -o "$fuzz_probe" 2> /dev/null; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DTG_FUZZ=ON \
    -DTG_SANITIZE=ON -DTG_TESTS=OFF -DTG_BENCH=OFF > /dev/null
  for quelle in fuzz/fuzz_*.cpp; do
    ziel=$(basename "$quelle" .cpp)
    cmake --build build-fuzz --target "$ziel"
    mkdir -p "build-fuzz/korpus/$ziel"
    "./build-fuzz/fuzz/$ziel" -max_total_time=20 -max_len=5000 "build-fuzz/korpus/$ziel"
  done
fi
rm -f "$fuzz_probe"
