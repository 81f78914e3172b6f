#pragma once
// Listens to the enemy-death event while enabled and counts the deaths reported; once at least
// `count_enemy` have been counted, 3 seconds later it ends the level: `crol` and `previouslvl`
// off, the player's health at 160, `NewLvl` on. Every further report schedules that again.
#include <cstdint>

#include "engine/core/engine.h"

class Player_Tps_Controller;

class Delegate_Subscriber_mission_based : public engine::Behaviour {
  BOROUGH_TYPE(Delegate_Subscriber_mission_based, engine::Behaviour)
 public:
  static constexpr float kPlayerHealthAfter = 160.0f;

  int32_t count_enemy = 0;  // deaths needed
  int32_t add_count = 0;    // deaths counted; never reset
  engine::Ref<engine::GameObject> previouslvl, NewLvl, crol;
  engine::Ref<Player_Tps_Controller> ps;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void enemy_death(int32_t count);
  void complete();

  static void Describe(engine::TypeInfo<Delegate_Subscriber_mission_based>& t);
};
