/*
 * Turns the camera toward the target's heading first and places it afterwards, because the
 * position is derived from the rotation just set.
 */
#include "game/camera/car_cam.h"

#include "engine/physics/physics.h"

BOROUGH_REGISTER(CarCam);

void CarCam::LateUpdate() {
  if (Switch != 0 || !target) return;
  const float dt = world().time.deltaTime;
  const engine::Vector3 here = transform().eulerAngles();
  const engine::Vector3 there = target->eulerAngles();
  // The damping speeds live on in xVelocity and yVelocity between frames, so each axis needs its
  // own variable.
  const float pitch =
      engine::Mathf::SmoothDampAngle(here.x, there.x + Angle, xVelocity, smooth, dt);
  const float yaw = engine::Mathf::SmoothDampAngle(here.y, there.y, yVelocity, smooth, dt);
  transform().set_eulerAngles(engine::Vector3(pitch, yaw, 0.0f));

  const engine::Vector3 back = transform().rotation() * engine::Vector3::back();
  const engine::Vector3 eye = target->position() + engine::Vector3::up() * height;
  // With distance 5 and a hit 3 units behind the eye point, the camera sits 3 units back.
  transform().set_position(eye + back * AdjustLineOfSight(eye, back));
}

float CarCam::AdjustLineOfSight(const engine::Vector3& eye, const engine::Vector3& direction) {
  if (auto hit = engine::Physics::Raycast(world(), eye, direction, distance, lineOfSightMask))
    return hit->distance;
  return distance;
}
