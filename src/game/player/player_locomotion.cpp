// The player's stamina and footstep events.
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

// The plain walk's steps are silent while aiming: the aiming walk plays its own.
void Player_Tps_Controller::walksound() {
  if (!gun_active_check && audio_source) audio_source->PlayOneShot(walk_sound);
}
void Player_Tps_Controller::walksound2() {
  if (!gun_active_check && audio_source) audio_source->PlayOneShot(walk_sound2);
}
void Player_Tps_Controller::walksound_withgun() {
  if (audio_source) audio_source->PlayOneShot(walk_sound);
}
void Player_Tps_Controller::walksound_withgun2() {
  if (audio_source) audio_source->PlayOneShot(walk_sound2);
}
void Player_Tps_Controller::walking_sound() {
  if (footstep) footstep->Play();
}
void Player_Tps_Controller::walking_soundOff() {
  if (footstep) footstep->Stop();
}
void Player_Tps_Controller::Jump_Start_Sound() {
  if (audio_source) audio_source->PlayOneShot(jump_start_sound);
}
