"""The documents folder and the Java runtime, held against xdg-user-dir and
the Java runtime's own launcher.

usage: folders_peer.py FRAME_PROBE
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from frame_sandbox import Checks, Sandbox  # noqa: E402

probe = sys.argv[1]
checks = Checks()
box = Sandbox("folders-peer")
try:
    box.write("home/.config/user-dirs.dirs", 'XDG_DOCUMENTS_DIR="$HOME/Docs"\n')
    box.make("home/Docs")
    checks.equal("documents folder", box.run([probe, "documents"]), box.run(["xdg-user-dir", "DOCUMENTS"]))

    java = box.run([probe, "java"]).strip()
    launcher = box.run(["sh", "-c", 'readlink -f "$(command -v java)"']).strip()
    checks.equal("java program", java, launcher)
    version = subprocess.run([java or "/nonexistent", "-version"], env=box.env, capture_output=True)
    checks.equal("java -version exit status", version.returncode, 0)
finally:
    box.close()
checks.finish()
