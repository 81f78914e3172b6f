#pragma once
#include <cstdint>

#include "engine/core/engine.h"

// A mission car's health: `damage` per player shot; at 0 it blows up, jumps and is destroyed
// 1.5 s later (every shot before then pushes again and schedules another destruction).
class MissionCarHealth : public engine::Behaviour {
  BOROUGH_TYPE(MissionCarHealth, engine::Behaviour)
 public:
  int32_t Thealth = 0;
  int32_t damage = 0;
  engine::Ref<engine::GameObject> blast;

  void carDamage();

  static void Describe(engine::TypeInfo<MissionCarHealth>& t) {
    t.field("Thealth", &MissionCarHealth::Thealth)
        .field("damage", &MissionCarHealth::damage)
        .field("blast", &MissionCarHealth::blast)
        .op("carDamage", &MissionCarHealth::carDamage);
  }
};
