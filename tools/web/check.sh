#!/usr/bin/env bash
# Builds the page and plays it in Debian's chromium, headless, driven by puppeteer-core
# (tests/web/check.mjs). Installs what is missing first: emscripten, chromium and the npm
# packages of tests/web (with npm ci, into tests/web/node_modules; no browser download).
# Skipped, with a message and exit 0, only when that toolchain cannot be installed.
# Usage: tools/web/check.sh [--screenshots DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."

skip() {
  echo "web check skipped: $1"
  exit 0
}
tools/deps.sh web || skip "the web toolchain (tools/deps.sh web) could not be installed"
for tool in em++ chromium node npm python3; do
  command -v "$tool" >/dev/null || skip "$tool is missing after tools/deps.sh web"
done
# The npm packages are installed while the page builds; their output follows the build's.
npm_pid=""
if [ ! -d tests/web/node_modules/puppeteer-core ] || [ tests/web/package-lock.json -nt tests/web/node_modules ]; then
  npm_log=$(mktemp)
  # A failed build still lets npm end: a half-made node_modules would pass for a whole one.
  trap 'wait "$npm_pid" 2>/dev/null || true; rm -f "$npm_log"' EXIT
  # No browser is downloaded: puppeteer-core drives the system's chromium.
  (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error) >"$npm_log" 2>&1 &
  npm_pid=$!
fi

built=$SECONDS
tools/web/build.sh
echo "page built in $((SECONDS - built)) s"
if [ -n "$npm_pid" ]; then
  npm_status=0
  wait "$npm_pid" || npm_status=$?
  cat "$npm_log"
  [ "$npm_status" = 0 ] || skip "puppeteer-core could not be installed from npm"
fi
echo "wasm module: $(stat -c %s build-web/page/sopa.wasm) bytes, $(gzip -9 -c build-web/page/sopa.wasm | wc -c) gzipped"
SOPA_CHROMIUM="$(command -v chromium)" node tests/web/check.mjs --page build-web/page --out build-web/check "$@"
