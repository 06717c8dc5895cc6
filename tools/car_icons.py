#!/usr/bin/env python3
"""Writes the car-selection icons (assets/textures/icons/cars/<car>.png): each car seen from its side,
nose to the right, drawn from the same table as its model (tools/car_models.py): the body profile in the
car's paint, its boxy trim parts, and the wheels. One scale for every car, so a monster truck shows
bigger than a kart. Run it again after editing the car table:

    python3 tools/car_icons.py
"""
import os

from car_models import CARS
from power_up_icons import inside_polygon, png

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "textures", "icons", "cars")
WIDTH, HEIGHT = 224, 112
SAMPLES = ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75))  # four per pixel smooth the edges
TYRE, HUB, OUTLINE = (0.08, 0.08, 0.1), (0.8, 0.8, 0.84), (0.05, 0.06, 0.1)
SHIRT, SKIN, HAIR = (0.2, 0.4, 0.85), (0.93, 0.75, 0.6), (0.35, 0.2, 0.1)  # the driver on the seat


def shapes(c):
    """The car's side view, back to front: (test(z, y), colour) pairs; z forward, y up, model space. The
    seat shows as the driver sitting in it."""
    paint = tuple(c["paint"])
    top = max(y for _, y in c["profile"])
    out = [(lambda z, y, p=c["profile"]: inside_polygon(z, y, p),
            lambda z, y: tuple(min(1.0, v * (0.8 + 0.35 * (y - top + 0.5))) for v in paint))]
    for part in c["parts"]:
        comp = part["components"][1]
        if comp["shape"] not in ("box", "beveledBox"):
            continue
        (_, py, pz), (_, sy, sz) = part["position"], comp["size"]
        if part["name"] == "Seat":
            out += driver(pz, py - sy / 2)
            continue
        colour = tuple(part["components"][0]["sharedMaterials"][0]["color"][:3])
        out.append((lambda z, y, pz=pz, py=py, sz=sz, sy=sy: abs(z - pz) <= sz / 2 and abs(y - py) <= sy / 2,
                    lambda z, y, colour=colour: colour))
    for spec in (c["rear"], c["front"]):
        wy, wz, r = spec[1], spec[2], spec[3]
        out.append((lambda z, y, wz=wz, wy=wy, r=r: (z - wz) ** 2 + (y - wy) ** 2 <= r * r,
                    lambda z, y, wz=wz, wy=wy, r=r: HUB if (z - wz) ** 2 + (y - wy) ** 2 <= (0.42 * r) ** 2 else TYRE))
    return out


def driver(z0, y0):
    """A torso and a head with hair, seated at (z0, y0)."""
    hz, hy, hr = z0 + 0.04, y0 + 0.62, 0.15
    return [(lambda z, y: abs(z - z0) <= 0.16 and y0 <= y <= y0 + 0.48, lambda z, y: SHIRT),
            (lambda z, y: (z - hz) ** 2 + (y - hy) ** 2 <= hr * hr,
             lambda z, y: HAIR if y > hy + 0.02 or z < hz - 0.08 else SKIN)]


def extent(c):
    zs = [z for z, _ in c["profile"]] + [s[2] + k * s[3] for s in (c["front"], c["rear"]) for k in (-1, 1)]
    ys = [y for _, y in c["profile"]] + [s[1] - s[3] for s in (c["front"], c["rear"])]
    for part in c["parts"]:
        comp = part["components"][1]
        if part["name"] == "Seat":
            ys.append(part["position"][1] - comp["size"][1] / 2 + 0.77)
        elif comp["shape"] in ("box", "beveledBox"):
            ys.append(part["position"][1] + comp["size"][1] / 2)
    return min(zs), max(zs), min(ys), max(ys)


def icon(c, scale, ground, mid_z):
    layers = shapes(c)
    pixels = bytearray(WIDTH * HEIGHT * 4)
    cover_of = {}
    for py in range(HEIGHT):
        for px in range(WIDTH):
            rgb, cover = [0.0, 0.0, 0.0], 0.0
            for sx, sy in SAMPLES:
                z = (px + sx - WIDTH / 2) / scale + mid_z
                y = (HEIGHT - (py + sy)) / scale + ground
                hit = None
                for test, colour in layers:
                    if test(z, y):
                        hit = colour(z, y)
                if hit:
                    cover += 0.25
                    rgb = [a + 0.25 * b for a, b in zip(rgb, hit)]
            cover_of[px, py] = cover
            if cover:
                i = (py * WIDTH + px) * 4
                pixels[i:i + 4] = bytes([round(255 * v / cover) for v in rgb] + [round(255 * cover)])
    # A dark rim round the car keeps it readable on any card colour.
    for (px, py), cover in cover_of.items():
        if cover:
            continue
        near = max(cover_of.get((px + dx, py + dy), 0.0) for dx in (-2, -1, 0, 1, 2) for dy in (-2, -1, 0, 1, 2))
        if near:
            i = (py * WIDTH + px) * 4
            pixels[i:i + 4] = bytes([round(255 * v) for v in OUTLINE] + [round(200 * near)])
    return png(WIDTH, HEIGHT, pixels)


def main():
    boxes = [extent(c) for c in CARS]
    length = max(b[1] - b[0] for b in boxes)
    height = max(b[3] - b[2] for b in boxes)
    scale = min((WIDTH - 8) / length, (HEIGHT - 8) / height)
    os.makedirs(OUT, exist_ok=True)
    for c, (z0, z1, y0, _) in zip(CARS, boxes):
        with open(os.path.join(OUT, f"{c['key']}.png"), "wb") as f:
            f.write(icon(c, scale, y0 - 4 / scale, (z0 + z1) / 2))


if __name__ == "__main__":
    main()
