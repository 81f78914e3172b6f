"""The city's opening cutscene, played once per install: its director (`CutSceneSetting`), the two
shots (the call on the phone, then the car that stops and lets the player out) and its own
interface (the skip button, the call's dialogue, and the loading screen that starts the city again
once the cutscene has been watched to its end). tools/make_city.py adds `scene_objects` to the
city.
"""
import json
import os

CUT = "/CutScene/"
CUT_UI = "/CutSceneUI/"
START = (0.0, 0.15, -60.0)  # where the shots stand: the street south of the player's start
# The car's drive: it stops at node 2 (4.4 s in at 8 m/s from node 0), and drives on from node
# 6 once the player is out.
ROUTE = [(-60, -70), (-45, -70), (-25, -70), (-5, -70), (15, -70), (35, -70), (55, -70),
         (75, -70)]
CAR_SPEED = 8.0


def build_index(city, name):
    with open(os.path.join(city.ROOT, "data", "scenes", "build.json"), encoding="utf-8") as f:
        return json.load(f)["scenes"].index(name)


def shots(c):
    opening = CUT + "Opening/"
    car = c.obj("DriveInCar", position=(ROUTE[0][0], 0.15, ROUTE[0][1]), components=[
        {"type": "PathFollower", "pathContainer": opening + "Shot2/Route#Transform",
         "speed": CAR_SPEED, "onStart": True, "orientToPath": True}], children=[
        c.obj("Door", position=(0.9, 0.8, 0.3), components=[
            {"type": "Tween", "tweenType": "LocalRotate", "endValue": [0, 60, 0],
             "duration": 0.8, "autoPlay": False}])])
    shot2 = c.obj("Shot2", active=False, components=[
        {"type": "TimeLine", "car": opening + "Shot2/DriveInCar#PathFollower",
         "particle": opening + "Shot2/Smoke", "player": opening + "Actor#Transform",
         "carOutPosition": opening + "Shot2/CarOut#Transform", "dO": opening + "Shot2/DriveInCar/Door#Tween"}],
        children=[
            c.obj("Route", children=[c.obj("Node%d" % k, position=(x, 0.15, z))
                                     for k, (x, z) in enumerate(ROUTE)]),
            car,
            c.obj("Smoke", position=(ROUTE[2][0], 0.5, ROUTE[2][1]), active=False, components=[
                {"type": "ParticleSystem", "duration": 1.0, "loop": True, "playOnAwake": True}]),
            c.obj("CarOut", position=(ROUTE[2][0] + 1.5, 0.15, ROUTE[2][1] + 2),
                  rotation=(0, 90, 0)),
        ])
    return c.obj("Opening", active=False, children=[
        c.obj("Director", components=[
            {"type": "CutSceneManager", "CutScene": opening + "Shot1",
             "missionManager": opening + "Shot2", "playerAnim": opening + "Actor#Animator",
             "cam": CUT + "Camera#Camera", "Dialouge": CUT_UI + "Dialogue"}]),
        c.obj("Shot1", position=START),
        shot2,
        c.obj("Actor", position=(START[0] + 2, START[1], START[2]), components=[
            {"type": "Animator", "controller": "controller:StoryPeople"}]),
    ])


def scene_objects(c):
    city = build_index(c, "GamePlay")
    director = c.obj("CutSceneDirector", components=[
        {"type": "CutSceneSetting", "Loading": CUT_UI + "Loading", "CutScene": "/CutScene",
         "SideQuests": "/JobCars", "Map": "/MissionHUD", "UI": "/HUD/Gameplay",
         "CutSceneUI": "/CutSceneUI", "skipbutton": CUT_UI + "Skip",
         "cutscene1": CUT + "Opening", "_Manager": "/HUD#UI_Manager"}])
    cut = c.obj("CutScene", active=False, children=[
        c.obj("Camera", position=(START[0], 8, START[2] - 12), rotation=(25, 0, 0), components=[
            {"type": "Camera", "fieldOfView": 55, "farClipPlane": 400}]),
        shots(c)])
    skip = c.binding("skip", target="/CutSceneDirector", component="CutSceneSetting")
    ui = c.obj("CutSceneUI", layer="UI", active=False, components=[
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 20},
        c.rect((0, 0), (1280, 720))], children=[
        c.button("Skip", pos=(-120, -60), size=(180, 70), anchor=(1, 1), label="Skip",
                 active=False, bindings=[skip]),
        c.obj("Dialogue", layer="UI", active=False, components=[
            c.rect((0, -240), (900, 160)), {"type": "Image", "color": [0, 0, 0, 0.7]}],
            children=[c.text("Line", "Boss: Welcome back. The city has changed while you "
                                     "were away.", (0, 0), (860, 120), font=26)]),
        c.obj("Loading", layer="UI", active=False, components=[
            c.rect((0, 0), (1280, 720)), {"type": "Image", "color": [0, 0, 0, 1]},
            {"type": "Loading", "_index": city}],
            children=[c.text("Text", "Loading...", size=(400, 60))]),
    ])
    return [director, cut, ui]
