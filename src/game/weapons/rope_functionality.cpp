#include "game/weapons/rope_functionality.h"

#include "engine/reflect/statics.h"

BOROUGH_REGISTER(ropeFunctionality);
BOROUGH_STATIC(ropeFunctionality, instance);

namespace {

// A rope on its way out is pulled in at this speed.
constexpr float kPullSpeed = 60.0f;
}  // namespace

void ropeFunctionality::Awake() {
  if (!instance) instance = this;
}

void ropeFunctionality::Start() {
  isRendering = false;
  movePlayer = false;
  if (lineRenderer) lineRenderer->set_enabled(false);
}

void ropeFunctionality::startRope() {
  if (lineRenderer) lineRenderer->set_enabled(true);
  isRendering = true;
  if (playerRigidbody) playerRigidbody->isKinematic = false;
  if (playerAnimation) playerAnimation->SetBool("jumpFromWall", false);
  speed = kPullSpeed;
}
