#pragma once
// Tells a mission that its single enemy (or the army's) died: the two reports the health
// component makes.
#include "engine/core/engine.h"

class enemy_death_mission_based : public engine::Behaviour {
  BOROUGH_TYPE(enemy_death_mission_based, engine::Behaviour)
 public:
  void mission_complete_enemy_death();
  void army_mission_complate();

  static void Describe(engine::TypeInfo<enemy_death_mission_based>& t) {
    t.op("mission_complete_enemy_death", &enemy_death_mission_based::mission_complete_enemy_death)
        .op("army_mission_complate", &enemy_death_mission_based::army_mission_complate);
  }
};
