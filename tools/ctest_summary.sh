# Sourced by test.sh: `run_ctest NAME DIR [CTEST ARGS...]` runs ctest in DIR with its output
# shown as it comes, and the script then ends with one line per run,
#   NAME: P passed, F failed
# so that the result is not buried under the build and test output. A failing run does not
# stop the script: the next runs still go, and the script fails at its end. So does a run
# that reports no counts (no tests found, ctest killed).

ctest_summaries=()
ctest_failed_runs=0

ctest_print_summaries() {
  local code=$?
  if ((${#ctest_summaries[@]})); then printf '%s\n' "${ctest_summaries[@]}"; fi
  if ((ctest_failed_runs && code == 0)); then code=1; fi
  exit "$code"
}
trap ctest_print_summaries EXIT

run_ctest() {
  local name=$1 dir=$2
  shift 2
  local log status=0
  log=$(mktemp)
  (cd "$dir" && ctest "$@") 2>&1 | tee "$log" || status=$?
  local counts
  counts=$(grep -E '[0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
  rm -f "$log"
  if [[ $counts =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
    ctest_summaries+=("$name: $((BASH_REMATCH[2] - BASH_REMATCH[1])) passed, ${BASH_REMATCH[1]} failed")
  else
    ctest_summaries+=("$name: no result (ctest ended with status $status)")
    if ((status == 0)); then status=1; fi  # a run that reports no counts has not passed
  fi
  if ((status != 0)); then ctest_failed_runs=$((ctest_failed_runs + 1)); fi
  return 0
}
