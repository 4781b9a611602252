"""The update check's wait for the installer's window, on the test display.

The installer opens `xterm -T "Setup - Harbinlow T2 2025.2"`; xdotool finds
that window on its own, and the check must find it too before it raises the
main window.

usage: update_window_peer.py UPDATE_PROBE
"""
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import update_peer  # noqa: E402
from update_peer import NEWER, Update, checks  # noqa: E402

TITLE = "Setup - Harbinlow T2 2025.2"
XTERM_INSTALLER = """#!/bin/sh
printf '%s %s\\n' "$0" "$(stat -c %a "$0")" >> "$HARBINLOW_INSTALLER_MARKER"
echo $$ >> "$HARBINLOW_INSTALLER_MARKER.pid"
exec xterm -T "{title}" -e sleep 120
""".format(title=TITLE)


def xdotool_finds():
    return subprocess.run(["xdotool", "search", "--name", TITLE], capture_output=True).returncode == 0


def stop_installers(u):
    """Ends the xterms the installers started."""
    pids = u.marker + ".pid"
    if os.path.exists(pids):
        with open(pids) as f:
            for pid in f.read().split():
                try:
                    os.kill(int(pid), signal.SIGTERM)
                except ProcessLookupError:
                    pass
        os.remove(pids)


def run_on_display(*cases):
    """Runs each case on the test display with the xterm installer, then
    ends the xterms and the site."""
    if not os.environ.get("DISPLAY"):
        print("no display")
        sys.exit(1)
    update_peer.INSTALLER = XTERM_INSTALLER
    u = Update(display=True)
    try:
        for case in cases:
            case(u)
    finally:
        stop_installers(u)
        u.site.close()
        u.box.close()
    checks.finish()


def check_setup_window(u):
    u.reset()
    u.site.put_version(NEWER)
    u.site.put_installer()
    checks.true("no setup window before", not xdotool_finds())
    started = time.monotonic()
    got = u.check("m", "oo")
    checks.equal("result", got.get("result"), "1")
    checks.equal("the setup window found", got.get("wait"), TITLE + "|found")
    checks.true("then the main window raised", got["lines"].index("raise=") > got["lines"].index(
        "wait=" + TITLE + "|found") if "raise=" in got["lines"] and "wait=" + TITLE + "|found" in got["lines"]
        else False)
    checks.true("found before the tries ran out", time.monotonic() - started < 30)
    checks.true("xdotool sees the setup window", xdotool_finds())
    checks.equal("the installer ran from the private folder with mode 700", u.installers_started(),
                 [[u.temp + "harbinlow2025t2_2.run", "700"]])


if __name__ == "__main__":
    run_on_display(check_setup_window)
