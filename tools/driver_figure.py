#!/usr/bin/env python3
"""Writes the driver figure (menu and race) from the table below: head and hair styles, shirts, pants,
full-body looks (the skirt category), shoes and glasses, each item with its own material and textures.

Out come, under assets/: prefabs/driver.json, meshes/driver/*.json (and meshes/HEAD.json, the bald head
that stands for "no hair"), materials/driver/*.json. The figure's origin is at the hips; +Z forward.
Run it from the repository root after changing the table: python3 tools/driver_figure.py
"""
import json
import os

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
SKIN = {"color": [0.96, 0.78, 0.62, 1], "specColor": [0.2, 0.2, 0.2, 1], "mainTexture": "skin"}

HAIRS = [  # name, shape fields, position
    ("hair_short", {"shape": "sphere", "radius": 0.17, "segments": 14}, [0, 0.7, -0.02]),
    ("hair_long", {"shape": "capsule", "radius": 0.15, "height": 0.42, "segments": 12}, [0, 0.6, -0.07]),
    ("hair_spiky", {"shape": "cone", "radius": 0.16, "height": 0.24, "segments": 8}, [0, 0.78, 0]),
    ("HEAD", {"shape": "sphere", "radius": 0.16, "segments": 14}, [0, 0.66, 0]),
]
HAIR_COLOUR = [0.25, 0.15, 0.08, 1]

# Category -> items: (object name, pieces, textures). A piece: (name, shape fields, position).
# The driver panel shows one row of texture swatches per category, coloured like its first item's
# textures, so texture n of every item of a category wears the colour of swatch n (in its own pattern).
TORSO = ("Torso", {"shape": "capsule", "radius": 0.17, "height": 0.5, "segments": 12}, [0, 0.28, 0])
LEG = lambda x, r=0.07, h=0.62: (f"Leg{'L' if x < 0 else 'R'}", {"shape": "capsule", "radius": r, "height": h, "segments": 10}, [x, -0.3, 0])
SHOE = lambda x, size: (f"Shoe{'L' if x < 0 else 'R'}", {"shape": "beveledBox", "size": size, "bevel": 0.03}, [x, -0.64, 0.04])
ITEMS = {
    "Shirt": [
        ("Tee", [TORSO], ["cloth@2F5BE0", "plaid@E03A30", "knit@34A048"]),
        ("Hoodie", [("Torso", {"shape": "beveledBox", "size": [0.4, 0.52, 0.3], "bevel": 0.1}, [0, 0.28, 0])],
         ["knit@2F5BE0", "camo@E03A30", "cloth@34A048"]),
        ("Jersey", [("Torso", {"shape": "capsule", "radius": 0.18, "height": 0.52, "segments": 12}, [0, 0.28, 0])],
         ["plaid@2F5BE0", "cloth@E03A30", "floral@34A048"]),
    ],
    "Pant": [
        ("Jeans", [LEG(-0.09), LEG(0.09)], ["denim@4060B0", "denim@303848", "denim@90A8D0"]),
        ("Shorts", [LEG(-0.09, 0.075, 0.3), LEG(0.09, 0.075, 0.3)], ["cloth@4060B0", "camo@303848", "plaid@90A8D0"]),
        ("Joggers", [LEG(-0.09, 0.08), LEG(0.09, 0.08)], ["knit@4060B0", "knit@303848", "cloth@90A8D0"]),
    ],
    "Skirt": [
        ("Dress", [("Dress", {"shape": "cone", "radius": 0.3, "height": 0.95, "segments": 14}, [0, -0.28, 0])],
         ["floral@FFFFFF", "cloth@D03060", "plaid@6040C0"]),
        ("Overalls", [("Suit", {"shape": "capsule", "radius": 0.2, "height": 1.15, "segments": 12}, [0, 0.0, 0])],
         ["denim@FFFFFF", "cloth@D03060", "camo@6040C0"]),
        ("RaceSuit", [("Suit", {"shape": "capsule", "radius": 0.19, "height": 1.2, "segments": 12}, [0, 0.0, 0])],
         ["cloth@FFFFFF", "cloth@D03060", "plaid@6040C0"]),
    ],
    "Shoes": [
        ("Trainers", [SHOE(-0.09, [0.11, 0.08, 0.22]), SHOE(0.09, [0.11, 0.08, 0.22])], ["rubber@FFFFFF", "rubber@E03030", "rubber@3060E0"]),
        ("Boots", [SHOE(-0.09, [0.13, 0.14, 0.24]), SHOE(0.09, [0.13, 0.14, 0.24])], ["leather@FFFFFF", "leather@E03030", "leather@3060E0"]),
        ("Sandals", [SHOE(-0.09, [0.1, 0.04, 0.22]), SHOE(0.09, [0.1, 0.04, 0.22])], ["leather@FFFFFF", "rubber@E03030", "rubber@3060E0"]),
    ],
    "Glasses": [
        ("Shades", [("Lens", {"shape": "beveledBox", "size": [0.26, 0.06, 0.04], "bevel": 0.015}, [0, 0.68, 0.15])], ["rubber@202020"]),
        ("Goggles", [("Lens", {"shape": "beveledBox", "size": [0.3, 0.09, 0.06], "bevel": 0.03}, [0, 0.69, 0.14])], ["rubber@F0A010"]),
    ],
}
CATEGORY = {"Shirt": (0, "Shirt"), "Pant": (1, "Pants"), "Shoes": (2, "Shoes"), "Skirt": (3, "Skirt"), "Glasses": (5, "CustomizableElements")}


def write(rel, doc):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def piece(name, shape, position, material, key):
    write(f"meshes/driver/{key}.json", shape)
    return {"name": name, "position": position, "components": [
        {"type": "MeshRenderer", "sharedMaterials": [material]}, {"type": "MeshFilter", "mesh": f"driver/{key}"}]}


def skin_part(name, clothes, pieces):
    skin = [piece(n, s, p, "driver/skin", f"{name.lower()}_{n.lower()}") for n, s, p in pieces]
    return {"name": name, "active": name != "LowerBodySkirt", "children": skin + [clothes]}


def main():
    write("materials/driver/skin.json", SKIN)
    write("materials/driver/hair.json", {"color": HAIR_COLOUR, "mainTexture": "hairstrands", "specColor": [0.4, 0.35, 0.3, 1]})
    for name, shape, _ in HAIRS:
        write(f"meshes/{'HEAD' if name == 'HEAD' else 'driver/' + name}.json", shape)
    hair_ref = lambda name: "HEAD" if name == "HEAD" else "driver/" + name
    hairs = [{"hairMesh": hair_ref(name), "index": i, "hairColor": HAIR_COLOUR} for i, (name, _, _) in enumerate(HAIRS)]
    # Shirts go with the upper body, pants with the legs and full-body looks with the bare-legged lower
    # body, so showing one body part shows its clothes; shoes and glasses hang below Items.
    groups = {}
    for category, entries in ITEMS.items():
        number, kind = CATEGORY[category]
        group = {"name": category + "s", "children": []}
        for i, (name, pieces, textures) in enumerate(entries):
            material = f"driver/{category.lower()}_{i}"
            write(f"materials/{material}.json", {"mainTexture": textures[0], "specColor": [0.15, 0.15, 0.15, 1]})
            key = f"{category.lower()}_{name.lower()}"
            group["children"].append({
                "name": name, "active": i == 0 and category != "Glasses",
                "components": [{"type": kind, "accessoryType": number, "itemMaterial": material,
                                "availabelTextures": textures, "index": i}],
                "children": [piece(n, s, p, material, f"{key}_{n.lower()}") for n, s, p in pieces]})
        groups[category] = group
    figure = {
        "name": "Driver",
        "components": [
            {"type": "CharacterGamePlay", "hairMesh": "Hair", "availableHairs": hairs},
            {"type": "CharacterData", "upperBody": "UpperBody", "legs": "Legs", "lowerbodyskirt": "LowerBodySkirt",
             "gamePlayCharacter": "."},
        ],
        "children": [
            {"name": "Head", "position": [0, 0.66, 0], "components": [
                {"type": "MeshRenderer", "sharedMaterials": ["driver/skin"]}, {"type": "MeshFilter", "mesh": "HEAD"}]},
            {"name": "Hair", "position": HAIRS[0][2], "components": [
                {"type": "MeshRenderer", "sharedMaterials": ["driver/hair"]}, {"type": "MeshFilter", "mesh": "driver/hair_short"}]},
            skin_part("UpperBody", groups["Shirt"], [("ArmL", {"shape": "capsule", "radius": 0.055, "height": 0.5, "segments": 8}, [-0.24, 0.26, 0]),
                                    ("ArmR", {"shape": "capsule", "radius": 0.055, "height": 0.5, "segments": 8}, [0.24, 0.26, 0])]),
            skin_part("Legs", groups["Pant"], [("Hips", {"shape": "beveledBox", "size": [0.3, 0.12, 0.2], "bevel": 0.05}, [0, 0.0, 0])]),
            skin_part("LowerBodySkirt", groups["Skirt"], [("ShinL", {"shape": "capsule", "radius": 0.05, "height": 0.4, "segments": 8}, [-0.08, -0.45, 0]),
                                         ("ShinR", {"shape": "capsule", "radius": 0.05, "height": 0.4, "segments": 8}, [0.08, -0.45, 0])]),
            {"name": "Items", "children": [groups["Shoes"], groups["Glasses"]]},
        ],
    }
    write("prefabs/driver.json", figure)


if __name__ == "__main__":
    main()
