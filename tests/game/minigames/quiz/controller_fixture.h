#pragma once
// A quiz panel built in code: the controller with four answer buttons, the question panel, the
// countdown icon, one player with a lives bar, the game-over and victory panels, the blocker
// and the money label. Questions are set by each test; nothing is shuffled unless a test asks.
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_controller.h"
#include "game/minigames/quiz/vnk_game_controller.h"
#include "game/progress/save_playerpref.h"
#include "platform/platform_service.h"
#include "quiz_fixture.h"

namespace quiz_test {

using Vennick::VNKGameController;
using Vennick::Types::Question;

inline Question Make(std::string text, float bonus, float time = 10.0f, int answers = 4) {
  Question q;
  q.question = std::move(text);
  q.bonus = bonus;
  q.time = time;
  for (int k = 0; k < answers; ++k) q.answers.push_back({"A" + std::to_string(k), {}, {}, k == 0});
  return q;
}

class ControllerFixture : public QuizWorld {
 protected:
  // The controller keeps its money, marks and scores in the World's progress store.
  void SetUp() override {
    QuizWorld::SetUp();
    world_.Service<platform::PlatformService>();
  }
  engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    return world_.CreateGameObject(name, &parent->transform());
  }
  engine::Text* Label(engine::GameObject* parent, const std::string& name) {
    return Child(parent, name)->AddComponent<engine::Text>();
  }
  engine::Transform* Panel(const std::string& name, bool players = false) {
    engine::GameObject* p = Child(game_, name);
    engine::GameObject* texts = Child(p, "ScoreTexts");
    Label(texts, "TextScore");
    Label(texts, "TextHighScore");
    Label(texts, "TextProgress");
    Label(texts, "TextResult");
    if (players) {
      engine::GameObject* list = Child(texts, "Players");
      for (int k = 0; k < 2; ++k) {
        engine::GameObject* row = Child(list, "Row" + std::to_string(k));
        row->AddComponent<engine::Text>();
        Label(row, "Score");
        Child(row, "WinnerIcon");
      }
    }
    return &p->transform();
  }

  // Builds the panel; `configure` runs before the first frame, when the controller starts.
  void Build() {
    world_.Service<platform::PlatformService>();  // binds the progress store, as in the game
    root_ = world_.CreateGameObject("Quiz");
    game_ = Child(root_, "Game");
    hud_ = world_.CreateGameObject("HUD");
    q_ = game_->AddComponent<VNKGameController>();
    engine::GameObject* question = Child(game_, "Question");
    question_text_ = Label(question, "Text");
    q_->questionObject = &question->transform();
    for (int k = 0; k < 4; ++k) {
      engine::GameObject* a = Child(game_, "Answer" + std::to_string(k));
      a->AddComponent<engine::Button>();
      Label(a, "Text");
      q_->answerObjects.emplace_back(&a->transform());
    }
    engine::GameObject* icon = Child(game_, "TimerIcon");
    Child(icon, "Bar")->AddComponent<engine::Image>();
    Label(icon, "Text");
    engine::GameObject* bar = Child(game_, "Lives");
    bar->AddComponent<engine::RectTransform>()->sizeDelta = {300, 20};
    q_->players.resize(1);
    q_->players[0].livesBar = bar->AddComponent<engine::Image>();
    q_->numberOfPlayers = 1;
    q_->gameOverCanvas = Panel("GameOver");
    q_->victoryCanvas = Panel("Victory", true);
    q_->Blocker = Child(game_, "Blocker");
    q_->UI = hud_;
    engine::GameObject* money = Child(game_, "DeductMoney");
    money->AddComponent<engine::Tween>()->autoPlay = false;
    money_text_ = Label(money, "Text");
    q_->deductMoney = money->GetComponent<engine::Tween>();
    q_->animationCorrect = {"Correct", 0.5f};
    q_->animationWrong = {"Wrong", 0.5f};
    q_->randomizeQuestions = false;
    q_->randomizeAnswers = false;
    q_->dontRepeatQuestions = false;
  }

  void Start(std::vector<Question> list) {
    q_->questions = std::move(list);
    world_.Frames(1);
    world_.Seconds(0.1);
  }
  int32_t Money() { return Save_Playerpref::Get_Save_int(Enum_save_var::score); }
  void SetMoney(int32_t v) {
    world_.Service<platform::PlatformService>();
    Save_Playerpref::Save_int(Enum_save_var::score, v);
  }
  std::string Shown() const { return question_text_->text; }
  // Answers the question on screen right or wrong and lets the next one come up.
  void Answer(bool right, double wait = 1.0) {
    q_->ChooseAnswer(right ? 0 : 1);
    world_.Seconds(wait);
  }
  float Lives() const { return q_->players[0].lives; }
  bool GameOverShown() const { return q_->gameOverCanvas->gameObject().activeSelf(); }
  bool VictoryShown() const { return q_->victoryCanvas->gameObject().activeSelf(); }

  engine::GameObject* root_ = nullptr;
  engine::GameObject* game_ = nullptr;
  engine::GameObject* hud_ = nullptr;
  VNKGameController* q_ = nullptr;
  engine::Text* question_text_ = nullptr;
  engine::Text* money_text_ = nullptr;
};

}  // namespace quiz_test
