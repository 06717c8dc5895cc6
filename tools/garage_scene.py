#!/usr/bin/env python3
"""Writes assets/scenes/Garage.json: the showroom (the eight car models on a turntable, the camera rig that
drags and glides back, the driver figure beside the car) with the garage panel (car switch, stats, buy
with coins or gems, paint, decal, decal colour, wheels, accessory points and accessories, the basket's
buy and apply) on the left and the driver panel (hair, shirts, pants, full-body looks, shoes, glasses,
textures) on the right. The main menu can open it, or carry the same objects.
Run it from the repository root: python3 tools/garage_scene.py
"""
import json
import os

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
CARS = ["dragon", "ctr", "simple", "kart4by4", "jeep", "sportscar", "monstertruck", "birdcar"]
CAR_LABELS = ["Dragon", "CTR", "Simple", "4x4", "Jeep", "Sports", "Monster", "Bird"]
WHITE, INK, BLUE, GREEN, RED = [1, 1, 1, 1], [0.08, 0.1, 0.18, 0.85], [0.2, 0.45, 0.95, 1], [0.2, 0.75, 0.35, 1], [0.9, 0.25, 0.2, 1]
PAINTS = [("Stock", 0, [0.92, 0.12, 0.1, 1]), ("Metal", 1, [0.1, 0.3, 0.9, 1]), ("Chrome", 2, [0.25, 0.5, 1.0, 1]),
          ("Chameleon", 3, [0.55, 0.2, 0.8, 1]), ("Matte", 4, [0.1, 0.1, 0.12, 1]), ("Pearl", 5, [0.95, 0.93, 0.88, 1])]
DECALS = ["Flames", "Stars", "Bands", "Zigzag", "Dots", "Roundel"]
DECAL_COLOURS = [("White", [1, 1, 1, 1]), ("Gold", [1, 0.8, 0.1, 1]), ("Black", [0.05, 0.05, 0.05, 1])]
TYRES = [("Stock", 0, "wheels/stock"), ("Sport", 1, "wheels/sport"), ("Monster", 2, "wheels/monster")]
ACCESSORIES = ["spoiler", "antenna", "horns", "lightbar"]
G = "Canvas/GaragePanel"
D = "Canvas/DriverPanel"


def rect(anchor=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def node(name, rt=None, components=(), children=(), active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    comps = ([rt] if rt else []) + list(components)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = list(children)
    return o


def text(value, size=32, align=4, color=WHITE):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color, "effect": 2}


def call(target, component, operation, argument=None):
    c = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def button(name, label, pos, size, calls, color=BLUE, extra=(), font=26):
    return node(name, rect((0, 1), (0, 1), pos, size),
                [{"type": "Image", "color": color, "shape": 1, "cornerRadius": 14},
                 {"type": "Button", "onClick": list(calls)}, *extra],
                [node("Label", rect((0, 0), (0.5, 0.5), (0, 0), (0, 0), (1, 1)), [text(label, font)])])


def label(name, value, pos, size=(560, 40), font=28, align=3):
    return node(name, rect((0, 1), (0, 1), pos, size), [text(value, font, align)])


def garage_panel():
    kids = [label("Title", "GARAGE", (20, -12), font=44)]
    kids.append(label("CarName", "CTR", (20, -62), font=36))
    for i, (stat, name) in enumerate([("TopSpeed", "Top speed"), ("Acceleration", "Acceleration"),
                                      ("Handling", "Handling"), ("Toughness", "Toughness")]):
        kids.append(label(f"{stat}Label", name, (20, -108 - i * 34), (220, 30), 22))
        kids.append(node(stat, rect((0, 1), (0, 1), (240, -112 - i * 34), (320, 20)),
                         [{"type": "Slider", "value": 0.5, "fillColor": GREEN, "cornerRadius": 10}]))
    cars = [button(f"Car{i + 1}", CAR_LABELS[i], (20 + (i % 4) * 140, -250 - (i // 4) * 56), (130, 48),
                   [call("Turntable/CarSelectionManager", "CarSelectionManager", "SwitchCar", i + 1),
                    call("Garage", "CarProperties", "SetCar")], font=22) for i in range(8)]
    kids += cars
    kids.append(button("BuyCoins", "500 COINS", (20, -370), (180, 52), [call("Garage", "CarProperties", "BuyCarCoins", 500)], GREEN, font=22))
    kids.append(button("BuyGems", "10 GEMS", (210, -370), (180, 52), [call("Garage", "CarProperties", "BuyCarGems", 10)], GREEN, font=22))
    kids.append(button("BuyVideo", "FREE (VIDEO)", (400, -370), (180, 52), [call("Garage", "CarProperties", "CaronRewarded")],
                       [0.55, 0.3, 0.85, 1], font=22))
    kids.append(label("PaintLabel", "Paint", (20, -430), font=24))
    for i, (name, kind, colour) in enumerate(PAINTS):
        kids.append(button(f"Paint{name}", name, (20 + (i % 3) * 185, -464 - (i // 3) * 50), (175, 44),
                           [call("Garage", "CarProperties", "ChangeColor", f"{G}/Paint{name}")], colour,
                           [{"type": "ColorProperty", "colorSetting": {"colorType": kind, "color": colour}}], 22))
    kids.append(label("DecalLabel", "Decal (2 gems)", (20, -570), font=24))
    for i, name in enumerate(DECALS):
        path = f"{G}/Decals/{name}"
        kids.append(None)
    decals = [node(name, rect((0, 1), (0, 1), (20 + (i % 3) * 185, -604 - (i // 3) * 50), (175, 44)),
                   [{"type": "Image", "color": [0.3, 0.3, 0.45, 1], "shape": 1, "cornerRadius": 14},
                    {"type": "Button", "onClick": [call("Garage", "CarProperties", "ChangeDecal", i),
                                                   call("Garage", "CarProperties", "SetCustomizeItem", f"{G}/Decals/{name}"),
                                                   call("Garage", "CarProperties", "BuyCustomizeItem")]},
                    {"type": "ItemPurchaser", "currencyType": 1, "costAmount": 2, "mainPref": "Decal", "prefToSave": "Garage"}],
                   [node("Label", rect((0, 0), (0.5, 0.5), (0, 0), (0, 0), (1, 1)), [text(name, 22)])])
              for i, name in enumerate(DECALS)]
    kids = [k for k in kids if k is not None]
    kids.append(node("Decals", rect((0, 0), (0, 0), (0, 0), (0, 0), (1, 1)), [], decals))
    for i, (name, colour) in enumerate(DECAL_COLOURS):
        kids.append(button(f"Decal{name}", name, (20 + i * 185, -710), (175, 40),
                           [call("Garage", "CarProperties", "ChangeDecalColor", f"{G}/Decal{name}")], colour,
                           [{"type": "ColorProperty", "colorSetting": {"colorType": 0, "color": colour}}], 20))
    kids.append(label("WheelLabel", "Wheels", (20, -758), font=24))
    for i, (name, kind, mesh) in enumerate(TYRES):
        kids.append(node(f"Front{name}", None, [{"type": "WheelType", "tyreName": kind, "tyreType": 0, "mesh": mesh}]))
        kids.append(node(f"Rear{name}", None, [{"type": "WheelType", "tyreName": kind, "tyreType": 1, "mesh": mesh}]))
        kids.append(button(f"Wheels{name}", name, (20 + i * 185, -792), (175, 44),
                           [call("Garage", "CarProperties", "ChangeWheels", f"{G}/Front{name}"),
                            call("Garage", "CarProperties", "ChangeWheels", f"{G}/Rear{name}")], font=22))
    kids.append(label("PartsLabel", "Accessories", (20, -846), font=24))
    for i, point in enumerate(["Roof", "Nose"]):
        kids.append(button(f"Point{point}", point, (20 + i * 140, -880), (130, 40),
                           [call("Garage", "CarProperties", "SetCurrentOrnamentPoint", i)], [0.45, 0.3, 0.7, 1], font=20))
    for i, acc in enumerate(ACCESSORIES):
        kids.append(button(f"Acc{acc.capitalize()}", acc.capitalize(), (20 + i * 140, -928), (130, 40),
                           [call("Garage", "CarProperties", "ChangeCarAssecerry", f"accessories/{acc}")], font=20))
    kids.append(label("Cost", "0", (20, -986), (140, 50), 32))
    kids.append(button("Buy", "BUY", (170, -980), (190, 56), [call("Garage", "CarProperties", "PurchaseItem")], GREEN))
    kids.append(button("Apply", "APPLY", (380, -980), (190, 56), [call("Garage", "CarProperties", "SaveData")], GREEN))
    for name, msg in [("NotEnoughCoins", "Not enough coins"), ("NotEnoughGems", "Not enough gems"),
                      ("NotEnoughGemsCustom", "Not enough gems"), ("NewCar", "New car unlocked!")]:
        kids.append(node(name, rect((0, 1), (0, 1), (20, -1040), (560, 36)), [text(msg, 26, 3, [1, 0.85, 0.2, 1])], active=False))
    return node("GaragePanel", rect((0, 1), (0, 1), (20, -20), (600, 1080)),
                [{"type": "Image", "color": INK, "shape": 1, "cornerRadius": 24}], kids)


def driver_panel():
    kids = [label("Title", "DRIVER", (20, -12), font=44)]
    rows = [("Hair", "ChangeHairMesh", ["Short", "Long", "Spiky", "Bald"]),
            ("Shirt", "OnChangeShirt", ["Tee", "Hoodie", "Jersey"]),
            ("Pants", "OnChangePant", ["Jeans", "Shorts", "Joggers"]),
            ("Full body", "OnChangeSkirt", ["Dress", "Overalls", "Race suit"]),
            ("Shoes", "OnChangeShoe", ["Trainers", "Boots", "Sandals"]),
            ("Glasses", "OnChangeGlasses", ["Shades", "Goggles"]),
            ("Texture", "ChangeItemTextures", ["1", "2", "3"])]
    for r, (title, operation, items) in enumerate(rows):
        y = -80 - r * 112
        kids.append(label(f"{title.replace(' ', '')}Label", title, (20, y), font=26))
        for i, item in enumerate(items):
            kids.append(button(f"{title.replace(' ', '')}{i}", item, (20 + i * 118, y - 36), (110, 52),
                               [call("Dressing", "CharacterManager", operation, i)], [0.3, 0.5, 0.8, 1], font=20))
    return node("DriverPanel", rect((1, 1), (1, 1), (-20, -20), (520, 900)),
                [{"type": "Image", "color": INK, "shape": 1, "cornerRadius": 24}], kids)


def main():
    showroom = {"name": "Turntable", "position": [-2.2, 0, 0], "components": [{"type": "RotateObjectOnTouch", "autoRotateSpeed": 0.6}],
                "children": [
                    {"name": "Floor", "position": [0, -0.05, 0], "components": [
                        {"type": "MeshRenderer", "sharedMaterials": [{"color": [0.35, 0.38, 0.45, 1], "specColor": [0.6, 0.6, 0.6, 1], "glossiness": 0.7}]},
                        {"type": "ProceduralMesh", "shape": "cylinder", "radius": 2.0, "height": 0.1, "segments": 40}]},
                    {"name": "CarSelectionManager", "position": [0, 0.45, 0], "components": [{"type": "CarSelectionManager"}],
                     "children": [{"prefab": f"cars/{c}"} for c in CARS]}]}
    figure = {"prefab": "driver", "name": "Driver", "position": [-0.4, 0.74, 0.6], "rotation": [0, -150, 0]}
    rig = {"name": "CameraRig", "position": [-2.2, 0, 0], "components": [{"type": "DragCamera", "leftLimit": -6, "rightLimit": 2}],
           "children": [{"name": "MainCamera", "position": [0.15, 1.7, -5.2], "rotation": [13, 0, 0],
                         "components": [{"type": "Camera", "fieldOfView": 50, "farClipPlane": 200, "backgroundColor": [0.12, 0.16, 0.3, 1]}]}]}
    garage = {"name": "Garage", "components": [{
        "type": "CarProperties", "itemPurchaseButton": f"{G}/Buy", "applyButton": f"{G}/Apply", "itemsCostText": f"{G}/Cost",
        "notEnoughCoinPanel": f"{G}/NotEnoughCoins", "notEnoughGemPanel": f"{G}/NotEnoughGems",
        "notEnoughGemsCustom": f"{G}/NotEnoughGemsCustom", "newCarPanel": f"{G}/NewCar", "carNameText": f"{G}/CarName",
        "topSpeedSlider": f"{G}/TopSpeed", "accelerationSlider": f"{G}/Acceleration", "handlingSlider": f"{G}/Handling",
        "toughnessSlider": f"{G}/Toughness", "allPurchaseButtons": [f"{G}/BuyCoins", f"{G}/BuyGems", f"{G}/BuyVideo"],
        "allWheelMeshes": ["wheels/stock", "wheels/sport", "wheels/monster"],
        "allOrnaments": [f"Turntable/CarSelectionManager/CTR/Points/Roof/Holder/{a.capitalize()}" for a in ACCESSORIES]}]}
    dressing = {"name": "Dressing", "components": [{
        "type": "CharacterManager", "characterData": "Driver", "hairMesh": "Driver/Hair",
        "availableHairs": [{"hairMesh": m} for m in ["driver/hair_short", "driver/hair_long", "driver/hair_spiky", "HEAD"]]}]}
    canvas = {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}],
              "children": [garage_panel(), driver_panel(),
                           button("BackButton", "MENU", (1560, -950), (320, 100),
                                  [call("Fader", "Fader", "LoadLevel", "MainMenu")], font=40)]}
    scene = {"scene": "Garage", "objects": [
        {"prefab": "data_persistence_manager"},
        {"name": "UserData", "components": [{"type": "UserData"}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "intensity": 1.15, "shadowStrength": 0.5}]},
        {"name": "Fader", "components": [{"type": "Fader"}]},
        rig, showroom, figure, garage, dressing, canvas]}
    with open(os.path.join(ASSETS, "scenes", "Garage.json"), "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
