"""Money and the shops: the city's fixed cash points and collectables with their guide lines, the
cash drop's lifetime, the market's outfits, combo preview and gun poster board; the main menu's
wardrobe and advert shop. tools/make_city.py calls `extend` (the city's objects) and
`extend_prefabs` (the prefabs) with itself as `city`; tools/city_menu.py builds its wardrobe and
advert shop with `wardrobe` and `ad_shop`. docs/CONTENT.md lists the numbers.
"""

# ----- fixed cash points ---------------------------------------------------------------------
# Near the start: enough for the first pistol a short walk north of where the player stands.
START_CASH_POINTS = 4
START_CASH = 100
# Elsewhere: (block i, block j), the dollars each of its points pays.
CASH_BLOCKS = [((2, 3), 250), ((4, 4), 250), ((3, 2), 250), ((5, 5), 500), ((1, 5), 500),
               ((5, 2), 500)]
CASH_POINTS_PER_BLOCK = 3

# ----- collectables and their guide lines ----------------------------------------------------
COLLECTABLE_BLOCKS = [(3, 3), (4, 3), (2, 4), (4, 2)]
COLLECTABLES_PER_BLOCK = 3
SPIN = (0, 20, 0)  # degrees a second
PATH_HEIGHT = 1.25
SPAWN_HEIGHT = 1.5
PATH_UPDATE = 0.25  # seconds

# ----- the market's outfits (texture, price in dollars) --------------------------------------
MARKET_OUTFIT_PRICES = {"shirt_red": 300, "shirt_blue": 600, "shirt_black": 900}
MARKET = "/HUD/Market/"

# ----- the main menu's wardrobe: name, money price, gem price, shirt, pants -----------------
WARDROBE = [
    ("Street", 0, 0, "shirt_red", "pants_street"),
    ("Suit", 5000, 5, "shirt_blue", "pants_suit"),
    ("Biker", 8000, 10, "shirt_black", "pants_biker"),
]
# The character behind the menu wears slots 3 (pants) and 5 (shirt) of six.
MENU_BODY_SLOTS = ["Skin", "Hair", "Shoes", "Pants", "Face", "Shirt"]

# ----- the advert shop's tiers: button, label ------------------------------------------------
AD_SHOP_MONEY = [("buy1", "$100"), ("buy2", "$250 every 2nd"), ("buy3", "$350 every 3rd"),
                 ("buy4", "$500 every 4th")]
AD_SHOP_GEMS = [("gbuy1", "10 gems"), ("gbuy2", "22 gems every 2nd"),
                ("gbuy3", "35 gems every 3rd"), ("gbuy4", "50 gems every 4th")]


# ----- the city ------------------------------------------------------------------------------
def east_sidewalk(city, block, k, count):
    """The k-th of `count` points spread along a block's east sidewalk."""
    x0, z0, x1, z1 = city.block_rect(*block)
    step = (z1 - z0 - 12.0) / max(count - 1, 1)
    return (x1 - city.SIDEWALK_WIDTH / 2, city.CURB + 0.5, z0 + 6.0 + step * k)


def cash_point(city, name, at, money):
    return city.obj(name, layer="Pickups", position=at, components=[
        {"type": "SphereCollider", "radius": 0.6, "isTrigger": True},
        {"type": "Get_Money_from_missions", "money": money}])


def cash_points(city):
    x, y, z = city.spawn_point()
    points = [cash_point(city, "Cash_%d" % k, (x, city.CURB + 0.5, z + 6 + 4 * k), START_CASH)
              for k in range(START_CASH_POINTS)]
    for block, money in CASH_BLOCKS:
        for k in range(CASH_POINTS_PER_BLOCK):
            points.append(cash_point(city, "Cash_%d_%d_%d" % (block[0], block[1], k),
                                     east_sidewalk(city, block, k, CASH_POINTS_PER_BLOCK), money))
    return points


def collectables(city):
    """A spawner per block with its guide line, and its collectables along the west sidewalk;
    the spawner's goal is the last of them."""
    out = []
    for block in COLLECTABLE_BLOCKS:
        x0, z0, x1, z1 = city.block_rect(*block)
        root = "/Collectables/Block_%d_%d/" % block
        items = []
        for k in range(COLLECTABLES_PER_BLOCK):
            z = z0 + 8.0 + (z1 - z0 - 16.0) * k / max(COLLECTABLES_PER_BLOCK - 1, 1)
            items.append(city.obj("Collectable_%d" % k, layer="Pickups",
                                  position=(x0 + city.SIDEWALK_WIDTH / 2, city.CURB + 1.0, z),
                                  components=[
                                      {"type": "SphereCollider", "radius": 0.6, "isTrigger": True},
                                      {"type": "Collectable", "SpinAmount": city.vec(*SPIN),
                                       "Spawner": root + "Spawner#CollectableSpawner"}]))
        spawner = city.obj("Spawner", components=[
            {"type": "LineRenderer", "startWidth": 0.3, "endWidth": 0.3,
             "startColor": [1, 0.85, 0.1, 1], "endColor": [1, 0.85, 0.1, 1]},
            {"type": "CollectableSpawner", "Player": "/Player#Transform", "Path": "#LineRenderer",
             "PathHeightOffset": PATH_HEIGHT, "SpawnHeightOffset": SPAWN_HEIGHT,
             "PathUpdateSpeed": PATH_UPDATE,
             "nav": root + "Collectable_%d" % (COLLECTABLES_PER_BLOCK - 1)}])
        out.append(city.obj("Block_%d_%d" % block, children=[spawner] + items))
    return city.obj("Collectables", children=out)


def market_outfits(city):
    rows = []
    for k, name in enumerate(city.OUTFITS):
        price = MARKET_OUTFIT_PRICES[name]
        rows.append(city.obj(name, layer="UI", components=[city.rect((0, -55 * k), (220, 50))],
                             children=[
            city.button("Preview", "just_show_reel_on_player", name, pos=(-60, 0),
                        size=(100, 46), label=name.split("_")[-1]),
            city.button("Buy", "change_material_texture", name, pos=(55, 0), size=(110, 46),
                        label="%d$" % price),
            city.button("Wear", "change_material_texture", name, pos=(55, 0), size=(110, 46),
                        label="Wear", active=False)]))
    return city.obj("Outfits", layer="UI", components=[city.rect((-530, -220), (220, 160))],
                    children=rows)


def clothes_system(city):
    return [{"texture": "texture:" + name, "amount_to_buy_this_dress": MARKET_OUTFIT_PRICES[name],
             "buy_button": MARKET + "Outfits/%s/Buy" % name,
             "equipped_btn": MARKET + "Outfits/%s/Wear" % name} for name in city.OUTFITS]


def combo_preview_buttons(city):
    ui = "Melee_combat_system_market_ui"
    return [city.button("ShowCombo%d" % k, pos=(0, -70 - 55 * k), size=(160, 46),
                        label="Watch combo %d" % k,
                        bindings=[city.binding("Show_Reel_combo%d" % k, target=MARKET + "Preview",
                                               component=ui)])
            for k in (1, 2, 3)]


def poster_board(city):
    root = MARKET + "Posters/"
    posters = []
    for k, g in enumerate(city.GUNS):
        posters.append(city.obj(g[0], layer="UI",
                                components=[city.rect((-300 + 120 * k, 40), (110, 160))],
                                children=[city.text("Name", g[0], (0, 40), (110, 40), font=18),
                                          city.text("Price", "%d$" % g[1], (0, 0), (110, 40),
                                                    font=18)]))
    features = [city.text("Feature_%s" % g[0], "Damage %d" % g[4], (-300 + 120 * k, -60),
                          (110, 40), font=16) for k, g in enumerate(city.GUNS)]
    board = city.panel("Board", [
        city.text("Title", "Guns", (0, 160), (300, 60), font=36), *posters, *features,
        city.button("Cross", pos=(330, 160), size=(60, 50), label="X",
                    bindings=[city.binding("cross", target=MARKET + "Posters",
                                           component="stroreopen")])], size=(760, 420))
    return city.obj("Posters", layer="UI", components=[
        city.rect((0, 0), (1280, 720)),
        {"type": "stroreopen", "store": root + "Board",
         "guns_poster_features": [root + "Board/Feature_%s" % g[0] for g in city.GUNS]}],
        children=[
            city.button("Open", pos=(540, 260), size=(140, 50), label="Posters",
                        bindings=[city.binding("open_store", target=MARKET + "Posters",
                                               component="stroreopen")]),
            board])


def combo_preview_controller(city):
    """The market preview character's combos: each plays while its boolean holds, with the
    player's own punch, kick and sound events."""
    combos = ["Combo%d" % k for k in (1, 2, 3)]
    states = [city.state("Idle", 1.0, transitions=[city.when(n, city.is_true(n)) for n in combos])]
    states += [city.state(n, 2.4, events=city.COMBO_EVENTS[n],
                          transitions=[city.when("Idle", city.is_false(n))]) for n in combos]
    return {"parameters": [{"name": n, "type": "bool", "default": False} for n in combos],
            "layers": [{"name": "Base", "weight": 1, "default": "Idle", "states": states}]}


def extend(city, objects):
    """Cash points, collectables, the market's shops and the player's outfit list."""
    pickups = next(o for o in objects if o["name"] == "Pickups")
    pickups["children"] = cash_points(city)
    objects.append(collectables(city))
    hud = next(o for o in objects if o["name"] == "HUD")
    market = next(o for o in hud["children"] if o["name"] == "Market")
    market["children"] += [market_outfits(city), poster_board(city)]
    combos = next(o for o in market["children"] if o["name"] == "Combos")
    combos["children"] += combo_preview_buttons(city)
    preview = next(o for o in market["children"] if o["name"] == "Preview")
    preview["components"] += [
        {"type": "Animator", "controller": "controller:ComboPreview"},
        {"type": "market_clothes_start_texture_selection",
         "clothes": ["texture:" + n for n in city.OUTFITS], "player_clone": "#Renderer"},
        {"type": "Melee_combat_system_market_ui", "dummy_player_anim": "#Animator"}]
    player = next(o for o in objects if o["name"] == "Player")
    controller = next(c for c in player["components"] if c["type"] == "Player_Tps_Controller")
    controller["clothes_system"] = clothes_system(city)


def extend_prefabs(prefabs):
    """The cash an NPC drops lasts 15 seconds unless picked up first."""
    prefabs["MoneyPickup"]["components"].append({"type": "money_spawned_for_player"})


def outputs(city):
    return {"data/animators/ComboPreview.json": city.dump(combo_preview_controller(city))}


# ----- the main menu -------------------------------------------------------------------------
def wardrobe(c, menu):
    """The wardrobe: one outfit at a time on its own preview, bought with money and gems."""
    root = menu + "Wardrobe/"

    def op(name, arg=None):
        return c.binding(name, arg, target=menu + "Wardrobe", component="CharacterSelection")

    def notice(name, message):
        return c.obj(name, layer="UI", active=False, components=[
            c.rect((0, 0), (1280, 720)), {"type": "Image", "color": [0, 0, 0, 0.6]},
            {"type": "Tween", "tweenType": "Scale", "endValue": [0.5, 0.5, 0.5], "isFrom": True,
             "duration": 0.3, "autoPlay": False}], children=[
            c.text("Text", message, size=(500, 60), font=32),
            c.button("Close", pos=(0, -100), size=(160, 60), label="OK",
                     bindings=[c.binding("SetActive", False, target=root + name,
                                         component="GameObject")])])
    picks = [c.button(w[0], pos=(-200 + 200 * k, -180), size=(180, 60), label=w[0],
                      bindings=[op("next", k)]) for k, w in enumerate(WARDROBE)]
    selection = {
        "type": "CharacterSelection", "total_score_gameplay": root + "Money#Text",
        "Gems": root + "Gems#Text", "BuyButton": root + "BuyButton", "Lock": root + "Lock",
        "Select": root + "Select", "shirts": ["texture:" + w[3] for w in WARDROBE],
        "player_shirt": "/WardrobePreview#Renderer",
        "cb": [{"name": w[0], "price": w[1], "gems": w[2]} for w in WARDROBE],
        "insufficientBalance": root + "NotEnough", "purchaseSucessfully": root + "Bought",
        "dO1": root + "Bought#Tween", "dO2": root + "NotEnough#Tween",
        "clothesPrice": root + "Price#Text"}
    return c.obj("Wardrobe", layer="UI", active=False, components=[
        c.rect((0, 0), (1280, 720)), {"type": "Image", "color": [0, 0, 0, 0.6]}, selection],
        children=[
        c.text("Title", "Wardrobe", (0, 260), (400, 80), font=48),
        c.text("Money", "$0", (-160, -40), anchor=(1, 1)),
        c.text("Gems", "0", (-160, -80), anchor=(1, 1)),
        c.text("Price", "%d$" % WARDROBE[0][1], (0, 80), (200, 50), font=32),
        c.obj("Picks", layer="UI", components=[c.rect((0, 0), (1280, 720))], children=picks),
        c.button("Previous", pos=(-560, 0), size=(100, 80), label="<", bindings=[op("previous")]),
        c.button("Next", pos=(560, 0), size=(100, 80), label=">",
                 bindings=[op("next", len(WARDROBE))]),
        c.obj("BuyButton", layer="UI", components=[
            c.rect((0, -280), (260, 80)), {"type": "Image"},
            {"type": "Button", "onClick": [op("BuyGun")], "targetGraphic": "#Image"}],
            children=[c.text("Label", "Buy", (-80, 0), (80, 60)),
                      c.text("GemPrice", "0", (60, 0), (120, 60))]),
        c.text("Lock", "Locked", (0, -200), (200, 50)),
        c.button("Select", pos=(0, -280), size=(260, 80), label="Play in it",
                 bindings=[op("SelectGun")]),
        c.button("FreeCash", pos=(450, -200), size=(220, 70), label="Free $20000",
                 bindings=[op("FreeCash")]),
        notice("Bought", "Bought!"), notice("NotEnough", "Not enough money or gems"),
        c.button("Back", pos=(-560, 320), size=(120, 60), label="Back",
                 bindings=[op("Back"), c.binding("HideCharacter", target="/Menu",
                                                 component="MainMenu"),
                           c.binding("SetActive", False, target=menu + "Wardrobe",
                                     component="GameObject")]),
    ])


def wardrobe_preview(c):
    return c.obj("WardrobePreview", position=(1.2, 0, 4), rotation=(0, 180, 0),
                 components=[{"type": "Renderer", "materials": [
                     {"name": "Shirt", "mainTexture": "texture:" + WARDROBE[0][3]}]}])


def menu_body(c):
    """The character behind the menu, dressed in the chosen wardrobe outfit."""
    return c.obj("Body", components=[
        {"type": "Renderer", "materials": [{"name": n} for n in MENU_BODY_SLOTS]},
        {"type": "ClothesHolder", "shirts": ["texture:" + w[3] for w in WARDROBE],
         "pants": ["texture:" + w[4] for w in WARDROBE], "cloth": "#Renderer"}])


def ad_shop(c, menu):
    root = menu + "AdShop"

    def tier(button, label, x, y):
        return c.button(button[0].upper() + button[1:], pos=(x, y), size=(260, 70), label=label,
                        bindings=[c.binding(button, target=root, component="ShopSetting")])
    rows = [tier(b, "Watch: " + label, -160, 140 - 80 * k)
            for k, (b, label) in enumerate(AD_SHOP_MONEY)]
    rows += [tier(b, "Watch: " + label, 160, 140 - 80 * k)
             for k, (b, label) in enumerate(AD_SHOP_GEMS)]
    return c.obj("AdShop", layer="UI", active=False, components=[
        c.rect((0, 0), (1280, 720)), {"type": "Image", "color": [0, 0, 0, 0.6]},
        {"type": "ShopSetting", "Gems": root + "/Gems#Text",
         "total_score_gameplay": root + "/Money#Text"}], children=[
        c.text("Title", "Free rewards", (0, 260), (400, 80), font=48),
        c.text("Money", "$0", (-160, -40), anchor=(1, 1)),
        c.text("Gems", "0", (-160, -80), anchor=(1, 1)),
        *rows,
        c.button("Back", pos=(-560, 320), size=(120, 60), label="Back",
                 bindings=[c.binding("SetActive", False, target=root, component="GameObject")]),
    ])
