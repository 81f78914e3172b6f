"""The city's story chain and its encounters: the mission system under `/Missions` with one
group of objects per mission (its triggers, people, dialogue points and timers), the shared
mission panels under `/MissionHUD`, and the encounter groups that pay for a gang dealt with.
tools/make_city.py calls in here and passes itself as `city`, whose tables and helpers (obj, box,
text, button, panel, block_rect...) this module builds on; the people come from city_people.

Every stage a player must reach carries a minimap marker: the guide destination of its mission.
"""

import city_people

ROOT = "/Missions"
HUD = "/MissionHUD"
SYSTEM = ROOT + "#Mission_Generic_System"
TRIGGER_SIZE = (5, 3, 5)  # a stage's trigger box, standing on the street
DIALOGUE_BOX = HUD + "/Dialogue/Text"
GUIDE = HUD + "/Guides/Guide"
PAY_PANEL = HUD + "/Guides/Pay"

# name, reward, headline for docs/CONTENT.md; the groups are built below in this order.
MISSIONS = [
    ("Word on the Street", 300, "walk to the crossing north of the start and talk to Rico"),
    ("Pick Up the Piece", 400, "take the pistol from Vic's stash, hear him out and collect the"
     " pay from his bookkeeper across the street"),
    ("Debt Collector", 500, "kill Marco the thug"),
    ("Clean Sweep", 800, "kill three gangsters within 4 minutes, then report to Vic"),
    ("Dead Drop", 700, "go to the drop; the gang waiting there springs on arrival"),
    ("Against the Clock", 900, "reach the courier within 100 s (a clock pickup on the way adds 20 s)"),
    ("Joyride", 1000, "take the parked sedan and drive it to the docks, running over the snitch"
     " who waits there (he drops his cash)"),
    ("Parking Lot", 1500, "leave five cars in the lot at the east edge"),
    ("The Kingpin", 5000, "open the kingpin's gate, kill his army guard, then the kingpin"),
]
# Where each stage stands (x, z), on streets and sidewalks around the city.
# Crossings are at multiples of 60; a block's sidewalk corner is 7.5 m from a crossing.
PLACES = {
    "rico": (0, 60), "rico_talk": (7.5, 67.5),
    "stash": (60, 60), "vic": (67.5, 67.5), "bookkeeper": (52.5, 52.5),
    "marco": (127.5, 10),
    "gang": (127.5, -50), "report": (67.5, -52.5),
    "drop": (0, -120),
    "clock": (-60, -120), "courier": (-120, -120), "courier_talk": (-112.5, -112.5),
    "sedan": (-60, -57), "docks": (-180, 120),
    "lot": (253, 60),
    "gate": (180, 180), "boss": (187.5, 187.5),
}
# The encounters of the city: (name, kind of wake-up, centre, people prefab).
ENCOUNTERS = [
    ("Encounter_Alley", "player", (-150, 60), "Enemy_Thug"),
    ("Encounter_Yard", "detect", (150, -120), "Enemy_Gangster"),
    ("Encounter_Road", "car", (-150, -180), "Enemy_Thug"),
]


def kind(name):
    for k in city_people.KINDS:
        if k[0] == name:
            return k
    raise KeyError(name)


def ground(city, x, z):
    return (x, city.CURB + 0.02, z)


def mission_path(k):
    return "%s/M%d" % (ROOT, k + 1)


def marker():
    return {"type": "MinimapMarker"}


def trigger_box():
    return {"type": "BoxCollider", "size": list(TRIGGER_SIZE),
            "center": [0, TRIGGER_SIZE[1] / 2, 0], "isTrigger": True}


def stage(city, name, at, components, active=True, children=None):
    """A place the player must reach: a trigger box with a marker and the given components."""
    return city.obj(name, position=ground(city, *at), active=active,
                    components=[trigger_box(), marker()] + components, children=children)


def person(city, name, prefab, at, extra, active=True, yaw=0, enemy=True):
    """A mission person: a full copy of the prefab's object, never pooled, with more parts; a
    mission enemy unless `enemy` is false."""
    p = city_people.person(city, *kind(prefab))
    p["name"] = name
    p["position"] = city.vec(*ground(city, *at))
    if yaw:
        p["rotation"] = city.vec(0, yaw, 0)
    if not active:
        p["active"] = False
    for c in p["components"]:
        if c["type"] == "EnemySubscribe" and enemy:
            c["mission_enemy"] = True
        if c["type"] == "Generic_Health_System":
            c["money_pay_off"] = "prefab:MoneyPickup"
    p["components"] = p["components"] + extra
    return p


def dialogue(city, name, at, conversations, active=False):
    """A dialogue point: conversations of (lines, next destination path or None)."""
    entries = []
    for lines, nxt in conversations:
        e = {"dialogues": lines}
        if nxt:
            e["Next_Destination"] = nxt
        entries.append(e)
    comp = {"type": "Generic_Dialogues", "dialogue_destination": entries,
            "missions_system": SYSTEM, "btn": HUD + "/Dialogue/Next",
            "dialogues_bg_img": HUD + "/Dialogue"}
    return stage(city, name, at, [comp], active=active,
                 children=[city.obj("Complete", active=False)])


def brief(city, k, destination, ui=None, timer=None, seconds=0):
    """The mission's start: a second after it opens, its guide types out the instruction."""
    c = {"type": "MissionActive", "waitTime": 1, "Instruction": guide_panel_path(k),
         "Destination": destination}
    if ui:
        c["UI"] = ui
    if timer:
        c["trS"] = timer
        c["missiontime"] = seconds
    return city.obj("Brief", components=[c])


def guide_panel_path(k):
    return "%s/Guides/M%d" % (HUD, k + 1)


def timer_hud(city, k, objective=None):
    """A timed mission's own canvas: the clock, an objective line and the lose panel whose two
    buttons buy more time from this mission's clock."""
    base = mission_path(k) + "/HUD"
    clock = base + "/Timer#TimeRequiredScript"
    lose = city.panel("Lose", [
        city.text("Title", "Time's up", (0, 200), (400, 80), font=48),
        city.button("MoreTimeVideo", pos=(-160, 0), size=(260, 80), label="+60 s: watch video",
                    bindings=[city.binding("MoreTimeWithAd", target=base + "/Timer",
                                           component="TimeRequiredScript")]),
        city.button("MoreTimeMoney", pos=(160, 0), size=(260, 80), label="+60 s: $1000",
                    bindings=[city.binding("MoreTimewithMoney", target=base + "/Timer",
                                           component="TimeRequiredScript")]),
    ])
    kids = [
        city.obj("Timer", layer="UI", active=False, components=[
            city.rect((0, -40), (200, 40), (0.5, 1)),
            {"type": "Text", "text": "", "fontSize": 28},
            {"type": "TimeRequiredScript", "timerLabel": base + "/Timer",
             "YouLose": base + "/Lose", "checkNet": HUD + "/CheckNet"}]),
        lose,
    ]
    if objective is not None:
        kids.append(city.text("Objective", objective, (0, -80), (500, 40), (0.5, 1)))
    return city.obj("HUD", layer="UI", components=[
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 5},
        city.rect((0, 0), (1280, 720))], children=kids), clock


def complete(path):
    return path + "/Complete"


# ----- the nine missions ----------------------------------------------------------------------
def m1(city, k):
    m = mission_path(k)
    rico = dialogue(city, "Rico", PLACES["rico_talk"], [
        (["Rico: So you're the new guy. Word is you can handle yourself.",
          "Rico: Vic on the east side has something for you. Don't keep him waiting."],
         complete(m + "/Rico"))])
    corner = stage(city, "Corner", PLACES["rico"], [{
        "type": "Car_Trigger_Mission_based", "Next_destiny": m + "/Rico",
        "guide_text": "Rico is waiting by the corner. Talk to him.", "mission_guide": GUIDE,
        "mission": SYSTEM}])
    return [corner, rico]


def m2(city, k):
    m = mission_path(k)
    x, z = PLACES["stash"]
    # Vic's talk ends on the pay panel (`/MissionHUD/Guides/Pay`): its Continue brings out the
    # bookkeeper (`After_Dialogue_system`) and guides the player to him
    # (`Mission_Guide_and_next_destination_On_mission_based`); his talk clears the mission.
    vic = dialogue(city, "Vic", PLACES["vic"], [
        (["Vic: Good, you found it. Keep it loaded.",
          "Vic: Marco owes the family money. He hangs around the market, further east."],
         PAY_PANEL)])
    stash = stage(city, "Stash", PLACES["stash"], [{
        "type": "gun_get_mission_based", "next_destiny": m + "/Vic", "mission": SYSTEM}])
    # The pistol itself lies in a crate at the stash: walking over it equips it.
    crate = city.obj("Crate", position=ground(city, x + 1, z + 1), children=[
        city.obj("Pistol", tag="Pickable_guns", components=[
            {"type": "SphereCollider", "radius": 1.0, "isTrigger": True}])])
    bx, bz = PLACES["bookkeeper"]
    bookkeeper = person(city, "Bookkeeper", "Enemy_Civilian", (bx - 1.5, bz - 1.5), [],
                        active=False, yaw=45, enemy=False)
    ledger = dialogue(city, "Ledger", PLACES["bookkeeper"], [
        (["Bookkeeper: Vic says you're good for it. Here's your first cut."],
         complete(m + "/Ledger"))])
    return [brief(city, k, m + "/Stash"), stash, crate, vic, bookkeeper, ledger]


def m3(city, k):
    m = mission_path(k)
    marco = person(city, "Marco", "Enemy_Thug", PLACES["marco"], [
        {"type": "enemy_death_mission_based", "missions_system": SYSTEM},
        {"type": "Give_Target_to_enemy_mission_based_generic"}, marker()])
    return [brief(city, k, m + "/Marco"), marco]


def m4(city, k):
    m = mission_path(k)
    hud, clock = timer_hud(city, k, objective="")
    gx, gz = PLACES["gang"]
    men = []
    for i, (dx, dz) in enumerate([(0, 10), (0, 4), (4.5, -2.5)]):  # along the block's corner
        men.append(person(city, "Gangster_%d" % i, "Enemy_Gangster", (gx + dx, gz + dz), [
            {"type": "Give_player_target_to_enemy_mission_based",
             "multi_enemy_count_judge": m + "/Judge", "kill_people_text": m + "/HUD/Objective"},
            marker()]))
    judge = city.obj("Judge", components=[{
        "type": "multiple_enemy_death_judge_mission_based",
        "enemy_health": ["%s/Gangster_%d#Generic_Health_System" % (m, i) for i in range(3)],
        "mission": SYSTEM, "requiredScript": clock, "Next": m + "/Report",
        "Timer": m + "/HUD/Timer", "MissionTime": 240}])
    report = dialogue(city, "Report", PLACES["report"], [
        (["Vic: Three less rats on our streets. The boss is pleased."], complete(m + "/Report"))])
    return [brief(city, k, m + "/Gangster_1"), hud, judge] + men + [report]


def m5(city, k):
    m = mission_path(k)
    dx, dz = PLACES["drop"]
    gang = []
    for i, (ox, oz) in enumerate([(-6, 5), (6, 5), (0, -7)]):
        gang.append(person(city, "Thug_%d" % i, "Enemy_Thug", (dx + ox, dz + oz), [
            {"type": "Give_player_target_to_enemy_mission_based",
             "multi_enemy_count_judge": m + "/Judge"}], yaw=180 if oz > 0 else 0))
    judge = city.obj("Judge", components=[{
        "type": "multiple_enemy_death_judge_mission_based",
        "enemy_health": ["%s/Gang/Thug_%d#Generic_Health_System" % (m, i) for i in range(3)],
        "mission": SYSTEM, "Next": m + "/Note"}])
    trap = city.obj("Trap", position=ground(city, dx, dz), components=[
        trigger_box(), {"type": "SimpleTrigger", "Gangsters": m + "/Gang",
                        "fakeDest": m + "/FakeDest", "ui_m": "/HUD#UI_Manager"}])
    fake = city.obj("FakeDest", position=ground(city, dx, dz), components=[marker()])
    note = dialogue(city, "Note", (dx + 2, dz + 2), [
        (["A note in the drop: 'It was a set-up. You handled it. A car waits for you.'"],
         complete(m + "/Note"))])
    return [brief(city, k, m + "/FakeDest"), trap, fake,
            city.obj("Gang", active=False, children=gang), judge, note]


def m6(city, k):
    m = mission_path(k)
    hud, clock = timer_hud(city, k)
    courier = dialogue(city, "Courier", PLACES["courier_talk"], [
        (["Courier: Just in time. The envelope is yours."], complete(m + "/Courier"))])
    goal = stage(city, "Goal", PLACES["courier"], [{
        "type": "Car_Trigger_Mission_based", "Next_destiny": m + "/Courier",
        "guide_text": "Hand the courier the password.", "mission_guide": GUIDE,
        "mission": SYSTEM}])
    extra = stage(city, "ClockPickup", PLACES["clock"], [
        {"type": "AddTime", "timer": m + "/HUD/Timer", "addtime": 20}])
    return [brief(city, k, m + "/Goal", ui=m + "/HUD", timer=clock, seconds=100),
            hud, goal, extra, courier]


def m7(city, k):
    m = mission_path(k)
    sx, sz = PLACES["sedan"]
    car = {"prefab": "Car_Sedan", "name": "Sedan", "position": city.vec(sx, 0.6, sz),
           "rotation": city.vec(0, 90, 0),
           "overrides": {"#main_car_ai_script.mission_car": True}}
    keys = stage(city, "Keys", (sx, sz + 3), [
        {"type": "cars_active_mission_based", "cars_object": m + "/Cars"}])
    docks = dialogue(city, "Dockhand", (PLACES["docks"][0] + 5, PLACES["docks"][1]), [
        (["Dockhand: Nice ride. Leave it here, we'll take it from now."],
         complete(m + "/Dockhand"))])
    goal = stage(city, "Docks", PLACES["docks"], [{
        "type": "Car_Trigger_Mission_based", "Next_destiny": m + "/Dockhand",
        "guide_text": "The dockhand will take the car.", "mission_guide": GUIDE,
        "mission": SYSTEM, "killwithAccident": m + "/Snitch"}])
    # The snitch waits in the middle of the docks: a car arriving runs him over and he drops
    # his cash. No judge counts him: the mission is the dockhand's.
    snitch = person(city, "Snitch", "Enemy_Civilian", PLACES["docks"], [
        {"type": "SphereCollider", "radius": 1.5, "center": [0, 1, 0], "isTrigger": True},
        {"type": "Accident", "anim": m + "/Snitch#Animator", "enemy": m + "/Snitch",
         "enemy_subscribe": m + "/Snitch#EnemySubscribe", "rb": m + "/Snitch#Rigidbody",
         "collider_capsule": m + "/Snitch#CapsuleCollider",
         "money_pay_off": "prefab:MoneyPickup"}])
    return [brief(city, k, m + "/Keys"), keys, city.obj("Cars", children=[car],
                                                            active=False), goal, docks, snitch]


def m8(city, k):
    m = mission_path(k)
    lx, lz = PLACES["lot"]
    hud = city.obj("HUD", layer="UI", components=[
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 5},
        city.rect((0, 0), (1280, 720))], children=[
        city.text("StealCars", "", (0, -60), (600, 80), (0.5, 1))])
    lot = city.obj("Lot", position=ground(city, lx, lz), components=[
        {"type": "BoxCollider", "size": [12, 4, 36], "center": [0, 2, 0], "isTrigger": True},
        marker(),
        {"type": "Car_Trigger_stay_mission_based", "mission_system": SYSTEM,
         "steal_car_text": m + "/HUD/StealCars"}])
    return [brief(city, k, m + "/Lot"), hud, lot]


def m9(city, k):
    m = mission_path(k)
    gx, gz = PLACES["gate"]
    bx, bz = PLACES["boss"]
    boss = person(city, "Kingpin", "Enemy_Gangster", (bx, bz), [
        {"type": "enemy_death_mission_based", "missions_system": SYSTEM},
        {"type": "Give_Target_to_enemy_mission_based_generic"}, marker()], active=False)
    guard = person(city, "Guard", "Enemy_Army", (bx - 3, bz - 2), [
        {"type": "enemy_death_mission_based", "missions_system": SYSTEM,
         "goto_boss": m + "/Kingpin"},
        {"type": "Give_Target_to_enemy_mission_based_generic"}, marker()])
    gate = stage(city, "Gate", (gx, gz), [{
        "type": "GateOpen", "Enemy": m + "/Inside", "GuidePanel": HUD + "/Gate",
        "gameUI": "/HUD/Gameplay"}])
    return [brief(city, k, m + "/Gate"), gate,
            city.obj("Inside", active=False, children=[guard]), boss]


BUILDERS = [m1, m2, m3, m4, m5, m6, m7, m8, m9]
GUIDES = [
    "",
    "Vic left a piece for you in a stash at the crossing to the north-east. Go and get it.",
    "Marco owes the family. Find him by the market to the east and make an example of him.",
    "Three of Sal's gangsters took over the corner south-east of here. Clear them out in four"
    " minutes, then tell Vic.",
    "Pick up a package at the dead drop on the south road. Keep your eyes open.",
    "A courier waits at the south-west corner for 100 seconds only. Run!",
    "A sedan is parked round the corner from the start. Take it to the docks in the north-west.",
    "Steal five cars and leave them in the lot at the east edge of the city.",
    "Time to meet the kingpin. His gate is in the far north-east.",
]


def missions_root(city):
    groups = []
    for k, build in enumerate(BUILDERS):
        # Tagged so that what draws attention to other errands stays off while one is open.
        groups.append(city.obj("M%d" % (k + 1), tag="Missions", active=k == 0,
                               children=build(city, k)))
    records = []
    for k, (name, reward, _) in enumerate(MISSIONS):
        r = {"mission_name": name, "mission_number": k + 1,
             "mission_clear_reward": reward, "current_misssion_gameobject": mission_path(k)}
        if k + 1 < len(MISSIONS):
            r["Next_misssion_gameobject"] = mission_path(k + 1)
        records.append(r)
    system = {"type": "Mission_Generic_System", "missions": records,
              "mission_pass_panel": HUD + "/Passed", "mission_pass_things_text": HUD + "/Passed/Reward",
              "textmesh_display": DIALOGUE_BOX, "mission_passed_message": "Mission passed! +",
              "requiredScript": mission_path(5) + "/HUD/Timer#TimeRequiredScript"}
    return city.obj("Missions", components=[system], children=groups)


def mission_hud(city):
    guides = []
    for k, t in enumerate(GUIDES):
        path = guide_panel_path(k)
        guides.append(city.obj("M%d" % (k + 1), layer="UI", active=False, components=[
            city.rect((0, -200), (900, 220)), {"type": "Image", "color": [0, 0, 0, 0.7]},
            {"type": "Mission_Guide_panel", "guide_text": t, "guide_show_text": path + "/Text"}],
            children=[city.text("Text", "", (0, 30), (860, 120), font=22),
                      city.button("Continue", pos=(0, -70), size=(200, 60), label="Continue",
                                  bindings=[city.binding("continue_btn", target=path,
                                                         component="Mission_Guide_panel")])]))
    # The guide the arrival triggers retype: Rico's corner, the courier and the docks use it.
    guides.append(city.obj("Guide", layer="UI", active=False, components=[
        city.rect((0, -200), (900, 220)), {"type": "Image", "color": [0, 0, 0, 0.7]},
        {"type": "Mission_Guide_panel", "guide_text": "", "guide_show_text": GUIDE + "/Text"}],
        children=[city.text("Text", "", (0, 30), (860, 120), font=22),
                  city.button("Continue", pos=(0, -70), size=(200, 60), label="Continue",
                              bindings=[city.binding("continue_btn", target=GUIDE,
                                                     component="Mission_Guide_panel")])]))
    # The pay panel after Vic's talk: one Continue closes it, brings the bookkeeper out and
    # opens the guide to him.
    m2 = mission_path(1)
    guides.append(city.obj("Pay", layer="UI", active=False, components=[
        city.rect((0, -200), (900, 220)), {"type": "Image", "color": [0, 0, 0, 0.7]},
        {"type": "Mission_Guide_panel",
         "guide_text": "Vic: My bookkeeper has your pay. He's across the street.",
         "guide_show_text": PAY_PANEL + "/Text"},
        {"type": "After_Dialogue_system", "money_man": m2 + "/Bookkeeper"},
        {"type": "Mission_Guide_and_next_destination_On_mission_based", "missions_system": SYSTEM,
         "guide_text": "The bookkeeper waits on the corner across the street. Get your pay.",
         "mission_guide": GUIDE, "next_destination": m2 + "/Ledger"}],
        children=[city.text("Text", "", (0, 30), (860, 120), font=22),
                  city.button("Continue", pos=(0, -70), size=(200, 60), label="Continue",
                              bindings=[
                      city.binding("continue_btn", target=PAY_PANEL,
                                   component="Mission_Guide_panel"),
                      city.binding("Get_money_from_man", target=PAY_PANEL,
                                   component="After_Dialogue_system"),
                      city.binding("next_destiny", target=PAY_PANEL,
                                   component="Mission_Guide_and_next_destination_On_mission_based")])]))
    import city_encounters  # the bounties' panels sit with the mission guides
    guides += city_encounters.guides(city)
    passed = city.obj("Passed", layer="UI", active=False, components=[
        city.rect((0, 0), (700, 300)), {"type": "Image", "color": [0, 0, 0, 0.8]},
        {"type": "False_object", "mission_pass_panel": HUD + "/Passed"}], children=[
        city.text("Title", "Mission passed", (0, 80), (600, 80), font=44),
        city.text("Reward", "", (0, 0), (600, 60), font=30),
        city.button("Continue", pos=(0, -100), size=(200, 60), label="Continue",
                    bindings=[city.binding("Continue_btn", target=HUD + "/Passed",
                                           component="False_object")])])
    dialogue_box = city.obj("Dialogue", layer="UI", active=False, components=[
        city.rect((0, -250), (1000, 160)), {"type": "Image", "color": [0, 0, 0, 0.75]}],
        children=[city.text("Text", "", (0, 20), (960, 100), font=22),
                  city.button("Next", pos=(400, -50), size=(140, 50), label="Next",
                              active=False)])
    gate = city.obj("Gate", layer="UI", active=False, components=[
        city.rect((0, 0), (800, 260)), {"type": "Image", "color": [0, 0, 0, 0.8]}], children=[
        city.text("Text", "The kingpin's gate. Once it opens there is no way back.",
                  (0, 50), (760, 80), font=24),
        city.button("Open", pos=(0, -70), size=(220, 60), label="Open the gate",
                    bindings=[city.binding("ExitPanel", target=mission_path(8) + "/Gate",
                                           component="GateOpen")])])
    money = city.obj("GetMoney", layer="UI", active=False, components=[
        city.rect((0, 150), (300, 60))], children=[city.text("Text", "", size=(300, 60), font=32)])
    return city.obj("MissionHUD", layer="UI", components=[
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 10},
        city.rect((0, 0), (1280, 720))], children=[
        city.obj("Guides", layer="UI", components=[city.rect((0, 0), (1280, 720))],
                 children=guides),
        dialogue_box, passed, gate, money,
        city.panel("CheckNet", [city.text("Text", "No internet connection", size=(500, 60))])])


# ----- the encounters -------------------------------------------------------------------------
def encounter(city, name, wake, centre, prefab):
    base = "/Encounters/" + name
    cx, cz = centre
    spots = [(-4, 7.5), (4, 7.5), (0, -7.5)]  # on the sidewalks either side of the road
    group_path = base + "/Gang"
    men = []
    for i, (ox, oz) in enumerate(spots):
        extra = [{"type": "Give_player_target_to_enemy_mission_based",
                  "multi_enemy_count_judge": base + "/Counter"}]
        if wake == "detect":
            # Waiting until the player shows up: the hand-offs stay off until then, and the
            # leader's wakes the others.
            extra[0]["enabled"] = False
            if i == 0:
                extra.append({"type": "Give_Target_to_enemy_mission_based_generic",
                              "enabled": False})
        men.append(person(city, "Man_%d" % i, prefab, (cx + ox, cz + oz), extra, yaw=180))
    counter = city.obj("Counter", components=[{
        "type": "EnemyDCount",
        "enemy_health": ["%s/Man_%d#Generic_Health_System" % (group_path, i)
                         for i in range(len(spots))],
        "GetMoney": HUD + "/GetMoney", "total_score_gameplay": "/HUD/Gameplay/Money",
        "manager": "/HUD#UI_Manager"}])
    box = {"type": "BoxCollider", "size": [10, 3, 10], "center": [0, 1.5, 0], "isTrigger": True}
    if wake == "player":
        trig = {"type": "Jude_collider_active_enemies_gameobjects", "objecttoactive": group_path,
                "guide_text": "An ambush! Deal with the gang for a reward.",
                "mission_guide": GUIDE}
    elif wake == "detect":
        trig = {"type": "DetectPlayer",
                "givePLayer_Target_To_Enemy_Mission_Based_Generic":
                    group_path + "/Man_0#Give_Target_to_enemy_mission_based_generic"}
    else:
        trig = {"type": "ActiveEnemies", "Enemies": group_path}
    gang = city.obj("Gang", active=wake == "detect", children=men)
    return city.obj(name, children=[
        city.obj("Trigger", position=ground(city, cx, cz), components=[box, trig]), gang, counter])


def encounters_root(city):
    return city.obj("Encounters", children=[encounter(city, *e) for e in ENCOUNTERS])


def scene_objects(city):
    return [missions_root(city), mission_hud(city), encounters_root(city)]


def content_lines():
    """docs/CONTENT.md's mission list, one line per mission."""
    out = []
    for k, (name, reward, what) in enumerate(MISSIONS):
        out.append("%d. %s: %s. Reward $%d." % (k + 1, name, what, reward))
    return out
