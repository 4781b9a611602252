#!/usr/bin/python3
"""The property-bag check digits held against CRC-16/ARC as crcmod computes it.

usage: prop_bag_crc.py <prop_bag_probe>
"""
import random
import subprocess
import sys

import crcmod.predefined


def main():
    probe = sys.argv[1]
    crc16 = crcmod.predefined.mkCrcFun('crc-16')
    rng = random.Random(2026)
    samples = [b'', b'ABC', b'123456789', bytes(range(256))[:200]]
    for _ in range(500):
        n = rng.randint(1, 200)
        samples.append(bytes(rng.randrange(256) for _ in range(n)))
    stdin = ''.join(s.hex() + '\n' for s in samples)
    out = subprocess.run([probe], input=stdin, capture_output=True, text=True, check=True).stdout.split()
    if len(out) != len(samples):
        print(f'probe answered {len(out)} lines for {len(samples)} samples')
        return 1
    failures = 0
    for data, digits in zip(samples, out):
        crc = crc16(data)
        want = f'{crc & 0xFF:02X}{crc >> 8:02X}'
        if digits != want:
            failures += 1
            print(f'{data.hex()}: ours {digits}, crcmod {want}')
    print(f'{len(samples) - failures} of {len(samples)} check digits agree')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
