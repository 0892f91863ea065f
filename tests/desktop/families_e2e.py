#!/usr/bin/env python3
"""The families profile in the desktop game, in a real window under Xvfb, with real clicks.

Runs the program with --ads-config familiesProfile=true and no ad to fill (--ad-fill 0), so
that no rewarded ad can be had, and --report-board (which logs the window positions of the
buttons). Checks that the profile is on, that opening and closing Settings asks for no
interstitial, and that a click on Hint gives the free hint once a board.

Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402  (the X server, the program, screenshots)

FREE_HINT = r"No rewarded ad to show: a free hint, one a board"


def click(display, window, at):
    e2e.xdotool(display, "mousemove", "--window", window, str(at[0]), str(at[1]))
    time.sleep(0.2)
    e2e.xdotool(display, "click", "1")


def run(binary, out_dir):
    def play(display, work, launch):
        program = launch([binary, "--seed", "7", "--prefs", os.path.join(work, "prefs.sqlite"), "--window",
                         "%dx%d" % e2e.WINDOW, "--report-board", "--ad-fill", "0", "--ads-config",
                         "familiesProfile=true", "--ads-config", "avoidNoAdsPhaseForTest=true"])
        start, _ = program.wait_for(r"Board 9x9 ready", 90)
        program.wait_for(r"Families profile on", 10)
        window = e2e.xdotool(display, "search", "--sync", "--pid", str(program.process.pid)).split()[0]
        _, buttons = e2e.parse_words(program, start)
        for name in ("SettingsButton", "ClueButton"):
            if name not in buttons:
                raise e2e.Failure("the board report lists no %s" % name)

        mark = len(program.lines)
        click(display, window, buttons["SettingsButton"])
        time.sleep(1.0)
        e2e.xdotool(display, "key", "--window", window, "Escape")
        time.sleep(1.0)
        # A show asked for logs "Show interstitial cancelled" or "Showing interstitial"; the
        # adapter's own reloads after a failed load ("Requesting interstitial...") may come
        # at any time and are no placement.
        asked = [line for line in program.lines[mark:] if re.search(r"show(ing)? interstitial", line, re.I)]
        if asked:
            raise e2e.Failure("Settings asked for an interstitial:\n  " + "\n  ".join(asked))
        print("opening and closing Settings asked for no interstitial")

        mark = len(program.lines)
        click(display, window, buttons["ClueButton"])
        program.wait_for(FREE_HINT, 10, mark)
        time.sleep(0.5)
        e2e.screenshot(display, window, os.path.join(out_dir, "families-free-hint.png"))
        click(display, window, buttons["ClueButton"])
        time.sleep(1.0)
        hints = [line for line in program.lines[mark:] if "a free hint" in line]
        if len(hints) != 1:
            raise e2e.Failure("two clicks on Hint gave %d free hints, not one" % len(hints))
        print("with no rewarded ad to fill, Hint gave one free hint on the board")

    return e2e.play_in_x("sopa-families-e2e-", play)


def main():
    return e2e.command_line(run, __doc__)


if __name__ == "__main__":
    sys.exit(main())
