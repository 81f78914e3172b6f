"""The city's physics settings: the layers of the path nodes answer queries only (the population
manager looks them up; nothing ever touches them). tools/make_city.py calls in here and passes
itself as `city`.
"""

import city_people


def scene_objects(city):
    layers = (1 << city.LAYERS["PathNodes"]) | (1 << city_people.FORWARD_LANE_LAYER) | (
        1 << city_people.BACKWARD_LANE_LAYER)
    return [city.obj("PhysicsSettings",
                     components=[{"type": "PhysicsSettings", "queryOnlyLayers": layers}])]
