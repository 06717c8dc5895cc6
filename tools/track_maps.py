#!/usr/bin/env python3
"""Writes the track maps of the track selection (assets/textures/maps/<world>_<n>.png, n from 1): each
track's road seen from above, drawn from the same track tables as the race scenes (tools/race_scene.py),
with the start line across it and, where the road crosses a river, the water under it. Run it again
after editing a track table:

    python3 tools/track_maps.py
"""
import math
import os

from power_up_icons import png
from race_scene import WORLD_FILES, load_tracks, plan

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "textures", "maps")
WIDTH, HEIGHT, MARGIN = 200, 160, 10
ROAD, EDGE, START, WATER = (0.9, 0.9, 0.93), (0.06, 0.07, 0.1), (1.0, 0.78, 0.16), (0.25, 0.6, 0.85)
STEPS = 1200  # points along the loop: closer than a pixel


def stamp(field, cx, cy, reach):
    """Lowers each pixel's distance to the nearest point stamped, within reach of (cx, cy)."""
    for py in range(max(0, int(cy - reach)), min(HEIGHT, int(cy + reach) + 2)):
        for px in range(max(0, int(cx - reach)), min(WIDTH, int(cx + reach) + 2)):
            d = math.hypot(px + 0.5 - cx, py + 0.5 - cy)
            i = py * WIDTH + px
            if d < field[i]:
                field[i] = d


def track_map(track):
    loop = [plan(track, 2 * math.pi * i / STEPS) for i in range(STEPS)]
    xs, zs = [p[0] for p in loop], [p[2] for p in loop]
    scale = min((WIDTH - 2 * MARGIN) / (max(xs) - min(xs)), (HEIGHT - 2 * MARGIN) / (max(zs) - min(zs)))
    mx, mz = (max(xs) + min(xs)) / 2, (max(zs) + min(zs)) / 2
    screen = [(WIDTH / 2 + (x - mx) * scale, HEIGHT / 2 - (z - mz) * scale) for x, _, z in loop]
    half = max(2.5, track["width"] * scale * 0.5)  # the road as wide as it is, but never a hairline
    road, start, water = ([float("inf")] * (WIDTH * HEIGHT) for _ in range(3))
    for x, y in screen:
        stamp(road, x, y, half + 3)

    def across(at, length):
        """Points of a line square to the road at lap fraction `at`, `length` px long."""
        i = round(at * STEPS) % STEPS
        (x0, y0), (x1, y1) = screen[i], screen[(i + 1) % STEPS]
        n = math.hypot(x1 - x0, y1 - y0) or 1.0
        nx, ny = -(y1 - y0) / n, (x1 - x0) / n
        return [(x0 + nx * t, y0 + ny * t) for t in [k * 0.5 - length / 2 for k in range(int(length * 2) + 1)]]

    for x, y in across(0.0, 2 * half + 10):
        stamp(start, x, y, 3.0)
    river = max(2.0, track["river"][1] * scale * 0.4) if "river" in track else 0.0  # px, half its width
    if river:
        for x, y in across(track["river"][0], 2 * (WIDTH + HEIGHT)):  # from edge to edge
            stamp(water, x, y, river + 1)
    pixels = bytearray(WIDTH * HEIGHT * 4)
    for i in range(WIDTH * HEIGHT):
        # Coverage from the distance, one pixel of soft edge; the water lies under the road.
        w = min(1.0, max(0.0, river - water[i] + 0.5))
        r = min(1.0, max(0.0, half - road[i] + 0.5))
        e = min(1.0, max(0.0, half + 2.5 - road[i] + 0.5))
        s = min(1.0, max(0.0, 2.0 - start[i] + 0.5))
        colour, alpha = WATER, w * 0.9
        if e > 0 or s > 0:
            colour = tuple(EDGE[k] * (1 - r) + ROAD[k] * r for k in range(3))
            colour = tuple(colour[k] * (1 - s) + START[k] * s for k in range(3))
            alpha = max(alpha, e, s)
        pixels[i * 4:i * 4 + 4] = bytes([round(255 * c) for c in colour] + [round(255 * alpha)])
    return png(WIDTH, HEIGHT, pixels)


def main():
    os.makedirs(OUT, exist_ok=True)
    for world, stem in WORLD_FILES.items():
        for n, track in enumerate(load_tracks(world), 1):
            with open(os.path.join(OUT, f"{stem}_{n}.png"), "wb") as f:
                f.write(track_map(track))


if __name__ == "__main__":
    main()
