#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, in build-fuzz) and runs each for SECONDS (60 by
# default) of CPU time over its committed seed corpus in fuzz/corpus/<Target>/. The targets
# run side by side: on a busy machine a target gets fewer CPU seconds each wall-clock second,
# so it is run again over its grown corpus until it has used its SECONDS. New inputs go to
# build-fuzz/corpus/<Target>/, crash inputs to build-fuzz/artifacts/; the committed seeds are
# never written. Exits non-zero when a target finds a crash.
# Usage: tools/fuzz.sh [SECONDS] [TARGET...]   (TARGET: CsvReader, WordList, CommandLine, ...)
# SOPA_FUZZ_JOBS: compile jobs (4); SOPA_FUZZ_NICE: the runs' niceness (0), so that test.sh
# can have them take only the CPU its other steps leave; SOPA_UNITY_BATCH: files a compiled
# batch (CMakeLists.txt's default when unset).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
if [[ $# -gt 0 && $1 =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is missing (tools/deps.sh test installs it)" >&2
  exit 1
fi

# The libraries compiled in batches (SOPA_UNITY), by Ninja when a new folder can have it; line
# tables only (-g1), which is what a crash's stack needs.
generator=()
if [[ ! -f build-fuzz/CMakeCache.txt ]] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S . -B build-fuzz "${generator[@]}" -DSOPA_FUZZ=ON -DSOPA_UNITY=ON ${SOPA_UNITY_BATCH:+-DSOPA_UNITY_BATCH_SIZE=$SOPA_UNITY_BATCH} -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j"${SOPA_FUZZ_JOBS:-4}" >/dev/null

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for source in fuzz/*Fuzz.cpp; do
    name=$(basename "$source" .cpp)
    targets+=("${name%Fuzz}")
  done
fi

# The store's seeds are whole database files of a few pages; the remote values reach past
# their nesting limit only with long inputs, and a whole remote-config file past its size limit.
declare -A max_len=([PreferenceStore]=16384 [Runner]=2048 [AdSettings]=307200 [RemoteConfigFile]=1100000)

# fuzz_one TARGET: runs it until it has used $seconds CPU seconds; prints its result,
# returns non-zero on a crash.
fuzz_one() {
  local target=$1 binary=build-fuzz/fuzz/${1}Fuzz log=build-fuzz/$1.log
  local used=0 runs=0 round=0 left times
  : >"$log"
  # The seconds still to use, rounded up (0 when done); at most 200 rounds.
  while left=$(awk -v s="$seconds" -v u="$used" 'BEGIN { l = s - u; printf "%d", (l > 0 ? int(l) + (l > int(l)) : 0) }') &&
    ((left > 0 && round < 200)); do
    round=$((round + 1))
    # bash's `time` gives the round's user and system CPU seconds.
    if ! times=$( { TIMEFORMAT='%U %S'; time nice -n "${SOPA_FUZZ_NICE:-0}" "$binary" -max_total_time="$left" -timeout=25 \
      -rss_limit_mb=2048 -max_len="${max_len[$target]:-4096}" -print_final_stats=1 \
      -artifact_prefix="build-fuzz/artifacts/$target-" "build-fuzz/corpus/$target" "fuzz/corpus/$target" \
      >>"$log" 2>&1; } 2>&1); then
      echo "fuzz: $target failed; the last lines of $log:" >&2
      tail -40 "$log" >&2
      return 1
    fi
    used=$(awk -v u="$used" -v t="$times" 'BEGIN { split(t, p, " "); printf "%.2f", u + p[1] + p[2] }')
    runs=$((runs + $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || echo 0)))
  done
  echo "== fuzz $target: clean, $runs runs in $used CPU seconds ($round rounds) =="
}

for target in "${targets[@]}"; do
  target=${target%Fuzz}
  if [[ ! -x build-fuzz/fuzz/${target}Fuzz ]]; then
    echo "fuzz: no target $target" >&2
    exit 1
  fi
done
mkdir -p build-fuzz/artifacts
pids=()
for target in "${targets[@]}"; do
  target=${target%Fuzz}
  mkdir -p "build-fuzz/corpus/$target"
  fuzz_one "$target" &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
