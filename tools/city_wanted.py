"""The wanted level's city content: the meter on the HUD, the population manager's meter
reference, and the periodic one-star timer. tools/make_city.py calls in here and passes itself as
`city`.
"""

METER_PATH = "/HUD/Gameplay/WantedMeter"


def meter(city):
    """The meter fills in fifths, one per star."""
    return city.obj("WantedMeter", layer="UI", components=[
        city.rect((150, -100), (200, 36), (0, 1)),
        {"type": "Image", "imageType": "Filled", "fillAmount": 0,
         "sprite": "sprite:wanted_stars"}],
        children=[city.text("Label", "Wanted", (-140, 0), (80, 36), font=18)])


def find(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
        hit = find(o.get("children", []), name)
        if hit:
            return hit
    return None


def extend_manager(city, objects):
    """The population manager's meter."""
    manager = find(objects, "AI_Manager")
    manager["components"][0]["police_star_img"] = METER_PATH + "#Image"


def scene_objects(city):
    return [city.obj("Benefits", components=[{"type": "Benefits"}])]
