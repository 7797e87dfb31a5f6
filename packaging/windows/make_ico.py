#!/usr/bin/env python3
"""Packs PNG pictures of one icon at several sizes into a Windows .ico file.

Each picture goes in whole as a PNG entry, which Windows reads since Vista; nothing is scaled
or converted, so the icon is exactly the one the desktop's icon theme gets on Linux.

    make_ico.py OUT.ico 16.png 32.png ... 256.png
"""
import struct
import sys


def png_size(data, name):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        sys.exit(f"make_ico.py: {name} is not a PNG picture")
    width, height = struct.unpack(">II", data[16:24])
    if not (1 <= width <= 256 and 1 <= height <= 256):
        sys.exit(f"make_ico.py: {name} is {width}x{height}; an icon entry holds at most 256x256")
    return width, height


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    out, names = argv[1], argv[2:]
    pictures = []
    for name in names:
        with open(name, "rb") as f:
            data = f.read()
        pictures.append((png_size(data, name), data))
    # Smallest first, as the shell expects to find them.
    pictures.sort(key=lambda p: p[0])
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    directory, bodies = b"", b""
    for (width, height), data in pictures:
        # 256 is written as 0 in the one-byte fields.
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        bodies += data
        offset += len(data)
    with open(out, "wb") as f:
        f.write(header + directory + bodies)


if __name__ == "__main__":
    main(sys.argv)
