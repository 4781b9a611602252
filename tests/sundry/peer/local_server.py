"""Servers a peer check starts on 127.0.0.1: a free port, waiting until a
port takes connections, and nginx run from its own prefix folder."""
import os
import socket
import subprocess
import time


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(port, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return True
        except OSError:
            time.sleep(0.05)
    return False


def start_nginx(folder, conf):
    """nginx with the configuration text, its prefix and error log in folder;
    stop it with terminate() and wait()."""
    path = os.path.join(folder, "nginx.conf")
    with open(path, "w") as f:
        f.write(conf)
    return subprocess.Popen(["nginx", "-p", folder, "-c", path, "-e", os.path.join(folder, "error.log")],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
