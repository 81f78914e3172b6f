"""The city's side jobs: the taxi fares, the ambulance's patients and hospital, the fires, the
police job's gangs, the street race and the bomb, each a group under `/Jobs` that its round
(`JobRound`) switches on and off, with the jobs' clocks and panels on the `/JobHUD` canvas.
The four job cars stand in the open square (tools/city_traffic.py); their instruction panels'
OK switches the job's group on, and leaving the car (the controller's `Taxi`, `Ambulance`,
`FireFighter`) switches it off. The race and the bomb start from a walk-in offer (`JobOffer`).
tools/make_city.py calls `extend` with itself as `city` and the scene's objects, and
`extend_prefabs` with the prefabs: the fire truck carries its water monitor.

Every point a player must reach is a trigger box across a road (12 m, both directions) with a
minimap marker. Roads run along x and z = -240 + 60 k; points sit mid-block on them.
"""
import math

import city_missions

ROOT = "/Jobs"
HUD = "/JobHUD"
GET_MONEY = HUD + "/GetMoney"
MONEY_TEXT = "/HUD/Gameplay/Money"
POINT = (12, 4, 12)  # a job point's trigger box, across the road
CLOSE_BUTTONS = {"Taxi": "TaxiInstruction", "Ambulance": "AmbulanceInstruction",
                 "Fire": "FirefighterInstruction", "Police": "CopInstruction"}
DRIVE_BUTTONS = {"Taxi": "/HUD/Gameplay/DriveTaxi", "Ambulance": "/HUD/Gameplay/DriveMission",
                 "Fire": "/HUD/Gameplay/DriveFire", "Police": "/HUD/Gameplay/DrivePolice"}
CARS = {"Taxi": "/JobCars/Taxi", "Ambulance": "/JobCars/Ambulance", "Fire": "/JobCars/FireTruck",
        "Police": "/JobCars/Police"}

# (pickup, drop), each (x, z) on a road
TAXI_ROUTES = [((90, -180), (-90, 120)), ((120, -90), (-30, 180)), ((30, -120), (210, 120))]
HOSPITAL = (-90, -60)
PATIENTS = [(180, -150), (-30, 0), (60, 150)]
FIRES = [(-180, -90), (30, 60), (150, 180)]
FIRE_SECONDS = 240
# Where the police job's gang waits: the drop point on the road, the men on the sidewalk.
GANGS = [(-210, -120), (210, -60)]
POLICE_SECONDS = 300
# The bomb: the offer in the square by the job cars, the sites within a run of it.
BOMB_OFFER = (110, -170)
BOMB_SITES = [(60, -30), (180, -90), (30, -180)]
BOMB_SECONDS = 120
# The race: the course's corners on the right-hand lanes (x, z), from the start line to the
# finish line; the rivals keep to the lane beside it, at their own speeds.
RACE_CORNERS = [(-60, -184.5), (184.5, -184.5), (184.5, 184.5), (-205, 184.5)]
RIVAL_OFFSET = 3.0  # metres to the rivals' lane, towards the road's middle
RIVAL_SPEEDS = [11.0, 8.0]  # metres per second
RACE_SECONDS = 240
RACE_MIN_METRES = 1000


def ground(city, x, z):
    return (x, city.CURB + 0.02, z)


def marker():
    return {"type": "MinimapMarker"}


def point_box():
    return {"type": "BoxCollider", "size": list(POINT), "center": [0, POINT[1] / 2, 0],
            "isTrigger": True}


def point(city, name, at, components, active=True, children=None):
    return city.obj(name, position=(at[0], 0, at[1]), active=active,
                    components=[point_box(), marker()] + components, children=children)


def show(city, path, on):
    return city.binding("SetActive", on, target=path, component="GameObject")


def groups_of_timer():
    return {"Ambulance": ROOT + "/Ambulance", "Cop": ROOT + "/Police",
            "FireFighter": ROOT + "/Fire", "TaxiMen": ROOT + "/Taxi"}


# ----- the canvas: clocks, lose panels, instructions, pop-ups ---------------------------------
def timer(city, job, extra_cancel=()):
    """A job's clock and its lose panel, whose buttons buy time or give the job up."""
    base = HUD + "/" + job
    clock = base + "/Timer"
    fields = {"type": "TRScript", "timerLabel": clock, "YouLose": base + "/Lose",
              "CheckNet": "/MissionHUD/CheckNet", "uI": "/HUD#UI_Manager"}
    fields.update(groups_of_timer())
    lose = city.panel("Lose", [
        city.text("Title", "Time's up", (0, 200), (400, 80), font=48),
        city.button("MoreTimeVideo", pos=(-300, 0), size=(260, 80), label="+60 s: watch video",
                    bindings=[city.binding("MoreTimeWithAd", target=clock,
                                           component="TRScript")]),
        city.button("MoreTimeMoney", pos=(0, 0), size=(260, 80), label="+60 s: $1000",
                    bindings=[city.binding("MoreTimewithMoney", target=clock,
                                           component="TRScript")]),
        city.button("Cancel", pos=(300, 0), size=(260, 80), label="Give up",
                    bindings=[city.binding("cancelMission", target=clock, component="TRScript"),
                              show(city, base + "/Lose", False)]
                    + [show(city, p, False) for p in extra_cancel]),
    ])
    return city.obj(job, layer="UI", components=[city.rect((0, 0), (1280, 720))], children=[
        city.obj("Timer", layer="UI", active=False, components=[
            city.rect((0, -130), (200, 40), (0.5, 1)),
            {"type": "Text", "text": "", "fontSize": 28}, fields]),
        lose])


def job_hud(city):
    texts = [
        city.text("TaxiRide", "Drive the passenger to the marked drop point.", (0, -180),
                  (700, 40), (0.5, 1), active=False),
        city.text("TaxiPaid", "Thanks for the ride!", (0, -180), (700, 40), (0.5, 1),
                  active=False),
        city.text("AmbulanceRide", "Rush the patient to the hospital.", (0, -180), (700, 40),
                  (0.5, 1), active=False),
        city.text("GoodJob", "Good job! The fire is out.", (0, 100), (700, 60), font=36,
                  active=False),
        city.text("RaceWon", "You won the race!", (0, 100), (700, 60), font=36, active=False),
        city.text("RaceLost", "You lost the race.", (0, 100), (700, 60), font=36,
                  active=False),
        city.text("RaceOver", "Race over", (0, 40), (700, 50), font=28, active=False),
    ]
    defuse = city.panel("Defuse", [
        city.text("Text", "The bomb! Cut the wire before the clock runs out.", (0, 80),
                  (800, 80), font=28),
        city.button("Cut", pos=(0, -60), size=(220, 70), label="Cut the wire", bindings=[
            city.binding("Reward", target=ROOT + "/Bomb/Payout", component="SideQuests"),
            city.binding("MNTrue", target="/HUD", component="UI_Manager"),
            show(city, HUD + "/Bomb/Timer", False), show(city, HUD + "/Defuse", False)])],
        size=(900, 300))
    offers = [city.panel(name, [
        city.text("Text", line, (0, 40), (800, 60), font=28),
        city.button("Accept", pos=(0, -50), size=(220, 70), label="Accept", bindings=[
            city.binding("Accept", target=ROOT + "/" + name, component="JobOffer")])],
        size=(900, 240)) for name, line in [
        ("RaceOffer", "Street race: beat the two rivals to the finish."),
        ("BombOffer", "A bomb in the city: reach it and cut the wire in time.")]]
    money = city.obj("GetMoney", layer="UI", active=False, components=[
        city.rect((0, 220), (300, 60))], children=[city.text("Text", "", size=(300, 60),
                                                             font=32)])
    clocks = [timer(city, "Taxi"), timer(city, "Ambulance"), timer(city, "Fire"),
              timer(city, "Police"),
              timer(city, "Race", [ROOT + "/Race"]),
              timer(city, "Bomb", [ROOT + "/Bomb", HUD + "/Defuse"])]
    return city.obj("JobHUD", layer="UI", components=[
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 6},
        city.rect((0, 0), (1280, 720))], children=clocks + texts + offers + [defuse, money])


def round_component(city, kind, variants, job, car=None, offer=None, panels=(), seconds=0):
    c = {"type": "JobRound", "kind": kind, "variants": variants,
         "timer": HUD + "/" + job + "/Timer",
         "panels": [GET_MONEY] + list(panels)}
    if seconds:
        c["time"] = seconds
    if car:
        c["car"] = car + "#main_car_ai_script"
    if offer:
        c["offer"] = offer
    return c


# ----- the jobs ----------------------------------------------------------------------------------
def taxi(city):
    base = ROOT + "/Taxi"
    routes = []
    for k, (pick, drop) in enumerate(TAXI_ROUTES):
        r = "%s/Route%d" % (base, k)
        pickup = point(city, "Pickup", pick, [{
            "type": "TaxiQuest", "Passenger": r + "/Pickup/Passenger", "Curr": r + "/Pickup",
            "Next": r + "/Drop", "Instruction": HUD + "/TaxiRide",
            "Timer": HUD + "/Taxi/Timer"}],
            children=[city.obj("Passenger", position=(7, city.CURB, 0), components=[marker()])])
        dropoff = point(city, "Drop", drop, [{
            "type": "TaxiQuestComplete", "Instruction": HUD + "/TaxiPaid",
            "Timer": HUD + "/Taxi/Timer", "GetMoney": GET_MONEY,
            "TaxiBtn": DRIVE_BUTTONS["Taxi"], "total_score_gameplay": MONEY_TEXT}], active=False)
        routes.append(city.obj("Route%d" % k, active=False, children=[pickup, dropoff]))
    return city.obj("Taxi", active=False, components=[round_component(
        city, "taxi", ["%s/Route%d" % (base, k) for k in range(len(TAXI_ROUTES))], "Taxi",
        car=CARS["Taxi"], panels=[HUD + "/TaxiRide", HUD + "/TaxiPaid"])], children=routes)


def ambulance(city):
    base = ROOT + "/Ambulance"
    patients = []
    for k, at in enumerate(PATIENTS):
        p = "%s/Patient%d" % (base, k)
        patients.append(city.obj("Patient%d" % k, active=False, children=[point(
            city, "Pickup", at, [{
                "type": "TaxiQuest", "Passenger": p + "/Pickup/Injured", "Curr": p + "/Pickup",
                "Next": base + "/Hospital", "Instruction": HUD + "/AmbulanceRide",
                "Timer": HUD + "/Ambulance/Timer"}],
            children=[city.obj("Injured", position=(7, city.CURB, 0),
                               components=[marker()])])]))
    hospital = point(city, "Hospital", HOSPITAL, [{
        "type": "AmbulanceMission", "total_score_gameplay": MONEY_TEXT,
        "map": base + "/Hospital/Sign", "timer": HUD + "/Ambulance/Timer",
        "GetMoney": GET_MONEY, "carButton": DRIVE_BUTTONS["Ambulance"],
        "uI_Manager": "/HUD#UI_Manager"}], active=False,
        children=[city.obj("Sign", active=False, position=(0, 4, 0), components=[marker()])])
    return city.obj("Ambulance", active=False, components=[round_component(
        city, "ambulance", ["%s/Patient%d" % (base, k) for k in range(len(PATIENTS))],
        "Ambulance", car=CARS["Ambulance"], panels=[HUD + "/AmbulanceRide"])],
        children=patients + [hospital])


def fire(city):
    base = ROOT + "/Fire"
    places = []
    for k, at in enumerate(FIRES):
        f = "%s/Fire%d" % (base, k)
        blaze = point(city, "Blaze", at, [{
            "type": "FireExtinguish", "fire": f + "/Blaze/Flames",
            "virtualView": f + "/Blaze/VirtualView", "_camera": f + "/Blaze/CloseUp",
            "UI": "/HUD/Gameplay", "GoodJob": HUD + "/GoodJob", "GetMoney": GET_MONEY,
            "TimerC": HUD + "/Fire/Timer", "carbtnF": DRIVE_BUTTONS["Fire"],
            "total_score_gameplay": MONEY_TEXT}], children=[
            city.obj("Marker", position=(0, 3, 0), components=[marker()]),
            city.obj("Flames", position=(8, city.CURB, 0), components=[
                {"type": "ParticleSystem", "duration": 3.0, "loop": True, "playOnAwake": True}]),
            city.obj("VirtualView", active=False, position=(-10, 6, -10)),
            city.obj("CloseUp", active=False, position=(-6, 4, -6))])
        dest = city.obj("Dest", position=(at[0], 0, at[1]), components=[marker()])
        places.append(city.obj("Fire%d" % k, active=False, components=[{
            "type": "ActiveFirePlace", "Fire": f + "/Blaze", "Dest": f + "/Dest",
            "timer": HUD + "/Fire/Timer", "tRScript": HUD + "/Fire/Timer#TRScript",
            "time": FIRE_SECONDS}], children=[blaze, dest]))
    return city.obj("Fire", active=False, components=[round_component(
        city, "fire", ["%s/Fire%d" % (base, k) for k in range(len(FIRES))], "Fire",
        car=CARS["Fire"], panels=[HUD + "/GoodJob"])], children=places)


def police(city):
    base = ROOT + "/Police"
    gangs = []
    for k, (x, z) in enumerate(GANGS):
        g = "%s/Gang%d" % (base, k)
        men = []
        for i, (ox, oz) in enumerate([(-4, 8), (4, 8), (0, -8)]):
            extra = [{"type": "Give_player_target_to_enemy_mission_based",
                      "multi_enemy_count_judge": g + "/Counter"}]
            men.append(city_missions.person(city, "Man_%d" % i, "Enemy_Gangster",
                                            (x + ox, z + oz), extra, yaw=180))
        counter = city.obj("Counter", components=[{
            "type": "EnemyDCount",
            "enemy_health": ["%s/Men/Man_%d#Generic_Health_System" % (g, i) for i in range(3)],
            "Timer": HUD + "/Police/Timer", "tRScript": HUD + "/Police/Timer#TRScript",
            "time": POLICE_SECONDS, "GetMoney": GET_MONEY, "total_score_gameplay": MONEY_TEXT,
            "manager": "/HUD#UI_Manager"}])
        drop = point(city, "Drop", (x, z), [
            {"type": "PoliceExit", "self": g + "/Drop"},
            {"type": "ActiveEnemies", "Enemies": g + "/Men"}])
        gangs.append(city.obj("Gang%d" % k, active=False, children=[
            drop, city.obj("Men", active=False, children=men), counter]))
    return city.obj("Police", active=False, components=[round_component(
        city, "police", ["%s/Gang%d" % (base, k) for k in range(len(GANGS))], "Police",
        car=CARS["Police"])], children=gangs)


def course_metres(corners):
    return sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(corners, corners[1:]))


def rival_lane(corners, offset):
    """The course moved `offset` metres to the left of the direction of travel; the legs meet
    at right angles, so a corner moves by the left sides of both its legs."""
    legs = [(b[0] - a[0], b[1] - a[1]) for a, b in zip(corners, corners[1:])]
    out = []
    for k, (x, z) in enumerate(corners):
        lx = lz = 0.0
        for dx, dz in legs[max(k - 1, 0):k + 1]:
            n = math.hypot(dx, dz)
            # left of travel seen from above (x east, z north): (-dz, dx)
            lx, lz = lx - dz / n * offset, lz + dx / n * offset
        out.append((x + lx, z + lz))
    return out


def race(city):
    base = ROOT + "/Race"
    assert course_metres(RACE_CORNERS) >= RACE_MIN_METRES
    (sx, sz), (nx, nz) = RACE_CORNERS[0], RACE_CORNERS[1]
    heading = math.degrees(math.atan2(nx - sx, nz - sz))
    lane = rival_lane(RACE_CORNERS, RIVAL_OFFSET)
    nodes = city.obj("RivalPath", children=[
        city.obj("Node_%d" % k, position=(x, 0.6, z)) for k, (x, z) in enumerate(lane)])
    guide = city.obj("Guide", active=False, children=[
        city.obj("Turn_%d" % k, position=(x, 0, z), components=[marker()])
        for k, (x, z) in enumerate(RACE_CORNERS[1:])])
    rivals = []
    for k, speed in enumerate(RIVAL_SPEEDS):
        rivals.append(city.obj("Rival%d" % (k + 1), tag="AI_Cars", layer="Vehicles",
                               position=(lane[0][0] - 8 * k, 0.6, lane[0][1]),
                               rotation=(0, heading, 0), components=[
            {"type": "Rigidbody", "mass": 100, "isKinematic": True, "useGravity": False},
            city.box((1.8, 1.2, 4.2)),
            {"type": "PathFollower", "enabled": False, "pathContainer": base + "/RivalPath",
             "speed": speed, "orientToPath": True}]))
    door = (sx - 1.5 * math.cos(math.radians(heading)), sz + 1.5 * math.sin(math.radians(heading)))
    start = city.obj("Start", position=ground(city, *door), components=[
        {"type": "SphereCollider", "radius": 4, "isTrigger": True},
        {"type": "CarRaceStart", "spline1": base + "/Rival1#PathFollower",
         "spline2": base + "/Rival2#PathFollower", "pathGuide": base + "/Guide"}])
    fx, fz = RACE_CORNERS[-1]
    finish = point(city, "Finish", (fx, fz + (-RIVAL_OFFSET / 2)), [{
        "type": "FinishRace", "next": HUD + "/RaceOver", "won": HUD + "/RaceWon",
        "lost": HUD + "/RaceLost", "GetMoney": GET_MONEY, "total_score_gameplay": MONEY_TEXT}])
    return city.obj("Race", active=False, components=[round_component(
        city, "race", [], "Race", car=ROOT + "/RaceCar", offer=ROOT + "/RaceOffer",
        panels=[HUD + "/RaceWon", HUD + "/RaceLost", HUD + "/RaceOver"],
        seconds=RACE_SECONDS)],
        children=[nodes, guide] + rivals + [start, finish])


def race_car(city):
    (sx, sz), (nx, nz) = RACE_CORNERS[0], RACE_CORNERS[1]
    heading = math.degrees(math.atan2(nx - sx, nz - sz))
    # Brought out for the player when the race is accepted (its round switches it on at its
    # stand), with no driver of its own.
    car = {"prefab": "Car_Sedan", "name": "RaceCar", "active": False,
           "position": city.vec(sx, 0.6, sz),
           "rotation": city.vec(0, heading, 0),
           "overrides": {"#main_car_ai_script.mission_car": True,
                         "#main_car_ai_script.Drivers": []}}
    # The offer stands at the race car's door, on its left: the walk to the wheel starts the
    # race.
    door = (sx - 1.5 * math.cos(math.radians(heading)), sz + 1.5 * math.sin(math.radians(heading)))
    offer = city.obj("RaceOffer", position=ground(city, *door), components=[
        {"type": "SphereCollider", "radius": 3, "isTrigger": True}, marker(),
        {"type": "JobOffer", "job": ROOT + "/Race", "panel": HUD + "/RaceOffer"}])
    return [car, offer]


def bomb(city):
    base = ROOT + "/Bomb"
    sites = []
    for k, at in enumerate(BOMB_SITES):
        s = "%s/Site%d" % (base, k)
        trigger = point(city, "Trigger", at, [{
            "type": "Car_Trigger_Mission_based", "Next_destiny": HUD + "/Defuse",
            "guide_text": ""}], active=False)
        sites.append(city.obj("Site%d" % k, active=False, components=[{
            "type": "DefuseBomb", "timer": HUD + "/Bomb/Timer", "Map": s + "/Map",
            "Trigger": s + "/Trigger", "time": BOMB_SECONDS}], children=[
            trigger, city.obj("Map", active=False, position=(at[0], 0, at[1]),
                              components=[marker()])]))
    payout = city.obj("Payout", components=[{"type": "SideQuests"}])
    return city.obj("Bomb", active=False, components=[round_component(
        city, "bomb", ["%s/Site%d" % (base, k) for k in range(len(BOMB_SITES))], "Bomb",
        offer=ROOT + "/BombOffer", panels=[HUD + "/Defuse"])], children=sites + [payout])


def bomb_offer(city):
    return city.obj("BombOffer", position=ground(city, *BOMB_OFFER), components=[
        {"type": "SphereCollider", "radius": 3, "isTrigger": True}, marker(),
        {"type": "JobOffer", "job": ROOT + "/Bomb", "panel": HUD + "/BombOffer"}])


def jobs_root(city):
    return city.obj("Jobs", children=[taxi(city), ambulance(city), fire(city), police(city),
                                      race(city), bomb(city), bomb_offer(city)]
                    + race_car(city))


# ----- wiring into the HUD and the player --------------------------------------------------------
def extend(city, objects):
    """Adds the jobs and their canvas, and wires the instruction panels and the controller."""
    hud = next(o for o in objects if o["name"] == "HUD")
    for job, panel_name in CLOSE_BUTTONS.items():
        panel = next(o for o in hud["children"] if o["name"] == panel_name)
        close = next(o for o in panel["children"] if o["name"] == "Close")
        button = next(c for c in close["components"] if c["type"] == "Button")
        button["onClick"].append(show(city, ROOT + "/" + job, True))
    player = next(o for o in objects if o["name"] == "Player")
    controller = next(c for c in player["components"] if c["type"] == "Player_Tps_Controller")
    controller.update({"Taxi": ROOT + "/Taxi", "Ambulance": ROOT + "/Ambulance",
                       "FireFighter": ROOT + "/Fire"})
    objects += [jobs_root(city), job_hud(city)]


def water_monitor(city):
    """The fire truck's second child: the water monitor is its sixth part, the water its first
    child (the path the fire reads, 1/5/0 from the truck's root)."""
    parts = [city.obj(n) for n in ["Ladder", "HoseReel", "Beacon", "Siren", "Pump"]]
    parts.append(city.obj("Monitor", position=(0, 2.7, 2.6), children=[
        city.obj("Water", active=False, components=[
            {"type": "ParticleSystem", "duration": 2.0, "loop": True, "playOnAwake": True}])]))
    return city.obj("Equipment", children=parts)


def extend_prefabs(city, prefabs):
    truck = prefabs["Car_FireTruck"]
    truck["children"].insert(1, water_monitor(city))


def content_lines():
    """docs/CONTENT.md's job list."""
    def at(p):
        return "(%g, %g)" % p
    return [
        "- Taxi (`/Jobs/Taxi`): fares %s; 300 s from the pickup; $500 3 s after the drop." %
        ", ".join("%s to %s" % (at(a), at(b)) for a, b in TAXI_ROUTES),
        "- Ambulance (`/Jobs/Ambulance`): patients at %s to the hospital at %s; 300 s from "
        "the pickup; $500 on arrival." % (", ".join(at(p) for p in PATIENTS), at(HOSPITAL)),
        "- Fire brigade (`/Jobs/Fire`): fires at %s, one per run in turn; %d s; $500 6 s "
        "after the truck reaches the fire." % (", ".join(at(p) for p in FIRES), FIRE_SECONDS),
        "- Police (`/Jobs/Police`): gangs of three at %s; %d s; $500 once all three are "
        "down." % (", ".join(at(p) for p in GANGS), POLICE_SECONDS),
        "- Street race (`/Jobs/Race`, offer at the race car %s): %.0f m through %s; rivals at "
        "%s m/s; %d s; first $500, second $250, third nothing." % (
            at(RACE_CORNERS[0]), course_metres(RACE_CORNERS),
            " - ".join(at(p) for p in RACE_CORNERS), " and ".join("%g" % s for s in RIVAL_SPEEDS),
            RACE_SECONDS),
        "- Bomb (`/Jobs/Bomb`, offer at %s): sites %s, one per run in turn; %d s; $500 for "
        "cutting the wire." % (at(BOMB_OFFER), ", ".join(at(p) for p in BOMB_SITES),
                                BOMB_SECONDS),
    ]
