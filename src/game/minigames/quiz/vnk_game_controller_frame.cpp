// The quiz's per-frame work: the extra chance, the read-outs, the input mode and the countdown.
#include <cmath>

#include "engine/input/input.h"
#include "game/minigames/quiz/quiz_widgets.h"
#include "game/minigames/quiz/vnk_game_controller.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"

namespace Vennick {

using namespace quiz_widgets;
namespace keys = progress_keys;

namespace {
float LerpToward(float from, float to, float t) {
  return engine::Mathf::Lerp(from, to, t);
}
}  // namespace

// Seconds allowed for the current question, or 0 while the index lies outside the list, as it does
// before the first question: Prepare leaves it at -1 when firstQuestion is 1. UpdateCountdown
// checks for that 0 before dividing.
float VNKGameController::QuestionTime() const {
  if (currentQuestion < 0 || currentQuestion >= static_cast<int32_t>(questions.size())) return 0.0f;
  return questions[static_cast<size_t>(currentQuestion)].time;
}

void VNKGameController::Update() {
  const float dt = world().time.deltaTime;
  // The flag is deleted once the lives are refilled and the panel is hidden, so one grant gives
  // one refill, not one every frame.
  if (Save_Playerpref::Get_Save_int(keys::QA.name) == 1) {
    if (Player* p = CurrentPlayer()) p->lives = 3.0f;
    Show(gameOverCanvas.get(), false);
    CheckGameOver();
    Save_Playerpref::delete_playerpref(keys::QA.name);
  }
  for (size_t i = 0; i < rewardbtn.size(); ++i)
    Show(rewardbtn[i], static_cast<int32_t>(i) == corrected);

  if (progressObject) {
    engine::Vector2& at = progressObject->anchoredPosition;
    // With tabs 100 wide and the third question showing, the row heads for 100 * (0.5 - 3) = -250,
    // one tab further with each question.
    at.x = LerpToward(at.x, progressTabSize * (0.5f - static_cast<float>(questionLimitCount)),
                      10.0f * dt);
  }
  Player* p = CurrentPlayer();
  if (playersObject && bonusObject && p && p->nameText &&
      bonusObject->position().x != p->nameText->position().x) {
    engine::Vector2& at = playersObject->anchoredPosition;
    at.x = LerpToward(at.x, -200.0f * static_cast<float>(currentPlayer) - 100.0f, 10.0f * dt);
  }
  if (p && p->score < p->scoreCount) {
    // Rounding up gains at least one point a frame while time moves, where a plain lerp would
    // creep towards the total. From 0 to 100 at a dt of 0.05 the display reads 50, 75, 88.
    p->score = std::ceil(LerpToward(p->score, p->scoreCount, 10.0f * dt));
    SetText(p->scoreText.get(), "", Number(p->score));
    // Tested on the displayed score, so victory waits until the count-up gets there.
    if (scoreToVictory > 0.0f && p->score >= scoreToVictory && !isGameOver)
      StartNamed(Victory(0.0f), "Victory");
  }
  if (p && p->livesBar) {
    const engine::Transform* bar = &p->livesBar->transform();
    if (engine::Transform* t = bar->Find("Text")) {
      SetText(t, "", Number(p->lives));
    } else if (auto* r = p->livesBar->gameObject().GetComponent<engine::RectTransform>()) {
      // Without a Text child the bar shows lives by its width: 3 lives at 128 each head for 384.
      r->sizeDelta.x = LerpToward(r->sizeDelta.x, p->lives * livesBarWidth, 8.0f * dt);
    }
  }

  if (!isGameOver) {
    const engine::InputService& in = engine::InputOf(world());
    if (in.GetAxis("Horizontal") != 0.0f || in.GetAxis("Vertical") != 0.0f) {
      keyboardControls = true;
      if (askingQuestion && eventSystem && !eventSystem->currentSelectedGameObject())
        SelectFirstAnswer();
    }
    // Tested after the axes, so the pointer wins when both kinds of input arrive in one frame.
    if (in.GetAxis("Mouse X") != 0.0f || in.GetAxis("Mouse Y") != 0.0f || in.GetMouseButton(0) ||
        in.touchCount() > 0)
      keyboardControls = false;
    if (timerRunning && timeLeft > 0.0f) timeLeft -= dt;
    UpdateCountdown();
  }
  if (soundPlayTime > 0.0f) soundPlayTime -= dt;
}

void VNKGameController::UpdateCountdown() {
  // Update still lowers timeLeft without these objects, but the time-out at the end of this method
  // is then not acted on.
  if (!timerIcon && !timerAnimated) return;
  const float dt = world().time.deltaTime;
  const float total = globalTime > 0.0f ? globalTime : QuestionTime();
  if (timerBar) {
    // A whole-round bar follows timeLeft between questions too; a per-question bar eases back to
    // full while the timer is stopped.
    if (globalTime > 0.0f)
      timerBar->set_fillAmount(timeLeft / globalTime);
    else if (timerRunning)
      timerBar->set_fillAmount(total > 0.0f ? timeLeft / total : 0.0f);
    else
      timerBar->set_fillAmount(LerpToward(timerBar->fillAmount(), 1.0f, 10.0f * dt));
  }
  if (timerText)
    timerText->text = timerRunning || globalTime > 0.0f
                          ? std::to_string(static_cast<int>(std::lround(timeLeft)))
                          : std::string();
  if (timerAnimated) {
    const char* progress = "TimerAnimatedProgress";
    if (!timerAnimated->isPlaying()) timerAnimated->Play(progress);
    if (engine::AnimationState* s = timerAnimated->GetState(progress)) {
      // The clip serves as a gauge: 4 of 10 seconds left puts it at 0.6 of its length.
      if (timerRunning && total > 0.0f)
        s->time = (1.0f - timeLeft / total) * s->length;
      else
        s->time = LerpToward(s->time, s->length, 10.0f * dt);
    }
    timerAnimated->Sample();
  }
  // ShowResult clears timerRunning and GameOver raises isGameOver, so either path keeps this from
  // repeating. "Over" makes AskQuestion put the same question again.
  if (timeLeft <= 0.0f && timerRunning) {
    if (globalTime > 0.0f) {
      StartNamed(GameOver(1.0f), "GameOver");
    } else {
      if (Player* p = CurrentPlayer()) p->lives -= 1.0f;
      timeup = "Over";
      CheckGameOver();
      ShowResult();
    }
    if (timerIcon)
      if (auto* anim = timerIcon->GetComponent<engine::Animation>()) anim->Play();
    if (timerAnimated) timerAnimated->Play("TimerAnimatedTimeUp");
    PlayEffect(soundTimeUp);
  }
}

}  // namespace Vennick
