"""The update check held against nginx (TLS, HTTP/2) with certificates and
signatures made by the openssl command at test time.

The site serves the version text, the notes and the installer with its
detached signature. nginx's access log proves which requests were made; the
installer, a shell script, notes where it was started from and its mode.

usage: update_peer.py UPDATE_PROBE
"""
import os
import re
import subprocess
import sys
from datetime import date

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sundry", "peer"))
from frame_sandbox import Checks, Sandbox  # noqa: E402
from local_server import free_port, start_nginx, wait_for  # noqa: E402

probe = sys.argv[1]
checks = Checks()

MB_OK, MB_OKCANCEL, MB_ICONINFORMATION, MB_ICONEXCLAMATION = 0, 1, 0x40, 0x30
INSTALLED = "30.1.0.5"
NEWER = "30.2.0.1"
VERSION_PATH = "/downloads/2025/t2_version_2.txt"
INSTALLER_PATH = "/downloads/2025/harbinlow2025t2_2.run"

NGINX_CONF = """
daemon off;
master_process off;
pid {dir}/nginx.pid;
error_log {dir}/error.log;
events {{ worker_connections 64; }}
http {{
    log_format timed '$request_uri $status $msec $request_time $server_protocol "$http_user_agent"';
    client_body_temp_path {dir}/body;
    proxy_temp_path {dir}/proxy;
    fastcgi_temp_path {dir}/fastcgi;
    uwsgi_temp_path {dir}/uwsgi;
    scgi_temp_path {dir}/scgi;
    default_type application/octet-stream;
    server {{
        listen 127.0.0.1:{port} ssl http2;
        ssl_certificate {dir}/server.pem;
        ssl_certificate_key {dir}/server.key;
        access_log {dir}/access.log timed;
        root {dir}/www;
        location = /redirect{version} {{ return 302 http://127.0.0.1:{plain}{version}; }}
        location /slow/ {{ alias {dir}/www/; limit_rate 150k; }}
    }}
    server {{
        listen 127.0.0.1:{plain};
        access_log {dir}/plain.log timed;
        root {dir}/www;
    }}
}}
"""

INSTALLER = """#!/bin/sh
printf '%s %s\\n' "$0" "$(stat -c %a "$0")" >> "$HARBINLOW_INSTALLER_MARKER"
exit 0
"""


def openssl(*args, cwd):
    subprocess.run(["openssl"] + list(args), cwd=cwd, check=True, capture_output=True)


def ec_key_args():
    return ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]


class Site:
    def __init__(self, box):
        self.box = box
        self.dir = box.make("site")
        self.www = box.make("site/www/downloads/2025")
        self.port, self.plain = free_port(), free_port()
        d = self.dir
        openssl("req", "-x509", *ec_key_args(), "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
                "-subj", "/CN=Harbinlow test CA", cwd=d)
        openssl("req", *ec_key_args(), "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1", cwd=d)
        with open(os.path.join(d, "server.ext"), "w") as f:
            f.write("subjectAltName=IP:127.0.0.1\n")
        openssl("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                "-out", "server.pem", "-days", "2", "-extfile", "server.ext", cwd=d)
        for name in ("publisher", "wrong"):
            openssl("req", "-x509", *ec_key_args(), "-keyout", name + ".key", "-out", name + ".pem", "-days", "2",
                    "-subj", "/CN=Harbinlow test %s" % name, cwd=d)
        open(os.path.join(d, "access.log"), "w").close()
        open(os.path.join(d, "plain.log"), "w").close()
        self.server = start_nginx(d, NGINX_CONF.format(dir=d, port=self.port, plain=self.plain, version=VERSION_PATH))
        checks.true("nginx listens", wait_for(self.port) and wait_for(self.plain))
        self.base = "https://127.0.0.1:%d" % self.port

    def close(self):
        self.server.terminate()
        self.server.wait(timeout=10)

    def file(self, name):
        return os.path.join(self.www, name)

    def put_version(self, text):
        with open(self.file("t2_version_2.txt"), "wb") as f:
            f.write(text.encode())

    def put_notes(self, text):
        with open(self.file("t2_update_2.txt"), "wb") as f:
            f.write(text.encode())

    def put_installer(self, signer="publisher", tamper=False, padding=0):
        body = (INSTALLER + "#" * padding + "\n").encode()
        path = self.file("harbinlow2025t2_2.run")
        with open(path, "wb") as f:
            f.write(body)
        sig = path + ".sig"
        if os.path.exists(sig):
            os.remove(sig)
        if signer:
            openssl("cms", "-sign", "-binary", "-outform", "DER", "-in", path, "-signer", signer + ".pem",
                    "-inkey", signer + ".key", "-out", sig, cwd=self.dir)
        if tamper:
            with open(path, "ab") as f:
                f.write(b"echo tampered\n")
        return body

    def log(self, name="access.log"):
        """The requests since the last call: (uri, status, start, end, protocol, agent)."""
        path = os.path.join(self.dir, name)
        with open(path) as f:
            lines = f.read().splitlines()
        open(path, "w").close()
        entries = []
        for line in lines:
            uri, status, end, took, protocol, agent = line.split(" ", 5)
            entries.append((uri, int(status), float(end) - float(took), float(end), protocol, agent.strip('"')))
        return entries


class Update:
    def __init__(self, display=False):
        self.box = Sandbox("update-peer")
        if not display:
            self.box.env.pop("DISPLAY", None)  # no window to wait for: the installer's end is awaited
        self.site = Site(self.box)
        self.marker = self.box.path("installer-started")
        self.box.env["HARBINLOW_INSTALLER_MARKER"] = self.marker
        self.state = self.box.path("home/.local/share/BRIMWELL/harbinlow.dat")
        self.temp = self.box.path("tmp/harbinlow-%d/" % os.geteuid())

    def settings(self, base=None, ca=True, cap=None):
        lines = ["[Sundry]", "UpdateServer=%s" % (base or self.site.base),
                 "UpdatePublisherCertificate=%s" % os.path.join(self.site.dir, "publisher.pem")]
        if ca:
            lines.append("UpdateCaFile=%s" % os.path.join(self.site.dir, "ca.pem"))
        if cap:
            lines.append("UpdateInstallerMaxBytes=%d" % cap)
        self.box.write("install/Harbinlow.ini", "\n".join(lines) + "\n")

    def reset(self, state=None):
        """A fresh start: no state file (or the one given), no installer run."""
        for path in (self.state, self.marker, self.marker + ".pid", self.temp + "harbinlow2025t2_2.run"):
            if os.path.exists(path):
                os.remove(path)
        if state is not None:
            self.box.write(os.path.relpath(self.state, self.box.root), state)
        self.site.log()
        self.settings()

    def check(self, flags="-", answers="-", installed=INSTALLED):
        out = self.box.run([probe, "check", installed, flags, answers], timeout=120)
        got = {"box": [], "opened": [], "lines": out.splitlines()}
        for line in out.splitlines():
            key, _, value = line.partition("=")
            value = value.replace("\\n", "\n").replace("\\r", "\r")
            if key == "box":
                kind, _, text = value.partition("|")
                got["box"].append((int(kind), text))
            elif key == "opened":
                got["opened"].append(value)
            else:
                got.setdefault(key, value)
        checks.equal("no unexpected question (%s %s)" % (flags, answers), got.get("failure"), None)
        return got

    def installers_started(self):
        if not os.path.exists(self.marker):
            return []
        with open(self.marker) as f:
            return [line.split() for line in f.read().splitlines()]

    def state_bytes(self):
        if not os.path.exists(self.state):
            return None
        with open(self.state, "rb") as f:
            return f.read()


def today_number():
    return (date.today() - date(1899, 12, 30)).days


def check_newer_version(u):
    u.reset()
    u.site.put_version(NEWER + "\n")
    u.site.put_installer()
    got = u.check("m", "oo")
    checks.equal("newer: result", got.get("result"), "1")
    checks.equal("newer: the update flag", got.get("available"), "1")
    checks.equal("newer: the dialog got the installed version", got.get("dialog"), INSTALLED)
    checks.equal("newer: one confirmation", [b[0] for b in got["box"]], [MB_OKCANCEL | MB_ICONINFORMATION])
    checks.true("newer: the confirmation's text", got["box"] and got["box"][0][1].startswith(
        "This will update the Harbinlow program to the latest version.") and
        got["box"][0][1].endswith("installation is complete.\n\nWould you like to continue?"))
    checks.equal("newer: the installer's end waited for", got.get("wait"), "Setup - Harbinlow T2 2025.2|ended")
    checks.true("newer: the main window raised", "raise=" in got["lines"])
    checks.equal("newer: the waiting window", [l for l in got["lines"] if l.startswith("waiting=")],
                 ["waiting=shown", "waiting=closed"])
    checks.equal("newer: the installer ran from the private folder with mode 700", u.installers_started(),
                 [[u.temp + "harbinlow2025t2_2.run", "700"]])
    requests = u.site.log()
    checks.equal("newer: requests", [(r[0], r[1]) for r in requests],
                 [(VERSION_PATH, 200), (INSTALLER_PATH, 200), (INSTALLER_PATH + ".sig", 200)])
    checks.true("newer: HTTP/2 with the agent Sundry", all(r[4] == "HTTP/2.0" and r[5] == "Sundry" for r in requests))
    state = (u.state_bytes() or b"").decode()
    checks.true("newer: the version saved", "[Version]" in state and "2025.2=%s" % NEWER in state)
    checks.true("newer: the day saved", "2025.2=%d" % today_number() in state)


def check_bad_installers(u):
    url = u.site.base + INSTALLER_PATH
    body = (INSTALLER + "#" * 1000 + "\n").encode()
    for what, put, cap in [
        ("a tampered installer", lambda: u.site.put_installer(tamper=True, padding=1000), None),
        ("a wrong signer", lambda: u.site.put_installer(signer="wrong", padding=1000), None),
        ("a missing signature", lambda: u.site.put_installer(signer=None, padding=1000), None),
        ("an installer over the cap", lambda: u.site.put_installer(padding=1000), len(body) - 1),
    ]:
        u.reset()
        u.site.put_version(NEWER)
        put()
        u.settings(cap=cap)
        got = u.check("-", "oo")
        checks.equal(what + ": result", got.get("result"), "0")
        checks.equal(what + ": the message", got["box"], [(MB_OK | MB_ICONEXCLAMATION, "Failed to download file: " + url)])
        checks.true(what + ": no installer file", not os.path.exists(u.temp + "harbinlow2025t2_2.run"))
        checks.equal(what + ": nothing started", u.installers_started(), [])


def check_version_file(u):
    please = ("\n\nPlease check your software version with our website %s/t2/update.php. If there is new version "
              "avaliable, just close Harbinlow, download from our website and install it.\n\nClick OK button to "
              "open the web page." % u.site.base)

    u.reset()
    os.remove(u.site.file("t2_version_2.txt"))
    got = u.check("-", "-o")
    checks.equal("404: up to date", got["box"], [(MB_ICONINFORMATION, "Your version of Harbinlow is up to date.")])
    checks.equal("404: result", got.get("result"), "0")

    u.reset()
    u.site.put_version("30.1.0.9")
    got = u.check("-", "-o")
    checks.equal("not newer: the up-to-date text", got["box"], [(MB_ICONINFORMATION, (
        "Harbinlow T2 2025.2 is up to date.\n\n(Please note that the update installs minor releases for version "
        "2025.2 and the taxation period keeps the same. If you need a new taxation period, download the new "
        "version from %s/t2/download.php when it becomes available)" % u.site.base))])

    u.reset()
    u.settings(ca=False)
    got = u.check("-", "-o")
    text = got["box"][0][1] if got["box"] else ""
    checks.true("untrusted certificate: the transfer failure %r" % text,
                len(got["box"]) == 1 and got["box"][0][0] & 0xF == MB_OKCANCEL and text.endswith(please)
                and len(text) > len(please))
    checks.equal("untrusted certificate: OK opens the update page", got["opened"], [u.site.base + "/t2/update.php"])
    checks.equal("untrusted certificate: no request answered", u.site.log(), [])

    u.reset()
    u.settings(base=u.site.base + "/redirect")
    got = u.check("-", "-c")
    checks.true("redirect to http: a transfer failure",
                len(got["box"]) == 1 and got["box"][0][1].endswith(please.replace(u.site.base, u.site.base + "/redirect")))
    checks.equal("redirect to http: cancel opens nothing", got["opened"], [])
    checks.equal("redirect to http: the redirect was sent", [(r[0], r[1]) for r in u.site.log()],
                 [("/redirect" + VERSION_PATH, 302)])
    checks.equal("redirect to http: never followed", u.site.log("plain.log"), [])

    state = "[Version]\r\n2025.2=30.1.0.0\r\n[Settings]\r\n2025.2=%d\r\n" % today_number()
    u.reset(state)
    u.site.put_version("30.1.0.1128\n[Settings]\n2025.2=0")
    got = u.check("-", "-o")
    checks.equal("injected body: refused", got["box"], [(MB_OK | MB_ICONEXCLAMATION, (
        "Failed to retrieve Harbinlow version information, please check your Internet connection."))])
    checks.equal("injected body: the state file unchanged", u.state_bytes(), state.encode())


def check_silence_and_state(u):
    u.site.put_version(NEWER)
    u.site.put_installer()
    state = "[Settings]\r\n2025.2=%d\r\n" % today_number()
    u.reset(state)
    got = u.check("s", "-")
    checks.equal("silent, checked today: result", got.get("result"), "0")
    checks.equal("silent, checked today: nothing shown", got["box"], [])
    checks.equal("silent, checked today: no request", u.site.log(), [])

    u.reset("[Settings]\r\n2025.2=%d\r\n" % (today_number() - 1))
    got = u.check("s", "-")
    checks.equal("silent with an update: result", got.get("result"), "0")
    checks.equal("silent with an update: the flag", got.get("available"), "1")
    checks.equal("silent with an update: nothing shown", (got["box"], got.get("dialog")), ([], None))
    checks.equal("silent with an update: the version asked", [r[0] for r in u.site.log()], [VERSION_PATH])
    state = (u.state_bytes() or b"").decode()
    checks.true("silent with an update: version and day saved",
                "2025.2=%s" % NEWER in state and "2025.2=%d" % today_number() in state)

    state = "[Version]\r\n2025.2=%s\r\n[Settings]\r\n2025.2=%d\r\n" % (NEWER, today_number() - 5)
    u.reset(state)
    got = u.check("sf", "c")
    checks.equal("from start with a saved version: the dialog", got.get("dialog"), INSTALLED)
    checks.equal("from start with a saved version: the flag", got.get("available"), "1")
    checks.equal("from start with a saved version: no request", u.site.log(), [])
    checks.equal("from start with a saved version: the state file unchanged", u.state_bytes(), state.encode())


def check_transfer_steps(u):
    u.reset()
    u.site.put_version("1.2.3")
    ca = os.path.join(u.site.dir, "ca.pem")

    def download(url):
        out = u.box.run([probe, "download", url, ca]).splitlines()
        statuses = [line[len("status="):] for line in out if line.startswith("status=")]
        done = [line for line in out if line.startswith("done=")]
        return statuses, done[0][len("done="):].replace("\\n", " ") if done else ""

    statuses, done = download(u.site.base + VERSION_PATH)
    # The rate joins the byte count once a whole second has passed, which a
    # loaded machine can reach.
    statuses = [re.sub(r" \(\d+\.\d Kb/s\)$", "", s) if s.startswith("Read ") else s for s in statuses]
    checks.equal("steps: the status texts", statuses, [
        "Resolving name for 127.0.0.1", "Resolved name for 127.0.0.1", "Connecting to socket address ",
        "Connected to socket address", "Sending request...", "Request sent", "Response received",
        "Read 5 bytes", "Closing the connection to the server", "Connection to the server closed", ""])
    checks.equal("steps: the result", done, "result=1 code=200 bytes=5")
    statuses, done = download("https://localhost:%d%s" % (u.site.port, VERSION_PATH))
    checks.equal("a host name the certificate does not name: refused", done, "result=0 code=0 bytes=0")
    checks.true("a host name the certificate does not name: the reason shown last",
                statuses and "localhost" in statuses[-1])
    statuses, done = download("http://127.0.0.1:%d%s" % (u.site.plain, VERSION_PATH))
    checks.equal("plain http: refused", done, "result=0 code=0 bytes=0")
    checks.equal("plain http: nothing asked", u.site.log("plain.log"), [])


def check_threads(u):
    u.reset()
    u.site.put_version(NEWER)
    body = u.site.put_installer(padding=200000)
    u.settings(base=u.site.base + "/slow")
    out = u.box.run([probe, "threads", INSTALLED], timeout=120)
    checks.true("threads: both installed", "first=1" in out.splitlines() and "second=1" in out.splitlines())
    downloads = [r for r in u.site.log() if r[0].endswith(INSTALLER_PATH)]
    checks.equal("threads: two downloads", len(downloads), 2)
    checks.true("threads: each download takes a while", all(r[3] - r[2] > 0.3 for r in downloads))
    if len(downloads) == 2:
        (_, _, s1, e1, _, _), (_, _, s2, e2, _, _) = sorted(downloads, key=lambda r: r[2])
        checks.true("threads: one download at a time (%.3f-%.3f, %.3f-%.3f)" % (s1, e1, s2, e2), e1 <= s2 + 0.001)
    checks.equal("threads: both installers ran", len(u.installers_started()), 2)
    checks.true("threads: the installer's size", len(body) > 200000)


def main():
    u = Update()
    try:
        check_newer_version(u)
        check_bad_installers(u)
        check_version_file(u)
        check_silence_and_state(u)
        check_transfer_steps(u)
        check_threads(u)
    finally:
        u.site.close()
        u.box.close()
    checks.finish()


if __name__ == "__main__":
    main()
