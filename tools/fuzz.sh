#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, in build-fuzz) and runs each for SECONDS (60 by
# default) over its committed seed corpus in fuzz/corpus/<Target>/. New inputs go to
# build-fuzz/corpus/<Target>/, crash inputs to build-fuzz/artifacts/; the committed seeds are
# never written. Exits non-zero when a target finds a crash.
# Usage: tools/fuzz.sh [SECONDS] [TARGET...]   (TARGET: CsvReader, WordList, CommandLine, ...)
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
cmake -S . -B build-fuzz "${generator[@]}" -DSOPA_FUZZ=ON -DSOPA_UNITY=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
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

status=0
for target in "${targets[@]}"; do
  target=${target%Fuzz}
  binary=build-fuzz/fuzz/${target}Fuzz
  if [[ ! -x $binary ]]; then
    echo "fuzz: no target $target" >&2
    status=1
    continue
  fi
  mkdir -p "build-fuzz/corpus/$target" build-fuzz/artifacts
  echo "== fuzz $target for ${seconds}s =="
  log=build-fuzz/$target.log
  if "$binary" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -max_len="${max_len[$target]:-4096}" \
    -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$target-" \
    "build-fuzz/corpus/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    speed=$(grep -o 'exec/s: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || echo "?")
    echo "clean: $runs runs, $speed exec/s"
  else
    echo "fuzz: $target failed; the last lines of $log:" >&2
    tail -40 "$log" >&2
    status=1
  fi
done
exit $status
