"""The city's bounties: a short chain of encounter blocks under `/Bounties`, kept by a
`MissionManager` under the store key "Mission" (one block on at a time, the next after the last
one's guide is closed), with their panels under `/MissionHUD/Guides`. tools/make_city.py calls in
here and passes itself as `city`; the mission helpers (people, stages, guides) come from
city_missions.

- Kidnappers: a gang that springs from a fake destination when the player walks in free for a
  mission (`TriggerEnter`); `EnemyCount` watches the kidnappers' "KidNap" tags and, once none is
  left, opens the payer (`CopCount` with no entries pays 2 seconds after it starts). Their dogs
  gather when they come near each other (`AllSameNearObjectFindOut`).
- Crew: the player's arrival opens a guide and two guards appear
  (`Trigger_Judge_player_mission_based`); their deaths reach the stage's listener through the
  enemy-death event (`Delegate_Creator_mission_based`, `Delegate_Subscriber_mission_based`), which
  ends the first stage and opens the second, whose crew boss is switched on at its start
  (`Enemy_group_switch`) and pays through `EnemyDCount` once dead.

While no story mission is open and the player is free, the first bounty's marker glows
(`MissionCheck`).
"""

import city_missions as cm

ROOT = "/Bounties"
MANAGER = ROOT + "#MissionManager"
GUIDES = cm.HUD + "/Guides"
MONEY_TEXT = "/HUD/Gameplay/Money"
UI_MANAGER = "/HUD#UI_Manager"

# name, centre (x, z) on a road between two crossings, headline for docs/CONTENT.md
BOUNTIES = [
    ("Kidnappers", (-90, 180), "walk into the kidnappers' hideout on the north road; the gang"
     " springs on arrival; kill the three of them (their two dogs gather round)"),
    ("Crew", (90, -240), "walk to the crew's corner on the south edge road; kill the two guards"
     " who appear, then the crew boss who comes out after them"),
]
REWARD = 500  # every paying counter pays this much


def block_path(k):
    return "%s/%s" % (ROOT, BOUNTIES[k][0])


def guide_path(k):
    return "%s/Bounty%d" % (GUIDES, k + 1)


def objective_hud(city, lines):
    return city.obj("HUD", layer="UI", components=[
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 5},
        city.rect((0, 0), (1280, 720))], children=[
        city.text(name, value, (0, -120 - 40 * i), (600, 40), (0.5, 1), active=False)
        for i, (name, value) in enumerate(lines)])


def kidnappers(city, k):
    b = block_path(k)
    cx, cz = BOUNTIES[k][1]
    gang = []
    for i, (ox, oz) in enumerate([(-4, 7.5), (4, 7.5), (0, -7.5)]):
        man = cm.person(city, "Kidnapper_%d" % i, "Enemy_Thug", (cx + ox, cz + oz), [
            {"type": "Give_player_target_to_enemy_mission_based",
             "multi_enemy_count_judge": b + "/Gang", "kill_people_text": b + "/HUD/Objective"}],
            yaw=180 if oz > 0 else 0)
        # What the counter watches: gone with its man once he has fallen and been put away.
        man["children"] = man.get("children", []) + [city.obj("KidNap", tag="KidNap")]
        gang.append(man)
    for i, ox in enumerate([-4, 4]):
        gang.append(city.obj("Dog_%d" % i, tag="AllSame", position=cm.ground(city, cx + ox, cz),
                             components=[
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "SphereCollider", "radius": 8.0, "isTrigger": True},
            {"type": "NavMeshAgent", "speed": 2.5, "radius": 0.3, "height": 0.6,
             "stoppingDistance": 1.5},
            {"type": "AllSameNearObjectFindOut",
             "ai_control": "%s/Gang/Dog_%d#NavMeshAgent" % (b, i)}]))
    board = city.obj("Hideout", position=cm.ground(city, cx, cz), components=[
        {"type": "BoxCollider", "size": [8, 3, 8], "center": [0, 1.5, 0], "isTrigger": True},
        {"type": "TriggerEnter", "Gangsters": b + "/Gang", "fakeDest": b + "/FakeDest",
         "missions": b + "/Gang", "shootGallary": "/HUD/Gameplay/LeaveGallery",
         "player": "/Player#Transform", "poistion": b + "/Gang#Transform",
         "ui_manager": UI_MANAGER}])
    fake = city.obj("FakeDest", position=cm.ground(city, cx, cz), components=[
        cm.marker(), {"type": "Outline", "enabled": False},
        {"type": "MissionCheck", "highlightEffect": b + "/FakeDest#Outline"}])
    # The gang springs round the player: `poistion` moves it to where the player stands, so the
    # men keep their places relative to the hideout's centre.
    group = city.obj("Gang", position=(cx, 0, cz), active=False, components=[
        {"type": "EnemyHandlerScript"},
        {"type": "EnemyCount", "Next": b + "/Paid", "Timer": b + "/HUD/Objective"}],
        children=[dict(p, position=city.vec(p["position"][0] - cx, p["position"][1],
                                            p["position"][2] - cz)) for p in gang])
    paid = city.obj("Paid", active=False, components=[{
        "type": "CopCount", "Timer": b + "/HUD/Paying", "GetMoney": guide_path(k),
        "total_score_gameplay": MONEY_TEXT, "manager": UI_MANAGER}])
    hud = objective_hud(city, [("Objective", ""), ("Paying", "The hostages are free.")])
    return [board, fake, group, paid, hud]


def crew(city, k):
    b = block_path(k)
    cx, cz = BOUNTIES[k][1]
    guards = []
    for i, ox in enumerate([-3, 3]):
        guards.append(cm.person(city, "Guard_%d" % i, "Enemy_Gangster", (cx + ox, cz + 7.5), [
            {"type": "Delegate_Creator_mission_based"},
            {"type": "Give_Target_to_enemy_mission_based_generic"}, cm.marker()],
            active=False, yaw=180))
    listener = city.obj("Listener", components=[{
        "type": "Delegate_Subscriber_mission_based", "count_enemy": 2,
        "previouslvl": b + "/Stage1", "NewLvl": b + "/Stage2", "crol": b + "/HUD/Objective",
        "ps": "/Player#Player_Tps_Controller"}])
    arrival = cm.stage(city, "Corner", (cx, cz), [{
        "type": "Trigger_Judge_player_mission_based", "mission_guide": cm.GUIDE,
        "text_to_guide": "Two of the crew's guards stand by the wall. Take them down.",
        "enemy1": b + "/Stage1/Guard_0", "enemy2": b + "/Stage1/Guard_1"}])
    boss = cm.person(city, "Boss", "Enemy_Gangster", (cx, cz - 7.5), [
        {"type": "Give_player_target_to_enemy_mission_based",
         "multi_enemy_count_judge": b + "/Stage2/Counter"}, cm.marker()], active=False)
    counter = city.obj("Counter", components=[{
        "type": "EnemyDCount", "enemy_health": [b + "/Stage2/Boss#Generic_Health_System"],
        "GetMoney": guide_path(k), "total_score_gameplay": MONEY_TEXT, "manager": UI_MANAGER}])
    stage2 = city.obj("Stage2", active=False, children=[
        city.obj("Doors", components=[{"type": "Enemy_group_switch", "Enemies": b + "/Stage2/Boss"}]),
        boss, counter])
    hud = objective_hud(city, [("Objective", "Kill the crew's two guards.")])
    hud["children"][0].pop("active", None)
    return [city.obj("Stage1", children=[arrival] + guards + [listener]), stage2, hud]


BUILDERS = [kidnappers, crew]
AFTER = [
    "The kidnappers are done for. Word is a crew on the south edge is hiring guns: pay them a"
    " visit.",
    "The crew is broken. The streets are quiet, for now.",
]


def bounties_root(city):
    blocks = []
    for k, build in enumerate(BUILDERS):
        blocks.append(city.obj(BOUNTIES[k][0], active=k == 0, children=build(city, k)))
    # The enemy-death event's source: the first one in the scene is the shared one.
    events = city.obj("Events", components=[{"type": "Delegate_Creator_mission_based"}])
    return city.obj("Bounties", components=[
        {"type": "MissionManager", "Missions": [block_path(k) for k in range(len(BOUNTIES))]}],
        children=[events] + blocks)


def guides(city):
    """The panel each bounty's payer shows: the reward on its first child, the guide's text
    typed below, and a Continue that opens the next bounty (the last one's only closes)."""
    out = []
    for k, text in enumerate(AFTER):
        path = guide_path(k)
        binds = [city.binding("continue_btn", target=path, component="Mission_Guide_panel")]
        if k + 1 < len(AFTER):
            binds.append(city.binding("MissionActivate", arg=k + 1, target=ROOT,
                                      component="MissionManager"))
        out.append(city.obj("Bounty%d" % (k + 1), layer="UI", active=False, components=[
            city.rect((0, -200), (900, 260)), {"type": "Image", "color": [0, 0, 0, 0.7]},
            {"type": "Mission_Guide_panel", "guide_text": text, "guide_show_text": path + "/Text"}],
            children=[city.text("Reward", "", (0, 90), (400, 50), font=32),
                      city.text("Text", "", (0, 20), (860, 100), font=22),
                      city.button("Continue", pos=(0, -90), size=(200, 60), label="Continue",
                                  bindings=binds)]))
    return out


def scene_objects(city):
    return [bounties_root(city)]


def content_lines():
    """docs/CONTENT.md's bounty list, one line per block."""
    return ["%d. %s: %s, at (%d, %d). Reward $%d." % (k + 1, name, what, at[0], at[1], REWARD)
            for k, (name, at, what) in enumerate(BOUNTIES)]
