#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Options are passed to the game
# (see ./play.sh --help). ./play.sh --web [PORT] builds the page instead and serves it on
# 127.0.0.1 (port 8080 by default) for a browser.
set -euo pipefail
cd "$(dirname "$0")"

if [ "${1:-}" = "--web" ]; then
  port=${2:-8080}
  tools/deps.sh web
  tools/web/build.sh >/dev/null
  echo "The game is served at http://127.0.0.1:$port/ : open it in a browser (Ctrl+C stops the server)."
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/page
fi

tools/deps.sh play

# A build folder of its own, without the tests and benchmarks (their packages are not
# installed for playing, and test.sh's build keeps its own settings).
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-play -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOPA_TESTS=OFF -DSOPA_BENCH=OFF >/dev/null
cmake --build build-play -j"$jobs" --target sopa >/dev/null

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "No display found: starting the headless runner (type commands, see --help)."
  exec ./build-play/sopa --headless "$@"
fi
# When the display cannot be reached the game says so in one line and runs headless itself.
exec ./build-play/sopa "$@"
