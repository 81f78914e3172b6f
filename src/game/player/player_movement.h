#pragma once
// A keyboard test mover: "w"/"s" along the object's forward axis, "a"/"d" (one at a time) along
// its left axis, at `movementSpeed` units per second; the horizontal pointer axis turns it about
// the world vertical by axis x `lookatspeed` degrees per frame.
#include "engine/core/engine.h"

class PlayerMovement : public engine::Behaviour {
  BOROUGH_TYPE(PlayerMovement, engine::Behaviour)
 public:
  float movementSpeed = 10.0f;
  float lookatspeed = 5.0f;
  void Update() override;
  static void Describe(engine::TypeInfo<PlayerMovement>& t) {
    t.field("movementSpeed", &PlayerMovement::movementSpeed)
        .field("lookatspeed", &PlayerMovement::lookatspeed);
  }
};
