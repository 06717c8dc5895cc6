#!/usr/bin/env python3
"""Writes the race scenes (assets/scenes/Desert.json, Jungle.json, Chess.json) from compact track tables.

Each track (assets/tracks/<world>.json) is a closed loop given in polar form around its level's centre: a
base radius with a few harmonics (the road's plan), elevation harmonics (hills), crests, a road width with
narrow stretches, and a bank that follows the bends. The tool places the track's
control points every few metres, its waypoints on those points, the spawn grid behind the start line,
the level intro cameras, the race UI and the managers. Run it again after editing the tables:

    python3 tools/race_scene.py            # into assets/
    python3 tools/race_scene.py --out DIR  # into DIR/scenes, e.g. to compare
"""
import argparse
import json
import math
import os
import uuid

import race_flow

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# Layers and surfaces shared with the game code.
ROAD, SAND, MUD = 2, 1, 0

# The tracks of each world: assets/tracks/<world>.json (the fields are described in each file).
WORLD_FILES = {"Desert": "desert", "Jungle": "jungle", "Chess": "chess"}


def load_tracks(world):
    path = os.path.join(ASSETS, "tracks", WORLD_FILES[world] + ".json")
    with open(path) as f:
        doc = json.load(f)
    tracks = doc["tracks"]
    assert len(tracks) == 6, f"{path}: a world has six tracks (three levels of two), found {len(tracks)}"
    for t in tracks:
        for key in ("name", "radius", "plan", "hills", "width", "bank"):
            assert key in t, f"{path}: track {t.get('name', '?')} lacks '{key}'"
    return tracks


COINS_PER_TRACK = 8
POINT_SPACING = 18.0  # m between control points (and waypoints) along the loop
LEVEL_SPACING = 1000.0  # m between the centres of the levels' areas
BANK_RADIUS = 60.0  # m: bends this tight or tighter get the track's full bank, wider ones less


def wrapped(a):
    """An angle (or lap fraction times 2 pi) folded into -pi..pi."""
    return (a + math.pi) % (2 * math.pi) - math.pi


def plan(track, theta):
    r0 = track["radius"]
    r = r0 + sum(a * math.cos(k * theta + p) for k, a, p in track["plan"])
    y = sum(h * math.sin(k * theta + p) for k, h, p in track["hills"])
    # Crests: a short raised-cosine hump that throws a fast kart into the air.
    for at, half, height in track.get("bumps", []):
        d = abs(wrapped(theta - 2 * math.pi * at)) * r0
        if d < half:
            y += height * 0.5 * (1 + math.cos(math.pi * d / half))
    # Counter-clockwise seen from above with +X right and +Z forward is x = r sin, z = r cos.
    return (r * math.sin(theta), y, r * math.cos(theta))


FINE = 4000


def loop_at(track, centre, distance):
    """The point of the loop at an arc length from the start (wrapped), and the unit tangent there."""
    fine = [plan(track, 2 * math.pi * i / FINE) for i in range(FINE)]
    seg = [math.dist(fine[i], fine[(i + 1) % FINE]) for i in range(FINE)]
    distance %= sum(seg)
    acc, i = 0.0, 0
    while acc + seg[i] < distance:
        acc += seg[i]
        i += 1
    t = (distance - acc) / seg[i]
    a, b = fine[i], fine[(i + 1) % FINE]
    p = tuple(a[k] + (b[k] - a[k]) * t + centre[k] for k in range(3))
    tangent = tuple((b[k] - a[k]) / seg[i] for k in range(3))
    return p, tangent


def sample_loop(track, centre):
    fine = [plan(track, 2 * math.pi * i / FINE) for i in range(FINE)]
    length = sum(math.dist(fine[i], fine[(i + 1) % FINE]) for i in range(FINE))
    count = max(12, round(length / POINT_SPACING))
    return [loop_at(track, centre, length * i / count)[0] for i in range(count)], length


def min_turn_radius(points):
    worst = float("inf")
    n = len(points)
    for i in range(n):
        a, b, c = points[i - 1], points[i], points[(i + 1) % n]
        ab, bc, ca = math.dist(a, b), math.dist(b, c), math.dist(c, a)
        cross = abs((b[0] - a[0]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[0] - a[0]))
        if cross > 1e-9:
            worst = min(worst, ab * bc * ca / (2 * cross))
    return worst


def rounded(v):
    return [round(x, 3) for x in v]


def coins(track, centre, length):
    """Coins spread along the lap, alternating sides of the centre line, each with a stable id."""
    placed = []
    for i in range(COINS_PER_TRACK):
        p, t = loop_at(track, centre, length * (i + 0.5) / COINS_PER_TRACK)
        norm = math.hypot(t[0], t[2])
        side = 2.5 if i % 2 else -2.5
        position = (p[0] + t[2] / norm * side, p[1] + 1.2, p[2] - t[0] / norm * side)
        guid = str(uuid.uuid5(uuid.NAMESPACE_URL, f"tricircuit/{track['name']}/coin/{i}"))
        placed.append({"prefab": "coin", "name": f"Coin{i}", "position": rounded(position),
                       "components": [{"type": "Coin", "id": guid}]})
    return placed


def ground(texture, color, scale=1.0):
    return {"mainTexture": texture, "color": color, "specColor": [0.04, 0.04, 0.04, 1], "mainTextureScale": [scale, scale]}


# Where a road crosses a river: pale stone, which the bridge's vertex colours tint (wood for deck and rails).
BRIDGE = ground("rock", [1.3, 1.25, 1.15, 1], 0.5)

# Per environment: the track's surfaces (physics kind and look), the start/finish arch's colour and the
# scenery beside the road: (prefab, count, nearest m beyond the shoulders, farthest m, smallest, largest scale).
ENVIRONMENTS = {
    1: {"surface": SAND, "terrain": ground("sand", [1, 0.93, 0.8, 1], 0.5), "shoulders": ground("sand", [0.95, 0.84, 0.66, 1]),
        "barriers": ground("rock", [0.95, 0.72, 0.55, 1]), "arch": [0.85, 0.45, 0.2, 1], "props": [
            ("props/cactus", 40, 2, 40, 1.2, 2.0), ("props/rock", 26, 2, 60, 1.0, 2.2), ("props/mesa", 14, 60, 240, 2.5, 5.5)],
        "hills": 18},  # dunes
    2: {"surface": MUD, "terrain": ground("grass", [0.9, 1, 0.85, 1], 0.5), "shoulders": ground("mud", [1, 0.9, 0.8, 1]),
        "barriers": ground("wood", [0.95, 0.85, 0.7, 1]), "arch": [0.45, 0.3, 0.16, 1], "props": [
            ("props/palm", 34, 3, 35, 0.8, 1.3), ("props/jungle_tree", 44, 8, 90, 0.8, 1.8), ("props/bush", 40, 1, 30, 0.6, 1.3)],
        "hills": 12},
    3: {"surface": SAND, "terrain": ground("chessboard", [1, 1, 1, 1], 0.1), "shoulders": ground("asphalt", [1.9, 1.9, 2.0, 1]),
        "barriers": ground("checker", [1, 1, 1, 1], 0.5), "arch": [0.95, 0.93, 0.88, 1], "props": [
            ("props/pawn_light", 14, 3, 40, 0.8, 1.2), ("props/pawn_dark", 14, 3, 40, 0.8, 1.2),
            ("props/rook_light", 8, 10, 70, 1.2, 2.0), ("props/rook_dark", 8, 10, 70, 1.2, 2.0),
            ("props/bishop_light", 6, 20, 90, 1.5, 2.5), ("props/bishop_dark", 6, 20, 90, 1.5, 2.5),
            # Giant pieces standing over the board, seen from all round the lap.
            ("props/rook_dark", 4, 60, 160, 6.0, 9.0), ("props/bishop_light", 4, 60, 160, 7.0, 10.0)],
        "hills": 0},  # a flat giant board
}


def start_arch(track, centre, width, colour):
    """Two pillars either side of the start line with a chequered banner across the road."""
    p, t = loop_at(track, centre, 0.0)
    yaw = math.degrees(math.atan2(t[0], t[2])) % 360
    half = width / 2 + 5.5  # beyond the shoulders and their barriers
    pillar = {"color": colour, "specColor": [0.2, 0.2, 0.2, 1]}
    banner = {"mainTexture": "checker", "specColor": [0.1, 0.1, 0.1, 1]}

    def piece(name, shape, position, material, **fields):
        return {"name": name, "position": position, "components": [
            {"type": "MeshRenderer", "sharedMaterials": [material]}, {"type": "ProceduralMesh", "shape": shape, **fields}]}
    return {"name": "StartArch", "position": rounded((p[0], p[1] - 0.5, p[2])), "rotation": [0, round(yaw, 2), 0], "children": [
        piece("PillarLeft", "beveledBox", [-half, 3.8, 0], pillar, size=[1.2, 8.6, 1.2], bevel=0.2),
        piece("PillarRight", "beveledBox", [half, 3.8, 0], pillar, size=[1.2, 8.6, 1.2], bevel=0.2),
        piece("Banner", "box", [0, 7.4, 0], banner, size=[2 * half, 1.8, 0.3], uvScale=[0.18, 0.18]),
    ]}


def scenery(envir, track_name):
    # A seed of its own per track and environment: change it to reshuffle the props.
    seed = sum(ord(c) * (i + 1) for i, c in enumerate(track_name)) % 9973 + envir
    return {"type": "TrackProps", "seed": seed, "kinds": [
        {"prefab": prefab, "count": count, "minOffset": near, "maxOffset": far, "minScale": small, "maxScale": large}
        for prefab, count, near, far, small, large in ENVIRONMENTS[envir]["props"]]}


def width_at(track, fraction):
    """The road's width at a lap fraction: narrow stretches blend in over a fiftieth of the lap."""
    width = track["width"]
    for at, span, narrow in track.get("narrow", []):
        d = abs(wrapped(2 * math.pi * (fraction - at))) / (2 * math.pi)
        blend = min(1.0, max(0.0, (span / 2 + 0.02 - d) / 0.02))
        width = min(width, track["width"] + (narrow - track["width"]) * blend)
    return round(width, 2)


def banks(track, points):
    """Bank per point: into each bend (right side down in a right-hand bend), more the tighter it is."""
    n = len(points)
    raw = []
    for i in range(n):
        a, b, c = points[i - 1], points[(i) % n], points[(i + 1) % n]
        d1 = (b[0] - a[0], b[2] - a[2])
        d2 = (c[0] - b[0], c[2] - b[2])
        cross = d1[0] * d2[1] - d1[1] * d2[0]  # > 0: turning left seen from above with +X right, +Z forward
        ab, bc, ca = math.dist(a, b), math.dist(b, c), math.dist(c, a)
        radius = ab * bc * ca / (2 * abs(cross)) if abs(cross) > 1e-9 else float("inf")
        raw.append(-math.copysign(min(1.0, BANK_RADIUS / radius), cross) * track["bank"])
    # Smoothed over neighbours; flat at the start line.
    smooth = [(raw[i - 1] + 2 * raw[i] + raw[(i + 1) % n]) / 4 for i in range(n)]
    return [0 if i < 3 or i > n - 3 else round(v, 2) for i, v in enumerate(smooth)]


def river(track, centre, length, extent):
    """The river bed a track crosses (for its TrackBuilder) and the water in it, or (None, None)."""
    if "river" not in track:
        return None, None
    at, width, depth = track["river"]
    p, t = loop_at(track, centre, length * at)
    norm = math.hypot(t[0], t[2])
    across = (t[2] / norm, -t[0] / norm)  # horizontal, square to the road
    reach = extent + 120
    bottom = p[1] - depth
    bed = {"from": [round(p[0] - across[0] * reach, 2), round(p[2] - across[1] * reach, 2)],
           "to": [round(p[0] + across[0] * reach, 2), round(p[2] + across[1] * reach, 2)],
           "width": width, "bottom": round(bottom, 2)}
    yaw = math.degrees(math.atan2(across[0], across[1]))
    water = {"name": "River", "position": rounded((p[0], bottom + 1.6, p[2])), "rotation": [0, round(yaw, 2), 0],
             "components": [
                 {"type": "MeshRenderer", "sharedMaterials": [{"color": [0.2, 0.45, 0.55, 1], "specColor": [0.9, 0.95, 1, 1],
                                                               "glossiness": 0.95}]},
                 {"type": "ProceduralMesh", "shape": "plane", "size": [width * 0.8, 1, 2 * reach], "segments": 1}]}
    return bed, water


def track_object(track, index, centre, active, level_path, envir):
    name, width = track["name"], track["width"]
    env = ENVIRONMENTS[envir]
    points, length = sample_loop(track, centre)
    radius = min_turn_radius(points)
    assert radius > 14, f"{name}: a bend of radius {radius:.1f} m is too tight for a kart"
    obj_name = f"Track{index + 1}"
    path = f"{level_path}/{obj_name}"
    start = points[0]

    def grid(lane, row):
        # Rows go back along the road from the start line; lanes across it. Each slot faces the road.
        p, t = loop_at(track, centre, -row)
        norm = math.hypot(t[0], t[2])
        right = (t[2] / norm, 0.0, -t[0] / norm)
        yaw = math.degrees(math.atan2(t[0], t[2])) % 360
        return (p[0] + right[0] * lane, p[1] + 0.8, p[2] + right[2] * lane), round(yaw, 2)

    ai_slots = [grid(-4.0, 6.0), grid(4.0, 6.0), grid(-4.0, 13.0), grid(4.0, 13.0)]
    player_slot = grid(0.0, 20.0)
    tangents = [loop_at(track, centre, length * i / len(points))[1] for i in range(len(points))]
    waypoints = [race_flow.waypoint(i, p, tangents[i], width) for i, p in enumerate(points)]
    bank_of = banks(track, points)
    extent = max(max(abs(p[0] - centre[0]), abs(p[2] - centre[2])) for p in points)
    bed, water = river(track, centre, length, extent)
    obj = {
        "name": obj_name,
        "active": active,
        "components": [
            {
                "type": "TrackLevel",
                "playerPosition": f"{path}/PlayerStart",
                "AICarPositions": [f"{path}/AIStart{i}" for i in range(4)],
                "currentWaypoint": f"{path}/Circuit",
                "finishConfetti": [f"{path}/FinishConfetti"],
                "isLastTrack": False,
                "positionWaypointTrack": f"{path}/Standings",
            },
            {
                "type": "TrackBuilder",
                "points": [{"position": rounded(p), "width": width_at(track, i / len(points)), "bank": bank_of[i]}
                           for i, p in enumerate(points)],
                "shoulderWidth": 4,
                "shoulderSurface": env["surface"],
                "terrainSurface": env["surface"],
                "terrainSize": round(2 * extent + 180),
                "terrainResolution": 48,  # 13-16 m ground quads: far ground in fewer, larger triangles
                "barrierHeight": 1.5,
                "hillHeight": env["hills"],
                **({"channels": [bed], "bridgeMaterial": BRIDGE} if bed else {}),
                "samplesPerSegment": 8,
                "terrainMaterial": env["terrain"],
                "shoulderMaterial": env["shoulders"],
                "barrierMaterial": env["barriers"],
            },
            scenery(envir, name),
        ],
        "children": [
            {"name": "Circuit", "components": [{"type": "WaypointCircuit"}, {"type": "Checkpoints"}], "children": waypoints},
            {"name": "PlayerStart", "position": rounded(player_slot[0]), "rotation": [0, player_slot[1], 0]},
            *[{"name": f"AIStart{i}", "position": rounded(p), "rotation": [0, yaw, 0]} for i, (p, yaw) in enumerate(ai_slots)],
            {"name": "Coins", "children": coins(track, centre, length)},
            start_arch(track, centre, width, env["arch"]),
            *([water] if water else []),
            race_flow.standings(points, path),
            # Boxes and barrels are spaced for the narrowest stretch, so they stay on the road everywhere.
            *race_flow.track_extras(track, centre, loop_at, length, min(width_at(track, i / len(points)) for i in range(len(points))), start),
        ],
    }
    return obj, length, name, radius


# Sky, ambient light and fog per environment.
LOOKS = {
    1: {"skyTopColor": [0.22, 0.5, 0.92, 1], "skyHorizonColor": [0.98, 0.86, 0.66, 1], "skyGroundColor": [0.8, 0.66, 0.45, 1],
        "ambientSkyColor": [0.55, 0.55, 0.6, 1], "ambientGroundColor": [0.42, 0.34, 0.24, 1],
        "fogColor": [0.96, 0.86, 0.7, 1], "fogStartDistance": 120, "fogEndDistance": 520},
    2: {"skyTopColor": [0.2, 0.48, 0.75, 1], "skyHorizonColor": [0.7, 0.86, 0.8, 1], "skyGroundColor": [0.25, 0.4, 0.22, 1],
        "ambientSkyColor": [0.45, 0.55, 0.5, 1], "ambientGroundColor": [0.2, 0.3, 0.18, 1],
        "fogColor": [0.62, 0.78, 0.7, 1], "fogStartDistance": 70, "fogEndDistance": 380},
    3: {"skyTopColor": [0.26, 0.32, 0.72, 1], "skyHorizonColor": [0.86, 0.8, 0.95, 1], "skyGroundColor": [0.3, 0.3, 0.34, 1],
        "ambientSkyColor": [0.5, 0.5, 0.6, 1], "ambientGroundColor": [0.3, 0.3, 0.34, 1],
        "fogColor": [0.55, 0.55, 0.7, 1], "fogStartDistance": 100, "fogEndDistance": 480},
}


def look_rotation(eye, target):
    """Euler degrees (pitch, yaw, 0) that turn +Z from eye toward target."""
    d = [target[i] - eye[i] for i in range(3)]
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = math.degrees(math.atan2(-d[1], math.hypot(d[0], d[2])))
    return [round(pitch, 2), round(yaw, 2), 0]


def rect(anchor_min, anchor_max, pivot, position, size):
    return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
            "anchoredPosition": position, "sizeDelta": size}


def race_scene(scene_name, envir, tracks):
    levels = []
    track_paths = []
    for level in range(3):
        centre = (level * LEVEL_SPACING, 0.0, 0.0)
        level_path = f"LevelManager/Level{level + 1}"
        first_points, _ = sample_loop(tracks[level * 2], centre)
        eye = (first_points[0][0] - 40, first_points[0][1] + 28, first_points[0][2] - 70)
        children = [{"name": "IntroCam", "position": rounded(eye), "rotation": look_rotation(eye, first_points[0]),
                     "components": [{"type": "Camera", "fieldOfView": 55, "farClipPlane": 1500}]}]
        lengths = []
        for t in range(2):
            index = level * 2 + t
            obj, length, title, radius = track_object(tracks[index], t, centre, t == 0, level_path, envir)
            obj["children"].insert(0, {"name": "Title", "components": [{"type": "Text", "text": title}]})
            children.append(obj)
            lengths.append(length)
            track_paths.append(f"{level_path}/{obj['name']}")
        if level == 2:
            children[-1]["components"][0]["isLastTrack"] = True
        # Every level starts switched off: the level loader switches on the chosen one (and its track), so
        # the tracks of the other levels are never built.
        levels.append({
            "name": f"Level{level + 1}",
            "active": False,
            "components": [{
                "type": "Level", "Index": level + 1, "staticLevelNumber": level + 1, "isLastLevel": level == 2,
                "introCam": f"{level_path}/IntroCam", "pathDistance": round(lengths[0], 1),
            }],
            "children": children,
        })
    # The race HUD (level label, countdown, progress, speed, touch controls) with this scene's panels.
    canvas = {
        "prefab": "race_hud",
        "name": "Canvas",
        "children": [
            # A gold coin by the coin counter.
            {"name": "CoinIcon", "components": [
                rect([0, 1], [0, 1], [0, 1], [48, -110], [46, 46]),
                {"type": "Image", "shape": 1, "color": [0.86, 0.6, 0.05, 1]}], "children": [
                {"name": "Face", "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [34, 34]),
                                                {"type": "Image", "shape": 1, "color": [1, 0.85, 0.2, 1]}]}]},
            {"name": "CoinsText", "components": [
                rect([0, 1], [0, 1], [0, 1], [104, -104], [360, 60]),
                {"type": "Text", "text": "0 / 8", "fontSize": 40, "alignment": 3, "color": [1, 0.85, 0.2, 1]},
                {"type": "CoinsCollectedText", "totalCoins": COINS_PER_TRACK}]},
            {"name": "Tutorial", "active": False, "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])]},
            # One-thumb driving on a touch screen, when the "OneHandTouch" preference asks for it.
            {"name": "OneHandTouch", "components": [{"type": "OneHandTouchDrive", "twoThumbControls": "Canvas/TouchControls"}]},
            *race_flow.canvas_children(),
        ],
    }
    # The tutorial race keeps the karts where the scene puts them: on level 1's first grid.
    first = levels[0]["children"][1]
    start = next(c for c in first["children"] if c["name"] == "PlayerStart")
    kart = race_flow.player_kart(start)
    ai_starts = [c for c in first["children"] if c["name"].startswith("AIStart")]
    rivals = [o for i, table in enumerate(race_flow.load_rivals()) for o in race_flow.rival(i, table, ai_starts[i])]
    camera = {
        "name": "MainCamera", "active": False, "position": [start["position"][0], start["position"][1] + 3, start["position"][2] - 6],
        "components": [
            {"type": "Camera", "fieldOfView": 80, "farClipPlane": 1500},
            # Close and low behind the kart, so it reads clearly on a phone-sized screen.
            {"type": "VirtualCamera", "follow": "PlayerKart", "lens": {"fieldOfView": 80, "farClipPlane": 1500},
             "followOffset": [0, 1.75, -3.6], "lookHeight": 0.9, "obstacles": 2048},
            {"type": "CameraNoise"},
        ],
    }
    objects = [
        # Managers that outlive the scene: a later copy removes itself.
        {"prefab": "data_persistence_manager"},
        {"name": "GameEventsManager", "components": [{"type": "GameEventsManager"}]},
        {"prefab": "user_data"},
        *race_flow.managers(),
        {"name": "GameManager", "components": [{
            "type": "GameManager",
            "tutorial": "Canvas/Tutorial",
            **race_flow.game_manager_fields(),
            "currentWaypoint": "LevelManager/Level1/Track1/Circuit/Waypoint 000",
            "SelectedEnvir": "Environment",
        }]},
        {"name": "Environment", "components": [{"type": "EnvironmentType", "envirType": envir},
                                               {"type": "RenderSettings", **LOOKS[envir]}]},
        {"name": "Sun", "rotation": [52, -35, 0], "components": [{"type": "Light", "intensity": 1.1, "shadowStrength": 0.55}]},
        camera,
        canvas,
        {"name": "LevelManager", "components": [{
            "type": "LevelManager",
            "startPosition": track_paths,
            "levelNoText": "Canvas/LevelText",
            "countDownText": "Canvas/CountdownText",
            "mainCamera": "MainCamera",
            "pathTrackSlider": "Canvas/ProgressSlider",
            "countDownSound": "LevelManager", "countDownBeep": "synth:beep", "goSound": "synth:go",
        }, {"type": "AudioSource", "playOnAwake": False, "volume": 0.8}], "children": levels},
        kart,
        *rivals,
        *race_flow.fader(),
        race_flow.navigator(),
    ]
    if envir == 2:
        objects.append(deer_beside(start))
    return {"scene": scene_name, "objects": objects}


def deer_beside(start):
    """A deer grazing beside the Jungle's first grid, ahead and to the right of the player's kart."""
    yaw = math.radians(start["rotation"][1])
    forward, right = (math.sin(yaw), math.cos(yaw)), (math.cos(yaw), -math.sin(yaw))
    x, y, z = start["position"]
    at = [x + forward[0] * 14 + right[0] * 11, y - 0.75, z + forward[1] * 14 + right[1] * 11]
    return {"prefab": "props/deer", "name": "Deer", "position": rounded(at), "rotation": [0, start["rotation"][1] - 120, 0]}


def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    parser = argparse.ArgumentParser(description="Writes the race scenes.")
    parser.add_argument("--out", default=ASSETS, help="the folder that receives scenes/ (default: the game's assets)")
    out = parser.parse_args().out
    scenes = os.path.join(out, "scenes")
    os.makedirs(scenes, exist_ok=True)
    # A coin's id comes from its track's name, and the save profile keeps collected coins by id: a name
    # used in two worlds would make a coin collected in one read as collected in the other.
    names = [t["name"] for world in WORLD_FILES for t in load_tracks(world)]
    assert len(set(names)) == len(names), f"track names must differ across worlds: {sorted(names)}"
    for name, envir in (("Desert", 1), ("Jungle", 2), ("Chess", 3)):
        tracks = load_tracks(name)
        write(os.path.join(scenes, f"{name}.json"), race_scene(name, envir, tracks))
        for t in tracks:
            points, length = sample_loop(t, (0.0, 0.0, 0.0))
            print(f"{name:7s} {t['name']:16s} {length:7.1f} m  tightest bend {min_turn_radius(points):6.1f} m  "
                  f"height {min(p[1] for p in points):5.1f}..{max(p[1] for p in points):5.1f} m")
    # The game starts at the first scene; the front-end scenes come from tools/menu_scenes.py.
    write(os.path.join(scenes, "build.json"), {"scenes": ["Splash", "MainMenu", "Tutorial", "Desert", "Jungle", "Chess"]})


if __name__ == "__main__":
    main()
