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
  suspensionRange = radius / 3.0f * wheelHangDistance;
}

wheel_script::CarLink wheel_script::Link() {
  engine::Component* car =
      body_and_wheel_meshes ? body_and_wheel_meshes->GetComponent<main_car_ai_script>() : nullptr;
  if (!car) return {};
  if (cached_.car != car || linked_type_ != &car->type()) {
    const engine::TypeInfoBase& type = car->type();
    cached_ = {};
    cached_.car = car;
    const char* names[] = {"touchLB", "touchLF", "touchRB", "touchRF"};
    for (size_t i = 0; i < cached_.touch.size(); ++i) {
      const engine::FieldInfo* f = type.FindField(names[i]);
      cached_.touch[i] = f && !(f->flags & engine::ReadOnly) ? f : nullptr;
    }
    cached_.inputX = type.FindField("inputX");
    cached_.zVel = type.FindField("zVel");
    linked_type_ = &type;
  }
  return cached_;
}

float wheel_script::CarNumber(const CarLink& link, const engine::FieldInfo* field) const {
  if (!link.car || !field) return 0.0f;
  const engine::Value v = field->write(link.car);
  return v.is_number() ? v.get<float>() : 0.0f;
}

void wheel_script::setTouchGround(bool touch) {
  const CarLink link = Link();
  if (!link.car) return;
  engine::detail::NullResolve none;
  for (const engine::FieldInfo* f : link.touch) {
    if (f) f->read(link.car, engine::Value(touch), none);
  }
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
  if (touch != touchGround) {
    touchGround = touch;
    setTouchGround(touch);
  }

  const CarLink link = Link();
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
        engine::Quaternion::Euler(q.x, CarNumber(link, link.inputX) * kSteerDegrees, q.z));
  }
  mesh.Rotate(engine::Vector3::right(), CarNumber(link, link.zVel) * dt * kSpinDegreesPerSpeed);
}
