#pragma once
// The integer health of every person and mission target. Only the value is here yet; the damage
// operations and deaths arrive with the health component.
#include <cstdint>

#include "engine/core/engine.h"

class Generic_Health_System : public engine::Behaviour {
  BOROUGH_TYPE(Generic_Health_System, engine::Behaviour)
 public:
  int32_t health = 0;

  static void Describe(engine::TypeInfo<Generic_Health_System>& t) {
    t.field("health", &Generic_Health_System::health);
  }
};
