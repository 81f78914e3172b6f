"""The quiz screen of the city: the HUD's quiz button, the panel under /HUD/Quiz with its category
menu, question panel, answers, countdown, players strip, progress row and the game-over, victory,
larger-picture and leave panels, and the categories. The stored categories' questions are read
from their documents under data/quiz/ (the format the game's own reader takes); the arithmetic
category generates its questions when the scene loads. tools/make_city.py calls in here and passes
itself as `city`.
"""
import os
import xml.etree.ElementTree as ET

QUIZ = "/HUD/Quiz/"
GAME = QUIZ + "Game/"
CONTROLLER = "VNKGameController"
ANSWERS = 4
QUESTION_LIMIT = 10  # questions a round
# name, document, colour, icon
CATEGORIES = [
    ("Borough", "borough.xml", [0.85, 0.2, 0.2, 1], "quiz_borough"),
    ("World", "world.xml", [0.2, 0.45, 0.85, 1], "quiz_world"),
    ("Science", "science.xml", [0.2, 0.7, 0.35, 1], "quiz_science"),
]
ARITHMETIC = {"categoryName": "Arithmetic", "categoryColor": [0.9, 0.7, 0.1, 1],
              "categoryIcon": "sprite:quiz_arithmetic", "totalLevels": 10,
              "questionsPerLevel": 10, "answersPerQuestion": ANSWERS, "quizChanged": True}
CLIPS = {"animationShow": ("AnswerShow", 0.3), "animationHide": ("AnswerHide", 0.3),
         "animationCorrect": ("AnswerCorrect", 0.5), "animationWrong": ("AnswerWrong", 0.5),
         "animationQuestion": ("QuestionEnter", 0.4)}
SOUNDS = {"soundQuestion": "quiz_question", "soundCorrect": "quiz_correct",
          "soundWrong": "quiz_wrong", "soundTimeUp": "quiz_time_up",
          "soundGameOver": "quiz_game_over", "soundVictory": "quiz_victory"}


# ----- the categories' documents -----------------------------------------------------------
def read_document(path):
    """The questions of a document as scene values, or an error naming the file and record."""
    root = ET.parse(path).getroot()
    out = []
    for k, rec in enumerate(root.iter("record")):
        q = {"question": "", "answers": [], "followup": "", "bonus": 0, "time": 0}
        seen_answers = False
        for child in rec:
            text = child.text or ""
            if child.tag == "Question":
                q["question"] = text
            elif child.tag == "Followup":
                q["followup"] = text
            elif child.tag == "Image":
                q["image"] = "sprite:" + text.strip()
            elif child.tag == "Sound":
                q["sound"] = "clip:" + text.strip()
            elif child.tag in ("Bonus", "Time"):
                q[child.tag.lower()] = int(text.strip())
            elif child.tag == "Answers":
                seen_answers = True
                for a in child:
                    correct = a.get("correct", "false").lower()
                    if correct not in ("true", "false"):
                        raise ValueError("%s: record %d: bad correct" % (path, k + 1))
                    entry = {"answer": a.text or "", "isCorrect": correct == "true"}
                    if a.get("image"):
                        entry["image"] = "sprite:" + a.get("image")
                    if a.get("sound"):
                        entry["sound"] = "clip:" + a.get("sound")
                    q["answers"].append(entry)
        if not seen_answers:
            raise ValueError("%s: record %d has no Answers" % (path, k + 1))
        out.append(q)
    return out


def categories(city):
    out = []
    for name, doc, color, icon in CATEGORIES:
        questions = read_document(os.path.join(city.ROOT, "data", "quiz", doc))
        out.append(city.obj(name, components=[{
            "type": "Category", "categoryName": name, "categoryColor": color,
            "categoryIcon": "sprite:" + icon, "questions": questions}]))
    out.append(city.obj("Arithmetic", components=[dict({"type": "CategoryMath"}, **ARITHMETIC)]))
    return city.obj("Categories", children=out)


def category_refs():
    refs = [QUIZ + "Categories/" + c[0] + "#Category" for c in CATEGORIES]
    return refs + [QUIZ + "Categories/Arithmetic#CategoryMath"]


# ----- widgets -----------------------------------------------------------------------------
def call(op, arg=None, target=GAME[:-1], component=CONTROLLER):
    b = {"target": target, "component": component, "op": op}
    if arg is not None:
        b["argument"] = arg
    return b


def show(path, on):
    return {"target": path, "component": "GameObject", "op": "SetActive", "argument": on}


def clip_animation(city, name):
    c = CLIPS[name]
    return {"type": "Animation", "clips": [{"name": c[0], "length": c[1]}], "playAutomatically": False}


def answer(city, k):
    return city.button("Answer%d" % k, pos=(-220 + 440 * (k % 2), -40 - 100 * (k // 2)),
                       size=(400, 80), bindings=[call("ChooseAnswer", k)], children=[
        city.text("Text", "", size=(380, 70), font=22),
        city.obj("Image", layer="UI", active=False, components=[
            city.rect((-160, 0), (60, 60)), {"type": "Image"}]),
        city.button("ButtonPlaySound", pos=(170, 0), size=(50, 50), label="♪", active=False,
                    bindings=[call("PlayAnswerSound", k)]),
    ])


def question_panel(city):
    return city.obj("Question", layer="UI", components=[city.rect((0, 180), (900, 160))], children=[
        city.text("Text", "", size=(700, 140), font=26),
        city.button("ButtonContinue", pos=(380, -60), size=(120, 50), label="Next", active=False),
        city.obj("Image", layer="UI", active=False, components=[
            city.rect((-360, 0), (140, 140)), {"type": "Image", "preserveAspect": True}]),
        city.obj("Video", layer="UI", active=False, components=[city.rect((-360, 0), (140, 140))]),
        city.button("ButtonPlaySound", pos=(400, 40), size=(60, 60), label="♪", active=False,
                    bindings=[call("PlayQuestionSound")]),
    ])


def timer(city):
    return city.obj("TimerIcon", layer="UI", components=[
        city.rect((-560, 300), (120, 120)),
        {"type": "Animation", "clips": [{"name": "TimeUp", "length": 0.5}],
         "clip": "TimeUp", "playAutomatically": False}], children=[
        city.obj("Bar", layer="UI", components=[
            city.rect((0, 0), (120, 120)), {"type": "Image", "imageType": "Filled", "fillAmount": 1}]),
        city.text("Text", "", size=(120, 120), font=36),
    ])


def players_strip(city):
    return city.obj("PlayersObject", layer="UI", components=[city.rect((0, 300), (400, 80))],
                    children=[city.obj("Player1", layer="UI", components=[city.rect((0, 0), (400, 80))],
                                       children=[
        city.text("Name", "Player 1", (-120, 0), (160, 40)),
        city.text("Score", "0", (40, 0), (120, 40)),
        city.obj("Lives", layer="UI", components=[
            city.rect((150, 0), (90, 30)), {"type": "Image", "imageType": "Filled"}],
            children=[city.text("Text", "3", size=(90, 30), font=18)]),
    ])])


def progress_row(city):
    return city.obj("ProgressObject", layer="UI", components=[
        city.rect((0, -300), (900, 40)),
        {"type": "GridLayoutGroup", "cellSize": [40, 40], "spacing": [4, 4],
         "constraint": "FixedRowCount", "constraintCount": 1}], children=[
        city.obj("Tab", layer="UI", components=[city.rect((0, 0), (40, 40)), {"type": "Image"}],
                 children=[city.text("Text", "1", size=(40, 40), font=16)]),
        city.text("Text", "0/%d" % QUESTION_LIMIT, (0, -40), (120, 30), font=18),
    ])


def score_texts(city, players=False, progress=False):
    kids = [city.text("TextScore", "", (0, 60), (400, 50), font=30),
            city.text("TextHighScore", "", (0, 10), (400, 50), font=24)]
    if progress:
        kids.append(city.text("TextProgress", "", (0, -40), (200, 40)))
    if players:
        kids.append(city.obj("Players", layer="UI", components=[city.rect((0, -100), (400, 60))],
                             children=[city.obj("Player1", layer="UI", components=[
                                 city.rect((0, 0), (300, 40)), {"type": "Text", "text": ""}],
                                 children=[city.text("Score", "", (120, 0), (80, 40)),
                                           city.obj("WinnerIcon", layer="UI", active=False,
                                                    components=[city.rect((-170, 0), (40, 40)),
                                                                {"type": "Image"}])])]))
        kids.append(city.text("TextResult", "", (0, -160), (600, 40)))
    return city.obj("ScoreTexts", layer="UI", components=[city.rect((0, 40), (600, 300))],
                    children=kids)


# Leaving the quiz: the controller brings back the HUD, the scene closes the panel.
LEAVE = [call("LeaveFun"), show(QUIZ[:-1], False)]


def end_panels(city):
    game_over = city.panel("GameOver", [
        city.text("Title", "Game over", (0, 220), (400, 70), font=44), score_texts(city),
        city.button("AnotherChance", pos=(-260, -200), size=(240, 80), label="Another chance",
                    bindings=[call("anotherChance")]),
        city.button("Restart", pos=(0, -200), size=(200, 80), label="Restart",
                    bindings=[show(GAME + "GameOver", False), call("startgameAgain")]),
        city.button("Leave", pos=(240, -200), size=(200, 80), label="Leave", bindings=LEAVE),
    ])
    victory = city.panel("Victory", [
        city.text("Title", "Well done!", (0, 220), (400, 70), font=44),
        score_texts(city, players=True, progress=True),
        city.button("Next", pos=(-130, -260), size=(220, 70), label="Next category",
                    bindings=[show(GAME + "Victory", False), show(QUIZ + "Start", True)]),
        city.button("Close", pos=(130, -260), size=(220, 70), label="Leave", bindings=LEAVE),
    ])
    larger = city.panel("LargerImage", [
        city.obj("Image", layer="UI", components=[city.rect((0, 0), (600, 600)),
                                                  {"type": "Image", "preserveAspect": True}]),
        city.button("Close", pos=(560, 320), size=(80, 60), label="X",
                    bindings=[show(GAME + "LargerImage", False)]),
    ])
    leave = city.panel("LeavePanel", [
        city.text("Title", "Leave the quiz?", (0, 100), (500, 70), font=36),
        city.button("Yes", pos=(-130, -40), size=(200, 70), label="Leave", bindings=LEAVE),
        city.button("No", pos=(130, -40), size=(200, 70), label="Stay",
                    bindings=[call("XLeaveFun")]),
    ])
    return [game_over, victory, larger, leave]


def controller(city):
    c = {"type": CONTROLLER, "players": [{
        "name": "Player 1", "nameText": GAME + "PlayersObject/Player1/Name",
        "scoreText": GAME + "PlayersObject/Player1/Score",
        "livesBar": GAME + "PlayersObject/Player1/Lives", "color": [1, 1, 1, 1]}],
        "numberOfPlayers": 1, "questionObject": GAME + "Question",
        "conffetiCorrectf": GAME + "Confetti",
        "rewardbtn": [GAME + "Rewards/Star%d" % k for k in range(QUESTION_LIMIT + 2)],
        "answerObjects": [GAME + "Answers/Answer%d" % k for k in range(ANSWERS)],
        "questionLimit": QUESTION_LIMIT, "bonusObject": GAME + "Bonus",
        "startCanvas": QUIZ + "Start", "gameOverCanvas": GAME + "GameOver",
        "victoryCanvas": GAME + "Victory", "largerImageCanvas": GAME + "LargerImage",
        "UI": "/HUD/Gameplay", "Map": "/HUD/Gameplay",
        "LeavePanel": GAME + "LeavePanel", "Blocker": GAME + "Blocker",
        "deductMoney": GAME + "DeductMoney", "animator": GAME + "Host#Animator"}
    for field, (name, length) in sorted(CLIPS.items()):
        c[field] = {"name": name, "length": length}
    for field, clip in sorted(SOUNDS.items()):
        c[field] = "clip:" + clip
    return c


def game(city):
    kids = [
        question_panel(city),
        city.obj("Answers", layer="UI", components=[city.rect((0, -60), (900, 240))],
                 children=[answer(city, k) for k in range(ANSWERS)]),
        timer(city),
        city.obj("Bonus", layer="UI", components=[
            city.rect((0, 300), (160, 50)),
            {"type": "Animation", "clips": [{"name": "BonusPulse", "length": 0.4}],
             "clip": "BonusPulse", "playAutomatically": False}],
            children=[city.text("Text", "", size=(160, 50), font=30)]),
        players_strip(city),
        progress_row(city),
        city.obj("Rewards", layer="UI", components=[city.rect((560, 0), (60, 600))], children=[
            city.obj("Star%d" % k, layer="UI", active=False, components=[
                city.rect((0, 260 - 44 * k), (40, 40)), {"type": "Image"}])
            for k in range(QUESTION_LIMIT + 2)]),
        city.obj("Confetti", layer="UI", active=False, components=[
            {"type": "ParticleSystem", "duration": 1.5, "loop": False, "playOnAwake": True}]),
        city.obj("DeductMoney", layer="UI", components=[
            city.rect((0, 100), (200, 50)),
            {"type": "Tween", "tweenType": "Scale", "endValue": [1.2, 1.2, 1.2], "duration": 0.3,
             "autoPlay": False}], children=[city.text("Text", "", size=(200, 50), font=28)]),
        city.obj("Host", position=(-500, -200, 0), components=[
            {"type": "Animator", "controller": "controller:ShootingHost"}]),
        city.obj("SoundSource", tag="Sound", components=[
            {"type": "AudioSource", "playOnAwake": False, "outputGroup": "Sound"}]),
        city.button("Leave", pos=(580, 320), size=(80, 60), label="X", bindings=[call("LeaveBtn")]),
        city.panel("Blocker", [], size=(1280, 720)),
    ] + end_panels(city)
    return city.obj("Game", tag="GameController", layer="UI",
                    components=[city.rect((0, 0), (1280, 720)), controller(city)], children=kids)


def start_menu(city):
    """The category menu: pick a category in the grid, then play it."""
    template = city.button("Category", size=(260, 120), children=[
        city.text("Text", "", size=(240, 50), font=24),
        city.obj("Icon", layer="UI", components=[city.rect((0, 30), (48, 48)), {"type": "Image"}])])
    return city.obj("Start", layer="UI", components=[
        city.rect((0, 0), (1280, 720)), {"type": "Image", "color": [0, 0, 0, 0.8]},
        {"type": "VNKCategorySelector", "categoryGridObject": QUIZ + "Start/CategoryGrid",
         "categoryObject": QUIZ + "Start/CategoryGrid/Category", "gameController": GAME[:-1],
         "categories": category_refs(), "categoriesToVictory": len(CATEGORIES) + 1}], children=[
        city.text("Title", "Quiz: pick a category", (0, 260), (600, 70), font=40),
        city.obj("CategoryGrid", layer="UI", components=[
            city.rect((0, 40), (900, 300)),
            {"type": "GridLayoutGroup", "cellSize": [260, 120], "spacing": [20, 20],
             "constraint": "FixedColumnCount", "constraintCount": 3},
            {"type": "VNKDynamicGrid"}], children=[template]),
        city.button("Play", pos=(0, -220), size=(240, 80), label="Play",
                    bindings=[call("StartGame", target=QUIZ + "Start",
                                   component="VNKCategorySelector"),
                              show(QUIZ + "Start", False)]),
        city.button("Close", pos=(580, 320), size=(80, 60), label="X", bindings=LEAVE),
    ])


def panel(city):
    """/HUD/Quiz, closed until the HUD's quiz button opens it; its money text stays first."""
    return city.panel("Quiz", [
        city.text("Money", "$0", (500, 330)),
        categories(city), game(city), start_menu(city),
    ])


# The HUD's quiz button: the gameplay controls give way to the quiz's category menu.
OPEN = [show(QUIZ[:-1], True), show(QUIZ + "Start", True), show(GAME + "GameOver", False),
        show(GAME + "Victory", False), show(GAME + "LeavePanel", False),
        show("/HUD/Gameplay", False)]


def hud_button(city):
    return city.button("QuizButton", pos=(60, -180), size=(100, 60), anchor=(0, 1), label="Quiz",
                       bindings=OPEN)
