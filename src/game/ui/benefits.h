#pragma once
// The periodic wanted star: every 250 seconds of game time, the first 250 seconds after its
// start-up, the wanted level is set to one star through the population manager.
#include "engine/core/engine.h"

class Benefits : public engine::Behaviour {
  BOROUGH_TYPE(Benefits, engine::Behaviour)
 public:
  static constexpr float kPeriod = 250.0f;  // seconds

  void Start() override;
  // Sets one star; nothing in a scene without a population manager.
  void ad();

  static void Describe(engine::TypeInfo<Benefits>& t) { t.op("ad", &Benefits::ad); }
};
