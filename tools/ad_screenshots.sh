#!/usr/bin/env bash
# Takes screenshots of the ads in the desktop game in a virtual X display, with the ads past
# their no-ads phase from the start: the banner below the board, a rewarded ad counting down
# to its hint and the hint it earns, an interstitial between boards, and the app-open ad on
# the second launch. Needs Xvfb, xdotool and ImageMagick (tools/deps.sh test).
# Usage: tools/ad_screenshots.sh [OUT_DIR]     (default docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots}
mkdir -p "$out"
source tools/desktop_session.sh

# The close button of the full-screen test card: 550 canvas units below the centre of the
# 1080 x 2400 canvas that fills the 450 x 1000 window.
close_ad() { xdotool mousemove --window "$window" 225 729 click 1; }

ads=(--ads-config avoidNoAdsPhaseForTest=true)
start "${ads[@]}"
wait_for "\[Banner.OnLoadedEvent\]"
sleep 1
shot ads-banner
mark=$(lines)
click ClueButton
wait_for "Showing rewarded ad" "$mark"
sleep 1.5
shot ads-rewarded
sleep 4.5
shot ads-rewarded-earned
close_ad
# The hint is given as the game comes back and its letter pulses for about a second.
sleep 0.4
shot ads-hint
mark=$(lines)
click ResetButton
wait_for "Showing interstitial" "$mark"
sleep 1
shot ads-interstitial
close_ad
sleep 1
stop

# The first launch above counted 1; this second one is due for an app-open ad.
KEEP_PREFS=1 READY="Showing AppOpenAd" start "${ads[@]}"
sleep 1
shot ads-app-open
stop
