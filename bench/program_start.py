#!/usr/bin/python3
"""The program's start, from the command to its main window on the screen,
as an X client listening to the display sees it.

Usage: program_start.py [--runs N] [--core C] [--timeout S] HARBINLOW [HARBINLOW ...]

Each HARBINLOW is a program from a release build (its build tree is its
installation: the T2Data folder beside it). The script listens for the
root window's MapNotify events (python3-xlib), starts the program, and
takes the time of the MapNotify of the main frame (the window titled
"Harbinlow T2 2025.2"): no polling, so the figure is not rounded to a
poll's step as `xdotool search --sync` rounds it to half a second. It then
reads the process's user + system time so far from /proc, closes the
frame as a window manager does (WM_DELETE_WINDOW) and waits for the exit.
Every start has a private home and installation folder (the data folder
linked from the build tree), with the about-update box already seen and
the update check pointed at a closed port. One start of each program is
made first and not counted (warm: the files are in the page cache); then
N starts of each (15 by default), the programs taking turns, each pinned
to core C (the last core by default) with taskset.

Printed per program: the median time to the mapped main window with the
lowest and highest, and the median user + system time by then, in
seconds; and the machine's load averages at the start and end. Run it
under a display of its own: xvfb-run -a bench/program_start.py ..."""
import argparse
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display as xdisplay
from Xlib.protocol import event as xevent

FRAME_TITLE = "Harbinlow T2 2025.2"
OPTIONS_KEY = 'key "Software\\\\Brimwell\\\\Harbinlow T2 2025.2\\\\Options"\n'
MACHINE_KEY = 'key "Software\\\\brimwell\\\\Harbinlow T2 2025.2"\n'
TICKS = os.sysconf("SC_CLK_TCK")


class Home:
    """A private home, temporary folder and installation for one start."""

    def __init__(self, program):
        self.root = tempfile.mkdtemp(prefix="program-start-")
        install = self.make("install")
        os.symlink(os.path.join(os.path.dirname(os.path.abspath(program)), "T2Data"),
                   os.path.join(install, "T2Data"))
        self.write("install/Harbinlow.ini",
                   "[Settings]\r\nTraceLog=0\r\n[Sundry]\r\nUpdateServer=https://127.0.0.1:1\r\n")
        self.write("install/registry-machine.txt", MACHINE_KEY + 'value "INSTALLDIR" sz "%s"\n' % install)
        self.write("home/.config/harbinlow/registry-user.txt",
                   OPTIONS_KEY + 'value "About Update Dialog Showing Once" dword 1\n')
        self.env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        self.env.update({"HOME": self.make("home"), "XDG_CONFIG_HOME": self.make("home/.config"),
                         "XDG_DATA_HOME": self.make("home/.local/share"), "TMPDIR": self.make("tmp"),
                         "HARBINLOW_INSTALL_DIR": install, "LC_ALL": "C"})

    def make(self, relative):
        path = os.path.join(self.root, relative)
        os.makedirs(path, exist_ok=True)
        return path

    def write(self, relative, text):
        path = os.path.join(self.root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    def close(self):
        shutil.rmtree(self.root, ignore_errors=True)


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime


def close_as_window_manager(d, window):
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    message = xevent.ClientMessage(window=window, client_type=protocols,
                                   data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(message, event_mask=X.NoEventMask)
    d.sync()


def title_of(window):
    try:
        name = window.get_wm_name()
    except Exception:
        return None
    return name.decode(errors="replace") if isinstance(name, bytes) else name


def start(program, core, timeout):
    """Seconds to the main frame's MapNotify and the CPU seconds by then."""
    home = Home(program)
    d = xdisplay.Display()
    root = d.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    began = time.monotonic()
    process = subprocess.Popen(["taskset", "-c", str(core), program], env=home.env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while True:
            if process.poll() is not None:
                sys.exit("%s ended before its main window showed" % program)
            if d.pending_events() == 0:
                if time.monotonic() - began >= timeout:
                    sys.exit("%s showed no main window within %d s" % (program, timeout))
                select.select([d.fileno()], [], [], 0.1)
                continue
            ev = d.next_event()
            if ev.type == X.MapNotify and title_of(ev.window) == FRAME_TITLE:
                seconds = time.monotonic() - began
                cpu = cpu_seconds(process.pid)
                close_as_window_manager(d, ev.window)
                break
        process.wait(timeout=timeout)
        return seconds, cpu
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        d.close()
        home.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--core", type=int, default=os.cpu_count() - 1)
    parser.add_argument("--timeout", type=int, default=60)
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("no display: run it under xvfb-run -a")
    programs = [os.path.abspath(p) for p in args.programs]
    started = "%.1f %.1f %.1f" % os.getloadavg()
    for program in programs:
        start(program, args.core, args.timeout)  # warm
    samples = {p: [] for p in programs}
    for _ in range(args.runs):
        for program in programs:
            samples[program].append(start(program, args.core, args.timeout))
    print("load average (1, 5, 15 min): %s at the start, %.1f %.1f %.1f at the end; %d cores; pinned to core %d; "
          "%d starts each" % ((started,) + os.getloadavg() + (os.cpu_count(), args.core, args.runs)))
    for program in programs:
        walls = [s[0] for s in samples[program]]
        cpus = [s[1] for s in samples[program]]
        print("%s: mapped main window %.3f s (%.3f to %.3f), user + system by then %.3f s"
              % (program, statistics.median(walls), min(walls), max(walls), statistics.median(cpus)))


if __name__ == "__main__":
    main()
