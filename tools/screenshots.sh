#!/usr/bin/env bash
# Takes the README's screenshots of the desktop game in a virtual X display: the first board
# (9x9), a 15x15 board with 14 of its 15 words found, the settings window, the celebration of
# a finished 6x6 board, the second launch's intro, the rate prompt after its first finished
# board and the parental gate its Rate button asks, the consent form a grown-up answers, a
# Russian and a Turkish board, and the celebration of a new best time. Builds the game when
# needed; needs Xvfb, xdotool and ImageMagick (tools/deps.sh test).
# Usage: tools/screenshots.sh [OUT_DIR]     (default docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots}
mkdir -p "$out"
source tools/desktop_session.sh

start
shot board-9x9
mark=$(lines)
click Size15x15
wait_for "Board 15x15 ready" "$mark"
sleep 1
find_words 14
sleep 1
shot board-15x15-found
click SettingsButton
sleep 1.5
shot settings
xdotool key --window "$window" Escape
sleep 1
mark=$(lines)
click Size6x6
wait_for "Board 6x6 ready" "$mark"
sleep 1
find_words 99
sleep 0.3
shot celebration
stop

# The second launch on the same store, at the moment the rate prompt used to open: the
# first-game intro with nothing over it.
"$build/sopa" --seed 6 --prefs "$work/prefs.sqlite" --window 450x1000 > "$work/log" 2>&1 &
game=$!
window=$(xdotool search --sync --pid "$game" | head -n1)
sleep 6
shot second-launch
stop

# The same store once more: the rate prompt after the first finished board, and the gate
# that its Rate button asks before the review flow (the prompt's Rate sits 40 canvas units
# below the centre of the 1080 x 2400 canvas in the 450 x 1000 window).
KEEP_PREFS=1 start
mark=$(lines)
click Size6x6
wait_for "Board 6x6 ready" "$mark"
sleep 1
find_words 99
sleep 9.5  # the celebration, then the prompt's own 5 s
shot rate-prompt
xdotool mousemove --window "$window" 225 517 click 1
sleep 1
shot parental-gate
stop

# A user under the privacy rules: the consent form waits for a grown-up's answer.
READY="Consent info updated" start --consent-status required
sleep 2
shot consent-form
stop

start --system-language Russian
shot board-russian
stop

start --system-language Turkish
shot board-turkish
stop

# A board finished in a new best time: the store holds a slower best for 6x6 beforehand.
rm -f "$work/prefs.sqlite"
printf 'pref set sopa_best_seconds_6x6 int 600\nquit\n' | "$build/sopa" --headless --prefs "$work/prefs.sqlite" >/dev/null
KEEP_PREFS=1 start
mark=$(lines)
click Size6x6
wait_for "Board 6x6 ready" "$mark"
sleep 1
find_words 99
sleep 0.6
shot celebration-new-best
stop
