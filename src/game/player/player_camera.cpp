// The controller's camera zoom and framing.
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
// repeat for ever; the pivot counts as home within 1e-5.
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
