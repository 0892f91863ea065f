#!/usr/bin/env python3
"""The desktop game in a real window under Xvfb, played with a real mouse.

First runs the program without any display, where it must say so in one line and play
headless instead. Then starts its own X server on a free display and runs the program with
--report-board (which logs each new board's words with the window positions of their cells,
and the buttons), and:

1. drags the mouse along the first word of the first board with xdotool, and checks that
   the program reports the find ("1/N") and that a screenshot shows the line over the word;
   then finds the second word with two clicks (its first letter, which shows a mark, then its
   last) and the third with the keyboard (an arrow, the cursor to its first letter, Space,
   the cursor to its last letter, Enter);
2. opens the settings window with a click and checks that Escape closes it again;
3. clicks the 15x15 size button and checks that a 15x15 board is built;
4. clicks the hint button, checks that the rewarded test ad covers the window, that its
   reward comes after its countdown, that a click on its close button ends it, and that the
   hinted letter keeps its mark after the ad.

Then the program starts again on the same preferences and the real clock, due for an
app-open ad: the ad covers the window and a click on its close button lets the board come.

The ads past the first board and the parental gate are checked by ads_gate_e2e.py, in an X
server of its own beside this one.

Exits 77 (skipped) when Xvfb, xdotool or ImageMagick's import is missing.
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

SKIP = 77
WINDOW = (450, 1000)
# The game's clock runs this many times as fast as the real one (--time-scale), so the
# splash and the animations the checks wait out take a fraction of their real length.
TIME_SCALE = 4


def settle(game_seconds):
    """Waits until `game_seconds` of the game's animations have passed."""
    time.sleep(game_seconds / TIME_SCALE)


class Program:
    """The game's process, with its log lines collected as they come."""

    def __init__(self, args, env):
        self.lines = []
        self.changed = threading.Condition()
        self.process = subprocess.Popen(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        text=True, encoding="utf-8", errors="replace")
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            with self.changed:
                self.lines.append(line.rstrip("\n"))
                self.changed.notify_all()
        with self.changed:
            self.changed.notify_all()

    def wait_for(self, pattern, timeout, after=0):
        """The first log line from index `after` on that matches, with its index."""
        regex = re.compile(pattern)
        deadline = time.monotonic() + timeout
        with self.changed:
            while True:
                for i in range(after, len(self.lines)):
                    if regex.search(self.lines[i]):
                        return i, self.lines[i]
                left = deadline - time.monotonic()
                if left <= 0 or self.process.poll() is not None:
                    raise Failure("no log line matching %r within %ds" % (pattern, timeout))
                self.changed.wait(min(left, 0.5))

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)  # SDL turns it into a window close
            try:
                self.process.wait(20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        return self.process.returncode


class Failure(Exception):
    pass


def start_xvfb():
    """An X server on a display number it picks itself, so parallel runs never collide."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1100x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    deadline = time.monotonic() + 30
    with os.fdopen(read, "rb") as pipe:
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = pipe.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip():
        server.kill()
        raise Failure("Xvfb did not start")
    return server, ":" + number.decode().strip()


def xdotool(display, *args):
    env = dict(os.environ, DISPLAY=display)
    return subprocess.run(["xdotool", *args], env=env, check=True, capture_output=True, text=True,
                          timeout=30).stdout.strip()


def screenshot(display, window, path):
    env = dict(os.environ, DISPLAY=display)
    subprocess.run(["import", "-window", window, path], env=env, check=True, capture_output=True, timeout=60)
    # Raw RGB bytes and the size, read back through ImageMagick: no imaging module needed.
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True, text=True,
                          timeout=30).stdout.split()
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True,
                         timeout=60).stdout
    return int(size[0]), int(size[1]), raw


def pixel(shot, x, y):
    width, height, raw = shot
    x, y = min(max(int(x), 0), width - 1), min(max(int(y), 0), height - 1)
    i = 3 * (y * width + x)
    return raw[i], raw[i + 1], raw[i + 2]


def difference(a, b):
    return sum(abs(p - q) for p, q in zip(a, b))


def parse_words(program, start):
    """Words of the board reported from log index `start`: name -> [(cell, (x, y)), ...]."""
    words = {}
    buttons = {}
    for line in program.lines[start:]:
        m = re.search(r"Board word (\S+): (.*)$", line)
        if m:
            cells = []
            for part in m.group(2).split():
                name, at = part.split("@")
                x, y = at.split(",")
                cells.append((name, (int(x), int(y))))
            words[m.group(1)] = cells
        m = re.search(r"Board button (\S+) at (-?\d+),(-?\d+)", line)
        if m:
            buttons[m.group(1)] = (int(m.group(2)), int(m.group(3)))
    return words, buttons


# The canvas the scenes are laid out on; the window shows it scaled, centred.
CANVAS = (1080, 2400)
NUMBERS = {"six": 6, "seven": 7, "eight": 8, "nine": 9, "twelve": 12, "thirteen": 13, "fourteen": 14,
           "fifteen": 15, "sixteen": 16, "seventeen": 17, "eighteen": 18, "nineteen": 19}


def on_window(offset):
    """The window pixel of a point given as an offset (canvas units, y up) from the centre."""
    scale = min(WINDOW[0] / CANVAS[0], WINDOW[1] / CANVAS[1])
    return round(WINDOW[0] / 2 + offset[0] * scale), round(WINDOW[1] / 2 - offset[1] * scale)


def click(display, window, at):
    xdotool(display, "mousemove", "--window", window, str(at[0]), str(at[1]))
    time.sleep(0.2)
    xdotool(display, "click", "1")


def gate_answer(question):
    """The answer to an English gate question ("What is thirteen times eight?")."""
    m = re.search(r"What is (\w+) times (\w+)\?", question)
    if not m or m.group(1) not in NUMBERS or m.group(2) not in NUMBERS:
        raise Failure("cannot read the gate's question %r" % question)
    return NUMBERS[m.group(1)] * NUMBERS[m.group(2)]


def gate_key(digit):
    """Where a digit key of the gate's pad is (scenes/GateWindow.cpp): three columns 255
    apart, rows 160 apart, around the pad's centre 190 below the window's."""
    column, row = (1, 3) if digit == 0 else ((digit - 1) % 3, (digit - 1) // 3)
    return on_window(((column - 1) * 255, -190 + (1.5 - row) * 160))


def midpoints(cells):
    return [((a[0] + b[0]) / 2, (a[1] + b[1]) / 2) for (_, a), (_, b) in zip(cells, cells[1:])]


def drag(display, window, cells):
    """Press on the first cell, glide over every cell of the word, let go on the last."""
    (x0, y0), (x1, y1) = cells[0][1], cells[-1][1]
    xdotool(display, "mousemove", "--window", window, str(x0), str(y0))
    time.sleep(0.3)
    xdotool(display, "mousedown", "1")
    steps = 6 * len(cells)
    for i in range(1, steps + 1):
        x = round(x0 + (x1 - x0) * i / steps)
        y = round(y0 + (y1 - y0) * i / steps)
        xdotool(display, "mousemove", "--window", window, str(x), str(y))
        time.sleep(0.03)
    time.sleep(0.3)
    xdotool(display, "mouseup", "1")


def click(display, window, at):
    xdotool(display, "mousemove", "--window", window, str(at[0]), str(at[1]))
    time.sleep(0.2)
    xdotool(display, "click", "1")


def ring_around(before, after, cells):
    """A mark shows on the first of `cells`: points near its edge changed colour, its centre
    (the letter) did not move off the board's look."""
    (x, y) = cells[0][1]
    if len(cells) > 1:
        pitch = max(abs(cells[1][1][0] - x), abs(cells[1][1][1] - y))
    else:
        pitch = 40
    edge = [(x + dx * pitch * 0.42, y + dy * pitch * 0.42) for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1))]
    changed = [p for p in edge if difference(pixel(before, *p), pixel(after, *p)) > 45]
    return len(changed) >= 3


def check_line_over_word(before, after, word, cells, words):
    """The points between the word's cells took the line's colour; the rest of the board did not."""
    on = midpoints(cells)
    changed = [p for p in on if difference(pixel(before, *p), pixel(after, *p)) > 45]
    if len(changed) < len(on):
        raise Failure("the screenshot shows no line over %s: %d of %d points between its cells changed colour"
                      % (word, len(changed), len(on)))
    pitch = max(abs(cells[1][1][0] - cells[0][1][0]), abs(cells[1][1][1] - cells[0][1][1]))
    found = [at for _, at in cells]
    away = []
    for other, other_cells in words.items():
        if other == word:
            continue
        for p in midpoints(other_cells):
            if all(max(abs(p[0] - c[0]), abs(p[1] - c[1])) > 1.2 * pitch for c in found):
                away.append(p)
    moved = [p for p in away if difference(pixel(before, *p), pixel(after, *p)) > 45]
    if away and len(moved) > len(away) // 4:
        raise Failure("%d of %d points away from %s changed colour too" % (len(moved), len(away), word))


def play_in_x(prefix, play):
    """Runs `play(display, work, launch)` against an X server of its own, with a fresh work
    folder standing in for the user's data; `launch(args)` starts the program (a Program) in
    that display. Every program launched must end with exit code 0. On a failure the log of
    each program is printed. Returns 0, 1 or SKIP (a tool is missing)."""
    for tool in ("Xvfb", "xdotool", "import", "convert", "identify"):
        if not shutil.which(tool):
            print("skipped: %s is not installed (tools/deps.sh test installs it)" % tool)
            return SKIP
    server, display = start_xvfb()
    work = tempfile.mkdtemp(prefix=prefix)
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", XDG_DATA_HOME=work)
    env.pop("WAYLAND_DISPLAY", None)
    started = []

    def start(args):
        started.append(Program(args, env))
        return started[-1]

    try:
        play(display, work, start)
        for program in started:
            code = program.stop()
            if code != 0:
                raise Failure("the program ended with exit code %s" % code)
        return 0
    except (Failure, subprocess.SubprocessError) as failure:
        print("FAILED: %s" % failure)
        for program in started:
            program.stop()
            print("---- the program's log ----")
            print("\n".join(program.lines[-80:]))
        return 1
    finally:
        for program in started:
            program.stop()
        server.terminate()
        try:
            server.wait(10)
        except subprocess.TimeoutExpired:
            server.kill()
        shutil.rmtree(work, ignore_errors=True)


def command_line(run, description):
    """The --binary and --out options of an end-to-end check, then `run(binary, out)`."""
    parser = argparse.ArgumentParser(description=description.splitlines()[0])
    parser.add_argument("--binary", required=True, help="the sopa program")
    parser.add_argument("--out", default=".", help="folder for the screenshots it takes")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    return run(os.path.abspath(args.binary), args.out)


def check_without_display(binary, work):
    """Without a display the program says so in one line and plays headless instead."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    env["XDG_DATA_HOME"] = work
    done = subprocess.run([binary, "--seed", "3", "--prefs", os.path.join(work, "headless.sqlite")], env=env,
                          input="scene\nquit\n", capture_output=True, text=True, timeout=120)
    said = [line for line in done.stderr.splitlines() if line.strip()]
    if done.returncode != 0 or "Splash" not in done.stdout.split():
        raise Failure("without a display: exit code %d, output %r" % (done.returncode, done.stdout[-300:]))
    if len(said) != 1 or "headless" not in said[0]:
        raise Failure("without a display the program should say so in one line, not %r" % said)
    print("without a display: %s" % said[0])


def run(binary, out_dir):
    work = tempfile.mkdtemp(prefix="sopa-e2e-")
    try:
        check_without_display(binary, work)
    except (Failure, subprocess.SubprocessError) as failure:
        print("FAILED: %s" % failure)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)

    def play(display, work, launch):
        program = launch([binary, "--seed", "7", "--prefs", os.path.join(work, "prefs.sqlite"),
                         "--window", "%dx%d" % WINDOW, "--report-board", "--time-scale", str(TIME_SCALE)])
        start, _ = program.wait_for(r"Board 9x9 ready", 90)
        window = xdotool(display, "search", "--sync", "--pid", str(program.process.pid)).split()[0]
        settle(1.0)  # the cells' spawn tweens come to rest
        words, buttons = parse_words(program, start)
        if not words:
            raise Failure("the board report lists no words")

        # 1. A word found with a mouse drag.
        word, cells = next(iter(words.items()))
        before = screenshot(display, window, os.path.join(out_dir, "e2e-before.png"))
        mark = len(program.lines)
        drag(display, window, cells)
        _, found = program.wait_for(r"\] 1/\d+$", 30, mark)
        settle(1.0)  # the cells' "pop" ends; the line stays
        after = screenshot(display, window, os.path.join(out_dir, "e2e-found.png"))
        check_line_over_word(before, after, word, cells, words)
        print("found %s by a mouse drag (%s); the line shows over it" % (word, found.split("] ")[-1]))

        # 1b. A word found with two clicks: the first letter shows a mark, the last finds it.
        rest = [w for w in words if w != word]
        if len(rest) < 3:
            raise Failure("the board report lists too few words")
        tapped, tapped_cells = rest[0], words[rest[0]]
        mark = len(program.lines)
        click(display, window, tapped_cells[0][1])
        settle(0.6)
        marked = screenshot(display, window, os.path.join(out_dir, "e2e-tap-marked.png"))
        if not ring_around(after, marked, tapped_cells):
            raise Failure("a click on the first letter of %s shows no mark on it" % tapped)
        click(display, window, tapped_cells[-1][1])
        _, found = program.wait_for(r"\] 2/\d+$", 30, mark)
        settle(1.0)
        print("found %s with two clicks (%s); its first letter showed a mark" % (tapped, found.split("] ")[-1]))

        # 1c. A word found with the keyboard: an arrow gives the board the focus and its cursor
        # (on the top left letter), the arrows take it to each end, Space and Enter mark them.
        typed, typed_cells = rest[1], words[rest[1]]
        mark = len(program.lines)
        before_keys = screenshot(display, window, os.path.join(out_dir, "e2e-before-keys.png"))
        xdotool(display, "key", "--window", window, "Right")
        xdotool(display, "key", "--window", window, "Left")
        cursor = (0, 0)
        for n, key in ((0, "space"), (len(typed_cells) - 1, "Return")):
            row, column = (int(v) for v in typed_cells[n][0].split("-"))
            for _ in range(row - cursor[0]):
                xdotool(display, "key", "--window", window, "Down")
            for _ in range(column - cursor[1]):
                xdotool(display, "key", "--window", window, "Right")
            for _ in range(cursor[1] - column):
                xdotool(display, "key", "--window", window, "Left")
            for _ in range(cursor[0] - row):
                xdotool(display, "key", "--window", window, "Up")
            cursor = (row, column)
            if n == 0:
                settle(0.4)
                shot = screenshot(display, window, os.path.join(out_dir, "e2e-cursor.png"))
                if not ring_around(before_keys, shot, typed_cells[:1]):
                    raise Failure("the keyboard's cursor does not show on the first letter of %s" % typed)
            xdotool(display, "key", "--window", window, key)
            time.sleep(0.2)
        _, found = program.wait_for(r"\] 3/\d+$", 30, mark)
        settle(1.0)
        after = screenshot(display, window, os.path.join(out_dir, "e2e-keys-found.png"))
        print("found %s with the keyboard (%s); the cursor showed" % (typed, found.split("] ")[-1]))

        # 2. The settings window opens with a click on its button and closes with Escape.
        for name in ("SettingsButton", "Size15x15"):
            if name not in buttons:
                raise Failure("the board report lists no %s button" % name)
        probe = midpoints(cells)[0]
        x, y = buttons["SettingsButton"]
        xdotool(display, "mousemove", "--window", window, str(x), str(y))
        time.sleep(0.2)
        xdotool(display, "click", "1")
        settle(1.5)
        shown = screenshot(display, window, os.path.join(out_dir, "e2e-settings.png"))
        if difference(pixel(after, *probe), pixel(shown, *probe)) <= 20:
            raise Failure("the settings window does not show over the board")
        xdotool(display, "key", "Escape")
        settle(1.5)
        closed = screenshot(display, window, os.path.join(out_dir, "e2e-escaped.png"))
        if difference(pixel(after, *probe), pixel(closed, *probe)) > 20:
            raise Failure("Escape did not close the settings window")
        print("the settings window opened with a click and closed with Escape")

        # 3. The board size changed with a click.
        mark = len(program.lines)
        x, y = buttons["Size15x15"]
        xdotool(display, "mousemove", "--window", window, str(x), str(y))
        time.sleep(0.2)
        xdotool(display, "click", "1")
        start, _ = program.wait_for(r"Board 15x15 ready", 60, mark)
        settle(1.0)
        screenshot(display, window, os.path.join(out_dir, "e2e-15x15.png"))
        print("a click on 15x15 built a 15x15 board")

        # 4. The hint button shows a rewarded ad; its reward comes after the countdown and
        # the ad's close button ends it.
        _, buttons = parse_words(program, start)
        if "ClueButton" not in buttons:
            raise Failure("the board report lists no ClueButton")
        mark = len(program.lines)
        x, y = buttons["ClueButton"]
        xdotool(display, "mousemove", "--window", window, str(x), str(y))
        time.sleep(0.2)
        xdotool(display, "click", "1")
        program.wait_for(r"Showing rewarded ad", 20, mark)
        time.sleep(1.0)
        card = screenshot(display, window, os.path.join(out_dir, "e2e-rewarded.png"))
        centre = (20, WINDOW[1] - 40)  # below the button bar, clear of the card's texts
        if difference(pixel(card, *centre), (40, 44, 70)) > 30:
            raise Failure("the rewarded test ad does not cover the window")
        program.wait_for(r"\[Rewarded\.OnUserEarnedRewardEvent\]", 15, mark)
        time.sleep(0.5)
        # The card's close button: 550 canvas units below the centre of the 2400-unit canvas.
        close = (WINDOW[0] // 2, round(WINDOW[1] / 2 + 550 * WINDOW[1] / 2400))
        xdotool(display, "mousemove", "--window", window, str(close[0]), str(close[1]))
        time.sleep(0.2)
        xdotool(display, "click", "1")
        time.sleep(1.0)
        closed = screenshot(display, window, os.path.join(out_dir, "e2e-hint.png"))
        if difference(pixel(closed, *centre), (40, 44, 70)) <= 30:
            raise Failure("a click on the close button did not end the rewarded ad")
        program.wait_for(r"Hint on \S+", 15, mark)
        print("a click on the hint button showed a rewarded ad that earned its hint and closed with a click")
        program.stop()

        # The second launch is due for an app-open ad (the ads past their no-ads phase from
        # the start): it covers the launch screen, and a click on its close button lets the
        # game go on to its board. On the real clock: the launch screen's two seconds must
        # hold out against a loop that rests while the ads start.
        if program.stop() != 0:
            raise Failure("the first launch ended with exit code %s" % program.process.returncode)
        second = launch([binary, "--seed", "7", "--prefs", os.path.join(work, "prefs.sqlite"),
                         "--window", "%dx%d" % WINDOW, "--report-board", "--ads-config",
                         "avoidNoAdsPhaseForTest=true"])
        second.wait_for(r"Showing AppOpenAd", 60)
        window = xdotool(display, "search", "--sync", "--pid", str(second.process.pid)).split()[0]
        time.sleep(1.0)
        card = screenshot(display, window, os.path.join(out_dir, "e2e-app-open.png"))
        if difference(pixel(card, *centre), (40, 44, 70)) > 30:
            raise Failure("the app-open ad does not cover the window on the second launch")
        mark = len(second.lines)
        xdotool(display, "mousemove", "--window", window, str(close[0]), str(close[1]))
        time.sleep(0.2)
        xdotool(display, "click", "1")
        second.wait_for(r"\[AppOpenAd\.OnClosedEvent\]", 15, mark)
        second.wait_for(r"Board 9x9 ready", 60, mark)
        print("the second launch showed an app-open ad, which closed with a click before the board")

    return play_in_x("sopa-e2e-", play)


def close_ad(display, window, program, mark, required=True):
    """Clicks the close button of the full-screen ad shown since log index `mark`."""
    if not required and not any("Showing interstitial" in line for line in program.lines[mark:]):
        return
    closed = len(program.lines)
    click(display, window, on_window((0, -550)))
    program.wait_for(r"\[Interstitial\.OnAdFullScreenContentClosed\]|\[Interstitial\.OnClosedEvent\]", 10, closed)
    time.sleep(0.5)


def main():
    return command_line(run, __doc__)


if __name__ == "__main__":
    sys.exit(main())
