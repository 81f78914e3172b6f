// The autopilot's visits to the quiz: through the HUD's quiz button, the category menu, the
// answer buttons and the end panels, as a player's taps would go.
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "app/ui_bridge.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"
#include "game/minigames/quiz/vnk_game_controller.h"

namespace app {

namespace {
constexpr int kVisitFrames = 60 * 90;  // a visit ends within a minute and a half
// Gap between visits, drawn when a visit starts and counted from that start: 7200 to 17999 frames,
// as Range leaves out its upper end.
constexpr int kAgainMin = 60 * 120, kAgainMax = 60 * 300;

// Null when the HUD or the path is missing; Open and Press both take null, so callers pass the
// result straight on.
engine::GameObject* Quiz(engine::World& world, std::string_view path) {
  engine::GameObject* hud = world.Find("HUD");
  engine::Transform* t = hud ? hud->transform().Find(path) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

bool Open(engine::GameObject* go) {
  return go && go->activeInHierarchy();
}

// Taps a button when it would take a tap; true when it did.
bool Press(engine::GameObject* go) {
  if (!Open(go)) return false;
  auto* b = go->GetComponent<engine::Button>();
  // An empty result from Click counts as a tap that was taken.
  return b && b->IsInteractable() && UiBridge::Click(*go).empty();
}
}  // namespace

bool Autopilot::WantsQuiz(engine::World& world) {
  // keep_to skips the clock but not the need for a visible button. A refusal changes nothing, so a
  // due visit stays due.
  const bool due = frame_ >= quiz_.next_frame || keep_to == Move::Quiz;
  if (!due || !Open(Quiz(world, "Gameplay/QuizButton"))) return false;
  move_ = Move::Quiz;
  // The 600 frames past kVisitFrames leave time to tap out through the panels once leaving turns
  // true.
  frames_left_ = kVisitFrames + 600;  // ends when the quiz closes
  quiz_.started = frame_;
  quiz_.opened = false;
  quiz_.wait = 0;
  quiz_.answers_left = quiz_.random.Range(3, 13);
  quiz_.next_frame = frame_ + quiz_.random.Range(kAgainMin, kAgainMax);
  return true;
}

void Autopilot::PlayQuiz(engine::World& world) {
  engine::GameObject* panel = Quiz(world, "Quiz");
  // The opening tap must come before the check for a closed panel, which would otherwise end the
  // visit before it began.
  if (!quiz_.opened) {
    quiz_.opened = true;
    Press(Quiz(world, "Gameplay/QuizButton"));
    quiz_.wait = quiz_.random.Range(20, 60);
    return;
  }
  if (!Open(panel)) {
    frames_left_ = 0;  // back in the city
    return;
  }
  // Counted down after the closed check, so a quiz that closes during a pause ends the visit at
  // once.
  if (quiz_.wait > 0) {
    --quiz_.wait;
    return;
  }
  // Set before any panel is looked at, so every branch below, even one that taps nothing, is
  // followed by a pause.
  quiz_.wait = quiz_.random.Range(30, 150);  // half a second to two and a half to think
  const bool leaving = quiz_.answers_left <= 0 || frame_ - quiz_.started > kVisitFrames;
  // Tested ahead of the other panels: the Leave tap further down is confirmed here on a later
  // step.
  if (Open(Quiz(world, "Quiz/Game/LeavePanel"))) {
    Press(Quiz(world, "Quiz/Game/LeavePanel/Yes"));
    return;
  }
  if (Open(Quiz(world, "Quiz/Start"))) {
    if (leaving) {
      Press(Quiz(world, "Quiz/Start/Close"));
      return;
    }
    std::vector<engine::GameObject*> offered;
    if (engine::GameObject* grid = Quiz(world, "Quiz/Start/CategoryGrid"))
      for (engine::Transform* c : grid->transform().children())
        if (c->gameObject().activeSelf()) offered.push_back(&c->gameObject());
    if (!offered.empty())
      Press(offered[static_cast<size_t>(quiz_.random.Range(0, static_cast<int>(offered.size())))]);
    Press(Quiz(world, "Quiz/Start/Play"));
    return;
  }
  if (Open(Quiz(world, "Quiz/Game/Victory"))) {
    Press(Quiz(world, leaving ? "Quiz/Game/Victory/Close" : "Quiz/Game/Victory/Next"));
    return;
  }
  if (Open(Quiz(world, "Quiz/Game/GameOver"))) {
    // Rolls 0 to 9: 0 and 1 leave, 2 to 5 take another chance, 6 to 9 restart.
    const int roll = quiz_.random.Range(0, 10);
    if (leaving || roll < 2)
      Press(Quiz(world, "Quiz/Game/GameOver/Leave"));
    else if (roll < 6)
      Press(Quiz(world, "Quiz/Game/GameOver/AnotherChance"));
    else
      Press(Quiz(world, "Quiz/Game/GameOver/Restart"));
    return;
  }
  if (leaving) {
    Press(Quiz(world, "Quiz/Game/Leave"));
    return;
  }
  engine::GameObject* game = Quiz(world, "Quiz/Game");
  auto* quiz = game ? game->GetComponent<Vennick::VNKGameController>() : nullptr;
  if (!quiz || !quiz->askingQuestion) return;
  std::vector<engine::GameObject*> answers;
  for (const auto& a : quiz->answerObjects)
    if (a && Open(&a->gameObject()))
      if (auto* b = a->gameObject().GetComponent<engine::Button>(); b && b->IsInteractable())
        answers.push_back(&a->gameObject());
  if (answers.empty()) return;
  // The pick is random, right or wrong. Only a tap that was taken uses up an answer; at zero the
  // next step starts leaving.
  if (Press(answers[static_cast<size_t>(quiz_.random.Range(0, static_cast<int>(answers.size())))]))
    --quiz_.answers_left;
}

}  // namespace app
