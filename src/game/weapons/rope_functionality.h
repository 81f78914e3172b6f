#pragma once
// The player's rope. `startRope` fires it; while it is out, each frame aims it along the camera's
// ray through the crosshair, up to `range` × 2 units on `layerMask`. A frame without a hit ends
// it at once. With a hit the line runs from the hand to the hit point, and from 0.7 s after the
// rope first held the player is pulled toward the latest hit point at `speed` units per second;
// within 1.5 units of it (measured from the character) the player hangs on the wall, facing it,
// and the character motor's climbing takes over. `jumpFromWall` pushes off again.
// `instance` is the first rope created.
#include <cstdint>

#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "engine/physics/camera.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui.h"

class ropeFunctionality : public engine::Behaviour {
  BOROUGH_TYPE(ropeFunctionality, engine::Behaviour)
 public:
  static inline engine::Ref<ropeFunctionality> instance;

  engine::Ref<engine::Transform> player;  // moved by the pull
  engine::Ref<engine::Animator> playerAnimation;
  engine::Ref<engine::Rigidbody> playerRigidbody;
  engine::Ref<engine::GameObject> tp_character;  // arrival is measured from here
  engine::Ref<engine::Transform> playerHand;     // where the line leaves the hand
  engine::Ref<engine::Transform> crossHair;
  engine::Ref<engine::LineRenderer> lineRenderer;
  float speed = 1.0f;  // units per second; 60 while a rope is out, 0 once it arrived
  int32_t range = 50;  // half the reach
  float distance = 0.0f;
  engine::Ref<engine::Camera> cam;
  bool isRendering = false;  // a rope is out
  bool movePlayer = false;   // pull in this frame
  int32_t layerMask = 0;     // what the rope holds on to
  float playerJump = 0.0f;   // the push off the wall, an acceleration
  // The latest aiming ray and where it hit (kept as values: a hit's pointers live one frame).
  engine::Ray ray;
  engine::Vector3 hit_point;
  engine::Vector3 hit_normal;

  void Awake() override;
  void Start() override;
  void Update() override;
  void startRope();
  void jumpFromWall();
  void controlPlayer();
  void controlUpdate();

  static void Describe(engine::TypeInfo<ropeFunctionality>& t);
};
