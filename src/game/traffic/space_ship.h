#pragma once
// A story scene's ship: at start-up it shows `msglevel3`, and 4 seconds later `date`, and
// switches the level's component `level3` on.
#include "engine/core/engine.h"

class SpaceShip : public engine::Behaviour {
  BOROUGH_TYPE(SpaceShip, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> date;
  engine::Ref<engine::GameObject> msglevel3;
  engine::Ref<engine::Behaviour> level3;

  void Start() override;
  engine::Routine start_sequence();

  static void Describe(engine::TypeInfo<SpaceShip>& t) {
    t.field("date", &SpaceShip::date, engine::Required)
        .field("msglevel3", &SpaceShip::msglevel3, engine::Required)
        .field("level3", &SpaceShip::level3, engine::Required)
        .op("start_sequence", &SpaceShip::start_sequence);
  }
};
