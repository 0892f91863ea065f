# Shared by the scripts that play the desktop game in a virtual X display (sourced, not run):
# builds the game when needed, starts Xvfb on a display of its own choosing, and offers
# start/stop/shot/click/find_words over the game's board report. Expects $out to be set.
# KEEP_PREFS=1 keeps the preference store between starts; READY is the log line start waits for.
build=${SOPA_BUILD:-build}
if [ ! -x "$build/sopa" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j2 --target sopa >/dev/null
fi
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing (tools/deps.sh test installs it)"; exit 1; }
done

work=$(mktemp -d)
game=""
server=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display number of the server's own choosing, so a running X server is never disturbed.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1100x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "screenshots: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data"
unset WAYLAND_DISPLAY

# Waits until the game's log has a line matching $1 (after line $2), for at most 90 s.
wait_for() {
  for _ in $(seq 900); do
    tail -n +"$(( ${2:-0} + 1 ))" "$work/log" | grep -q -- "$1" && return 0
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  echo "screenshots: no '$1' from the game"; tail -n 30 "$work/log"; exit 1
}
lines() { wc -l < "$work/log"; }

# Starts the game on fresh preferences with the given options; sets $window.
start() {
  [ "${KEEP_PREFS:-}" = 1 ] || rm -f "$work/prefs.sqlite"
  "$build/sopa" --seed "${SEED:-5}" --prefs "$work/prefs.sqlite" --window 450x1000 --report-board "$@" \
    > "$work/log" 2>&1 &
  game=$!
  wait_for "${READY:-Board 9x9 ready}"
  window=$(xdotool search --sync --pid "$game" | head -n1)
  sleep 1
}
stop() { kill "$game"; wait "$game" 2>/dev/null || true; game=""; }
shot() { import -window "$window" "$out/$1.png"; echo "$out/$1.png"; }
# The window position of button $1 from the latest board report.
button() { grep "Board button $1 at" "$work/log" | tail -n1 | sed 's/.* at //; s/,/ /'; }
click() { read -r x y <<< "$(button "$1")"; xdotool mousemove --window "$window" "$x" "$y" click 1; }
# Drags along the first $1 words of the latest board report.
find_words() {
  local from
  from=$(grep -n "Board .* ready" "$work/log" | tail -n1 | cut -d: -f1)
  tail -n +"$from" "$work/log" | grep "Board word" | head -n "$1" | while read -r line; do
    cells=(${line#*: })
    first=${cells[0]#*@}
    last=${cells[${#cells[@]}-1]#*@}
    xdotool mousemove --window "$window" "${first%,*}" "${first#*,}" mousedown 1
    for cell in "${cells[@]}"; do
      at=${cell#*@}
      xdotool mousemove --window "$window" "${at%,*}" "${at#*,}"
      sleep 0.05
    done
    xdotool mousemove --window "$window" "${last%,*}" "${last#*,}" mouseup 1
    sleep 0.7
  done
}
