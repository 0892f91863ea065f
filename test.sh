#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build and once
# with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh test

jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSOPA_SANITIZE=ON -DSOPA_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"

echo "== tests with sanitizers =="
(cd build-asan && ctest --output-on-failure -j"$jobs" -E '^(spelling|desktop)')
echo "== tests =="
(cd build && ctest --output-on-failure -j"$jobs")

# ---- fuzzing: each libFuzzer target for a short run over its seed corpus (tools/fuzz.sh) ----
echo "== fuzzing =="
tools/fuzz.sh 20
# ---- end of fuzzing ----
