#!/usr/bin/env python3
"""Writes the eight car models of the garage and the race from the compact table below.

Each car is its own body shape (a side profile extruded to the car's width), its own proportions and
wheel placement, its trim parts and two accessory mounting points. Out come, under assets/:
  prefabs/cars/<car>.json   the model: body (paint in material slot 0, decal in slot 1), trim, three wheel
                            sets per axle (Default, Car, Monster), accessory points with their accessories
  presets/<car>.json        the car's appearance preset (shared by the menu's and the race's models)
  materials/cars/<car>_<finish>.json  one paint material per finish; <car>_decal the decal layer
  textures/cars/chrome.png  the chrome finish's picture of a mirrored sky, horizon and ground
  meshes/...                the car bodies, wheels and accessories, by name
Model space: +Z forward, +Y up, the ground 0.45 m below the model's origin (the kart's body pivot).
Run it from the repository root after changing the table: python3 tools/car_models.py
"""
import json
import os

from power_up_icons import png

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

FINISHES = [  # ColorType order: Stock, Mettalic, Chrome, Chameleon, Matte, Pearl
    ("stock", {"specColor": [0.5, 0.5, 0.5, 1], "glossiness": 0.6}),
    ("mettalic", {"specColor": [0.9, 0.9, 0.9, 1], "glossiness": 0.85}),
    # Chrome mirrors the world: a sky, a sharp dark horizon and the ground, in bands across each panel.
    ("chrome", {"mainTexture": "cars/chrome", "mainTextureScale": [2.5, 2.5], "specColor": [1, 1, 1, 1], "glossiness": 0.97}),
    ("chameleon", {"specColor": [0.6, 0.9, 0.7, 1], "glossiness": 0.8, "emissionColor": [0.05, 0.0, 0.08, 0]}),
    ("matte", {"specColor": [0.05, 0.05, 0.05, 1], "glossiness": 0.1}),
    ("pearl", {"specColor": [0.85, 0.85, 0.9, 1], "glossiness": 0.7, "emissionColor": [0.06, 0.06, 0.07, 0]}),
]
DECALS = ["flames", "stars", "bands", "zigzag", "dots", "roundel"]
ACCESSORIES = ["spoiler", "antenna", "horns", "lightbar"]  # one common order on every point
TRIM = {"color": [0.12, 0.12, 0.14, 1], "specColor": [0.3, 0.3, 0.3, 1]}
GLASS = {"color": [0.08, 0.12, 0.18, 1], "specColor": [1, 1, 1, 1], "glossiness": 0.95}
METAL = {"color": [0.75, 0.76, 0.8, 1], "specColor": [0.9, 0.9, 0.9, 1], "glossiness": 0.8}
SEAT = {"color": [0.07, 0.07, 0.09, 1], "specColor": [0.15, 0.15, 0.15, 1]}
LAMP = {"color": [1, 0.95, 0.7, 1], "emissionColor": [0.6, 0.55, 0.3, 0]}

# Wheel sets shared by every car: kind -> mesh of each axle; the Default kind is each car's own.
WHEELS = {
    "sport": {"shape": "wheel", "radius": 0.36, "size": [0.26, 1, 1], "segments": 20,
              "color": [0.07, 0.07, 0.08, 1], "secondaryColor": [0.95, 0.8, 0.2, 1]},
    "monster": {"shape": "wheel", "radius": 0.55, "size": [0.5, 1, 1], "segments": 20,
                "color": [0.1, 0.1, 0.1, 1], "secondaryColor": [0.85, 0.2, 0.15, 1]},
    "stock": {"shape": "wheel", "radius": 0.35, "size": [0.3, 1, 1], "segments": 16,
              "color": [0.09, 0.09, 0.1, 1], "secondaryColor": [0.9, 0.9, 0.92, 1]},
}
ACCESSORY_MESHES = {
    "spoiler": {"shape": "beveledBox", "size": [1.3, 0.07, 0.34], "bevel": 0.03},
    "antenna": {"shape": "cylinder", "radius": 0.025, "height": 0.9, "segments": 6},
    "horns": {"shape": "cone", "radius": 0.12, "height": 0.45, "segments": 10},
    "lightbar": {"shape": "beveledBox", "size": [0.9, 0.12, 0.16], "bevel": 0.04},
}


def part(name, shape, position, material, **fields):
    """A trim part of the body: a procedural shape with its own material."""
    obj = {"name": name, "position": position,
           "components": [{"type": "MeshRenderer", "sharedMaterials": [material]},
                          {"type": "ProceduralMesh", "shape": shape, **fields}]}
    if "rotation" in fields:
        obj["rotation"] = fields.pop("rotation")
        obj["components"][1] = {"type": "ProceduralMesh", "shape": shape, **fields}
    return obj


CARS = [
    {"key": "dragon", "type": 1, "name": "Dragon", "stats": [0.9, 0.6, 0.85, 0.6], "paint": [0.1, 0.62, 0.22],
     "width": 1.2, "uv": [0.9, 0.9],
     "profile": [[-1.1, -0.22], [1.25, -0.2], [1.4, -0.05], [0.9, 0.08], [0.25, 0.16], [-0.6, 0.3], [-1.15, 0.34]],
     "front": [0.72, -0.1, 0.88, 0.34, 0.28], "rear": [0.8, -0.04, -0.82, 0.41, 0.4],
     "parts": [part("Seat", "beveledBox", [0, 0.3, -0.38], SEAT, size=[0.6, 0.5, 0.45], bevel=0.1),
               part("HornL", "cone", [-0.4, 0.36, -0.95], METAL, radius=0.08, height=0.4, rotation=[-30, 0, 0]),
               part("HornR", "cone", [0.4, 0.36, -0.95], METAL, radius=0.08, height=0.4, rotation=[-30, 0, 0]),
               part("Snout", "beveledBox", [0, -0.02, 1.3], TRIM, size=[0.9, 0.12, 0.25], bevel=0.05)],
     "points": {"Roof": [0, 0.62, -0.9], "Nose": [0, 0.2, 0.95]}},
    {"key": "ctr", "type": 2, "name": "CTR", "stats": [0.7, 0.7, 0.7, 0.6], "paint": [0.92, 0.1, 0.08],
     "width": 1.15, "uv": [0.9, 0.9],
     "profile": [[-1.05, -0.22], [1.2, -0.22], [1.3, -0.08], [0.75, 0.06], [0.3, 0.2], [-0.55, 0.26], [-1.05, 0.22]],
     "front": [0.75, -0.1, 0.8, 0.35, 0.3], "rear": [0.8, -0.05, -0.8, 0.4, 0.38],
     "parts": [part("SidePods", "beveledBox", [0, -0.06, -0.1], {"color": [1, 0.82, 0.08, 1], "specColor": [0.7, 0.7, 0.6, 1], "glossiness": 0.75}, size=[1.5, 0.26, 1.0], bevel=0.1),
               part("Bumper", "beveledBox", [0, -0.14, 1.22], TRIM, size=[1.45, 0.16, 0.22], bevel=0.06),
               part("Engine", "beveledBox", [0, 0.12, -0.92], METAL, size=[0.7, 0.3, 0.34], bevel=0.06),
               part("Seat", "beveledBox", [0, 0.3, -0.38], SEAT, size=[0.62, 0.55, 0.45], bevel=0.1)],
     "points": {"Roof": [0, 0.62, -1.02], "Nose": [0, 0.12, 0.9]}},
    {"key": "simple", "type": 3, "name": "Simple", "stats": [0.6, 0.85, 0.8, 0.55], "paint": [0.2, 0.45, 0.95],
     "width": 1.3, "uv": [0.9, 0.9],
     "profile": [[-1.0, -0.2], [1.0, -0.2], [1.05, 0.05], [0.6, 0.12], [-0.6, 0.12], [-1.0, 0.1]],
     "front": [0.78, -0.1, 0.72, 0.33, 0.3], "rear": [0.78, -0.1, -0.72, 0.33, 0.3],
     "parts": [part("Seat", "beveledBox", [0, 0.28, -0.3], SEAT, size=[0.6, 0.45, 0.42], bevel=0.1),
               part("BumperF", "beveledBox", [0, -0.1, 1.08], TRIM, size=[1.3, 0.14, 0.14], bevel=0.05),
               part("BumperR", "beveledBox", [0, -0.1, -1.05], TRIM, size=[1.3, 0.14, 0.14], bevel=0.05)],
     "points": {"Roof": [0, 0.35, -0.85], "Nose": [0, 0.2, 0.7]}},
    {"key": "kart4by4", "type": 4, "name": "Kart4by4", "stats": [0.6, 0.8, 0.6, 0.85], "paint": [0.95, 0.55, 0.1],
     "width": 1.35, "uv": [0.9, 0.9],
     "profile": [[-1.1, -0.1], [1.1, -0.1], [1.2, 0.15], [0.8, 0.25], [-0.8, 0.25], [-1.15, 0.2]],
     "front": [0.82, -0.05, 0.8, 0.4, 0.36], "rear": [0.82, -0.05, -0.8, 0.4, 0.36],
     "parts": [part("RollBar", "beveledBox", [0, 0.65, -0.55], TRIM, size=[1.1, 0.08, 0.08], bevel=0.02),
               part("RollBarL", "box", [-0.52, 0.45, -0.55], TRIM, size=[0.07, 0.45, 0.07]),
               part("RollBarR", "box", [0.52, 0.45, -0.55], TRIM, size=[0.07, 0.45, 0.07]),
               part("Seat", "beveledBox", [0, 0.4, -0.3], SEAT, size=[0.6, 0.45, 0.42], bevel=0.1),
               part("Lamps", "beveledBox", [0, 0.22, 1.18], LAMP, size=[0.8, 0.1, 0.06], bevel=0.02)],
     "points": {"Roof": [0, 0.72, -0.55], "Nose": [0, 0.32, 0.95]}},
    {"key": "jeep", "type": 5, "name": "Jeep", "stats": [0.6, 0.75, 0.6, 0.95], "paint": [0.35, 0.42, 0.22],
     "width": 1.4, "uv": [0.9, 0.9],
     "profile": [[-1.15, -0.15], [1.15, -0.15], [1.2, 0.3], [0.55, 0.35], [0.45, 0.2], [-1.15, 0.2]],
     "front": [0.8, -0.05, 0.78, 0.4, 0.36], "rear": [0.8, -0.05, -0.78, 0.4, 0.36],
     "parts": [part("Windscreen", "box", [0, 0.55, 0.5], GLASS, size=[1.2, 0.4, 0.05], rotation=[-15, 0, 0]),
               part("Seat", "beveledBox", [0, 0.35, -0.3], SEAT, size=[0.6, 0.45, 0.42], bevel=0.1),
               part("Spare", "cylinder", [0, 0.25, -1.25], TRIM, radius=0.3, height=0.18, rotation=[90, 0, 0]),
               part("Grille", "box", [0, 0.1, 1.21], METAL, size=[0.8, 0.25, 0.03])],
     "points": {"Roof": [0, 0.78, 0.45], "Nose": [0, 0.4, 1.0]}},
    {"key": "sportscar", "type": 6, "name": "Sports Car", "stats": [0.95, 0.85, 0.8, 0.4], "paint": [0.95, 0.8, 0.05],
     "width": 1.35, "uv": [0.9, 0.9],
     "profile": [[-1.2, -0.25], [1.3, -0.25], [1.4, -0.12], [0.6, 0.02], [0.1, 0.25], [-0.5, 0.25], [-1.2, 0.1]],
     "front": [0.74, -0.12, 0.85, 0.33, 0.28], "rear": [0.76, -0.1, -0.85, 0.35, 0.34],
     "parts": [part("Canopy", "beveledBox", [0, 0.3, -0.15], GLASS, size=[0.9, 0.22, 0.8], bevel=0.1),
               part("Splitter", "beveledBox", [0, -0.22, 1.32], TRIM, size=[1.3, 0.05, 0.25], bevel=0.02),
               part("Diffuser", "beveledBox", [0, -0.15, -1.2], TRIM, size=[1.2, 0.12, 0.12], bevel=0.03)],
     "points": {"Roof": [0, 0.3, -1.0], "Nose": [0, 0.08, 0.9]}},
    {"key": "monstertruck", "type": 7, "name": "Monster Truck", "stats": [0.65, 0.55, 0.85, 1.0], "paint": [0.55, 0.1, 0.6],
     "width": 1.3, "uv": [0.9, 0.9],
     "profile": [[-1.0, 0.05], [1.0, 0.05], [1.05, 0.3], [0.4, 0.35], [0.2, 0.6], [-0.5, 0.6], [-0.6, 0.35], [-1.0, 0.35]],
     "front": [0.8, 0.05, 0.7, 0.5, 0.42], "rear": [0.8, 0.05, -0.7, 0.5, 0.42],
     "parts": [part("Chassis", "box", [0, -0.05, 0], TRIM, size=[0.5, 0.12, 1.6]),
               part("Windows", "box", [0, 0.48, -0.15], GLASS, size=[1.32, 0.18, 0.6]),
               part("Lamps", "beveledBox", [0, 0.64, 0.1], LAMP, size=[0.7, 0.08, 0.08], bevel=0.02)],
     "points": {"Roof": [0, 0.7, -0.2], "Nose": [0, 0.45, 0.9]}},
    {"key": "birdcar", "type": 8, "name": "Bird Car", "stats": [0.8, 0.9, 0.95, 0.45], "paint": [0.2, 0.8, 0.9],
     "width": 1.1, "uv": [0.9, 0.9],
     "profile": [[-0.9, -0.2], [1.0, -0.1], [1.5, 0.0], [1.0, 0.1], [0.4, 0.25], [-0.4, 0.3], [-0.9, 0.15]],
     "front": [0.68, -0.1, 0.75, 0.33, 0.26], "rear": [0.72, -0.08, -0.7, 0.36, 0.32],
     "parts": [part("WingL", "beveledBox", [-0.85, 0.15, -0.2], {"color": [1, 1, 1, 1], "specColor": [0.4, 0.4, 0.4, 1]}, size=[0.7, 0.06, 0.55], bevel=0.02, rotation=[0, 0, 12]),
               part("WingR", "beveledBox", [0.85, 0.15, -0.2], {"color": [1, 1, 1, 1], "specColor": [0.4, 0.4, 0.4, 1]}, size=[0.7, 0.06, 0.55], bevel=0.02, rotation=[0, 0, -12]),
               part("Beak", "cone", [0, 0.0, 1.5], {"color": [1, 0.7, 0.1, 1]}, radius=0.1, height=0.3, rotation=[90, 0, 0]),
               part("Tail", "beveledBox", [0, 0.3, -1.0], {"color": [1, 1, 1, 1]}, size=[0.5, 0.05, 0.4], bevel=0.02, rotation=[-20, 0, 0]),
               part("Seat", "beveledBox", [0, 0.3, -0.3], SEAT, size=[0.55, 0.45, 0.42], bevel=0.1)],
     "points": {"Roof": [0, 0.5, -0.95], "Nose": [0, 0.15, 1.0]}},
]


def write(rel, doc):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def wheel_set(kind, axle, mesh, spec):
    """One wheel object of one tyre kind on one axle: the left and the right wheel below it."""
    half, y, z = spec[0], spec[1], spec[2]
    tyre = {"default": 0, "car": 1, "monster": 2}[kind]
    look = [{"type": "MeshRenderer", "sharedMaterials": [{"specColor": [0.3, 0.3, 0.3, 1]}]},
            {"type": "MeshFilter", "mesh": mesh}]
    # A front wheel is a steering pivot whose first child rolls; a rear wheel rolls itself.
    if axle == 0:
        wheel = lambda side, x: {"name": side, "position": [x, 0, 0], "children": [{"name": "Wheel", "components": look}]}
    else:
        wheel = lambda side, x: {"name": side, "position": [x, 0, 0], "components": look}
    return {"name": ("Front" if axle == 0 else "Rear") + kind.capitalize(), "position": [0, y, z],
            "active": kind == "default",
            "components": [{"type": "WheelType", "tyreName": tyre, "tyreType": axle, "mesh": mesh}],
            "children": [wheel("Left", -half), wheel("Right", half)]}


def accessory_point(name, position):
    holder = {"name": "Holder", "children": [
        {"name": acc.capitalize(), "active": i == 0,
         "components": [{"type": "MeshRenderer", "sharedMaterials": [METAL if acc != "lightbar" else LAMP]},
                        {"type": "MeshFilter", "mesh": "accessories/" + acc}]}
        for i, acc in enumerate(ACCESSORIES)]}
    highlight = {"name": "Highlight", "active": False, "position": [0, -0.05, 0], "components": [
        {"type": "MeshRenderer", "castShadows": False,
         "sharedMaterials": [{"shader": "Additive", "color": [0.3, 0.9, 1.0, 0.6]}]},
        {"type": "ProceduralMesh", "shape": "cylinder", "radius": 0.35, "height": 0.02, "segments": 20}]}
    return {"name": name, "position": position, "active": False,
            "components": [{"type": "AccessoryPoint", "accessoryPoint": "Points/" + name + "/Holder",
                            "highlightPoint": "Points/" + name + "/Highlight"}],
            "children": [holder, highlight]}


def car(c):
    key = c["key"]
    write(f"meshes/cars/{key}_body.json", {"shape": "extrude", "size": [c["width"], 1, 1], "profile": c["profile"],
                                          "uvScale": c["uv"]})
    for axle, spec in (("front", c["front"]), ("rear", c["rear"])):
        write(f"meshes/wheels/{key}_{axle}.json", {**WHEELS["stock"], "radius": spec[3], "size": [spec[4], 1, 1]})
    for i, (finish, look) in enumerate(FINISHES):
        colour = [1, 1, 1, 1] if finish == "chrome" else c["paint"] + [1]
        write(f"materials/cars/{key}_{finish}.json", {"color": colour, **look})
    write(f"materials/cars/{key}_decal.json", {"shader": "Transparent", "mainTexture": "blank", "color": [1, 1, 1, 1],
                                               "specColor": [0.4, 0.4, 0.4, 1], "glossiness": 0.6})
    wheels = []
    for axle, spec in ((0, c["front"]), (1, c["rear"])):
        own = f"wheels/{key}_{'front' if axle == 0 else 'rear'}"
        wheels += [wheel_set("default", axle, own, spec), wheel_set("car", axle, "wheels/sport", spec),
                   wheel_set("monster", axle, "wheels/monster", spec)]
    points = [accessory_point(name, pos) for name, pos in c["points"].items()]
    model = {
        "name": c["name"].replace(" ", ""),
        "components": [
            {"type": "CarSelectionController", "carType": c["type"]},
            {"type": "CarData", "carDataContainer": key,
             "carColorProperties": [{"colorType": i, "carMaterial": f"cars/{key}_{f}"} for i, (f, _) in enumerate(FINISHES)],
             "availableDecals": DECALS, "defaultDecal": "blank",
             "defaultTyreFront": f"wheels/{key}_front", "defaultTyreRear": f"wheels/{key}_rear",
             "decalMaterial": f"cars/{key}_decal", "playerCarBody": "Body",
             "accesseriesPoints": ["Points/" + n for n in c["points"]],
             "carStat": {"carName": c["name"], "topSpeed": c["stats"][0], "handling": c["stats"][1],
                         "acceleration": c["stats"][2], "toughness": c["stats"][3], "isUnlocked": c["type"] == 2}},
            {"type": "WheelCustomization"},
        ],
        "children": [
            {"name": "Body", "components": [
                {"type": "MeshRenderer", "sharedMaterials": [f"cars/{key}_stock", f"cars/{key}_decal"]},
                {"type": "MeshFilter", "mesh": f"cars/{key}_body"}],
             "children": c["parts"]},
            {"name": "Wheels", "children": wheels},
            {"name": "Points", "children": points},
        ],
    }
    write(f"prefabs/cars/{key}.json", model)
    write(f"presets/{key}.json", {
        "isDefault": False,
        "carstat": {"carName": c["name"]},
        "defaultColor": {"colorType": 0, "color": c["paint"] + [1]},
        "selectedColor": {"colorType": 0, "color": c["paint"] + [1]},
        "decalDetail": {"decalIndex": -1, "decalColor": [1, 1, 1, 1]},
        "customParts": [],
        "frontWheels": {"tyreName": 0, "tyreType": 0},
        "rearWheels": {"tyreName": 0, "tyreType": 1},
    })


def chrome_picture(width=16, height=128):
    """Grey bands as a mirror shows them: a bright sky, a glint and a dark line at the horizon, the ground
    dark below it and lighter toward the bottom. The paint colour tints it."""
    def shade(v):
        if v < 0.46:
            return 1.0 - 0.35 * v / 0.46
        if v < 0.5:
            return 1.0
        if v < 0.56:
            return 0.08
        return 0.22 + 0.3 * (v - 0.56) / 0.44
    pixels = bytearray()
    for y in range(height):
        grey = round(255 * shade((y + 0.5) / height))
        pixels += bytes([grey, grey, grey, 255]) * width
    return png(width, height, pixels)


def main():
    path = os.path.join(ASSETS, "textures", "cars", "chrome.png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(chrome_picture())
    for name, mesh in WHEELS.items():
        write(f"meshes/wheels/{name}.json", mesh)
    for name, mesh in ACCESSORY_MESHES.items():
        write(f"meshes/accessories/{name}.json", mesh)
    for c in CARS:
        car(c)


if __name__ == "__main__":
    main()
