#!/usr/bin/env python3
"""Builds the city scene "GamePlay", the player's animator controller and the small prefabs the
scene places, from the tables below. Deterministic: a fixed-seed generator of our own (so the
output does not depend on the Python version), sorted keys and rounded floats; running it twice
gives the same bytes, and tests/content checks the committed files against it.

    python3 tools/make_city.py            # writes data/scenes/GamePlay.json and the rest
    python3 tools/make_city.py --check    # exit 1 if a committed file differs
"""
import argparse
import json
import os
import sys

import city_encounters
import city_gallery
import city_hud
import city_jobs
import city_menu
import city_missions
import city_money
import city_people
import city_physics
import city_population
import city_quiz
import city_story
import city_story_cutscene
import city_tictactoe
import city_traffic
import city_training
import city_wanted

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# ----- the city -----------------------------------------------------------------------------
BLOCKS = 8  # per side
BLOCK_PITCH = 60.0  # metres from one road's centre line to the next
ROAD_WIDTH = 12.0  # two lanes each way
SIDEWALK_WIDTH = 3.0
CURB = 0.15  # sidewalk height above the road
EXTENT = BLOCKS * BLOCK_PITCH  # 480 m
HALF = EXTENT / 2.0
SEED = 20240611
PARK_BLOCKS = {(3, 4), (5, 1)}  # open squares: no buildings

# ----- the player's numbers (docs/CONTENT.md lists them) -----------------------------------
PLAYER = {
    "player_health": 100.0,
    "player_stamina": 100.0,
    "player_health_increment_storething": 20,
    "buy_price_health_storething": 500,
    "player_stamina_increment_storething": 20,
    "buy_price_stamina_storething": 400,
    "how_much_person_can_pay": 50,
    "price_combo_2": 1000,
    "price_combo_3": 2000,
    "blood_impact_amount_for_pooling": 10,
    "muzzle_flas_amount_for_pooling": 10,
}
MONEY_PICKUPS = 8

# name, price, stock, clip, damage, range, (bullets+, damage+, clip+, range+),
# (max damage, max clip, max range), (bullets cost, damage cost, clip cost, range cost),
# spine offsets, rate of fire (seconds per shot), kind ("short" pistols or "big" rifles)
GUNS = [
    ("Pistol", 200, 60, 12, 20, 35, (30, 5, 2, 5), (40, 20, 60), (50, 100, 80, 80), (0, 0, 0), 0.45, "short"),
    ("Rivolver", 600, 36, 6, 45, 40, (18, 5, 1, 5), (70, 10, 70), (80, 150, 120, 100), (0, 0, 0), 0.8, "short"),
    ("Smg3", 1200, 150, 30, 15, 35, (60, 3, 5, 5), (30, 50, 60), (100, 150, 150, 120), (0, 5, 0), 0.1, "short"),
    ("Shotgun", 1800, 40, 8, 60, 15, (16, 10, 2, 3), (100, 14, 30), (120, 250, 200, 150), (0, 10, 0), 1.0, "big"),
    ("Rifle", 2500, 120, 30, 30, 100, (60, 5, 5, 10), (60, 50, 150), (150, 250, 200, 200), (0, 10, 0), 0.15, "big"),
    ("MachineGun", 4000, 300, 60, 25, 60, (100, 5, 10, 10), (50, 120, 100), (200, 300, 300, 250), (0, 12, 0), 0.08, "big"),
]
COMBOS = ["Combo1", "Combo2", "Combo3"]
OUTFITS = ["shirt_red", "shirt_blue", "shirt_black"]
# What a shot's ray can hit.
SHOOTABLE_LAYERS = ["Default", "Enemy", "RagdollLayer", "five_star_cop", "Ground", "Buildings",
                    "Vehicles", "Props"]
# The engine's built-in layers, then the game's own as data/layers.json names them.
LAYERS = {"Default": 0, "TransparentFX": 1, "Ignore Raycast": 2, "Water": 4, "UI": 5}
with open(os.path.join(ROOT, "data", "layers.json"), encoding="utf-8") as _f:
    for _k, _n in json.load(_f).items():
        LAYERS[_n] = int(_k)


def layer_mask(names):
    m = 0
    for n in names:
        m |= 1 << LAYERS[n]
    return m


class Rng:
    """xorshift32: the same sequence on every machine and Python version."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.s
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.s = x
        return x

    def uniform(self, a, b):
        return a + (b - a) * (self.next() / 4294967296.0)

    def below(self, n):
        return self.next() % n


def num(x):
    """Floats rounded to centimetres; whole numbers written as integers."""
    r = round(float(x), 3)
    if r == int(r):
        return int(r)
    return r


def vec(*v):
    return [num(c) for c in v]


def obj(name, tag=None, layer=None, position=None, rotation=None, scale=None, active=None,
        components=None, children=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if active is False:
        o["active"] = False
    if position is not None:
        o["position"] = vec(*position)
    if rotation is not None:
        o["rotation"] = vec(*rotation)
    if scale is not None:
        o["scale"] = vec(*scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def box(size, center=(0, 0, 0), trigger=False, enabled=True):
    c = {"type": "BoxCollider", "size": vec(*size)}
    if any(center):
        c["center"] = vec(*center)
    if trigger:
        c["isTrigger"] = True
    if not enabled:
        c["enabled"] = False
    return c


# ----- environment ---------------------------------------------------------------------------
def road_centres():
    return [-HALF + i * BLOCK_PITCH for i in range(BLOCKS + 1)]


def block_rect(i, j):
    """The block between road lines i, i+1 (x) and j, j+1 (z), inside the roads."""
    x0 = -HALF + i * BLOCK_PITCH + ROAD_WIDTH / 2
    z0 = -HALF + j * BLOCK_PITCH + ROAD_WIDTH / 2
    size = BLOCK_PITCH - ROAD_WIDTH
    return x0, z0, x0 + size, z0 + size


def environment(rng):
    margin = 20.0
    ground = obj("Ground", layer="Ground", position=(0, -0.5, 0),
                 components=[box((EXTENT + 2 * margin, 1, EXTENT + 2 * margin)),
                             {"type": "NavMeshStatic", "area": "Walkable"}])
    roads = []
    for k, c in enumerate(road_centres()):
        # Thin slabs that mark the lanes for traffic and the viewer, their tops a centimetre under
        # the ground's: a wheel resting on two coplanar boxes catches on their contacts.
        roads.append(obj("Road_X_%d" % k, layer="Ground", position=(0, -0.06, c),
                         components=[box((EXTENT + ROAD_WIDTH, 0.1, ROAD_WIDTH))]))
        roads.append(obj("Road_Z_%d" % k, layer="Ground", position=(c, -0.06, 0),
                         components=[box((ROAD_WIDTH, 0.1, EXTENT + ROAD_WIDTH))]))
    sidewalks, buildings = [], []
    for i in range(BLOCKS):
        for j in range(BLOCKS):
            x0, z0, x1, z1 = block_rect(i, j)
            cx, cz, size = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0
            # One raised slab per block: its outer ring is the sidewalk, the rest the lots.
            sidewalks.append(obj("Sidewalk_%d_%d" % (i, j), layer="Ground",
                                 position=(cx, CURB / 2, cz),
                                 components=[box((size, CURB, size))]))
            if (i, j) in PARK_BLOCKS:
                continue
            inner = size - 2 * SIDEWALK_WIDTH
            lots = 2 if rng.below(3) else 1
            lot = inner / lots
            for a in range(lots):
                for b in range(lots):
                    if lots == 2 and rng.below(5) == 0:
                        continue  # an empty lot: a car park
                    w = rng.uniform(0.6, 0.9) * lot
                    d = rng.uniform(0.6, 0.9) * lot
                    roll = rng.below(100)
                    if roll < 15:
                        h = rng.uniform(3.0, 4.0)  # low enough to climb
                    elif roll < 80:
                        h = rng.uniform(8.0, 30.0)
                    else:
                        h = rng.uniform(30.0, 60.0)
                    bx = x0 + SIDEWALK_WIDTH + (a + 0.5) * lot
                    bz = z0 + SIDEWALK_WIDTH + (b + 0.5) * lot
                    w, d, h = num(w), num(d), num(h)
                    buildings.append(obj("Building_%d_%d_%d" % (i, j, a * 2 + b),
                                         tag="Buildings", layer="Buildings",
                                         position=(bx, CURB + h / 2, bz),
                                         components=[box((w, h, d))]))
    return obj("Env", children=[
        ground,
        obj("Roads", components=[{"type": "NavMeshStatic", "area": "Walkable"}], children=roads),
        obj("Sidewalks", components=[{"type": "NavMeshStatic", "area": "Walkable"}],
            children=sidewalks),
        # Roofs must not become navigation islands.
        obj("Buildings", components=[{"type": "NavMeshStatic", "area": "Not Walkable"}],
            children=buildings),
    ]), len(buildings)


def spawn_point():
    """On the sidewalk of the block south-west of the centre crossing, facing north."""
    x0, z0, x1, z1 = block_rect(BLOCKS // 2 - 1, BLOCKS // 2 - 1)
    return (x1 - SIDEWALK_WIDTH / 2, CURB + 0.02, z1 - 10.0)


# ----- the player ----------------------------------------------------------------------------
# name, parent, local position, collider (kind, size...), twist axis
BONES = [
    ("Hips", None, (0, 1.0, 0), ("box", (0.32, 0.22, 0.2))),
    ("LeftUpperLeg", "Hips", (-0.1, -0.05, 0), ("capsule", 0.07, 0.45)),
    ("LeftLowerLeg", "LeftUpperLeg", (0, -0.43, 0), ("capsule", 0.06, 0.45)),
    ("LeftFoot", "LeftLowerLeg", (0, -0.42, 0), None),
    ("LeftToes", "LeftFoot", (0, -0.05, 0.12), None),
    ("RightUpperLeg", "Hips", (0.1, -0.05, 0), ("capsule", 0.07, 0.45)),
    ("RightLowerLeg", "RightUpperLeg", (0, -0.43, 0), ("capsule", 0.06, 0.45)),
    ("RightFoot", "RightLowerLeg", (0, -0.42, 0), None),
    ("RightToes", "RightFoot", (0, -0.05, 0.12), None),
    ("Spine", "Hips", (0, 0.12, 0), ("box", (0.3, 0.2, 0.18))),
    ("Chest", "Spine", (0, 0.18, 0), ("box", (0.34, 0.24, 0.2))),
    ("Neck", "Chest", (0, 0.2, 0), None),
    ("Head", "Neck", (0, 0.1, 0), ("sphere", 0.11)),
    ("LeftShoulder", "Chest", (-0.08, 0.15, 0), None),
    ("LeftUpperArm", "LeftShoulder", (-0.1, 0, 0), ("capsule", 0.05, 0.3)),
    ("LeftLowerArm", "LeftUpperArm", (-0.28, 0, 0), ("capsule", 0.045, 0.3)),
    ("LeftHand", "LeftLowerArm", (-0.26, 0, 0), None),
    ("RightShoulder", "Chest", (0.08, 0.15, 0), None),
    ("RightUpperArm", "RightShoulder", (0.1, 0, 0), ("capsule", 0.05, 0.3)),
    ("RightLowerArm", "RightUpperArm", (0.28, 0, 0), ("capsule", 0.045, 0.3)),
    ("RightHand", "RightLowerArm", (0.26, 0, 0), None),
]
BODY_MASS = {"Hips": 12.5, "Spine": 10, "Chest": 10, "Head": 5, "LeftUpperLeg": 7.5,
             "RightUpperLeg": 7.5, "LeftLowerLeg": 5, "RightLowerLeg": 5, "LeftUpperArm": 2.5,
             "RightUpperArm": 2.5, "LeftLowerArm": 2, "RightLowerArm": 2}


def bone_paths():
    parent = {b[0]: b[1] for b in BONES}
    paths = {}
    for name, _, _, _ in BONES:
        chain, n = [], name
        while n:
            chain.append(n)
            n = parent[n]
        paths[name] = "Skeleton/" + "/".join(reversed(chain))
    return paths


def nearest_body(name):
    parent = {b[0]: b[1] for b in BONES}
    p = parent[name]
    while p and p not in BODY_MASS:
        p = parent[p]
    return p


def skeleton():
    paths = bone_paths()
    nodes = {}
    for name, parent, pos, col in BONES:
        comps = []
        if col:
            # Ragdoll bones: kinematic with their colliders off while the character is animated.
            comps.append({"type": "Rigidbody", "mass": BODY_MASS[name], "isKinematic": True})
            if col[0] == "box":
                comps.append(box(col[1], enabled=False))
            elif col[0] == "sphere":
                comps.append({"type": "SphereCollider", "radius": col[1], "enabled": False})
            else:
                axis = 0 if "Arm" in name else 1
                centre = [0, 0, 0]
                centre[axis] = (-col[2] / 2) if (axis == 1 or name.startswith("Left")) else col[2] / 2
                comps.append({"type": "CapsuleCollider", "radius": col[1], "height": col[2],
                              "direction": axis, "center": vec(*centre), "enabled": False})
            up = nearest_body(name)
            if up:
                comps.append({"type": "CharacterJoint",
                              "connectedBody": "/Player/" + paths[up] + "#Rigidbody",
                              "axis": [1, 0, 0] if "Arm" not in name else [0, 0, 1],
                              "swingAxis": [0, 0, 1] if "Arm" not in name else [0, 1, 0],
                              "lowTwistLimit": -20, "highTwistLimit": 70,
                              "swing1Limit": 30, "swing2Limit": 30})
        nodes[name] = obj(name, layer="RagdollLayer", position=pos, components=comps or None)
    for name, parent, _, _ in BONES:
        if parent:
            nodes[parent].setdefault("children", []).append(nodes[name])
    # Hit points of the melee moves and the hand that holds the guns and the bomb.
    nodes["LeftHand"].setdefault("children", []).append(obj("LeftHandPoint", position=(-0.08, 0, 0)))
    nodes["RightFoot"].setdefault("children", []).append(obj("RightFootPoint", position=(0, -0.05, 0.1)))
    nodes["LeftFoot"].setdefault("children", []).append(obj("LeftFootPoint", position=(0, -0.05, 0.1)))
    guns = []
    for g in GUNS:
        guns.append(obj(g[0], active=False, children=[
            obj("Muzzle", position=(0, 0.05, 0.3 if g[11] == "short" else 0.7)),
            obj("MuzzleFlash", active=False, position=(0, 0.05, 0.3 if g[11] == "short" else 0.7),
                components=[{"type": "ParticleSystem", "duration": 0.1, "loop": False,
                             "playOnAwake": True}]),
        ]))
    nodes["RightHand"].setdefault("children", []).extend([
        obj("RightHandPoint", position=(0.08, 0, 0)),
        obj("Guns", position=(0.05, 0, 0), children=guns),
        obj("BombPoint", position=(0.05, 0, 0.05)),
    ])
    return obj("Skeleton", children=[nodes["Hips"]])


def avatar():
    paths = bone_paths()
    return [{"bone": n, "transform": paths[n]} for n, _, _, _ in BONES]


def gun_path(name):
    return "/Player/" + bone_paths()["RightHand"] + "/Guns/" + name


def gun_records():
    out = []
    for (name, price, stock, clip, dmg, rng_, add, cap, cost, off, _, _) in GUNS:
        m = "/HUD/Market/Guns/" + name + "/"
        out.append({
            "Gun": gun_path(name),
            "gun_prize": price, "total_bullets": stock, "clip_size": clip, "damage": dmg,
            "gun_Range": rng_,
            "how_much_bullets_add": add[0], "how_much_damage_add": add[1],
            "how_much_clipsize_add": add[2], "how_much_range_add": add[3],
            "max_damage_reach": cap[0], "max_clipsize_reach": cap[1], "max_gunrange_reach": cap[2],
            "bullets_gain_cost": cost[0], "damage_gain_cost": cost[1],
            "clipsize_gain_cost": cost[2], "range_gain_cost": cost[3],
            "offsetX_for_spine": off[0], "offsetY_for_spine": off[1], "offsetZ_for_spine": off[2],
            "fire_sound": "clip:%s_fire" % name.lower(),
            "reload_sound": "clip:%s_reload" % name.lower(),
            "muzzleEffectPlace": gun_path(name) + "/Muzzle",
            "muzzle_Effect": gun_path(name) + "/MuzzleFlash",
            "gun_price_text": m + "Price",
            "gun_damage_text_store": m + "Damage",
            "gun_max_damage_text_store": m + "MaxDamage",
            "damage_increment_cost_text_store": m + "DamageCost",
            "damage_increment_btn": m + "DamageButton",
            "gun_clipsize_text_store": m + "ClipSize",
            "gun_max_clipsize_text_store": m + "MaxClipSize",
            "clipsize_increment_cost_text_store": m + "ClipSizeCost",
            "clipsize_increment_btn": m + "ClipSizeButton",
            "gun_bullets_text_store": m + "Bullets",
            "bullets_increment_cost_text_store": m + "BulletsCost",
            "bullets_increment_btn": m + "BulletsButton",
            "gun_range_text_store": m + "Range",
            "gun_max_range_text_store": m + "MaxRange",
            "range_increment_cost_text_store": m + "RangeCost",
            "range_increment_btn": m + "RangeButton",
            "buy_btn": m + "BuyButton",
            "Eqp_btn": m + "EquipButton",
            "equipped_gun_bool": False,
        })
    return out


def controller_component():
    b = bone_paths()
    hud = "/HUD/"
    c = {"type": "Player_Tps_Controller"}
    c.update(PLAYER)
    c.update({
        # character
        "rb": ".", "spine": b["Spine"],
        "Left_hand": "MeleeReach/LeftFist", "Right_hand": "MeleeReach/RightFist",
        "Left_foot": "MeleeReach/LeftKick", "Right_foot": "MeleeReach/RightKick",
        "hand": b["RightHand"], "bomb": b["RightHand"] + "/BombPoint",
        "player": ".", "player_from_tag": ".", "lookAtPlayer": ".",
        "robot_player": ".", "robot_football": "/RobotBall",
        "m_Animator": ".", "agent": ".", "obstacle_player": ".", "tp_character": ".",
        "ragdoll_script_functionality": ".",
        # camera
        "main_cam": "/CameraRig/Pivot/Main Camera", "cam": "/CameraRig/Pivot/Main Camera",
        "camera_pivot": "/CameraRig/Pivot", "free_look_cam_script": "/CameraRig",
        "crosshair": "/CrosshairCanvas/Crosshair",
        "cross_hair_script_ref": "/CrosshairCanvas/Crosshair",
        "shakeit": "/CameraRig/Pivot/Main Camera",
        "layer_to_shoot": layer_mask(SHOOTABLE_LAYERS),
        # looks: outfit textures and the ball texture of each
        "clothes_texture": ["texture:" + n for n in OUTFITS],
        "football_textures": ["texture:ball_" + n for n in OUTFITS],
        "Player_shirt": "Body", "Player_football_render": "/RobotBall",
        "Player_clone_render_market": "/HUD/Market/Preview",
        # guns and pools
        "guns": gun_records(),
        "blood_impact": "prefab:BloodImpact", "Muzzle_Flashes1": "prefab:MuzzleFlash",
        "parent_object_in_which_blood_impact_spawned": "/Pools/BloodImpacts",
        "parent_defined_for_taking_muzzle_flashes": "/Pools/MuzzleFlashes",
        "blood": "prefab:Blood", "hit": "prefab:Hit", "hitduck": "prefab:HitDuck",
        "hitmango": "prefab:HitMango", "rabbit": "prefab:HitRabbit",
        "car_collide_particle": "prefab:CarCollide", "melee_blood": "Effects/MeleeBlood",
        # audio
        "audio_source": "Audio/Main", "audio_source2": "Audio/Effects",
        "footstep": "Audio/Footsteps", "car_door_audio_source": "Audio/CarDoor",
        "button_sound_1": "clip:button_1", "button_sound_2": "clip:button_2",
        "button_sound_3": "clip:button_3", "pickup_sound_effect": "clip:pickup",
        "blood_impact_sound": "clip:blood_impact", "car_collide_sound": "clip:car_collide",
        "walk_sound": "clip:footstep_1", "walk_sound2": "clip:footstep_2",
        "jump_start_sound": "clip:jump_start",
        # melee: the swings' whooshes, the blows' impacts, slow motion and the knock-back's pay
        "left_punch_idle_audio": "clip:whoosh_punch_left",
        "right_punch_idle_audio": "clip:whoosh_punch_right",
        "left_kick_idle_audio": "clip:whoosh_kick_left",
        "right_kick_idle_audio": "clip:whoosh_kick_right",
        "left_punch_hit_audio": "clip:hit_punch_left",
        "right_punch_hit_audio": "clip:hit_punch_right",
        "left_kick_hit_audio": "clip:hit_kick_left",
        "right_kick_hit_audio": "clip:hit_kick_right",
        "Slowmotion_soundeffect": "clip:slow_motion",
        "money_pay_off": "prefab:MoneyPickup",
        # interface: money, health, stamina
        "total_score_gameplay": hud + "Gameplay/Money",
        "Total_gems": hud + "Gameplay/Gems",
        "total_score_market": hud + "Market/Money",
        "total_score_Quiz": hud + "Quiz/Money",
        "player_health_bar": hud + "Gameplay/HealthBar",
        "total_health_text_show": hud + "Gameplay/HealthBar/Text",
        "player_stamina_bar": hud + "Gameplay/StaminaBar",
        "total_stamina_text_show": hud + "Gameplay/StaminaBar/Text",
        "show_price_btn_health_text": hud + "Market/Upgrades/HealthButton/Price",
        "show_price_btn_stamina_text": hud + "Market/Upgrades/StaminaButton/Price",
        "money_informer_text": [hud + "Gameplay/MoneyInformer/Text%d" % k for k in range(3)],
        "instant_action_gun_combo_panel": hud + "QuickSelect",
        # interface: panels
        "lose_panel": hud + "LosePanel",
        "health_reward_panel": hud + "HealthRewardPanel",
        "stamina_reward_panel": hud + "StaminaRewardPanel",
        "CheckNet": hud + "CheckNet", "Loading": hud + "Loading",
        "Mission_passed": hud + "MissionPassed",
        # interface: buttons
        "flyon_btn": hud + "Gameplay/FlyOn", "flyoff_btn": hud + "Gameplay/FlyOff",
        "transform_on_btn": hud + "Gameplay/TransformOn",
        "transform_off_btn": hud + "Gameplay/TransformOff",
        "car_drive_btn": hud + "Gameplay/Drive", "car_drive_btn_m": hud + "Gameplay/DriveMission",
        "car_drive_btn_p": hud + "Gameplay/DrivePolice", "car_drive_btn_f": hud + "Gameplay/DriveFire",
        "car_drive_btn_t": hud + "Gameplay/DriveTaxi", "car_exit_btn": hud + "DriveUI/Exit",
        "kick_btn": hud + "Gameplay/Kick",
        "buy_combo2_btn": hud + "Market/Combos/BuyCombo2",
        "Equipped_combo2_btn": hud + "Market/Combos/EquipCombo2",
        "buy_combo3_btn": hud + "Market/Combos/BuyCombo3",
        "Equipped_combo3_btn": hud + "Market/Combos/EquipCombo3",
        "drive_car_ui": hud + "DriveUI", "player_control_ui": hud + "Gameplay",
        # tutorial guides
        "move_joystick_guide": hud + "Guides/MoveJoystick",
        "run_joystick_guide": hud + "Guides/RunButton",
        "overview_joystick_guide": hud + "Guides/LookJoystick",
        "robot_transform_btn_guide": hud + "Guides/TransformButton",
        "fly_btn_guide": hud + "Guides/FlyButton",
        "buy_gun_guidence_btn": hud + "Guides/BuyGun",
        "exit_market_guidence": hud + "Guides/ExitMarket",
        "instant_pistol_selection_guidence": hud + "Guides/QuickPistol",
        "instant_selection_guidence": hud + "Guides/QuickSelect",
        "UI_manager": "/HUD", "Env": "/Env",
    })
    c.update(hud_controller_fields())
    c.update(city_traffic.controller_fields())
    c.update(gunplay_controller_fields())
    return c


# Widgets of gunplay, the quick-select panel and the lose panel.
def hud_controller_fields():
    hud = "/HUD/"
    return {
        "bullets_counter_object": hud + "Gameplay/BulletsCounter",
        "bullets_in_clip_remain": hud + "Gameplay/BulletsCounter/InClip",
        "total_bullets": hud + "Gameplay/BulletsCounter/Stock",
        "instant_gun_buttons": [hud + "QuickSelect/Guns/" + g[0] for g in GUNS],
        "Combo_2_instant_btn": hud + "QuickSelect/Combos/Combo2",
        "Combo_3_instant_btn": hud + "QuickSelect/Combos/Combo3",
        "instant_selection_icons": [hud + "Gameplay/SelectionIcons/" + n
                                    for n in [g[0] for g in GUNS] + COMBOS],
        "retrieve_money_btn": hud + "LosePanel/RetrieveWithMoney",
        "money_revive_deduction_text": hud + "LosePanel/RetrieveWithMoney/Price",
    }


# The motor's tuning (docs/CONTENT.md): a jump of about 1 m; the push that ends a climb is a
# force over one physics step of 0.02 s on the 70 kg body, about 3.4 m/s.
MOTOR = {"m_JumpPower": 6.5, "m_GravityMultiplier": 2, "speed": 12000, "distance": 1.0}
# The wall probe of a climb sits at chest height, so the hop at the top clears the roof's edge.
CLIMB_PROBE_HEIGHT = 1.1


def motor_component():
    paths = bone_paths()
    c = {"type": "ThirdPersonCharacter",
         "ground_layer": layer_mask(["Default", "Ground", "Buildings", "Vehicles", "Props"]),
         "buildingLayer": layer_mask(["Buildings"]),
         "playerTransform": ".", "playerHead": "ClimbProbe",
         "playerHand": paths["RightHand"], "spine": paths["Spine"],
         "jump_joystick_guide": "/HUD/Guides/JumpButton"}
    c.update(MOTOR)
    return c


def player():
    x, y, z = spawn_point()
    comps = [
        {"type": "Rigidbody", "mass": 70, "freezeRotation": True, "angularDrag": 0.05},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
        # The controller's trigger: pickups, car seats and cars are met through it.
        {"type": "SphereCollider", "radius": 0.7, "center": [0, 0.9, 0], "isTrigger": True},
        {"type": "Animator", "controller": "controller:Player", "avatar": avatar()},
        # Used only while walking to a car door.
        {"type": "NavMeshAgent", "enabled": False, "speed": 3.5, "radius": 0.3, "height": 1.8,
         "stoppingDistance": 0.1},
        {"type": "NavMeshObstacle", "shape": "Capsule", "radius": 0.3, "height": 1.8,
         "center": [0, 0.9, 0]},
        motor_component(),
        {"type": "ThirdPersonUserControl"},
        {"type": "RagdollHelper"},
        controller_component(),
    ]
    audio = obj("Audio", position=(0, 1.5, 0), children=[
        obj("Main", components=[{"type": "AudioSource"}]),
        obj("Effects", components=[{"type": "AudioSource"}]),
        obj("Footsteps", components=[{"type": "AudioSource", "volume": 0.6}]),
        obj("CarDoor", components=[{"type": "AudioSource"}]),
    ])
    # The skeleton stays the first child: the ragdoll looks for its bones there.
    body = obj("Body", components=[{"type": "Renderer", "materials": [
        {"name": "Shirt", "mainTexture": "texture:" + OUTFITS[0]}]}])
    effects = obj("Effects", position=(0, 1.2, 0.3), children=[
        obj("MeleeBlood", components=[{"type": "ParticleSystem", "duration": 0.3, "loop": False,
                                       "playOnAwake": False}])])
    probe = obj("ClimbProbe", position=(0, CLIMB_PROBE_HEIGHT, 0))
    # The animator poses no bones, so the blows' hit points sit where a fist or a foot lands at
    # the moment of the blow: ahead of the body, reaching a person up to about 1.2 m away.
    reach = obj("MeleeReach", children=[
        obj(n, position=p) for n, p in MELEE_REACH])
    return obj("Player", tag="Player", layer="Player", position=(x, y, z),
               components=comps,
               children=[skeleton(), body, audio, effects, probe, reach] + rope_objects()
               + [prop_zone_sensor()])


# The rig trails a running player by about half a metre and settles its turn within a few
# frames (the component's own defaults would lag by metres and take minutes to turn).
RIG = {"m_MoveSpeed": 10, "m_TurnSmoothing": 12, "m_TurnSpeed": 1.5}


def camera_rig():
    x, y, z = spawn_point()
    cam = obj("Main Camera", tag="MainCamera", position=(0.6, 0, -3.2), components=[
        {"type": "Camera", "fieldOfView": 65, "nearClipPlane": 0.3, "farClipPlane": 600},
        {"type": "camera_shake_effect_action"}])
    return obj("CameraRig", position=(x, y, z), components=[
        dict({"type": "FreeLookCam", "smooth": 0.3, "m_Target": "/Player",
              "lineOfSightMask": layer_mask(["Ground", "Buildings"]),
              "rotate_cam_guide": "/HUD/Guides/RotateCamera"}, **RIG)], children=[
        obj("Pivot", position=(0, 1.6, 0), children=[cam])])


# The crosshair is the only thing under its root, a canvas that keeps 70 units in front of the
# camera: the crosshair turns its root at start, which must not turn the camera rig.
def crosshair_canvas():
    return obj("CrosshairCanvas", layer="UI", components=[
        {"type": "Canvas", "renderMode": "ScreenSpaceCamera",
         "worldCamera": "/CameraRig/Pivot/Main Camera", "planeDistance": 70}], children=[
        obj("Crosshair", layer="UI", components=[
            {"type": "CrossHair", "cam": "/CameraRig/Pivot/Main Camera"}])])


# ----- the HUD -------------------------------------------------------------------------------
def rect(pos=(0, 0), size=(160, 40), anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchoredPosition": vec(*pos), "sizeDelta": vec(*size),
            "anchorMin": vec(*anchor), "anchorMax": vec(*anchor)}


def text(name, value="", pos=(0, 0), size=(160, 40), anchor=(0.5, 0.5), active=None, font=24):
    return obj(name, layer="UI", active=active, components=[
        rect(pos, size, anchor), {"type": "Text", "text": value, "fontSize": font}])


def binding(op, arg=None, target="/Player", component="Player_Tps_Controller"):
    b = {"target": target, "component": component, "op": op}
    if arg is not None:
        b["argument"] = arg
    return b


# A combo's equip button: the operation shows the combo's selection icon it is handed.
def combo_binding(k):
    b = binding("fight_combo%d_Equipped" % k)
    b["objectArgument"] = "/HUD/Gameplay/SelectionIcons/Combo%d" % k
    return b


def button(name, op=None, arg=None, pos=(0, 0), size=(160, 60), anchor=(0.5, 0.5), label=None,
           active=None, children=None, sprite=None, bindings=None, interactable=None):
    binds = list(bindings or [])
    if op:
        binds.insert(0, binding(op, arg))
    img = {"type": "Image"}
    if sprite:
        img["sprite"] = "sprite:" + sprite
    btn = {"type": "Button", "onClick": binds, "targetGraphic": "#Image"}
    if interactable is False:
        btn["interactable"] = False
    kids = list(children or [])
    if label is not None:
        kids.insert(0, text("Label", label, size=size, font=20))
    return obj(name, layer="UI", active=active, components=[rect(pos, size, anchor), img, btn],
               children=kids or None)


# A button that acts while held: `down` when the finger comes down, `up` when it lifts.
def hold_button(name, down, up, **kw):
    b = button(name, **kw)
    b["components"].append({"type": "EventTrigger", "onPointerDown": [binding(down)],
                            "onPointerUp": [binding(up)]})
    return b


def panel(name, children, active=False, size=(1280, 720)):
    return obj(name, layer="UI", active=active,
               components=[rect((0, 0), size), {"type": "Image", "color": [0, 0, 0, 0.6]}],
               children=children)


def bar(name, label, pos):
    return obj(name, layer="UI", components=[
        rect(pos, (260, 28), (0, 1)),
        {"type": "Image", "imageType": "Filled", "fillAmount": 1, "sprite": "sprite:bar_fill"}],
        children=[text("Text", label, size=(260, 28), font=18)])


def market():
    pages, tabs = [], []
    for k, g in enumerate(GUNS):
        name = g[0]
        rows = [
            text("Price", "%d$" % g[1], (0, 220)),
            text("Damage", "Damage : %d" % g[4], (-200, 140)),
            text("MaxDamage", "(Max : %d)" % g[7][0], (0, 140)),
            text("DamageCost", "+%d$" % g[8][1], (150, 140)),
            button("DamageButton", "damage_increment_store", name, (280, 140), label="+",
                   interactable=False),
            text("ClipSize", "ClipSize : %d Bullets" % g[3], (-200, 70)),
            text("MaxClipSize", "(Max : %d)" % g[7][1], (0, 70)),
            text("ClipSizeCost", "+%d$" % g[8][2], (150, 70)),
            button("ClipSizeButton", "clipsize_increment_store", name, (280, 70), label="+",
                   interactable=False),
            text("Bullets", "Bullets : %d" % g[2], (-200, 0)),
            text("BulletsCost", "+%d$" % g[8][0], (150, 0)),
            button("BulletsButton", "bullets_increment_store", name, (280, 0), label="+",
                   interactable=False),
            text("Range", "Range : %d" % g[5], (-200, -70)),
            text("MaxRange", "(Max : %d)" % g[7][2], (0, -70)),
            text("RangeCost", "+%d$" % g[8][3], (150, -70)),
            button("RangeButton", "gunrange_increment_store", name, (280, -70), label="+",
                   interactable=False),
            button("BuyButton", "Buy", name, (0, -200), label="Buy"),
            button("EquipButton", "Equipped", name, (0, -200), label="Equip", active=False),
        ]
        pages.append(obj(name, layer="UI", active=(k == 0) or False,
                         components=[rect((0, 0), (900, 560))], children=rows))
        tabs.append(button(name, None, pos=(-500 + 120 * k, 300), size=(110, 50), label=name,
                           bindings=[binding("click_sound_1")]))
    gun_tab_switches(tabs)
    upgrades = obj("Upgrades", layer="UI", components=[rect((0, -300), (900, 80))], children=[
        button("HealthButton", "health_increment_functionality", pos=(-200, 0), label="Health +",
               children=[text("Price", "%d$" % PLAYER["buy_price_health_storething"], (0, -40))]),
        button("StaminaButton", "stamina_increment_functionality", pos=(200, 0),
               label="Stamina +",
               children=[text("Price", "%d$" % PLAYER["buy_price_stamina_storething"], (0, -40))]),
    ])
    combos = obj("Combos", layer="UI", components=[rect((450, 0), (200, 400))], children=[
        button("EquipCombo1", pos=(0, 150), label="Combo 1",
               bindings=[combo_binding(1)]),
        button("BuyCombo2", "fight_combo2_Buy", pos=(0, 70),
               label="Combo 2  %d$" % PLAYER["price_combo_2"]),
        button("EquipCombo2", pos=(0, 70), label="Combo 2", active=False,
               bindings=[combo_binding(2)]),
        button("BuyCombo3", "fight_combo3_Buy", pos=(0, -10),
               label="Combo 3  %d$" % PLAYER["price_combo_3"]),
        button("EquipCombo3", pos=(0, -10), label="Combo 3", active=False,
               bindings=[combo_binding(3)]),
    ])
    return panel("Market", [
        text("Money", "$0", (500, 330)),
        obj("Tabs", layer="UI", components=[rect((0, 0), (1280, 720))], children=tabs),
        obj("Guns", layer="UI", components=[rect((0, 0), (900, 560))], children=pages),
        upgrades, combos,
        obj("Preview", layer="UI", components=[rect((-450, 0), (200, 400)), {
            "type": "Renderer", "materials": [{"name": "Shirt",
                                               "mainTexture": "texture:" + OUTFITS[0]}]}]),
        button("Close", "click_sound_2", pos=(580, 320), size=(80, 60), label="X",
               bindings=MARKET_CLOSE),
    ])


# The HUD's market button opens the market through the UI manager; its close button returns
# to the game: the pause cleared, the gameplay controls and the player's camera back.
MARKET_OPEN = [binding("market_btn_click", target="/HUD", component="UI_Manager")]
MARKET_CLOSE = [
    binding("resume_pause", target="/HUD", component="UI_Manager"),
    binding("SetActive", False, target="/HUD/Market", component="GameObject"),
    binding("SetActive", True, target="/HUD/Gameplay", component="GameObject"),
    binding("enabled", True, target="/CameraRig/Pivot/Main Camera", component="Camera"),
]
UI_MANAGER = {
    "type": "UI_Manager", "market_ui": "/HUD/Market", "selection_ui": "/HUD/Gameplay",
    "player_cam": "/CameraRig/Pivot/Main Camera", "total_score_market": "/HUD/Market/Money",
}


def hud():
    gameplay = obj("Gameplay", layer="UI", components=[rect((0, 0), (1280, 720))], children=[
        text("Money", "$0", (-120, -30), anchor=(1, 1)),
        text("Gems", "0", (-120, -70), anchor=(1, 1)),
        bar("HealthBar", "100%", (150, -30)),
        bar("StaminaBar", "100%", (150, -65)),
        city_wanted.meter(sys.modules[__name__]),
        obj("BulletsCounter", layer="UI", active=False,
            components=[rect((-150, -120), (200, 40), (1, 1))],
            children=[text("InClip", "0", (-40, 0), (80, 40)),
                      text("Stock", " / 0", (40, 0), (80, 40))]),
        obj("MoneyInformer", layer="UI", components=[rect((0, 120), (200, 120))],
            children=[text("Text%d" % k, "", (0, 40 * k), active=False) for k in range(3)]),
        obj("SelectionIcons", layer="UI", components=[rect((-150, -170), (80, 80), (1, 1))],
            children=[obj(n, layer="UI", active=False,
                          components=[rect((0, 0), (80, 80)),
                                      {"type": "Image", "sprite": "sprite:icon_" + n.lower()}])
                      for n in [g[0] for g in GUNS] + COMBOS]),
        # The touch layer's joysticks: "Move" moves, the one named with "Rotate" looks and acts.
        obj("Move", layer="UI", components=[rect((200, 200), (260, 260), (0, 0))],
            children=[obj("Joystick", layer="UI", components=[rect((0, 0), (120, 120)),
                                                              {"type": "Image"}])]),
        obj("RotateArea", layer="UI", components=[rect((-300, 250), (500, 400), (1, 0))],
            children=[obj("Joystick", layer="UI", components=[rect((0, 0), (120, 120)),
                                                              {"type": "Image"}])]),
        button("Run", None, pos=(-120, 360), size=(100, 100), anchor=(1, 0), label="Run"),
        button("Shoot", "shoot", pos=(-120, 120), size=(100, 100), anchor=(1, 0), label="Fire"),
        hold_button("Zoom", "zoomIN", "zoomOUT", pos=(-240, 120), size=(90, 90), anchor=(1, 0),
                    label="Zoom"),
        button("ThrowRope", "playThrowAnim", pos=(-360, 120), size=(90, 90), anchor=(1, 0),
               label="Rope"),
        button("Weapons", "Instant_action", pos=(-120, -250), size=(100, 100), anchor=(1, 1),
               label="Guns"),
        button("MarketButton", "click_sound_1", pos=(60, -120), size=(100, 60), anchor=(0, 1),
               label="Market", bindings=MARKET_OPEN),
        button("FlyOn", "fly_click", pos=(-480, 120), size=(90, 90), anchor=(1, 0), label="Fly"),
        button("FlyOff", "fly_off", pos=(-480, 120), size=(90, 90), anchor=(1, 0),
               label="Land", active=False),
        # The test drive sits on the ball button: it is offered only to the character on foot.
        button("TransformOn", "Transform_to_football", pos=(-600, 120), size=(90, 90),
               anchor=(1, 0), label="Ball", children=[
                   button("TestDrive", pos=(0, 120), size=(90, 90), label="Car",
                          bindings=TEST_DRIVE)]),
        button("TransformOff", "Transform_back_to_player", pos=(-600, 120), size=(90, 90),
               anchor=(1, 0), label="Back", active=False),
        button("Drive", "drive_car", pos=(-240, 240), size=(100, 100), anchor=(1, 0),
               label="Drive", active=False),
        button("DriveMission", "drive_car_m", pos=(-240, 240), size=(100, 100), anchor=(1, 0),
               label="Drive", active=False),
        button("DrivePolice", "drive_car_p", pos=(-240, 240), size=(100, 100), anchor=(1, 0),
               label="Drive", active=False),
        button("DriveFire", "drive_car_f", pos=(-240, 240), size=(100, 100), anchor=(1, 0),
               label="Drive", active=False),
        button("DriveTaxi", "drive_car_t", pos=(-240, 240), size=(100, 100), anchor=(1, 0),
               label="Drive", active=False),
        # The rope's push off the wall.
        button("PushOff", pos=(-360, 360), size=(90, 90), anchor=(1, 0), label="Push off",
               bindings=[binding("jumpFromWall", target="/Player/Rope",
                                 component="ropeFunctionality")]),
        button("Kick", "super_kick", pos=(-360, 240), size=(100, 100), anchor=(1, 0),
               label="Kick", active=False),
        button("Menu", "menu", pos=(60, -60), size=(100, 60), anchor=(0, 1), label="Menu"),
        city_quiz.hud_button(sys.modules[__name__]),
        city_tictactoe.hud_button(sys.modules[__name__]),
    ])
    quick = panel("QuickSelect", [
        obj("Guns", layer="UI", components=[rect((0, 80), (900, 120)),
                                            {"type": "GridLayoutGroup", "cellSize": [130, 110],
                                             "spacing": [10, 10], "constraint": "FixedRowCount",
                                             "constraintCount": 1}],
            # Opening the panel makes the buttons of owned guns take taps, and only those.
            children=[button(g[0], "Equipped_guns_for_instant_action", g[0], size=(130, 110),
                             label=g[0], interactable=False) for g in GUNS]),
        obj("Combos", layer="UI", components=[rect((0, -80), (500, 120))], children=[
            button("Combo1", pos=(-160, 0), label="Combo 1", bindings=[combo_binding(1)]),
            button("Combo2", pos=(0, 0), label="Combo 2", interactable=False,
                   bindings=[combo_binding(2)]),
            button("Combo3", pos=(160, 0), label="Combo 3", interactable=False,
                   bindings=[combo_binding(3)]),
        ]),
        button("Close", "cross_instant_action_panel", pos=(580, 320), size=(80, 60), label="X"),
    ])
    lose = panel("LosePanel", [
        text("Title", "Wasted", (0, 200), (400, 80), font=48),
        button("RetrieveWithMoney", "Retrieve_with_money", pos=(-160, 0), size=(240, 80),
               label="Revive", interactable=False,
               children=[text("Price", "-0$", (0, -50))]),
        button("RetrieveWithVideo", "Retrieve_With_Rewarded_video", pos=(160, 0),
               size=(240, 80), label="Watch video"),
        button("Menu", "menu", pos=(0, -200), label="Menu"),
    ])
    health_offer = panel("HealthRewardPanel", [
        text("Title", "Revive?", (0, 200), (400, 80), font=40),
        button("Watch", "watch_reward_health", pos=(0, 0), size=(240, 80), label="Watch video"),
        button("Cross", "cross_health", pos=(300, 200), size=(80, 60), label="X"),
    ])
    stamina_offer = panel("StaminaRewardPanel", [
        text("Title", "Out of stamina", (0, 200), (400, 80), font=40),
        button("Watch", "watch_reward_stamina", pos=(-160, 0), size=(240, 80),
               label="Watch video"),
        button("Gems", "FillStaminawith_gems", pos=(160, 0), size=(240, 80), label="5 gems"),
        button("Cross", "cross_stamina", pos=(300, 200), size=(80, 60), label="X"),
    ])
    guides = obj("Guides", layer="UI", components=[rect((0, 0), (1280, 720))], children=[
        text(n, t, active=False) for n, t in [
            ("MoveJoystick", "Drag to move"), ("RunButton", "Hold to run"),
            ("LookJoystick", "Hold to aim and fight"), ("TransformButton", "Become a ball"),
            ("FlyButton", "Tap to fly"), ("BuyGun", "Buy the pistol"),
            ("ExitMarket", "Close the market"), ("QuickPistol", "Pick the pistol"),
            ("QuickSelect", "Pick a weapon"), ("JumpButton", "Tap to jump"),
            ("RotateCamera", "Drag to look around"), ("BallDash", "Hold to charge a dash")]])
    return obj("HUD", layer="UI", components=[
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}, UI_MANAGER,
        rect((0, 0), (1280, 720))], children=[
        gameplay,
        panel("DriveUI", [button("Exit", "Exit_car", pos=(-120, -120), size=(100, 80),
                                 anchor=(1, 1), label="Exit")]
              + city_traffic.drive_ui_buttons(sys.modules[__name__]), size=(1280, 720)),
        *city_traffic.instruction_panels(sys.modules[__name__]),
        obj("ArcadeUI", layer="UI", active=False, components=[rect((0, 0), (1280, 720))],
            children=[button("Leave", pos=(-120, -120), size=(100, 80), anchor=(1, 1),
                             label="Leave", bindings=LEAVE_CAR)]),
        market(), quick, lose, health_offer, stamina_offer,
        panel("CheckNet", [text("Text", "No internet connection", size=(500, 60))]),
        panel("Loading", [text("Text", "Loading...", size=(400, 60))]),
        panel("MissionPassed", [text("Text", "Mission passed", size=(400, 60), font=40)]),
        city_quiz.panel(sys.modules[__name__]),
        guides,
        city_tictactoe.screen(sys.modules[__name__]),
    ])


def pickups(rng):
    """Money to walk over near the start, so that a first pistol is a short walk away."""
    x, y, z = spawn_point()
    out = []
    for k in range(MONEY_PICKUPS):
        out.append({"prefab": "MoneyPickup", "name": "Money_%d" % k,
                    "position": vec(x, CURB + 0.5, z + 6 + 4 * k)})
    return obj("Pickups", children=out)


def scene():
    rng = Rng(SEED)
    env, count = environment(rng)
    objects = [
        env,
        player(),
        robot_ball(),
        camera_rig(),
        crosshair_canvas(),
        hud(),
        obj("EventSystem", components=[{"type": "EventSystem"}]),
        obj("Pools", children=[obj("BloodImpacts"), obj("MuzzleFlashes")]),
        pickups(rng),
    ]
    objects += shooting_range() + story_props() + [prop_zones(), arcade_car()]
    objects += city_people.scene_objects(sys.modules[__name__])
    objects += city_traffic.scene_objects(sys.modules[__name__])
    objects += city_wanted.scene_objects(sys.modules[__name__])
    objects += city_physics.scene_objects(sys.modules[__name__])
    city_hud.extend(sys.modules[__name__], objects)
    city_jobs.extend(sys.modules[__name__], objects)
    city_gallery.extend(sys.modules[__name__], objects)
    objects += city_missions.scene_objects(sys.modules[__name__])
    objects += city_encounters.scene_objects(sys.modules[__name__])
    objects += city_story_cutscene.scene_objects(sys.modules[__name__])
    city_population.attach(sys.modules[__name__], objects)
    city_wanted.extend_manager(sys.modules[__name__], objects)
    city_money.extend(sys.modules[__name__], objects)
    city_training.extend(sys.modules[__name__], objects)
    return {"name": "GamePlay", "objects": objects}, count


# ----- the shooting range and the story shots' objects ----------------------------------------
RANGE_BLOCK = (3, 4)  # a park block just north of the start
RANGE_LAYER = "Props"  # one of SHOOTABLE_LAYERS
TARGET_SCALE = 5  # the size a target grows back to (shootingRespawn)
TARGET_SIZE = 0.2  # collider edge at scale 1: one metre at full size
TARGET_HEIGHT = CURB + 1.6  # centre height, at the camera's eye line
# tag, counter class, flag, x offset from the block's centre
GALLERY_TARGETS = [
    ("Mangoes", "ShootingMangoes", "mangoesBool", -12),
    ("Duck", "ShootingDuck", "duckBool", -6),
    ("Rabbit", "ShootingRabbit", "rabBool", 0),
    ("Heart", "HeartShooting", "heartBool", 6),
    ("Candle", "CandleShooting", "candleBool", 12),
]
TARGET_LINE = 10  # metres north of the block's centre
BACKSTOP_LINE = 14


def range_centre():
    x0, z0, x1, z1 = block_rect(*RANGE_BLOCK)
    return (x0 + x1) / 2, (z0 + z1) / 2


def gallery_target_positions():
    cx, cz = range_centre()
    return {tag: (cx + dx, TARGET_HEIGHT, cz + TARGET_LINE) for tag, _, _, dx in GALLERY_TARGETS}


def shooting_range():
    """An open-air gallery: five targets in a row, a backstop that laughs at misses, the host."""
    cx, cz = range_centre()
    at = gallery_target_positions()
    root = "/ShootingRange/"
    targets, board = [], []
    for tag, cls, flag, _ in GALLERY_TARGETS:
        x, y, z = at[tag]
        counter = {"type": cls, "hit": root + "Board/" + tag + "/Count",
                   "totalhit": root + "Board/" + tag + "/Target",
                   "reward": root + "Board/" + tag + "/Reward",
                   "particles": root + "Board/" + tag + "/Particles"}
        targets.append(obj(tag, tag=tag, layer=RANGE_LAYER, position=(x - cx, y, z - cz),
                           scale=(TARGET_SCALE,) * 3,
                           components=[box((TARGET_SIZE, TARGET_SIZE, TARGET_SIZE / 4)), counter]))
        board.append(obj(tag, children=[
            obj("Count", components=[{"type": "Text", "text": "0"}]),
            obj("Target", components=[{"type": "Text", "text": "10"}]),
            obj("Reward", active=False),
            obj("Particles", active=False, components=[
                {"type": "ParticleSystem", "duration": 1.0, "loop": False, "playOnAwake": True}]),
        ]))
    backstop = obj("Backstop", tag="Miss", layer=RANGE_LAYER,
                   position=(0, CURB + 2.5, BACKSTOP_LINE), components=[box((40, 5, 0.5))])
    host = obj("Host", position=(-20, CURB, TARGET_LINE), rotation=(0, 90, 0), components=[
        {"type": "Animator", "controller": "controller:ShootingHost"}])
    # Hit targets stay shrunk until this brings them all back.
    reset = button("ResetTargets", pos=(0, -140), size=(160, 60), anchor=(0.5, 1),
                   label="Reset targets",
                   bindings=[dict(binding("shootingRespawn"),
                                  objectArgument=root + "Targets/" + t[0])
                             for t in GALLERY_TARGETS])
    return [
        obj("ShootingRange", position=(cx, 0, cz), children=[
            obj("Targets", children=targets), backstop, host, obj("Board", children=board)]),
        obj("RangeUI", layer="UI", components=[
            {"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}, rect((0, 0), (1280, 720))],
            children=[reset]),
    ]


def shooting_host_controller():
    back = [when("Idle", exit_time=1.0, duration=0.2)]
    return {"parameters": [], "layers": [{"name": "Base", "weight": 1, "default": "Idle", "states": [
        state("Idle", 2.0),
        state("Sad Idle", 1.5, loop=False, transitions=back),
        state("Laughing", 2.0, loop=False, transitions=back),
    ]}]}


def story_props():
    """What the story rows of a shot show: the barrel's blast and the rescued hostage."""
    return [obj("Story", children=[
        obj("Blast", active=False, components=[
            {"type": "ParticleSystem", "duration": 1.0, "loop": False, "playOnAwake": True}]),
        obj("RescueGirl", active=False),
    ])]


# ----- flight, the robot ball, the rope, prop zones and the arcade car ------------------------
# The ball: the push is 10 × speed × the 0.02 s step, 200 N on 20 kg (10 m/s²); past 13 m/s the
# joystick only steers. A full dash (factor 220) from 65 m short of the crosshair gives about
# 14 m/s, well past the 7 m/s that knocks a person over.
BALL = {"mass": 20, "radius": 0.6, "speed": 1000, "angularDrag": 0.5}
BALL_GROUND = ["Default", "Ground", "Buildings", "Vehicles", "Props"]
# The rope holds on to buildings and props; `playerJump` pushes off the wall at 5 m/s (an
# acceleration over one 0.02 s step).
ROPE = {"range": 50, "playerJump": 250}
ROPE_LAYERS = ["Buildings", "Props"]
# Prop zones: block, zone centre offset from the block's centre, zone size, and the props as
# (kind, offset from the zone's centre). Crates, bins and cones, kinematic until knocked loose.
PROP_KINDS = {"Crate": ((0.8, 0.8, 0.8), 15), "Bin": ((0.6, 1.0, 0.6), 8),
              "Cone": ((0.4, 0.7, 0.4), 2)}
PROP_ZONES = [
    ((3, 4), (-6, -10), (30, 6, 14), [
        ("Crate", (-9, -3)), ("Crate", (-8, -3)), ("Bin", (-4, 2)), ("Cone", (0, 0)),
        ("Cone", (1.5, 0)), ("Cone", (3, 0)), ("Crate", (7, 3)), ("Bin", (9, -2))]),
    # North of the job cars parked across the square's middle.
    ((5, 1), (12, 14), (20, 6, 10), [
        ("Crate", (-6, -3)), ("Crate", (-5, -3)), ("Bin", (0, -2)), ("Cone", (-2, 2)),
        ("Cone", (0, 2)), ("Cone", (2, 2)), ("Crate", (6, 3)), ("Bin", (5, -1))]),
]
# The arcade car: 1000 kg on four wheel spheres, in the open square (5, 1) west of the parked job
# cars, facing south down 44 m of open slab.
ARCADE_CAR = {"position": (70, CURB + 0.45, -130), "yaw": 180, "mass": 1000, "drag": 0.2,
              "angularDrag": 4}


def robot_ball():
    b = BALL
    ball = {"type": "third_person_robot_ball", "Cam": "/CameraRig/Pivot/Main Camera",
            "layer": layer_mask(BALL_GROUND), "speed": b["speed"],
            "particle_for_collision": "Effects/Collision", "car_collision_audiosource": "Audio",
            "car_collide_sound": "clip:car_collide", "collect_money_sound": "clip:pickup",
            "energy_boost_sound": "clip:energy_boost",
            "audio_loop_gether_energy": "Effects/ChargeLoop",
            "gaining_energy_particle": "Effects/Charge", "flare_force_particle": "Effects/Flare",
            "football_force_tutorial_guidence": "/HUD/Guides/BallDash"}
    effect = {"type": "ParticleSystem", "duration": 0.5, "loop": False, "playOnAwake": False}
    return obj("RobotBall", tag="player_football", layer="Player", active=False,
               position=spawn_point(), components=[
                   {"type": "Rigidbody", "mass": b["mass"], "angularDrag": b["angularDrag"]},
                   {"type": "SphereCollider", "radius": b["radius"]},
                   {"type": "Renderer", "materials": [
                       {"name": "Ball", "mainTexture": "texture:ball_" + OUTFITS[0]}]},
                   ball], children=[
        # Frees a prop it touches a little before the ball's shell reaches it.
        obj("FrontSensor", layer="Player", components=[
            {"type": "SphereCollider", "radius": b["radius"] + 0.3, "isTrigger": True},
            {"type": "football_front_sensor"}]),
        prop_zone_sensor(),
        obj("Audio", components=[{"type": "AudioSource", "playOnAwake": False}]),
        obj("Effects", children=[
            obj("Collision", components=[effect]),
            obj("Charge", active=False, components=[dict(effect, loop=True, playOnAwake=True)]),
            obj("ChargeLoop", active=False, components=[
                {"type": "AudioSource", "clip": "clip:gather_energy", "loop": True}]),
            obj("Flare", active=False, components=[dict(effect, playOnAwake=True)])]),
    ])


def prop_zone_sensor():
    """What a prop zone's trigger counts as the player: on the character and on the ball."""
    return obj("PropSensor", tag="dynamic_obj_player", layer="Player", position=(0, 0.3, 0),
               components=[{"type": "SphereCollider", "radius": 0.3, "isTrigger": True}])


def rope_objects():
    hand = bone_paths()["RightHand"]
    rope = {"type": "ropeFunctionality", "player": "/Player", "playerAnimation": "/Player",
            "playerRigidbody": "/Player", "tp_character": "/Player",
            "playerHand": "/Player/" + hand, "crossHair": "/CrosshairCanvas/Crosshair",
            "lineRenderer": ".", "layerMask": layer_mask(ROPE_LAYERS),
            "range": ROPE["range"], "playerJump": ROPE["playerJump"]}
    line = {"type": "LineRenderer", "enabled": False, "startWidth": 0.04, "endWidth": 0.04}
    return [
        obj("Rope", components=[line, rope]),
        # The coiled rope at the belt: a line from its anchor down to the character's feet.
        obj("RopeAnchor", position=(0.2, 1.0, 0.1), components=[
            {"type": "LineRenderer", "startWidth": 0.03, "endWidth": 0.03},
            {"type": "Rope", "player": "/Player", "end": ".", "rope": "."}]),
    ]


def prop_zones():
    zones = []
    for k, (blk, off, size, props) in enumerate(PROP_ZONES):
        x0, z0, x1, z1 = block_rect(*blk)
        cx, cz = (x0 + x1) / 2 + off[0], (z0 + z1) / 2 + off[1]
        kids = []
        for n, (kind, (px, pz)) in enumerate(props):
            (sx, sy, sz), mass = PROP_KINDS[kind]
            # Named after the zone too: a knocked prop leaves its holder, and its name alone
            # still finds it.
            kids.append(obj("%s_%d%d_%d" % (kind, blk[0], blk[1], n), tag="props", layer="Props",
                            position=(px, CURB + sy / 2, pz), components=[
                                {"type": "Rigidbody", "mass": mass, "isKinematic": True},
                                box((sx, sy, sz))]))
        zones.append(obj("Zone_%d_%d" % blk, layer="Trigger", position=(cx, 0, cz), components=[
            box(size, (0, size[1] / 2, 0), trigger=True),
            {"type": "visible_invisible_object_script", "dynamic_objects": "Props"}], children=[
            obj("Props", active=False, children=kids)]))
    return obj("PropZones", children=zones)


def arcade_car():
    c = ARCADE_CAR
    wheels = [("FrontLeft", -0.8, 1.3), ("RearLeft", -0.8, -1.3), ("FrontRight", 0.8, 1.3),
              ("RearRight", 0.8, -1.3)]
    kids = [obj("Body", position=(0, 0.55, 0), components=[box((1.8, 0.9, 4.2))])]
    for name, x, z in wheels:
        mesh = obj("Mesh")
        if name.startswith("Front"):
            kids.append(obj(name + "Pivot", position=(x, 0, z), children=[mesh]))
        else:
            kids.append(obj(name, position=(x, 0, z), children=[mesh]))
        kids.append(obj(name + "Wheel", position=(x, 0, z), components=[
            {"type": "SphereCollider", "radius": 0.45}]))
    ctl = {"type": "CarController", "enabled": False,
           "frontleftwheel": "FrontLeftPivot/Mesh", "frontrightwheel": "FrontRightPivot/Mesh",
           "rearleftwheel": "RearLeft/Mesh", "rearRightwheel": "RearRight/Mesh",
           "LFWheelTransform": "FrontLeftPivot", "RFWheelTransform": "FrontRightPivot"}
    return obj("ArcadeCar", layer="Vehicles", position=c["position"], rotation=(0, c["yaw"], 0),
               components=[
        {"type": "Rigidbody", "mass": c["mass"], "drag": c["drag"],
         "angularDrag": c["angularDrag"]}, ctl], children=kids)


# The arcade car's test drive: the character steps aside (hidden where it stands), the car takes
# the move joystick and the camera follows it; "Leave" hands both back.
TEST_DRIVE = [
    binding("fly_off"),
    binding("SetActive", False, target="/Player", component="GameObject"),
    binding("enabled", True, target="/ArcadeCar", component="CarController"),
    dict(binding("SetTarget", target="/CameraRig", component="FreeLookCam"),
         objectArgument="/ArcadeCar"),
    binding("SetActive", True, target="/HUD/ArcadeUI", component="GameObject"),
    binding("SetActive", False, target="/HUD/Gameplay", component="GameObject"),
]
LEAVE_CAR = [
    binding("enabled", False, target="/ArcadeCar", component="CarController"),
    binding("SetActive", True, target="/Player", component="GameObject"),
    dict(binding("SetTarget", target="/CameraRig", component="FreeLookCam"),
         objectArgument="/Player"),
    binding("SetActive", True, target="/HUD/Gameplay", component="GameObject"),
    binding("SetActive", False, target="/HUD/ArcadeUI", component="GameObject"),
]


def gunplay_controller_fields():
    return {"blast": "/Story/Blast", "rescuegirl": "/Story/RescueGirl", "UI": "/HUD/Gameplay",
            "shootAnim": "/ShootingRange/Host"}


def gun_tab_switches(tabs):
    """Each gun tab shows its own page of the market and hides the others."""
    pages = ["/HUD/Market/Guns/" + g[0] for g in GUNS]
    for tab, page in zip(tabs, pages):
        tab["components"].append({"type": "gun_on", "gun_detail": page,
                                  "other_gun_details": [p for p in pages if p != page]})
        for c in tab["components"]:
            if c["type"] == "Button":
                c["onClick"].append({"target": "/HUD/Market/Tabs/" + tab["name"],
                                     "component": "gun_on", "op": "press"})


# ----- the player's animator controller ------------------------------------------------------
def state(name, length=1.0, loop=True, events=None, transitions=None, root=None, hooks=None,
          speed_parameter=None):
    s = {"name": name, "length": num(length), "loop": loop}
    if speed_parameter:
        s["speed_parameter"] = speed_parameter
    if root:
        s["root_motion"] = root
    if events:
        s["events"] = [{"time": num(t), "op": op} for t, op in events]
    if hooks:
        s["hooks"] = hooks
    if transitions:
        s["transitions"] = transitions
    return s


def when(to, *conds, exit_time=None, duration=0.1):
    t = {"to": to, "duration": num(duration)}
    if conds:
        t["conditions"] = [dict(c) for c in conds]
    if exit_time is not None:
        t["exit_time"] = num(exit_time)
    return t


def is_true(p):
    return {"parameter": p, "mode": "true"}


def is_false(p):
    return {"parameter": p, "mode": "false"}


# Events the controller's operations receive (the motor's "backForce" and "jummp" sit on the
# climb's top and the airborne state).
WALK_EVENTS = [(0.25, "walksound"), (0.75, "walksound2")]
GUN_WALK_EVENTS = [(0.25, "walksound_withgun"), (0.75, "walksound_withgun2")]
COMBO_EVENTS = {
    "Combo1": [(0.1, "Left_Punch_Sound_Effect"), (0.2, "LeftPunchHitAnim"),
               (0.35, "Right_Punch_Sound_Effect"), (0.45, "RightPunchHitAnim"),
               (0.6, "Left_Kick_Sound_Effect"), (0.7, "LeftKickMidHitAnim"),
               (0.85, "Right_Kick_Sound_Effect"), (0.95, "RightKickMidHitAnim")],
    "Combo2": [(0.1, "Left_Punch_Sound_Effect"), (0.2, "LeftPunchHitRoundAnim"),
               (0.3, "Right_Punch_Sound_Effect"), (0.4, "Right_Punch_Overhand"),
               (0.55, "Left_Kick_Sound_Effect"), (0.65, "LeftKickMidComboHitAnim"),
               (0.8, "Right_Kick_Sound_Effect"), (0.9, "RightKickDownHitAnim")],
    "Combo3": [(0.1, "Left_Punch_Sound_Effect"), (0.2, "Hit_Rabbit_Punch_Left"),
               (0.3, "Right_Punch_Sound_Effect"), (0.4, "Hit_Rabbit_Punch_Right"),
               (0.55, "Right_Kick_Sound_Effect"), (0.65, "RightKickUpperHitAnim"),
               (0.8, "Left_Kick_Sound_Effect"), (0.9, "Mid_kickRound_left")],
    "Combo4": [(0.15, "Right_Kick_Sound_Effect"), (0.3, "RightKickLowRoundHitAnim"),
               (0.5, "Right_Punch_Sound_Effect"), (0.6, "Superpunch_Right"),
               (0.8, "Right_Kick_Sound_Effect"), (0.9, "Hit_Right_Kick_Uppercut")],
}


# Where the four hit points of the melee blows land, in the player's frame (docs/CONTENT.md).
MELEE_REACH = [("LeftFist", (-0.15, 1.35, 0.75)), ("RightFist", (0.15, 1.35, 0.75)),
               ("LeftKick", (-0.1, 0.9, 0.8)), ("RightKick", (0.1, 0.9, 0.8))]


# The melee moves' hit and whoosh events; an animator whose events reach no operation refuses to
# run.
CONTROLLER_HAS_MELEE_EVENTS = True


# State hooks the game registers (an unknown hook fails the controller's load).
REGISTERED_HOOKS = ["hit_reaction_end_behavior", "reloading_Exit_Behaviour"]


def hooks(*names):
    return [n for n in names if n in REGISTERED_HOOKS] or None


def melee_events(combo):
    return COMBO_EVENTS[combo] if CONTROLLER_HAS_MELEE_EVENTS else None


WALK_SPEED = 1.5  # m/s


def player_controller():
    gun_names = [g[0] for g in GUNS]
    params = [{"name": n, "type": "float", "default": 0}
              for n in ["Forward", "Turn", "Jump", "JumpLeg", "floatClimb"]]
    # The gait: the motor raises it from 1 at a walk to RUN_GAIT at a full run.
    params.append({"name": "GaitSpeed", "type": "float", "default": 1})
    bools = ["Crouch", "OnGround", "IsClimbing", "isClimbing", "isChatpar", "has_gun",
             "Have_Bullets", "Reloading", "Equip_Rifles", "Equip_Pistols", "hit_impact",
             "player_hit_impact", "Melee_attack", "Melee_Combo1", "Melee_Combo2",
             "Melee_Combo3", "Melee_Combo4", "drive_car", "exit_car", "Fly", "GetUpFromBelly",
             "GetUpFromBack", "isNot", "jumpFromWall"] + gun_names
    params += [{"name": n, "type": "bool", "default": n == "OnGround"} for n in bools]

    # A walk ("Forward" 1) covers WALK_SPEED; the run ("Forward" 2 at the gait's top, times the
    # controller's 1.3) about 5.5 m/s.
    move = {"velocity": [0, 0, WALK_SPEED], "parameter": "Forward", "angular": 180,
            "angular_parameter": "Turn"}
    short = [g[0] for g in GUNS if g[11] == "short"]
    big = [g[0] for g in GUNS if g[11] == "big"]
    to_air = when("Airborne", is_false("OnGround"))
    to_climb = when("Climb", is_true("isClimbing"))
    to_fly = when("Fly", is_true("Fly"))
    armed_short = [when("GroundedWithShortGuns", is_true(n)) for n in short]
    armed_big = [when("GroundedWithBigGuns", is_true(n)) for n in big]
    base = [
        state("Grounded", 1.0, events=WALK_EVENTS, root=move,
              speed_parameter="GaitSpeed",
              transitions=[to_air, to_climb, to_fly, when("Crouching", is_true("Crouch"))]
              + armed_short + armed_big),
        state("GroundedWithShortGuns", 1.0, events=GUN_WALK_EVENTS, root=move,
              speed_parameter="GaitSpeed",
              transitions=[to_air, when("Grounded", is_false("has_gun"))]),
        state("GroundedWithBigGuns", 1.0, events=GUN_WALK_EVENTS, root=move,
              speed_parameter="GaitSpeed",
              transitions=[to_air, when("Grounded", is_false("has_gun"))]),
        state("Crouching", 1.0, root=move, transitions=[when("Grounded", is_false("Crouch"))]),
        state("Airborne", 1.0, loop=False, events=[(0, "Jump_Start_Sound"), (0.1, "jummp")],
              transitions=[when("Grounded", is_true("OnGround")),
                           when("ClimbTop", is_true("isChatpar"))]),
        state("ClimbTop", 0.5, loop=False, events=[(1.0, "backForce")],
              transitions=[when("Grounded", is_false("isChatpar"), duration=0.2)]),
        state("Climb", 1.5, loop=False,
              transitions=[when("ClimbTop", is_true("isChatpar")),
                           when("Grounded", is_false("isClimbing"), duration=0.2)]),
        state("Fly", 1.0, transitions=[when("Grounded", is_false("Fly"), duration=0.3)]),
        state("Melee_Combo1", 2.4, events=melee_events("Combo1"),
              transitions=[when("Grounded", is_false("Melee_Combo1"))]),
        state("Melee_Combo2", 2.4, events=melee_events("Combo2"),
              transitions=[when("Grounded", is_false("Melee_Combo2"))]),
        state("Melee_Combo3", 2.4, events=melee_events("Combo3"),
              transitions=[when("Grounded", is_false("Melee_Combo3"))]),
        state("Melee_Combo4", 2.0, events=melee_events("Combo4"),
              transitions=[when("Grounded", is_false("Melee_Combo4"))]),
        state("SuperKick", 1.2, loop=False,
              events=[(0.5, "Super_Kick_Event")] if CONTROLLER_HAS_MELEE_EVENTS else None,
              transitions=[when("Grounded", exit_time=1.0)]),
        # The door closes 1.5 s after it opens: time to slide onto the seat past a driver
        # being pulled out the other way.
        state("drive_car", 2.5, loop=False,
              events=[(0.2, "door_open_event"), (0.8, "door_roll_event")],
              transitions=[when("Sit_In_Car", exit_time=1.0)]),
        state("Sit_In_Car", 1.0, transitions=[when("exit_car", is_true("exit_car"))]),
        state("exit_car", 2.0, loop=False,
              events=[(0.25, "out_of_car"), (0.85, "out_car_door_close")],
              transitions=[when("Grounded", exit_time=1.0)]),
        state("transform_football", 1.0, loop=False,
              transitions=[when("Grounded", exit_time=1.0)]),
        state("throwRope", 0.8, loop=False, transitions=[when("Grounded", exit_time=1.0)]),
        state("StandUpFromBack", 2.0, loop=False,
              transitions=[when("Grounded", exit_time=1.0)]),
        state("StandUpFromBelly", 2.0, loop=False,
              transitions=[when("Grounded", exit_time=1.0)]),
    ]
    # Boarding starts from any state but the car's own three: from any-state it would start
    # again from the seat, where "drive_car" stays true until the exit.
    for st in base:
        if st["name"] not in ("drive_car", "Sit_In_Car", "exit_car"):
            st.setdefault("transitions", []).append(when("drive_car", is_true("drive_car")))
    base_any = [
        when("Melee_Combo1", is_true("Melee_attack"), is_true("Melee_Combo1")),
        when("Melee_Combo2", is_true("Melee_attack"), is_true("Melee_Combo2")),
        when("Melee_Combo3", is_true("Melee_attack"), is_true("Melee_Combo3")),
        when("Melee_Combo4", is_true("Melee_attack"), is_true("Melee_Combo4")),
        when("StandUpFromBack", is_true("GetUpFromBack"), duration=0),
        when("StandUpFromBelly", is_true("GetUpFromBelly"), duration=0),
    ]
    # Aiming and firing: one state per gun; its length is the gun's time between shots.
    aim = [state("Empty", 1.0)]
    aim_any = [when("Reload", is_true("has_gun"), is_true("Reloading"))]
    for g in GUNS:
        name, rate = g[0], g[10]
        aim.append(state(name, rate, events=[(0.5, "Shoot_Event")],
                         transitions=[when("Empty", is_false(name), duration=0.05),
                                      when("Empty", is_false("Have_Bullets"), duration=0.05)]))
        aim_any.append(when(name, is_true("has_gun"), is_true(name), is_true("Have_Bullets"),
                            duration=0.05))
    aim.append(state("Reload", 1.5, loop=False,
                     events=[(0.3, "ReloadSound")], hooks=hooks("reloading_Exit_Behaviour"),
                     transitions=[when("Empty", exit_time=1.0, duration=0)]))
    arms = [
        state("Empty", 1.0),
        state("Equip_Rifles", 0.6, loop=False, events=[(0.5, "Equip_Rifles")],
              transitions=[when("Empty", exit_time=1.0)]),
        state("Equip_Pistols", 0.5, loop=False, events=[(0.5, "Equip_Pistols")],
              transitions=[when("Empty", exit_time=1.0)]),
        state("Hit", 0.5, loop=False, hooks=hooks("hit_reaction_end_behavior"),
              transitions=[when("Empty", exit_time=1.0)]),
    ]
    # People's blows play these by name; on the upper body, so the legs keep walking.
    arms += [state(n, 0.8, loop=False, transitions=[when("Empty", exit_time=1.0, duration=0.2)])
             for n in city_people.PLAYER_BLOW_REACTIONS]
    arms_any = [when("Equip_Rifles", is_true("Equip_Rifles")),
                when("Equip_Pistols", is_true("Equip_Pistols")),
                when("Hit", is_true("player_hit_impact"))]
    return {
        "parameters": params,
        "layers": [
            {"name": "Base", "weight": 1, "default": "Grounded", "states": base,
             "any_state": base_any},
            {"name": "Aim", "weight": 1, "default": "Empty", "states": aim, "any_state": aim_any},
            {"name": "Arms", "weight": 1, "default": "Empty", "states": arms,
             "any_state": arms_any},
        ],
    }


# ----- prefabs -------------------------------------------------------------------------------
def prefabs():
    out = {
        "MoneyPickup": {"name": "MoneyPickup", "tag": "Money", "layer": "Pickups", "components": [
            {"type": "SphereCollider", "radius": 0.5, "isTrigger": True}]},
        # Pooled: each switches itself off once shown, which frees it for the next shot.
        "BloodImpact": {"name": "BloodImpact", "active": False, "components": [
            {"type": "ParticleSystem", "duration": 0.5, "loop": False, "playOnAwake": True},
            {"type": "wait_and_off", "off_val": 0.5}]},
        "MuzzleFlash": {"name": "MuzzleFlash", "active": False, "components": [
            {"type": "ParticleSystem", "duration": 0.1, "loop": False, "playOnAwake": True},
            {"type": "muzzleparticle_off", "time_off": 0.1}]},
    }
    # A chase camera for a car and a minimap pin whose marker stays on the map's rim; their
    # target and player are set where they are placed.
    out["CarCamera"] = {"name": "CarCamera", "components": [
        {"type": "Camera", "enabled": False, "fieldOfView": 60},
        {"type": "CarCam", "lineOfSightMask": layer_mask(["Ground", "Buildings"])}]}
    out["MinimapPin"] = {"name": "MinimapPin", "children": [
        obj("Marker", layer="Minimap", position=(0, -20, 0), components=[
            {"type": "MinimapMarker"}, {"type": "Clamped_inside_minimap", "MinimapSize": 60}])]}
    # One-off copies made at a hit point: each destroys itself once played.
    for name in ["Blood", "Hit", "HitDuck", "HitMango", "HitRabbit", "CarCollide"]:
        out[name] = {"name": name, "components": [
            {"type": "ParticleSystem", "duration": 0.5, "loop": False, "playOnAwake": True},
            {"type": "Destroy", "destroyTime": 1}]}
    out.update(city_people.prefabs(sys.modules[__name__]))
    out.update(city_traffic.prefabs(sys.modules[__name__]))
    city_jobs.extend_prefabs(sys.modules[__name__], out)
    city_money.extend_prefabs(out)
    return out


def dump(doc):
    return json.dumps(doc, indent=1, sort_keys=True, ensure_ascii=False) + "\n"


def outputs():
    doc, _ = scene()
    files = {
        "data/scenes/GamePlay.json": dump(doc),
        "data/animators/Player.json": dump(player_controller()),
        "data/animators/ShootingHost.json": dump(shooting_host_controller()),
    }
    files.update(city_people.outputs(sys.modules[__name__]))
    files.update(city_menu.outputs(sys.modules[__name__]))
    files.update(city_story.outputs(sys.modules[__name__]))
    files.update(city_money.outputs(sys.modules[__name__]))
    files.update(city_training.outputs(sys.modules[__name__]))
    for name, p in prefabs().items():
        files["data/prefabs/%s.json" % name] = dump(p)
    return files


def parse_args(argv):
    parser = argparse.ArgumentParser(
        description="Builds the city scene, the player's animator controller and the prefabs the "
        "scene places, under data/.")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; exit 1 if a committed file differs")
    parser.add_argument("--root", default=ROOT,
                        help="the repository to write into or check (default: this one)")
    return parser.parse_args(argv)


def main(argv):
    args = parse_args(argv)
    check, root = args.check, args.root
    bad = 0
    for rel, content in sorted(outputs().items()):
        path = os.path.join(root, rel)
        if check:
            try:
                with open(path, "r", encoding="utf-8", newline="") as f:
                    same = f.read() == content
            except OSError:
                same = False
            if not same:
                print("differs: " + rel)
                bad += 1
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(content)
    if check:
        return 1 if bad else 0
    _, count = scene()
    print("wrote %d files; %d buildings" % (len(outputs()), count))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
