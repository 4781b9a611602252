"""The update pane against Sundry's peer site: nginx with TLS offers a newer
version; seconds after the frame shows, the frame's background check has
put its message into the update pane, which has grown to 400, and nginx
saw exactly one request.

usage: update_pane_peer.py UPDATE_PANE_PROBE
"""
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "..", "sundry", "peer"))
sys.path.insert(0, os.path.join(here, "..", "..", "..", "sundry_net"))
from frame_sandbox import Checks, Sandbox  # noqa: E402
from update_peer import VERSION_PATH, Site  # noqa: E402

probe = sys.argv[1]
checks = Checks()
MESSAGE = "Update available!!!  Restart Harbinlow or click Help>Check for Updates"

if not os.environ.get("DISPLAY"):
    print("no display")
    sys.exit(1)

box = Sandbox("program-update-pane")
site = Site(box)
try:
    site.put_version("30.2.0.1\r\n")
    box.write("install/Harbinlow.ini",
              "[Settings]\r\nTraceLog=0\r\n[Sundry]\r\nUpdateServer=%s\r\nUpdateCaFile=%s\r\n"
              % (site.base, os.path.join(site.dir, "ca.pem")))
    # The Tip of the Day (modal at start-up) stays off.
    box.write("home/.config/harbinlow/registry-user.txt",
              'key "Software\\\\Brimwell\\\\Harbinlow T2 2025.2\\\\Tip"\n'
              'value "StartUp" dword 1\n'
              'key "Software\\\\Brimwell\\\\Harbinlow T2 2025.2\\\\Options"\n'
              'value "About Update Dialog Showing Once" dword 1\n')
    box.env["ASAN_OPTIONS"] = "detect_leaks=0"
    site.log()
    out = box.run([probe, "30"], timeout=90)
    got = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    checks.equal("an update is known", got.get("available"), "1")
    checks.equal("the update pane's text", got.get("text"), MESSAGE)
    checks.equal("the update pane's width", got.get("width"), "400")
    checks.true("its field is at least 400 pixels (%s)" % got.get("field"), int(got.get("field", "0")) >= 400)
    checks.equal("the text fits its field", got.get("fits"), "1")
    requests = site.log()
    checks.equal("nginx saw one request", [(r[0], r[1]) for r in requests], [(VERSION_PATH, 200)])
finally:
    site.close()
    box.close()
checks.finish()
