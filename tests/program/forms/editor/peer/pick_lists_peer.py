#!/usr/bin/python3
"""The in-cell editor's pick lists against independent readers.

1. configparser: Vexa.dat and Vexa1.dat are written in Windows-1252 by
   Python's RawConfigParser. For every list format read from those files,
   the editor's list must be "(Empty)" and then the values of the keys "0",
   "1", ... up to the first empty one, in order; "(Empty)" commits nothing
   and every other item its text before ":".
2. Python's sort: for every GIFI category, the description list must be the
   (code, description) pairs of the section, headings ("---") and values
   without ":" left out, sorted by the Windows-1252 bytes of the
   description, shown as description, two blanks and code, the code as the
   item's data.
3. python3-xlrd: a return with related corporations, T1134 entries and
   capital cost allowance classes typed in is saved as .xls; xlrd reads
   "Ref" column N from row 32, ASSOCIATED C11:C170 and T1134INFO columns C,
   F and I of rows 4 to 53, the script applies the lists' filters itself and
   compares its lists with the editor's.

usage: pick_lists_peer.py PROBE FIXTURE_TPL WORK_FOLDER
"""
import configparser
import os
import shutil
import subprocess
import sys

import xlrd

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "oracle", "calc"))
import peer_calc  # noqa: E402

VEXA_SECTIONS = {
    "CELL_FORMAT_REGULATION": "REGULATION",
    "CELL_FORMAT_ASSETS": "ASSETS",
    "CELL_FORMAT_LIBILITIES": "LIBILITIES",
    "CELL_FORMAT_EQUITY": "EQUITY",
    "CELL_FORMAT_RETAIN": "RETAIN",
    "CELL_FORMAT_REVENUE": "REVENUE",
    "CELL_FORMAT_SALESCOST": "SALESCOST",
    "CELL_FORMAT_OPERATINGEXP": "OPERATINGEXP",
    "CELL_FORMAT_FARMINGREV": "FARMINGREV",
    "CELL_FORMAT_FARMINGEXP": "FARMINGEXP",
    "CELL_FORMAT_SCIENCECODE": "SCIENCECODE",
    "CELL_FORMAT_TRADE_CODE": "TRADECODE",
    "CELL_FORMAT_REFUND_CODE": "REFUND_CODE",
    "CELL_FORMAT_RELATIONSHIP_CODE": "RELATIONSHIP_CODE",
    "CELL_FORMAT_ASSOCIATION_CODE": "ASSOCIATION_CODE",
    "CELL_FORMAT_SHAREHOLDER_CODE": "SHAREHOLDER_CODE",
    "CELL_FORMAT_PLAN_CODE": "PLAN_CODE",
    "CELL_FORMAT_T4PS_FILED_CODE": "T4PS_FILED_CODE",
    "CELL_FORMAT_CORP_CODE": "CORP_CODE",
}
VEXA1_SECTIONS = {
    "CELL_FORMAT_CURRENCY_CODE": "CURRENCYCODE",
    "CELL_FORMAT_CURRENCY_CODE_FOREIGN": "CURRENCYCODE_FOREIGN",
    "CELL_FORMAT_NAICS_CODE": "NAICSCODE",
    "71": "ERICodes",
    "ForeignAffiliate": "ForeignAffiliate",
    "PaymentCode": "PaymentCode",
    "BookFormat": "BookFormat",
    "BookClassification": "BookClassification",
    "COUNTRYCODE1": "COUNTRYCODE1",
}
GIFI = {
    "AssetsDes": "ASSETS", "LibilitiesDes": "LIBILITIES", "EquityDes": "EQUITY",
    "RetainDes": "RETAIN", "RevenueDes": "REVENUE", "SalesCostDes": "SALESCOST",
    "OperatingExpDes": "OPERATINGEXP", "FarmingRev": "FARMINGREV", "FarmingExp": "FARMINGEXP",
}
WORDS = ["Cash", "cash float", "Deposits", "\u00c9pargne", "accounts", "Zinc", "bonds", "Alpha",
         "alpha beta", "Fees d\u00fbs", "Rent", "Ba"]


def section_values(index, name):
    """Distinct descriptions per section, a heading and a value without ':'
    among them, then an empty value and a key after it."""
    values = []
    for i in range(8 + index % 5):
        word = WORDS[(i * 7 + index) % len(WORDS)] + " %s %d" % (name.lower()[:3], i)
        values.append("%d:%s" % (1000 + 10 * i + index, word))
    values.insert(2, "---Heading %d---" % index)
    values.insert(4, "a value without a colon")
    values += ["", "9999:After the end"]
    return values


def write_ini(path, sections):
    parser = configparser.RawConfigParser()
    parser.optionxform = str
    for name, values in sections.items():
        parser.add_section(name)
        for key, value in enumerate(values):
            parser.set(name, str(key), value)
    with open(path, "w", encoding="cp1252") as f:
        parser.write(f)
    reread = configparser.RawConfigParser()
    reread.optionxform = str
    reread.read(path, encoding="cp1252")
    return reread


def install(work, templates):
    folder = os.path.join(work, "install")
    os.makedirs(os.path.join(folder, "T2Data"))
    shutil.copytree(templates, os.path.join(folder, "T2Data", "tpl"))
    with open(os.path.join(folder, "registry-machine.txt"), "w", encoding="utf-8") as f:
        f.write('key "Software\\\\brimwell\\\\Harbinlow T2 2025.2"\n')
        f.write('value "INSTALLDIR" sz "%s"\n' % folder)
    return folder


def read_lists(text):
    """{key: [item fields...]} from the probe's "list"/"item" lines."""
    lists, current = {}, None
    for line in text.split("\n"):
        fields = line.split("\t")
        if fields[0] == "list":
            current = "\t".join(fields[1:])
            lists[current] = []
        elif fields[0] == "item":
            lists[current].append(tuple(fields[1:]))
        elif fields[0] == "selected":
            lists[current].append(("selected", fields[1]))
    return lists


def run(probe, args, env, stdin):
    proc = subprocess.run([probe] + args, input=stdin, capture_output=True, text=True,
                          encoding="cp1252", env=env, check=False)
    if proc.returncode != 0:
        raise RuntimeError("%s %s failed: %s%s" % (probe, args, proc.stdout, proc.stderr))
    return proc.stdout


def check_files(probe, env, vexa, vexa1, failures):
    formats = list(VEXA_SECTIONS) + list(VEXA1_SECTIONS)
    lists = read_lists(run(probe, ["files"], env, "".join(f + "\n" for f in formats)))
    for fmt in formats:
        parser, section = ((vexa, VEXA_SECTIONS[fmt]) if fmt in VEXA_SECTIONS
                           else (vexa1, VEXA1_SECTIONS[fmt]))
        expected = [("(Empty)", "")]
        key = 0
        while parser.has_option(section, str(key)) and parser.get(section, str(key)):
            value = parser.get(section, str(key))
            expected.append((value, value.split(":")[0] if ":" in value else None))
            key += 1
        got = lists.get(fmt, [])
        if [g[0] for g in got] != [e[0] for e in expected]:
            failures.append("%s: items %r, configparser %r" % (fmt, got[:4], expected[:4]))
            continue
        for (text, committed), (_, code) in zip(got, expected):
            if code is not None and committed != code:
                failures.append("%s: %r commits %r, not %r" % (fmt, text, committed, code))


def check_gifi(probe, env, vexa, failures):
    lists = read_lists(run(probe, ["gifi"], env, "".join(n + "\n" for n in GIFI)))
    for name, section in GIFI.items():
        pairs = []
        key = 0
        while True:
            value = vexa.get(section, str(key), fallback="")
            key += 1
            if "---" in value:
                continue
            if not value:
                break
            if ":" not in value:
                continue
            code, description = value.split(":", 1)
            pairs.append((description.strip(), code))
        pairs.sort(key=lambda p: p[0].encode("cp1252"))
        expected = [("%s  %s" % (d, c), str(int(c))) for d, c in pairs]
        if lists.get(name) != expected:
            failures.append("%s: %r, Python sorts %r" % (name, lists.get(name), expected))


def text_of(sheet, row, col):
    value = sheet.cell_value(row, col)
    if isinstance(value, float):
        return ("%d" % value) if value == int(value) else repr(value)
    return str(value)


def check_return(probe, env, work, failures):
    typed = []
    for row, name in [(11, "Maple Holdings Ltd"), (12, "  Birch Inc  "), (14, "Maple Holdings Ltd"),
                      (170, "Last Row Co"), (171, "Import Only Ltd")]:
        typed.append(("ASSOCIATED", "C%d" % row, name))
    column_c = ["abcd", "-1", "0", "ABC", "abcd", "Zed", "zed corp", "Omega"]
    column_f = ["-1", "Fa", "fa", "Gamma", "0", "gam"]
    column_i = ["x", "0", "-1", "x"]
    for values, column in ((column_c, "C"), (column_f, "F"), (column_i, "I")):
        for i, value in enumerate(values):
            typed.append(("T1134INFO", "%s%d" % (column, 4 + 2 * i), value))
    typed.append(("T1134INFO", "C53", "Row 53"))
    typed.append(("T1134INFO", "C54", "Row 54"))
    for i, value in enumerate(["10", "101", "80", "125", "0", "12"]):
        typed.append(("Ref", "N%d" % (32 + i), value))
    book_path = os.path.join(work, "return.xls")
    requests = [("CELL_FORMAT_ASSOCIATED_CORP", "S50", 1, ""),
                ("%80", "T1134SUPP", 2, ""), ("%80", "T1134SUPP", 1, ""), ("%80", "S50", 1, ""),
                ("%81", "S50", 1, ""), ("%82", "T1134SUPP", 2, ""), ("%82", "S50", 1, ""),
                ("CCA", "S50", 1, "12.5")]
    stdin = "".join("\t".join(t) + "\n" for t in typed) + "\n"
    stdin += "".join("%s\t%s\t%d\t%s\n" % r for r in requests)
    out = run(probe, ["return", book_path], env, stdin)
    if not out.startswith("saved"):
        failures.append("the probe saved no return: %r" % out[:200])
        return
    lists = read_lists(out)
    book = xlrd.open_workbook(book_path)
    ref = book.sheet_by_name("Ref")
    associated = book.sheet_by_name("ASSOCIATED")
    info = book.sheet_by_name("T1134INFO")

    def column(sheet, col, first, last):
        return [text_of(sheet, r - 1, col).strip() if r - 1 < sheet.nrows and col < sheet.ncols
                else "" for r in range(first, last + 1)]

    def filtered(entries, drop):
        items = []
        for entry in entries:
            if not entry:
                continue
            if drop and (entry in ("-1", "0") or
                         any(i.lower().startswith(entry.lower()) for i in items)):
                continue
            items.append(entry)
        return items

    more_t1134 = "More ... (Open T1134 Info worksheet for more)"
    names = [n for n in column(associated, 2, 11, 170) if n]
    c, f, i = (column(info, k, 4, 53) for k in (2, 5, 8))
    classes, rows = [], []
    row = 32
    while row - 1 < ref.nrows and int(ref.cell_value(row - 1, 13) or 0) != 0:
        v = int(ref.cell_value(row - 1, 13))
        classes.append(("%d" % (v // 10)) if v % 10 == 0 else "%.1f" % (v * 0.1))
        rows.append(row)
        row += 1
    expected = {
        "CELL_FORMAT_ASSOCIATED_CORP\tS50\t1":
            ["(Empty)"] + names + ["More ... (Open Related Info worksheet for more)"],
        "%80\tT1134SUPP\t2": ["(Empty)"] + filtered(c, True) + [more_t1134],
        "%80\tT1134SUPP\t1": ["(Empty)"] + filtered(c, False) + [more_t1134],
        "%80\tS50\t1": ["(Empty)"] + filtered(c, False) + [more_t1134],
        "%81\tS50\t1": ["(Empty)"] + filtered(i, False) + [more_t1134],
        "%82\tT1134SUPP\t2": ["(Empty)"] + filtered(f, True) + [more_t1134],
        "%82\tS50\t1": ["(Empty)", more_t1134],
        "CCA\tS50\t1": ["(Empty)"] + classes,
    }
    for key, items in expected.items():
        got = [g[0] for g in lists.get(key, []) if g[0] != "selected"]
        if got != items:
            failures.append("%s: the editor lists %r, xlrd gives %r" % (key.replace("\t", " "), got, items))
    cca = lists.get("CCA\tS50\t1", [])
    if [int(g[1]) for g in cca[1:-1]] != rows:
        failures.append("CCA item data %r, rows %r" % (cca, rows))
    if ("selected", str(1 + classes.index("12.5"))) not in cca:
        failures.append("CCA 12.5 selects %r" % cca[-1:])


def main():
    probe, templates, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = peer_calc.private_env(work)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    folder = install(work, templates)
    env["HARBINLOW_INSTALL_DIR"] = folder
    vexa = write_ini(os.path.join(folder, "T2Data", "Vexa.dat"),
                     {s: section_values(n, s) for n, s in enumerate(VEXA_SECTIONS.values())})
    vexa1 = write_ini(os.path.join(folder, "T2Data", "Vexa1.dat"),
                      {s: section_values(n + 40, s) for n, s in enumerate(VEXA1_SECTIONS.values())})
    failures = []
    check_files(probe, env, vexa, vexa1, failures)
    check_gifi(probe, env, vexa, failures)
    check_return(probe, env, work, failures)
    for failure in failures[:40]:
        print(failure)
    print("%d failure(s)" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
