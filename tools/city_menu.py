"""The scenes before the city: the splash ("Splash", build index 0), the main menu ("MainMenu":
the network gate, balances, free cash and gems, the daily reward, the consent panel, the level
selection with its loading bar, the settings, the gun showroom, the wardrobe and advert-shop
screens, the outside pages and the exit panel) and the showroom's way into the city ("New City
Baked": a loading screen). tools/make_city.py calls `outputs` with itself as `city`.
"""
import json
import os

import city_money

MENU = "/Menu/"
FREE_CASH = 500  # dollars a free-cash advert pays
SPLASH_SECONDS = 3
# the showroom: name, money price, gem price, damage, target, power, magazine
SHOWROOM = [
    ("Pistol", 0, 0, 20, 35, 20, 12),
    ("Rivolver", 600, 2, 45, 40, 45, 6),
    ("Smg3", 1200, 5, 15, 35, 30, 30),
    ("Shotgun", 1800, 8, 60, 15, 60, 8),
    ("Rifle", 2500, 10, 30, 100, 50, 30),
]


def build_index(city, name):
    with open(os.path.join(city.ROOT, "data", "scenes", "build.json"), encoding="utf-8") as f:
        return json.load(f)["scenes"].index(name)


def to(c, op, arg=None, component="MainMenu"):
    return c.binding(op, arg, target="/Menu", component=component)


def mm(c, op, arg=None):
    return to(c, op, arg, component="menu_manager")


def show(c, path, on):
    return c.binding("SetActive", on, target=path, component="GameObject")


def audio_manager():
    return {"name": "AudioManager", "components": [
        {"type": "AudioManager", "mixer": "mixer:Master"}]}


def canvas(c, name, children, components=(), active=None):
    return c.obj(name, layer="UI", active=active, components=[
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}, c.rect((0, 0), (1280, 720))]
        + list(components), children=children)


def loading_screen(c, name, index, active=False):
    return c.obj(name, layer="UI", active=active, components=[
        c.rect((0, 0), (1280, 720)), {"type": "Image", "color": [0, 0, 0, 1]},
        {"type": "Loading", "_index": index}],
        children=[c.text("Text", "Loading...", size=(400, 60))])


def splash(c):
    return {"name": "Splash", "objects": [
        canvas(c, "Splash", [c.text("Title", "BOROUGH", size=(600, 120), font=72)],
               [{"type": "splash_screen_script", "main_menu_things": "/MainMenuThings"}]),
        # What the splash hands over to: the loading screen of the main menu.
        canvas(c, "MainMenuThings", [loading_screen(c, "Loading", build_index(c, "MainMenu"),
                                                    active=True)], active=False),
        audio_manager(),
        c.obj("EventSystem", components=[{"type": "EventSystem"}]),
    ]}


def menu_buttons(c):
    play = [mm(c, "play_btn_sound"), mm(c, "Play_btn")]
    return [
        c.text("Money", "$0", (-160, -40), anchor=(1, 1)),
        c.text("Gems", "0", (-160, -80), anchor=(1, 1)),
        # The two ways into the game: the first start's, and the one once the opening was seen.
        c.button("Play", pos=(0, 60), size=(300, 90), label="Play", bindings=play),
        c.button("Continue", pos=(0, 60), size=(300, 90), label="Continue", active=False,
                 bindings=play),
        c.button("FreeCash", pos=(-450, 200), size=(220, 70), label="Free $%d" % FREE_CASH,
                 bindings=[to(c, "FreeCash", FREE_CASH)]),
        c.button("FreeGems", pos=(-450, 120), size=(220, 70), label="Free gems",
                 bindings=[to(c, "freeGems")]),
        c.button("DailyRewardButton", pos=(-450, 40), size=(220, 70), label="Daily reward",
                 bindings=[to(c, "dailyReward")]),
        c.button("Showroom", pos=(450, 200), size=(220, 70), label="Guns",
                 bindings=[to(c, "showCharacter"), show(c, MENU + "Showroom", True)]),
        c.button("Wardrobe", pos=(450, 120), size=(220, 70), label="Wardrobe",
                 bindings=[to(c, "showCharacter"), show(c, MENU + "Wardrobe", True)]),
        c.button("AdShop", pos=(450, 40), size=(220, 70), label="Free rewards",
                 bindings=[show(c, MENU + "AdShop", True)]),
        c.button("SettingsButton", pos=(450, -40), size=(220, 70), label="Settings",
                 bindings=[show(c, MENU + "SettingsPanel", True)]),
        c.button("RateUs", pos=(-450, -200), size=(160, 60), label="Rate us",
                 bindings=[to(c, "rateUS")]),
        c.button("PrivacyPolicy", pos=(-270, -200), size=(160, 60), label="Privacy",
                 bindings=[to(c, "PP")]),
        c.button("MoreApps", pos=(-90, -200), size=(160, 60), label="More games",
                 bindings=[to(c, "MoreApps")]),
        c.button("Videos", pos=(90, -200), size=(160, 60), label="Videos",
                 bindings=[mm(c, "youtube_sharing_btn")]),
        c.button("PrivacyDocument", pos=(270, -200), size=(160, 60), label="Terms",
                 bindings=[mm(c, "privacy_policy_btn")]),
        c.button("ExitButton", pos=(450, -200), size=(160, 60), label="Exit",
                 bindings=[show(c, MENU + "ExitPanel", True)]),
    ]


def selection_panel(c):
    # Two levels: the city, and the story level "first"; each button starts the loading bar on
    # its scene.
    return c.panel("SelectionPanel", [
        c.text("Title", "Choose a level", (0, 260), (500, 80), font=40),
        c.button("City", pos=(0, 40), size=(320, 100), label="Free roam: the city",
                 bindings=[mm(c, "play_btn_sound"), mm(c, "cityscene")]),
        c.button("Story", pos=(0, -100), size=(320, 100), label="The story",
                 bindings=[mm(c, "play_btn_sound"), mm(c, "firstscene")]),
        c.button("Back", pos=(-560, 320), size=(120, 60), label="Back",
                 bindings=[mm(c, "back")]),
    ])


def loading_panel(c):
    return c.obj("LoadingPanel", layer="UI", active=False, components=[
        c.rect((0, 0), (1280, 720)), {"type": "Image", "color": [0, 0, 0, 1]},
        {"type": "Change_Scene_Loading_bar", "loadingProgbar": MENU + "LoadingPanel/Bar#Image"}],
        children=[
            c.text("Text", "Loading...", (0, 60), (400, 60)),
            c.obj("Bar", layer="UI", components=[
                c.rect((0, -20), (600, 30)),
                {"type": "Image", "imageType": "Filled", "fillAmount": 0,
                 "sprite": "sprite:bar_fill"}])])


def settings_panel(c):
    def slider(name, y):
        return c.obj(name, layer="UI", components=[
            c.rect((80, y), (400, 40)),
            {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1}],
            children=[c.text("Label", name, (-320, 0), (200, 40))])
    panel = MENU + "SettingsPanel/"
    return c.obj("SettingsPanel", layer="UI", active=False, components=[
        c.rect((0, 0), (1280, 720)), {"type": "Image", "color": [0, 0, 0, 0.6]},
        {"type": "VolumeSetting", "audioMixer": "mixer:Master",
         "Music": panel + "Music#Slider", "Sound": panel + "Sound#Slider"}], children=[
        c.text("Title", "Settings", (0, 260), (400, 80), font=48),
        c.button("Low", pos=(-150, 150), size=(220, 70), label="Low quality",
                 bindings=[mm(c, "low_quality_seeting")]),
        c.button("VeryLow", pos=(150, 150), size=(220, 70), label="Very low quality",
                 bindings=[mm(c, "verylow_quality_seeting")]),
        slider("Music", 40), slider("Sound", -30),
        c.button("Close", pos=(580, 320), size=(80, 60), label="X",
                 bindings=[show(c, MENU + "SettingsPanel", False)]),
    ])


def showroom(c):
    root = MENU + "Showroom/"
    picks = [c.button(g[0], pos=(-400 + 200 * k, -180), size=(180, 60), label=g[0],
                      bindings=[c.binding("next", k, target=MENU + "Showroom",
                                          component="WeaponManager")])
             for k, g in enumerate(SHOWROOM)]
    wm = {"type": "WeaponManager",
          "GunModels": ["/ShowroomModels/" + g[0] for g in SHOWROOM],
          "total_score_gameplay": root + "Money", "Gems": root + "Gems",
          "GunName": root + "GunName", "BuyButton": root + "BuyButton", "Lock": root + "Lock",
          "Select": root + "Select", "purchaseSucessfully": root + "Bought",
          "purchaseFailed": root + "Failed",
          "gunB": [{"name": g[0], "index": k, "price": g[1], "gems": g[2], "Damage": g[3],
                    "target": g[4], "power": g[5], "magazine": g[6]}
                   for k, g in enumerate(SHOWROOM)]}

    def notice(name, message):
        return c.panel(name, [
            c.text("Text", message, size=(500, 60), font=32),
            c.button("Close", pos=(0, -100), size=(160, 60), label="OK",
                     bindings=[show(c, root + name, False)])])
    wm_op = lambda op: c.binding(op, target=MENU + "Showroom", component="WeaponManager")
    return c.obj("Showroom", layer="UI", active=False, components=[
        c.rect((0, 0), (1280, 720)), {"type": "Image", "color": [0, 0, 0, 0.3]}, wm], children=[
        c.text("Money", "$0", (-160, -40), anchor=(1, 1)),
        c.text("Gems", "0", (-160, -80), anchor=(1, 1)),
        c.text("GunName", SHOWROOM[0][0], (0, 260), (400, 60), font=36),
        c.obj("Picks", layer="UI", components=[c.rect((0, 0), (1280, 720))], children=picks),
        c.button("Previous", pos=(-560, 0), size=(100, 80), label="<",
                 bindings=[wm_op("previous")]),
        c.obj("BuyButton", layer="UI", components=[
            c.rect((0, -280), (260, 80)), {"type": "Image"},
            {"type": "Button", "onClick": [wm_op("BuyGun")], "targetGraphic": "#Image"}],
            children=[c.text("Price", "0$", (-60, 0), (120, 60)),
                      c.text("GemPrice", "0", (60, 0), (120, 60))]),
        c.text("Lock", "Locked", (0, -200), (200, 50)),
        c.button("Select", pos=(0, -280), size=(260, 80), label="Play with it",
                 bindings=[wm_op("SelectGun")]),
        notice("Bought", "Bought!"), notice("Failed", "Not enough money or gems"),
        c.button("Back", pos=(-560, 320), size=(120, 60), label="Back",
                 bindings=[to(c, "HideCharacter"), show(c, MENU + "Showroom", False)]),
    ])


def daily_canvas(c):
    root = "/DailyRewardCanvas/"
    close = [show(c, "/DailyRewardCanvas", False), show(c, MENU + "DailyPanel", False)]
    return canvas(c, "DailyRewardCanvas", [
        c.text("Title", "Daily reward", (0, 220), (400, 80), font=48),
        c.text("Day", "Day 1", (0, 120), (300, 60), font=32),
        c.text("Reward", "", (0, 50), (300, 60), font=32),
        c.button("Claim", pos=(0, -60), size=(260, 80), label="Claim",
                 bindings=[c.binding("Claim", target="/DailyRewardCanvas",
                                     component="DailyRewardPanel")]),
        c.button("Close", pos=(580, 320), size=(80, 60), label="X", bindings=close),
    ], [{"type": "DailyRewardPanel", "dayText": root + "Day", "rewardText": root + "Reward",
         "claimButton": root + "Claim#Button"}], active=False)


def main_menu(c):
    menu_fields = {
        "type": "MainMenu", "menuPanel": MENU + "MenuPanel", "ExitPanel": MENU + "ExitPanel",
        "dailyCanvas": MENU + "DailyPanel", "CheckNet": MENU + "CheckNet",
        "Loading": MENU + "MenuPanel/Play", "SLoading": MENU + "MenuPanel/Continue",
        "total_score_gameplay": MENU + "MenuPanel/Money", "Gems": MENU + "MenuPanel/Gems",
        "canvas": "/Menu#Canvas", "dailyRewardCanvas": "/DailyRewardCanvas#Canvas"}
    manager_fields = {
        "type": "menu_manager", "text_mesh_money_score": MENU + "SelectionPanel/Money",
        "text_mesh_reward_money_decide_text": MENU + "SelectionPanel/Offer",
        "settings_panel": MENU + "SettingsPanel", "loading_panel": MENU + "LoadingPanel",
        "gdpr_panel": MENU + "GdprPanel", "Selection_panel": MENU + "SelectionPanel",
        "audio_source": "/Menu#AudioSource", "btn_sound_clip": "clip:button_click"}
    selection = selection_panel(c)
    selection["children"] += [c.text("Money", "$0", (-160, -40), anchor=(1, 1))]
    selection["children"] += [c.text("Offer", "", (-160, -80), anchor=(1, 1), active=False)]
    menu = c.obj("Menu", layer="UI", components=[
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay",
         "worldCamera": "/MenuCamera", "planeDistance": 5},
        c.rect((0, 0), (1280, 720)), menu_fields, manager_fields,
        {"type": "AudioSource", "playOnAwake": False, "outputGroup": "Sound",
         "outputMixer": "mixer:Master"}], children=[
        c.obj("MenuPanel", layer="UI", components=[c.rect((0, 0), (1280, 720))],
              children=menu_buttons(c)),
        selection, loading_panel(c), settings_panel(c), showroom(c),
        city_money.wardrobe(c, MENU), city_money.ad_shop(c, MENU),
        c.panel("DailyPanel", []),
        c.panel("ExitPanel", [
            c.text("Text", "Leave the game?", (0, 100), (500, 60), font=36),
            c.button("Yes", pos=(-150, -40), size=(200, 70), label="Yes",
                     bindings=[to(c, "Exit")]),
            c.button("No", pos=(150, -40), size=(200, 70), label="No",
                     bindings=[show(c, MENU + "ExitPanel", False)])]),
        c.panel("CheckNet", [
            c.text("Text", "No internet connection", (0, 60), (500, 60)),
            c.button("Retry", pos=(0, -60), size=(200, 70), label="Retry",
                     bindings=[to(c, "RloadScene")])]),
        c.panel("GdprPanel", [
            c.text("Text", "We use your data to show adverts.", (0, 60), (700, 60)),
            c.button("Accept", pos=(0, -60), size=(200, 70), label="Accept",
                     bindings=[mm(c, "gdpr_yes")])], active=True),
    ])
    preview = c.obj("CharacterPreview", position=(0, 0, 4), rotation=(0, 180, 0),
                    children=[city_money.menu_body(c)])
    return {"name": "MainMenu", "objects": [
        c.obj("MenuCamera", position=(0, 1.5, 0), components=[
            {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 100}]),
        preview, city_money.wardrobe_preview(c),
        c.obj("ShowroomModels", position=(0, 1, 3), children=[
            c.obj(g[0], active=False) for g in SHOWROOM]),
        menu, daily_canvas(c),
        {"name": "GameManager", "components": [{"type": "GameManager"}]},
        audio_manager(),
        c.obj("EventSystem", components=[{"type": "EventSystem"}]),
    ]}


def showroom_exit(c):
    """The showroom's Select loads this scene: a loading screen that goes on into the city."""
    return {"name": "New City Baked", "objects": [
        canvas(c, "Loading", [loading_screen(c, "Loading", build_index(c, "GamePlay"),
                                             active=True)]),
        audio_manager(),
    ]}


def outputs(c):
    return {
        "data/scenes/Splash.json": c.dump(splash(c)),
        "data/scenes/MainMenu.json": c.dump(main_menu(c)),
        "data/scenes/New City Baked.json": c.dump(showroom_exit(c)),
    }
