#pragma once
// The panel beside the tic-tac-toe board: which players the computer plays, the opening
// shortcuts, the step-by-step visualisation and its step duration, the start button, the result
// and each player's win count. The panel folds away (its horizontal scale down to 0.1) while a
// game runs and unfolds (back to 1) when the game ends; the win counts last as long as the panel.
//
// Switching the panel off finishes a fold, an unfold or a blink in progress at once, so that it
// is never left half open with neither fold button usable, nor with a stale result.
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/minigames/tictactoe/tictactoe_controller.h"

class TicTacToeSettings : public engine::Behaviour {
  BOROUGH_TYPE(TicTacToeSettings, engine::Behaviour)
 public:
  static constexpr float kFolded = 0.1f;
  static constexpr float kBlinkHue = 0.35f;

  engine::Ref<TicTacToeController> ticTacToeController;
  engine::Ref<engine::RectTransform> canvasRect;
  engine::Ref<engine::Text> p1WinsText;
  engine::Ref<engine::Toggle> p1AiToggle;
  engine::Ref<engine::Text> p2WinsText;
  engine::Ref<engine::Toggle> p2AiToggle;
  engine::Ref<engine::Transform> settingsPanel;
  engine::Ref<engine::GameObject> settingsAiPanel;
  float animationSpeed = 1.0f;  // scale units per second
  engine::Ref<engine::Text> speedSliderText;
  engine::Ref<engine::Slider> speedSlider;
  engine::Ref<engine::Text> gameOverText;
  engine::Ref<engine::Button> startButton;
  engine::Ref<engine::Button> hideButton;
  engine::Ref<engine::Button> showButton;
  float buttonBlinkSpeed = 4.0f;     // radians per second of the blink's sine
  float buttonBlinkDuration = 2.3f;  // seconds
  int32_t p1Score = 0;
  int32_t p2Score = 0;

  void Start() override;
  void OnDisable() override;
  void OnP1AiToggled(bool active);
  void OnP2AiToggled(bool active);
  void OnShortcutsToggled(bool active);
  void OnVisualizeToggled(bool active);
  void OnSpeedChanged(float value);
  void OnStartClicked();
  void OnHideClicked();
  void OnShowClicked();
  void OnGameOver(int32_t win);

  // What the panel runs now, for the inspector and tests.
  bool folding() const { return static_cast<bool>(fold_); }
  bool unfolding() const { return static_cast<bool>(unfold_); }
  bool blinking() const { return static_cast<bool>(blink_); }

  // "Step Duration: " and the value rounded to 2 decimals, then "s".
  static std::string StepDurationText(float value);
  // Hue, saturation and brightness in 0..1 as an opaque colour.
  static engine::Color ColorFromHsv(float h, float s, float v);

  static void Describe(engine::TypeInfo<TicTacToeSettings>& t);

 private:
  void UpdateAiPanel();
  void Fold();
  void Unfold();
  void StopFolding();
  void StartBlink();
  void EndFold();
  void EndUnfold();
  void EndBlink();
  float ScaleX() const;
  void SetScaleX(float x);
  engine::Routine Folding();
  engine::Routine Unfolding();
  engine::Routine Blinking();

  engine::Coroutine fold_;
  engine::Coroutine unfold_;
  engine::Coroutine blink_;
  float blink_counter_ = 0.0f;
};
