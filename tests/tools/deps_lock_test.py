#!/usr/bin/env python3
"""tools/deps.sh against an apt that another process holds locked: it waits, saying so
once, and installs when the lock goes; it gives up with its own line when the lock stays;
any other apt failure ends it at once with apt's message. apt-get, dpkg-query and sudo are
stand-ins on PATH, so nothing is installed."""
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
LOCK_MESSAGE = "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt)"


class DepsLockTest(unittest.TestCase):
    def run_deps(self, locked_calls, other_error=False):
        with tempfile.TemporaryDirectory() as scratch:
            bin_dir = pathlib.Path(scratch)
            count = bin_dir / "calls"
            count.write_text("0")
            stubs = {
                "dpkg-query": "exit 1",  # every package missing
                "sudo": 'exec "$@"',
                "apt-get": f"""n=$(( $(cat {count}) + 1 )); echo $n > {count}
if [ {int(other_error)} = 1 ]; then echo "E: Unable to locate package nothing" >&2; exit 100; fi
if [ $n -le {locked_calls} ]; then echo "{LOCK_MESSAGE}" >&2; exit 100; fi
exit 0""",
            }
            for name, body in stubs.items():
                stub = bin_dir / name
                stub.write_text("#!/bin/sh\n" + body + "\n")
                stub.chmod(0o755)
            env = dict(os.environ, PATH=f"{bin_dir}:{os.environ['PATH']}", SOPA_APT_LOCK_WAIT="2",
                       SOPA_APT_LOCK_POLL="0.1")
            done = subprocess.run(["bash", str(ROOT / "tools" / "deps.sh"), "play"], env=env,
                                  capture_output=True, text=True, timeout=60)
            return done, int(count.read_text())

    def test_waits_for_the_lock_and_then_installs(self):
        done, calls = self.run_deps(locked_calls=3)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stderr.count("deps: another apt holds its lock; waiting for it (up to 2s)"), 1)
        self.assertNotIn("Could not get lock", done.stderr)
        self.assertEqual(calls, 5)  # three locked updates, the update, the install

    def test_gives_up_with_its_own_line_when_the_lock_stays(self):
        done, _ = self.run_deps(locked_calls=10**6)
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("deps: apt is still locked by another process after 2s; giving up", done.stderr)

    def test_another_failure_ends_at_once_with_apts_message(self):
        done, calls = self.run_deps(locked_calls=0, other_error=True)
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("E: Unable to locate package nothing", done.stderr)
        self.assertNotIn("waiting", done.stderr)
        self.assertEqual(calls, 1)


if __name__ == "__main__":
    sys.exit(unittest.main())
