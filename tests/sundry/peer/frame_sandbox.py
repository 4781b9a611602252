"""A private home and installation for one peer check.

HOME, the XDG folders, TMPDIR and the installation folder point into a fresh
folder under the build tree's testtmp; the installation's machine registry
file names the installation folder, as the installer's would.
"""
import os
import shutil
import subprocess
import sys
import tempfile


class Sandbox:
    def __init__(self, name):
        base = os.path.join(os.environ.get("HARBINLOW_BINARY_DIR", tempfile.gettempdir()), "testtmp")
        os.makedirs(base, exist_ok=True)
        self.root = tempfile.mkdtemp(prefix=name + "-", dir=base)
        self.install = self.make("install")
        self.env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        self.env.update({
            "HOME": self.make("home"),
            "XDG_CONFIG_HOME": self.make("home/.config"),
            "XDG_DATA_HOME": self.make("home/.local/share"),
            "TMPDIR": self.make("tmp"),
            "HARBINLOW_INSTALL_DIR": self.install,
            "LC_ALL": "C",
        })
        self.write_machine_registry(self.install)

    def path(self, relative):
        return os.path.join(self.root, relative)

    def make(self, relative):
        os.makedirs(self.path(relative), exist_ok=True)
        return self.path(relative)

    def write(self, relative, data=b""):
        p = self.path(relative)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode())
        return p

    def write_machine_registry(self, install_dir, more=""):
        text = 'key "Software\\\\brimwell\\\\Harbinlow T2 2025.2"\n'
        if install_dir:
            text += 'value "INSTALLDIR" sz "%s"\n' % install_dir
        self.write("install/registry-machine.txt", text + more)

    def run(self, argv, check=True, timeout=60):
        """Runs a program in the sandbox's environment; its standard output."""
        done = subprocess.run(argv, env=self.env, capture_output=True, timeout=timeout)
        if check and done.returncode != 0:
            raise AssertionError("%s failed (%d): %s" % (argv, done.returncode, done.stderr.decode()))
        return done.stdout.decode()

    def close(self):
        shutil.rmtree(self.root, ignore_errors=True)


class Checks:
    """Collects failures, so one run reports every one of them."""

    def __init__(self):
        self.failures = []

    def equal(self, what, got, expected):
        if got != expected:
            self.failures.append("%s: got %r, expected %r" % (what, got, expected))

    def true(self, what, condition):
        if not condition:
            self.failures.append(what)

    def finish(self):
        for failure in self.failures:
            print("FAIL", failure)
        if self.failures:
            sys.exit(1)
        print("all checks passed")
