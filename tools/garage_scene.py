#!/usr/bin/env python3
"""Builds the garage of the main menu; tools/menu_scenes.py places what comes out of here:

    world()             the showroom: the eight car models on a turntable below the car-selection manager,
                        the camera rig that drags and glides back, the driver figure and its two spots, the
                        garage controller and the driver controller
    vehicle_panel()     the customisation panel (VehicleCustomization): paint finish, decal, wheels,
                        accessory points and accessories, the basket's cost, buy and apply; the paint and
                        decal colours (spectrum and palette); the showroom floor
    driver_panel()      the driver panel (CharacterSelection): hair, shirts, pants, full-body looks, shoes,
                        glasses, textures
    car_selection_parts()  the car-selection panel's part: the area that turns the car, and the buy
                        buttons, one group per car with its own prices
    open_garage(), open_driver(), leave_garage(): the calls of the menu buttons that open and close them

Layouts are in canvas units of the menu's 1920x1080 reference screen. Run tools/menu_scenes.py after
editing the tables.
"""
from scene_json import node

ASSETS_NOTE = "the car models and the driver come from tools/car_models.py and tools/driver_figure.py"
CARS = ["dragon", "ctr", "simple", "kart4by4", "jeep", "sportscar", "monstertruck", "birdcar"]
CAR_OBJECTS = ["Dragon", "CTR", "Simple", "Kart4by4", "Jeep", "SportsCar", "MonsterTruck", "BirdCar"]
# Coin and gem price of each car's buy buttons (CTR is the free default car).
CAR_PRICES = {"dragon": (1500, 25), "simple": (500, 10), "kart4by4": (800, 15), "jeep": (1000, 15),
              "sportscar": (2000, 30), "monstertruck": (2500, 35), "birdcar": (3000, 40)}
WHITE, INK, BLUE, GREEN, RED = [1, 1, 1, 1], [0.08, 0.1, 0.18, 0.9], [0.2, 0.45, 0.95, 1], [0.2, 0.75, 0.35, 1], [0.9, 0.25, 0.2, 1]
ACCENT, CARD, VIDEO = [1.0, 0.72, 0.16, 1], [0.18, 0.21, 0.32, 1], [0.55, 0.3, 0.85, 1]
PAINTS = [("Stock", 0, [0.92, 0.12, 0.1, 1]), ("Metal", 1, [0.1, 0.3, 0.9, 1]), ("Chrome", 2, [0.25, 0.5, 1.0, 1]),
          ("Chameleon", 3, [0.55, 0.2, 0.8, 1]), ("Matte", 4, [0.1, 0.1, 0.12, 1]), ("Pearl", 5, [0.95, 0.93, 0.88, 1])]
DECALS = ["Flames", "Stars", "Bands", "Zigzag", "Dots", "Roundel"]
DECAL_PRICE = 2
# The palettes beside the colour spectra.
PAINT_PALETTE = [("Red", [0.92, 0.12, 0.1, 1]), ("Orange", [1, 0.5, 0.05, 1]), ("Yellow", [1, 0.85, 0.1, 1]),
                 ("Green", [0.15, 0.7, 0.25, 1]), ("Blue", [0.1, 0.3, 0.9, 1]), ("White", [0.95, 0.95, 0.95, 1])]
DECAL_COLOURS = [("White", [1, 1, 1, 1]), ("Gold", [1, 0.8, 0.1, 1]), ("Black", [0.05, 0.05, 0.05, 1]),
                 ("Red", [0.9, 0.1, 0.1, 1]), ("Blue", [0.15, 0.35, 1, 1]), ("Green", [0.2, 0.8, 0.3, 1])]
TYRES = [("Stock", 0, "wheels/stock"), ("Sport", 1, "wheels/sport"), ("Monster", 2, "wheels/monster")]
ACCESSORIES = ["spoiler", "antenna", "horns", "lightbar"]
POINTS = ["Roof", "Nose"]  # the cars' accessory points, in point order
PANELS = "Canvas/Panels"
G = f"{PANELS}/VehicleCustomization/Customise"
C = f"{PANELS}/VehicleCustomization/Colours"
PAINT_PICKER, DECAL_PICKER = f"{C}/PaintColour", f"{C}/DecalColour"
D = f"{PANELS}/CharacterSelection/Dressing"
POPUPS = "Canvas/Popups"
STATS = f"{PANELS}/CarSelection/Stats"
PURCHASE = f"{PANELS}/CarSelection/CarPurchase"
GARAGE, DRESSING = "Garage", "DriverManager"
SHOWROOM_SPOT, CLOSE_SPOT = "DriverSpots/Showroom", "DriverSpots/Close"
# Between the camera rig and the camera: the driver panel lets the player swipe the view around the driver
# brought close (the rig's own drag is off there), and puts it back whenever the panel opens or closes.
SWIPE_RIG, SWIPE_REST = "CameraRig/SwipeRig", [0, 0, 0]


def rect(anchor=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill():
    return rect((0, 0), (0.5, 0.5), (0, 0), (0, 0), (1, 1))


def text(value, size=32, align=4, color=WHITE):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color, "effect": 2}


def call(target, component, operation, argument=None):
    c = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def garage_call(operation, argument=None):
    return call(GARAGE, "CarProperties", operation, argument)


def button(name, label, pos, size, calls, color=BLUE, extra=(), font=26, anchor=(0, 1), pivot=(0, 1)):
    return node(name, rect(anchor, pivot, pos, size),
                [{"type": "Image", "color": color, "shape": 1, "cornerRadius": 14},
                 {"type": "Button", "onClick": list(calls)}, *extra],
                [node("Label", fill(), [text(label, font)])])


def label(name, value, pos, size=(560, 40), font=28, align=3):
    return node(name, rect((0, 1), (0, 1), pos, size), [text(value, font, align)])


def switch(panel):
    return {"type": "ButtonController", "buttonType": 0, "panelToSwitch": panel}


def title(value):
    return node("Title", rect((0.5, 1), (0.5, 1), (0, -150), (900, 100)), [text(value, 76, 4, ACCENT)])


# --- the menu buttons' calls ------------------------------------------------------------------------
def open_garage():
    return [call("CameraRig", "DragCamera", "SetDrag", True)]


def open_driver():
    return [call(DRESSING, "CharacterManager", "SetCharacterPosition", CLOSE_SPOT), call(D, "DressingTabs", "OpenWorn"),
            call("CameraRig", "DragCamera", "SetDrag", False)]


def leave_garage():
    """Leaving a garage panel drops the previews not applied and goes back from a car still locked."""
    return [garage_call("CheckIfDataSaved"), garage_call("CheckCarUnlock"),
            call(DRESSING, "CharacterManager", "SetCharacterPosition", SHOWROOM_SPOT),
            call("CameraRig", "DragCamera", "SetDrag", True)]


def free_item(path):
    """A free choice still goes through the basket: it shows the way to apply unless paid items wait."""
    return [garage_call("SetCustomizeItem", path), garage_call("BuyCustomizeItem")]


def back_button(calls):
    return button("BackButton", "BACK", (50, 50), (260, 110), calls, CARD, [switch(2)], 40, (0, 0), (0, 0))


# --- panels -----------------------------------------------------------------------------------------
def customise_box():
    kids = [label("PaintLabel", "Paint finish", (20, -12), font=28)]
    for i, (name, kind, colour) in enumerate(PAINTS):
        kids.append(button(f"Paint{name}", name, (20 + (i % 3) * 190, -48 - (i // 3) * 48), (180, 44),
                           [call(PAINT_PICKER, "PickedColorProperty", "SetFinish", kind), *free_item(f"{G}/Paint{name}")],
                           colour, font=24))
    kids.append(label("DecalLabel", f"Decal ({DECAL_PRICE} gems)", (20, -150), font=28))
    decals = [node(name, rect((0, 1), (0, 1), (20 + (i % 3) * 190, -186 - (i // 3) * 48), (180, 44)),
                   [{"type": "Image", "color": [0.3, 0.3, 0.45, 1], "shape": 1, "cornerRadius": 14},
                    {"type": "Button", "onClick": [garage_call("ChangeDecal", i),
                                                   garage_call("SetCustomizeItem", f"{G}/Decals/{name}"),
                                                   garage_call("BuyCustomizeItem")]},
                    {"type": "ItemPurchaser", "currencyType": 1, "costAmount": DECAL_PRICE, "mainPref": "Decal",
                     "prefToSave": "Garage"}],
                   [node("Label", fill(), [text(name, 24)])])
              for i, name in enumerate(DECALS)]
    kids.append(node("Decals", fill(), [], decals))
    kids.append(label("WheelLabel", "Wheels", (20, -286), font=28))
    for i, (name, kind, mesh) in enumerate(TYRES):
        kids.append(node(f"Front{name}", None, [{"type": "WheelType", "tyreName": kind, "tyreType": 0, "mesh": mesh}]))
        kids.append(node(f"Rear{name}", None, [{"type": "WheelType", "tyreName": kind, "tyreType": 1, "mesh": mesh}]))
        kids.append(button(f"Wheels{name}", name, (20 + i * 190, -322), (180, 44),
                           [garage_call("ChangeWheels", f"{G}/Front{name}"),
                            garage_call("ChangeWheels", f"{G}/Rear{name}")], font=24))
    kids.append(label("PartsLabel", "Accessories", (20, -376), font=28))
    for i, point in enumerate(POINTS):
        kids.append(button(f"Point{point}", point, (20 + i * 190, -412), (180, 40),
                           [garage_call("SetCurrentOrnamentPoint", i)], [0.45, 0.3, 0.7, 1], font=22))
    for i, acc in enumerate(ACCESSORIES):
        kids.append(button(f"Acc{acc.capitalize()}", acc.capitalize(), (20 + i * 142, -458), (134, 40),
                           [garage_call("ChangeCarAssecerry", f"accessories/{acc}")], font=22))
    kids.append(label("CostLabel", "Basket", (20, -512), (130, 56), 26))
    kids.append(label("Cost", "0", (140, -512), (100, 56), 34))
    kids.append(button("Buy", "BUY", (240, -510), (160, 58), [garage_call("PurchaseItem")], GREEN, font=30))
    kids.append(button("Apply", "APPLY", (410, -510), (160, 58), [garage_call("SaveData")], GREEN, font=30))
    for kid in kids:
        shift(kid, -SUMMARY_HEIGHT)
    kids += car_summary() + choices()
    # Below the coin and gem counters, above the way back, on 16:9 screens and on wide phones alike (the
    # canvas of a 20:9 phone is some 970 units high).
    return node("Customise", rect((0, 1), (0, 1), (30, -125), (600, 574 + SUMMARY_HEIGHT)),
                [{"type": "Image", "color": INK, "shape": 1, "cornerRadius": 24}, readout()], kids)


SUMMARY_HEIGHT = 106
STAT_BARS = [("TopSpeed", "Top speed"), ("Acceleration", "Acceleration"), ("Handling", "Handling"), ("Toughness", "Toughness")]
# Where each option group's label row is (below the car's summary), for the choice shown on its right.
CHOICE_ROWS = [("PaintChoice", -12, 28), ("DecalChoice", -150, 28), ("WheelsChoice", -286, 28), ("PartsChoice", -376, 22)]


def shift(o, dy):
    """Moves a control of the box (or, for a group without its own place, its controls) down by -dy."""
    rt = next((c for c in o.get("components", []) if c["type"] == "RectTransform"), None)
    if rt and rt["anchorMin"] == [0, 1]:
        rt["anchoredPosition"][1] += dy
    elif rt:
        for kid in o.get("children", []):
            shift(kid, dy)


def car_summary():
    """The edited car's name and stat bars at the head of the box."""
    # The captions at 24 units stay readable on a 16:9 screen of 720 lines (16 px), the bars take what is left.
    kids = [label("CarName", "", (20, -2), (560, 48), 42)]
    for i, (key, caption) in enumerate(STAT_BARS):
        x, y = 20 + (i % 2) * 290, -50 - (i // 2) * 28
        kids.append(label(f"{key}Label", caption, (x, y), (172, 28), 24))
        kids.append(node(f"{key}Bar", rect((0, 1), (0, 1), (x + 176, y - 7), (96, 14)),
                         [{"type": "Slider", "value": 0, "fillColor": GREEN, "cornerRadius": 8}]))
    return kids


def choices():
    """The choice each option group shows now, right of the group's label, with the colour's swatch."""
    kids = [node(name, rect((0, 1), (0, 1), (200, y - SUMMARY_HEIGHT), (340 if name in ("PaintChoice", "DecalChoice") else 380, 40)),
                 [text("", font, 5, ACCENT)]) for name, y, font in CHOICE_ROWS]
    for name, y in [("PaintSwatch", -12), ("DecalSwatch", -150)]:
        kids.append(node(name, rect((0, 1), (0, 1), (548, y - 6 - SUMMARY_HEIGHT), (30, 30)),
                         [{"type": "Image", "color": WHITE, "shape": 1, "cornerRadius": 8, "raycastTarget": False}]))
    return kids


def readout():
    return {"type": "GarageReadout", "carNameText": f"{G}/CarName",
            **{f"{k[0].lower()}{k[1:]}Slider": f"{G}/{k}Bar" for k, _ in STAT_BARS},
            "paintText": f"{G}/PaintChoice", "paintSwatch": f"{G}/PaintSwatch", "decalText": f"{G}/DecalChoice",
            "decalSwatch": f"{G}/DecalSwatch", "wheelsText": f"{G}/WheelsChoice", "accessoriesText": f"{G}/PartsChoice",
            "paintPicker": PAINT_PICKER, "decalPicker": DECAL_PICKER,
            "finishNames": [name for name, _, _ in PAINTS], "decalNames": DECALS,
            "tyreNames": [name for name, _, _ in TYRES], "pointNames": POINTS,
            "accessoryMeshes": [f"accessories/{a}" for a in ACCESSORIES],
            "accessoryNames": [a.capitalize() for a in ACCESSORIES]}


def spectrum(name, path, pos, operation):
    """A colour spectrum the player presses or drags on; what it picks goes to the garage at once."""
    picked = [call(path, "ColorPickerWheelUI", "OnPress"), call(path, "PickedColorProperty", operation),
              *free_item(path)]
    return node(name, rect((0, 1), (0, 1), pos, (300, 100)),
                [{"type": "Image", "sprite": "spectrum", "shape": 0},
                 {"type": "ColorPickerWheelUI", "colorPalette": path, "thumb": f"{path}/Thumb"},
                 {"type": "ColorProperty"}, {"type": "PickedColorProperty", "picker": path},
                 {"type": "Button"},  # keys and pads take it in hand
                 {"type": "EventTrigger", "onPointerDown": picked, "onDrag": picked}],
                [node("Thumb", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (28, 28)),
                      [{"type": "Image", "shape": 2, "color": WHITE, "raycastTarget": False}])])


def palette(prefix, colours, picker, operation, y):
    """A row of swatch buttons below a spectrum."""
    return [button(f"{prefix}{name}", "", (20 + i * 51, y), (45, 45),
                   [call(picker, "PickedColorProperty", operation, f"{C}/{prefix}{name}"), *free_item(f"{C}/{prefix}{name}")],
                   colour, [{"type": "ColorProperty", "colorSetting": {"colorType": 0, "color": colour}}])
            for i, (name, colour) in enumerate(colours)]


def colours_box():
    """The car's paint colour and the decal colour: a spectrum and a palette each."""
    kids = [label("PaintLabel", "Paint colour", (20, -12), (300, 40), 28),
            spectrum("PaintColour", PAINT_PICKER, (20, -52), "PickPaint"),
            *palette("Paint", PAINT_PALETTE, PAINT_PICKER, "PaintFrom", -160),
            label("DecalLabel", "Decal colour", (20, -214), (300, 40), 28),
            spectrum("DecalColour", DECAL_PICKER, (20, -254), "PickDecalColor"),
            *palette("Decal", DECAL_COLOURS, DECAL_PICKER, "DecalColorFrom", -362)]
    # Right of the car on the turntable, above the showroom floor's box.
    return node("Colours", rect((1, 1), (1, 1), (-30, -125), (340, 424)),
                [{"type": "Image", "color": INK, "shape": 1, "cornerRadius": 24}], kids)


FLOOR_FINISHES = [  # the showroom floor's material options
    {"name": "Slate", "color": [0.35, 0.38, 0.45, 1], "specColor": [0.6, 0.6, 0.6, 1], "glossiness": 0.7},
    {"name": "Parquet", "color": [0.85, 0.7, 0.5, 1], "mainTexture": "wood", "mainTextureScale": [3, 3], "glossiness": 0.5},
    {"name": "Chequer", "color": [0.9, 0.9, 0.9, 1], "mainTexture": "checker", "mainTextureScale": [4, 4], "glossiness": 0.8},
]
F = f"{PANELS}/VehicleCustomization/Showroom"


def showroom_box():
    """The showroom's own look: a colour spectrum that tints the floor, and the floor's finishes, which
    appear as buttons once the player taps the floor."""
    spectrum = node("Spectrum", rect((0, 1), (0, 1), (20, -56), (320, 140)),
                    [{"type": "Image", "sprite": "spectrum", "shape": 0},
                     {"type": "ColorPickerWheelUI", "colorPalette": f"{F}/Spectrum", "thumb": f"{F}/Spectrum/Thumb"},
                     {"type": "Button"},  # keys and pads take it in hand
                     {"type": "EventTrigger", "onPointerDown": [call(f"{F}/Spectrum", "ColorPickerWheelUI", "OnPress")],
                      "onDrag": [call(f"{F}/Spectrum", "ColorPickerWheelUI", "OnDrag")]}],
                    [node("Thumb", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (30, 30)),
                          [{"type": "Image", "shape": 2, "color": WHITE, "raycastTarget": False}])])
    return node("Showroom", rect((1, 0), (1, 0), (-30, 30), (560, 260)),
                [{"type": "Image", "color": INK, "shape": 1, "cornerRadius": 24}], [
        label("Title", "Showroom floor", (20, -12), (520, 40), 28),
        spectrum,
        button("FinishButton", "FINISH", (356, -56), (184, 60),
               [call(f"{PANELS}/VehicleCustomization/FloorStyles", "MaterialManager", "Select", "Turntable/Floor")], [0.45, 0.3, 0.7, 1], font=26),
        node("Hint", rect((0, 1), (0, 1), (356, -122), (190, 74)), [dict(text("or tap the floor", 22, 3), wrap=True)]),
        node("FloorOptions", rect((0, 1), (0, 1), (20, -202), (520, 50))),
    ])


def floor_styles():
    """The switcher of the floor's finishes; its marker is laid out over the whole screen."""
    return node("FloorStyles", fill(), [{"type": "MaterialManager", "GUIPanel": f"{F}/FloorOptions"},
                                        {"type": "ObjectPalette", "_Layer": "Default"}])


def vehicle_panel():
    """The customisation panel: the car stands on the turntable to the right of the controls."""
    return node("VehicleCustomization", fill(), [{"type": "CanvasType", "panelType": 4}], [
        title("GARAGE"),
        customise_box(),
        colours_box(),
        showroom_box(),
        back_button(leave_garage()),
        floor_styles(),
    ])


def car_selection_parts():
    """What the car-selection panel shows of the garage: the area that turns the car and the buy buttons."""
    return [turn_area(), car_purchase()]


def turn_area():
    """Dragging over the car turns the turntable the drag's way."""
    return node("TurnArea", rect((0.5, 0.5), (0.5, 0.5), (0, 120), (700, 420)),
                [{"type": "Image", "color": [0, 0, 0, 0], "shape": 0},
                 {"type": "EventTrigger", "onDrag": [call("Turntable", "RotateObjectOnTouch", "begin")]}])


def _driver_items():
    """The driver's items and their textures come from the figure's own table."""
    import importlib.util
    import pathlib
    path = pathlib.Path(__file__).resolve().parent / "driver_figure.py"
    spec = importlib.util.spec_from_file_location("driver_figure", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.ITEMS


# The driver panel's tabs: (tab name, caption, category number (-1 hair), the item choice operation,
# the figure table's category, the labels of its items).
DRIVER_TABS = [("Hair", "Hair", -1, "ChangeHairMesh", None, ["Short", "Long", "Spiky", "Bald"]),
               ("Shirt", "Shirt", 0, "OnChangeShirt", "Shirt", ["Tee", "Hoodie", "Jersey"]),
               ("Pants", "Pants", 1, "OnChangePant", "Pant", ["Jeans", "Shorts", "Joggers"]),
               ("FullBody", "Full body", 3, "OnChangeSkirt", "Skirt", ["Dress", "Overalls", "Race suit"]),
               ("Shoes", "Shoes", 2, "OnChangeShoe", "Shoes", ["Trainers", "Boots", "Sandals"]),
               ("Glasses", "Glasses", 5, "OnChangeGlasses", "Glasses", ["Shades", "Goggles", "None"])]
DRESS_CALL = lambda operation, argument=None: call(DRESSING, "CharacterManager", operation, argument)
# Every toggle starts off: the restore and the tabs switch on the stored choices (the player's pointer
# then keeps one on), so no group switches a stored choice off when its panel first shows.
OPEN_GROUP = {"type": "ToggleGroup", "allowSwitchOff": True}
TAB_BLUE, ITEM_BLUE, CHECK = [0.22, 0.3, 0.5, 1], [0.3, 0.5, 0.8, 1], [1.0, 0.72, 0.16, 1]


def toggle(name, caption, pos, size, group, calls, color, on=False, pointer_hook=False, font=24):
    """A toggle of a group (the group's object is its parent): a ring in the accent colour shows while it is on."""
    comps = [{"type": "Image", "color": color, "shape": 1, "cornerRadius": 14},
             {"type": "Toggle", "isOn": on, "group": group, "graphic": f"{group}/{name}/Check", "onValueChanged": list(calls)},
             # The keyboard and pad navigation moves between buttons: a button without calls lets it reach
             # the toggle, and its press flips the toggle as a tap does.
             {"type": "Button", "onClick": []}]
    if pointer_hook:
        comps.append({"type": "OverridePointerHandler"})
    return node(name, rect((0, 1), (0, 1), pos, size), comps, [
        node("Check", rect((0, 0), (0.5, 0.5), (0, 0), (8, 8), (1, 1)),
             [{"type": "Image", "color": CHECK, "shape": 1, "cornerRadius": 18, "raycastTarget": False}], active=on),
        node("Face", rect((0, 0), (0.5, 0.5), (0, 0), (-8, -8), (1, 1)),
             [{"type": "Image", "color": color, "shape": 1, "cornerRadius": 11, "raycastTarget": False}]),
        node("Label", fill(), [text(caption, font)])])


def texture_colour(texture):
    """A texture name "pattern@RRGGBB" shows as its colour."""
    hexa = texture.split("@")[1] if "@" in texture else "FFFFFF"
    return [int(hexa[i:i + 2], 16) / 255 for i in (0, 2, 4)] + [1]


def driver_tab_panel(key, category, operation, table, labels, items):
    """A category's item toggles (one group) and, for clothes with textures, its texture row."""
    path = f"{D}/{key}Panel"
    kids = [node("Items", fill(), [OPEN_GROUP], [
        toggle(f"{key}{i}", item, (24 + i * 128, -8), (120, 64), f"{path}/Items", [DRESS_CALL(operation, i)], ITEM_BLUE,
               pointer_hook=True, font=22)
        for i, item in enumerate(labels)])]
    textures = items[table][0][2] if table and table != "Glasses" else []
    if textures:
        row = [label("Caption", "Texture", (24, -96), (140, 40), 26),
               button("Left", "<", (170, -92), (60, 56), [DRESS_CALL("OnLeft")], CARD, font=34)]
        row += [toggle(f"Texture{t}", str(t + 1), (240 + t * 76, -92), (68, 56), f"{path}/Textures",
                       [DRESS_CALL("ChangeItemTextures", t)], texture_colour(textures[t]), font=24)
                for t in range(len(textures))]
        row.append(button("Right", ">", (240 + len(textures) * 76, -92), (60, 56), [DRESS_CALL("OnRight")], CARD, font=34))
        kids.append(node("Textures", fill(), [OPEN_GROUP], row))
    return node(f"{key}Panel", rect((0, 1), (0, 1), (0, -196), (560, 170)), [], kids, active=key == "Shirt")


def driver_panel():
    items = _driver_items()
    tabs = [toggle(f"Tab{key}", caption, (24 + (i % 3) * 174, -16 - (i // 3) * 60), (166, 52), f"{D}/Tabs",
                   [call(D, "DressingTabs", "Open", i)], TAB_BLUE, font=24)
            for i, (key, caption, _, _, _, _) in enumerate(DRIVER_TABS)]
    kids = [node("Tabs", fill(), [OPEN_GROUP], tabs),
            node("Chosen", rect((0, 1), (0, 1), (24, -138), (512, 44)), [text("", 28, 3, ACCENT)])]
    kids += [driver_tab_panel(key, category, operation, table, labels, items)
             for key, _, category, operation, table, labels in DRIVER_TABS]
    readout = {"type": "DressingTabs", "panels": [f"{D}/{key}Panel" for key, *_ in DRIVER_TABS],
               "categories": [category for _, _, category, *_ in DRIVER_TABS],
               "tabToggles": [f"{D}/Tabs/Tab{key}" for key, *_ in DRIVER_TABS], "chosenText": f"{D}/Chosen",
               "swipe": SWIPE_RIG, "stageRest": SWIPE_REST}
    # Beside the driver brought close, below the coin and gem counters.
    box = node("Dressing", rect((1, 1), (1, 1), (-30, -140), (560, 380)),
               [{"type": "Image", "color": INK, "shape": 1, "cornerRadius": 24}, readout], kids)
    hint = node("SwipeHint", rect((1, 1), (1, 1), (-30, -530), (560, 40)), [text("Drag to look around", 24, 5)])
    return node("CharacterSelection", fill(), [{"type": "CanvasType", "panelType": 6}], [
        title("DRIVER"), box, hint, back_button(leave_garage())])


def dressing_lists():
    """The driver controller's toggle lists and category panels (in category order, full body fourth)."""
    toggles = lambda key, n: [f"{D}/{key}Panel/Items/{key}{i}" for i in range(n)]
    return {"allHairToggles": toggles("Hair", 4), "allShirtToggles": toggles("Shirt", 3),
            "allPantsToggles": toggles("Pants", 3), "allShoeToggles": toggles("Shoes", 3),
            "allSkirtToggles": toggles("FullBody", 3),
            "allCustomizableItems": [f"{D}/{key}Panel" for key in ("Shirt", "Pants", "Shoes", "FullBody")]}


def car_purchase():
    """One group of buy buttons per locked car; the garage shows the displayed car's group."""
    groups = []
    for key, name in zip(CARS, CAR_OBJECTS):
        if key not in CAR_PRICES:
            continue
        coins, gems = CAR_PRICES[key]
        groups.append(node(f"Buy{name}", fill(), [], [
            button("BuyCoins", f"{coins} COINS", (0, 0), (180, 80), [garage_call("BuyCarCoins", coins)], GREEN, font=26),
            button("BuyGems", f"{gems} GEMS", (190, 0), (180, 80), [garage_call("BuyCarGems", gems)], GREEN, font=26),
            button("BuyVideo", "FREE (VIDEO)", (380, 0), (180, 80), [garage_call("CaronRewarded")], VIDEO, font=24),
        ], active=False))
    return node("CarPurchase", rect((0.5, 0), (0.5, 0), (0, 330), (560, 80)), [], groups)


# --- the showroom -----------------------------------------------------------------------------------
def car_model(key, name):
    """A car of the showroom; a car for sale knows its buy buttons and the padlock on its car icon."""
    model = {"prefab": f"cars/{key}"}
    if key in CAR_PRICES:
        icon = f"{PANELS}/CarSelection/CarIcons/Car{CARS.index(key) + 1}/Padlock"
        model["components"] = [{"type": "CarData", "carStat": {"purchaseButton": f"{PURCHASE}/Buy{name}",
                                                               "purchaseIcon": icon}}]
    return model


def world():
    showroom = {"name": "Turntable", "position": [-2.2, 0, 0],
                "components": [{"type": "RotateObjectOnTouch", "autoRotateSpeed": 0.6}],
                "children": [
                    {"name": "Floor", "position": [0, -0.05, 0], "components": [
                        {"type": "MeshRenderer", "sharedMaterials": [FLOOR_FINISHES[0]]},
                        {"type": "ProceduralMesh", "shape": "cylinder", "radius": 2.6, "height": 0.1, "segments": 48},
                        {"type": "BoxCollider", "size": [4.6, 0.1, 4.6]},
                        {"type": "MaterialChanger", "_Materials": [{"_Material": m, "MaterialIndex": 0} for m in FLOOR_FINISHES]},
                        {"type": "ChangeColor", "ColorPicker": f"{F}/Spectrum"}]},
                    {"name": "CarSelectionManager", "position": [0, 0.45, 0], "components": [{"type": "CarSelectionManager"}],
                     "children": [car_model(k, n) for k, n in zip(CARS, CAR_OBJECTS)]}]}
    confetti = {"name": "Confetti", "position": [-2.2, 1.2, 0], "rotation": [-90, 0, 0], "components": [{
        "type": "ParticleSystem", "startColor": ACCENT, "startSize": 0.12, "startSpeed": 4, "startLifetime": 1.2,
        "emissionRate": 0, "burstCount": 60, "coneAngle": 60, "looping": False, "duration": 0.2,
        "endSizeFactor": 0.4, "gravityModifier": 0.6, "playOnAwake": False}]}
    # The showroom spot stands the driver on the turntable's rim left of the car, outside the circle the
    # largest car (the Monster Truck, some 1.5 m from the centre to a corner) sweeps as it turns, and in
    # the gap between the stats and the car on screen, so neither hides the other.
    spots = {"name": "DriverSpots", "children": [
        {"name": "Showroom", "position": [-4.3, 0.74, 0.3], "rotation": [0, 150, 0]},
        {"name": "Close", "position": [-2.85, 1.1, -2.9], "rotation": [0, 160, 0], "scale": [0.75, 0.75, 0.75]}]}
    figure = {"prefab": "driver", "name": "Driver", "position": [-4.3, 0.74, 0.3], "rotation": [0, 150, 0]}
    rig = {"name": "CameraRig", "position": [-2.2, 0, 0], "components": [{"type": "DragCamera", "leftLimit": -3.2, "rightLimit": -1.2}],
           "children": [{"name": "SwipeRig", "position": SWIPE_REST, "components": [{"type": "SwipeCamera", "enabled": False}],
                         "children": [{"name": "MainCamera", "tag": "MainCamera", "position": [-0.9, 1.9, -5.6], "rotation": [16, 0, 0],
                                       "components": [{"type": "Camera", "fieldOfView": 50, "farClipPlane": 200,
                                                       "backgroundColor": [0.1, 0.16, 0.32, 1]}]}]}]}
    garage = {"name": GARAGE, "components": [{
        "type": "CarProperties", "itemPurchaseButton": f"{G}/Buy", "applyButton": f"{G}/Apply", "itemsCostText": f"{G}/Cost",
        "notEnoughCoinPanel": f"{POPUPS}/NotEnoughCoinPanel", "notEnoughGemPanel": f"{POPUPS}/NotEnoughGemPanel",
        "notEnoughGemsCustom": f"{POPUPS}/NotEnoughGemsCustom", "newCarPanel": f"{POPUPS}/NewCarPanel",
        "particleEffect": "Confetti", "carNameText": f"{PANELS}/CarSelection/CarName",
        "topSpeedSlider": f"{STATS}/TopSpeed/Bar", "accelerationSlider": f"{STATS}/Acceleration/Bar",
        "handlingSlider": f"{STATS}/Handling/Bar", "toughnessSlider": f"{STATS}/Toughness/Bar",
        "allPurchaseButtons": [f"{PURCHASE}/Buy{n}" for k, n in zip(CARS, CAR_OBJECTS) if k in CAR_PRICES],
        "allWheelMeshes": ["wheels/stock", "wheels/sport", "wheels/monster"],
        "allOrnaments": [f"Turntable/CarSelectionManager/CTR/Points/Roof/Holder/{a.capitalize()}" for a in ACCESSORIES]}]}
    dressing = {"name": DRESSING, "components": [{
        "type": "CharacterManager", "characterData": "Driver", "hairMesh": "Driver/Hair", **dressing_lists(),
        "availableHairs": [{"hairMesh": m} for m in ["driver/hair_short", "driver/hair_long", "driver/hair_spiky", "HEAD"]]}]}
    sun = {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "intensity": 1.15, "shadowStrength": 0.5}]}
    # The driver controller wakes before the figure, whose restore starts its change routines.
    return [sun, rig, showroom, confetti, spots, dressing, figure, garage]
