// The player's stamina and footstep events.
#include <string>

#include "engine/input/input.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "game/camera/free_look_cam.h"
#include "game/health/ragdoll_helper.h"
#include "game/player/cross_hair.h"
#include "game/player/player_helpers.h"
#include "game/player/player_tps_controller.h"
#include "game/player/third_person_character.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"

using player_helpers::NearlyEqual;
using player_helpers::SetFill;
using player_helpers::SetText;
using player_helpers::Show;
using player_helpers::Shown;

float Player_Tps_Controller::player_stamina_functionality(float amount_of_energy) {
  // A shooting level costs no stamina while some is left. The last payment may go below zero: 0.1
  // - 0.18 = -0.08, which the caller reads as exhausted, and the next call takes the refill
  // branch.
  if (player_stamina > 0.0f && !shooting_level) {
    player_stamina -= amount_of_energy;
    SetFill(player_stamina_bar, player_stamina, default_saved_stamina);
  } else if (player_stamina <= 0.0f) {
    player_stamina_fillup();
  }
  return player_stamina;
}

float Player_Tps_Controller::player_stamina_getback(float amount_of_energy) {
  // The limit is tested before the addition, so the value can end slightly above it: with a
  // maximum of 100, 99.995 becomes 100.005.
  if (player_stamina < static_cast<float>(default_saved_stamina)) {
    player_stamina += amount_of_energy;
    SetFill(player_stamina_bar, player_stamina, default_saved_stamina);
  }
  return player_stamina;
}

// The plain walk's steps are silent while aiming: the aiming walk plays its own.
void Player_Tps_Controller::walksound() {
  // gun_active_check is raised by follow_action_joystick while a gun is aimed; the two _withgun
  // events below skip this test.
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

void Player_Tps_Controller::follow_move_joystick() {
  if (engine::Touch_joystick_optimise::move_joystick_touch) {
    FollowGuide(move_joystick_guide, 2.0f);
    if (Drive && !not_allowed_to_walk) open_door_only_when_there_is_Car();
  }
}

// Running spends stamina and zooms the camera out; walking gives a little back.
void Player_Tps_Controller::follow_run_button() {
  const float dt = world().time.deltaTime;
  const bool run_held = engine::InputOf(world()).GetButton("Run");
  // Stamina is spent only while the button is held, because the left side is tested first. The
  // 0.18 is taken per call and is not scaled by the frame time. When it runs out, the code falls
  // through to the branches below even with the button still down.
  if (run_held && player_stamina_functionality(0.18f) > 0.0f) {
    FollowGuide(run_joystick_guide, 3.0f);
    // Eases outward only: a view already wider than the run zoom is left alone.
    if (main_cam && main_cam->fieldOfView <= static_cast<float>(zoom))
      main_cam->fieldOfView = engine::Mathf::Lerp(main_cam->fieldOfView, static_cast<float>(zoom),
                                                  dt * static_cast<float>(zoom_smooth));
    run_player = true;
    tp_character->m_MoveSpeedMultiplier = 1.3f;
  } else if (zoomcam) {
    // Aiming zoom holds the view at 35 on each call instead of easing toward the default.
    if (main_cam) main_cam->fieldOfView = 35.0f;
  } else {
    if (main_cam)
      main_cam->fieldOfView =
          engine::Mathf::Lerp(main_cam->fieldOfView, static_cast<float>(default_zoom_cam),
                              dt * static_cast<float>(zoom_smooth));
    // Recovery is also per call and 18 times slower than spending, 0.01 against 0.18. One call of
    // running takes 18 calls of walking to earn back.
    player_stamina_getback(0.01f);
    tp_character->m_MoveSpeedMultiplier = 1.0f;
    run_player = false;
  }
}
