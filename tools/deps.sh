#!/usr/bin/env bash
# Installs the Debian 12 packages the game and its tests need, when some are missing.
# Usage: tools/deps.sh [play|test|web|fonts]
#   web: the WebAssembly build and its browser check (emscripten, Debian's chromium, npm).
#   fonts: what tools/web/subset_fonts.sh needs to remake the page's fonts (fontTools pulls in
#   a large set of packages, so the subset is committed and nothing else installs them).
set -euo pipefail

PLAY=(cmake g++ make pkg-config libsqlite3-dev nlohmann-json3-dev
      libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core)
# mold links the test binaries (CMakeLists.txt uses it, else lld, when present); ninja keeps
# both cores of a small machine busy across the libraries in test.sh.
TEST=("${PLAY[@]}" clang libclang-rt-14-dev clang-format mold ninja-build libgtest-dev libgmock-dev libbenchmark-dev python3
      hunspell hunspell-en-us hunspell-es hunspell-fr hunspell-pt-pt hunspell-pt-br hunspell-ru
      hunspell-de-de hunspell-it hunspell-id hunspell-pl hunspell-tr hunspell-uk
      xvfb xdotool x11-apps imagemagick)
# The page's build and its real-browser check. node-acorn is what emscripten's JavaScript
# optimizer loads (it is found through NODE_PATH); npm installs the browser driver only.
# A node that brings its own npm conflicts with Debian's npm package: npm is added only
# when no npm command is found.
WEB=(emscripten node-acorn fonts-dejavu-core python3 chromium nodejs)
FONTS=(python3-fonttools python3-brotli fonts-dejavu-core)

case "${1:-test}" in
  play) wanted=("${PLAY[@]}") ;;
  web)
    wanted=("${WEB[@]}")
    command -v npm >/dev/null || wanted+=(npm)
    ;;
  fonts) wanted=("${FONTS[@]}") ;;
  *) wanted=("${TEST[@]}") ;;
esac

missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

# Another apt (an unattended upgrade, a second install) may hold its lock for a while: wait
# for it, saying so once, before giving up. SOPA_APT_LOCK_WAIT seconds in all (600), tried
# every SOPA_APT_LOCK_POLL seconds (5).
lock_wait=${SOPA_APT_LOCK_WAIT:-600}
lock_poll=${SOPA_APT_LOCK_POLL:-5}
apt_waiting_for_lock() {
  local start=$SECONDS said=0 output
  while true; do
    if output=$($sudo apt-get "$@" 2>&1); then
      return 0
    fi
    if ! grep -qiE 'could not get lock|unable to (acquire|lock)' <<<"$output"; then
      printf '%s\n' "$output" >&2
      return 1
    fi
    if ((SECONDS - start >= lock_wait)); then
      echo "deps: apt is still locked by another process after ${lock_wait}s; giving up (try again once it is done)" >&2
      return 1
    fi
    if ((said == 0)); then
      echo "deps: another apt holds its lock; waiting for it (up to ${lock_wait}s)" >&2
      said=1
    fi
    sleep "$lock_poll"
  done
}
apt_waiting_for_lock update -qq
apt_waiting_for_lock install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
