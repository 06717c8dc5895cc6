"""The race flow's part of the race scenes, used by race_scene.py: per track the standings waypoints,
checkpoints, power-up boxes, path boosters, obstacles, the fall-reset volume, the finish line and the finish
confetti; per scene the standings, the checkpoint readout, the race screen's panels, the managers that
outlive the scene, and the five karts on the grid (the player and four rivals, whose prefabs carry their
power-up objects)."""
import json
import math
import os

# Every 3rd control point carries a standings waypoint (about 54 m apart); the start line is the last.
STANDINGS_STEP = 3
STANDINGS_RADIUS = 15

# Power-up boxes: rows across the road at these fractions of the lap, and boxes per row; enough that a
# kart at the back of a pack still finds one the karts ahead left.
BOX_ROWS = (0.14, 0.36, 0.64, 0.9)
BOXES_PER_ROW = 3
BOOSTER_AT = 0.5      # fraction of the lap with a path booster on the road
OBSTACLES_AT = (0.18, 0.42, 0.62, 0.86)  # barrels beside the road, alternating sides

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def load_rivals():
    """The four rivals' names, paints and driving, from assets/rivals.json."""
    with open(os.path.join(ASSETS, "rivals.json")) as f:
        return json.load(f)["rivals"]


# The rivals on the grid: name and body colour.
RIVALS = [(r["name"], r["colour"]) for r in load_rivals()]
PLAYER_NAME = "You"

UI_FONT_LIGHT = [1, 1, 1, 1]


def rounded(v):
    return [round(x, 3) for x in v]


def yaw_of(t):
    return round(math.degrees(math.atan2(t[0], t[2])) % 360, 2)


def side_point(p, t, offset, up=0.0):
    norm = math.hypot(t[0], t[2]) or 1.0
    return (p[0] + t[2] / norm * offset, p[1] + up, p[2] - t[0] / norm * offset)


def mesh(shape, color, **fields):
    return [{"type": "MeshRenderer", "sharedMaterials": [{"color": color, "specColor": [0.3, 0.3, 0.3, 1]}]},
            {"type": "ProceduralMesh", "shape": shape, **fields}]


# --- per track -------------------------------------------------------------------------------------

def waypoint(i, p, t, width):
    """A waypoint of the AI circuit: the karts' reset point, with a checkpoint trigger across the road."""
    return {"name": f"Waypoint {i:03d}", "tag": "waypoint", "position": rounded(p), "rotation": [0, yaw_of(t), 0],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [width + 8, 6, 3], "center": [0, 2, 0]},
                           {"type": "CheckPointSystem", "checkPointNumber": i + 1}]}


def standings(points, path):
    """The standings waypoints: every few control points, ending on the start line. They are bare points the
    standings measure progress against, nothing a player sees (the start line has its own arch)."""
    picks = list(range(STANDINGS_STEP, len(points), STANDINGS_STEP)) + [0]
    markers = [{"name": f"WP{n}", "position": rounded((points[i][0], points[i][1] + 0.05, points[i][2]))}
               for n, i in enumerate(picks)]
    return {"name": "Standings", "active": False, "components": [
        {"type": "SCPSContainer", "wp": [f"{path}/Standings/WP{n}" for n in range(len(picks))],
         "WaypointRadius": STANDINGS_RADIUS}], "children": markers}


def power_up_box(name, p, t, offset):
    return {"name": name, "tag": "PowerUp", "position": rounded(side_point(p, t, offset, 1.3)),
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2.2, 2.4, 2.2]}],
            # Only the look turns: a turning trigger would be moved in the physics world every step.
            "children": [{"name": "Spin", "components": [{"type": "RotateAnim", "val": 90}], "children": [
                {"name": "Box", "rotation": [20, 0, 20], "components": [
                    {"type": "MeshRenderer", "sharedMaterials": [{"color": [0.3, 0.75, 1, 1], "specColor": [1, 1, 1, 1],
                                                                   "glossiness": 0.9}]},
                    {"type": "ProceduralMesh", "shape": "beveledBox", "size": [1.3, 1.3, 1.3], "bevel": 0.25}]}]}]}


def booster_chevrons():
    """Glowing bars across the booster pad that run forward, so the pad reads as a push from afar."""
    return {"name": "Chevrons", "position": [0, 0.04, 0], "rotation": [0, 90, 0], "components": [
        {"type": "MeshRenderer", "sharedMaterials": [
            {"shader": "Additive", "color": [1, 0.85, 0.25, 0.9], "mainTexture": "bands"}]},
        {"type": "ProceduralMesh", "shape": "plane", "size": [6, 0, 3.6], "segments": 1, "uvScale": [0.4, 1]},
        {"type": "UVscroll", "scrollSpeedX": 1.2, "scrollSpeedY": 0}]}


def track_extras(track, centre, loop_at, length, width, start):
    """The race objects along one track, as children of its track object."""
    boxes = []
    for r, fraction in enumerate(BOX_ROWS):
        p, t = loop_at(track, centre, length * fraction)
        for b in range(BOXES_PER_ROW):
            offset = (b - (BOXES_PER_ROW - 1) / 2) * (width / (BOXES_PER_ROW + 0.5))
            boxes.append(power_up_box(f"PowerUpBox{r}{b}", p, t, offset))
    p, t = loop_at(track, centre, length * BOOSTER_AT)
    booster = {"name": "PathBooster", "tag": "PathBooster", "position": rounded(side_point(p, t, 0, 0.06)),
               "rotation": [0, yaw_of(t), 0], "components": [
                   {"type": "BoxCollider", "isTrigger": True, "size": [4, 2, 6], "center": [0, 1, 0]}],
               "children": [{"name": "Arrow", "rotation": [90, 0, 0], "components": mesh(
                   "cone", [1, 0.55, 0.05, 1], radius=1.8, height=4.5, segments=3)}, booster_chevrons()]}
    obstacles = []
    for k, fraction in enumerate(OBSTACLES_AT):
        p, t = loop_at(track, centre, length * fraction)
        side = (width / 2 - 1.2) * (1 if k % 2 else -1)
        obstacles.append({"name": f"Barrel{k}", "tag": "Obstacles", "position": rounded(side_point(p, t, side, 0.6)),
                          "components": [{"type": "BoxCollider", "size": [1.2, 1.2, 1.2]}] +
                          mesh("cylinder", [0.8, 0.2, 0.1, 1], radius=0.6, height=1.2, segments=16)})
    fall = {"name": "FallReset", "tag": "Reset", "position": [centre[0], -25, centre[2]], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [900, 10, 900]}]}
    colours = [[1, 0.2, 0.2, 1], [0.2, 0.8, 1, 1], [1, 0.9, 0.2, 1], [0.4, 1, 0.3, 1]]
    confetti = {"name": "FinishConfetti", "active": False, "position": rounded((start[0], start[1] + 4, start[2])),
                "children": [{"name": f"Burst{i}", "position": [(i - 1.5) * 4, 0, 0], "components": [
                    {"type": "ParticleSystem", "startColor": c, "startSize": 0.35, "startSpeed": 9, "startLifetime": 2.5,
                     "emissionRate": 60, "gravityModifier": 0.6, "coneAngle": 35, "looping": True}]}
                    for i, c in enumerate(colours)]}
    # The finish line across the lap line, under the start arch: the last lap's crossing finishes the race.
    p, t = loop_at(track, centre, 0.0)
    finish = {"name": "FinishLine", "position": rounded(p), "rotation": [0, yaw_of(t), 0], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [track["width"] + 8, 6, 3], "center": [0, 2, 0]},
        {"type": "FinishLine"}]}
    return [{"name": "PowerUpBoxes", "children": boxes}, booster, {"name": "Obstacles", "children": obstacles},
            fall, finish, confetti]


# --- the race screen -------------------------------------------------------------------------------

def rect(anchor_min, anchor_max, pivot, position, size):
    return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
            "anchoredPosition": position, "sizeDelta": size}


def text(name, r, value, size, align=4, color=UI_FONT_LIGHT, active=True, **extra):
    return {"name": name, "active": active, "components": [
        r, {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color, **extra}]}


def full():
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])


def button(name, r, label, calls, color=(0.95, 0.55, 0.1, 1)):
    return {"name": name, "components": [
        r, {"type": "Image", "shape": 1, "color": list(color)}, {"type": "Button", "onClick": calls}],
        "children": [text("Label", full(), label, 46)]}


def call(target, component, operation, argument=None):
    c = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def power_slot(i, x):
    slot = f"Canvas/GameplayPanel/PowerSlot{i}"
    return {"name": f"PowerSlot{i}", "components": [
        rect([1, 0.5], [1, 0.5], [0.5, 0.5], [x, -40], [170, 170]),
        {"type": "Image", "shape": 2, "color": [0.05, 0.07, 0.12, 0.55]}, {"type": "ItemUIHandler"}],
        "children": [{"name": "IconButton", "active": False, "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [150, 150]),
            {"type": "Image", "shape": 2, "color": [1, 1, 1, 1], "preserveAspect": True},
            {"type": "Button", "onClick": [call(slot, "ItemUIHandler", "EnableItem")]}],
            "children": [{"name": "Timer", "components": [
                rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                {"type": "Image", "shape": 2, "imageType": 1, "fillMethod": 4, "fillOrigin": 2, "fillAmount": 0,
                 "color": [0, 0, 0, 0.45], "raycastTarget": False}]}]}]}


def gameplay_panel():
    right = lambda y, h, w=440: rect([1, 1], [1, 1], [1, 1], [-40, y], [w, h])
    left = lambda y, h, w=420: rect([0, 1], [0, 1], [0, 1], [48, y], [w, h])
    children = [
        {"name": "PauseButton", "components": [
            rect([1, 1], [1, 1], [1, 1], [-40, -32], [120, 120]),
            {"type": "Image", "shape": 1, "color": [0.1, 0.12, 0.18, 0.65]},
            {"type": "Button", "onClick": [call("GameManager", "GameManager", "OnPause", True)]}],
         "children": [text("Label", full(), "II", 56)]},
        {"name": "WrongWayText", "active": False, "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 180], [900, 120]),
            {"type": "Text", "text": "WRONG WAY!", "fontSize": 72, "alignment": 4, "color": [1, 0.3, 0.2, 1]}]},
        text("PlaceText", rect([1, 1], [1, 1], [1, 1], [-300, -16], [200, 150]), "1", 120, 5, [1, 0.85, 0.2, 1]),
        text("NumberOfPlayers", rect([1, 1], [1, 1], [1, 1], [-176, -50], [130, 100]), "/5", 60, 3),
        text("LapTracker", right(-170, 64), "Lap: 1/1", 48, 5),
        text("CurrentLapTime", right(-236, 50), "Lap Time: --:--:--", 38, 5),
        text("LastLapTime", right(-288, 44), "", 32, 5, [0.85, 0.9, 1, 1]),
        text("DistanceText", right(-334, 44), "", 32, 5, [0.85, 0.9, 1, 1]),
        text("PositionList", left(-176, 300), "", 34, 0),
        # Below the top-centre advert banner, with the progress bar above it.
        text("CheckpointPlace", rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -152], [240, 56]), "1/5", 40, 4),
        text("TrackLabel", rect([0, 1], [0, 1], [0, 1], [250, -36], [160, 60]), "TRACK", 34, 3, [1, 1, 1, 0.8]),
        text("LevelLabel", rect([0, 1], [0, 1], [0, 1], [380, -30], [80, 66]), "1", 44, 3),
        power_slot(0, -130), power_slot(1, -320),
        # The floating place labels: the standings put each over its kart on screen.
        {"name": "PlaceLabels", "components": [full()], "children": [
            text(f"Label{i}", rect([0, 0], [0, 0], [0.5, 0], [0, 0], [320, 40]), "", 26, 7)
            for i in range(len(RIVALS))]},
        {"name": "BoosterEffect", "active": False, "components": [
            full(), {"type": "Image", "color": [1, 0.55, 0.1, 0.12], "raycastTarget": False}]},
        {"name": "FinishedPanel", "active": False, "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 120], [900, 360])], "children": [
            text("FinishedText", rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 220]), "1st!", 190, 4, [1, 0.85, 0.2, 1]),
            text("CoinReward", rect([0, 0], [1, 0], [0.5, 0], [0, 20], [0, 100]), "0", 72, 4, [1, 0.9, 0.4, 1])]},
    ]
    return {"name": "GameplayPanel", "active": False, "components": [full()], "children": children}


def panel_box(children, name="Box", size=(1100, 760)):
    # Opaque: the race screen's big texts (the finish place, the reward, the place labels) would read
    # through a see-through box as ghosts behind the table.
    return {"name": name, "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], list(size)),
                                         {"type": "Image", "shape": 1, "color": [0.08, 0.1, 0.16, 1]}],
            "children": children}


def pause_panel():
    row = lambda i: rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -200 - i * 150], [560, 120])
    return {"name": "PausePanel", "active": False, "components": [
        full(), {"type": "Image", "color": [0, 0, 0, 0.55]}], "children": [panel_box([
            text("Title", rect([0, 1], [1, 1], [0.5, 1], [0, -40], [0, 120]), "PAUSED", 96),
            button("ResumeButton", row(0), "RESUME", [call("GameManager", "GameManager", "OnPause", False)]),
            button("RestartButton", row(1), "RESTART", [call("SCPSManager", "SCPSManager", "Restart")],
                   (0.2, 0.5, 0.9, 1)),
            button("HomeButton", row(2), "HOME", [call("GameManager", "GameManager", "GotoMain")], (0.3, 0.32, 0.4, 1)),
        ], size=(800, 760))]}


def result_panel():
    rows = []
    for i in range(len(RIVALS)):
        y = -300 - i * 70
        rows.append({"name": f"Row{i}", "children": [
            text("Position", rect([0, 1], [0, 1], [0, 1], [120, y], [120, 64]), "", 40, 3),
            text("Name", rect([0, 1], [0, 1], [0, 1], [260, y], [460, 64]), "", 40, 3),
            text("Time", rect([0, 1], [0, 1], [0, 1], [760, y], [260, 64]), "", 40, 3)]})
    y_buttons = rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 50], [300, 110])
    buttons = [
        button("NextButton", {**y_buttons, "anchoredPosition": [-340, 50]}, "NEXT",
               [call("GameManager", "GameManager", "OnContinue")]),
        button("ReplayButton", y_buttons, "REPLAY", [call("Canvas/ResultPanel", "RaceCompleteFunctions", "Replay")],
               (0.2, 0.5, 0.9, 1)),
        button("HomeButton", {**y_buttons, "anchoredPosition": [340, 50]}, "HOME",
               [call("Canvas/ResultPanel", "RaceCompleteFunctions", "GoToHome")], (0.3, 0.32, 0.4, 1)),
    ]
    box = panel_box([
        text("Title", rect([0, 1], [1, 1], [0.5, 1], [0, -30], [0, 110]), "RACE COMPLETE", 84, 4, [1, 0.85, 0.2, 1]),
        text("PlaceLabel", rect([0, 1], [0, 1], [0, 1], [120, -150], [300, 80]), "PLACE", 44, 3, [0.8, 0.85, 1, 1]),
        text("PositionHolder", rect([0, 1], [0, 1], [0, 1], [330, -130], [200, 120]), "1", 100, 3),
        text("Header", rect([0, 1], [0, 1], [0, 1], [120, -240], [900, 54]), "RIVALS", 36, 3, [0.8, 0.85, 1, 1]),
        {"name": "Rows", "components": [full()], "children": rows},
        *buttons,
    ], size=(1200, 900))
    return {"name": "ResultPanel", "active": False, "components": [
        {**full(), "anchoredPosition": [2200, 0]}, {"type": "Image", "color": [0, 0, 0, 0.5]},
        {"type": "RaceCompleteFunctions"},
        {"type": "OnEvent", "onEnable": [call("GameManager", "GameManager", "SetWinUI", "")]}], "children": [box]}


def loading_splash():
    return {"name": "LoadingSplash", "active": False, "components": [
        full(), {"type": "Image", "color": [0.04, 0.05, 0.09, 1]}], "children": [
        text("Title", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 80], [900, 120]), "LOADING...", 80),
        {"name": "LoadingBar", "components": [
            rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -60], [900, 40]),
            {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "color": [0.15, 0.15, 0.2, 1],
             "fillColor": [1.0, 0.6, 0.1, 1], "interactable": False}]}]}


def fader():
    """The screen fader: a cover over everything that starts dark and clears by itself; the fader darkens it
    again before each scene change (next track, replay, restart, home)."""
    return [
        {"name": "FadeCanvas", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080],
                                               "matchWidthOrHeight": 0.5, "sortingOrder": 900}],
         "children": [{"name": "Cover", "components": [full(), {"type": "Image", "shape": 0, "color": [0, 0, 0, 1]}]}]},
        {"name": "Fader", "components": [{"type": "Fader", "FadingCanvas": "FadeCanvas/Cover"}]},
    ]


def focus_frame():
    """A light wash over the focused button and a white ring just outside it, seen on any colour."""
    ring = [1, 1, 1, 1]  # white: the yellow rings mark chosen items
    def bar(name, anchor_min, anchor_max, pivot, size):
        return {"name": name, "components": [rect(anchor_min, anchor_max, pivot, [0, 0], size),
                                             {"type": "Image", "shape": 0, "color": ring, "raycastTarget": False}]}
    return {"name": "FocusFrame", "active": False, "components": [
        full(), {"type": "Image", "shape": 1, "color": [1, 1, 1, 0.28], "raycastTarget": False}], "children": [
        bar("Top", [0, 1], [1, 1], [0.5, 0], [20, 10]), bar("Bottom", [0, 0], [1, 0], [0.5, 1], [20, 10]),
        bar("Left", [0, 0], [0, 1], [1, 0.5], [10, 0]), bar("Right", [1, 0], [1, 1], [0, 0.5], [10, 0])]}


def navigator(modal_roots=()):
    """Keyboard and game-pad use of the race's pop-ups (pause, result, and the tutorial's prompts): the
    arrow keys or the d-pad move the focus, Enter or A presses; while racing nothing takes the focus."""
    return {"name": "MenuNavigator", "components": [{
        "type": "MenuNavigator", "focusFrame": "Canvas/FocusFrame", "modalRoots": list(modal_roots),
        "popups": ["Canvas/PausePanel", "Canvas/ResultPanel"], "onlyInPopups": True}]}


def canvas_children():
    return [gameplay_panel(), pause_panel(), result_panel(), loading_splash(), focus_frame()]


def game_manager_fields():
    panel = "Canvas/GameplayPanel"
    result = "Canvas/ResultPanel/Box"
    return {
        "allPower": [f"{panel}/PowerSlot0", f"{panel}/PowerSlot1"],
        "gameplayPanel": panel,
        "wrongWayText": f"{panel}/WrongWayText",
        "pausePanel": "Canvas/PausePanel",
        "pauseButton": f"{panel}/PauseButton",
        "keyFocus": "Canvas/FocusFrame",
        "gameWinPanel": "Canvas/ResultPanel",
        "positionHolderUI": f"{result}/PositionHolder",
        "posText": f"{panel}/PlaceText",
        "LoadingSplash": "Canvas/LoadingSplash",
        "LoadingBar": "Canvas/LoadingSplash/LoadingBar",
        "leaderboards": [{"position": f"{result}/Rows/Row{i}/Position", "name": f"{result}/Rows/Row{i}/Name",
                          "timeCompleted": f"{result}/Rows/Row{i}/Time"} for i in range(len(RIVALS))],
        "levelLable": f"{panel}/LevelLabel",
        "boosterEffect": f"{panel}/BoosterEffect",
        "tutorialPanel": "Canvas/Tutorial",
    }


# --- managers --------------------------------------------------------------------------------------

def managers():
    panel = "Canvas/GameplayPanel"
    labels = f"{panel}/PlaceLabels"
    # The rivals carry floating place labels; the player reads its own place at the top right.
    cars = [{"Name": PLAYER_NAME, "CarHeight": 1.6}] + [
        {"Name": name, "CarTransform": f"Rival{i}", "CarHeight": 1.0, "PositionText": f"{labels}/Label{i}"}
        for i, (name, _) in enumerate(RIVALS)]
    return [
        {"name": "AnalyticsTracker", "components": [{"type": "AnalyticsTracker"}]},
        {"name": "SoundManager", "components": [
            {"type": "AudioSource", "playOnAwake": False, "loop": True},
            {"type": "SoundManager", "menuBG": "synth:menu_music", "gameplayBG": "synth:race_music",
             "buttonClick": "synth:click"}]},
        {"name": "SCPSManager", "components": [{
            "type": "SCPSManager", "Cars": cars,
            "PlayerPosition": f"{panel}/PlaceText", "NumberOfPlayers": f"{panel}/NumberOfPlayers",
            "coinText": f"{panel}/FinishedPanel/CoinReward", "EnemyPositionText": f"{panel}/PositionList",
            "PlayerPositionList": f"{panel}/PositionList", "DistanceText": f"{panel}/DistanceText",
            "LastLapTime": f"{panel}/LastLapTime", "CurrentLapTime": f"{panel}/CurrentLapTime",
            "LapTracker": f"{panel}/LapTracker",
            "finishedPanel": {"Finished_Panel": f"{panel}/FinishedPanel",
                              "FinishedText": f"{panel}/FinishedPanel/FinishedText"},
            "map": {"CarArrow": "SCPSManager/MiniMapArrow"},
            "ArrowGb": "SCPSManager/DirectionArrow", "ArrowCameraOffset": [0, 0.8, 3.5],
            "ShowNextCheckpoint": True, "mainCamera": "MainCamera"}],
         "children": [
             {"name": "MiniMapArrow", "active": False, "components": mesh("cone", [1, 0.9, 0.2, 1], radius=3,
                                                                           height=6, segments=3)},
             {"name": "DirectionArrow", "active": False, "children": [
                 {"name": "Mesh", "rotation": [90, 0, 0], "scale": [1, 1, 0.35],
                  "components": mesh("cone", [0.2, 1, 0.4, 1], radius=0.16, height=0.42, segments=3)}]}]},
        {"name": "RaceManager", "components": [
            {"type": "RaceManager", "hud": "RaceManager", "allCars": [f"Rival{i}" for i in range(len(RIVALS))]},
            {"type": "HUD", "text": [f"{panel}/CheckpointPlace"]}]},
    ]


# --- karts -----------------------------------------------------------------------------------------

def kart_race_parts(name, player):
    """What a kart of the race carries beside its prefab (which brings its power-up objects, hit effects
    and catch burst): its record for the result table, and the player's chase camera."""
    components = [{"type": "CarDataHolder", "carName": name, "timeCompleted": "--"}]
    if player:
        components.append({"type": "CarAttributes", "chaseCamera": "MainCamera"})
    return components


# The car model each rival drives: (model object name, asset key).
RIVAL_CARS = [("SportsCar", "sportscar"), ("Dragon", "dragon"), ("Jeep", "jeep"), ("BirdCar", "birdcar")]


def rival(i, table, spot):
    """An AI kart from its prefab with its own name, paint and driving; its route tracker moves a target of
    its own, which its seeker rockets follow too."""
    kart = f"Rival{i}"
    target = f"{kart} Target"
    # The kart carries every car model, the default car on show; a rival shows its own in its own colour
    # (never the garage's paint).
    model, key = RIVAL_CARS[i % len(RIVAL_CARS)]
    # Its decal layer is a copy of the car's: the garage writes the player's decal into the shared one.
    with open(os.path.join(ASSETS, "materials", "cars", f"{key}_decal.json")) as f:
        decal = json.load(f)
    paint = {"components": [{"type": "MeshRenderer", "sharedMaterials": [
        {"color": table["colour"], "specColor": [0.9, 0.9, 0.9, 1], "glossiness": 0.85}, decal]}]}
    presets = [{"envirPreset": env, "maxSpeed": top, "accelerationSpeed": accel, "waypointOffset": [0, 0, lane]}
               for env, top, accel, lane in table["presets"]]
    components = kart_race_parts(table["name"], False) + [
        {"type": "CarAttributes", "followTarget": target},
        {"type": "ArcadeAiVehicleController", "target": target, "turn": table["turn"], "brakeAngle": table["brakeAngle"],
         "maxPowerCount": table["maxPowerCount"], "MaxSpeed": presets[0]["maxSpeed"],
         "accelaration": presets[0]["accelerationSpeed"], "environmentPresets": presets},
        {"type": "WaypointProgressTracker", "target": target,
         "lookAheadForTargetOffset": table["lookAheadForTargetOffset"],
         "lookAheadForTargetFactor": table["lookAheadForTargetFactor"]},
    ]
    return [{"prefab": "ai_kart", "name": kart, "position": spot["position"], "rotation": spot["rotation"],
             "components": components,
             "overrides": {"BodyMesh/Cars/CTR": {"active": False}, f"BodyMesh/Cars/{model}": {"active": True},
                           f"BodyMesh/Cars/{model}/Body": paint,
                           "BodyMesh/Driver": {"components": [{"type": "DriverLook", **table.get("driver", {})}]}}},
            {"name": target, "position": spot["position"]}]


def player_kart(start):
    # The kart's body models (BodyMesh/Cars) carry their car types; the race shows the selected one.
    components = kart_race_parts(PLAYER_NAME, True)
    return {"prefab": "kart", "name": "PlayerKart", "position": start["position"], "rotation": start["rotation"],
            "components": components}
