#!/usr/bin/python3
"""Text extents of the device-context layer held against the font files.

The probe measures with its fonts pinned to the Liberation set. Here
fontconfig's own metric aliases (the system's 30-metric-aliases.conf), over
the same Liberation folder, say which file stands for each Windows face name,
and fontTools reads that file's advance widths and Windows ascent and
descent. GDI rounds each glyph's advance to whole pixels (halves up),
so the expected width is the sum of the rounded advances; the probe must be
within one pixel of it, and its height within one pixel of the rounded
ascent plus descent.

usage: gdi_text_metrics.py PROBE FONTS_CONF
"""
import math
import os
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont

CASES = [
    ("Arial", -13, "Hello World"),
    ("Arial", -13, "Harbinlow 2025 T2 Return"),
    ("Arial", -16, "The quick brown fox jumps"),
    ("Arial", 16, "Cell height"),
    ("Helvetica", -11, "Schedule 100"),
    ("Times New Roman", -13, "Balance sheet information"),
    ("Courier New", -13, "Monospaced 0123456789"),
    ("Arial", -133, "Printed at 600 dpi"),
]


ALIAS_CONF = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/liberation2</dir>
  <include>/etc/fonts/conf.d/30-metric-aliases.conf</include>
</fontconfig>
"""


def half_up(value):
    """GDI rounds halves up (Python's round() would round them to even)."""
    return math.floor(value + 0.5)


def font_file(face, env):
    out = subprocess.run(["fc-match", "-f", "%{file}", face], env=env, check=True,
                         capture_output=True, text=True)
    return out.stdout.strip()


def expected(path, height, text):
    font = TTFont(path)
    upem = font["head"].unitsPerEm
    os2 = font["OS/2"]
    ascent, descent = os2.usWinAscent, os2.usWinDescent
    ppem = -height if height < 0 else half_up(height * upem / (ascent + descent))
    cmap = font.getBestCmap()
    hmtx = font["hmtx"]
    width = sum(half_up(hmtx[cmap[ord(ch)]][0] * ppem / upem) for ch in text)
    return width, half_up(ascent * ppem / upem), half_up(descent * ppem / upem)


def private_home():
    """A temporary home under the build's test folder."""
    base = os.path.join(os.environ.get("HARBINLOW_BINARY_DIR", tempfile.gettempdir()), "testtmp")
    os.makedirs(base, exist_ok=True)
    return tempfile.TemporaryDirectory(dir=base)


def font_environments(home, fonts_conf):
    """The environments of the font-file side (fontconfig's metric aliases
    over the Liberation folder) and of the probe (the pinned fonts)."""
    base_env = dict(os.environ, HOME=home, XDG_CACHE_HOME=os.path.join(home, "cache"))
    aliases = os.path.join(home, "aliases.conf")
    with open(aliases, "w", encoding="utf-8") as f:
        f.write(ALIAS_CONF)
    return dict(base_env, FONTCONFIG_FILE=aliases), dict(base_env, FONTCONFIG_FILE=fonts_conf)


def main():
    probe, fonts_conf = sys.argv[1], sys.argv[2]
    with private_home() as home:
        system, pinned = font_environments(home, fonts_conf)
        args = [probe, "measure"]
        for face, height, text in CASES:
            args += [face, str(height), text]
        lines = subprocess.run(args, env=pinned, check=True, capture_output=True, text=True).stdout.split("\n")
        failures = 0
        for (face, height, text), line in zip(CASES, lines):
            cx, cy, ascent, descent = map(int, line.split())
            path = font_file(face, system)
            width, want_ascent, want_descent = expected(path, height, text)
            problems = []
            if abs(cx - width) > 1:
                problems.append(f"width {cx}, font file says {width}")
            if abs(ascent - want_ascent) > 1 or abs(descent - want_descent) > 1:
                problems.append(f"ascent/descent {ascent}/{descent}, font file says {want_ascent}/{want_descent}")
            if abs(cy - (want_ascent + want_descent)) > 1:
                problems.append(f"height {cy}, font file says {want_ascent + want_descent}")
            if height > 0 and abs(cy - height) > 1:
                problems.append(f"cell height {cy} for {height}")
            status = "FAIL " + "; ".join(problems) if problems else "ok"
            print(f"{face} {height} {text!r} ({os.path.basename(path)}): {status}")
            failures += bool(problems)
        if len(lines) < len(CASES):
            print("probe printed too few lines")
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
