"""The shooting gallery's clock, judge and panels, and the prize-wheel screen with its host.

The gallery: entering from the HUD's "Gallery" button starts the range's two-minute clock (shown
on a board beside the targets) and hides the joystick and a few buttons; the last twenty seconds
show a blinker; the time-up panel offers another minute, a new round or leaving. The judge on the
range re-arms the five targets once all of them have paid.

The prize wheel: the HUD's "Wheel" button opens /PrizeWheel, a screen of its own canvas with the
wheel, its three spin buttons (50, 100 and 250 dollars), the host, the win effects, the floating
label and the not-enough panel.

tools/make_city.py calls extend(city, objects) once the HUD is complete and passes itself as
`city`, whose widget helpers (obj, rect, text, binding, button, panel) this module builds on.
"""

RANGE = "/ShootingRange"
HUD = "/HUD/"
GAMEPLAY = HUD + "Gameplay/"
BLINKER = HUD + "GalleryBlinker"
TIME_UP = HUD + "GalleryTimeUp"
# The controls the gallery hides while its clock runs: the joystick, then five buttons that would
# take the player away from the range.
HIDDEN = ["Move", "Run", "ThrowRope", "QuizButton", "TicTacToeButton", "WheelButton"]
TARGETS = [("duck", "Duck", "ShootingDuck"), ("mango", "Mangoes", "ShootingMangoes"),
           ("rabbit", "Rabbit", "ShootingRabbit"), ("heart", "Heart", "HeartShooting"),
           ("candle", "Candle", "CandleShooting")]

WHEEL = "/PrizeWheel"
PRICES = [50, 100, 250]
SPIN_SECONDS = 4
# label, amount, chance in percent (they add up to 100); "Gems" pays gems, "Gun" the rifle and its
# amount in dollars, "Cash" dollars.
PIECES = [("Cash", 20, 25), ("Cash", 50, 20), ("Gems", 5, 15), ("Cash", 100, 12),
          ("Gems", 20, 10), ("Cash", 250, 8), ("Gun", 200, 5), ("Cash", 500, 5)]
CYCLE_COLOURS = [[1, 0.85, 0.2, 1], [1, 0.4, 0.2, 1], [0.3, 0.8, 1, 1], [0.6, 1, 0.4, 1]]


def show(c, path, on):
    return c.binding("SetActive", on, target=path, component="GameObject")


def gallery_op(c, op):
    return c.binding(op, target=RANGE, component="ShootingGallery")


def hud_op(c, op):
    return c.binding(op, target="/HUD", component="UI_Manager")


def respawn_targets(c):
    return [dict(c.binding("shootingRespawn"), objectArgument=RANGE + "/Targets/" + tag)
            for _, tag, _ in TARGETS]


def leave_bindings(c):
    """Leaving the range, from the HUD's Leave button or the time-up panel: the controls back,
    the clock stopped, its panels away, the player back on the street and free for missions."""
    return [gallery_op(c, "buttonsOn"), hud_op(c, "MNTrue"), show(c, BLINKER, False),
            show(c, TIME_UP, False), hud_op(c, "exitShooting"),
            show(c, GAMEPLAY + "LeaveGallery", False), show(c, GAMEPLAY + "Gallery", True)]


def time_up_panel(c):
    return c.panel("GalleryTimeUp", [
        c.text("Title", "Time up!", (0, 160), (500, 80), font=48),
        c.button("AddTime", pos=(-260, -40), size=(200, 70), label="+1:00",
                 bindings=[gallery_op(c, "AddTime"),
                           dict(gallery_op(c, "galleryshootBool"), argument=True),
                           show(c, TIME_UP, False)]),
        c.button("Again", pos=(0, -40), size=(200, 70), label="Again",
                 bindings=[gallery_op(c, "buttonsOff"), show(c, TIME_UP, False)]
                 + respawn_targets(c)),
        c.button("Leave", pos=(260, -40), size=(200, 70), label="Leave",
                 bindings=leave_bindings(c)),
    ])


def blinker(c):
    return c.obj("GalleryBlinker", layer="UI", active=False,
                 components=[c.rect((0, -200), (300, 60), (0.5, 1)),
                             {"type": "Image", "color": [0.9, 0.1, 0.1, 0.7]}],
                 children=[c.text("Text", "Hurry up!", size=(300, 60), font=30)])


def range_parts(c):
    """The clock board beside the targets and the judge's reward."""
    return [
        c.obj("Clock", position=(0, c.CURB + 4, c.TARGET_LINE),
              components=[{"type": "Text", "text": "2:0.00", "fontSize": 48}]),
        c.obj("JudgeReward", active=False,
              position=(0, c.CURB + 5.5, c.TARGET_LINE),
              components=[{"type": "Text", "text": "All done! Targets +10", "fontSize": 36}]),
        c.obj("JudgeParticles", active=False, position=(0, c.CURB + 3, c.TARGET_LINE),
              components=[{"type": "ParticleSystem", "duration": 2.0, "loop": False,
                           "playOnAwake": True}]),
    ]


def range_components():
    gallery = {"type": "ShootingGallery", "Move": GAMEPLAY + HIDDEN[0],
               "galleryShootText": RANGE + "/Clock#Text", "galleryTimeUpPanel": TIME_UP,
               "blinkerPanel": BLINKER, "uI_Manager": "/HUD#UI_Manager"}
    for k, name in enumerate(HIDDEN[1:]):
        gallery["Button%d" % (k + 1)] = GAMEPLAY + name
    judge = {"type": "ShootingJudgeMent", "particles": RANGE + "/JudgeParticles",
             "reward": RANGE + "/JudgeReward"}
    for field, tag, cls in TARGETS:
        judge[field] = "%s/Targets/%s#%s" % (RANGE, tag, cls)
    return [gallery, judge]


# ----- the prize wheel ------------------------------------------------------------------------
def wheel_op(c, op):
    return c.binding(op, target=WHEEL, component="Demo")


def wheel_button(c):
    """The Gameplay panel's button that opens the wheel."""
    return c.button("WheelButton", pos=(300, -120), size=(100, 60), anchor=(0, 1), label="Wheel",
                    bindings=[show(c, WHEEL, True), show(c, "/HUD/Gameplay", False),
                              wheel_op(c, "CanvasModeChange")])


def spin_button(c, k, price):
    name = "Spin%d" % price
    return c.button(name, pos=(-200 + 200 * k, -250), size=(170, 80), label="Spin", children=[
        c.text("Price", "$%d" % price, (0, -55), (170, 30), font=20)])


def wheel(c):
    pieces = [{"label": label, "amount": amount, "chance": chance}
              for label, amount, chance in PIECES]
    return c.obj("Wheel", layer="UI", components=[
        c.rect((0, 40), (420, 420)), {"type": "Image"},
        {"type": "PrizeWheel", "pieces": pieces, "spinDuration": SPIN_SECONDS,
         "spinRotations": 5},
        {"type": "VNKAnimateColors", "colorList": CYCLE_COLOURS, "changeTime": 0.2,
         "enabled": False}],
        children=[c.text("Piece%d" % k, "%s %d" % (label, amount), (0, 170 - 42 * k), (200, 36),
                         font=20) for k, (label, amount, _) in enumerate(PIECES)])


def not_enough(c):
    return c.panel("NotEnough", [
        c.text("Text", "Not enough money", (0, 80), (500, 70), font=36),
        c.button("AddMoney", pos=(-120, -40), size=(200, 70), label="+$300",
                 bindings=[wheel_op(c, "AddMoney"), show(c, WHEEL + "/NotEnough", False)]),
        c.button("Close", pos=(120, -40), size=(200, 70), label="OK",
                 bindings=[wheel_op(c, "CanvasModeChang1e"),
                           show(c, WHEEL + "/NotEnough", False)]),
    ])


def effect(c, name):
    return c.obj(name, layer="UI", active=False, components=[
        c.rect((0, 40), (420, 420)),
        {"type": "ParticleSystem", "duration": 1.5, "loop": False, "playOnAwake": True}])


def wheel_screen(c):
    """/PrizeWheel: closed until the HUD's button opens it."""
    w = WHEEL + "/"
    demo = {"type": "Demo", "pickerWheel": w + "Wheel#PrizeWheel",
            "total_score_gameplay": w + "Money#Text", "Coins": w + "Coins#Text",
            "total_gems_gameplay": w + "GemBalance#Text", "Gems": w + "Gems#Text",
            "notEnough": w + "NotEnough", "anim": w + "Host#Animator",
            "animateColors": w + "Wheel#VNKAnimateColors", "coins": w + "CoinsEffect",
            "diamonds": w + "DiamondsEffect", "deductMoney": w + "DeductMoney#Tween",
            "canvas": WHEEL + "#Canvas"}
    for k, price in enumerate(PRICES):
        suffix = "" if k == 0 else str(k)
        demo["uiSpinButton" + suffix] = "%sSpin%d#Button" % (w, price)
        demo["uiSpinButtonText" + suffix] = "%sSpin%d/Label#Text" % (w, price)
    close = [wheel_op(c, "CanvasModeChange"), show(c, WHEEL, False),
             show(c, "/HUD/Gameplay", True)]
    return c.obj("PrizeWheel", layer="UI", active=False, components=[
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 5},
        c.rect((0, 0), (1280, 720)), {"type": "Image", "color": [0.05, 0.05, 0.15, 0.9]}, demo],
        children=[
            c.text("Title", "Prize wheel", (0, 320), (500, 60), font=40),
            c.text("Money", "$0", (-120, -30), anchor=(1, 1)),
            c.text("GemBalance", "0", (-120, -70), anchor=(1, 1)),
            # The 50-dollar spin's own read-outs, under its button.
            c.text("Coins", "", (-200, -330), (170, 30), font=18),
            c.text("Gems", "", (-200, -355), (170, 30), font=18),
            wheel(c),
            *[spin_button(c, k, p) for k, p in enumerate(PRICES)],
            c.obj("Host", layer="UI", components=[
                c.rect((-480, -100), (200, 400)),
                {"type": "Animator", "controller": "controller:ShootingHost"}]),
            effect(c, "CoinsEffect"), effect(c, "DiamondsEffect"),
            c.obj("DeductMoney", layer="UI", components=[
                c.rect((0, 300), (240, 50)),
                {"type": "Tween", "tweenType": "Scale", "endValue": [1.2, 1.2, 1.2],
                 "duration": 0.3, "autoPlay": False}],
                children=[c.text("Text", "", size=(240, 50), font=30)]),
            c.button("Close", pos=(580, 320), size=(80, 60), label="X", bindings=close),
            not_enough(c),
        ])


def extend(c, objects):
    """Adds the gallery's parts to the range and the HUD, and the wheel's screen and button."""
    hud = next(o for o in objects if o["name"] == "HUD")
    gameplay = next(o for o in hud["children"] if o["name"] == "Gameplay")
    buttons = {o["name"]: o for o in gameplay["children"]}
    start = next(b for b in buttons["Gallery"]["components"] if b["type"] == "Button")
    start["onClick"] += [gallery_op(c, "buttonsOff")] + respawn_targets(c)
    leave = next(b for b in buttons["LeaveGallery"]["components"] if b["type"] == "Button")
    leave["onClick"] = leave_bindings(c)
    gameplay["children"].append(wheel_button(c))
    hud["children"] += [blinker(c), time_up_panel(c)]
    rng = next(o for o in objects if o["name"] == RANGE[1:])
    rng.setdefault("components", []).extend(range_components())
    rng["children"] += range_parts(c)
    objects.append(wheel_screen(c))
