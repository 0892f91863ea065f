#!/usr/bin/env python3
"""The ads debugger over the desktop game in a real window under Xvfb, with real clicks.

Runs the program with --ads-debugger (and the ads phases skipped, so that banners and
interstitials log at once) and --report-board (which logs the window positions of the
buttons), takes a screenshot that must show the debugger's lines in the colours of their
contexts, then clicks its buttons: show, hide and destroy the banner, force a low-memory
report, clear the log and force an ANR, each checked in the log, the analytics log or the
picture.

Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
"""

import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402  (the X server, the program, screenshots)

BUTTONS = ("ForceLowMemoryButton", "ANRButton", "ShowBannerButton", "HideBannerButton", "DestroyBannerButton",
           "ClearDebugButton")
YELLOW = (255, 235, 4)  # the rewarded lines
CYAN = (0, 255, 255)    # the banner lines
GREEN = (0, 255, 0)     # the interstitial lines


def count_near(shot, colour, box, tolerance=60):
    """Pixels inside box (x0, y0, x1, y1) within `tolerance` of `colour`."""
    width, height, raw = shot
    x0, y0, x1, y1 = box
    n = 0
    for y in range(max(0, y0), min(height, y1)):
        for x in range(max(0, x0), min(width, x1)):
            i = 3 * (y * width + x)
            if abs(raw[i] - colour[0]) + abs(raw[i + 1] - colour[1]) + abs(raw[i + 2] - colour[2]) <= tolerance:
                n += 1
    return n


def click(display, window, at):
    e2e.xdotool(display, "mousemove", "--window", window, str(at[0]), str(at[1]))
    time.sleep(0.2)
    e2e.xdotool(display, "click", "1")


def events(path, name):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip() and json.loads(line).get("name") == name]


def run(binary, out_dir):
    def play(display, work, launch):
        analytics = os.path.join(work, "analytics.jsonl")
        program = launch([binary, "--seed", "7", "--prefs", os.path.join(work, "prefs.sqlite"), "--window",
                         "%dx%d" % e2e.WINDOW, "--report-board", "--ads-debugger", "--ads-config",
                         "avoidNoAdsPhaseForTest=true", "--analytics-log", analytics])
        start, _ = program.wait_for(r"Board 9x9 ready", 90)
        window = e2e.xdotool(display, "search", "--sync", "--pid", str(program.process.pid)).split()[0]
        _, buttons = e2e.parse_words(program, start)
        missing = [name for name in BUTTONS if name not in buttons]
        if missing:
            raise e2e.Failure("the board report lists no %s" % ", ".join(missing))

        # The lines in their colours: the banner (cyan) and the rewarded ad (yellow) have logged.
        program.wait_for(r"\[Banner\.OnLoadedEvent\]", 30)
        program.wait_for(r"\[Rewarded\.OnLoadedEvent\]", 30)
        time.sleep(1.0)
        panel = (0, 80, e2e.WINDOW[0], 390)  # the text rows, below the buttons
        shot = e2e.screenshot(display, window, os.path.join(out_dir, "debugger.png"))
        found = {name: count_near(shot, colour, panel) for name, colour in (("yellow", YELLOW), ("cyan", CYAN))}
        if min(found.values()) < 20:
            raise e2e.Failure("the debugger's lines do not show in their colours: %s" % found)
        print("the debugger shows its lines in colour over the game (%s)" % found)

        for name, pattern in (("HideBannerButton", r"Banner HIDDEN"), ("ShowBannerButton", r"Banner ENABLED"),
                              ("DestroyBannerButton", r"Banner DISABLED")):
            mark = len(program.lines)
            click(display, window, buttons[name])
            program.wait_for(pattern, 10, mark)
        print("the banner buttons hid, showed and destroyed the banner")

        click(display, window, buttons["ForceLowMemoryButton"])
        deadline = time.monotonic() + 10
        while not events(analytics, "low_memory") and time.monotonic() < deadline:
            time.sleep(0.2)
        if len(events(analytics, "low_memory")) != 1:
            raise e2e.Failure("no low_memory event after the button")
        print("the low-memory button sent %s" % json.dumps(events(analytics, "low_memory")[0]))

        click(display, window, buttons["ClearDebugButton"])
        time.sleep(0.5)
        cleared = e2e.screenshot(display, window, os.path.join(out_dir, "debugger-cleared.png"))
        if count_near(cleared, YELLOW, panel) > 0 and count_near(cleared, CYAN, panel) > 0:
            raise e2e.Failure("the clear button left the old lines")
        print("the clear button emptied the log")

        mark = len(program.lines)
        click(display, window, buttons["ANRButton"])
        program.wait_for(r"\[warning\] \[ANR tracker\]: main thread blocked for", 30, mark)
        deadline = time.monotonic() + 10
        while not events(analytics, "ANR") and time.monotonic() < deadline:
            time.sleep(0.2)
        if not events(analytics, "ANR"):
            raise e2e.Failure("no ANR event after the ANR button")
        print("the ANR button stalled the main thread and the watch reported it")
        time.sleep(1.0)
        e2e.screenshot(display, window, os.path.join(out_dir, "debugger-after-anr.png"))

        revenue = os.path.join(work, "ad_revenue.jsonl")
        if os.path.exists(revenue):
            with open(revenue, encoding="utf-8") as f:
                print("ad revenue records: %d" % sum(1 for _ in f))


    return e2e.play_in_x("sopa-debugger-e2e-", play)


def main():
    return e2e.command_line(run, __doc__)


if __name__ == "__main__":
    sys.exit(main())
