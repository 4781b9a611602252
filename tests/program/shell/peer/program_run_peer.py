"""The program itself, started as scripts/run starts it, on the test display.

xdotool finds and measures its windows, a python3-xlib client closes the
frame with WM_DELETE_WINDOW as a window manager's close does, imagemagick's
import keeps a screenshot, and Python's own datetime reads the trace log's
stamps. Each run has a private home and installation.

usage: program_run_peer.py HARBINLOW SCREENSHOT_FOLDER
"""
import os
import re
import subprocess
import sys
import time
from datetime import datetime

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "sundry", "peer"))
from frame_sandbox import Checks, Sandbox  # noqa: E402

from Xlib import X, display as xdisplay  # noqa: E402
from Xlib.protocol import event as xevent  # noqa: E402

program, screenshots = sys.argv[1], sys.argv[2]
checks = Checks()

FRAME_TITLE = r"^Harbinlow T2 2025\.2$"
ABOUT_TITLE = r"^About This Update - Harbinlow T2 2025\.2"
OPTIONS_KEY = 'key "Software\\\\Brimwell\\\\Harbinlow T2 2025.2\\\\Options"\n'
# The Tip of the Day is modal at start-up; these runs keep it off.
TIPS_OFF = 'key "Software\\\\Brimwell\\\\Harbinlow T2 2025.2\\\\Tip"\nvalue "StartUp" dword 1\n'


def xdotool(*args, timeout=20):
    done = subprocess.run(["xdotool"] + list(args), capture_output=True, text=True, timeout=timeout)
    return done.returncode, done.stdout.strip()


def find_window(title, seconds=60):
    """The first window whose name matches, waiting for it to appear."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        code, out = xdotool("search", "--onlyvisible", "--name", title)
        if code == 0 and out:
            return int(out.split()[0])
        time.sleep(0.2)
    return None


def geometry(window):
    _, out = xdotool("getwindowgeometry", str(window))
    position = re.search(r"Position: (-?\d+),(-?\d+)", out)
    size = re.search(r"Geometry: (\d+)x(\d+)", out)
    return (int(position.group(1)), int(position.group(2)), int(size.group(1)), int(size.group(2)))


def close_as_window_manager(window):
    """WM_DELETE_WINDOW in a WM_PROTOCOLS client message, as a window
    manager sends it when the user closes the window."""
    d = xdisplay.Display()
    target = d.create_resource_object("window", window)
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    message = xevent.ClientMessage(window=target, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    target.send_event(message, event_mask=X.NoEventMask)
    # A round trip before hanging up: the X server drops the requests of a
    # client whose connection it finds closed before it has read them, so a
    # flush alone loses the message whenever the server is slow to read.
    d.sync()
    d.close()


class Run:
    def __init__(self, name, trace=False, preset_about=True):
        self.box = Sandbox("program-" + name)
        self.box.write("install/Harbinlow.ini",
                       "[Settings]\r\nTraceLog=%d\r\n[Sundry]\r\nUpdateServer=https://127.0.0.1:1\r\n" % (1 if trace else 0))
        self.box.make("install/T2Data")
        about = OPTIONS_KEY + 'value "About Update Dialog Showing Once" dword 1\n' if preset_about else ""
        self.box.write("home/.config/harbinlow/registry-user.txt", TIPS_OFF + about)
        env = dict(self.box.env)
        env["ASAN_OPTIONS"] = "detect_leaks=0"
        self.process = subprocess.Popen([program], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)

    def wait(self, seconds=30):
        try:
            out, _ = self.process.communicate(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            out, _ = self.process.communicate()
            checks.true("the program ended in time", False)
        return self.process.returncode, out.decode(errors="replace")

    def registry(self):
        path = self.box.path("home/.config/harbinlow/registry-user.txt")
        return open(path).read() if os.path.exists(path) else ""

    def log_lines(self):
        path = self.box.path("tmp/harbinlow-%d/harbinlow.log" % os.geteuid())
        return open(path).read().splitlines() if os.path.exists(path) else []


def first_start():
    run = Run("first-start", trace=True)
    try:
        frame = find_window(FRAME_TITLE)
        checks.true("xdotool finds the frame", frame is not None)
        if frame is None:
            return
        time.sleep(1)
        checks.equal("the frame's place on a first start", geometry(frame), (40, 112, 1200, 800))
        start = find_window(r"^Harbinlow T2 2025\.2 \(30\.1\.0\.1128\)$")
        checks.true("the start screen shows", start is not None)
        os.makedirs(screenshots, exist_ok=True)
        shot = os.path.join(screenshots, "program_first_start.png")
        subprocess.run(["import", "-window", "root", shot], check=False, timeout=30)
        checks.true("a screenshot was kept", os.path.exists(shot) and os.path.getsize(shot) > 0)
        close_as_window_manager(frame)
        code, out = run.wait()
        checks.equal("the program's exit code (%s)" % out[-400:], code, 0)
        check_quiet(out)
        registry = run.registry()
        for value in ('"Frame Maximized" dword 0', '"Save Toolbar Position" dword 0',
                      '"About Update Dialog Showing Once" dword 1', '"Frame Rect" binary',
                      '"Saved Folder" sz', '"NETFILE Saved Folder" sz'):
            checks.true("the registry holds %s after the exit" % value, value in registry)
        check_trace(run.log_lines())
    finally:
        if run.process.poll() is None:
            run.process.kill()
        run.box.close()


def check_quiet(out):
    """A normal run prints no toolkit complaint: no GTK critical or warning
    and no wx debug line."""
    noisy = [line for line in out.splitlines()
             if re.search(r"(Gtk|Gdk|GLib|GLib-GObject)-(CRITICAL|WARNING)", line) or re.search(r"\bDebug: ", line)]
    checks.equal("toolkit complaints on the output", noisy, [])


def check_trace(lines):
    """The start-up's lines come in its order; every stamp parses."""
    pattern = re.compile(r"^\[([^\]]*)\] (.*)$")
    texts = []
    for line in lines:
        match = pattern.match(line)
        checks.true("a trace line has its stamp: %r" % line, match is not None)
        if not match:
            continue
        try:
            datetime.strptime(match.group(1), "%Y/%m/%d %H:%M:%S")
        except ValueError:
            checks.true("the stamp %r parses" % match.group(1), False)
        texts.append(match.group(2))
    expected = ["Program Version 30.1.0.1128", "CVexaApp::InitInstance Starts",
                "CVexaApp::InitInstance create main MDI Frame window",
                "CVexaApp::InitInstance open file or open beginning dlg",
                "CVexaApp::InitInstance open beginning dlg"]
    found = [t for t in texts if t in expected]
    checks.equal("the start-up's trace lines in order", found, expected)


def about_update_box_first():
    run = Run("about-update", preset_about=False)
    try:
        box = find_window(ABOUT_TITLE)
        checks.true("xdotool finds the about-update box", box is not None)
        checks.true("the frame waits for the box", find_window(FRAME_TITLE, seconds=1) is None)
        if box is None:
            return
        xdotool("windowfocus", "--sync", str(box))
        xdotool("key", "Return")
        frame = find_window(FRAME_TITLE)
        checks.true("Return closed the box and the frame came", frame is not None)
        if frame is None:
            return
        close_as_window_manager(frame)
        code, out = run.wait()
        checks.equal("the exit code after the box", code, 0)
        check_quiet(out)
        # The box was ticked ("Show this box on Startup"): the option is its inverse.
        checks.true("the option is the inverse of the ticked box",
                    '"About Update Dialog Showing Once" dword 0' in run.registry())
    finally:
        if run.process.poll() is None:
            run.process.kill()
        run.box.close()


if not os.environ.get("DISPLAY"):
    print("no display")
    sys.exit(1)
first_start()
about_update_box_first()
checks.finish()
