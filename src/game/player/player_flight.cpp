// Flight and the robot-ball form: the buttons that switch the player between walking, flying
// and rolling. The ball's own physics is `third_person_robot_ball`.
#include <string>

#include "engine/physics/collider.h"
#include "game/camera/free_look_cam.h"
#include "game/missions/tutorial_ingame.h"
#include "game/player/player_helpers.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/progress_keys.h"

using player_helpers::Show;
using player_helpers::Shown;

void Player_Tps_Controller::fly_click() {
  if (Tutorial_ingame::tutorial_mode && Shown(fly_btn_guide)) {
    fly_btn_guide->SetActive(false);
    Show(move_joystick_guide, true);
  }
  m_Animator->SetBool("Fly", true);
  rb->useGravity = false;
  isflying = true;
  Show(flyon_btn, false);
  Show(flyoff_btn, true);
}

void Player_Tps_Controller::fly_off() {
  m_Animator->SetBool("Fly", false);
  rb->useGravity = true;
  isflying = false;
  Show(flyon_btn, true);
  Show(flyoff_btn, false);
}

void Player_Tps_Controller::Transform_to_football() {
  if (Tutorial_ingame::tutorial_mode && Shown(robot_transform_btn_guide)) {
    robot_transform_btn_guide->SetActive(false);
    if (Tutorial_ingame::tutorial_ingame_script)
      Tutorial_ingame::tutorial_ingame_script->next_tutorial(2.0f);
  }
  fly_off();
  robot_ball = true;
  m_Animator->Play("transform_football");
  if (robot_football && robot_player) {
    // The character's position is at its feet; a ball centred there would start half inside the
    // ground and be pushed out below it, so it rests on the ground instead.
    const auto* shell = robot_football->GetComponent<engine::SphereCollider>();
    const float lift = shell ? shell->radius * robot_football->transform().lossyScale().y : 0.0f;
    robot_football->transform().set_position(robot_player->transform().position() +
                                             engine::Vector3(0.0f, lift, 0.0f));
  }
  if (free_look_cam_script && robot_football)
    free_look_cam_script->SetTarget(&robot_football->transform());
  Show(transform_on_btn, false);
  Invoke("aftersometime_football", 1.0f);
}

void Player_Tps_Controller::aftersometime_football() {
  const std::string worn = progress_keys::Clothes_save.Get();
  for (size_t i = 0; i < clothes_texture.size(); ++i) {
    if (!clothes_texture[i] || clothes_texture[i]->assetName() != worn) continue;
    if (Player_football_render && i < football_textures.size())
      Player_football_render->material().mainTexture = football_textures[i];
    break;
  }
  Show(robot_player, false);
  Show(robot_football, true);
  Show(transform_off_btn, true);
  // While the ball was still hidden the rig fell back to the character it found by tag; now the
  // character is hidden, so the ball is targeted again or the camera would stay behind.
  if (free_look_cam_script && robot_football)
    free_look_cam_script->SetTarget(&robot_football->transform());
}

void Player_Tps_Controller::Transform_back_to_player() {
  robot_ball = false;
  if (robot_player && robot_football)
    robot_player->transform().set_position(robot_football->transform().position());
  if (free_look_cam_script && robot_player)
    free_look_cam_script->SetTarget(&robot_player->transform());
  Show(robot_player, true);
  Show(robot_football, false);
  Show(transform_off_btn, false);
  Show(transform_on_btn, true);
}
