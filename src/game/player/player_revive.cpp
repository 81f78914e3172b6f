// Death, revive, the health and stamina upgrades, and money pickups.
#include <cstdint>
#include <limits>
#include <string>

#include "engine/ui/ui.h"
#include "game/ads/ads_controller.h"
#include "game/camera/free_look_cam.h"
#include "game/health/ragdoll_helper.h"
#include "game/player/player_helpers.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"
#include "game/ui/pause_functionality.h"
#include "game/ui/ui_manager.h"
#include "platform/platform_service.h"

using player_helpers::SetFill;
using player_helpers::SetText;
using player_helpers::Show;
using player_helpers::Shown;

namespace {

namespace keys = progress_keys;

// What the lose panel's revive and the stamina refill cost in gems.
constexpr int32_t kGemPrice = 5;

bool Online(engine::World& world) {
  return world.Service<platform::PlatformService>().network().online();
}

// Offline, an advert offer shows the notice, logs why and goes no further.
bool ShowOffline(engine::World& world, const engine::Ref<engine::GameObject>& notice) {
  if (Online(world)) return false;
  engine::Log::Info("Error. Check internet connection!");
  Show(notice, true);
  return true;
}

void SavePosition(const engine::Vector3& p) {
  keys::PlayerX.Set(p.x);
  keys::PlayerY.Set(p.y);
  keys::PlayerZ.Set(p.z);
}

// One upgrade of a bought maximum: the money pays the price, the maximum and the current value
// rise, and the price doubles. False when the money does not reach the price.
struct Upgrade {
  float& current;
  int32_t& maximum;
  int32_t increment;
  int32_t& price;
  const Int_key& maximum_key;
  const Int_key& price_key;
  const engine::Ref<engine::Text>& total_text;
  const engine::Ref<engine::Text>& price_text;
};

bool Buy_upgrade(const Upgrade& u) {
  const int32_t money = keys::score.Get();
  if (money < u.price) return false;
  // A price below 0 from a bad scene would pay the player for the upgrade.
  if (u.price > 0)
    Save_Playerpref::Add_to_balance(keys::score.name, -static_cast<int64_t>(u.price));
  u.maximum = Save_Playerpref::Saturating_add(u.maximum, u.increment);
  u.current = static_cast<float>(u.maximum);
  SetText(u.total_text, std::to_string(u.maximum) + "%");
  u.maximum_key.Set(u.maximum);
  u.price = Save_Playerpref::Saturating_add(u.price, u.price);
  u.price_key.Set(u.price);
  SetText(u.price_text, std::to_string(u.price));
  return true;
}

}  // namespace

float Player_Tps_Controller::player_health_functionality(float damage) {
  player_health -= damage;
  SetFill(player_health_bar, player_health, default_saved_health);
  if (player_health <= 0.0f && !Shown(lose_panel)) player_health_fillup();
  return player_health;
}

void Player_Tps_Controller::player_health_fillup() {
  world().time.timeScale = 0.0f;
  Show(health_reward_panel, true);
}

void Player_Tps_Controller::player_stamina_fillup() {
  Show(stamina_reward_panel, true);
}

// ---------------------------------------------------------------- the revive offer

void Player_Tps_Controller::watch_reward_health() {
  if (ShowOffline(world(), CheckNet)) return;
  AdsController& ads = AdsController::Instance().Attach(world());
  if (ads.IsRewardedReady()) {
    ads.ShowRewarded();
    AdsController::Request_reward(0, 0, 1, 0, 0, 0);
    SavePosition(player ? player->position() : transform().position());
    world().time.timeScale = 1.0f;
    return;
  }
  Show(health_reward_panel, false);
  world().time.timeScale = 1.0f;
  Show(lose_panel, true);
  lose_panel_took_mn = lose_panel_took_mn || UI_Manager::MN;
  UI_Manager::MN = false;
  if (ragdoll_script_functionality) ragdoll_script_functionality->set_ragdolled(true);
  getting_score = keys::score.Get();
  SetText(money_revive_deduction_text, "-" + std::to_string(kGemPrice) + " gems");
  if (retrieve_money_btn) retrieve_money_btn->set_interactable(true);
}

void Player_Tps_Controller::cross_health() {
  Show(health_reward_panel, false);
  world().time.timeScale = 1.0f;
  Show(lose_panel, true);
  if (robot_ball)
    Pause_functionality::pause = true;
  else if (ragdoll_script_functionality)
    ragdoll_script_functionality->set_ragdolled(true);
  getting_score = keys::score.Get();
  // The revive beside this text charges gems and leaves the money alone, so it shows the gems.
  SetText(money_revive_deduction_text, "-" + std::to_string(kGemPrice) + " gems");
  if (retrieve_money_btn) retrieve_money_btn->set_interactable(true);
}

void Player_Tps_Controller::Watch_Revive() {
  player_health = static_cast<float>(default_saved_health);
  player_health_functionality(0.0f);
  Show(health_reward_panel, false);
  if (ragdoll_script_functionality) ragdoll_script_functionality->set_ragdolled(false);
  if (player)
    player->set_position({keys::PlayerX.Get(1.0f), keys::PlayerY.Get(keys::kPlayerY_revive_default),
                          keys::PlayerZ.Get(1.0f)});
  world().time.timeScale = 1.0f;
  give_back_mn();
}

// ---------------------------------------------------------------- the lose panel

void Player_Tps_Controller::Retrieve_with_money() {
  getting_score = keys::score.Get();
  gems = keys::Gems.Get();
  if (gems < kGemPrice) return;
  gems = Save_Playerpref::Add_to_balance(keys::Gems.name, -kGemPrice);
  Show(health_reward_panel, false);
  keys::score.Set(getting_score);
  show_score_or_money();
  Pause_functionality::pause = false;
  world().time.timeScale = 1.0f;
  if (free_look_cam_script) free_look_cam_script->SetTarget({});
  retrieve_ragdoll();
}

// Revives through the pending "Health" flag once the advert is earned, at the place of death;
// an advert closed early revives nothing.
void Player_Tps_Controller::Retrieve_With_Rewarded_video() {
  if (ShowOffline(world(), CheckNet)) return;
  AdsController& ads = AdsController::Instance().Attach(world());
  if (!ads.IsRewardedReady()) return;
  ads.ShowRewarded();
  AdsController::Request_reward(0, 0, 1, 0, 0, 0);
  SavePosition(player ? player->position() : transform().position());
}

void Player_Tps_Controller::test_reward_health() {
  Pause_functionality::pause = false;
  player_health = static_cast<float>(default_saved_health);
  player_health_functionality(0.0f);
  Show(health_reward_panel, false);
  if (free_look_cam_script) free_look_cam_script->SetTarget({});
  retrieve_ragdoll();
}

void Player_Tps_Controller::retrieve_ragdoll() {
  player_health = static_cast<float>(default_saved_health);
  player_health_functionality(0.0f);
  if (ragdoll_script_functionality) ragdoll_script_functionality->player_retrive();
  retrieve_now = true;
  Pause_functionality::pause = false;
  Invoke("Restart", 2.0f);
}

void Player_Tps_Controller::Restart() {
  Show(lose_panel, false);
  if (free_look_cam_script) free_look_cam_script->SetTarget(&transform());
  retrieve_now = false;
  Pause_functionality::pause = false;
  give_back_mn();
}

// A player revived from the lose panel is free for missions again, as before it died; a player
// who died during a job or an ambush stays taken.
void Player_Tps_Controller::give_back_mn() {
  if (!lose_panel_took_mn) return;
  lose_panel_took_mn = false;
  UI_Manager::MN = true;
}

void Player_Tps_Controller::CompleteMethod(bool /*completed*/, std::string /*advertiser*/) {}

// ---------------------------------------------------------------- the stamina offer

void Player_Tps_Controller::watch_reward_stamina() {
  if (ShowOffline(world(), CheckNet)) return;
  AdsController& ads = AdsController::Instance().Attach(world());
  if (ads.IsRewardedReady()) {
    ads.ShowRewarded();
    AdsController::Request_reward(0, 0, 0, 1, 0, 0);
  } else {
    player_stamina_getback(static_cast<float>(default_saved_stamina / 3));
  }
  Show(stamina_reward_panel, false);
  Pause_functionality::pause = false;
}

void Player_Tps_Controller::cross_stamina() {
  player_stamina_getback(static_cast<float>(default_saved_stamina) / 30.0f);
  Show(stamina_reward_panel, false);
  Pause_functionality::pause = false;
}

void Player_Tps_Controller::FillStaminawith_gems() {
  gems = keys::Gems.Get();
  if (gems < kGemPrice) return;
  world().time.timeScale = 1.0f;
  gems = Save_Playerpref::Add_to_balance(keys::Gems.name, -kGemPrice);
  Show(stamina_reward_panel, false);
  player_stamina_getback(static_cast<float>(default_saved_stamina));
  show_score_or_money();
}

// ---------------------------------------------------------------- upgrades

// The health bar keeps its old fill until the next damage or revive redraws it.
void Player_Tps_Controller::health_increment_functionality() {
  Buy_upgrade({player_health, default_saved_health, player_health_increment_storething,
               buy_price_health_storething, keys::health, keys::health_inc_price,
               total_health_text_show, show_price_btn_health_text});
  show_score_or_money();
}

void Player_Tps_Controller::stamina_increment_functionality() {
  Buy_upgrade({player_stamina, default_saved_stamina, player_stamina_increment_storething,
               buy_price_stamina_storething, keys::stamina, keys::stamina_inc_price,
               total_stamina_text_show, show_price_btn_stamina_text});
  show_score_or_money();
}

// ---------------------------------------------------------------- money pickups

void Player_Tps_Controller::money_pickup(engine::GameObject& pickup) {
  // Each of the player's colliders reports the same pickup; it pays once.
  if (!pickup.activeSelf()) return;
  pickup.SetActive(false);
  if (audio_source2) audio_source2->PlayOneShot(pickup_sound_effect);
  getting_score = Save_Playerpref::Add_to_balance(Enum_save_var::score, how_much_person_can_pay);
  StartCoroutine(money_informer_iterator());
  show_score_or_money();
  world().Destroy(&pickup);
}

engine::Routine Player_Tps_Controller::money_informer_iterator() {
  engine::Ref<engine::GameObject> text;
  for (const auto& candidate : money_informer_text)
    if (candidate && !candidate->activeSelf()) {
      text = candidate;
      break;
    }
  if (!text) co_return;
  if (auto* label = text->GetComponentInChildren<engine::Text>(true))
    label->text = "+" + std::to_string(how_much_person_can_pay) + "$";
  text->SetActive(true);
  co_await engine::Wait(1.0f);
  if (text) text->SetActive(false);
}

// Rewards an advert earned for this player: stamina refilled, or a revive.
void Player_Tps_Controller::take_reward_flags() {
  stamina = progress_keys::Stamina.Get();
  Health = progress_keys::Health.Get();
  if (stamina == 1) {
    player_stamina_getback(static_cast<float>(default_saved_stamina));
    progress_keys::Stamina.Delete();
  }
  if (Health == 1) {
    Pause_functionality::pause = false;
    world().time.timeScale = 1.0f;
    Watch_Revive();
    if (Shown(lose_panel)) lose_panel->SetActive(false);
    progress_keys::Health.Delete();
  }
}
