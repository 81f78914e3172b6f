// Melee: combos, their purchase, knock-backs and the super kick.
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
