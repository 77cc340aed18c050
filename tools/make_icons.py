#!/usr/bin/env python3
"""Makes the desktop icons of the program from its icon KR (resources/kr.xpm, 32x32):
a 32x32 and a 48x48 PNG (nearest-neighbour scaling, so every pixel stays sharp) and a
scalable SVG with one rectangle per run of same-coloured pixels.

    python3 tools/make_icons.py           # writes into resources/desktop/icons/
    python3 tools/make_icons.py OUTDIR    # writes into OUTDIR

The output is a pure function of kr.xpm, so the install test can check that the files
kept in resources/desktop/icons/ are up to date. Python 3 standard library only.
"""

import pathlib
import re
import struct
import sys
import zlib

APP_ID = "org.corvania.LotteryAnalyzer"
ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE = ROOT / "resources" / "kr.xpm"
DEFAULT_OUT = ROOT / "resources" / "desktop" / "icons"

TRANSPARENT = None  # an RGBA pixel with alpha 0 in the PNGs, no rectangle in the SVG


def read_xpm(path):
    """Returns the image as rows of pixels, each (r, g, b) or TRANSPARENT."""
    strings = re.findall(r'"([^"]*)"', path.read_text())
    width, height, colour_count, chars = (int(v) for v in strings[0].split()[:4])
    colours = {}
    for line in strings[1:1 + colour_count]:
        key, rest = line[:chars], line[chars:].split()
        value = rest[rest.index("c") + 1]
        colours[key] = TRANSPARENT if value.lower() == "none" else (
            int(value[1:3], 16), int(value[3:5], 16), int(value[5:7], 16))
    rows = strings[1 + colour_count:1 + colour_count + height]
    assert len(rows) == height, f"{path}: {len(rows)} rows, expected {height}"
    return [[colours[row[x * chars:(x + 1) * chars]] for x in range(width)] for row in rows]


def scale_nearest(pixels, size):
    """Nearest-neighbour scaling to size x size: each target pixel takes the source pixel
    its centre falls on."""
    height, width = len(pixels), len(pixels[0])
    return [[pixels[(2 * y + 1) * height // (2 * size)][(2 * x + 1) * width // (2 * size)]
             for x in range(size)] for y in range(size)]


def png(pixels):
    """An 8-bit RGBA PNG of the pixels."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    height, width = len(pixels), len(pixels[0])
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # filter type: none
        for pixel in row:
            raw.extend((0, 0, 0, 0) if pixel is TRANSPARENT else (*pixel, 255))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def svg(pixels):
    """An SVG of the pixels: one rectangle per horizontal run of one colour, drawn with
    crisp edges so the icon looks like the pixel art at every size."""
    height, width = len(pixels), len(pixels[0])
    rects = []
    for y, row in enumerate(pixels):
        x = 0
        while x < width:
            colour, start = row[x], x
            while x < width and row[x] == colour:
                x += 1
            if colour is not TRANSPARENT:
                fill = "#%02x%02x%02x" % colour
                rects.append(f'<rect x="{start}" y="{y}" width="{x - start}" height="1" '
                             f'fill="{fill}"/>')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}" shape-rendering="crispEdges">\n'
            + "\n".join(rects) + "\n</svg>\n")


def main():
    out_dir = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else DEFAULT_OUT
    pixels = read_xpm(SOURCE)
    outputs = {
        f"32x32/{APP_ID}.png": png(scale_nearest(pixels, 32)),
        f"48x48/{APP_ID}.png": png(scale_nearest(pixels, 48)),
        f"scalable/{APP_ID}.svg": svg(pixels).encode(),
    }
    for name, data in outputs.items():
        path = out_dir / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)


if __name__ == "__main__":
    main()
