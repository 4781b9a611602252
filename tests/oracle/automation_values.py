#!/usr/bin/python3
"""Python's own answers for the automation values the engine converts.

  automation_values.py guids
      one line per GUID of the workbook control's type library:
      "name {TEXT} bytes_le-in-hex", from the uuid module.
  automation_values.py numbers HEX...
      for each text (UTF-8 in hex): "float VALUE|error int VALUE|error",
      float() as repr and int() in decimal.
"""
import sys
import uuid

TAIL = "-0BC8-4041-B023-A2DA67BA72BA"
FIRST_GROUPS = [
    ("VELD", "67F88100"),
    ("VELDShowScrollbarConstants", "67F8810B"),
    ("VELDClearTypeConstants", "67F88119"),
    ("VELDFileTypeConstants", "67F8811A"),
    ("VELDBorderConstants", "67F88125"),
    ("VELDBorderStyleConstants", "67F88126"),
    ("VELDBookBorderConstants", "67F88139"),
    ("VELDFormatTypeConstants", "67F88137"),
    ("VELDCharSetConstants", "67F8813B"),
    ("VELDCellAttrConstants", "67F8813C"),
    ("VELDPgSetupAttrConstants", "67F8814A"),
    ("VELDPaperSizeConstants", "67F8814B"),
    ("IVELDRect", "67F88140"),
    ("VELDRect", "67F88141"),
    ("IVELDFindReplace", "67F88147"),
    ("VELDFindReplace", "67F88148"),
    ("IVELDBook", "67F88101"),
    ("DVELDEvents", "67F88102"),
    ("VELDBook", "67F88103"),
    ("IVELDBookView", "67F88132"),
    ("VELDBookView", "67F88131"),
]


def guids():
    for name, first in FIRST_GROUPS:
        g = uuid.UUID(first + TAIL)
        print(name, "{%s}" % str(g).upper(), g.bytes_le.hex().upper())


def attempt(convert, text):
    try:
        return convert(text)
    except ValueError:
        return None


def numbers(hex_texts):
    for h in hex_texts:
        text = bytes.fromhex(h).decode("utf-8")
        f = attempt(float, text)
        i = attempt(int, text)
        print("float", "error" if f is None else repr(f), "int", "error" if i is None else i)


if __name__ == "__main__":
    if sys.argv[1] == "guids":
        guids()
    else:
        numbers(sys.argv[2:])
