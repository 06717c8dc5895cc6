#!/usr/bin/env python3
"""Fails when a race scene in assets/scenes/ differs from what tools/race_scene.py writes from the track tables,
so an edit of the generator, of its tables or of a scene by hand cannot leave the two apart."""
import filecmp
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCENES = ["Desert.json", "Jungle.json", "Chess.json", "build.json"]


def main():
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, os.path.join(ROOT, "tools", "race_scene.py"), "--out", out],
                       check=True, stdout=subprocess.DEVNULL)
        stale = [name for name in SCENES
                 if not filecmp.cmp(os.path.join(out, "scenes", name), os.path.join(ROOT, "assets", "scenes", name),
                                    shallow=False)]
    for name in stale:
        print(f"assets/scenes/{name} differs from what tools/race_scene.py writes; run python3 tools/race_scene.py",
              file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
