#pragma once
// Counts a mission's dead enemies: each report the health component makes counts one while at
// least one listed enemy lies dead; once every listed enemy has been counted, 2 seconds later the
// next stage opens with the shared mission timer set to `MissionTime`. Before its first frame it
// starts its own timer at `MissionTime`.
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"

class Generic_Health_System;
class Mission_Generic_System;
class TimeRequiredScript;

class multiple_enemy_death_judge_mission_based : public engine::Behaviour {
  BOROUGH_TYPE(multiple_enemy_death_judge_mission_based, engine::Behaviour)
 public:
  static constexpr float kNextStageDelay = 2.0f;

  int32_t count = 0;
  std::vector<engine::Ref<Generic_Health_System>> enemy_health;
  engine::Ref<Mission_Generic_System> mission;
  engine::Ref<TimeRequiredScript> requiredScript;
  engine::Ref<engine::GameObject> Next;
  engine::Ref<engine::GameObject> Timer;
  int32_t MissionTime = 0;  // seconds

  void Start() override;
  void mission_pass();
  void little_late();

  static void Describe(engine::TypeInfo<multiple_enemy_death_judge_mission_based>& t);
};
