"""The city's in-game tutorial and the shooting training level "third".

In the city (`extend`): the tutorial's step panels on a canvas of their own, the hints the steps
leave on the HUD (added to /HUD/Guides beside the player's), the market's hint chain wired to the
UI manager and the pistol's tab, the watcher that follows the market's last hint, and the HUD
button that takes the player to the training level.

The training level (`outputs`): the city's player, camera, HUD and population on open ground, a
target to reach with a gun in hand, the judge of the player's weapon with its instruction and
warning panels, a one-off panel at the target, the five-star start, and the way back to the city.
tools/make_city.py calls in here and passes itself as `city`.
"""
import json
import os
import re

import city_wanted

TUTORIAL = "/Tutorial"
SYSTEM = TUTORIAL + "#Tutorial_ingame"
UI = "/TutorialUI/"
FRAME = UI + "Frame"
GUIDES = "/HUD/Guides/"
# key, title, text, the hint it leaves (None: a step without one, moving straight on); the
# watchers of the hints: the player's controller (move, run, aim), the camera rig (look), the
# market chain ending in `Tutorial_market_exit`, flight and the ball (Parts of the player).
STEPS = [
    ("Tut_Welcome", "Welcome to Borough",
     "The city is yours to take. A few moves first.", None),
    ("Tut_Move", "Walk", "Drag the left joystick to walk.", "MoveJoystick"),
    ("Tut_Look", "Look around", "Drag the right side of the screen to turn.", "RotateCamera"),
    ("Tut_Run", "Run", "Hold Run while you walk. Running tires you out.", "RunButton"),
    ("Tut_Market", "The market",
     "Open the market and buy the pistol. The first visit is on us: $2000.", "MarketButton"),
    ("Tut_Weapon", "Your weapon",
     "Tap Guns, pick the pistol, then hold the right joystick to aim and fire.", "QuickSelect"),
    ("Tut_Fly", "Fly", "Tap Fly, then steer with the left joystick.", "FlyButton"),
    ("Tut_Ball", "Robot ball", "Tap Ball to roll through the streets as the robot ball.",
     "TransformButton"),
    ("Tut_Done", "You are ready",
     "Missions, jobs and games are waiting. Tap Back to stand up again.", "complete"),
]
# The hints the steps above add to the HUD (the others are the player's own).
NEW_GUIDES = [("MarketButton", "Tap Market"), ("PistolTab", "Tap the Pistol tab"),
              ("complete", "")]
MARKET_HINTS = ["MarketButton", "PistolTab", "BuyGun"]
MARKET_EXIT_DELAY = 1.0  # seconds from closing the market to the next step

# ----- the training level --------------------------------------------------------------------
SCENE = "third"
TARGET_AHEAD = 60.0  # metres north of the start
TIP_AHEAD = 35.0  # where the one-off panel waits, metres north of the start
# What the level keeps of the city besides its own ground, and what it takes along of whatever
# those refer to; the city's streets, missions and jobs stay behind.
KEEP = ["Player", "RobotBall", "CameraRig", "CrosshairCanvas", "HUD", "EventSystem", "Pools",
        "Paths", "PhysicsSettings", "AudioManager", "Benefits"]
LEAVE = {"Env", "Tutorial", "TutorialUI", "TrainingUI"}
COVER = [(-8, 20), (6, 28), (-4, 44), (9, 50)]  # crates between the start and the target


def build_index(city, name):
    with open(os.path.join(city.ROOT, "data", "scenes", "build.json"), encoding="utf-8") as f:
        return json.load(f)["scenes"].index(name)


def _tut(c, op, arg):
    return c.binding(op, arg, target=TUTORIAL, component="Tutorial_ingame")


def _show(c, path, on):
    return c.binding("SetActive", on, target=path, component="GameObject")


def step_panel(c, key, title, body, hint):
    op = "continue_simple" if hint is None or hint == "complete" else "continue_btn"
    continue_btn = c.button("Continue", pos=(0, -120), size=(240, 70), label="Continue",
                            bindings=[_tut(c, op, key)])
    helper = {"type": "next_tutorial_guide_continue_btn", "save_key": key}
    if hint is not None:
        helper["guidence_object_in_canvas"] = GUIDES + hint
    continue_btn["components"].append(helper)
    # The continue button comes first: the tutorial finds the step's key on the first child.
    return c.obj(key, layer="UI", active=False, components=[
        c.rect((0, 0), (700, 360)), {"type": "Image", "color": [0.1, 0.1, 0.15, 0.95]}],
        children=[continue_btn, c.text("Title", title, (0, 110), (640, 60), font=36),
                  c.text("Text", body, (0, 20), (640, 120), font=24)])


def tutorial_objects(c):
    steps = [step_panel(c, *s) for s in STEPS]
    frame = c.obj("Frame", layer="UI", active=False, components=[
        c.rect((0, 0), (1280, 720)), {"type": "Image", "color": [0, 0, 0, 0.5]}],
        children=steps)
    canvas = c.obj("TutorialUI", layer="UI", components=[
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 10},
        c.rect((0, 0), (1280, 720))], children=[frame])
    system = c.obj("Tutorial", components=[
        {"type": "Tutorial_ingame", "main_tutorial_panel": FRAME,
         "tuts": [FRAME + "/" + s[0] for s in STEPS],
         "missions_system": "/Missions#Mission_Generic_System"},
        {"type": "Tutorial_market_exit", "market_ui": "/HUD/Market",
         "exit_hint": GUIDES + "ExitMarket", "market_button_hint": GUIDES + "MarketButton",
         "market_hints": [GUIDES + h for h in MARKET_HINTS], "delay": MARKET_EXIT_DELAY}])
    return [system, canvas]


def training_button(c):
    """The city's way into the training level: a HUD button and its loading screen."""
    loading = "/TrainingUI/Loading"
    return c.obj("TrainingUI", layer="UI", components=[
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}, c.rect((0, 0), (1280, 720))],
        children=[
            c.button("Training", pos=(180, -180), size=(100, 60), anchor=(0, 1),
                     label="Training", bindings=[_show(c, loading, True)]),
            c.obj("Loading", layer="UI", active=False, components=[
                c.rect((0, 0), (1280, 720)), {"type": "Image", "color": [0, 0, 0, 1]},
                {"type": "Loading", "_index": build_index(c, SCENE)}],
                children=[c.text("Text", "Loading...", size=(400, 60))]),
        ])


def wire_market(objects):
    """The market's hints: the UI manager's and the pistol tab's."""
    hud = city_wanted.find(objects, "HUD")
    manager = next(x for x in hud["components"] if x["type"] == "UI_Manager")
    # The market opens on the guns, so its first hint points straight at the pistol's tab.
    manager.update({"market_button_guidence": GUIDES + "MarketButton",
                    "Guns_selection_guidence": GUIDES + "PistolTab",
                    "pistol_btn_guidence": GUIDES + "PistolTab",
                    "market_exit_btn_guidence": GUIDES + "ExitMarket"})
    tabs = city_wanted.find(hud["children"], "Tabs")
    pistol = next(t for t in tabs["children"] if t["name"] == "Pistol")
    tab = next(x for x in pistol["components"] if x["type"] == "gun_on")
    tab.update({"pistol_btn_guidence": GUIDES + "PistolTab",
                "pistol_buy_guidence": GUIDES + "BuyGun"})
    return hud


def extend(city, objects):
    """Adds the tutorial and the training button to the city's objects."""
    hud = wire_market(objects)
    guides = next(o for o in hud["children"] if o["name"] == "Guides")
    guides["children"] += [city.text(n, t, active=False) for n, t in NEW_GUIDES]
    objects += tutorial_objects(city) + [training_button(city)]


# ----- the training level ---------------------------------------------------------------------
def references(o):
    """The top-level objects that `o` refers to by path."""
    return {m.split("/")[1] for m in re.findall(r'"(/[^"#]*)', json.dumps(o))} - {o["name"]}


def kept_objects(objects):
    by_name = {o["name"]: o for o in objects}
    keep, todo = [], [n for n in KEEP if n in by_name]
    while todo:
        name = todo.pop(0)
        if name in keep or name in LEAVE or name not in by_name:
            continue
        keep.append(name)
        todo += sorted(references(by_name[name]))
    return [by_name[n] for n in [o["name"] for o in objects] if n in keep]


def ground(c):
    size = c.EXTENT + 40
    cover = [c.obj("Crate_%d" % k, tag="Buildings", layer="Buildings",
                   position=(x, 0.75, z), components=[c.box((1.5, 1.5, 1.5))])
             for k, (x, z) in enumerate(COVER)]
    x, _, z = c.spawn_point()
    return c.obj("Env", children=[
        c.obj("Ground", layer="Ground", position=(0, -0.5, 0),
              components=[c.box((size, 1, size)), {"type": "NavMeshStatic", "area": "Walkable"}]),
        c.obj("Cover", position=(x, 0, z),
              components=[{"type": "NavMeshStatic", "area": "Not Walkable"}], children=cover)])


def panel(c, name, title, body, ok):
    return c.panel(name, [
        c.text("Title", title, (0, 120), (700, 70), font=40),
        c.text("Text", body, (0, 20), (800, 100)),
        c.button("Ok", pos=(0, -120), size=(200, 70), label="OK", bindings=[
            c.binding(ok, target="/Training", component="Shooting_Mele"),
            _show(c, "/TrainingUI/" + name, False)])])


def training_objects(c):
    x, y, z = c.spawn_point()
    target = c.obj("Target", layer="Props", position=(0, 1.0, TARGET_AHEAD),
                   components=[c.box((0.8, 2.0, 0.8)),
                               {"type": "Animator", "controller": "controller:TrainingTarget"}])
    tip = c.obj("TargetTip", position=(0, 1.0, TIP_AHEAD), components=[
        c.box((30, 4, 2), trigger=True),
        {"type": "small_tutorial", "small_tutorial_panel": "/TrainingUI/TargetTip"}])
    judge = {"type": "Shooting_Mele", "mission_type": "Shoot", "player": "/Player",
             "target": "/Training/Target", "InstuctionLevel": "/TrainingUI/Instruction",
             "InstructionLevel1": "/TrainingUI/InstructionMelee",
             "LastWarning": "/TrainingUI/LastWarning",
             "LastWarning1": "/TrainingUI/LastWarningMelee"}
    training = c.obj("Training", position=(x, 0, z), components=[judge, {"type": "Shooting_level"}],
                     children=[target, tip])
    loading = {"type": "Loading", "_index": build_index(c, "GamePlay")}
    ui = c.obj("TrainingUI", layer="UI", components=[
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 10},
        c.rect((0, 0), (1280, 720))], children=[
        panel(c, "Instruction", "Training", "Tap Guns and pick a gun before you reach the target.",
              "ok"),
        panel(c, "InstructionMelee", "Training", "Put your guns away: this one is bare hands.",
              "ok1"),
        panel(c, "LastWarning", "Last warning", "You are at the target without a gun.", "ok"),
        panel(c, "LastWarningMelee", "Last warning", "Bare hands only at this target.", "ok1"),
        c.panel("TargetTip", [
            c.text("Title", "The target", (0, 120), (700, 70), font=40),
            c.text("Text", "Aim with the right joystick and fire until the police come.",
                   (0, 20), (800, 100)),
            c.button("Ok", pos=(0, -120), size=(200, 70), label="OK", bindings=[
                c.binding("off_tutorial", target="/Training/TargetTip",
                          component="small_tutorial")])]),
        c.button("BackToCity", pos=(180, -180), size=(100, 60), anchor=(0, 1), label="City",
                 bindings=[_show(c, "/TrainingUI/Loading", True)]),
        c.obj("Loading", layer="UI", active=False, components=[
            c.rect((0, 0), (1280, 720)), {"type": "Image", "color": [0, 0, 0, 1]}, loading],
            children=[c.text("Text", "Loading...", size=(400, 60))]),
    ])
    return [training, ui]


def target_controller(c):
    """The target stands until the level's end, whose state carries the level's closing hook."""
    return {"parameters": [{"name": "Over", "type": "trigger"}], "layers": [
        {"name": "Base", "weight": 1, "default": "Idle", "states": [
            c.state("Idle", 2.0, transitions=[c.when("Shooting over", c.is_true("Over"))]),
            c.state("Shooting over", 1.0, loop=False, hooks=["Shooting_over_beahiour"]),
        ]}]}


def training_scene(c):
    doc, _ = c.scene()
    objects = [ground(c)] + kept_objects(doc["objects"]) + training_objects(c)
    # The HUD's restart reloads the level it is in.
    restart = city_wanted.find(objects, "RestartLoading")
    next(x for x in restart["components"] if x["type"] == "Loading")["_index"] = \
        build_index(c, SCENE)
    return {"name": SCENE, "objects": objects}


def outputs(city):
    return {"data/scenes/%s.json" % SCENE: city.dump(training_scene(city)),
            "data/animators/TrainingTarget.json": city.dump(target_controller(city))}
