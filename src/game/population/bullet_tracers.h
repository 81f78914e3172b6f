#pragma once
// The visible bullet tracers: a person's, made with the muzzle effect of each of its shots and
// flown toward the target of the latest shot; and the player's, flown toward the crosshair.
// Each turns toward its target when it starts and then flies straight along its own forward
// axis at `speed` metres a second; a lifetime on the tracer's object removes it.
#include "engine/core/engine.h"

class AI_towards_target : public engine::Behaviour {
  BOROUGH_TYPE(AI_towards_target, engine::Behaviour)
 public:
  engine::Ref<engine::Transform> target;
  float speed = 0.0f;

  void Start() override;
  void LateUpdate() override;

  static void Describe(engine::TypeInfo<AI_towards_target>& t) {
    t.field("target", &AI_towards_target::target, engine::Transient)
        .field("speed", &AI_towards_target::speed);
  }
};

class movethis_towardstarget : public engine::Behaviour {
  BOROUGH_TYPE(movethis_towardstarget, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> target;
  float speed = 0.0f;

  void Start() override;
  void Update() override;

  static void Describe(engine::TypeInfo<movethis_towardstarget>& t) {
    t.field("target", &movethis_towardstarget::target, engine::Transient)
        .field("speed", &movethis_towardstarget::speed);
  }
};
