// Gunplay: selecting, aiming, firing and reloading.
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
