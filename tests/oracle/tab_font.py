#!/usr/bin/python3
"""The engine's sheet-tab font held against fontconfig and the font files.

Under each configuration (the pinned Liberation folder, a folder holding
only Liberation Serif, and one without fonts) `fc-list` lists the regular
scalable outline faces and fontTools reads each file's OS/2 PANOSE. The
engine's search must end on the first family, by name, whose PANOSE says
sans serif (serif style 11 to 13, and not monospaced: a monospaced face is
of the modern family), else on the first family listed; with no scalable
font at all it takes the interface font under the face "Arial". Its height
is the scroll bar's 17 pixels less one, its width 0.

usage: tab_font.py PROBE PINNED_FONTS_CONF
"""
import os
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont

from font_families import LIBERATION, fits_a_face, font_config, private_font_env


def regular_faces(env):
    """(family, file) of each regular scalable outline face, by family name."""
    out = subprocess.run(["fc-list", "--format", "%{family[0]}|%{file}\n",
                          ":scalable=true:outline=true:weight=80"],
                         env=env, check=True, capture_output=True, text=True).stdout
    faces = {}
    for line in out.split("\n"):
        if "|" in line:
            family, path = line.split("|", 1)
            if fits_a_face(family):
                faces.setdefault(family, path)
    return sorted(faces.items())


def says_sans_serif(path):
    panose = TTFont(path)["OS/2"].panose
    return 11 <= panose.bSerifStyle <= 13 and panose.bProportion != 9


def expected_face(env):
    faces = regular_faces(env)
    if not faces:
        return "Arial"
    for family, path in faces:
        if says_sans_serif(path):
            return family
    return faces[0][0]


def probe_fonts(probe, env):
    out = subprocess.run([probe], env=env, check=True, capture_output=True, text=True).stdout
    fonts = {}
    for line in out.split("\n"):
        if line:
            name, face, height, width = line.split("|")
            fonts[name] = (face, int(height), int(width))
    return fonts


def main():
    probe, pinned_conf = sys.argv[1], sys.argv[2]
    base = os.path.join(os.environ.get("HARBINLOW_BINARY_DIR", tempfile.gettempdir()), "testtmp")
    os.makedirs(base, exist_ok=True)
    failures = 0
    with tempfile.TemporaryDirectory(dir=base) as home:
        env = dict(private_font_env(home), XDG_CONFIG_HOME=os.path.join(home, "config"), TMPDIR=home)

        def config(name, files):
            return font_config(home, env, name, files)

        configurations = [
            ("pinned", dict(env, FONTCONFIG_FILE=pinned_conf)),
            ("Liberation Serif only", config("serif", [os.path.join(LIBERATION, "LiberationSerif-Regular.ttf")])),
            ("no fonts", config("empty", [])),
        ]
        for label, config_env in configurations:
            want = (expected_face(config_env), 16, 0)
            got = probe_fonts(probe, config_env)["tab"]
            ok = got == want
            print(f"{label}: tab font {got}: {'ok' if ok else 'FAIL, expected ' + str(want)}")
            failures += not ok
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
