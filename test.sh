#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build, once with
# AddressSanitizer and UndefinedBehaviorSanitizer, the tests that start threads once more
# with ThreadSanitizer, the page in a browser, and each libFuzzer target for a short run.
#
# How it runs: the work is a set of steps, each a shell function below, and
#   step NAME [NEEDS...] -- FUNCTION
# starts FUNCTION in the background as soon as the steps it NEEDS have passed. So the five
# builds, the page and the fuzzers share the machine instead of waiting for each other: the
# cores stay busy from the first compile to the last test. Each step writes its output to
# build-logs/NAME.log; the log of a step that fails is printed, the steps that need it are
# skipped, and test.sh fails. At the end come the test counts of each ctest run and how long
# each step took.
# To add a check: write its function and add a `step` line naming the steps it needs (the
# build whose folder it uses). A new ctest test or gtest case needs nothing here.
# The fuzzers run at the lowest priority beside everything else, each until it has used its
# CPU seconds (tools/fuzz.sh), so they take only the time the other steps leave free.
#
# Which tests start threads: every gtest suite whose name ends in "ThreadTest" (for example
# MainThreadQueueThreadTest, LogThreadTest). A new test that starts a thread belongs in such a
# suite, so that it runs here; the ThreadSanitizer build only builds the test binary.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh test
source tools/ctest_summary.sh

jobs=$(nproc 2>/dev/null || echo 2)
# The builds run at the same time, so each gets a share of the cores: the two large builds
# and the page's two fifths each, the two small ones a fifth, and each at least two, so that
# the one that ends last still keeps two cores busy (a compiler can take most of a gigabyte,
# so every build at full width would run a large machine out of memory). Their ctest runs
# use all cores.
big=$((jobs * 2 / 5 > 2 ? jobs * 2 / 5 : 2))
small=$((jobs / 5 > 2 ? jobs / 5 : 2))
# With eight cores or more the test binaries compile in smaller batches, which then finish
# sooner (CMakeLists.txt); on fewer cores, where the compiler time in all decides, every build
# compiles 32 files a batch: a sixth less compiler time than 16 (measured: the normal build
# 214 against 179 CPU seconds, the sanitizer build 300 against 248).
tests_batch=$((jobs >= 8 ? 8 : 32))
batch=$((jobs >= 8 ? 16 : 32))
export SOPA_UNITY_BATCH=$batch
logs=build-logs
rm -rf "$logs"
mkdir -p "$logs"

# configure DIR [CMAKE ARGS...]: a new build folder gets Ninja when it is installed (it keeps
# the cores busy across the libraries' boundaries); a folder made before keeps its generator.
# SOPA_UNITY compiles the files in batches (see CMakeLists.txt).
configure() {
  local dir=$1
  shift
  local generator=()
  if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
  cmake -S . -B "$dir" "${generator[@]}" -DSOPA_UNITY=ON -DSOPA_UNITY_BATCH_SIZE="$batch" \
    -DSOPA_TEST_UNITY_BATCH_SIZE="$tests_batch" "$@" >/dev/null
}

# ---- the steps ----

# Line tables only (-g1): enough for a backtrace, and the build takes a quarter less time
# than with full debug information.
build_normal() {
  configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
  cmake --build build -j"$big"
}
# The sanitizer run leaves out the desktop's tests (ctest -E below), so this build does
# without the desktop backend and its test binary. Line tables here too: a sanitizer's report
# still names file and line of every frame.
build_asan() {
  configure build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DSOPA_SANITIZE=ON -DSOPA_BENCH=OFF \
    -DSOPA_DESKTOP=OFF
  cmake --build build-asan -j"$big"
}
build_tsan() {
  configure build-tsan -DCMAKE_BUILD_TYPE=Debug -DSOPA_TSAN=ON -DSOPA_BENCH=OFF -DSOPA_DESKTOP=OFF
  cmake --build build-tsan -j"$small" --target sopa_tests
}
tsan_tests() {
  local thread_tests='*ThreadTest.*' listed
  listed=$(build-tsan/sopa_tests --gtest_list_tests --gtest_filter="$thread_tests" | grep -c '^  ' || true)
  if [ "$listed" -eq 0 ]; then
    echo "no test suite ends in ThreadTest: the ThreadSanitizer run would check nothing" >&2
    return 1
  fi
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" build-tsan/sopa_tests --gtest_filter="$thread_tests"
}
# ctest_run STEP NAME DIR [CTEST ARGS...]: run_ctest (tools/ctest_summary.sh), its count line
# kept for the end.
ctest_run() {
  local step=$1
  shift
  run_ctest "$@"
  printf '%s\n' "${ctest_summaries[@]}" >"$logs/$step.summary"
  ((ctest_failed_runs == 0))
}
# The sanitizer run: the gtest cases in twice as many processes as cores (tools/gtest_shards.py;
# started once a case, the instrumented binary spent more CPU starting and ending than testing),
# then ctest for the other tests (those without a dot in their name: the gtest cases have one).
asan_tests() {
  local status=0
  python3 tools/gtest_shards.py build-asan/sopa_tests --shards $((jobs * 2)) --jobs "$jobs" --logs "$logs/asan-shards" \
    --name "sanitizer run, gtest cases" | tee "$logs/asan-shards.out" || status=1
  ctest_run asan_tests "sanitizer run, other tests" build-asan --output-on-failure -j"$jobs" -E '^(spelling|desktop)|[.]' ||
    status=1
  tail -n 1 "$logs/asan-shards.out" >>"$logs/asan_tests.summary"
  return "$status"
}
normal_tests() { ctest_run normal_tests "normal run" build --output-on-failure -j"$jobs"; }
# The page: the web build played in headless chromium (tools/web/check.sh). Its build gets a
# large build's share: about a hundred seconds of browser work, which needs little CPU, come
# after it, and make this the run's longest chain.
web_page() { SOPA_WEB_JOBS=$big tools/web/check.sh; }
# Each libFuzzer target for 20 CPU seconds over its seed corpus (tools/fuzz.sh), all of
# them at once, below every other step's priority.
fuzzing() { SOPA_FUZZ_JOBS=$small SOPA_FUZZ_NICE=19 tools/fuzz.sh 20; }

# ---- the runner ----

declare -a step_names=() step_pids=()
# step NAME [NEEDS...] -- FUNCTION: FUNCTION in the background once every step in NEEDS has
# passed; its status goes to build-logs/NAME.status ("skipped" when a needed step did not pass).
step() {
  local name=$1 needs=()
  shift
  while [ "$1" != -- ]; do
    needs+=("$1")
    shift
  done
  shift
  (
    set +e
    trap - EXIT
    for need in "${needs[@]}"; do
      while [ ! -f "$logs/$need.status" ]; do sleep 0.2; done
      if [ "$(cat "$logs/$need.status")" != 0 ]; then
        echo "skipped ($need did not pass)" >"$logs/$name.log"
        echo skipped >"$logs/$name.status.tmp"
        mv "$logs/$name.status.tmp" "$logs/$name.status"
        exit 0
      fi
    done
    begin=$(date +%s.%N)
    echo "== $name: started =="
    (set -e; "$@") >"$logs/$name.log" 2>&1
    status=$?
    # The CPU seconds of everything the step ran (user and system, its children included):
    # on few cores these, not the wall time, decide how long the whole run takes.
    # (`times` itself must run in this shell, not in a pipe's subshell, to see them.)
    times >"$logs/$name.times"
    awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/); printf "%.0f\n", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' \
      "$logs/$name.times" >"$logs/$name.cpu"
    awk -v b="$begin" -v e="$(date +%s.%N)" 'BEGIN { printf "%.0f\n", e - b }' >"$logs/$name.seconds"
    echo "== $name: $([ "$status" = 0 ] && echo passed || echo "FAILED ($status)") after $(cat "$logs/$name.seconds") s =="
    echo "$status" >"$logs/$name.status.tmp"
    mv "$logs/$name.status.tmp" "$logs/$name.status"
  ) &
  step_names+=("$name")
  step_pids+=($!)
}

# The order only says which steps start first when all can: the longest chains first.
step build -- build_normal
step build-asan -- build_asan
step build-tsan -- build_tsan
step fuzzing -- fuzzing
step web_page -- web_page
step tsan_tests build-tsan -- tsan_tests
step asan_tests build-asan -- asan_tests
step normal_tests build -- normal_tests

start=$SECONDS
for pid in "${step_pids[@]}"; do wait "$pid" || true; done

failed=0
for name in "${step_names[@]}"; do
  status=$(cat "$logs/$name.status" 2>/dev/null || echo missing)
  if [ "$status" != 0 ]; then
    failed=1
    echo "==== $name: $status; its log ($logs/$name.log): ===="
    cat "$logs/$name.log"
  fi
done
# The ctest runs' counts.
cat "$logs"/*.summary 2>/dev/null || true
echo "==== steps (wall seconds, which overlap, and CPU seconds) ===="
for name in "${step_names[@]}"; do
  printf 'step %-14s %5s s  %6s s of CPU  %s\n' "$name" "$(cat "$logs/$name.seconds" 2>/dev/null || echo -)" \
    "$(cat "$logs/$name.cpu" 2>/dev/null || echo -)" "$(cat "$logs/$name.status" 2>/dev/null | sed 's/^0$/passed/')"
done
echo "all steps: $((SECONDS - start)) s"
trap - EXIT
exit "$failed"
