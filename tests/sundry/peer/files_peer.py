"""Files and paths held against findutils, coreutils and Python's posixpath.

usage: files_peer.py FRAME_PROBE
"""
import os
import posixpath
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from frame_sandbox import Checks, Sandbox  # noqa: E402

probe = sys.argv[1]
box = Sandbox("files-peer")
checks = Checks()


def listing_matches_find():
    top = box.make("returns")
    for name in ["A.T252", "b.t252", "a.t2520", "c.T252.bak", "My Co [2025].t252", "sub/d.t252",
                 "sub/deep/E.t252", "sub/deep/f.txt", "other/.t252", "x.t252/inside.t252"]:
        box.write("returns/" + name, "x")
    got = set(box.run([probe, "list", top, "t252", "1"]).splitlines())
    found = set(box.run(["find", top, "-type", "f", "-iname", "*.t252"]).splitlines())
    checks.equal("recursive listing against find", got, found)


def tree(root):
    return sorted((os.path.relpath(d, root), sorted(ds), sorted(fs)) for d, ds, fs in os.walk(root))


def create_dir_matches_mkdir():
    # Each case starts from the same tree twice: one for CreateDir, one for
    # mkdir -p.
    setups = {"plain": [], "file in the way": ["a"], "file at the end": ["a/b/c"]}
    targets = ["a/b/c", "a/b/c/", "a//b/./c", "a/b/../d"]
    cases = []
    for setup, files in setups.items():
        for target in targets:
            n = len(cases)
            ours, theirs = box.make("mk-ours-%d" % n), box.make("mk-theirs-%d" % n)
            for folder in (ours, theirs):
                for f in files:
                    os.makedirs(os.path.join(folder, os.path.dirname(f)), exist_ok=True)
                    open(os.path.join(folder, f), "w").close()
            cases.append(("%s, %s" % (setup, target), ours, theirs, target))
    codes = box.run([probe, "mkdir"] + [os.path.join(ours, target) for _, ours, _, target in cases]).split()
    for (what, ours, theirs, target), code in zip(cases, map(int, codes)):
        done = subprocess.run(["mkdir", "-p", os.path.join(theirs, target)], env=box.env, capture_output=True)
        checks.equal(what + ": success", code == 0, done.returncode == 0)
        if code != 0:
            # mkdir names the same error in its message.
            checks.true(what + ": %r names %r" % (done.stderr, os.strerror(code)),
                        done.stderr.decode().rstrip().endswith(": " + os.strerror(code)))
        checks.equal(what + ": tree", tree(ours), tree(theirs))
    checks.equal("answers", len(codes), len(cases))


def size_and_time_match_stat():
    for name, size, mtime in [("empty", 0, "2001-02-03 04:05:06"), ("some", 12345, "2024-07-01 23:59:59.75"),
                              ("old", 7, "1975-01-01 00:00:00")]:
        path = box.write(name, b"z" * size)
        subprocess.run(["touch", "-m", "-d", mtime + " UTC", path], check=True)
        got = box.run([probe, "stat", path]).split()
        expected = box.run(["stat", "-c", "%s %Y", path]).split()
        checks.equal("size and time of " + name, got, expected)


def splitting_matches_posixpath():
    cases = ["/a/report.final.pdf", "/a/b/c.t252", "c.t252", "noext", "/a.b/c", "/top.x", "rel/dir/",
             "/a/b.", "a/.bashrc"]
    answers = box.run([probe, "split"] + cases).split("\n")
    for i, path in enumerate(cases):
        name, full, folder = answers[3 * i:3 * i + 3]
        base = posixpath.basename(path)
        head = posixpath.dirname(path)
        stem = posixpath.splitext(base)[0]
        if base == ".bashrc":
            stem = ""  # the Windows splitter reads a leading dot as the extension
        checks.equal("name of " + path, name, stem)
        checks.equal("full name of " + path, full, base)
        checks.equal("folder of " + path, folder, head + "/" if head and not head.endswith("/") else head)


try:
    listing_matches_find()
    create_dir_matches_mkdir()
    size_and_time_match_stat()
    splitting_matches_posixpath()
finally:
    box.close()
checks.finish()
