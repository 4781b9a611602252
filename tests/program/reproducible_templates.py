#!/usr/bin/python3
"""The same sources give the same template bytes whatever the time zone,
locale, user and folder: the test sources (with NOW, TODAY and RAND added)
are built twice, the second time from another folder, in another zone and
locale and, when the test runs as root, as another user. A third build with
another SOURCE_DATE_EPOCH must differ, so the fixed clock is what keeps the
bytes.

usage: reproducible_templates.py TPLC MKMAIN SOURCE_FOLDER WORK_FOLDER
"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "oracle"))
from run_each import run_each  # noqa: E402

VOLATILE = 'tpl 1\nform S100\ninclude styles\npage 1\nB5 =NOW() @date\nB6 =RAND()\nB7 =TODAY()+RAND()\n'


def locale_other():
    names = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    for name in ("fr_CA.utf8", "de_DE.utf8"):
        if name in names:
            return name
    return "C.utf8"


def build(tplc, mkmain, src, out, env, cwd, user=None):
    os.makedirs(out, exist_ok=True)
    prefix = []
    if user is not None:
        prefix = ["setpriv", "--reuid=%d" % user, "--regid=%d" % user, "--clear-groups"]
    forms = sorted(f for f in os.listdir(os.path.join(src, "forms")) if f.endswith(".tpl"))
    # Every template of a build through one process of the compiler, in the
    # build's zone, locale, folder and user.
    jobs = [["--src", src, "--out", os.path.join(out, f[:-4] + ".t"), "forms/" + f] for f in forms]
    jobs.append(["--src", src, "--out", os.path.join(out, "barcode.t"), "barcode.tpl"])
    answers, failures = run_each(tplc, jobs, env=env, cwd=cwd, prefix=prefix)
    for job, answer in zip(jobs, answers):
        if answer is not None and answer[0] != 0:
            failures.append("tplc %s failed:\n%s" % (" ".join(job), answer[1].decode(errors="replace")))
    if failures:
        sys.exit("\n".join(failures))
    job = [mkmain, "--src", src, "--out", os.path.join(out, "main.t")]
    result = subprocess.run(prefix + job, env=env, cwd=cwd, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("%s failed:\n%s%s" % (" ".join(job), result.stdout, result.stderr))
    return {name: open(os.path.join(out, name), "rb").read() for name in os.listdir(out)}


def build_data(mkdata, src, out, env, cwd, user=None):
    os.makedirs(out, exist_ok=True)
    prefix = []
    if user is not None:
        prefix = ["setpriv", "--reuid=%d" % user, "--regid=%d" % user, "--clear-groups"]
    result = subprocess.run(prefix + [mkdata, "--src", src, "--out", out], env=env, cwd=cwd,
                            capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("mkdata failed:\n%s%s" % (result.stdout, result.stderr))
    return {name: open(os.path.join(out, name), "rb").read() for name in os.listdir(out)}


def main():
    tplc, mkmain, source, work = (os.path.abspath(p) for p in sys.argv[1:5])
    mkdata, data_source = (os.path.abspath(p) for p in sys.argv[5:7]) if len(sys.argv) > 6 else (None, None)
    shutil.rmtree(work, ignore_errors=True)
    copies = [os.path.join(work, "first", "src"), os.path.join(work, "an other folder", "deeper", "src")]
    for copy in copies:
        shutil.copytree(source, copy)
        with open(os.path.join(copy, "forms", "S100.tpl"), "w") as f:
            f.write(VOLATILE)
    base = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "LANG", "TZ", "SOURCE_DATE_EPOCH"))}
    first = dict(base, TZ="UTC", LANG="C.utf8", HOME=os.path.join(work, "first"), USER="first", LOGNAME="first")
    other_locale = locale_other()
    second = dict(base, TZ="Pacific/Chatham", LANG=other_locale, LC_ALL=other_locale,
                  HOME=os.path.join(work, "an other folder"), USER="second", LOGNAME="second")
    outs = [os.path.join(work, "first", "out"), os.path.join(work, "an other folder", "out"), os.path.join(work, "third")]
    for out in outs:
        os.makedirs(out)
    user = None
    if os.geteuid() == 0 and shutil.which("setpriv"):
        user = 65534
        for root, dirs, files in os.walk(work):
            os.chmod(root, 0o777)
            for name in files:
                os.chmod(os.path.join(root, name), 0o666)
    a = build(tplc, mkmain, copies[0], outs[0], first, os.path.dirname(copies[0]))
    b = build(tplc, mkmain, copies[1], outs[1], second, "/", user)
    failures = [name for name in sorted(a) if a[name] != b.get(name)]
    if sorted(a) != sorted(b):
        failures.append("the two builds made different files: %s, %s" % (sorted(a), sorted(b)))
    c = build(tplc, mkmain, copies[0], outs[2], dict(first, SOURCE_DATE_EPOCH="86400"), os.path.dirname(copies[0]))
    if c["S100.t"] == a["S100.t"]:
        failures.append("another SOURCE_DATE_EPOCH gave the same S100.t: the clock is not the fixed one")
    if c["S50.t"] != a["S50.t"]:
        failures.append("another SOURCE_DATE_EPOCH changed S50.t, which reads no clock")
    if mkdata is not None:
        copies = [os.path.join(work, "first", "data-src"), os.path.join(work, "an other folder", "data src")]
        for copy in copies:
            shutil.copytree(data_source, copy)
            if user is not None:
                for root, dirs, files in os.walk(copy):
                    os.chmod(root, 0o777)
                    for name in files:
                        os.chmod(os.path.join(root, name), 0o666)
        data_outs = [os.path.join(work, "first", "data"), os.path.join(work, "an other folder", "data out")]
        for out in data_outs:
            os.makedirs(out)
            if user is not None:
                os.chmod(out, 0o777)
        d1 = build_data(mkdata, copies[0], data_outs[0], first, os.path.dirname(copies[0]))
        d2 = build_data(mkdata, copies[1], data_outs[1], second, "/", user)
        failures += ["reference data %s" % name for name in sorted(d1) if d1[name] != d2.get(name)]
        if sorted(d1) != sorted(d2) or len(d1) != 4:
            failures.append("the two data builds made different files: %s, %s" % (sorted(d1), sorted(d2)))
        print("%d reference data files compared" % len(d1))
    for failure in failures:
        print("not reproducible:", failure)
    print("%d templates compared (second build: %s, %s, user %s)" % (len(a), second["TZ"], other_locale, user))
    shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
