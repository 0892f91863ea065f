#!/usr/bin/env python3
"""Plays many boards through the headless runner, an interstitial between them, and prints
the program's resident memory at each thousand boards, to show that nothing grows with
every board. The runner's own lists (adlog, events, adevents, adcalls, revenue) are never
read, so whatever they keep stays kept; only the board and its words are asked for.

Usage: tools/long_run.py [--boards N] [--every K] [--binary build/sopa] [-- extra options]
"""
import argparse
import pathlib
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parents[1]
DIRECTIONS = [(dr, dc) for dr in (-1, 0, 1) for dc in (-1, 0, 1) if (dr, dc) != (0, 0)]
SENTINEL = "pref get long-run-sentinel"


class Runner:
    def __init__(self, binary, extra):
        command = [str(binary), "--headless", "--seed", "7", "--assets", str(ROOT / "assets"),
                   "--ads-config", "avoidNoAdsPhaseForTest=true"] + extra
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def ask(self, *lines):
        """Runs the commands; the lines they print, log lines left out."""
        for line in lines + (SENTINEL,):
            self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        reply = []
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("the runner ended")
            line = line.rstrip("\n")
            if line == "(none)":
                return reply
            if not line.startswith("["):
                reply.append(line)

    def rss_kb(self):
        for line in pathlib.Path(f"/proc/{self.process.pid}/status").read_text().splitlines():
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
        return 0

    def close(self):
        self.process.stdin.write("quit\n")
        self.process.stdin.close()
        self.process.wait(timeout=60)


def find(grid, word):
    rows, cols = len(grid), len(grid[0])
    for r in range(rows):
        for c in range(cols):
            for dr, dc in DIRECTIONS:
                end_r, end_c = r + dr * (len(word) - 1), c + dc * (len(word) - 1)
                if not (0 <= end_r < rows and 0 <= end_c < cols):
                    continue
                if all(grid[r + dr * i][c + dc * i] == word[i] for i in range(len(word))):
                    return r, c, end_r, end_c
    return None


def play_board(runner):
    """Finds every word of the board on screen; False when there was no board to play."""
    reply = runner.ask("board", "words")
    grid = [line.split(" ") for line in reply if " " in line or len(line) == 1]
    words = [line for line in reply if " " not in line and len(line) > 1 and "(found)" not in line]
    if not grid or not words:
        return False
    drags = []
    for word in words:
        place = find(grid, list(word))
        if place:
            drags.append("drag %d %d %d %d" % place)
    runner.ask(*drags)
    left = [line for line in runner.ask("words") if "(found)" not in line]
    if left:
        raise RuntimeError("words left on the board: " + ", ".join(left))
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--boards", type=int, default=5000)
    parser.add_argument("--every", type=int, default=1000)
    parser.add_argument("--binary", default=str(ROOT / "build" / "sopa"))
    parser.add_argument("--wait", type=float, default=10,
                        help="game seconds after a board: its interstitial comes and closes")
    parser.add_argument("extra", nargs="*", help="further options of the program")
    args = parser.parse_args()

    runner = Runner(args.binary, args.extra)
    runner.ask("wait 15")  # the splash, the network start-up and the first board
    start = time.time()
    figures = [(0, runner.rss_kb())]
    print(f"boards 0: RSS {figures[0][1]} kB", flush=True)
    played = misses = 0
    while played < args.boards:
        if play_board(runner):
            played += 1
            if played % args.every == 0:
                figures.append((played, runner.rss_kb()))
                print(f"boards {played}: RSS {figures[-1][1]} kB ({time.time() - start:.0f} s)", flush=True)
        else:
            misses += 1
            if misses > 50 + played:
                sys.exit("long run: no board to play; is the puzzle scene up?")
        runner.ask(f"wait {args.wait}")
    shown = runner.ask("ads")
    calls = runner.ask("adcalls")  # read once, at the end
    runner.close()
    print(f"{played} boards in {time.time() - start:.0f} s; the last {len(calls)} ad calls held "
          f"{sum(line == 'ShowInterstitialAd' for line in calls)} interstitials"
          + "".join(f" {line}" for line in calls if line.startswith("(")))
    if len(figures) > 2:
        (b0, r0), (b1, r1) = figures[1], figures[-1]
        print(f"growth from board {b0} to {b1}: {(r1 - r0) / (b1 - b0):.3f} kB a board")
    print("\n".join(line for line in shown if line.startswith(("network", "phase", "lastfullscreen"))))


if __name__ == "__main__":
    main()
