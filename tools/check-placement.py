#!/usr/bin/env python3
"""Checks that every registered component type is placed somewhere: on an object of a scene or a prefab
under assets/, or added by the code at run time (AddComponent<T>, or a Singleton<T> created on first use).

A registered type that nothing places is dead weight in the registry, or a feature that never reaches the
player. The few that are meant to stay unplaced stand in UNPLACED below, each with its reason.

    tools/check-placement.py          check; prints one line per unplaced type and exits with 1
    tools/check-placement.py --list   also print every registered type and where it is placed
"""
import json
import pathlib
import re
import sys

# Registered types that no scene places, and why they stay registered.
UNPLACED = {
    # Engine components any game may place; this game's scenes have no use for them yet.
    "SpriteRenderer": "engine: a flat picture; no scene of the game draws one",
    # Designer kit: components a level or menu designer may put on an object; no scene needs one today.
    "CamFollow": "camera kit for designers (the race uses the kart's chase camera)",
    "CameraFollow": "camera kit for designers (the race uses the kart's chase camera)",
    "CameraLookAt": "camera kit for designers (the race uses the kart's chase camera)",
    "DragCam": "camera kit for designers (the garage turns the car with DragCamera)",
    "matchLocalPos": "empty marker component kept for designers' camera rigs",
    "Suspension2": "an optional spring for one wheel point; the karts use the controller's own spring",
    "InputManager": "older input holder that nothing reads; the karts read CarInputs",
    "DailyReward1t": "the claim-counting daily reward; a menu carries one of the two, and ours pays coins (DailyRewardNew)",
    "BillBoardSprite": "presentation kit: faces a sprite to a camera; no scene has a sprite to turn",
    "CustomPostProcessing": "presentation kit: an image effect material; the renderer's own pass smooths edges",
    "CustomRenderPass": "presentation kit: a render-pipeline pass; the renderer's own pass smooths edges",
    "TweenFunctions": "presentation kit: RotateObject bound to an event by a designer",
    "PowerUpEffects": "the base of the power-ups; the boxes place its kinds (Rocket, Shield, ...)",
    "DeathCountText": "a counter label that waits for a player-death event the race does not send",
    "BannerCall": "banner on/off with an object; the menus show the banner themselves",
    "OnEventAd": "an advert when an object shows; the race asks for its interstitials itself",
    "ShowBanner": "a banner at a scene's start; the main menu shows it itself",
    "interdelay": "an interstitial on a button press; the race asks for its interstitials itself",
}

ROOT = pathlib.Path(__file__).resolve().parent.parent
REGISTERED = re.compile(r'registry\s*\.\s*Add\s*<\s*([\w:]+)\s*>\s*\(\s*"(\w+)"')
ADDED = re.compile(r"AddComponent\s*<\s*(?:\w+::)*(\w+)\s*>")
SINGLETON = re.compile(r"(?:public|:)\s*(?:\w+::)*Singleton\s*<\s*(\w+)\s*>")


def sources():
    for folder in ("src", "app"):
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix in (".cpp", ".hpp") and path.is_file():
                yield path, path.read_text(encoding="utf-8")


def placed_in_assets():
    """type name -> the asset files that place it."""
    places = {}

    def walk(node, file):
        if isinstance(node, dict):
            components = node.get("components")
            if isinstance(components, list):
                for c in components:
                    if isinstance(c, dict) and isinstance(c.get("type"), str):
                        places.setdefault(c["type"], set()).add(file)
            for value in node.values():
                walk(value, file)
        elif isinstance(node, list):
            for value in node:
                walk(value, file)

    for folder in ("scenes", "prefabs"):
        for path in sorted((ROOT / "assets" / folder).rglob("*.json")):
            relative = str(path.relative_to(ROOT / "assets"))
            try:
                walk(json.loads(path.read_text(encoding="utf-8")), relative)
            except json.JSONDecodeError as error:
                print(f"assets/{relative}: not JSON ({error})")
                sys.exit(1)
    return places


def main(argv):
    registered = {}  # scene name -> C++ class
    added = {}  # class -> source files that add it at run time
    for path, text in sources():
        relative = str(path.relative_to(ROOT))
        for cls, name in REGISTERED.findall(text):
            registered[name] = cls.split("::")[-1]
        for cls in ADDED.findall(text) + SINGLETON.findall(text):
            if cls != "T":
                added.setdefault(cls, set()).add(relative)
    places = placed_in_assets()

    faults = []
    for name in sorted(registered, key=str.lower):
        where = sorted(places.get(name, ()))
        code = sorted(added.get(registered[name], ()))
        if "--list" in argv:
            shown = ", ".join(where[:3]) + (f" (+{len(where) - 3})" if len(where) > 3 else "")
            if code:
                shown += ("; " if shown else "") + "added by " + ", ".join(code)
            if not shown:
                shown = "UNPLACED: " + UNPLACED.get(name, "no reason given")
            print(f"{name:28} {shown}")
        if (where or code) and name in UNPLACED:
            faults.append(f"{name} is placed now: take it off UNPLACED in tools/check-placement.py")
        elif not where and not code and name not in UNPLACED:
            faults.append(
                f"{name} is registered but no scene or prefab under assets/ places it and no code adds it: "
                "place it, remove it, or give the reason in UNPLACED (tools/check-placement.py)")
    for name in sorted(set(UNPLACED) - set(registered)):
        faults.append(f"{name} stands in UNPLACED but is not registered: take it off")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
