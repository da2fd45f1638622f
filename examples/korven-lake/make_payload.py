#!/usr/bin/env python3
"""Builds the binary payload of the Korven Lake sample scenery, byte for byte the same every time.

Writes korven_side.bmp (the install picture) and korven_lake.zip (scenery/*.bgl and
texture/*.bmp), then checks that korven_lake.sif states the size and number of the files its
script installs and the size of its SceneryID file. Run it from anywhere:

    python3 examples/korven-lake/make_payload.py
"""
import os
import re
import struct
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
STAMP = (2024, 6, 1, 12, 0, 0)   # every ZIP member carries this time


def bmp(width, height, bits, palette, pixel):
    """An uncompressed bottom-up BMP; pixel(x, y) gives a palette index (y = 0 is the top)."""
    row_bytes = (width * bits + 31) // 32 * 4
    rows = []
    for y in reversed(range(height)):
        if bits == 8:
            row = bytes(pixel(x, y) for x in range(width))
        else:  # 4 bits: two pixels a byte, the left one in the high half
            row = bytes((pixel(x, y) << 4) | pixel(x + 1, y) for x in range(0, width, 2))
        rows.append(row + b"\0" * (row_bytes - len(row)))
    colours = b"".join(struct.pack("<BBBx", b, g, r) for r, g, b in palette)
    colours += b"\0" * (4 * (2 ** bits) - len(colours))
    offset = 14 + 40 + len(colours)
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(data), 2835, 2835, 0, 0)
    return header + info + colours + data


def side_picture():
    """120 x 260, 16 colours: evening sky, hills, the lake and the strip beside it."""
    palette = [(0, 0, 0), (40, 60, 130), (70, 100, 170), (110, 140, 200), (170, 190, 225),
               (235, 190, 120), (60, 100, 50), (80, 130, 60), (30, 70, 120), (50, 100, 160),
               (90, 90, 90), (240, 240, 240), (120, 95, 60), (200, 200, 200), (255, 255, 255), (20, 40, 20)]

    def pixel(x, y):
        if y < 120:                                   # sky, lighter towards the horizon
            return 1 + min(3, y // 30) if y < 110 else 5
        if y < 150 - abs(x - 60) // 4:                # hills
            return 15 if (x + y) % 7 == 0 else 6
        if 170 <= y < 205 and 10 <= x < 110:          # the lake
            return 9 if (x * 3 + y) % 11 else 8
        if 215 <= y < 235 and 5 <= x < 115:           # the strip with its centre line
            return 11 if y == 225 and x % 10 < 5 else 10
        return 7 if (x ^ y) & 4 else 6

    return bmp(120, 260, 4, palette, pixel)


def texture(seed):
    """64 x 64, 256 grey-green shades: a plain ground texture."""
    palette = [(i // 2, min(255, i // 2 + 60), i // 3) for i in range(256)]
    return bmp(64, 64, 8, palette, lambda x, y: (x * 7 + y * 13 + seed * 31 + (x * y) % 17) % 256)


def bgl_stand_in(name, size):
    """Binary bytes of the given size standing in for compiled scenery data (no real BGL)."""
    head = b"Korven Lake sample - stand-in for " + name.encode() + b"\0"
    body = bytearray()
    state = sum(name.encode())
    while len(head) + len(body) < size:
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        body.append(state >> 16 & 0xFF)
    return (head + bytes(body))[:size]


def main():
    picture = side_picture()
    with open(os.path.join(HERE, "korven_side.bmp"), "wb") as f:
        f.write(picture)

    members = [
        ("scenery/KorvenLake.bgl", bgl_stand_in("KorvenLake.bgl", 6144)),
        ("scenery/KorvenLakeObj.bgl", bgl_stand_in("KorvenLakeObj.bgl", 3584)),
        ("texture/korven_grass.bmp", texture(1)),
        ("texture/korven_rwy.bmp", texture(2)),
    ]
    with zipfile.ZipFile(os.path.join(HERE, "korven_lake.zip"), "w") as archive:
        for name, data in members:
            info = zipfile.ZipInfo(name, STAMP)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            info.create_system = 0
            archive.writestr(info, data, compresslevel=9)

    # What the script installs below the scenery folder: the ZIP's files and the copied readme.
    with open(os.path.join(HERE, "readme.txt"), "rb") as f:
        readme = f.read()
    installed = [len(data) for _, data in members] + [len(readme)]
    expected = {
        "RequiredDiskSpace": str(sum(installed)),
        "FileNumberCheck": str(len(installed)),
        "SceneryID": "KorvenLake.bgl|%d" % len(members[0][1]),
    }
    with open(os.path.join(HERE, "korven_lake.sif"), "rb") as f:
        sif = f.read().decode("cp1252")
    if "\r\n" not in sif or re.search(r"(?<!\r)\n", sif):
        sys.exit("korven_lake.sif must have CR LF line ends")
    wrong = []
    for key, value in expected.items():
        found = re.search(r"^%s\s*=\s*(.*?)\s*$" % key, sif, re.M | re.I)
        if not found or found.group(1) != value:
            wrong.append("%s=%s" % (key, value))
    if wrong:
        sys.exit("korven_lake.sif should read: " + ", ".join(wrong))
    print("korven_side.bmp: %d bytes; korven_lake.zip: %d files; installs %s files, %s bytes"
          % (len(picture), len(members), expected["FileNumberCheck"], expected["RequiredDiskSpace"]))


if __name__ == "__main__":
    main()
