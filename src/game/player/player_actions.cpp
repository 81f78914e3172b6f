// The controller's operations that its frame work, its triggers and its buttons call. The ones
// whose full behaviour belongs to gunplay, melee, vehicles, flight, revive and the outfit market
// are filled in with those features; their bodies here are what the core needs meanwhile.
#include <string>

#include "engine/physics/collider.h"
#include "game/camera/free_look_cam.h"
#include "game/health/ragdoll_helper.h"
#include "game/player/cross_hair.h"
#include "game/player/player_helpers.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"

using player_helpers::SetText;
using player_helpers::Show;
using player_helpers::Shown;

namespace {

// Unity's vector equality: within 1e-5.
bool NearlyEqual(const engine::Vector3& a, const engine::Vector3& b) {
  return (a - b).sqrMagnitude() < 1e-10f;
}

void SetFill(const engine::Ref<engine::Image>& bar, float value, int32_t maximum) {
  if (bar && maximum != 0) bar->set_fillAmount(value / static_cast<float>(maximum));
}

}  // namespace

// ----- locomotion: stamina and footsteps -----

float Player_Tps_Controller::player_stamina_functionality(float amount_of_energy) {
  if (player_stamina > 0.0f && !shooting_level) {
    player_stamina -= amount_of_energy;
    SetFill(player_stamina_bar, player_stamina, default_saved_stamina);
  } else if (player_stamina <= 0.0f) {
    player_stamina_fillup();
  }
  return player_stamina;
}

float Player_Tps_Controller::player_stamina_getback(float amount_of_energy) {
  if (player_stamina < static_cast<float>(default_saved_stamina)) {
    player_stamina += amount_of_energy;
    SetFill(player_stamina_bar, player_stamina, default_saved_stamina);
  }
  return player_stamina;
}

void Player_Tps_Controller::walksound() {}           // footsteps arrive with locomotion
void Player_Tps_Controller::walksound2() {}          // footsteps arrive with locomotion
void Player_Tps_Controller::walksound_withgun() {}   // footsteps arrive with locomotion
void Player_Tps_Controller::walksound_withgun2() {}  // footsteps arrive with locomotion
void Player_Tps_Controller::walking_sound() {}       // footsteps arrive with locomotion
void Player_Tps_Controller::walking_soundOff() {}    // footsteps arrive with locomotion
void Player_Tps_Controller::Jump_Start_Sound() {}    // footsteps arrive with locomotion

// ----- gunplay -----

void Player_Tps_Controller::shoot() {}                                        // filled by gunplay
void Player_Tps_Controller::Instant_action() {}                               // filled by gunplay
void Player_Tps_Controller::Equipped(std::string) {}                          // filled by gunplay
void Player_Tps_Controller::Equipped_guns_for_instant_action(std::string) {}  // by gunplay
void Player_Tps_Controller::cross_instant_action_panel() {}                   // filled by gunplay
void Player_Tps_Controller::playThrowAnim() {}                                // filled by gunplay
void Player_Tps_Controller::shootingRespawn() {}                              // filled by gunplay
void Player_Tps_Controller::After_reload_bullets_added() {}                   // filled by gunplay
void Player_Tps_Controller::Shoot_Event() {}                                  // filled by gunplay
void Player_Tps_Controller::ReloadSound() {}                                  // filled by gunplay
void Player_Tps_Controller::reload_sound() {}                                 // filled by gunplay
void Player_Tps_Controller::Equip_Rifles() {}                                 // filled by gunplay
void Player_Tps_Controller::Equip_Pistols() {}                                // filled by gunplay
void Player_Tps_Controller::pickBomb() {}                                     // filled by gunplay
void Player_Tps_Controller::throwBomb() {}                                    // filled by gunplay
void Player_Tps_Controller::selected_gun_animation(std::string, bool) {}      // filled by gunplay
void Player_Tps_Controller::lock_rotation() {}                                // filled by gunplay
void Player_Tps_Controller::default_player_rot_pos() {}                       // filled by gunplay
void Player_Tps_Controller::gun_pickup(engine::GameObject&) {}                // filled by gunplay
void Player_Tps_Controller::Reload(bool) {}                                   // filled by gunplay

// Bullets left in the magazine are not returned to the stock; a short stock is not saved.
void Player_Tps_Controller::bullet_clips_calculation_startup(int32_t stock, int32_t clip_size) {
  if (stock < clip_size) {
    bullets_in_clip = stock;
    total_bullets_selected = 0;
  } else {
    bullets_in_clip = clip_size;
    total_bullets_selected = stock - clip_size;
    if (!gun_name_selected.empty())
      Save_ALL(gun_name_selected, gun_prize_selected, total_bullets_selected, clip_size_selected,
               damage_selected, range_selected, equipped_selected);
  }
  Reload(false);
}

void Player_Tps_Controller::Fire_Sound_Method2(engine::Ref<engine::AudioClip> clip) {
  if (audio_source2) audio_source2->PlayOneShot(clip);
}

void Player_Tps_Controller::gun_aim_recoil_default() {
  if (cross_hair_script_ref) cross_hair_script_ref->resetpos_crosshair();
}

// ----- camera -----

void Player_Tps_Controller::camera_zoom() {
  if (main_cam && main_cam->fieldOfView >= 20.0f)
    main_cam->fieldOfView =
        engine::Mathf::Lerp(main_cam->fieldOfView, 20.0f, world().time.deltaTime * zoom_smooth);
}

void Player_Tps_Controller::camera_far() {
  if (main_cam)
    main_cam->fieldOfView =
        engine::Mathf::Lerp(main_cam->fieldOfView, 80.0f, world().time.deltaTime * 5.0f);
}

// Exact equality would never be reached by a 10% step in floats, and the release work would
// repeat for ever; the pivot counts as home within Unity's vector tolerance.
void Player_Tps_Controller::camera_zoom_default() {
  pos_rand = first_pos;
  if (!camera_pivot) {
    action_joystick_pressed = false;
    return;
  }
  engine::Transform& pivot = camera_pivot->transform();
  pivot.set_localPosition(engine::Vector3::Lerp(pivot.localPosition(), pos_rand, 0.1f));
  if (NearlyEqual(pivot.localPosition(), pos_rand)) action_joystick_pressed = false;
}

void Player_Tps_Controller::camera_instant_default() {
  pos_rand = first_pos;
  if (camera_pivot) camera_pivot->transform().set_localPosition(pos_rand);
}

void Player_Tps_Controller::zoomIN() {
  zoomcam = true;
}
void Player_Tps_Controller::zoomOUT() {
  zoomcam = false;
}

// ----- melee -----

void Player_Tps_Controller::fight_combo1_Equipped() {}  // filled by melee
void Player_Tps_Controller::fight_combo2_Equipped() {}  // filled by melee
void Player_Tps_Controller::fight_combo3_Equipped() {}  // filled by melee
void Player_Tps_Controller::fight_combo2_Buy() {}       // filled by melee
void Player_Tps_Controller::fight_combo3_Buy() {}       // filled by melee
void Player_Tps_Controller::super_kick() {}             // filled by melee
void Player_Tps_Controller::knock_back_push() {}        // filled by melee

void Player_Tps_Controller::kick_car_near(engine::GameObject& car) {
  Show(kick_btn, true);
  trigger_object_hitting_car = &car;
}

// ----- vehicles -----

void Player_Tps_Controller::drive_car() {}                                // filled by vehicles
void Player_Tps_Controller::drive_car_m() {}                              // filled by vehicles
void Player_Tps_Controller::drive_car_p() {}                              // filled by vehicles
void Player_Tps_Controller::drive_car_f() {}                              // filled by vehicles
void Player_Tps_Controller::drive_car_t() {}                              // filled by vehicles
void Player_Tps_Controller::Exit_car() {}                                 // filled by vehicles
void Player_Tps_Controller::car_exit_amb() {}                             // filled by vehicles
void Player_Tps_Controller::player_things_recover_after_blast() {}        // filled by vehicles
void Player_Tps_Controller::open_door_only_when_there_is_Car() {}         // filled by vehicles
void Player_Tps_Controller::door_open_event() {}                          // filled by vehicles
void Player_Tps_Controller::door_roll_event() {}                          // filled by vehicles
void Player_Tps_Controller::door_roll_event1() {}                         // filled by vehicles
void Player_Tps_Controller::out_of_car() {}                               // filled by vehicles
void Player_Tps_Controller::out_car_door_close() {}                       // filled by vehicles
void Player_Tps_Controller::car_sit_trigger_exit(engine::GameObject&) {}  // by vehicles
void Player_Tps_Controller::walk_to_car_door_stage() {}                   // filled by vehicles
void Player_Tps_Controller::door_open_and_seat_stage() {}                 // filled by vehicles
void Player_Tps_Controller::door_close_stage() {}                         // filled by vehicles
void Player_Tps_Controller::step_out_stage() {}                           // filled by vehicles
void Player_Tps_Controller::final_door_close_stage() {}                   // filled by vehicles

// ----- flight and robot ball -----

void Player_Tps_Controller::fly_click() {}                 // filled by flight
void Player_Tps_Controller::fly_off() {}                   // filled by flight
void Player_Tps_Controller::Transform_to_football() {}     // filled by the robot ball
void Player_Tps_Controller::Transform_back_to_player() {}  // filled by the robot ball

// ----- death, revive, upgrades, money pickups -----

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

// ----- the outfit market -----

void Player_Tps_Controller::change_material_texture(std::string) {}   // filled by the shop
void Player_Tps_Controller::just_show_reel_on_player(std::string) {}  // filled by the shop
