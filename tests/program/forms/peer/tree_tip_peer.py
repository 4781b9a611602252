#!/usr/bin/python3
"""The tip a forms tree item takes from the installation's titles file, as
Python's configparser reads that file: the value of KEY in section TITLES
after its first comma.

usage: tree_tip_peer.py VEXA_DAT KEY
"""
import configparser
import sys

parser = configparser.ConfigParser(interpolation=None, strict=False)
with open(sys.argv[1], encoding="cp1252", newline="") as f:
    parser.read_string(f.read().replace("\r\n", "\n"))
value = parser["TITLES"][sys.argv[2]]
sys.stdout.write(value.split(",", 1)[1] if "," in value else "")
