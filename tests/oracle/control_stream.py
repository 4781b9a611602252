"""A workbook control's saved stream read with Python's own codecs.

usage: control_stream.py STREAM_FILE
Prints each record as "tag N" with, for the text records (2, 3, 5, 7), the
text decoded with the utf-16-le codec and written as UTF-8; then the text
of the private data format's class identifier as uuid formats it.
"""
import struct
import sys
import uuid

TEXT_TAGS = {2, 3, 5, 7}
FIXED = {1: 8, 10: 8}


def main():
    data = open(sys.argv[1], "rb").read()
    at = 0
    while at + 2 <= len(data):
        (tag,) = struct.unpack_from("<H", data, at)
        at += 2
        if tag in TEXT_TAGS:
            (count,) = struct.unpack_from("<H", data, at)
            text = data[at + 2:at + 2 + 2 * count].decode("utf-16-le")
            at += 2 + 2 * count
            sys.stdout.buffer.write(f"tag {tag} {text}\n".encode("utf-8"))
        else:
            at += FIXED.get(tag, 0)
            print(f"tag {tag}")
        if tag == 6:
            break
    print("format " + "{%s}" % str(uuid.UUID("FB8F0821-0164-101B-84ED-08002B2EC713")).upper())


main()
