#pragma once
// A self-contained arcade car, driven by the on-screen steering and throttle axes ("Horizontal"
// and "Vertical"). Each frame it works out the forces from the body's motion and the previous
// frame's input, then reads the input; each physics step it applies them: the engine force while
// the flat speed is below `maxSpeed`, and above `maxSpeedToTurn` the steering torque and a
// sideways grip that cancels sliding (100 standing, easing to `carGrip` at 50 units per second).
// After all other per-frame work it steers and spins the visual wheels.
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"

class CarController : public engine::Behaviour {
  BOROUGH_TYPE(CarController, engine::Behaviour)
 public:
  float horizontal = 0.0f;  // steering, -1 to 1
  float throttle = 0.0f;    // -1 to 1
  float maxSpeedToTurn = 0.25f;
  float power = 1200.0f;  // engine acceleration per unit of throttle
  float maxSpeed = 50.0f;
  float carGrip = 70.0f;
  float turnSpeed = 2.5f;
  engine::Ref<engine::Transform> frontleftwheel;
  engine::Ref<engine::Transform> frontrightwheel;
  engine::Ref<engine::Transform> rearleftwheel;
  engine::Ref<engine::Transform> rearRightwheel;
  engine::Ref<engine::Transform> LFWheelTransform;  // steering pivots
  engine::Ref<engine::Transform> RFWheelTransform;
  // Front-left, rear-left, front-right, rear-right; empty when a wheel is missing.
  std::vector<engine::Ref<engine::Transform>> wheelTransform;
  engine::Ref<engine::Transform> carTransform;
  engine::Ref<engine::Rigidbody> thisRigidbody;
  float carMass = 0.0f;
  engine::Vector3 carUp;
  engine::Vector3 carFwd{0, 0, 1};
  engine::Vector3 carRight{1, 0, 0};
  engine::Vector3 myRight, velo, flatvelo, relativeVelocity, dir, flatDir, rotationAmount,
      engineForce, turnVec, imp;
  float myspeed = 0.0f;
  float slideSpeed = 0.0f;
  float actualGrip = 0.0f;
  float rev = 0.0f;
  float actualTurn = 0.0f;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

  static void Describe(engine::TypeInfo<CarController>& t);
};
