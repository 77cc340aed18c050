#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the program's icon (resources/kr.xpm, 32x32) and the main window's picture
(resources/bitmap_1.xpm, 132x162) as 16-colour XPM images.

The art is plain pixel work: shaded lottery balls with numbers, a title and a lottery
ticket, drawn with circles, boxes and a tiny pixel font. Python 3 standard library only.

    python3 tools/make_art.py            # writes both files into resources/
    python3 tools/make_art.py OUTDIR     # writes them into OUTDIR
"""

import math
import pathlib
import sys

# The 16 colours of the standard VGA palette; one XPM character each.
PALETTE = {
    " ": (192, 192, 192),  # light grey, the window background
    ".": (0, 0, 0),
    "w": (255, 255, 255),
    "g": (128, 128, 128),
    "r": (255, 0, 0),
    "R": (128, 0, 0),
    "y": (255, 255, 0),
    "Y": (128, 128, 0),
    "b": (0, 0, 255),
    "B": (0, 0, 128),
    "e": (0, 255, 0),
    "E": (0, 128, 0),
    "m": (255, 0, 255),
    "M": (128, 0, 128),
    "c": (0, 255, 255),
    "C": (0, 128, 128),
}
TRANSPARENT = "~"  # the icon's background

# Ball colours: (body, shadow).
RED, YELLOW, BLUE, GREEN, MAGENTA, CYAN = ("r", "R"), ("y", "Y"), ("b", "B"), ("e", "E"), ("m", "M"), ("c", "C")

# A 3x5 pixel font: digits, and the few letters the pictures use; '#' is lit.
FONT_3X5 = {
    "0": ["###", "#.#", "#.#", "#.#", "###"],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"],
    "3": ["###", "..#", ".##", "..#", "###"],
    "4": ["#.#", "#.#", "###", "..#", "..#"],
    "5": ["###", "#..", "###", "..#", "###"],
    "6": ["###", "#..", "###", "#.#", "###"],
    "7": ["###", "..#", ".#.", ".#.", ".#."],
    "8": ["###", "#.#", "###", "#.#", "###"],
    "9": ["###", "#.#", "###", "..#", "###"],
    "/": ["..#", "..#", ".#.", "#..", "#.."],
    " ": ["...", "...", "...", "...", "..."],
}

# A 5x7 pixel font for the title.
FONT_5X7 = {
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "6": [".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."],
    "/": ["....#", "...#.", "...#.", "..#..", ".#...", ".#...", "#...."],
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
}


class Canvas:
    def __init__(self, width, height, background):
        self.width, self.height = width, height
        self.pixels = [[background] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def box(self, x0, y0, x1, y1, colour):
        """Fills the box with corners (x0,y0) and (x1,y1), both included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1):
            self.put(x, y0, colour)
            self.put(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.put(x0, y, colour)
            self.put(x1, y, colour)

    def disc(self, cx, cy, radius, colour):
        for y in range(math.floor(cy - radius), math.ceil(cy + radius) + 1):
            for x in range(math.floor(cx - radius), math.ceil(cx + radius) + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 < radius * radius:
                    self.put(x, y, colour)

    def text(self, x, y, text, font, colour, scale=1, gap=1):
        """Draws text with its top-left corner at (x,y); returns the x after it."""
        for ch in text:
            glyph = font[ch]
            for row, bits in enumerate(glyph):
                for col, bit in enumerate(bits):
                    if bit == "#":
                        self.box(x + col * scale, y + row * scale,
                                 x + (col + 1) * scale - 1, y + (row + 1) * scale - 1, colour)
            x += (len(glyph[0]) + gap) * scale
        return x

    def to_xpm(self, name, colours):
        used = sorted({c for row in self.pixels for c in row})
        assert len(used) <= 16, f"{name} uses {len(used)} colours"
        lines = [f'"{self.width} {self.height} {len(used)} 1",']
        for c in used:
            lines.append(f'"{c} c {colours[c]}",')
        for row in self.pixels:
            lines.append('"' + "".join(row) + '",')
        lines[-1] = lines[-1].rstrip(",")
        return f"/* XPM */\nstatic char *{name}[] = {{\n" + "\n".join(lines) + "\n};\n"


def text_width(text, font, scale=1, gap=1):
    return sum((len(font[ch][0]) + gap) * scale for ch in text) - gap * scale


def ball(canvas, cx, cy, radius, colours, number=None, digit_scale=2):
    """A shaded lottery ball: dark rim towards the lower right, a highlight at the upper
    left, and the number in black on a white disc."""
    body, shadow = colours
    canvas.disc(cx, cy, radius, shadow)
    canvas.disc(cx - radius * 0.12, cy - radius * 0.12, radius * 0.86, body)
    canvas.disc(cx - radius * 0.55, cy - radius * 0.55, max(1.5, radius * 0.15), "w")
    if number is None:
        return
    label = str(number)
    canvas.disc(cx, cy, radius * 0.54, "w")
    width = text_width(label, FONT_3X5, digit_scale)
    canvas.text(round(cx - width / 2), round(cy - 5 * digit_scale / 2), label, FONT_3X5, ".",
                digit_scale)


def draw_icon():
    canvas = Canvas(32, 32, TRANSPARENT)
    ball(canvas, 9.5, 9.5, 8.5, YELLOW)
    ball(canvas, 22.5, 9.5, 8.5, BLUE)
    ball(canvas, 16, 20.5, 11, RED, 7, digit_scale=2)
    return canvas


def draw_ticket(canvas, x0, y0, picked):
    """A play slip with the numbers 1..49 in seven rows; the picked numbers are marked."""
    x1, y1 = x0 + 113, y0 + 57
    canvas.box(x0 + 2, y0 + 2, x1 + 2, y1 + 2, "g")  # drop shadow
    canvas.box(x0, y0, x1, y1, "w")
    canvas.frame(x0, y0, x1, y1, ".")
    canvas.box(x0 + 1, y0 + 1, x1 - 1, y0 + 5, "r")
    for n in range(1, 50):
        col, row = (n - 1) % 7, (n - 1) // 7
        cx, cy = x0 + 5 + col * 16, y0 + 8 + row * 7
        label = f"{n:>2}"
        if n in picked:
            left = cx - 2 if n >= 10 else cx + 2
            canvas.frame(left, cy - 1, cx + 9, cy + 5, "r")
        canvas.text(cx, cy, label, FONT_3X5, "B")


def draw_bitmap():
    canvas = Canvas(132, 162, " ")
    title = "LOTTO 6/49"
    width = text_width(title, FONT_5X7, 2)
    x = (canvas.width - width) // 2
    canvas.text(x + 1, 5, title, FONT_5X7, "g", 2)  # shadow
    canvas.text(x, 4, title, FONT_5X7, "B", 2)

    numbers = [6, 14, 18, 20, 27, 48]
    colours = [RED, YELLOW, BLUE, GREEN, MAGENTA, CYAN]
    for i, (number, colour) in enumerate(zip(numbers, colours)):
        cx = 23 + (i % 3) * 43
        cy = 42 + (i // 3) * 36
        canvas.disc(cx + 2, cy + 2, 17, "g")  # shadow on the background
        ball(canvas, cx, cy, 17, colour, number)

    draw_ticket(canvas, 8, 100, set(numbers))
    return canvas


def main():
    out_dir = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else (
        pathlib.Path(__file__).resolve().parent.parent / "resources")
    colours = {c: "#%02X%02X%02X" % rgb for c, rgb in PALETTE.items()}
    colours[TRANSPARENT] = "None"
    (out_dir / "kr.xpm").write_text(draw_icon().to_xpm("kr", colours))
    (out_dir / "bitmap_1.xpm").write_text(draw_bitmap().to_xpm("bitmap_1", colours))


if __name__ == "__main__":
    main()
