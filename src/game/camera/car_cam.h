#pragma once
// A stand-alone chase camera for a car: trails its target from behind and above, pulled in when
// something on lineOfSightMask is in the way. A non-zero `Switch` freezes it.
#include <cstdint>

#include "engine/core/engine.h"

class CarCam : public engine::Behaviour {
  BOROUGH_TYPE(CarCam, engine::Behaviour)
 public:
  engine::Ref<engine::Transform> target;
  float smooth = 0.3f;    // seconds
  float distance = 5.0f;  // behind the target
  float height = 1.0f;    // of the eye point above the target
  float Angle = 20.0f;    // degrees of pitch added to the target's
  int32_t lineOfSightMask = 0;
  int32_t Switch = 0;
  float yVelocity = 0.0f;
  float xVelocity = 0.0f;

  void LateUpdate() override;
  // How far back from `eye` the camera may sit along `direction`: up to the first thing in the
  // way, else `distance`.
  float AdjustLineOfSight(const engine::Vector3& eye, const engine::Vector3& direction);

  static void Describe(engine::TypeInfo<CarCam>& t) {
    t.field("target", &CarCam::target)
        .field("smooth", &CarCam::smooth)
        .field("distance", &CarCam::distance)
        .field("height", &CarCam::height)
        .field("Angle", &CarCam::Angle)
        .field("lineOfSightMask", &CarCam::lineOfSightMask)
        .field("Switch", &CarCam::Switch)
        .field("yVelocity", &CarCam::yVelocity)
        .field("xVelocity", &CarCam::xVelocity);
  }
};
