#pragma once
// The shooting level: two seconds after it starts the whole police force is after the player
// (five stars). `Shooting_over_beahiour` is the state hook of the level's closing animation state;
// it adds nothing to the state.
#include "engine/core/engine.h"

class Shooting_level : public engine::Behaviour {
  BOROUGH_TYPE(Shooting_level, engine::Behaviour)
 public:
  static constexpr float kFiveStarsDelay = 2.0f;  // seconds after the start

  void Start() override;

  static void Describe(engine::TypeInfo<Shooting_level>&) {}

 private:
  engine::Routine FiveStars();
};
