/*
 * Steps a hand transform through out and back phases, driven by flags. Update casts the ray,
 * raises the flags and moves the hand, while chk, chk2 and restoreRot run later through Invoke to
 * switch phases. After a miss, chk turns the outward move into the return at 0.2 s, and chk2
 * clears the flags at 0.4 s.
 */
#include "game/weapons/raycast_line_rend.h"

#include "engine/physics/physics.h"
#include "engine/reflect/statics.h"

BOROUGH_REGISTER(RaycastLineRend);
BOROUGH_STATIC(RaycastLineRend, instance);

namespace {
constexpr float kReach = 750.0f;
}  // namespace

void RaycastLineRend::Awake() {
  if (!instance) instance = this;
}

void RaycastLineRend::Start() {
  cam = engine::Camera::main(world());
  isRendering = moveBack = FwdWOstick = goStick = false;
  returnHand->set_position(handAim->position());
}

void RaycastLineRend::Update() {
  if (cam) ray = cam->ScreenPointToRay(cam->WorldToScreenPoint(crossHair->position()));
  // Each move below starts from this position, so with several flags set the last one decides the
  // frame's step.
  const engine::Vector3 p = handAim->position();
  if (isRendering) {
    if (auto hit = engine::Physics::Raycast(world(), ray, kReach, layerMask)) {
      hit_point = hit->point;
      goStick = true;
    } else {
      FwdWOstick = true;
    }
  }
  if (goStick) handAim->set_position(engine::Vector3::MoveTowards(p, hit_point, speed));
  if (FwdWOstick) {
    handAim->set_position(engine::Vector3::MoveTowards(p, moveWoStick->position(), speed));
    isRendering = false;
    Invoke("chk", 0.2f);
    Invoke("chk2", 0.4f);
  }
  if (moveBack) {
    handAim->set_position(engine::Vector3::MoveTowards(p, returnHand->position(), speed));
    Invoke("restoreRot", 0.3f);
    Invoke("chk2", 0.3f);
  }
}

void RaycastLineRend::chk() {
  moveBack = true;
  FwdWOstick = false;
}

void RaycastLineRend::chk2() {
  moveBack = false;
  isRendering = false;
  goStick = false;
}

void RaycastLineRend::restoreRot() {
  handAim->set_rotation(returnHand->rotation());
}
