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

# Fuzz targets: a short run of each when clang with libFuzzer is present (README: longer runs).
cd ..
if echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
   clang++ -x c++ -fsanitize=fuzzer -o /tmp/tg_fuzz_probe - 2>/dev/null; then
  rm -f /tmp/tg_fuzz_probe
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTG_FUZZ=ON \
    -DTG_TESTS=OFF -DTG_BENCH=OFF > /dev/null
  cmake --build build-fuzz
  for quelle in fuzz/*.cpp; do
    ziel=$(basename "$quelle" .cpp)
    echo "Fuzzing $ziel (30 s)"
    mkdir -p "build-fuzz/korpus/$ziel"
    # The example lessons are the lesson reader's seeds.
    saat=()
    [ "$ziel" = fuzz_tgx ] && saat=(data/lektionen)
    "./build-fuzz/fuzz/$ziel" -max_total_time=30 -max_len=65536 -rss_limit_mb=4096 -print_final_stats=0 -artifact_prefix=build-fuzz/ \
      "build-fuzz/korpus/$ziel" "${saat[@]}" 2>&1 | tail -n 3
  done
else
  echo "clang mit libFuzzer fehlt: Fuzz-Ziele übersprungen"
fi
