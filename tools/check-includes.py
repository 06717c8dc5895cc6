#!/usr/bin/env python3
"""Checks the include direction between the folders of src/ and prints how often each folder includes another.

The engine (src/platform/) includes only its own headers. The game's folders include downwards only:

    game (shared enums, the registration list)
    playerdata, services
    vehicles, presentation, character
    powerups
    race
    garage
    frontend

A folder may include the engine, itself and the folders on lower rows; folders on the same row stay apart.
app/, tests/ and bench/ stand above all of them. Exits with 1 and one line per wrong include.

    tools/check-includes.py            check, print nothing when the tree keeps the direction
    tools/check-includes.py --counts   also print the include counts between folders
"""
import pathlib
import re
import sys

ROWS = [
    ["game"],
    ["playerdata", "services"],
    ["vehicles", "presentation", "character"],
    ["powerups"],
    ["race"],
    ["garage"],
    ["frontend"],
]
LEVEL = {folder: row for row, folders in enumerate(ROWS) for folder in folders}

# The kart controller's reactions to the race (grid places, the race UI) need the race flow's components;
# this one file of vehicles is where they live, so the rest of vehicles reads the race through RaceState.
SEAMS = {("src/vehicles/arcade_vehicle_controller_race_events.cpp", "race")}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ORDER = " -> ".join(", ".join(row) for row in ROWS)


def folder_of(relative):
    parts = relative.parts
    return parts[1] if len(parts) > 2 else None


def main(argv):
    root = pathlib.Path(__file__).resolve().parent.parent
    src = root / "src"
    counts = {}
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".hpp", ".h") or not path.is_file():
            continue
        relative = path.relative_to(root)
        folder = folder_of(relative)
        if folder != "platform" and folder not in LEVEL:
            faults.append(f"{relative}: the folder src/{folder}/ has no row in tools/check-includes.py (ROWS)")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            where = f"{relative}:{number}: #include \"{target}\""
            if ".." in pathlib.PurePosixPath(target).parts:
                faults.append(f"{where}: include from the src/ root (\"folder/file.hpp\"), not by a relative path")
                continue
            head = target.split("/", 1)[0] if "/" in target else folder
            if folder == "platform":
                if head != "platform":
                    faults.append(f"{where}: the engine includes only platform/ headers")
                continue
            if head == "platform" or head == folder:
                continue
            counts[(folder, head)] = counts.get((folder, head), 0) + 1
            if head not in LEVEL:
                faults.append(f"{where}: src/{head}/ is not a folder of the game")
            elif LEVEL[head] >= LEVEL[folder] and (str(relative), head) not in SEAMS:
                faults.append(f"{where}: {folder} may not include {head}; the order is {ORDER}")
    if "--counts" in argv:
        for (source, target), n in sorted(counts.items()):
            print(f"{n:4d}  {source} -> {target}")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
