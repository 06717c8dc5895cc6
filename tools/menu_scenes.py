#!/usr/bin/env python3
"""Writes the front-end scenes and prefabs from compact layout tables:

    assets/scenes/Splash.json     start-up: consent panel, loading bar, advert service
    assets/scenes/MainMenu.json   main menu: panels, mode, level and track selection, offers, daily reward
    assets/scenes/Tutorial.json   the first-run tutorial race with its prompts (uses tools/race_scene.py)
    assets/prefabs/house_ads.json the on-screen adverts of the local advert service

Layouts are in canvas units of a 1920x1080 reference screen that matches width and height halfway, so
they read on 16:9 monitors and on 2400x1080 phones. Run it again after editing the tables:

    python3 tools/menu_scenes.py
"""
import json
import math
import os

from scene_json import node

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def _load_tool(name):
    import importlib.util
    spec = importlib.util.spec_from_file_location(name, os.path.join(os.path.dirname(os.path.abspath(__file__)), name + ".py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


# The race scene tool: the tutorial race is one of its scenes, and scene files are written alike.
race = _load_tool("race_scene")
# The garage tool: the showroom, the customisation and driver panels and the car buy buttons.
garage = _load_tool("garage_scene")
write = race.write

# Colours
INK = [0.07, 0.08, 0.12, 1]
PANEL = [0.11, 0.13, 0.2, 0.96]
CARD = [0.18, 0.21, 0.32, 1]
ACCENT = [1.0, 0.72, 0.16, 1]
GREEN = [0.25, 0.78, 0.38, 1]
BLUE = [0.22, 0.52, 0.95, 1]
RED = [0.9, 0.3, 0.25, 1]
WHITE = [1, 1, 1, 1]
GREY = [0.7, 0.72, 0.78, 1]
LOCKED = [0.05, 0.05, 0.08, 0.72]
COIN = [1.0, 0.84, 0.22, 1]
GEM = [0.45, 0.85, 1.0, 1]

CLICK = "synth:click"

# Ad unit identifiers and the service key are settings of the build.
AD_SETTINGS = {
    "SdkKey": "tricircuit-house-ads-key",
    "InterID": "house-interstitial", "RewardedID": "house-rewarded", "BannerID": "house-banner",
    "RectBannerID": "house-mrec", "AppOpenID": "house-app-open", "TestDevices": [],
}
STORE_PAGE = "https://tricircuit.example/store"
PRIVACY_PAGE = "https://tricircuit.example/privacy"
MORE_APPS = "https://tricircuit.example/games"


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill():
    return rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))


def image(color, shape=1, radius=24, **extra):
    return {"type": "Image", "color": color, "shape": shape, "cornerRadius": radius, **extra}


def text(value, size=40, color=WHITE, align=4, wrap=False, effect=2):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "wrap": wrap,
            "effect": effect}


def call(target, component, operation, argument=None):
    c = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


# Menu presses click through the sound manager; the menu's button and environment components play it
# themselves (and a car switch plays none).
CLICK_CALL = {"target": "SoundManager", "component": "SoundManager", "operation": "ButtonClick"}
SELF_CLICKING = ("ButtonController", "EventController")


def button(name, label, rt, calls=(), color=BLUE, size=40, extra=(), children=(), active=True, interactable=True, click=True):
    clicks = click and not any(e.get("type") in SELF_CLICKING for e in extra)
    comps = [image(color), {"type": "Button", "interactable": interactable, "onClick": list(calls) + ([CLICK_CALL] if clicks else [])}, *extra]
    kids = [node("Label", fill(), [text(label, size)])] if label else []
    return node(name, rt, comps, kids + list(children), active)


def canvas(name, children, order=0):
    return node(name, None, [{"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5,
                              "sortingOrder": order}], children)


def fader():
    """A cover that starts dark and clears by itself; the fader darkens it again before a scene change."""
    return race.race_flow.fader()


def ads_manager(**settings):
    return node("AdsManagerWrapper", None, [{"type": "AdsManagerWrapper", **AD_SETTINGS, **settings}])


# ---------------------------------------------------------------------------------------------------
# House adverts: the game's own offers, shown by the local advert service.
HOUSE_OFFERS = [
    ("Race the Chess world!", "Giant pawns, rooks and bishops line the board. Unlock it in the Jungle."),
    ("New karts in the garage", "Monster trucks, bird cars and a dragon are waiting for you."),
    ("Daily reward", "Come back tomorrow for free coins. Double them with a video!"),
]


def house_ads():
    offers = [node(f"Offer{i}", fill(), [], [
        node("Title", rect((0.5, 0.5), pos=(0, 150), size=(1500, 140)), [text(title, 84, ACCENT)]),
        node("Body", rect((0.5, 0.5), pos=(0, -10), size=(1300, 200)), [text(body, 44, WHITE, wrap=True)]),
    ]) for i, (title, body) in enumerate(HOUSE_OFFERS)]
    advert = node("Advert", fill(), [image([0.03, 0.04, 0.08, 0.97], shape=0)], [
        node("Frame", rect((0.5, 0.5), size=(1640, 820)), [image([0.12, 0.16, 0.3, 1], radius=40)]),
        node("Kind", rect((0, 1), pivot=(0, 1), pos=(60, -40), size=(700, 70)), [text("ADVERTISEMENT", 36, GREY, align=3)]),
        node("Offers", fill(), [], offers),
        node("Countdown", rect((1, 1), pivot=(1, 1), pos=(-70, -40), size=(140, 110)), [text("5", 64, WHITE)]),
        button("CloseButton", "X", rect((1, 1), pivot=(1, 1), pos=(-60, -40), size=(120, 120)), color=RED, size=60,
               click=False),
        node("Play", rect((0.5, 0.5), pos=(0, -250), size=(700, 120)), [image(GREEN)],
             [node("Label", fill(), [text("PLAY NOW", 54)])]),
    ], active=False)
    banner = node("Banner", rect((0.5, 1), pivot=(0.5, 1), size=(640, 100)), [image([0.1, 0.1, 0.14, 0.95], radius=12)], [
        node("Label", fill(), [text("TRICIRCUIT  -  new karts in the garage!", 30, ACCENT)])], active=False)
    rect_banner = node("RectBanner", rect((1, 0), pivot=(1, 0), pos=(-16, 16), size=(600, 500)),
                       [image([0.1, 0.1, 0.14, 0.95], radius=16)], [
        node("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(560, 120)), [text("Daily reward!", 56, ACCENT)]),
        node("Body", rect((0.5, 0.5), pos=(0, -30), size=(520, 260)), [text("Free coins every day in the main menu.", 38, wrap=True)]),
    ], active=False)
    c = canvas("HouseAds", [banner, rect_banner, advert], order=1000)
    return c


# ---------------------------------------------------------------------------------------------------
# Splash: logo, consent panel, loading screen.
def splash():
    # Opaque: the logo behind it would show through as a ghost.
    privacy = node("PrivacyPanel", rect((0.5, 0.5), size=(1280, 760)), [image(PANEL[:3] + [1], radius=40)], [
        node("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(1100, 110)), [text("Welcome to Tricircuit", 72, ACCENT)]),
        node("Body", rect((0.5, 0.5), pos=(0, 40), size=(1100, 300)), [text(
            "Tricircuit is free to play. We show adverts and count anonymous play statistics to keep it "
            "that way. By accepting you agree to our Terms of Use and Privacy Policy.", 40, wrap=True)]),
        button("PrivacyButton", "Privacy Policy", rect((0.5, 0), pivot=(0.5, 0), pos=(-300, 60), size=(460, 120)),
               [call("SplashManager", "SplashManager", "ButtonClick", CLICK),
                call("Canvas/PrivacyPanel/PrivacyButton", "LinkOpener", "Open")],
               color=CARD, extra=[{"type": "LinkOpener", "link": PRIVACY_PAGE}], click=False),
        button("AcceptButton", "Accept & Play", rect((0.5, 0), pivot=(0.5, 0), pos=(300, 60), size=(460, 120)),
               [call("SplashManager", "SplashManager", "ButtonClick", CLICK),
                call("SplashManager", "SplashManager", "StartGame")], color=GREEN, click=False),
    ], active=False)
    loading = node("LoadingSplash", fill(), [], [
        node("LoadingText", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 200), size=(900, 80)), [text("Loading...", 48)]),
        node("LoadingBar", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 140), size=(1200, 40)),
             [{"type": "Slider", "value": 0, "fillColor": ACCENT, "cornerRadius": 20}]),
        node("Tip", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(1600, 60)),
             [text("Tip: drive through the glowing boxes to pick up power-ups.", 34, GREY)]),
    ], active=False)
    ui = canvas("Canvas", [
        node("Background", fill(), [image([0.1, 0.16, 0.32, 1], shape=0)]),
        node("Logo", rect((0.5, 0.5), pos=(0, 260), size=(1600, 260)), [text("TRICIRCUIT", 200, ACCENT)]),
        node("Strapline", rect((0.5, 0.5), pos=(0, 120), size=(1400, 80)), [text("arcade kart racing", 48, WHITE)]),
        privacy, loading,
    ])
    manager = node("SplashManager", None, [
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "SplashManager", "isDemoPlay": False, "mainScreen": "Canvas", "logoSplash": "Canvas/Logo",
         "loadingSplash": "Canvas/LoadingSplash", "privacyPanel": "Canvas/PrivacyPanel",
         "loadingBar": "Canvas/LoadingSplash/LoadingBar", "audioSource": "SplashManager"}])
    ui["children"].append(race.race_flow.focus_frame())
    # Escape closes the advert that opens the game, as its close button does.
    navigator = node("MenuNavigator", None, [{"type": "MenuNavigator", "focusFrame": "Canvas/FocusFrame",
                                              "firstButtons": ["AcceptButton"], "backButtons": ["CloseButton"]}])
    return {"scene": "Splash", "objects": [ads_manager(), manager, ui, navigator, *fader()]}

# ---------------------------------------------------------------------------------------------------
# Main menu.
M = "UIManager"
P = "Canvas/Popups"
CAR_NAMES = ["Dragon", "CTR", "Simple", "Kart 4x4", "Jeep", "Sports Car", "Monster Truck", "Bird Car"]
ENVS = [("Desert", [0.85, 0.6, 0.3, 1], [0.55, 0.36, 0.18, 1], False),
        ("Jungle", [0.25, 0.6, 0.3, 1], [0.1, 0.3, 0.14, 1], True),
        ("Chess", [0.55, 0.55, 0.75, 1], [0.16, 0.16, 0.24, 1], True)]
WORLD_GROUNDS = {"Desert": "sand", "Jungle": "grass", "Chess": "chessboard"}  # textures of the engine's own
COIN_OFFER, GEM_OFFER, COMBINED_OFFER = 100, 5, "100+5"
DAILY_COINS = 100
# Escape or a pad's B presses the first of these on show: a panel's way back, a pop-up's no, and on the
# car selection the exit question.
BACK_BUTTONS = ["BackButton", "CloseButton", "NoButton", "OkButton", "ExitButton"]
# Where keys start on each panel: its own first control (the car selection's is PLAY), never the top
# bar's buttons that every panel shows; a panel with nothing else starts on its BACK.
FIRST_BUTTONS = ["PlayButton", "Desert", "Level1", "PaintStock", "WatchCoins", "TabHair", "BackButton"]


def menu_call(operation, argument=None):
    return call(M, "UIManager", operation, argument)


def popup_call(name, operation):
    return call(f"{P}/{name}", "PopupPanel", operation)


def switch(panel):
    return {"type": "ButtonController", "buttonType": 0, "panelToSwitch": panel}


def padlock(name="Padlock", size=(120, 120), pos=(0, 0), active=True):
    return node(name, rect((0.5, 0.5), pos=pos, size=size), [image(LOCKED, shape=2)], [
        node("Shackle", rect((0.5, 0.5), pos=(0, size[1] * 0.18), size=(size[0] * 0.42, size[1] * 0.42)),
             [image([0.9, 0.9, 0.95, 1], shape=2)]),
        node("Body", rect((0.5, 0.5), pos=(0, -size[1] * 0.08), size=(size[0] * 0.58, size[1] * 0.42)),
             [image(ACCENT, radius=8)]),
    ], active)


def title(value, y=-150):
    return node("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(1400, 100)), [text(value, 76, ACCENT)])


def back_button(panel):
    return button("BackButton", "BACK", rect((0, 0), pivot=(0, 0), pos=(50, 50), size=(260, 110)), color=CARD,
                  extra=[switch(panel)])


def top_bar():
    def currency(name, x, colour, shape, offer):
        return node(name, rect((0, 1), pivot=(0, 1), pos=(x, -24), size=(290, 96)), [image([0, 0, 0, 0.45], radius=48)], [
            node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(70, 70)), [image(colour, shape=shape, shapeAngle=180 if shape == 3 else 0)]),
            node("Value", rect((0, 0.5), pivot=(0, 0.5), pos=(92, 0), size=(112, 80)), [text("0", 40, colour, align=3)]),
            button("AddButton", "+", rect((1, 0.5), pivot=(1, 0.5), pos=(-10, 0), size=(76, 76)),
                   [popup_call(offer, "Show")], color=GREEN, size=48),
        ])
    return node("TopBar", fill(), [], [
        # Both left of the advert banner at the top centre (640 units wide), so their buttons stay free.
        currency("Coins", 24, COIN, 2, "GetCoinPanel"),
        currency("Gems", 330, GEM, 3, "GetGemPanel"),
        button("ExitButton", "EXIT", rect((1, 1), pivot=(1, 1), pos=(-30, -24), size=(200, 96)),
               [popup_call("ExitPanel", "Show")], color=RED, size=38),
    ])


def car_selection():
    icons = []
    for i, name in enumerate(CAR_NAMES):
        icons.append(button(f"Car{i + 1}", None, rect((0, 0.5), pivot=(0, 0.5), pos=(i * 205, 0), size=(190, 150)),
                            color=CARD, extra=[{"type": "ButtonController", "buttonType": 2, "carToSwitch": i + 1}],
                            children=[node("Name", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 10), size=(180, 50)), [text(name, 28)]),
                                      # The car from its side (tools/car_icons.py draws them from the car table).
                                      node("Kart", rect((0.5, 0.5), pos=(0, 25), size=(160, 80)),
                                           [image(WHITE, shape=0, sprite=f"icons/cars/{garage.CARS[i]}", preserveAspect=True,
                                                  raycastTarget=False)]),
                                      # The garage hides it once the car is bought (CTR comes free).
                                      padlock("Padlock", (64, 64), (62, 40), active=i != 1)]))
    icons[1]["children"].insert(0, node("Highlight", fill(), [image(GREEN, radius=28, raycastTarget=False)]))
    stats = []
    for i, (field, label) in enumerate([("TopSpeed", "Top speed"), ("Acceleration", "Acceleration"),
                                        ("Handling", "Handling"), ("Toughness", "Toughness")]):
        stats.append(node(field, rect((0, 1), pivot=(0, 1), pos=(0, -60 - i * 56), size=(560, 50)), [], [
            node("Label", rect((0, 0.5), pivot=(0, 0.5), size=(260, 50)), [text(label, 34, align=3)]),
            node("Bar", rect((1, 0.5), pivot=(1, 0.5), size=(290, 26)),
                 [{"type": "Slider", "value": [0.7, 0.6, 0.8, 0.5][i], "fillColor": GREEN, "cornerRadius": 13}]),
        ]))
    boxes = [button(f"RewardBox{i}", label, rect((1, 0.5), pivot=(1, 0.5), pos=(-40, 200 - i * 150), size=(360, 130)),
                    color=[0.55, 0.3, 0.85, 1], size=34, extra=[{"type": "BoxSelection", "rewardType": i}])
             for i, label in enumerate(["FREE COINS", "FREE GEMS", "COINS + GEMS"])]
    links = [button(name, label, rect((0, 0), pivot=(0, 0), pos=(40 + i * 300, 40), size=(280, 90)), calls, color=CARD, size=30)
             for i, (name, label, calls) in enumerate([
                 ("RateUsButton", "RATE US", [menu_call("RateUs")]),
                 ("PrivacyButton", "PRIVACY", [menu_call("OpenLink", PRIVACY_PAGE)]),
                 ("MoreGamesButton", "MORE GAMES", [menu_call("OpenLink", MORE_APPS)]),
             ])]
    return node("CarSelection", fill(), [{"type": "CanvasType", "panelType": 2}], [
        title("CHOOSE YOUR KART"),
        node("CarName", rect((0, 1), pivot=(0, 1), pos=(80, -230), size=(560, 80)), [text("CTR", 60, WHITE, align=3)]),
        node("Stats", rect((0, 1), pivot=(0, 1), pos=(80, -250), size=(560, 290)), [], stats),
        node("CarIcons", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 160), size=(1640, 150)), [], icons),
        # The garage buttons sit just above the car icons, so a phone's shorter canvas keeps them apart.
        button("PlayButton", "PLAY", rect((1, 0), pivot=(1, 0), pos=(-40, 30), size=(400, 120)),
               [menu_call("SetTutorial", True), menu_call("UpdateModeSelection"), *garage.leave_garage()], color=GREEN, size=72, extra=[switch(9)]),
        button("GarageButton", "GARAGE", rect((0, 0), pivot=(0, 0), pos=(80, 325), size=(180, 80)),
               garage.open_garage(), color=BLUE, size=36, extra=[switch(4)]),
        button("DriverButton", "DRIVER", rect((0, 0), pivot=(0, 0), pos=(270, 325), size=(180, 80)),
               garage.open_driver(), color=BLUE, size=36, extra=[switch(6)]),
        button("ShopButton", "SHOP", rect((0, 0), pivot=(0, 0), pos=(460, 325), size=(180, 80)), color=BLUE, size=36,
               extra=[switch(5)]),
        *garage.car_selection_parts(),
        node("RewardBoxes", fill(), [], boxes),
        node("Links", fill(), [], links),
        node("TutorialPointer", rect((1, 0), pivot=(1, 0), pos=(-460, 45), size=(90, 90)),
             [image(WHITE, shape=3, shapeAngle=100, raycastTarget=False)], active=False),
    ])


def mode_selection():
    pages = []
    for i, (name, colour, dark, locked) in enumerate(ENVS):
        # Short enough to clear the title on a wide phone (a canvas some 970 units high).
        pages.append(node(name, rect((0, 0.5), pivot=(0.5, 0.5), pos=(450 + i * 900, 0), size=(760, 460)),
                          [image(colour, radius=40), {"type": "Button"}, {"type": "EventController", "buttonType": 3}], [
            node("Name", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(700, 110)), [text(name.upper(), 90)]),
            # The world's own ground under a view of its first track.
            node("Ground", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(680, 230)),
                 [image(WHITE, shape=0, sprite=WORLD_GROUNDS[name])], [
                node("Map", fill(), [image(WHITE, shape=0, sprite=f"maps/{race.WORLD_FILES[name]}_1", preserveAspect=True,
                                           raycastTarget=False)])]),
            padlock("Padlock", (200, 200), (0, -40), active=locked),
        ]))
    scroller = node("ModScroller", rect((0.5, 0.5), pos=(0, -30), size=(900, 500)),
                    [{"type": "ScrollSnap", "content": "Canvas/Panels/ModSelection/ModScroller/Content",
                      "onPageChanged": [menu_call("UpdateModeSelection")]}, {"type": "RectMask"}],
                    [node("Content", rect((0, 0), (0, 1), (0, 0.5), (0, 0), (2700, 0)), [], pages)])
    sp = "Canvas/Panels/ModSelection/ModScroller"
    return node("ModSelection", fill(), [{"type": "CanvasType", "panelType": 9}], [
        title("SELECT MODE"),
        scroller,
        button("PreviousButton", "<", rect((0.5, 0.5), pos=(-560, -30), size=(120, 160)),
               [call(sp, "ScrollSnap", "PreviousPage")], color=CARD, size=70),
        button("NextButton", ">", rect((0.5, 0.5), pos=(560, -30), size=(120, 160)),
               [call(sp, "ScrollSnap", "NextPage")], color=CARD, size=70),
        button("ModContinueButton", "CONTINUE", rect((1, 0), pivot=(1, 0), pos=(-50, 50), size=(380, 120)), color=GREEN,
               extra=[{"type": "EventController", "buttonType": 3},
                      {"type": "EventController", "buttonType": 0, "panelToSwitch": 3}]),
        back_button(2),
    ])


def level_selection():
    base = "Canvas/Panels/LevelSelection"
    images = []
    for e, (name, colour, dark, _) in enumerate(ENVS):
        names = [t["name"] for t in race.load_tracks(name)]
        # Cards low and short enough to clear the level tabs on a wide phone (a canvas some 970 units high).
        pages = [node(f"Track{t + 1}", rect((0, 0.5), pivot=(0.5, 0.5), pos=(330 + t * 660, 0), size=(580, 340)),
                      [image(dark, radius=36)], [
            node("Name", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -22), size=(540, 80)), [text(names[t], 52)]),
            node("Level", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -98), size=(540, 50)), [text(f"Level {t + 1}", 36, GREY)]),
            # The track from above (tools/track_maps.py draws them from the track tables).
            node("Road", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 14), size=(440, 176)),
                 [image(WHITE, shape=0, sprite=f"maps/{race.WORLD_FILES[name]}_{t + 1}", preserveAspect=True,
                        raycastTarget=False)]),
            padlock("Padlock", (160, 160), (0, -50), active=t > 0),
        ]) for t in range(6)]
        scroller = node(f"{name}Scroller", rect((0.5, 0.5), pos=(0, -55), size=(660, 380)),
                        [{"type": "ScrollSnap", "content": f"{base}/LevelImages/{name}/{name}Scroller/Content"}, {"type": "RectMask"}],
                        [node("Content", rect((0, 0), (0, 1), (0, 0.5), (0, 0), (3960, 0)), [], pages)])
        images.append(node(name, fill(), [image([c * 0.6 for c in colour[:3]] + [1], shape=0)], [scroller], active=e == 0))
    # A level tab holds two tracks, each card and the label under the scroller counting them as levels;
    # the bar under a tab marks the level of the centred card.
    tabs = [button(f"Level{i + 1}", f"LEVELS {2 * i + 1}-{2 * i + 2}", rect((0.5, 1), pivot=(0.5, 1), pos=(-340 + i * 340, -262), size=(300, 90)),
                   [menu_call("ShowLevel", i + 1)], color=CARD, size=36,
                   extra=[{"type": "CheckLock", "lockCheck": i > 0}],
                   children=[padlock("Padlock", (56, 56), (140, 32), active=i > 0),
                             node("Selected", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 0), size=(300, 12)),
                                  [image(ACCENT, radius=6)], active=i == 0)]) for i in range(3)]
    laps = node("Laps", rect((0, 0.5), pivot=(0, 0.5), pos=(60, -60), size=(360, 330)), [image(PANEL, radius=30)], [
        node("Caption", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -20), size=(320, 60)), [text("LAPS", 44, ACCENT)]),
        button("LapDown", "-", rect((0.5, 0.5), pos=(-110, 10), size=(90, 90)), [menu_call("UpdateLap", -1)], color=CARD, size=60),
        node("LapText", rect((0.5, 0.5), pos=(0, 10), size=(110, 90)), [text("1", 64)]),
        button("LapUp", "+", rect((0.5, 0.5), pos=(110, 10), size=(90, 90)), [menu_call("UpdateLap", 1)], color=CARD, size=60),
        *[button(f"Laps{n}", str(n), rect((0.5, 0), pivot=(0.5, 0), pos=(-110 + (n - 1) * 110, 25), size=(90, 80)),
                 [menu_call("SetLap", n)], color=BLUE, size=40) for n in (1, 2, 3)],
    ])
    return node("LevelSelection", fill(), [{"type": "CanvasType", "panelType": 3}], [
        node("LevelImages", fill(), [], images),
        title("SELECT TRACK"),
        node("Tabs", fill(), [], tabs),
        node("LevelLable", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 180), size=(600, 80)), [text("Level 1", 48)]),
        button("PreviousButton", "<", rect((0.5, 0.5), pos=(-420, -55), size=(110, 150)), [menu_call("PreviousTrack")], color=CARD, size=70),
        button("NextButton", ">", rect((0.5, 0.5), pos=(420, -55), size=(110, 150)), [menu_call("NextTrack")], color=CARD, size=70),
        laps,
        button("WatchAdButton", "+1 LEVEL (VIDEO)", rect((1, 0.5), pivot=(1, 0.5), pos=(-50, 60), size=(400, 110)),
               [menu_call("WatchAdToUnlockTrack")], color=[0.55, 0.3, 0.85, 1], size=34),
        button("ContinueButton", "RACE!", rect((1, 0), pivot=(1, 0), pos=(-50, 50), size=(400, 130)),
               [menu_call("SelectCentredTrack")], color=GREEN, size=64, extra=[{"type": "ButtonController", "buttonType": 1}]),
        back_button(9),
    ])


def frame_panel(name, panel, caption):
    """A garage or shop screen's frame: title and the way back; its contents come with the garage."""
    return node(name, fill(), [{"type": "CanvasType", "panelType": panel}], [title(caption), back_button(2)])


def shop():
    offers = [("WatchCoins", f"{COIN_OFFER} COINS (VIDEO)", menu_call("LoadAdForCoins", COIN_OFFER), COIN),
              ("WatchGems", f"{GEM_OFFER} GEMS (VIDEO)", menu_call("LoadAdForGems", GEM_OFFER), GEM),
              ("WatchBoth", f"{COIN_OFFER} COINS + {GEM_OFFER} GEMS", menu_call("LoadAdForGemsAndCoins", COMBINED_OFFER), ACCENT)]
    return node("Shop", fill(), [{"type": "CanvasType", "panelType": 5}], [
        title("SHOP"),
        *[button(n, label, rect((0.5, 0.5), pos=(0, 160 - i * 170), size=(760, 140)), [c], color=CARD, size=44,
                 children=[node("Dot", rect((0, 0.5), pivot=(0, 0.5), pos=(30, 0), size=(60, 60)), [image(col, shape=2)])])
          for i, (n, label, c, col) in enumerate(offers)],
        back_button(2),
    ])


def popup(name, heading, body, buttons, active=False, size=(1100, 620)):
    return node(name, fill(), [image([0, 0, 0, 0.6], shape=0), {"type": "PopupPanel"}], [
        node("Box", rect((0.5, 0.5), size=size), [image(PANEL, radius=40)], [
            node("Heading", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(size[0] - 80, 100)), [text(heading, 64, ACCENT)]),
            node("Body", rect((0.5, 0.5), pos=(0, 40), size=(size[0] - 120, 220)), [text(body, 42, wrap=True)]),
            *buttons,
        ]),
    ], active)


def popup_button(name, label, calls, x, color=BLUE):
    return button(name, label, rect((0.5, 0), pivot=(0.5, 0), pos=(x, 50), size=(400, 120)), calls, color=color, size=40)


def popups():
    def offer(name, body, calls):
        return popup(name, "FREE REWARD", body, [
            popup_button("WatchButton", "WATCH VIDEO", calls + [popup_call(name, "Hide")], 220, GREEN),
            popup_button("CloseButton", "NO THANKS", [popup_call(name, "Hide")], -220, CARD)])

    def short(name, heading, body, video=None):
        buttons = [popup_button("OkButton", "OK", [popup_call(name, "Hide")], -220 if video else 0, CARD)]
        if video:
            buttons.append(popup_button("WatchButton", "WATCH VIDEO", [video, popup_call(name, "Hide")], 220, GREEN))
        return popup(name, heading, body, buttons)

    daily = popup("DailyRewardPanel", "DAILY REWARD", f"Here are {DAILY_COINS} coins for today. Come back tomorrow for more!", [
        popup_button("ClaimButton", "CLAIM", [call("DailyReward", "DailyRewardNew", "DailyRewardClaim"),
                                              popup_call("DailyRewardPanel", "Hide")], -220, GREEN),
        popup_button("DoubleButton", "x2 (VIDEO)", [call("DailyReward", "DailyRewardNew", "Claim_double"),
                                                    popup_call("DailyRewardPanel", "Hide")], 220, [0.55, 0.3, 0.85, 1]),
    ])
    daily["children"][0]["children"].insert(2, node("Coin", rect((0.5, 0.5), pos=(0, -70), size=(110, 110)), [image(COIN, shape=2)]))
    # A bought kart becomes the selected one: closing the notice moves the highlight onto it.
    new_car = short("NewCarPanel", "NEW KART!", "A new kart joins your garage.")
    ok = new_car["children"][0]["children"][2]
    next(c for c in ok["components"] if c["type"] == "Button")["onClick"].insert(0, menu_call("SetIconHighlight"))
    mode_info = short("ModeUnlockInfoPanel", "LOCKED", "")
    mode_info["children"][0]["children"][1]["components"][1]["text"] = "Coming Soon"
    return node("Popups", fill(), [], [
        short("NotEnoughCoinPanel", "NOT ENOUGH COINS", "Race, or watch a video for free coins.", menu_call("LoadAdForCoins", COIN_OFFER)),
        short("NotEnoughGemPanel", "NOT ENOUGH GEMS", "Watch a video for free gems.", menu_call("LoadAdForGems", GEM_OFFER)),
        short("NotEnoughGemsCustom", "NOT ENOUGH GEMS", "Your basket costs more gems than you have.", menu_call("LoadAdForGems", GEM_OFFER)),
        new_car,
        offer("GetCoinPanel", f"Watch a short video for {COIN_OFFER} coins.", [menu_call("LoadAdForCoins", COIN_OFFER)]),
        offer("GetGemPanel", f"Watch a short video for {GEM_OFFER} gems.", [menu_call("LoadAdForGems", GEM_OFFER)]),
        offer("GetCoinsAndGemPanel", f"Watch a short video for {COIN_OFFER} coins and {GEM_OFFER} gems.",
              [menu_call("LoadAdForGemsAndCoins", COMBINED_OFFER)]),
        mode_info,
        popup("ExitPanel", "LEAVE?", "Do you want to leave Tricircuit?", [
            popup_button("NoButton", "NO", [popup_call("ExitPanel", "Hide")], -220, CARD),
            popup_button("YesButton", "YES", [popup_call("ExitPanel", "QuitGame")], 220, RED)]),
        daily,
        short("AdNotAvailable", "NO VIDEO", "No video is available right now. Try again in a moment."),
    ])


def main_menu():
    panels = node("Panels", fill(), [{"type": "CanvasManager"}], [
        frame_panel("Main", 1, "TRICIRCUIT"),
        car_selection(), mode_selection(), level_selection(),
        garage.vehicle_panel(), shop(), garage.driver_panel(),
        frame_panel("VehicleCollection", 7, "COLLECTION"), frame_panel("PowerUpPanel", 8, "POWER-UPS"),
    ])
    loading = node("LoadingSplash", fill(), [image(INK, shape=0)], [
        node("Caption", rect((0.5, 0.5), pos=(0, 80), size=(1200, 120)), [text("Get ready...", 80, ACCENT)]),
        node("LoadingBar", rect((0.5, 0.5), pos=(0, -60), size=(1200, 40)),
             [{"type": "Slider", "value": 0, "fillColor": ACCENT, "cornerRadius": 20}]),
    ], active=False)
    ui = node("Canvas", None, [{"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5},
                               {"type": "MenuNavigator", "focusFrame": "Canvas/FocusFrame", "modalRoots": [P],
                                "backButtons": BACK_BUTTONS, "firstButtons": FIRST_BUTTONS}], [
        panels, top_bar(), popups(), loading,
        race.race_flow.focus_frame(),
    ])
    cp = "Canvas/Panels"
    lp = f"{cp}/LevelSelection"
    tracks = lambda env: [{"Lock": t > 0, "lockImage": f"{lp}/LevelImages/{env}/{env}Scroller/Content/Track{t + 1}/Padlock"} for t in range(6)]
    manager = node("UIManager", None, [{
        "type": "UIManager",
        "LevelImages": [f"{lp}/LevelImages/{e[0]}" for e in ENVS],
        "desertLevels": tracks("Desert"), "jungleLevels": tracks("Jungle"), "chessLevels": tracks("Chess"),
        "levelLable": f"{lp}/LevelLable",
        "modScroller": f"{cp}/ModSelection/ModScroller",
        "desertScroller": f"{lp}/LevelImages/Desert/DesertScroller",
        "jungleScroller": f"{lp}/LevelImages/Jungle/JungleScroller",
        "chessScroller": f"{lp}/LevelImages/Chess/ChessScroller",
        "LoadingSplash": "Canvas/LoadingSplash", "LaodingBar": "Canvas/LoadingSplash/LoadingBar",
        "tutorialPointer": f"{cp}/CarSelection/TutorialPointer",
        "continueButton": f"{lp}/ContinueButton", "modContinueButton": f"{cp}/ModSelection/ModContinueButton",
        "selectedCarIcons": [f"{cp}/CarSelection/CarIcons/Car{i + 1}" for i in range(8)],
        "notEnoughCoinPanel": f"{P}/NotEnoughCoinPanel", "notEnoughGemPanel": f"{P}/NotEnoughGemPanel",
        "newCarPanel": f"{P}/NewCarPanel", "notEnoughGemsCustom": f"{P}/NotEnoughGemsCustom",
        "GetCoinPanel": f"{P}/GetCoinPanel", "GetGemPanel": f"{P}/GetGemPanel", "GetCoinsAndGemPanel": f"{P}/GetCoinsAndGemPanel",
        "ModeUnlockInfoPanel": f"{P}/ModeUnlockInfoPanel", "modeInfoText": f"{P}/ModeUnlockInfoPanel/Box/Body",
        "allEnvir": [{"env": i + 1, "isLock": e[3], "lockImage": f"{cp}/ModSelection/ModScroller/Content/{e[0]}/Padlock"}
                     for i, e in enumerate(ENVS)],
        "allLevels": [{"levelNo": i + 1, "lockImage": f"{lp}/Tabs/Level{i + 1}/Padlock", "lockBool": f"{lp}/Tabs/Level{i + 1}"}
                      for i in range(3)],
        "carName": f"{cp}/CarSelection/CarName", "lapText": f"{lp}/Laps/LapText",
        "topSpeed": f"{cp}/CarSelection/Stats/TopSpeed/Bar", "acceleration": f"{cp}/CarSelection/Stats/Acceleration/Bar",
        "handling": f"{cp}/CarSelection/Stats/Handling/Bar", "toughness": f"{cp}/CarSelection/Stats/Toughness/Bar",
        "storePage": STORE_PAGE, "tracksPerLevel": 2,
        "levelTabMarks": [f"{lp}/Tabs/Level{i + 1}/Selected" for i in range(3)],
    }])
    objects = [
        ads_manager(),
        next(m for m in race.race_flow.managers() if m["name"] == "SoundManager"),
        {"prefab": "data_persistence_manager"},
        # The run's analytics gateway (a copy from an earlier scene keeps the place) and the menu's events.
        node("AnalyticsTracker", None, [{"type": "AnalyticsTracker"}]),
        node("AnalyticsListener", None, [{"type": "AnalyticsListener"}]),
        node("UserData", None, [{"type": "UserData", "allCoinsText": ["Canvas/TopBar/Coins/Value"],
                                 "allGemsText": ["Canvas/TopBar/Gems/Value"]}]),
        manager,
        node("ButtonHighlighter", None, [{"type": "ButtonHighlighter", "highlighter": f"{cp}/CarSelection/CarIcons/Car2/Highlight"}]),
        node("DailyReward", None, [{"type": "DailyRewardNew", "DailyRewardPanel": f"{P}/DailyRewardPanel",
                                    "adnot_avaiable": f"{P}/AdNotAvailable", "dailyRewardCoinValue": DAILY_COINS}]),
        *garage.world(), ui, *fader(),
        node("TurntableKeys", None, [{"type": "TurntableKeys", "turntable": "Turntable",
                                      "panels": [f"{cp}/CarSelection", f"{cp}/VehicleCustomization"]}]),
    ]
    return {"scene": "MainMenu", "objects": objects}

# ---------------------------------------------------------------------------------------------------
# Tutorial: a race scene (tools/race_scene.py) on a wide training oval, its first level only, with the
# prompt chain, the skip question, the end panel and the power-up lesson's trigger.
def tutorial_track():
    with open(os.path.join(ASSETS, "tracks", "tutorial.json")) as f:
        return json.load(f)["tracks"][0]


LEVEL_MANAGER = "LevelManager"
T = "Canvas/Tutorial"

# (name, heading, body, picture shape and angle, next prompt or None for the last)
PROMPTS = [
    ("ThrottlePrompt", "ACCELERATE", "Hold W or the up arrow (the right trigger on a pad, the pedal on a phone) to drive.", (3, 0), "SteerPrompt"),
    ("SteerPrompt", "STEER", "Steer with A and D or the arrow keys (the left stick, or the left and right pads).", (3, 90), "PowerUpPrompt"),
    ("PowerUpPrompt", "POWER-UPS", "Drive through the glowing boxes to pick up a power-up, then tap its slot to fire it.", (1, 0), "PausePrompt"),
    ("PausePrompt", "PAUSE", "The button at the top right pauses the race whenever you need a break.", (0, 0), "FinishPrompt"),
    ("FinishPrompt", "FINISH", "Cross the line at the end of the lap to finish the tutorial and earn your first coins!", (2, 0), None),
]


def prompt(name, heading, body, picture, following):
    shape, angle = picture
    if following:
        go = [popup_tutorial(name, "Hide"), call(LEVEL_MANAGER, "LevelManager", "ShowNextTutorial", f"{T}/{following}")]
        label = "GOT IT"
    else:
        go = [popup_tutorial(name, "Hide"), call("TutorialManager", "TutorialManager", "EndTuorial")]
        label = "LET'S RACE"
    return node(name, rect((0.5, 0.5), pos=(0, 40), size=(1240, 560)), [image(PANEL, radius=40), {"type": "PopupPanel"}], [
        node("Heading", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -36), size=(1100, 100)), [text(heading, 72, ACCENT)]),
        node("Picture", rect((0, 0.5), pivot=(0, 0.5), pos=(70, 10), size=(200, 200)), [image(GREEN, shape=shape, shapeAngle=angle)]),
        node("Body", rect((0.5, 0.5), pos=(120, 10), size=(860, 240)), [text(body, 42, wrap=True, align=3)]),
        button("GotItButton", label, rect((0.5, 0), pivot=(0.5, 0), pos=(200, 40), size=(400, 110)), go, color=GREEN, size=44),
        button("SkipButton", "SKIP", rect((0.5, 0), pivot=(0.5, 0), pos=(-250, 40), size=(300, 110)),
               [call(LEVEL_MANAGER, "LevelManager", "ShowSkipAble")], color=CARD, size=40),
    ], active=False)


def popup_tutorial(name, operation):
    return call(f"{T}/{name}", "PopupPanel", operation)


def tutorial_ui():
    skip = node("TutorialSkipPanel", fill(), [image([0, 0, 0, 0.55], shape=0), {"type": "PopupPanel"}], [
        node("Box", rect((0.5, 0.5), size=(1000, 480)), [image(PANEL, radius=40)], [
            node("Heading", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(900, 100)), [text("SKIP THE TUTORIAL?", 60, ACCENT)]),
            node("Body", rect((0.5, 0.5), pos=(0, 20), size=(860, 140)), [text("You can race on your own straight away.", 40, wrap=True)]),
            button("NoButton", "KEEP LEARNING", rect((0.5, 0), pivot=(0.5, 0), pos=(-220, 40), size=(400, 110)),
                   [popup_tutorial("TutorialSkipPanel", "Hide")], color=CARD, size=36),
            button("YesButton", "SKIP", rect((0.5, 0), pivot=(0.5, 0), pos=(220, 40), size=(400, 110)),
                   [*[popup_tutorial(p[0], "Hide") for p in PROMPTS], popup_tutorial("TutorialSkipPanel", "Hide"),
                    call(LEVEL_MANAGER, "LevelManager", "SetTime", 1)], color=GREEN, size=40),
        ])], active=False)
    end = node("EndTutorialPanel", fill(), [image([0, 0, 0, 0.55], shape=0), {"type": "PopupPanel"}], [
        node("Slide", rect((0, 0.5), pivot=(0, 0.5), pos=(-1200, 0), size=(1088, 560)), [image(PANEL, radius=40)], [
            node("Heading", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(1000, 110)), [text("TUTORIAL COMPLETE!", 76, ACCENT)]),
            node("Body", rect((0.5, 0.5), pos=(0, 20), size=(960, 200)),
                 [text("You know the controls. Finish the lap for your first coins, then pick a world in the menu.", 42, wrap=True)]),
            button("MenuButton", "TO THE MENU", rect((0.5, 0), pivot=(0.5, 0), pos=(-250, 40), size=(440, 120)),
                   [call("Fader", "Fader", "LoadLevel", "MainMenu")], color=CARD, size=40),
            button("RaceOnButton", "FINISH THE LAP", rect((0.5, 0), pivot=(0.5, 0), pos=(250, 40), size=(440, 120)),
                   [popup_tutorial("EndTutorialPanel", "Hide"), call("TutorialManager", "TutorialManager", "SetTime", 1)],
                   color=GREEN, size=40),
        ])], active=False)
    # The power-up lesson: the kart freezes the game at the lesson's trigger with the first power-up slot
    # shown, and this prompt points at it.
    lesson = node("PowerUpLesson", rect((0.5, 0.5), pos=(-150, 60), size=(1240, 520)), [image(PANEL, radius=40), {"type": "PopupPanel"}], [
        node("Heading", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -36), size=(1100, 100)), [text("YOUR POWER-UP", 72, ACCENT)]),
        node("Picture", rect((1, 0.5), pivot=(1, 0.5), pos=(-50, -100), size=(140, 140)), [image(GREEN, shape=3, shapeAngle=-90)]),
        node("Body", rect((0.5, 0.5), pos=(-90, 10), size=(900, 240)), [text(
            "The slots at the right hold what the glowing boxes give you. Tap or click a full slot to fire it: "
            "rockets, shields, springs and boosts.", 42, wrap=True, align=3)]),
        button("GotItButton", "GOT IT", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(400, 110)),
               [popup_tutorial("PowerUpLesson", "Hide"), call("TutorialManager", "TutorialManager", "SetTime", 1)],
               color=GREEN, size=44),
    ], active=False)
    return [prompt(*p) for p in PROMPTS] + [lesson, skip, end]


def tutorial():
    track_data = tutorial_track()
    doc = race.race_scene("Tutorial", 1, [track_data] * 6)
    doc["scene"] = "Tutorial"
    objects = doc["objects"]
    by_name = {o.get("name"): o for o in objects}
    # One level, one track: the tutorial race loads level 1.
    loader = by_name[LEVEL_MANAGER]
    loader["children"] = [c for c in loader["children"] if c["name"] == "Level1"]
    level = loader["children"][0]
    level["children"] = [c for c in level["children"] if c["name"] != "Track2"]
    loader["components"][0]["startPosition"] = [p for p in loader["components"][0]["startPosition"] if p.startswith("LevelManager/Level1/Track1")]
    # The power-up lesson's trigger, a fifth of the way round: reached just after the power-up prompt.
    track = next(c for c in level["children"] if c["name"] == "Track1")
    _, length = race.sample_loop(track_data, (0.0, 0.0, 0.0))
    p, t = race.loop_at(track_data, (0.0, 0.0, 0.0), length / 5)
    yaw = math.degrees(math.atan2(t[0], t[2])) % 360
    track["children"].append({"name": "PowerUpLesson", "tag": "Tutorial", "position": race.rounded((p[0], p[1] + 1.5, p[2])),
                              "rotation": [0, round(yaw, 2), 0],
                              "components": [{"type": "BoxCollider", "isTrigger": True, "size": [20, 4, 3]}]})
    canvas = by_name["Canvas"]
    tutorial_root = next(c for c in canvas["children"] if c["name"] == "Tutorial")
    tutorial_root["children"] = tutorial_ui()
    # The race screen the prompts teach (power-up slots, pause button) comes with the tutorial.
    tutorial_root["components"].append({"type": "OnEvent", "onEnable": [call("Canvas/GameplayPanel", "PopupPanel", "Show")]})
    gameplay = next(c for c in canvas["children"] if c["name"] == "GameplayPanel")
    gameplay["components"].append({"type": "PopupPanel"})
    # The prompts draw over that race screen (its floating place labels included).
    canvas["children"].remove(tutorial_root)
    canvas["children"].insert(canvas["children"].index(gameplay) + 1, tutorial_root)
    # The tutorial's result leads home only: it has no next track, and a replay would race it as a world's.
    result_box = next(c for c in canvas["children"] if c["name"] == "ResultPanel")["children"][0]
    result_box["children"] = [c for c in result_box["children"] if c["name"] not in ("NextButton", "ReplayButton")]
    home = next(c for c in result_box["children"] if c["name"] == "HomeButton")
    home["components"][0]["anchoredPosition"] = [0, 50]
    race_controller = by_name["GameManager"]["components"][0]
    race_controller["tutorialSkipPanel"] = f"{T}/TutorialSkipPanel"
    race_controller["tutorialPanel"] = f"{T}/PowerUpLesson"
    # The prompts, the skip question and the end panel take the focus of keys and pads too.
    navigator = next(o for o in objects if o.get("name") == "MenuNavigator")["components"][0]
    navigator["modalRoots"] = [T]
    # Escape or B answers the skip question with "keep learning" (the prompts themselves have no way back).
    navigator["backButtons"] = ["NoButton"]
    # Enter on a prompt goes on with the lesson, on the skip question keeps learning, and on the end panel
    # finishes the lap.
    navigator["firstButtons"] = ["GotItButton", "NoButton", "RaceOnButton"]
    objects.append(node("TutorialManager", None, [{"type": "TutorialManager", "firstTutorialToshow": f"{T}/ThrottlePrompt",
                                                   "endTutorialPanel": f"{T}/EndTutorialPanel"}]))
    return doc


def main():
    scenes = os.path.join(ASSETS, "scenes")
    write(os.path.join(ASSETS, "prefabs", "house_ads.json"), house_ads())
    write(os.path.join(scenes, "Splash.json"), splash())
    write(os.path.join(scenes, "MainMenu.json"), main_menu())
    write(os.path.join(scenes, "Tutorial.json"), tutorial())


if __name__ == "__main__":
    main()
