#!/usr/bin/python3
"""What the recalculation checks share: private folders for the peers, the
peers' CSV values, cell values read from an Excel 97 file, the engine's
calc probe, and the comparison of one value with a peer's text."""
import os
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import biff_dump  # noqa: E402

# The file's error codes and the texts both peers print for them.
ERROR_TEXTS = {0x00: "#NULL!", 0x07: "#DIV/0!", 0x0F: "#VALUE!", 0x17: "#REF!", 0x1D: "#NAME?",
               0x24: "#NUM!", 0x2A: "#N/A"}
# LibreOffice's CSV: field separator, quote, UTF-8, first line, no "as
# shown" (full precision), every sheet to a file of its own.
LO_CSV = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"


def private_env(work):
    """HOME, XDG_* and TMPDIR in folders under work."""
    env = dict(os.environ)
    for var, sub in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                     ("XDG_CACHE_HOME", "cache"), ("TMPDIR", "tmp")):
        env[var] = os.path.join(work, sub)
        os.makedirs(env[var], exist_ok=True)
    env["LC_ALL"] = "C.UTF-8"
    return env


def read_csv(path):
    import csv
    with open(path, encoding="utf-8", newline="") as stream:
        return [row for row in csv.reader(stream)]


def gnumeric_values(book, out, env, recalc=True):
    """Gnumeric's values of every sheet: a list of rows of texts per sheet."""
    pattern = os.path.join(out, "gn_%n.csv")
    command = ["ssconvert"] + (["--recalc"] if recalc else []) + ["-S", book, pattern]
    subprocess.run(command, check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    sheets = []
    while os.path.exists(pattern.replace("%n", str(len(sheets)))):
        sheets.append(read_csv(pattern.replace("%n", str(len(sheets)))))
    return sheets


def libreoffice_values(book, sheet_names, out, env):
    """LibreOffice's values of the named sheets, with a private profile."""
    folder = os.path.join(out, "lo")
    profile = "file://" + os.path.join(out, "lo-profile")
    subprocess.run(["soffice", "-env:UserInstallation=" + profile, "--headless", "--norestore",
                    "--convert-to", LO_CSV, "--outdir", folder, book],
                   check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    stem = os.path.splitext(os.path.basename(book))[0]
    return [read_csv(os.path.join(folder, "%s-%s.csv" % (stem, name))) for name in sheet_names]


def peer_text(sheets, sheet, row, col):
    rows = sheets[sheet] if sheet < len(sheets) else []
    if row >= len(rows) or col >= len(rows[row]):
        return ""
    return rows[row][col]


def rk_value(rk):
    if rk & 0x02:
        value = float(rk >> 2 if rk < 0x80000000 else (rk >> 2) - (1 << 30))
    else:
        value = struct.unpack("<d", struct.pack("<Q", (rk & 0xFFFFFFFC) << 32))[0]
    return value / 100 if rk & 0x01 else value


def constants(path):
    """Constant cells of every sheet: (sheet, row, col, kind, value) with
    kind num, text, bool or err (the file's error code)."""
    out = []
    sheet = -1
    strings = []
    for kind, body in biff_dump.records(path):
        if kind == 0x0809 and struct.unpack_from("<H", body, 2)[0] == 0x10:
            sheet += 1
        elif kind == 0x00FC:  # SST (this corpus keeps it in one record)
            count = struct.unpack_from("<I", body, 4)[0]
            pos = 8
            for _ in range(count):
                n = struct.unpack_from("<H", body, pos)[0]
                text, pos = biff_dump.biff8_string(body, pos + 2, n)
                strings.append(text)
        elif kind == 0x0203:  # NUMBER
            row, col = struct.unpack_from("<HH", body, 0)
            out.append((sheet, row, col, "num", repr(struct.unpack_from("<d", body, 6)[0])))
        elif kind == 0x027E:  # RK
            row, col, _xf, rk = struct.unpack_from("<HHHI", body, 0)
            out.append((sheet, row, col, "num", repr(rk_value(rk))))
        elif kind == 0x00BD:  # MULRK
            row, first = struct.unpack_from("<HH", body, 0)
            for i in range((len(body) - 6) // 6):
                _xf, rk = struct.unpack_from("<HI", body, 4 + 6 * i)
                out.append((sheet, row, first + i, "num", repr(rk_value(rk))))
        elif kind == 0x00FD:  # LABELSST
            row, col, _xf, index = struct.unpack_from("<HHHI", body, 0)
            out.append((sheet, row, col, "text", strings[index]))
        elif kind == 0x0205:  # BOOLERR
            row, col, _xf, value, is_error = struct.unpack_from("<HHHBB", body, 0)
            out.append((sheet, row, col, "err" if is_error else "bool", str(value)))
    return out


class CalcProbe:
    """engine_calc_probe: one book, built and asked line by line."""

    def __init__(self, path):
        env = dict(os.environ)
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        self.proc = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                     encoding="cp1252", env=env)

    def ask(self, *fields):
        self.proc.stdin.write("\t".join(str(f) for f in fields) + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer:
            raise SystemExit("the calc probe stopped at: %r" % (fields,))
        return answer.rstrip("\n").split("\t")

    def ask_all(self, requests, chunk=256):
        """The answers to many requests, sent a chunk at a time: one round
        trip a chunk instead of one a request. A chunk's requests and answers
        stay well inside a pipe's buffer."""
        answers = []
        for start in range(0, len(requests), chunk):
            part = requests[start:start + chunk]
            self.proc.stdin.write("".join("\t".join(str(f) for f in fields) + "\n" for fields in part))
            self.proc.stdin.flush()
            for fields in part:
                answer = self.proc.stdout.readline()
                if not answer:
                    raise SystemExit("the calc probe stopped at: %r" % (fields,))
                answers.append(answer.rstrip("\n").split("\t"))
        return answers

    def close(self):
        self.proc.stdin.close()
        return self.proc.wait()


def same(ours, theirs, peer):
    """Whether the probe's answer (a split `get` line) shows as the peer's
    CSV text: numbers within 1e-12 relative, texts exactly, truth values
    (LibreOffice prints them as 1 and 0) and errors through their texts."""
    kind = ours[0]
    if kind == "num":
        try:
            x, y = float(ours[1]), float(theirs)
        except ValueError:
            return False
        return x == y or abs(x - y) <= 1e-12 * max(abs(x), abs(y))
    if kind == "text":
        return ours[1] == theirs
    if kind == "bool":
        truth = ours[1] == "1"
        shown = {"gnumeric": ("TRUE", "FALSE"), "libreoffice": ("1", "0")}[peer]
        return theirs == shown[0 if truth else 1]
    if kind == "err":
        return ERROR_TEXTS.get(int(ours[1])) == theirs
    return kind == "empty" and theirs == ""


def cell_name(sheet_names, sheet, row, col):
    letters = ""
    col += 1
    while col:
        col, rest = divmod(col - 1, 26)
        letters = chr(65 + rest) + letters
    return "%s!%s%d" % (sheet_names[sheet], letters, row + 1)
