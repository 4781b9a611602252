"""The whole update check with its wx windows on the test display, against
the nginx site of update_peer.py: the dialog with the notes the server
serves, the confirmation, the waiting window, the download, the signature
check and the start of an installer whose xterm window is awaited; a
declined dialog; the silent paths that show nothing; a bad signature.

nginx's access log proves which requests were made; the installer notes
where it was started from and its mode.

usage: update_flow_peer.py UPDATE_FLOW_PROBE
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from update_peer import INSTALLED, INSTALLER_PATH, NEWER, VERSION_PATH, checks  # noqa: E402
from update_window_peer import run_on_display, stop_installers, xdotool_finds  # noqa: E402

probe = sys.argv[1]  # update_peer's Update.check runs it too
NOTES_PATH = "/downloads/2025/t2_update_2.txt"
NOTES = (">30.2.0.1 (2025-11-02)\nFixed the T2 jacket.\nNew RC59 form.\n"
         ">%s (2025-09-01)\nOlder fix.\n>30.0.0.1\nOldest.\n" % INSTALLED)
CONFIRMATION = (0x1 | 0x40, "This will update the Harbinlow program to the latest version. You will have to close "
                "this program to do the update (please save your tax returns if applicable) and restart Harbinlow "
                "after the installation is complete.\n\nWould you like to continue?")


def fresh(u):
    stop_installers(u)
    u.reset()
    u.site.put_version(NEWER + "\n")
    u.site.put_notes(NOTES)
    u.site.put_installer()


def requests(u):
    return [(r[0], r[1]) for r in u.site.log()]


def check_accepted(u):
    fresh(u)
    started = time.monotonic()
    got = u.check("m", "Do")
    checks.equal("accepted: result", got.get("result"), "1")
    checks.equal("accepted: the update flag", got.get("available"), "1")
    checks.equal("accepted: the dialog over the main window", got.get("parent"), "main")
    checks.equal("accepted: only the newer notes, no header line", got.get("notes", "").replace("\r\n", "\n"),
                 "Fixed the T2 jacket.\nNew RC59 form.\n")
    checks.equal("accepted: the confirmation", got["box"], [CONFIRMATION])
    checks.equal("accepted: the waiting window over the main window",
                 got.get("waiting"), "main|23118|Downloading files, please wait ...|")
    checks.equal("accepted: the main window raised once the setup window shows", got.get("raise"),
                 "setup window shown")
    checks.true("accepted: found before the tries ran out", time.monotonic() - started < 30)
    checks.true("accepted: xdotool sees the setup window", xdotool_finds())
    checks.equal("accepted: the installer ran from the private folder with mode 700", u.installers_started(),
                 [[u.temp + "harbinlow2025t2_2.run", "700"]])
    checks.equal("accepted: requests", requests(u), [(VERSION_PATH, 200), (NOTES_PATH, 200), (INSTALLER_PATH, 200),
                                                     (INSTALLER_PATH + ".sig", 200)])


def check_declined(u):
    fresh(u)
    got = u.check("m", "C")
    checks.equal("declined: result", got.get("result"), "0")
    checks.equal("declined: the update flag", got.get("available"), "1")
    checks.equal("declined: no message", got["box"], [])
    checks.equal("declined: only the version asked", requests(u), [(VERSION_PATH, 200)])
    checks.equal("declined: nothing started", u.installers_started(), [])

    fresh(u)
    os.remove(u.site.file("t2_update_2.txt"))
    got = u.check("m", "do")
    checks.equal("no notes on the server: the message", got["box"],
                 [(0x30, "Failed to download file: " + u.site.base + NOTES_PATH)])
    checks.equal("no notes on the server: the notes edit stays empty", got.get("notes"), "")
    checks.equal("no notes on the server: requests", requests(u), [(VERSION_PATH, 200), (NOTES_PATH, 404)])


def check_silent(u):
    fresh(u)
    got = u.check("sf", "-")
    checks.equal("start-up, nothing saved: result", (got.get("result"), got.get("available")), ("0", "0"))
    checks.equal("start-up, nothing saved: no request", requests(u), [])

    fresh(u)
    got = u.check("smw", "-")
    checks.equal("worker: result", got.get("result"), "0")
    checks.equal("worker: the update flag", got.get("available"), "1")
    checks.equal("worker: only the version asked", requests(u), [(VERSION_PATH, 200)])
    checks.equal("worker: nothing started", u.installers_started(), [])


def check_bad_signature(u):
    fresh(u)
    u.site.put_installer(signer="wrong")
    got = u.check("m", "Ooo")
    checks.equal("bad signature: result", got.get("result"), "0")
    checks.equal("bad signature: the messages", got["box"],
                 [CONFIRMATION, (0x30, "Failed to download file: " + u.site.base + INSTALLER_PATH)])
    checks.equal("bad signature: both fetched", requests(u), [(VERSION_PATH, 200), (INSTALLER_PATH, 200),
                                                              (INSTALLER_PATH + ".sig", 200)])
    checks.true("bad signature: no installer file", not os.path.exists(u.temp + "harbinlow2025t2_2.run"))
    checks.equal("bad signature: nothing started", u.installers_started(), [])
    checks.true("bad signature: no setup window", not xdotool_finds())


def check_waiting_window(u):
    fresh(u)
    # A transfer that fails: its reason is the downloader's last status.
    out = u.box.run([probe, "waiting", "https://localhost:%d%s" % (u.site.port, VERSION_PATH),
                     os.path.join(u.site.dir, "ca.pem")], timeout=60)
    got = dict(line.partition("=")[::2] for line in out.splitlines())
    checks.equal("waiting: the transfer failed", got.get("transferred"), "0")
    checks.true("waiting: a reason", got.get("error"))
    checks.equal("waiting: the status line shows the reason", got.get("waiting"),
                 "main|23118|Downloading files, please wait ...|%s" % got.get("error"))
    checks.equal("waiting: closed", got.get("closed"), "1")
    checks.equal("waiting: no failure", got.get("failure"), None)


if __name__ == "__main__":
    run_on_display(check_accepted, check_declined, check_silent, check_bad_signature, check_waiting_window)
