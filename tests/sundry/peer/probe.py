"""Shared by the Sundry peer scripts: talks to one sundry_probe process,
runs the peers, and reports every disagreement before failing."""
import struct
import subprocess
import sys


class Probe:
    def __init__(self, path, env=None):
        self.process = subprocess.Popen([path], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, env=env)
        self.failures = []
        self.checks = 0

    def _frame(self, data):
        self.process.stdin.write(struct.pack("<I", len(data)) + data)

    def call(self, command, *args, data=b""):
        """(ok, output) of one request."""
        self._frame("\0".join([command, *args]).encode("utf-8"))
        self._frame(data)
        self.process.stdin.flush()
        head = self.process.stdout.read(5)
        if len(head) != 5:
            raise RuntimeError(f"sundry_probe ended during {command}")
        size = struct.unpack("<I", head[1:])[0]
        return head[0] == 0, self.process.stdout.read(size)

    def run(self, command, *args, data=b""):
        ok, out = self.call(command, *args, data=data)
        if not ok:
            raise RuntimeError(f"sundry_probe {command} failed: {out!r}")
        return out

    def expect(self, what, ours, theirs):
        self.checks += 1
        if ours != theirs:
            self.failures.append(f"{what}: ours {ours!r} peer {theirs!r}")

    def finish(self):
        self.process.stdin.close()
        self.process.wait()
        for f in self.failures[:30]:
            print("MISMATCH", f)
        if self.failures:
            print(f"{len(self.failures)} of {self.checks} checks disagree")
            sys.exit(1)
        if self.checks == 0 or self.process.returncode != 0:
            print("the probe did not run cleanly")
            sys.exit(1)
        print(f"all {self.checks} checks agree")


def peer(*command, data=b""):
    """Output of an outside program; it must succeed."""
    return subprocess.run(list(command), input=data, capture_output=True,
                          check=True).stdout
