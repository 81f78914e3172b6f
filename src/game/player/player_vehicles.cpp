// Taking cars: the approach, the doors, driving and getting out.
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

void Player_Tps_Controller::drive_car() {}
void Player_Tps_Controller::drive_car_m() {}
void Player_Tps_Controller::drive_car_p() {}
void Player_Tps_Controller::drive_car_f() {}
void Player_Tps_Controller::drive_car_t() {}
void Player_Tps_Controller::Exit_car() {}
void Player_Tps_Controller::car_exit_amb() {}
void Player_Tps_Controller::player_things_recover_after_blast() {}
void Player_Tps_Controller::open_door_only_when_there_is_Car() {}
void Player_Tps_Controller::door_open_event() {}
void Player_Tps_Controller::door_roll_event() {}
void Player_Tps_Controller::door_roll_event1() {}
void Player_Tps_Controller::out_of_car() {}
void Player_Tps_Controller::out_car_door_close() {}
void Player_Tps_Controller::car_sit_trigger_exit(engine::GameObject&) {}
void Player_Tps_Controller::walk_to_car_door_stage() {}
void Player_Tps_Controller::door_open_and_seat_stage() {}
void Player_Tps_Controller::door_close_stage() {}
void Player_Tps_Controller::step_out_stage() {}
void Player_Tps_Controller::final_door_close_stage() {}

// The stages of getting into and out of a car, each while its flag is raised.
void Player_Tps_Controller::drive_stages() {
  if (go_towards_car_door) walk_to_car_door_stage();
  if (car_door_open_smoothness) door_open_and_seat_stage();
  if (car_door_close_smoothness) door_close_stage();
  if (get_out_of_car) step_out_stage();
  if (close_door_outing_car) final_door_close_stage();
}
