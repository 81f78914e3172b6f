"""The story level "first": one scene whose stages are groups of objects switched on and off by
the story's scripts, and the story characters' animator controllers. tools/make_city.py calls
`outputs` with itself as `city`.

The stages, in the order they are played (docs/CONTENT.md has the map):
  StartDialogue + Prologue  the phone call; 6 s in the mark "firstscene" = "First"
  Second                    the daughter's fall; then the way to the park
  Level1                    the first talk with the man in the park
  Level2                    the mark "thirdscene" = "third"; the second talk
  Level3                    Lucie's scene, then the robot that follows the player into the end zone
  Level4                    the coconut and the wife's killer on the way to the harbour
  Level5                    the mark "fourthscene" = "fourth"; the girl held at gunpoint, the burger
                            and the kidnappers, against the clock
  LastScene                 the mark "fifthscene" = "fifth", then the level starts again
  FreePlay                  what the story menu resumes to once the story is over
"""
import json
import os

SCENE = "first"
PLAYER = "/Player"
UI = "/StoryUI/"
HUD = UI + "HUD"
CONTROLS = HUD + "/Controls"
DIALOGUES = UI + "Dialogues/"
STORY = "/Story/"
WALK_SPEED = 4.0  # the story player's metres a second
ROBOT_SPEED = 3.0  # slower than the player, so it follows and arrives after
GUY_WAIT = 3.0  # seconds on the next camera after the first talk
# Where each stage's goal stands (x, z); the player walks from one to the next.
GOALS = {
    "Second": (0, 20),
    "Level1": (20, 20),
    "Level1Next": (18, 40),
    "Level2": (40, 40),
    "Level3End": (60, 40),
    "Level4": (80, 40),
    "Burger": (80, 60),
    "Lastpoint": (100, 58),
    "Rescue": (100, 80),
}
# Stage starts: where Level2 (the component) puts the player as each stage begins.
STARTS = {"Level1": (5, 20), "Level2": (25, 40), "Level3": (45, 40), "Level4": (62, 40),
          "Level5": (80, 45)}
# Every state the story's scripts play by name.
PEOPLE_STATES = ["Talking On A Cell Phone", "Talking Phone Pacing", "Happy", "Sad Idle",
                 "Running", "Fall Flat", "Getting Up", "Rifle Aiming Idle", "Flying Back Death"]


def build_index(city, name):
    with open(os.path.join(city.ROOT, "data", "scenes", "build.json"), encoding="utf-8") as f:
        return json.load(f)["scenes"].index(name)


def show(c, path, on):
    return c.binding("SetActive", on, target=path, component="GameObject")


def people_controller(c):
    states = [c.state("Idle", 2.0)]
    for name in PEOPLE_STATES:
        loop = name in ("Talking On A Cell Phone", "Talking Phone Pacing", "Running",
                        "Rifle Aiming Idle")
        states.append(c.state(name, 1.5, loop=loop))
    return {"parameters": [], "layers": [
        {"name": "Base", "weight": 1, "default": "Idle", "states": states}]}


def shooter_controller(c):
    # The gun fires for the first half of each second and rests for the second.
    return {"parameters": [], "layers": [{"name": "Base", "weight": 1, "default": "Shooting",
                                          "states": [c.state("Shooting", 1.0, events=[
                                              (0.1, "shootingAI"), (0.5, "StopshootingAI")])]}]}


def at(xz, y=0.0):
    return (xz[0], y, xz[1])


def person(c, name, xz, active=None, extra=(), children=None):
    return c.obj(name, position=at(xz), active=active, components=[
        {"type": "Animator", "controller": "controller:StoryPeople"}] + list(extra),
        children=children)


def camera(c, name, xz, active=False, components=()):
    return c.obj(name, position=at(xz, 12), rotation=(60, 0, 0), active=active, components=[
        {"type": "Camera", "fieldOfView": 60, "farClipPlane": 300}] + list(components))


def zone(c, name, xz, components, tag=None, active=None, size=(5, 3, 5)):
    """A trigger the player (or the robot) walks into; goals are named so the autopilot finds
    them in order."""
    return c.obj(name, tag=tag, layer="Trigger", position=at(xz, 1.5), active=active,
                 components=[c.box(size, trigger=True)] + list(components))


def start(c, name, stage):
    return c.obj(name, position=at(STARTS[stage]), components=[
        {"type": "Level2", "game": PLAYER + "#Transform"}])


def point_markers(c):
    names = ["Second", "Level1", "Level2", "Level3End", "Level4", "Burger", "Rescue"]
    return c.obj("Points", children=[
        c.obj("Point%d" % k, position=at(GOALS[n], 3), active=False)
        for k, n in enumerate(names)])


def points(k):
    return {"type": "CompMission", "index": k - 1,
            "points": ["/Story/Points/Point%d" % n for n in range(7)]}


def dialogue(c, name, line, after=(), label="Next"):
    """A dialogue box: its line, and a button that closes it (and does what `after` adds)."""
    close = [show(c, DIALOGUES + name, False)] + list(after)
    return c.obj(name, layer="UI", active=False, components=[
        c.rect((0, -220), (900, 200)), {"type": "Image", "color": [0, 0, 0, 0.7]}], children=[
        c.text("Line", line, (0, 30), (860, 100), font=26),
        c.button("Next", pos=(330, -60), size=(180, 60), label=label, bindings=close)])


def story_menu(c):
    ms = {"type": "MissionSave", "_first": STORY + "Prologue", "second": STORY + "Second",
          "env": "/Ground", "menuPanel": "/StoryMenu/MenuPanel",
          "_startDia": STORY + "StartDialogue", "controls": CONTROLS,
          "lastscene": STORY + "LastScene", "points": STORY + "Points",
          "enjoyfree": STORY + "FreePlay"}
    for k in range(1, 6):
        ms["level%d" % k] = STORY + "Level%d" % k
    op = lambda name: c.binding(name, target="/StoryMenu", component="MissionSave")
    return c.obj("StoryMenu", layer="UI", components=[
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 10},
        c.rect((0, 0), (1280, 720)), ms], children=[
        c.obj("MenuPanel", layer="UI", components=[
            c.rect((0, 0), (1280, 720)), {"type": "Image", "color": [0, 0, 0, 0.8]}], children=[
            c.text("Title", "The story", (0, 220), (500, 90), font=56),
            c.button("Story", pos=(0, 40), size=(320, 100), label="Play the story",
                     bindings=[op("Menu")]),
            c.button("RateUs", pos=(-200, -120), size=(180, 60), label="Rate us",
                     bindings=[op("rateUS")]),
            c.button("MoreApps", pos=(0, -120), size=(180, 60), label="More games",
                     bindings=[op("MoreApps")]),
            c.button("Exit", pos=(200, -120), size=(180, 60), label="Exit",
                     bindings=[op("Exit")])])])


def timer(c):
    return c.obj("Timer", layer="UI", active=False, components=[
        c.rect((0, -40), (200, 40), (0.5, 1)), {"type": "Text", "text": "", "fontSize": 28},
        {"type": "TimeRequiredScript", "timerLabel": HUD + "/Timer#Text",
         "YouLose": UI + "Lose", "checkNet": UI + "CheckNet"}])


def lose_panel(c):
    clock = lambda op: c.binding(op, target=HUD + "/Timer", component="TimeRequiredScript")
    return c.panel("Lose", [
        c.text("Title", "Time's up", (0, 200), (400, 80), font=48),
        c.button("MoreTimeVideo", pos=(-160, 0), size=(260, 80), label="+60 s: watch video",
                 bindings=[clock("MoreTimeWithAd")]),
        c.button("MoreTimeMoney", pos=(160, 0), size=(260, 80), label="+60 s: $1000",
                 bindings=[clock("MoreTimewithMoney")])])


def story_ui(c):
    city = build_index(c, "GamePlay")
    hud = c.obj("HUD", layer="UI", active=False, components=[c.rect((0, 0), (1280, 720))],
                children=[
                    c.obj("Controls", layer="UI", components=[
                        c.rect((-480, -220), (240, 240)), {"type": "Image"}]),
                    c.text("Instruction", "Follow the marker", (0, 300), (700, 50)),
                    timer(c)])
    boxes = [
        dialogue(c, "Call", "Dad, come quickly! Something has happened to Mum.",
                 [show(c, HUD, True)]),
        dialogue(c, "Cut", "The city is not what it was. Find your daughter.",
                 [show(c, STORY + "Prologue", False), show(c, STORY + "StartDialogue", False),
                  show(c, DIALOGUES + "Call", False), show(c, HUD, False),
                  show(c, STORY + "Second", True)]),
        dialogue(c, "Guy1", "Man: I saw what they did. I cannot sleep since."),
        dialogue(c, "Guy2", "Man: Talk to my friend by the fountain. He knows more."),
        dialogue(c, "Friend1", "Friend: You came! Lucie is waiting for you."),
        dialogue(c, "Friend2", "Friend: Go on, she is in the square."),
        dialogue(c, "Sad", "They took Lucie. Lead the robot into the old yard.",
                 [show(c, HUD, True), show(c, CONTROLS, True)]),
        dialogue(c, "RobotDown", "The robot is down. On to the harbour."),
        dialogue(c, "SadNews", "Your girl is held at the market. Hurry."),
        dialogue(c, "RescueInstruction", "Get there before the time runs out.",
                 [c.binding("TimerStart", target=STORY + "Level5/Rescue",
                            component="RescueGirl")], label="Start"),
        dialogue(c, "Ending", "You found her. The city is yours now."),
    ]
    back = c.button("BackToCity", pos=(0, -40), size=(320, 90), label="Back to the city",
                    bindings=[show(c, UI + "CityLoading", True)])
    return c.obj("StoryUI", layer="UI", components=[
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}, c.rect((0, 0), (1280, 720))],
        children=[
            hud,
            c.obj("Map", layer="UI", active=False, components=[
                c.rect((-160, -160), (240, 240), (1, 1)), {"type": "Image"}]),
            c.obj("Dialogues", layer="UI", components=[c.rect((0, 0), (1280, 720))],
                  children=boxes),
            c.text("Level2Start", "Part two: the park", (0, 200), (600, 80), active=False,
                   font=40),
            c.text("Level2Instruction", "Find the man's friend", (0, 250), (600, 50),
                   active=False),
            c.text("Level3Title", "Part three: Lucie", (0, 200), (600, 80), active=False,
                   font=40),
            c.text("GunMessage", "Take the pistol from the stand", (0, 250), (600, 50),
                   active=False),
            c.text("NextInstruction", "Go to the fountain", (0, 250), (600, 50), active=False),
            c.text("StartInstruction", "Walk to the man in the park", (0, 250), (600, 50),
                   active=False),
            c.obj("FreePlay", layer="UI", active=False, components=[c.rect((0, 0), (600, 300))],
                  children=[c.text("Text", "Free play", (0, 60), (400, 60), font=40), back]),
            c.text("EndText", "The end", (0, 0), (400, 80), active=False, font=56),
            lose_panel(c),
            c.panel("CheckNet", [
                c.text("Text", "No internet connection", (0, 60), (500, 60)),
                c.button("Close", pos=(0, -60), size=(200, 70), label="OK",
                         bindings=[show(c, UI + "CheckNet", False)])]),
            c.obj("CityLoading", layer="UI", active=False, components=[
                c.rect((0, 0), (1280, 720)), {"type": "Image", "color": [0, 0, 0, 1]},
                {"type": "Loading", "_index": city}],
                children=[c.text("Text", "Loading...", size=(400, 60))]),
        ])


def start_dialogue(c):
    return c.obj("StartDialogue", active=False, components=[
        {"type": "AudioSource", "clip": "clip:phone_ring", "loop": True, "playOnAwake": False},
        {"type": "FirstDialouge", "phonering": "#AudioSource", "playerAnim": PLAYER + "#Animator",
         "phone": PLAYER + "/Phone", "UI": HUD, "Dialouge": DIALOGUES + "Call",
         "cam": STORY + "StartDialogue/CallCam#Camera"}], children=[
        # The call's own view, which the call moves aside for its dialogue.
        camera(c, "CallCam", (0, -6), active=True)])


def prologue(c):
    return c.obj("Prologue", active=False, children=[
        c.obj("Director", components=[{"type": "FirstScene", "first": "First",
                                       "cut": DIALOGUES + "Cut"}])])


def second(c):
    s = STORY + "Second/"
    return c.obj("Second", active=False, children=[
        c.obj("Director", components=[
            {"type": "RescueDaughter", "Camera": s + "DaughterCam", "timeline": s + "Timeline",
             "UI": HUD, "Map": UI + "Map", "TriggerPoint": s + "Goal1",
             "animator": s + "Daughter#Animator"}]),
        camera(c, "DaughterCam", (0, 10), active=True),
        c.obj("Timeline"),
        person(c, "Daughter", (2, 12)),
        zone(c, "Goal1", GOALS["Second"], [
            {"type": "StoryGate", "hide": [STORY + "Second"], "show": [STORY + "Level1"]}],
            active=False),
    ])


def level1(c):
    s = STORY + "Level1/"
    return c.obj("Level1", active=False, children=[
        start(c, "Start", "Level1"),
        c.obj("Director", components=[
            {"type": "Level1", "StartInstruction": UI + "StartInstruction", "UI": HUD},
            points(1), {"type": "AudioSource", "clip": "clip:park_birds", "loop": True}]),
        person(c, "Guy", (22, 22)),
        c.obj("Robot", position=at((18, 22)), active=False),
        camera(c, "GuyCam", (20, 14)),
        camera(c, "NextCam", (20, 34)),
        c.obj("OldPoint", position=at(GOALS["Level1"], 3)),
        c.obj("NextPointe", position=at(GOALS["Level1Next"], 3), active=False),
        zone(c, "Goal2", GOALS["Level1"], [
            {"type": "GuyoneTherapy", "controls": CONTROLS, "robot": s + "Robot",
             "camguy": s + "GuyCam", "_D1": DIALOGUES + "Guy1", "_D2": DIALOGUES + "Guy2",
             "NextCam": s + "NextCam", "NextPointe": s + "NextPointe",
             "NextInstruction": UI + "NextInstruction", "NextPoint": s + "Goal3",
             "oldpoint": s + "OldPoint", "guy1anim": s + "Guy#Animator",
             "source": s + "Director#AudioSource", "wait": GUY_WAIT}]),
        zone(c, "Goal3", GOALS["Level1Next"], [
            {"type": "StoryGate", "hide": [STORY + "Level1", UI + "StartInstruction",
                                           UI + "NextInstruction"],
             "show": [STORY + "Level2"]}], active=False),
    ])


def level2(c):
    s = STORY + "Level2/"
    return c.obj("Level2", active=False, children=[
        start(c, "Start", "Level2"),
        c.obj("Director", components=[
            {"type": "level2Manager", "third": "third", "level2start": UI + "Level2Start",
             "_Instruction": UI + "Level2Instruction", "_controls": CONTROLS,
             "_cam1": s + "IntroCam"}, points(2)]),
        camera(c, "IntroCam", (30, 30), active=True),
        person(c, "Friend", (42, 42)),
        c.obj("Robot", position=at((38, 42)), active=False),
        camera(c, "FriendCam", (40, 34)),
        zone(c, "Goal4", GOALS["Level2"], [
            {"type": "Level2End", "controls": CONTROLS, "robot": s + "Robot",
             "camguy": s + "FriendCam", "_D1": DIALOGUES + "Friend1",
             "_D2": DIALOGUES + "Friend2", "Level2": STORY + "Level2",
             "Level3": STORY + "Level3", "guy1anim": s + "Friend#Animator"}]),
    ])


def level3(c):
    s = STORY + "Level3/"
    part4 = s + "Part4/"
    bullet = c.obj("Shot", tag="EP", position=at((50, 50), 1.2), components=[
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "SphereCollider", "radius": 0.2},
        {"type": "Tween", "tweenType": "Move", "endValue": [52, 1.2, 44], "duration": 1,
         "ease": "Linear"}])
    robot = c.obj("Robot", tag="Untagged", position=at((48, 40)), children=[], components=[
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "CapsuleCollider", "radius": 0.4, "height": 1.6, "center": [0, 0.8, 0]},
        {"type": "NavMeshAgent", "speed": ROBOT_SPEED, "radius": 0.4, "height": 1.6,
         "stoppingDistance": 0.5},
        {"type": "Animator", "controller": "controller:StoryPeople"},
        {"type": "sadrobot", "player": PLAYER + "#Transform", "agent": "#NavMeshAgent",
         "ani": "#Animator", "cam": part4 + "ChaseCam", "came2": part4 + "FallCam",
         "cube": part4 + "Marker", "plane": DIALOGUES + "RobotDown",
         "level3end": STORY + "Level3", "lvl4": STORY + "Level4"}])
    return c.obj("Level3", active=False, children=[
        start(c, "Start", "Level3"),
        c.obj("Director", components=[
            {"type": "Level3", "SC": HUD, "luciecam": s + "LucieCam",
             "audioSource": s + "Director#AudioSource", "_Level3": UI + "Level3Title",
             "cam": s + "LucieCam#Animator", "loverm": s + "Lover", "Alex": s + "Alex",
             "oA": s + "OldAlex", "nA": s + "NewAlex", "Ecame": s + "EnemyCam",
             "Enemies": s + "Enemies", "lucie": s + "Lucie", "love": s + "Lucie#AudioSource",
             "part4": s + "Part4", "Sadmsg": DIALOGUES + "Sad"},
            {"type": "AudioSource", "clip": "clip:street_music", "loop": True}, points(3)]),
        camera(c, "LucieCam", (52, 36), components=[
            {"type": "Animator", "enabled": False, "controller": "controller:StoryPeople"}]),
        person(c, "Lover", (50, 44), active=False),
        person(c, "Alex", (54, 44), active=False),
        c.obj("OldAlex", position=at((54, 44))),
        c.obj("NewAlex", position=at((54, 44)), active=False),
        camera(c, "EnemyCam", (50, 50)),
        c.obj("Enemies", active=False, children=[person(c, "Gunman", (50, 52)), bullet]),
        person(c, "Lucie", (52, 44), active=False, extra=[
            c.box((0.6, 1.8, 0.6), center=(0, 0.9, 0), trigger=True),
            {"type": "AudioSource", "clip": "clip:love_theme", "loop": True},
            {"type": "LucieDie", "lucieAn": "#Animator"}]),
        c.obj("Part4", active=False, children=[
            camera(c, "ChaseCam", (55, 30), active=True),
            camera(c, "FallCam", (60, 34)),
            c.obj("Marker", position=at(GOALS["Level3End"], 3)),
            robot,
            zone(c, "Goal5", GOALS["Level3End"], [], tag="End", size=(4, 3, 4)),
        ]),
    ])


def level4(c):
    s = STORY + "Level4/"
    coconut = c.obj("Coconut", position=(70, 6, 47), components=[
        {"type": "Rigidbody", "mass": 1.5},
        {"type": "SphereCollider", "radius": 0.15}])
    return c.obj("Level4", active=False, children=[
        start(c, "Start", "Level4"),
        c.obj("Director", components=[points(4)]),
        person(c, "Coco", (70, 47), extra=[
            c.box((0.6, 1.8, 0.6), center=(0, 0.9, 0)), {"type": "DeathByCoco"}]),
        coconut,
        c.obj("WifeKiller", position=at((75, 50)), components=[
            {"type": "Animator", "controller": "controller:StoryShooter"},
            {"type": "AudioSource", "clip": "clip:pistol_fire", "playOnAwake": False},
            {"type": "WifeKiller", "fire": "#AudioSource", "fireParticles": s +
             "WifeKiller/Muzzle#ParticleSystem"}], children=[
            c.obj("Muzzle", position=(0, 1.4, 0.6), active=False, components=[
                {"type": "ParticleSystem", "duration": 0.3, "loop": True,
                 "playOnAwake": True}])]),
        zone(c, "Goal6", GOALS["Level4"], [
            {"type": "StoryGate", "hide": [STORY + "Level4", HUD], "show": [STORY + "Level5"]}]),
    ])


def level5(c):
    s = STORY + "Level5/"
    return c.obj("Level5", active=False, children=[
        start(c, "Start", "Level5"),
        c.obj("Director", components=[
            {"type": "Level4Manage", "fourth": "fourth", "cam1": s + "Cam1", "cam2": s + "Cam2",
             "sadPanel": DIALOGUES + "SadNews", "ui": HUD, "chota": s + "Chota",
             "pp": s + "Pistol", "dest": s + "Destination", "gunmsg": UI + "GunMessage"},
            points(5)]),
        camera(c, "Cam1", (80, 50), active=True),
        camera(c, "Cam2", (90, 50)),
        person(c, "Chota", (82, 47)),
        c.obj("Pistol", position=at((82, 50), 1), active=False),
        c.obj("Destination", position=at(GOALS["Rescue"], 3), active=False),
        c.obj("Rescue", components=[
            {"type": "RescueGirl", "UI": HUD, "Camera": s + "GirlCam",
             "RescueGirlInstruction": DIALOGUES + "RescueInstruction", "Timer": HUD + "/Timer",
             "anim": s + "Kidnapper#Animator",
             "timeRequired": HUD + "/Timer#TimeRequiredScript"}]),
        camera(c, "GirlCam", (100, 70)),
        person(c, "Kidnapper", (102, 82)),
        person(c, "Girl", (100, 83)),
        c.obj("Stand", position=at(GOALS["Burger"]), children=[
            c.obj("Burger", position=(0, 1, 0))]),
        zone(c, "Goal7", GOALS["Burger"], [
            {"type": "BurgerGet", "burger": s + "Stand/Burger#Transform",
             "hand": PLAYER + "/Hand#Transform"}]),
        c.obj("Kidnappers", active=False, children=[
            person(c, "Kidnapper1", (98, 78)), person(c, "Kidnapper2", (103, 78))]),
        zone(c, "Goal8", GOALS["Lastpoint"], [{"type": "Lastpoint", "enemies": s + "Kidnappers"}]),
        zone(c, "Goal9", GOALS["Rescue"], [
            {"type": "StoryGate", "hide": [STORY + "Level5", HUD + "/Timer"],
             "show": [STORY + "LastScene"]}]),
    ])


def last_scene(c):
    return c.obj("LastScene", active=False, children=[
        c.obj("Director", components=[
            {"type": "Last", "fifth": "fifth", "panel": DIALOGUES + "Ending",
             "text": UI + "EndText"}])])


def free_play(c):
    return c.obj("FreePlay", active=False, children=[
        c.obj("Director", components=[
            {"type": "Level1", "StartInstruction": UI + "FreePlay", "UI": HUD}])])


def scene(c):
    ground = c.obj("Ground", layer="Ground", position=(50, -0.5, 50), components=[
        c.box((240, 1, 240)), {"type": "NavMeshStatic", "area": "Walkable"}])
    player = c.obj("Player", tag="Player", layer="Player", components=[
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "Animator", "controller": "controller:StoryPeople"},
        {"type": "StoryWalker", "speed": WALK_SPEED, "controls": CONTROLS}], children=[
        c.obj("Phone", position=(0.3, 1.5, 0.1), active=False),
        c.obj("Hand", position=(0.3, 1.1, 0.3))])
    story = c.obj("Story", children=[
        start_dialogue(c), prologue(c), second(c), level1(c), level2(c), level3(c), level4(c),
        level5(c), last_scene(c), free_play(c), point_markers(c)])
    return {"name": SCENE, "objects": [
        ground,
        c.obj("StoryCamera", tag="MainCamera", position=(50, 80, 20), rotation=(70, 0, 0),
              components=[{"type": "Camera", "fieldOfView": 60, "farClipPlane": 400}]),
        player, story, story_menu(c), story_ui(c),
        {"name": "AudioManager", "components": [
            {"type": "AudioManager", "mixer": "mixer:Master"}]},
        c.obj("EventSystem", components=[{"type": "EventSystem"}]),
    ]}


def outputs(c):
    return {
        "data/scenes/%s.json" % SCENE: c.dump(scene(c)),
        "data/animators/StoryPeople.json": c.dump(people_controller(c)),
        "data/animators/StoryShooter.json": c.dump(shooter_controller(c)),
    }
