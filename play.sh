#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Options are passed to the game
# (see ./play.sh --help). ./play.sh --web [PORT] [--lan] builds the page instead and serves it
# on 127.0.0.1 (port 8080 by default) for a browser; with --lan on every interface, so that a
# phone on the same network can play.
set -euo pipefail
cd "$(dirname "$0")"

if [ "${1:-}" = "--web" ]; then
  shift
  bind=127.0.0.1
  port=8080
  for arg in "$@"; do
    case "$arg" in
      --lan) bind=0.0.0.0 ;;
      *) port=$arg ;;
    esac
  done
  echo "== installing what the page needs (tools/deps.sh web) =="
  tools/deps.sh web
  echo "== building the page into build-web/page (the first build takes a few minutes) =="
  tools/web/build.sh
  echo
  echo "The game is served at http://127.0.0.1:$port/ : open it in a browser (Ctrl+C stops the server)."
  if [ "$bind" = 0.0.0.0 ]; then
    for address in $(hostname -I 2>/dev/null); do
      case "$address" in *:*) ;; *) echo "On a phone or tablet on the same network: http://$address:$port/" ;; esac
    done
    echo "(There it plays over plain HTTP; installing, offline play and the awake screen need"
    echo " a secure context: localhost here, or the page served over HTTPS.)"
  fi
  exec python3 tools/web/serve.py build-web/page --port "$port" --bind "$bind"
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
