"""The city's cars: one prefab per model (four traffic models, the four job cars and the chasing
police car; the traffic models are the population manager's templates, tools/city_population.py)
and the parked job cars. tools/make_city.py calls in here and passes itself as `city`, whose
tables (the grid, the layers) and helpers (obj, box, vec...) this module builds on; the lanes
themselves are city_people's.

Every car has its root at road level, centred between its wheels:

    Car_X (tag AI_Cars or Five_Star, Rigidbody, main_car_ai_script)
      Body/BodyCollider          the collider others hit: two levels below the root, tagged
      Wheel_Colliders/Wheel_XX   sphere colliders with wheel_script
      Wheel_Meshes/XX[/Tyre]     what the wheels hang and spin (front wheels turn a pivot)
      Sensor                     the front sensor trigger
      SeatTrigger                the boarding sphere; child 1 is the door point
      Seat, Door, CenterOfMass, EngineSound, CollisionSound, CollisionParticle/Sparks,
      Smoke, Exploded/parts
"""
import city_people

# ----- the models ------------------------------------------------------------------------
# With 100 kg of body a horsepower of 120 holds about 8 m/s against the drag, the tyres' friction
# and the down-force: a city pace at which the steering of 120 keeps a lane through a corner.
# Braking (throttle 0) presses the car onto the road at 3 m/s^2 per m/s and stops it in about
# two metres, inside its sensor's five.
# name, (width, height, length), wheel radius, mass, (horsepower, steering, grip),
# (player horsepower, steering, grip)
MODELS = [
    ("Sedan", (1.8, 1.4, 4.2), 0.35, 100, (120, 120, 300), (170, 40, 300)),
    ("Hatchback", (1.7, 1.45, 3.7), 0.33, 90, (110, 125, 280), (160, 42, 280)),
    ("Van", (2.0, 2.1, 4.8), 0.38, 130, (138, 125, 380), (210, 36, 380)),
    ("Pickup", (1.9, 1.7, 4.9), 0.4, 120, (130, 125, 360), (200, 38, 360)),
    # The job cars: parked where the player finds them.
    ("Ambulance", (2.0, 2.3, 5.2), 0.4, 140, (165, 110, 400), (220, 36, 400)),
    ("Police", (1.8, 1.45, 4.4), 0.35, 100, (130, 120, 300), (190, 40, 300)),
    ("FireTruck", (2.3, 2.6, 6.5), 0.45, 180, (210, 100, 500), (260, 32, 500)),
    ("Taxi", (1.8, 1.45, 4.3), 0.35, 100, (120, 120, 300), (170, 40, 300)),
    # Police cars sent after the player by the wanted level.
    ("PoliceChase", (1.8, 1.45, 4.4), 0.35, 100, (130, 120, 300), (190, 40, 300)),
]
TRAFFIC_MODELS = ["Sedan", "Hatchback", "Van", "Pickup"]
# model -> the seat trigger's tag (the job its boarding starts)
JOB_CARS = {"Ambulance": "car_sit_trigger_Mission", "Police": "car_sit_trigger_P",
            "FireTruck": "car_sit_trigger_f", "Taxi": "car_sit_trigger_t"}
FIVE_STAR = "PoliceChase"
# Drivers are the city's people made seated drivers ("Sit_in_car"): a police car seats its
# officer at once, and a seated driver's own start-up keeps it on. driver prefab -> person prefab
DRIVER_KINDS = {"Driver_Civilian": "Enemy_Civilian", "Driver_Gangster": "Enemy_Gangster",
                "Driver_Police": "Enemy_Police"}
# The draw never takes a car's last template, so the third civilian stands for the others.
TRAFFIC_DRIVERS = ["prefab:Driver_Civilian", "prefab:Driver_Gangster", "prefab:Driver_Civilian"]
POLICE_DRIVERS = ["prefab:Driver_Police"]
CAR_MASS_DRAG = 0.3
CAR_ANGULAR_DRAG = 1.0
WHEEL_HANG = 1.5  # suspension range = radius / 3 x this
SENSOR_LENGTH = 5.0
SEAT_TRIGGER_RADIUS = 3.0
DOOR_OPEN = (0, 45, 0)  # the door's local rotation when open; closed is (0, 0, 0)
SOUNDS = {"engine": "clip:car_engine", "horn": "clip:car_horn", "collide": "clip:car_collide",
          "human": "clip:human_collide_car"}
# A seat trigger's tag shows the HUD's drive button for its car.
CARS_BOARDABLE = True

# The job cars stand in a row in the open square away from the shooting range.
JOB_PARK_BLOCK = (5, 1)
# Parking places: the outer half of each edge road, where no lane runs (the edge blocks' lanes
# keep to the inner half). A car left here blocks no traffic. (side, metres along the side);
# the sides are the roads at x = +/-HALF ("east", "west") and z = +/-HALF ("north", "south").
PARKING_OUT = 3.0  # metres beyond the edge road's centre line
PARKING = [("east", -150), ("east", -30), ("east", 150), ("east", 90),
           ("west", -90), ("west", 30), ("west", 150), ("west", -180),
           ("north", -150), ("north", -30), ("north", 90), ("north", 180),
           ("south", -90), ("south", 30), ("south", 150), ("south", -180)]
# A car waits on every other place at the start.
PARKED_MODELS = ["Sedan", "Hatchback", "Van", "Pickup"]


def model(name):
    for m in MODELS:
        if m[0] == name:
            return m
    raise KeyError(name)


def wheel_layout(size, r):
    w, _, l = size
    track = w / 2 - r * 0.75
    base = l / 2 - r * 2.2
    return [("FL", -track, base, True), ("FR", track, base, True),
            ("BL", -track, -base, False), ("BR", track, -base, False)]


def car_prefab(city, name):
    _, size, r, mass, (hp, steer, grip), (php, psteer, pgrip) = model(name)
    w, h, l = size
    five_star = name == FIVE_STAR
    tag = "Five_Star" if five_star else "AI_Cars"
    obj, box, vec = city.obj, city.box, city.vec
    wheels = wheel_layout(size, r)

    body = obj("Body", children=[
        obj("BodyCollider", tag=tag, layer="Vehicles", position=(0, r + (h - r) / 2, 0),
            components=[box((w, h - r, l))])])
    colliders, meshes = [], []
    for key, x, z, front in wheels:
        mesh_path = "../../Wheel_Meshes/" + key + ("/Tyre" if front else "")
        wheel = {"type": "wheel_script", "body_and_wheel_meshes": "../..",
                 "wheelObj": mesh_path, "wheelHangDistance": WHEEL_HANG}
        if front:
            wheel["turnObj"] = "../../Wheel_Meshes/" + key
        colliders.append(obj("Wheel_" + key, layer="Vehicles", position=(x, r, z), components=[
            {"type": "SphereCollider", "radius": r}, wheel]))
        meshes.append(obj(key, position=(x, r, z),
                          children=[obj("Tyre")] if front else None))
    sensor = obj("Sensor", layer="Ignore Raycast", position=(0, 0, l / 2 + SENSOR_LENGTH / 2),
                 components=[box((w - 0.2, 1.0, SENSOR_LENGTH), center=(0, 0.9, 0), trigger=True),
                             {"type": "front_sensor_trigger"}])
    seat_tag = None
    if CARS_BOARDABLE:
        seat_tag = JOB_CARS.get(name, "car_sit_trigger")
    door_x = -(w / 2 + 0.6)
    seat_trigger = obj("SeatTrigger", tag=seat_tag, layer="Ignore Raycast", position=(0, 0.9, 0),
                       components=[{"type": "SphereCollider", "radius": SEAT_TRIGGER_RADIUS,
                                    "isTrigger": True}],
                       children=[obj("PassengerPoint", position=(-door_x, -0.9, 0.3),
                                     rotation=(0, -90, 0)),
                                 obj("DoorPoint", position=(door_x, -0.9, 0.3),
                                     rotation=(0, 90, 0))])
    parts = [obj(p, position=pos, active=True, components=[
        {"type": "Rigidbody", "mass": 10, "isKinematic": True}, box(s)])
        for p, pos, s in [("Hood", (0, h * 0.6, l * 0.3), (w * 0.9, 0.1, l * 0.3)),
                          ("Roof", (0, h, -l * 0.05), (w * 0.85, 0.1, l * 0.4))]]
    children = [
        body,
        obj("Wheel_Colliders", children=colliders),
        obj("Wheel_Meshes", children=meshes),
        sensor,
        seat_trigger,
        obj("Seat", position=(-w * 0.22, r + 0.2, l * 0.03)),
        obj("Door", position=(-w / 2, r + 0.45, l * 0.15)),
        obj("CenterOfMass", position=(0, r + 0.05, 0)),
        obj("EngineSound", components=[{"type": "AudioSource", "clip": SOUNDS["engine"],
                                        "loop": True, "playOnAwake": True, "volume": 0.6}]),
        obj("CollisionSound", components=[{"type": "AudioSource", "playOnAwake": False}]),
        obj("CollisionParticle", children=[obj("Sparks", components=[
            {"type": "ParticleSystem", "duration": 0.5, "loop": False, "playOnAwake": False}])]),
        obj("Smoke", active=False, components=[
            {"type": "ParticleSystem", "duration": 2.0, "loop": True, "playOnAwake": True}]),
        obj("Exploded", active=False, children=parts),
    ]
    script = {
        "type": "main_car_ai_script",
        "horsepower": hp, "steering": steer, "tireGrip": grip,
        "player_horse_power": php, "player_steering": psteer, "player_tire_grip": pgrip,
        "Sensor_collider": "Sensor", "main_body_collider": "Body/BodyCollider",
        "center_of_mass": "CenterOfMass",
        "car_audio_source": "EngineSound#AudioSource",
        "car_collision_audiosource": "CollisionSound#AudioSource",
        "car_horn": SOUNDS["horn"], "car_collide_sound": SOUNDS["collide"],
        "human_collide_sound": SOUNDS["human"],
        "car_Trigger": "SeatTrigger", "car_sit_transform": "Seat", "car_door": "Door",
        "Drivers": POLICE_DRIVERS if five_star else (
            [] if name in JOB_CARS else TRAFFIC_DRIVERS),
        "Body": "Body", "Wheel_Meshes": "Wheel_Meshes", "Wheel_Colliders": "Wheel_Colliders",
        "Exploded_objects_parent": "Exploded",
        "all_exploding_objects": ["Exploded/" + p["name"] for p in parts],
        "car_health_down_smoke": "Smoke", "collision_particle": "CollisionParticle",
    }
    if five_star:
        script["police_car"] = True
    if name in JOB_CARS:
        script["mission_car"] = True
    # Switched on while the player walks to the door, so the walk goes round the car. It carves:
    # as a crowd member it would stand for a circle round the whole length, door point included.
    obstacle = {"type": "NavMeshObstacle", "enabled": False, "shape": "Box", "carving": True,
                "size": [w, h, l], "center": [0, h / 2, 0]}
    comps = [{"type": "Rigidbody", "mass": mass, "drag": CAR_MASS_DRAG,
              "angularDrag": CAR_ANGULAR_DRAG}, script, obstacle]
    return {"name": "Car_" + name, "tag": tag, "layer": "Vehicles", "components": comps,
            "children": children}


def driver_prefab(city, name):
    kind = next(k for k in city_people.KINDS if k[0] == DRIVER_KINDS[name])
    _, tag, _, pay, guns, shoot_distance, melee = kind
    return city_people.person(city, name, tag, "Sit_in_car", pay, guns, shoot_distance, melee)


def prefabs(city):
    out = {"Car_" + m[0]: car_prefab(city, m[0]) for m in MODELS}
    out.update({name: driver_prefab(city, name) for name in DRIVER_KINDS})
    return out


def lane_name(i, j, lane):
    return "Drive_%d_%d_%s" % (i, j, lane)


def job_cars(city):
    x0, z0, x1, z1 = city.block_rect(*JOB_PARK_BLOCK)
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    out = []
    for k, name in enumerate(JOB_CARS):
        out.append({"prefab": "Car_" + name, "name": name,
                    "position": city.vec(cx - 12 + 8 * k, city.CURB + 0.02, cz),
                    "rotation": city.vec(0, 180, 0)})
    return city.obj("JobCars", children=out)


def parking_place(city, side, along):
    """(x, z, yaw) of a parking place: on the edge road's outer half, facing along the road."""
    edge = city.HALF + PARKING_OUT
    return {"east": (edge, along, 0), "west": (-edge, along, 180),
            "north": (along, edge, 270), "south": (along, -edge, 90)}[side]


def parking(city):
    """The parking places (empty markers the autopilot's drives end at) and the cars parked on
    every other one: parked cars of the city, never driving off and never despawning."""
    spots, cars = [], []
    for k, (side, along) in enumerate(PARKING):
        x, z, yaw = parking_place(city, side, along)
        spots.append(city.obj("Spot_%02d" % k, position=(x, 0, z)))
        if k % 2 == 0:
            cars.append({"prefab": "Car_" + PARKED_MODELS[(k // 2) % len(PARKED_MODELS)],
                         "name": "Parked_%02d" % k, "position": city.vec(x, 0.6, z),
                         "rotation": city.vec(0, yaw, 0),
                         "overrides": {"#main_car_ai_script.mission_car": True}})
    return [city.obj("ParkingSpots", children=spots), city.obj("ParkedCars", children=cars)]


def scene_objects(city):
    return [job_cars(city)] + parking(city)


# ----- the player's side: the HUD's driving buttons and the job cars' instruction panels -----
# The pedals and the steering hold the input's buttons of the same names while a finger is down.
DRIVE_BUTTONS = [("Race", (-120, 120)), ("Brake", (-240, 120)), ("Left", (120, 120)),
                 ("Right", (240, 120))]
# model -> the instruction panel's name and text; the panel's button hands the exit back.
JOB_INSTRUCTIONS = [
    ("AmbulanceInstruction", "Ambulance job: drive the injured to the hospital."),
    ("CopInstruction", "Police job: chase down the wanted gangsters."),
    ("FirefighterInstruction", "Fire brigade job: put out the fires in the city."),
    ("TaxiInstruction", "Taxi job: pick up the passenger and drive to the drop point."),
]


def drive_ui_buttons(city):
    out = []
    for name, (x, y) in DRIVE_BUTTONS:
        anchor = (1, 0) if x < 0 else (0, 0)
        b = city.button(name, None, pos=(x, y), size=(100, 100), anchor=anchor, label=name)
        here = "/HUD/DriveUI/" + name
        b["components"] += [
            {"type": "TouchButton", "buttonName": name},
            {"type": "EventTrigger",
             "onPointerDown": [city.binding("Press", target=here, component="TouchButton")],
             "onPointerUp": [city.binding("Release", target=here, component="TouchButton")]}]
        out.append(b)
    return out


def instruction_panels(city):
    hud = "/HUD/"
    out = []
    for name, line in JOB_INSTRUCTIONS:
        out.append(city.panel(name, [
            city.text("Text", line, (0, 60), (800, 80), font=30),
            city.button("Close", pos=(0, -80), size=(200, 70), label="OK", bindings=[
                city.binding("SetActive", False, target=hud + name, component="GameObject"),
                city.binding("SetActive", True, target=hud + "DriveUI/Exit",
                             component="GameObject")])]))
    return out


def controller_fields():
    hud = "/HUD/"
    out = {"car_door_open_sound": "clip:car_door_open",
           "car_door_close_sound": "clip:car_door_close"}
    out.update({name: hud + name for name, _ in JOB_INSTRUCTIONS})
    return out
