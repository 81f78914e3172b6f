#pragma once
// The player's rope: fired at the point under the crosshair, it pulls the player there and hands
// over to climbing. `instance` is the first rope created. Firing starts it.
#include <cstdint>

#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui.h"

class ropeFunctionality : public engine::Behaviour {
  BOROUGH_TYPE(ropeFunctionality, engine::Behaviour)
 public:
  static inline engine::Ref<ropeFunctionality> instance;

  engine::Ref<engine::Transform> player;
  engine::Ref<engine::Animator> playerAnimation;
  engine::Ref<engine::Rigidbody> playerRigidbody;
  engine::Ref<engine::GameObject> tp_character;
  engine::Ref<engine::Transform> playerHand;
  engine::Ref<engine::Transform> crossHair;
  engine::Ref<engine::LineRenderer> lineRenderer;
  float speed = 1.0f;
  int32_t range = 50;
  float distance = 0.0f;
  bool isRendering = false;
  bool movePlayer = false;

  void Awake() override;
  void Start() override;
  void startRope();

  static void Describe(engine::TypeInfo<ropeFunctionality>& t) {
    t.field("player", &ropeFunctionality::player)
        .field("playerAnimation", &ropeFunctionality::playerAnimation)
        .field("playerRigidbody", &ropeFunctionality::playerRigidbody)
        .field("tp_character", &ropeFunctionality::tp_character)
        .field("playerHand", &ropeFunctionality::playerHand)
        .field("crossHair", &ropeFunctionality::crossHair)
        .field("lineRenderer", &ropeFunctionality::lineRenderer)
        .field("speed", &ropeFunctionality::speed)
        .field("range", &ropeFunctionality::range)
        .field("distance", &ropeFunctionality::distance, engine::Transient)
        .field("isRendering", &ropeFunctionality::isRendering, engine::Transient)
        .field("movePlayer", &ropeFunctionality::movePlayer, engine::Transient)
        .op("startRope", &ropeFunctionality::startRope);
  }
};
