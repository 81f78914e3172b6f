// Taking cars: the approach, the doors, driving and getting out.
//
// On foot → (a drive button) walking to the door under navigation → (facing the door) the
// boarding animation, whose events open the door (the player slides onto the seat and a seated
// driver is pulled out) and close it (the car takes the driving buttons, the camera trails it)
// → (`Exit_car`) the leaving animation, whose events open the door (the player steps onto the
// door point) and close it → on foot. Moving the joystick cancels only the walk to the door; a
// blast throws the player out from the seat.
#include <string>

#include "engine/physics/collider.h"
#include "game/camera/free_look_cam.h"
#include "game/health/generic_health_system.h"
#include "game/health/ragdoll_helper.h"
#include "game/player/player_helpers.h"
#include "game/player/player_tps_controller.h"
#include "game/player/third_person_character.h"
#include "game/player/third_person_user_control.h"
#include "game/population/enemy_subscribe.h"
#include "game/traffic/main_car_ai_script.h"
#include "game/ui/ui_manager.h"

using player_helpers::Show;
using player_helpers::Shown;

namespace {

constexpr float kDoorReach = 0.5f;       // the walk ends this near the door point
constexpr float kFaceDoorRate = 550.0f;  // degrees per second
constexpr float kSlideSpeed = 3.0f;      // units per second, between the door point and the seat
constexpr float kSlideTurnRate = 250.0f;
constexpr float kDoorOpenRate = 300.0f;
constexpr float kDoorCloseRate = 400.0f;
constexpr float kDoorCloseOutRate = 300.0f;
constexpr float kSeatTriggerLeftRadius = 9.0f;
constexpr float kJobInstructionDelay = 4.0f;
constexpr int32_t kPulledOutDamage = 10;

const engine::Quaternion& DoorOpen() {
  static const engine::Quaternion open = engine::Quaternion::Euler(0, 45, 0);
  return open;
}
const engine::Quaternion& DoorClosed() {
  static const engine::Quaternion closed = engine::Quaternion::identity();
  return closed;
}

// Positions read back through a parent chain are equal within a millimetre, rotations within a
// hundredth of a degree.
bool Near(const engine::Vector3& a, const engine::Vector3& b) {
  return (a - b).sqrMagnitude() < 1e-6f;
}
bool Near(const engine::Quaternion& a, const engine::Quaternion& b) {
  return engine::Quaternion::Angle(a, b) < 0.01f;
}

// Turns the door toward `goal` at `rate` degrees per second; true once it is there.
bool TurnDoor(engine::Transform& door, const engine::Quaternion& goal, float rate, float dt) {
  door.set_localRotation(engine::Quaternion::RotateTowards(door.localRotation(), goal, rate * dt));
  return Near(door.localRotation(), goal);
}

engine::Transform* DoorPoint(main_car_ai_script& car) {
  if (!car.car_Trigger || car.car_Trigger->transform().childCount() < 2) return nullptr;
  return car.car_Trigger->transform().GetChild(1);
}

// A pulled-out driver's behaviour by its tag: civilians flee, the armed kinds fight.
void BehaviourByTag(EnemySubscribe& person, const std::string& tag) {
  using A = AI_Behaviour_Actions;
  if (tag == "Enemy_Civilian") {
    person.types_of_ai = AI_Types::Civilian_AI;
    person.ai_behaviour_action = A::Fear_and_run;
  } else if (tag == "Enemy_Police") {
    person.types_of_ai = AI_Types::Police_AI;
    person.ai_behaviour_action = A::Melee_Fight_and_shooting;
  } else if (tag == "Enemy_Gangster") {
    person.types_of_ai = AI_Types::Gangster_AI;
    person.ai_behaviour_action = A::Melee_Fight_and_shooting;
  } else if (tag == "Enemy_Army") {
    person.types_of_ai = AI_Types::Army_AI;
    person.ai_behaviour_action = A::Melee_Fight_and_shooting;
  }
}

}  // namespace

void Player_Tps_Controller::describe_vehicles(engine::TypeInfo<Player_Tps_Controller>& t) {
  using C = Player_Tps_Controller;
  t.field("car_ai_get_components", &C::car_ai_get_components, engine::Transient)
      .field("object_hit_obstacle_car_ai", &C::object_hit_obstacle_car_ai, engine::Transient)
      .field("car_m", &C::car_m)
      .field("near_bullet_sound", &C::near_bullet_sound)
      .field("Taxi", &C::Taxi)
      .field("Ambulance", &C::Ambulance)
      .field("FireFighter", &C::FireFighter)
      .field("AmbulanceInstruction", &C::AmbulanceInstruction)
      .field("CopInstruction", &C::CopInstruction)
      .field("FirefighterInstruction", &C::FirefighterInstruction)
      .field("TaxiInstruction", &C::TaxiInstruction)
      .field("car_door_open_sound", &C::car_door_open_sound)
      .field("car_door_close_sound", &C::car_door_close_sound)
      .op("car_drive_door_functionality", &C::car_drive_door_functionality)
      .op("character_components", &C::character_components)
      .op("car_door_functionality_when_needed", &C::car_door_functionality_when_needed)
      .op("Open_car_door", &C::Open_car_door)
      .op("ambulanceMission", &C::ambulanceMission)
      .op("CopMission", &C::CopMission)
      .op("FireFMission", &C::FireFMission)
      .op("TaxiMission", &C::TaxiMission);
}

// ----- the drive buttons -----

void Player_Tps_Controller::drive_car() {
  board(car_drive_btn, nullptr, false);
}
void Player_Tps_Controller::drive_car_m() {
  board(car_drive_btn_m, "ambulanceMission", true);
}
void Player_Tps_Controller::drive_car_p() {
  board(car_drive_btn_p, "CopMission", false);
}
void Player_Tps_Controller::drive_car_f() {
  board(car_drive_btn_f, "FireFMission", false);
}
void Player_Tps_Controller::drive_car_t() {
  board(car_drive_btn_t, "TaxiMission", false);
}

void Player_Tps_Controller::board(const engine::Ref<engine::GameObject>& button,
                                  const char* job_operation, bool hide_exit) {
  fly_off();
  set_rig_update_mode(static_cast<int32_t>(UpdateType::LateUpdate));
  Show(near_bullet_sound, false);
  Show(button, false);
  if (Map && !Shown(Map)) Show(Map, true);
  if (job_operation && UI_Manager::MN) {
    UI_Manager::MN = false;
    Show(button, false);
    if (hide_exit) Show(car_exit_btn, false);
    Invoke(job_operation, kJobInstructionDelay);
  }
  Drive = true;
  if (object_that_hit) car_drive_door_functionality(object_that_hit);
  Show(kick_btn, false);
}

void Player_Tps_Controller::car_drive_door_functionality(
    engine::Ref<engine::GameObject> object_that_collide) {
  if (!object_that_collide) return;
  engine::Transform* parent = object_that_collide->transform().parent();
  main_car_ai_script* car =
      parent ? parent->gameObject().GetComponent<main_car_ai_script>() : nullptr;
  if (!car) return;
  car_ai_get_components = car;
  car->isbrake = true;
  object_hit_obstacle_car_ai = car->GetComponent<engine::NavMeshObstacle>();
  if (object_hit_obstacle_car_ai) object_hit_obstacle_car_ai->set_enabled(true);
  sit_place = car->car_sit_transform ? &car->car_sit_transform->transform() : nullptr;
  driver = car->Driver;
  car_door = car->car_door ? &car->car_door->transform() : nullptr;
  target = DoorPoint(*car);
  character_components(false);
  go_towards_car_door = true;
}

void Player_Tps_Controller::character_components(bool active) {
  if (tp_character) tp_character->set_enabled(active);
  if (auto* reader = GetComponent<ThirdPersonUserControl>()) reader->set_enabled(active);
  if (auto* capsule = GetComponent<engine::CapsuleCollider>()) capsule->set_enabled(active);
  rb->isKinematic = !active;
}

void Player_Tps_Controller::car_door_functionality_when_needed() {
  if (car_ai_get_components) car_ai_get_components->inputY = 0.0f;
  engine::Transform* door_parent = car_door ? car_door->parent() : nullptr;
  if (!door_parent || !door_parent->gameObject().activeInHierarchy()) {
    open_door_only_when_there_is_Car();
    return;
  }
  if (sit_place && transform().parent() != sit_place.get()) transform().SetParent(sit_place.get());
}

void Player_Tps_Controller::Open_car_door() {
  m_Animator->SetBool("drive_car", true);
}

// ----- the animation events -----

void Player_Tps_Controller::door_sound(const engine::Ref<engine::AudioClip>& clip) {
  if (car_door_audio_source) car_door_audio_source->PlayOneShot(clip);
}

void Player_Tps_Controller::door_open_event() {
  door_sound(car_door_open_sound);
  car_door_open_smoothness = true;
}

void Player_Tps_Controller::door_roll_event() {
  door_sound(car_door_close_sound);
  Show(player_control_ui, false);
  Show(drive_car_ui, true);
  Show(car_exit_btn, true);
  car_door_close_smoothness = true;
}

void Player_Tps_Controller::door_roll_event1() {
  door_roll_event();
}

void Player_Tps_Controller::out_of_car() {
  door_sound(car_door_open_sound);
  Show(player_control_ui, true);
  Show(drive_car_ui, false);
  get_out_of_car = true;
}

void Player_Tps_Controller::out_car_door_close() {
  door_sound(car_door_close_sound);
  Show(near_bullet_sound, true);
  close_door_outing_car = true;
}

// ----- leaving, cancelling, the blast -----

void Player_Tps_Controller::Exit_car() {
  set_rig_update_mode(static_cast<int32_t>(UpdateType::FixedUpdate));
  if (main_car_ai_script* car = car_ai_get_components.get()) {
    car->isbrake = true;
    car->mission_car = true;
    car->inputY = 0.0f;
    target = DoorPoint(*car);
    car_door = car->car_door ? &car->car_door->transform() : nullptr;
  }
  Show(Taxi, false);
  Show(Ambulance, false);
  Show(FireFighter, false);
  Show(car_exit_btn, false);
  m_Animator->SetBool("drive_car", false);
  m_Animator->SetBool("exit_car", true);
}

void Player_Tps_Controller::car_exit_amb() {
  Show(car_exit_btn, false);
}

// The car's navigation obstacle goes off with the approach: left on, a car that drives away would
// carry its hole in the mesh through the city, rebuilt wherever it goes.
void Player_Tps_Controller::open_door_only_when_there_is_Car() {
  if (object_hit_obstacle_car_ai) object_hit_obstacle_car_ai->set_enabled(false);
  go_towards_car_door = false;
  if (agent) agent->set_enabled(false);
  target.reset();
  character_components(true);
  Drive = false;
  transform().SetParent(nullptr);
  set_rig_update_mode(static_cast<int32_t>(UpdateType::FixedUpdate));
}

// The walking controls come back with the character: the blast ends the drive without the
// leaving animation whose event would show them.
void Player_Tps_Controller::player_things_recover_after_blast() {
  set_rig_update_mode(static_cast<int32_t>(UpdateType::FixedUpdate));
  if (main_car_ai_script* car = car_ai_get_components.get()) {
    car->inputY = 0.0f;
    target = DoorPoint(*car);
    car_door = car->car_door ? &car->car_door->transform() : nullptr;
  }
  Show(car_exit_btn, false);
  m_Animator->SetBool("drive_car", false);
  m_Animator->SetBool("exit_car", true);
  if (camera_pivot) camera_pivot->transform().set_localPosition(first_pos);
  Show(near_bullet_sound, true);
  Show(drive_car_ui, false);
  Show(player_control_ui, true);
  character_components(true);
  Drive = false;
  go_towards_car_door = car_door_open_smoothness = car_door_close_smoothness = false;
  get_out_of_car = close_door_outing_car = false;
  m_Animator->SetBool("exit_car", false);
  not_allowed_to_walk = false;
  switch_camera_towards_car = false;
  make_upright();
  rig_targets_player();
}

// A car passed while driving does not become the remembered car: leaving would open its door.
void Player_Tps_Controller::car_sit_trigger_exit(engine::GameObject& trigger) {
  if (trigger.CompareTag("car_sit_trigger_Mission")) Show(car_m, false);
  // The car is the trigger's nearest ancestor with the script: cars stand in groups of the
  // scene, so the topmost object is the group's.
  if (!Drive) car_ai_get_components = trigger.GetComponentInParent<main_car_ai_script>();
  if (auto* sphere = trigger.GetComponent<engine::SphereCollider>())
    sphere->radius = kSeatTriggerLeftRadius;
}

// ----- the job cars' instructions -----

void Player_Tps_Controller::ambulanceMission() {
  Show(car_exit_btn, false);
  Show(AmbulanceInstruction, true);
}
void Player_Tps_Controller::CopMission() {
  Show(car_exit_btn, false);
  Show(CopInstruction, true);
}
void Player_Tps_Controller::FireFMission() {
  Show(car_exit_btn, false);
  Show(FirefighterInstruction, true);
}
void Player_Tps_Controller::TaxiMission() {
  Show(car_exit_btn, false);
  Show(TaxiInstruction, true);
}

// ----- helpers -----

void Player_Tps_Controller::set_rig_update_mode(int32_t mode) {
  if (free_look_cam_script) free_look_cam_script->m_UpdateType = static_cast<UpdateType>(mode);
}

void Player_Tps_Controller::rig_targets_player() {
  if (!free_look_cam_script) return;
  if (engine::GameObject* tagged = world().FindWithTag("Player"))
    free_look_cam_script->SetTarget(&tagged->transform());
}

void Player_Tps_Controller::make_upright() {
  transform().set_rotation(engine::Quaternion::Euler(0, transform().eulerAngles().y, 0));
}

// ----- the stages, each frame while its flag is raised -----

void Player_Tps_Controller::drive_stages() {
  if (go_towards_car_door) walk_to_car_door_stage();
  if (car_door_open_smoothness) door_open_and_seat_stage();
  if (car_door_close_smoothness) door_close_stage();
  if (get_out_of_car) step_out_stage();
  if (close_door_outing_car) final_door_close_stage();
}

void Player_Tps_Controller::walk_to_car_door_stage() {
  if (!target) {
    open_door_only_when_there_is_Car();
    return;
  }
  if (obstacle_player) obstacle_player->set_enabled(false);
  // The destination is asked again only when the door point has moved: asking anew each frame
  // would restart the path before the agent takes a step on it.
  if (agent) {
    agent->set_enabled(true);
    if ((agent->destination() - target->position()).sqrMagnitude() > 1e-4f || !agent->hasPath())
      agent->SetDestination(target->position());
  }
  const float dt = world().time.deltaTime;
  if (engine::Vector3::Distance(transform().position(), target->position()) > kDoorReach) {
    if (tp_character)
      tp_character->Move(agent ? agent->desiredVelocity() : engine::Vector3(), false, false);
    return;
  }
  car_door_functionality_when_needed();
  if (!go_towards_car_door) return;  // cancelled: the car is gone
  if (tp_character) tp_character->Move(engine::Vector3(), false, false);
  engine::Transform& self = transform();
  self.set_localRotation(engine::Quaternion::RotateTowards(
      self.localRotation(), target->localRotation(), kFaceDoorRate * dt));
  if (!Near(self.localRotation(), target->localRotation())) return;
  if (agent) agent->set_enabled(false);
  go_towards_car_door = false;
  not_allowed_to_walk = true;
  Open_car_door();
}

// The seat is taken once the player is on it and any driver has left it: a player who arrives
// first would otherwise leave the driver half way out for good.
void Player_Tps_Controller::door_open_and_seat_stage() {
  if (!car_door || !sit_place) {
    car_door_open_smoothness = false;
    return;
  }
  const float dt = world().time.deltaTime;
  if (!TurnDoor(*car_door, DoorOpen(), kDoorOpenRate, dt)) return;

  engine::GameObject* seated = driver.get();
  if (seated && !seated->activeInHierarchy()) seated = nullptr;
  if (seated && target) {
    engine::Transform& body = seated->transform();
    if (Near(body.position(), target->position())) {
      if (auto* ragdoll = seated->GetComponent<RagdollHelper>()) ragdoll->set_ragdolled(true);
      if (auto* health = seated->GetComponent<Generic_Health_System>())
        health->health -= kPulledOutDamage;
      auto* person = seated->GetComponent<EnemySubscribe>();
      if (person) BehaviourByTag(*person, seated->tag());
      if (auto* its_agent = seated->GetComponent<engine::NavMeshAgent>())
        its_agent->set_enabled(true);
      if (person) person->define_statically_target(&gameObject());
      if (auto* anim = seated->GetComponent<engine::Animator>())
        anim->SetBool("Sit_Idle_In_Car", false);
      body.SetParent(nullptr);
      if (auto* ragdoll = seated->GetComponent<RagdollHelper>())
        ragdoll->ragdoll_to_anim_with_time();
      driver.reset();
      seated = nullptr;
    } else {
      body.set_position(
          engine::Vector3::MoveTowards(body.position(), target->position(), kSlideSpeed * dt));
      if (auto* ragdoll = seated->GetComponent<RagdollHelper>()) ragdoll->set_enabled(true);
      if (auto* anim = seated->GetComponent<engine::Animator>()) anim->SetBool("out_car", true);
    }
  }

  engine::Transform& self = transform();
  if (Near(self.position(), sit_place->position()) &&
      Near(self.rotation(), sit_place->rotation())) {
    if (seated) return;
    car_door_open_smoothness = false;
    engine::Transform* door_parent = car_door->parent();
    if (!door_parent || !door_parent->gameObject().activeInHierarchy())
      open_door_only_when_there_is_Car();
    return;
  }
  self.set_position(
      engine::Vector3::MoveTowards(self.position(), sit_place->position(), kSlideSpeed * dt));
  self.set_rotation(engine::Quaternion::RotateTowards(self.rotation(), sit_place->rotation(),
                                                      kSlideTurnRate * dt));
}

void Player_Tps_Controller::door_close_stage() {
  if (!car_door) {
    car_door_close_smoothness = false;
    return;
  }
  if (!TurnDoor(*car_door, DoorClosed(), kDoorCloseRate, world().time.deltaTime)) return;
  if (car_ai_get_components) car_ai_get_components->check_player = true;
  rig_targets_player();
  set_rig_update_mode(static_cast<int32_t>(UpdateType::FixedUpdate));
  switch_camera_towards_car = true;
  car_door_close_smoothness = false;
  if (object_hit_obstacle_car_ai) object_hit_obstacle_car_ai->set_enabled(false);
}

void Player_Tps_Controller::step_out_stage() {
  if (main_car_ai_script* car = car_ai_get_components.get()) {
    car->check_player = false;
    car->BrakeApply_whenplayergetoutofcar();
  }
  if (!car_door || !target) {
    get_out_of_car = false;
    return;
  }
  const float dt = world().time.deltaTime;
  if (!TurnDoor(*car_door, DoorOpen(), kDoorOpenRate, dt)) return;
  engine::Transform& self = transform();
  if (Near(self.position(), target->position()) && Near(self.rotation(), target->rotation()))
    get_out_of_car = false;
  if (camera_pivot) camera_pivot->transform().set_localPosition(first_pos);
  rig_targets_player();
  self.set_position(
      engine::Vector3::MoveTowards(self.position(), target->position(), kSlideSpeed * dt));
  self.set_rotation(
      engine::Quaternion::RotateTowards(self.rotation(), target->rotation(), kSlideTurnRate * dt));
}

void Player_Tps_Controller::final_door_close_stage() {
  if (car_door && !TurnDoor(*car_door, DoorClosed(), kDoorCloseOutRate, world().time.deltaTime))
    return;
  character_components(true);
  close_door_outing_car = false;
  Drive = false;
  m_Animator->SetBool("exit_car", false);
  transform().SetParent(nullptr);
  not_allowed_to_walk = false;
  switch_camera_towards_car = false;
  make_upright();
  if (obstacle_player) obstacle_player->set_enabled(true);
}
