// A police car's own step: it chases its target, stops near it (or where it got stuck not far
// from it), opens its door and lets its officer out to fight; then it stands until it is far from
// the camera, and a wanted-level car ("Five_Star") is destroyed there.
#include "engine/physics/camera.h"
#include "game/population/ai_manager.h"
#include "game/population/enemy_subscribe.h"
#include "game/traffic/main_car_ai_script.h"

namespace {

constexpr float kPoliceHorsepower = 90.0f;
constexpr float kStopDistance = 10.0f;
constexpr float kStuckDistance = 60.0f;  // a car standing this near its target deploys too
constexpr float kStandingSpeed = 1.0f;
constexpr float kOfficerStepSpeed = 3.0f;  // per second, from the seat to the door point
constexpr float kDoorOpenRate = 300.0f;    // degrees per second
const engine::Quaternion& DoorOpen() {
  static const engine::Quaternion open = engine::Quaternion::Euler(0, 45, 0);
  return open;
}

// Positions read back through a parent chain are equal within a millimetre, rotations within a
// hundredth of a degree.
bool Near(const engine::Vector3& a, const engine::Vector3& b) {
  return (a - b).sqrMagnitude() < 1e-6f;
}
bool Near(const engine::Quaternion& a, const engine::Quaternion& b) {
  return engine::Quaternion::Angle(a, b) < 0.01f;
}

}  // namespace

void main_car_ai_script::PoliceStep() {
  if (not_more_police) {
    if (gameObject().CompareTag("Five_Star") && cam &&
        engine::Vector3::Distance(transform().position(), cam->transform().position()) >
            static_cast<float>(radius_to_destroy_vehicle))
      world().Destroy(&gameObject());
    return;
  }
  // A car made without a chase target goes after the player, as the city's template does.
  if (!target && AI_Manager::Player) target = &AI_Manager::Player->transform();
  inputY = isbrake ? 0.0f : 1.0f;
  horsepower = kPoliceHorsepower;
  if (target) {
    const float d = engine::Vector3::Distance(transform().position(), target->position());
    police_distance_measure_sqrt = d;
    ChaseTest(d);
    SteeringStep(target->position());
  }
  ForceModel();
  once = false;
}

void main_car_ai_script::ChaseTest(float d) {
  const float speed = car_rigidbody ? car_rigidbody->velocity().magnitude() : 0.0f;
  if (d <= kStopDistance) {
    isbrake = true;
    if (speed <= kStandingSpeed) DeployStep();
  } else if (speed <= kStandingSpeed && d <= kStuckDistance) {
    isbrake = true;
    DeployStep();
  }
}

void main_car_ai_script::DeployStep() {
  const float dt = world().time.deltaTime;
  engine::GameObject* officer = Driver.get();
  if (car_door && officer && Near(car_door->transform().localRotation(), DoorOpen())) {
    engine::Transform& body = officer->transform();
    const engine::Vector3 door = police_idle_pos ? police_idle_pos->position() : body.position();
    if (Near(body.position(), door)) {
      if (auto* person = driver_enemy_subscribe_script.get()) {
        person->types_of_ai = AI_Types::Police_AI;
        person->ai_behaviour_action = AI_Behaviour_Actions::Melee_Fight_and_shooting;
      }
      if (driver_capsule) driver_capsule->set_enabled(true);
      if (driver_agent) driver_agent->set_enabled(true);
      if (auto* person = driver_enemy_subscribe_script.get())
        person->define_statically_target(target ? &target->gameObject() : nullptr);
      if (driver_anim) driver_anim->SetBool("Sit_Idle_In_Car", false);
      body.SetParent(nullptr);
      if (driver_rigid) driver_rigid->isKinematic = false;
      not_more_police = true;
      check_player = false;
    } else {
      body.set_position(
          engine::Vector3::MoveTowards(body.position(), door, kOfficerStepSpeed * dt));
    }
  }
  if (car_door)
    car_door->transform().set_localRotation(engine::Quaternion::RotateTowards(
        car_door->transform().localRotation(), DoorOpen(), kDoorOpenRate * dt));
  if (driver_anim) driver_anim->SetBool("out_car", true);
}
