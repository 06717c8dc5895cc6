#!/usr/bin/env python3
"""Writes the power-up slot icons (assets/textures/icons/<kind>.png): a coloured disc with a white glyph
per power-up kind, drawn from a few shapes. Run it again after editing the table:

    python3 tools/power_up_icons.py
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "textures", "icons")
SIZE = 128

# kind: (disc colour, glyph)
ICONS = {
    "attack": ((0.85, 0.15, 0.12), "spike"),
    "defense": ((0.15, 0.55, 0.95), "ring"),
    "booster": ((1.0, 0.55, 0.05), "chevron"),
    "heavyball": ((0.3, 0.3, 0.35), "ball"),
    "reversecontrol": ((0.6, 0.2, 0.85), "arrows"),
    "rocketattack": ((0.9, 0.25, 0.1), "rocket"),
    "seekerrocket": ((0.95, 0.1, 0.45), "target"),
    "dragball": ((0.5, 0.33, 0.15), "ball"),
    "boosterfirework": ((1.0, 0.8, 0.1), "star"),
    "fireball": ((1.0, 0.4, 0.0), "flame"),
}


def inside_polygon(x, y, poly):
    hit = False
    for i in range(len(poly)):
        (x1, y1), (x2, y2) = poly[i - 1], poly[i]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            hit = not hit
    return hit


def glyph(shape, x, y):
    """Whether the point (-1..1, y up) is inside the white glyph."""
    r = math.hypot(x, y)
    if shape == "ring":
        return 0.38 < r < 0.55
    if shape == "ball":
        return r < 0.45 and not (0.12 < math.hypot(x + 0.15, y - 0.15) < 0.2)
    if shape == "target":
        return 0.4 < r < 0.52 or r < 0.16 or (abs(x) < 0.05 and r < 0.62) or (abs(y) < 0.05 and r < 0.62)
    if shape == "spike":
        return inside_polygon(x, y, [(-0.5, -0.45), (0, 0.6), (0.5, -0.45), (0, -0.2)])
    if shape == "chevron":
        return any(inside_polygon(x, y - dy, [(-0.5, -0.2), (0, 0.2), (0.5, -0.2), (0.5, 0.05), (0, 0.45),
                                              (-0.5, 0.05)]) for dy in (-0.3, 0.1))
    if shape == "rocket":
        return inside_polygon(x, y, [(0, 0.62), (0.18, 0.3), (0.18, -0.3), (0.38, -0.55), (-0.38, -0.55),
                                     (-0.18, -0.3), (-0.18, 0.3)])
    if shape == "arrows":
        top = inside_polygon(x, y, [(-0.5, 0.2), (0.2, 0.2), (0.2, 0.4), (0.55, 0.12), (0.2, -0.16), (0.2, 0.04),
                                    (-0.5, 0.04)])
        return top or inside_polygon(-x, -y, [(-0.5, 0.2), (0.2, 0.2), (0.2, 0.4), (0.55, 0.12), (0.2, -0.16),
                                              (0.2, 0.04), (-0.5, 0.04)])
    if shape == "star":
        pts = [(math.sin(k * math.pi / 5) * (0.58 if k % 2 == 0 else 0.24),
                math.cos(k * math.pi / 5) * (0.58 if k % 2 == 0 else 0.24)) for k in range(10)]
        return inside_polygon(x, y, pts)
    if shape == "flame":
        return inside_polygon(x, y, [(0, 0.62), (0.3, 0.15), (0.42, -0.2), (0.25, -0.5), (-0.25, -0.5),
                                     (-0.42, -0.2), (-0.3, 0.15), (-0.1, 0.0)])
    return False


def png(width, height, rgba):
    raw = b"".join(b"\0" + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icon(colour, shape):
    pixels = bytearray(SIZE * SIZE * 4)
    for py in range(SIZE):
        for px in range(SIZE):
            # Four samples per pixel smooth the edges.
            cover, white = 0.0, 0.0
            for sx, sy in ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)):
                x = (px + sx) / SIZE * 2 - 1
                y = 1 - (py + sy) / SIZE * 2
                if math.hypot(x, y) < 0.96:
                    cover += 0.25
                    if glyph(shape, x, y):
                        white += 0.25
            rim = 0.75 if math.hypot((px + 0.5) / SIZE * 2 - 1, 1 - (py + 0.5) / SIZE * 2) > 0.86 else 1.0
            base = [c * rim for c in colour]
            mix = white / cover if cover else 0
            rgb = [round(255 * (b * (1 - mix) + mix)) for b in base]
            i = (py * SIZE + px) * 4
            pixels[i:i + 4] = bytes(rgb + [round(255 * cover)])
    return png(SIZE, SIZE, pixels)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (colour, shape) in ICONS.items():
        with open(os.path.join(OUT, f"{name}.png"), "wb") as f:
            f.write(icon(colour, shape))


if __name__ == "__main__":
    main()
