#!/usr/bin/python3
"""Font families of the device-context layer held against fontconfig and the
font files.

The probe's EnumFontFamiliesEx walk runs under several configurations:
the pinned one (the Liberation folder), one holding a single font file, one
without fonts, and the system's. Each time the names it reports as TrueType
must be what `fc-list ':scalable=true:outline=true'` lists (first family
names, sorted, without repeats) and its fixed-pitch names what
`fc-list ':spacing=mono'` lists. A family whose name no LOGFONT face can hold
(Windows-1252, at most 31 bytes) is left out on both sides.

Then fontTools reads the PANOSE numbers of each Liberation file's OS/2
table: a sans serif style (11 to 13) must be reported Swiss, a serif style
(2 to 10) Roman and proportion 9 (monospaced) Modern.

usage: font_families.py PROBE FONTS_CONF
"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont

LIBERATION = "/usr/share/fonts/truetype/liberation2"
TRUETYPE_FONTTYPE = 4
FIXED_PITCH = 1
FAMILIES = {0x10: "Roman", 0x20: "Swiss", 0x30: "Modern", 0x00: "don't care"}

CONF = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>{fonts}</dir>
  <cachedir>{cache}</cachedir>
</fontconfig>
"""


def private_font_env(home):
    """The environment of a probe run in a private home, without a font
    configuration of its own. fontconfig keeps a little of what it reads the
    system's configuration with; the leak checker is told so."""
    suppressions = os.path.join(home, "lsan.txt")
    with open(suppressions, "w", encoding="utf-8") as out:
        out.write("leak:libfontconfig.so\n")
    env = dict(os.environ, HOME=home, XDG_CACHE_HOME=os.path.join(home, "cache"),
               LSAN_OPTIONS=os.environ.get("LSAN_OPTIONS", "") + f":suppressions={suppressions}")
    env.pop("FONTCONFIG_FILE", None)
    return env


def font_config(home, env, name, files):
    """env with a font configuration holding only copies of the files."""
    folder = os.path.join(home, name)
    os.makedirs(folder)
    for f in files:
        shutil.copy(f, folder)
    conf = os.path.join(home, name + ".conf")
    with open(conf, "w", encoding="utf-8") as out:
        out.write(CONF.format(fonts=folder, cache=os.path.join(home, name + "-cache")))
    return dict(env, FONTCONFIG_FILE=conf)


def fits_a_face(name):
    try:
        return len(name.encode("cp1252")) < 32
    except UnicodeEncodeError:
        return False


def fc_list(env, pattern, fmt):
    out = subprocess.run(["fc-list", "--format", fmt, pattern], env=env, check=True,
                         capture_output=True, text=True).stdout
    return sorted({line for line in out.split("\n") if line and fits_a_face(line)})


def probe_families(probe, env):
    out = subprocess.run([probe, "families"], env=env, check=True, capture_output=True,
                         text=True).stdout
    rows = {}
    for line in out.split("\n"):
        if line:
            face, kind, charset, pitch_family, weight = line.split("\t")
            rows[face] = (int(kind), int(charset), int(pitch_family), int(weight))
    return rows


class Checks:
    def __init__(self):
        self.failures = 0

    def equal(self, what, got, want):
        ok = got == want
        print(f"{what}: {'ok' if ok else 'FAIL'}")
        if not ok:
            print(f"  layer:      {got}\n  fontconfig: {want}")
            self.failures += 1

    def true(self, what, ok, detail=""):
        print(f"{what}: {'ok' if ok else 'FAIL ' + detail}")
        self.failures += not ok


def compare_names(checks, label, probe, env):
    rows = probe_families(probe, env)
    truetype = sorted(f for f, r in rows.items() if r[0] & TRUETYPE_FONTTYPE)
    fixed = sorted(f for f, r in rows.items() if r[2] & 0x0F == FIXED_PITCH)
    checks.equal(f"{label}: TrueType families", truetype,
                 fc_list(env, ":scalable=true:outline=true", "%{family[0]}\n"))
    checks.equal(f"{label}: fixed-pitch families", fixed,
                 fc_list(env, ":spacing=mono", "%{family[0]}\n"))
    return rows


def panose_class(path):
    panose = TTFont(path)["OS/2"].panose
    if panose.bProportion == 9:
        return "Modern"
    if 11 <= panose.bSerifStyle <= 13:
        return "Swiss"
    if 2 <= panose.bSerifStyle <= 10:
        return "Roman"
    return None


def main():
    probe, pinned_conf = sys.argv[1], sys.argv[2]
    base = os.path.join(os.environ.get("HARBINLOW_BINARY_DIR", tempfile.gettempdir()), "testtmp")
    os.makedirs(base, exist_ok=True)
    checks = Checks()
    with tempfile.TemporaryDirectory(dir=base) as home:
        env = private_font_env(home)

        def config(name, files):
            return font_config(home, env, name, files)

        pinned = dict(env, FONTCONFIG_FILE=pinned_conf)
        rows = compare_names(checks, "pinned", probe, pinned)
        single = config("single", [os.path.join(LIBERATION, "LiberationSerif-Regular.ttf")])
        checks.equal("one font file: the walk", sorted(probe_families(probe, single)),
                     ["Liberation Serif"])
        compare_names(checks, "one font file", probe, single)
        empty = config("empty", [])
        checks.equal("no fonts: the walk", probe_families(probe, empty), {})
        compare_names(checks, "no fonts", probe, empty)
        compare_names(checks, "system", probe, env)

        for path in sorted(glob.glob(os.path.join(LIBERATION, "*.ttf"))):
            family = TTFont(path)["name"].getDebugName(1)
            want = panose_class(path)
            row = rows.get(family)
            got = FAMILIES.get(row[2] & 0xF0) if row else "not reported"
            checks.true(f"{os.path.basename(path)} ({family}): PANOSE says {want}", got == want,
                        f"reported {got}")
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main())
