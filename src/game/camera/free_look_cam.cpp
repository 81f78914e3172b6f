/*
 * Chooses in each Update between trailing a car and turning by look input. The look path builds up
 * a heading and a tilt, makes target rotations of them for the root and the pivot, and eases both
 * toward these; moving the root is left to FollowTarget. The car path sets the root's rotation and
 * position itself and leaves the pivot alone. Awake has to run first, since it stores the pivot's
 * starting angles that each tilt is combined with.
 */
#include "game/camera/free_look_cam.h"

#include <limits>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/reflect/statics.h"
#include "game/missions/tutorial_ingame.h"
#include "game/player/player_tps_controller.h"

BOROUGH_REGISTER(FreeLookCam);
BOROUGH_STATIC(FreeLookCam, cam_script);

void FreeLookCam::Describe(engine::TypeInfo<FreeLookCam>& t) {
  using T = FreeLookCam;
  t.field("m_MoveSpeed", &T::m_MoveSpeed)
      .field("m_TurnSpeed", &T::m_TurnSpeed)
      .field("m_TurnSmoothing", &T::m_TurnSmoothing)
      .field("m_TiltMax", &T::m_TiltMax)
      .field("m_TiltMin", &T::m_TiltMin)
      .field("m_LockCursor", &T::m_LockCursor)
      .field("m_VerticalAutoReturn", &T::m_VerticalAutoReturn)
      .field("m_LookAngle", &T::m_LookAngle)
      .field("m_TiltAngle", &T::m_TiltAngle)
      .field("m_PivotEulers", &T::m_PivotEulers)
      .field("m_PivotTargetRot", &T::m_PivotTargetRot)
      .field("m_TransformTargetRot", &T::m_TransformTargetRot)
      .field("smooth", &T::smooth)
      .field("distance", &T::distance)
      .field("height", &T::height)
      .field("Angle", &T::Angle)
      .field("lineOfSightMask", &T::lineOfSightMask)
      .field("yVelocity", &T::yVelocity)
      .field("xVelocity", &T::xVelocity)
      .field("rotate_cam_guide", &T::rotate_cam_guide);
}

void FreeLookCam::Awake() {
  // The base finds m_Pivot, so it has to run before the pivot is read below.
  PivotBasedCameraRig::Awake();
  if (!cam_script) cam_script = this;
  if (m_Pivot) {
    m_PivotEulers = m_Pivot->rotation().eulerAngles();
    m_PivotTargetRot = m_Pivot->localRotation();
  }
  m_TransformTargetRot = transform().localRotation();
}

void FreeLookCam::Update() {
  if (Player_Tps_Controller::switch_camera_towards_car)
    CarFollow();
  else
    HandleRotationMovement();

  if (m_LockCursor) {
    engine::InputService& in = engine::InputOf(world());
    if (in.GetMouseButtonUp(0)) {
      in.lockState = m_LockCursor ? engine::CursorLockMode::Locked : engine::CursorLockMode::None;
      in.cursorVisible = in.lockState != engine::CursorLockMode::Locked;
    }
  }
}

void FreeLookCam::FollowTarget(float deltaTime) {
  if (!m_Target) return;
  // Covers a share of the remaining gap: at speed 1 and a step of 0.02 s that is 2 percent, so the
  // rig slows as it gets near.
  transform().set_position(
      engine::Vector3::Lerp(transform().position(), m_Target->position(), deltaTime * m_MoveSpeed));
}

void FreeLookCam::HandleRotationMovement() {
  const float dt = world().time.deltaTime;
  // With game time stopped, look input is ignored, so no angle builds up during a pause.
  if (world().time.timeScale < std::numeric_limits<float>::epsilon()) return;
  engine::InputService& in = engine::InputOf(world());
  const float x = in.GetAxis("Mouse X");
  const float y = in.GetAxis("Mouse Y");

  // The first sideways look in the tutorial hides the guide and moves the tutorial on; the hidden
  // guide then keeps this from repeating.
  if (x != 0.0f && Tutorial_ingame::tutorial_mode && rotate_cam_guide &&
      rotate_cam_guide->activeSelf()) {
    rotate_cam_guide->SetActive(false);
    if (Tutorial_ingame::tutorial_ingame_script)
      Tutorial_ingame::tutorial_ingame_script->next_tutorial(4.0f);
  }

  m_LookAngle += x * m_TurnSpeed;
  m_TransformTargetRot = engine::Quaternion::Euler(0.0f, m_LookAngle, 0.0f);

  if (m_VerticalAutoReturn) {
    // The tilt follows the input directly and falls back to 0 with it: with the default limits, y
    // = 0.5 gives -22.5 degrees and y = -0.5 gives 37.5.
    m_TiltAngle = y > 0.0f ? engine::Mathf::Lerp(0.0f, -m_TiltMin, y)
                           : engine::Mathf::Lerp(0.0f, m_TiltMax, -y);
  } else {
    m_TiltAngle -= y * m_TurnSpeed;
    // Looking up is a negative tilt, hence the negated m_TiltMin: the defaults allow -45 to 75.
    m_TiltAngle = engine::Mathf::Clamp(m_TiltAngle, -m_TiltMin, m_TiltMax);
  }
  m_PivotTargetRot = engine::Quaternion::Euler(m_TiltAngle, m_PivotEulers.y, m_PivotEulers.z);

  if (m_TurnSmoothing > 0.0f) {
    if (m_Pivot)
      m_Pivot->set_localRotation(engine::Quaternion::Slerp(m_Pivot->localRotation(),
                                                           m_PivotTargetRot, m_TurnSmoothing * dt));
    transform().set_localRotation(engine::Quaternion::Slerp(
        transform().localRotation(), m_TransformTargetRot, m_TurnSmoothing * dt));
  } else {
    if (m_Pivot) m_Pivot->set_localRotation(m_PivotTargetRot);
    transform().set_localRotation(m_TransformTargetRot);
  }
}

void FreeLookCam::CarFollow() {
  if (!m_Target) return;
  const float dt = world().time.deltaTime;
  const engine::Vector3 here = transform().eulerAngles();
  const engine::Vector3 there = m_Target->eulerAngles();
  const float pitch =
      engine::Mathf::SmoothDampAngle(here.x, there.x + Angle, xVelocity, smooth, dt);
  const float yaw = engine::Mathf::SmoothDampAngle(here.y, there.y, yVelocity, smooth, dt);
  transform().set_eulerAngles(engine::Vector3(pitch, yaw, 0.0f));

  const engine::Vector3 back = transform().rotation() * engine::Vector3::back();
  const engine::Vector3 eye = m_Target->position() + engine::Vector3::up() * height;
  float reach = distance;
  // The ray starts at the eye point above the car and runs backwards, so a hit shortens the reach
  // to the obstacle's distance.
  if (auto hit = engine::Physics::Raycast(world(), eye, back, distance, lineOfSightMask))
    reach = hit->distance;
  transform().set_position(eye + back * reach);
}
