#!/usr/bin/env python3
"""Fails when two coins of the race scenes share an id: the save profile keeps collected coins by id, so a
shared id would make a coin collected in one world read as collected in another."""
import collections
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def coin_ids(node):
    for component in node.get("components", []):
        if component.get("type") == "Coin":
            yield component.get("id")
    for child in node.get("children", []):
        yield from coin_ids(child)


def main():
    seen = collections.defaultdict(list)
    for scene in ("Desert", "Jungle", "Chess"):
        with open(os.path.join(ROOT, "assets", "scenes", scene + ".json")) as f:
            for root in json.load(f)["objects"]:
                for coin in coin_ids(root):
                    seen[coin].append(scene)
    shared = {coin: scenes for coin, scenes in seen.items() if len(scenes) > 1 or not coin}
    for coin, scenes in shared.items():
        print(f"coin id {coin!r} is used {len(scenes)} times ({', '.join(scenes)})", file=sys.stderr)
    return 1 if shared or not seen else 0


if __name__ == "__main__":
    sys.exit(main())
