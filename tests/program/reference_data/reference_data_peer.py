#!/usr/bin/python3
"""The reference data the build made, read again by independent peers:

- iconv turns each file from Windows-1252 into UTF-8, which must equal the
  text this script derives on its own from the sources (T2Data/src/forms.tsv
  and lists/*.tsv, Debian's iso_4217.json, the library's country table);
- Python's configparser (strict, cp1252) reads Vexa.dat and Vexa1.dat with
  no duplicate section or key, and gives for every key the value the
  program's profile reader gives (profile_dump);
- the e-file code of every filed form, derived from TITLES by the program's
  rule, is the forms list's efile, no two filed forms share one, and the
  forms tree's tooltip lookup finds each title's subtitle;
- every CURRENCYCODE code is an ICU currency unit; every COUNTRYCODE1 code is
  ICU's ISO 3166 alpha-3 of a country or one of the list's own non-ISO
  entries, and the two-letter countries behind it are in python3-stdnum's
  and tzdata's ISO 3166 lists; the iso-codes read is the version sources.tsv
  names;
- the csv module reads IndustryCode.dat: a title line, three fields a row,
  codes of 2 to 6 digits, every parent present, and the count per level
  against the counts Statistics Canada states once sources.tsv records them.

usage: reference_data_peer.py PROFILE_DUMP SOURCE_ROOT BUILD_T2DATA
"""
import configparser
import csv
import io
import json
import os
import re
import subprocess
import sys

import icu
import stdnum.isin

ISO_4217 = "/usr/share/iso-codes/json/iso_4217.json"
ISO3166_TAB = "/usr/share/zoneinfo/iso3166.tab"
GIFI_SECTIONS = ["ASSETS", "LIBILITIES", "EQUITY", "RETAIN", "REVENUE", "SALESCOST", "OPERATINGEXP",
                 "FARMINGREV", "FARMINGEXP", "OTHERCOMP", "EXTRAORDINARY"]
VEXA_LISTS = ["REGULATION", "SCIENCECODE", "TRADECODE", "REFUND_CODE", "RELATIONSHIP_CODE",
              "ASSOCIATION_CODE", "SHAREHOLDER_CODE", "PLAN_CODE", "T4PS_FILED_CODE", "CORP_CODE"]
VEXA1_LISTS = ["ERICodes", "ForeignAffiliate", "PaymentCode", "BookFormat", "BookClassification",
               "EDOC_ERROR"]
FIXED_EFILE = {26: "200", 166: "032", 167: "425", 169: "047", 170: "048", 171: "422", 172: "423",
               174: "030", 208: "061", 209: "062"}
RANGE_SECTORS = {"31-33": ("31", "33"), "44-45": ("44", "45"), "48-49": ("48", "49")}
# COUNTRYCODE1 entries the filing knows that are no ISO 3166 country.
NON_ISO_COUNTRIES = {"AZO": "Azores", "CMP": "Campione", "CNP": "Canary Islands",
                     "MDR": "Madeira", "0X5": "Stateless", "0XX": "Other Country"}

failures = []


def fail(message):
    failures.append(message)


def tsv(path):
    with open(path, encoding="utf-8", newline="") as f:
        lines = [line.rstrip("\r\n") for line in f]
    header = lines[0].split("\t")
    return [dict(zip(header, line.split("\t"))) for line in lines[1:] if line]


def country_codes(root):
    """kCountryCodes of the library's table, its C literals decoded."""
    text = open(os.path.join(root, "Sundry", "CountryTables.cpp"), encoding="ascii").read()
    block = text[text.index("kCountryCodes"):]
    block = block[block.index("{") + 1:block.index("};")]
    values = []
    # An entry is one or more literals (clang-format may break them over
    # lines) and a comma.
    for entry in re.findall(r'((?:"(?:[^"\\]|\\.)*"\s*)+),', block):
        raw = b""
        for piece in re.findall(r'"((?:[^"\\]|\\.)*)"', entry):
            raw += re.sub(rb"\\x([0-9A-Fa-f]{2})", lambda m: bytes([int(m.group(1), 16)]),
                          piece.encode("ascii"))
        values.append(raw.decode("cp1252"))
    return values


def currencies():
    entries = json.load(open(ISO_4217, encoding="utf-8"))["4217"]
    rank = {"CAD": 0, "USD": 1}
    entries.sort(key=lambda e: (rank.get(e["alpha_3"], 2), e["alpha_3"]))
    return ["%s: %s" % (e["alpha_3"], e["name"]) for e in entries]


def section(name, values, keyed=None):
    out = "[%s]\r\n" % name
    if keyed is not None:
        return out + "".join("%s=%s\r\n" % kv for kv in keyed)
    return out + "".join("%d=%s\r\n" % (i, v) for i, v in enumerate(values))


def expected_files(root):
    src = os.path.join(root, "T2Data", "src")
    forms = tsv(os.path.join(src, "forms.tsv"))
    gifi = tsv(os.path.join(src, "lists", "gifi.tsv"))
    codes = tsv(os.path.join(src, "lists", "codes.tsv"))
    naics = tsv(os.path.join(src, "lists", "naics.tsv"))
    sic = tsv(os.path.join(src, "lists", "sic.tsv"))

    def code_lists(names):
        out = ""
        for name in names:
            rows = [r for r in codes if r["section"] == name and r["code"]]
            if name == "EDOC_ERROR":
                out += section(name, None, [(r["code"], r["description"]) for r in rows])
            else:
                out += section(name, ["%s: %s" % (r["code"], r["description"]) for r in rows])
        return out

    vexa = section("TITLES", None, [(f["code"], f["title"] + ("," + f["subtitle"] if f["subtitle"] else ""))
                                    for f in forms])
    for name in GIFI_SECTIONS:
        rows = sorted((r for r in gifi if r["section"] == name), key=lambda r: int(r["code"]))
        vexa += section(name, ["%s: %s" % (r["code"], r["description"]) for r in rows])
    vexa += code_lists(VEXA_LISTS)

    money = currencies()
    records = []
    for r in naics:
        code, title = r["code"], r["title"]
        if code in RANGE_SECTORS:
            code, title = RANGE_SECTORS[code][0], "%s (%s)" % (title, code)
        records.append((code, title, r["description"].replace("\\n", "\n")))
    vexa1 = code_lists(VEXA1_LISTS)
    vexa1 += section("CURRENCYCODE", money)
    vexa1 += section("CURRENCYCODE_FOREIGN", [m for m in money if not m.startswith("CAD:")])
    vexa1 += section("COUNTRYCODE1", country_codes(root))
    vexa1 += section("NAICSCODE", ["%s: %s" % (c, t) for c, t, _ in records if len(c) == 6])

    industry = io.StringIO(newline="")
    writer = csv.writer(industry, lineterminator="\r\n")
    writer.writerow(["Code", "Title", "Description"])
    writer.writerows(records)

    sic_text = ""
    for r in sic:
        if r["kind"] == "catalog":
            sic_text += "[%s]\r\n" % r["title"]
        elif r["kind"] == "heading":
            sic_text += r["title"] + "\r\n"
        else:
            sic_text += "%s\t%s\r\n" % (r["code"], r["title"])
    return {"Vexa.dat": vexa, "Vexa1.dat": vexa1, "IndustryCode.dat": industry.getvalue(),
            "SIC.dat": sic_text}, forms, naics


def check_iconv(data_dir, expected):
    for name, text in expected.items():
        result = subprocess.run(["iconv", "-f", "WINDOWS-1252", "-t", "UTF-8", os.path.join(data_dir, name)],
                                capture_output=True)
        if result.returncode != 0:
            fail("iconv cannot convert %s: %s" % (name, result.stderr.decode(errors="replace")))
            continue
        got = result.stdout.decode("utf-8")
        if got != text:
            a, b = got.splitlines(True), text.splitlines(True)
            at = next((i for i in range(min(len(a), len(b))) if a[i] != b[i]), min(len(a), len(b)))
            fail("%s: line %d reads %r, the sources give %r" % (name, at + 1, a[at] if at < len(a) else None,
                                                                 b[at] if at < len(b) else None))
    print("iconv: %d files equal the text the sources give" % len(expected))


def check_configparser(probe, data_dir):
    for name in ("Vexa.dat", "Vexa1.dat"):
        path = os.path.join(data_dir, name)
        parser = configparser.ConfigParser(strict=True, interpolation=None)
        try:
            with open(path, encoding="cp1252", newline="") as f:
                parser.read_file(f)
        except configparser.Error as error:
            fail("configparser: %s: %s" % (name, error))
            continue
        dump = subprocess.run([probe, path], capture_output=True, check=True).stdout.decode("cp1252")
        ours = {}
        for line in dump.splitlines():
            sec, key, value = line.split("\t", 2)
            if key:
                ours[(sec.lower(), key.lower())] = value
        theirs = {(sec.lower(), key): value for sec in parser.sections() for key, value in parser.items(sec)}
        for k in sorted(set(ours) | set(theirs)):
            if ours.get(k) != theirs.get(k):
                fail("%s [%s] %s: the profile reader gives %r, configparser %r" % (name, k[0], k[1], ours.get(k),
                                                                                 theirs.get(k)))
        print("configparser: %s, %d sections and %d keys as the profile reader reads them"
              % (name, len(parser.sections()), len(theirs)))


def check_titles(data_dir, forms):
    text = open(os.path.join(data_dir, "Vexa.dat"), encoding="cp1252", newline="").read()
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read_string(text)
    titles = dict(parser.items("TITLES"))
    codes = {}
    filed = 0
    for form in forms:
        value = titles.get(form["code"], "")
        title, _, subtitle = value.partition(",")
        if not title:
            fail("TITLES has no title for %s" % form["code"])
            continue
        if form["efile"]:
            filed += 1
            number = int(form["number"])
            code = FIXED_EFILE.get(number) or title[1:].rjust(3, "0")
            if code != form["efile"]:
                fail("%s: its title %r gives the e-file code %s, the forms list says %s"
                     % (form["code"], title, code, form["efile"]))
            if code in codes:
                fail("%s and %s share the e-file code %s" % (codes[code], form["code"], code))
            codes[code] = form["code"]
        # The forms tree: the item's text up to its first "-" keys "=" key ","
        # (any case) in the whole file; the tip runs to the next CR.
        key = ("%s-#2" % title).split("-")[0]
        at = text.lower().find("=" + key.lower() + ",")
        tip = ""
        if at >= 0:
            start = at + len(key) + 2
            end = text.find("\r", start)
            tip = text[start:end if end >= 0 else None]
        if tip != subtitle:
            fail("the tooltip of %s reads %r, not its subtitle %r" % (form["code"], tip, subtitle))
    print("titles: %d forms, %d filed, every e-file code derived from its title, every tooltip its subtitle"
          % (len(forms), filed))


def check_currencies_countries(probe, root, data_dir):
    dump = subprocess.run([probe, os.path.join(data_dir, "Vexa1.dat")], capture_output=True,
                          check=True).stdout.decode("cp1252")
    lists = {}
    for line in dump.splitlines():
        sec, key, value = line.split("\t", 2)
        if key:
            lists.setdefault(sec, []).append(value.split(":", 1)[0])
    units = {u.getSubtype() for u in icu.MeasureUnit.getAvailable("currency")}
    money = lists.get("CURRENCYCODE", [])
    missing = [c for c in money if c not in units]
    if missing or money[:2] != ["CAD", "USD"]:
        fail("CURRENCYCODE: not ICU currencies %s, or not CAD and USD first: %s" % (missing, money[:2]))
    if lists.get("CURRENCYCODE_FOREIGN") != money[1:]:
        fail("CURRENCYCODE_FOREIGN is not CURRENCYCODE without CAD")
    alpha2_of = {icu.Locale("", c).getISO3Country(): c for c in icu.Locale.getISOCountries()}
    stdnum_iso = set(stdnum.isin._iso_3116_1_country_codes)
    tz_iso = {line.split("\t")[0] for line in open(ISO3166_TAB, encoding="utf-8") if line[:1].isalpha()}
    countries = lists.get("COUNTRYCODE1", [])
    if not countries:
        fail("COUNTRYCODE1 is empty")
    for code in countries:
        if code in NON_ISO_COUNTRIES:
            continue
        alpha2 = alpha2_of.get(code)
        if alpha2 is None:
            fail("COUNTRYCODE1: %s is neither an ISO 3166 alpha-3 code to ICU nor a named non-ISO entry" % code)
        elif alpha2 not in stdnum_iso or alpha2 not in tz_iso:
            fail("COUNTRYCODE1: %s (%s) is missing from stdnum's or tzdata's ISO 3166 list" % (code, alpha2))
    for code, name in NON_ISO_COUNTRIES.items():
        if code not in countries:
            fail("COUNTRYCODE1 lacks its own entry %s (%s)" % (code, name))
    installed = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "iso-codes"], capture_output=True,
                               text=True).stdout.strip()
    sources = {r["id"]: r for r in tsv(os.path.join(root, "T2Data", "src", "lists", "sources.tsv"))}
    named = re.search(r"iso-codes (\S+):", sources.get("iso-codes", {}).get("publication", ""))
    if named is None or named.group(1) != installed:
        fail("sources.tsv names iso-codes %s, the installed version is %s: read the currency list again"
             % (named.group(1) if named else None, installed))
    print("currencies: %d ICU currency units; countries: %d codes, %d ISO (ICU, stdnum, tzdata) and %d of "
          "the filing's own; iso-codes %s" % (len(money), len(countries), len(countries) - len(NON_ISO_COUNTRIES),
                                              len(NON_ISO_COUNTRIES), installed))


def check_industry_codes(root, data_dir, naics):
    with open(os.path.join(data_dir, "IndustryCode.dat"), encoding="cp1252", newline="") as f:
        rows = list(csv.reader(f))
    if rows[0] != ["Code", "Title", "Description"]:
        fail("IndustryCode.dat: the title line reads %r" % rows[0])
    codes = []
    for row in rows[1:]:
        if len(row) != 3 or not re.fullmatch(r"\d{2,6}", row[0]):
            fail("IndustryCode.dat: a row reads %r" % row)
            continue
        codes.append(row[0])
    present = set(codes)

    def sector(code):
        for first, last in RANGE_SECTORS.values():
            if first <= code[:2] <= last:
                return first
        return code[:2]

    for code in codes:
        parent = sector(code) if len(code) == 3 else code[:-1]
        if len(code) > 2 and parent not in present:
            fail("IndustryCode.dat: %s has no parent %s" % (code, parent))
    if len(codes) != len(naics):
        fail("IndustryCode.dat holds %d codes, naics.tsv %d" % (len(codes), len(naics)))
    counts = [sum(1 for c in codes if len(c) == n) for n in range(2, 7)]
    levels = ["sectors", "subsectors", "industry groups", "industries", "Canadian industries"]
    stated = {r["id"]: r for r in tsv(os.path.join(root, "T2Data", "src", "lists", "sources.tsv"))}.get(
        "statcan-naics-2022-counts", {})
    numbers = re.findall(r"(\d+) (?:sectors|subsectors|industry groups|industries|Canadian industries)",
                         stated.get("publication", ""))
    if stated.get("retrieved") and len(numbers) == 5:
        for level, have, want in zip(levels, counts, map(int, numbers)):
            if have != want:
                fail("IndustryCode.dat: %d %s, Statistics Canada states %d" % (have, level, want))
        print("industry codes: the counts per level are Statistics Canada's")
    else:
        print("industry codes: %s; the counts Statistics Canada states are not yet read "
              "(sources.tsv statcan-naics-2022-counts)"
              % ", ".join("%d %s" % (n, level) for n, level in zip(counts, levels)))


def main():
    probe, root, data_dir = sys.argv[1:4]
    expected, forms, naics = expected_files(root)
    check_iconv(data_dir, expected)
    check_configparser(probe, data_dir)
    check_titles(data_dir, forms)
    check_currencies_countries(probe, root, data_dir)
    check_industry_codes(root, data_dir, naics)
    for message in failures:
        print("FAIL:", message)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
