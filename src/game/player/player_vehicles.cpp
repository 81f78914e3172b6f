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
