#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Options are passed to the game
# (see ./play.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh play

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs" --target sopa >/dev/null

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "No display found: starting the headless runner (type commands, see --help)."
  exec ./build/sopa --headless "$@"
fi
exec ./build/sopa "$@"
