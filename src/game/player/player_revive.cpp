// Death, revive, the health and stamina upgrades, and money pickups.
#include <string>

#include "engine/physics/collider.h"
#include "game/camera/free_look_cam.h"
#include "game/health/ragdoll_helper.h"
#include "game/player/cross_hair.h"
#include "game/player/player_helpers.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"

using player_helpers::NearlyEqual;
using player_helpers::SetFill;
using player_helpers::SetText;
using player_helpers::Show;
using player_helpers::Shown;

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

void Player_Tps_Controller::watch_reward_health() {}              // filled by revive
void Player_Tps_Controller::cross_health() {}                     // filled by revive
void Player_Tps_Controller::Retrieve_With_Rewarded_video() {}     // filled by revive
void Player_Tps_Controller::Retrieve_with_money() {}              // filled by revive
void Player_Tps_Controller::watch_reward_stamina() {}             // filled by revive
void Player_Tps_Controller::cross_stamina() {}                    // filled by revive
void Player_Tps_Controller::FillStaminawith_gems() {}             // filled by revive
void Player_Tps_Controller::health_increment_functionality() {}   // filled by the upgrades
void Player_Tps_Controller::stamina_increment_functionality() {}  // filled by the upgrades

void Player_Tps_Controller::Watch_Revive() {
  player_health = static_cast<float>(default_saved_health);
  player_health_functionality(0.0f);
  Show(health_reward_panel, false);
  if (ragdoll_script_functionality) ragdoll_script_functionality->set_ragdolled(false);
  if (player)
    player->set_position({progress_keys::PlayerX.Get(1.0f),
                          progress_keys::PlayerY.Get(progress_keys::kPlayerY_revive_default),
                          progress_keys::PlayerZ.Get(1.0f)});
  world().time.timeScale = 1.0f;
}

void Player_Tps_Controller::money_pickup(engine::GameObject& pickup) {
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
