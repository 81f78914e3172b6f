/*
 * Each frame a ray cast down from the wheel's centre gives the gap under the tyre, which decides
 * both the contact flag and how low the mesh hangs. Start has to come first, since it records the
 * mesh's rest position and derives the suspension travel from the sphere's radius. Contact flows
 * to the car, while its steering and forward speed flow back to turn and spin the mesh.
 */
#include "game/traffic/wheel_script.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/traffic/main_car_ai_script.h"

BOROUGH_REGISTER(wheel_script);

namespace {

constexpr float kNoGroundDistance = 10.0f;
constexpr float kSteerDegrees = 33.0f;
constexpr float kSpinDegreesPerSpeed = 100.0f;
constexpr float kDropRate = 14.0f;  // the mesh falls toward the ground faster than it rises
constexpr float kRiseRate = 10.0f;

}  // namespace

void wheel_script::Start() {
  if (wheelObj) WheelstartPos = wheelObj->transform().localPosition();
  goalPos = transform().position();
  if (const auto* sphere = GetComponent<engine::SphereCollider>()) {
    radius = sphere->radius;
  } else {
    engine::Log::Errorf("wheel_script on {}: no SphereCollider, wheel radius taken as 0",
                        gameObject().path());
    radius = 0.0f;
  }
  touchGround = false;
  // A radius of 0.3 with a hang distance of 1 gives 0.1 of travel.
  suspensionRange = radius / 3.0f * wheelHangDistance;
}

main_car_ai_script* wheel_script::Car() {
  const engine::GameObject* owner = body_and_wheel_meshes.get();
  // While the owner has no car component, the empty result is looked up again on each call.
  if (owner != car_of_ || (owner && !car_)) {
    car_of_ = owner;
    car_ = owner ? owner->GetComponent<main_car_ai_script>() : nullptr;
  }
  return car_.get();
}

void wheel_script::setTouchGround(bool touch) {
  if (main_car_ai_script* car = Car())
    car->touchLB = car->touchLF = car->touchRB = car->touchRF = touch;
}

void wheel_script::Update() {
  const float dt = world().time.deltaTime;
  engine::Transform& self = transform();

  float d = kNoGroundDistance;
  bool touch = false;
  if (auto hit = engine::Physics::Raycast(world(), self.position(), -self.up())) {
    d = hit->distance - radius;
    touch = d <= suspensionRange;
  }
  // Writing only on a change leaves the car's flags as the last wheel to change set them.
  if (touch != touchGround) {
    touchGround = touch;
    setTouchGround(touch);
  }

  const main_car_ai_script* car = Car();
  // With 0.1 of travel, a gap of 0.04 lowers the mesh by 0.04, the no-ground distance by 0.1, and
  // a negative gap by nothing.
  goalPos = WheelstartPos - engine::Vector3(0, std::min(suspensionRange, std::max(d, 0.0f)), 0);
  if (!wheelObj) return;
  engine::Transform& mesh = wheelObj->transform();
  const engine::Vector3 at = mesh.localPosition();
  const float rate = at.y < goalPos.y ? kDropRate : kRiseRate;
  mesh.set_localPosition(engine::Vector3::Lerp(at, goalPos, dt * rate));

  if (turnObj) {
    // The mesh's quaternion x and z stand in for pitch and roll in degrees; never above 1, so the
    // pivot barely tilts.
    const engine::Quaternion q = mesh.localRotation();
    turnObj->transform().set_localRotation(
        engine::Quaternion::Euler(q.x, (car ? car->inputX : 0.0f) * kSteerDegrees, q.z));
  }
  mesh.Rotate(engine::Vector3::right(), (car ? car->zVel : 0.0f) * dt * kSpinDegreesPerSpeed);
}
