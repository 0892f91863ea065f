#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build and once
# with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh test
source tools/ctest_summary.sh

jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSOPA_SANITIZE=ON -DSOPA_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"

echo "== tests with sanitizers =="
run_ctest "sanitizer run" build-asan --output-on-failure -j"$jobs" -E '^(spelling|desktop)'
echo "== tests =="
run_ctest "normal run" build --output-on-failure -j"$jobs"
