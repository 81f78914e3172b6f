"""The city HUD's pause menu, settings panel, quick-buy panel, mission notification, the gallery's
teleport buttons, the rain and the two loading screens (back to the menu, and the restart that
reloads the city). tools/make_city.py calls `extend` with itself as `city` and the scene's objects.
"""
import json
import os

HUD = "/HUD/"
PAUSE = HUD + "PausePanel/"
SETTINGS = HUD + "SettingsPanel/"
QUICK = HUD + "InstantBuy/"
# name on the button, the UI manager's operation
PRESETS = [("Great", "Great_Quality"), ("Normal", "Normal_Quality"), ("Low", "Low_Quality"),
           ("Very low", "VeryLow_Quality")]
RAIN_RATE = 400  # drops a second while it rains


def build_index(city, name):
    with open(os.path.join(city.ROOT, "data", "scenes", "build.json"), encoding="utf-8") as f:
        return json.load(f)["scenes"].index(name)


_city = None


def _ui(op, arg=None):
    return _city.binding(op, arg, target="/HUD", component="UI_Manager")


def show(path, on):
    return _city.binding("SetActive", on, target=path, component="GameObject")


def pause_panel(c):
    return c.panel("PausePanel", [
        c.text("Title", "Paused", (0, 260), (400, 80), font=48),
        c.text("Money", "$0", (0, 190)),
        # The offer: the UI manager draws it when the panel opens; one tap credits it once.
        c.button("Bonus", pos=(0, 110), size=(260, 70),
                 bindings=[_ui("test"), show(PAUSE + "Bonus", False)],
                 children=[c.text("Label", "+0$", size=(260, 70), font=22)]),
        c.button("Resume", pos=(0, 20), size=(260, 70), label="Resume",
                 bindings=[_ui("resume_pause"), _ui("resume")]),
        c.button("Settings", pos=(0, -60), size=(260, 70), label="Settings",
                 bindings=[_ui("settings")]),
        c.button("Restart", pos=(0, -140), size=(260, 70), label="Restart",
                 bindings=[_ui("restartafterTIme")]),
        c.button("Menu", "menu", pos=(0, -220), size=(260, 70), label="Main menu"),
        c.text("NetCheck", "No internet connection", (0, -300), (500, 50), active=False),
    ])


def settings_panel(c):
    presets = [c.button(name.replace(" ", ""), pos=(-330 + 220 * k, 150), size=(200, 70),
                        label=name, bindings=[_ui(op)]) for k, (name, op) in enumerate(PRESETS)]

    def slider(name, y):
        return c.obj(name, layer="UI", components=[
            c.rect((80, y), (400, 40)),
            {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1}],
            children=[c.text("Label", name, (-320, 0), (200, 40))])
    return c.obj("SettingsPanel", layer="UI", active=False, components=[
        c.rect((0, 0), (1280, 720)), {"type": "Image", "color": [0, 0, 0, 0.6]},
        {"type": "VolumeSetting", "audioMixer": "mixer:Master",
         "Music": SETTINGS + "Music#Slider", "Sound": SETTINGS + "Sound#Slider"}], children=[
        c.text("Title", "Settings", (0, 260), (400, 80), font=48),
        c.obj("Presets", layer="UI", components=[c.rect((0, 0), (1280, 720))], children=presets),
        slider("Music", 40), slider("Sound", -30),
        c.button("Rain", pos=(0, -130), size=(200, 60), label="Rain",
                 bindings=[_ui("barishHo"), _ui("settingsoff")]),
        c.button("Close", pos=(580, 320), size=(80, 60), label="X",
                 bindings=[_ui("settingsoff")]),
    ])


def instant_buy_panel(c):
    # Health and stamina upgrades and the first pistol, bought without opening the market.
    return c.panel("InstantBuy", [
        c.text("Title", "Quick buy", (0, 260), (400, 80), font=48),
        c.button("Health", "health_increment_functionality", pos=(-300, 60), size=(240, 80),
                 label="Health +",
                 children=[c.text("Price", "%d$" % c.PLAYER["buy_price_health_storething"],
                                  (0, -60))]),
        c.button("Stamina", "stamina_increment_functionality", pos=(0, 60), size=(240, 80),
                 label="Stamina +",
                 children=[c.text("Price", "%d$" % c.PLAYER["buy_price_stamina_storething"],
                                  (0, -60))]),
        c.button("Pistol", "Buy", c.GUNS[0][0], pos=(300, 60), size=(240, 80),
                 label=c.GUNS[0][0],
                 children=[c.text("Price", "%d$" % c.GUNS[0][1], (0, -60))]),
        c.button("Close", pos=(580, 320), size=(80, 60), label="X",
                 bindings=[_ui("close_instant_buy")]),
    ])


def notification(c):
    return c.obj("MissionNotification", layer="UI", active=False,
                 components=[c.rect((0, 250), (500, 70)), {"type": "Image"}], children=[
                     c.text("Text", "A mission is waiting", size=(420, 60)),
                     c.button("Close", pos=(220, 0), size=(60, 60), label="X",
                              bindings=[show(HUD + "MissionNotification", False)])])


def loading_screen(c, name, index):
    return c.obj(name, layer="UI", active=False, components=[
        c.rect((0, 0), (1280, 720)), {"type": "Image", "color": [0, 0, 0, 1]},
        {"type": "Loading", "_index": index}],
        children=[c.text("Text", "Loading...", size=(400, 60))])


def gallery_points(c):
    """Where the gallery's teleports put the player: at the range's firing line, and back on the
    street south of it."""
    cx, cz = c.range_centre()
    return c.obj("GalleryPoints", children=[
        c.obj("ShootingPlace", position=(cx, c.CURB + 0.02, cz)),
        c.obj("Destination", position=(cx, c.CURB + 0.02, cz - 30))])


def weather(c):
    return c.obj("Weather", children=[
        c.obj("Sky"),
        c.obj("Rain", active=False, position=(0, 40, 0), components=[
            {"type": "ParticleSystem", "duration": 20.0, "loop": True, "playOnAwake": True}])])


def ui_manager_fields(c):
    return {
        "pausepanel": HUD + "PausePanel", "settings_panel": HUD + "SettingsPanel",
        "instant_buy_panel": HUD + "InstantBuy", "Zoombtn": HUD + "Gameplay/Zoom",
        "total_score_pausepanel": PAUSE + "Money",
        "text_mesh_reward_money_decide_text_gameplay": PAUSE + "Bonus/Label",
        "NetCheck": PAUSE + "NetCheck", "player": "/Player",
        "destination": "/GalleryPoints/Destination",
        "ShootingPlace": "/GalleryPoints/ShootingPlace",
        "missionNotification": HUD + "MissionNotification",
        "weather": "/Weather/Sky", "barish": "/Weather/Rain", "Loading": HUD + "RestartLoading",
    }


def hud_buttons(c):
    return [
        c.button("Pause", pos=(180, -60), size=(100, 60), anchor=(0, 1), label="Pause",
                 bindings=[show(PAUSE + "Bonus", True), _ui("pause_panel")]),
        c.button("InstantBuyButton", pos=(180, -120), size=(100, 60), anchor=(0, 1),
                 label="Buy", bindings=[_ui("Instant_Buy_things")]),
        c.button("Gallery", pos=(300, -60), size=(100, 60), anchor=(0, 1), label="Gallery",
                 bindings=[_ui("acceptShooting"), show(HUD + "Gameplay/Gallery", False),
                           show(HUD + "Gameplay/LeaveGallery", True)]),
        c.button("LeaveGallery", pos=(300, -60), size=(100, 60), anchor=(0, 1),
                 label="Leave", active=False,
                 bindings=[_ui("exitShooting"), show(HUD + "Gameplay/LeaveGallery", False),
                           show(HUD + "Gameplay/Gallery", True)]),
    ]


def extend(city, objects):
    """Adds the panels to the HUD and the objects they use to the scene."""
    global _city
    _city = city
    hud = next(o for o in objects if o["name"] == "HUD")
    manager = next(c for c in hud["components"] if c["type"] == "UI_Manager")
    manager.update(ui_manager_fields(city))
    gameplay = next(o for o in hud["children"] if o["name"] == "Gameplay")
    gameplay["children"] += hud_buttons(city)
    # The HUD's Menu buttons (the player's `menu`) show this one: it loads the main menu.
    kids = hud["children"]
    k = next(i for i, o in enumerate(kids) if o["name"] == "Loading")
    kids[k] = loading_screen(city, "Loading", build_index(city, "MainMenu"))
    kids += [pause_panel(city), settings_panel(city), instant_buy_panel(city),
             notification(city), loading_screen(city, "RestartLoading",
                                                build_index(city, "GamePlay"))]
    objects += [gallery_points(city), weather(city),
                {"name": "AudioManager", "components": [
                    {"type": "AudioManager", "mixer": "mixer:Master"}]}]
