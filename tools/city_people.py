"""The city's people and their ways: the walking loops on the sidewalks, the driving loops in the
lanes, the person animator controller and the five character prefabs (the population manager's
templates, tools/city_population.py). tools/make_city.py calls in here and passes itself as `city`, whose tables (the grid, the
skeleton, the guns, the layers) and helpers (obj, box, state, when...) this module builds on.
"""

# ----- the loops ---------------------------------------------------------------------------
# A walking loop runs round each block along the middle of its sidewalk ring.
WALK_NODES_PER_SIDE = 4  # the corner and three between: 11.25 m apart on a 48 m block
NODE_SIZE = (1.0, 0.1, 1.0)  # flush with the surface it marks, so rays see one floor
# Driving loops keep to the right: round each block clockwise seen from above, the block on the
# driver's right. The curb lane is the "forward" set, the lane beside it the "backward" set: the
# two sets the population manager scans in turn.
LANE_WIDTH = 3.0
DRIVE_NODES_PER_SIDE = 4  # 12.75 m apart in the curb lane, 14.25 m in the next
# Layers without a name in the engine's table: only the manager's masks and traffic read them.
FORWARD_LANE_LAYER = 20
BACKWARD_LANE_LAYER = 21
WALK_COLOR = [0.2, 0.9, 0.3, 1]
DRIVE_COLOR = [0.9, 0.6, 0.1, 1]


def ring(x0, z0, x1, z1, per_side):
    """Corners first on each side, clockwise from the north-west corner seen from above."""
    corners = [(x0, z1), (x1, z1), (x1, z0), (x0, z0)]
    out = []
    for k in range(4):
        (ax, az), (bx, bz) = corners[k], corners[(k + 1) % 4]
        for s in range(per_side):
            f = s / float(per_side)
            out.append((ax + (bx - ax) * f, az + (bz - az) * f))
    return out


def walk_ring(city, i, j):
    x0, z0, x1, z1 = city.block_rect(i, j)
    inset = city.SIDEWALK_WIDTH / 2
    return ring(x0 + inset, z0 + inset, x1 - inset, z1 - inset, WALK_NODES_PER_SIDE)


def lane_ring(city, i, j, lane):
    """Lane 0 is the curb lane."""
    x0, z0, x1, z1 = city.block_rect(i, j)
    out = LANE_WIDTH * (lane + 0.5)
    return ring(x0 - out, z0 - out, x1 + out, z1 + out, DRIVE_NODES_PER_SIDE)


def node(city, k, x, y, z, layer):
    return city.obj("Node_%02d" % k, layer=layer, position=(x, y, z), components=[
        city.box(NODE_SIZE, center=(0, -NODE_SIZE[1] / 2, 0), trigger=True)])


def loop(city, name, points, y, layer, color):
    return city.obj(name, components=[{"type": "Path_maker", "line_color": color}],
                    children=[node(city, k, x, y, z, layer) for k, (x, z) in enumerate(points)])


def walk_name(i, j):
    return "Walk_%d_%d" % (i, j)


def paths(city):
    walks, lanes = [], []
    for i in range(city.BLOCKS):
        for j in range(city.BLOCKS):
            walks.append(loop(city, walk_name(i, j), walk_ring(city, i, j), city.CURB,
                              "PathNodes", WALK_COLOR))
            for lane, (tag, layer) in enumerate([("Forward", FORWARD_LANE_LAYER),
                                                 ("Backward", BACKWARD_LANE_LAYER)]):
                lanes.append(loop(city, "Drive_%d_%d_%s" % (i, j, tag),
                                  lane_ring(city, i, j, lane), 0, layer, DRIVE_COLOR))
    return city.obj("Paths", children=[city.obj("Walks", children=walks),
                                       city.obj("Lanes", children=lanes)])


# ----- the person animator controller ------------------------------------------------------
# A stroll at "Forward" 1 covers this many metres a second; the motor's multiplier scales it.
PERSON_WALK_SPEED = 1.3
# The reactions and knock-outs the player's blows play by name.
HIT_STATES = ["Hit_Front_Weak", "Hit_High_Front_Right_Medium", "Hit_Hight_Left_Weak",
              "Hit_Front_Medium", "Hit_Front_MidFront_Medium", "Hit_Hight_Right_Weak",
              "Hit_MidLeft_Weak", "Hit_MidLeft_Stagger", "Hit_HighUpper_Weak",
              "Hit_Mid_Kick_Right_Weak"]
# The player's reactions to people's blows, played by name on the player's animator.
PLAYER_BLOW_REACTIONS = ["Hit_Front_Weak", "Hit_Front_Medium", "Hit_MidLeft_Medium",
                         "Hit_High_Front_Right_Medium", "Hit_Mid_Kick_Right_Weak"]
KNOCKOUT_STATES = ["Down_Back_KO", "Low_KO_Right", "Back_Force_KO", "UpperKO_Flip"]
COMBO_FLAGS = ["Melee_Combo1", "Melee_Combo2", "Melee_Combo3", "Melee_Combo4"]
# Each combo's two blows: the swing's sound, then the blow itself as the limb arrives, at
# normalised times of the 2.4 s combo.
COMBO_BLOWS = {
    "Melee_Combo1": [(0.15, "Left_Punch_Sound_Effect"), (0.2, "LeftPunchHitAnim"),
                     (0.45, "Right_Punch_Sound_Effect"), (0.5, "RightPunchHitAnim")],
    "Melee_Combo2": [(0.2, "Left_Kick_Sound_Effect"), (0.25, "MidKickLeftHitAnim"),
                     (0.55, "Right_Kick_Sound_Effect"), (0.6, "RightKickMidHitAnim")],
    "Melee_Combo3": [(0.2, "Left_Punch_Sound_Effect"), (0.25, "LeftPunchHitRoundAnim"),
                     (0.5, "Right_Punch_Sound_Effect"), (0.55, "RightPunchHitAnim")],
    "Melee_Combo4": [(0.15, "Left_Punch_Sound_Effect"), (0.2, "LeftPunchHitAnim"),
                     (0.5, "Right_Kick_Sound_Effect"), (0.55, "RightKickMidHitAnim")],
}
# Seconds between a person's shots with each gun.
PERSON_FIRE_INTERVAL = {"Pistol": 0.6, "Rivolver": 0.9, "Smg3": 0.25, "Shotgun": 1.1,
                        "Rifle": 0.35, "MachineGun": 0.2}
# The person's footsteps and get-up reach operations of the behaviour; an animator whose events
# reach no operation refuses to run.
PERSON_HAS_EVENTS = True


def events(*pairs):
    return list(pairs) if PERSON_HAS_EVENTS else None


def person_controller(city):
    gun_names = [g[0] for g in city.GUNS]
    floats = ["Forward", "Turn", "Jump", "JumpLeg"]
    bools = (["OnGround", "Melee_attack", "has_short_guns", "has_big_guns", "Sit_Idle_In_Car"]
             + COMBO_FLAGS + ["hit_impact", "Have_Bullets", "Reloading", "GetUpFromBelly",
                              "GetUpFromBack", "Death", "out_car"] + gun_names)
    params = [{"name": n, "type": "float", "default": 0} for n in floats]
    params += [{"name": n, "type": "bool", "default": n == "OnGround"} for n in bools]
    params.append({"name": "Health", "type": "int", "default": 100})

    state, when, is_true, is_false = city.state, city.when, city.is_true, city.is_false
    move = {"velocity": [0, 0, PERSON_WALK_SPEED], "parameter": "Forward", "angular": 180,
            "angular_parameter": "Turn"}
    to_air = when("Airborne", is_false("OnGround"))
    unarmed = [when("Grounded", is_false("has_short_guns"), is_false("has_big_guns"))]
    walk = events((0.25, "walksound"), (0.75, "walksound2"))
    armed_walk = events((0.25, "walksound_withgun"), (0.75, "walksound_withgun2"))
    # A knocked-out survivor gets up; the dead stay down until the pool takes the body back.
    get_up = [when("StandUpFromBack", {"parameter": "Health", "mode": "greater", "value": 0},
                   exit_time=1.0, duration=0.2)]
    base = [
        state("Grounded", 1.0, events=walk, root=move,
              transitions=[to_air, when("GroundedWithShortGuns", is_true("has_short_guns")),
                           when("GroundedWithBigGuns", is_true("has_big_guns")),
                           when("Sit_Idle_In_Car", is_true("Sit_Idle_In_Car"), duration=0)]),
        state("GroundedWithShortGuns", 1.0, events=armed_walk, root=move,
              transitions=[to_air] + unarmed),
        state("GroundedWithBigGuns", 1.0, events=armed_walk, root=move,
              transitions=[to_air] + unarmed),
        state("Airborne", 1.0, transitions=[when("Grounded", is_true("OnGround"))]),
        state("Sit_Idle_In_Car", 1.0,
              transitions=[when("Grounded", is_false("Sit_Idle_In_Car"), duration=0)]),
    ]
    for flag in COMBO_FLAGS:
        base.append(state(flag, 2.4, events=events(*COMBO_BLOWS[flag]),
                          transitions=[when("Grounded", is_false(flag)),
                                                  when("Grounded", is_false("Melee_attack"))]))
    for name in HIT_STATES:
        base.append(state(name, 0.8, loop=False, hooks=city.hooks("hit_reaction_end_behavior"),
                          transitions=[when("Grounded", exit_time=1.0, duration=0.2)]))
    for name in KNOCKOUT_STATES:
        base.append(state(name, 1.5, loop=False, transitions=get_up))
    end_of_get_up = events((0.95, "GetUp_Event"))
    base += [
        state("StandUpFromBack", 2.0, loop=False, events=end_of_get_up,
              transitions=[when("Grounded", exit_time=1.0)]),
        state("StandUpFromBelly", 2.0, loop=False, events=end_of_get_up,
              transitions=[when("Grounded", exit_time=1.0)]),
        state("Death", 1.5, loop=False),
    ]
    base_any = [when(f, is_true("Melee_attack"), is_true(f)) for f in COMBO_FLAGS] + [
        when("StandUpFromBack", is_true("GetUpFromBack"), duration=0),
        when("StandUpFromBelly", is_true("GetUpFromBelly"), duration=0),
        when("Death", is_true("Death")),
    ]
    # Aiming: one pose per gun, raised by the gun's flag while bullets are left; each loop of it
    # fires one shot halfway through, so the pose's length is the gun's time between shots.
    aim = [state("Empty", 1.0)]
    aim_any = [when("Reload", is_true("Reloading"), duration=0.05)]
    for name in gun_names:
        aim.append(state(name, PERSON_FIRE_INTERVAL[name], events=events((0.5, "Shoot_Event")),
                         transitions=[
            when("Empty", is_false(name), duration=0.05),
            when("Empty", is_false("Have_Bullets"), duration=0.05)]))
        aim_any.append(when(name, is_true(name), is_true("Have_Bullets"), duration=0.05))
    aim.append(state("Reload", 1.5, loop=False, events=events((0.1, "ReloadSound")),
                     transitions=[when("Empty", is_false("Reloading"), duration=0),
                                  when("Empty", exit_time=1.0, duration=0)]))
    # A shot's flinch on the upper body; the hook lowers the flag as it ends.
    flinch = [state("Empty", 1.0),
              state("Hit", 0.5, loop=False, hooks=city.hooks("hit_reaction_end_behavior"),
                    transitions=[when("Empty", exit_time=1.0)])]
    return {
        "parameters": params,
        "layers": [
            {"name": "Base", "weight": 1, "default": "Grounded", "states": base,
             "any_state": base_any},
            {"name": "Aim", "weight": 1, "default": "Empty", "states": aim, "any_state": aim_any},
            {"name": "Flinch", "weight": 1, "default": "Empty", "states": flinch,
             "any_state": [when("Hit", is_true("hit_impact"))]},
        ],
    }


# ----- the characters ----------------------------------------------------------------------
# prefab, tag, kind, money dropped, guns carried, distance to shoot, melee pause (min, max)
KINDS = [
    ("Enemy_Civilian", "Enemy_Civilian", "Civilian_AI", 20, [], 0, (1, 4)),
    ("Enemy_Gangster", "Enemy_Gangster", "Gangster_AI", 40, ["Pistol", "Rivolver"], 20, (1, 3)),
    # Thugs carry a big gun they never fire: their fight is with fists.
    ("Enemy_Thug", "Enemy_Gangster", "Thugs_AI", 30, ["Shotgun"], 15, (0.5, 2.5)),
    ("Enemy_Police", "Enemy_Police", "Police_AI", 50, ["Pistol", "Smg3"], 25, (1, 4)),
    ("Enemy_Army", "Enemy_Army", "Army_AI", 60, ["Rifle", "MachineGun"], 30, (1, 4)),
]
# gun -> bullets per magazine, damage of a hit on the player, magazines before it is given up
PERSON_GUNS = {
    "Pistol": (12, 3, 3), "Rivolver": (6, 6, 2), "Smg3": (30, 2, 3),
    "Shotgun": (8, 8, 2), "Rifle": (30, 4, 3), "MachineGun": (60, 3, 2),
}
PERSON_HEALTH = 100
# Motor tuning: the player's motor's turn rates; strolls at the agent's 0.5 m/s.
PERSON_MOTOR = {"m_MovingTurnSpeed": 360, "m_StationaryTurnSpeed": 180, "m_JumpPower": 12,
                "m_GravityMultiplier": 2, "m_RunCycleLegOffset": 0.2, "m_MoveSpeedMultiplier": 1,
                "m_AnimSpeedMultiplier": 1, "m_GroundCheckDistance": 0.3}
# Below the 3 m at which a walker turns to its next node, or it would stop short of every node.
WANDER_STOPPING_DISTANCE = 1.0
SHOUTS = {"fight_sound": "fight_shout", "run_sound": "run_shout"}
# The animator poses no bones, so a blow lands where a fist or a foot would reach at that moment:
# ahead of the body, in the person's own frame.
PERSON_REACH = [("LeftFist", (-0.15, 1.35, 0.75)), ("RightFist", (0.15, 1.35, 0.75)),
                ("LeftKick", (-0.1, 0.9, 0.8)), ("RightKick", (0.1, 0.9, 0.8))]
BLOW_CLIPS = {
    "left_punch_idle_audio": "punch_swing_left", "right_punch_idle_audio": "punch_swing_right",
    "left_kick_idle_audio": "kick_swing_left", "right_kick_idle_audio": "kick_swing_right",
    "left_punch_hit_audio": "punch_hit_left", "right_punch_hit_audio": "punch_hit_right",
    "left_kick_hit_audio": "kick_hit_left", "right_kick_hit_audio": "kick_hit_right",
}


def rebase(city, node):
    """The player's joints name their bodies from the scene's root; a prefab instance is renamed
    where it is placed, so its joints climb from the bone to the body above instead."""
    parent = {b[0]: b[1] for b in city.BONES}
    for c in node.get("components", []):
        if c.get("type") == "CharacterJoint":
            up, steps = parent[node["name"]], 1
            while up != city.nearest_body(node["name"]):
                up, steps = parent[up], steps + 1
            c["connectedBody"] = "/".join([".."] * steps) + "#Rigidbody"
    for child in node.get("children", []):
        rebase(city, child)


def add_part_scripts(node):
    comps = node.get("components", [])
    if any(c.get("type") == "Rigidbody" for c in comps):
        comps.append({"type": "RagdollPartScript"})
    for child in node.get("children", []):
        add_part_scripts(child)


def find(node, name):
    if node["name"] == name:
        return node
    for child in node.get("children", []):
        hit = find(child, name)
        if hit:
            return hit
    return None


# A shot's muzzle effect is copied from the gun's template at every shot: each copy, and the
# tracer it lets go, destroys itself.
MUZZLE_EFFECT_LIFE = 0.2
TRACER_SPEED = 80  # m/s
TRACER_LIFE = 0.5


def tracer(city):
    return city.obj("Tracer", components=[
        {"type": "null_parent"}, {"type": "AI_towards_target", "speed": TRACER_SPEED},
        {"type": "Destroy", "destroyTime": TRACER_LIFE}])


def person_skeleton(city, guns):
    sk = city.skeleton()
    rebase(city, sk)
    add_part_scripts(sk)
    rack = find(sk, "Guns")
    rack["children"] = [g for g in rack["children"] if g["name"] in guns]
    for gun in rack["children"]:
        flash = find(gun, "MuzzleFlash")
        flash["components"].append({"type": "Destroy", "destroyTime": MUZZLE_EFFECT_LIFE})
        flash["children"] = [tracer(city)]
    if not guns:
        hand = find(sk, "RightHand")
        hand["children"] = [c for c in hand["children"] if c["name"] != "Guns"]
    return sk


def shooting_records(city, guns):
    b = city.bone_paths()
    kinds = {g[0]: g[11] for g in city.GUNS}
    out = []
    for name in guns:
        bullets, damage, reloads = PERSON_GUNS[name]
        gun = b["RightHand"] + "/Guns/" + name
        out.append({"Gun_object": gun, "gun_bullets": bullets, "gun_damage": damage,
                    "small_gun": kinds[name] == "short", "big_gun": kinds[name] == "big",
                    "gun_shoot_sound": "clip:%s_fire" % name.lower(),
                    "gun_reload_sound": "clip:%s_reload" % name.lower(),
                    "muzzleeffect": gun + "/MuzzleFlash", "muzzle_effect_place": gun + "/Muzzle",
                    "max_reload": reloads})
    return out


def subscribe_component(city, kind, pay, guns, shoot_distance, melee):
    c = {"type": "EnemySubscribe", "types_of_ai": kind, "how_much_it_can_pay": pay,
         "TP_character_ai": dict(PERSON_MOTOR), "ai_shooting": shooting_records(city, guns),
         "distance_to_shoot": shoot_distance,
         "min_time_to_melee_attack": melee[0], "max_time_to_melee_attack": melee[1],
         "GroundLayer": -1,
         "Enemy_Layer": city.layer_mask(["Enemy"]),
         "shoot_layer": city.layer_mask(["Default", "Player", "Ground", "Buildings", "Vehicles",
                                         "Props"]),
         "nearby_soundeffect": "clip:bullet_nearby", "blood_impact_sound": "clip:blood_impact",
         "blood_impact": "prefab:BloodImpact", "car_blood_impact": "prefab:CarCollide",
         "walksound_1": "clip:footstep_1", "walksound_2": "clip:footstep_2",
         "melee_blood": "Effects/MeleeBlood",
         "Left_hand": "MeleeReach/LeftFist", "Right_hand": "MeleeReach/RightFist",
         "Left_foot": "MeleeReach/LeftKick", "Right_foot": "MeleeReach/RightKick"}
    for field, clip in SHOUTS.items():
        for k in (1, 2, 3):
            c["%s_%d" % (field, k)] = "clip:%s_%d" % (clip, k)
    for field, clip in BLOW_CLIPS.items():
        c[field] = "clip:" + clip
    return c


def person(city, name, tag, kind, pay, guns, shoot_distance, melee):
    comps = [
        {"type": "Rigidbody", "mass": 70, "freezeRotation": True},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "Animator", "controller": "controller:Person", "avatar": city.avatar()},
        {"type": "AudioSource"},
        {"type": "NavMeshAgent", "speed": 0.5, "radius": 0.3, "height": 1.8,
         "stoppingDistance": WANDER_STOPPING_DISTANCE},
        {"type": "Generic_Health_System", "health": PERSON_HEALTH,
         "money_pay_off": "prefab:MoneyPickup"},
        {"type": "RagdollHelper", "human_collide_car": "clip:human_collide_car"},
        subscribe_component(city, kind, pay, guns, shoot_distance, melee),
    ]
    effects = city.obj("Effects", position=(0, 1.2, 0.3), children=[
        city.obj("MeleeBlood", components=[{"type": "ParticleSystem", "duration": 0.3,
                                            "loop": False, "playOnAwake": False}])])
    reach = city.obj("MeleeReach", children=[city.obj(n, position=p) for n, p in PERSON_REACH])
    # The skeleton stays the first child: the ragdoll looks for its bones there.
    return city.obj(name, tag=tag, layer="Enemy", components=comps,
                    children=[person_skeleton(city, guns), effects, reach])


def prefabs(city):
    return {k[0]: person(city, *k) for k in KINDS}


def scene_objects(city):
    return [paths(city)]


def outputs(city):
    return {"data/animators/Person.json": city.dump(person_controller(city))}
