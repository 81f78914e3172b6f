"""The population manager of the city: its templates, pool sizes, limits, radii and masks.
tools/make_city.py calls in here and passes itself as `city`, whose tables (the layers) and helpers
(obj, layer_mask) this module builds on; the nodes it searches are city_people's loops.

The manager rides on the camera rig, so that its searches follow the player everywhere in the
city; the camera is also what people and cars measure their despawn distance from.
"""
import city_people

# The limits and radii of the Great graphics preset: the scene starts at them.
CARS = 10
HUMAN = 10
RADIUS_CARS = 90
RADIUS_HUMANS = 80
# The counters let one object more than the limit in (a placement is refused only once the
# counted total passes it), and people and cars that have just left the search radius are still
# on their way out to the despawn distance. The pools hold the limit, the one more, and four
# objects on their way back: the Great preset's cap is met wherever the player stands.
CARS_POOL = CARS + 1 + 4
HUMAN_POOL = HUMAN + 1 + 4
# Police characters are made one per template: officers for one to four stars, soldiers for five.
POLICE_OFFICERS = 6
POLICE_SOLDIERS = 4
POLICE_HUMAN = POLICE_OFFICERS + POLICE_SOLDIERS
CAR_TEMPLATES = ["Car_Sedan", "Car_Hatchback", "Car_Van", "Car_Pickup"]
# Civilians twice as often as each of the others among the first copies, then a random template.
HUMAN_TEMPLATES = ["Enemy_Civilian", "Enemy_Gangster", "Enemy_Civilian", "Enemy_Thug",
                   "Enemy_Civilian", "Enemy_Police", "Enemy_Army"]
POLICE_TEMPLATES = ["Enemy_Police"] * POLICE_OFFICERS + ["Enemy_Army"] * POLICE_SOLDIERS
POLICE_CAR_TEMPLATES = ["Car_PoliceChase"]
# Nothing within these of a node. A car's body ends 2-3.3 m from its centre, so 2.5 m keeps a
# placed car clear of the next one; people on the sidewalk stand 2.7 m from the curb lane's nodes
# and do not block it (at 7 m the passers-by kept the streets short of cars). A person
# strolls at 0.5 m/s; sidewalk nodes lie 11.25 m apart.
AVOID_NEAR_CARS = 2.5
AVOID_NEAR_HUMAN = 3.0
NEAR_CARS = ["Player", "Enemy", "Vehicles", "five_star_cop"]
NEAR_HUMAN = ["Player", "Enemy", "Vehicles", "five_star_cop"]


def manager(city):
    mask = city.layer_mask
    return {"type": "AI_Manager",
            "total_cars_pool_spawned": CARS_POOL, "cars": CARS,
            "total_human_pool_spawned": HUMAN_POOL, "human": HUMAN,
            "Police_human": POLICE_HUMAN,
            "cars_ai": ["prefab:" + t for t in CAR_TEMPLATES],
            "humans_ai": ["prefab:" + t for t in HUMAN_TEMPLATES],
            "police_humans_ai": ["prefab:" + t for t in POLICE_TEMPLATES],
            "police_cars_ai": ["prefab:" + t for t in POLICE_CAR_TEMPLATES],
            "radius_for_creating_ai_cars": RADIUS_CARS,
            "radius_for_creating_ai_humans": RADIUS_HUMANS,
            "radius_avoid_near_obstacle": AVOID_NEAR_CARS,
            "radius_avoid_near_human": AVOID_NEAR_HUMAN,
            "mask_for_forward_path": 1 << city_people.FORWARD_LANE_LAYER,
            "mask_for_backward_path": 1 << city_people.BACKWARD_LANE_LAYER,
            "mask_for_humanai_path": mask(["PathNodes"]),
            "mask_for_near_cars": mask(NEAR_CARS),
            "mask_for_near_human": mask(NEAR_HUMAN)}


def attach(city, objects):
    """Puts the manager under the camera rig among the scene's objects."""
    rig = next(o for o in objects if o["name"] == "CameraRig")
    rig.setdefault("children", []).append(
        city.obj("AI_Manager", components=[manager(city)]))
