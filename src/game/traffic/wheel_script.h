#pragma once
// One wheel of a car: finds the ground under it with a ray, tells the car whether its tyres touch,
// hangs the wheel mesh like a simple suspension, turns a front wheel with the steering and spins
// the mesh with the car's forward speed.
//
// Whichever wheel last changed its contact decides all four of the car's touch flags, so the car
// sees its tyres as all down or all up.
#include "engine/core/engine.h"

class main_car_ai_script;

class wheel_script : public engine::Behaviour {
  BOROUGH_TYPE(wheel_script, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> body_and_wheel_meshes;  // the car
  engine::Ref<engine::GameObject> turnObj;                // steering pivot; none on back wheels
  engine::Ref<engine::GameObject> wheelObj;               // the mesh that hangs and spins
  float wheelHangDistance = 1.0f;
  float suspensionRange = 0.0f;
  float radius = 0.0f;
  engine::Vector3 goalPos;
  engine::Vector3 WheelstartPos;
  bool touchGround = false;

  void Start() override;
  void Update() override;

  // Writes `touch` to all four of the car's touch flags.
  void setTouchGround(bool touch);

  static void Describe(engine::TypeInfo<wheel_script>& t) {
    t.field("body_and_wheel_meshes", &wheel_script::body_and_wheel_meshes)
        .field("turnObj", &wheel_script::turnObj)
        .field("wheelObj", &wheel_script::wheelObj)
        .field("wheelHangDistance", &wheel_script::wheelHangDistance)
        .field("suspensionRange", &wheel_script::suspensionRange, engine::Transient)
        .field("radius", &wheel_script::radius, engine::Transient)
        .field("goalPos", &wheel_script::goalPos, engine::Transient)
        .field("WheelstartPos", &wheel_script::WheelstartPos, engine::Transient)
        .field("touchGround", &wheel_script::touchGround, engine::Transient)
        .op("setTouchGround", &wheel_script::setTouchGround);
  }

 private:
  // The car's component, looked up again only when `body_and_wheel_meshes` changes.
  main_car_ai_script* Car();
  engine::Ref<main_car_ai_script> car_;
  const engine::GameObject* car_of_ = nullptr;
};
