#!/usr/bin/python3
"""A foreign host of libGRX.so: Python's ctypes declares every export the
library carries (tests/engine/grx_exports.tsv) with its result type and
calls it, without attaching the engine first, with the null handle and with
a handle no call ever gave. Each must answer its none-result and leave the
caller's buffers and out-values as they were. CreateWS with no parent
must give null after the box "Create Failed (1406)", which the headless
responder prints on the standard error.

    exports_foreign.py LIBGRX EXPORTS_TSV
"""
import ctypes
import os
import sys
import tempfile

NEVER_GIVEN = 0x7FFF0042
MARK = b"#"
BUFFER_SIZE = 16384
UNTOUCHED = 0x5EED


class Rect(ctypes.Structure):
    _fields_ = [(name, ctypes.c_int32) for name in ("left", "top", "right", "bottom")]


CALLBACK = ctypes.CFUNCTYPE(ctypes.c_ssize_t, ctypes.c_void_p, ctypes.c_uint, ctypes.c_size_t,
                            ctypes.c_ssize_t)

RESULTS = {
    "void": None, "bool": ctypes.c_int, "long": ctypes.c_long, "int": ctypes.c_int,
    "short": ctypes.c_short, "dword": ctypes.c_uint32, "double": ctypes.c_double,
    "rect": Rect, "hwnd": ctypes.c_void_p,
}
# What a foreign handle gets, per result type (the list may name it).
NONE = {"long": -1, "int": 0, "short": -1, "dword": 0xFFFFFFFF, "double": 0.0, "bool": 0}


class Arguments:
    """The values of one call, and what must still hold afterwards."""

    def __init__(self, kinds):
        self.types, self.values, self.buffers, self.outs = [], [], [], []
        for kind in kinds:
            self.add(kind)

    def add(self, kind):
        plain = {"long": (ctypes.c_long, 1), "int": (ctypes.c_int, 1), "short": (ctypes.c_short, 1),
                 "unsigned": (ctypes.c_uint, 1), "dword": (ctypes.c_uint32, 1),
                 "double": (ctypes.c_double, 1.5), "float": (ctypes.c_float, 1.5),
                 "text": (ctypes.c_char_p, b"text")}
        outs = {"int_out": ctypes.c_int, "long_out": ctypes.c_long, "dword_out": ctypes.c_uint32}
        if kind in plain:
            ctype, value = plain[kind]
            self.types.append(ctype)
            self.values.append(value)
        elif kind == "buffer":
            buffer = ctypes.create_string_buffer(MARK * BUFFER_SIZE, BUFFER_SIZE)
            self.buffers.append(buffer)
            self.types.append(ctypes.c_char_p)
            self.values.append(ctypes.cast(buffer, ctypes.c_char_p))
        elif kind in outs:
            out = outs[kind](UNTOUCHED)
            self.outs.append(out)
            self.types.append(ctypes.POINTER(outs[kind]))
            self.values.append(ctypes.pointer(out))
        elif kind == "callback":
            self.types.append(CALLBACK)
            self.values.append(CALLBACK(lambda *args: 0))
        else:
            raise ValueError("unknown argument kind " + kind)

    def untouched(self):
        return all(b.raw == MARK * BUFFER_SIZE for b in self.buffers) and \
            all(o.value == UNTOUCHED for o in self.outs)


def read_exports(path):
    rows = []
    with open(path, encoding="utf-8") as listing:
        for line in listing:
            if line.startswith("#") or not line.strip():
                continue
            name, result, arguments, none = line.rstrip("\n").split("\t")
            kinds = [] if arguments in ("-", "library", "create") else arguments.split()
            rows.append((name, result, arguments, kinds, none))
    return rows


def expected_none(result, none):
    if result == "rect":
        return (0, 0, 0, 0)
    if none != "-":
        return float(none) if result == "double" else int(none, 0)
    return NONE.get(result)


def call_with_handle(lib, name, result, kinds, none, handle):
    function = getattr(lib, name)
    arguments = Arguments(kinds)
    function.restype = RESULTS[result]
    function.argtypes = [ctypes.c_void_p] + arguments.types
    answer = function(handle, *arguments.values)
    problems = []
    if result == "rect":
        answer = (answer.left, answer.top, answer.right, answer.bottom)
    if result != "void" and answer != expected_none(result, none):
        problems.append("%s(%#x) gave %r, not %r" % (name, handle, answer, expected_none(result, none)))
    if not arguments.untouched():
        problems.append("%s(%#x) wrote into the caller's buffers" % (name, handle))
    return problems


def create_without_parent(lib):
    """CreateWS with a null parent, the standard error caught in a file."""
    create = lib.CreateWS
    create.restype = ctypes.c_void_p
    create.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_uint32, ctypes.POINTER(Rect),
                       ctypes.c_void_p, ctypes.c_uint, ctypes.c_char_p]
    place = Rect(0, 0, 100, 100)
    sys.stderr.flush()
    saved = os.dup(2)
    with tempfile.TemporaryFile() as caught:
        os.dup2(caught.fileno(), 2)
        try:
            handle = create(b"GRX_CTRL", b"foreign", 0x10000000, ctypes.byref(place), None, 1, None)
        finally:
            os.dup2(saved, 2)
            os.close(saved)
        caught.seek(0)
        text = caught.read().decode("latin-1")
    problems = []
    if handle:
        problems.append("CreateWS without a parent gave a window")
    if "Create Failed (1406)" not in text:
        problems.append("no 'Create Failed (1406)' on the standard error: %r" % text)
    return problems


def main():
    lib_path, list_path = sys.argv[1:3]
    lib = ctypes.CDLL(lib_path)
    rows = read_exports(list_path)
    problems = []
    called = 0
    for name, result, arguments, kinds, none in rows:
        if arguments in ("library", "create"):
            continue
        for handle in (0, NEVER_GIVEN):
            problems += call_with_handle(lib, name, result, kinds, none, handle)
            called += 1
    problems += create_without_parent(lib)
    detach = lib.GRXLibraryDetach
    detach.restype = None
    detach()
    for problem in problems:
        print(problem)
    print("%d calls, %d problems" % (called + 1, len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
