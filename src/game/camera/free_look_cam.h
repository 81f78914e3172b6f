#pragma once
// The city's orbit camera rig: the root follows the player, the look joystick turns it about
// the vertical and tilts the pivot. While the player sits in a car (the controller's
// switch_camera_towards_car) it trails the car from behind and above instead, pulled in when
// something on lineOfSightMask is in the way. `cam_script` is the first rig created.
#include <cstdint>

#include "engine/core/engine.h"
#include "game/camera/pivot_based_camera_rig.h"

class FreeLookCam : public PivotBasedCameraRig {
  BOROUGH_TYPE(FreeLookCam, PivotBasedCameraRig)
 public:
  static inline engine::Ref<FreeLookCam> cam_script;

  float m_MoveSpeed = 1.0f;      // position follow, fraction per second
  float m_TurnSpeed = 1.5f;      // degrees per unit of joystick per frame
  float m_TurnSmoothing = 0.1f;  // rotation smoothing rate; <= 0: instant
  float m_TiltMax = 75.0f;       // degrees down
  float m_TiltMin = 45.0f;       // degrees up
  bool m_LockCursor = false;
  bool m_VerticalAutoReturn = false;
  float m_LookAngle = 0.0f;
  float m_TiltAngle = 0.0f;
  engine::Vector3 m_PivotEulers;
  engine::Quaternion m_PivotTargetRot;
  engine::Quaternion m_TransformTargetRot;
  // Car-follow: smoothing time in seconds (the controller sets 0 while aiming), distance behind,
  // height above and pitch added to the target's.
  float smooth = 0.3f;
  float distance = 5.0f;
  float height = 1.0f;
  float Angle = 20.0f;
  int32_t lineOfSightMask = 0;
  float yVelocity = 0.0f;
  float xVelocity = 0.0f;
  engine::Ref<engine::GameObject> rotate_cam_guide;

  void Awake() override;
  void Update() override;

  static void Describe(engine::TypeInfo<FreeLookCam>& t);

 protected:
  void FollowTarget(float deltaTime) override;

 private:
  void HandleRotationMovement();
  void CarFollow();
};
