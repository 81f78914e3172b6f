#pragma once
// The prize-wheel screen. Each of three spin buttons charges its price (50, 100 or 250 dollars)
// before the wheel turns and locks all three until the wheel reports its piece; the piece pays
// its amount in gems when labelled "Gems", in dollars otherwise, and "Gun" also puts the rifle
// in the player's hands. The host laughs at small prizes and sulks at big ones; a floating label
// shows the charge and then the prize, two seconds each.
#include <cstdint>
#include <map>
#include <string>

#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "engine/ui/prize_wheel.h"
#include "engine/ui/ui.h"
#include "game/minigames/quiz/vnk_animate_colors.h"

class Demo : public engine::Behaviour {
  BOROUGH_TYPE(Demo, engine::Behaviour)
 public:
  static constexpr int32_t kPrices[3] = {50, 100, 250};  // dollars, by button
  static constexpr int32_t kAddMoney = 300;
  static constexpr float kLabelFor = 2.0f;      // seconds the floating label stays up
  static constexpr float kParticlesFor = 1.6f;  // seconds the win effects stay up

  engine::Ref<engine::Button> uiSpinButton, uiSpinButton1, uiSpinButton2;
  engine::Ref<engine::Text> uiSpinButtonText, uiSpinButtonText1, uiSpinButtonText2;
  engine::Ref<engine::PrizeWheel> pickerWheel;
  int32_t getting_score = 0;
  int32_t getting_gems = 0;
  engine::Ref<engine::Text> total_score_gameplay;
  engine::Ref<engine::Text> Coins;  // the 50-dollar spin's own money display
  engine::Ref<engine::Text> total_gems_gameplay;
  engine::Ref<engine::Text> Gems;  // the 50-dollar spin's own gem display
  engine::Ref<engine::GameObject> notEnough;
  engine::Ref<engine::Animator> anim;           // the host: "Laughing", "Sad Idle"
  engine::Ref<VNKAnimateColors> animateColors;  // on while the wheel spins
  engine::Ref<engine::GameObject> coins, diamonds;
  engine::Ref<engine::Tween> deductMoney;  // the floating label; its text on the first child
  engine::Ref<engine::Canvas> canvas;

  void Start() override;
  void Update() override;
  // The spin of button 0, 1 or 2 (50, 100, 250 dollars); what the buttons' clicks call.
  void SpinWith(int button);
  void AddMoney();
  void CanvasModeChange();
  void CanvasModeChang1e();
  void deductDelay();
  void closeParticlesC();
  void closeParticlesD();

  // What the screen has taken and given since the scene loaded.
  struct Figures {
    int64_t spins = 0;
    int64_t price_paid = 0;
    int64_t refused = 0;                    // presses with too little money
    std::map<std::string, int64_t> prizes;  // by "label amount", e.g. "Gems 20"
    int64_t money_won = 0, gems_won = 0;
  };
  const Figures& figures() const { return figures_; }

  static void Describe(engine::TypeInfo<Demo>& t);

 private:
  void SpinEnd(int button, const engine::PrizePiece& piece);
  void SetButtons(bool interactable);
  void Label(const std::string& text);
  Figures figures_;
};
