#!/usr/bin/env python3
"""Wraps every 2,048-byte sector of an ISO image into a raw 2,352-byte CD sector and writes the
BIN file and a CUE sheet naming it, as a raw rip of the disc would give.

usage: make_bin_cue.py ISO BIN CUE MODE [--zero-parity]   (MODE: MODE1/2352 or MODE2/2352)

Each sector gets its sync pattern, its header (address in minutes, seconds and frames, 150
frames of lead-in ahead), for MODE2 the XA sub-header of a form 1 data sector, and the real
EDC and the ECC P and Q parities the CD-ROM standard (ECMA-130) defines. libcdio does not check
them; --zero-parity leaves them zero, which makes a large image quickly (the benchmark)."""

import os
import sys

SYNC = b"\x00" + b"\xff" * 10 + b"\x00"


def tables():
    forward, backward = [0] * 256, [0] * 256
    edc = [0] * 256
    for i in range(256):
        j = ((i << 1) ^ (0x11D if i & 0x80 else 0)) & 0xFF
        forward[i] = j
        backward[i ^ j] = i
        e = i
        for _ in range(8):
            e = (e >> 1) ^ (0xD8018001 if e & 1 else 0)
        edc[i] = e
    return forward, backward, edc


ECC_F, ECC_B, EDC = tables()


def edc_of(data):
    e = 0
    for byte in data:
        e = EDC[(e ^ byte) & 0xFF] ^ (e >> 8)
    return e.to_bytes(4, "little")


def parity(src, major_count, minor_count, major_mult, minor_inc):
    """One ECC parity block (P: 86, 24, 2, 86; Q: 52, 43, 86, 88) over src, the sector from
    its header on."""
    size = major_count * minor_count
    out = bytearray(2 * major_count)
    for major in range(major_count):
        index = (major >> 1) * major_mult + (major & 1)
        a = b = 0
        for _ in range(minor_count):
            temp = src[index]
            index += minor_inc
            if index >= size:
                index -= size
            a ^= temp
            b ^= temp
            a = ECC_F[a]
        a = ECC_B[ECC_F[a] ^ b]
        out[major] = a
        out[major + major_count] = a ^ b
    return out


def add_ecc(sector):
    """The P and Q parities of a sector whose bytes 12 to 0x81B are in place."""
    sector[0x81C:0x8C8] = parity(sector[0xC:], 86, 24, 2, 86)
    sector[0x8C8:0x930] = parity(sector[0xC:], 52, 43, 86, 88)


def bcd(n):
    return ((n // 10) << 4) | (n % 10)


def raw_sector(data, lba, mode, parity_too):
    frames = lba + 150
    header = bytes([bcd(frames // 4500), bcd(frames // 75 % 60), bcd(frames % 75), mode])
    sector = bytearray(2352)
    sector[0:12] = SYNC
    sector[12:16] = header
    if mode == 1:
        sector[16:0x810] = data
        if parity_too:
            sector[0x810:0x814] = edc_of(sector[0:0x810])
            add_ecc(sector)
    else:
        sector[16:24] = bytes([0, 0, 8, 0, 0, 0, 8, 0])  # form 1, data
        sector[24:0x818] = data
        if parity_too:
            sector[0x818:0x81C] = edc_of(sector[16:0x818])
            # The header takes no part in a form 1 sector's parities.
            sector[12:16] = b"\x00" * 4
            add_ecc(sector)
            sector[12:16] = header
    return bytes(sector)


def main():
    iso, bin_path, cue, mode_name = sys.argv[1:5]
    parity_too = sys.argv[5:] != ["--zero-parity"]
    mode = {"MODE1/2352": 1, "MODE2/2352": 2}[mode_name]
    with open(iso, "rb") as source, open(bin_path, "wb") as target:
        lba = 0
        while True:
            data = source.read(2048)
            if not data:
                break
            target.write(raw_sector(data.ljust(2048, b"\x00"), lba, mode, parity_too))
            lba += 1
    with open(cue, "w") as sheet:
        sheet.write(f'FILE "{os.path.basename(bin_path)}" BINARY\n'
                    f"  TRACK 01 {mode_name}\n"
                    "    INDEX 01 00:00:00\n")


if __name__ == "__main__":
    main()
