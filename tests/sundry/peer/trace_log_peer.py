"""The trace log of a process linked with Sundry, held against coreutils.

usage: trace_log_peer.py FRAME_PROBE
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from frame_sandbox import Checks, Sandbox  # noqa: E402

probe = sys.argv[1]
checks = Checks()
STAMP = r"^\[(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d)\] "
LOAD_LINES = [STAMP + r"-{29} $", STAMP + r"CSundryApp Started$", STAMP + r"CSundryApp::InitInstance Starting$",
              STAMP + r"CSundryApp::InitInstance done$"]


def log_path(box):
    return os.path.join(box.env["TMPDIR"], "harbinlow-%d" % os.geteuid(), "harbinlow.log")


def traced_runs():
    box = Sandbox("trace-peer")
    try:
        box.write("install/Harbinlow.ini", "[Settings]\r\nTraceLog=1\r\n")
        for run in ("first", "second"):
            before = int(box.run(["date", "+%s"]))
            box.run([probe, "nothing"])
            after = int(box.run(["date", "+%s"]))
            lines = box.run(["cat", log_path(box)]).split("\n")
            checks.equal(run + " run: line count (wc -l)", box.run(["wc", "-l", log_path(box)]).split()[0], "4")
            for line, pattern in zip(lines, LOAD_LINES):
                checks.true("%s run: %r matches %r" % (run, line, pattern), re.match(pattern, line))
            for line in lines[:4]:
                stamp = re.match(STAMP, line)
                if stamp:
                    # The stamp is local time; date reads it back the same way.
                    seconds = int(box.run(["date", "-d", stamp.group(1).replace("/", "-"), "+%s"]))
                    checks.true("%s run: stamp %s within 2 s of date" % (run, stamp.group(1)),
                                before - 2 <= seconds <= after + 2)
    finally:
        box.close()


def untraced_runs():
    for name, settings in [("0", "[Settings]\nTraceLog=0\n"), ("true", "[Settings]\nTraceLog=true\n"),
                           ("empty", "[Settings]\nTraceLog=\n"), ("no file", None)]:
        box = Sandbox("trace-peer")
        try:
            if settings is not None:
                box.write("install/Harbinlow.ini", settings)
            folder = os.path.dirname(log_path(box))
            os.makedirs(folder, mode=0o700)
            with open(log_path(box), "w") as f:
                f.write("seeded by the check\n")
            subprocess.run(["touch", "-m", "-d", "2020-01-02 03:04:05", log_path(box)], check=True)
            digest_before = box.run(["sha256sum", log_path(box)])
            time_before = box.run(["stat", "-c", "%Y", log_path(box)])
            box.run([probe, "log", "source", "text"])
            checks.equal(name + ": bytes kept", box.run(["sha256sum", log_path(box)]), digest_before)
            checks.equal(name + ": time kept", box.run(["stat", "-c", "%Y", log_path(box)]), time_before)
        finally:
            box.close()


traced_runs()
untraced_runs()
checks.finish()
