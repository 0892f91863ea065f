#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build, once with
# AddressSanitizer and UndefinedBehaviorSanitizer, and the tests that start threads once more
# with ThreadSanitizer.
#
# Which tests start threads: every gtest suite whose name ends in "ThreadTest" (for example
# MainThreadQueueThreadTest, LogThreadTest). A new test that starts a thread belongs in such a
# suite, so that it runs here; the ThreadSanitizer build only builds the test binary.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh test
source tools/ctest_summary.sh

jobs=$(nproc 2>/dev/null || echo 2)

# configure DIR [CMAKE ARGS...]: a new build folder gets Ninja when it is installed (it keeps
# both cores busy across the libraries' boundaries); a folder made before keeps its generator.
# SOPA_UNITY compiles the files in batches (see CMakeLists.txt).
configure() {
  local dir=$1
  shift
  local generator=()
  if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
  cmake -S . -B "$dir" "${generator[@]}" -DSOPA_UNITY=ON "$@" >/dev/null
}

# Line tables only (-g1): enough for a backtrace, and the build takes a quarter less time
# than with full debug information.
configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
cmake --build build -j"$jobs"
# The sanitizer run leaves out the desktop's tests (ctest -E below), so this build does
# without the desktop backend and its test binary. Line tables here too: a sanitizer's report
# still names file and line of every frame.
configure build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DSOPA_SANITIZE=ON -DSOPA_BENCH=OFF \
  -DSOPA_DESKTOP=OFF
cmake --build build-asan -j"$jobs"
configure build-tsan -DCMAKE_BUILD_TYPE=Debug -DSOPA_TSAN=ON -DSOPA_BENCH=OFF -DSOPA_DESKTOP=OFF
cmake --build build-tsan -j"$jobs" --target sopa_tests

echo "== tests that start threads, with ThreadSanitizer =="
thread_tests='*ThreadTest.*'
listed=$(build-tsan/sopa_tests --gtest_list_tests --gtest_filter="$thread_tests" | grep -c '^  ' || true)
if [ "$listed" -eq 0 ]; then
  echo "no test suite ends in ThreadTest: the ThreadSanitizer run would check nothing" >&2
  exit 1
fi
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" build-tsan/sopa_tests --gtest_filter="$thread_tests"
echo "== tests with sanitizers =="
run_ctest "sanitizer run" build-asan --output-on-failure -j"$jobs" -E '^(spelling|desktop)'
echo "== tests =="
run_ctest "normal run" build --output-on-failure -j"$jobs"

# ---- the page: the web build played in headless chromium (tools/web/check.sh) ----
echo "== web page in a browser =="
web_start=$SECONDS
tools/web/check.sh
echo "web page section: $((SECONDS - web_start)) s"
# ---- end of the page ----

# ---- fuzzing: each libFuzzer target for a short run over its seed corpus (tools/fuzz.sh) ----
echo "== fuzzing =="
tools/fuzz.sh 20
# ---- end of fuzzing ----
