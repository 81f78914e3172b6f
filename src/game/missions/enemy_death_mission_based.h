#pragma once
// Tells a mission that its single enemy died (the mission is cleared), or that the army's escort
// died (the way on to the boss opens): the two reports the health component makes.
#include "engine/core/engine.h"

#include "game/missions/mission_generic_system.h"

class enemy_death_mission_based : public engine::Behaviour {
  BOROUGH_TYPE(enemy_death_mission_based, engine::Behaviour)
 public:
  engine::Ref<Mission_Generic_System> missions_system;
  engine::Ref<engine::GameObject> goto_boss;

  void mission_complete_enemy_death();
  void army_mission_complate();

  static void Describe(engine::TypeInfo<enemy_death_mission_based>& t) {
    t.field("missions_system", &enemy_death_mission_based::missions_system)
        .field("goto_boss", &enemy_death_mission_based::goto_boss)
        .op("mission_complete_enemy_death",
            &enemy_death_mission_based::mission_complete_enemy_death)
        .op("army_mission_complate", &enemy_death_mission_based::army_mission_complate);
  }
};
