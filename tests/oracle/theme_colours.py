#!/usr/bin/python3
"""The layer's system colours held against the GTK theme.

The probe starts wx with the wx backend, once under GTK_THEME=Adwaita and
once under Adwaita:dark. Each time GetSysColor(COLOR_WINDOW) and
(COLOR_WINDOWTEXT) must equal what wxSystemSettings reads from GTK, and the
two runs must differ (the colours come from the theme, not from a table).

usage: theme_colours.py PROBE
"""
import os
import subprocess
import sys
import tempfile


def run(probe, theme, home):
    env = dict(os.environ, GTK_THEME=theme, HOME=home, XDG_CONFIG_HOME=home,
               XDG_CACHE_HOME=home, XDG_DATA_HOME=home)
    out = subprocess.run([probe], env=env, check=True, capture_output=True, text=True,
                         timeout=60).stdout
    colours = {}
    for line in out.split("\n"):
        if line:
            name, layer, desktop = line.split()
            colours[name] = (layer, desktop)
    return colours


def main():
    probe = sys.argv[1]
    base = os.path.join(os.environ.get("HARBINLOW_BINARY_DIR", tempfile.gettempdir()), "testtmp")
    os.makedirs(base, exist_ok=True)
    failures = 0
    runs = {}
    with tempfile.TemporaryDirectory(dir=base) as home:
        for theme in ("Adwaita", "Adwaita:dark"):
            runs[theme] = run(probe, theme, home)
            for name in ("window", "windowtext"):
                layer, desktop = runs[theme].get(name, ("missing", "missing"))
                ok = layer == desktop and layer != "missing"
                print(f"{theme} {name}: layer {layer}, GTK {desktop}: {'ok' if ok else 'FAIL'}")
                failures += not ok
    for name in ("window", "windowtext"):
        light = runs["Adwaita"].get(name, ("",))[0]
        dark = runs["Adwaita:dark"].get(name, ("",))[0]
        ok = light != dark
        print(f"{name} differs between the themes ({light} / {dark}): {'ok' if ok else 'FAIL'}")
        failures += not ok
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
