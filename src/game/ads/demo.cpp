#include "game/ads/demo.h"

#include <string>

#include <fmt/format.h>

#include "game/player/player_tps_controller.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(Demo);

using widgets::SetText;
using widgets::Show;

namespace {
constexpr const char* kGemsLabel = "Gems";
constexpr const char* kGunLabel = "Gun";
constexpr const char* kGunPrize = "Rifle";

void SetRender(const engine::Ref<engine::Canvas>& canvas, engine::RenderMode mode) {
  if (canvas) canvas->renderMode = mode;
}

void Cycle(const engine::Ref<VNKAnimateColors>& cycler, bool on) {
  if (cycler) cycler->set_enabled(on);
}

// The shared colour cycler holds its colour from the first prize on.
void PauseSharedCycler() {
  if (VNKAnimateColors* shared = VNKAnimateColors::instance.get()) shared->isPaused = true;
}

int32_t Money() {
  return Save_Playerpref::Get_Save_int(progress_keys::score.name);
}

std::string Dollars(int32_t balance) {
  return "$" + std::to_string(balance);
}
}  // namespace

void Demo::Describe(engine::TypeInfo<Demo>& t) {
  t.field("uiSpinButton", &Demo::uiSpinButton, engine::Required)
      .field("uiSpinButton1", &Demo::uiSpinButton1, engine::Required)
      .field("uiSpinButton2", &Demo::uiSpinButton2, engine::Required)
      .field("uiSpinButtonText", &Demo::uiSpinButtonText)
      .field("uiSpinButtonText1", &Demo::uiSpinButtonText1)
      .field("uiSpinButtonText2", &Demo::uiSpinButtonText2)
      .field("pickerWheel", &Demo::pickerWheel, engine::Required)
      .field("getting_score", &Demo::getting_score, engine::Transient)
      .field("getting_gems", &Demo::getting_gems, engine::Transient)
      .field("total_score_gameplay", &Demo::total_score_gameplay)
      .field("Coins", &Demo::Coins)
      .field("total_gems_gameplay", &Demo::total_gems_gameplay)
      .field("Gems", &Demo::Gems)
      .field("notEnough", &Demo::notEnough)
      .field("anim", &Demo::anim)
      .field("animateColors", &Demo::animateColors)
      .field("coins", &Demo::coins)
      .field("diamonds", &Demo::diamonds)
      .field("deductMoney", &Demo::deductMoney)
      .field("canvas", &Demo::canvas)
      .op("AddMoney", &Demo::AddMoney)
      .op("CanvasModeChange", &Demo::CanvasModeChange)
      .op("CanvasModeChang1e", &Demo::CanvasModeChang1e)
      .op("deductDelay", &Demo::deductDelay)
      .op("closeParticlesC", &Demo::closeParticlesC)
      .op("closeParticlesD", &Demo::closeParticlesD);
}

void Demo::Start() {
  getting_gems = Save_Playerpref::Get_Save_int(progress_keys::Gems.name);
  SetText(total_gems_gameplay, std::to_string(getting_gems));
  const engine::Ref<engine::Button>* buttons[] = {&uiSpinButton, &uiSpinButton1, &uiSpinButton2};
  const engine::Ref<Demo> self(this);
  for (int b = 0; b < 3; ++b)
    if (*buttons[b])
      (*buttons[b])->onClick.AddListener([self, b] {
        if (self) self->SpinWith(b);
      });
}

void Demo::Update() {
  getting_score = Money();
  SetText(total_score_gameplay, Dollars(getting_score));
}

void Demo::SetButtons(bool interactable) {
  for (auto* b : {&uiSpinButton, &uiSpinButton1, &uiSpinButton2})
    widgets::SetInteractable(*b, interactable);
}

void Demo::Label(const std::string& text) {
  if (!deductMoney) return;
  deductMoney->PlayForward();
  if (deductMoney->transform().childCount() > 0)
    if (auto* t = deductMoney->transform().GetChild(0)->gameObject().GetComponent<engine::Text>())
      t->text = text;
  Invoke("deductDelay", kLabelFor);
}

void Demo::SpinWith(int button) {
  if (button < 0 || button > 2) return;
  // A wheel that cannot turn now would keep the price and never pay: nothing is charged.
  if (!pickerWheel || pickerWheel->isSpinning() || pickerWheel->pieces.empty()) return;
  const int32_t price = kPrices[button];
  const engine::Ref<engine::Text>* captions[] = {&uiSpinButtonText, &uiSpinButtonText1,
                                                 &uiSpinButtonText2};
  getting_score = Money();
  if (getting_score < price) {
    Show(notEnough, true);
    SetRender(canvas, engine::RenderMode::ScreenSpaceOverlay);
    ++figures_.refused;
    return;
  }
  Cycle(animateColors, true);
  SetRender(canvas, engine::RenderMode::ScreenSpaceCamera);
  SetButtons(false);
  SetText(*captions[button], "Spinning");

  getting_score = Save_Playerpref::Add_to_balance(progress_keys::score.name, -int64_t{price});
  Label("-" + std::to_string(price) + "$");
  SetText(total_score_gameplay, Dollars(getting_score));
  if (button == 0) SetText(Coins, Dollars(getting_score));
  // The HUD's balance shows the charge too, whatever the prize turns out to be.
  if (Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get())
    player->show_score_or_money();
  ++figures_.spins;
  figures_.price_paid += price;

  const engine::Ref<Demo> self(this);
  pickerWheel->OnSpinEnd([self, button](const engine::PrizePiece& piece) {
    if (self) self->SpinEnd(button, piece);
  });
  pickerWheel->Spin();
}

void Demo::SpinEnd(int button, const engine::PrizePiece& piece) {
  engine::Log::Info(fmt::format(
      " <b>Index:</b> {}           <b>Label:</b> {}\n <b>Amount:</b> {}      <b>Chance:</b> {}%",
      piece.index, piece.label, piece.amount, piece.chance));
  ++figures_.prizes[piece.label + " " + std::to_string(piece.amount)];
  if (anim) {
    // Both at exactly 100: the later one is what the host ends up playing.
    if (piece.amount <= 100) anim->Play("Laughing");
    if (piece.amount >= 100) anim->Play("Sad Idle");
  }
  Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get();
  if (piece.label == kGemsLabel) {
    if (anim) anim->Play("Sad Idle");
    Cycle(animateColors, false);
    const int32_t before = Save_Playerpref::Get_Save_int(progress_keys::Gems.name);
    getting_gems = Save_Playerpref::Add_to_balance(progress_keys::Gems.name, piece.amount);
    figures_.gems_won += int64_t{getting_gems} - before;
    if (button == 0) SetText(Gems, std::to_string(getting_gems));
    Label("+" + std::to_string(piece.amount) + "Gems");
    Show(diamonds, true);
    Invoke("closeParticlesD", kParticlesFor);
    PauseSharedCycler();
    SetText(total_gems_gameplay, std::to_string(getting_gems));
    if (player) player->show_score_or_money();
  } else {
    Show(coins, true);
    const int32_t before = Money();
    getting_score = Save_Playerpref::Add_to_balance(progress_keys::score.name, piece.amount);
    figures_.money_won += int64_t{getting_score} - before;
    Label("+" + std::to_string(piece.amount) + "$");
    Cycle(animateColors, false);
    PauseSharedCycler();
    if (player) {
      SetText(player->total_score_gameplay, Dollars(getting_score));
      player->show_score_or_money();
    }
    Invoke("closeParticlesC", kParticlesFor);
  }
  if (piece.label == kGunLabel) {
    Cycle(animateColors, false);
    if (player) player->Equipped_guns_for_instant_action(kGunPrize);
  }
  SetButtons(true);
  const engine::Ref<engine::Text>* captions[] = {&uiSpinButtonText, &uiSpinButtonText1,
                                                 &uiSpinButtonText2};
  SetText(*captions[button], "Spin");
}

void Demo::AddMoney() {
  getting_score = Save_Playerpref::Add_to_balance(progress_keys::score.name, kAddMoney);
  if (Player_Tps_Controller* player = Player_Tps_Controller::tps_controller.get()) {
    SetText(player->total_score_gameplay, Dollars(getting_score));
    player->show_score_or_money();
  }
  SetRender(canvas, engine::RenderMode::ScreenSpaceCamera);
}

void Demo::CanvasModeChange() {
  SetRender(canvas, engine::RenderMode::ScreenSpaceOverlay);
}

void Demo::CanvasModeChang1e() {
  SetRender(canvas, engine::RenderMode::ScreenSpaceCamera);
}

void Demo::deductDelay() {
  if (deductMoney) deductMoney->PlayBackward();
}

void Demo::closeParticlesC() {
  Show(coins, false);
}

void Demo::closeParticlesD() {
  Show(diamonds, false);
}
