"""The tic-tac-toe screen on the HUD: the board of nine fields with its computer player and the
settings panel beside it, opened from the HUD's "Tic-tac-toe" button and closed by its own "X".
tools/make_city.py calls in here and passes itself as `city`, whose widget helpers (obj, rect,
text, binding, button) this module builds on.
"""

SCREEN = "/HUD/TicTacToe"
BOARD = SCREEN + "/Board"
PANEL = SCREEN + "/Settings"
FIELD_SIZE = 150
FIELD_GAP = 15
# The board's defaults, which the panel's switches show at the start: player 2 is the computer,
# shortcuts on, visualisation off, a second per visualised step.
STEP_DURATION = 1
STEP_RANGE = (0, 2)

OPEN = [
    {"target": SCREEN, "component": "GameObject", "op": "SetActive", "argument": True},
    {"target": "/HUD/Gameplay", "component": "GameObject", "op": "SetActive", "argument": False},
]
CLOSE = [
    {"target": SCREEN, "component": "GameObject", "op": "SetActive", "argument": False},
    {"target": "/HUD/Gameplay", "component": "GameObject", "op": "SetActive", "argument": True},
]


def settings_binding(op):
    return {"target": SCREEN, "component": "TicTacToeSettings", "op": op}


def hud_button(city):
    """The Gameplay panel's button that opens the screen."""
    return city.button("TicTacToeButton", "click_sound_1", pos=(60, -240), size=(100, 60),
                       anchor=(0, 1), label="Tic-tac-toe", bindings=OPEN)


def field(city, k):
    """Field k: its mark first, then the depth and score labels of the visualised search."""
    path = "%s/Field%d" % (BOARD, k)
    click = {"target": BOARD, "component": "TicTacToeController", "op": "OnButtonClick",
             "objectArgument": path}
    return city.obj("Field%d" % k, layer="UI", components=[
        city.rect((0, 0), (FIELD_SIZE, FIELD_SIZE)), {"type": "Image"},
        {"type": "Button", "onClick": [click], "targetGraphic": "#Image"}], children=[
        city.text("Mark", "", size=(FIELD_SIZE, FIELD_SIZE), font=72),
        city.text("Depth", "", pos=(0, 50), size=(FIELD_SIZE, 30), font=16, active=False),
        city.text("Score", "", pos=(0, -50), size=(FIELD_SIZE, 30), font=16, active=False)])


def board(city):
    side = 3 * FIELD_SIZE + 2 * FIELD_GAP
    return city.obj("Board", layer="UI", components=[
        city.rect((200, 0), (side, side)),
        {"type": "GridLayoutGroup", "cellSize": [FIELD_SIZE, FIELD_SIZE],
         "spacing": [FIELD_GAP, FIELD_GAP], "constraint": "FixedColumnCount",
         "constraintCount": 3},
        {"type": "TicTacToeController",
         "buttons": ["%s/Field%d#Button" % (BOARD, k) for k in range(9)]}],
        children=[field(city, k) for k in range(9)])


def toggle(city, name, label, on, op, pos):
    t = {"type": "Toggle", "targetGraphic": "#Image", "onValueChanged": [settings_binding(op)]}
    if not on:
        t["isOn"] = False
    return city.obj(name, layer="UI", components=[city.rect(pos, (180, 40)), {"type": "Image"}, t],
                    children=[city.text("Label", label, size=(180, 40), font=18)])


def settings(city):
    ai = city.obj("AiSettings", layer="UI", components=[city.rect((0, -60), (380, 200))],
                  children=[
                      toggle(city, "Shortcuts", "Shortcuts", True, "OnShortcutsToggled", (-95, 70)),
                      toggle(city, "Visualize", "Visualise", False, "OnVisualizeToggled",
                             (95, 70)),
                      city.obj("SpeedSlider", layer="UI", active=False, components=[
                          city.rect((0, 10), (300, 30)), {"type": "Image"},
                          {"type": "Slider", "minValue": STEP_RANGE[0],
                           "maxValue": STEP_RANGE[1], "value": STEP_DURATION,
                           "onValueChanged": [settings_binding("OnSpeedChanged")]}]),
                      city.text("SpeedText", "Step Duration: %ds" % STEP_DURATION, (0, -30),
                                (300, 30), active=False, font=18),
                      # The demonstration position for the visualised search.
                      city.button("DepthTest", pos=(0, -80), size=(200, 40), label="Depth test",
                                  bindings=[{"target": BOARD, "component": "TicTacToeController",
                                             "op": "SetDepthTestExample"}]),
                  ])
    return city.obj("Settings", layer="UI", components=[
        city.rect((-380, 0), (420, 620)), {"type": "Image", "color": [0.1, 0.1, 0.1, 0.9]}],
        children=[
            city.text("Title", "Tic-tac-toe", (0, 270), (380, 50), font=32),
            city.text("P1Label", "Player 1 (X)", (-110, 200), (160, 40), font=20),
            toggle(city, "P1Ai", "Computer", False, "OnP1AiToggled", (80, 200)),
            city.text("P1Wins", "wins 0", (-110, 165), (160, 30), font=18),
            city.text("P2Label", "Player 2 (O)", (-110, 120), (160, 40), font=20),
            toggle(city, "P2Ai", "Computer", True, "OnP2AiToggled", (80, 120)),
            city.text("P2Wins", "wins 0", (-110, 85), (160, 30), font=18),
            ai,
            city.text("GameOver", "", (0, -190), (380, 50), font=32),
            city.button("Start", pos=(0, -260), size=(200, 60), label="Start",
                        bindings=[settings_binding("OnStartClicked")]),
            city.button("Hide", pos=(180, 270), size=(50, 50), label="<",
                        bindings=[settings_binding("OnHideClicked")]),
        ])


def screen(city):
    """The screen, switched off until the HUD's button opens it."""
    return city.obj("TicTacToe", layer="UI", active=False, components=[
        city.rect((0, 0), (1280, 720)), {"type": "Image", "color": [0, 0, 0, 0.6]},
        {"type": "TicTacToeSettings", "ticTacToeController": BOARD + "#TicTacToeController",
         "canvasRect": SCREEN + "#RectTransform",
         "p1WinsText": PANEL + "/P1Wins#Text", "p1AiToggle": PANEL + "/P1Ai#Toggle",
         "p2WinsText": PANEL + "/P2Wins#Text", "p2AiToggle": PANEL + "/P2Ai#Toggle",
         "settingsPanel": PANEL + "#Transform", "settingsAiPanel": PANEL + "/AiSettings",
         "speedSliderText": PANEL + "/AiSettings/SpeedText#Text",
         "speedSlider": PANEL + "/AiSettings/SpeedSlider#Slider",
         "gameOverText": PANEL + "/GameOver#Text", "startButton": PANEL + "/Start#Button",
         "hideButton": PANEL + "/Hide#Button", "showButton": SCREEN + "/Show#Button"}],
        children=[
            settings(city),
            board(city),
            # Outside the folding panel, so that it stays full size while the panel is folded.
            city.button("Show", pos=(-600, 270), size=(50, 50), label=">", active=False,
                        bindings=[settings_binding("OnShowClicked")]),
            city.button("Close", pos=(580, 320), size=(80, 60), label="X", bindings=CLOSE),
        ])
