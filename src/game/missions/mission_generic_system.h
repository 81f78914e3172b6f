#pragma once
// The story chain. When created it reads every mission's clear file (writing a missing or
// unreadable one anew with the configured state), so cleared missions are off and their
// successors on. `Mission_Complete` always clears the first uncleared mission, whichever
// objective calls it: it pays the reward, writes the clear file, shows the pass panel and opens
// the next mission.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/missions/missions_records.h"

class TimeRequiredScript;

class Mission_Generic_System : public engine::Behaviour {
  BOROUGH_TYPE(Mission_Generic_System, engine::Behaviour)
 public:
  std::vector<Missions> missions;  // the chain, in story order
  engine::Ref<engine::GameObject> mission_pass_panel;
  engine::Ref<engine::Text> mission_pass_things_text;
  engine::Ref<engine::Text> textmesh_display;  // the dialogue points' shared text box
  std::string mission_passed_message;          // optional prefix of the reward line
  engine::Ref<TimeRequiredScript> requiredScript;
  int32_t getting_score = 0;
  bool loaded = false;

  void Awake() override;
  void Mission_Complete();
  void Load(std::string filename);
  void Save_ALL(std::string filename, bool cleared);
  // 60 seconds more on the mission timer, and the game running again.
  void addtime();

  // The first mission not yet cleared, or null when the chain is done.
  Missions* OpenMission();

  static void Describe(engine::TypeInfo<Mission_Generic_System>& t);
};
