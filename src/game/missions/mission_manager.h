#pragma once
// `MissionManager`: a simpler chain of steps whose position is kept under "Mission"; exactly one
// step is on. Moving on past the last step leaves the chain at its last step.
// `MissionActive`: each time it is enabled, after `waitTime` seconds of game time it switches a
// stage's instruction, interface, map and destination on and starts its timer at `missiontime`.
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"

#include "game/missions/mission_timers.h"

class MissionManager : public engine::Behaviour {
  BOROUGH_TYPE(MissionManager, engine::Behaviour)
 public:
  std::vector<engine::Ref<engine::GameObject>> Missions;  // the steps, in order
  int32_t missionNumber = 0;

  void Start() override;
  // The argument is not used: the chain always moves one step on.
  void MissionActivate(int32_t MissionNumber);

  static void Describe(engine::TypeInfo<MissionManager>& t) {
    t.field("Missions", &MissionManager::Missions)
        .field("missionNumber", &MissionManager::missionNumber, engine::Transient)
        .op("MissionActivate", &MissionManager::MissionActivate);
  }

 private:
  void ShowOnly(int32_t step);
};

class MissionActive : public engine::Behaviour {
  BOROUGH_TYPE(MissionActive, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> UI, Map, Destination, Instruction;
  float waitTime = 0.0f;
  engine::Ref<MissionClock> trS;
  int32_t missiontime = 0;  // seconds

  void OnEnable() override;

  static void Describe(engine::TypeInfo<MissionActive>& t) {
    t.field("UI", &MissionActive::UI)
        .field("Map", &MissionActive::Map)
        .field("Destination", &MissionActive::Destination)
        .field("Instruction", &MissionActive::Instruction)
        .field("waitTime", &MissionActive::waitTime)
        .field("trS", &MissionActive::trS)
        .field("missiontime", &MissionActive::missiontime);
  }

 private:
  engine::Routine StartStage();
};
