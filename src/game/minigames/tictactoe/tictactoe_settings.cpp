#include "game/minigames/tictactoe/tictactoe_settings.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "game/ui/widgets.h"

BOROUGH_REGISTER(TicTacToeSettings);

namespace {

using widgets::SetInteractable;
using widgets::SetText;

void Show(engine::Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}

}  // namespace

void TicTacToeSettings::Describe(engine::TypeInfo<TicTacToeSettings>& t) {
  t.field("ticTacToeController", &TicTacToeSettings::ticTacToeController, engine::Required)
      .field("canvasRect", &TicTacToeSettings::canvasRect)
      .field("p1WinsText", &TicTacToeSettings::p1WinsText)
      .field("p1AiToggle", &TicTacToeSettings::p1AiToggle)
      .field("p2WinsText", &TicTacToeSettings::p2WinsText)
      .field("p2AiToggle", &TicTacToeSettings::p2AiToggle)
      .field("settingsPanel", &TicTacToeSettings::settingsPanel, engine::Required)
      .field("settingsAiPanel", &TicTacToeSettings::settingsAiPanel)
      .field("animationSpeed", &TicTacToeSettings::animationSpeed)
      .field("speedSliderText", &TicTacToeSettings::speedSliderText)
      .field("speedSlider", &TicTacToeSettings::speedSlider)
      .field("gameOverText", &TicTacToeSettings::gameOverText, engine::Required)
      .field("startButton", &TicTacToeSettings::startButton, engine::Required)
      .field("hideButton", &TicTacToeSettings::hideButton, engine::Required)
      .field("showButton", &TicTacToeSettings::showButton, engine::Required)
      .field("buttonBlinkSpeed", &TicTacToeSettings::buttonBlinkSpeed)
      .field("buttonBlinkDuration", &TicTacToeSettings::buttonBlinkDuration)
      .field("p1Score", &TicTacToeSettings::p1Score, engine::Transient)
      .field("p2Score", &TicTacToeSettings::p2Score, engine::Transient)
      .readonly("folding", &TicTacToeSettings::folding)
      .readonly("unfolding", &TicTacToeSettings::unfolding)
      .readonly("blinking", &TicTacToeSettings::blinking)
      .op("OnP1AiToggled", &TicTacToeSettings::OnP1AiToggled)
      .op("OnP2AiToggled", &TicTacToeSettings::OnP2AiToggled)
      .op("OnShortcutsToggled", &TicTacToeSettings::OnShortcutsToggled)
      .op("OnVisualizeToggled", &TicTacToeSettings::OnVisualizeToggled)
      .op("OnSpeedChanged", &TicTacToeSettings::OnSpeedChanged)
      .op("OnStartClicked", &TicTacToeSettings::OnStartClicked)
      .op("OnHideClicked", &TicTacToeSettings::OnHideClicked)
      .op("OnShowClicked", &TicTacToeSettings::OnShowClicked)
      .op("OnGameOver", &TicTacToeSettings::OnGameOver);
}

std::string TicTacToeSettings::StepDurationText(float value) {
  const double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
  return fmt::format("Step Duration: {}s", rounded);
}

engine::Color TicTacToeSettings::ColorFromHsv(float h, float s, float v) {
  const float h6 = (h - std::floor(h)) * 6.0f;
  const int sector = static_cast<int>(h6) % 6;
  const float f = h6 - std::floor(h6);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0:
      return {v, t, p, 1};
    case 1:
      return {q, v, p, 1};
    case 2:
      return {p, v, t, 1};
    case 3:
      return {p, q, v, 1};
    case 4:
      return {t, p, v, 1};
    default:
      return {v, p, q, 1};
  }
}

void TicTacToeSettings::Start() {
  if (ticTacToeController) {
    engine::Ref<TicTacToeSettings> self(this);
    ticTacToeController->onGameOverDelegate = [self](int32_t win) {
      if (self) self->OnGameOver(win);
    };
  }
  StartBlink();
}

// ----- the switches ----------------------------------------------------------------------

void TicTacToeSettings::UpdateAiPanel() {
  if (settingsAiPanel && ticTacToeController)
    settingsAiPanel->SetActive(ticTacToeController->p1Ai || ticTacToeController->p2Ai);
}

void TicTacToeSettings::OnP1AiToggled(bool active) {
  if (ticTacToeController) ticTacToeController->p1Ai = active;
  UpdateAiPanel();
}

void TicTacToeSettings::OnP2AiToggled(bool active) {
  if (ticTacToeController) ticTacToeController->p2Ai = active;
  UpdateAiPanel();
}

void TicTacToeSettings::OnShortcutsToggled(bool active) {
  if (ticTacToeController) ticTacToeController->useShortcuts = active;
}

void TicTacToeSettings::OnVisualizeToggled(bool active) {
  if (ticTacToeController) ticTacToeController->visualizeAI = active;
  Show(speedSlider.get(), active);
  Show(speedSliderText.get(), active);
}

void TicTacToeSettings::OnSpeedChanged(float value) {
  if (ticTacToeController) ticTacToeController->algorithmStepDuration = value;
  SetText(speedSliderText, StepDurationText(value));
}

// ----- starting and ending a game --------------------------------------------------------

void TicTacToeSettings::OnStartClicked() {
  SetInteractable(startButton, false);
  StopFolding();
  Fold();
  if (ticTacToeController) ticTacToeController->StartGame();
}

void TicTacToeSettings::OnGameOver(int32_t win) {
  if (win == TicTacToeController::kDraw) {
    SetText(gameOverText, "DRAW");
  } else if (win == TicTacToeController::kPlayer1Won) {
    SetText(gameOverText, "PLAYER 1 WINS");
    p1Score += 1;
    SetText(p1WinsText, "wins " + std::to_string(p1Score));
  } else {
    SetText(gameOverText, "PLAYER 2 WINS");
    p2Score += 1;
    SetText(p2WinsText, "wins " + std::to_string(p2Score));
  }
  StopFolding();
  Unfold();
  SetInteractable(startButton, true);
  StartBlink();
}

void TicTacToeSettings::OnHideClicked() {
  StopFolding();
  Fold();
}

void TicTacToeSettings::OnShowClicked() {
  StopFolding();
  Unfold();
}

// ----- folding, unfolding and the blink --------------------------------------------------

float TicTacToeSettings::ScaleX() const {
  return settingsPanel ? settingsPanel->localScale().x : 1.0f;
}

void TicTacToeSettings::SetScaleX(float x) {
  if (!settingsPanel) return;
  engine::Vector3 s = settingsPanel->localScale();
  s.x = x;
  settingsPanel->set_localScale(s);
}

void TicTacToeSettings::StopFolding() {
  if (fold_) StopCoroutine(fold_);
  if (unfold_) StopCoroutine(unfold_);
  fold_ = {};
  unfold_ = {};
}

void TicTacToeSettings::Fold() {
  engine::Coroutine c = StartCoroutine(Folding());
  if (c && ScaleX() > kFolded) fold_ = c;
}

void TicTacToeSettings::Unfold() {
  engine::Coroutine c = StartCoroutine(Unfolding());
  if (c && ScaleX() < 1.0f) unfold_ = c;
}

void TicTacToeSettings::StartBlink() {
  if (blink_) StopCoroutine(blink_);
  blink_ = {};
  blink_counter_ = 0.0f;
  engine::Coroutine c = StartCoroutine(Blinking());
  if (c && blink_counter_ < buttonBlinkDuration) blink_ = c;
}

void TicTacToeSettings::EndFold() {
  SetScaleX(kFolded);
  if (showButton) showButton->gameObject().SetActive(true);
  fold_ = {};
}

void TicTacToeSettings::EndUnfold() {
  SetScaleX(1.0f);
  SetInteractable(hideButton, true);
  unfold_ = {};
}

void TicTacToeSettings::EndBlink() {
  if (startButton) startButton->colors.normalColor = ColorFromHsv(kBlinkHue, 1.0f, 0.0f);
  SetText(gameOverText, "");
  blink_ = {};
}

engine::Routine TicTacToeSettings::Folding() {
  SetInteractable(hideButton, false);
  for (;;) {
    SetScaleX(ScaleX() - animationSpeed * world().time.deltaTime);
    if (ScaleX() <= kFolded) break;
    co_await engine::NextFrame();
  }
  EndFold();
}

engine::Routine TicTacToeSettings::Unfolding() {
  if (showButton) showButton->gameObject().SetActive(false);
  for (;;) {
    SetScaleX(ScaleX() + animationSpeed * world().time.deltaTime);
    if (ScaleX() >= 1.0f) break;
    co_await engine::NextFrame();
  }
  EndUnfold();
}

engine::Routine TicTacToeSettings::Blinking() {
  while (blink_counter_ < buttonBlinkDuration) {
    blink_counter_ += world().time.deltaTime;
    if (startButton)
      startButton->colors.normalColor = ColorFromHsv(
          kBlinkHue, 1.0f, std::fabs(std::sin(blink_counter_ * buttonBlinkSpeed)) / 2.0f);
    co_await engine::NextFrame();
  }
  EndBlink();
}

void TicTacToeSettings::OnDisable() {
  if (gameObject().activeInHierarchy()) return;  // only the component: its sequences go on
  if (fold_) {
    StopCoroutine(fold_);
    EndFold();
  }
  if (unfold_) {
    StopCoroutine(unfold_);
    EndUnfold();
  }
  if (blink_) {
    StopCoroutine(blink_);
    EndBlink();
  }
}
