#!/usr/bin/env python3
"""The desktop game's ads and parental gate in a real window under Xvfb, with a real mouse.

A run with the ads let in at once and the rate prompt due after a board:

5. once the banner has loaded, drags a word at the cell positions reported before it came,
   and finds it (the board did not move);
6. clicks on the body of the interstitial that comes with the next board and checks that no
   click reaches the network, then closes it;
7. finishes a 6x6 board with the mouse, clicks Rate on the prompt that follows, reads the
   parental gate's question from the log, answers it on its number pad with real clicks
   and checks that the gate lets the review flow start.

Exits 77 (skipped) when Xvfb, xdotool or ImageMagick's import is missing.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402  (the X server, the program, clicks and screenshots)


def play_ads_and_gate(display, work, launch, binary, out_dir):
    prefs = os.path.join(work, "ads.sqlite")
    # A second start of the app: the rate prompt comes after the first finished board.
    subprocess.run([binary, "--headless", "--prefs", prefs], input="pref set PP_TRIEDSHOW int 1\npref save\nquit\n",
                   capture_output=True, text=True, timeout=120, check=True)
    program = launch([binary, "--seed", "5", "--prefs", prefs, "--window", "%dx%d" % e2e.WINDOW, "--report-board",
                      "--time-scale", str(e2e.TIME_SCALE), "--review", "dialog",
                      "--ads-config", "avoidNoAdsPhaseForTest=true"])
    start, _ = program.wait_for(r"Board 9x9 ready", 90)
    window = e2e.xdotool(display, "search", "--sync", "--pid", str(program.process.pid)).split()[0]
    words, buttons = e2e.parse_words(program, start)
    if not words:
        raise e2e.Failure("the board report lists no words")

    # 5. The settings button brings an interstitial; a click on its body is no click-through.
    mark = len(program.lines)
    e2e.click(display, window, buttons["SettingsButton"])
    program.wait_for(r"Showing interstitial", 30, mark)
    time.sleep(2.0)  # past the card's first second
    e2e.screenshot(display, window, os.path.join(out_dir, "e2e-interstitial.png"))
    e2e.click(display, window, e2e.on_window((0, 300)))  # the card's body, between its texts
    time.sleep(1.0)
    if any("OnClickedEvent" in line or "Parental gate" in line for line in program.lines[mark:]):
        raise e2e.Failure("a click on the interstitial's body reached the network or the gate")
    e2e.close_ad(display, window, program, mark)
    print("a click on the interstitial's body did nothing; its close button closed it")

    # 6. The settings window destroyed the banner; closing it loads it again mid-board, and
    # the cells stay where the report put them.
    program.wait_for(r"Banner destroyed", 10, mark)
    mark = len(program.lines)
    e2e.xdotool(display, "key", "Escape")
    program.wait_for(r"\[Banner\.OnLoadedEvent\]", 30, mark)
    time.sleep(0.5)
    e2e.close_ad(display, window, program, mark, required=False)  # closing the window asks for one too
    e2e.settle(1.0)
    e2e.screenshot(display, window, os.path.join(out_dir, "e2e-banner.png"))
    word, cells = next(iter(words.items()))
    e2e.drag(display, window, cells)
    program.wait_for(r"\] 1/\d+$", 30, mark)
    print("the banner was destroyed and loaded again mid-board; %s was found at the cells reported before" % word)

    mark = len(program.lines)
    e2e.click(display, window, buttons["Size6x6"])
    time.sleep(1.5)
    e2e.close_ad(display, window, program, mark, required=False)  # the new board asks for one
    start, _ = program.wait_for(r"Board 6x6 ready", 60, mark)
    e2e.settle(1.0)

    # 7. A finished board, the rate prompt, and the gate passed with the mouse.
    words, _ = e2e.parse_words(program, start)
    mark = len(program.lines)
    for word, cells in words.items():
        e2e.drag(display, window, cells)
        time.sleep(0.3)
    program.wait_for(r"\] (\d+)/\1$", 30, mark)
    time.sleep((3.5 + 5 + 0.5) / e2e.TIME_SCALE + 1.0)  # the celebration, then the prompt's delay
    e2e.close_ad(display, window, program, mark, required=False)
    e2e.screenshot(display, window, os.path.join(out_dir, "e2e-rate-prompt.png"))
    mark = len(program.lines)
    e2e.click(display, window, e2e.on_window((0, -40)))  # Rate
    _, asked = program.wait_for(r"Parental gate: asking a grown-up: ", 20, mark)
    answer = e2e.gate_answer(asked.split("grown-up: ", 1)[1])
    time.sleep(0.5)
    e2e.screenshot(display, window, os.path.join(out_dir, "e2e-gate.png"))
    for digit in str(answer):
        e2e.click(display, window, e2e.gate_key(int(digit)))
    e2e.click(display, window, e2e.on_window((255, -190 - 1.5 * 160)))  # OK
    program.wait_for(r"Parental gate: passed", 20, mark)
    print("Rate asked the parental gate (%s); %d typed with the mouse passed it" % (asked.split(": ", 2)[-1], answer))



def run(binary, out_dir):
    return e2e.play_in_x("sopa-e2e-ads-", lambda display, work, launch: play_ads_and_gate(display, work, launch, binary,
                                                                                           out_dir))


def main():
    return e2e.command_line(run, __doc__)


if __name__ == "__main__":
    sys.exit(main())
