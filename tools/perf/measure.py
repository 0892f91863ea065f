#!/usr/bin/env python3
"""One command for each figure of the program's start, its memory and the suite's time.

  measure.py start    [--runs N] [--phases]
                                       desktop start to its first drawn frame under Xvfb,
                                       against a bare SDL software window (medians, ratio);
                                       --phases: the median time of each of the program's
                                       start-trace marks (SOPA_START_TRACE) too
  measure.py memory   [--minutes M]    the desktop game's peak memory (VmHWM) after M
                                       minutes, its threads, and whether OpenGL is loaded
  measure.py headless [--runs N]       `echo quit | sopa --headless` to its end, against
                                       `sopa --version` (medians, ratio)
  measure.py clips                     the sound synthesis benchmark (BM_MakeClips, and
                                       BM_FirstPlay: what each sound's first play costs)
  measure.py page     [--runs N]       the page's longest frame over its first 6 s (the
                                       splash's and the first board's first sounds); needs
                                       build-web/page (tools/web/build.sh)
  measure.py suite    [--cores LIST]   a cold ./test.sh on a fresh clone of HEAD (no
                                       caches), pinned to the given cores, with each step's time

Options common to all: --build DIR (default build, relative to the tree measured), --tree DIR
(default: this checkout). The program runs on --core (default 2); Xvfb and the probe on
--x-core (default 3). Runs of the two sides alternate, so a change in the machine's load
touches both. The helpers in tools/perf/*.c are compiled into DIR/perf on first use.
"""

import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
import functools

print = functools.partial(print, flush=True)  # noqa: A001 (a long run shows its lines as they come)

HERE = os.path.dirname(os.path.abspath(__file__))


def load():
    return " ".join(open("/proc/loadavg").read().split()[:3])


def helper(build, name, flags):
    out = os.path.join(build, "perf", name)
    source = os.path.join(HERE, name + ".c")
    if not os.path.exists(out) or os.path.getmtime(out) < os.path.getmtime(source):
        os.makedirs(os.path.dirname(out), exist_ok=True)
        cflags = subprocess.run(["pkg-config", "--cflags", "--libs", *flags], check=True, capture_output=True,
                                text=True).stdout.split()
        subprocess.run(["cc", "-O2", "-o", out, source, *cflags], check=True)
    return out


class Xvfb:
    """An X server on a display of its own choosing, pinned to a core."""

    def __init__(self, core):
        read, write = os.pipe()
        self.server = subprocess.Popen(["taskset", "-c", str(core), "Xvfb", "-displayfd", str(write), "-screen", "0",
                                        "1280x1100x24", "-nolisten", "tcp"], pass_fds=(write,),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        self.display = ":" + number.decode().strip()

    def close(self):
        self.server.terminate()
        self.server.wait()


def game_env(display, data):
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", XDG_DATA_HOME=data)
    env.pop("WAYLAND_DISPLAY", None)
    return env


def summary(name, values, limit=None):
    values = sorted(values)
    line = "%-10s median %7.2f ms  min %7.2f  max %7.2f  (%d runs)" % (name, statistics.median(values), values[0],
                                                                       values[-1], len(values))
    if limit is not None:
        line += ", %d over %d ms" % (sum(v > limit for v in values), limit)
    print(line)
    return statistics.median(values)


def start(args):
    probe = helper(args.build, "first_frame", ["x11"])
    bare = helper(args.build, "bare_window", ["sdl2"])
    sopa = os.path.join(args.build, "sopa")
    server = Xvfb(args.x_core)
    data = tempfile.mkdtemp()
    times = {"bare": [], "sopa": []}
    marks = {}  # name: times after the start, in the order first seen
    try:
        env = game_env(server.display, data)
        if args.phases:
            env["SOPA_START_TRACE"] = "1"
        commands = {"bare": [bare], "sopa": [sopa, "--window", "450x1000", "--prefs", os.path.join(data, "p.sqlite")]}
        print("load before: %s" % load())
        for run in range(args.runs + 1):
            for name in ("bare", "sopa"):
                if os.path.exists(os.path.join(data, "p.sqlite")):
                    os.remove(os.path.join(data, "p.sqlite"))
                keep = ["-e"] if args.phases and name == "sopa" else []
                out = subprocess.run(["taskset", "-c", str(args.x_core), probe, *keep, "taskset", "-c", str(args.core),
                                      *commands[name]], env=env, capture_output=True, text=True, timeout=60)
                if out.returncode != 0:
                    sys.exit("%s drew no frame: %s" % (name, out.stderr.strip()))
                if run == 0:  # the first round only warms the caches
                    continue
                drawn, begin = (float(v) for v in out.stdout.split()[:2])
                times[name].append(drawn)
                for line in out.stderr.splitlines() if keep else []:
                    parts = line.split()
                    if len(parts) == 3 and parts[0] == "start-trace":
                        marks.setdefault(parts[2], []).append(float(parts[1]) - begin)
    finally:
        server.close()
        shutil.rmtree(data)
    print("load after: %s" % load())
    b = summary("bare", times["bare"], 50)
    s = summary("sopa", times["sopa"], 50)
    print("ratio %.2fx" % (s / b))
    before = 0.0
    for name, values in marks.items():
        at = statistics.median(values)
        print("  %-10s at %7.2f ms  (+%5.2f)" % (name, at, at - before))
        before = at


def memory(args):
    sopa = os.path.join(args.build, "sopa")
    server = Xvfb(args.x_core)
    data = tempfile.mkdtemp()
    try:
        env = game_env(server.display, data)
        game = subprocess.Popen(["taskset", "-c", str(args.core), sopa, "--window", "450x1000", "--prefs",
                                 os.path.join(data, "p.sqlite")], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        time.sleep(args.minutes * 60)
        status = open("/proc/%d/status" % game.pid).read()
        maps = open("/proc/%d/maps" % game.pid).read()
        field = lambda key: re.search(r"^%s:\s*(.*)$" % key, status, re.M).group(1)
        print("after %.1f min: VmHWM %s, VmRSS %s, threads %s" % (args.minutes, field("VmHWM"), field("VmRSS"),
                                                                 field("Threads")))
        libs = sorted({os.path.basename(line.split()[-1]) for line in maps.splitlines()
                       if re.search(r"libLLVM|libGL|_dri\.so|libgallium", line)})
        print("OpenGL libraries mapped: %s" % (", ".join(libs) if libs else "none"))
        game.send_signal(signal.SIGTERM)
        game.wait(20)
    finally:
        server.close()
        shutil.rmtree(data)


def headless(args):
    sopa = os.path.join(args.build, "sopa")
    data = tempfile.mkdtemp()
    env = dict(os.environ, XDG_DATA_HOME=data)
    commands = {"version": ([sopa, "--version"], None), "headless": ([sopa, "--headless"], b"quit\n")}
    times = {"version": [], "headless": []}
    print("load before: %s" % load())
    for run in range(args.runs + 1):
        for name, (command, stdin) in commands.items():
            begin = time.perf_counter()
            subprocess.run(["taskset", "-c", str(args.core), *command], env=env, input=stdin,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
            if run > 0:
                times[name].append((time.perf_counter() - begin) * 1e3)
    shutil.rmtree(data)
    print("load after: %s" % load())
    v = summary("version", times["version"])
    h = summary("headless", times["headless"])
    print("ratio %.2fx" % (h / v))


def clips(args):
    bench = os.path.join(args.build, "sopa_bench")
    subprocess.run(["taskset", "-c", str(args.core), bench, "--benchmark_filter=BM_MakeClips|BM_FirstPlay",
                    "--benchmark_repetitions=%d" % args.runs, "--benchmark_report_aggregates_only=true"], check=True)


def page(args):
    folder = os.path.join(args.tree, "build-web", "page")
    server = subprocess.Popen([sys.executable, "-m", "http.server", "--bind", "127.0.0.1", "0"], cwd=folder,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    port = re.search(r"port (\d+)", server.stdout.readline()).group(1)
    try:
        for _ in range(args.runs):
            subprocess.run(["taskset", "-c", "%d,%d" % (args.core, args.x_core), "node",
                            os.path.join(HERE, "page_frames.mjs"), "http://127.0.0.1:%s/index.html" % port], check=True)
    finally:
        server.terminate()
        server.wait()


def suite(args):
    """A fresh clone of the tree's HEAD, ./test.sh run there under taskset with bash's trace
    timing each of its top-level commands; no compiler cache."""
    where = tempfile.mkdtemp(prefix="sopa-suite-")
    clone = os.path.join(where, "tree")
    subprocess.run(["git", "clone", "-q", "--no-hardlinks", args.tree, clone], check=True)
    head = subprocess.run(["git", "-C", args.tree, "rev-parse", "HEAD"], check=True, capture_output=True,
                          text=True).stdout.strip()
    subprocess.run(["git", "-C", clone, "checkout", "-q", head], check=True)
    trace = os.path.join(where, "trace")
    # bash takes no PS4 from the environment when run as root; a BASH_ENV file sets it.
    prelude = os.path.join(where, "prelude")
    with open(prelude, "w") as f:
        f.write("PS4='+ ${EPOCHREALTIME} '\n")
    env = dict(os.environ, CCACHE_DISABLE="1", BASH_ENV=prelude, BASH_XTRACEFD="9")
    print("load before: %s; cores %s; clone in %s" % (load(), args.cores, clone), flush=True)
    begin = time.perf_counter()
    wall_begin = time.time()
    with open(os.path.join(where, "log"), "w") as log:
        # bash's trace (fd 9) stamps each of test.sh's own commands with the time it starts.
        code = subprocess.run(["taskset", "-c", args.cores, "bash", "-c", 'exec 9>"$0"; exec bash -x ./test.sh', trace],
                              cwd=clone, env=env, stdout=log, stderr=subprocess.STDOUT).returncode
    total = time.perf_counter() - begin
    # The steps: test.sh's own commands (one '+'), each timed to the next one.
    steps = []
    for line in open(trace):
        m = re.match(r"^\+ (\d+\.\d+) (.*)", line)
        if m:
            steps.append((float(m.group(1)), m.group(2)[:90]))
    for (at, command), (after, _) in zip(steps, steps[1:] + [(wall_begin + total, "")]):
        if after - at >= 1:
            print("%7.1f s  %s" % (after - at, command))
    summaries = [line.rstrip() for line in open(os.path.join(where, "log")) if re.search(r"^step |: \d+ s$", line)]
    for line in summaries:
        print(line)
    print("test.sh exit %d, %.1f s wall; load after: %s" % (code, total, load()))
    print("log: %s" % os.path.join(where, "log"))
    if not args.keep:
        shutil.rmtree(clone)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("what", choices=["start", "memory", "headless", "clips", "page", "suite"])
    parser.add_argument("--tree", default=os.path.dirname(os.path.dirname(HERE)))
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("--minutes", type=float, default=5)
    parser.add_argument("--core", type=int, default=2)
    parser.add_argument("--x-core", type=int, default=3)
    parser.add_argument("--cores", default="0-%d" % (os.cpu_count() - 1))
    parser.add_argument("--keep", action="store_true", help="keep the suite's clone")
    parser.add_argument("--phases", action="store_true", help="start: the program's start-trace marks too")
    args = parser.parse_args()
    args.tree = os.path.abspath(args.tree)
    args.build = os.path.join(args.tree, args.build)
    {"start": start, "memory": memory, "headless": headless, "clips": clips, "page": page, "suite": suite}[args.what](args)


if __name__ == "__main__":
    main()
