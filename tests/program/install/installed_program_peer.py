"""The installed program: `cmake --install` into a private prefix, held
against desktop-file-validate, imagemagick's identify and ldd, then started
from <prefix>/bin under Xvfb without HARBINLOW_INSTALL_DIR: it finds its
installation beside its folder, opens its frame (xdotool) and ends with 0
when closed as a window manager closes it.

usage: installed_program_peer.py BUILD_DIR CMAKE
"""
import os
import re
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "sundry", "peer"))
from frame_sandbox import Checks, Sandbox  # noqa: E402

from Xlib import X, display as xdisplay  # noqa: E402
from Xlib.protocol import event as xevent  # noqa: E402

build, cmake = sys.argv[1], sys.argv[2]
checks = Checks()
LINKED = ["libplatform.so", "libplatform_wx.so", "libGRX.so", "libSundry.so", "libVexaExt.so"]
# Loaded by the platform on the first HTTP request, from its own folder.
LOADED_LATER = ["libplatform_http.so"]
LIBRARIES = LINKED + LOADED_LATER
OPTIONS_KEY = 'key "Software\\\\Brimwell\\\\Harbinlow T2 2025.2\\\\Options"\n'


def find_window(title, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        done = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                              capture_output=True, text=True)
        if done.returncode == 0 and done.stdout.strip():
            return int(done.stdout.split()[0])
        time.sleep(0.2)
    return None


def close_as_window_manager(window):
    d = xdisplay.Display()
    target = d.create_resource_object("window", window)
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    target.send_event(xevent.ClientMessage(window=target, client_type=protocols,
                                           data=(32, [delete, X.CurrentTime, 0, 0, 0])),
                      event_mask=X.NoEventMask)
    d.sync()
    d.close()


box = Sandbox("installed")
process = None
try:
    prefix = box.path("prefix")
    done = subprocess.run([cmake, "--install", build, "--prefix", prefix], capture_output=True, text=True)
    checks.equal("cmake --install (%s)" % done.stderr[-300:], done.returncode, 0)

    desktop = os.path.join(prefix, "share/applications/harbinlow.desktop")
    done = subprocess.run(["desktop-file-validate", desktop], capture_output=True, text=True)
    checks.equal("desktop-file-validate (%s%s)" % (done.stdout, done.stderr), done.returncode, 0)
    checks.equal("desktop-file-validate has nothing to say", (done.stdout + done.stderr).strip(), "")
    entry = open(desktop).read()
    for line in ("Type=Application", "Name=Harbinlow T2 2025.2", "Exec=harbinlow %f", "Icon=harbinlow",
                 "Terminal=false"):
        checks.true("the desktop entry has %s" % line, line in entry.splitlines())
    categories = re.search(r"^Categories=(.*)$", entry, re.M)
    checks.true("Office and Finance", categories is not None
                and {"Office", "Finance"} <= set(filter(None, categories.group(1).split(";"))))

    icon = os.path.join(prefix, "share/icons/hicolor/48x48/apps/harbinlow.png")
    done = subprocess.run(["identify", "-format", "%m %wx%h", icon], capture_output=True, text=True)
    checks.equal("identify reads the icon", done.stdout.strip(), "PNG 48x48")

    program = os.path.join(prefix, "bin/harbinlow")
    done = subprocess.run(["ldd", program], capture_output=True, text=True)
    resolved = dict(re.findall(r"^\s*(\S+) => (\S+)", done.stdout, re.M))
    for library in LINKED:
        where = resolved.get(library, "")
        checks.true("ldd resolves %s from the installation (%s)" % (library, where),
                    os.path.realpath(where) == os.path.realpath(os.path.join(prefix, "lib/harbinlow", library)))
    checks.true("every library is found", "not found" not in done.stdout)
    for library in LOADED_LATER:
        done = subprocess.run(["ldd", os.path.join(prefix, "lib/harbinlow", library)], capture_output=True, text=True)
        checks.true("ldd finds every library %s needs" % library,
                    done.returncode == 0 and "not found" not in done.stdout)

    installed = []
    for folder, _, files in os.walk(prefix):
        installed += [os.path.relpath(os.path.join(folder, f), prefix) for f in files]
    checks.equal("the programs installed", sorted(f for f in installed if f.startswith("bin/")), ["bin/harbinlow"])
    checks.equal("the libraries installed", sorted(f for f in installed if f.startswith("lib/")),
                 sorted("lib/harbinlow/" + library for library in LIBRARIES))
    checks.true("no template source", not any(f.startswith("share/harbinlow/T2Data/src") for f in installed))
    checks.true("no test, tool or benchmark", not any(re.search(r"(_tests?|_replay|_probe|_bench|tplc|mkmain|"
                                                                r"bmptable|strtable)(\.|$)", os.path.basename(f))
                                                      for f in installed))
    checks.true("the templates", any(f.startswith("share/harbinlow/T2Data/tpl/") for f in installed))
    registry = open(os.path.join(prefix, "share/harbinlow/registry-machine.txt")).read()
    checks.true("INSTALLDIR names the installation folder",
                'value "INSTALLDIR" sz "%s/share/harbinlow"' % prefix in registry)

    # Started as a desktop starts it: no installation folder in the
    # environment. The installed settings are this test's own: tracing on,
    # the update server a closed local port.
    settings = os.path.join(prefix, "share/harbinlow/Harbinlow.ini")
    text = open(settings, encoding="cp1252").read().replace("TraceLog=0", "TraceLog=1")
    with open(settings, "w", encoding="cp1252", newline="") as f:
        f.write(text + "\r\n[Sundry]\r\nUpdateServer=https://127.0.0.1:1\r\n")
    # The Tip of the Day (modal at start-up) stays off.
    box.write("home/.config/harbinlow/registry-user.txt",
              'key "Software\\\\Brimwell\\\\Harbinlow T2 2025.2\\\\Tip"\nvalue "StartUp" dword 1\n' +
              OPTIONS_KEY + 'value "About Update Dialog Showing Once" dword 1\n')
    env = dict(box.env)
    del env["HARBINLOW_INSTALL_DIR"]
    env["ASAN_OPTIONS"] = "detect_leaks=0"
    process = subprocess.Popen([program], env=env, cwd=box.path("home"),
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    frame = find_window(r"^Harbinlow T2 2025\.2$")
    checks.true("xdotool finds the installed program's frame", frame is not None)
    if frame is not None:
        time.sleep(1)
        close_as_window_manager(frame)
    try:
        out, _ = process.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        process.kill()
        out, _ = process.communicate()
    log = box.path("tmp/harbinlow-%d/harbinlow.log" % os.geteuid())
    if process.returncode != 0:
        # The whole story for whoever reads the failure: what the program
        # printed and what its trace log holds.
        print(out.decode(errors="replace")[-6000:])
        if os.path.exists(log):
            print(open(log, errors="replace").read()[-6000:])
    checks.equal("the exit code", process.returncode, 0)
    checks.true("the installation's settings were read (its trace log)",
                os.path.exists(log) and "Program Version 30.1.0.1128" in open(log, errors="replace").read())
finally:
    if process is not None and process.poll() is None:
        process.kill()
    box.close()
checks.finish()
