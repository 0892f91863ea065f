#!/usr/bin/env bash
# Builds the page into build-web/page/: the game compiled to WebAssembly by Debian's
# emscripten, with the page, its glue and the font beside it. Usage: tools/web/build.sh [jobs]
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${1:-${SOPA_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}}
# emscripten's JavaScript optimizer loads Debian's acorn from here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
mkdir -p build-web
# The files compiled in batches (SOPA_UNITY), by Ninja when a new folder can have it;
# SOPA_UNITY_BATCH sets how many files a batch (CMakeLists.txt's default when unset).
generator=()
if [ ! -f build-web/CMakeCache.txt ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
emcmake cmake -S . -B build-web "${generator[@]}" -DSOPA_WEB=ON -DSOPA_UNITY=ON ${SOPA_UNITY_BATCH:+-DSOPA_UNITY_BATCH_SIZE=$SOPA_UNITY_BATCH} -DCMAKE_BUILD_TYPE=Release >/dev/null 2> >(grep -v "^configure: " >&2 || true)
cmake --build build-web -j"$jobs"
