"""RetrieveNTPTime held against chrony and against a crafted-reply responder.

chronyd serves on 127.0.0.1:<p> (local stratum 10, no control of the clock);
the responder answers on 127.0.0.2:<p> with the crafted replies of a plan, a
silent socket sits on 127.0.0.3:<p>. Expected texts come from Python's
datetime and `date -u`.

usage: ntp_peer.py NET_PROBE
"""
import errno
import os
import socket
import struct
import subprocess
import sys
import threading
import time
from datetime import datetime, timedelta

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sundry", "peer"))
from frame_sandbox import Checks, Sandbox  # noqa: E402

probe = sys.argv[1]
checks = Checks()
NTP_UNIX_OFFSET = 2208988800
TIMED_OUT = 10060

CHRONY_CONF = """port {port}
bindaddress 127.0.0.1
local stratum 10
allow 127.0.0.1
cmdport 0
pidfile {dir}/chronyd.pid
driftfile {dir}/chrony.drift
"""


def ntp_text(seconds, fraction_ms=0):
    """The expected text of a whole-second NTP count (already unwrapped)."""
    moment = datetime(1900, 1, 1) + timedelta(seconds=seconds, milliseconds=fraction_ms)
    return moment.strftime("%Y-%m-%dT%H:%M:%S") + ".%07dZ" % (moment.microsecond * 10)


def bind_three():
    """One port free on 127.0.0.1, .2 and .3; the sockets on .2 and .3."""
    for _ in range(50):
        first = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        first.bind(("127.0.0.1", 0))
        port = first.getsockname()[1]
        first.close()
        bound = []
        try:
            for host in ("127.0.0.2", "127.0.0.3"):
                s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
                bound.append(s)
                s.bind((host, port))
            return port, bound[0], bound[1]
        except OSError:
            for s in bound:
                s.close()
    raise RuntimeError("no free port")


def reply(request, seconds, fraction, length=48, originate=None, stratum=1, leap=0, mode=4, transmit=None):
    """An RFC 4330 server reply: the receive stamp given, the transmit stamp
    the same unless given."""
    packet = bytearray(48)
    packet[0] = leap << 6 | 3 << 3 | mode
    packet[1] = stratum
    packet[24:32] = request[40:48] if originate is None else originate
    packet[32:40] = struct.pack(">II", seconds, fraction)
    packet[40:48] = struct.pack(">II", seconds, fraction) if transmit is None else transmit
    return bytes(packet[:length]) if length <= 48 else bytes(packet) + bytes(length - 48)


class Responder(threading.Thread):
    """Answers each request with the next entry of its plan: a function of
    the request that gives the reply bytes."""

    def __init__(self, sock):
        super().__init__(daemon=True)
        self.sock = sock
        self.plan = []
        self.served = 0
        self.lock = threading.Lock()

    def run(self):
        while True:
            try:
                data, peer = self.sock.recvfrom(512)
            except OSError:
                return
            with self.lock:
                make = self.plan.pop(0) if self.plan else None
                self.served += 1
            if make:
                self.sock.sendto(make(data), peer)


def now_ntp():
    return int(time.time()) + NTP_UNIX_OFFSET


def wait_for_chrony(port, seconds=15):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        s.settimeout(0.5)
        try:
            request = bytearray(48)
            request[0] = 0x1B
            s.sendto(request, ("127.0.0.1", port))
            data = s.recv(68)
            if len(data) >= 48 and data[1] != 0 and data[0] >> 6 != 3:
                return True
        except OSError:
            time.sleep(0.1)
        finally:
            s.close()
    return False


def run_probe(box, command="ntp"):
    started = time.monotonic()
    out = box.run([probe, command], timeout=120)
    elapsed = time.monotonic() - started
    fields = {}
    for line in out.splitlines():
        if "=" in line:
            key, value = line.split("=", 1)
            fields[key] = value
    fields["announced"] = "Time was successfully retreived from NTP server" in out.splitlines()
    fields["elapsed"] = elapsed
    return fields


def settings(box, servers, port):
    box.write("install/Harbinlow.ini", "[Sundry]\nTimeServers=%s\nTimeServerPort=%d\n" % (servers, port))


def system_seconds():
    return int(subprocess.run(["date", "-u", "+%s"], capture_output=True, text=True, check=True).stdout)


def check_current(what, got):
    """A success whose text is the current time (chrony answered)."""
    checks.equal(what + ": result", got.get("result"), "0")
    checks.true(what + ": the success line", got["announced"])
    text = got.get("text", "")
    checks.true(what + ": text form %r" % text, len(text) == 28 and text[4] == "-" and text[10] == "T"
                and text[19] == "." and text[20:27].isdigit() and text.endswith("Z"))
    try:
        moment = datetime.strptime(text[:19], "%Y-%m-%dT%H:%M:%S")
        seconds = int((moment - datetime(1970, 1, 1)).total_seconds())
        checks.true(what + ": %s within 2 s of date -u" % text, abs(seconds - system_seconds()) <= 2)
    except ValueError:
        checks.true(what + ": text %r is a date" % text, False)
    checks.equal(what + ": the date-time's whole second", got.get("time"), text[:19].replace("T", " "))


def check_crafted(box, responder, port):
    settings(box, "127.0.0.2,127.0.0.1", port)
    now = now_ntp()
    accepted = [
        ("a fraction of one half", lambda r: reply(r, now, 0x80000000), ntp_text(now, 500)),
        ("fraction 0xFFFFFFFF", lambda r: reply(r, now, 0xFFFFFFFF), ntp_text(now + 1)),
        ("seconds 0x00000010", lambda r: reply(r, 0x10, 0), ntp_text(2 ** 32 + 0x10)),
    ]
    checks.equal("the era's expected text", ntp_text(2 ** 32 + 0x10), "2036-02-07T06:28:32.0000000Z")
    for what, make, expected in accepted:
        responder.plan = [make]
        got = run_probe(box)
        checks.equal(what + ": result", got.get("result"), "0")
        checks.equal(what + ": text", got.get("text"), expected)
        checks.equal(what + ": date-time", got.get("time"), expected[:19].replace("T", " "))
    rejected = [
        ("40 bytes", lambda r: reply(r, now, 0, length=40)),
        ("wrong originate time", lambda r: reply(r, now, 0, originate=bytes(8))),
        ("stratum 0", lambda r: reply(r, now, 0, stratum=0)),
        ("leap indicator 3", lambda r: reply(r, now, 0, leap=3)),
        ("mode 3", lambda r: reply(r, now, 0, mode=3)),
        # RFC 4330, section 5: a zero transmit stamp is discarded; a zero
        # receive stamp is no time either (it would read as 2036). The
        # receive stamp lies months back, so taking it would show.
        ("zero transmit stamp", lambda r: reply(r, now - 10 ** 7, 0, transmit=bytes(8))),
        ("zero receive stamp", lambda r: reply(r, 0, 0, transmit=struct.pack(">II", now, 0))),
    ]
    for what, make in rejected:
        responder.plan = [make]
        before = responder.served
        got = run_probe(box)
        checks.true(what + ": the responder was asked first", responder.served == before + 1)
        checks.equal(what + ": no reply left", responder.plan, [])
        check_current(what + " (rejected; chrony answers)", got)


def check_failures(box, port):
    settings(box, "127.0.0.3,127.0.0.1", port)
    got = run_probe(box)
    checks.true("a silent server is left after 5 s (%.1f s)" % got["elapsed"], got["elapsed"] >= 5)
    check_current("after the silent server", got)

    for what, servers, code in [
        ("only the silent server", "127.0.0.3", TIMED_OUT),
        ("a closed port", "127.0.0.4", errno.ECONNREFUSED),
        ("a name that does not resolve", "no-such-host.invalid", errno.EHOSTUNREACH),
    ]:
        settings(box, servers, port)
        got = run_probe(box)
        checks.equal(what + ": result", got.get("result"), str(code))
        checks.equal(what + ": text untouched", got.get("text"), "unset")
        checks.equal(what + ": date-time untouched", got.get("time"), "1899-12-30 00:00:00")
        checks.true(what + ": no success line", not got["announced"])
        if code == errno.ECONNREFUSED:
            # Sooner than the 5-second wait for a reply; the time includes
            # starting the probe, which a loaded machine slows down.
            checks.true("a closed port answers at once (%.1f s)" % got["elapsed"], got["elapsed"] < 4.9)


def main():
    box = Sandbox("ntp-peer")
    port, crafted_sock, silent_sock = bind_three()
    folder = box.make("chrony")
    conf = os.path.join(folder, "chrony.conf")
    with open(conf, "w") as f:
        f.write(CHRONY_CONF.format(port=port, dir=folder))
    # As root chronyd would hand itself to its own user, which cannot write
    # the test folder; as a plain user it must be told not to need root.
    user = ["-u", "root"] if os.geteuid() == 0 else ["-U"]
    chrony = subprocess.Popen(["chronyd", "-d", "-x", "-f", conf] + user,
                              stdout=subprocess.DEVNULL, stderr=open(os.path.join(folder, "chronyd.log"), "w"))
    responder = Responder(crafted_sock)
    responder.start()
    try:
        checks.true("chronyd answers on 127.0.0.1:%d" % port, wait_for_chrony(port))
        settings(box, "127.0.0.1", port)
        check_current("chrony", run_probe(box))
        checks.equal("both outputs null", run_probe(box, "ntpnull").get("result"), "0")
        check_crafted(box, responder, port)
        check_failures(box, port)
    finally:
        chrony.terminate()
        try:
            chrony.wait(timeout=10)
        except subprocess.TimeoutExpired:
            chrony.kill()
        crafted_sock.close()
        silent_sock.close()
        box.close()
    checks.finish()


main()
