"""The built-in country, state and province lists held against Debian's
iso-codes (ISO 3166-1 and 3166-2): the codes each list has beyond ISO and
the ISO codes it leaves out are exactly the known ones, and the names the
lists share with ISO read the same through Python's Windows-1252 codec.

usage: reference_lists_peer.py LISTS_PROBE
"""
import collections
import json
import subprocess
import sys

ISO = "/usr/share/iso-codes/json/"
probe = sys.argv[1]
failures = []


def check(what, got, expected):
    if got != expected:
        failures.append("%s: got %r, expected %r" % (what, got, expected))


def items(list_name):
    out = subprocess.run([probe, list_name], capture_output=True, check=True).stdout
    return out.decode("cp1252").split("\n")[:-1]


def split(item):
    code, name = item.split(": ", 1)
    return code, name


countries1 = json.load(open(ISO + "iso_3166-1.json", encoding="utf-8"))["3166-1"]
subdivisions = json.load(open(ISO + "iso_3166-2.json", encoding="utf-8"))["3166-2"]
alpha2 = {c["alpha_2"] for c in countries1}
alpha3 = {c["alpha_3"]: c["name"] for c in countries1}

countries = [split(i)[0] for i in items("COUNTRIES")]
check("COUNTRIES items", len(countries), 248)
check("COUNTRIES unique codes", len(set(countries)), 248)
check("COUNTRIES codes not in ISO", set(countries) - alpha2, {"AN", "XK", "X5", "XX"})
check("ISO alpha-2 codes absent", alpha2 - set(countries), {"BQ", "CV", "CW", "SS", "SX"})

code_rows = [split(i) for i in items("COUNTRYCODE")]
codes = [c for c, _ in code_rows]
check("COUNTRYCODE items", len(codes), 256)
check("COUNTRYCODE unique codes", len(set(codes)), 255)
check("COUNTRYCODE codes twice", {c for c, n in collections.Counter(codes).items() if n > 1}, {"GBR"})
check("COUNTRYCODE codes not in ISO", set(codes) - set(alpha3), {"AZO", "CMP", "CNP", "MDR", "0X5", "0XX"})
check("ISO alpha-3 codes absent", set(alpha3) - set(codes), set())
names = dict(code_rows)
for code in ("ALA", "CUW", "REU", "BLM", "AFG", "ZWE"):
    check("name of " + code, names[code], alpha3[code])

us_iso = {s["code"][3:] for s in subdivisions if s["code"].startswith("US-")}
us = [split(i)[0] for i in items("USPROVINCES")]
check("USPROVINCES items", len(us), 59)
check("USPROVINCES codes not in ISO", set(us) - us_iso, {"FM", "MH", "PW"})
check("ISO US codes absent", us_iso - set(us), {"UM"})

ca_iso = {s["code"][3:] for s in subdivisions if s["code"].startswith("CA-")}
check("CA_PROVINCE codes", set(items("provinces")), ca_iso)
check("Canadian part of CANUSPROVINCES", {split(i)[0] for i in items("CANUSPROVINCES")[:13]}, ca_iso)
check("TAXJURISDICTION provinces", {split(i)[0] for i in items("TAXJURISDICTION")} & ca_iso, ca_iso)

for f in failures:
    print("FAIL", f)
print("%d failures" % len(failures))
sys.exit(1 if failures else 0)
